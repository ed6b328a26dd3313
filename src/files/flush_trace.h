// Flushing of MD files, the hashing-table check and the transfer trace.
#pragma once

#include <array>

#include "files/dhs_control.h"

namespace kalbro::files {

// Current-transfer record, filled by the transfer routines before they trace.
struct TransferRecord {
    I8 lines = 0;                // trace lines written
    I8 INDX = 0;                 // file as its packet's last word H
    I8 N = 0;                    // words still to transfer
    I8 IP = 0;                   // 0-based word address
    I8 IA = 0;                   // position in the caller's array
    I8 LAD = 0;                  // current buffer slot
    I8 IST = 0;                  // status of the last CIO transfer
    I8 operation = 0;            // 1 IBWT 2 IBRD 3 IERR 4 MAWT 5 MARD 6 FLSH 7 IAWT 8 IARD 9 ICHK
    std::array<I8, 10> calls{};  // per trace point
    std::array<I8, 10> words{};
};
inline TransferRecord& transfer_record() {
    static TransferRecord record;
    return record;
}

// Writes back every modified buffer of MD file IFILE mod 2^30, saves its
// written length and allocation account in its header records and commits it.
void FLSH02(I8 IFILE);
// Checks the hashing table and prints its statistics.
void HCHK02();
// The tally and trace line of trace point POINT past its count (IOTR02's own work once tracing is on).
void trace_transfer_point(I8 POINT);
// One trace line for trace point POINT of the current-transfer record. Every transfer of the pool
// passes here: with tracing at most 1 (the switches' usual -1) a transfer that has not failed is only
// counted, inline.
inline void IOTR02(I8 POINT) {
    const DhsControl& c = dhs();
    TransferRecord& tr = transfer_record();
    const std::size_t pt = POINT < 0 ? 0 : POINT > 9 ? 9 : static_cast<std::size_t>(POINT);
    tr.calls[pt] += 1;
    if (tr.operation != 3 && c.IPSWCD >= -1 && c.IPSWCD <= 1 && c.IPSWMD >= -1 && c.IPSWMD <= 1) return;
    trace_transfer_point(POINT);
}
// Completes the registered transfers, writes back every modified buffer and
// returns every slot, cleared, to the free chain.
void CLOS02();
// Closes MD file IFILE: writes back its modified buffers, drops all its
// buffers from the pool, closes its CIO entry and clears packet words 13-19.
void MDCL02(I8 IFILE);
// Writes back the modified buffers of file H and drops every buffer of it
// from the pool.  Status 0 or negative.
I8 pool_drop_file(I8 H);

}  // namespace kalbro::files
