// Kernel of the model database: the memory block of 32-bit words with its control table, the
// page cache, the database-file transfers, the directory slots and the error reporter.
//
// This header is the kernel's internal interface for the other files of src/database/ (records,
// key indexes, field access). Clients outside the folder use model_database.h.
//
// Memory block ("DS COMMON block"): words numbered from 1 to SIZIA. Read and write it only through
// Word()/SetWord() (or WordRef()), which check 1 <= position <= SIZIA; a position outside is the
// fatal internal error -3. REAL and DOUBLE values share the words (little-endian IEEE patterns;
// a DOUBLE over two words, low half first); the block is 8-byte aligned.
//
// Control table (positions of the block):
//   1 SIZIA  2 MXPAG  3 NOPAG  4 RBPAG (page, from 0, where the next free-page search starts)
//   5 ACPAG (translations)  6 FLPAG (translations that found the page absent)
//   7..10 bases of the page vectors ALPAG, FXPAG, CDPAG, TMPAG (entry of page p, counted from 0,
//         at base + p + 1)
//   11 TIMEC (use clock)  12 ICHCK (check level 1..5)  13 IEUNI  14 IDUNI (dump unit)
//   15, 16 zero (always: new file records are written, plain transfers)  17..26 reserved, zero
//   27 MCDIR  28 NODIR  29 CCDIR (current slot, 0 = none)
//   30..35 OFDCT, OFTAB, OFFLD, OFRCA, OFDBA, OFCMA of the current directory (kUndefined if none)
//   36..47 bases of the twelve slot-table columns (entry of slot s at base + s; column 7 holds
//          20 words per slot at base + 20(s-1) + 1 .. base + 20s)
//   48 base of the unit table (entry of unit u, 0..99, at base + u)
//
// Page vectors: ALPAG owner (n > 0 data page of slot n; -n administration page of slot n or data
// page of a directory without file; -(MCDIR+1) the block's own control table; 0 free), FXPAG pin
// count, CDPAG state (+1 unchanged, -1 changed, 0 free), TMPAG use stamp (+stamp on the first page
// of a run, -stamp on the others, 0 free).
//
// Slot-table columns: 1 UNDIR, 2 IDDIR (0 = free slot), 3 DOSTA (open mode), 4 XXUNI, 5 PMDIR
// (placement mode), 6 NEDIR (description error count), 7 TXDIR (20 words), 8 CMDIR (memory position
// of the administration area), 9 DBDIR (first file record), 10 SZDDT, 11 MSDIR, 12 LSTRC.
//
// Administration area of a directory (from CMDIR): the 30-word control block (1 MXTAB, 2 MXFLD,
// 3 IDTBC, 4 IDFLC, 5 SZDIR, 6 IADEL, 7 SDDIR, 8 NDDIR, 9 MXDEL, 10 SZMIN, 11-15 ITIME,
// 16-20 CTIME, 21-25 WTIME, 26-30 RTIME), MXTAB table blocks of 29 words, MXFLD field blocks of
// 31 words, MXTAB record-access blocks of 10 words, the file-record vector (SZPAV words) and, in
// memory only, the memory-position vector (SZPAV words).
// With the current directory: table t word k at OFTAB + 29t + k - 1, field f word k at
// OFFLD + 31f + k - 1, record-access word k of table t at OFRCA + 10t + k - 1, virtual page v
// (from 0) at OFDBA + v (file record) and OFCMA + v (memory position).
//
// Virtual address of a directory's word space: word number * 8 + generation (1..7). Virtual page
// = address div 32768; word within the page = (address div 8) mod 4096.
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/model_database.h"
#include "support/unit_io.h"
#include "support/memory/zeroed_block.h"

