// CREATE WELD-NORMAL-LINE: a named direction of the model, by two nodes or two points, with the
// angle of its stress sector; the actions Only, Include and Exclude also switch existing lines
// between active and inactive.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/hotspots/hotspot_commands.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/definitions/tables/table_accessors.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

// The limit for two uses: coordinates that differ by less count as equal, and a line not longer
// than this gets no direction.
constexpr float kTolerance = 1.0e-5f;
constexpr int kNameLength = 15, kTextLength = 132, kRecordWords = 1100;
// The status by which the exchange reads tell that a field was left empty. It is treated as the
// user's omission, apart from failed reads.
constexpr int kNoValue = 1;

// The table of the weld normal lines and the numbers of its fields. They share one table, so a
// record number goes with any of them.
struct LineFields {
    std::int32_t table = 0, nme = 0, txt = 0, sta = 0, nod = 0, crd = 0, cos = 0, ang = 0, ref = 0;
};

LineFields Fields() {
    LineFields f;
    // Takes the table number of the later lookups and is dropped; the table kept is the one found
    // with the name field.
    std::int32_t t = 0;
    f.nme = db::LookUpFieldId("WNL.NME", f.table);
    f.txt = db::LookUpFieldId("WNL.TXT", t);
    f.sta = db::LookUpFieldId("WNL.STA", t);
    f.nod = db::LookUpFieldId("WNL.NOD", t);
    f.crd = db::LookUpFieldId("WNL.CRD", t);
    f.cos = db::LookUpFieldId("WNL.COS", t);
    f.ang = db::LookUpFieldId("WNL.ANG", t);
    f.ref = db::LookUpFieldId("WNL.REF", t);
    return f;
}

// The input of a line, as read from the dialog.
struct LineInput {
    // First the two external numbers as entered, then the two internal ones, which stay 0 until
    // the node is found. All four are 0 for a line given by coordinates.
    std::array<std::int32_t, 4> nodes{};
    // X, Y, Z of the first point, then of the second.
    std::array<float, 6> points{};
    // The unit vector from the first point to the second.
    std::array<float, 3> cosines{};
    // The same default that Update puts into the dialog's two angle fields.
    float angle = 45.0f;
    // The system chosen for the points: 1.LevSup, HiLevSup or CurEle.
    std::string reference = "1.LevSup";
    std::string text = "None";
};

void BlankLine() {
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

// A rejection at level 1 after a blank line; the texts go on one line.
void Refuse(std::initializer_list<std::string_view> texts, int& status) {
    BlankLine();
    bool first = true;
    for (std::string_view t : texts) {
        if (first)
            support::MSGPUT(t);
        else
            support::MSGADD(1, t);
        first = false;
    }
    support::MSGUSE(1);
    status = 1;
}

// Padding to the full length makes a shorter text overwrite all of a longer one that the field
// held before.
void PutText(const LineFields& f, std::int32_t record, std::int32_t field, std::string_view text, int length) {
    std::string value = support::PadBlank(text, static_cast<std::size_t>(length));
    std::int32_t len = length;
    db::DSCHR1(db::JPUT, f.table, record, field, value, len);
}

std::string GetText(const LineFields& f, std::int32_t record, std::int32_t field, int length) {
    std::string value(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, field, value, len);
    return value;
}

// Collects the record numbers in the order of the walk. Update relies on that order and reads the
// list from its end.
std::vector<std::int32_t> AllLines(const LineFields& f) {
    std::vector<std::int32_t> records;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        records.push_back(record);
    }
    return records;
}

// From (0,0,0) to (3,4,0) the length is 5 and the cosines are 0.6, 0.8, 0. The points must be
// final before this call, that is read from the file or already transformed.
void Direction(LineInput& in) {
    float sum = 0.0f;
    std::array<float, 3> d{};
    for (std::size_t i = 0; i < 3; ++i) {
        d[i] = in.points[i + 3] - in.points[i];
        sum += d[i] * d[i];
    }
    const float length = std::sqrt(sum);
    // Points that nearly coincide give a zero vector instead of a division by zero.
    for (std::size_t i = 0; i < 3; ++i) in.cosines[i] = length > kTolerance ? d[i] / length : 0.0f;
}

