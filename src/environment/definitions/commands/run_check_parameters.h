// The DEFINE dialogs of the frame fatigue-check and code-check family: every action pairs a fill
// ("+Upd": the items from the settings of the model) with an accept ("+Acc": the items read
// back into the same settings). The rows of the mapping between items and settings are data
// (run_check_parameter_table.cpp); the command keeps only the member-redesign section table, the
// three flags of "+Pfi", "+Bdu" and "+MCd" and the count of the phase angles last stored.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace kalbro::environment {

enum class ParameterItem { Real, Integer, Text, Alternative, Logical };
enum class ParameterSetting { Integer, Real, Text, RealArray };

// How a row departs from the plain move of a value.
enum class ParameterRule {
    Plain,
    Degrees,        // stored in radians, shown in degrees
    InitialCase,    // text shown with its first letter kept and the rest in lower case, stored
                    // in upper case; a failed read ends the accept with status 1
    RatioLimit,     // read only when LimBraFrcRat is not "Actual"
    Step1,          // fatigue constants stored before the accumulated run
    Step4,          // fatigue constants stored after the default SN curve
    AccumulateRun,  // FatAcc: checked by the shared check
    DefaultCurve,   // SNCHelp: checked by the shared check
};

struct ParameterLabel {
    std::string_view label;
    std::int32_t value;
};

// The accept leaves the stored value when the label matches none of the list.
inline constexpr std::int32_t kKeepStored = std::numeric_limits<std::int32_t>::min();

struct ParameterRow {
    std::string_view action;  // "Def+Fat"
    std::string_view item;    // exchange-buffer ident
    ParameterItem itemKind;
    std::string_view key;  // setting key
    ParameterSetting settingKind;
    std::int32_t element = 0;                  // element of a real array (from 1), 0 for a scalar
    std::int32_t length = 0;                   // characters of a text or alternative
    std::span<const ParameterLabel> fill{};    // value to label
    std::string_view fillOther{};              // label of any other value
    std::span<const ParameterLabel> accept{};  // label to value
    std::int32_t prefix = 0;                   // 0 whole label; 3 or 4: the first letters count
    std::int32_t acceptOther = kKeepStored;    // value of any other label
    bool anyCase = false;                      // labels compared regardless of case
    ParameterRule rule = ParameterRule::Plain;
};

// Every row, grouped by action in the order of the dialogs' items.
std::span<const ParameterRow> RunCheckParameterRows();

// The label that the fill shows for the value, and the value that the accept stores for the
// label (kKeepStored when the label leaves the stored value).
std::string_view ParameterFillLabel(const ParameterRow& row, std::int32_t value);
std::int32_t ParameterAcceptValue(const ParameterRow& row, std::string_view label);

// Defines, when they do not exist yet, the settings of the fatigue constants that the defaults
// of the application leave out, so that the dialog shows a value in every item: GLOBAL FAB TOL 0,
// GLOBAL FAB TOL OPT 2 ("0.15ts"), BUTTWELD CONE SCF EQN 1, FAT SPLASH UP and LOW 0, SHORT CHORD
// FIXITY PARAMETER 0.7 with the option 0 ("Global") and MIN BUTT CN SCF 1. Status 0, or the
// first failing definition's status. Model initiation runs it for a new model, the fill of the
// fatigue constants for a model made before.
void InstallRunCheckDefaults(std::int32_t& status);

// The registered callback of the dialogs. Status 0 done, 1 refused or failed.
void GCSDEF(std::span<char> action, int& status);

// The state kept for the program run back to its start (the tests' fresh program).
void ResetRunCheckParameterState();

}  // namespace kalbro::environment
