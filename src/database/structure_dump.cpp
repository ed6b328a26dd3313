// Structure dump of the memory block (DSDUMP): the fixed parameters, the control table, the
// pages, the open directories and, per directory, its control block, tables, fields, record
// access table, the walk over its word space, the deleted-area list and the names.
//
// The dump is written before a fatal stop, so it never stops the program itself: it reads the
// block only through PeekWord (0 outside the block), takes each directory's positions from the
// slot table without switching the current directory, and never leaves the used word range.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/database_kernel.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::database {

namespace {
// The width is a minimum: a value that needs more characters pushes the rest of its row to the
// right and is not cut. A 64-bit value needs at most 20 characters and the widest column used here
// is 14, so the 32-byte buffer is large enough.
std::string Num(std::int64_t value, int width = 12) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(value));
    return buffer;
}

// Pads on the left with the same default width as Num, so a heading ends above the last digit of
// its column. Text longer than the width is kept whole.
std::string Col(std::string_view text, std::size_t width = 12) {
    std::string s(text);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void Title(std::vector<std::string>& out, std::string_view title) {
    out.emplace_back("");
    out.emplace_back(" " + std::string(title));
    out.emplace_back(" " + std::string(title.size(), '-'));
}

// The resize both pads and cuts: after the three leading blanks a label has room for nine
// characters, and the equals signs line up whatever its length.
void Labelled(std::vector<std::string>& out, std::string_view label, std::int64_t value) {
    std::string line = "   " + std::string(label);
    line.resize(12, ' ');
    out.push_back(line + " = " + Num(value));
}

// Unpacks four characters per word, highest byte first, so 0x41422020 gives "AB" once the trailing
// blanks are trimmed. The top bit of a byte is dropped and a control character becomes a blank, so
// a damaged word cannot break the line layout. Words outside the block read as 0 and therefore
// come out as blanks.
std::string PeekText(std::int64_t position, std::int32_t words) {
    std::string text(static_cast<std::size_t>(4 * words), ' ');
    for (std::int32_t i = 0; i < words; ++i) {
        const auto value = static_cast<std::uint32_t>(PeekWord(position + i));
        for (int j = 0; j < 4; ++j) {
            const char c = static_cast<char>((value >> (8 * (3 - j))) & 0x7fu);
            text[static_cast<std::size_t>(4 * i + j)] = (c >= 32 && c < 127) ? c : ' ';
        }
    }
    return std::string(support::TrimBlankRight(text));
}

// Two reads: the word at kSlotColumnBase + column holds the start of that column, and the slot
// number is added to it. With a column start of 500, slot 3 is read from word 503. Slots count
// from 1, so the word at the start itself belongs to no slot.
std::int32_t SlotPeek(SlotColumn column, std::int32_t slot) {
    return PeekWord(static_cast<std::int64_t>(PeekWord(kSlotColumnBase + column)) + slot);
}

// Positions of a directory's control data, taken from its slot.
struct Layout {
    std::int32_t slot = 0;
    // tab, fld and rca are bases for numbers counted from 1: table t begins at tab + 29 * t, field
    // f at fld + 31 * f. dba and cma are indexed from page 0. The positions are 64-bit so that
    // damaged counts cannot overflow the products in LayoutOf.
    std::int64_t e = 0, tab = 0, fld = 0, rca = 0, dba = 0, cma = 0;
    std::int32_t mxtab = 0, mxfld = 0, szpav = 0;
};

// Derives the positions by arithmetic from the two counts at the start of the control block;
// nothing is checked until LayoutSound. Example with e = 1000, 2 tables, 3 fields and 4 pages:
// table 1 starts at 1030, field 1 at 1088, the record access entry of table 1 at 1181, dba is 1201
// and cma is 1205.
Layout LayoutOf(std::int32_t slot) {
    Layout l;
    l.slot = slot;
    l.e = SlotPeek(kCMDIR, slot);
    l.mxtab = PeekWord(l.e);
    l.mxfld = PeekWord(l.e + 1);
    const std::int32_t msdir = SlotPeek(kSLMSDIR, slot);
    // Number of pages needed for msdir words, rounded up: one word needs one page, and a full page
    // still needs one. A count of zero or less gives no pages, which ends the walks in
    // SectionVirtual and SectionDeleted at once.
    l.szpav = msdir > 0 ? (msdir - 1) / kPageWords + 1 : 0;
    l.tab = l.e + 1;
    // The control block has 30 words, e to e + 29, and the parts follow without gaps. The
    // constants -1, 21 and 10 in these lines correct for the bases that count from 1, so a changed
    // entry size has to be changed here and in the section functions together.
    l.fld = l.e + 29LL * l.mxtab - 1;
    l.rca = l.fld + 31LL * l.mxfld + 21;
    l.dba = l.rca + 10LL * l.mxtab + 10;
    l.cma = l.dba + l.szpav;
    return l;
}

// The counts are tested first because the other positions depend on them. The span runs from the
// first control word to the last entry of cma; in the example at LayoutOf that is 1205 - 1000 + 4
// = 209 words.
bool LayoutSound(const Layout& l) {
    return l.e >= 1 && l.mxtab >= 1 && l.mxfld >= 1 && InsideBlock(l.e, l.cma - l.e + l.szpav);
}

void SectionGlobal(std::vector<std::string>& out) {
    Title(out, "DATA STRUCTURE SYSTEM (DS)");
    Title(out, "FORTRAN PARAMETERS");
    // These values are literals and are not read from the block, so a changed limit or entry size
    // must be changed here too. WWTAB, WWFLD and WWRCA are the steps 29, 31 and 10 that LayoutOf
    // uses.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 25> kParameters{{
        {"JMXINT", 2147483647}, {"JNBYIN", 4},    {"JNBYRE", 4},       {"JNBYDP", 8},       {"JNALLO", 2},
        {"JNGBTS", 3},          {"JMXCKY", 80},   {"JCODEW", -13579},  {"JDSVNO", 941101},  {"JMXPAG", 512},
        {"JLNPAG", 4096},       {"JLNFRC", 4096}, {"JSIZIA", 2097152}, {"JSIZRA", 2097152}, {"JSIZDA", 1048576},
        {"MTDIR", 80},          {"WDBCT", 28},    {"WDBDR", 23},       {"WCBCT", 48},       {"WDDCT", 30},
        {"WWTAB", 29},          {"WWFLD", 31},    {"WWRCA", 10},       {"WWHED", 5},        {"WWTAL", 1},
    }};
    for (const auto& [label, value] : kParameters) Labelled(out, label, value);
    Title(out, "COMMON BLOCK CONTROL TABLE");
    // The number beside a label is the position of its word in the block, not a value; PeekWord
    // fetches the value when the line is built.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 19> kControl{{
        {"SIZIA", 1},  {"MXPAG", 2},  {"NOPAG", 3},  {"RBPAG", 4},  {"ACPAG", 5},  {"FLPAG", 6},  {"TIMEC", 11},
        {"ICHCK", 12}, {"IEUNI", 13}, {"IDUNI", 14}, {"MCDIR", 27}, {"NODIR", 28}, {"CCDIR", 29}, {"OFDCT", 30},
        {"OFTAB", 31}, {"OFFLD", 32}, {"OFRCA", 33}, {"OFDBA", 34}, {"OFCMA", 35},
    }};
    for (const auto& [label, position] : kControl) Labelled(out, label, PeekWord(position));

    Title(out, "PAGES IN COMMON BLOCK");
    out.push_back(Col("IDPAG") + Col("ALPAG") + Col("", 14) + Col("CDPAG") + Col("", 8) + Col("FXPAG") + Col("TMPAG"));
    const std::int32_t mxpag = PeekWord(kMXPAG);
    const std::int32_t mcdir = PeekWord(kMCDIR);
    // Pages count from 0 while the column start lies one word before the first entry, hence the +
    // 1.
    auto vec = [](std::int32_t column, std::int32_t page) {
        return PeekWord(static_cast<std::int64_t>(PeekWord(kALPAGBase + column)) + page + 1);
    };
    for (std::int32_t p = 0; p < mxpag; ++p) {
        // The sign of the owner selects the kind. With mcdir = 10, an owner of 7 is data, -11 is
        // the common administration, -3 is the administration of slot 3 if that slot is in use and
        // scratch otherwise, and 0 is a free page. The limit against mcdir comes before SlotPeek
        // so that no slot beyond the table is looked up.
        const std::int32_t owner = vec(kALPAG, p);
        std::string kind;
        if (owner > 0) {
            kind = "DATA";
        } else if (owner == -(mcdir + 1)) {
            kind = "ADM. COMMON";
        } else if (owner < 0 && -owner <= mcdir && SlotPeek(kIDDIR, -owner) != 0) {
            kind = "ADM. ICDIR=" + std::to_string(-owner);
        } else if (owner < 0) {
            kind = "SCRATCH";
        } else {
            kind = "FREE";
        }
        const std::int32_t state = vec(kCDPAG, p);
        // States other than 1 and -1 are shown as FREE; the number printed beside the text still
        // tells an unexpected value from a real 0.
        const char* stateText = state == 1 ? "CLEAN" : (state == -1 ? "DIRTY" : "FREE");
        out.push_back(Num(p) + Num(owner) + Col(kind, 14) + Num(state) + Col(stateText, 8) + Num(vec(kFXPAG, p)) +
                      Num(vec(kTMPAG, p)));
    }

    Title(out, "DIRECTORIES IN COMMON BLOCK");
    out.push_back(Col("ICDIR") + Col("UNDIR") + Col("IDDIR") + Col("CMDIR") + Col("DBDIR") + Col("SZDDT") +
                  Col("SZPAV") + Col("MSDIR") + "  TXDIR");
    const std::int32_t open = PeekWord(kNODIR);
    std::int32_t seen = 0;
    // Used slots need not be adjacent, so empty ones are skipped without being counted. The loop
    // ends when the recorded number of open directories has been found or the slot table is
    // exhausted, whichever comes first.
    for (std::int32_t s = 1; s <= mcdir && seen < open; ++s) {
        if (SlotPeek(kIDDIR, s) == 0) continue;
        ++seen;
        const std::int32_t msdir = SlotPeek(kSLMSDIR, s);
        out.push_back(Num(s) + Num(SlotPeek(kUNDIR, s)) + Num(SlotPeek(kIDDIR, s)) + Num(SlotPeek(kCMDIR, s)) +
                      Num(SlotPeek(kDBDIR, s)) + Num(SlotPeek(kSZDDT, s)) +
                      Num(msdir > 0 ? (msdir - 1) / kPageWords + 1 : 0) + Num(msdir) + "  " +
                      PeekText(static_cast<std::int64_t>(PeekWord(kSlotColumnBase + kTXDIR)) + 20LL * (s - 1) + 1, 20));
    }
}

