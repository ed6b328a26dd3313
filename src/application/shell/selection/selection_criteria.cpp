/*
 * Tests elements by property or position and adds each match to, or removes it from, a selection
 * set. KBMTYP and KBSPLN first read and check their operands, then step through the model with
 * NextElement and hand matches to ActShown; KBSVOL gets its box from the caller and uses Act. The
 * thickness criterion walks the element records of the results file instead, and GSMJNT walks
 * joints and the elements listed at them. CheckCriterionOperands shares the operand readers, so a
 * trial check issues the same messages. Nothing is rolled back: changes made before a walk stops
 * stay in the set.
 */
#include "application/shell/selection/selection_criteria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "application/shell/settings/table_lookup.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "interface_file/record_read.h"
#include "interface_file/toolkit.h"
#include "numerics/matrix_library.h"
#include "support/messages/callback_messages.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;

constexpr int kElementWords = 1100;  // words of a GELMNT1 record read at most
// Buffer length for GCOORD records and for the GELTH records that ThicknessWalk reads.
constexpr int kCoordinateWords = 500;
// Also the number of geometry references ThicknessWalk asks for per element, and the upper limit
// of the nodes KBSPLN tests.
constexpr std::int32_t kMaxNodes = 20;  // places of MEM.JNT

// Names accepted for the "Typ" operand. They are compared exactly, case included, after blanks are
// trimmed; the number is what MEM.TYP is compared with, so "FQUS24" selects elements of type 24.
constexpr std::array<ElementTypeName, 10> kTypeNames = {{{"IHEX20", 20},
                                                         {"LHEX21", 21},
                                                         {"FQUS24", 24},
                                                         {"FTRS25", 25},
                                                         {"SCTS26", 26},
                                                         {"SCQS28", 28},
                                                         {"IPRI30", 30},
                                                         {"ITET31", 31},
                                                         {"TPRI32", 32},
                                                         {"TETR33", 33}}};

// Table and field numbers, looked up afresh for each criterion. The optional parts are tested
// before use: HasCurve needs posTable above 0, GSMJNT needs jntMem above 0.
struct ElementFields {
    std::int32_t table = 0, nam = 0, typ = 0, key = 0, con = 0, jnt = 0, mat = 0, fck = 0;
    std::int32_t jntTable = 0, jntName = 0, jntXyz = 0, jntMem = 0;
    std::int32_t posTable = 0, posSnc = 0;
};

ElementFields Fields() {
    ElementFields f;
    // Takes the table number of the repeated lookups, as the first lookup in each table has
    // already stored it.
    std::int32_t t = 0;
    database::LookUpField("MEM.NAM", f.table, f.nam);
    database::LookUpField("MEM.TYP", t, f.typ);
    database::LookUpField("MEM.KEY", t, f.key);
    database::LookUpField("MEM.CON", t, f.con);
    database::LookUpField("MEM.JNT", t, f.jnt);
    database::LookUpField("MEM.MAT", t, f.mat);
    database::LookUpField("MEM.FCK", t, f.fck);
    database::LookUpField("JNT.NAM", f.jntTable, f.jntName);
    database::LookUpField("JNT.XYZ", t, f.jntXyz);
    database::LookUpField("JNT.MEM", t, f.jntMem);
    database::LookUpField("POS.SNC", f.posTable, f.posSnc);
    return f;
}

