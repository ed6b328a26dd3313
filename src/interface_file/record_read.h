// Reading records of the current input results file: counts and records by
// data group and key values, part of a record, and the record-by-record walk
// (direct access here; the sequential kinds in sequential_read.h).
//
// Buffers are spans of 4-byte reals; record word 1 is the record's length.
// The buffer size argument is the capacity the caller grants; it is never
// taken beyond the span's size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::interface_file {

void GNRC73(std::string_view NAME, int& NREC, std::span<int> NRMAX, int& NREF, int& ISTAT);
void GRES73(std::string_view NAME, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF, int MAXW,
            int& ISTAT);

// A data group looked up once for many keyed reads.  It holds until the results file is
// closed, another is opened or designated, or a selection is made; a read through a handle
// from before then fails with -kStaleGroupHandle and reads nothing.
struct GroupHandle73 {
    std::string name = std::string(8, ' ');  // the group's name, 8 characters
    std::int64_t idgr = 0;                   // its pointer-table entry; 0: the file has none
    std::int64_t nref = 0;
    std::int64_t irec = 0;
    std::int64_t owner = 0;        // the entry's file key when resolved
    std::int64_t unit = 0;         // the input file's unit when resolved
    std::int64_t generation = -1;  // the lookup generation it was resolved in; -1 never
};
// Resolves NAME on the current input file.  ISTAT: the lookup's status (kImpossibleFileType
// for a file that is not direct access; the handle then is not current).
void ResolveGroup73(std::string_view NAME, GroupHandle73& HANDLE, int& ISTAT);
// True while HANDLE still names the group it was resolved to on the current input file.
bool GroupHandleCurrent73(const GroupHandle73& HANDLE);
// GRES73 through a handle: the same records, statuses and messages as by name.
void GRES73(const GroupHandle73& HANDLE, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF, int MAXW,
            int& ISTAT);
// The pointer-table entries of the records of a two-key group (through HANDLE) at first keys FIRST
// and second key SECOND, read in one pass for as many reads of them (the records of one element at
// the load cases of its time steps). An entry is 0 where it is left to the read by keys: no record,
// keys outside the table, a table word the buffer pool does not hold at once, a traced level, a
// handle that is not current. Nothing is reported. The entries hold while nothing is written to
// the file.
void KeyedEntries73(const GroupHandle73& HANDLE, std::span<const int> FIRST, int SECOND,
                    std::span<std::int64_t> ENTRIES);
// GRES73 through a handle, the record's pointer-table entry ENTRY (> 0) taken from KeyedEntries73
// instead of read again: the same record, statuses and messages. ENTRY 0: read by the keys alone.
void GRES73(const GroupHandle73& HANDLE, std::int64_t ENTRY, int& NW, std::span<const int> IREF, int NIREF,
            std::span<float> BUF, int MAXW, int& ISTAT);
// The records at first keys FIRST and second key SECOND whose pointer-table entries ENTRIES
// (from KeyedEntries73) lie whole in buffers the pool holds, read in one pass, in order: record i
// into BUF from word i * STRIDE (at most STRIDE words), its length into NW[i]. Each is read as
// GRES73 at its entry reads it, with the same steps of the reader and the pool. The pass stops at
// the first record it does not read (no entry, a record not held or longer than STRIDE, keys that
// do not match, a traced level, a handle that is not current): NW 0 from there on, for GRES73 to
// read with its reports, so that the reads keep their order. Nothing is reported.
void ReadHeldRecords73(const GroupHandle73& HANDLE, std::span<const int> FIRST, int SECOND,
                       std::span<const std::int64_t> ENTRIES, std::span<float> BUF, int STRIDE, std::span<int> NW);
void GREM73(std::string_view NAME, int& NW, std::span<const int> IREF, int NIREF, int IPTR, std::span<float> BUF,
            int MAXW, int& ISTAT);
void RWDG73(std::string_view NAME, int IORDER, int& ISTAT);
// NAME: in on the direct-access kind; on the sequential kinds it receives the
// name of the record's first card.
void GREC73(std::string& NAME, int& NW, std::span<float> BUF, int MAXW, int& ISTAT);

// Internal pieces shared with the sequential reader and the text reader.
namespace detail {
// Words 1.. of a record on data file IFILE at ADDR into OUT (precision 1:
// 4-byte pointer, 4-byte words; precision 2: value pointer, 8-byte words
// converted).  FROM is the first record word.  False on a read failure.
bool read_record_words(std::int64_t IFILE, std::int64_t ADDR, int precision, std::int64_t FROM, std::int64_t COUNT,
                       std::span<float> OUT);
// Puts the text words of a record read from a byte-swapped file in order.
void fix_text_order(std::string_view NAME, std::int64_t IFILE, std::span<float> BUF, std::int64_t NW);
// The 4 x E16.8 trace of a record's first words.
std::string trace_words(std::string_view NAME, std::span<const float> BUF, int NW);
}  // namespace detail

}  // namespace kalbro::interface_file