void SectionDirectory(const Layout& l, std::vector<std::string>& out) {
    Title(out, "DIRECTORY");
    const std::int32_t s = l.slot;
    Labelled(out, "ICDIR", s);
    Labelled(out, "UNDIR", SlotPeek(kUNDIR, s));
    Labelled(out, "IDDIR", SlotPeek(kIDDIR, s));
    Labelled(out, "DOSTA", SlotPeek(kDOSTA, s));
    Labelled(out, "XXUNI", SlotPeek(kXXUNI, s));
    Labelled(out, "PMDIR", SlotPeek(kPMDIR, s));
    Labelled(out, "NEDIR", SlotPeek(kNEDIR, s));
    Labelled(out, "CMDIR", SlotPeek(kCMDIR, s));
    Labelled(out, "DBDIR", SlotPeek(kDBDIR, s));
    Labelled(out, "SZDDT", SlotPeek(kSZDDT, s));
    Labelled(out, "MSDIR", SlotPeek(kSLMSDIR, s));
    Labelled(out, "LSTRC", SlotPeek(kLSTRC, s));
    out.push_back("   TXDIR        = " +
                  PeekText(static_cast<std::int64_t>(PeekWord(kSlotColumnBase + kTXDIR)) + 20LL * (s - 1) + 1, 20));
    out.push_back("   ITIME        = " + PeekText(l.e + 10, 5));
    out.push_back("   CTIME        = " + PeekText(l.e + 15, 5));
    out.push_back("   WTIME        = " + PeekText(l.e + 20, 5));
    out.push_back("   RTIME        = " + PeekText(l.e + 25, 5));
    static constexpr std::array<std::string_view, 10> kWords{"MXTAB", "MXFLD", "IDTBC", "IDFLC", "SZDIR",
                                                             "IADEL", "SDDIR", "NDDIR", "MXDEL", "SZMIN"};
    // The entries are numbers counted from 1 that select both the label in kWords and the control
    // word at l.e + k - 1, so a label and its value stay paired whatever the printing order. The
    // entry 7, for example, prints SDDIR from l.e + 6.
    static constexpr std::array<int, 10> kOrder{1, 2, 3, 4, 5, 7, 8, 10, 9, 6};
    // Order of the labels: MXTAB MXFLD IDTBC IDFLC SZDIR SDDIR NDDIR SZMIN MXDEL IADEL.
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const int k = kOrder[i];
        Labelled(out, kWords[static_cast<std::size_t>(k - 1)], PeekWord(l.e + k - 1));
    }
}

