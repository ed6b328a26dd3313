// Cards of a formatted interface file and records of an unformatted one.
//
// Formatted card: columns 1-8 the name, then four numbers of the current
// width (16 or 24).  Unformatted record: 8 characters of name and four reals
// (4-byte at width 16, 8-byte at width 24).
#include "interface_file/sequential_read.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/status_codes.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/format_io.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

using files::dhs_line;
using files::fi;

namespace {

constexpr int kOverflow = -2;

struct Card {
    std::string name = "        ";
    std::array<double, 4> v{};
    bool plain = false;  // a formatted card of 72 columns and four numbers of width 16
};

struct Reader {
    FileEntry& file;
    bool formatted;
    int iostat = 0;
    std::int64_t reclen = 0;
};

int level() { return store().print_level; }

bool out_of_range(double v) { return std::isfinite(v) ? std::fabs(v) > FLT_MAX : true; }

// One card with four numbers of width W (formatted) or a named record of
// four reals (unformatted).  0, -1 end of file, kOverflow, or an I/O status.
int read_card(Reader& r, int width, Card& c) {
    c.name.assign(8, ' ');
    c.v = {};
    if (r.formatted) {
        static std::string copy;  // kept from card to card
        std::string_view line;
        // A line of 72 columns and its end that the unit holds read ahead is read where it lies
        // (moving past it leaves the read-ahead as it is); any other as UnitReadLine gives it.
        constexpr auto kLine = static_cast<std::size_t>(files::kCardLine);
        const std::string_view held = support::UnitHeldText(r.file.unit);
        if (held.size() >= kLine && held[kLine - 1] == '\n' && held[kLine - 2] != '\r' &&
            held.substr(0, kLine - 1).find('\n') == std::string_view::npos) {
            line = held.substr(0, kLine - 1);
            const int st = support::UnitSkipHeldText(r.file.unit, held, kLine);
            if (st != 0) return st;
        } else {
            const int st = support::UnitReadLine(r.file.unit, copy);
            if (st != 0) return st;
            line = copy;
        }
        // The name as name8 makes it: the first 8 columns, NULs as blanks, blank-padded.
        for (std::size_t i = 0; i < 8 && i < line.size(); ++i) c.name[i] = line[i] == '\0' ? ' ' : line[i];
        // An end or format card of at most 72 columns (trailing blanks aside)
        // has 16-character fields whatever the file's width; a longer one has
        // fields of the width.
        if (same_name8(c.name, "IEND    ") || c.name.compare(0, 6, "FORMAT") == 0) {
            const std::size_t used = line.find_last_not_of(' ');
            if (used == std::string::npos || used < 72) width = 16;
        }
        // "(8X,4Ew.0)" without running the general format reader (a file holds millions of cards);
        // a card of 72 columns in the writers' own form with its four fields at once.
        const bool whole = width == files::kCardField && line.size() == files::kCardLine - 1 &&
                           support::PlainCardDoubles(line.data() + files::kCardName, c.v);
        if (!whole) {
            const int rs = support::ReadFixedReals(line, 8, width, c.v);
            if (rs != 0) return rs == -1 ? 0 : rs;
        }
        for (double v : c.v)
            if (out_of_range(v)) return kOverflow;
        // Its numbers read again from the file's bytes, by the same conversion, give the same floats.
        c.plain = width == files::kCardField && line.size() == files::kCardLine - 1;
        return 0;
    }
    // The record buffer is kept from card to card: a file holds millions of them.
    static std::vector<std::byte> rec;
    const int st = support::UnitReadRecordAll(r.file.unit, rec);
    r.reclen = static_cast<std::int64_t>(rec.size());
    if (st != 0) return st;
    const std::size_t real = width == 24 ? 8 : 4;
    if (rec.size() != 8 + 4 * real) return support::IoStatus::kUnformattedStructure;
    c.name.assign(reinterpret_cast<const char*>(rec.data()), 8);
    std::replace(c.name.begin(), c.name.end(), '\0', ' ');
    for (std::size_t i = 0; i < 4; ++i) {
        if (real == 8) {
            double d = 0;
            std::memcpy(&d, rec.data() + 8 + 8 * i, 8);
            c.v[i] = d;
        } else {
            float f = 0;
            std::memcpy(&f, rec.data() + 8 + 4 * i, 4);
            c.v[i] = f;
        }
        if (out_of_range(c.v[i])) return kOverflow;
    }
    return 0;
}

// A record of N plain 4-byte reals (unformatted remainders) or, with a record
// size set, of at most that many reals of the current width.
int read_reals(Reader& r, std::size_t count, int width, std::vector<double>& out) {
    static std::vector<std::byte> rec;  // kept from record to record
    const int st = support::UnitReadRecordAll(r.file.unit, rec);
    r.reclen = static_cast<std::int64_t>(rec.size());
    if (st != 0) return st;
    const std::size_t real = width == 24 ? 8 : 4;
    if (rec.size() % real != 0 || rec.size() / real > count) return support::IoStatus::kUnformattedStructure;
    for (std::size_t i = 0; i < rec.size() / real; ++i) {
        double v = 0;
        if (real == 8) {
            std::memcpy(&v, rec.data() + 8 * i, 8);
        } else {
            float f = 0;
            std::memcpy(&f, rec.data() + 4 * i, 4);
            v = f;
        }
        if (out_of_range(v)) return kOverflow;
        out.push_back(v);
    }
    return 0;
}

// One text line of exactly LENGTH characters from column START + 1.
int read_text_line(Reader& r, std::size_t start, std::size_t length, std::string& text) {
    if (r.formatted) {
        std::string line;
        const int st = support::UnitReadLine(r.file.unit, line);
        if (st != 0) return st;
        text = line.size() > start ? line.substr(start, length) : std::string();
        text.resize(length, ' ');
        return 0;
    }
    std::vector<std::byte> rec;
    const int st = support::UnitReadRecordAll(r.file.unit, rec);
    r.reclen = static_cast<std::int64_t>(rec.size());
    if (st != 0) return st;
    if (rec.size() != length) return support::IoStatus::kUnformattedStructure;
    text.assign(reinterpret_cast<const char*>(rec.data()), rec.size());
    return 0;
}

float as_float(std::int32_t w) { return std::bit_cast<float>(w); }

// The continuation cards of a record that the unit holds read ahead, taken in one run: each
// the name and four 4-byte reals, its name not used, read_card's checks made on each (a card
// that fails them is left for read_card, which gives its failure). False when none was taken.
bool take_held_cards(int unit, I8 take, std::vector<float>& rec) {
    constexpr std::size_t kCard = 8 + 4 * 4;
    constexpr std::size_t kStep = kCard + 8;
    const auto want = static_cast<std::size_t>((take - static_cast<I8>(rec.size()) + 3) / 4);
    std::span<const std::byte> held;
    const std::size_t n = support::UnitHeldRecords(unit, kCard, want, held);
    if (n == 0) return false;
    const std::size_t before = rec.size();
    rec.resize(before + 4 * n);
    float* to = rec.data() + before;
    // One pass: a card's four words tested as they are copied, the run ended before the first card
    // with a number that is not finite (all exponent bits set).
    constexpr std::uint32_t kExponent = 0x7F800000u;
    const std::byte* from = held.data() + 4 + 8;
    std::size_t used = 0;
    for (; used < n; ++used) {
        std::array<std::uint32_t, 4> w{};
        std::memcpy(w.data(), from + used * kStep, sizeof w);
        const bool bad = ((w[0] & kExponent) == kExponent) | ((w[1] & kExponent) == kExponent) |
                         ((w[2] & kExponent) == kExponent) | ((w[3] & kExponent) == kExponent);
        if (bad) break;
        std::memcpy(to + 4 * used, w.data(), sizeof w);
    }
    if (used > 0 && support::UnitSkipHeldRecords(unit, held, kCard, used) == 0) {
        rec.resize(before + 4 * used);
        return true;
    }
    rec.resize(before);
    return false;
}

// The continuation cards of a record that a formatted unit holds read ahead, taken in one run: each
// a line with a blank name and four numbers of width WIDTH, read as read_card reads it (the same
// conversion of the same text, a card of the writers' own form by the float conversion that gives
// the same floats), without the copy of each line and written in place. A card that read_card would
// refuse or that is not so plain (another name, a line cut by the end of the read-ahead) is left for
// read_card. False when none was taken.
bool take_held_lines(int unit, int width, I8 take, std::vector<float>& rec, bool& plain_cards) {
    const std::string_view held = support::UnitHeldText(unit);
    // At most one card for every 9 characters held (a blank name and the line's end).
    const auto want =
        std::min(static_cast<std::size_t>((take - static_cast<I8>(rec.size()) + 3) / 4), held.size() / 9 + 1);
    const std::size_t plain = 8 + 4 * static_cast<std::size_t>(std::max(width, 0));
    std::size_t at = 0, used = 0;
    const std::size_t before = rec.size();
    rec.resize(before + 4 * want);
    float* to = rec.data() + before;
    std::array<double, 4> v{};
    while (used < want && at < held.size()) {
        // The plain cards first, a run of them at once.
        if (width == 16) {
            const std::size_t run = support::PlainCardRunFloats(held.substr(at), want - used, to + 4 * used);
            used += run;
            at += run * static_cast<std::size_t>(files::kCardLine);
            if (run > 0) continue;
        }
        const char* p = held.data() + at;
        const std::size_t left = held.size() - at;
        std::size_t length = 0;
        if (left > plain && p[plain] == '\n') {
            length = plain;
        } else {
            const auto* nl = static_cast<const char*>(std::memchr(p, '\n', left));
            if (nl == nullptr) break;
            length = static_cast<std::size_t>(nl - p);
        }
        std::string_view line(p, length);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() < 8 || std::memcmp(line.data(), "        ", 8) != 0) break;
        float* card = to + 4 * used;
        // A record's last card may end after the fields it needs; the fields it lacks read as zero.
        const auto needed = static_cast<std::size_t>(std::clamp<I8>(take - static_cast<I8>(before + 4 * used), 1, 4));
        const std::size_t fields = line.size() == plain ? 4 : needed < 4 && line.size() == 8 + 16 * needed ? needed : 0;
        if (width == 16 && fields > 0 && support::PlainCardFloats(line.data() + 8, std::span<float>(card, fields))) {
            std::fill(card + fields, card + 4, 0.0F);
        } else {
            // Any number the card reader takes is read again from the cards as here.
            plain_cards = plain_cards && width == 16 && fields > 0;
            v = {};
            if (support::ReadFixedReals(line, 8, width, v) != 0) break;
            if (out_of_range(v[0]) || out_of_range(v[1]) || out_of_range(v[2]) || out_of_range(v[3])) break;
            for (std::size_t k = 0; k < 4; ++k) card[k] = static_cast<float>(v[k]);
        }
        at += length + 1;
        ++used;
    }
    rec.resize(before + 4 * used);
    if (used > 0 && support::UnitSkipHeldText(unit, held, at) == 0) return true;
    rec.resize(before);
    return false;
}

