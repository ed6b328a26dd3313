// Opening of one MD file under a status keyword, with its header records.
//
// Header chain (4-byte words from pointer 1): each record is its name as a
// text record (word 1 = words + 256 x characters, then 4 characters a word),
// then its data, whose first word Lc is the number of data words, itself
// included.  The first record ("TIRMAX  ", or "SCRATCH ", "UNKNOWN ",
// "EMPTY   ") identifies the file: Lc = 7, position 1 holds 0, position 2 the
// integer width, 3 the real precision, 4-5 the last file word written (one
// 8-byte integer, low half first), 6 holds 0.  Then "FILENAME" (data: the file
// name as a text record), "ALLOCATE" (21, then the ten account elements as
// 20 words), records of the record store ("RESULTS", "IEXT"), "EXTEND"
// (Lc, the length as two words, the extension file's name as a text record)
// and "IEND    " (5, 0, 0, 0, 0).
#pragma once

#include <string>
#include <string_view>

#include "files/dhs_control.h"

namespace kalbro::files {

// Opens MD file IFILE (mod 2^30) on unit IU under the keyword in STATUS:
// "NEW", "OLD", "ANY", "UNKNOWN", "RESTART", "EXTEND", "SCRATCH" or "READ".
// NWS: 1 the buffer size, -n direct transfers in n-word sectors; returns the
// sector length obtained.  STATUS returns "EMPTY", "RESULTS", "ERROR" or stays.
void MAOP02(I8 IFILE, I8& NWS, I8 IU, std::string_view CNAME, std::string& STATUS);

// Why the last MAOP02 refused the header chain of an existing file, in words for the user ("its
// header chain is damaged at word 5: record length outside 1 ... 99"); empty when it did not.
const std::string& header_refusal();

// The line MAOP02 adds for a failed open with status s (-7, -10 ... -18);
// empty for other statuses.
std::string_view open_failure_line(I8 s);

// One record of the header chain.
struct HeaderRecord {
    std::string name;  // trimmed
    I8 pos = 0;        // 4-byte pointer of its first word
    I8 n = 0;          // words of the name
    I8 lc = 0;         // data words (Lc)
};
// Reads the record at 4-byte pointer pos.  0: a record of a known kind;
// 1: no further record (another name); negative: the chain is damaged
// (a length outside 1..99 or a record past the written data).
I8 read_header_record(I8 IFILE, I8 pos, HeaderRecord& rec);

}  // namespace kalbro::files
