/*
 * Carries out the commands that define fatigue parameters. KBDFPA takes the action text apart and
 * calls an update routine, which shows stored values in the dialog, or an accept routine, which
 * reads the dialog into the run state, the application state or the settings store. Input that
 * does not fit is mostly corrected and reported by a message, not by the status. The time-history
 * range lives in the time series table of the application state; RestoreTimeHistoryState copies
 * its interval, and the option that KeepFatigueTimeOption put aside, back into the settings.
 */
#include "application/shell/settings/fatigue_parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "application/shell/settings/command_start.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/time_domain/time_domain_steps.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

// StoreList depends on this limit too: it uses the length of the list it is given as the end of a
// range in the run state's exponent array.
constexpr std::size_t kMaxLongTermValues = 5;

// A failed read gives an empty text, which equals none of the dialog's words, so callers that
// compare for a word can ignore the status.
std::string Alternative(std::string_view key, int& st) {
    std::array<char, 40> text{};
    text.fill(' ');
    st = 0;
    ui::XSGALT(key, text, st);
    if (st != 0) return std::string();
    return std::string(support::TrimBlank({text.data(), text.size()}));
}

// An on/off option of a dialog: "On" 1, "Off" 0, anything else -1 (the option is kept).
int ReadOnOff(std::string_view key) {
    int st = 0;
    const std::string word = Alternative(key, st);
    if (word == "On") return 1;
    if (word == "Off") return 0;
    return -1;
}

void PutAlternative(std::string_view key, std::string_view value) {
    int st = 0;
    ui::XSPALT(key, value, st);
}

void PutOnOff(std::string_view key, bool on) { PutAlternative(key, on ? "On" : "Off"); }

// A value as the messages show it: the shortest form ("10", "0.5", "1000").
std::string Shown(float value) {
    // This format shows six significant digits, so 1234567 appears as 1.23457e+06.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
    return text.data();
}

// The on/off options held as a 1/0 integer or as a logical.
struct IntegerOption {
    std::string_view item;  // the item part of the action text, "Wei+Par"
    std::string_view key;
    std::int32_t fatigue::RunState::*field;
};
// An option held as 1 or 0 needs only a row here, since KBDFPA reaches the field through the
// member pointer. The item must be seven characters long, because that is what KBDFPA cuts out of
// the action text.
constexpr std::array<IntegerOption, 2> kIntegerOptions = {{
    {"Wei+Par", "WeiPar", &fatigue::RunState::WeibullOption},
    {"Wnl+Par", "WnlPar", &fatigue::RunState::WnlSectorOption},
}};

void Illegal(const std::string& action, int& status) {
    support::MSGPUT("Callback to KBDFPA is illegal. Action code:");
    support::MSGPUT(action);
    support::MSGUSE(3);
    status = 1;
}

// ---- long-term probability levels and return periods --------------------------------------

struct LongTermList {
    // Selects the wording and tolerance, which lets AcceptLongTerm treat both lists with the same
    // steps.
    bool probabilities;  // else return periods
    std::string_view heading() const {
        return probabilities ? "Long Term Probabilities:" : "Long Term Return Periods:";
    }
    std::string_view plural() const { return probabilities ? "The probability exponents" : "The return periods"; }
    std::string_view words() const { return probabilities ? "probability exponents:" : "return periods:"; }
    // Exponents are whole numbers, so a difference below 1 means the same value. Periods may be
    // fractions: 0.5 and 0.5005 count as equal, 0.5 and 0.51 do not.
    float tolerance() const { return probabilities ? 1.0f : 0.001f; }
};

// Defining and printing are enabled as a pair, so results cannot be chosen for print while their
// definition is off.
void LongTermFlags(bool probabilities, bool on) {
    const std::string_view define = probabilities ? "DefLtrPrb" : "DefLtrRtn";
    const std::string_view print = probabilities ? "PriLtrPrb" : "PriLtrRtn";
    if (on) {
        ui::KxAiSetAppFlag(define);
        ui::KxAiSetAppFlag(print);
    } else {
        ui::KxAiClrAppFlag(define);
        ui::KxAiClrAppFlag(print);
    }
}

// Returns a reference, so the same call serves for reading and for setting the option.
bool& Option(fatigue::RunState& run, bool probabilities) {
    return probabilities ? run.LongTermProbabilityOption : run.LongTermReturnOption;
}