// The sector angle under the ident, limited to 0 .. 90. False when the input was refused or a
// read failed (status set).
bool ReadAngle(std::string_view ident, LineInput& in, int& status) {
    float angle = 0.0f;
    int st = 0;
    ui::XSGREA(ident, angle, st);
    // An empty field is the user's omission and gets a message that asks for the value; any other
    // status is a failed read, reported with its number and handed on.
    if (st == kNoValue) {
        Refuse({"!! Enter value of stress sector", "angle of WN line."}, status);
        return false;
    }
    if (st != 0) {
        KBSTMS("XSGREA", "KBWLDC", ident, st);
        status = st;
        return false;
    }
    // A value out of range is moved to the nearest limit without a message: 120 becomes 90, -10
    // becomes 0.
    in.angle = std::clamp(angle, 0.0f, 90.0f);
    return true;
}

// The internal numbers and coordinates of the two nodes from the results file; false when a
// node is not in the model or a read failed (reported).
bool NodePoints(LineInput& in, int& status) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> nmax{};
    interface_file::GNRC73("GNODE", nrec, nmax, nref, st);
    if (st != 0) {
        KBSTMS("GNRC73", "KBWLDC", "GNODE", st);
        status = st;
        return false;
    }
    std::vector<float> words(static_cast<std::size_t>(kRecordWords));
    // The external numbers are not the key of these records, so they are searched one by one from
    // key 1 until both internal numbers are known.
    for (int key = 1; key <= nrec && (in.nodes[2] == 0 || in.nodes[3] == 0); ++key) {
        int nw = 0;
        const std::array<int, 1> k = {key};
        interface_file::GRES73("GNODE", nw, k, 1, words, kRecordWords, st);
        if (st != 0) {
            KBSTMS("GRES73", "KBWLDC", "GNODE", st);
            status = st;
            return false;
        }
        // The second and third words are read below, so a shorter record is passed over.
        if (nw < 3) continue;
        // The records hold the numbers as floating-point words, so they are rounded to the nearest
        // integer and not cut.
        const auto external = static_cast<std::int32_t>(std::lround(words[1]));
        const auto internal = static_cast<std::int32_t>(std::lround(words[2]));
        // ByNodes has refused equal numbers, so one record can serve only one of the two nodes.
        // The test for 0 keeps the first match if a number occurs again.
        if (external == in.nodes[0] && in.nodes[2] == 0)
            in.nodes[2] = internal;
        else if (external == in.nodes[1] && in.nodes[3] == 0)
            in.nodes[3] = internal;
    }
    const bool one = in.nodes[2] != 0, two = in.nodes[3] != 0;
    if (!one && !two) {
        Refuse({"!! Nodes", std::to_string(in.nodes[0]), "and", std::to_string(in.nodes[1]),
                "are not found in the model.", "Input ignored."},
               status);
        return false;
    }
    if (!one || !two) {
        // Exactly one node is missing here: if the first was found, the second is the one to name,
        // and the reverse.
        Refuse({"!! Node", std::to_string(in.nodes[one ? 1 : 0]), "is not found in the model.", "Input ignored."},
               status);
        return false;
    }
    for (std::size_t p = 0; p < 2; ++p) {
        int nw = 0;
        // The coordinates are stored under the internal number, which is why the search above has
        // to come first.
        const std::array<int, 1> k = {in.nodes[2 + p]};
        interface_file::GRES73("GCOORD", nw, k, 1, words, kRecordWords, st);
        if (st != 0 || nw < 5) {
            // A record that was read but is too short has status 0, so -1 is reported for it and 1
            // returned; otherwise the caller would see a success.
            KBSTMS("GRES73", "KBWLDC", "GCOORD", st != 0 ? st : -1);
            status = st != 0 ? st : 1;
            return false;
        }
        // The coordinates are the words 2 to 4. The second node (p = 1) fills the points 3 to 5.
        for (std::size_t i = 0; i < 3; ++i) in.points[3 * p + i] = words[2 + i];
    }
    return true;
}

