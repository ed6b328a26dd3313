// Control block of the data handling system and its single entry IDHS00.
//
// The data handling system (MD data files, control-data arrays, buffer pool
// and allocation accounts above the CIO files) keeps its tuning values, trace
// switches, counts and the buffer area in one process-wide block.  Callers read
// or change a value by name through IDHS00; the routines of this folder read
// the block directly through dhs().
//
// Every value is an 8-byte signed integer; logicals are -1 true, 0 false and
// count as true when their low bit is set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory/zeroed_block.h"

namespace kalbro::files {

using I8 = std::int64_t;

inline constexpr I8 kPacketLength = 19;  // LREC: words of one IO packet
inline constexpr I8 kMaxNameLength = 512;

struct DhsControl {
    // Parameters known to IDHS00, in the order it tests them.
    I8 IERR = 0;
    I8 IW = 6;
    I8 MAXSUB = 36;
    I8 NWORK = 1000000;
    I8 NIWORK = 1000000;
    std::array<I8, 9> IPSW{};  // IPSW01 ... IPSW09
    I8 IPSWCD = 0;
    I8 IPSWMD = 0;
    I8 IPSWAL = 0;
    I8 IPSWSA = 0;
    I8 LENGT = 1000000;
    I8 NWR = 1024;
    I8 NMDF = 0;
    I8 NSF = 0;
    I8 NCDF = 0;
    I8 NCDA = 0;
    I8 NWS = 64;
    I8 NIPRL = 1;
    I8 LENEXT = 0;
    I8 NBYIN = 8;
    I8 LMASY = 0;
    I8 LASY = 0;
    I8 LZERO = -1;
    I8 IZERO = 0;
    I8 DIRTRA = 16000;
    I8 FSAVE = 0;
    I8 MEMA = 0, MEMH = 0, MEMR = 0, MEMP = 0, MEMV = 0;
    float extended_gb = 0.0F;  // LENEXT x 8 bytes in gigabytes

    // State built by the opening.
    I8 LREC = kPacketLength;
    I8 NEXT = 0;    // next free word of the buffer area; first slot after BUOP01
    I8 NBUF = 0;    // number of buffers
    I8 IXHASH = 0;  // hashing-table header (free-chain head node)
    I8 CDBASE = 0;  // CD array entry of array IA ends at CDBASE + CDSTEP * IA
    I8 CDSTEP = 4;
    I8 NX = 0;            // buffers in the extended area
    I8 slots_main = 0;    // slots of the main area (from NEXT)
    I8 slots_ext = 0;     // slots of the extended area (from E0)
    I8 fourth_value = 6;  // raised to at least 3 by the opening; read by nobody
    I8 direction = 2;     // transfer direction: 1 write, 2 read
    I8 clock = 1;         // access clock of the pool
    I8 opened_ncda = 0, opened_nmdf = 0, opened_nsf = 0;
    std::string version_text;  // 30 characters

    // Buffer area W(1 .. LENGT), reached through W(). Opening lays its slots out all over it at
    // once, so it is taken in whole large pages.
    support::ZeroedBlock<I8, true> area;
    // Extended area: a second allocation whose words carry the indexes
    // extended_base .. extended_base + size - 1.
    std::vector<I8> extended;
    I8 extended_base = 0;
    bool extended_set_up = false;
    I8 E0 = 0, E1 = 0;

    // Word i of the buffer area or of the extended area.  An index outside
    // both gives a scratch word and records the fault.  Inline: every word of
    // the pool goes through it.
    [[gnu::always_inline]] I8& W(I8 i) {
        if (i >= 1 && i < static_cast<I8>(area.size())) [[likely]]
            return area[static_cast<std::size_t>(i)];
        // The extended area's words, where a results file held in memory lies, are asked for as often.
        if (i >= extended_base && i - extended_base < static_cast<I8>(extended.size()))
            return extended[static_cast<std::size_t>(i - extended_base)];
        return OutsideArea(i);
    }
    bool valid_index(I8 i) const {
        if (i >= 1 && i < static_cast<I8>(area.size())) [[likely]]
            return true;
        return !extended.empty() && i >= extended_base && i < extended_base + static_cast<I8>(extended.size());
    }
    bool index_fault = false;
    I8 trap_word = 0;

private:
    I8& OutsideArea(I8 i);
};

inline DhsControl& dhs() {
    static DhsControl block;
    return block;
}

// Logical test of a stored word.
inline bool is_true(I8 v) { return (v & 1) != 0; }

// Reads (IOP 2) or sets (IOP 1) the control value named CPAR.
void IDHS00(std::string_view CPAR, I8& IPAR, I8 IOP);

// Message routine: hands a finished CIO message text to the print unit.
void CMSG00(std::string_view TEXT);

// ---- print unit of the data handling system -------------------------------
// Writes one record on unit `unit`.
using DhsLineWriter = void (*)(I8 unit, std::string_view line);
// Replaces the writer (tests capture lines); nullptr restores the default.
void set_dhs_line_writer(DhsLineWriter writer);
// One record on the print unit IW.
void dhs_line(std::string_view line);
void dhs_line_to(I8 unit, std::string_view line);

// Fortran-like integer field: right-aligned in `width` columns, stars when the
// value does not fit; width 0 gives the plain number.
std::string fi(I8 value, int width);
// Fixed field with `decimals` decimals (F w.d).
std::string ff(double value, int width, int decimals);
// Text padded or cut to `width` columns.
std::string fa(std::string_view text, int width);

// " *** ERROR RETURN FROM <name> ***" after three empty lines, then
// "ERROR FLAG =" with IERR (after five blanks).
void dhs_error_banner(std::string_view routine, bool empty_lines = true);

}  // namespace kalbro::files