void SectionTables(const Layout& l, std::vector<std::string>& out) {
    Title(out, "TABLES TABLE");
    out.push_back(Col("IDTAB") + "  NMTAB           " + Col("INIST") + Col("ICODE") + Col("ILTAB") + Col("IFFLD") +
                  Col("IVFLD") + Col("NOKEY") + Col("IFKEY"));
    for (std::int32_t t = 1; t <= l.mxtab; ++t) {
        const std::int64_t b = l.tab + 29LL * t;
        // The second word of the entry is the table code; 0 marks a table number that is not in
        // use. The same test selects the tables in the record access and name sections.
        if (PeekWord(b + 1) == 0) continue;
        std::string name = PeekText(b + 7, 4);
        // PeekText has trimmed the trailing blanks, so the name is padded back to its 16
        // characters to keep the number columns in place.
        name.resize(16, ' ');
        out.push_back(Num(t) + "  " + name + Num(PeekWord(b)) + Num(PeekWord(b + 1)) + Num(PeekWord(b + 2)) +
                      Num(PeekWord(b + 3)) + Num(PeekWord(b + 4)) + Num(PeekWord(b + 5)) + Num(PeekWord(b + 6)));
    }
}

void SectionFields(const Layout& l, std::vector<std::string>& out) {
    Title(out, "FIELDS TABLE");
    out.push_back(Col("IDFLD") + "  NMFLD           " + Col("KDFLD") + Col("IOFLD") + Col("IPFLD") + Col("INFLD") +
                  Col("IDTBF") + Col("LAFLD") + Col("LSFLD") + Col("IKTAB") + Col("LBLCK"));
    for (std::int32_t f = 1; f <= l.mxfld; ++f) {
        const std::int64_t b = l.fld + 31LL * f;
        if (PeekWord(b) == 0) continue;
        std::string name = PeekText(b + 9, 4);
        name.resize(16, ' ');
        std::string line = Num(f) + "  " + name;
        // An entry of 31 words holds nine numbers, the name in four words from b + 9 and the
        // description in 18 words from b + 13.
        for (int k = 0; k < 9; ++k) line += Num(PeekWord(b + k));
        out.push_back(line);
    }
}

