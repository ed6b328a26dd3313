// Numbered file units over POSIX file descriptors.
//
// Each unit keeps its logical position and two small caches: a write buffer that gathers the
// pieces of one sequential record (written out when the record is complete) and a read buffer
// (bytes read ahead). Direct-access records go
// straight to the file with pread/pwrite. The standard streams of units 5 and 6 are read and
// written in order, never positioned.
#include "support/unit_io.h"

#include <fcntl.h>
#if defined(__linux__)
#include <linux/falloc.h>
#endif
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace kalbro::support {
namespace {

constexpr std::size_t kChunk = 65536;
constexpr std::size_t kReadAhead = std::size_t{1} << 19;  // bytes read ahead by a sequential read
constexpr std::size_t kMaxPath = 4096;

// Bytes read ahead: a buffer kept from fill to fill, never cleared to zeros (a fill overwrites
// what it reports).
struct ReadAhead {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t length = 0;
    char* data() { return bytes.get(); }
    const char* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
    void clear() { length = 0; }
};

struct Unit {
    bool connected = false;
    bool stream = false;  // preconnected standard stream: never positioned, never closed
    int fd = -1;
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
    bool formatted = true;
    bool direct = false;
    bool read_only = false;
    bool scratch = false;
    std::int64_t recl = 0;
    std::int64_t pos = 0;   // logical position (bytes from the start of the file)
    std::int64_t size = 0;  // size of the file as known (writes and claimed records included)
    // Direct units: the bytes the file holds as written (its length on the disc), and the byte up
    // to which room is set aside on the disc for records claimed after it (UnitClaimDirect).
    std::int64_t written = 0;
    std::int64_t set_aside = 0;
    bool after_end = false;  // an end of file was met or written
    std::string wbuf;        // pending sequential output, starting at wstart
    std::int64_t wstart = 0;
    ReadAhead rbuf;  // bytes read ahead, starting at rstart
    std::int64_t rstart = 0;
};

struct UnitTable {
    std::array<Unit, kLastUnit + 1> units;
    UnitTable() { Preconnect(); }
    ~UnitTable() { (void)CloseEverything(); }
    void Preconnect() {
        for (int u : {kStandardInputUnit, kStandardOutputUnit}) {
            Unit fresh;
            fresh.connected = true;
            fresh.stream = true;
            fresh.fd = u == kStandardInputUnit ? 0 : 1;
            fresh.read_only = u == kStandardInputUnit;
            units[u] = std::move(fresh);
        }
    }
    int CloseEverything();
};

UnitTable& Table() {
    static UnitTable table;
    return table;
}

bool ValidUnit(int unit) { return unit >= kFirstUnit && unit <= kLastUnit; }

int StatusFromErrno(int error, bool writing) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return IoStatus::kFileNotFound;
        case EEXIST:
            return IoStatus::kFileExists;
        case EACCES:
        case EPERM:
            return IoStatus::kAccessDenied;
        case EROFS:
        case ETXTBSY:
            return IoStatus::kReadOnlyFileSystem;
        case EMFILE:
        case ENFILE:
            return IoStatus::kTooManyFiles;
        case ENAMETOOLONG:
            return IoStatus::kFileName;
        case ENOSPC:
        case EDQUOT:
            return IoStatus::kNoSpace;
        case EISDIR:
            return IoStatus::kOpenFailure;
        default:
            return writing ? IoStatus::kWriteError : IoStatus::kReadError;
    }
}

UnitFaultHook g_faultHook = nullptr;
const UnitWriteWatch* g_watch = nullptr;

void WatchWrite(std::string_view file, int fd, std::int64_t offset, std::size_t length) {
    if (g_watch != nullptr && g_watch->beforeWrite != nullptr)
        g_watch->beforeWrite(file, fd, offset, static_cast<std::int64_t>(length));
}
void WatchLength(std::string_view file, std::int64_t length) {
    if (g_watch != nullptr && g_watch->beforeLength != nullptr) g_watch->beforeLength(file, length);
}
void WatchRename(std::string_view from, std::string_view to) {
    if (g_watch != nullptr && g_watch->beforeRename != nullptr) g_watch->beforeRename(from, to);
}
void WatchRemove(std::string_view file) {
    if (g_watch != nullptr && g_watch->beforeRemove != nullptr) g_watch->beforeRemove(file);
}
void WatchSynced(std::string_view file) {
    if (g_watch != nullptr && g_watch->synced != nullptr) g_watch->synced(file);
}
int g_lastError = 0;  // errno of the last failed read, write, cut, fsync or close

// Consults the fault seam before a call on the file; the errno it gives (0: none).
// Only a write may be answered kFaultWritesNothing; any other answer below 0 lets the call go on.
int Fault(UnitCall call, std::string_view file) {
    const int answer = g_faultHook != nullptr ? g_faultHook(call, file) : 0;
    return answer < 0 && (call != UnitCall::kWrite || answer != kFaultWritesNothing) ? 0 : answer;
}

// Status of a failed write, cut, fsync or close with that errno; the errno is kept for the
// report.
int WriteFailure(int error) {
    g_lastError = error;
    int status = StatusFromErrno(error, true);
    return status == IoStatus::kFileNotFound || status == IoStatus::kOpenFailure ? IoStatus::kWriteError : status;
}

// The errno that a write call which took no byte of a non-empty request fails with: tried again it
// would take none again, for ever.
constexpr int kNothingWritten = EIO;

int WriteAll(Unit& u, const char* data, std::size_t count, std::int64_t offset) {
    while (count > 0) {
        const int injected = Fault(UnitCall::kWrite, u.name);
        if (injected > 0) return WriteFailure(injected);
        if (!u.stream) WatchWrite(u.name, u.fd, offset, count);
        ssize_t done = injected == kFaultWritesNothing ? 0
                       : u.stream                      ? ::write(u.fd, data, count)
                                                       : ::pwrite(u.fd, data, count, static_cast<off_t>(offset));
        if (done < 0) {
            if (errno == EINTR) continue;
            return WriteFailure(errno);
        }
        if (done == 0) return WriteFailure(kNothingWritten);
        data += done;
        count -= static_cast<std::size_t>(done);
        offset += done;
    }
    return IoStatus::kOk;
}

// Reads up to count bytes at offset; returns the number read or -1 on failure (its errno kept for
// the report).
ssize_t ReadSome(Unit& u, char* data, std::size_t count, std::int64_t offset) {
    if (const int injected = Fault(UnitCall::kRead, u.name); injected > 0) {
        g_lastError = injected;
        return -1;
    }
    for (;;) {
        ssize_t done = u.stream ? ::read(u.fd, data, count) : ::pread(u.fd, data, count, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) g_lastError = errno;
        return done;
    }
}

int FlushWrites(Unit& u) {
    if (u.wbuf.empty()) return IoStatus::kOk;
    int status = WriteAll(u, u.wbuf.data(), u.wbuf.size(), u.wstart);
    if (!u.stream) u.size = std::max(u.size, u.wstart + static_cast<std::int64_t>(u.wbuf.size()));
    u.wbuf.clear();
    return status;
}

