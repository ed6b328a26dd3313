// Numbered file units: the one way the program connects files for record input and output.
//
// Units are numbered 1..99. Unit 5 starts connected to standard input and unit 6 to standard
// output; opening either on a file disconnects the standard stream (it is never closed).
//
// Three kinds of records:
// - formatted sequential: text lines ended by "\n". Trailing blanks written are kept and
//   carriage-control characters are plain data. On reading, a "\r" before the line end is
//   dropped (files made on Windows read clean); lines of any length are read.
// - unformatted sequential: each record is framed by its byte count as a 4-byte little-endian
//   integer before and after the payload. BACKSPACE steps back by the trailing count.
// - direct: record n occupies bytes (n-1)*RECL .. n*RECL-1 with no framing. A write past the
//   end extends the file, with zeros in any gap.
//
// Every routine returns an input/output status: 0 success, -1 end of file on a sequential
// read, otherwise a positive error number whose text UTIOER gives (see IoStatus below).
// Nothing here throws; allocation failures become a status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::support {

inline constexpr int kFirstUnit = 1;
inline constexpr int kLastUnit = 99;
inline constexpr int kStandardInputUnit = 5;
inline constexpr int kStandardOutputUnit = 6;

// Input/output status numbers returned by the unit layer and the format engine.
namespace IoStatus {
inline constexpr int kOk = 0;
inline constexpr int kEndOfFile = -1;           // sequential read found the end of the file
inline constexpr int kRecordNumber = 25;        // direct record number below 1
inline constexpr int kNotConnected = 26;        // unit not connected (no implicit file)
inline constexpr int kFileNotFound = 29;        // OLD, read-only or APPEND on a missing file
inline constexpr int kOpenFailure = 30;         // other open failure; file on another unit
inline constexpr int kInvalidUnit = 32;         // unit outside 1..99
inline constexpr int kNonExistentRecord = 36;   // direct read past the end of the file
inline constexpr int kRecordLength = 37;        // direct/unformatted record longer than RECL
inline constexpr int kWriteError = 38;          // other write failure
inline constexpr int kReadError = 39;           // other read failure
inline constexpr int kMixedAccess = 31;         // record kind that does not suit the unit
inline constexpr int kNoMemory = 41;            // no memory for a record
inline constexpr int kFileName = 43;            // bad or too long file name
inline constexpr int kKeywordValue = 45;        // unknown status, form, access or position
inline constexpr int kInconsistentOpen = 46;    // settings that do not go together
inline constexpr int kWriteReadOnly = 47;       // write to a unit opened read-only
inline constexpr int kListSyntax = 59;          // list-directed input syntax
inline constexpr int kInfiniteFormatLoop = 60;  // items left but no data descriptor
inline constexpr int kFormatMismatch = 61;      // descriptor does not suit the item
inline constexpr int kFormatSyntax = 62;        // bad format text
inline constexpr int kInputConversion = 64;     // bad number in input
inline constexpr int kRecordOverflow = 66;      // formatted record longer than RECL
inline constexpr int kTooMuchData = 67;         // read asks for more than the record holds
inline constexpr int kAccessDenied = 600;
inline constexpr int kFileExists = 601;  // NEW on an existing file
inline constexpr int kTooManyFiles = 603;
inline constexpr int kUnformattedStructure = 605;  // damaged unformatted framing
inline constexpr int kReadOnlyFileSystem = 607;
inline constexpr int kNoSpace = 608;
}  // namespace IoStatus

// Settings of an OPEN. Words are compared case-independently, trailing blanks ignored; an
// unknown word gives status 45 and changes nothing.
struct OpenSettings {
    std::string file;                   // path (as is, never through a shell); unused for SCRATCH
    std::string status = "UNKNOWN";     // "NEW", "OLD", "UNKNOWN", "REPLACE" or "SCRATCH"
    std::string form = "FORMATTED";     // "FORMATTED" or "UNFORMATTED"
    std::string access = "SEQUENTIAL";  // "SEQUENTIAL" or "DIRECT"
    std::string position = "ASIS";      // "ASIS", "REWIND" or "APPEND" (sequential only)
    // Record length: characters for formatted, bytes for unformatted records. Required (> 0)
    // for DIRECT. For SEQUENTIAL, 0 means no limit, otherwise the maximum record length: a
    // longer record gives 66 (formatted) or 37 (unformatted) and is not written.
    std::int64_t recl = 0;
    bool read_only = false;  // ACTION READ: writes give 47
};