// The long-term request is shared by the two lists and is dropped only when the other one is off
// as well. Switching off the probabilities while return periods are on leaves it standing.
void SwitchOff(fatigue::RunState& run, bool probabilities) {
    Option(run, probabilities) = false;
    run.LastLongTermDefinition = false;
    if (!Option(run, !probabilities)) run.LongTermRequested = false;
    LongTermFlags(probabilities, false);
}

// Stores the valid values (the leading positive ones) of the list.
void StoreList(fatigue::RunState& run, bool probabilities, const std::vector<float>& values) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    if (probabilities) {
        // The array is cleared first, so a shorter list leaves no values of a longer one behind
        // it.
        run.Exponents.fill(0);
        for (std::size_t i = 0; i < values.size() && i < run.Exponents.size(); ++i)
            run.Exponents[i] = static_cast<std::int32_t>(std::lround(values[i]));
        run.ExponentCount = static_cast<std::int32_t>(values.size());
        // Taken from the option, so the option must be set before the list is stored.
        run.ExponentsActive = run.LongTermProbabilityOption ? 1 : 0;
        // The application state gets only the filled part, while the run state keeps the whole
        // array and a count.
        app.longTermProbabilities.assign(run.Exponents.begin(), run.Exponents.begin() + run.ExponentCount);
    } else {
        run.ReturnPeriods.fill(0.0f);
        std::copy_n(values.begin(), std::min(values.size(), run.ReturnPeriods.size()), run.ReturnPeriods.begin());
        run.ReturnPeriodCount = static_cast<std::int32_t>(values.size());
        app.longTermReturnPeriods = values;
    }
}