// Brings the byte at u.pos into the read buffer; returns the number of bytes available from
// u.pos (0 at the end of the file) or -1 on a read failure.
std::int64_t Available(Unit& u) {
    std::int64_t end = u.rstart + static_cast<std::int64_t>(u.rbuf.size());
    if (u.pos >= u.rstart && u.pos < end) return end - u.pos;
    if (u.stream && u.pos == end) {
        u.rbuf.clear();
        u.rstart = u.pos;
    } else if (!u.stream) {
        u.rbuf.clear();
        u.rstart = u.pos;
    } else {
        return -1;
    }
    if (u.rbuf.capacity < kReadAhead) {
        try {
            u.rbuf.bytes = std::make_unique_for_overwrite<char[]>(kReadAhead);
        } catch (const std::bad_alloc&) {
            u.rbuf.capacity = 0;
            return -1;
        }
        u.rbuf.capacity = kReadAhead;
    }
    ssize_t done = ReadSome(u, u.rbuf.data(), kReadAhead, u.pos);
    if (done < 0) {
        u.rbuf.clear();
        return -1;
    }
    u.rbuf.length = static_cast<std::size_t>(done);
    return done;
}

// Exact read of count bytes at u.pos into data (advancing); returns bytes read (less at the
// end of the file) or -1 on failure.
std::int64_t ReadBytes(Unit& u, char* data, std::int64_t count) {
    // Most reads lie inside the bytes read ahead.
    if (u.pos >= u.rstart && count >= 0 && u.pos + count <= u.rstart + static_cast<std::int64_t>(u.rbuf.size())) {
        std::memcpy(data, u.rbuf.data() + (u.pos - u.rstart), static_cast<std::size_t>(count));
        u.pos += count;
        return count;
    }
    std::int64_t got = 0;
    while (got < count) {
        std::int64_t avail = Available(u);
        if (avail < 0) return -1;
        if (avail == 0) break;
        std::int64_t take = std::min(avail, count - got);
        std::memcpy(data + got, u.rbuf.data() + (u.pos - u.rstart), static_cast<std::size_t>(take));
        got += take;
        u.pos += take;
    }
    return got;
}

// Sets the length of the file (a cut, or an extension with zeros).
int Cut(Unit& u, std::int64_t length) {
    if (int injected = Fault(UnitCall::kExtend, u.name); injected != 0) return WriteFailure(injected);
    WatchLength(u.name, length);
    if (::ftruncate(u.fd, static_cast<off_t>(length)) != 0) return WriteFailure(errno);
    u.size = length;
    u.written = length;
    u.set_aside = std::min(u.set_aside, length);
    return IoStatus::kOk;
}

// A direct unit whose claimed records lie after the bytes written: the file is given its whole
// length (the records read as zeros), as the zeros of the claim would have made it.
int WriteClaimedLength(Unit& u) {
    if (!u.direct || u.read_only || u.size <= u.written) return IoStatus::kOk;
    const std::int64_t set_aside = u.set_aside;
    int status = Cut(u, u.size);
    u.set_aside = set_aside;
    return status;
}

int SyncFile(int fd, std::string_view name) {
    if (int injected = Fault(UnitCall::kSync, name); injected != 0) return WriteFailure(injected);
    if (::fsync(fd) != 0) return WriteFailure(errno);
    WatchSynced(name);
    return IoStatus::kOk;
}

int CloseFile(int fd, std::string_view name) {
    const int injected = Fault(UnitCall::kClose, name);
    // The descriptor is given back in every case: a failed close is not retried.
    if (::close(fd) != 0 && injected == 0 && errno != EINTR) return WriteFailure(errno);
    return injected != 0 ? WriteFailure(injected) : IoStatus::kOk;
}

// The unit knows its size from the open and its own writes; a read that would pass that end asks
// the file once more, for another writer may have made it longer.
int RefreshSize(Unit& u) {
    if (u.stream) return IoStatus::kOk;
    struct stat info {};
    if (::fstat(u.fd, &info) != 0) return IoStatus::kReadError;
    u.size = std::max<std::int64_t>(info.st_size, u.size);
    u.written = std::max<std::int64_t>(info.st_size, u.written);
    return IoStatus::kOk;
}

int PrepareRead(Unit& u) {
    int status = FlushWrites(u);
    if (status != IoStatus::kOk) return status;
    return IoStatus::kOk;
}