// Opens a file on the unit. A unit already connected is closed first (a preconnected
// standard stream is only disconnected). A file already connected to another unit is refused
// with 30 and nothing changes. NEW on an existing file gives 601, OLD/read-only/APPEND on a
// missing one 29. SCRATCH creates a unique file exclusively in $TMPDIR (or /tmp), removed at
// close and at program end. A sequential unit starts at the beginning, or at the end with
// APPEND.
int UnitOpen(int unit, const OpenSettings& settings);

enum class CloseDisposition { kKeep, kDelete };

// Closes the unit: flushes, then keeps or deletes the file (a scratch file is always
// deleted). Closing a unit that is not connected is no error (0); a unit outside 1..99 is 32.
// A preconnected standard stream is disconnected, never closed.
int UnitClose(int unit, CloseDisposition disposition = CloseDisposition::kKeep);

// Flushes and closes every unit (scratch files removed); for program end. Idempotent. The
// status of the first flush or close that failed, else 0.
int UnitCloseAll();

// Flushes the unit's pending output / every unit's pending output (the status of the first
// flush that failed; every unit is flushed all the same).
int UnitFlush(int unit);
int UnitFlushAll();
// Flushes the unit and makes its file durable (fsync).
int UnitSync(int unit);
// Asks the system to start writing the changed pages of the unit's file to its disc, through the
// unit's own descriptor, and returns without waiting: the disc takes them while the program goes
// on, and a later UnitSync waits only for what came after. A hint only: UnitSync stays the point
// where the data is durable and where a failed write is reported; a unit that is not open, a
// stream, or a system without the call is left as it is.
void UnitStartWriteBack(int unit);

// An exclusive advisory lock (fcntl, the whole file) on the file of the unit, held until the
// unit is closed or the process ends: a lock never outlives its process. 0 locked (also on a
// file system that keeps no locks), kFileInUse when another process holds one (its process id
// in holder, 0 when it cannot be known), else an I/O status.
inline constexpr int kFileInUse = 1;
int UnitLockExclusive(int unit, long& holder);
// Whether another process holds a lock on the file of the path: kFileInUse (its id in holder,
// 0 when unknown), else 0 (also for a missing file and for a file this process has connected).
int FileLockedElsewhere(std::string_view path, long& holder);

// Sets the length of the file of a direct unit in bytes: a cut, or an extension with zeros.
int UnitSetLength(int unit, std::int64_t bytes);
// Gives back to the disc the room set aside past the end of the file of a writable direct unit
// (by claims of a run that was killed before its close could give it back): the file is cut at its
// own length when it holds more blocks than that length needs. Its bytes stay as they are. 0, or
// the status of the failed cut.
int UnitGiveBackRoom(int unit);

// Companion files written whole by their owners (no unit): each call writes, fsyncs and closes
// the file and reports the first failure. FileAppendSynced adds the bytes at the end of the file
// (made when missing); FileReplaceSynced writes a new file beside it and renames it over the
// old one; FileRemoveSynced removes it (a missing file is no error). FolderSync fsyncs the
// folder that holds the file, so that a made, renamed or removed name is durable too.
int FileAppendSynced(const std::string& path, std::span<const std::byte> data);
int FileReplaceSynced(const std::string& path, std::span<const std::byte> data);
int FileRemoveSynced(const std::string& path);
int FolderSync(const std::string& path);

// A companion file held open by its owner for a run of durable writes: the open and close of the
// calls above once for the run instead of once a call. Replace makes the file whole as
// FileReplaceSynced does (written beside, fsynced, renamed over the old one, its folder synced)
// and keeps it open; Append adds the bytes at its end and fsyncs it, as FileAppendSynced does,
// opening it first (made when missing, its folder synced then) unless it is held; Remove closes
// it and removes it as FileRemoveSynced does; Close gives the descriptor back, as the destructor
// does and a call for another path. A failed write or fsync closes it, so that the next call opens
// it anew. Each call reports the first failure; the fault seam is consulted as by the calls above.
class SyncedFile {
public:
    SyncedFile() = default;
    SyncedFile(const SyncedFile&) = delete;
    SyncedFile& operator=(const SyncedFile&) = delete;
    SyncedFile(SyncedFile&& other) noexcept;
    SyncedFile& operator=(SyncedFile&& other) noexcept;
    ~SyncedFile();

    int Replace(const std::string& path, std::span<const std::byte> data);
    int Append(const std::string& path, std::span<const std::byte> data);
    int Remove(const std::string& path);
    int Close();
    bool IsOpen() const { return fd_ >= 0; }
    // How often the file was opened (a test's measure of the descriptor kept).
    long Opens() const { return opens_; }

private:
    int fd_ = -1;
    std::string path_;
    long opens_ = 0;
};