// Takes one of the two lists from the dialog. The option comes first, then the fit method, for
// probabilities the number of levels, and last the list, which is cut, freed of duplicates and
// sorted. Typed exponents 8 2 2 4 are stored as 2 4 8, and the message shows both the input and
// the valid list.
void AcceptLongTerm(bool probabilities) {
    fatigue::RunState& run = fatigue::TheRunState();
    const LongTermList l{probabilities};
    const int on = ReadOnOff(probabilities ? "LTPPar" : "LTRPar");
    if (on == 0) {
        SwitchOff(run, probabilities);
        if (probabilities) run.ExponentsActive = 0;
        return;
    }
    // A missing or unknown answer leaves the whole definition as it is.
    if (on != 1) return;
    Option(run, probabilities) = true;
    run.LastLongTermDefinition = true;
    run.LongTermRequested = true;
    LongTermFlags(probabilities, true);
    int st = 0;
    // Only the exact text Numerical fit selects that method; a failed read therefore gives the
    // Weibull fit.
    const std::string fit = Alternative(probabilities ? "LTPFitMtd" : "LTRFitMtd", st);
    (probabilities ? run.ProbabilityFitWeibull : run.ReturnPeriodFitWeibull) = fit != "Numerical fit";
    if (probabilities) {
        std::int32_t levels = 10;
        int ls = 0;
        ui::XSGINT("DefLtrExcLev", levels, ls);
        // The default replaces a number that is out of range and also one that could not be read,
        // so the stored count is from 1 to 200.
        if (ls != 0 || levels < 1 || levels > 200) {
            support::MSGPUT("Long Term Exceedance levels:");
            support::MSGPUT("Erroneous input value: " + std::to_string(levels) + " . Default value = 10 is applied.");
            support::MSGUSE(0);
            levels = 10;
        }
        run.LongTermExceedanceLevels = levels;
        fatigue::TheApplicationState().exceedanceLevels = levels;
    }
    // The list: room for 100 exponents or 1100 periods.
    std::vector<float> input;
    // The buffers are far larger than the five values allowed, so that surplus values arrive here
    // and can be reported. The returned count is clamped to the buffer before it is used as a
    // bound.
    int n = 0, rs = 0;
    if (probabilities) {
        std::vector<std::int32_t> values(100, 0);
        ui::XSGIVC("Prob", values, 100, n, rs);
        for (int i = 0; i < std::clamp(n, 0, 100); ++i)
            input.push_back(static_cast<float>(values[static_cast<std::size_t>(i)]));
    } else {
        std::vector<float> values(1100, 0.0f);
        ui::XSGRVC("RetPrd", values, 1100, n, rs);
        input.assign(values.begin(), values.begin() + std::clamp(n, 0, 1100));
    }
    if (rs == 253) {
        support::MSGPUT(l.heading());
        support::MSGPUT("Too many values specified. 5 values allowed.");
        support::MSGUSE(1);
    }
    // Status 1 is handled like an empty list: the stored values are cleared and the option is
    // switched off again, although it was set on above.
    if (rs == 1 || (rs == 0 && input.empty())) {
        support::MSGPUT("No values have been specified.");
        support::MSGUSE(0);
        StoreList(run, probabilities, {});
        SwitchOff(run, probabilities);
        (probabilities ? run.ProbabilityFitWeibull : run.ReturnPeriodFitWeibull) = false;
        if (probabilities) run.ExponentsActive = 0;
        return;
    }
    if (rs != 0) {
        support::MSGPUT("KBDFPA Error from Kovaxi  STATUS: $$$$$$$$");
        support::MSGIIN(rs);
        support::MSGUSE(2);
        return;
    }
    // Kept before any correction, for the message that sets the input against the valid values.
    const std::vector<float> typed = input;
    bool changed = false;
    if (input.size() > kMaxLongTermValues) {
        support::MSGPUT("Too many values specified. 5 values allowed. Exceeding values are discarded.");
        support::MSGUSE(0);
        // The cut comes before the search for duplicates, so the first five typed values are the
        // candidates: 1 1 2 3 4 5 is cut to 1 1 2 3 4 and ends as 1 2 3 4.
        input.resize(kMaxLongTermValues);
        changed = true;
    }
    // Duplicates: the later of two values closer than the tolerance goes.
    std::vector<float> distinct;
    bool duplicate = false;
    for (float v : input) {
        // A value is compared with those already kept, so the first of two equal values stays in
        // its place.
        const bool seen =
            std::any_of(distinct.begin(), distinct.end(), [&](float d) { return std::fabs(d - v) < l.tolerance(); });
        if (seen) {
            duplicate = true;
            continue;
        }
        distinct.push_back(v);
    }
    if (duplicate) {
        support::MSGPUT(std::string(l.plural()) + " must be different. Equal values are discarded");
        support::MSGUSE(0);
        changed = true;
    }
    std::vector<float> sorted = distinct;
    std::stable_sort(sorted.begin(), sorted.end());
    // Comparing with the unsorted list shows whether the order really changed; a list typed in
    // increasing order brings no message.
    if (sorted != distinct) {
        support::MSGPUT(std::string(l.plural()) + " have" + " been sorted in increasing order.");
        support::MSGUSE(0);
        changed = true;
    }
    std::vector<float> valid;
    if (!sorted.empty() && sorted.front() > 0.0f) {
        for (float v : sorted) {
            if (v <= 0.0f) break;
            valid.push_back(v);
        }
    }
    if (valid.size() != sorted.size()) changed = true;
    StoreList(run, probabilities, valid);
    if (valid.empty()) {
        LongTermFlags(probabilities, false);
        return;
    }
    LongTermFlags(probabilities, true);
    auto list = [](const std::vector<float>& values) {
        std::string text;
        for (float v : values) text += " " + Shown(v);
        return text;
    };
    support::MSGPUT(l.heading());
    // The typed values are repeated only when something was corrected.
    if (changed) support::MSGPUT("Input " + std::string(l.words()) + list(typed));
    support::MSGPUT("Valid " + std::string(l.words()) + list(valid));
    support::MSGUSE(0);
}

// The counterpart of AcceptLongTerm: the idents and the two fit texts must be the same in both.
void UpdateLongTerm(bool probabilities) {
    fatigue::RunState& run = fatigue::TheRunState();
    const bool on = Option(run, probabilities);
    PutOnOff(probabilities ? "LTPPar" : "LTRPar", on);
    const bool weibull = probabilities ? run.ProbabilityFitWeibull : run.ReturnPeriodFitWeibull;
    PutAlternative(probabilities ? "LTPFitMtd" : "LTRFitMtd", weibull ? "Weibull fit" : "Numerical fit");
    int st = 0, stored = 0;
    if (probabilities) {
        ui::XSPINT("DefLtrExcLev", run.LongTermExceedanceLevels, st);
        if (run.ExponentCount > 0)
            ui::XSPIVC("Prob", std::span<const std::int32_t>(run.Exponents.data(), run.Exponents.size()),
                       run.ExponentCount, stored, st);
        else
            ui::AIUNDF("Prob", st);
    } else if (run.ReturnPeriodCount > 0) {
        ui::XSPRVC("RetPrd", std::span<const float>(run.ReturnPeriods.data(), run.ReturnPeriods.size()),
                   run.ReturnPeriodCount, stored, st);
    }
    // The flags need the option and at least one stored value, so an option without values does
    // not open the definitions that depend on them.
    const std::int32_t count = probabilities ? run.ExponentCount : run.ReturnPeriodCount;
    LongTermFlags(probabilities, on && count > 0);
}