// Reads and checks both numbers, then lets NodePoints fill the internal numbers and coordinates
// from which Direction is formed. The angle is read last, so a missing angle is reported only once
// the nodes are accepted. Every refusal sets the status and leaves the database as it was.
bool ByNodes(LineInput& in, int& status) {
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string_view ident = p == 0 ? "NodeOne" : "NodeTwo";
        int st = 0;
        ui::XSGINT(ident, in.nodes[p], st);
        if (st == kNoValue) {
            Refuse({"!! Enter values for the node", "numbers."}, status);
            return false;
        }
        if (st != 0) {
            KBSTMS("XSGINT", "KBWLDC", ident, st);
            status = st;
            return false;
        }
    }
    // Refused before the results file is searched, since NodePoints needs two different numbers.
    if (in.nodes[0] == in.nodes[1]) {
        Refuse({"!! The nodes", std::to_string(in.nodes[0]) + ",", std::to_string(in.nodes[1]), "are equal.",
                "Enter different node numbers."},
               status);
        return false;
    }
    if (!NodePoints(in, status)) return false;
    in.reference = "1.LevSup";
    Direction(in);
    return ReadAngle("NodSecAng", in, status);
}

// Reads the six values, refuses equal points, brings the points into the system needed and forms
// the direction and angle as ByNodes does.
bool ByCoordinates(LineInput& in, int& status) {
    static constexpr std::array<std::string_view, 6> kIdents = {"Pnt1-X", "Pnt1-Y", "Pnt1-Z",
                                                                "Pnt2-X", "Pnt2-Y", "Pnt2-Z"};
    for (std::size_t i = 0; i < kIdents.size(); ++i) {
        int st = 0;
        ui::XSGREA(kIdents[i], in.points[i], st);
        if (st == kNoValue) {
            Refuse({"!! Enter coordinate values for", "the points defining the line."}, status);
            return false;
        }
        if (st != 0) {
            KBSTMS("XSGREA", "KBWLDC", kIdents[i], st);
            status = st;
            return false;
        }
    }
    bool equal = true;
    // The points are equal only if all three differences are below the limit: (1,2,3) and
    // (1,2,3.1) differ in Z and are accepted.
    for (std::size_t i = 0; i < 3; ++i) equal = equal && std::fabs(in.points[i] - in.points[i + 3]) < kTolerance;
    if (equal) {
        Refuse({"!! The points", "defining the line are equal.", "Enter coordinates of two.", "different points."},
               status);
        return false;
    }
    std::string system(30, ' ');
    int st = 0;
    ui::XSGALT("Refsys", system, st);
    // A view into system, which therefore must stay unchanged while chosen is compared below.
    const std::string_view chosen = support::TrimBlank(system);
    if (chosen == "Top level superelement") {
        in.reference = "HiLevSup";
        std::array<double, 16> t{}, inverse{};
        const std::int32_t tst = KBCTRD(t, inverse);
        if (tst != 0) {
            // Coordinates that cannot be brought into the superelement's system are refused.
            status = 1;
            return false;
        }
        for (std::size_t p = 0; p < 2; ++p) {
            // The matrix in single precision, as the stored coordinates are.
            std::array<double, 4> x{}, y{};
            // The old point is copied to x before its place in the input is overwritten with the
            // result.
            for (std::size_t i = 0; i < 3; ++i) x[i] = in.points[3 * p + i];
            // The fourth component 1 makes the translation part of the 4 by 4 matrix act on the
            // point; with 0 the point would only be turned.
            x[3] = 1.0;
            std::array<double, 16> single{};
            for (std::size_t i = 0; i < 16; ++i) single[i] = static_cast<float>(t[i]);
            KBMXVC(4, single, x, y);
            for (std::size_t i = 0; i < 3; ++i) in.points[3 * p + i] = static_cast<float>(y[i]);
        }
    } else if (chosen == "Current element") {
        in.reference = "CurEle";
    } else {
        // The default for any other choice, a blank one included.
        in.reference = "1.LevSup";
    }
    // Zero node numbers mark a line given by coordinates; Update tells the two kinds apart by
    // them, and ShowStored prints them as dashes.
    in.nodes = {0, 0, 0, 0};
    // Called after the transformation, so the cosines belong to the points as they are stored.
    Direction(in);
    return ReadAngle("CrdSecAng", in, status);
}

