// Derivation of the stored SN-curve parameters and the four installers of the library.
#include "environment/sn_library.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "database/database_records.h"
#include "support/text_handling.h"
#include "database/field_access.h"
#include "environment/sn_curve_record.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::environment {

using namespace kalbro::database;

// Reads entries 0 to 4, 6 and 8 and overwrites only 5, 7 and 9. Example: M0 = 3, S0 = 1e8, logN0 =
// 6, logA0 = 30, M1 = 5, logN1 = 8, M2 = 7 give logA1 = 30 + 2 * 8 = 46, S1 = 10^(8 - 2/5) =
// 10^7.6 and logA2 = 46 + 2 * 7.6 = 61.2. With M1 = 0 the three results are 0.
void SnDeriveTail(std::array<float, 10>& par) {
    const float m0 = par[0], s0 = par[1], logn0 = par[2], loga0 = par[3], m1 = par[4], logn1 = par[6], m2 = par[8];
    // This intercept makes the first two segments meet at S0. The guard keeps a zero stress out of
    // the logarithm.
    const float loga1 = m1 > 0.0f && s0 > 0.0f ? loga0 + (m1 - m0) * std::log10(s0) : 0.0f;
    const float s1 =
        logn1 > 0.0f && s0 > 0.0f && m1 > 0.0f ? std::pow(10.0f, std::log10(s0) - (logn1 - logn0) / m1) : 0.0f;
    par[5] = s1;
    par[7] = loga1;
    // Has to come last, as it needs both the intercept and the knee computed above; a missing
    // logN1 leaves S1 at 0 and so this entry too.
    par[9] = m2 > 0.0f && s1 > 0.0f ? loga1 + (m2 - m1) * std::log10(s1) : 0.0f;
}

// Converts a curve given in MPa to the stored form in N/m^2 and finds S0 from the intercept.
// Example: m0 = 3, a0 = 12, logn0 = 7 give logA0 = 12 + 18 = 30 and S0 = 10^((30 - 7) / 3), about
// 4.64e7 N/m^2 or 46.4 MPa. The slope m0 divides, so it must not be 0.
LibraryCurve ComposeIntercept(const InterceptCurve& curve, InterceptSet set) {
    LibraryCurve out;
    out.name = curve.name;
    out.text = curve.text;
    out.type = curve.type;
    // From MPa to N/m^2: log10 of 10^6 per unit of slope.
    const float loga0 = curve.a0 + 6.0f * curve.m0;
    const float s0 = SnStressAt(loga0, curve.logn0, curve.m0);
    out.par = {curve.m0, s0, curve.logn0, loga0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // In the flagged sets the letter decides the option, whatever the slope, and the thickness
    // triple stays at zeros.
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
        // The tail entries 4 to 9 keep the zeros they were given above.
        out.option = kHorizontalTail;
        out.thi = {curve.tref, curve.tlim, curve.k};
    }
    return out;
}

// Works from points on the segments instead of intercepts; stresses are already in N/m^2, so
// nothing is converted. Example: m0 = 4, s0 = 1e8, logn0 = 7 give logA0 = 7 + 4 * 8 = 39. The tail
// is chosen from the numbers, not from the printed option letter.
LibraryCurve ComposePoint(const PointCurve& curve) {
    LibraryCurve out;
    out.name = curve.name;
    out.text = curve.text;
    out.type = curve.type;
    const float loga0 = SnLogIntercept(curve.m0, curve.s0, curve.logn0);
    out.par = {curve.m0, curve.s0, curve.logn0, loga0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (curve.m1 == 0.0f) {
        out.option = kHorizontalTail;
    } else {
        out.par[4] = curve.m1;
        // A second point that lies at fewer cycles than the end of the first segment, as with
        // logn1 = 0, is not used, so s1 may then be 0 without reaching the logarithm. Equal cycle
        // numbers take the other branch.
        if (curve.logn0 > curve.logn1) {
            // The second segment continues the first.
            out.par[7] = loga0;
            out.option = kAlignedWithFirst;
        } else {
            // The point serves only to find the intercept: m1 = 5, s1 = 1e7, logn1 = 8 give 8 + 5
            // * 7 = 43. It is not stored itself; entries 5 and 6 stay 0.
            out.par[7] = SnLogIntercept(curve.m1, curve.s1, curve.logn1);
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

void WarnExists(WarningStyle style, std::string_view name, std::string_view type) {
    // Two of the styles print at most eight characters of the name, so longer names that differ
    // only later look alike there; the one-line style prints the whole name.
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

// The printed status can be 0, because WriteCurve also comes here when the call reports success
// but gives no record address.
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
bool WriteCurve(const SnCurveFields& f, const LibraryCurve& curve, WarningStyle style) {
    // An existing curve is never overwritten, whatever its type. Its type is read only to be shown
    // in the warning.
    std::int32_t record = FindSnCurve(f, curve.name);
    if (record != JNOADR) {
        std::string type(72, ' ');
        std::int32_t length = 72;
        DSCHR1(JGET, f.table, record, f.typ, type, length);
        WarnExists(style, curve.name, type);
        return false;
    }
    std::int32_t status = 0;
    // The address is still JNOADR at this point, so the test below also catches a call that leaves
    // it unset.
    DSRECN(f.table, record, status);
    if (status != 0 || record == JNOADR) {
        WarnCannotCreate(style, curve.name, status);
        return false;
    }
    SnCurveRecord out;
    out.name = support::PadBlank(curve.name, 16);
    out.text = support::PadBlank(curve.text, 72);
    out.type = support::PadBlank(curve.type, 72);
    out.options = {support::PadBlank(curve.option, 20), support::PadBlank(kAlignedWithSecond, 20)};
    out.par = curve.par;
    out.thi = curve.thi;
    out.slk = curve.slk;
    // The thickness triple is written even when it is all zeros, so a new record holds defined
    // values there.
    WriteSnCurve(f, record, out, true);
    return true;
}

// Composes and writes one curve at a time and stops at the first failure, without removing what is
// already stored. Running a set again in the same directory therefore stops at its first curve.
// The field identifiers are looked up once, before the loop; failing that, status is -1 without a
// warning from here.
template <typename Compose>
void InstallSet(std::size_t count, Compose compose, WarningStyle style, std::int32_t& status) {
    SnCurveFields fields;
    if (!LookUpSnCurveFields(fields)) {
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

// The incoming status is not read, here or in the other three installers, and each overwrites it.
// A caller that wants to notice a failure must test it between the calls.
void EFSNCC(std::int32_t& status) {
    const auto curves = CCurves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposeIntercept(curves[i], InterceptSet::kFlagged); },
        WarningStyle::kCCurves, status);
}

// The one set given as points, and so the one that can bring its own slk; the intercept sets store
// 0 there.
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

// Choosing by slope also makes this the intercept set whose thickness values reach the table.
void EFSNCR(std::int32_t& status) {
    const auto curves = Rp2010Curves();
    InstallSet(
        curves.size(), [&](std::size_t i) { return ComposeIntercept(curves[i], InterceptSet::kBySlope); },
        WarningStyle::kOneLine, status);
}

}  // namespace kalbro::environment
