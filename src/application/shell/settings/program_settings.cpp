/*
 * Moves settings between the dialog exchange buffer and the settings store, and makes new default
 * check positions in the model database. KBSDEF trims the action text, opens the superelement
 * command and picks one branch by exact match: "+Upd" fills the dialog from the stored values and
 * "+Acc" takes the dialog's answers back. Most fields are handled one at a time, so one that
 * cannot be read leaves its own setting alone while the others are still stored. KBPOSD does not
 * touch the dialogs: it writes two position records, then walks the elements of the results file
 * and repoints those without a curve of their own. It takes DEFAULT SN CURVE from the store, so a
 * new curve must be stored before it runs.
 */
#include "application/shell/settings/program_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "application/shell/settings/command_start.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/commands/fatigue_constant_checks.h"
#include "fatigue/results/application_state.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

constexpr int kNoValue = 1;  // exchange-buffer status of a field left unanswered

// Program-run state of the dialogs: the print limits.
struct SettingsDialogState {
    // Zero until the first "Def+Pri+Acc"; after that the limits stay for later callbacks of the
    // same run.
    float phase = 0.0f, maximum = 0.0f, minimum = 0.0f;
};
SettingsDialogState& Dialogs() {
    static SettingsDialogState state;
    return state;
}

// A real of the dialog stored into its setting when the field holds a value.
void StoreReal(std::string_view ident, std::string_view key) {
    // Read into a local first, so a failed read cannot reach the store.
    float value = 0.0f;
    int st = 0;
    ui::XSGREA(ident, value, st);
    // Any nonzero status skips the store, not just kNoValue, so the setting keeps its old value.
    if (st == 0) database::DACHRC(key, value);
}

// The factor scales only what is shown; the store keeps its own unit. A BRACE TOLERANCE of
// 0.0872665 radians with factor 57.29578 is shown as 5.0 degrees.
void PutReal(std::string_view ident, std::string_view key, float factor = 1.0f) {
    float value = 0.0f;
    database::DAGERC(key, value);
    int st = 0;
    ui::XSPREA(ident, value * factor, st);
}

// The result keeps its trailing blanks, so callers can compare it directly with other blank-padded
// texts of the same length. Lengths above 80 are cut to the 80 characters of the buffer.
std::string Setting(std::string_view key, std::size_t length) {
    std::array<char, 80> text{};
    text.fill(' ');
    database::DAGETC(key, text);
    return std::string(text.data(), std::min<std::size_t>(length, text.size()));
}

// The 24 values are four groups of six: a product at index 0, 6, 12 and 18, each followed by its
// five factors. The read status is not handed on; the array starts as zeros, and ShellAccept turns
// a factor of zero into 1.
std::array<float, 24> ShellScf() {
    std::array<float, 24> scf{};
    std::int32_t count = 24, st = 0;
    database::DAGERA("SHELL SCF", 24, 1, count, scf, st);
    return scf;
}

// The order is that of the factors inside an SCF group: ident i belongs to scf[1 + i], both when
// shown and when accepted.
constexpr std::array<std::string_view, 5> kScfIdents = {"Kg", "Kw", "Kte", "Kta", "Kn"};

void General(bool update, int& status) {
    if (update) {
        PutReal("MFac", "MATERIAL FACTOR");
        PutReal("Gra", "GRAVITY");
        // The tolerance is stored in radians and shown in degrees; the accept branch divides by
        // the same constant, so showing and accepting an unchanged value keeps it the same apart
        // from rounding.
        PutReal("Ang", "BRACE TOLERANCE", 180.0f / 3.1415927f);
        std::array<float, 24> angles{};
        std::int32_t count = 24, st = 0;
        database::DAGERA("PHASE ANGLES", 24, 1, count, angles, st);
        if (st == 0 && count > 0) {
            // The phase angles are also kept in radians. The whole array is scaled, but only the
            // first count values go to the field.
            for (float& a : angles) a *= 57.295776f;
            int stored = 0, ps = 0;
            ui::XSPRVC("Phi", angles, count, stored, ps);
        }
        return;
    }
    StoreReal("MFac", "MATERIAL FACTOR");
    StoreReal("Gra", "GRAVITY");
    float tolerance = 0.0f;
    int st = 0;
    ui::XSGREA("Ang", tolerance, st);
    // An answer of 5 degrees is stored as 5 / 57.29578 = 0.08727 radians.
    if (st == 0) database::DACHRC("BRACE TOLERANCE", tolerance / (180.0f / 3.1415927f));
    // The shared phase-angle store keeps the stored angles when none are given.
    int ps = 0;
    environment::StorePhaseAngles("Phi", 24, ps);
    (void)status;
}