namespace kalbro::database {

inline constexpr std::int32_t kPageWords = 4096;  // one page = one file record
inline constexpr std::int32_t kRecordBytes = 4 * kPageWords;
inline constexpr std::int32_t kUndefined = -2147483647;  // undefined position/address/record
inline constexpr std::int32_t kNoAddress = -1;           // JNOADR
inline constexpr std::int32_t kNone = -2;                // JNONE
inline constexpr std::int32_t kMaxInt = 2147483647;
inline constexpr std::int32_t kDefaultWords = 2097152;
inline constexpr std::int32_t kMinReportedPages = 512;
inline constexpr std::int32_t kFileMagic = -13579;
inline constexpr std::int32_t kVersion = 941101;
inline constexpr std::int32_t kOldestVersion = 870123;
inline constexpr std::int32_t kHeaderWords = 28;
inline constexpr std::int32_t kEntryWords = 23;
inline constexpr std::int32_t kDirHeaderWords = 30;
inline constexpr std::int32_t kTableWords = 29;
inline constexpr std::int32_t kFieldWords = 31;
inline constexpr std::int32_t kTableStateWords = 10;
inline constexpr std::int32_t kRecordHeadWords = 5;
inline constexpr std::int32_t kMaxFields = 576;  // length of the dynamic-kind list
inline constexpr std::int32_t kUnitTableSize = 100;
inline constexpr std::int32_t kMaxSpaceWords = 268435456;  // 2**28 words of word space

// Control-table positions.
inline constexpr std::int32_t kSIZIA = 1, kMXPAG = 2, kNOPAG = 3, kRBPAG = 4, kACPAG = 5, kFLPAG = 6, kALPAGBase = 7,
                              kFXPAGBase = 8, kCDPAGBase = 9, kTMPAGBase = 10, kTIMEC = 11, kICHCK = 12, kIEUNI = 13,
                              kIDUNI = 14, kMCDIR = 27, kNODIR = 28, kCCDIR = 29, kOFDCT = 30, kOFTAB = 31, kOFFLD = 32,
                              kOFRCA = 33, kOFDBA = 34, kOFCMA = 35,
                              kSlotColumnBase = 35,  // column c (1..12) base at position 35 + c
    kUnitTableBase = 48;

// Slot-table columns.
using SlotColumn = std::int32_t;
inline constexpr std::int32_t kUNDIR = 1, kIDDIR = 2, kDOSTA = 3, kXXUNI = 4, kPMDIR = 5, kNEDIR = 6, kTXDIR = 7,
                              kCMDIR = 8, kDBDIR = 9, kSZDDT = 10, kSLMSDIR = 11, kLSTRC = 12;

// Directory control-block words.
inline constexpr std::int32_t kDMXTAB = 1, kDMXFLD = 2, kDIDTBC = 3, kDIDFLC = 4, kDSZDIR = 5, kDIADEL = 6, kDSDDIR = 7,
                              kDNDDIR = 8, kDMXDEL = 9, kDSZMIN = 10, kDITIME = 11, kDCTIME = 16, kDWTIME = 21,
                              kDRTIME = 26;

// Page-vector columns.
using PageColumn = std::int32_t;
inline constexpr std::int32_t kALPAG = 0, kFXPAG = 1, kCDPAG = 2, kTMPAG = 3;

// Guard data of the before-image companion file of one open database file (see README.md).
struct BeforeImageFile {
    std::string path;                       // model file name + ".BIM"
    std::vector<std::int32_t> cleanHeader;  // header words 1..28 at the last completed step
    std::int32_t cleanRecords = 0;          // file length in records at the last completed step
    std::int32_t headerRecords = 1;         // records of the header and the directory entries
    std::set<std::int32_t> imaged;          // records copied since the last completed step
    bool exists = false;                    // the companion file is on disk
    bool group = false;                     // a save group is open
    bool openPending = false;               // the header of the open is written with the first write
    std::int32_t stepRecords = 0;           // records in use when the open save group began
    std::vector<std::int32_t> openHeader;   // that header
    // Images collected for a group and not yet on disk, and the new content of their records,
    // held back until the images are durable (an empty content: the record is written by the
    // caller once the group is durable).
    std::vector<std::int32_t> pendingImages;  // entries laid out as in the companion file
    std::map<std::int32_t, std::vector<std::int32_t>> pendingWrites;
    // The companion file, held open from its making until the step's end replaces or removes it.
    support::SyncedFile companion;
    std::vector<std::int32_t> scratch;  // a record's old content, read before its first write of a step
};

// Per-slot guard data: whether the directory's records on file are of a completed step.
struct SlotGuard {
    bool unsaved = false;  // pages written back since the directory's last save
    bool pending = false;  // saved in a save group that has not ended yet
};

// Search tree of the page cache over the frames, for the allocation of one frame (page_cache.cpp):
// a minimum tree whose leaf of frame p holds (key << 32) | p, the key 0 for a free frame, the use
// stamp for a frame that may be evicted on its own and 0xffffffff for any other. Built on the first
// one-frame allocation; SetPageVector notes the frames it changes, and the next allocation brings
// their leaves up to date.
struct FrameTree {
    std::vector<std::uint64_t> nodes;   // nodes[1] the root, nodes[leaves + p] the leaf of frame p
    std::vector<std::uint8_t> changed;  // per frame: noted in `pending`
    std::vector<std::int32_t> pending;  // frames whose leaves are out of date
    std::int32_t leaves = 0;            // a power of two, at least the frame count
    std::int32_t frames = 0;            // MXPAG when built
    std::int32_t highStamp = 0;         // highest stamp a leaf has held since the build
    bool built = false;
};

// State block of the model database kernel (one instance, owned by this module).
struct DatabaseKernel {
    support::ZeroedBlock<std::int32_t> words;        // words[0] is position 1 (8-byte aligned storage)
    std::int32_t sizia = 0;                          // words of the block (0 before DSINIT)
    std::map<std::int32_t, std::string> fileNames;   // database file name per open unit
    std::map<std::int32_t, BeforeImageFile> guards;  // before-image file per open unit
    std::vector<SlotGuard> slotGuards;               // index = slot (0 unused)
    std::string recoveryPath;                        // companion file an OLD open recovers from
    std::vector<std::int32_t> dynamicKinds = std::vector<std::int32_t>(kMaxFields, -1);
    std::int32_t modelUnit = 0;  // unit of the open model database (SETDIR)
    bool fatalGuard = false;     // set by the first fatal report
    // Failed writes of the database files since the program started, and while a watch is on
    // the failures told in it.
    std::int32_t writeFailures = 0;
    bool watchingWrites = false;
    std::int32_t writeReports = 0;
    std::string dumpName = "dsdump";  // name of the dump file (extension ".dmp")
    std::string fixedStamp;           // when set: the date/time stamp used (tests)
    long fileInUseHolder = 0;         // process holding the file the last open found in use
    // Page writes of each database file unit since its write-back to the disc was last started.
    std::map<std::int32_t, std::int32_t> writesSinceWriteBack;
    FrameTree frameTree;  // the page cache's frame search (built on demand)
    // The frame DSPAGE stamped last and the clock it took, while no other stamp has been written
    // since (-1: none). A use of a page of that frame again then changes no stamp's order.
    std::int32_t newestFrame = -1, newestClock = 0;
    // Page frames whose words a save of their directory put on file (or found there) and that
    // nothing has marked changed, taken or given up since: 1 for such a frame. A later save finds
    // their records holding their words without reading them.
    std::vector<std::uint8_t> savedFrames;
};

// The kernel state block.
[[gnu::always_inline]] inline DatabaseKernel& Kernel() {
    static DatabaseKernel kernel;
    return kernel;
}
// Drops the whole state (the memory block included); for tests and a new DSINIT.
void KernelReset();

// Reports a position outside the memory block (fatal -3); does not return.
[[noreturn]] void OutOfBlock(std::int64_t position);

// The storage of the memory block as the word accessors see it: the words of the kernel's block
// and their count, set by DSINIT and cleared by KernelReset. A plain block initialised at compile
// time, so that an access needs no look at whether the kernel is constructed yet.
struct BlockView {
    std::int32_t* words = nullptr;  // position 1
    std::int64_t size = 0;          // = DatabaseKernel::sizia
};
inline constinit BlockView gBlock{};

// Checked access to the memory block (1-based positions). Out of range: fatal -3. Inline: every
// word of the database goes through them.
[[gnu::always_inline]] inline std::int32_t& WordRef(std::int64_t position) {
    if (position < 1 || position > gBlock.size) [[unlikely]]
        OutOfBlock(position);
    return gBlock.words[position - 1];
}
[[gnu::always_inline]] inline std::int32_t Word(std::int64_t position) { return WordRef(position); }
[[gnu::always_inline]] inline void SetWord(std::int64_t position, std::int32_t value) { WordRef(position) = value; }
// Unchecked-free read for diagnostics: 0 for a position outside the block.
std::int32_t PeekWord(std::int64_t position);
// True when positions first .. first+count-1 lie inside the block. Inline, as the word accessors:
// every field access moves its values through these.
[[gnu::always_inline]] inline bool InsideBlock(std::int64_t first, std::int64_t count) {
    return count >= 0 && first >= 1 && first + count - 1 <= gBlock.size;
}
// Span over positions first .. first+count-1 (checked; fatal -3 when outside).
[[gnu::always_inline]] inline std::span<std::int32_t> WordSpan(std::int64_t first, std::int64_t count) {
    if (count == 0) return {};
    if (!InsideBlock(first, count)) [[unlikely]]
        OutOfBlock(first < 1 ? first : first + count - 1);
    return std::span<std::int32_t>(gBlock.words + (first - 1), static_cast<std::size_t>(count));
}
// REAL and DOUBLE views of the words at a position.
[[gnu::always_inline]] inline float RealAt(std::int64_t position) { return std::bit_cast<float>(Word(position)); }
[[gnu::always_inline]] inline void SetRealAt(std::int64_t position, float value) {
    SetWord(position, std::bit_cast<std::int32_t>(value));
}
double DoubleAt(std::int64_t position);
void SetDoubleAt(std::int64_t position, double value);

// Page vectors (page from 0). A change of the owner, pins or stamp of a frame is noted for the
// frame search.
inline std::int32_t PageVector(PageColumn column, std::int32_t page) {
    return Word(static_cast<std::int64_t>(Word(kALPAGBase + column)) + page + 1);
}
// A page frame whose state words changed, noted for the frame tree once it is built.
inline void NoteFrameChanged(std::int32_t page) {
    FrameTree& tree = Kernel().frameTree;
    if (tree.built && page >= 0 && page < tree.frames && tree.changed[static_cast<std::size_t>(page)] == 0) {
        tree.changed[static_cast<std::size_t>(page)] = 1;
        tree.pending.push_back(page);
    }
}
inline void SetPageVector(PageColumn column, std::int32_t page, std::int32_t value) {
    SetWord(static_cast<std::int64_t>(Word(kALPAGBase + column)) + page + 1, value);
    if (column != kCDPAG) NoteFrameChanged(page);
    if (column == kTMPAG) Kernel().newestFrame = -1;
    // A change mark set, or the frame taken or given up: its words are no longer known on file.
    if (column == kCDPAG || column == kALPAG) {
        std::vector<std::uint8_t>& saved = Kernel().savedFrames;
        if (static_cast<std::size_t>(page) < saved.size()) saved[static_cast<std::size_t>(page)] = 0;
    }
}
// Slot table (slot 1..MCDIR; column 7 word k 1..20 through SlotTextWord).
inline std::int32_t SlotWord(SlotColumn column, std::int32_t slot) {
    return Word(static_cast<std::int64_t>(Word(kSlotColumnBase + column)) + slot);
}
void SetSlotWord(SlotColumn column, std::int32_t slot, std::int32_t value);
std::int64_t SlotTextPosition(std::int32_t slot);  // position of word 1 of column 7
// Unit table.
std::int32_t UnitEntry(std::int32_t unit);
void SetUnitEntry(std::int32_t unit, std::int32_t value);

// Current directory (control words 29..35).
inline std::int32_t CurrentSlot() { return gBlock.size == 0 ? 0 : Word(kCCDIR); }
// Control-block word k of the current directory.
inline std::int32_t DirWord(std::int32_t k) { return Word(static_cast<std::int64_t>(Word(kOFDCT)) + k - 1); }
void SetDirWord(std::int32_t k, std::int32_t value);
inline std::int64_t TablePosition(std::int32_t table, std::int32_t k) {
    return static_cast<std::int64_t>(Word(kOFTAB)) + 29LL * table + k - 1;
}
inline std::int64_t FieldPosition(std::int32_t field, std::int32_t k) {
    return static_cast<std::int64_t>(Word(kOFFLD)) + 31LL * field + k - 1;
}
inline std::int64_t TableStatePosition(std::int32_t table, std::int32_t k) {
    return static_cast<std::int64_t>(Word(kOFRCA)) + 10LL * table + k - 1;
}
inline std::int64_t FileRecordPosition(std::int32_t virtualPage) {
    return static_cast<std::int64_t>(Word(kOFDBA)) + virtualPage;
}
inline std::int64_t MemoryPositionPosition(std::int32_t virtualPage) {
    return static_cast<std::int64_t>(Word(kOFCMA)) + virtualPage;
}
// Number of words of the page maps of the current directory, (MSDIR-1) div 4096 + 1.
inline std::int32_t CurrentPageCount() {
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) return 0;
    return (SlotWord(kSLMSDIR, slot) - 1) / kPageWords + 1;
}

