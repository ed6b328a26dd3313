// Derivation of the stored SN-curve parameters and the four installers of the library.
#include "environment/sn_library.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "database/database_records.h"
#include "support/fixed_text.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::environment {

using namespace kalbro::database;

LibraryCurve ComposeIntercept(const InterceptCurve& curve, InterceptSet set) {
    LibraryCurve out;
    out.name = curve.name;
    out.text = curve.text;
    out.type = curve.type;
    // From MPa to N/m^2: log10 of 10^6 per unit of slope.
    const float loga0 = curve.a0 + 6.0f * curve.m0;
    const float s0 = std::pow(10.0f, (loga0 - curve.logn0) / curve.m0);
    out.par = {curve.m0, s0, curve.logn0, loga0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (set == InterceptSet::kFlagged) {
        const float loga1 = curve.a1 + 6.0f * curve.m1;
        out.par[4] = curve.m1;
        out.par[6] = loga1;
        out.par[7] = loga1;
        out.option = curve.option == 'F' ? kAlignedWithFirst : kArbitraryTail;
    } else if (curve.m1 > 0.0f) {
        out.par[4] = curve.m1;
        out.par[7] = curve.a1 + 6.0f * curve.m1;
        out.option = kArbitraryTail;
        out.thi = {curve.tref, curve.tlim, curve.k};
    } else {
        out.option = kHorizontalTail;
        out.thi = {curve.tref, curve.tlim, curve.k};
    }
    return out;
}

LibraryCurve ComposePoint(const PointCurve& curve) {
    LibraryCurve out;
    out.name = curve.name;
    out.text = curve.text;
    out.type = curve.type;
    const float loga0 = curve.logn0 + curve.m0 * std::log10(curve.s0);
    out.par = {curve.m0, curve.s0, curve.logn0, loga0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (curve.m1 == 0.0f) {
        out.option = kHorizontalTail;
    } else {
        out.par[4] = curve.m1;
        if (curve.logn0 > curve.logn1) {
            // The second segment continues the first.
            out.par[7] = loga0;
            out.option = kAlignedWithFirst;
        } else {
            out.par[7] = curve.logn1 + curve.m1 * std::log10(curve.s1);
            out.option = kArbitraryTail;
        }
    }
    out.thi = {curve.tref, curve.tlim, curve.k};
    out.slk = curve.slk;
    return out;
}

namespace {

// How an installer words its two warnings.
enum class WarningStyle { kCCurves, kLedger, kOneLine };

struct SncFields {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, par = 0, opt = 0, thi = 0, uts = 0, slk = 0;
    bool hasSlk = false;
};

// Identifiers of the SNC fields, looked up at every call: a model made earlier in the same run
// may have another layout.
bool LookUpSncFields(SncFields& f) {
    if (LookUpFields({{"SNC.NAM", &f.nam},
                      {"SNC.TXT", &f.txt},
                      {"SNC.TYP", &f.typ},
                      {"SNC.PAR", &f.par},
                      {"SNC.OPT", &f.opt},
                      {"SNC.THI", &f.thi},
                      {"SNC.UTS", &f.uts}},
                     f.table) != 0)
        return false;
    std::int32_t slkTable = 0;
    f.hasSlk = LookUpField("SNC.SLK", slkTable, f.slk) && slkTable == f.table;
    return true;
}

void WarnExists(WarningStyle style, std::string_view name, std::string_view type) {
    const std::string_view name8 = name.substr(0, std::min<std::size_t>(name.size(), 8));
    switch (style) {
        case WarningStyle::kCCurves:
            support::MSGPUT("SN-curve $$$$$$$$ already exists");
            support::MSGITX(name8);
            support::MSGPUT("of type:");
            support::MSGADD(1, support::TrimBlankRight(type));
            break;
        case WarningStyle::kLedger:
            support::MSGPUT("SN-curve $$$$$$$$$$$$ already exists");
            support::MSGITX(name8);
            support::MSGPUT("of type: $$$$$$$$$$$$$$$$");
            support::MSGITX(support::TrimBlankRight(type));
            break;
        case WarningStyle::kOneLine:
            support::MSGPUT("SN-curve");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, "already exists of type:");
            support::MSGADD(1, support::TrimBlankRight(type));
            break;
    }
    support::MSGUSE(2);
}

void WarnCannotCreate(WarningStyle style, std::string_view name, std::int32_t status) {
    const std::string_view name8 = name.substr(0, std::min<std::size_t>(name.size(), 8));
    switch (style) {
        case WarningStyle::kCCurves:
            support::MSGPUT("Cannot establish SN-curve $$$$$$$$");
            support::MSGITX(name8);
            support::MSGADD(1, "status");
            support::MSGAIN(1, status);
            break;
        case WarningStyle::kLedger:
            support::MSGPUT("Cannot establish SN-curve $$$$$$$$$$$$$$$ status $$$$$$$$");
            support::MSGITX(name8);
            support::MSGIIN(status);
            break;
        case WarningStyle::kOneLine:
            support::MSGPUT("Cannot establish SN-curve");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, "status");
            support::MSGAIN(1, status);
            break;
    }
    support::MSGUSE(2);
}

// Writes one composed curve; false (after the warning) when the installer must stop.
bool WriteCurve(const SncFields& f, const LibraryCurve& curve, WarningStyle style) {
    std::string name = support::PadBlank(curve.name, 16);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(f.table, f.nam, name, position, record);
    if (record != JNOADR) {
        std::string type(72, ' ');
        std::int32_t length = 72;
        DSCHR1(JGET, f.table, record, f.typ, type, length);
        WarnExists(style, curve.name, type);
        return false;
    }
    std::int32_t status = 0;
    DSRECN(f.table, record, status);
    if (status != 0 || record == JNOADR) {
        WarnCannotCreate(style, curve.name, status);
        return false;
    }
    std::int32_t length = 16;
    DSCHR1(JPUT, f.table, record, f.nam, name, length);
    std::string text = support::PadBlank(curve.text, 72);
    length = 72;
    DSCHR1(JPUT, f.table, record, f.txt, text, length);
    std::string type = support::PadBlank(curve.type, 72);
    length = 72;
    DSCHR1(JPUT, f.table, record, f.typ, type, length);
    std::string options = support::PadBlank(curve.option, 20) + support::PadBlank(kAlignedWithSecond, 20);
    std::int32_t stored = 2, elementLength = 20;
    DSCAR1(JPUT, f.table, record, f.opt, TextArray{options, 20}, 2, stored, elementLength);
    std::array<float, 10> par = curve.par;
    stored = 10;
    DSRAR1(JPUT, f.table, record, f.par, par, 10, stored);
    std::array<float, 3> thi = curve.thi;
    stored = 3;
    DSRAR1(JPUT, f.table, record, f.thi, thi, 3, stored);
    if (f.hasSlk) {
        float slk = curve.slk;
        DSREA1(JPUT, f.table, record, f.slk, slk);
    }
    return true;
}

template <typename Compose>
void InstallSet(std::size_t count, Compose compose, WarningStyle style, std::int32_t& status) {
    SncFields fields;
    if (!LookUpSncFields(fields)) {
        status = -1;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!WriteCurve(fields, compose(i), style)) {
            status = -1;
            return;
        }
    }
    status = 0;
}

}  // namespace

void EFSNCC(std::int32_t& status) {
    const auto curves = CCurves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposeIntercept(curves[i], InterceptSet::kFlagged); },
        WarningStyle::kCCurves, status);
}

void EFSNCL(std::int32_t& status) {
    const auto curves = LedgerCurves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposePoint(curves[i]); }, WarningStyle::kLedger, status);
}

void EFSNCN(std::int32_t& status) {
    const auto curves = Cn2010Curves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposeIntercept(curves[i], InterceptSet::kFlagged); },
        WarningStyle::kOneLine, status);
}

void EFSNCR(std::int32_t& status) {
    const auto curves = Rp2010Curves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposeIntercept(curves[i], InterceptSet::kBySlope); },
        WarningStyle::kOneLine, status);
}

}  // namespace kalbro::environment
