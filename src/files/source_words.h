// Words of an MD file that stay in the file they were read from.
//
// A sequential results file opened for reading is stood for by a scratch MD file. Its records
// need not be copied there word by word: the scratch file keeps its headers, pointer tables and
// the areas of its records, and the words of a record are read, when they are asked for, from the
// sequential file at the place they were read from. The transfer routines (md_transfer.h) answer
// a read of such words from that file, and a write over them (or a read of them as 8-byte values)
// first puts the record's words into the MD file itself, so every reader sees the same words as
// if they had been copied.
//
// The file is kept open from the attach on. Its size and modification time at the attach are the
// ones it must still have at each read from it (words of the last 64 KiB read are taken from that
// read, which found the file as it was); a file changed, cut short or no longer readable fails the
// read (IERR -6) with a line that names the file and what changed. A file removed or renamed is
// still read, through the descriptor, as it was.
//
// Places: 4-byte pointers of the MD file (as MARS02 takes them). The words of a record lie in
// groups of `group` 4-byte words, one group every `stride` bytes of the source file (or, for the
// cards of a formatted file, as the numbers of its cards).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/dhs_control.h"
#include "support/format_io.h"

namespace kalbro::files {

namespace detail {
// True while any MD file has words in a source file (the transfer routines' one test).
extern bool g_source_words_held;
// Per MD file: one bit a 4-byte word, set where the word is kept in the source.
struct KeptBits {
    const std::uint64_t* bits = nullptr;
    I8 words = 0;  // 64-bit words of bits
};
extern std::vector<KeptBits> g_kept;
bool AnyKept(const KeptBits& kept, I8 first, I8 last);
}  // namespace detail
inline bool SourceWordsHeld() { return detail::g_source_words_held; }

// Makes the file open on descriptor FD (taken over: closed with the attachment) the source of MD
// file IFILE's kept words; its words lie in groups of GROUP words every STRIDE bytes. False, with
// FD closed, when IFILE is not an open buffered MD file, already has a source, the file cannot be
// inquired or the layout is not one of whole 4-byte words.
bool AttachWordSource(I8 IFILE, int FD, std::string PATH, int GROUP, int STRIDE);
// The same for the cards of a formatted results file: the words of a record are its numbers, four
// fields of 16 characters after an 8-character name on each card, one card every 73 bytes (72 and
// the line's end); a word is read as the card reader reads its field (support::ReadFixedReals, as a
// 4-byte real). Kept words are places of such cards whose fields the open read in the writers' own
// form; a field that no longer reads fails the read as a changed file does.
bool AttachCardSource(I8 IFILE, int FD, std::string PATH);
// Such a card: its name, each of its four fields and the whole line with its end, in bytes.
inline constexpr I8 kCardName = support::kPlainCardName, kCardField = support::kPlainCardField,
                    kCardLine = support::kPlainCardLine;
// Why the last read of kept words failed, in words for the user that follow the file's name ("has
// changed since it was opened: it had 1 103 393 168 bytes, it has 400 000 now. Open it again.");
// empty when none failed since the caller cleared it.
std::string& LastSourceFailure();
// Whether IFILE has a source attached.
bool HasWordSource(I8 IFILE);
// Lets the source of IFILE go without putting its words into IFILE (the file is closed or
// opened anew: its areas are gone). Nothing when IFILE has none.
void DetachWordSource(I8 IFILE);
// Lets every source go (tests and the end of a run).
void DetachAllWordSources();

// Words IPT ... IPT + NW - 1 of IFILE are the NW words of the source whose first group starts at
// byte OFFSET. False when IFILE has no source or some of those places are kept already (an area
// used again): the caller then writes the words into IFILE, which puts the older ones there first.
bool KeepWordsInSource(I8 IFILE, I8 IPT, I8 NW, std::int64_t OFFSET);

// For the transfer routines. Whether any of the 4-byte words FIRST ... LAST of IFILE is kept in
// its source (inline: every transfer of a file with a source asks it).
inline bool WordsInSource(I8 IFILE, I8 FIRST, I8 LAST) {
    if (IFILE < 1 || IFILE >= static_cast<I8>(detail::g_kept.size())) return false;
    const detail::KeptBits& kept = detail::g_kept[static_cast<std::size_t>(IFILE)];
    if (FIRST < 1) FIRST = 1;
    if (LAST > 64 * kept.words) LAST = 64 * kept.words;
    if (FIRST > LAST) return false;
    const I8 word = (FIRST - 1) / 64;
    if (word != (LAST - 1) / 64) return detail::AnyKept(kept, FIRST, LAST);
    const I8 from = (FIRST - 1) % 64, bits = LAST - FIRST + 1;
    const std::uint64_t mask = (bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1) << from;
    return (kept.bits[word] & mask) != 0;
}
// How many of the 4-byte words FIRST ... FIRST + COUNT - 1 of IFILE (FIRST >= 1) come before the first
// of them kept in its source: COUNT when none is.
I8 UnkeptWords(I8 IFILE, I8 FIRST, I8 COUNT);
// Reads the NW words from IPT of IFILE into A: those kept in the source from it, the others
// through READ_OTHERS (the MD file's own words). False (IERR set, the failure reported) when a
// read failed.
using OwnWordsReader = bool (*)(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A);
bool ReadSourceWords(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A, OwnWordsReader READ_OTHERS);
// The kept words of IFILE from pointer IPT on, as far as its record goes and at most MOST of them,
// read as ReadSourceWords reads them into a buffer of the source (valid until its next use); WORDS
// is how many. Nullptr (WORDS 0) when IPT is not kept or a read failed: the failure is left to
// ReadSourceWords to report.
const std::int32_t* HeldSourceWords(I8 IFILE, I8 IPT, I8 MOST, I8& WORDS);
// Puts the kept words of the records among words FIRST ... LAST into IFILE itself through WRITE (the
// MD file's own write), whole records at a time, and forgets each in the source once it is written.
// False (IERR set, the failure reported) when a read or a write failed; the words not written stay
// kept.
using OwnWordsWriter = bool (*)(I8 IFILE, I8 IPT, I8 NW, std::span<const std::int32_t> A);
bool PutSourceWordsIntoFile(I8 IFILE, I8 FIRST, I8 LAST, OwnWordsWriter WRITE);

}  // namespace kalbro::files