void Message(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

// Results file records hold whole numbers as floats. Rounding to the nearest keeps 19.9999 as 20,
// where a plain cast would give 19.
std::int32_t Rounded(float word) { return static_cast<std::int32_t>(std::lround(word)); }

// Adds or removes the element by the mode.
void Act(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type,
         std::int32_t record) {
    if (mode == "Only" || mode == "Include") database::DMADDO(set, directory, sub, type, record);
    if (mode == "Exclude") database::DMREMO(set, directory, sub, type, record);
}

// Lets a criterion leave before its walk when the mode would change nothing. The mode is matched
// exactly, case included.
bool Acts(std::string_view mode) { return mode == "Only" || mode == "Include" || mode == "Exclude"; }

// Adds or removes the element and shows it in the frame display (when the frame handed in its
// highlighting).
void ActShown(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type,
              std::int32_t record) {
    Act(mode, set, directory, sub, type, record);
    if (UpperEntries().GSMDIS != nullptr) {
        std::int32_t shown = 0;
        UpperEntries().GSMDIS(mode, record, shown);
    }
}

// The next element record in creation order whose model key is not negative (JNOADR at the end).
std::int32_t NextElement(const ElementFields& f, std::int32_t record) {
    for (;;) {
        // DSADAD moves `record` on in place. Callers start with JNOADR and then pass back the
        // record they got last, so an element skipped here is passed over without their noticing.
        database::DSADAD(f.table, database::JALLNX, record);
        if (record == JNOADR) return JNOADR;
        // Preset to -1 so that a read which leaves the key untouched counts as a deleted element.
        std::int32_t key = -1;
        database::DSINT1(JGET, f.table, record, f.key, key);
        if (key >= 0) return record;
    }
}

// Entry t - 1 holds t for a supported type t, the layout Supported tests. The array starts as
// zeros, so a type that is not filled in counts as unsupported. Each walk fetches it once, ahead
// of its loop.
std::array<std::int32_t, 200> SupportedTypes() {
    std::array<std::int32_t, 200> supported{};
    std::int32_t count = 200, st = 0;
    database::DAGEIA("KALBRO ELEMENTS", 200, 1, count, supported, st);
    return supported;
}

bool Supported(const std::array<std::int32_t, 200>& supported, std::int32_t type) {
    // The range test comes first because it guards the index: type 24 looks at entry 23 and needs
    // the value 24 there, while 0 and 201 are refused without a look.
    return type >= 1 && type <= 200 && supported[static_cast<std::size_t>(type - 1)] == type;
}

// The operand of KBMTYP, read and checked.
struct TypeOperand {
    // Filled for "Mat", "Typ" and "Snc", whereas "Thc" fills only the thickness. A material name
    // is right-justified once it has been read.
    std::string text;  // 8 characters ("Snc": 16)
    float thickness = 0.0f;
    std::int32_t typeNumber = 0;
};

// Uses the code itself as the exchange-buffer key. A missing operand and one that names nothing
// known both end with a level 1 message and status 1; a thickness is taken as given, with no check
// that any element has it.
void ReadTypeOperand(std::string_view code, TypeOperand& operand, std::int32_t& status) {
    status = 0;
    int st = 0;
    if (code == "Thc") {
        ui::XSGREA("Thc", operand.thickness, st);
    } else {
        // SN-curve names have 16 characters; the other names 8.
        std::vector<char> text(code == "Snc" ? 16 : 8, ' ');
        ui::XSGTXT(code, text, st);
        operand.text.assign(text.begin(), text.end());
    }
    // Status 1 from the getter means that there is no value under the key, which is the user's
    // omission and not a failed read.
    if (st == 1) {
        const std::string_view what = code == "Mat"   ? "Material Name is not specified."
                                      : code == "Typ" ? "Element Type is not specified."
                                      : code == "Thc" ? "Element thickness is not specified."
                                                      : "SN curve is not specified.";
        Message(what, 1);
        status = 1;
        return;
    }
    if (st != 0) {
        support::MSGPUT("KBMTYP Error from Kovaxi  ISTAT: $$$$$$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = -st;
        return;
    }
    std::int32_t directory = 0, record = JNOADR, found = 0;
    if (code == "Mat") {
        std::string name = operand.text;
        // Both the lookup below and the comparison in HasMaterial use the right-justified form, so
        // "STEEL" becomes three blanks and "STEEL". Without the shift the same name would not
        // compare equal.
        support::TXEDIT(name, "Right");
        operand.text = name;
        KBCADR("MAT", name, directory, record, found);
        if (found != 0) {
            Message("Material " + std::string(support::TrimBlank(name)) + " does not exist.", 1);
            status = 1;
        }
    } else if (code == "Typ") {
        // The table names carry no blanks, so the 8-character operand is trimmed first. A
        // typeNumber still 0 after the loop marks an unknown name.
        const std::string name(support::TrimBlank(operand.text));
        for (const ElementTypeName& t : kTypeNames)
            if (name == t.name) operand.typeNumber = t.number;
        if (operand.typeNumber == 0) {
            Message("Element type " + name + " is not a Kalbro element.", 1);
            status = 1;
        }
    } else if (code == "Snc") {
        // The curve name stays as read, padded to 16 characters, and HasCurve later compares it in
        // that form.
        KBCADR("SNC", operand.text, directory, record, found);
        if (found != 0) {
            Message("SN curve " + std::string(support::TrimBlank(operand.text)) + " does not exist.", 1);
            status = 1;
        }
    }
}

// Reads up to eight material names of 8 characters into one string and accepts the element if any
// of them equals the operand in all 8 characters. Name i starts at character 8 * i, so the third
// one fills characters 16 to 23.
bool HasMaterial(const ElementFields& f, std::int32_t record, const std::string& name) {
    std::string texts(8 * 8, ' ');
    std::int32_t n = 0, len = 8;
    database::DSCAR1(JGET, f.table, record, f.mat, database::TextArray{std::span<char>(texts), 8}, 8, n, len);
    // Keeps the loop inside the 64 characters whatever count comes back.
    n = std::clamp(n, 0, 8);
    for (std::int32_t i = 0; i < n; ++i)
        if (texts.compare(static_cast<std::size_t>(8 * i), 8, name) == 0) return true;
    return false;
}

// Follows the element's MEM.FCK to a record of the POS table and searches the curve names stored
// there; one equal name is enough.
bool HasCurve(const ElementFields& f, std::int32_t record, const std::string& curve) {
    std::int32_t pos = 0;
    database::DSINT1(JGET, f.table, record, f.fck, pos);
    // An element without a POS reference, a model without the POS table and a reference to a
    // record that does not exist all mean "no such curve", not an error.
    if (pos <= 0 || f.posTable <= 0 || !database::DSRECQ(pos, f.posTable)) return false;
    std::int32_t room = 0, n1 = 0, textRoom = 0, textLength = 0;
    // The length of the name list is asked for first, because the buffer for its 16-character
    // names is sized from it.
    database::DSFLDL(f.posTable, pos, f.posSnc, room, n1, textRoom, textLength);
    if (n1 <= 0) return false;
    std::string texts(static_cast<std::size_t>(16 * n1), ' ');
    std::int32_t n = 0, len = 16;
    database::DSCAR1(JGET, f.posTable, pos, f.posSnc, database::TextArray{std::span<char>(texts), 16}, n1, n, len);
    n = std::clamp(n, 0, n1);
    for (std::int32_t i = 0; i < n; ++i)
        if (texts.compare(static_cast<std::size_t>(16 * i), 16, curve) == 0) return true;
    return false;
}

// The shell elements of supported types whose geometry gives the thickness exactly.
void ThicknessWalk(const ElementFields& f, float thickness, std::string_view mode, std::int32_t set,
                   std::int32_t directory, std::int32_t sub) {
    const auto supported = SupportedTypes();
    int records = 0, nref = 0, rs = 0;
    std::array<int, 3> highest{};
    // The candidates are the GELMNT1 records, numbered from 1 to `records`. If their number cannot
    // be had, nothing is selected and no message is issued.
    interface_file::GNRC73("GELMNT1 ", records, highest, nref, rs);
    if (rs != 0) return;
    std::vector<float> buf(kElementWords, 0.0f);
    for (int internal = 1; internal <= records; ++internal) {
        int nw = 0;
        const int key[1] = {internal};
        interface_file::GRES73("GELMNT1 ", nw, key, 1, buf, kElementWords, rs);
        // An unreadable or short element record ends the whole walk, while the tests further down
        // only pass over one element. Matches found so far stay applied.
        if (rs != 0 || nw < 4) return;
        const std::int32_t type = Rounded(buf[3]);
        std::int32_t family = 0, ts = 0;
        support::ELTKND(type, family, ts);
        if (!Supported(supported, type) || ts != 0 || family != 2) continue;
        std::array<int, kMaxNodes> numbers{};
        int count = 0, gs = 0;
        // Gets the numbers of the element's geometry records, which serve as keys for GELTH. There
        // may be several for one element, and one with the wanted thickness is enough.
        interface_file::VQFGF1("GEONO", internal, kMaxNodes, count, numbers, gs);
        if (gs != 0) continue;
        bool match = false;
        // The count is limited to the places in `numbers`, so a larger count cannot lead past the
        // array.
        for (int g = 0; g < std::min(count, kMaxNodes) && !match; ++g) {
            std::array<float, kCoordinateWords> th{};
            int tw = 0, st = 0;
            const int geo[1] = {numbers[static_cast<std::size_t>(g)]};
            interface_file::GRES73("GELTH   ", tw, geo, 1, th, kCoordinateWords, st);
            if (st != 0 || tw < 3) break;
            // Exact float comparison without a tolerance: an operand of 12.0 finds 12.0 but not
            // 12.001.
            match = th[2] == thickness;
        }
        if (!match) continue;
        std::array<char, 8> name{};
        // The element name links the two sources: word 2 of the results record is turned into 8
        // characters of text and looked up as MEM.NAM. An element the model does not hold is
        // passed over.
        environment::EFITXR(Rounded(buf[1]), name, 8);
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(f.table, f.nam, std::string_view(name.data(), name.size()), position, record);
        if (record == JNOADR) continue;
        std::int32_t modelKey = -1;
        database::DSINT1(JGET, f.table, record, f.key, modelKey);
        // This walk does not go through NextElement, so it has to leave out deleted elements
        // itself.
        if (modelKey < 0) continue;
        ActShown(mode, set, directory, sub, f.table, record);
    }
}

// The plane through the three nodes and its tolerance; status 1 with a message when a node or
// the plane is missing.
struct Plane {
    // Coefficients a, b, c and d of a * x + b * y + c * z = d. KBSPLN takes the difference of the
    // two sides as the distance from the plane.
    std::array<float, 4> plane{};
    // Stays in force when PntTol is not given.
    float tolerance = 1.0f;
};

void ReadPlane(const ElementFields& f, Plane& p, std::int32_t& status) {
    status = 0;
    std::array<std::array<float, 3>, 3> points{};
    static constexpr std::array<std::string_view, 3> kKeys = {"Pnt1", "Pnt2", "Pnt3"};
    // The nodes are read in order, and the first one missing or unknown ends the reading, so the
    // user gets one message at a time.
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        std::array<char, 8> name{};
        name.fill(' ');
        int st = 0;
        environment::EFGTRJ(kKeys[i], name, st);
        if (st != 0) {
            Message("Node name not specified.", 1);
            status = 1;
            return;
        }
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(f.jntTable, f.jntName, std::string_view(name.data(), name.size()), position, record);
        if (record == JNOADR) {
            Message("No node with this name: " + std::string(support::TrimBlank({name.data(), name.size()})), 1);
            status = 1;
            return;
        }
        std::int32_t n = 0;
        database::DSRAR1(JGET, f.jntTable, record, f.jntXyz, points[i], 3, n);
    }
    int st = 0;
    float tolerance = 1.0f;
    ui::XSGREA("PntTol", tolerance, st);
    if (st == 0) {
        // Status 1, no value given, passes on purpose and keeps the default of 1.0; any other
        // failed read is reported.
        p.tolerance = tolerance;
    } else if (st != 1) {
        Message("Tolerance not specified.", 1);
        status = 1;
        return;
    }
    bool found = false;
    // The tolerance must be settled before this call, because MXTRAX takes it too. Three nodes on
    // one line, for example, fix no plane.
    numerics::MXTRAX(points[0], points[1], points[2], p.tolerance, 0.05f, found, p.plane);
    if (!found) {
        Message("Nodes does Not define a Plane.", 1);
        status = 1;
    }
}

}  // namespace

