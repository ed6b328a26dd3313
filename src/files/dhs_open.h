// Opening the data handling system: MD files, save files, the CD storage,
// the buffer area with its IO packets, pool and hashing table, the
// allocation account and the identification records.
//
// Buffer area from word 1: the IO packets of the MD files (19 words each,
// file i at 19(i-1)+1 .. 19i), of the save files, of the master file and the
// CD file; the CD array entries (4 words each); the free-chain head (2 words),
// W(IXHASH) first word of the extended area, W(IXHASH+1) NWHASH, one word 0,
// the hashing table; then the buffer slots (see buffer_pool.h).  The last 199
// words hold nothing.
//
// Allocation account in CD array 10: header elements 1..10 (NWR, NWR-3, seven
// zeros, L = 10 NMDF + 11); elements 10i+1..10i+10 the record of MD file i;
// L .. L+NCDA-1 the first free element of each CD array; then one account
// block of NWR-3 elements per MD file with a unit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "files/dhs_control.h"

namespace kalbro::files {

// Opens the system.  NSF < 0 asks for a restart; NWR <= 1 keeps the current
// buffer size and NWR returns the size in use.  IERR < 0 on failure.
void OPEN00(I8 NCDA, I8 NMDF, I8 NSF, I8& NWR, std::span<I8> MNWSR, std::span<const I8> MNWS, std::span<const I8> MCDFU,
            std::span<const I8> MMDFU, std::span<const I8> MSFU);
void MDOP00(I8 NMDF, I8& NWR, std::span<const I8> MNWS, std::span<const I8> MMDFU, std::span<I8> LEN);
void SAOP00(I8 NSF, std::span<I8> MNWSR, std::span<const I8> MSFU);
void CDOP00(I8& NCDA, I8& NWR, std::span<const I8> MCDFU);
void BUOP01();
void ALOP03(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN);
void ALRE03(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN);
void MDHR00(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN);
// |sector length| of the file, at least 1; 0 for a file whose length word is 0.
I8 NWSI02(I8 IFILE);
// Real precision of the file (precision word mod 1000).
I8 MDPR02(I8 IFILE);
// Writes NW integers of value I into MD file IFILE from pointer IP.
void MDCI02(I8 IFILE, I8& IP, I8 NW, I8 I);
// Smallest prime above 3(n + nx) + 1 as the opening chooses the table size.
I8 hash_table_size(I8 n, I8 nx);

// Identification record data words (after the 3 name words): Lc = 7, 0,
// integer width, real precision, last file word written (low, high), 0.
inline constexpr int kIdentLength = 7;
std::array<std::int32_t, kIdentLength> ident_words(I8 width, I8 precision, I8 last_written);
// Writes a header record: `name` as a text record, then `data` (whose first
// word is its own length), at 4-byte pointer IP (advanced).
void write_header_record(I8 IFILE, I8& IP, std::string_view name, std::span<const std::int32_t> data);
// The ten elements of an account record as the 20 words of an "ALLOCATE"
// record body (low half first), preceded by the word 21.
std::array<std::int32_t, 21> allocate_words(std::span<const I8> elements);

}  // namespace kalbro::files