// ---- long-term stress components --------------------------------------------------------

struct Component {
    std::string_view name;
    std::string_view second;  // the other accepted form, empty for none
};
// AcceptLongTermStress compares names after turning them into one capital followed by small
// letters, so entries must be spelled that way. Either form is stored as the first one: SYX
// becomes Syx and is kept as Sxy. An empty second form matches nothing, because an input name has
// three characters.
constexpr std::array<Component, 10> kComponents = {{{"Sp1", "S1p"},
                                                    {"Seq", "Sqe"},
                                                    {"Sxx", ""},
                                                    {"Syy", ""},
                                                    {"Szz", ""},
                                                    {"Sxy", "Syx"},
                                                    {"Szx", ""},
                                                    {"Syz", ""},
                                                    {"Sp2", "S2p"},
                                                    {"Sp3", "S3p"}}};

// Off clears the component count and the response option, an unknown answer changes nothing, and
// On reads the settings and then the list of components.
void AcceptLongTermStress() {
    fatigue::RunState& run = fatigue::TheRunState();
    const int on = ReadOnOff("LTSPar");
    if (on == 0) {
        run.LongTermStressesOn = false;
        run.LongTermComponentCount = 0;
        run.LongTermSettings[fatigue::kLongTermResponseOption] = 0;
        return;
    }
    if (on != 1) return;
    // The run stores the long-term moments of every component of the list.
    run.LongTermSettings[fatigue::kLongTermResponseOption] = 1;
    run.LongTermSettings[fatigue::kLongTermAllComponents] = 1;
    int st = 0;
    // These three compare with one accepted text each, so an unreadable choice becomes no.
    run.LongTermWithScf = Alternative("DefLngTrmStrScf", st) == "Scf Yes";
    run.LongTermGlobal = Alternative("DefLngTrmStrSys", st) == "Global";
    const bool wanted = Alternative("DefLngTrmStrSta", st) == "Static Yes";
    // A static part needs a static load case, which AcceptStatic must have accepted before.
    // Without it the wish is refused and the dialog is set back to Static No.
    run.LongTermStressStatic = wanted && run.StaticLoadCaseOption;
    if (wanted && !run.LongTermStressStatic) PutAlternative("DefLngTrmStrSta", "Static No");
    run.LongTermStressesOn = true;
    // Ten names of three characters lie side by side without separators; name 2, counted from 0,
    // is made up of characters 6 to 8.
    std::vector<char> names(10 * 3, ' ');
    int n = 0, rs = 0;
    ui::XSGTVC("DefLngTrmStrInp", names, 3, 10, n, rs);
    run.ComponentNames.fill(std::string(3, ' '));
    std::int32_t count = 0;
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // A failed read skips the loop, leaves the count at 0 and so ends in the default component.
    for (int i = 0; rs == 0 && i < std::clamp(n, 0, 10); ++i) {
        std::string name(names.begin() + 3 * i, names.begin() + 3 * i + 3);
        for (std::size_t c = 0; c < name.size(); ++c)
            name[c] = static_cast<char>(c == 0 ? std::toupper(static_cast<unsigned char>(name[c]))
                                               : std::tolower(static_cast<unsigned char>(name[c])));
        for (const Component& k : kComponents) {
            if (name != k.name && name != k.second) continue;
            // The count moves on only after a match, so an unknown name leaves no gap: Sxx, Abc,
            // Syy fill places 0 and 1. A name given twice is kept twice.
            run.ComponentNames[static_cast<std::size_t>(count)] = std::string(k.name);
            app.componentCodes[static_cast<std::size_t>(count)] = std::string(k.name);
            ++count;
            break;
        }
    }
    if (count == 0) {
        support::MSGPUT("Define Long Term Stress:");
        support::MSGPUT("No stress component is selected.");
        support::MSGPUT("Default component Sp1 is applied.");
        support::MSGUSE(0);
        // Makes sure that a switched-on option has at least one component.
        run.ComponentNames[0] = "Sp1";
        app.componentCodes[0] = "Sp1";
        count = 1;
    }
    run.LongTermComponentCount = count;
}