// The eight bytes of a name as one word, for comparing a card's name with a few at once.
constexpr std::uint64_t name_word(const char (&n)[9]) {
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) {
        const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
        w |= std::uint64_t{static_cast<unsigned char>(n[i])} << shift;
    }
    return w;
}

// Whether a card of this name is one the general reading treats apart from a record of types 0 and 1
// (an end, a size, a format, a blank name, the wall records, a text or a date).
bool special_card_name(std::uint64_t w) {
    constexpr std::uint64_t kFormat = name_word("FORMAT\0\0");
    constexpr std::uint64_t kFormatMask =
        std::endian::native == std::endian::little ? 0x0000FFFFFFFFFFFFull : 0xFFFFFFFFFFFF0000ull;
    return w == name_word("IEND    ") || w == name_word("ENDFILE ") || w == name_word("IRECSIZE") ||
           w == name_word("        ") || w == name_word("BNWALO  ") || w == name_word("BEWALO1 ") ||
           w == name_word("TEXT    ") || w == name_word("DATE    ") || (w & kFormatMask) == kFormat;
}

// The numbers of COUNT continuation cards of 24 bytes framed by their counts, 32 bytes apart from
// FROM (after a card framed so: the head card), put into TO as they lie there (the WORDS first
// ones: the last card may give fewer). False when a card is not framed as a record of 24 bytes or
// has a number that is not finite (all exponent bits set), TO then holding nothing to rely on. One
// pass without a branch per card: a failure is rare, and the general reading gives it.
bool held_card_words(const std::byte* from, std::size_t count, std::size_t words, float* to) {
    // Four words at once: a card's numbers lie 12 bytes into it, 16 bytes of them.
    using Words = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::uint32_t kCount = std::endian::native == std::endian::little ? 24u : 24u << 24;
    // A card's leading count and the trailing one of the card before it (the head card before the
    // first), side by side in the file, tested as one.
    constexpr std::uint64_t kCounts = std::uint64_t{kCount} << 32 | kCount;
    const Words exponent = {0x7F800000u, 0x7F800000u, 0x7F800000u, 0x7F800000u};
    Words bad{};
    std::uint64_t framing = 0;
    auto card = [&](const std::byte* c) {
        std::uint64_t counts = 0;
        std::memcpy(&counts, c - 4, 8);
        framing |= counts ^ kCounts;
        Words w;
        std::memcpy(&w, c + 12, sizeof w);
        bad |= (w & exponent) == exponent;
        return w;
    };
    const std::size_t whole = std::min(count, words / 4);
    for (std::size_t i = 0; i < whole; ++i) {
        const Words w = card(from + 32 * i);
        std::memcpy(to + 4 * i, &w, sizeof w);
    }
    // The last card's words one by one (a copy of a length not known here costs more).
    for (std::size_t i = whole; i < count; ++i) {
        const Words w = card(from + 32 * i);
        for (std::size_t k = 0; k < 4 && 4 * i + k < words; ++k) std::memcpy(to + 4 * i + k, &w[k], 4);
    }
    // The last card's trailing count.
    if (count > 0) {
        std::uint32_t tail = 0;
        std::memcpy(&tail, from + 32 * count - 4, 4);
        framing |= tail ^ kCount;
    }
    return (framing | bad[0] | bad[1] | bad[2] | bad[3]) == 0;
}