// ---- Error reporter -------------------------------------------------------------------------
// Reports DS status `status` of `routine` with integer fill-in values and a text (file name or
// item). Classes 1..3 return; 4 and 5 write the dump, close down and end the program (exit 1).
void DSERRO(std::int32_t status, std::string_view routine, std::span<const std::int32_t> values,
            std::string_view text = " ");
// Class of a status: 1..5, or 0 for a number outside the catalogue.
int ErrorClass(std::int32_t status);
// Fixed lines of a catalogue entry (lines 2.. with the header-line text first for class 1;
// "(text)" and "(io)" mark the text argument and the I/O text lines) and its value count.
struct CatalogueEntry {
    std::int32_t status;
    int errorClass;
    std::vector<std::string_view> lines;
    int values;
};
std::span<const CatalogueEntry> ErrorCatalogue();
// Builds the report lines of a status as DSERRO prints them (for tests and the reporter itself).
std::vector<std::string> ComposeReport(std::int32_t status, std::string_view routine,
                                       std::span<const std::int32_t> values, std::string_view text);
// The class-5 stop after a cause that was already reported: dump, restore before-images, close
// the files without counting a close, walk back, exit 1.
[[noreturn]] void InternalStop();

// ---- Structure dump: DSDUMP and DumpSections, model_database.h ---------------------------------