void SectionRecordAccess(const Layout& l, std::vector<std::string>& out) {
    Title(out, "RECORD ACCESS TABLE");
    out.push_back(Col("IDTAB") + "  NMTAB           " + Col("NOREC") + Col("IAFST") + Col("IALST") + Col("SZREC") +
                  Col("NDREC") + Col("NAREC"));
    for (std::int32_t t = 1; t <= l.mxtab; ++t) {
        const std::int64_t b = l.tab + 29LL * t;
        if (PeekWord(b + 1) == 0) continue;
        const std::int64_t r = l.rca + 10LL * t;
        std::string name = PeekText(b + 7, 4);
        name.resize(16, ' ');
        std::string line = Num(t) + "  " + name;
        // The ten words of an entry are spread over two lists: the first six here, the last four
        // in the key information below. Whether a table is listed still depends on its code in the
        // tables table, not on this entry.
        for (int k = 0; k < 6; ++k) line += Num(PeekWord(r + k));
        out.push_back(line);
    }
    Title(out, "RECORD ACCESS TABLE  -  KEY INFORMATION");
    out.push_back(Col("IDTAB") + "  NMTAB           " + Col("ISKEY") + Col("NLEVL") + Col("IATBL") + Col("IATB2"));
    for (std::int32_t t = 1; t <= l.mxtab; ++t) {
        const std::int64_t b = l.tab + 29LL * t;
        if (PeekWord(b + 1) == 0) continue;
        const std::int64_t r = l.rca + 10LL * t;
        std::string name = PeekText(b + 7, 4);
        name.resize(16, ' ');
        std::string line = Num(t) + "  " + name;
        for (int k = 6; k < 10; ++k) line += Num(PeekWord(r + k));
        out.push_back(line);
    }
}

