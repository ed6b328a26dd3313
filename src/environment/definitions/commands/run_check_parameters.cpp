/*
 * Moves run and check parameters between dialog items and the settings store, driven by the rows
 * of a shared table. GCSDEF trims the action code, hands some families to other handlers and gives
 * the rest to Dispatch, where "+Upd" fills a dialog and "+Acc" stores it. Plain actions go
 * straight through FillRows and AcceptRows; fatigue, stress, colour and section actions add checks
 * and an order of their own. Settings live in the database, while the section names and three
 * flags are held in memory until ResetRunCheckParameterState clears them. Rows are stored one by
 * one, so a failure midway leaves the earlier ones changed.
 */
#include "environment/definitions/commands/run_check_parameters.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/commands/fatigue_constant_checks.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/tables/record_lookups.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

using I = ParameterItem;
using S = ParameterSetting;
using Rule = ParameterRule;

// Limits both the angles shown and those taken by StorePhaseAngles.
constexpr std::int32_t kMostPhaseAngles = 50;
constexpr std::int32_t kMostSections = 500;
// Names are packed end to end at this width, so filling and reading the section list must use the
// same number.
constexpr std::int32_t kSectionLength = 8;
// Room for one real array setting. The highest element in the table is 23, so a new row above 64
// would need this raised.
constexpr std::int32_t kMostArray = 64;
// The degree items are stored in radians; this converts them both ways in FillRow and AcceptRow.
constexpr float kPi = 3.1415927f;
constexpr float kRadiansToDegrees = 57.295776f;

// The state of the command for the program run.
struct RunCheckState {
    std::vector<std::string> sections;  // member-redesign sections, upper case, 8 characters
    // Kept in memory for the run and not written to the settings.
    bool pfi = false, bdu = false, mcd = false;
};

