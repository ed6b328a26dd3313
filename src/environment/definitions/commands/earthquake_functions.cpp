// The earthquake definitions: damping functions and response spectra as FUN records (EFCEQD,
// EFCEQS) and their assignment to the global directions X, Y and Z in the table EQD (EFAEQD,
// EFAEQS).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// Function names and direction names share this width, as keys and as stored texts.
constexpr std::size_t kNameLength = 8;
// Upper limit for each of the two point columns read from the dialog; both buffers are made this
// long before the read and cut to the real count afterwards.
constexpr int kMostPoints = 1001;
constexpr std::int32_t kMostNames = 1000;
// Stands in a direction's record for a function that has not been assigned yet.
constexpr std::string_view kUndefined = "UNDEFINE";

// Ends each of the four callbacks for an action text it does not know; the status is 1 in every
// case.
void Illegal(std::string_view worker, std::string_view text, int& status) {
    support::MSGPUT("Callback to S/R " + std::string(worker) + " is illegal. Action code:");
    support::MSGADD(1, text);
    support::MSGUSE(5);
    status = 1;
}

// The record of the function name in FUN, looked up by its key; -1 when there is none.
std::int32_t FunctionRecord(std::string_view name, std::string& type) {
    std::int32_t table = 0, typeTable = 0;
    const std::int32_t nam = database::LookUpFieldId("FUN.NAM", table);
    const std::int32_t typ = database::LookUpFieldId("FUN.TYP", typeTable);
    if (nam == 0 || typ == 0) return database::JNOADR;
    // The key is compared at full width, so a shorter name is filled up first: "DAMP1" becomes
    // "DAMP1" and three blanks.
    std::string key = support::PadBlank(name, kNameLength);
    std::int32_t position = 0, record = database::JNOADR;
    database::DSKEYC(table, nam, key, position, record);
    // Blank until a record is found, so a caller that gets JNOADR from the key lookup sees an
    // empty type.
    type.assign(16, ' ');
    if (record != database::JNOADR) {
        std::int32_t length = 16;
        database::DSCHR1(database::JGET, table, record, typ, type, length);
    }
    return record;
}