std::string TableName(const Layout& l, std::int32_t t) {
    // The number comes from a word stored in a data area, which may be damaged. A number outside
    // the table range gives an empty name instead of a read at an unrelated position.
    if (t < 1 || t > l.mxtab) return "";
    return PeekText(l.tab + 29LL * t + 7, 4);
}

// Walks the word space from index 0, going from one area to the next by the length stored in its
// head. An area has five head words (head address, previous, next, table, length) and repeats the
// head address in its last word, so the smallest length is 6. Errors are added to the row and do
// not end the walk.
void SectionVirtual(const Layout& l, std::vector<std::string>& out) {
    Title(out, "VIRTUAL DATA ARRAY");
    out.push_back(Col("VIRTUAL INDEX", 14) + Col("IARR INDEX") + Col("ADDRESS") + Col("G", 3) +
                  Col("ALLOC. LENGTH", 14) + "  TABLE           " + Col("PREV. ADDRESS", 14) + Col("NEXT ADDRESS", 14) +
                  "  ERROR TEXT");
    const std::int64_t used = PeekWord(l.e + 4);
    std::int64_t x = 0;
    std::int64_t rows = 0;
    while (x < used && x >= 0 && rows < 1000000) {
        const std::int64_t v = x / kPageWords;
        if (v >= l.szpav) break;
        const std::int32_t mapped = PeekWord(l.cma + v);
        // A page that is not in the block cannot be read, so the walk goes on at the first word of
        // the next page.
        if (mapped == kUndefined || mapped < 1) {
            x = (v + 1) * kPageWords;
            continue;
        }
        const std::int64_t position = mapped + x % kPageWords;
        const std::int32_t head = PeekWord(position);
        const std::int32_t length = PeekWord(position + 4);
        std::string error;
        // A head is 8 times the area's own index plus a remainder from 0 to 7, with either sign.
        // At x = 100 a head of 803 or -803 is right, and 3 goes to column G. INT32_MIN is tested
        // first because its absolute value does not fit the type.
        if (head == INT32_MIN || std::abs(head) / 8 != x) error += " HEAD-ADR";
        const bool badLength = length < 6;
        if (badLength) error += " ALLO-LEN";
        // The last word is looked up only with a usable length, since otherwise its position would
        // mean nothing.
        if (!badLength && PeekWord(position + length - 1) != head) error += " TAIL-ADR";
        std::string table = TableName(l, PeekWord(position + 3));
        table.resize(16, ' ');
        out.push_back(Num(x, 14) + Num(position) + Num(head) + Num(head == INT32_MIN ? 0 : std::abs(head) % 8, 3) +
                      Num(length, 14) + "  " + table + Num(PeekWord(position + 1), 14) +
                      Num(PeekWord(position + 2), 14) + "  " + error);
        ++rows;
        // A length below 6 could leave the walk standing still or send it backwards. Moving to the
        // next page keeps x growing, so the loop comes to an end.
        if (badLength) {
            x = (v + 1) * kPageWords;  // the walk of this page stops here
        } else {
            x += length;
        }
    }
}