// The one instance is made on first use, so the order in which other static objects start does not
// matter.
RunCheckState& State() {
    static RunCheckState state;
    return state;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values, which
// accented letters can have.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool SameLabel(std::string_view a, std::string_view b, bool anyCase) { return anyCase ? Upper(a) == Upper(b) : a == b; }

// ---- Settings ------------------------------------------------------------------------------

bool Exists(const ParameterRow& row) {
    // The kind of setting picks the store that is searched, so a key of another kind does not
    // count as present.
    switch (row.settingKind) {
        case S::Integer:
            return database::DAEXIS("IC", row.key);
        case S::Real:
            return database::DAEXIS("RC", row.key);
        case S::Text:
            return database::DAEXIS("TC", row.key);
        case S::RealArray:
            return database::DAEXIS("RA", row.key);
    }
    return false;
}

// A missing key gives an empty vector, because count stays 0. Callers use the size to see which
// elements exist.
std::vector<float> ReadArray(std::string_view key) {
    std::vector<float> values(kMostArray, 0.0f);
    std::int32_t count = 0, st = 0;
    if (database::DAEXIS("RA", key)) database::DAGERA(key, kMostArray, 1, count, values, st);
    values.resize(static_cast<std::size_t>(std::clamp(count, 0, kMostArray)));
    return values;
}

// Returns the text with its blanks; callers trim it, and they test that the key exists first.
std::string ReadText(std::string_view key) {
    std::string text(80, ' ');
    database::DAGETC(key, text);
    return text;
}

// An accept defines a key that no installer defined with the value it stores (reset flag blank).
void StoreInteger(std::string_view key, std::int32_t value) {
    // The define's own status is not looked at: the change that follows writes the value in either
    // case.
    std::int32_t st = 0;
    database::DADEIC(key, value, " ", st);
    database::DACHIC(key, value);
}
void StoreReal(std::string_view key, float value) {
    std::int32_t st = 0;
    database::DADERC(key, value, " ", st);
    database::DACHRC(key, value);
}
void StoreText(std::string_view key, std::string_view value) {
    std::int32_t st = 0;
    database::DADETC(key, value, " ", st);
    database::DACHTC(key, value);
}

// ---- Exchange buffer -----------------------------------------------------------------------

// A failed put or get other than "no value" makes the action's status 1; a missing value only
// leaves the setting as it is.
void Note(int st, int& status) {
    // The status is raised and not lowered again, so one bad item marks the whole action even when
    // later items succeed.
    if (st != 0 && st != 1) status = 1;
}

void Undefine(std::string_view item, int& status) {
    int st = 0;
    ui::AIUNDF(item, st);
    Note(st, status);
}

// Turns stored capitals into dialog spelling, "ON" into "On". The first letter is left as stored,
// and an empty text stays empty.
std::string InitialCase(std::string_view text) {
    std::string out(support::TrimBlank(text));
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

void FillRow(const ParameterRow& row, int& status) {
    // A setting that does not exist shows as an undefined item; no default value is made up for
    // it.
    if (!Exists(row)) {
        Undefine(row.item, status);
        return;
    }
    int st = 0;
    switch (row.settingKind) {
        case S::Integer: {
            std::int32_t value = 0;
            database::DAGEIC(row.key, value);
            // One integer setting serves three kinds of item: a label from the fill map, a switch,
            // or the number itself.
            if (row.itemKind == I::Alternative)
                ui::XSPALT(row.item, ParameterFillLabel(row, value), st);
            else if (row.itemKind == I::Logical)
                ui::XSPLOG(row.item, value != 0, st);
            else
                ui::XSPINT(row.item, value, st);
            break;
        }
        case S::Real: {
            float value = 0.0f;
            database::DAGERC(row.key, value);
            // Settings hold radians: 0.5236 is shown as 30 degrees.
            if (row.rule == Rule::Degrees) value = value * 180.0f / kPi;
            ui::XSPREA(row.item, value, st);
            break;
        }
        case S::RealArray: {
            const std::vector<float> values = ReadArray(row.key);
            // A stored array may be shorter than the table expects. Such an element is shown as
            // undefined, so the user does not take it for a stored zero.
            if (row.element < 1 || row.element > static_cast<std::int32_t>(values.size())) {
                Undefine(row.item, status);
                return;
            }
            ui::XSPREA(row.item, values[static_cast<std::size_t>(row.element - 1)], st);
            break;
        }
        case S::Text: {
            const std::string text = ReadText(row.key);
            // Text is cut to the row's length, except for the initial-case row, which shows the
            // whole trimmed text.
            const std::string shown = row.rule == Rule::InitialCase
                                          ? InitialCase(text)
                                          : std::string(support::TrimBlankRight(std::string_view(text).substr(
                                                0, static_cast<std::size_t>(std::max(1, row.length)))));
            if (row.itemKind == I::Alternative)
                ui::XSPALT(row.item, shown, st);
            else
                ui::XSPTXT(row.item, support::TrimBlank(shown), st);
            break;
        }
    }
    Note(st, status);
}

// Reads the row's item and stores it. False when the item gave no value.
bool AcceptRow(const ParameterRow& row, int& status) {
    // A failed get breaks out of the switch to the common end, where the code is noted and false
    // is returned with the setting untouched.
    int st = 0;
    switch (row.itemKind) {
        case I::Real: {
            float value = 0.0f;
            ui::XSGREA(row.item, value, st);
            if (st != 0) break;
            if (row.rule == Rule::Degrees) value = value * kPi / 180.0f;
            StoreReal(row.key, value);
            return true;
        }
        case I::Integer: {
            std::int32_t value = 0;
            ui::XSGINT(row.item, value, st);
            if (st != 0) break;
            StoreInteger(row.key, value);
            return true;
        }
        case I::Logical: {
            bool value = false;
            ui::XSGLOG(row.item, value, st);
            if (st != 0) break;
            StoreInteger(row.key, value ? 1 : 0);
            return true;
        }
        case I::Alternative: {
            // At least 30 characters, so that a label longer than the stored length is still read
            // whole: GMROpt has length 4 but gets a buffer of 30.
            std::string label(static_cast<std::size_t>(std::max(30, row.length)), ' ');
            ui::XSGALT(row.item, label, st);
            if (st != 0) break;
            if (row.settingKind == S::Text) {
                // The reverse of InitialCase: "On" is stored as "ON".
                StoreText(row.key, Upper(support::TrimBlank(label)));
                return true;
            }
            const std::int32_t value = ParameterAcceptValue(row, label);
            // An unknown label in a row with kKeepStored changes nothing, yet the item counts as
            // read and true is returned.
            if (value != kKeepStored) StoreInteger(row.key, value);
            return true;
        }
        case I::Text: {
            std::string text(static_cast<std::size_t>(std::max(1, row.length)), ' ');
            ui::XSGTXT(row.item, text, st);
            if (st != 0) break;
            // Stored at the full width of the field, blanks included.
            StoreText(row.key, text);
            return true;
        }
    }
    Note(st, status);
    return false;
}

// The rows of an action that the predicate takes, in table order; the elements of one real
// array are read together and the array stored from element 1.
template <typename Take>
void AcceptRows(std::string_view action, Take take, int& status) {
    // Scalars are stored one by one as they are read. The predicate lets an action run its rows in
    // several passes with checks between them.
    const std::span<const ParameterRow> rows = RunCheckParameterRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ParameterRow& row = rows[i];
        if (row.action != action || !take(row)) continue;
        if (row.settingKind != S::RealArray) {
            const bool read = AcceptRow(row, status);
            // For this row even a missing value ends the action with status 1, though Note would
            // let it pass. Rows before it are already stored; rows after it are not read.
            if (!read && row.rule == Rule::InitialCase) {
                status = 1;
                return;
            }
            continue;
        }
        // A group of elements: the first row of its key in this action.
        bool first = true;
        // Looks back for an earlier row of the same group. The eight "MIN SCF SEPARATE" rows are
        // thus handled at CBSCAC, and the other seven are skipped.
        for (std::size_t j = 0; j < i; ++j)
            if (rows[j].action == action && rows[j].key == row.key && take(rows[j])) first = false;
        if (!first) continue;
        // Starts from the stored array, so an element whose item gives no value keeps what it had.
        std::vector<float> values = ReadArray(row.key);
        bool any = false;
        for (const ParameterRow& element : rows) {
            if (element.action != action || element.key != row.key || !take(element) || element.element < 1) continue;
            float value = 0.0f;
            int st = 0;
            ui::XSGREA(element.item, value, st);
            if (st != 0) {
                Note(st, status);
                continue;
            }
            // Grows the array when needed: if nothing is stored and element 3 is the first one
            // given, elements 1 and 2 become 0.
            if (static_cast<std::int32_t>(values.size()) < element.element)
                values.resize(static_cast<std::size_t>(element.element), 0.0f);
            values[static_cast<std::size_t>(element.element - 1)] = value;
            any = true;
        }
        // When no item gave a value the array is not written back.
        if (!any) continue;
        std::int32_t st = 0;
        database::DACHRA(row.key, static_cast<std::int32_t>(values.size()), values, 1, st);
        if (st != 0) status = 1;
    }
}

// Fill goes on after a failed item, so the rest of the dialog still gets its values.
void FillRows(std::string_view action, int& status) {
    for (const ParameterRow& row : RunCheckParameterRows())
        if (row.action == action) FillRow(row, status);
}

// The predicate for actions that take their rows in one pass.
bool AllRows(const ParameterRow&) { return true; }

// ---- Actions with rules of their own -------------------------------------------------------

void FillPhaseAngles(int& status) {
    std::vector<float> angles(kMostPhaseAngles, 0.0f);
    std::int32_t count = 0, st = 0;
    // Without the setting the count stays 0 and the item is shown as undefined.
    if (database::DAEXIS("RA", "PHASE ANGLES"))
        database::DAGERA("PHASE ANGLES", kMostPhaseAngles, 1, count, angles, st);
    count = std::clamp(count, 0, kMostPhaseAngles);
    if (count == 0) {
        Undefine("Phi", status);
        return;
    }
    // The angles are stored in radians and shown in degrees.
    for (std::int32_t i = 0; i < count; ++i) angles[static_cast<std::size_t>(i)] *= kRadiansToDegrees;
    int put = 0, pst = 0;
    ui::XSPRVC("Phi", angles, count, put, pst);
    Note(pst, status);
}

void AcceptFatigueConstants(int& status) {
    // First pass: the general constants are stored before the checks, so they stay even when a
    // check below ends the action. The FatAcc and SNCHelp rows carry other rules and are left out
    // of both passes; the calls in between deal with them.
    AcceptRows(
        "Def+Fat", [](const ParameterRow& r) { return r.rule == Rule::Step1; }, status);
    int check = 0;
    CheckAccumulateRun("FatAcc", check);
    if (check != 0) {
        status = 1;
        return;
    }
    // Sixteen characters, the length of the SNCHelp row.
    std::array<char, 16> curve{};
    curve.fill(' ');
    int st = 0;
    ui::XSGTXT("SNCHelp", curve, st);
    std::string name(curve.data(), curve.size());
    // A missing or blank curve is not an error: "$NONE" is stored after a warning, and the check
    // of the name is skipped.
    if (st != 0 || support::TrimBlank(name).empty()) {
        name = "$NONE";
        support::MSGPUT("Warning: Default SN curve is missing!");
        support::MSGUSE(1);
    } else {
        CheckDefaultCurve(name, check);
        if (check != 0) {
            status = 1;
            return;
        }
    }
    bool changed = false;
    // A failure here sets the status but does not stop the second pass.
    StoreDefaultCurve(name, changed, check);
    if (check != 0) status = 1;
    // Second pass: chord fixity and the stress concentration values, reached only when both checks
    // let the action go on.
    AcceptRows(
        "Def+Fat", [](const ParameterRow& r) { return r.rule == Rule::Step4; }, status);
    support::MSGPUT("FATIGUE CONSTANTS DEFINED.");
    support::MSGUSE(0);
}

void AcceptStressOptions(int& status) {
    // The ratio rows are held back, because whether their limits are read depends on the option
    // read next.
    AcceptRows(
        "Def+PSl", [](const ParameterRow& r) { return r.rule != Rule::RatioLimit; }, status);
    std::string label(30, ' ');
    int st = 0;
    ui::XSGALT("LimBraFrcRat", label, st);
    // With no option given, neither the option nor the two limits change.
    if (st != 0) {
        Note(st, status);
        return;
    }
    // "Actual" needs no limits, so FxbFxa and MobMoa are not read and their stored values remain.
    if (support::TrimBlank(label) == "Actual") {
        StoreInteger("LIMIT FORCE AND MOMENT RATIOS", 0);
        return;
    }
    StoreInteger("LIMIT FORCE AND MOMENT RATIOS", 1);
    // The test on the item kind leaves out the option's own row, which was stored just above, and
    // takes the two limits.
    AcceptRows(
        "Def+PSl", [](const ParameterRow& r) { return r.rule == Rule::RatioLimit && r.itemKind == I::Real; }, status);
}

void FillWideBand(int& status) {
    std::string text(16, ' ');
    if (database::DAEXIS("TC", "WIDE BAND CORRECTION FACTOR")) database::DAGETC("WIDE BAND CORRECTION FACTOR", text);
    int st = 0;
    // A missing setting leaves the text blank and so shows "Off".
    ui::XSPALT("WidBanCor", support::TrimBlank(text) == "ON" ? "On" : "Off", st);
    Note(st, status);
}

void AcceptWideBand(int& status) {
    std::string label(30, ' ');
    int st = 0;
    ui::XSGALT("WidBanCor", label, st);
    if (st != 0) {
        Note(st, status);
        return;
    }
    const std::string_view choice = support::TrimBlank(label);
    // Fill shows "On" and the store holds "ON"; the two spellings must stay as they are for
    // FillWideBand to recognise the value. Another label changes nothing.
    if (choice == "On") StoreText("WIDE BAND CORRECTION FACTOR", "ON");
    if (choice == "Off") StoreText("WIDE BAND CORRECTION FACTOR", "OFF");
}

// The colour levels ONE to EIGHT and their limit items.
constexpr std::array<std::string_view, 8> kLevelPrefix = {"Fir", "Sec", "Thr", "Fou", "Fiv", "Six", "Sev", "Eig"};
// Runs parallel to kLevelPrefix: index 0 ties the item "FirLev" to the keys "COLOR ONE" and "CCLIM
// ONE". Reordering one array alone would attach levels to the wrong settings.
constexpr std::array<std::string_view, 8> kLevelName = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"};
// The position gives the number of the limit item: GREEN is fourth, so its limit on the first
// level is "FirLim4". A new colour in the middle would shift the items after it.
constexpr std::array<std::string_view, 12> kColours = {
    "RED",    "ORANGE", "YELLOW",          "GREEN",    "CYAN",          "MAGENTA",
    "VIOLET", "BLUE",   "ANTI-BACKGROUND", "ABSINTHE", "REDDISH-BROWN", "DARK-GREEN"};

std::string ColourKey(std::size_t level) { return "COLOR " + std::string(kLevelName[level]); }
std::string LimitKey(std::size_t level) { return "CCLIM " + std::string(kLevelName[level]); }

// Fills the switches and numbers first, then the eight levels, and last the text rows.
void FillColourCoding(int& status) {
    const std::span<const ParameterRow> rows = RunCheckParameterRows();
    for (const ParameterRow& row : rows)
        if (row.action == "Def+Pre+CCP" && row.settingKind != S::Text) FillRow(row, status);
    for (std::size_t k = 0; k < kLevelPrefix.size(); ++k) {
        const std::string item = std::string(kLevelPrefix[k]) + "Lev";
        int st = 0;
        if (database::DAEXIS("TC", ColourKey(k))) {
            ui::XSPTXT(item, support::TrimBlank(ReadText(ColourKey(k))), st);
            Note(st, status);
        } else {
            Undefine(item, status);
        }
        // A level has one stored limit but an item for each colour. The same value goes into the
        // twelve of them, so it is there whichever colour is chosen.
        for (std::size_t n = 1; n <= kColours.size(); ++n) {
            const std::string limit = std::string(kLevelPrefix[k]) + "Lim" + std::to_string(n);
            if (!database::DAEXIS("RC", LimitKey(k))) {
                Undefine(limit, status);
                continue;
            }
            float value = 0.0f;
            database::DAGERC(LimitKey(k), value);
            ui::XSPREA(limit, value, st);
            Note(st, status);
        }
    }
    for (const ParameterRow& row : rows)
        if (row.action == "Def+Pre+CCP" && row.settingKind == S::Text) FillRow(row, status);
}

void AcceptColourCoding(int& status) {
    const std::span<const ParameterRow> rows = RunCheckParameterRows();
    // Finds a row by its item name, so this function can set an order that differs from a plain
    // run through the table.
    auto accept = [&](std::string_view item) {
        for (const ParameterRow& row : rows)
            if (row.action == "Def+Pre+CCP" && row.item == item) AcceptRow(row, status);
    };
    for (std::string_view item : {"TnsLab", "Lc_Nam", "LabAlig", "Col_Cod"}) accept(item);
    // Read back from the store after the switches were accepted, so the service gets the new
    // value, or the old one if the item gave none.
    if (database::DAEXIS("IC", "LABEL ALIGNMENT")) {
        std::int32_t alignment = 0;
        database::DAGEIC("LABEL ALIGNMENT", alignment);
        FrameFamilyServicesTable().DWLALG(alignment);
    }
    // Kept outside the loop on purpose: a level whose limit cannot be read takes over the limit of
    // the level before it.
    float limit = 0.0f, previous = 0.0f;
    for (std::size_t k = 0; k < kLevelPrefix.size(); ++k) {
        std::string colour(30, ' ');
        int st = 0;
        ui::XSGTXT(std::string(kLevelPrefix[k]) + "Lev", colour, st);
        if (st == 0) StoreText(ColourKey(k), colour);
        Note(st, status);
        const std::string chosen = Upper(support::TrimBlank(colour));
        const auto at = std::find(kColours.begin(), kColours.end(), chosen);
        // The colour picks the item to read: "Green" on the second level becomes GREEN at index 3
        // and reads "SecLim4". An unknown or blank colour reads no item, and the limit carries
        // over.
        if (at != kColours.end()) {
            const std::string item =
                std::string(kLevelPrefix[k]) + "Lim" + std::to_string(static_cast<int>(at - kColours.begin()) + 1);
            float read = 0.0f;
            ui::XSGREA(item, read, st);
            if (st == 0) limit = read;
            Note(st, status);
        }
        // Stored before the order is checked, so on failure the levels up to and including the
        // offending one have changed.
        StoreReal(LimitKey(k), limit);
        // Limits 1.0, 0.8, 0.9 fail at the third level, since 0.9 is above 0.8. Equal limits pass,
        // which the carried-over limit needs. The first level has nothing to compare with.
        if (k > 0 && limit > previous) {
            support::MSGPUT("Limit values must be in descending order");
            support::MSGUSE(1);
            status = 1;
            return;
        }
        previous = limit;
    }
    // Reached only when the eight levels are in order; otherwise these items keep their stored
    // settings.
    for (std::string_view item : {"NinLev", "ColLev", "ColWid", "Shw_Val", "Legend"}) accept(item);
}

void FillSections(int& status) {
    std::int32_t count = 0;
    if (database::DAEXIS("IC", "MEMBER RED ANTSEC")) database::DAGEIC("MEMBER RED ANTSEC", count);
    if (count < 1) return;
    const std::vector<std::string>& sections = State().sections;
    // The count is in the settings but the names are in memory, so the two can differ, for
    // instance after a reset. The smaller one is used, and with none the item is left untouched.
    const std::int32_t n = std::min<std::int32_t>(count, static_cast<std::int32_t>(sections.size()));
    if (n < 1) return;
    std::string names;
    for (std::int32_t i = 0; i < n; ++i)
        names += support::PadBlank(support::TrimBlank(sections[static_cast<std::size_t>(i)]), kSectionLength);
    int put = 0, st = 0;
    ui::XSPTVC("MSecTab", names, kSectionLength, n, put, st);
    Note(st, status);
}

void AcceptSections(int& status) {
    // One more than the table holds, to tell an overlong list.
    std::string names(static_cast<std::size_t>((kMostSections + 1) * kSectionLength), ' ');
    std::int32_t count = 0;
    int st = 0;
    EFGVRJ("MSecTab", names, kSectionLength, kMostSections + 1, count, st);
    // Codes 1 and 253 go on to the checks below. With a count of 0 the loop is skipped, and the
    // action ends with an empty list and a stored count of 0.
    if (st != 0 && st != 1 && st != 253) {
        Note(st, status);
        return;
    }
    // The list is refused as a whole, not cut to the first 500; the earlier list stays.
    if (count > kMostSections) {
        // The full stop after the field would make it a real field.
        support::MSGPUT("Maximum allowed number of sections is $$$$");
        support::MSGIIN(kMostSections);
        support::MSGADD(0, ".");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::vector<std::string> accepted;
    // Names are collected in a local list, so one bad name leaves both the remembered sections and
    // the stored count as they were.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string entered =
            names.substr(static_cast<std::size_t>(i * kSectionLength), static_cast<std::size_t>(kSectionLength));
        // Names are read right-justified; a section stored left-justified is found as well.
        const std::string name = Upper(entered);
        std::int32_t directory = 0, record = -1, found = 0;
        EFCADR("SEC", name, directory, record, found);
        // The second search runs only when the name as entered does not exist; a deleted section,
        // code -1, is reported without another try.
        if (found == -2) {
            const std::string left = support::PadBlank(support::TrimBlank(name), kSectionLength);
            EFCADR("SEC", left, directory, record, found);
        }
        if (found < 0) {
            support::MSGPUT(found == -1 ? "Section $$$$$$$$ has been deleted." : "Section $$$$$$$$ does not exist.");
            support::MSGITX(entered);
            support::MSGUSE(1);
            status = 1;
            return;
        }
        // Kept left-justified, whichever form was found.
        accepted.push_back(support::PadBlank(support::TrimBlank(name), kSectionLength));
    }
    // Names and count are replaced together, because FillSections relies on both.
    State().sections = accepted;
    StoreInteger("MEMBER RED ANTSEC", static_cast<std::int32_t>(accepted.size()));
}

// One routine for both directions: on fill the flag goes to the item, on accept the item goes to
// the flag. An accept without a value leaves the flag as it was.
void Flag(bool fill, std::string_view item, bool& flag, int& status) {
    int st = 0;
    if (fill) {
        ui::XSPLOG(item, flag, st);
    } else {
        bool value = false;
        ui::XSGLOG(item, value, st);
        if (st == 0) flag = value;
    }
    Note(st, status);
}

// Reports the three chosen units in messages and stores nothing. Unlike Note, it counts a missing
// value as a failure too.
void Units(std::span<char> action, int& status) {
    std::array<std::string, 3> value;
    int worst = 0;
    const std::array<std::string_view, 3> items = {"Length", "Force", "Temp"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        value[i].assign(16, ' ');
        int st = 0;
        ui::XSGALT(items[i], value[i], st);
        if (st != 0) worst = st;
    }
    support::MSGPUT("Length unit      :");
    support::MSGADD(2, support::TrimBlankRight(value[0]));
    support::MSGPUT("Force unit       :");
    support::MSGADD(2, support::TrimBlankRight(value[1]));
    support::MSGPUT("Temperature unit :");
    support::MSGADD(2, support::TrimBlankRight(value[2]));
    support::MSGUSE(0);
    support::MSGPUT("Callback to S/R GCSDEF is not implemented.");
    support::MSGPUT("Action code :");
    support::MSGADD(1, support::TrimBlankRight(std::string_view(action.data(), action.size())));
    support::MSGUSE(5);
    status = worst == 0 ? 0 : 1;
}

// Reached when Dispatch does not know the action code; the code is repeated in the message so the
// caller can be found.
void Illegal(std::string_view text, int& status) {
    support::MSGPUT("Callback to S/R GCSDEF is illegal.");
    support::MSGADD(1, "Action code :");
    support::MSGADD(1, text);
    support::MSGUSE(5);
    status = 1;
}

// The actions whose fill and accept are the plain move of their rows.
constexpr std::array<std::string_view, 27> kPlainActions = {
    "Def+JPm",  "Def+CPm",     "Def+MPm",     "Def+BSp",     "Def+LYC",     "Def+STDVER", "Def+HEOL",
    "Def+FaPa", "Def+LNC",     "Def+RNS",     "Def+Sov",     "Def+GVR",     "Def+JTV",    "Def+RCO",
    "Def+NCR",  "Def+PBS",     "Def+Ecc",     "Def+FSF",     "Def+RFL",     "Def+AIS",    "Def+N004",
    "Def+ISO",  "Def+Pre+Str", "Def+Pre+Prt", "Def+Pre+Res", "Def+Pre+For", "Def+Pre+Rea"};

// Returns false for a code it does not know and leaves the message to GCSDEF. True means the code
// was recognised; whether the action succeeded is in the status.
bool Dispatch(std::string_view text, std::span<char> action, int& status) {
    // Tests for base followed by part without building a string. The size test makes the match
    // exact, so "Def+Pre+Str+Upd" is not taken for a shorter action with the same start and end.
    auto is = [&](std::string_view base, std::string_view part) {
        return text.size() == base.size() + part.size() && text.starts_with(base) && text.ends_with(part);
    };
    // These actions need nothing beyond their rows. One that gains a rule of its own must leave
    // this list, because the loop returns before the cases below are reached.
    for (std::string_view base : kPlainActions) {
        if (is(base, "+Upd")) {
            FillRows(base, status);
            return true;
        }
        if (is(base, "+Acc")) {
            AcceptRows(base, AllRows, status);
            return true;
        }
    }
    if (is("Def+Def", "+Upd")) {
        FillRows("Def+Def", status);
        FillPhaseAngles(status);
    } else if (is("Def+Def", "+Acc")) {
        AcceptRows("Def+Def", AllRows, status);
        int st = 0;
        // The angles are a list without a row in the table, so they are stored separately after
        // the rows.
        StorePhaseAngles("Phi", kMostPhaseAngles, st);
        if (st != 0) status = 1;
    } else if (is("Def+Fat", "+Upd")) {
        // A model made before these defaults existed receives them here, as a new model does.
        std::int32_t defined = 0;
        InstallRunCheckDefaults(defined);
        FillRows("Def+Fat", status);
    } else if (is("Def+Fat", "+Acc")) {
        AcceptFatigueConstants(status);
    } else if (is("Def+PSl", "+Upd")) {
        FillRows("Def+PSl", status);
    } else if (is("Def+PSl", "+Acc")) {
        AcceptStressOptions(status);
    } else if (is("Def+Wid+Ban", "+Upd")) {
        FillWideBand(status);
    } else if (is("Def+Wid+Ban", "+Acc")) {
        AcceptWideBand(status);
    } else if (is("Def+Pre+CCP", "+Upd")) {
        FillColourCoding(status);
    } else if (is("Def+Pre+CCP", "+Acc")) {
        AcceptColourCoding(status);
    } else if (is("Def+MRe+Opt", "+Upd")) {
        FillRows("Def+MRe+Opt", status);
    } else if (is("Def+MRe+Opt", "+Acc")) {
        AcceptRows("Def+MRe+Opt", AllRows, status);
    } else if (is("Def+MRe+Sec", "+Upd")) {
        FillSections(status);
    } else if (is("Def+MRe+Sec", "+Acc")) {
        AcceptSections(status);
    } else if (is("Def+Pfi", "+Upd") || is("Def+Pfi", "+Acc")) {
        // The two codes share one call; the ending tells Flag which way to move the value.
        Flag(text.ends_with("+Upd"), "Pfi", State().pfi, status);
    } else if (is("Def+Bdu", "+Upd") || is("Def+Bdu", "+Acc")) {
        Flag(text.ends_with("+Upd"), "Bdu", State().bdu, status);
    } else if (is("Def+MCd", "+Upd") || is("Def+MCd", "+Acc")) {
        Flag(text.ends_with("+Upd"), "MCd", State().mcd, status);
    } else if (text == "Def+Pri+Acc") {
        for (std::string_view item : {"Phase", "Max", "Min"}) {
            float value = 0.0f;
            int st = 0;
            ui::XSGREA(item, value, st);
        }
    } else if (text == "Def+Uni+Acc") {
        Units(action, status);
    } else if (text == "TimRng+Fil") {
        // The list fill has nothing to offer.
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Takes the first pair with the value. For SectCC, 2 gives "SHEAR", while 3 and any value not
// listed give "COMBINED". The label points into the row's own text and is not a copy.
std::string_view ParameterFillLabel(const ParameterRow& row, std::int32_t value) {
    for (const ParameterLabel& l : row.fill)
        if (l.value == value) return l.label;
    return row.fillOther;
}

// Takes the first matching entry. For JGrout, "FULLY GROUTED" is cut to "FUL" and gives 1; "NOT
// GROUTED" matches nothing and gives the row's 0. The result can be kKeepStored, so callers must
// test for it before they store.
std::int32_t ParameterAcceptValue(const ParameterRow& row, std::string_view label) {
    const std::string_view given = support::TrimBlank(label);
    for (const ParameterLabel& l : row.accept) {
        if (row.prefix > 0) {
            const std::size_t n = static_cast<std::size_t>(row.prefix);
            // A label shorter than the prefix cannot match and falls through to the row's other
            // value.
            if (given.size() >= n && SameLabel(given.substr(0, n), l.label.substr(0, n), row.anyCase)) return l.value;
        } else if (SameLabel(given, l.label, row.anyCase)) {
            return l.value;
        }
    }
    return row.acceptOther;
}

// Entry point for the dialogs. The code arrives in a blank-filled buffer and is trimmed before it
// is compared; the families with handlers of their own are split off before Dispatch.
void GCSDEF(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (text.starts_with("Def+THD")) {
        GCDTHO(action, status);
        return;
    }
    // Accepted without doing anything: the status stays 0 and no message is issued.
    if (text.starts_with("Def+FET")) return;
    // Searched for anywhere in the code, not just at its start, so it has to come before the exact
    // comparisons in Dispatch.
    if (text.find("Def+FST") != std::string_view::npos) {
        FrameFamilyServicesTable().GCDFST(action, status);
        return;
    }
    if (!Dispatch(text, action, status)) Illegal(text, status);
}

// Defines the defaults one after the other and goes on after a failure. The status keeps the first
// code that was not 0, so later successes cannot hide it.
void InstallRunCheckDefaults(std::int32_t& status) {
    status = 0;
    std::int32_t st = 0;
    database::DADERC("GLOBAL FAB TOL", 0.0f, " ", st);
    if (status == 0) status = st;
    // The value 2 is shown as "0.15ts" by the fill map of this setting.
    database::DADEIC("GLOBAL FAB TOL OPT", 2, " ", st);
    if (status == 0) status = st;
    // The value 1 is shown as "HWQRL-RPC203-2014".
    database::DADEIC("BUTTWELD CONE SCF EQN", 1, " ", st);
    if (status == 0) status = st;
    database::DADERC("FAT SPLASH UP", 0.0f, " ", st);
    if (status == 0) status = st;
    database::DADERC("FAT SPLASH LOW", 0.0f, " ", st);
    if (status == 0) status = st;
    database::DADERC("SHORT CHORD FIXITY PARAMETER", 0.7f, " ", st);
    if (status == 0) status = st;
    // The value 0 is shown as "Global".
    database::DADEIC("SHORT CHORD FIXITY OPTION", 0, " ", st);
    if (status == 0) status = st;
    database::DADERC("MIN BUTT CN SCF", 1.0f, " ", st);
    if (status == 0) status = st;
}

// Clears the section names and the three flags. The settings are not touched, so a stored section
// count can remain while FillSections finds no names to show.
void ResetRunCheckParameterState() { State() = RunCheckState{}; }

}  // namespace kalbro::environment