// Bytes of an unformatted card of 4-byte reals with its two counts.
constexpr std::size_t kHeldCard = 8 + 24;

// The head card of a record at P (kHeldCard bytes there): framed as a record of 24 bytes, its four
// numbers finite. Its name as read_card makes it (NULs as blanks), as characters and as one word,
// and its numbers. False for any other card.
struct HeldHead {
    std::array<char, 8> name{};
    std::uint64_t word = 0;
    std::array<float, 4> v{};
};

bool held_head(const std::byte* p, HeldHead& h) {
    constexpr std::uint32_t kExponent = 0x7F800000u;
    constexpr std::uint32_t kCount = std::endian::native == std::endian::little ? 24u : 24u << 24;
    std::array<std::uint32_t, 8> head{};
    std::memcpy(head.data(), p, sizeof head);
    if (head[0] != kCount || head[7] != kCount) return false;
    for (std::size_t k = 3; k < 7; ++k)
        if ((head[k] & kExponent) == kExponent) return false;
    std::memcpy(h.name.data(), p + 4, 8);
    std::replace(h.name.begin(), h.name.end(), '\0', ' ');
    std::memcpy(&h.word, h.name.data(), 8);
    std::memcpy(h.v.data(), p + 12, sizeof h.v);
    return true;
}