void ShellUpdate() {
    PutReal("SFat", "FATIGUE LIFE");
    PutReal("SFailCr", "DAMAGE FAILURE CRITERION");
    PutReal("SFatExp", "FATIGUE EXPOSURE");
    int st = 0;
    ui::XSPTXT("SDSN", Setting("DEFAULT SN CURVE", 16), st);
    std::int32_t levels = 0;
    database::DAGEIC("EXCEEDENCE LEVELS", levels);
    ui::XSPINT("SExPLev", levels, st);
    ui::XSPTXT("SFatAcc", Setting("ACCUMULATE FATIGUE RUN", 8), st);
    PutReal("SFatSF", "DEFAULT FATIGUE SF");
    PutReal("SFPDUni", "GLOBAL FPD");
    const std::array<float, 24> scf = ShellScf();
    // Only the first group is shown. That is enough because ShellAccept writes the same factors to
    // all four; the product at scf[0] is left out since it is computed again on accept.
    for (std::size_t i = 0; i < kScfIdents.size(); ++i) ui::XSPREA(kScfIdents[i], scf[1 + i], st);
    PutReal("UniLF", "UNIT LEN FACTOR");
    PutReal("StrFac", "STRESS SCALING FACTOR");
}

// The steps store as they go. A refusal at the accumulated run or at the SN curve returns with
// status 1 while the constants before it are already stored, and the stress concentration factors
// after it keep their old values.
void ShellAccept(int& status) {
    // a. The constants.
    StoreReal("SFat", "FATIGUE LIFE");
    StoreReal("SFailCr", "DAMAGE FAILURE CRITERION");
    StoreReal("SFatExp", "FATIGUE EXPOSURE");
    StoreReal("SFatSF", "DEFAULT FATIGUE SF");
    StoreReal("SFPDUni", "GLOBAL FPD");
    std::int32_t levels = 0;
    int st = 0;
    ui::XSGINT("SExPLev", levels, st);
    if (st == 0) database::DACHIC("EXCEEDENCE LEVELS", levels);
    // b. The accumulated run, when the field holds one.
    std::array<char, 8> run{};
    ui::XSGTXT("SFatAcc", run, st);
    // The text read here serves only for its status: the check gets the field ident, not the text.
    // An unanswered field skips the check; every other status leads to it.
    if (st != kNoValue) {
        int rs = 0;
        environment::CheckAccumulateRun("SFatAcc", rs);
        if (rs != 0) {
            status = 1;
            return;
        }
    }
    // c. The default SN curve, only when it changes.
    std::array<char, 16> typed{};
    typed.fill(' ');
    ui::XSGTXT("SDSN", typed, st);
    if (st != kNoValue) {
        std::string curve(typed.data(), typed.size());
        // A field that was answered but is blank or unreadable selects "$NONE", whereas an
        // unanswered one never gets here and keeps the present curve. The name is padded to 16
        // because the comparison below is on the full width.
        if (st != 0 || curve == std::string(16, ' ')) curve = support::PadBlank("$NONE", 16);
        const std::string trimmed(support::TrimBlank(curve));
        // These two names end in a lower-case letter, and the comparison with the stored setting
        // is case-sensitive. They are respelled first, so typing HWQCIIIB while HWQCIIIb is stored
        // counts as no change.
        if (trimmed == "HWQCIIIB") curve = support::PadBlank("HWQCIIIb", 16);
        if (trimmed == "HWQC-IB") curve = support::PadBlank("HWQC-Ib", 16);
        if (curve != Setting("DEFAULT SN CURVE", 16)) {
            int cs = 0;
            environment::CheckDefaultCurve(curve, cs);
            if (cs != 0) {
                status = 1;
                return;
            }
            bool changed = false;
            // Reached only after the check accepted the curve. The message depends on the changed
            // flag, so nothing is announced when the store reports no change.
            environment::StoreDefaultCurve(curve, changed, cs);
            if (changed) {
                support::MSGPUT("Default SN curve set to: " + std::string(support::TrimBlank(curve)));
                support::MSGUSE(0);
            }
        }
    }
    // d. The shell SCF: four equal groups of the product and the five factors.
    std::array<float, 24> scf = ShellScf();
    std::array<float, 5> k{};
    for (std::size_t i = 0; i < k.size(); ++i) {
        // The stored factor is the starting value and is put back after a failed read, so an
        // unanswered factor keeps its value whatever the call left in v.
        float v = scf[1 + i];
        ui::XSGREA(kScfIdents[i], v, st);
        if (st != 0) v = scf[1 + i];
        // Zero and negative factors become 1, which is neutral in the product; a single zero would
        // otherwise wipe out the total.
        k[i] = v > 0.0f ? v : 1.0f;
    }
    // With Kg 1.0, Kw 1.5 and the other three 1.0 the total is 1.5.
    const float total = k[0] * k[1] * k[2] * k[3] * k[4];
    for (std::size_t g = 0; g < 4; ++g) {
        // For g = 2 the product goes to scf[12] and the five factors to scf[13] through scf[17];
        // the last group ends at scf[23].
        scf[6 * g] = total;
        for (std::size_t i = 0; i < k.size(); ++i) scf[6 * g + 1 + i] = k[i];
    }
    std::int32_t stored = 0;
    database::DACHRA("SHELL SCF", 24, scf, 1, stored);
    StoreReal("UniLF", "UNIT LEN FACTOR");
    float factor = 0.0f;
    ui::XSGREA("StrFac", factor, st);
    // An unanswered stress factor is no refusal: the stored one stays and status is left at 0.
    if (st != 0) return;
    database::DACHRC("STRESS SCALING FACTOR", factor);
}