// Writes one new record with all fields of the line. The name is taken by value because it is
// brought to upper case and to the left here, the form that the lookups use.
void Store(const LineFields& f, std::string name, const LineInput& in) {
    std::int32_t record = db::JNOADR, st = 0;
    db::DSRECN(f.table, record, st);
    if (record <= 0) return;
    support::TXEDIT(name, "Upper");
    support::TXEDIT(name, "Left");
    PutText(f, record, f.nme, name, kNameLength);
    // A new line is active from the start.
    PutText(f, record, f.sta, "ACTIVE", kNameLength);
    PutText(f, record, f.txt, in.text, kTextLength);
    // The same database calls read and write through their arguments, so they need variables that
    // can be changed; the input itself is const and is copied.
    std::array<std::int32_t, 4> nodes = in.nodes;
    std::array<float, 6> points = in.points;
    std::array<float, 3> cosines = in.cosines;
    std::int32_t n = 4;
    db::DSIAR1(db::JPUT, f.table, record, f.nod, nodes, 4, n);
    n = 6;
    db::DSRAR1(db::JPUT, f.table, record, f.crd, points, 6, n);
    n = 3;
    db::DSRAR1(db::JPUT, f.table, record, f.cos, cosines, 3, n);
    float angle = in.angle;
    db::DSREA1(db::JPUT, f.table, record, f.ang, angle);
    PutText(f, record, f.ref, in.reference, 72);
    int xst = 0;
    ui::XSPINT("AllWNLine", 1, xst);
    ui::XSPINT("WNLine", 1, xst);
}

void SetStatus(const LineFields& f, std::int32_t record, std::string_view state) {
    PutText(f, record, f.sta, state, kNameLength);
}

// Width 13 holds a sign, seven digits and the exponent, so the columns line up: -1234.5 becomes
// -1.234500E+03.
std::string Formatted(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%13.6E", static_cast<double>(value));
    return text;
}

// An inactive line made active again shows what it holds.
void ShowStored(const LineFields& f, std::int32_t record) {
    std::string text = GetText(f, record, f.txt, kTextLength);
    support::TXEDIT(text, "Left");
    const std::string reference = GetText(f, record, f.ref, 72).substr(0, 8);
    std::array<std::int32_t, 4> nodes{};
    std::array<float, 6> points{};
    float angle = 0.0f;
    std::int32_t n = 4;
    db::DSIAR1(db::JGET, f.table, record, f.nod, nodes, 4, n);
    n = 6;
    db::DSRAR1(db::JGET, f.table, record, f.crd, points, 6, n);
    db::DSREA1(db::JGET, f.table, record, f.ang, angle);
    support::MSGPUT("Text: " + std::string(support::TrimBlankRight(text.substr(0, 67))));
    // A text of up to 132 characters does not fit one line: the first 67 go above, the rest
    // follows indented.
    if (support::TXTLEN(text) > 67) support::MSGPUT(" " + std::string(6, ' ') + text.substr(67));
    support::MSGPUT("Pnt    Node  X-coordinate  Y-coordinate  Z-coordinate CoordRef SectorAngl");
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string node = nodes[p] > 0 ? std::to_string(nodes[p]) : "--";
        // The node number is right-justified in 8 characters, so 123 gets five blanks before it.
        // The minimum keeps the unsigned difference from wrapping round when a number has more
        // than 8 digits.
        std::string row =
            " " + std::to_string(p + 1) + " " + std::string(8 - std::min<std::size_t>(8, node.size()), ' ') + node;
        for (std::size_t i = 0; i < 3; ++i) row += " " + Formatted(points[3 * p + i]);
        // The reference system and the angle belong to the line as a whole, so they appear in the
        // first row only.
        if (p == 0) {
            char a[32];
            std::snprintf(a, sizeof a, "%-10.7g", static_cast<double>(angle));
            row += " " + reference + " " + a;
        }
        support::MSGPUT(row);
    }
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