void UpdateLongTermStress() {
    const fatigue::RunState& run = fatigue::TheRunState();
    PutOnOff("LTSPar", run.LongTermStressesOn);
    PutAlternative("DefLngTrmStrScf", run.LongTermWithScf ? "Scf Yes" : "Scf No");
    PutAlternative("DefLngTrmStrSys", run.LongTermGlobal ? "Global" : "Local");
    // The load case may have been switched off since the choice was accepted, so both are asked
    // before Static Yes is shown.
    PutAlternative("DefLngTrmStrSta",
                   run.LongTermStressStatic && run.StaticLoadCaseOption ? "Static Yes" : "Static No");
}

// ---- static load case --------------------------------------------------------------------

void AcceptStatic() {
    // Reads the method, load case and factors, then looks up the load case in the results file.
    // The option is turned on only if that result case exists there and is static; otherwise it is
    // off and a message tells why.
    fatigue::RunState& run = fatigue::TheRunState();
    const int on = ReadOnOff("StaStr");
    if (on == 0) {
        run.StaticLoadCaseOption = false;
        ui::KxAiClrAppFlag("StaLcOn");
    }
    if (on == 1) {
        int st = 0;
        run.StaticMethod = Alternative("StaApp", st) == "Add static and dynamic loads" ? 1 : 0;
        // The two methods have separate fields in the dialog, so the method must be known before
        // the load case and factor are read.
        const bool add = run.StaticMethod == 1;
        std::int32_t loadCase = run.StaticLoadCase;
        float factor = run.StaticLoadFactor;
        ui::XSGINT(add ? "StaLcAdd" : "StaLc", loadCase, st);
        ui::XSGREA(add ? "StaLoaFacAdd" : "StaLoaFac", factor, st);
        run.StaticLoadCase = loadCase;
        run.StaticLoadFactor = factor;
        // The compression and tension limits are read for the reduction factor alone; adding loads
        // leaves the stored limits untouched.
        if (!add) {
            ui::XSGREA("FacLimCom", run.StaticLimitCompression, st);
            ui::XSGREA("FacLimTen", run.StaticLimitTension, st);
        }
        // The static result cases of the results file.
        std::vector<std::int32_t> statics;
        int records = 0, nref = 0, rs = 0;
        std::array<int, 3> highest{};
        interface_file::GNRC73("RDRESREF", records, highest, nref, rs);
        bool readError = false;
        bool found = false, foundStatic = false;
        if (rs != 0 || records <= 0) {
            support::MSGPUT(" ");
            support::MSGPUT("No RDRESREF cards found on the interface file.");
            support::MSGUSE(2);
        } else {
            std::vector<float> buf(1100, 0.0f);
            for (int k = 1; k <= records; ++k) {
                int nw = 0, gs = 0;
                // The records are fetched by their running number, starting at 1.
                const int key[1] = {k};
                interface_file::GRES73("RDRESREF", nw, key, 1, buf, 1100, gs);
                // Words 1 and 4, counted from 0, are used below, so a record with fewer than five
                // words is treated as a read error.
                if (gs != 0 || nw < 5) {
                    readError = true;
                    break;
                }
                const std::int32_t number = static_cast<std::int32_t>(std::lround(buf[1]));
                // Word 4 is 0 for a static case. Numbers arrive as floats, hence the rounding
                // before they are compared.
                const bool isStatic = std::lround(buf[4]) == 0;
                if (isStatic) statics.push_back(number);
                if (number == loadCase) {
                    // Existence and kind are noted apart, so that the message can tell a case that
                    // is not static from one that is not in the file.
                    found = true;
                    foundStatic = isStatic;
                }
            }
        }
        // Tested first because the list of static cases is incomplete after a failed record and
        // must not be used.
        if (readError) {
            support::MSGPUT("Error reading result case information from RDRESREF cards in subroutine Kbdfpa.");
            support::MSGUSE(2);
            run.StaticLoadCaseOption = false;
        } else if (statics.empty()) {
            run.StaticLoadCaseOption = false;
            ui::KxAiClrAppFlag("StaLcOn");
            support::MSGPUT("Command DEFINE STATIC-LOAD-CASE:");
            support::MSGPUT("The interface file does not contain");
            support::MSGPUT("static load cases.");
            support::MSGUSE(1);
        } else if (foundStatic) {
            run.StaticLoadCaseOption = true;
            ui::KxAiSetAppFlag("StaLcOn");
        } else {
            run.StaticLoadCaseOption = false;
            ui::KxAiClrAppFlag("StaLcOn");
            support::MSGPUT("Command DEFINE STATIC-LOAD-CASE:");
            support::MSGPUT("The result case reference number " + std::to_string(loadCase) +
                            (found ? " is not a static load case." : " is not found on the interface file."));
            support::MSGPUT("Reference numbers of static load cases:");
            std::string list;
            for (std::int32_t s : statics) list += " " + std::to_string(s);
            support::MSGPUT(list);
            support::MSGUSE(1);
        }
    }
    // Printing follows the final state of the option, for an unchanged option as well.
    run.StaticLoadCasePrint = run.StaticLoadCaseOption;
}

