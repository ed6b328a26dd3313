/*
 * Holds stored model values that a fatigue run depends on to the ranges declared for their input
 * fields, and gives up at the first one outside. A check composes the text that names the owning
 * object, takes its values from its arguments or from the database, and passes them one by one to
 * StoredValueInRange, mostly through Declared, which finds the range by dialog and ident. The
 * calls are chained with && or early returns, so fields after a failing one are not looked at. The
 * curve check also switches the current database directory and puts it back before it judges a
 * value.
 */
#include "fatigue/check/stored_value_checks.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/sn_curve_record.h"
#include "environment/sn_library.h"
#include "fatigue/check/environment_precheck.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/item_tree/field_ranges.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

constexpr std::int32_t kCommonDirectory = 1;
// The time option of a time-history run exposed for the user's time ("User Time").
constexpr std::int32_t kUserTimeOption = 4;

// A stored field of an object within the range the table declares for its input field.
bool Declared(std::string_view label, std::string_view of, float value, std::string_view dialog, std::string_view ident,
              std::string_view closing = "Cannot perform a fatigue analysis.") {
    // The label and the owner are joined without anything between them, so the owner text brings
    // its own leading blank: "M0" and " of SN curve X" give "M0 of SN curve X".
    return StoredValueInRange(std::string(label).append(of), value, DeclaredRange(dialog, ident), true, closing);
}

// The pairs of a stored list, each column against the range of its dialog field.
bool PairsDeclared(std::string_view of, std::span<const float> first, std::span<const float> second,
                   std::string_view dialog, std::array<std::string_view, 4> labelsAndIdents, std::string_view closing) {
    // The walk ends with the shorter column; entries of the longer one beyond that have no partner
    // and are not checked.
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        // Pairs are counted from 1 in the message: index 0 of a spectrum X reads " of pair 1 of
        // wave spectrum X".
        const std::string pair = " of pair " + std::to_string(i + 1) + std::string(of);
        if (!Declared(labelsAndIdents[0], pair, first[i], dialog, labelsAndIdents[1], closing) ||
            !Declared(labelsAndIdents[2], pair, second[i], dialog, labelsAndIdents[3], closing))
            return false;
    }
    // Also the result for an empty list, as no pair has failed.
    return true;
}

// A parameter that 0 leaves out (a horizontal tail, no third segment): 0 passes, any other
// value is held to the range.
bool ZeroOrDeclared(std::string_view label, std::string_view of, float value, std::string_view ident) {
    // The comparison with 0 is exact, so a tiny value other than 0 is still held to the range.
    return value == 0.0f || Declared(label, of, value, "SN Curve", ident);
}

}  // namespace

ui::BoundsRange DeclaredRange(std::string_view dialog, std::string_view ident) {
    // Dialog and ident must both match exactly. A matching entry that yields no bounds does not
    // end the search; a later match may still supply them.
    for (const ui::FieldRange& entry : ui::KxFieldRanges()) {
        if (entry.dialog != dialog || entry.ident != ident) continue;
        if (const std::optional<ui::BoundsRange> range = ui::KxFieldRangeBounds(entry)) return *range;
    }
    return ui::BoundsRange{};
}

bool SnCurveInRange(std::string_view name) {
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(kCommonDirectory, st);
    environment::SnCurveFields fields;
    environment::SnCurveRecord curve;
    // Starts as "not found", so a failed directory switch or a failed field look-up ends the same
    // way as a missing curve: the check passes.
    std::int32_t record = db::JNOADR;
    if (st == 0 && environment::LookUpSnCurveFields(fields)) record = environment::FindSnCurve(fields, name);
    if (record != db::JNOADR) environment::ReadSnCurve(fields, record, curve);
    // The curve has been read into memory by now, so the directory can go back before the first
    // return; the exits below then need no restoring of their own.
    db::SETDIR(saved, st);
    if (record == db::JNOADR || environment::IsLibrarySnType(curve.type)) return true;

    const std::string of = " of SN curve " + std::string(support::TrimBlank(name));
    const std::array<float, 10>& p = curve.par;
    const std::string_view second = support::TrimBlankRight(curve.options[0]),
                           third = support::TrimBlankRight(curve.options[1]);
    // The stochastic curve keeps logK0 as logA0 + 2 standard deviations.
    const bool stochastic = support::TrimBlank(curve.type) == "STOCHASTIC";
    // These three belong to the first segment and are checked for every user curve, whatever its
    // tail; they sit in par[0], par[1] and par[2].
    if (!Declared("M0", of, p[0], "SN Curve", "M0") || !Declared("S0", of, p[1], "SN Curve", "S0") ||
        !Declared("logN0", of, p[2], "SN Curve", "logN0"))
        return false;
    // The input field takes logK0, so it is rebuilt from the stored value before the comparison:
    // par[3] = 12.0 with a standard deviation of 0.2 is checked as 12.4. The deviation is then
    // held to a range of its own.
    if (stochastic && (!Declared("logK0", of, p[3] + 2.0f * curve.slk, "SN Curve", "SlogK0") ||
                       !Declared("SD logK0", of, curve.slk, "SN Curve", "SSdlK0")))
        return false;
    if (second != environment::kArbitraryTail) return true;  // the second segment follows from the first
    // An aligned third segment without a switch has logN1 0; any logN1 places the switch.
    const std::string_view logN1 = third == environment::kAlignedWithSecond ? "logN1a" : "logN1";
    // The slope M1 must be in range even when 0, while a 0 in logN1 or M2 means the part is left
    // out. The message says logN1 in both cases; just the ident that selects the range differs.
    return Declared("M1", of, p[4], "SN Curve", "M1") && ZeroOrDeclared("logN1", of, p[6], logN1) &&
           ZeroOrDeclared("M2", of, p[8], "M2");
}

