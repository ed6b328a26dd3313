/*
 * Reads the dialog fields that choose what a VTF export contains, checks them against the run
 * environment and turns them into switches, codes and numbers from 1 in a VtfExportState. The
 * point choices branch into accumulated damage, part damage of a direction or part damage of a sea
 * state, while the long-term choices collect lists of components and parameters. A refused choice
 * issues its message, sets status 1 and returns false; success leaves status as the caller had it,
 * so it must start at 0. Save and restore carry the shared export state to and from fixed-width
 * fields of the application state and must agree on their order and widths.
 */
#include "application/display/vtf_export_choices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "application/prints/long_term_print.h"
#include "fatigue/check/element_check.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

// Pairs a dialog name with its parameter code. VtfLongTermCode returns 0 for a name that is not in
// the table, so no entry may use code 0.
struct NamedCode {
    std::string_view name;
    std::int32_t code;
};
// Names must be in upper case, because they are compared with the result of Upper. The table's
// size and highest code recur elsewhere: the parameter list is read with room for 11 names, and
// the restore limits the list to 11 codes and the parameter code to 26. A longer table or a higher
// code needs those limits changed too.
constexpr std::array<NamedCode, 11> kLongTermNames{{
    {"MAX STRESS", 18},
    {"MIN STRESS", 19},
    {"STRESS AMPLITUDE", 20},
    {"PEAK FACTOR", 21},
    {"RETURN PERIOD", 22},
    {"PROBABILITY LEVEL", 23},
    {"EXCEEDANCE", 24},
    {"WEIBULL SCALE", 4},
    {"WEIBULL SHAPE", 5},
    {"STATIC STRESS", 25},
    {"MAX AMPLITUDE POINT", 26},
}};
// Compared by exact case after NormalisedComponent, so the spelling here must be the one that
// function returns. Each name has three characters, the width at which the save packs them.
constexpr std::array<std::string_view, 10> kValidComponents{"Sp1", "Sp2", "Sp3", "Seq", "Sxx",
                                                            "Sxy", "Syy", "Syz", "Szx", "Szz"};

