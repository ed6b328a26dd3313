// Decoding of text records.
#include "interface_file/text_groups.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "support/text_handling.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using files::fi;

namespace {

// GTXT73 reads at most this many words of a record, and a group that reaches past them ends in its
// overrun error.
constexpr int kWorkRecord = 1024;

// Decodes the group at word POS (1-based) of REC into TEXT; returns the
// group's word count (at least 1), or 0 when the group runs past N words.
I8 decode_group(const std::vector<float>& rec, I8 pos, I8 n, std::string& text) {
    // The first word is a bit pattern, not a number: the low 8 bits give the words in the group,
    // the 24 bits above give its characters. For example 0x0A04 means 4 words and 10 characters.
    const std::int32_t first = std::bit_cast<std::int32_t>(rec[static_cast<std::size_t>(pos - 1)]);
    I8 words = first & 0xFF;
    // A count of 0 becomes 1 so that the caller's position moves on after each group, and 0 stays
    // free as the failure value.
    if (words < 1) words = 1;
    if (pos + words - 1 > n) return 0;
    std::array<std::int32_t, 40> w{};
    // A group of more than 40 words is not decoded, but its full count is still returned, so TEXT
    // is empty and the next group is found.
    const I8 take = std::min<I8>(words, static_cast<I8>(w.size()));
    for (I8 i = 0; i < take; ++i)
        w[static_cast<std::size_t>(i)] = std::bit_cast<std::int32_t>(rec[static_cast<std::size_t>(pos - 1 + i)]);
    const I8 chars = (first >> 8) & 0xFFFFFF;
    text.clear();
    // Accepts only a character count that fits the words after the first, at up to four characters
    // each: with 4 words, 3 to 12 characters pass. Otherwise TEXT stays empty and the group is
    // stepped over.
    if (words >= 2 && chars > words - 1 - 1 && chars >= 1 && chars <= 4 * (words - 1) && words <= take) {
        I8 nw = 0;
        files::TXCV73(text, 0, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(take)), nw, 2);
        text.resize(static_cast<std::size_t>(std::min<I8>(chars, 132)), ' ');
    }
    return words;
}

}  // namespace