// Whether the common reading of unformatted records of 4-byte reals applies to the file's state:
// no lookahead card, no record size, no trace of each card.
bool common_reading(const SequentialState& s) {
    return s.width != 24 && s.record_size <= 0 && level() <= 1 && same_name8(s.lookahead, "        ");
}

// Cards of a record of TAKE words: its head card and its continuation cards.
std::size_t record_cards(I8 take) { return static_cast<std::size_t>((take - 1) / 4) + 1; }

// The words of the record whose head card H lies at FROM, ROOM bytes held from there: the head's
// four numbers and those of its continuation cards, put into TO. The count of words taken (the
// record's length, at most kSequentialRecordLimit), or 0 when the record is shorter than a card,
// longer than MAXW, cut by the end of the held bytes or has a card that is not sound: the general
// reading then reads it.
I8 held_record_words(const std::byte* from, std::size_t room, const HeldHead& h, I8 maxw, float* to) {
    const I8 n = nint(h.v[0]);
    if (n < 4 || n > maxw) return 0;
    const I8 take = std::min<I8>(n, kSequentialRecordLimit);
    const std::size_t cards = record_cards(take);
    if (cards * kHeldCard > room) return 0;
    std::memcpy(to, h.v.data(), sizeof h.v);
    if (!held_card_words(from + kHeldCard, cards - 1, static_cast<std::size_t>(take - 4), to + 4)) return 0;
    return take;
}

// GREC73 of the common record of an unformatted file of 4-byte reals: a head card of a group of
// record type 0 or 1, carrying its length, and its continuation cards, all held read ahead and
// sound. Read in one pass from the held bytes, as the general reading reads it: the same name,
// words, status, place and record kept for partial reads. False, with nothing read and nothing
// changed that the general reading does not do the same, for any other record.
bool held_common_record(FileEntry& f, SequentialState& s, std::string& NAME, int& NW, std::span<float> BUF, I8 maxw,
                        int& ISTAT) {
    if (!common_reading(s)) return false;
    std::int64_t at = -1;
    const std::span<const std::byte> held = support::UnitHeldBytes(f.unit, at);
    if (held.size() < kHeldCard || at < 0) return false;
    HeldHead h;
    if (!held_head(held.data(), h)) return false;
    const std::array<char, 8>& name = h.name;
    // A name is tested once for the run of records that bear it.
    static std::uint64_t common_name = 0;
    if (h.word != common_name) {
        if (special_card_name(h.word)) return false;
        common_name = h.word;
    }
    // Shorter records, and longer ones than the buffer, go the general way with their statuses.
    const I8 n = nint(h.v[0]);
    if (n < 4 || n > maxw || n > static_cast<I8>(BUF.size())) return false;
    const std::string_view nm(name.data(), name.size());
    I8 idgr = 0, nref = 0, irec = 0;
    int status = 0;
    find_record_group(nm, idgr, nref, irec, status);
    if (status == kUnknownGroupType) irec = 0;
    if (irec == 2 || irec == 3 || irec == 4 || irec == 5) return false;
    float* to = BUF.data();
    const I8 take = held_record_words(held.data(), held.size(), h, maxw, to);
    if (take == 0) return false;
    if (support::UnitSkipHeldRecords(f.unit, held, 24, record_cards(take)) != 0) return false;
    if (NAME.size() == name.size())
        std::memcpy(NAME.data(), name.data(), name.size());
    else
        NAME.assign(name.data(), name.size());
    NW = static_cast<int>(take);
    ISTAT = status;
    s.place = at + 4 + 8;
    if (s.keeps_record)
        s.last_record.assign(to, to + take);
    else
        s.last_record.clear();
    return true;
}

