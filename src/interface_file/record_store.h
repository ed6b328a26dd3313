// State of the record library and the entries that change it: opening a
// direct-access results file, designating the input and output files,
// selecting a superelement and closing.
//
// Header words of a data group (IDGR = 18 x slot - 17; word w at IDGR + w - 1):
//  1 IATAB  2 IPTAB  3 NWTAB  4 NWALL  5 IDSEQ  6 IFTAB  7 NRTAB  8 IPSEQ
//  9 ISUPHD 10 IHTAB 11 IWRK1 12 IWRK2 13 NWTAB2 14 NWTAB3 15 NWALL2
// 16 NWALL3 17 IDSEQ2 18 IDSEQ3
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/dhs_control.h"

namespace kalbro::interface_file {

using I8 = std::int64_t;

inline constexpr int kFileTableSize = 10;
inline constexpr int kHeaderSlots = 200;
inline constexpr int kHeaderWords = 18;

enum HeaderWord {
    IATAB = 1,
    IPTAB,
    NWTAB,
    NWALL,
    IDSEQ,
    IFTAB,
    NRTAB,
    IPSEQ,
    ISUPHD,
    IHTAB,
    IWRK1,
    IWRK2,
    NWTAB2,
    NWTAB3,
    NWALL2,
    NWALL3,
    IDSEQ2,
    IDSEQ3
};

// Reading state of a sequential file.
struct SequentialState {
    int width = 16;       // number width 16 or 24
    int record_size = 0;  // reals per unformatted continuation record
    std::string lookahead = "        ";
    std::array<double, 4> lookahead_numbers{};
    std::vector<float> last_record;  // the record delivered last (for partial reads)
    // Whether that record is kept: a reader of whole records only (the open's copy of the file)
    // turns it off, and last_record then stays empty (a partial read finds no record, never an
    // older one).
    bool keeps_record = true;
    std::string last_name = "        ";
    // Byte of the file where the numbers of the first card of the record delivered last start,
    // when its words are the numbers of unformatted cards of four 4-byte reals one after the
    // other in the file, as they lie there (-1 otherwise).
    std::int64_t place = -1;
    std::int64_t lookahead_at = -1;  // byte where the card held in lookahead starts (-1 unknown)
};

struct FileEntry {
    int unit = 0;           // data-file number or run-time unit; 0 free
    std::string kind;       // "TIRMAX", "FORMATTED", "UNFORMATTED"; empty free
    int superelement = -1;  // current superelement reference
    I8 directory = 0;       // address of the current superelement's directory
    I8 precision = 1;       // direct access: real precision from the identification record
    SequentialState seq;
};

struct RecordStore {
    bool first_designation = true;
    std::array<FileEntry, kFileTableSize> files;
    int input = 0;  // 1-based index into files, 0 none
    int output = 0;
    int print_level = 0;
    std::array<std::array<I8, kHeaderWords>, kHeaderSlots> headers{};
    std::array<std::string, kHeaderSlots> names;
    int headers_in_use = 0;
    bool header_table_set_up = false;
    int internal_slot = 0;
    std::array<int, 5> scratch_list{};
    std::array<int, 5> scratch_user{};  // IDGR using the slot, 0 free
    int scratch_count = 0;
    int selections = 0;
    int default_walk = 1;
    int dgid_last_slot = 0;
    int scratch_arrays = 30;        // configured by the toolkit start
    std::string reading;            // the record being read (a data group's name, or a control record's)
    std::string failed_record;      // the record being read when the last read went past a file's end
    std::array<I8, 3> failed_at{};  // that read: file, last word asked for, words written
};

// The one record store (made at its first use by store_instance; store() is the inline way to
// it, as it is asked for on every word of a record).
RecordStore& store_instance();
inline RecordStore& store() {
    static RecordStore& s = store_instance();
    return s;
}
// Returns the library to its state at program start (tests).
void record_store_reset();

// Names the record the reader reads next ("GELMNT1", "PTAB"; empty when not known).  A read
// that went past the end of a file since the last call keeps the name given before as the
// record a file cut short could not give.
void note_reading(std::string_view name);
// The record being read when the last read that went past the end of a file was made; empty
// when none since forget_failed_record, or not known.
const std::string& failed_record();
void forget_failed_record();

// The header slot (1 to kHeaderSlots) of the data group at IDGR, 18 words a slot; 0 outside the table.
inline int header_slot(I8 IDGR) {
    const I8 slot = (IDGR + 17) / 18;
    return slot >= 1 && slot <= kHeaderSlots ? static_cast<int>(slot) : 0;
}
// Header word W of the data group at IDGR; outside the table a scratch word set to 0.
I8& header_outside();
inline I8& header(I8 IDGR, int W) {
    const int slot = header_slot(IDGR);
    if (slot == 0 || W < 1 || W > kHeaderWords) return header_outside();
    return store().headers[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(W - 1)];
}
std::string& header_name(I8 IDGR);

// The current input / output entry, or nullptr.
// Inline: asked for every record read or stored.
inline FileEntry* input_file() {
    RecordStore& s = store();
    return s.input > 0 ? &s.files[static_cast<std::size_t>(s.input - 1)] : nullptr;
}
inline FileEntry* output_file() {
    RecordStore& s = store();
    return s.output > 0 ? &s.files[static_cast<std::size_t>(s.output - 1)] : nullptr;
}
bool input_is_direct();
bool output_is_direct();
std::string input_kind();

// Name cut or padded to 8 characters.
std::string name8(std::string_view name);
// A direct-access results file: asked for every record stored, so without a general string compare.
inline bool is_direct(const FileEntry& e) { return std::string_view(e.kind) == std::string_view("TIRMAX"); }
// An unformatted sequential results file: asked for every record read, so in one fixed-length compare.
inline bool is_unformatted(const FileEntry& e) {
    return e.kind.size() == 11 && std::memcmp(e.kind.data(), "UNFORMATTED", 11) == 0;
}
// Whether two names of 8 characters (as name8 makes them) are the same, in one comparison of
// their eight bytes; names of another length are compared whole.
inline bool same_name8(std::string_view a, std::string_view b) {
    if (a.size() != 8 || b.size() != 8) return a == b;
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data(), 8);
    std::memcpy(&y, b.data(), 8);
    return x == y;
}
// Nearest integer of a record word, halves away from zero; non-finite 0,
// values beyond the 64-bit range clamped (at 4e18). Inline: every key of
// every record goes through it. The magnitude plus a half is cut to an
// integer, which is its floor: the value of floor(|x| + 0.5) with its sign.
[[gnu::always_inline]] inline I8 nint(double x) {
    if (!std::isfinite(x)) return 0;
    const double y = x < 0 ? -x + 0.5 : x + 0.5;
    if (y >= 4.0e18) return x < 0 ? static_cast<I8>(-4.0e18) : static_cast<I8>(4.0e18);
    const I8 t = static_cast<I8>(y);
    return x < 0 ? -t : t;
}