// The cast to unsigned char is needed because std::toupper has undefined behaviour for a negative
// char value.
std::string Upper(std::string_view text) {
    std::string out(support::TrimBlank(text));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Resets the status before the read, so callers can reuse one status variable over several fields.
// Most callers compare only the text and let an unexpected one fall to their default choice.
std::string Alternative(std::string_view key, int& status) {
    std::array<char, 80> text{};
    text.fill(' ');
    status = 0;
    ui::XSGALT(key, text, status);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

std::vector<std::string> Texts(std::string_view key, int length, int room, int& status) {
    std::vector<char> buffer(static_cast<std::size_t>(length * room), ' ');
    int n = 0;
    status = 0;
    ui::XSGTVC(key, buffer, length, room, n, status);
    std::vector<std::string> out;
    for (int i = 0; status == 0 && i < std::clamp(n, 0, room); ++i)
        out.emplace_back(support::TrimBlank(std::string_view(buffer.data() + length * i, length)));
    return out;
}

std::string Pretty(float value) {
    std::array<char, 24> text{};
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 0, text, static_cast<int>(text.size()), used);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// The common input failure of the dialogs.
void InputFailure(int failure, int& status) {
    // Callers put their own text first, and this call issues it before the common error text is
    // begun. Besides status 1, the failure takes away the saved "defined" mark, which the plain
    // refusals in this code leave alone.
    support::MSGUSE(2);
    ui::AINTRY(1);
    support::MSGPUT("KBDVTF Error from KovAxi  STATUS: $$$$$$$$");
    support::MSGIIN(failure);
    support::MSGUSE(2);
    VtfDefinedMark(false);
    status = 1;
}

// Resets the kind of result and the parameter code only. Chosen numbers, lists, the file name and
// the new-file switch stay as they were. With keepExport the export itself stays on, so only the
// choice within it is dropped.
void ClearSwitches(VtfExportState& chosen, bool keepExport) {
    const bool on = chosen.exportOn;
    chosen.exportOn = chosen.perElement = chosen.perNode = chosen.accumulated = chosen.partDamage = false;
    chosen.perDirection = chosen.perSeaState = chosen.longTerm = false;
    chosen.parameterCode = 0;
    if (keepExport) chosen.exportOn = on;
}

// The environment has directions with a probability and wave statistics; otherwise the
// message of an empty list (level 2).
bool DirectionsUsable(bool print, std::string_view empty) {
    // A direction list counts as present when runAngles has entries. Both this list and the sea
    // states are needed, and the closing lines name whichever is absent. The caller sets the
    // status.
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    const bool probabilities = !env.runAngles.empty();
    const bool statistics = env.dimensions[fatigue::kEnvSeaStates] > 0;
    if (probabilities && statistics) return true;
    support::MSGPUT(print ? "Print" : "Define");
    support::MSGADD(1, "part damage to VTF file:");
    support::MSGPUT(std::string(empty));
    if (!probabilities && statistics) {
        support::MSGPUT("No wave probabilities");
        support::MSGADD(1, "assigned");
    } else if (!probabilities) {
        support::MSGPUT("No wave probabilities and");
        support::MSGADD(1, "wave statistics assigned");
    } else {
        support::MSGPUT("No wave statistics assigned");
    }
    support::MSGUSE(2);
    return false;
}

// The direction of `degrees` among the environment's: its number among the directions with a
// probability (from 1), -1 not found, -2 found without a probability.
std::int32_t FindDirection(float degrees) {
    // The environment's angles are rounded to hundredths of a degree but `degrees` is compared as
    // given: 0.5236 rad becomes 30.00 and matches 30, while an entry of 30.005 is not found. The
    // first matching angle decides the result, even when it has no probability. Callers treat a
    // result below 1 as a refusal.
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    for (std::size_t d = 0; d < env.angles.size(); ++d) {
        if (std::fabs(VtfRoundedDirection(env.angles[d]) - degrees) >= 1.0e-4f) continue;
        const bool probability = d < env.probabilities.size() && env.probabilities[d] > 0.0f;
        const std::int32_t number = d < env.runNumbers.size() ? env.runNumbers[d] : 0;
        return probability && number > 0 ? number : -2;
    }
    return -1;
}

// The refusal of a wave direction that is not found (found -1) or has no probability (-2). The
// accept of the wave-direction list words it in longer pieces and without the full stop after
// the file.
void DirectionRefusal(std::string_view runName, float degrees, std::int32_t found, bool listAccept = false) {
    const bool print = !runName.empty();
    support::MSGPUT(" ");
    support::MSGUSE(0);
    if (listAccept) {
        support::MSGPUT("Print of part damage to VTF file");
    } else {
        support::MSGPUT("Print of part damage to VTF");
        support::MSGADD(1, "file.");
    }
    if (print) support::MSGADD(1, "Run " + std::string(runName) + ".");
    support::MSGADD(1, "Wave direction");
    support::MSGADD(1, Pretty(degrees));
    support::MSGADD(0, ":");
    support::MSGADD(1, "Direction is not valid.");
    // Why a direction without probability is not valid: [list accept][print].
    static constexpr std::array<std::array<std::array<std::string_view, 3>, 2>, 2> kWithoutProbability = {{
        {{{"Probability must be", "assigned to the wave", "direction."},
          {"The direction is not", "analysed in the run."}}},
        {{{"Probability must be assigned to", "the wave direction."},
          {"The direction is not analysed in", "the run."}}},
    }};
    // Only a direction that exists without probability gets a reason; one that is not found stops
    // at "not valid". Rows with two pieces leave their third one empty, and it is skipped.
    if (found == -2)
        for (const std::string_view piece : kWithoutProbability[listAccept ? 1 : 0][print ? 1 : 0])
            if (!piece.empty()) support::MSGADD(1, piece);
    support::MSGADD(1, "Print is cancelled.");
    support::MSGPUT(" ");
    support::MSGUSE(1);
}

// On failure the message is issued and status is already 1, so callers need only return false.
bool ReadDirection(std::string_view key, float& degrees, int& status) {
    int xs = 0;
    ui::XSGREA(key, degrees, xs);
    if (xs == 0) return true;
    support::MSGPUT("No wave direction selected  or");
    support::MSGADD(1, "erroneous value.");
    InputFailure(xs, status);
    return false;
}

// Works in the order lists present, direction read, direction found, quantity, and for principal
// stress also a frequency. The direction's number and angle are stored before the quantity is
// read, so a later failure on the frequency leaves them set.
bool PartDamageOfDirection(const std::string& p, std::string_view runName, VtfExportState& chosen, int& status) {
    chosen.perDirection = true;
    const bool print = !runName.empty();
    if (!DirectionsUsable(print, "Empty wave direction list")) {
        status = 1;
        return false;
    }
    float degrees = 0.0f;
    if (!ReadDirection(p + "WavDir", degrees, status)) return false;
    const std::int32_t found = FindDirection(degrees);
    if (found < 1) {
        DirectionRefusal(runName, degrees, found);
        // The export switch survives this refusal, while an invalid frequency further down turns
        // it off as well.
        ClearSwitches(chosen, true);
        status = 1;
        return false;
    }
    chosen.selectedDirection = found;
    chosen.directionAngle = degrees;
    int xs = 0;
    const std::string quantity = Alternative(p + "PartDamWav", xs);
    // Text other than the two names gives code 11. "Principal Stress" passes through 11 too, and
    // is then set to 17 below because it also needs a frequency.
    chosen.parameterCode = quantity == "Damage Fraction" ? 12 : quantity == "Stress Cycles" ? 13 : 11;
    if (quantity != "Principal Stress") return true;
    chosen.parameterCode = 17;
    float g = 0.0f;
    ui::XSGREA(p + "WavFrq", g, xs);
    if (xs != 0) {
        support::MSGPUT("No frequency selected  or");
        support::MSGADD(1, "erroneous value.");
        InputFailure(xs, status);
        return false;
    }
    const std::vector<float>& frequencies = fatigue::TheRunEnvironment().frequencies;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const float f = frequencies[i];
        // The comparison is relative, except near zero, where dividing by g would fail. For g =
        // 0.5, a frequency of 0.50004 matches (difference 0.00008) and 0.5001 does not (0.0002). A
        // g below 0.0001 matches the first frequency that is also below 0.0001.
        const bool match = g < 1.0e-4f ? f < 1.0e-4f : std::fabs(1.0f - f / g) < 1.0e-4f;
        if (match) {
            // The number counts from 1, and the value kept is the environment's own frequency, not
            // the one entered.
            chosen.selectedFrequency = static_cast<std::int32_t>(i) + 1;
            chosen.frequency = f;
            return true;
        }
    }
    support::MSGPUT(" ");
    support::MSGUSE(0);
    support::MSGPUT("Print of part damage to VTF");
    support::MSGADD(1, "file: Frequency");
    support::MSGADD(1, Pretty(g));
    support::MSGADD(1, "is not valid.");
    support::MSGADD(1, "Print is cancelled.");
    support::MSGPUT(" ");
    support::MSGUSE(1);
    ClearSwitches(chosen, false);
    status = 1;
    return false;
}

// The sea state is entered as a number within its direction and has to be turned into a place in
// the run's whole list. Both inputs are read before the direction is looked up, so an unreadable
// number is reported ahead of an invalid direction. The selected numbers are stored only once both
// have passed.
bool PartDamageOfSeaState(const std::string& p, std::string_view runName, VtfExportState& chosen, int& status) {
    chosen.perSeaState = true;
    const bool print = !runName.empty();
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    if (!DirectionsUsable(print, env.runAngles.empty() ? "Empty wave direction and" : "Empty sea state list.")) {
        if (env.runAngles.empty()) support::MSGPUT("sea state lists");
        status = 1;
        return false;
    }
    float degrees = 0.0f;
    if (!ReadDirection(p + "SeaStaWav", degrees, status)) return false;
    std::int32_t number = 0;
    int xs = 0;
    ui::XSGINT(p + "SeaSta", number, xs);
    if (xs != 0) {
        support::MSGPUT("No sea state selected  or");
        support::MSGADD(1, "erroneous value.");
        InputFailure(xs, status);
        return false;
    }
    const std::int32_t found = FindDirection(degrees);
    if (found < 1) {
        DirectionRefusal(runName, degrees, found);
        ClearSwitches(chosen, false);
        status = 1;
        return false;
    }
    // The sea states of the direction, in the run's order.
    std::vector<std::int32_t> seas;
    // Collects places from 1. If seaStateDirections is {1, 1, 2, 2, 2} and the direction is 2,
    // seas becomes {3, 4, 5}, and number 2 means sea state 4 of the run. A direction without sea
    // states gives count 0, so any number is refused below.
    for (std::size_t s = 0; s < env.seaStateDirections.size(); ++s)
        if (env.seaStateDirections[s] == found) seas.push_back(static_cast<std::int32_t>(s) + 1);
    const std::int32_t count = static_cast<std::int32_t>(seas.size());
    if (number < 1 || number > count) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Print of part damage to VTF");
        support::MSGADD(1, "file: Sea state number");
        support::MSGAIN(1, number);
        support::MSGADD(1, "is not valid. Value must be in");
        support::MSGADD(1, "range from 1 to");
        support::MSGAIN(1, count);
        support::MSGPUT(" ");
        support::MSGUSE(1);
        ClearSwitches(chosen, false);
        status = 1;
        return false;
    }
    const std::int32_t sea = seas[static_cast<std::size_t>(number - 1)];
    chosen.oneStatisticsForAll = env.sameStatistics;
    // With one list for all directions the number is taken in every direction.
    chosen.selectedSeaState = env.sameStatistics ? number : sea;
    chosen.selectedDirection = found;
    chosen.directionAngle = degrees;
    if (env.sameStatistics) {
        support::MSGPUT("All wave directions have same");
        support::MSGADD(1, "scatter diagram. Seea state");
        support::MSGADD(1, "damage is taken as the sum");
        support::MSGADD(1, "over corresponding sea states");
        support::MSGADD(1, "of all active wave directions.");
    }
    // These lookups serve the message only. The combination is a number from 1 into the periods
    // and spectrum names; a value of 0 or less is taken as the first one. Lists that are too short
    // give 0 or blank text instead of a read past their end.
    const std::size_t s = static_cast<std::size_t>(sea - 1);
    const std::int32_t combination = s < env.seaCombinations.size() ? env.seaCombinations[s] : 0;
    const std::size_t c = static_cast<std::size_t>(std::max(combination, 1) - 1);
    support::MSGPUT("Selected sea state");
    support::MSGAIN(1, number);
    support::MSGADD(1, "corresponds to wave statistics");
    support::MSGADD(1, "point");
    support::MSGAIN(1, number);
    if (env.sameStatistics) {
        support::MSGADD(1, "of the wave directions");
    } else {
        support::MSGADD(1, "of wave direction");
        support::MSGADD(1, Pretty(degrees));
    }
    support::MSGADD(1, ": Hs =");
    support::MSGADD(1, Pretty(s < env.seaHeights.size() ? env.seaHeights[s] : 0.0f));
    support::MSGADD(1, ", Tz =");
    support::MSGADD(1, Pretty(c < env.periods.size() ? env.periods[c] : 0.0f));
    support::MSGADD(1, ", Wave spectrum =");
    support::MSGADD(1, support::TrimBlank(c < env.spectrumNames.size() ? env.spectrumNames[c] : std::string()));
    support::MSGUSE(0);
    const std::string quantity = Alternative(p + "PartDamSea", xs);
    chosen.parameterCode = quantity == "Damage Fraction" ? 12 : quantity == "Stress Cycles" ? 13 : 11;
    return true;
}