// Queues sequential output at the current position. A sequential write makes its record the
// last one of the file: what followed the position is cut off first.
int QueueWrite(Unit& u, std::string_view bytes) {
    if (u.read_only) return IoStatus::kWriteReadOnly;
    if (!u.stream) {
        std::int64_t queued_end = u.wstart + static_cast<std::int64_t>(u.wbuf.size());
        if (u.wbuf.empty() || queued_end != u.pos) {
            int status = FlushWrites(u);
            if (status != IoStatus::kOk) return status;
            if (u.pos < u.size) {
                status = Cut(u, u.pos);
                if (status != IoStatus::kOk) return status;
            }
            u.wstart = u.pos;
        }
        u.rbuf.clear();
        u.rstart = 0;
    }
    try {
        u.wbuf.append(bytes);
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    u.pos += static_cast<std::int64_t>(bytes.size());
    u.after_end = false;
    if (u.stream || u.wbuf.size() >= kChunk) return FlushWrites(u);
    return IoStatus::kOk;
}

// Flushes and closes the unit; the status of the last flush, else of the close.
int Disconnect(Unit& u, CloseDisposition disposition) {
    int status = FlushWrites(u);
    const bool removed = u.scratch || disposition == CloseDisposition::kDelete;
    if (!u.stream && u.fd >= 0 && !removed) {
        // The file keeps its claimed records, and gives back the room set aside after them.
        int cut = WriteClaimedLength(u);
        if (cut == IoStatus::kOk && u.set_aside > u.size) cut = Cut(u, u.size);
        if (status == IoStatus::kOk) status = cut;
    }
    if (!u.stream && u.fd >= 0) {
        const int closed = CloseFile(u.fd, u.name);
        if (status == IoStatus::kOk) status = closed;
        if (removed && !u.name.empty()) {
            ::unlink(u.name.c_str());
        }
    }
    u = Unit{};
    return status;
}

int UnitTable::CloseEverything() {
    int status = IoStatus::kOk;
    for (int i = kFirstUnit; i <= kLastUnit; ++i) {
        if (!units[i].connected) continue;
        const int closed = Disconnect(units[i], CloseDisposition::kKeep);
        if (status == IoStatus::kOk) status = closed;
    }
    return status;
}

std::string Word(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    std::size_t begin = 0;
    while (begin < end && text[begin] == ' ') ++begin;
    std::string word(text.substr(begin, end - begin));
    for (char& c : word) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

int CheckedUnit(int unit, Unit*& out) {
    if (!ValidUnit(unit)) return IoStatus::kInvalidUnit;
    Unit& u = Table().units[unit];
    if (!u.connected) return IoStatus::kNotConnected;
    out = &u;
    return IoStatus::kOk;
}

int SequentialUnit(int unit, bool formatted, Unit*& out) {
    int status = CheckedUnit(unit, out);
    if (status != IoStatus::kOk) return status;
    if (out->direct || out->formatted != formatted) return IoStatus::kMixedAccess;
    return IoStatus::kOk;
}

int DirectUnit(int unit, bool formatted, Unit*& out) {
    int status = CheckedUnit(unit, out);
    if (status != IoStatus::kOk) return status;
    if (!out->direct || out->formatted != formatted) return IoStatus::kMixedAccess;
    return IoStatus::kOk;
}

std::uint32_t ReadCount(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void PutCount(char* b, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((n >> (8 * i)) & 0xFFU);
}

// Reads and checks the framing of the next unformatted record: on success u.pos is at the
// payload and length holds its byte count.
int NextRecordHeader(Unit& u, std::int64_t& length) {
    int status = PrepareRead(u);
    if (status != IoStatus::kOk) return status;
    if (u.after_end) return IoStatus::kEndOfFile;
    unsigned char head[4];
    std::int64_t got = ReadBytes(u, reinterpret_cast<char*>(head), 4);
    if (got < 0) return IoStatus::kReadError;
    if (got == 0) {
        u.after_end = true;
        return IoStatus::kEndOfFile;
    }
    if (got < 4) {
        u.pos -= got;
        return IoStatus::kUnformattedStructure;
    }
    std::int32_t count = static_cast<std::int32_t>(ReadCount(head));
    std::int64_t payload = u.pos;
    if (count >= 0 && payload + count + 4 > u.size) {
        status = RefreshSize(u);
        if (status != IoStatus::kOk) {
            u.pos -= 4;
            return status;
        }
    }
    if (count < 0 || payload + count + 4 > u.size) {
        u.pos -= 4;
        return IoStatus::kUnformattedStructure;
    }
    // A record that runs past the bytes read ahead: read ahead again from its header, so that
    // its tail and its payload come from one fill (not one fill for each).
    if (!u.stream && payload + count + 4 > u.rstart + static_cast<std::int64_t>(u.rbuf.size()) &&
        static_cast<std::size_t>(count) + 8 <= kReadAhead) {
        u.rbuf.clear();
        u.rstart = payload - 4;
        u.pos = payload - 4;
        if (Available(u) < 0) u.rbuf.clear();
    }
    unsigned char tail[4];
    u.pos = payload + count;
    got = ReadBytes(u, reinterpret_cast<char*>(tail), 4);
    u.pos = payload;
    if (got != 4 || ReadCount(tail) != static_cast<std::uint32_t>(count)) {
        u.pos -= 4;
        return got < 0 ? IoStatus::kReadError : IoStatus::kUnformattedStructure;
    }
    length = count;
    return IoStatus::kOk;
}

}  // namespace

int UnitOpen(int unit, const OpenSettings& settings) {
    if (!ValidUnit(unit)) return IoStatus::kInvalidUnit;
    const std::string status = Word(settings.status);
    const std::string form = Word(settings.form);
    const std::string access = Word(settings.access);
    const std::string position = Word(settings.position.empty() ? "ASIS" : settings.position);
    const std::string statusWord = status.empty() ? "UNKNOWN" : status;
    if (statusWord != "NEW" && statusWord != "OLD" && statusWord != "UNKNOWN" && statusWord != "REPLACE" &&
        statusWord != "SCRATCH") {
        return IoStatus::kKeywordValue;
    }
    if (!form.empty() && form != "FORMATTED" && form != "UNFORMATTED") return IoStatus::kKeywordValue;
    if (!access.empty() && access != "SEQUENTIAL" && access != "DIRECT") {
        return IoStatus::kKeywordValue;
    }
    if (position != "ASIS" && position != "REWIND" && position != "APPEND") {
        return IoStatus::kKeywordValue;
    }
    const bool direct = access == "DIRECT";
    const bool formatted = form.empty() ? !direct : form == "FORMATTED";
    const bool scratch = statusWord == "SCRATCH";
    if (settings.recl < 0 || (direct && settings.recl == 0)) return IoStatus::kInconsistentOpen;
    if (direct && position == "APPEND") return IoStatus::kInconsistentOpen;
    if (settings.read_only && (scratch || statusWord == "NEW" || statusWord == "REPLACE")) {
        return IoStatus::kInconsistentOpen;
    }

    UnitTable& table = Table();
    Unit& target = table.units[unit];
    std::string path;
    if (scratch) {
        const char* dir = std::getenv("TMPDIR");
        std::string base = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
        path = base + "/kalbro_scratch_XXXXXX";
    } else {
        std::size_t end = settings.file.size();
        while (end > 0 && (settings.file[end - 1] == ' ' || settings.file[end - 1] == '\0')) --end;
        path = settings.file.substr(0, end);
        if (path.empty() || path.size() >= kMaxPath || path.find('\0') != std::string::npos) {
            return IoStatus::kFileName;
        }
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            for (int i = kFirstUnit; i <= kLastUnit; ++i) {
                const Unit& other = table.units[i];
                if (i != unit && other.connected && !other.stream && other.device == info.st_dev &&
                    other.inode == info.st_ino) {
                    return IoStatus::kOpenFailure;
                }
            }
            // The same file on this unit: close it first so that the new connection starts clean.
            if (target.connected && !target.stream && target.device == info.st_dev && target.inode == info.st_ino) {
                const int closed = Disconnect(target, CloseDisposition::kKeep);
                if (closed != IoStatus::kOk) return closed;
            }
        }
    }

    int fd = -1;
    if (scratch) {
        try {
            std::vector<char> name(path.begin(), path.end());
            name.push_back('\0');
            fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0)
                return StatusFromErrno(errno, false) == IoStatus::kFileNotFound ? IoStatus::kOpenFailure
                                                                                : StatusFromErrno(errno, false);
            path.assign(name.data());
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
    } else {
        int flags = O_CLOEXEC | (settings.read_only ? O_RDONLY : O_RDWR);
        if (statusWord == "NEW") {
            flags |= O_CREAT | O_EXCL;
        } else if (statusWord == "REPLACE") {
            flags |= O_CREAT | O_TRUNC;
        } else if (statusWord == "UNKNOWN" && !settings.read_only && position != "APPEND") {
            flags |= O_CREAT;
        }
        fd = ::open(path.c_str(), flags, 0666);
        if (fd < 0) {
            int error = errno;
            int result = StatusFromErrno(error, false);
            if (result == IoStatus::kReadError) result = IoStatus::kOpenFailure;
            return result;
        }
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return IoStatus::kOpenFailure;
    }

    // The new connection replaces whatever the unit held.
    if (target.connected) {
        const int closed = Disconnect(target, CloseDisposition::kKeep);
        if (closed != IoStatus::kOk) {
            ::close(fd);
            return closed;
        }
    }
    Unit fresh;
    fresh.connected = true;
    fresh.fd = fd;
    fresh.name = path;
    fresh.device = info.st_dev;
    fresh.inode = info.st_ino;
    fresh.formatted = formatted;
    fresh.direct = direct;
    fresh.read_only = settings.read_only;
    fresh.scratch = scratch;
    fresh.recl = settings.recl;
    fresh.size = info.st_size;
    fresh.written = info.st_size;
    fresh.pos = position == "APPEND" ? fresh.size : 0;
    fresh.wstart = fresh.pos;
    fresh.rstart = fresh.pos;
    target = std::move(fresh);
    return IoStatus::kOk;
}

int UnitClose(int unit, CloseDisposition disposition) {
    if (!ValidUnit(unit)) return IoStatus::kInvalidUnit;
    Unit& u = Table().units[unit];
    if (!u.connected) return IoStatus::kOk;
    return Disconnect(u, disposition);
}

int UnitCloseAll() { return Table().CloseEverything(); }

int UnitFlush(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    return FlushWrites(*u);
}

int UnitFlushAll() {
    int status = IoStatus::kOk;
    for (int i = kFirstUnit; i <= kLastUnit; ++i) {
        Unit& u = Table().units[i];
        if (!u.connected) continue;
        const int flushed = FlushWrites(u);
        if (status == IoStatus::kOk) status = flushed;
    }
    return status;
}

int UnitSync(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    status = FlushWrites(*u);
    if (status != IoStatus::kOk || u->stream) return status;
    status = WriteClaimedLength(*u);
    if (status != IoStatus::kOk) return status;
    return SyncFile(u->fd, u->name);
}

void UnitStartWriteBack(int unit) {
#if defined(__linux__)
    Unit* u = nullptr;
    if (CheckedUnit(unit, u) != IoStatus::kOk || u->stream || u->fd < 0) return;
    static_cast<void>(::sync_file_range(u->fd, 0, 0, SYNC_FILE_RANGE_WRITE));
#else
    static_cast<void>(unit);
#endif
}

int UnitSetLength(int unit, std::int64_t bytes) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (u->stream || !u->direct) return IoStatus::kMixedAccess;
    if (u->read_only) return IoStatus::kWriteReadOnly;
    if (bytes < 0) return IoStatus::kRecordNumber;
    status = Cut(*u, bytes);
    u->rbuf.clear();
    return status;
}