std::span<const ElementTypeName> ElementTypeNames() { return kTypeNames; }

void KBSVOL(std::string_view mode, std::span<const float, 6> box, std::int32_t set, std::int32_t directory,
            std::int32_t sub) {
    if (!Acts(mode)) return;
    const ElementFields f = Fields();
    std::vector<float> buf(kElementWords, 0.0f);
    std::vector<float> xyz(kCoordinateWords, 0.0f);
    // JNOADR as the starting record asks for the first element.
    for (std::int32_t record = NextElement(f, JNOADR); record != JNOADR; record = NextElement(f, record)) {
        std::array<std::int32_t, 3> con{};
        std::int32_t n = 0;
        database::DSIAR1(JGET, f.table, record, f.con, con, 3, n);
        // The first word of MEM.CON is the element's number in the results file, the key of its
        // GELMNT1 record.
        const std::int32_t internal = con[0];
        // Any results record that cannot be used ends the whole walk with this message, not just
        // the one element. Elements already added or removed stay so, and as KBSVOL has no status
        // the caller learns of it only through the message.
        auto fail = [&] {
            support::MSGPUT("Error in KBSVOL");
            support::MSGPUT("Element $$$$$$$$");
            support::MSGIIN(internal);
            support::MSGUSE(1);
        };
        int nw = 0, rs = 0;
        const int key[1] = {internal};
        interface_file::GRES73("GELMNT1 ", nw, key, 1, buf, kElementWords, rs);
        if (rs != 0 || nw < 4) return fail();
        const std::int32_t type = Rounded(buf[3]);
        std::int32_t nodes = 0, dimension = 0, s1 = 0, s2 = 0;
        support::ELNNOD(type, nodes, s1);
        support::ELTDIM(type, dimension, s2);
        // The node numbers start at word 6, so an element with 8 nodes needs a record of at least
        // 13 words. Requiring at least one node also keeps an element without nodes from counting
        // as inside.
        if (s1 != 0 || s2 != 0 || nodes < 1 || dimension < 0 || 5 + nodes > nw) return fail();
        bool inside = true;
        for (std::int32_t k = 0; k < nodes && inside; ++k) {
            int cw = 0, cs = 0;
            const int node[1] = {Rounded(buf[static_cast<std::size_t>(5 + k)])};
            interface_file::GRES73("GCOORD  ", cw, node, 1, xyz, kCoordinateWords, cs);
            if (cs != 0 || cw < 5) return fail();
            // The coordinates are words 3 to 5 of the GCOORD record, hence the test for at least
            // five words.
            const float x = xyz[2], y = xyz[3], z = xyz[4];
            // The first node outside ends the loop, so an element that is only partly in the box
            // is not selected.
            inside = box[0] <= x && x <= box[1] && box[2] <= y && y <= box[3] && box[4] <= z && z <= box[5];
        }
        // Changes the set only; unlike the other criteria this one does not show the element in
        // the frame display.
        if (inside) Act(mode, set, directory, sub, f.table, record);
    }
}