void UpdateStatic() {
    const fatigue::RunState& run = fatigue::TheRunState();
    PutOnOff("StaStr", run.StaticLoadCaseOption);
    PutAlternative("StaApp", run.StaticMethod == 1 ? "Add static and dynamic loads" : "Static reduction factor");
    int st = 0;
    // The same choice of fields as in AcceptStatic, so a value shown under a method is read back
    // under that method.
    ui::XSPINT(run.StaticMethod == 1 ? "StaLcAdd" : "StaLc", run.StaticLoadCase, st);
    ui::XSPREA(run.StaticMethod == 1 ? "StaLoaFacAdd" : "StaLoaFac", run.StaticLoadFactor, st);
    ui::XSPREA("FacLimCom", run.StaticLimitCompression, st);
    ui::XSPREA("FacLimTen", run.StaticLimitTension, st);
}

// ---- time-history fatigue time -----------------------------------------------------------

constexpr std::array<std::string_view, 5> kTimeOptions = {"Unit Time", "Time Series Duration", "Unit Year",
                                                          "Target Fatigue Life", "User Time"};

void UpdateFatigueTime() {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    std::int32_t option = 0;
    database::DAGEIC("FATIGUE TIME OPTION", option);
    // The option is used as an index into the texts, so a stored value outside 0 to 4 is shown as
    // Unit Time.
    if (option < 0 || option > 4) option = 0;
    PutAlternative("FatExpTim", kTimeOptions[static_cast<std::size_t>(option)]);
    int st = 0;
    if (option == 4) {
        float years = 0.0f;
        database::DAGERC("DURATION TIME FATIGUE DAMAGE", years);
        ui::XSPREA("UsrTim", years, st);
    }
    // The first row is enough, since AcceptFatigueTime writes the same range, interval and
    // threshold to every row. The table must not be empty; KBDFPA makes sure of that before the
    // call.
    const auto& row = app.timeSeriesTable.front();
    ui::XSPREA("TRS", row[6], st);
    ui::XSPREA("TRE", row[7], st);
    // An interval not yet set in the table would be shown as 0, so at least 1 is given.
    ui::XSPINT("TSI", std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(row[10]))), st);
    ui::XSPREA("TSSL", row[11], st);
}