int UnitGiveBackRoom(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (u->stream || !u->direct) return IoStatus::kMixedAccess;
    if (u->read_only || u->size > u->written) return IoStatus::kOk;  // claims of this run stay
    struct stat info {};
    if (::fstat(u->fd, &info) != 0) return IoStatus::kOk;
    // Blocks past those the length needs (with a block's slack for the file system's own).
    constexpr std::int64_t kBlock = 4096;
    const std::int64_t needed = (static_cast<std::int64_t>(info.st_size) + kBlock - 1) / kBlock * kBlock + kBlock;
    if (static_cast<std::int64_t>(info.st_blocks) * 512 <= needed) return IoStatus::kOk;
    return Cut(*u, info.st_size);
}

void SetUnitFaultHook(UnitFaultHook hook) { g_faultHook = hook; }

void SetUnitWriteWatch(const UnitWriteWatch* watch) { g_watch = watch; }

int UnitLastError() { return g_lastError; }

namespace {
// Writes the bytes at the end of the open descriptor, then fsyncs it. A failure cuts the file back to
// its length before the write, so that a later append does not follow a piece of this one.
int WriteSyncAtEnd(int fd, const std::string& path, std::span<const std::byte> data) {
    Unit plain;
    plain.fd = fd;
    plain.name = path;
    struct stat info {};
    const std::int64_t end = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    int status = WriteAll(plain, reinterpret_cast<const char*>(data.data()), data.size(), end);
    if (status == IoStatus::kOk) status = SyncFile(fd, path);
    if (status != IoStatus::kOk) static_cast<void>(::ftruncate(fd, static_cast<off_t>(end)));
    return status;
}

// The same, then closes the descriptor.
int WriteSyncClose(int fd, const std::string& path, std::span<const std::byte> data) {
    const int status = WriteSyncAtEnd(fd, path, data);
    const int closed = CloseFile(fd, path);
    return status != IoStatus::kOk ? status : closed;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

int FileAppendSynced(const std::string& path, std::span<const std::byte> data) {
    struct stat info {};
    const bool created = ::stat(path.c_str(), &info) != 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailure(errno);
    int status = WriteSyncClose(fd, path, data);
    // A new file is only found again after a crash once its folder entry is on disk as well.
    if (status == IoStatus::kOk && created) status = FolderSync(path);
    return status;
}

int FileReplaceSynced(const std::string& path, std::span<const std::byte> data) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailure(errno);
    int status = WriteSyncClose(fd, temporary, data);
    if (status == IoStatus::kOk) WatchRename(temporary, path);
    if (status == IoStatus::kOk && ::rename(temporary.c_str(), path.c_str()) != 0) status = WriteFailure(errno);
    if (status != IoStatus::kOk) {
        ::unlink(temporary.c_str());
        return status;
    }
    return FolderSync(path);
}

int FileRemoveSynced(const std::string& path) {
    WatchRemove(path);
    if (::unlink(path.c_str()) != 0) return errno == ENOENT ? IoStatus::kOk : WriteFailure(errno);
    return FolderSync(path);
}

int FolderSync(const std::string& path) {
    const std::string folder = Folder(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return WriteFailure(errno);
    const int status = SyncFile(fd, folder);
    ::close(fd);
    return status;
}

SyncedFile::SyncedFile(SyncedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), opens_(other.opens_) {}

SyncedFile& SyncedFile::operator=(SyncedFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        opens_ = other.opens_;
    }
    return *this;
}

SyncedFile::~SyncedFile() { Close(); }

int SyncedFile::Close() {
    if (fd_ < 0) return IoStatus::kOk;
    const int fd = std::exchange(fd_, -1);
    return CloseFile(fd, path_);
}

int SyncedFile::Replace(const std::string& path, std::span<const std::byte> data) {
    Close();
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return WriteFailure(errno);
    ++opens_;
    int status = WriteSyncAtEnd(fd, temporary, data);
    if (status == IoStatus::kOk) WatchRename(temporary, path);
    if (status == IoStatus::kOk && ::rename(temporary.c_str(), path.c_str()) != 0) status = WriteFailure(errno);
    if (status != IoStatus::kOk) {
        CloseFile(fd, temporary);
        ::unlink(temporary.c_str());
        return status;
    }
    // The descriptor now stands for the file under its own name.
    fd_ = fd;
    path_ = path;
    return FolderSync(path);
}

int SyncedFile::Append(const std::string& path, std::span<const std::byte> data) {
    if (fd_ >= 0 && path != path_) Close();
    bool created = false;
    if (fd_ < 0) {
        struct stat info {};
        created = ::stat(path.c_str(), &info) != 0;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return WriteFailure(errno);
        ++opens_;
        fd_ = fd;
        path_ = path;
    }
    const int status = WriteSyncAtEnd(fd_, path_, data);
    if (status != IoStatus::kOk) {
        Close();
        return status;
    }
    // A new file is only found again after a crash once its folder entry is on disk as well.
    return created ? FolderSync(path) : IoStatus::kOk;
}

int SyncedFile::Remove(const std::string& path) {
    const int closed = Close();
    const int status = FileRemoveSynced(path);
    return status != IoStatus::kOk ? status : closed;
}

int UnitRewind(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (u->stream) return IoStatus::kOk;
    status = FlushWrites(*u);
    u->pos = 0;
    u->after_end = false;
    return status;
}

int UnitBackspace(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (u->stream) return IoStatus::kOk;
    if (u->direct) return IoStatus::kMixedAccess;
    status = FlushWrites(*u);
    if (status != IoStatus::kOk) return status;
    if (u->after_end) {
        // Back over the end of file only: the last record is read again next.
        u->after_end = false;
        return IoStatus::kOk;
    }
    if (u->pos == 0) return IoStatus::kOk;
    if (!u->formatted) {
        if (u->pos < 8) return IoStatus::kUnformattedStructure;
        unsigned char tail[4];
        std::int64_t end = u->pos;
        u->pos = end - 4;
        if (ReadBytes(*u, reinterpret_cast<char*>(tail), 4) != 4) {
            u->pos = end;
            return IoStatus::kUnformattedStructure;
        }
        std::int32_t count = static_cast<std::int32_t>(ReadCount(tail));
        std::int64_t start = end - 8 - static_cast<std::int64_t>(count);
        unsigned char head[4];
        if (count < 0 || start < 0) {
            u->pos = end;
            return IoStatus::kUnformattedStructure;
        }
        u->pos = start;
        if (ReadBytes(*u, reinterpret_cast<char*>(head), 4) != 4 ||
            ReadCount(head) != static_cast<std::uint32_t>(count)) {
            u->pos = end;
            return IoStatus::kUnformattedStructure;
        }
        u->pos = start;
        return IoStatus::kOk;
    }
    // Formatted: the previous record starts after the line end that precedes it.
    std::int64_t end = u->pos;
    char c = 0;
    u->pos = end - 1;
    if (ReadBytes(*u, &c, 1) != 1) {
        u->pos = end;
        return IoStatus::kReadError;
    }
    std::int64_t search = c == '\n' ? end - 1 : end;
    std::int64_t start = 0;
    std::vector<char> block;
    while (search > 0) {
        std::int64_t from = std::max<std::int64_t>(0, search - static_cast<std::int64_t>(kChunk));
        block.resize(static_cast<std::size_t>(search - from));
        u->pos = from;
        if (ReadBytes(*u, block.data(), search - from) != search - from) {
            u->pos = end;
            return IoStatus::kReadError;
        }
        auto it = std::find(block.rbegin(), block.rend(), '\n');
        if (it != block.rend()) {
            start = from + static_cast<std::int64_t>(block.rend() - it);
            break;
        }
        search = from;
    }
    u->pos = start;
    return IoStatus::kOk;
}

int UnitEndfile(int unit) {
    Unit* u = nullptr;
    int status = CheckedUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (u->stream) return IoStatus::kOk;
    if (u->direct) return IoStatus::kMixedAccess;
    if (u->read_only) return IoStatus::kWriteReadOnly;
    status = FlushWrites(*u);
    if (status != IoStatus::kOk) return status;
    status = Cut(*u, u->pos);
    if (status != IoStatus::kOk) return status;
    u->rbuf.clear();
    u->after_end = true;
    return IoStatus::kOk;
}

int UnitInquire(int unit, UnitInquiry& answer) {
    answer = UnitInquiry{};
    if (!ValidUnit(unit)) return IoStatus::kInvalidUnit;
    const Unit& u = Table().units[unit];
    answer.exists = true;
    answer.unit = unit;
    if (!u.connected) return IoStatus::kOk;
    answer.opened = true;
    answer.name = u.name;
    answer.formatted = u.formatted;
    answer.direct = u.direct;
    answer.read_only = u.read_only;
    answer.scratch = u.scratch;
    answer.recl = u.recl;
    if (!u.stream) {
        struct stat info {};
        answer.size = ::fstat(u.fd, &info) == 0 ? std::max<std::int64_t>(info.st_size, u.size) : u.size;
        answer.size = std::max(answer.size, u.wstart + static_cast<std::int64_t>(u.wbuf.size()));
    }
    return IoStatus::kOk;
}

int UnitInquireFile(std::string_view file, UnitInquiry& answer) {
    answer = UnitInquiry{};
    std::size_t end = file.size();
    while (end > 0 && (file[end - 1] == ' ' || file[end - 1] == '\0')) --end;
    std::string path(file.substr(0, end));
    if (path.empty() || path.find('\0') != std::string::npos) return IoStatus::kFileName;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return IoStatus::kOk;
    answer.exists = true;
    answer.size = info.st_size;
    for (int i = kFirstUnit; i <= kLastUnit; ++i) {
        const Unit& u = Table().units[i];
        if (u.connected && !u.stream && u.device == info.st_dev && u.inode == info.st_ino) {
            answer.opened = true;
            answer.unit = i;
            answer.name = u.name;
            answer.formatted = u.formatted;
            answer.direct = u.direct;
            answer.read_only = u.read_only;
            answer.scratch = u.scratch;
            answer.recl = u.recl;
            answer.size = std::max({answer.size, u.size, u.wstart + static_cast<std::int64_t>(u.wbuf.size())});
            break;
        }
    }
    return IoStatus::kOk;
}

namespace {

// The process holding a lock that conflicts with a write lock on the open file (0: none known).
bool LockConflict(int fd, long& holder) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    holder = 0;
    if (::fcntl(fd, F_GETLK, &probe) != 0) return false;
    if (probe.l_type == F_UNLCK) return false;
    holder = probe.l_pid > 0 ? static_cast<long>(probe.l_pid) : 0;
    return true;
}

}  // namespace

