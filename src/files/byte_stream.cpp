// Byte-stream helpers of the graphics drivers.
#include "files/byte_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace kalbro::files {

namespace {

// The bytes from used up to count have been read but not yet handed out; when the two are equal
// the chunk is empty and the next read refills it from the start.
struct ReadChunk {
    unsigned char bytes[80] = {};
    std::size_t used = 0;
    std::size_t count = 0;
};

// One chunk serves every descriptor, so bytes left over from one D go to the next read whatever
// its D, unless CioReadReset drops them first.
ReadChunk& chunk() {
    static ReadChunk c;
    return c;
}

std::map<std::int64_t, std::vector<std::int32_t>>& blocks() {
    static std::map<std::int64_t, std::vector<std::int32_t>> b;
    return b;
}

// The descriptors the byte layer writes to, each with its first write error (0: none).
std::map<int, int>& streams() {
    static std::map<int, int> s;
    return s;
}

// Descriptors 0 and 1 both end up on standard output, so they share this one error, kept apart
// from streams().
int& standard_output_error() {
    static int e = 0;
    return e;
}

// The counter is raised before use, so the first handle is 1 and 0 stays free to mean none. A
// freed number is not given out again.
std::int64_t& next_handle() {
    static std::int64_t h = 0;
    return h;
}

long do_write(int fd, const void* data, unsigned long n) {
    if (byte_stream_hooks().write) return byte_stream_hooks().write(fd, data, n);
    return static_cast<long>(::write(fd, data, n));
}

long do_read(int fd, void* data, unsigned long n) {
    if (byte_stream_hooks().read) return byte_stream_hooks().read(fd, data, n);
    return static_cast<long>(::read(fd, data, n));
}

// Writes all n bytes: after a short write the rest follows, an interrupted write is repeated.
// False on a write error, or when a write takes no byte or claims more than it was given.
bool write_all(int fd, const unsigned char* data, std::size_t n) {
    while (n > 0) {
        // Cleared before each write so that a write taking no byte does not show an errno left by
        // an earlier call; CioWriteBytes then records EIO for it.
        errno = 0;
        const long w = do_write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        // A count above n would make the unsigned n wrap round and send the loop past the end of
        // data.
        if (w <= 0 || static_cast<unsigned long>(w) > n) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

ByteStreamHooks& byte_stream_hooks() {
    static ByteStreamHooks hooks;
    return hooks;
}

void CioReadReset() { chunk() = ReadChunk{}; }

int CioOpenPath(std::span<const std::int32_t> name, std::int64_t N) {
    std::string path;
    const std::size_t n = N <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(N), name.size());
    for (std::size_t i = 0; i < n; ++i) path += static_cast<char>(name[i] & 0xFF);
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The number may have served an earlier stream, so its kept error starts again at 0.
    if (fd >= 0) streams()[fd] = 0;
    return fd;
}

void CioAcceptDescriptor(int D) {
    // 0 and 1 need no entry, having their own error, and negative numbers are ignored.
    if (D > 1) streams()[D] = 0;
}

int CioWriteError(int D) {
    if (D == 0 || D == 1) return standard_output_error();
    const auto it = streams().find(D);
    return it == streams().end() ? EBADF : it->second;
}

std::int64_t CioWriteBytes(int D, std::span<const std::int32_t> chars, std::int64_t N) {
    if (N <= 0) return N;
    int* kept = nullptr;
    if (D == 0 || D == 1) {
        kept = &standard_output_error();
    } else {
        const auto it = streams().find(D);
        if (it == streams().end()) return -1;
        kept = &it->second;
    }
    if (*kept != 0) return -1;
    // Stores the error through kept, which points at the slot of this descriptor, so later calls
    // stop at the check above before writing anything.
    const auto failed = [kept]() {
        *kept = errno != 0 ? errno : EIO;
        return std::int64_t{-1};
    };
    const int fd = D == 0 ? STDOUT_FILENO : D;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(N), chars.size());
    unsigned char buf[80];
    std::size_t fill = 0;
    for (std::size_t i = 0; i < n; ++i) {
        buf[fill++] = static_cast<unsigned char>(chars[i] & 0xFF);
        // A full buffer goes out at once: 200 characters are written as 80, 80 and, after the
        // loop, 40.
        if (fill == 80) {
            if (!write_all(fd, buf, fill)) return failed();
            fill = 0;
        }
    }
    if (fill > 0 && !write_all(fd, buf, fill)) return failed();
    return N;
}

std::int64_t CioReadBytes(int D, std::span<std::int32_t> out, std::int64_t M) {
    const int fd = D == 1 ? STDIN_FILENO : D;
    ReadChunk& c = chunk();
    std::int64_t stored = 0;
    const std::int64_t room = std::min<std::int64_t>(M, static_cast<std::int64_t>(out.size()));
    for (;;) {
        // Refills only when the kept bytes are used up. End of stream and a read error both end
        // the line here, so a result of 0 can also be an empty line.
        if (c.used >= c.count) {
            const long r = do_read(fd, c.bytes, sizeof c.bytes);
            c.used = 0;
            c.count = r > 0 ? static_cast<std::size_t>(r) : 0;
            if (c.count == 0) return stored;
        }
        const unsigned char b = c.bytes[c.used++];
        if (b == '\n') return stored;
        // Bytes beyond the room are read and dropped up to the newline: with M = 3 the line abcde
        // stores abc and the next call starts on the following line. The signed cast turns byte
        // 0xE9 into -23.
        if (stored < room)
            out[static_cast<std::size_t>(stored++)] = static_cast<std::int32_t>(static_cast<signed char>(b));
    }
}

bool CioReadReady(int D, int milliseconds) {
    if (chunk().used < chunk().count || byte_stream_hooks().read != nullptr) return true;
    pollfd p{D == 1 ? STDIN_FILENO : D, POLLIN, 0};
    for (;;) {
        // A negative timeout would make poll wait without end, so it is raised to 0, which only
        // looks and returns.
        const int r = ::poll(&p, 1, std::max(milliseconds, 0));
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

int CioCloseFd(int D) {
    // Forgotten before the close, so a later descriptor given the same number is refused until it
    // is opened or accepted anew.
    streams().erase(D);
    return ::close(D) == 0 ? 0 : -1;
}

void CioSleep(std::int64_t N) {
    // As unsigned, a negative N becomes a huge number and is cut to 10000 below: -1 waits ten
    // seconds.
    std::uint64_t ms = static_cast<std::uint64_t>(N);
    if (ms == 0) ms = 1000;
    if (ms > 10000) ms = 10000;
    if (byte_stream_hooks().sleep_ms) {
        byte_stream_hooks().sleep_ms(static_cast<std::int64_t>(ms));
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CioTimeText(std::int64_t C, std::span<std::int32_t> out, std::int64_t& length) {
    length = 0;
    const std::time_t now = byte_stream_hooks().clock ? byte_stream_hooks().clock() : std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char text[32] = {};
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &tm);
    const std::string t(text);
    std::string part;
    // The text has fixed columns, as in "Tue Mar  5 14:07:09 2024": 0 to 10 hold the date with its
    // blank, 11 to 18 the time, 20 to 23 the year. C = 3 joins the first and last into "Tue Mar  5
    // 2024". Another C leaves out untouched and length 0.
    if (C == 3)
        part = t.substr(0, 11) + t.substr(20, 4);
    else if (C == 4)
        part = t.substr(11, 8);
    else if (C == 5)
        part = t.substr(0, 24);
    else
        return;
    const std::size_t n = std::min(part.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(part[i]);
    length = static_cast<std::int64_t>(n);
}

std::int64_t CioAlloc(std::int64_t bytes) {
    if (bytes <= 0 || bytes > (std::int64_t{1} << 34)) return 0;
    try {
        const std::int64_t h = ++next_handle();
        // Sizes are rounded up to whole words, so 5 bytes give 2 words, all set to 0.
        blocks()[h].assign(static_cast<std::size_t>((bytes + 3) / 4), 0);
        return h;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void CioFree(std::int64_t handle) { blocks().erase(handle); }

int CioCopyWords(std::int64_t handle, std::int64_t K, std::span<std::int32_t> array, std::int64_t N, int direction) {
    if (N <= 0) return 0;
    auto it = blocks().find(handle);
    if (it == blocks().end()) return -1;
    auto& block = it->second;
    // For a block of 10 words, K = 8 with N = 3 just fits (7 + 3 = 10) and K = 9 is refused. Both
    // ends are checked before the copy, so a refusal changes nothing.
    if (K < 1 || K - 1 + N > static_cast<std::int64_t>(block.size()) || N > static_cast<std::int64_t>(array.size()))
        return -1;
    auto b = block.begin() + (K - 1);
    if (direction == 0)
        std::copy(b, b + N, array.begin());
    else
        std::copy(array.begin(), array.begin() + N, b);
    return 0;
}

}  // namespace kalbro::files