bool GetName(std::string& name) {
    name.assign(kNameLength, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    return st == 0;
}

// "+Nam+Acc": a new name may not be that of any function.
void NameCheck(int& status) {
    // The lookup goes over the whole table FUN and not over one type, so a spectrum cannot take
    // the name of a damping function. The message therefore shows the type of the function that
    // holds the name.
    std::string name, type;
    if (!GetName(name)) {
        status = 1;
        return;
    }
    if (FunctionRecord(name, type) == database::JNOADR) {
        status = 0;
        return;
    }
    support::MSGPUT("Function $$$$$$$$$$$$ already exists");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGPUT("as function type: $$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlankRight(type));
    support::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
}

// Opens a create dialog with a proposed type and both point columns undefined, so no points of an
// earlier function are offered. The type is padded to 20 characters, the width at which
// CreateInput reads it back.
void Defaults(std::string_view type, int& status) {
    int st = 0;
    ui::XSPALT("Type", support::PadBlank(type, 20), st);
    ui::AIUNDF("Freq", st);
    ui::AIUNDF("Value", st);
    status = 0;
}

// The points of the dialog sorted by frequency; false when they cannot be read.
bool Points(std::vector<float>& frequencies, std::vector<float>& values) {
    frequencies.assign(kMostPoints, 0.0f);
    values.assign(kMostPoints, 0.0f);
    int nf = 0, nv = 0, st = 0;
    ui::XSGRVC("Freq", frequencies, kMostPoints, nf, st);
    // Status 1 counts as an empty column and not as a failure: the count becomes 0 and the
    // function still returns true. The caller then finds no points and can say so, while any other
    // status ends without that message.
    if (st != 0 && st != 1) return false;
    if (st == 1) nf = 0;
    ui::XSGRVC("Value", values, kMostPoints, nv, st);
    if (st != 0 && st != 1) return false;
    if (st == 1) nv = 0;
    // Only complete pairs are kept: 5 frequencies and 3 values leave the first 3 of each, paired
    // by position before the sort.
    const int n = std::min(nf, nv);
    // A negative count would turn into a huge size in the cast, hence the lower bound of 0.
    frequencies.resize(static_cast<std::size_t>(std::max(0, n)));
    values.resize(frequencies.size());
    // Both columns go into one call so that each value stays with its frequency; the index needs
    // one slot per point. Fewer than two points have no order to establish.
    if (n > 1) {
        std::vector<std::int32_t> index(frequencies.size(), 0);
        EFSRT2(1, n, frequencies, values, index);
    }
    return true;
}

// Makes the function record with its texts, scales and one parameter, then its points.
bool StoreFunction(std::string_view name, std::string_view description, std::string_view type, float parameter,
                   const std::vector<float>* frequencies, const std::vector<float>* values) {
    // The three texts are packed into one string of 216 characters, 72 for each: the description
    // from the dialog and two axis texts that are the same for every function made here.
    std::string typeText = support::PadBlank(type, 16);
    std::string texts = support::PadBlank(description, 72) + support::PadBlank("Angular frequency", 72) +
                        support::PadBlank("Density", 72);
    std::array<std::int32_t, 2> scales = {1, 1};
    std::array<float, 1> par = {parameter};
    std::int32_t count = 1, status = 0;
    // This call has to come first, because the points below are written into the record that it
    // makes under the name.
    EFFUNA("PUT", support::PadBlank(name, kNameLength), typeText, texts, 72, scales, count, par, status);
    if (status != 0) return false;
    // A constant function passes null for both columns and is complete at this point.
    if (frequencies == nullptr || frequencies->empty()) return true;
    std::int32_t table = 0, t = 0;
    const std::int32_t nam = database::LookUpFieldId("FUN.NAM", table);
    const std::int32_t frq = database::LookUpFieldId("FUN.FRQ", t);
    const std::int32_t amp = database::LookUpFieldId("FUN.AMP", t);
    std::string key = support::PadBlank(name, kNameLength);
    std::int32_t position = 0, record = database::JNOADR;
    // EFFUNA hands back no record address, so the new record is found again by its key.
    database::DSKEYC(table, nam, key, position, record);
    if (record == database::JNOADR || frq == 0 || amp == 0) return false;
    // The caller's vectors are const, so DEDYAR works on copies. The count is set anew before the
    // second call and does not rest on what the first one leaves in n.
    std::vector<float> f = *frequencies, v = *values;
    std::int32_t n = static_cast<std::int32_t>(f.size());
    database::DEDYAR(5, table, record, frq, 1, n, f);
    n = static_cast<std::int32_t>(v.size());
    database::DEDYAR(5, table, record, amp, 1, n, v);
    return true;
}

// The argument finishes the sentence begun in the first line: "The" is followed by "earthquake
// spectrum is not stored".
void NoPoints(std::string_view what) {
    support::MSGPUT("No wave frequencies specified. The");
    support::MSGPUT(what);
    support::MSGUSE(2);
}

void Created(std::string_view what, std::string_view name) {
    support::MSGPUT(what);
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGADD(1, "is created.");
    support::MSGUSE(0);
}

// Reads name (not yet used), description and the alternative "Type"; false when the create
// cannot go on.
bool CreateInput(std::string& name, std::string& description, std::string& type) {
    // The name is checked again at the OK with the name check's lines: line mode does not run
    // the check of the name item, and a silent refusal would leave the user guessing.
    int checked = 0;
    NameCheck(checked);
    // NameCheck keeps the name it read to itself, so the name is fetched once more for the caller.
    if (checked != 0 || !GetName(name)) return false;
    description.assign(72, ' ');
    int st = 0;
    ui::XSGTXT("Descr", description, st);
    // The description is optional: one that cannot be read becomes blank and the create goes on.
    // Name and type are required.
    if (st != 0) description.assign(72, ' ');
    type.assign(20, ' ');
    ui::XSGALT("Type", type, st);
    return st == 0;
}

// ---- EQD

struct EqdFields {
    std::int32_t table = 0, nam = 0, dmp = 0, spc = 0, scl = 0;
};

// Fills the field numbers through the pointers and must succeed before the helpers below are used,
// as they take those numbers without testing them.
bool LookUpEqd(EqdFields& f) {
    if (database::LookUpFields({{"EQD.NAM", &f.nam}, {"EQD.DMP", &f.dmp}, {"EQD.SPC", &f.spc}, {"EQD.SCL", &f.scl}},
                               f.table) == 0)
        return true;
    support::MSGPUT("Table EQD is not defined in this model database");
    support::MSGUSE(2);
    return false;
}

// Only looks up and never makes a record, so showing the scale of a direction leaves EQD as it
// was. DirectionRecord is the variant that adds one.
std::int32_t EqdRecord(const EqdFields& f, std::string_view direction) {
    std::string key = support::PadBlank(direction, kNameLength);
    std::int32_t position = 0, record = database::JNOADR;
    database::DSKEYC(f.table, f.nam, key, position, record);
    return record;
}

void PutEqdText(const EqdFields& f, std::int32_t record, std::int32_t field, std::string_view text) {
    std::string padded = support::PadBlank(text, kNameLength);
    std::int32_t length = static_cast<std::int32_t>(kNameLength);
    database::DSCHR1(database::JPUT, f.table, record, field, padded, length);
}

// The direction's record, made when it has none with the other function "UNDEFINE".
std::int32_t DirectionRecord(const EqdFields& f, std::string_view direction) {
    std::int32_t record = EqdRecord(f, direction);
    if (record != database::JNOADR) return record;
    std::int32_t st = 0;
    database::DSRECN(f.table, record, st);
    if (st != 0 || record == database::JNOADR) return database::JNOADR;
    // Every field of the new record gets a value here, because an assignment fills in only its own
    // part. Assigning damping to a new "X" leaves the damping name, "UNDEFINE" for the spectrum
    // and the scale 1.0.
    PutEqdText(f, record, f.nam, direction);
    PutEqdText(f, record, f.dmp, kUndefined);
    PutEqdText(f, record, f.spc, kUndefined);
    // The same 1.0 is offered by EFAEQS for a direction that has no record yet.
    float one = 1.0f;
    database::DSREA1(database::JPUT, f.table, record, f.scl, one);
    return record;
}

// The prefix selects a family of types: "EQU-SPC" lists acceleration, displacement and velocity
// spectra together. An empty result is put as an empty list and is no error.
void FillNames(std::string_view key, std::string_view prefix, int& status) {
    std::string names(static_cast<std::size_t>(kMostNames) * kNameLength, ' ');
    std::int32_t count = 0;
    EFFLNA("FUN.NAM", prefix, kMostNames, count, names, static_cast<std::int32_t>(kNameLength));
    int stored = 0, st = 0;
    ui::XSPTVC(key, names, static_cast<int>(kNameLength), count, stored, st);
    status = st == 0 ? 0 : 1;
}

// Both entries are needed; the direction is read first, and the name is not asked for when that
// fails.
bool GetDirectionAndName(std::string_view nameKey, std::string& direction, std::string& name) {
    direction.assign(kNameLength, ' ');
    name.assign(kNameLength, ' ');
    int st = 0;
    ui::XSGALT("GloDir", direction, st);
    if (st != 0) return false;
    ui::XSGTXT(nameKey, name, st);
    return st == 0;
}

void Assigned(std::string_view what, std::string_view name, std::string_view direction) {
    support::MSGPUT(what);
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGADD(1, "has been assigned at direction");
    support::MSGADD(1, support::TrimBlankRight(direction));
    support::MSGUSE(0);
}

}  // namespace

void EFCEQD(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    // The refusal is set in advance, so every bare return below means status 1 and only the last
    // line, or a helper given the status, reports success.
    status = 1;
    if (text == "Cre+EqD+Upd") return Defaults("Constant", status);
    if (text == "Cre+EqD+Nam+Acc") return NameCheck(status);
    if (text != "Cre+EqD+Acc") return Illegal("EFCEQD", text, status);
    std::string name, description, type;
    if (!CreateInput(name, description, type)) return;
    const std::string_view kind = support::TrimBlankRight(type);
    int st = 0;
    if (kind == "Constant") {
        float coefficient = 0.0f;
        ui::XSGREA("Coeff", coefficient, st);
        // A constant function carries the coefficient as its one parameter and has no points.
        if (st != 0 || !StoreFunction(name, description, "EQU-DMP-CON", coefficient, nullptr, nullptr)) return;
    } else if (kind == "Frequency Dependent") {
        std::vector<float> frequencies, values;
        if (!Points(frequencies, values)) return;
        // Tested before anything is stored, so a function without points leaves no record behind.
        if (frequencies.empty()) {
            NoPoints("earthquake damping function is not stored");
            return;
        }
        // Here the parameter is the number of points, not a coefficient: 12 points are stored with
        // 12.0.
        if (!StoreFunction(name, description, "EQU-DMP-FRQ", static_cast<float>(frequencies.size()), &frequencies,
                           &values))
            return;
    } else {
        return;
    }
    Created("Earthquake DAMPING function", name);
    status = 0;
}

// Runs like EFCEQD, except that a spectrum always consists of points and that the chosen type only
// selects the code stored with it.
void EFCEQS(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 1;
    if (text == "Cre+EqS+Upd") return Defaults("Displacement", status);
    if (text == "Cre+EqS+Nam+Acc") return NameCheck(status);
    if (text != "Cre+EqS+Acc") return Illegal("EFCEQS", text, status);
    std::string name, description, type;
    if (!CreateInput(name, description, type)) return;
    const std::string_view kind = support::TrimBlankRight(type);
    // Refers only to string literals, so the view remains valid until the store.
    std::string_view stored;
    if (kind == "Acceleration")
        stored = "EQU-SPC-ACC";
    else if (kind == "Displacement")
        stored = "EQU-SPC-DIS";
    else if (kind == "Velocity")
        stored = "EQU-SPC-VEL";
    else
        return;
    // Reached only with one of the three known types; any other has already returned with status
    // 1.
    std::vector<float> frequencies, values;
    if (!Points(frequencies, values)) return;
    if (frequencies.empty()) {
        NoPoints("earthquake spectrum is not stored");
        return;
    }
    if (!StoreFunction(name, description, stored, static_cast<float>(frequencies.size()), &frequencies, &values))
        return;
    Created("Earthquake spectrum function", name);
    status = 0;
}

void EFAEQD(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 1;
    if (text == "Ass+EqD+Nam+Fil") return FillNames("DmpNam", "EQU-DMP", status);
    if (text != "Ass+EqD+Acc") return Illegal("EFAEQD", text, status);
    std::string direction, name;
    if (!GetDirectionAndName("DmpNam", direction, name)) return;
    EqdFields f;
    if (!LookUpEqd(f)) return;
    // The dialog entries and the table are checked before this call, because it may add a record:
    // a refused entry leaves EQD unchanged.
    const std::int32_t record = DirectionRecord(f, direction);
    if (record == database::JNOADR) return;
    // Replaces the damping name alone; the spectrum and the scale of the direction stay as they
    // are.
    PutEqdText(f, record, f.dmp, name);
    Assigned("Earthquake DAMPING function", name, direction);
    status = 0;
}

void EFAEQS(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 1;
    if (text == "Ass+EqS+Nam+Fil") return FillNames("SpcNam", "EQU-SPC", status);
    // Shows the scale already stored for the chosen direction, so that an accept without a change
    // keeps it.
    if (text == "Ass+EqS+Nam+Upd") {
        std::string direction(kNameLength, ' ');
        int st = 0;
        ui::XSGALT("GloDir", direction, st);
        if (st != 0) return;
        EqdFields f;
        if (!LookUpEqd(f)) return;
        // Stays 1.0 when the direction has no record.
        float scale = 1.0f;
        const std::int32_t record = EqdRecord(f, direction);
        if (record != database::JNOADR) database::DSREA1(database::JGET, f.table, record, f.scl, scale);
        ui::XSPREA("Scale", scale, st);
        status = 0;
        return;
    }
    if (text != "Ass+EqS+Acc") return Illegal("EFAEQS", text, status);
    std::string direction, name;
    if (!GetDirectionAndName("SpcNam", direction, name)) return;
    // The scale belongs to the spectrum and is read before the table is touched; when it cannot be
    // read, nothing is assigned.
    float scale = 0.0f;
    int st = 0;
    ui::XSGREA("Scale", scale, st);
    if (st != 0) return;
    EqdFields f;
    if (!LookUpEqd(f)) return;
    const std::int32_t record = DirectionRecord(f, direction);
    if (record == database::JNOADR) return;
    PutEqdText(f, record, f.spc, name);
    // Written with every spectrum assignment, so the scale in the dialog replaces the one kept for
    // the direction.
    database::DSREA1(database::JPUT, f.table, record, f.scl, scale);
    Assigned("Earthquake spectrum function", name, direction);
    status = 0;
}

}  // namespace kalbro::environment