// Handles both directions for two on/off settings, stored as 1 and 0. When showing, any nonzero
// stored value counts as "On".
void Presentation(bool update) {
    static constexpr std::array<std::string_view, 2> kKeys = {"STRESS TABLE PHA", "STRESS TABLE COM"};
    static constexpr std::array<std::string_view, 2> kIdents = {"PhaAng", "Comp"};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        int st = 0;
        if (update) {
            std::int32_t value = 0;
            database::DAGEIC(kKeys[i], value);
            ui::XSPALT(kIdents[i], value != 0 ? "On" : "Off", st);
        } else {
            std::array<char, 20> text{};
            text.fill(' ');
            ui::XSGALT(kIdents[i], text, st);
            const std::string_view word = support::TrimBlank({text.data(), text.size()});
            // A word other than "On" or "Off", such as a blank field, leaves the setting unchanged
            // instead of being taken as off.
            if (st == 0 && (word == "On" || word == "Off")) database::DACHIC(kKeys[i], word == "On" ? 1 : 0);
        }
    }
}

void Units(const std::string& action) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kUnits = {
        {{"Length", "Length unit      :"}, {"Force", "Force unit       :"}, {"Temp", "Temperature unit :"}}};
    for (const auto& [key, label] : kUnits) {
        std::array<char, 20> unit{};
        unit.fill(' ');
        int st = 0;
        ui::XSGTXT(key, unit, st);
        support::MSGPUT(std::string(label) + " " + std::string(support::TrimBlank({unit.data(), unit.size()})));
        support::MSGUSE(0);
    }
    support::MSGPUT("Callback to S/R KBSDEF is not implemented.");
    support::MSGPUT("Action code : " + action);
    support::MSGUSE(5);
}

// ---- default check positions -------------------------------------------------------------