// The errno of the last read, write, cut, fsync or close that failed (0 when none did), for
// reports that name the system's reason.
int UnitLastError();

// Fault seam for tests: the calls that read a file or make data durable, each consulted with the
// file's path as opened ("" for a standard stream). kWrite is one write, pwrite or pwritev call,
// kExtend one cut or extension of a file's length (for a claim: the call that sets room aside),
// kSync one fsync, kClose one close, kRead one read or pread call. The hook answers 0 to let the
// call go on, or an errno (ENOSPC, EIO) that the call then fails with; a claim answered EINVAL or
// EOPNOTSUPP meets a file system that sets no room aside and writes its zeros. A write answered
// kFaultWritesNothing takes no byte, as a system call that returns 0 (the write then fails: tried
// again it would take none again). The hook may also end the process (_exit) to stand for a
// killed run. Null (the default) removes the hook.
enum class UnitCall { kWrite, kExtend, kSync, kClose, kRead };
inline constexpr int kFaultWritesNothing = -1;
using UnitFaultHook = int (*)(UnitCall call, std::string_view file);
void SetUnitFaultHook(UnitFaultHook hook);

// Watch for tests of power losses: told, before each is made, of every write of a file (its path as
// opened, its descriptor, the byte where the write starts and its length), of every cut or
// extension of its length, and of every rename and removal of a companion file; and, once it has
// completed, of every fsync of a file or a folder (its path). A test keeps from it what each file
// held at its last fsync and what was written after. Null (the default) removes it.
struct UnitWriteWatch {
    void (*beforeWrite)(std::string_view file, int fd, std::int64_t offset, std::int64_t length) = nullptr;
    void (*beforeLength)(std::string_view file, std::int64_t length) = nullptr;
    void (*beforeRename)(std::string_view from, std::string_view to) = nullptr;
    void (*beforeRemove)(std::string_view file) = nullptr;
    void (*synced)(std::string_view file) = nullptr;
};
void SetUnitWriteWatch(const UnitWriteWatch* watch);

// Back to the start of a sequential unit / one record back (unformatted: by the trailing
// count) / truncates the file at the current position (a later read gives end of file).
int UnitRewind(int unit);
int UnitBackspace(int unit);
int UnitEndfile(int unit);

// What INQUIRE tells about a unit or a file.
struct UnitInquiry {
    bool exists = false;  // by name: the file exists; by unit: the unit number is valid
    bool opened = false;  // connected (a preconnected standard stream counts)
    int unit = 0;         // by name: the unit it is connected to, 0 when none
    std::string name;     // by unit: the connected file's name as opened ("" for a stream)
    bool formatted = true;
    bool direct = false;
    bool read_only = false;
    bool scratch = false;
    std::int64_t recl = 0;   // as opened (0 for a sequential unit without a record length)
    std::int64_t size = -1;  // size of the file in bytes, -1 when unknown (stream, missing)
};

// INQUIRE by unit: status 32 for a unit outside 1..99, else 0 with the answer filled in.
int UnitInquire(int unit, UnitInquiry& answer);
// INQUIRE by file name: whether the file exists and which unit it is connected to (the same
// file opened under another spelling of its path counts). Status 0, or 43 for an empty name.
int UnitInquireFile(std::string_view file, UnitInquiry& answer);
// Unit that the file is connected to, 0 when none (shorthand for UnitInquireFile).
int UnitConnectedTo(std::string_view file);
// True when the unit is connected (a preconnected standard stream counts).
bool UnitIsConnected(int unit);

// Formatted sequential records as raw text lines. The record is written as it is (no
// carriage control); a read fills `record` with the next line without its "\n" (and a "\r"
// before it), or returns -1 at the end of the file.
int UnitWriteLine(int unit, std::string_view record);
int UnitReadLine(int unit, std::string& record);