void SectionDeleted(const Layout& l, std::vector<std::string>& out) {
    Title(out, "DELETED AREA LIST");
    const std::int32_t first = PeekWord(l.e + 5);
    Labelled(out, "IADEL", first);
    Labelled(out, "SDDIR", PeekWord(l.e + 6));
    Labelled(out, "NDDIR", PeekWord(l.e + 7));
    Labelled(out, "MXDEL", PeekWord(l.e + 8));
    out.push_back(Col("HEAD ADDRESS", 14) + Col("PREC. ADDRESS", 14) + Col("SUCC. ADDRESS", 14) +
                  Col("TABLE IDENT.", 14) + Col("ALLOC. LENGTH", 14) + Col("TAIL ADDRESS", 14) + "  ERROR TEXT");
    std::int32_t address = first;
    // One entry more than the recorded count is allowed, so a chain that is longer than its count
    // shows up as an extra row while a damaged chain still ends.
    const std::int64_t limit = static_cast<std::int64_t>(std::max(PeekWord(l.e + 7), 0)) + 1;
    for (std::int64_t n = 0; n < limit && address > 0; ++n) {
        // An address is 8 times the word index plus a remainder, so dividing by 32768 gives the
        // page for pages of 4096 words. Address 40003 has word index 5000, which is word 904 of
        // page 1.
        const std::int64_t v = address / 32768;
        if (v >= l.szpav) break;
        const std::int32_t mapped = PeekWord(l.cma + v);
        // Unlike the walk in SectionVirtual, this one must stop at a page that is not in the
        // block: the link to the next area lies in that page.
        if (mapped == kUndefined || mapped < 1) break;
        const std::int64_t position = mapped + (address / 8) % kPageWords;
        const std::int32_t head = PeekWord(position);
        const std::int32_t length = PeekWord(position + 4);
        std::string error;
        // Areas on this list carry their address with a negative sign, so address 40003 must show
        // the head -40003.
        if (head != -address) error += " HEAD-ADR";
        if (length < 6) error += " ALLO-LEN";
        const std::int32_t tail = length >= 6 ? PeekWord(position + length - 1) : 0;
        if (length >= 6 && tail != head) error += " TAIL-ADR";
        out.push_back(Num(head, 14) + Num(PeekWord(position + 1), 14) + Num(PeekWord(position + 2), 14) +
                      Num(PeekWord(position + 3), 14) + Num(length, 14) + Num(tail, 14) + "  " + error);
        // The row is printed before the loop ends, so the damaged entry itself is visible. Its
        // successor link is not followed.
        if (length < 6) break;
        address = PeekWord(position + 2);
        // A chain that leads back to its first entry is printed once round.
        if (address == first) break;
    }
}

void SectionNames(const Layout& l, std::vector<std::string>& out) {
    Title(out, "NAME and DESCRIPTION");
    for (std::int32_t t = 1; t <= l.mxtab; ++t) {
        const std::int64_t b = l.tab + 29LL * t;
        if (PeekWord(b + 1) == 0) continue;
        std::string name = PeekText(b + 7, 4);
        name.resize(16, ' ');
        out.push_back("   NMTAB = " + name + "  TXTAB = " + PeekText(b + 11, 18));
    }
    for (std::int32_t f = 1; f <= l.mxfld; ++f) {
        const std::int64_t b = l.fld + 31LL * f;
        if (PeekWord(b) == 0) continue;
        std::string name = PeekText(b + 9, 4);
        name.resize(16, ' ');
        out.push_back("   NMFLD = " + name + "  TXFLD = " + PeekText(b + 13, 18));
    }
}

