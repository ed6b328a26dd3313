// Reads and writes of MD data files, and the text-record helpers.
//
// Pointer units (one table for the whole system):
// - a 4-byte pointer p addresses the low half (p odd) or the high half
//   (p even) of file word (p+1) div 2; MARS02/MAWS02 and integers of width 1;
// - a value pointer v addresses file word v (an 8-byte value takes one file
//   word): MARD02 and integers of width 2;
// - an integer pointer is a 4-byte pointer on integer width 1 and a file-word
//   number on width 2 (MARI02/MAWI02).
// The reservation routines (allocation.h) return and take the same units.
//
// IO packet words of MD file i (H = 19 i, word j at W(H-19+j)): 9 extension
// link (H of the file that continues this one, 0 none), 11 pending direct
// transfer count, 13 precision word (1000 x integer width + real precision),
// 14 sector length (> 0 buffered, < 0 direct, 0 not open), 15 file length
// (negative: write-protected, 0: not open), 16 CIO index, 17/18 buffer chain,
// 19 MRC (last file word written).
//
// Every routine returns at once while IERR < 0; a failure sets IERR and writes
// its report on IW.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/buffer_pool.h"
#include "files/dhs_control.h"

namespace kalbro::files {

inline I8 packet_head(I8 ifile) { return ifile * kPacketLength; }

// The last read of a data file that asked for words past its written data, in 4-byte words:
// the last word asked for and the words written (file -1: a page read of the buffers, whose
// data-file number is not known there). File 0 when none since it was cleared.
struct ReadPastEnd {
    I8 file = 0;
    I8 to = 0;
    I8 written = 0;
};
ReadPastEnd& LastReadPastEnd();

void MARS02(I8 IFILE, I8& IPT, I8 NW, std::span<std::int32_t> A);
// MARS02 of words the pool holds: the NW >= 1 words at 4-byte pointer IPT of a buffered MD file
// whose file words lie in one buffer that the hash table names at once. They are read, and the
// pool's bookkeeping is done, as MARS02 does (the buffer made its file's most recently used, its
// access stamp, the transfer count). False, and nothing changed, for any other read (traced,
// past the written words, across buffers, a block not held, a failure pending, words a source
// file keeps): MARS02 reads it.
// IPT is not advanced.
bool MARS02Held(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A);
bool MARS02Held(I8 IFILE, I8 IPT, I8 NW, std::span<float> A);
// MARI02 of integers the pool holds in one buffer, on integer width 2: the 8-byte values at value
// pointer IPT (their halves exchanged on a swapped file). False, and nothing changed, on width 1
// and as MARS02Held.
bool MARI02Held(I8 IFILE, I8 IPT, I8 NW, std::span<I8> IA);
// MARI02Held of one value at a time for many value pointers of one MD file in a row, nothing else
// using the pool between them (the pointer-table entries of the records of a time series): the
// same values, answers and bookkeeping, with the checks that do not depend on the pointer made at
// the first read (a take of a plain read changes none of them) and the buffer found last kept.
class HeldValues {
public:
    explicit HeldValues(I8 IFILE) : file(IFILE) {}
    bool read(I8 IPT, I8& value);

private:
    I8 file = 0;
    int state = 0;  // 0 not yet read, 1 each read as MARI02Held, 2 the run's own reads
    I8 head = 0;
    bool swapped = false;
    HeldBlock last;
};
// MARS02Held in two steps, for a reader that decides from the first words how many it reads: find
// gives the 4-byte words from pointer IPT of a buffered MD file that one buffer of the pool holds
// (up to the buffer's end or the file's written words; false, nothing changed, where MARS02Held
// would be false), and changes nothing; take does MARS02's bookkeeping of a read of the first NW of
// them (NW >= 1, at most `words`). The words are to be copied before the pool is used again.
// Words a source file keeps (source_words.h) are given as MARS02 reads them, those of one record
// from IPT on and at most MOST; a read of them has no bookkeeping in the pool.
struct HeldWords {
    const char* bytes = nullptr;  // the first word's four bytes, the others after it
    I8 words = 0;
    bool find(I8 IFILE, I8 IPT, I8 MOST = 1024);
    // find after `last` found words of the same file, the pool used since by their takes alone:
    // the same answer, the file's checks and the buffer's lookup not made again where the words
    // lie in the buffer `last` found.
    bool find_after(const HeldWords& last, I8 IFILE, I8 IPT, I8 MOST = 1024);
    void take(I8 NW) const;

private:
    bool from_buffer(I8 IFILE, I8 IPT, I8 MOST);
    HeldBlock block;
    I8 owner = 0;  // the file of the words found
    I8 IPT = 0;
    bool kept = false;  // the words are kept in a source file
};
void MAWS02(I8 IFILE, I8& IPT, I8 NW, std::span<const std::int32_t> A);
void MARD02(I8 IFILE, I8& IPT, I8 NW, std::span<double> A);
void MARI02(I8 IFILE, I8& IPT, I8 NW, std::span<I8> IA);
void MAWI02(I8 IFILE, I8& IPT, I8 NW, std::span<const I8> IA);
// One integer word at value pointer IPT of MD file IFILE read (or written) straight in the pool's
// buffer, when MARI02 (MAWI02) of that word would move it through a buffer the pool holds: the
// same value, buffer, stamp, trace record and count. False, nothing done, when the general routine
// must move it (a word not held, a file of 4-byte integers, a swapped, direct or extended file,
// tracing on, an error flag set).
bool read_held_value(I8 IFILE, I8 IPT, I8& value);
bool write_held_value(I8 IFILE, I8 IPT, I8 value);
// Writes NW 8-byte values (file words) at value pointer IPT.
void MAWD02(I8 IFILE, I8& IPT, I8 NW, std::span<const double> A);
// Integer width of the file (1 or 2); 0 with IERR -1 for a bad number.
I8 MDIP02(I8 IFILE);
// Re-reverses the text words 2..n of a record read from a swapped file.
I8 SWPI73(I8 IUNIT, std::span<std::int32_t> REC);
// MODE 1 encodes TEXT (NCHAR characters, at most 80) into REC and returns its
// word count in NW; MODE 2 decodes REC into TEXT (blank when REC is no valid
// text record, NW 0).
void TXCV73(std::string& TEXT, I8 NCHAR, std::span<std::int32_t> REC, I8& NW, I8 MODE);
// Copies N 8-byte words.
void WCPY02(std::span<const I8> SRC, std::span<I8> DST, I8 N);

// A 4-byte text word of 4 characters (first character in the low byte).
std::int32_t text_word(std::string_view four);
std::string word_text(std::int32_t word);

}  // namespace kalbro::files
