// Initialisation of the memory block (DSINIT), the fixed parameters (DSPARQ), the named access
// constants (DSJVAL) and the field-kind rules shared by the table descriptions.
#include <algorithm>
#include <array>
#include <new>

#include "database/database_kernel.h"
#include "support/text_handling.h"

namespace kalbro::database {

namespace {
constexpr std::array<JConstant, 70> kJTable{{
    {"JNONE", -2},  {"JNOADR", -1}, {"JPUT", 1},    {"JGET", 2},    {"JINS", 3},
    {"JREM", 4},    {"JAPP", 6},    {"JIARR", 1},   {"JRARR", 2},   {"JDARR", 3},
    {"JALLNX", 11}, {"JALLPV", 12}, {"JINIT", 21},  {"JAPPL", 22},  {"JSTOFF", 31},
    {"JSTON", 32},  {"JSTONL", 33}, {"JSTONR", 34}, {"JFORWD", 35}, {"JREVER", 36},
    {"JPF", 41},    {"JPRT", 42},   {"JPRDT", 43},  {"JPDT", 44},   {"JPT", 45},
    {"JCOMON", 51}, {"JPARAM", 52}, {"JNEW", 53},   {"JOLD", 54},   {"JNEWRW", 55},
    {"JOLDRW", 56}, {"JOLDR", 57},  {"JSCR", 58},   {"JICHCK", 61}, {"JIEUNI", 62},
    {"JIDUNI", 63}, {"JFALMD", 64}, {"JFIOMD", 65}, {"JFSWMD", 66}, {"JFIODP", 67},
    {"JFSWDP", 68}, {"JIVAR", 101}, {"JIARF", 102}, {"JIARV", 103}, {"JIARD", 104},
    {"JIKEY", 105}, {"JIAKY", 106}, {"JIAK2", 107}, {"JAVAR", 108}, {"JAARF", 109},
    {"JAARV", 110}, {"JAARD", 111}, {"JAKEY", 112}, {"JAAKY", 113}, {"JAAK2", 114},
    {"JRVAR", 115}, {"JRARF", 116}, {"JRARV", 117}, {"JRARD", 118}, {"JDVAR", 119},
    {"JDARF", 120}, {"JDARV", 121}, {"JDARD", 122}, {"JCVAF", 123}, {"JCVAV", 124},
    {"JCAFF", 125}, {"JCAVF", 126}, {"JCKEY", 127}, {"JCARD", 128}, {"JMXINT", 2147483647},
}};
}  // namespace

std::span<const JConstant> JConstantTable() { return kJTable; }

bool IsKeyKind(std::int32_t kind) {
    return kind == JIKEY || kind == JIAKY || kind == JIAK2 || kind == JAKEY || kind == JAAKY || kind == JAAK2 ||
           kind == JCKEY;
}

bool IsDynamicKind(std::int32_t kind) { return kind == JIARD || kind == JAARD || kind == JRARD || kind == JDARD; }

bool IsFixedArrayKind(std::int32_t kind) {
    return kind == JIARF || kind == JIAKY || kind == JIAK2 || kind == JAARF || kind == JAAKY || kind == JAAK2 ||
           kind == JRARF || kind == JDARF || kind == JCAFF;
}

bool IsFixedCharacterKind(std::int32_t kind) {
    return kind == JCVAF || kind == JCAFF || kind == JCAVF || kind == JCKEY;
}

bool FieldSize(std::int32_t kind, std::int32_t lafld, std::int32_t lsfld, std::int32_t& element, std::int32_t& size) {
    element = 4;
    switch (kind) {
        case JIVAR:
        case JIKEY:
        case JAVAR:
        case JAKEY:
        case JRVAR:
            size = 4;
            return true;
        case JIARF:
        case JIAKY:
        case JIAK2:
        case JAARF:
        case JAAKY:
        case JAAK2:
        case JRARF:
            size = 4 * lafld;
            return true;
        case JIARV:
        case JAARV:
        case JRARV:
        case JCVAV:
        case JCAVF:
            size = -12;
            return true;
        case JIARD:
        case JAARD:
        case JRARD:
        case JDARD:
            size = 8;
            return true;
        case JDVAR:
            element = 8;
            size = 8;
            return true;
        case JDARF:
            element = 8;
            size = 8 * lafld;
            return true;
        case JDARV:
            element = 8;
            size = -24;
            return true;
        case JCVAF:
        case JCKEY:
            size = ((lsfld - 1) / 4) * 4 + 4;
            return true;
        case JCAFF:
            size = lafld * 4 * ((lsfld - 1) / 4 + 1);
            return true;
        default:
            size = 0;
            return false;
    }
}

void DSINIT(std::int32_t mcdir, std::int32_t nbyin, std::int32_t nbyre, std::int32_t nbydp, std::int32_t idebug,
            std::int32_t iunit1, std::int32_t iunit2, std::int32_t nwords) {
    if (nbyin != 4) {
        const std::int32_t v[2] = {nbyin, 4};
        DSERRO(-21, "DSINIT", v);
    }
    if (nbyre != 4) {
        const std::int32_t v[2] = {nbyre, 4};
        DSERRO(-22, "DSINIT", v);
    }
    if (nbydp != 8) {
        const std::int32_t v[2] = {nbydp, 8};
        DSERRO(-23, "DSINIT", v);
    }
    if (mcdir < 1) {
        const std::int32_t v[1] = {mcdir};
        DSERRO(-24, "DSINIT", v);
    }
    std::int32_t pages = 0;
    if (nwords <= 0) {
        nwords = kDefaultWords;
        pages = kDefaultWords / kPageWords;
    } else {
        pages = nwords / kPageWords;
    }
    const std::int64_t required = 4LL * pages + 154 + 31LL * mcdir;
    if (required > nwords) {
        const std::int32_t v[3] = {mcdir, static_cast<std::int32_t>(std::min<std::int64_t>(required, kMaxInt)), nwords};
        DSERRO(-25, "DSINIT", v);
    }

    // A new block: everything of an earlier initialisation is dropped.
    const std::string stamp = Kernel().fixedStamp;
    const std::string dumpName = Kernel().dumpName;
    KernelReset();
    DatabaseKernel& k = Kernel();
    k.fixedStamp = stamp;
    k.dumpName = dumpName;
    try {
        k.words.assign(static_cast<std::size_t>(nwords));
    } catch (const std::bad_alloc&) {
        k.words.clear();
        k.sizia = 0;
        gBlock = BlockView{};
        const std::int32_t v[1] = {nwords};
        DSERRO(-10, "DSINIT", v);
        InternalStop();
    }
    k.sizia = nwords;
    gBlock = BlockView{k.words.data(), nwords};
    k.slotGuards.assign(static_cast<std::size_t>(mcdir) + 1, SlotGuard{});

    const std::int32_t p = pages;
    const std::int32_t m = mcdir;
    SetWord(kSIZIA, nwords);
    SetWord(kMXPAG, p);
    SetWord(kALPAGBase, 49);
    SetWord(kFXPAGBase, 49 + p);
    SetWord(kCDPAGBase, 49 + 2 * p);
    SetWord(kTMPAGBase, 49 + 3 * p);
    SetWord(kTIMEC, 1);
    k.newestFrame = -1;
    SetWord(kICHCK, std::clamp(idebug, 1, 5));
    SetWord(kIEUNI, iunit1);
    SetWord(kIDUNI, iunit2);
    SetWord(kMCDIR, m);
    for (std::int32_t w = kOFDCT; w <= kOFCMA; ++w) SetWord(w, kUndefined);
    const std::int32_t slotBase = 4 * p + 53;
    for (std::int32_t c = 1; c <= 7; ++c) SetWord(kSlotColumnBase + c, slotBase + (c - 1) * m);
    for (std::int32_t c = 8; c <= 12; ++c) SetWord(kSlotColumnBase + c, slotBase + (c + 18) * m);
    SetWord(kUnitTableBase, 4 * p + 54 + 31 * m);
    // Page table, slot table and unit table are already zero.

    const std::int32_t frames = (4 * p + 152 + 31 * m) / kPageWords + 1;
    std::int64_t position = 0;
    std::int32_t status = 0;
    DSIPAL(1, frames, -(m + 1), 1, 0, position, status);
    if (status != 0 || position != 1) {
        DSERRO(-2, "DSINIT", {});
    }
}

void DSPARQ(std::int32_t& ivers, std::int32_t& nbyin, std::int32_t& nbyre, std::int32_t& nbydp, std::int32_t& ltext,
            std::int32_t& npgmin, std::int32_t& lnpag) {
    ivers = kVersion;
    nbyin = 4;
    nbyre = 4;
    nbydp = 8;
    ltext = 80;
    const std::int32_t pages = Kernel().sizia > 0 ? Word(kMXPAG) : 0;
    npgmin = std::max(kMinReportedPages, pages);
    lnpag = kPageWords;
}

void DSJVAL(std::string_view name, std::int32_t& value) {
    const std::string wanted(support::TrimBlankRight(name));
    for (const JConstant& c : kJTable) {
        if (c.name == wanted) {
            value = c.value;
            return;
        }
    }
    value = 0;
}

}  // namespace kalbro::database
