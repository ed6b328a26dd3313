// File-area allocation accounts of the MD files (kept in CD array 10).
//
// Account record of MD file i, elements 10i+1 .. 10i+10 of CD array 10:
//   1 flag (<= 0 no account, 1 or 2 in use, 3 write-protected), 2 ISAV,
//   3 IPSL1 / 4 IPSL2 the current free area [IPSL1, IPSL2) (IPSL1 0: none),
//   5 IPL1 first word never reserved, 6 IPL2 allocation limit (length + 1),
//   7 IPLU lowest word that may be reserved, 8 IPRFI first block of the
//   free-area chain (0 none), 9-10 unused.
// Chain block at element b (B = NWR-3 elements): b next block, b+1 pairs in
// use n, pair j at b+2j (start; <= 0 empty) and b+2j+1 (end).
// Positions are file words from 1; areas are half-open [start, end).
//
// Statuses are left in IERR: -2 bad argument, -3 no room or no account,
// -319 write-protected, -1 an element transfer failed, 1 release of an area
// that was not reserved, 3 the request went back to the first file.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "files/dhs_control.h"

namespace kalbro::files {

// Reserve room for NW 8-byte values / 4-byte words / integers; return the
// pointer in the units of MARD02 / MARS02 / MARI02, or 0.  A negative IFILE
// lets the request move to a later file; IFILE returns the file used.
I8 IAMD03(I8& IFILE, I8 NW);
I8 IAMS03(I8& IFILE, I8 NW);
I8 IAMI03(I8& IFILE, I8 NW);
// Release an area returned by IAMS03 / IAMI03 (IAMD03 areas: REMI03 on width 2).
void REMS03(I8 IFILE, I8 IP, I8 NW);
void REMI03(I8 IFILE, I8 IP, I8 NW);
// Reserves NW elements of CD array IARR; returns the first element.
I8 IACD03(I8 IARR, I8 NW);
// Elements of CD array IARR still free from element IP on.
I8 CDSP03(I8 IARR, I8 IP);
void DHSDMP(I8 IFILE);
void ALFR03(I8 IFILE, I8 START, I8 END);
void ALPR03(I8 IFILE);

// Sets up the account of MD file IFILE at its opening with keyword STATUS and
// reads or writes its "ALLOCATE" record at 4-byte pointer IP (advanced).
void ALMD03(I8 IFILE, I8 NWR, I8 NACC, I8& LEN, std::string_view STATUS, I8& IP);

// The ten elements of the account record of file IFILE (for dumps and tests).
struct AccountRecord {
    I8 flag = 0, ISAV = 0, IPSL1 = 0, IPSL2 = 0, IPL1 = 0, IPL2 = 0, IPLU = 0, IPRFI = 0, e9 = 0, e10 = 0;
};
AccountRecord read_account(I8 IFILE);
void write_account(I8 IFILE, const AccountRecord& a);
// Pairs (start, end) of the free-area chain of file IFILE, in chain order.
std::vector<std::pair<I8, I8>> account_chain(I8 IFILE);

}  // namespace kalbro::files