// The first piece starts the message line, the others are added to it, and the whole is then
// issued at level 2.
void LongTermMessage(std::initializer_list<std::string_view> lines) {
    bool first = true;
    for (std::string_view line : lines) {
        if (first)
            support::MSGPUT(std::string(line));
        else
            support::MSGADD(1, line);
        first = false;
    }
    support::MSGUSE(2);
}

}  // namespace

// Case does not matter: "max stress" gives 18. A result of 0 means an unknown name, which the
// caller must refuse.
std::int32_t VtfLongTermCode(std::string_view name) {
    const std::string upper = Upper(name);
    for (const NamedCode& n : kLongTermNames)
        if (n.name == upper) return n.code;
    return 0;
}

// The factor is 100 times 180/pi, so the rounding happens in hundredths of a degree: pi/2 gives
// 9000 and then 90.00. FindDirection relies on this rounding to compare angles with entered
// degrees.
float VtfRoundedDirection(float radians) {
    const float degrees = static_cast<float>(std::lround(radians * 5729.5776f)) / 100.0f;
    return std::fabs(degrees) < 0.001f ? 0.0f : degrees;
}

// Switches are only turned on here, so ones left from an earlier choice stay on unless the caller
// has cleared them. Text other than "Part Damage" leads to accumulated damage, with code 1 unless
// another quantity is named. Part damage goes on to the sea state or direction routine, which
// reports its own refusals.
bool VtfPointChoices(std::string_view prefix, std::string_view runName, VtfExportState& chosen, int& status) {
    const std::string p(prefix);
    int xs = 0;
    chosen.perNode = true;
    if (Alternative(p + "ResPnt", xs) != "Part Damage") {
        chosen.accumulated = true;
        const std::string quantity = Alternative(p + "AccDam", xs);
        chosen.parameterCode = quantity == "Fatigue Life" ? 2 : quantity == "Stress Cycles" ? 3 : 1;
        if (chosen.parameterCode == 2) {
            float upper = 0.0f;
            int rs = 0;
            // The upper life level is optional: a failed read stores 0 and the choice still
            // succeeds.
            ui::XSGREA(p + "LifUppLevPnt", upper, rs);
            chosen.upperLife = rs == 0 ? upper : 0.0f;
        }
        return true;
    }
    chosen.partDamage = true;
    if (Alternative(p + "PartDam", xs) == "Sea State") return PartDamageOfSeaState(p, runName, chosen, status);
    return PartDamageOfDirection(p, runName, chosen, status);
}