// The name of an existing line: Exclude, Only, Include.
void Existing(const LineFields& f, std::int32_t record, std::string_view name, std::string_view action, int& status) {
    if (action.find("Exclude") != std::string_view::npos) {
        // Only the state changes; the record keeps its data, and Include can bring the line back.
        SetStatus(f, record, "INACTIVE");
        support::MSGPUT("!! WN line");
        support::MSGADD(1, name);
        support::MSGADD(1, "is made inactive.");
        support::MSGADD(1, "To delete line use DELETE command.");
        support::MSGPUT(" ");
        support::MSGUSE(0);
    } else if (action.find("Only") != std::string_view::npos) {
        // One pass sets every line, so the named one becomes active even if it was inactive
        // before.
        for (std::int32_t r : AllLines(f)) SetStatus(f, r, r == record ? "ACTIVE" : "INACTIVE");
        support::MSGPUT("!! All WN lines except");
        support::MSGADD(1, name);
        support::MSGADD(1, "are made inactive.");
        support::MSGADD(1, "To delete lines use DELETE command.");
        support::MSGPUT(" ");
        support::MSGUSE(0);
    } else if (action.find("Include") != std::string_view::npos) {
        // Including an active line is taken as an attempt to create a second one under the same
        // name, so it is refused with status 1. For an inactive line the stored data count, and
        // what the dialog holds for points, angle and text is not read.
        if (support::TrimBlank(GetText(f, record, f.sta, kNameLength)) == "ACTIVE") {
            support::MSGPUT("!! WN line");
            support::MSGADD(1, name);
            support::MSGADD(1, "exists. Change name!");
            support::MSGPUT(" ");
            support::MSGUSE(0);
            status = 1;
            return;
        }
        SetStatus(f, record, "ACTIVE");
        support::MSGPUT("!! WN line");
        support::MSGADD(1, name);
        support::MSGADD(1, "is made active again with original");
        support::MSGADD(1, "data:");
        support::MSGPUT(" ");
        support::MSGUSE(0);
        ShowStored(f, record);
    }
}

