/*
 * Gives the selected elements an SN curve at all their check positions and serves the dialog
 * around that. KBMSNC looks up the database fields, then by action shows a name, surveys the
 * selection, fills the label list or calls Assign. TheSnAssignment carries the element name,
 * labels, curve found and walk size from one callback to the next, so a "+Fil" action shows what
 * the last survey left. Elements can share a position record, so Assign never edits one in place:
 * it reads the record, changes the curves, writes a copy and points the element to it. Each walk
 * of a selection must be closed with GSMEND, also when it fails.
 */
#include "application/shell/settings/sn_curve_assignment.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "application/shell/settings/command_start.h"
#include "application/shell/settings/table_lookup.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

enum PosField { kVal, kTxt, kCod, kSnc, kScf, kFpd, kFsf, kPosFields };
// In the order of PosField, since the ids are picked by enumerator, as in ids[kSnc].
constexpr std::array<std::string_view, kPosFields> kPosNames = {"POS.VAL", "POS.TXT", "POS.COD", "POS.SNC",
                                                                "POS.SCF", "POS.FPD", "POS.FSF"};

// Table and field numbers for one callback: mem, nam and fck belong to the member table, pos and
// ids to the check-position table.
struct Fields {
    std::int32_t mem = 0, nam = 0, fck = 0;
    std::int32_t pos = 0;
    std::array<std::int32_t, kPosFields> ids{};
};

Fields LookUp() {
    Fields f;
    std::int32_t t = 0;
    database::LookUpField("MEM.NAM", f.mem, f.nam);
    database::LookUpField("MEM.FCK", t, f.fck);
    // The ids start at -1, which is no valid field number, so an entry the look-up leaves alone
    // cannot pass for a field.
    f.ids.fill(-1);
    database::LookUpFields(kPosNames, f.ids, f.pos);
    return f;
}

// One check-position record: the seven fields of n entries.
struct PositionRecord {
    std::int32_t n = 0;
    std::vector<float> val, fsf;
    // Packed texts without separators: entry i starts at 16 * i in txt and snc and at 4 * i in
    // cod. Their lengths must stay 16n, 4n and 16n, or the entries shift.
    std::string txt, cod, snc;
    std::vector<std::int32_t> scf, fpd;
};

// Gives the number of entries stored in one field of a record; the other sizes reported by the
// call are not needed.
std::int32_t Stored(const Fields& f, std::int32_t record, PosField field) {
    std::int32_t room = 0, stored = 0, textRoom = 0, textLength = 0;
    database::DSFLDL(f.pos, record, f.ids[field], room, stored, textRoom, textLength);
    return stored;
}

// Reads the record; false (message issued) when its seven lengths differ.
bool Read(const Fields& f, std::int32_t record, PositionRecord& r) {
    std::array<std::int32_t, kPosFields> lengths{};
    for (int i = 0; i < kPosFields; ++i) lengths[static_cast<std::size_t>(i)] = Stored(f, record, PosField(i));
    // All seven fields are indexed by the same position number, so unequal lengths would pair a
    // value with the wrong curve. Lengths of 4, 4, 4, 3, 4, 4, 4 are refused.
    if (std::any_of(lengths.begin(), lengths.end(), [&](std::int32_t n) { return n != lengths[0]; }) ||
        lengths[0] < 0) {
        support::MSGPUT("Damaged check-position record");
        support::MSGUSE(2);
        return false;
    }
    const std::int32_t n = lengths[0];
    r.n = n;
    const auto size = static_cast<std::size_t>(n);
    // The arrays must have their full size before the reads, which write into them.
    r.val.assign(size, 0.0f);
    r.fsf.assign(size, 0.0f);
    r.scf.assign(size, -1);
    r.fpd.assign(size, -1);
    r.txt.assign(16 * size, ' ');
    r.cod.assign(4 * size, ' ');
    r.snc.assign(16 * size, ' ');
    // A record without positions is valid: it reads as empty and gives true.
    if (n == 0) return true;
    std::int32_t got = 0, len = 0;
    database::DSRAR1(JGET, f.pos, record, f.ids[kVal], r.val, n, got);
    database::DSRAR1(JGET, f.pos, record, f.ids[kFsf], r.fsf, n, got);
    database::DSIAR1(JGET, f.pos, record, f.ids[kScf], r.scf, n, got);
    database::DSIAR1(JGET, f.pos, record, f.ids[kFpd], r.fpd, n, got);
    database::DSCAR1(JGET, f.pos, record, f.ids[kTxt], database::TextArray{std::span<char>(r.txt), 16}, n, got, len);
    database::DSCAR1(JGET, f.pos, record, f.ids[kCod], database::TextArray{std::span<char>(r.cod), 4}, n, got, len);
    database::DSCAR1(JGET, f.pos, record, f.ids[kSnc], database::TextArray{std::span<char>(r.snc), 16}, n, got, len);
    return true;
}