// ---- Page cache ----------------------------------------------------------------------------
// DSPAGE: model_database.h.
// One more translation of a mapped page (the count wraps within 31 bits).
inline void CountPageTranslation() {
    std::int32_t& translations = WordRef(kACPAG);
    translations = static_cast<std::int32_t>((static_cast<std::uint32_t>(translations) + 1u) & 0x7fffffffu);
}
// Translation with page-in; a negative address skips the length adjustment (the argument is
// replaced by its absolute value). A failure reports its cause and stops (class-5 path).
// A mapped page is returned as it was mapped, without a look at the frames after its first one.
// Those frames are the area's own when the page was brought in by a translation of its page start
// with a positive address (the run then covers the whole area), by DSINWP, or by the record-space
// cut of a longer deleted area: an eviction takes continuation frames only together with the
// first frame of their run. A caller that reads past the first page of an area of more than 4096
// words must therefore translate the area's page start with a positive address (as
// RecordPosition does); a negative address maps only the pages its expected length asks for, and
// later hits of that page then cover no more than those pages. The position is valid until the
// next allocation of frames unless the page is pinned (DSPAGE JPF).
// The translation of a page that is mapped is inline (a count and a few loads); the rest, and every
// address that is not a mapped page of the current directory, goes to TranslateOrPageIn.
std::int64_t TranslateOrPageIn(std::int32_t& address, std::int32_t expectedLength, std::int32_t reserved);
inline std::int64_t DSIADR(std::int32_t& address, std::int32_t expectedLength, std::int32_t reserved) {
    if (address > 0) {
        const std::int32_t slot = CurrentSlot();
        const std::int32_t virtualPage = address / 32768;
        if (slot >= 1 && virtualPage < CurrentPageCount()) {
            const std::int32_t mapped = Word(MemoryPositionPosition(virtualPage));
            if (mapped != kUndefined) {
                CountPageTranslation();
                return static_cast<std::int64_t>(mapped) + (address / 8) % kPageWords;
            }
        }
    }
    return TranslateOrPageIn(address, expectedLength, reserved);
}
// Allocates `pages` contiguous frames: a free run when one exists, else the oldest run of unpinned
// data frames (free frames may lead it); the taken data is written back when changed.
void DSIPAL(std::int32_t reportFlag, std::int32_t pages, std::int32_t owner, std::int32_t state, std::int32_t reserved,
            std::int64_t& position, std::int32_t& status);