// The field keys are put together from the choices already read, so the point or element choice
// and the input kind must come first. For point results with a probability level, the components
// are read from prefix + "LtrPrbStrCmpPnt". Components, direction and parameters are then checked
// in turn, and the first of these groups to fail ends the routine, with earlier groups already
// stored.
bool VtfLongTermChoices(std::string_view prefix, VtfExportState& chosen, int& status) {
    const std::string p(prefix);
    int xs = 0;
    chosen.longTerm = true;
    const bool points = Alternative(p + "LtrRes", xs) == "Element Fatigue Point Results";
    chosen.perElement = !points;
    chosen.perNode = points;
    const std::string ending = points ? "Pnt" : "Ele";
    chosen.probabilityInput = Alternative(p + "LtrInp" + ending, xs) != "Return Period";
    const std::string stem = p + (chosen.probabilityInput ? "LtrPrb" : "LtrRtn");
    float level = 0.0f;
    ui::XSGREA(chosen.probabilityInput ? p + "LtrPrbExp" + ending : p + "LtrRtnPer" + ending, level, xs);
    // The sign of the exponent is dropped, so -8 and 8 both store 8.
    if (chosen.probabilityInput)
        chosen.probabilityExponent = std::fabs(level);
    else
        chosen.returnPeriod = level;

    // The stress components.
    const std::vector<std::string> components = Texts(stem + "StrCmp" + ending, 3, 10, xs);
    if (xs != 0 || components.empty()) {
        LongTermMessage({"Print long term response to", "VTF file: Erroneous or no", "stress component selected"});
        status = 1;
        return false;
    }
    chosen.longTermComponents.clear();
    bool invalid = false;
    // The loop goes on past an illegal component so that each one gets its own message; the
    // refusal follows after the loop.
    for (const std::string& text : components) {
        const std::string c(support::TrimBlank(NormalisedComponent(text)));
        if (std::find(kValidComponents.begin(), kValidComponents.end(), c) == kValidComponents.end()) {
            LongTermMessage({"Print long term response to", "VTF file: Stress component", text,
                             "is illegal. Check input and", "try again."});
            invalid = true;
            continue;
        }
        chosen.longTermComponents.push_back(c);
    }
    if (invalid) {
        status = 1;
        return false;
    }
    // The first entry also becomes the single current component. The list cannot be empty here,
    // since an empty input and an illegal entry have both returned already.
    chosen.stressComponent = chosen.longTermComponents.front();

    // The wave direction.
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    const std::vector<std::string> directions = Texts(stem + "Wav" + ending, 8, 37, xs);
    // 1 stands for all directions, so a single direction is stored as its place in runAngles plus
    // 2. With run angles of 0 and 90 degrees, the entry "90" is found at d = 1 and stored as 3.
    chosen.longTermDirection = 1;
    chosen.waveDirectionText = "All";
    if (xs == 0 && !directions.empty()) {
        // The first entry that matches a run angle within 0.01 degree decides, and "ALL" ends the
        // search with the default. Entries that are not numbers or match no angle are passed over;
        // if none matches, the default of all directions remains.
        for (const std::string& entry : directions) {
            if (Upper(entry) == "ALL") break;
            int ns = 0;
            const float value = support::TXREAR(entry, ns);
            bool matched = false;
            for (std::size_t d = 0; ns == 0 && d < env.runAngles.size(); ++d) {
                if (std::fabs(env.runAngles[d] * 57.295776f - value) < 0.01f) {
                    chosen.longTermDirection = static_cast<std::int32_t>(d) + 2;
                    chosen.waveDirectionText = entry;
                    matched = true;
                    break;
                }
            }
            if (matched) break;
        }
    } else if (env.runAngles.empty()) {
        LongTermMessage({"Print long term response", "parameters to VTF file.", "Wave direction list is empty"});
        status = 1;
        return false;
    } else {
        support::MSGPUT("Print long term response");
        support::MSGADD(1, "parameters to VTF file: ALL wave");
        support::MSGADD(1, "directions assumed");
        support::MSGUSE(0);
    }

    // The parameters.
    const std::vector<std::string> names = Texts(stem + "Par" + ending, 20, 11, xs);
    if (xs != 0 || names.empty()) {
        support::MSGPUT("Print long term response");
        support::MSGADD(1, "parameters to VTF file: No parameters");
        support::MSGADD(1, "selected");
        // A list that was read but is empty has no failure code of its own, so -1 is reported.
        InputFailure(xs != 0 ? xs : -1, status);
        return false;
    }
    chosen.longTermCodes.clear();
    invalid = false;
    for (const std::string& name : names) {
        const std::int32_t code = VtfLongTermCode(name);
        if (code == 0) {
            support::MSGPUT("Print long term response");
            support::MSGADD(1, "parameters to VTF file:");
            support::MSGADD(1, "Parameter '");
            support::MSGADD(0, Upper(name));
            support::MSGADD(1, "is illegal. Check input and");
            support::MSGADD(1, "try again.");
            support::MSGUSE(2);
            invalid = true;
            continue;
        }
        chosen.longTermCodes.push_back(code);
    }
    if (invalid) {
        InputFailure(-1, status);
        return false;
    }
    // The first code becomes the current parameter; the checks above ensure that there is one.
    chosen.parameterCode = chosen.longTermCodes.front();
    return true;
}