int UnitLockExclusive(int unit, long& holder) {
    holder = 0;
    if (!ValidUnit(unit)) return IoStatus::kInvalidUnit;
    const Unit& u = Table().units[unit];
    if (!u.connected || u.stream) return IoStatus::kNotConnected;
    struct flock lock {};
    lock.l_type = u.read_only ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(u.fd, F_SETLK, &lock) == 0) return IoStatus::kOk;
    const int error = errno;
    if (error == EACCES || error == EAGAIN) {
        LockConflict(u.fd, holder);
        return kFileInUse;
    }
    // A file system that keeps no locks: the file is used without one.
    return IoStatus::kOk;
}

int FileLockedElsewhere(std::string_view path, long& holder) {
    holder = 0;
    // A file of this process is not probed: closing a second descriptor of it would drop the
    // process's own lock.
    if (UnitConnectedTo(path) != 0) return 0;
    std::size_t end = path.size();
    while (end > 0 && (path[end - 1] == ' ' || path[end - 1] == '\0')) --end;
    const std::string name(path.substr(0, end));
    if (name.empty() || name.find('\0') != std::string::npos) return 0;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const bool conflict = LockConflict(fd, holder);
    ::close(fd);
    return conflict ? kFileInUse : 0;
}

int UnitConnectedTo(std::string_view file) {
    UnitInquiry answer;
    if (UnitInquireFile(file, answer) != IoStatus::kOk) return 0;
    return answer.unit;
}