void DSIPFR(std::int32_t count, std::int32_t slot, std::int64_t position);
// The first frame of the run DSIPAL takes for `pages` frames, or -1 when there is none; freeRun
// tells a run of free frames. Changes nothing but the search tree. `scanOnly` decides by the scan
// of every frame (the tree's choice is the same).
std::int32_t ChooseFrames(std::int32_t pages, bool scanOnly, bool& freeRun);

// Fresh pages for virtual page `virtualPage` of the current directory: `pages` frames (changed,
// every word kUndefined) and, for a directory with a file, as many new file records; sets the
// page's file-record and memory-position entries. Used by the record space allocator.
void DSINWP(std::int32_t virtualPage, std::int32_t pages, std::int64_t& position, std::int32_t& status);

// ---- File transfers ------------------------------------------------------------------------
void DSIFOP(std::int32_t unit, std::string_view openStatus, std::int32_t recordWords, std::string_view fileName,
            std::int32_t& status);
void DSIFCL(std::int32_t unit, std::int32_t recordWords, std::int32_t reserved, std::string_view disposition,
            std::int32_t& status);
void DSIFA1(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int32_t records,
            std::int32_t& status);
void DSIFEX(std::int32_t unit, std::int32_t records, std::int32_t writeSwitch, std::int32_t& firstRecord,
            std::int32_t& status);