void KBMTYP(std::string_view code, std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
            std::int32_t& status) {
    status = 0;
    if (code != "Mat" && code != "Typ" && code != "Thc" && code != "Snc") return;
    TypeOperand operand;
    ReadTypeOperand(code, operand, status);
    // The mode is tested after the operand, so a mode that changes nothing still brings the
    // operand's messages and status.
    if (status != 0 || !Acts(mode)) return;
    const ElementFields f = Fields();
    // Thickness is read from the results file, so it has its own walk and does not use the loop
    // below.
    if (code == "Thc") {
        ThicknessWalk(f, operand.thickness, mode, set, directory, sub);
        return;
    }
    const auto supported = SupportedTypes();
    for (std::int32_t record = NextElement(f, JNOADR); record != JNOADR; record = NextElement(f, record)) {
        bool match = false;
        if (code == "Mat") {
            match = HasMaterial(f, record, operand.text);
        } else if (code == "Typ") {
            std::int32_t type = 0;
            database::DSINT1(JGET, f.table, record, f.typ, type);
            // The type must be supported as well as equal: a name from the type table selects
            // nothing while its number is not among the supported types.
            match = Supported(supported, type) && type == operand.typeNumber;
        } else {
            match = HasCurve(f, record, operand.text);
        }
        if (match) ActShown(mode, set, directory, sub, f.table, record);
    }
}

