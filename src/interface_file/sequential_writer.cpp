// Writing the formatted and unformatted sequential interface files.
//
// Formatted card: columns 1-8 the name (blank on continuation cards), then up
// to four numbers of the file's width.  Unformatted image: 8 characters of
// name and four reals (4-byte at width 16, 8-byte at width 24); continuation
// images of records with a length word hold 4-byte reals, or with a record
// size set records of at most that many reals of the width and no name.
#include "interface_file/sequential_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <vector>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/status_codes.h"
#include "interface_file/writer_common.h"
#include "support/format_io.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

using files::dhs_line;
using writer::fi;

// WIDTH sets both the buffer length and the format, and any width but 24 takes the 16-column
// format, so callers pass 16 or 24. At 16 the value 1.5 becomes two blanks and 1.50000000E+00,
// filling the field exactly.
std::string number_field(double value, int width) {
    std::string out(static_cast<std::size_t>(width), ' ');
    const char* fmt = width == 24 ? "(1PE24.16)" : "(1PE16.8)";
    support::FormatToText(fmt, {value}, std::span<char>(out.data(), out.size()));
    return out;
}

// Two decimals are enough for the format number: 24.16F is slightly off 24.16 as a double, but
// rounds back to 24.16 here, right-justified in 16 columns.
std::string fixed_field(double value) {
    std::string out(16, ' ');
    support::FormatToText("(F16.2)", {value}, std::span<char>(out.data(), out.size()));
    return out;
}

namespace {

// Tests the first six characters only, so FORMAT24 and any other name with that prefix match.
bool starts_format(const std::string& n) { return n.compare(0, 6, "FORMAT") == 0; }

// Codes declared on each sequential output unit, so that the records of a
// declared data group take the form a reader gives them after reading the
// declaration.  Forgotten at the end of the file.
std::map<int, std::map<std::string, int>>& declared() {
    // Outer key is the unit, inner key the 8-character name, and the value the NTAB code as
    // ptab_sequential received it. The map is a function static, so declarations carry over from
    // one call to the next.
    static std::map<int, std::map<std::string, int>> d;
    return d;
}

// Keys and record type of NAME for a sequential output unit.
void sequential_group(int unit, const std::string& name, I8& nref, I8& irec) {
    I8 idgr = 0;
    int st = 0;
    find_group(name, idgr, nref, irec, st);
    // Any status other than kUnknownGroupType means the keys from find_group stand. The codes
    // declared on this unit are consulted only for names it does not know; a name in neither place
    // ends with both keys 0 and is written as a plain numeric record.
    if (st != kUnknownGroupType) return;
    nref = irec = 0;
    auto u = declared().find(unit);
    if (u == declared().end()) return;
    auto it = u->second.find(name);
    if (it == u->second.end()) return;
    // The units digit is nref and the tens digit irec; the hundreds digit is dropped here. Code
    // 213 gives nref 3 and irec 1.
    nref = it->second % 10;
    irec = (it->second % 100) / 10;
}

// Writes single records to one unit and keeps the I/O status of the latest one in iostat. Every
// write returns false on a nonzero status; the caller must then stop and call failure, because a
// further write would overwrite the iostat that failure reports.
struct Out {
    FileEntry& f;
    bool formatted;
    int iostat = 0;