// A new record holding the copy; JNOADR when it could not be made.
std::int32_t Write(const Fields& f, PositionRecord& r) {
    // Every field gets the same size, which keeps the rule that Read checks when the copy is read
    // later.
    std::vector<std::int32_t> sizes(kPosFields, r.n), ids(f.ids.begin(), f.ids.end());
    std::int32_t record = JNOADR, st = 0;
    database::DSRECV(f.pos, kPosFields, sizes, ids, record, st);
    if (st != 0 || record == JNOADR) return JNOADR;
    // An empty record is complete once made, so there are no values to put.
    if (r.n == 0) return record;
    std::int32_t n = r.n, n16 = 16, n4 = 4;
    database::DSRAR1(JPUT, f.pos, record, f.ids[kVal], r.val, n, n);
    database::DSRAR1(JPUT, f.pos, record, f.ids[kFsf], r.fsf, n, n);
    database::DSIAR1(JPUT, f.pos, record, f.ids[kScf], r.scf, n, n);
    database::DSIAR1(JPUT, f.pos, record, f.ids[kFpd], r.fpd, n, n);
    database::DSCAR1(JPUT, f.pos, record, f.ids[kTxt], database::TextArray{std::span<char>(r.txt), 16}, n, n, n16);
    database::DSCAR1(JPUT, f.pos, record, f.ids[kCod], database::TextArray{std::span<char>(r.cod), 4}, n, n, n4);
    n16 = 16;
    database::DSCAR1(JPUT, f.pos, record, f.ids[kSnc], database::TextArray{std::span<char>(r.snc), 16}, n, n, n16);
    return record;
}

// Eight blanks stand for the current selection, so the message then says "Element selected" in
// place of a name.
void NoElement(const std::string& name) {
    const bool blank = name == std::string(8, ' ');
    support::MSGPUT("Element " + (blank ? std::string("selected") : std::string(support::TrimBlank(name))) +
                    " does not exist.");
    support::MSGUSE(1);
}

void DsError() {
    support::MSGPUT("KBMSNC Error from DS");
    support::MSGUSE(2);
}

// The element name right-justified; a field left unanswered keeps the name shown.
std::string ReadName() {
    std::array<char, 8> text{};
    text.fill(' ');
    int st = 0;
    environment::EFGTRJ("MemNam", text, st);
    // Any nonzero status falls back to the name held, so callers can store the result without a
    // test of their own.
    if (st != 0) return TheSnAssignment().name;
    return std::string(text.data(), text.size());
}

// The selection field as it was when the survey began: the survey only looks, so a set name
// held from an earlier command never becomes the selection a later run walks.
class KeptSelection {
public:
    // The constructor notes the selection and the destructor puts it back, so every way out of
    // Survey restores it, the early return included. The object must be created before EFMSEL
    // changes the selection.
    KeptSelection() : selection_(database::MEMSEL().selection) {}
    ~KeptSelection() { database::MemberSelectionSet(selection_); }
    // Copying is barred because each copy would restore the selection once more when it ends.
    KeptSelection(const KeptSelection&) = delete;
    KeptSelection& operator=(const KeptSelection&) = delete;

private:
    std::int32_t selection_;
};

// Walks the selection of the name held: the labels of the first element's positions and the
// first curve named at them.
void Survey(const Fields& f) {
    SnAssignmentState& s = TheSnAssignment();
    // Cleared before anything can fail, so the dialog does not show labels or a curve of an
    // earlier element after a survey that finds nothing.
    s.labels.clear();
    s.curveFound.clear();
    const KeptSelection kept;
    std::int32_t selection = 0, member = -1;
    environment::EFMSEL(s.name, selection);
    // member keeps its -1 when the selection is refused, so one test below covers both a bad name
    // and an empty selection.
    if (selection >= 0) database::GSMNXT(member);
    if (member == -1) {
        database::GSMEND();
        NoElement(s.name);
        // Counts as a single walk, so the next "Ass+Fat+Mem+Upd" drops the name that was not found
        // and goes back to " Current".
        s.singleWalk = true;
        return;
    }
    std::int32_t pos = 0;
    database::DSINT1(JGET, f.mem, member, f.fck, pos);
    PositionRecord r;
    // The order of the tests matters: the record must exist before Read asks for its lengths. If a
    // test fails, the labels stay empty but the elements are still counted below.
    if (pos > 0 && f.pos > 0 && database::DSRECQ(pos, f.pos) && Read(f, pos, r)) {
        for (std::int32_t i = 0; i < r.n; ++i) {
            std::array<char, 24> label{};
            label.fill(' ');
            environment::EFNMRL(std::string_view(r.txt).substr(static_cast<std::size_t>(16 * i), 16),
                                r.val[static_cast<std::size_t>(i)], label);
            s.labels.emplace_back(label.data(), label.size());
            const std::string curve = r.snc.substr(static_cast<std::size_t>(16 * i), 16);
            // The first nonblank curve wins: blank, B, C gives B.
            if (s.curveFound.empty() && curve != std::string(16, ' ')) s.curveFound = curve;
        }
    }
    // Starts at 1 because the first element was already taken above. The rest are walked only to
    // learn whether there is more than one.
    std::int32_t walked = 1;
    for (database::GSMNXT(member); member != -1; database::GSMNXT(member)) ++walked;
    database::GSMEND();
    s.singleWalk = walked <= 1;
}