// Data-group lookup on the current input file (input, then output headers,
// then predefined names): header index, keys, record type, status 0/7309/7331.
void find_group(std::string_view name, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT);
// find_group for the records of a sequential file, read in turn: the answer for the name before
// stands while no table has been made or changed and no file opened, closed or selected since.
void find_record_group(std::string_view name, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT);

void OPEN73(int IFILE, std::string_view PREFIX, std::string_view NAME, std::string_view EXT, std::string& STATUS);
void GSEL73(int& IUNIT, std::string_view IKIND, int& OUNIT, std::string_view OKIND, int IPRINT, int& ISTAT);
void CSEL73(int& IREF, int& ISTAT);
void CLOS73(int ISTOP, int& ISTAT);
void MACL02(I8 IFILE);
void SWTX73(std::string_view NAME, I8 IFILE, std::span<std::int32_t> REC, I8 NW);

// The data-file unit that the toolkit configured for data file IFILE (0 none).
I8 configured_md_unit(I8 IFILE);
void set_configured_md_units(std::span<const I8> units);

// Output side: header lookup on the current output file and the header record.
void DGID73(std::string_view NAME, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT);
void PHED73(std::string_view NAME, I8 IDGR, int NREF, int& ISTAT);
// Header length H of a new header record: 5 (compatible form) or 7 / 9
// (expanded form of two / three keys) for the given dimensions.
I8 header_record_length(I8 keys, I8 d1, I8 d2, I8 d3);

}  // namespace kalbro::interface_file