void DSIORW(char mode, std::int32_t unit, std::int32_t record, std::span<std::int32_t> words, std::int32_t count,
            std::int32_t& status);
void DSIRDP(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int32_t records,
            std::int64_t position, std::int32_t& status);
void DSIWRP(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int32_t records,
            std::int64_t position, std::int32_t& status);
// Range transfers between file words and block positions F..E (position S is word 1 of R).
void DSIRWD(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int64_t start,
            std::int64_t first, std::int64_t last, std::int32_t& status);
void DSIWWD(std::int32_t unit, std::int32_t recordWords, std::int32_t firstRecord, std::int64_t start,
            std::int64_t first, std::int64_t last, std::int32_t& status);
// The same for a plain word array (header and entries): array[0] is file word
// (firstRecord-1)*4096 + offset + 1.
void ReadFileWords(std::int32_t unit, std::int64_t firstWord, std::span<std::int32_t> words, std::int32_t& status);
void WriteFileWords(std::int32_t unit, std::int64_t firstWord, std::span<const std::int32_t> words,
                    std::int32_t& status);
// Number of whole records of the file on the unit (-1 when unknown).
std::int32_t FileRecordCount(std::int32_t unit);
// Cuts the file on the unit to `records` records.
bool TruncateFile(std::int32_t unit, std::int32_t records);

// Packed texts: four 7-bit characters per word, first in the most significant byte.
void DSPACK(std::span<std::int32_t> words, std::string_view text, std::int32_t count, std::int32_t textLength);
void DSUNPK(std::span<char> text, std::span<const std::int32_t> words, std::int32_t count, std::int32_t textLength);