// Writes to the shared export state, not to one handed in. With `messages` off, empty lists are
// not checked, and a direction that is not found returns true with seaStateListDirection
// unchanged. A field that cannot be read is still reported and refused.
bool VtfSeaStateListDirection(std::string_view prefix, std::string_view runName, bool messages, int& status) {
    const std::string p(prefix);
    const bool print = !runName.empty();
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    VtfExportState& st = TheVtfExportState();
    const bool probabilities = !env.runAngles.empty();
    const bool statistics = env.dimensions[fatigue::kEnvSeaStates] > 0;
    if (messages && !(probabilities && statistics)) {
        support::MSGPUT(print ? "Print" : "Define");
        support::MSGADD(1, "part damage to VTF file:");
        support::MSGPUT("Empty wave direction and sea state lists");
        if (!probabilities && statistics) {
            support::MSGPUT("No wave probabilities assigned");
        } else if (!probabilities) {
            support::MSGPUT("No wave probabilities and");
            support::MSGADD(1, "wave statistics assig ned");
        } else {
            support::MSGPUT("No wave statistics assigned");
        }
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    float degrees = 0.0f;
    if (!ReadDirection(p + "SeaStaWav", degrees, status)) return false;
    const std::int32_t found = FindDirection(degrees);
    if (found >= 1) {
        st.seaStateListDirection = found;
        return true;
    }
    if (!messages) return true;
    DirectionRefusal(runName, degrees, found, true);
    ClearSwitches(st, false);
    // Saved at once, so that a later restore does not bring back the switches just cleared.
    VtfChoicesSave();
    status = 1;
    return false;
}

namespace {
// The order of the saved switches and numbers.
enum SavedSwitch : std::size_t {
    // Each enumerator is the index at which the restore reads a value, while the save fills the
    // same array by position. A new switch must therefore take the same place in both.
    kExportOn,
    kPerElement,
    kPerNode,
    kAccumulated,
    kPartDamage,
    kPerDirection,
    kPerSeaState,
    kLongTerm,
    kNewFile,
    kProbabilityInput,
    kOneStatistics
};
// Same order as the numbers in VtfChoicesSave. The last two are list lengths, which the restore
// needs because the lists are stored in fields of fixed size.
enum SavedNumber : std::size_t {
    kParameterCode,
    kDirection,
    kSeaState,
    kFrequency,
    kLongTermDirection,
    kCodeCount,
    kComponentCount
};
enum SavedReal : std::size_t { kUpperLife, kExponent, kReturnPeriod, kAngle, kFrequencyValue };
}  // namespace

// Copies the working state into the fixed-size record. Lists longer than the record are cut, and
// the stored counts are the cut ones. seaStateListDirection and the "defined" mark are not written
// here.
void VtfChoicesSave() {
    const VtfExportState& st = TheVtfExportState();
    fatigue::VtfSavedChoices& v = fatigue::TheApplicationState().vtfSaved;
    v.switches = {st.exportOn,           st.perElement,  st.perNode,  st.accumulated, st.partDamage,
                  st.perDirection,       st.perSeaState, st.longTerm, st.newFile,     st.probabilityInput,
                  st.oneStatisticsForAll};
    const std::size_t codes = std::min(st.longTermCodes.size(), v.codes.size());
    const std::size_t components = std::min<std::size_t>(st.longTermComponents.size(), 10);
    v.numbers = {st.parameterCode,
                 st.selectedDirection,
                 st.selectedSeaState,
                 st.selectedFrequency,
                 st.longTermDirection,
                 static_cast<std::int32_t>(codes),
                 static_cast<std::int32_t>(components)};
    // Clears codes left by a longer list saved before.
    v.codes.fill(0);
    std::copy_n(st.longTermCodes.begin(), codes, v.codes.begin());
    v.reals = {st.upperLife, st.probabilityExponent, st.returnPeriod, st.directionAngle, st.frequency};
    v.fileName = support::PadBlank(st.fileName, 72);
    v.stressComponent = support::PadBlank(st.stressComponent, 3);
    v.waveDirection = support::PadBlank(st.waveDirectionText, 8);
    std::string packed;
    // Padding each name to three characters puts component k at position 3 * k, where the restore
    // looks for it: "Sp1" and "Seq" become "Sp1Seq", and k = 1 is read from position 3. Ten names
    // fill the 30 characters.
    for (std::size_t k = 0; k < components; ++k) packed += support::PadBlank(st.longTermComponents[k], 3);
    v.components = support::PadBlank(packed, 30);
}

// The reverse of VtfChoicesSave, writing over the shared export state. The real values are taken
// as they stand, while codes, numbers and counts are limited first.
void VtfChoicesRestore() {
    VtfExportState& st = TheVtfExportState();
    const fatigue::VtfSavedChoices& v = fatigue::TheApplicationState().vtfSaved;
    st.exportOn = v.switches[kExportOn];
    st.perElement = v.switches[kPerElement];
    st.perNode = v.switches[kPerNode];
    st.accumulated = v.switches[kAccumulated];
    st.partDamage = v.switches[kPartDamage];
    st.perDirection = v.switches[kPerDirection];
    st.perSeaState = v.switches[kPerSeaState];
    st.longTerm = v.switches[kLongTerm];
    st.newFile = v.switches[kNewFile];
    st.probabilityInput = v.switches[kProbabilityInput];
    st.oneStatisticsForAll = v.switches[kOneStatistics];
    // Numbers out of their ranges (a damaged record) are left out.
    st.parameterCode = std::clamp(v.numbers[kParameterCode], 0, 26);
    // These numbers count from 1, so a stored 0 or negative value becomes 1. No upper limit is
    // applied, as the lists they refer to are not consulted here.
    st.selectedDirection = std::max(v.numbers[kDirection], 1);
    st.selectedSeaState = std::max(v.numbers[kSeaState], 1);
    st.selectedFrequency = std::max(v.numbers[kFrequency], 1);
    st.longTermDirection = std::max(v.numbers[kLongTermDirection], 1);
    const std::size_t codes = static_cast<std::size_t>(std::clamp<std::int32_t>(v.numbers[kCodeCount], 0, 11));
    st.longTermCodes.assign(v.codes.begin(), v.codes.begin() + static_cast<std::ptrdiff_t>(codes));
    st.longTermComponents.clear();
    const std::size_t components = static_cast<std::size_t>(std::clamp(v.numbers[kComponentCount], 0, 10));
    // The second condition ends the loop when the packed text is shorter than the count asks for,
    // since substr throws if its start lies beyond the end.
    for (std::size_t k = 0; k < components && 3 * k + 3 <= v.components.size(); ++k)
        st.longTermComponents.emplace_back(support::TrimBlank(std::string_view(v.components).substr(3 * k, 3)));
    st.upperLife = v.reals[kUpperLife];
    st.probabilityExponent = v.reals[kExponent];
    st.returnPeriod = v.reals[kReturnPeriod];
    st.directionAngle = v.reals[kAngle];
    st.frequency = v.reals[kFrequencyValue];
    const std::string name(support::TrimBlank(v.fileName));
    // A blank file name or stress component leaves the current one in place. The wave direction
    // text is replaced even by a blank one.
    if (!name.empty()) st.fileName = name;
    const std::string component(support::TrimBlank(v.stressComponent));
    if (!component.empty()) st.stressComponent = component;
    st.waveDirectionText = support::TrimBlank(v.waveDirection);
}

// The mark lives in the saved record only, apart from the choices themselves. InputFailure clears
// it when a dialog field cannot be used.
void VtfDefinedMark(bool on) { fatigue::TheApplicationState().vtfSaved.defined = on; }

}  // namespace kalbro::application