bool ThicknessCorrectionInRange(std::string_view curve, std::span<const float, 3> thickness) {
    // Cutoff and exponent are not looked at in this case, so whatever they hold cannot stop the
    // run.
    if (thickness[0] == 0.0f) return true;  // no correction
    // Short enough for the message line with a curve name of 16 characters.
    const std::string of = " of SN curve " + std::string(support::TrimBlank(curve));
    return Declared("Reference Thickness", of, thickness[0], "Thickness correction", "ThickRef") &&
           Declared("Cutoff Thickness", of, thickness[1], "Thickness correction", "ThickCut") &&
           Declared("Thickness Exponent", of, thickness[2], "Thickness correction", "Exponent");
}

bool RunSettingsInRange(bool stochastic) {
    float scaling = 1.0f, lengthFactor = 1.0f;
    db::DAGERC("STRESS SCALING FACTOR", scaling);
    db::DAGERC("UNIT LEN FACTOR", lengthFactor);
    // A stress scaling of 0 stands for 1 (no scaling); any other value is held to its input.
    if (scaling != 0.0f &&
        !Declared("Stress Scaling", " of the shell fatigue definition", scaling, "Shell Fatigue", "StrFac"))
        return false;
    // No exception for 0 here, unlike the stress scaling above: a factor of 0 is held to the
    // declared range too.
    if (!Declared("Unit Length Factor", " of the parameter definition", lengthFactor, "Shell Fatigue", "UniLF"))
        return false;
    // This branch returns on each path, so the time option further down is read for time-history
    // runs alone.
    if (stochastic) {
        std::int32_t rainflow = 0;
        db::DAGEIC("RAINFLOW OPTION", rainflow);
        if (rainflow == 0) return true;
        float step = 0.0f;
        std::int32_t exponent = 0;
        db::DAGERC("RAINFLOW TIME STEPS", step);
        db::DAGEIC("RAINFLOW NOF STEPS", exponent);
        const std::string_view of = " of the rainflow counting definition";
        // Declared compares reals, so the integer exponent is converted first.
        return Declared("Time Step", of, step, "Fatigue Rainflow Counting", "TimStp") &&
               Declared("Step Exponent", of, static_cast<float>(exponent), "Fatigue Rainflow Counting", "StpNum");
    }
    // A model that has no time option stored passes without the setting being read.
    if (!db::IntegerSettingDefined("FATIGUE TIME OPTION")) return true;
    std::int32_t option = 0;
    db::DAGEIC("FATIGUE TIME OPTION", option);
    if (option != kUserTimeOption) return true;
    float years = 0.0f;
    db::DAGERC("DURATION TIME FATIGUE DAMAGE", years);
    return Declared("User Time", " of the time domain fatigue definition", years, "Time Domain Fatigue", "UsrTim");
}

bool GeneralGammaSpectrumInRange(std::string_view name, std::span<const float> p, std::string_view closing) {
    const std::string of = " of wave spectrum " + std::string(support::TrimBlank(name));
    // Indexes count from 0, so at(1) is the second parameter. An entry beyond the end of a short
    // list reads as 0 and is then held to its range like a stored 0.
    const auto at = [&](std::size_t i) { return i < p.size() ? p[i] : 0.0f; };
    return Declared("Hs", of, at(1), "Wave Spectrum", "GHs", closing) &&
           Declared("Tz", of, at(2), "Wave Spectrum", "GTz", closing) &&
           Declared("L", of, at(4), "Wave Spectrum", "GSL", closing) &&
           Declared("N", of, at(5), "Wave Spectrum", "GSN", closing);
}

bool UserSpectrumPairsInRange(std::string_view name, std::span<const float> frequencies,
                              std::span<const float> densities, std::string_view closing) {
    return PairsDeclared(" of wave spectrum " + std::string(support::TrimBlank(name)), frequencies, densities,
                         "Wave Spectrum", {"Frequency", "Freq", "Density", "Dens"}, closing);
}

bool SpreadingFunctionInRange(std::string_view name, bool cosine, float power, std::span<const float> weights,
                              std::string_view closing) {
    const std::string of = " of wave spreading function " + std::string(support::TrimBlank(name));
    // The kind of function decides which argument counts: the weights are ignored for a cosine
    // power, and the power is ignored for user weights.
    if (cosine) return StoredValueInRange("Power" + of, power, kSpreadingPowerRange, true, closing);
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (!StoredValueInRange("Weight " + std::to_string(i + 1) + of, weights[i], kSpreadingWeightRange, true,
                                closing))
            return false;
    // Weights that are each within range may still add up to nothing, so one above 0 is required:
    // 0, 0, 0.5 passes, while 0, 0 and an empty list go on to the message below.
    if (std::ranges::any_of(weights, [](float w) { return w > 0.0f; })) return true;
    support::MSGPUT("Every weight" + of + " is 0.");
    support::MSGPUT("At least one weight must be > 0.0.");
    support::MSGPUT(closing);
    support::MSGUSE(2);
    return false;
}

}  // namespace kalbro::fatigue
