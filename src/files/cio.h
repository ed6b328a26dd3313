// CIO: the catalogue of open files of the data handling system and the
// transfers of 8-byte words between memory and those files.
//
// A catalogue entry is the first seven words of an IO packet in the buffer
// area (dhs().W), named by its unit index INDU (the packet's first word):
//   W(INDU)   end of written data in 8-byte words (negative: end unknown,
//             magnitude = highest word reached)
//   W(INDU+1) sequential position (1-based)
//   W(INDU+2) unit number IU
//   W(INDU+3) sector length NWS
//   W(INDU+4) organisation IORG: 1 sequential, 2 direct
//   W(INDU+5) transfer word: -1 not counting, else words moved since cleared
//   W(INDU+6) low-level handle (direct) or unit (sequential)
// ISTAT on input: 1 NEW, 2 OLD, 3 UNKNOWN, 5 SCRATCH, 6 READ.  On return:
// 0 existing but empty file, 3 file with data, 4 empty file, 5 scratch,
// 6 byte-swapped file that may only be read.
//
// Direct files hold little-endian 8-byte words; word address A is byte 8 A.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/dhs_control.h"

namespace kalbro::files {

inline constexpr I8 kDirectFileLimit = 137438952960;  // hexadecimal 1FFFFFFE00
inline constexpr I8 kSequentialFileLimit = 1000000000;

// ---- catalogue ---------------------------------------------------------------
I8 ICAT00(I8 INDU, I8 NWS, I8& MAXLEN, I8 IU, std::string_view CNAME, I8& ISTAT, I8 IORG);
// Opens a scratch file for the openers: IU < 0 sequential, else direct.  IU
// returns the CIO index (the value of NEXT).
I8 ISCR00(I8& IU, I8 NWS, I8& MAXLEN);
// ISTAT 1: renames an existing CNAME to CNAME.bak.  0 or -205.
I8 DAOP00(std::string_view CNAME, I8 ISTAT);
// Closes the file of the entry (the entry words stay).  Returns 0.
I8 CIOCLS(I8 INDU);
// Commits a direct file to disk: 0 or -1.
I8 ICOM00(I8 INDU);
// Swap mode of the IO packet of CIO entry IUNIT: MODE 0 reads it, any other
// value stores it.  -2 detect, 1 forced, 2 detected at the last open.
I8 SWAPMD(I8 MODE, I8 IUNIT);
// True when the entry INDU owns an open low-level file or unit.
bool cio_entry_open(I8 INDU);
// Closes every file still held by a catalogue entry (before the buffer area
// is laid out again).
void cio_close_all();

// ---- sequential units (unformatted records of NWS 8-byte words) ----------------
// status 0 or a positive I/O status.  mode: 1 NEW, 2 OLD, 3 UNKNOWN, 5 SCRATCH,
// 6 READ.
int seq_open(I8 unit, std::string_view name, I8 mode);
void seq_close(I8 unit);
bool seq_is_open(I8 unit);
int seq_write(I8 unit, std::span<const I8> words);
int seq_read(I8 unit, std::span<I8> words);  // -1 at end of file
int seq_rewind(I8 unit);
int seq_backspace(I8 unit);

// ---- low-level operations ------------------------------------------------------
void CioOpen(I8 mode, int& error_number, int& handle, I8& size_words, std::string_view name);
void CioClose(int handle, int& error_number, int& result);
void CioRename(std::string_view old_name, std::string_view new_name, int& error_number, int& status);
void CioCommit(int handle, int& error_number, int& result);
void CioSetSwap(int handle, int flag);
int CioGetSwap(int handle);
// op 1 writes, any other value reads; done = whole words moved or the
// negative failed result.
void CioTransfer(int handle, I8 op, I8 address, I8 count, std::span<I8> buffer, int& error_number, I8& done);

// ---- transfers -------------------------------------------------------------------
// IFILE > 0 writes N words of BUF at word address IADR, IFILE < 0 reads.  ITS
// names the entry whose transfer word counts the words.  Words moved or < 0.
I8 IOUT00(I8 IFILE, I8 N, std::span<I8> BUF, I8 IADR, I8 ITS);
// The same with the opposite sign (IFILE > 0 reads).
I8 IINP00(I8 IFILE, I8 N, std::span<I8> BUF, I8 IADR, I8 ITS);
// One sequential record of NWS words: IFILE > 0 writes, < 0 reads (ITPI00:
// the opposite).  Status NWS or negative.
I8 ITPO00(I8 IFILE, std::span<I8> BUF);
I8 ITPI00(I8 IFILE, std::span<I8> BUF);
I8 ITPR00(I8 INDU);  // rewind
I8 ITPB00(I8 INDU);  // back one record
I8 ICLR00(I8 INDX);
I8 IWAT00(I8 INDX);
I8 ICHK00(I8 IFILE, I8 INDT);
// Clears a non-negative transfer word and returns |end of data|.
I8 ICLE00(I8 INDU);
// Writes (IOP 1) or reads (IOP 2) N words as numbered record REC of unit IU,
// a unit opened for numbered (direct) records.  N, -3 at the end of the
// file, -999 for another operation, else the negative I/O status.
I8 IREC00(I8 IU, I8 IOP, I8 REC, I8 N, std::span<I8> BUF);
// The 8 bytes of a word taken as a double, unchanged.
double DBLV73(I8 word);

}  // namespace kalbro::files