void KBSPLN(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    status = 0;
    const ElementFields f = Fields();
    Plane p;
    ReadPlane(f, p, status);
    // As in KBMTYP, the operands are checked even when the mode changes nothing.
    if (status != 0 || !Acts(mode)) return;
    const auto supported = SupportedTypes();
    for (std::int32_t record = NextElement(f, JNOADR); record != JNOADR; record = NextElement(f, record)) {
        std::int32_t type = 0;
        database::DSINT1(JGET, f.table, record, f.typ, type);
        if (!Supported(supported, type)) continue;
        std::int32_t nodes = 0, st = 0;
        support::ELNNOD(type, nodes, st);
        if (st != 0 || nodes < 1) continue;
        std::array<std::int32_t, kMaxNodes> joints{};
        std::int32_t n = 0;
        database::DSIAR1(JGET, f.table, record, f.jnt, joints, kMaxNodes, n);
        // Tests no more nodes than the type has, the record holds and the array can take: a type
        // with 8 nodes whose MEM.JNT gives 6 is judged by those 6. With none left the element does
        // not match.
        nodes = std::min({nodes, n, kMaxNodes});
        bool inPlane = nodes > 0;
        for (std::int32_t k = 0; k < nodes && inPlane; ++k) {
            const std::int32_t joint = joints[static_cast<std::size_t>(k)];
            // A place without a joint record leaves the position unknown, so the element is
            // refused.
            if (joint <= 0) {
                inPlane = false;
                break;
            }
            std::array<float, 3> x{};
            std::int32_t m = 0;
            database::DSRAR1(JGET, f.jntTable, joint, f.jntXyz, x, 3, m);
            // The sign tells the side of the plane, and both sides are accepted. With the plane z
            // = 5, held as (0, 0, 1, 5), and tolerance 1, a node at z = 5.8 gives -0.8 and lies in
            // the plane, while z = 6.2 gives -1.2 and does not.
            const float distance = p.plane[3] - (p.plane[0] * x[0] + p.plane[1] * x[1] + p.plane[2] * x[2]);
            inPlane = std::fabs(distance) <= p.tolerance;
        }
        if (inPlane) ActShown(mode, set, directory, sub, f.table, record);
    }
}

