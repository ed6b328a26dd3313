// Sequential units of the CIO layer: unformatted records on numbered units.
// Each record is a 4-byte little-endian byte count, the data and the count
// again, so that a record can be stepped over in both directions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/cio.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

// An entry owns its descriptor but has no destructor, so dropping or overwriting one without
// ::close leaks it. That is why seq_open closes a reused unit before storing the new entry.
struct SeqUnit {
    int fd = -1;
    bool read_only = false;
};

// Built on first use and shared by the functions below; a unit has an entry exactly while it is
// open.
std::map<I8, SeqUnit>& units() {
    static std::map<I8, SeqUnit> table;
    return table;
}

void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

// Loops because one read may deliver fewer bytes than asked. False covers both an error and a file
// that ends early.
bool full_read(int fd, unsigned char* p, std::size_t n) {
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

}  // namespace

int seq_open(I8 unit, std::string_view name, I8 mode) {
    if (units().count(unit)) seq_close(unit);
    std::string path(support::TrimBlankRight(name));
    int flags = O_RDWR;
    // Mode 1 fails on an existing file, 3 creates one only if absent, 6 opens for reading only,
    // and an unlisted mode needs a file that exists.
    switch (mode) {
        case 1:
            flags |= O_CREAT | O_EXCL;
            break;
        case 3:
            flags |= O_CREAT;
            break;
        case 5:
            flags |= O_CREAT | O_EXCL;
            break;
        case 6:
            flags = O_RDONLY;
            break;
        default:
            break;
    }
    int fd = -1;
    if (mode == 5) {
        std::string tmpl = path + "XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        fd = ::mkstemp(buf.data());
        // With its name removed the file lives on only through the descriptor and disappears when
        // the unit is closed.
        if (fd >= 0) ::unlink(buf.data());
    } else {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    }
    if (fd < 0) return errno ? errno : 1;
    units()[unit] = SeqUnit{fd, mode == 6};
    return 0;
}

void seq_close(I8 unit) {
    auto it = units().find(unit);
    if (it == units().end()) return;
    ::close(it->second.fd);
    units().erase(it);
}

bool seq_is_open(I8 unit) { return units().count(unit) != 0; }

int seq_write(I8 unit, std::span<const I8> words) {
    auto it = units().find(unit);
    if (it == units().end()) return EBADF;
    if (it->second.read_only) return EACCES;
    // Two words make 24 bytes: the count 16, 16 data bytes and the count 16 again.
    std::vector<unsigned char> rec(8 + 8 * words.size());
    put32(rec.data(), static_cast<std::uint32_t>(8 * words.size()));
    for (std::size_t i = 0; i < words.size(); ++i)
        for (int b = 0; b < 8; ++b)
            rec[4 + 8 * i + static_cast<std::size_t>(b)] =
                static_cast<unsigned char>(static_cast<std::uint64_t>(words[i]) >> (8 * b));
    put32(rec.data() + 4 + 8 * words.size(), static_cast<std::uint32_t>(8 * words.size()));
    if (::write(it->second.fd, rec.data(), rec.size()) != static_cast<ssize_t>(rec.size())) return errno ? errno : EIO;
    return 0;
}

// Returns 0, an errno value, or -1 when no whole leading count can be read, as at the end of the
// file.
int seq_read(I8 unit, std::span<I8> words) {
    auto it = units().find(unit);
    if (it == units().end()) return EBADF;
    unsigned char head[4];
    if (!full_read(it->second.fd, head, 4)) return -1;
    std::uint32_t bytes = get32(head);
    // The trailing count is read along with the data, which leaves the position at the next
    // record.
    std::vector<unsigned char> data(bytes + 4u);
    if (!full_read(it->second.fd, data.data(), data.size())) return EIO;
    // Record and caller may differ in length: 16 data bytes read into three words give two words
    // and a zero; read into one word, the rest is dropped.
    std::size_t n = std::min<std::size_t>(words.size(), bytes / 8);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t v = 0;
        for (int b = 0; b < 8; ++b)
            v |= static_cast<std::uint64_t>(data[8 * i + static_cast<std::size_t>(b)]) << (8 * b);
        words[i] = static_cast<I8>(v);
    }
    for (std::size_t i = n; i < words.size(); ++i) words[i] = 0;
    return 0;
}

int seq_rewind(I8 unit) {
    auto it = units().find(unit);
    if (it == units().end()) return EBADF;
    return ::lseek(it->second.fd, 0, SEEK_SET) < 0 ? errno : 0;
}

int seq_backspace(I8 unit) {
    auto it = units().find(unit);
    if (it == units().end()) return EBADF;
    off_t pos = ::lseek(it->second.fd, 0, SEEK_CUR);
    if (pos < 4) return 0;
    unsigned char tail[4];
    if (::pread(it->second.fd, tail, 4, pos - 4) != 4) return EIO;
    // The 8 bytes are the two counts: at position 48 with a tail of 16, the record began at 24.
    off_t back = pos - 8 - static_cast<off_t>(get32(tail));
    if (back < 0) back = 0;
    return ::lseek(it->second.fd, back, SEEK_SET) < 0 ? errno : 0;
}

}  // namespace kalbro::files