enum PosField { kVal, kTxt, kCod, kSnc, kScf, kFpd, kFsf, kPosFields };
// Listed in the order of PosField, because the ids found are picked by enumerator. The order also
// matters to KBPOSD, which sizes the fields up to kCod by the number of positions and the later
// ones separately.
constexpr std::array<std::string_view, kPosFields> kPosNames = {"POS.VAL", "POS.TXT", "POS.COD", "POS.SNC",
                                                                "POS.SCF", "POS.FPD", "POS.FSF"};

// Joins the texts into one string of fixed-width entries, the layout the text arrays of the
// database use. {"E1", "PO", "E2"} at width 4 gives "E1  PO  E2  ", 12 characters; a longer text
// is cut so that it cannot shift the entries after it.
std::string Packed(std::initializer_list<std::string_view> texts, std::size_t length) {
    std::string out;
    for (std::string_view t : texts) out += support::PadBlank(t.substr(0, std::min(t.size(), length)), length);
    return out;
}

// Gives the curve names of a record as 16-character texts with their blanks. A missing field, a
// record number of zero or less, or a record no longer in the table gives an empty list, so
// callers may pass an element's reference unchecked.
std::vector<std::string> Curves(std::int32_t table, std::int32_t field, std::int32_t record) {
    std::vector<std::string> curves;
    if (record <= 0 || field <= 0 || !database::DSRECQ(record, table)) return curves;
    std::int32_t room = 0, stored = 0, textRoom = 0, textLength = 0;
    // The number of stored entries is asked for first, because the buffer must be sized before the
    // read.
    database::DSFLDL(table, record, field, room, stored, textRoom, textLength);
    if (stored <= 0) return curves;
    std::string texts(static_cast<std::size_t>(16 * stored), ' ');
    std::int32_t n = 0, len = 16;
    database::DSCAR1(JGET, table, record, field, database::TextArray{std::span<char>(texts), 16}, stored, n, len);
    // The count reported by the read is clamped to the buffer size, so substr cannot run past the
    // end.
    for (std::int32_t i = 0; i < std::clamp(n, 0, stored); ++i) curves.push_back(texts.substr(16 * i, 16));
    return curves;
}

// Works like Curves for any entry width, but does not test that the record exists; its caller
// passes records just delivered by the table walk.
std::vector<std::string> Texts(std::int32_t table, std::int32_t field, std::int32_t record, std::int32_t length) {
    std::vector<std::string> texts;
    std::int32_t room = 0, stored = 0, textRoom = 0, textLength = 0;
    if (field <= 0) return texts;
    database::DSFLDL(table, record, field, room, stored, textRoom, textLength);
    if (stored <= 0) return texts;
    std::string all(static_cast<std::size_t>(length * stored), ' ');
    std::int32_t n = 0, len = length;
    database::DSCAR1(JGET, table, record, field, database::TextArray{std::span<char>(all), length}, stored, n, len);
    for (std::int32_t i = 0; i < std::clamp(n, 0, stored); ++i) texts.push_back(all.substr(length * i, length));
    return texts;
}

// The curve of the default shell positions made last: the second record of the newest pair of
// default records (three member positions "End 1" ..., then four with a curve). Blank when the
// model holds none.
std::string PreviousDefault(std::int32_t table, const std::array<std::int32_t, kPosFields>& id) {
    // Holds the record the walk delivered just before the present one. KBPOSD makes the member
    // record first and the shell record second, and the walk meets them in reverse, so on reaching
    // the "End 1" record its shell partner is the one held here.
    std::int32_t later = JNOADR;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(table, database::JALLPV, record);
        if (record == JNOADR) break;
        const std::vector<std::string> txt = Texts(table, id[kTxt], record, 16);
        if (later != JNOADR && txt.size() == 3 && support::TrimBlank(txt[0]) == "End 1") {
            const std::vector<std::string> curves = Curves(table, id[kSnc], later);
            // A partner without curves does not end the search; the walk goes on to an older pair.
            if (!curves.empty()) return curves[0];
        }
        later = record;
    }
    return std::string(16, ' ');
}

}  // namespace