// GRES73 loads the record, find_group gives the number of keys, which selects the header layout,
// and decode_group is then applied group by group with pos moving on by each returned count.
void GTXT73(std::string_view NAME, std::span<const int> IREF, int NIREF, std::span<char> CNAME, int& NNAME, int LCAP,
            int LLEN, std::span<char> LINES, int& NLINES, int& ISTAT) {
    const std::string name = name8(NAME);
    const int lvl = store().print_level;
    // The caller's capacity never goes beyond the storage it hands over.
    LLEN = std::max(LLEN, 0);
    // For example, 200 characters of LINES with LLEN 72 hold 2 lines. With LLEN 0 the division is
    // skipped and each line is an empty span at offset 0.
    if (LLEN > 0) LCAP = std::min<int>(LCAP, static_cast<int>(LINES.size() / static_cast<std::size_t>(LLEN)));
    LCAP = std::max(LCAP, 0);
    if (!input_is_direct()) {
        NNAME = NLINES = 0;
        ISTAT = -kImpossibleFileType;
        dhs_line("     Impossible file type for operation." + input_kind());
        dhs_line(error_return_line("GTXT73", ISTAT));
        return;
    }
    if (lvl > 3) {
        std::string l = "     GTXT73, IDGR: " + name;
        for (int i = 0; i < std::min<int>(std::max(NIREF, 1), static_cast<int>(IREF.size())); ++i)
            l += fi(IREF[static_cast<std::size_t>(i)], 8);
        dhs_line(l);
    }
    std::vector<float> rec(kWorkRecord);
    int nw = 0;
    GRES73(name, nw, IREF, NIREF, rec, kWorkRecord, ISTAT);
    if (ISTAT < 0) {
        dhs_line(error_return_line("GTXT73", ISTAT));
        return;
    }
    // These statuses mean that there is no such record; they go back to the caller unchanged, with
    // zero counts and no error line.
    if (ISTAT == kReferenceOutsideTable || ISTAT == kRecordEmpty || ISTAT == kNoPointerTable ||
        ISTAT == kWrongReferenceCount) {
        NNAME = NLINES = 0;
        return;
    }
    I8 idgr = 0, nref = 0, irec = 0;
    find_group(name, idgr, nref, irec, ISTAT);
    if (idgr == 0) {
        ISTAT = kNoPointerTable;
        if (lvl > 0) dhs_line("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    if (irec != 4) {
        NNAME = NLINES = 0;
        ISTAT = -kEndOfFile;
        dhs_line("     Impossible data group type.");
        dhs_line(error_return_line("GTXT73", ISTAT));
        return;
    }
    ISTAT = 0;
    const I8 n = std::min<I8>(nw, kWorkRecord);
    // Word numbers are 1-based, and a word past the end of the record reads as 0, so a short
    // header gives zero counts.
    auto word = [&](int i) { return i <= n ? nint(rec[static_cast<std::size_t>(i - 1)]) : 0; };
    I8 pos = 0, name_count = 0, name_len = 0, line_count = 0, line_len = 0;
    // Without keys, the line count and length stand in words 4 and 5. With one key, each pair is
    // packed as 100 * count + length: 1272 in word 4 means 12 lines of 72 characters.
    if (nref == 0) {
        line_count = word(4);
        line_len = word(5);
        pos = 6;
    } else if (nref == 1) {
        name_count = word(3) / 100;
        name_len = word(3) % 100;
        line_count = word(4) / 100;
        line_len = word(4) % 100;
        pos = 5;
    } else {
        NNAME = NLINES = 0;
        return;
    }
    line_count = std::max<I8>(line_count, 0);
    // This has to be tested before the limits below are applied, since they hide the difference.
    // It only leads to a trace line; the text is then cut to fit.
    const bool longer =
        name_len > static_cast<I8>(CNAME.size()) || name_count > 1 || line_len > LLEN || line_count > LCAP;
    if (longer && lvl > 2) dhs_line("     Data group longer than buffer.");
    name_count = std::clamp<I8>(name_count, 0, 1);
    name_len = std::clamp<I8>(name_len, 0, static_cast<I8>(CNAME.size()));
    line_len = std::clamp<I8>(line_len, 0, LLEN);
    line_count = std::min<I8>(line_count, LCAP);
    NNAME = static_cast<int>(name_count);
    NLINES = static_cast<int>(line_count);
    auto line_field = [&](I8 i) {
        return LINES.subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(LLEN),
                             static_cast<std::size_t>(LLEN));
    };
    // Blanks the first line so that the caller does not find old text there when the group has no
    // lines.
    if (LCAP > 0 && line_count == 0 && nref == 1) support::PadBlankInto(line_field(0), "");
    // Line number 0 in this report stands for the name text; the text lines count from 1.
    auto overrun = [&](I8 line, const std::string& text) {
        ISTAT = -kReferenceTooLarge;
        dhs_line("     Error decoding Text record, IDGR:" + name);
        dhs_line("     IPB" + fi(pos, 12) + " NWR" + fi(n, 12) + " TNAME" + std::string(CNAME.data(), CNAME.size()));
        dhs_line("     ILINE" + fi(line, 12) + " " + text);
        dhs_line(error_return_line("GTXT73", ISTAT));
    };
    std::string text;
    if (name_count == 1) {
        support::PadBlankInto(CNAME, "");
        if (pos > n) return overrun(0, "");
        const I8 g = decode_group(rec, pos, n, text);
        if (g == 0) return overrun(0, "");
        support::PadBlankInto(CNAME.first(static_cast<std::size_t>(name_len)), text);
        if (lvl > 2) dhs_line(text);
        pos += g;
    }
    for (I8 i = 0; i < line_count; ++i) {
        // Lines are LLEN characters apart, but only the first line_len of them take text, so the
        // whole field is blanked first.
        support::PadBlankInto(line_field(i), "");
        if (pos > n) return overrun(i + 1, "");
        const I8 g = decode_group(rec, pos, n, text);
        if (g == 0) return overrun(i + 1, "");
        support::PadBlankInto(line_field(i).first(static_cast<std::size_t>(line_len)), text);
        if (lvl > 2) {
            std::string shown = text;
            shown.resize(72, ' ');
            dhs_line(shown);
        }
        pos += g;
    }
    // The file layer's error flag is looked at once, after decoding, and cleared so that it does
    // not show up again in a later call.
    if (dhs().IERR < 0) {
        ISTAT = -kAddressableRead;
        dhs_line("     Error reading from results file.");
        dhs_line(error_return_line("GTXT73", ISTAT));
        dhs().IERR = 0;
    }
}

}  // namespace kalbro::interface_file
