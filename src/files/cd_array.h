// Control-data (CD) arrays of the data handling system.
//
// CD arrays 1..NCDA hold 8-byte elements (1-based).  Array IA has a 4-word
// entry in the buffer area ending at I = CDBASE + 4 IA: W(I-3) the CD file's
// CIO index, W(I-2)/W(I-1) the chain of buffers holding its blocks, W(I) its
// written extent.  An array is cut into blocks of NWR words: 3 control words
// (array, first element, 0) and NWR-3 elements.  Blocks are placed in the CD
// file as they are first needed; each array's block map is kept here.
// Array 10 is the directory: element 10 gives the start L of the first-free-
// element table; element L+IA-1 is the first free element of array IA.
#pragma once

#include <span>

#include "files/dhs_control.h"

namespace kalbro::files {

// Reads (direction word not 1) or writes NW elements from IP of array IA.
void NCDR01(I8 IA, I8& IP, I8 NW, std::span<I8> A);
// Writes NW elements of A into array IA at IP.
void NCDW01(I8 IA, I8& IP, I8 NW, std::span<const I8> A);
// Element IP of array IA (0 on error).
I8 ICDR00(I8 IA, I8 IP);
// Sets NW elements of array IARR from IP on to ICD.
void CDAC01(I8 IARR, I8& IP, I8 NW, I8 ICD);
// Releases the record of NW elements at IP of array IARR.
void RECD03(I8 IARR, I8 IP, I8 NW);
// Slot of the buffer holding element JJ of array IA (fetched when needed), or
// a negative status: -4 the CD file cannot hold the block, -1 read failure.
I8 IWRB01(I8 IA, I8 JJ, I8 INDI);
// Elements array IA may still hold from element IP on, up to the CD file's
// limit.
I8 cd_room(I8 IA, I8 IP);
// Forgets every block map (a new opening lays the CD storage out again).
void cd_reset(I8 ncda, I8 file_limit);
// Block map access for the restart directory and tests: CD-file word address
// of block k of array IA, or -1.
I8 cd_block_address(I8 IA, I8 k);

}  // namespace kalbro::files