void Assign(const Fields& f, std::string_view action, int& status) {
    SnAssignmentState& s = TheSnAssignment();
    // Every assignment starts afresh: no element of an earlier command may share its copy.
    s.previousOld = -1;
    // The field to read depends on the action. For the SNG action, society HWQ with group
    // RP-C203-2010 gives "NameRP-C203-2010", HWQ with another group gives "NameHWQ", and another
    // society is appended as it stands. The other actions read plain "Name".
    std::string key = "Name";
    int st = 0;
    if (action == "Ass+Fat+Mem+SNG+Acc") {
        std::array<char, 20> society{}, group{};
        society.fill(' ');
        group.fill(' ');
        ui::XSGALT("SNSoc", society, st);
        std::string word(support::TrimBlank({society.data(), society.size()}));
        if (word == "HWQ") {
            ui::XSGALT("SNGrpHWQ", group, st);
            const std::string g(support::TrimBlank({group.data(), group.size()}));
            if (g == "RP-C203-2010" || g == "CN-30.7-2010") word = g;
        }
        key += word;
    }
    std::array<char, 16> curveText{};
    curveText.fill(' ');
    ui::XSGTXT(key, curveText, st);
    // Here an unanswered field is refused as well, since there is no curve to assign. Nothing has
    // been changed yet.
    if (st != 0) {
        support::MSGPUT("KBMSNC Error from Kovaxi  ISTAT: $$$$$$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::string curve(curveText.data(), curveText.size());
    std::int32_t directory = 0, record = JNOADR, found = 0;
    // The curve is checked before the walk, so an unknown name leaves every element as it was.
    KBCADR("SNC", curve, directory, record, found);
    if (found != 0) {
        support::MSGPUT("SN curve " + std::string(support::TrimBlank(curve.substr(0, 8))) + " does not exist.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    s.name = ReadName();
    std::int32_t selection = 0, member = -1;
    environment::EFMSEL(s.name, selection);
    if (selection >= 0) database::GSMNXT(member);
    if (member == -1) {
        database::GSMEND();
        NoElement(s.name);
        status = 1;
        return;
    }
    std::int32_t elements = 0, positions = 0, newRecord = JNOADR;
    std::string lastName(8, ' ');
    for (; member != -1; database::GSMNXT(member)) {
        std::int32_t old = 0;
        database::DSINT1(JGET, f.mem, member, f.fck, old);
        // An element without a valid position record is counted but left unchanged, and adds
        // nothing to positions.
        if (old <= 0 || !database::DSRECQ(old, f.pos)) {
            ++elements;
            continue;
        }
        // Neighbours in the walk that shared a record go on sharing the new copy. Only the last
        // old record is remembered: old records 5, 5, 7, 5 give three copies, made at the first,
        // third and fourth element. As old is above zero here, the -1 set at the start always
        // forces a first copy.
        if (old != s.previousOld) {
            PositionRecord r;
            if (!Read(f, old, r)) {
                status = 1;
                // Leaves the loop without returning, so that GSMEND still closes the walk.
                // Elements handled before this one keep their new record.
                break;
            }
            // curve is exactly 16 characters with its blanks, so it overwrites the whole entry and
            // leaves no tail of a longer old name.
            for (std::int32_t i = 0; i < r.n; ++i) std::copy(curve.begin(), curve.end(), r.snc.begin() + 16 * i);
            newRecord = Write(f, r);
            if (newRecord == JNOADR) {
                DsError();
                status = 1;
                break;
            }
            // Set only after the copy was written, so previousOld and newRecord always belong
            // together.
            s.previousOld = old;
        }
        // Done for every element with a record, also when the copy was made for the one before it.
        database::DSINT1(JPUT, f.mem, member, f.fck, newRecord);
        positions += Stored(f, newRecord, kSnc);
        std::int32_t len = 8;
        database::DSCHR1(JGET, f.mem, member, f.nam, lastName, len);
        ++elements;
    }
    database::GSMEND();
    s.singleWalk = elements <= 1;
    // The message for a failure was issued inside the loop, so only a completed walk goes on to
    // report.
    if (status != 0) return;
    const std::string name(support::TrimBlank(curve));
    if (elements == 1) {
        support::MSGPUT("SN curve " + name + " assigned to element. " + std::string(support::TrimBlank(lastName)) +
                        ".");
        support::MSGUSE(0);
    } else if (positions > 1) {
        support::MSGPUT("SN curve " + name + " assigned to " + std::to_string(elements) + " elements.");
        support::MSGUSE(0);
    } else {
        const bool blank = s.name == std::string(8, ' ');
        support::MSGPUT("The Element " + (blank ? std::string("selected") : std::string(support::TrimBlank(s.name))) +
                        " has no Fatigue check positions.");
        support::MSGUSE(1);
        status = 1;
    }
}

bool OneOf(std::string_view action, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), action) != list.end();
}

}  // namespace

// One state for the whole program run, created at the first call and shared by all callbacks.
SnAssignmentState& TheSnAssignment() {
    static SnAssignmentState state;
    return state;
}

void KBMSNC(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    SuperelementCommand command(action, status);
    if (status != 0) return;
    const Fields f = LookUp();
    SnAssignmentState& s = TheSnAssignment();
    int st = 0;
    if (action == "Ass+Fat+Mem+Upd") {
        // A name that stood for several elements is kept for the next opening; one that covered a
        // single element or none gives way to " Current", written with a leading blank to fill
        // eight characters.
        if (s.singleWalk || s.name == std::string(8, ' ')) s.name = " Current";
        ui::XSPTXT("MemNam", s.name, st);
        if (st != 0) {
            DsError();
            status = 1;
            return;
        }
        // Must run before the curve is chosen, because it fills curveFound.
        Survey(f);
        std::string curve = s.curveFound;
        // With no curve at the first element's positions, the default of the settings is offered
        // instead.
        if (curve.empty()) {
            std::array<char, 80> text{};
            database::DAGETC("DEFAULT SN CURVE", text);
            curve = std::string(text.data(), 16);
        }
        ui::XSPTXT("SNcurve", support::PadBlank(curve, 8), st);
    } else if (OneOf(action, {"Ass+Fat+Mem+Nam+Upd", "Ass+Fat+Mem+SNc+Upd", "Ass+Fat+Mem+Sho+Upd",
                              "Ass+Fat+Mem+SNc+Sho+Upd", "Ass+Fat+Mem+SNG+Sho+Upd"})) {
        // The name is stored first because Survey selects by the name held in the state.
        s.name = ReadName();
        Survey(f);
    } else if (action == "Ass+Fat+Mem+SNG+Upd") {
        s.name = ReadName();
    } else if (action == "Ass+Fat+Mem+Sel+Upd") {
        // Only the field shown changes; the name held in the state stays until a later action
        // reads the field.
        ui::XSPTXT("MemNam", " DEFAULT", st);
        if (st != 0) {
            DsError();
            status = 1;
        }
    } else if (OneOf(action, {"Ass+Fat+Mem+Fil", "Ass+Fat+Mem+Nam+Fil", "Ass+Fat+Mem+SNc+Fil", "Ass+Fat+Mem+Sho+Fil",
                              "Ass+Fat+Mem+SNc+Sho+Fil", "Ass+Fat+Mem+SNG+Sho+Fil", "Ass+Fat+Mem+SNG+Fil",
                              "Ass+Fat+Mem+Sel+Fil"})) {
        std::string texts;
        // Padding each label to 24 gives the fixed-width layout that the call below is told to
        // expect.
        for (const std::string& l : s.labels) texts += support::PadBlank(l, 24);
        int stored = 0;
        // With no labels the field is set to undefined, so no empty list is passed on.
        if (s.labels.empty()) {
            ui::AIUNDF("SNarray", st);
        } else {
            ui::XSPTVC("SNarray", texts, 24, static_cast<int>(s.labels.size()), stored, st);
        }
    } else if (OneOf(action, {"Ass+Fat+Mem+Acc", "Ass+Fat+Mem+SNc+Acc", "Ass+Fat+Mem+SNG+Acc"})) {
        Assign(f, action, status);
    } else {
        support::MSGPUT("KBMSNC Action not implemented: " + action);
        support::MSGUSE(1);
    }
}

}  // namespace kalbro::application