// Any record, card by card.
void grec_cards(FileEntry& f, std::string& NAME, int& NW, std::span<float> BUF, I8 maxw, int& ISTAT) {
    SequentialState& s = f.seq;
    Reader r{f, f.kind == "FORMATTED"};
    ISTAT = 0;
    NW = 0;
    // The record as assembled; kept from call to call (a file holds hundreds of thousands).
    static std::vector<float> rec;
    rec.clear();
    s.place = -1;
    auto finish = [&](I8 n) {
        n = std::min<I8>(n, std::min<I8>(maxw, static_cast<I8>(rec.size())));
        std::copy_n(rec.begin(), n, BUF.begin());
        NW = static_cast<int>(n);
        // The record becomes the one delivered last; the buffer of the one before is reused.
        rec.resize(static_cast<std::size_t>(n));
        s.last_record.swap(rec);
        if (!s.keeps_record) s.last_record.clear();
    };
    auto io_failure = [&](int st) {
        if (st == kOverflow) {
            // The line shows the status the call returns.
            ISTAT = r.formatted ? -kFormattedRead : -kUnformattedRead;
            dhs_line("     Overflow or Underflow occurred when reading formatted results file." + fi(ISTAT, 8));
        } else if (r.formatted) {
            ISTAT = -kFormattedRead;
            dhs_line("     Error reading formatted results file.");
            dhs_line("     Fortran I/O Status value:" + fi(st, 8) + " Unit:" + fi(f.unit, 4));
        } else {
            ISTAT = -kUnformattedRead;
            dhs_line("     Error reading unformatted results file.");
            dhs_line("     Fortran I/O Status value:" + fi(st, 8) + " Unit:" + fi(f.unit, 4) +
                     " Record length:" + fi(r.reclen, 10));
        }
        if (st != kOverflow) {
            std::string text(72, ' ');
            support::UTIOER(st, text);
            dhs_line("     " + std::string(support::TrimBlankRight(text)));
        }
        dhs_line(error_return_line("GREC73", ISTAT));
        s.last_record.clear();
    };
    auto end_of_file = [&] {
        ISTAT = -kEndOfFile;
        dhs_line("     End of result file data.");
        dhs_line(error_return_line("GREC73", ISTAT));
        s.last_record.clear();
    };
    // Where an unformatted card of 4-byte reals starts in the file (-1 for any other card).
    auto card_place = [&] { return !r.formatted && s.width != 24 ? support::UnitPosition(f.unit) : I8{-1}; };
    for (int guard = 0;; ++guard) {
        Card c;
        I8 card_at = -1;
        I8 text_at = -1;  // where a formatted card read here starts in the file
        if (!same_name8(s.lookahead, "        ")) {
            c.name = s.lookahead;
            c.v = s.lookahead_numbers;
            card_at = s.lookahead_at;
            // A formatted card kept ahead has its place only when it is plain.
            if (r.formatted) text_at = card_at;
            c.plain = r.formatted && card_at >= 0;
            s.lookahead = "        ";
            s.lookahead_at = -1;
        } else {
            card_at = card_place();
            if (r.formatted) text_at = support::UnitPosition(f.unit);
            const int st = read_card(r, s.width, c);
            if (st == -1) return end_of_file();
            if (st != 0) return io_failure(st);
        }
        NAME = c.name;
        if (level() > 1) dhs_line("     GREC73, IDGR: " + c.name);
        if (level() > 2) {
            std::string l = std::string(19, ' ') + c.name;
            for (double v : c.v) {
                std::string t(16, ' ');
                support::FormatToText("(E16.8)", {v}, t);
                l += t;
            }
            dhs_line(l);
        }
        const I8 n = nint(c.v[0]);
        if (n < 0) {
            // Pointer-table declaration for the output file.
            std::vector<double> words(c.v.begin(), c.v.end());
            const I8 total = std::min<I8>(-n, 100);
            while (static_cast<I8>(words.size()) < total) {
                if (r.formatted) {
                    Card k;
                    const int st = read_card(r, 16, k);
                    if (st == -1) return end_of_file();
                    if (st != 0) return io_failure(st);
                    words.insert(words.end(), k.v.begin(), k.v.end());
                } else {
                    const int st = read_reals(r, static_cast<std::size_t>(total - 4), 16, words);
                    if (st == -1) return end_of_file();
                    if (st != 0) return io_failure(st);
                    break;
                }
            }
            words.resize(static_cast<std::size_t>(std::max<I8>(total, 4)), 0.0);
            auto w = [&](I8 i) {
                return i <= static_cast<I8>(words.size()) ? nint(words[static_cast<std::size_t>(i - 1)]) : 0;
            };
            int keys = 0, code = 0;
            std::array<int, 3> dims{};
            if (n >= -3) {
                keys = static_cast<int>(-n - 1);
                code = keys;
                dims = {static_cast<int>(w(2)), static_cast<int>(w(3)), 0};
            } else {
                code = static_cast<int>(w(2));
                keys = ((code % 10) + 10) % 10;
                for (int k = 0; k < std::min(keys, 3); ++k)
                    dims[static_cast<std::size_t>(k)] = static_cast<int>(w(3 + k));
                if (-n > keys + 2) {
                    const I8 width = w(keys + 3);
                    if (width == 24 && code < 100) code += 200;
                }
            }
            int st = 0;
            PTAB73(c.name, std::span<const int>(dims.data(), static_cast<std::size_t>(std::clamp(keys, 1, 3))), code,
                   st);
            if (st < 0) {
                ISTAT = st;
                return;
            }
            continue;
        }
        const std::string& nm = c.name;
        if (same_name8(nm, "IEND    ")) {
            if (n == 0 || n == 2 || n == 4) {
                ISTAT = kEndOfFile;
                if (level() > 0) dhs_line("     End of result file data.");
            } else if (n == 1) {
                ISTAT = kEndOfSuperelement;
                if (level() > 0) dhs_line("     End of superelement results.");
            }
            s.last_record.clear();
            return;
        }
        if (same_name8(nm, "ENDFILE ")) return end_of_file();
        if (same_name8(nm, "IRECSIZE")) {
            s.record_size = static_cast<int>(std::clamp<I8>(nint(c.v[1]), 0, 1000000));
            continue;
        }
        if (nm.compare(0, 6, "FORMAT") == 0) {
            const I8 width = static_cast<I8>(std::trunc(std::clamp(c.v[1], -1.0e9, 1.0e9)));
            if (same_name8(nm, "FORMAT16")) {
                s.width = 16;
                continue;
            }
            if (same_name8(nm, "FORMAT24") || width == 24) {
                s.width = 24;
                ISTAT = kPrecisionChanged;
                s.last_record.clear();
                return;
            }
            if (width >= 1 && width <= 16) {
                s.width = static_cast<int>(width);
                continue;
            }
        }
        if (same_name8(nm, "        ")) {
            dhs_line("     Unsupported data type ignored. " + nm);
            if (guard > 1000000) return end_of_file();
            continue;
        }
        I8 idgr = 0, nref = 0, irec = 0;
        find_record_group(nm, idgr, nref, irec, ISTAT);
        if (ISTAT == kUnknownGroupType) irec = 0;
        const bool text_record = same_name8(nm, "TEXT    ") || same_name8(nm, "DATE    ");
        if (same_name8(nm, "BNWALO  ") || same_name8(nm, "BEWALO1 ")) {
            const I8 a = std::clamp<I8>(nint(c.v[2]), 0, 1000000);
            const I8 b = std::clamp<I8>(nint(c.v[3]), 0, 1000000);
            I8 len = same_name8(nm, "BNWALO  ") ? 5 + (a + 1) * b : 6 + (3 * a + 4) * b;
            len = std::clamp<I8>(len, 5, kSequentialRecordLimit);
            I8 take = len;
            if (len > maxw) {
                ISTAT = kGroupLongerThanBuffer;
                take = maxw;
            }
            rec = {static_cast<float>(len), static_cast<float>(c.v[0]), static_cast<float>(c.v[1]),
                   static_cast<float>(c.v[2]), static_cast<float>(c.v[3])};
            if (r.formatted) {
                while (static_cast<I8>(rec.size()) < take) {
                    Card k;
                    const int st = read_card(r, 16, k);
                    if (st == -1) return end_of_file();
                    if (st != 0) return io_failure(st);
                    for (double v : k.v) rec.push_back(static_cast<float>(v));
                }
            } else if (len > 5) {
                std::vector<double> rest;
                const int st = read_reals(r, static_cast<std::size_t>(len - 5), 16, rest);
                if (st == -1) return end_of_file();
                if (st != 0) return io_failure(st);
                for (double v : rest) rec.push_back(static_cast<float>(v));
            }
            return finish(take);
        }
        if (text_record || irec == 4) {
            // Text records: header numbers, then encoded lines.
            std::size_t lines = 0, length = 72, start = 0;
            std::string name_line;
            std::size_t name_length = 0;
            if (text_record) {
                rec = {0.0F, static_cast<float>(c.v[0]), static_cast<float>(c.v[1]), static_cast<float>(c.v[2]),
                       static_cast<float>(c.v[3])};
                lines = static_cast<std::size_t>(std::clamp<I8>(nint(c.v[2]), 0, 100000));
            } else {
                rec = {0.0F, static_cast<float>(c.v[1]), static_cast<float>(c.v[2]), static_cast<float>(c.v[3])};
                const I8 w3 = std::clamp<I8>(nint(c.v[2]), 0, 10000000);
                const I8 w4 = std::clamp<I8>(nint(c.v[3]), 0, 1000000000);
                const std::size_t name_lines = static_cast<std::size_t>(std::min<I8>(w3 / 100, 1));
                name_length = name_lines ? static_cast<std::size_t>(std::min<I8>(w3 % 100, 80)) : 0;
                lines = static_cast<std::size_t>(std::min<I8>(w4 / 100, 100000));
                length = static_cast<std::size_t>(w4 % 100);
                start = 8;
                if (name_lines) lines += 1;
            }
            if ((text_record && level() > 0) || (!text_record && level() > 2)) dhs_line(std::string(19, ' ') + nm);
            I8 last_words = 0;
            for (std::size_t i = 0; i < lines; ++i) {
                const bool is_name = !text_record && name_length > 0 && i == 0;
                const std::size_t len = is_name ? name_length : length;
                const I8 need = len == 0 ? 1 : static_cast<I8>((std::min<std::size_t>(len, 80) + 3) / 4 + 1);
                if (static_cast<I8>(rec.size()) + std::max(need, last_words) > maxw) {
                    ISTAT = kGroupLongerThanBuffer;
                    break;
                }
                std::string line;
                const int st = read_text_line(r, start, len, line);
                if (st == -1) return end_of_file();
                if (st != 0) return io_failure(st);
                if (level() > 0 && text_record) dhs_line("     " + line);
                if (level() > 2 && !text_record) dhs_line(line);
                std::array<std::int32_t, 24> words{};
                I8 nw = 0;
                if (len == 0) {
                    words[0] = 1;
                    nw = 1;
                } else {
                    files::TXCV73(line, static_cast<I8>(std::min<std::size_t>(len, 80)), words, nw, 1);
                }
                for (I8 k = 0; k < nw; ++k) rec.push_back(as_float(words[static_cast<std::size_t>(k)]));
                last_words = nw;
            }
            rec[0] = static_cast<float>(rec.size());
            return finish(static_cast<I8>(rec.size()));
        }
        if (irec == 2 || irec == 3 || irec == 5) {
            rec = {5.0F, static_cast<float>(c.v[0]), static_cast<float>(c.v[1]), static_cast<float>(c.v[2]),
                   static_cast<float>(c.v[3])};
            if (maxw < 5) {
                ISTAT = kGroupLongerThanBuffer;
                return finish(maxw);
            }
            for (;;) {
                Card k;
                I8 at = r.formatted ? support::UnitPosition(f.unit) : card_place();
                const int st = read_card(r, s.width, k);
                if (r.formatted && !k.plain) at = -1;
                if (st == -1) {
                    s.lookahead = "ENDFILE ";
                    s.lookahead_numbers = {};
                    s.lookahead_at = -1;
                    break;
                }
                if (st != 0) return io_failure(st);
                if (!same_name8(k.name, "        ")) {
                    s.lookahead = k.name;
                    s.lookahead_numbers = k.v;
                    s.lookahead_at = at;
                    break;
                }
                if (static_cast<I8>(rec.size()) + 4 > maxw ||
                    static_cast<I8>(rec.size()) + 4 > kSequentialRecordLimit) {
                    ISTAT = kGroupLongerThanBuffer;
                    support::UnitBackspace(f.unit);
                    break;
                }
                for (double v : k.v) rec.push_back(static_cast<float>(v));
            }
            rec[0] = static_cast<float>(rec.size());
            return finish(static_cast<I8>(rec.size()));
        }
        // Record types 0 and 1: the record carries its length.
        const I8 len = std::min<I8>(n, kSequentialRecordLimit);
        I8 take = len;
        if (len > maxw) {
            ISTAT = kGroupLongerThanBuffer;
            take = (maxw / 4) * 4;
        }
        rec = {static_cast<float>(c.v[0]), static_cast<float>(c.v[1]), static_cast<float>(c.v[2]),
               static_cast<float>(c.v[3])};
        // Whether every card of a formatted record is plain (its words can be read from its cards).
        bool plain_cards = c.plain;
        Card k;  // each card read into it afresh
        while (static_cast<I8>(rec.size()) < take) {
            if (!r.formatted && s.record_size <= 0 && take_held_cards(f.unit, take, rec)) continue;
            if (r.formatted && take_held_lines(f.unit, s.width, take, rec, plain_cards)) continue;
            if (r.formatted || s.record_size <= 0) {
                const int st = r.formatted ? read_card(r, s.width, k) : read_card(r, 16, k);
                if (st == -1) return end_of_file();
                if (st != 0) return io_failure(st);
                plain_cards = plain_cards && k.plain;
                const std::array<float, 4> words{static_cast<float>(k.v[0]), static_cast<float>(k.v[1]),
                                                 static_cast<float>(k.v[2]), static_cast<float>(k.v[3])};
                rec.insert(rec.end(), words.begin(), words.end());
            } else {
                static std::vector<double> more;
                more.clear();
                const int st = read_reals(r, static_cast<std::size_t>(s.record_size), s.width, more);
                if (st == -1) return end_of_file();
                if (st != 0) return io_failure(st);
                if (more.empty()) return io_failure(support::IoStatus::kUnformattedStructure);
                for (double v : more) rec.push_back(static_cast<float>(v));
            }
        }
        // Cards of 24 bytes framed by their counts, one after the other from the first: word k of
        // the record lies at byte 12 + 32 (k div 4) + 4 (k mod 4) from the first card's start.
        constexpr I8 kCardBytes = 8 + 24;
        if (card_at >= 0 && !r.formatted && s.record_size <= 0 &&
            support::UnitPosition(f.unit) - card_at == kCardBytes * static_cast<I8>(rec.size() / 4))
            s.place = card_at + 4 + 8;
        // Formatted cards of 73 bytes, plain, one after the other from the first: word k of the
        // record is field k mod 4 of card k div 4, its fields from byte 8 of the first card on.
        // The last card may end after its last word's field.
        using files::kCardField, files::kCardLine, files::kCardName;
        if (text_at >= 0 && plain_cards && s.width == kCardField && !rec.empty()) {
            const I8 cards = static_cast<I8>(rec.size() / 4);
            const I8 last_line = support::UnitPosition(f.unit) - text_at - kCardLine * (cards - 1);
            const I8 last_words = take - 4 * (cards - 1);
            if (last_line == kCardLine ||
                (last_words >= 1 && last_words < 4 && last_line == kCardName + kCardField * last_words + 1))
                s.place = text_at + kCardName;
        }
        return finish(take);
    }
}

}  // namespace