    // A card of NAME and the numbers V (at most four) of width W.
    bool card(const std::string& name, std::span<const double> v, int w, bool fixed = false) {
        if (formatted) {
            std::string line = name8(name);
            // End and format cards keep 16-character fixed-point fields at
            // either width: a reader takes a card of at most 72 columns so.
            for (double x : v) line += fixed ? fixed_field(x) : number_field(x, w);
            iostat = support::UnitWriteLine(f.unit, line);
            return iostat == 0;
        }
        // The image has a fixed size whatever the count of numbers: 8 + 4*4 = 24 bytes at width
        // 16, 8 + 4*8 = 40 bytes at width 24.
        const std::size_t real = w == 24 ? 8 : 4;
        std::vector<std::byte> rec(8 + 4 * real);
        const std::string n = name8(name);
        std::memcpy(rec.data(), n.data(), 8);
        for (std::size_t i = 0; i < 4; ++i) {
            // Places beyond the numbers given are filled with zero, unlike a formatted card, which
            // simply ends early.
            const double x = i < v.size() ? v[i] : 0.0;
            if (real == 8) {
                std::memcpy(rec.data() + 8 + 8 * i, &x, 8);
            } else {
                const float y = static_cast<float>(x);
                std::memcpy(rec.data() + 8 + 4 * i, &y, 4);
            }
        }
        iostat = support::UnitWriteRecord(f.unit, rec);
        return iostat == 0;
    }
    // A record of plain reals of width W (unformatted only).
    bool reals(std::span<const double> v, int w) {
        // The record length follows the count of values, with no name and no zero fill: 10 values
        // take 40 bytes at width 16 and 80 at width 24.
        const std::size_t real = w == 24 ? 8 : 4;
        std::vector<std::byte> rec(v.size() * real);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (real == 8) {
                std::memcpy(rec.data() + 8 * i, &v[i], 8);
            } else {
                const float y = static_cast<float>(v[i]);
                std::memcpy(rec.data() + 4 * i, &y, 4);
            }
        }
        iostat = support::UnitWriteRecord(f.unit, rec);
        return iostat == 0;
    }
    bool text(std::string_view line) {
        if (formatted) {
            iostat = support::UnitWriteLine(f.unit, line);
        } else {
            iostat = support::UnitWriteRecord(f.unit, std::as_bytes(std::span<const char>(line.data(), line.size())));
        }
        return iostat == 0;
    }
    // Replaces whatever status was set before, so a write error takes precedence over an earlier
    // kGroupLongerThanBuffer.
    void failure(int& status, std::string_view routine = "PRES73") {
        if (formatted) {
            status = -kFormattedWrite;
            dhs_line("     Error writing to formatted results file.");
        } else {
            status = -kUnformattedWrite;
            dhs_line("     Error writing to unformatted results file.");
        }
        dhs_line("     IOSTAT=" + fi(iostat, 6));
        dhs_line(error_return_line(routine, status));
    }
};

// FROM and TO are 1-based and inclusive, and an empty range gives an empty vector. There is no
// bounds check: callers must keep TO within REC.
std::vector<double> words_of(std::span<const float> rec, I8 from, I8 to) {
    std::vector<double> v;
    for (I8 i = from; i <= to; ++i) v.push_back(rec[static_cast<std::size_t>(i - 1)]);
    return v;
}

// Writes words FROM..TO of REC: a first card with NAME, then continuation
// cards four at a time.  CONT_W is the width of the continuation images.
bool write_run(Out& o, const std::string& name, std::span<const float> rec, I8 from, I8 to, int w, int cont_w,
               bool fixed) {
    // An empty range still writes the name: a card with no numbers, or an image with four zeros.
    if (to < from) return o.card(name, {}, w, fixed);
    // With FROM=2 and TO=10 the named card holds words 2 to 5, and the continuations hold 6 to 9
    // and then 10 alone.
    const I8 first_end = std::min(to, from + 3);
    if (!o.card(name, words_of(rec, from, first_end), w, fixed)) return false;
    for (I8 p = first_end + 1; p <= to; p += 4) {
        const I8 e = std::min(to, p + 3);
        // FIXED is not passed on, so continuation cards use the exponent form even when the first
        // card is fixed-point.
        if (!o.card("        ", words_of(rec, p, e), cont_w)) return false;
    }
    return true;
}

// Text of the text words at word POS (1-based) of REC; advances POS.
bool decode_line(std::span<const float> rec, I8 limit, I8& pos, std::string& text) {
    if (pos > limit) return false;
    // The words are packed bits stored in floats, so they are reinterpreted, not converted; a
    // numeric conversion would destroy them.
    const std::int32_t first = std::bit_cast<std::int32_t>(rec[static_cast<std::size_t>(pos - 1)]);
    // The low byte of a line's first word is its length in words, that word included. A value of
    // 19 at POS 6 takes words 6 to 24 and leaves POS at 25.
    const I8 nw = first & 0xFF;
    // Rejected before POS or TEXT is changed, so on false the caller can still tell where the
    // incomplete line began.
    if (nw < 1 || pos + nw - 1 > limit) return false;
    std::vector<std::int32_t> w(static_cast<std::size_t>(nw));
    for (I8 i = 0; i < nw; ++i)
        w[static_cast<std::size_t>(i)] = std::bit_cast<std::int32_t>(rec[static_cast<std::size_t>(pos - 1 + i)]);
    I8 got = 0;
    text.clear();
    files::TXCV73(text, 0, w, got, 2);
    pos += nw;
    return true;
}

}  // namespace