void DirectorySection(const Layout& l, std::int32_t section, std::vector<std::string>& out) {
    // Tested before any section is chosen, because the sections loop up to the table and field
    // counts and would print nonsense, at great length, from damaged ones.
    if (!LayoutSound(l)) {
        out.emplace_back(" DIRECTORY IN SLOT " + std::to_string(l.slot) + " HAS NO SOUND CONTROL DATA");
        return;
    }
    switch (section) {
        case 2:
            SectionDirectory(l, out);
            break;
        case 3:
            SectionTables(l, out);
            break;
        case 4:
            SectionFields(l, out);
            break;
        case 5:
            SectionRecordAccess(l, out);
            break;
        case 6:
            SectionVirtual(l, out);
            break;
        case 7:
            SectionDeleted(l, out);
            break;
        case 8:
            SectionNames(l, out);
            break;
        default:
            break;
    }
}

// Searches from the highest unit downwards and returns 0 if none is free. The unit is not
// reserved: it counts as free until the caller has opened it.
int FreeUnit() {
    for (int unit = support::kLastUnit; unit >= support::kFirstUnit; --unit) {
        if (unit != support::kStandardInputUnit && unit != support::kStandardOutputUnit &&
            !support::UnitIsConnected(unit)) {
            return unit;
        }
    }
    return 0;
}
}  // namespace

// Section 1 gives the global part, a higher number gives that section for the current directory,
// and 0 or less gives the global part followed by all open directories. Without a memory block
// (sizia is 0) no lines are added.
void DumpSections(std::int32_t section, std::vector<std::string>& lines) {
    if (Kernel().sizia == 0) return;
    if (section == 1 || section <= 0) SectionGlobal(lines);
    if (section > 1) {
        const std::int32_t slot = PeekWord(kCCDIR);
        if (slot >= 1) DirectorySection(LayoutOf(slot), section, lines);
        return;
    }
    if (section == 1) return;
    const std::int32_t mcdir = PeekWord(kMCDIR);
    const std::int32_t open = PeekWord(kNODIR);
    std::int32_t seen = 0;
    for (std::int32_t s = 1; s <= mcdir && seen < open; ++s) {
        if (SlotPeek(kIDDIR, s) == 0) continue;
        ++seen;
        const Layout l = LayoutOf(s);
        // Section 7, the deleted-area list, is left out of the full dump and appears only when it
        // is asked for by number.
        for (std::int32_t k : {2, 3, 4, 5, 6, 8}) DirectorySection(l, k, lines);
    }
}

// A positive unit writes to a new file of its own, a negative one writes to the unit with the sign
// removed, and 0 writes nothing. The lines are collected before any unit is opened, so no output
// is mixed with reading the block.
void DSDUMP(std::int32_t unit, std::int32_t section) {
    std::vector<std::string> lines;
    try {
        DumpSections(section, lines);
    } catch (const std::bad_alloc&) {
        // Running out of memory drops the collected lines instead of passing the exception on to a
        // caller that is already stopping.
        lines.clear();
    }
    int target = unit < 0 ? -unit : 0;
    bool own = false;
    if (unit > 0) {
        // The unit given is the message log's: the dump file gets a free unit of its own.
        target = FreeUnit();
        // Having no free unit is treated like a failed open, so both leave by the same path,
        // without a dump and without an error to the caller.
        int st = target == 0 ? 1 : 0;
        if (st == 0) support::UTOPEN(target, "", Kernel().dumpName, ".dmp", "NEW", "FORMATTED", st);
        if (st != 0) {
            int ignored = 0;
            if (target != 0) support::UTCLOS(target, ignored);
            return;
        }
        own = true;
    }
    if (target == 0) return;
    for (const std::string& line : lines) {
        if (support::UnitWriteLine(target, line) != 0) {
            support::UnitWriteLine(target, "%DS--------INFORMATION");
            support::UnitWriteLine(target, "Failed to write to DSDUMP file");
            break;
        }
    }
    if (own) {
        // Only a unit opened here is closed. A unit passed in by the caller stays open and is
        // flushed, so that the lines are written out before the program stops.
        int ignored = 0;
        support::UTCLOS(target, ignored);
    } else {
        support::UnitFlush(target);
    }
}

}  // namespace kalbro::database
