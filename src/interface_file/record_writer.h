// Storing records of named data groups on the current output results file
// (direct access or either sequential kind), the chunked space of two-key
// records, the direct write of 8-byte words and a zero fill.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "interface_file/record_store.h"

namespace kalbro::interface_file {

// Stores the record REC (NW words, word 1 its length; key values in the
// record).  MAXW: in the caller's buffer length, out the words written when
// the record was cut (7304).  NW and MAXW never reach past REC.
void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, int& ISTAT);
// PRES73 for a record read from a sequential file whose words the output file's word source
// (files/source_words.h) can read at byte PLACE of that file: the record gets its area and its
// pointer-table entry as before, and its words stay in that file. Where the source cannot keep
// them (no source, 8-byte words, an area used again), they are written into the file as PRES73
// writes them.
void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, std::int64_t PLACE, int& ISTAT);
// The same, IN_PLACE telling whether the record was stored as the common record of the group stored
// last (its area and entry taken without the general way, no group made or changed).
void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, std::int64_t PLACE, int& ISTAT,
            bool& IN_PLACE);
// Address of an area of NW words taken from the chunk of the first reference
// value IREF(0); IFILE 0 releases the chunk table (its unused rest goes back
// to the file's account; ISTAT -7318 when that fails, the table is forgotten
// all the same).
void CHNK73(std::string_view NAME, std::span<const int> IREF, int ICODE, I8 IFILE, I8& IADR, I8 NW, int& ISTAT);
// Writes NW 8-byte words of A at value pointer IPT of data file IFILE; IPT
// returns the pointer of the word after them.  IERR on failure.
void MAWT02(I8 IFILE, I8& IPT, I8 NW, std::span<const double> A);
// Sets M rows of N 8-byte words to zero.
void ZERW73(std::span<double> A, I8 N, I8 M);

// Test hook: a smaller allocation limit is applied by the caller through the
// file layer; this forgets the chunk table (tests).
void chunk_table_reset();
// The data file the chunk table serves (0: none).
I8 chunk_table_file();

}  // namespace kalbro::interface_file