bool UnitIsConnected(int unit) { return ValidUnit(unit) && Table().units[unit].connected; }

int UnitWriteLine(int unit, std::string_view record) {
    Unit* u = nullptr;
    int status = SequentialUnit(unit, true, u);
    if (status != IoStatus::kOk) return status;
    if (u->read_only) return IoStatus::kWriteReadOnly;
    if (u->recl > 0 && static_cast<std::int64_t>(record.size()) > u->recl) {
        return IoStatus::kRecordOverflow;
    }
    if (u->stream) {
        // One write per record keeps standard output in step with other writers.
        std::string line;
        try {
            line.reserve(record.size() + 1);
            line.append(record);
            line.push_back('\n');
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        return QueueWrite(*u, line);
    }
    status = QueueWrite(*u, record);
    if (status == IoStatus::kOk) status = QueueWrite(*u, "\n");
    // Records reach the file at once, so that readers of the file by name see them.
    int flushed = FlushWrites(*u);
    return status != IoStatus::kOk ? status : flushed;
}

int UnitReadLine(int unit, std::string& record) {
    record.clear();
    Unit* u = nullptr;
    int status = SequentialUnit(unit, true, u);
    if (status != IoStatus::kOk) return status;
    status = PrepareRead(*u);
    if (status != IoStatus::kOk) return status;
    if (u->after_end) return IoStatus::kEndOfFile;
    bool any = false;
    try {
        for (;;) {
            std::int64_t avail = Available(*u);
            if (avail < 0) return IoStatus::kReadError;
            if (avail == 0) {
                if (!any) {
                    u->after_end = true;
                    return IoStatus::kEndOfFile;
                }
                break;
            }
            any = true;
            const char* begin = u->rbuf.data() + (u->pos - u->rstart);
            const char* stop = begin + avail;
            const auto* found = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(avail)));
            const char* newline = found != nullptr ? found : stop;
            record.append(begin, newline);
            u->pos += newline - begin;
            if (newline != stop) {
                u->pos += 1;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    return IoStatus::kOk;
}

int UnitWriteRecord(int unit, std::span<const std::byte> data) {
    Unit* u = nullptr;
    int status = SequentialUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    if (u->read_only) return IoStatus::kWriteReadOnly;
    if ((u->recl > 0 && static_cast<std::int64_t>(data.size()) > u->recl) ||
        data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return IoStatus::kRecordLength;
    }
    char count[4];
    PutCount(count, static_cast<std::uint32_t>(data.size()));
    status = QueueWrite(*u, std::string_view(count, 4));
    if (status != IoStatus::kOk) return status;
    status = QueueWrite(*u, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (status == IoStatus::kOk) status = QueueWrite(*u, std::string_view(count, 4));
    int flushed = FlushWrites(*u);
    return status != IoStatus::kOk ? status : flushed;
}

int UnitReadRecord(int unit, std::span<std::byte> data, std::int64_t* length) {
    Unit* u = nullptr;
    int status = SequentialUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    std::int64_t count = 0;
    status = NextRecordHeader(*u, count);
    if (status != IoStatus::kOk) return status;
    if (length != nullptr) *length = count;
    std::int64_t payload = u->pos;
    std::int64_t take = std::min<std::int64_t>(count, static_cast<std::int64_t>(data.size()));
    if (ReadBytes(*u, reinterpret_cast<char*>(data.data()), take) != take) {
        u->pos = payload - 4;
        return IoStatus::kReadError;
    }
    u->pos = payload + count + 4;
    return static_cast<std::int64_t>(data.size()) > count ? IoStatus::kTooMuchData : IoStatus::kOk;
}

int UnitReadRecordAll(int unit, std::vector<std::byte>& data) {
    Unit* u = nullptr;
    int status = SequentialUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    // A whole record inside the bytes read ahead, within the size known: its framing checked and
    // its payload copied straight from there (NextRecordHeader's checks, in one place).
    if (!u->stream && !u->after_end && u->wbuf.empty() && u->pos >= u->rstart) {
        const auto at = static_cast<std::size_t>(u->pos - u->rstart);
        const std::size_t held = u->rbuf.size();
        if (at + 4 <= held) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(u->rbuf.data()) + at;
            const auto length = static_cast<std::int32_t>(ReadCount(bytes));
            if (length >= 0 && at + 8 + static_cast<std::size_t>(length) <= held && u->pos + 8 + length <= u->size &&
                ReadCount(bytes + 4 + length) == static_cast<std::uint32_t>(length)) {
                try {
                    data.resize(static_cast<std::size_t>(length));
                } catch (const std::bad_alloc&) {
                    return IoStatus::kNoMemory;
                }
                if (length > 0) std::memcpy(data.data(), bytes + 4, static_cast<std::size_t>(length));
                u->pos += 8 + length;
                return IoStatus::kOk;
            }
        }
    }
    std::int64_t count = 0;
    status = NextRecordHeader(*u, count);
    if (status != IoStatus::kOk) return status;
    std::int64_t payload = u->pos;
    try {
        data.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        u->pos = payload - 4;
        return IoStatus::kNoMemory;
    }
    if (ReadBytes(*u, reinterpret_cast<char*>(data.data()), count) != count) {
        u->pos = payload - 4;
        return IoStatus::kReadError;
    }
    u->pos = payload + count + 4;
    return IoStatus::kOk;
}

namespace {

// Whether the unit reads on from the bytes it holds read ahead, nothing waiting to be written;
// `at` is then the position's offset in them.
bool InReadAhead(const Unit& u, std::size_t& at) {
    if (u.stream || u.after_end || !u.wbuf.empty() || u.pos < u.rstart) return false;
    at = static_cast<std::size_t>(u.pos - u.rstart);
    return true;
}

}  // namespace

std::size_t UnitHeldRecords(int unit, std::size_t length, std::size_t most, std::span<const std::byte>& held) {
    held = {};
    Unit* u = nullptr;
    if (SequentialUnit(unit, false, u) != IoStatus::kOk) return 0;
    std::size_t at = 0;
    if (!InReadAhead(*u, at) || length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return 0;
    const std::size_t stored = u->rbuf.size();
    // Within the bytes read ahead and within the size known (as UnitReadRecordAll's checks).
    const std::size_t known = u->size > u->pos ? static_cast<std::size_t>(u->size - u->pos) : 0;
    const std::size_t room = std::min(stored > at ? stored - at : 0, known);
    const std::size_t step = length + 8;
    const auto* bytes = reinterpret_cast<const unsigned char*>(u->rbuf.data()) + at;
    const auto count = static_cast<std::uint32_t>(length);
    std::size_t n = 0;
    while (n < most && (n + 1) * step <= room) {
        const unsigned char* r = bytes + n * step;
        if (ReadCount(r) != count || ReadCount(r + 4 + length) != count) break;
        ++n;
    }
    held = std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes), n * step);
    return n;
}

std::span<const std::byte> UnitHeldBytes(int unit, std::int64_t& place) {
    place = -1;
    Unit* u = nullptr;
    if (SequentialUnit(unit, false, u) != IoStatus::kOk) return {};
    std::size_t at = 0;
    if (!InReadAhead(*u, at) || at > u->rbuf.size()) return {};
    const std::size_t stored = u->rbuf.size();
    const std::size_t known = u->size > u->pos ? static_cast<std::size_t>(u->size - u->pos) : 0;
    const std::size_t room = std::min(stored > at ? stored - at : 0, known);
    place = u->pos;
    return {reinterpret_cast<const std::byte*>(u->rbuf.data()) + at, room};
}

int UnitSkipRecords(int unit, std::size_t length, std::size_t count) {
    if (count == 0) return IoStatus::kOk;
    std::span<const std::byte> held;
    if (UnitHeldRecords(unit, length, count, held) != count) return IoStatus::kUnformattedStructure;
    Table().units[unit].pos += static_cast<std::int64_t>(held.size());
    return IoStatus::kOk;
}

int UnitSkipHeldRecords(int unit, std::span<const std::byte> held, std::size_t length, std::size_t count) {
    if (count == 0) return IoStatus::kOk;
    Unit* u = nullptr;
    if (SequentialUnit(unit, false, u) != IoStatus::kOk) return IoStatus::kUnformattedStructure;
    const std::size_t step = length + 8;
    std::size_t at = 0;
    if (!InReadAhead(*u, at) || count > held.size() / step) return IoStatus::kUnformattedStructure;
    if (at > u->rbuf.size() || held.size() > u->rbuf.size() - at ||
        held.data() != reinterpret_cast<const std::byte*>(u->rbuf.data()) + at)
        return IoStatus::kUnformattedStructure;
    u->pos += static_cast<std::int64_t>(count * step);
    return IoStatus::kOk;
}

std::string_view UnitHeldText(int unit) {
    Unit* u = nullptr;
    if (SequentialUnit(unit, true, u) != IoStatus::kOk) return {};
    std::size_t at = 0;
    if (!InReadAhead(*u, at)) return {};
    if (at >= u->rbuf.size()) return {};
    return std::string_view(u->rbuf.data() + at, u->rbuf.size() - at);
}

int UnitSkipHeldText(int unit, std::string_view held, std::size_t bytes) {
    if (bytes == 0) return IoStatus::kOk;
    Unit* u = nullptr;
    if (SequentialUnit(unit, true, u) != IoStatus::kOk) return IoStatus::kMixedAccess;
    std::size_t at = 0;
    if (!InReadAhead(*u, at) || bytes > held.size()) return IoStatus::kMixedAccess;
    if (at > u->rbuf.size() || held.size() > u->rbuf.size() - at || held.data() != u->rbuf.data() + at ||
        held[bytes - 1] != '\n')
        return IoStatus::kMixedAccess;
    u->pos += static_cast<std::int64_t>(bytes);
    return IoStatus::kOk;
}

namespace {

int DirectOffset(const Unit& u, std::int64_t record, std::int64_t& offset) {
    if (record < 1) return IoStatus::kRecordNumber;
    if (record - 1 > std::numeric_limits<std::int64_t>::max() / u.recl - 1) {
        return IoStatus::kRecordNumber;
    }
    offset = (record - 1) * u.recl;
    return IoStatus::kOk;
}

// The unformatted direct unit that records are written to (47 when it is read-only).
int WritableDirectUnit(int unit, Unit*& u) {
    const int status = DirectUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    return u->read_only ? IoStatus::kWriteReadOnly : IoStatus::kOk;
}

// The byte where the run of `records` records from `first` starts (25 when it lies past any file).
int PlaceRun(const Unit& u, std::int64_t first, std::int64_t records, std::int64_t& offset) {
    const int status = DirectOffset(u, first, offset);
    if (status != IoStatus::kOk) return status;
    return records > (std::numeric_limits<std::int64_t>::max() - offset) / u.recl ? IoStatus::kRecordNumber
                                                                                  : IoStatus::kOk;
}

// The file holds the bytes up to `end` as written.
void NoteWritten(Unit& u, std::int64_t end) {
    u.size = std::max(u.size, end);
    u.written = std::max(u.written, end);
}

int DirectWriteBytes(Unit& u, std::int64_t record, const char* data, std::size_t count, char fill) {
    if (u.read_only) return IoStatus::kWriteReadOnly;
    if (static_cast<std::int64_t>(count) > u.recl) return IoStatus::kRecordLength;
    std::int64_t offset = 0;
    int status = DirectOffset(u, record, offset);
    if (status != IoStatus::kOk) return status;
    if (static_cast<std::int64_t>(count) == u.recl) {
        // A whole record goes to the file from the caller's words: no padded copy is made.
        status = WriteAll(u, data, count, offset);
    } else {
        std::string image;
        try {
            image.assign(data, count);
            image.resize(static_cast<std::size_t>(u.recl), fill);
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        status = WriteAll(u, image.data(), image.size(), offset);
    }
    if (status != IoStatus::kOk) return status;
    NoteWritten(u, offset + u.recl);
    return IoStatus::kOk;
}

int DirectReadBytes(Unit& u, std::int64_t record, char* data, std::size_t count) {
    if (static_cast<std::int64_t>(count) > u.recl) return IoStatus::kTooMuchData;
    std::int64_t offset = 0;
    int status = DirectOffset(u, record, offset);
    if (status != IoStatus::kOk) return status;
    if (offset >= u.size) {
        status = RefreshSize(u);
        if (status != IoStatus::kOk) return status;
        if (offset >= u.size) return IoStatus::kNonExistentRecord;
    }
    std::size_t got = 0;
    while (got < count) {
        ssize_t done = ReadSome(u, data + got, count - got, offset + static_cast<std::int64_t>(got));
        if (done < 0) return IoStatus::kReadError;
        if (done == 0) break;
        got += static_cast<std::size_t>(done);
    }
    std::memset(data + got, 0, count - got);
    return IoStatus::kOk;
}

}  // namespace

int UnitWriteDirect(int unit, std::int64_t record, std::span<const std::byte> data) {
    Unit* u = nullptr;
    int status = DirectUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    return DirectWriteBytes(*u, record, reinterpret_cast<const char*>(data.data()), data.size(), '\0');
}

int UnitWriteDirectRecords(int unit, std::int64_t first, std::span<const std::byte> data) {
    Unit* u = nullptr;
    int status = WritableDirectUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    const std::int64_t bytes = static_cast<std::int64_t>(data.size());
    if (bytes == 0 || bytes % u->recl != 0) return IoStatus::kRecordLength;
    std::int64_t offset = 0;
    status = PlaceRun(*u, first, bytes / u->recl, offset);
    if (status != IoStatus::kOk) return status;
    status = WriteAll(*u, reinterpret_cast<const char*>(data.data()), data.size(), offset);
    if (status != IoStatus::kOk) return status;
    NoteWritten(*u, offset + bytes);
    return IoStatus::kOk;
}

int UnitWriteDirectGather(int unit, std::int64_t first, std::span<const std::span<const std::byte>> records) {
    Unit* u = nullptr;
    int status = WritableDirectUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (records.empty()) return IoStatus::kOk;
    for (const auto& r : records)
        if (static_cast<std::int64_t>(r.size()) != u->recl) return IoStatus::kRecordLength;
    const std::int64_t count = static_cast<std::int64_t>(records.size());
    std::int64_t offset = 0;
    status = PlaceRun(*u, first, count, offset);
    if (status != IoStatus::kOk) return status;
    std::vector<iovec> pieces;
    try {
        pieces.reserve(records.size());
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    for (const auto& r : records) pieces.push_back(iovec{const_cast<std::byte*>(r.data()), r.size()});
    std::size_t next = 0;
    std::int64_t at = offset;
    while (next < pieces.size()) {
        const int injected = Fault(UnitCall::kWrite, u->name);
        if (injected > 0) return WriteFailure(injected);
        const int n = static_cast<int>(std::min<std::size_t>(pieces.size() - next, IOV_MAX));
        std::size_t length = 0;
        for (std::size_t i = next; i < next + static_cast<std::size_t>(n); ++i) length += pieces[i].iov_len;
        WatchWrite(u->name, u->fd, at, length);
        const ssize_t done =
            injected == kFaultWritesNothing ? 0 : ::pwritev(u->fd, pieces.data() + next, n, static_cast<off_t>(at));
        if (done < 0) {
            if (errno == EINTR) continue;
            return WriteFailure(errno);
        }
        if (done == 0) return WriteFailure(kNothingWritten);
        at += done;
        // Past the pieces written whole; a piece written in part goes on from where it stopped.
        std::size_t left = static_cast<std::size_t>(done);
        while (next < pieces.size() && left >= pieces[next].iov_len) left -= pieces[next++].iov_len;
        if (left > 0) {
            pieces[next].iov_base = static_cast<char*>(pieces[next].iov_base) + left;
            pieces[next].iov_len -= left;
        }
    }
    NoteWritten(*u, offset + count * u->recl);
    return IoStatus::kOk;
}

int UnitReadDirect(int unit, std::int64_t record, std::span<std::byte> data) {
    Unit* u = nullptr;
    int status = DirectUnit(unit, false, u);
    if (status != IoStatus::kOk) return status;
    return DirectReadBytes(*u, record, reinterpret_cast<char*>(data.data()), data.size());
}

namespace {

// Room set aside on the disc ahead of the claims: one call for a run of claims.
constexpr std::int64_t kSetAsideStep = std::int64_t{4} << 20;

enum class SetAsideResult { kDone, kNotSupported, kFailed };

// The answer of a file system that sets no room aside: it has no such call (ENOSYS), or no such
// call for its files (EOPNOTSUPP), or no keep-size mode of it (EINVAL).
bool SetsNoRoomAside(int error) { return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

// Sets room aside on the disc for the bytes of the file up to `end`, past its length (which stays).
// `injected`, the fault seam's errno for the call, stands for the system's answer.
SetAsideResult SetAside(Unit& u, std::int64_t end, int injected, int& error) {
    if (injected > 0) {
        error = injected;
        return SetsNoRoomAside(error) ? SetAsideResult::kNotSupported : SetAsideResult::kFailed;
    }
#if defined(__linux__)
    if (end <= u.set_aside) return SetAsideResult::kDone;
    const std::int64_t from = std::max(u.set_aside, u.written);
    // A step ahead when the disc has it, else just what the claim needs.
    for (const std::int64_t until : {std::max(end, from + kSetAsideStep), end}) {
        int r = 0;
        do {
            r = ::fallocate(u.fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from), static_cast<off_t>(until - from));
        } while (r != 0 && errno == EINTR);
        if (r == 0) {
            u.set_aside = until;
            return SetAsideResult::kDone;
        }
        error = errno;
        if (SetsNoRoomAside(error)) return SetAsideResult::kNotSupported;
        if (until == end || (error != ENOSPC && error != EDQUOT)) return SetAsideResult::kFailed;
    }
    return SetAsideResult::kFailed;
#else
    static_cast<void>(u);
    static_cast<void>(end);
    error = 0;
    return SetAsideResult::kNotSupported;
#endif
}

}  // namespace

int UnitClaimDirect(int unit, std::int64_t first, std::int64_t count) {
    Unit* u = nullptr;
    int status = WritableDirectUnit(unit, u);
    if (status != IoStatus::kOk) return status;
    if (count <= 0) return IoStatus::kOk;
    std::int64_t offset = 0;
    status = PlaceRun(*u, first, count, offset);
    if (status != IoStatus::kOk) return status;
    if (offset < u->written) return IoStatus::kRecordNumber;
    const std::int64_t end = offset + count * u->recl;
    const int injected = Fault(UnitCall::kExtend, u->name);
    int error = 0;
    switch (SetAside(*u, end, injected, error)) {
        case SetAsideResult::kDone:
            u->size = std::max(u->size, end);
            return IoStatus::kOk;
        case SetAsideResult::kFailed:
            return WriteFailure(error);
        case SetAsideResult::kNotSupported:
            break;
    }
    // A file system that sets no room aside: the records are written as zeros.
    std::vector<char> zeros;
    try {
        zeros.assign(static_cast<std::size_t>(u->recl), '\0');
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    for (std::int64_t r = 0; r < count; ++r) {
        status = DirectWriteBytes(*u, first + r, zeros.data(), zeros.size(), '\0');
        if (status != IoStatus::kOk) return status;
    }
    return IoStatus::kOk;
}

std::int64_t UnitWrittenRecords(int unit) {
    Unit* u = nullptr;
    if (DirectUnit(unit, false, u) != IoStatus::kOk) return -1;
    return (u->written + u->recl - 1) / u->recl;  // a last record cut short counts
}

int UnitWriteDirectText(int unit, std::int64_t record, std::string_view text) {
    Unit* u = nullptr;
    int status = DirectUnit(unit, true, u);
    if (status != IoStatus::kOk) return status;
    return DirectWriteBytes(*u, record, text.data(), text.size(), ' ');
}

int UnitReadDirectText(int unit, std::int64_t record, std::string& text) {
    Unit* u = nullptr;
    int status = DirectUnit(unit, true, u);
    if (status != IoStatus::kOk) return status;
    try {
        text.assign(static_cast<std::size_t>(u->recl), ' ');
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    status = DirectReadBytes(*u, record, text.data(), text.size());
    if (status != IoStatus::kOk) {
        text.clear();
        return status;
    }
    for (char& c : text) {
        if (c == '\0') c = ' ';
    }
    return IoStatus::kOk;
}

std::int64_t UnitPosition(int unit) {
    Unit* u = nullptr;
    if (CheckedUnit(unit, u) != IoStatus::kOk || u->stream) return -1;
    return u->pos;
}

int UnitDuplicateDescriptor(int unit) {
    Unit* u = nullptr;
    if (CheckedUnit(unit, u) != IoStatus::kOk || u->stream || u->fd < 0) return -1;
    return ::fcntl(u->fd, F_DUPFD_CLOEXEC, 0);
}

void UnitLayerReset() {
    UnitTable& table = Table();
    (void)table.CloseEverything();
    table.Preconnect();
}

}  // namespace kalbro::support