void GSMJNT(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t& status) {
    const UpperFolderEntries& up = UpperEntries();
    // The joint walk needs all three entries, so they are tested together before any of them is
    // called.
    if (up.EFJSEL == nullptr || up.GSJNXT == nullptr || up.GSJEND == nullptr) {
        support::KBCBMS(1, "Connected to node", "");
        status = 1;
        return;
    }
    status = 0;
    std::array<char, 8> name{};
    name.fill(' ');
    int st = 0;
    environment::EFGTRJ("JntCon", name, st);
    // Only a negative status is a failed read. A positive one goes on with the name left blank,
    // which is a valid choice of joints.
    if (st < 0) {
        support::MSGPUT("GSMJNT Error from Kovaxi  STATUS: $$$$$$");
        support::MSGIIN(st);
        support::MSGUSE(2);
        status = st;
        return;
    }
    std::int32_t walk = 0;
    up.EFJSEL(std::string_view(name.data(), name.size()), walk);
    // No walk has been started here, so the return skips GSJEND.
    if (walk == -1) {
        status = 1;
        return;
    }
    const ElementFields f = Fields();
    std::int32_t joints = 0;
    constexpr std::int32_t kConnected = 5000;
    // Allocated once and reused for each joint; at most this many elements of a joint are looked
    // at.
    std::vector<std::int32_t> members(kConnected, JNOADR);
    for (;;) {
        std::int32_t joint = JNOADR;
        up.GSJNXT(joint);
        if (joint == JNOADR) break;
        // Counted before the joint's elements are looked at, so joints without any elements still
        // give status 0.
        ++joints;
        if (f.jntMem <= 0) continue;
        std::int32_t n = 0;
        database::DSIAR1(JGET, f.jntTable, joint, f.jntMem, members, kConnected, n);
        n = std::clamp(n, 0, kConnected);
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t record = members[static_cast<std::size_t>(k)];
            // Unused places in the joint's list are passed over before the record is read.
            if (record == JNOADR) continue;
            std::int32_t key = -1;
            database::DSINT1(JGET, f.table, record, f.key, key);
            // The joint's list can still name deleted elements, recognised by their negative key.
            // An element listed at two of the joints is handed on twice.
            if (key >= 0) ActShown(mode, set, directory, sub, f.table, record);
        }
    }
    // Closes the walk that EFJSEL opened. The loop has no return inside it, so this is reached for
    // every walk started.
    up.GSJEND();
    if (joints == 0) status = 1;
}

void CheckCriterionOperands(std::string_view criterion, std::int32_t& status) {
    status = 0;
    // Only ReadPlane uses these numbers; the other operands are checked without them.
    const ElementFields f = Fields();
    if (criterion == "Plane") {
        Plane p;
        ReadPlane(f, p, status);
        return;
    }
    // Turns the menu text into the code KBMTYP knows. A criterion not listed has no operand
    // checked here and keeps status 0.
    const std::string_view code = criterion == "Element Type"     ? "Typ"
                                  : criterion == "With Material"  ? "Mat"
                                  : criterion == "With Thickness" ? "Thc"
                                  : criterion == "With SN Curve"  ? "Snc"
                                                                  : "";
    if (code.empty()) return;
    // The values read are dropped; the criterion reads them again when it is applied.
    TypeOperand operand;
    ReadTypeOperand(code, operand, status);
}

}  // namespace kalbro::application