void KBPOSD(std::int32_t& status) {
    status = 0;
    std::int32_t table = -1;
    std::array<std::int32_t, kPosFields> id{};
    id.fill(-1);
    database::LookUpFields(kPosNames, id, table);
    std::int32_t memTable = 0, memName = 0, t = 0, memFck = 0;
    const bool members =
        database::LookUpField("MEM.NAM", memTable, memName) && database::LookUpField("MEM.FCK", t, memFck);
    // Without the position table or its value field there is nothing to write, and the call ends
    // with status 0.
    if (table <= 0 || id[kVal] <= 0) return;
    // When one of the seven fields is missing, the records are still made, but with POS.VAL alone.
    const bool full = std::all_of(id.begin(), id.end(), [](std::int32_t f) { return f > 0; });
    // This must come before the new records are made. Afterwards the newest pair would be the new
    // one, and elements still on the old default curve would look as if they had a curve of their
    // own.
    const std::string previous = full ? PreviousDefault(table, id) : std::string(16, ' ');
    // Makes an empty record with room for the given counts: positions for value, text and code,
    // rest for curve, SCF, FPD and safety factor. The first call passes rest as 0, so the member
    // record carries no curves.
    auto create = [&](std::int32_t positions, std::int32_t rest, std::int32_t& record) {
        std::vector<std::int32_t> fields, sizes;
        for (int i = 0; i < kPosFields; ++i) {
            if (id[static_cast<std::size_t>(i)] <= 0 || (!full && i != kVal)) continue;
            fields.push_back(id[static_cast<std::size_t>(i)]);
            sizes.push_back(i <= kCod ? positions : rest);
        }
        std::int32_t st = 0;
        record = JNOADR;
        database::DSRECV(table, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
        return st == 0 && record != JNOADR;
    };
    std::int32_t first = JNOADR, second = JNOADR;
    // A failure here does not stop the shell record from being tried.
    if (create(3, 0, first)) {
        std::vector<float> val{0.0f, 0.5f, 1.0f};
        std::int32_t n = 3, n16 = 16, n4 = 4;
        database::DSRAR1(JPUT, table, first, id[kVal], val, n, n);
        if (full) {
            std::string txt = Packed({"End 1", "Midpoint", "End 2"}, 16), cod = Packed({"E1", "PO", "E2"}, 4);
            database::DSCAR1(JPUT, table, first, id[kTxt], database::TextArray{std::span<char>(txt), 16}, n, n, n16);
            database::DSCAR1(JPUT, table, first, id[kCod], database::TextArray{std::span<char>(cod), 4}, n, n, n4);
        }
    }
    // No element may be repointed without a valid second record, so the routine ends here.
    if (!create(4, 4, second)) return;
    {
        // Two positions share each end: C1 and B1 lie at 0, B2 and C2 at 1. Values, texts, codes
        // and curves must stay in the same order, since an entry is matched by its index alone.
        std::vector<float> val{0.0f, 0.0f, 1.0f, 1.0f};
        std::int32_t n = 4, n16 = 16, n4 = 4;
        database::DSRAR1(JPUT, table, second, id[kVal], val, n, n);
        if (full) {
            std::string txt = Packed({"CHORD-SIDE", "BRACE-SIDE", "BRACE-SIDE", "CHORD-SIDE"}, 16);
            std::string cod = Packed({"C1", "B1", "B2", "C2"}, 4);
            const std::string curve = Setting("DEFAULT SN CURVE", 16);
            // The setting comes back padded to 16 characters, so plain joining gives four aligned
            // entries, 64 characters in all.
            std::string snc = curve + curve + curve + curve;
            database::DSCAR1(JPUT, table, second, id[kTxt], database::TextArray{std::span<char>(txt), 16}, n, n, n16);
            database::DSCAR1(JPUT, table, second, id[kCod], database::TextArray{std::span<char>(cod), 4}, n, n, n4);
            n16 = 16;
            database::DSCAR1(JPUT, table, second, id[kSnc], database::TextArray{std::span<char>(snc), 16}, n, n, n16);
            std::vector<std::int32_t> none(4, -1);
            database::DSIAR1(JPUT, table, second, id[kScf], none, n, n);
            database::DSIAR1(JPUT, table, second, id[kFpd], none, n, n);
            // The default safety factor is copied into the record, so a later change of the
            // setting does not alter positions already made.
            float factor = 0.0f;
            database::DAGERC("DEFAULT FATIGUE SF", factor);
            std::vector<float> fsf(4, factor);
            database::DSRAR1(JPUT, table, second, id[kFsf], fsf, n, n);
        }
    }
    // The new records stay even when the member fields are missing; only the repointing is left
    // out.
    if (!members) return;
    // The elements of the supported types in the order of the results file.
    int records = 0, nref = 0, rs = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("GELMNT1 ", records, highest, nref, rs);
    if (rs != 0) return;
    std::vector<float> buf(1100, 0.0f);
    for (int internal = 1; internal <= records; ++internal) {
        int nw = 0;
        const int key[1] = {internal};
        interface_file::GRES73("GELMNT1 ", nw, key, 1, buf, 1100, rs);
        // The element number is read from buf[1] and the type from buf[3], so a record of fewer
        // than four words cannot be used. It ends the walk, not just this element.
        if (rs != 0 || nw < 4) break;
        // The file delivers whole numbers as reals; rounding avoids losing one when a value lies
        // just below its integer.
        const std::int32_t type = static_cast<std::int32_t>(std::lround(buf[3]));
        static constexpr std::array<std::int32_t, 10> kTypes = {20, 21, 24, 25, 26, 28, 30, 31, 32, 33};
        if (std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end()) continue;
        std::array<char, 8> name{};
        environment::EFITXR(static_cast<std::int32_t>(std::lround(buf[1])), name, 8);
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(memTable, memName, std::string_view(name.data(), name.size()), position, record);
        // An element of the results file that the member table does not know is skipped.
        if (record == JNOADR) continue;
        // An element given a curve of its own keeps its record.
        std::int32_t old = 0;
        database::DSINT1(JGET, memTable, record, memFck, old);
        const std::vector<std::string> curves = full ? Curves(table, id[kSnc], old) : std::vector<std::string>{};
        // One differing curve is enough to keep the record. With previous default A, the curves A,
        // A, B, A keep it, while A, blank, A, A are repointed. An empty list counts as not own, so
        // an element without a record gets the new default.
        const bool own = std::any_of(curves.begin(), curves.end(),
                                     [&](const std::string& c) { return c != previous && c != std::string(16, ' '); });
        if (own) continue;
        // Only the element's reference changes. The old record is left in place, as other elements
        // may still point to it.
        database::DSINT1(JPUT, memTable, record, memFck, second);
    }
}

void KBSDEF(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // The command object lives until this function returns, so every branch runs inside it. If it
    // could not be opened, status is nonzero and no setting is touched.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    SettingsDialogState& d = Dialogs();
    int st = 0;
    if (action == "Def+Def+Upd" || action == "Def+Def+Acc") {
        General(action == "Def+Def+Upd", status);
    } else if (action == "Def+Shl+Fat+Upd") {
        ShellUpdate();
    } else if (action == "Def+Shl+Fat+Acc") {
        ShellAccept(status);
    } else if (action == "Def+Pre+Str+Upd" || action == "Def+Pre+Str+Acc") {
        Presentation(action == "Def+Pre+Str+Upd");
    } else if (action == "Def+Pri+Acc") {
        ui::XSGREA("Phase", d.phase, st);
        ui::XSGREA("Max", d.maximum, st);
        ui::XSGREA("Min", d.minimum, st);
    } else if (action == "Def+Uni+Acc") {
        Units(action);
    } else if (action == "Def+Pfi+Upd") {
        // The shell-fatigue option, saved with the state of the next run.
        ui::XSPLOG("Pfi", fatigue::TheApplicationState().shellFatigueOption, st);
    } else if (action == "Def+Pfi+Acc") {
        // Starts from the present option, and the option itself is written only after a good read.
        bool value = fatigue::TheApplicationState().shellFatigueOption;
        ui::XSGLOG("Pfi", value, st);
        if (st == 0) fatigue::TheApplicationState().shellFatigueOption = value;
    } else {
        support::MSGPUT("Callback to S/R KBSDEF is illegal.");
        support::MSGPUT("Action code : " + action);
        support::MSGUSE(5);
        status = 1;
    }
}

}  // namespace kalbro::application