// A new name: the input is checked in full before anything is stored; "Only" makes the other
// lines inactive only once the new line is stored.
void Create(const LineFields& f, const std::string& name, std::string_view action, int& status) {
    const bool only = action.find("Only") != std::string_view::npos;
    // Accept calls this routine only when the name was not found, so there is no line to exclude.
    if (action.find("Exclude") != std::string_view::npos) {
        support::MSGPUT(" ");
        support::MSGPUT("!! No WN line exist. Action");
        support::MSGADD(1, "\"Exclude\" is ignored.");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    if (!only && action.find("Include") == std::string_view::npos && action.find("+Acc") == std::string_view::npos) {
        status = 1;  // no action that creates: nothing stored
        return;
    }
    LineInput in;
    std::string text(static_cast<std::size_t>(kTextLength), ' ');
    int st = 0;
    ui::XSGTXT("WnlTxt", text, st);
    // A text that was cut is kept as far as it was read; an empty or failed read is replaced by
    // None.
    if (st == -3) {
        support::MSGPUT("Text too long. Text is truncated.");
        support::MSGUSE(2);
    } else if (st == kNoValue || st < 0) {
        support::MSGPUT("Undefined or too long text.");
        support::MSGADD(1, "Text put to 'None'.");
        support::MSGUSE(2);
        text = "None";
    }
    // A text of blanks also becomes None. Leading blanks are kept and only trailing ones dropped.
    in.text = support::TrimBlank(text).empty() ? "None" : std::string(support::TrimBlankRight(text));
    std::string kind(30, ' ');
    ui::XSGALT("NrmlPnts", kind, st);
    const std::string_view points = support::TrimBlank(kind);
    bool accepted = false;
    if (points == "Nodes") {
        accepted = ByNodes(in, status);
    } else if (points == "Coordinates") {
        accepted = ByCoordinates(in, status);
    } else {
        Refuse({"!! Choose how the line is given:", "by nodes or by coordinates."}, status);
    }
    // The reader that refused the input has already set the status and given the message.
    if (!accepted) return;
    // Listed before Store, so the new line is not among them. Taken afterwards, the loop below
    // would make the new line inactive too.
    std::vector<std::int32_t> before = AllLines(f);
    Store(f, name, in);
    if (only && !before.empty()) {
        for (std::int32_t r : before) SetStatus(f, r, "INACTIVE");
        support::MSGPUT("!! All WN lines except");
        support::MSGADD(1, name);
        support::MSGADD(1, "are made inactive.");
        support::MSGADD(1, "Delete lines by DELETE command.");
        support::MSGPUT(" ");
        support::MSGUSE(0);
    }
    status = 0;
}

// The closing lines for the user; any status other than 0 counts as not accepted and points to the
// messages issued before.
void Completion(int status) {
    if (status != 0) {
        support::MSGPUT("PROCESSING OF INPUT DATA COMPLETED");
        support::MSGPUT("STATUS: INPUT NOT ACCEPTED. SEE MESSAGES");
        support::MSGADD(1, "ABOVE");
    } else {
        support::MSGPUT("PROCESSING OF INPUT DATA COMPLETED");
        support::MSGPUT("STATUS: INPUT ACCEPTED AND SAVED");
        support::MSGPUT(" ");
    }
    support::MSGUSE(0);
}

// Reads and checks the name, looks it up and leaves the rest to Create for an unknown name or to
// Existing for a known one. The status that these set decides the closing lines.
void Accept(std::string_view action, int& status) {
    std::string name(static_cast<std::size_t>(kNameLength), ' ');
    int st = 0;
    environment::EFGTRJ("WldNrmlNam", name, st);
    environment::EFLJST(name);
    // A field left empty and a name of blanks are handled alike.
    if (st == kNoValue || (st == 0 && support::TrimBlank(name).empty())) {
        BlankLine();
        support::MSGPUT("Command CREATE WELD-NORMAL-LINE:");
        support::MSGPUT("No name given to the WN line. Enter name.");
        support::MSGUSE(1);
        status = 1;
        Completion(status);
        return;
    }
    if (st < 0) {
        support::MSGPUT("KBWLDC error from Kovaxi  STATUS: $$$$$$$$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // One spelling for the lookup and the store.
    support::TXEDIT(name, "Upper");
    const std::string shown(support::TrimBlank(name));
    support::MSGPUT("  ");
    support::MSGPUT("PROCESSING INPUT DATA FOR WN LINE: " + shown);
    // The heading before the name has 35 characters, so the dashes match its length: 38 for a name
    // of three letters.
    support::MSGPUT(std::string(34 + shown.size() + 1, '-'));
    support::MSGUSE(0);
    const LineFields f = Fields();
    std::int32_t position = 0, record = db::JNOADR;
    // The key is padded to 15 characters, as Store writes it. The record is preset to JNOADR, and
    // that value afterwards means that the name is new.
    db::DSKEYC(f.table, f.nme, support::PadBlank(shown, kNameLength), position, record);
    status = 0;
    if (record == db::JNOADR)
        Create(f, shown, action, status);
    else
        Existing(f, record, shown, action, status);
    Completion(status);
}

// The dialog opening: the angles' defaults and the newest node and coordinate lines.
void Update() {
    int st = 0;
    // The defaults are set first, so they stand when the table has no line; stored lines replace
    // them below.
    ui::XSPREA("NodSecAng", 45.0f, st);
    ui::XSPREA("CrdSecAng", 45.0f, st);
    ui::XSPTXT("WnlTxt", "None", st);
    const LineFields f = Fields();
    std::vector<std::int32_t> lines = AllLines(f);
    bool nodeTaken = false, coordinateTaken = false;
    // Walks from the last record back until one line of each kind has filled its fields. With
    // lines A (nodes), B (coordinates) and C (nodes), C gives the node fields, B the coordinate
    // fields, and A is not read.
    for (auto it = lines.rbegin(); it != lines.rend() && !(nodeTaken && coordinateTaken); ++it) {
        std::array<std::int32_t, 4> nodes{};
        std::array<float, 6> points{};
        float angle = 45.0f;
        std::int32_t n = 4;
        db::DSIAR1(db::JGET, f.table, *it, f.nod, nodes, 4, n);
        n = 6;
        db::DSRAR1(db::JGET, f.table, *it, f.crd, points, 6, n);
        db::DSREA1(db::JGET, f.table, *it, f.ang, angle);
        const bool coordinates = nodes[0] == 0 && nodes[1] == 0;
        // Name, text and the choice of input come from the last record alone, whichever kind it
        // is.
        if (it == lines.rbegin()) {
            ui::XSPTXT("WldNrmlNam", support::TrimBlank(GetText(f, *it, f.nme, kNameLength)), st);
            ui::XSPTXT("WnlTxt", support::TrimBlankRight(GetText(f, *it, f.txt, kTextLength)), st);
            ui::XSPALT("NrmlPnts", coordinates ? "Coordinates" : "Nodes", st);
        }
        if (coordinates && !coordinateTaken) {
            coordinateTaken = true;
            ui::XSPREA("CrdSecAng", angle, st);
            static constexpr std::array<std::string_view, 6> kIdents = {"Pnt1-X", "Pnt1-Y", "Pnt1-Z",
                                                                        "Pnt2-X", "Pnt2-Y", "Pnt2-Z"};
            for (std::size_t i = 0; i < 6; ++i) ui::XSPREA(kIdents[i], points[i], st);
            // The text is kept: a view of the temporary read would dangle.
            const std::string stored = GetText(f, *it, f.ref, 72);
            const std::string_view ref = support::TrimBlank(stored);
            ui::XSPALT("Refsys",
                       ref == "HiLevSup" ? "Top level superelement"
                                         : (ref == "CurEle" ? "Current element" : "Current superelement"),
                       st);
        } else if (!coordinates && !nodeTaken) {
            // Older lines given by nodes no longer touch these fields.
            nodeTaken = true;
            ui::XSPINT("NodeOne", nodes[0], st);
            ui::XSPINT("NodeTwo", nodes[1], st);
            ui::XSPREA("NodSecAng", angle, st);
        }
    }
}

}  // namespace

// Serves the dialog's opening, its print request and its accepting actions, in this order of
// tests. What remains after the first two goes to Accept, which includes Only, Include and
// Exclude.
void KBWLDC(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    SuperelementCommand command(action, status);
    if (status != 0) return;
    // An action that is not about weld normal lines ends here with status 0 and without a message.
    if (action.find("+Wld+Nrml") == std::string::npos) return;
    if (action.find("+Wld+Nrml+Upd") != std::string::npos) {
        Update();
        return;
    }
    if (action.find("+Sho") != std::string::npos) {
        // The print routine is found by name at run time; if there is none of the expected
        // signature, the request does nothing.
        const support::CallbackRoutine print = ui::KxCbkFindRoutine("KBPRIU");
        if (const auto* routine = std::get_if<support::CallbackTextStatus>(&print); routine != nullptr && *routine)
            (*routine)(actionText, status);
        return;
    }
    Accept(action, status);
}

}  // namespace kalbro::application