// ---- Before images (README.md) ---------------------------------------------------------------
// Starts guarding a newly created file (its first completed step).
void GuardFileOpened(std::int32_t unit);
// Removes the companion files of the model file that a killed run wrote beside their names and
// never renamed (".BIM.new"); for the open of a file whose lock this run holds.
void RemoveUnfinished(const std::string& name);
// Starts guarding a file opened OLD: `header` is the header the open writes with the first
// write of the run, as a step of its own (in a save group: as one of the group's writes).
void GuardFileOpenedOld(std::int32_t unit, std::span<const std::int32_t> header);
// Called by the record write of a guarded file before record `record` is written with `words`:
// writes the pending header of the open, and when the last completed step had the record and it
// has no image yet, collects its image for the group and holds the write back until the group's
// images are durable (`held` then set: the caller writes nothing). Returns 0 or the I/O status of
// the failure (the record must not be written then).
std::int32_t GuardRecordWrite(std::int32_t unit, std::int32_t record, std::span<const std::int32_t> words, bool& held);
// The content of a record whose write is held back, for the record read (false: read the file).
bool GuardHeldRecord(std::int32_t unit, std::int32_t record, std::span<std::int32_t> words);
// Makes the collected images durable (one write and one fsync), then writes the records held
// back. Returns 0 or the I/O status.
std::int32_t GuardFlush(std::int32_t unit);
// The directory in `slot` was created, opened or saved: in a save group it waits for the
// group's end, else the file's step is completed now. Returns 0 or the I/O status.
std::int32_t GuardCleanPoint(std::int32_t slot);
// Called before records first..first+count-1 of the slot's file are overwritten by a page
// write-back: copies those that the last completed step had, marks the directory unsaved.
bool GuardBeforeWrite(std::int32_t slot, std::int32_t firstRecord, std::int32_t count);
// Puts the slot's before-images back (release without saving).
void GuardRestoreSlot(std::int32_t slot);
// Mode 5: the directory is deleted; its images stay until the file's next completed step.
void GuardDropSlot(std::int32_t slot);
// Completes the file's step: the file is made durable, then the images of every directory
// whose records are of this step are dropped. Returns 0 or the I/O status.
std::int32_t GuardCommit(std::int32_t unit);
// Whether a write of the record goes to the file as it is, with no image to take and nothing held
// back (as GuardRecordWrite would let it): the pending header of the open is written first, and
// its failure gives false with the I/O status in `status`.
bool GuardPlainWrite(std::int32_t unit, std::int32_t record, std::int32_t& status);
// Called before records past the end of the file on the unit are claimed without a write: a claim
// is a write of the run, so the pending header of the open is written first. Returns 0 or the I/O
// status.
std::int32_t GuardClaim(std::int32_t unit);
// The length in records of the file on the unit at its last completed step (0 when unguarded).
std::int32_t GuardCleanRecords(std::int32_t unit);
// Whether the file on the unit has been written in this run (its open header is on file).
bool GuardWritten(std::int32_t unit);
// The records in use of the file when its open save group began (0 without a group).
std::int32_t GuardStepRecords(std::int32_t unit);
// The file is closed cleanly: completes the step and removes the companion file. Returns 0 or
// the I/O status.
std::int32_t GuardFileClosed(std::int32_t unit);
// Fatal path: puts every image of the unit back and cuts the file to its clean length.
void GuardRestoreUnit(std::int32_t unit);
// Whether a save group of some file is open (a fatal stop then puts the images back).
bool GuardAnyGroup();
// On JOLD before the header checks, nothing written: reads a companion file left by a killed
// run. True when there is one that belongs to the file; `header` is then the header of the
// file's last completed step and `records` its length.
bool GuardInspectOnOpen(std::string_view fileName, std::int32_t unit, std::vector<std::int32_t>& header,
                        std::int32_t& records);
// Applies that companion file: every record back, the file cut to its length and made durable,
// the companion removed. Returns 0 or the I/O status.
std::int32_t GuardRecoverOnOpen(std::int32_t unit, std::string_view fileName);
// Reports an I/O failure of the file: the file's name and the system's reason, as an error.
void ReportFileFailure(std::string_view action, std::string_view fileName);
// Notes the report of a failed write, cut or sync: firstLine for the report that names the file
// and the system's reason (it counts the failure), false for the database's line after it. True
// when the report is to be issued: always without a watch, for the first failure only within one.
bool NoteWriteFailure(bool firstLine);

// ---- Directory control ---------------------------------------------------------------------
void DSICUR(std::int32_t slot);
void DSIDRL(std::int32_t mode, std::int32_t unit, std::int32_t directory, std::int32_t& slot, std::int32_t& status);
void DSIDEN(std::int32_t operation, std::int32_t unit, std::int32_t directory, std::span<char> text,
            std::int32_t& dbdir, std::int32_t& szddt, std::int32_t& msdir, std::int32_t& status);

// The run that starts at memory page `page`: its virtual page (from the area head), the pages of
// the area and whether any page of the run is changed; false when the head does not fit the run.
bool RunArea(std::int32_t page, std::int32_t& virtualPage, std::int32_t& pages, bool& changed);

// ---- Tables and fields ---------------------------------------------------------------------
void DSICTB(std::int32_t mode, std::int32_t table, std::int32_t& status);
void DSICFL(std::int32_t mode, std::int32_t field, std::int32_t& status);
// Counts one description error in the current directory (slot column 6).
void CountDescriptionError();

// Current date and time as the 18-character stamp "DD-MMM-YY HH:MM:SS" packed in 5 words.
void StampNow(std::span<std::int32_t> fiveWords);

}  // namespace kalbro::database