void AcceptFatigueTime() {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // Of the columns used here, 0 and 1 are the start and end of the series and 2 its time step; 6
    // and 7 hold the chosen range, 8 and 9 the numbers of its first and last instant, 10 the
    // interval and 11 the threshold.
    auto& rows = app.timeSeriesTable;
    int st = 0;
    const std::string option = Alternative("FatExpTim", st);
    std::int32_t code = 0;
    // The place of the text in the list is the stored code, so the order of the texts must not
    // change: User Time is 4. A text not in the list counts as 0.
    for (std::size_t i = 0; i < kTimeOptions.size(); ++i)
        if (option == kTimeOptions[i]) code = static_cast<std::int32_t>(i);
    database::DACHIC("FATIGUE TIME OPTION", code);
    KeepFatigueTimeOption(code);
    if (code == 4) {
        float years = 0.0f;
        ui::XSGREA("UsrTim", years, st);
        if (st == 0) database::DACHRC("DURATION TIME FATIGUE DAMAGE", years);
    }
    float start = rows.front()[6], end = rows.front()[7];
    std::int32_t interval = 1;
    ui::XSGREA("TRS", start, st);
    ui::XSGREA("TRE", end, st);
    ui::XSGINT("TSI", interval, st);
    float threshold = rows.front()[11];
    // The threshold has a status of its own, because it is written to the rows only if it was
    // read.
    int ts = 0;
    ui::XSGREA("TSSL", threshold, ts);
    // Noted before the range is corrected, so that the closing message also covers a start or end
    // moved into the series.
    const float givenStart = start, givenEnd = end;
    const std::int32_t givenInterval = interval;
    // The start is corrected row after row, and each row tests the value left by the one before.
    // With series 0 - 100 and 10 - 80 a start of 5 passes the first and becomes 10 at the second;
    // in the same way an end of 90 becomes 80.
    for (const auto& row : rows) {
        if (start < row[0] || start > row[1]) {
            support::MSGPUT("Warning! Start time " + Shown(start) + " is outside range of time series " +
                            Shown(row[0]) + " - " + Shown(row[1]) + ". Start time " + Shown(row[0]) + " is used.");
            support::MSGUSE(1);
            start = row[0];
        }
    }
    for (const auto& row : rows) {
        if (end < row[0] || end > row[1]) {
            support::MSGPUT("Warning! End time " + Shown(end) + " is outside range of time series " + Shown(row[0]) +
                            " - " + Shown(row[1]) + ". End time " + Shown(row[1]) + " is used.");
            support::MSGUSE(1);
            end = row[1];
        }
    }
    const float s0 = rows.back()[0], dt = rows.back()[2];
    const float tolerance = rows.front()[2] / 100.0f;
    // Without a positive time step there is no grid to divide by, and the table keeps its old
    // range.
    if (dt <= 0.0f) return;
    // Moves the range inwards to saved instants, the tolerance absorbing rounding. With origin 0,
    // step 0.5 and tolerance 0.005, a start of 1.2 gives floor(2.4 + 1 - 0.01) = 3 and time 1.5;
    // an end of 3.1 gives floor(6.2 + 1 + 0.01) = 7 and time 3.0. A start of exactly 1.0 gives 2
    // and stays at 1.0.
    const float nStart = std::floor((start - s0) / dt + 1.0f - tolerance / dt);
    const float nEnd = std::floor((end - s0) / dt + 1.0f + tolerance / dt);
    const float chosenStart = s0 + nStart * dt, chosenEnd = s0 + (nEnd - 1.0f) * dt;
    // The example has instants 4 to 7, that is 1.5, 2.0, 2.5 and 3.0, so 4 of them. The interval
    // cannot exceed this number, and the lower limit of 1 keeps the clamp valid for an empty
    // range.
    const std::int32_t instants = std::max<std::int32_t>(1, static_cast<std::int32_t>(nEnd - (nStart + 1.0f) + 1.0f));
    interval = std::clamp<std::int32_t>(interval, 1, instants);
    for (auto& row : rows) {
        row[6] = chosenStart;
        row[7] = chosenEnd;
        // Instants are numbered from 1 while the grid index starts at 0, hence the added 1: time
        // 1.5 has index 3 and number 4. For the end the 1 is already included.
        row[8] = nStart + 1.0f;
        row[9] = nEnd;
        row[10] = static_cast<float>(interval);
        if (ts == 0) row[11] = threshold;
    }
    database::DACHIC("TIME STEP INTERVAL", interval);
    // Saved after all rows are changed, so that RestoreTimeHistoryState finds the new range.
    fatigue::SaveTimeSeries(app);
    // Reports a change of any cause: a value outside the series, one between two instants or a
    // limited interval.
    if (chosenStart != givenStart || chosenEnd != givenEnd || interval != givenInterval) {
        support::MSGPUT("Time History Fatigue Time: Range values do not coincide with saved time instants.");
        support::MSGPUT("Time range changed to:");
        support::MSGPUT("    Time Range Start   = " + Shown(chosenStart));
        support::MSGPUT("    Time Range End     = " + Shown(chosenEnd));
        support::MSGPUT("    Time Step Interval = " + std::to_string(interval));
        support::MSGPUT("    Threshold stress range value = " + Shown(rows.front()[11]));
        support::MSGUSE(1);
    }
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The length is tested first, because for a shorter text the start position would wrap round
    // and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The setting may not exist yet in a model, so it is changed if defined and otherwise defined,
// with the blank mark that KBINCO uses for settings without reset.
void KeepFatigueTimeOption(std::int32_t option) {
    if (database::IntegerSettingDefined(kKeptTimeOptionKey)) {
        database::DACHIC(kKeptTimeOptionKey, option);
        return;
    }
    std::int32_t st = 0;
    database::DADEIC(kKeptTimeOptionKey, option, " ", st);
}

// Works only for the TIME HISTORY check and only if the saved table can be restored with at least
// one row; in other cases the settings stay as they are.
void RestoreTimeHistoryState() {
    std::array<char, 20> check{};
    database::DAGETC("FATIGUE CHECK", check);
    if (support::TrimBlank(std::string_view(check.data(), check.size())) != "TIME HISTORY") return;
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    if (!fatigue::RestoreTimeSeries(app) || app.timeSeriesTable.empty()) return;
    if (database::IntegerSettingDefined(kKeptTimeOptionKey)) {
        std::int32_t option = 0;
        database::DAGEIC(kKeptTimeOptionKey, option);
        // A kept value outside the five options is ignored.
        if (option >= 0 && option <= 4) database::DACHIC("FATIGUE TIME OPTION", option);
    }
    const float interval = app.timeSeriesTable.front()[10];
    // The limits come before the conversion: below 2.0e9 the rounded value fits into 32 bits, and
    // a value that is not a number fails the comparison.
    if (interval >= 1.0f && interval < 2.0e9f)
        database::DACHIC("TIME STEP INTERVAL", static_cast<std::int32_t>(std::lround(interval)));
    // Set last, so the state is announced only when the table behind it is in place.
    ui::KxAiSetAppState("TIMEH");
}

// Each branch returns after handling its action, so the text that reaches the end is unknown. A
// known item whose ending is neither Upd nor Acc gets there too.
void KBDFPA(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    SuperelementCommand command(action, status);
    if (status != 0) return;
    fatigue::RunState& run = fatigue::TheRunState();
    // Time-history definitions are passed on whole, whatever their ending, and the status comes
    // from that routine.
    if (action.rfind("Def+THD", 0) == 0) {
        environment::GCDTHO(actionText, status);
        return;
    }
    const bool update = EndsWith(action, "+Upd"), accept = EndsWith(action, "+Acc");
    if (action.rfind("Def+FET", 0) == 0 && (update || accept)) {
        // Both routines below use the first row, so an empty table ends the command here with
        // status 0.
        if (fatigue::TheApplicationState().timeSeriesTable.empty()) return;
        if (update) UpdateFatigueTime();
        if (accept) AcceptFatigueTime();
        return;
    }
    // An action has 4 + 7 + 4 characters, so Def+LTP+Par+Acc gives LTP+Par. Any other length gives
    // an empty item, which matches no branch.
    const std::string item = action.size() == 15 && action.rfind("Def+", 0) == 0 ? action.substr(4, 7) : std::string();
    for (const IntegerOption& o : kIntegerOptions) {
        if (item != o.item || (!update && !accept)) continue;
        if (update) {
            PutOnOff(o.key, run.*o.field == 1);
        } else {
            const int value = ReadOnOff(o.key);
            // A value of -1 means that no valid answer was read, and the option is kept.
            if (value >= 0) run.*o.field = value;
        }
        return;
    }
    if ((item == "LTP+Par" || item == "LTR+Par") && (update || accept)) {
        const bool probabilities = item == "LTP+Par";
        if (update) UpdateLongTerm(probabilities);
        if (accept) {
            AcceptLongTerm(probabilities);
            // The VTF export dialogs show their long-term part when levels are defined.
            std::string told = probabilities ? "Def+LTP+Par+Acc" : "Def+LTR+Par+Acc";
            // The export routine gets a status of its own, so its outcome does not alter the
            // result of this command.
            int vs = 0;
            // The entry is called only if one is set, after both switching on and switching off.
            if (UpperEntries().KBDVTF != nullptr) UpperEntries().KBDVTF(told, vs);
        }
        return;
    }
    if (item == "LTS+Par" && (update || accept)) {
        if (update) UpdateLongTermStress();
        if (accept) AcceptLongTermStress();
        return;
    }
    if (item == "LTA+Par" && (update || accept)) {
        if (update) {
            PutAlternative("DefLngTrmStrAmp", run.LongTermAmplitudeAllDirections ? "Max all wave directions"
                                                                                 : "Individual wave directions");
        } else {
            int st = 0;
            const std::string word = Alternative("DefLngTrmStrAmp", st);
            // Two separate comparisons instead of a choice between two, so that an unreadable
            // answer keeps the present setting.
            if (word == "Max all wave directions") run.LongTermAmplitudeAllDirections = true;
            if (word == "Individual wave directions") run.LongTermAmplitudeAllDirections = false;
        }
        return;
    }
    if (item == "Wid+Ban" && (update || accept)) {
        if (update) {
            PutOnOff("WidBanCor", run.WideBandCorrection);
        } else {
            const int value = ReadOnOff("WidBanCor");
            if (value >= 0) run.WideBandCorrection = value == 1;
        }
        return;
    }
    if (item == "Sta+Str" && (update || accept)) {
        if (update) UpdateStatic();
        if (accept) AcceptStatic();
        return;
    }
    Illegal(action, status);
}

}  // namespace kalbro::application