void grec_sequential(std::string& NAME, int& NW, std::span<float> BUF, I8 maxw, int& ISTAT) {
    FileEntry& f = *input_file();
    // The common record of an unformatted file first, without the card reading's setting up.
    if (is_unformatted(f)) {
        ISTAT = 0;
        NW = 0;
        f.seq.place = -1;
        if (held_common_record(f, f.seq, NAME, NW, BUF, maxw, ISTAT)) return;
    }
    grec_cards(f, NAME, NW, BUF, maxw, ISTAT);
}

std::size_t copy_held_common_run(std::span<float> BUF, std::array<char, 8>& NAME, int& ISTAT, bool HIERARCHY_APART) {
    ISTAT = 0;
    FileEntry* in = input_file();
    if (in == nullptr || !is_unformatted(*in) || in->seq.keeps_record || !common_reading(in->seq)) return 0;
    FileEntry& f = *in;
    std::int64_t at = -1;
    const std::span<const std::byte> held = support::UnitHeldBytes(f.unit, at);
    if (held.size() < kHeldCard || at < 0) return 0;
    const I8 maxw = static_cast<I8>(BUF.size());
    // The group of the records' name, found once for the records of that name one after the other
    // while each is stored in place (no group made or changed in between).
    std::uint64_t known = 0;
    bool known_holds = false;
    I8 irec = 0;
    int status = 0;
    std::size_t used = 0, records = 0;
    HeldHead h;
    while (held.size() - used >= kHeldCard && held_head(held.data() + used, h)) {
        if (!known_holds || h.word != known) {
            if (special_card_name(h.word) || (HIERARCHY_APART && h.word == name_word("HIERARCH"))) break;
            I8 idgr = 0, nref = 0;
            find_record_group(std::string_view(h.name.data(), h.name.size()), idgr, nref, irec, status);
            if (status == kUnknownGroupType) irec = 0;
            known = h.word;
            known_holds = true;
        }
        // A status the copy takes for more than a record's, another record type, a shorter record
        // or a longer one than the buffer: left for GREC73.
        if (status < 0 || status == kPrecisionChanged || status == kEndOfSuperelement || status == kEndOfFile ||
            status == kGroupLongerThanBuffer || (irec >= 2 && irec <= 5))
            break;
        float* to = BUF.data();
        const I8 take = held_record_words(held.data() + used, held.size() - used, h, maxw, to);
        if (take == 0) break;
        // Read: stored with the place of its first number.
        const std::int64_t place = at + static_cast<std::int64_t>(used) + 4 + 8;
        int mw = static_cast<int>(take), ps = 0;
        bool in_place = false;
        PRES73(std::string_view(h.name.data(), h.name.size()), static_cast<int>(take),
               std::span<float>(to, static_cast<std::size_t>(take)), mw, place, ps, in_place);
        used += record_cards(take) * kHeldCard;
        ++records;
        NAME = h.name;
        f.seq.place = place;
        known_holds = in_place;
        if (ps < 0) {
            ISTAT = ps;
            break;
        }
    }
    if (records == 0) return 0;
    f.seq.last_record.clear();
    // The unit moved past the records read, as their reading one by one moves it.
    if (support::UnitSkipHeldRecords(f.unit, held, 24, used / kHeldCard) != 0 && ISTAT >= 0) ISTAT = -kUnformattedRead;
    return records;
}

}  // namespace kalbro::interface_file