// ISTAT and MAXW are assigned only when the record is cut short or a write fails; on success they
// keep the caller's values, so ISTAT must be set beforehand. REC is not const because one text
// branch changes its first word.
void pres_sequential(FileEntry& F, std::string_view NAME, int NW, std::span<float> REC, int& MAXW, int& ISTAT) {
    Out o{F, F.kind == "FORMATTED"};
    const std::string name = name8(NAME);
    const I8 avail = static_cast<I8>(REC.size());
    // Both counts are limited to 0..REC.size(), so a negative or oversized argument cannot carry
    // the word count m past the buffer.
    I8 nw = std::clamp<I8>(NW, 0, avail);
    I8 maxw = std::clamp<I8>(MAXW, 0, avail);
    F.seq.last_name = name;
    int w = F.seq.width < 16 ? 16 : F.seq.width;
    if (w != 16 && w != 24) return;
    I8 nref = 0, irec = 0;
    bool fixed = false;
    if (!o.formatted && name == "IRECSIZE") {
        // Takes effect before the record itself is written, and a missing second word resets the
        // size to 0, which means four-number continuation images. The IRECSIZE record then goes
        // through the ordinary numeric branch below.
        F.seq.record_size = nw >= 2 ? static_cast<int>(std::clamp<I8>(nint(REC[1]), 0, 1000000)) : 0;
    } else if (name == "IEND    " || starts_format(name)) {
        // No group lookup is made for these names; nref and irec stay 0, which leads to the last
        // branch.
        fixed = true;
    } else {
        sequential_group(F.unit, name, nref, irec);
    }
    if (store().print_level > 1) dhs_line("     PRES73, IDGR: " + name + fi(nw, 8));
    // Word 1 is the group's own length and may exceed what the buffer holds; the comparisons with
    // maxw below detect that.
    const I8 word1 = nw >= 1 ? nint(REC[0]) : 0;
    const I8 m = std::min(nw, maxw);
    bool ok = true;
    if (irec == 4) {
        if (nref == 0) {
            // TEXT / DATE: header words 2..5, then each line of 72 characters.
            if (m < 5) {
                ISTAT = kGroupLongerThanBuffer;
                MAXW = static_cast<int>(m);
                return;
            }
            ok = o.card(name, words_of(REC, 2, 5), w);
            // The line count is word 4, which also went out on the header card; the text itself
            // starts at word 6.
            const I8 lines = nint(REC[3]);
            I8 pos = 6;
            for (I8 l = 0; ok && l < lines; ++l) {
                std::string text;
                const I8 before = pos;
                if (!decode_line(REC, m, pos, text)) {
                    ISTAT = kGroupLongerThanBuffer;
                    // MAXW becomes the last word actually used: if the line starting at word 44
                    // runs past m, it is 43. The lines before it are already in the file.
                    MAXW = static_cast<int>(before - 1);
                    break;
                }
                // Pads with blanks or cuts, so each line record has exactly 72 characters.
                text.resize(72, ' ');
                ok = o.text(text);
            }
        } else if (nref == 1) {
            // Text data groups: header words 1..4, then the name line and lines.
            if (m < 4) {
                ISTAT = kGroupLongerThanBuffer;
                MAXW = static_cast<int>(m);
                return;
            }
            // Changes the caller's buffer: the length word becomes 4, matching the four header
            // numbers on the card, since the text follows as separate line records.
            REC[0] = 4.0F;
            ok = o.card(name, words_of(REC, 1, 4), w);
            // Each word packs a line count and a line length as 100*count + length. Word 3 = 116
            // means one name line of 16 characters, word 4 = 1272 means 12 lines of 72.
            const I8 w3 = nint(REC[2]), w4 = nint(REC[3]);
            const I8 name_lines = std::clamp<I8>(w3 / 100, 0, 1);
            const I8 name_len = std::clamp<I8>(w3 % 100, 0, 80);
            const I8 lines = std::max<I8>(w4 / 100, 0);
            const I8 line_len = std::clamp<I8>(w4 % 100, 0, 80);
            I8 pos = 5;
            for (I8 l = 0; ok && l < name_lines + lines; ++l) {
                const I8 len = l < name_lines ? name_len : line_len;
                std::string text;
                const I8 before = pos;
                if (!decode_line(REC, m, pos, text)) {
                    ISTAT = kGroupLongerThanBuffer;
                    MAXW = static_cast<int>(before - 1);
                    break;
                }
                text.resize(static_cast<std::size_t>(len), ' ');
                if (store().print_level > 2) dhs_line(text);
                // The eight blanks keep the name columns of a formatted line empty; the
                // unformatted record holds the bare text.
                ok = o.formatted ? o.text(std::string(8, ' ') + text) : o.text(text);
            }
        }
    } else if (irec == 2 || irec == 3 || irec == 5) {
        I8 n = m;
        if (word1 > maxw) {
            n = 4 * (m / 4) + 1;
            MAXW = static_cast<int>(n);
            ISTAT = kGroupLongerThanBuffer;
        }
        // Word 1, the length, is left out for these record types. With no words beyond it the
        // upper bound is 1, below the start at 2, and write_run writes the name alone.
        ok = write_run(o, name, REC, 2, std::max<I8>(n, 1), w, w, false);
    } else {
        I8 n = m;
        if (word1 > maxw) {
            // A cut record ends on a whole card: with word 1 = 12 and ten words available, n and
            // MAXW become 8.
            n = 4 * (m / 4);
            MAXW = static_cast<int>(n);
            ISTAT = kGroupLongerThanBuffer;
        }
        if (fixed && !o.formatted && n < 4) {
            // End and format images always carry four numbers.
            std::array<double, 4> v{};
            for (I8 i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = REC[static_cast<std::size_t>(i)];
            ok = o.card(name, v, w);
        } else if (o.formatted || F.seq.record_size <= 0 || n <= 4) {
            // The first image follows the file's width, but unformatted continuations are passed
            // width 16 and so hold 4-byte reals even in a 24-wide file.
            ok = write_run(o, name, REC, 1, n, w, o.formatted ? w : 16, fixed);
        } else {
            ok = o.card(name, words_of(REC, 1, 4), w);
            // With 20 words and a record size of 10, the named image takes words 1 to 4 and the
            // plain records take 5 to 14 and 15 to 20.
            for (I8 p = 5; ok && p <= n; p += F.seq.record_size) {
                const I8 e = std::min<I8>(n, p + F.seq.record_size - 1);
                ok = o.reals(words_of(REC, p, e), w);
            }
        }
        // Must come after the write: the format record itself goes out at the old width and the
        // new one applies from the next record. The second word is rounded, so 24.16 gives 24.
        if (ok && starts_format(name) && !o.formatted && nw >= 2) F.seq.width = static_cast<int>(nint(REC[1]));
        // Only an IEND whose first word is 0 drops the unit's declared codes; with another value
        // they stay in force.
        if (name == "IEND    " && word1 == 0) declared().erase(F.unit);
    }
    if (!ok) o.failure(ISTAT);
}

void ptab_sequential(FileEntry& F, std::string_view NAME, std::span<const int> ITAB, int NTAB) {
    Out o{F, F.kind == "FORMATTED"};
    const std::string name = name8(NAME);
    // NTAB is read by digits: hundreds p (at least 1), units n, the number of dimensions written,
    // at most 3. Code 213 gives p = 2 and n = 3.
    const int p = std::max(NTAB / 100, 1);
    const int n = std::clamp(NTAB % 10, 0, 3);
    // Dimensions missing from ITAB count as 0 instead of being read past its end.
    auto dim = [&](int k) { return k < static_cast<int>(ITAB.size()) ? ITAB[static_cast<std::size_t>(k)] : 0; };
    bool ok = true;
    // Remembered so that later pres_sequential and prem_sequential calls on this unit can find the
    // record type through sequential_group.
    if (predefined_code(name) < 0) declared()[F.unit][name] = NTAB;
    // A predefined name with p = 1 needs no declaration on a formatted file, so nothing is written
    // for it.
    if (!(o.formatted && p == 1 && predefined_code(name) >= 0)) {
        const int wcount = p == 2 ? std::max(n + 3, 4) : std::max(n + 2, 4);
        std::vector<double> w(static_cast<std::size_t>(wcount), 0.0);
        // The first word is the negated word count. NTAB = 213 with dimensions 10, 5, 2 gives -6,
        // 213, 10, 5, 2, 24.16; NTAB = 13 gives -5, 13, 10, 5, 2.
        w[0] = -wcount;
        w[1] = p == 2 ? NTAB : NTAB % 100;
        w[2] = dim(0);
        for (int k = 0; k < n; ++k) w[static_cast<std::size_t>(2 + k)] = dim(k);
        if (p == 2) w[static_cast<std::size_t>(n + 2)] = static_cast<double>(24.16F);
        // The first card is read at the file's number width like every first
        // card; the rest of the declaration always has 16-character fields
        // (4-byte reals on the unformatted kind).
        const int first_w = F.seq.width == 24 ? 24 : 16;
        if (o.formatted) {
            ok = o.card(name, std::span<const double>(w.data(), 4), first_w);
            if (ok && wcount > 4) ok = o.card("        ", std::span<const double>(w.data() + 4, w.size() - 4), 16);
        } else {
            ok = o.card(name, std::span<const double>(w.data(), 4), first_w);
            if (ok && wcount > 4) ok = o.reals(std::span<const double>(w.data() + 4, w.size() - 4), 16);
        }
        if (ok && p == 2) {
            if (o.formatted) {
                if (F.seq.width <= 16 || F.seq.width == 24) {
                    const std::array<double, 2> v{2.0, static_cast<double>(24.16F)};
                    ok = o.card("FORMAT24", v, 16, true);  // two fields of 16 read at either width
                }
            } else if (F.seq.width <= 16) {
                // The file is still 16 wide at this point, so the image announcing the change has
                // 4-byte reals; its last two places repeat words 3 and 4 of the declaration.
                const std::array<double, 4> v{2.0, static_cast<double>(24.16F), w[2], w[3]};
                ok = o.card("FORMAT24", v, 16);
            } else if (F.seq.width == 24) {
                const std::array<double, 4> v{2.0, static_cast<double>(24.16F), 0.0, 0.0};
                ok = o.card("FORMAT24", v, 24);
            }
            // Set after the FORMAT24 record, so that records from the next one on are written at
            // width 24.
            F.seq.width = 24;
        }
    }
    if (!ok) {
        // This routine has no status argument: the code goes into a local that is dropped, and a
        // failure shows only in the messages.
        int st = 0;
        o.failure(st, "PTAB73");
        return;
    }
    if (store().print_level >= 2) {
        std::string l = "     Pointer table information stored. IDGR: " + name + fi(NTAB, 8);
        for (int k = 0; k < n; ++k) l += fi(dim(k), 8);
        dhs_line(l);
    }
}

// Writes further words of a group as nameless continuations. NWR is the number of words offered on
// entry and is lowered to the number written when the group is cut; NWG below NWR means the rest
// of the group fits.
void prem_sequential(FileEntry& F, std::string_view NAME, int NWG, std::span<const float> REC, int& NWR, int& ISTAT) {
    Out o{F, F.kind == "FORMATTED"};
    const std::string name = name8(NAME);
    I8 nref = 0, irec = 0;
    sequential_group(F.unit, name, nref, irec);
    const I8 avail = static_cast<I8>(REC.size());
    I8 nwr = std::clamp<I8>(NWR, 0, avail);
    if (store().print_level >= 3) dhs_line("     PREM73, IDGR: " + name);
    bool ok = true;
    if (o.formatted) {
        if (irec == 4) return;
        const int w = F.seq.width < 16 ? 16 : F.seq.width;
        if (w != 16 && w != 24) return;
        I8 n = 0;
        if (NWG >= nwr) {
            ISTAT = kGroupLongerThanBuffer;
            // Keeps whole cards only, so a later call can go on at a card boundary: with NWG = 20
            // and NWR = 10, eight words are written and NWR returns 8. Equal counts also take this
            // branch.
            nwr = 4 * (nwr / 4);
            NWR = static_cast<int>(nwr);
            n = nwr;
        } else {
            n = std::max<I8>(NWG, 0);
        }
        for (I8 p = 1; ok && p <= n; p += 4) ok = o.card("        ", words_of(REC, p, std::min<I8>(n, p + 3)), w);
    } else {
        // The size record cannot be continued on an unformatted file, so it is refused with a
        // negative status before anything is written.
        if (name == "IRECSIZE") {
            ISTAT = -kUnsupportedGroupType;
            dhs_line("     Impossible data group type. IDGR: " + name);
            dhs_line(error_return_line("PREM73", ISTAT));
            return;
        }
        // Cleared before the record type is tested, so the last name is blank even when the next
        // line returns without writing.
        F.seq.last_name = "        ";
        if (irec != 0 && irec != 1) return;
        const I8 size = F.seq.record_size > 0 ? F.seq.record_size : 4;
        I8 n = std::max<I8>(std::min<I8>(NWG, nwr), 0);
        if (NWG >= nwr) {
            ISTAT = kGroupLongerThanBuffer;
            // Rounds down to whole records: a record size of 10 with NWR = 25 leaves 20.
            nwr = size * (nwr / size);
            NWR = static_cast<int>(nwr);
            n = nwr;
        }
        for (I8 p = 1; ok && p <= n; p += size) {
            const I8 e = std::min<I8>(n, p + size - 1);
            if (F.seq.record_size > 0) {
                ok = o.reals(words_of(REC, p, e), 16);
            } else {
                // Without a record size the words go out as blank-named images of four reals, the
                // last one filled with zeros.
                ok = o.card("        ", words_of(REC, p, e), 16);
            }
        }
    }
    if (!ok) o.failure(ISTAT, "PREM73");
}

}  // namespace kalbro::interface_file