// Unformatted sequential records. A write frames the bytes with their count. A read takes
// the next record: the first data.size() bytes go into data (67 when the record is shorter;
// the unit still moves past the record), `length` (when given) receives the record's length.
// A damaged framing (negative count, count past the end of the file, trailing count that
// differs, truncated record) gives 605 and no allocation is made from the count.
int UnitWriteRecord(int unit, std::span<const std::byte> data);
int UnitReadRecord(int unit, std::span<std::byte> data, std::int64_t* length = nullptr);
// Reads the whole next unformatted record into `data` (resized to the record's length).
int UnitReadRecordAll(int unit, std::vector<std::byte>& data);
// The run of next unformatted records, each of exactly `length` bytes, that the unit holds read
// ahead whole (at most `most` of them), without reading them: `held` views their bytes, each
// record framed by its two counts (length + 8 bytes a record), valid until the next call for the
// unit. Returns how many (0 when the next record is another one, damaged or not held whole; a
// unit in error or at its end also gives 0). UnitSkipRecords then moves past `count` of them
// (status 0, or 605 when the unit does not hold that many). Together they read a long run of
// short records as UnitReadRecordAll does, framing checks included, without copying each.
std::size_t UnitHeldRecords(int unit, std::size_t length, std::size_t most, std::span<const std::byte>& held);
int UnitSkipRecords(int unit, std::size_t length, std::size_t count);
// UnitSkipRecords for a run whose framing UnitHeldRecords has just checked: `held` is the view it
// gave, with no other call for the unit since. Refused (605, the unit left where it is) when the
// view does not start at the unit's place in its read-ahead or holds fewer than `count` records.
int UnitSkipHeldRecords(int unit, std::span<const std::byte> held, std::size_t length, std::size_t count);
// The bytes of an unformatted sequential unit that it holds read ahead from its place on, within the
// size of the file known, without reading them (empty as UnitHeldRecords would give none): a view
// valid until the next call for the unit, and `place`, the byte of the file where it starts. A
// caller that finds whole records of one length at its start moves past them by UnitSkipHeldRecords.
std::span<const std::byte> UnitHeldBytes(int unit, std::int64_t& place);

// The text of a formatted sequential unit that it holds read ahead from its place on, without
// reading it: a view of the bytes, valid until the next call for the unit (empty when the unit
// holds none, is in error, at its end, writing, or a stream). The lines in it are the lines that
// UnitReadLine would give next, each ended by its "\n" (the last may be cut off by the view's end).
// UnitSkipHeldText then moves the unit past the first `bytes` bytes of that view (which end after a
// "\n"): 0, or 31 when `held` is not the view of the unit's place or holds fewer bytes (the unit
// left where it is). Together they read a long run of lines as UnitReadLine does, without copying.
std::string_view UnitHeldText(int unit);
int UnitSkipHeldText(int unit, std::string_view held, std::size_t bytes);

// Direct records by record number (1-based). A write of fewer than RECL bytes pads the record
// with zeros; more gives 37. A read of more than RECL bytes gives 67; a record that starts at or
// after the end of the file gives 36; a record number below 1 gives 25.
int UnitWriteDirect(int unit, std::int64_t record, std::span<const std::byte> data);
int UnitReadDirect(int unit, std::int64_t record, std::span<std::byte> data);
// Writes whole direct records from `first` on with one write: data holds a whole number of
// records (37 otherwise).
int UnitWriteDirectRecords(int unit, std::int64_t first, std::span<const std::byte> data);
// The same for records that lie apart in memory: records[i] (RECL bytes each, 37 otherwise) is
// record first + i.
int UnitWriteDirectGather(int unit, std::int64_t first, std::span<const std::span<const std::byte>> records);
// Claims the direct records first..first+count-1, which lie after the bytes the file holds as
// written, as zero records without writing them: from now on they read as zeros and count in the
// unit's size, and room for them is set aside on the disc, so that a full disc is met here (608)
// as a write of the zeros would meet it. The file takes their length on the disc at the next
// UnitSync or UnitClose, or when a record after them is written. Where the file system sets no
// room aside, the zeros are written. 25 for a record the file holds as written already.
int UnitClaimDirect(int unit, std::int64_t first, std::int64_t count);
// The records that the file of a direct unit holds as written, a last one cut short included
// (claimed records not included); -1 for a unit that is not direct and unformatted.
std::int64_t UnitWrittenRecords(int unit);
// Formatted direct records: the text padded with blanks to RECL characters (37 when longer);
// a read returns the RECL characters of the record.
int UnitWriteDirectText(int unit, std::int64_t record, std::string_view text);
int UnitReadDirectText(int unit, std::int64_t record, std::string& text);

// The byte of the file at which the next read or write of a connected unit starts (-1 for a unit
// not connected or a preconnected stream).
std::int64_t UnitPosition(int unit);
// A second descriptor (close-on-exec) of the file open on the unit, which the caller closes; it
// reads the same file whatever becomes of the unit or of the file's name. -1 when the unit is not
// connected to a file or the descriptor cannot be made.
int UnitDuplicateDescriptor(int unit);

// Closes every unit and restores the preconnections of units 5 and 6 (tests and start-up).
void UnitLayerReset();

}  // namespace kalbro::support
