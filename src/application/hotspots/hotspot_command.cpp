// CREATE FATIGUE-CHECK-POINTS: the "Hotspot Check" dialog defines a named hotspot by its three
// points (the hotspot and the read-out points t/2 and 3t/2) and switches hotspots active or
// inactive; the "Element Check" dialog chooses where the fatigue check of elements takes its
// check points.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/hotspots/hotspot_commands.h"
#include "application/hotspots/hotspot_points.h"
#include "application/hotspots/point_line_helpers.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;
using support::MSGADD;
using support::MSGAIN;
using support::MSGPUT;
using support::MSGUSE;

// Fixed widths of the texts in a hotspot record. The 15 serves for the name, the active state and
// the element number as text; the 18 is the width of each of the six entries in HOT.IAS.
constexpr int kNameLength = 15, kTextLength = 72, kStateLength = 18;
// Absolute distance in the unit of the coordinates: points closer together than this count as one,
// and a t/2 point no farther than this from the line counts as lying on it.
constexpr double kGeometryTolerance = 1.0e-5;

// What the dialog carries from one call to the next.
struct DialogMemory {
    // Six texts that KBHNCO works on. Store writes them to HOT.IAS and HotspotFill reads them
    // back, so they must keep their width of 18.
    std::array<std::string, 6> states;
    // One word per point, handed to KBHPNT and KBHNCO. It is not part of the hotspot record, so
    // filling the dialog from a stored hotspot does not restore it.
    std::array<std::string, 3> kinds;
    // The element number last used for each point, offered again when the dialog is filled and no
    // hotspot is stored.
    std::array<std::int32_t, 3> elements{};
    std::array<std::int32_t, 4> alternatives{};
    bool firstFilling = true;
    DialogMemory() {
        states.fill(std::string(kStateLength, ' '));
        kinds.fill(support::PadBlank("Quadri", 8));
    }
};
// One instance for the whole process, so an element chosen with a button in one call is still
// there when a later call creates the hotspot.
DialogMemory& Memory() {
    static DialogMemory m;
    return m;
}

// Field ids of the hotspot table. In the arrays index 0 is the hotspot, 1 the point t/2 and 2 the
// point 3t/2; the same order holds for every three-element array of points here.
struct HotFields {
    std::int32_t table = 0, nme = 0, sta = 0, txt = 0, ref = 0, trn = 0, wnl = 0, nda = 0, coa = 0, alt = 0, ias = 0;
    std::array<std::int32_t, 3> nd{}, el{}, co{}, su{}, xi{};
};

// The table number is kept from the first lookup only. The other lookups write theirs to a
// throwaway variable, since all the fields belong to the same table.
HotFields Fields() {
    HotFields f;
    std::int32_t t = 0;
    f.nme = db::LookUpFieldId("HOT.NME", f.table);
    f.sta = db::LookUpFieldId("HOT.STA", t);
    f.txt = db::LookUpFieldId("HOT.TXT", t);
    f.ref = db::LookUpFieldId("HOT.REF", t);
    f.trn = db::LookUpFieldId("HOT.TRN", t);
    f.wnl = db::LookUpFieldId("HOT.WNL", t);
    f.nda = db::LookUpFieldId("HOT.NDA", t);
    f.coa = db::LookUpFieldId("HOT.COA", t);
    f.alt = db::LookUpFieldId("HOT.ALT", t);
    f.ias = db::LookUpFieldId("HOT.IAS", t);
    // The last letter of a field name selects the point: index 1 gives HOT.NDI, HOT.ELI, HOT.COI,
    // HOT.SUI and HOT.XII, the fields of the point t/2.
    static constexpr std::array<char, 3> kPoint = {'H', 'I', 'J'};
    for (std::size_t p = 0; p < 3; ++p) {
        const std::string c(1, kPoint[p]);
        f.nd[p] = db::LookUpFieldId("HOT.ND" + c, t);
        f.el[p] = db::LookUpFieldId("HOT.EL" + c, t);
        f.co[p] = db::LookUpFieldId("HOT.CO" + c, t);
        f.su[p] = db::LookUpFieldId("HOT.SU" + c, t);
        f.xi[p] = db::LookUpFieldId("HOT.XI" + c, t);
    }
    return f;
}

// The text is padded to the width of the field before the write, so callers may pass trimmed text
// but must give the right width.
void PutText(const HotFields& f, std::int32_t record, std::int32_t field, std::string_view text, int length) {
    std::string value = support::PadBlank(text, static_cast<std::size_t>(length));
    std::int32_t len = length;
    db::DSCHR1(db::JPUT, f.table, record, field, value, len);
}

// The result keeps its padding, so a caller has to trim it before comparing it with a word such as
// "ACTIVE".
std::string GetText(const HotFields& f, std::int32_t record, std::int32_t field, int length) {
    std::string value(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, field, value, len);
    return value;
}

std::int32_t GetInt(const HotFields& f, std::int32_t record, std::int32_t field) {
    std::int32_t v = 0;
    db::DSINT1(db::JGET, f.table, record, field, v);
    return v;
}

void PutInt(const HotFields& f, std::int32_t record, std::int32_t field, std::int32_t value) {
    db::DSINT1(db::JPUT, f.table, record, field, value);
}

template <std::size_t N>
void PutDoubles(const HotFields& f, std::int32_t record, std::int32_t field, std::array<double, N> values) {
    std::int32_t n = static_cast<std::int32_t>(N);
    db::DSDAR1(db::JPUT, f.table, record, field, values, static_cast<std::int32_t>(N), n);
}

// The array starts at zero, so values that the read does not fill come back as 0.
template <std::size_t N>
std::array<double, N> GetDoubles(const HotFields& f, std::int32_t record, std::int32_t field) {
    std::array<double, N> values{};
    std::int32_t n = 0;
    db::DSDAR1(db::JGET, f.table, record, field, values, static_cast<std::int32_t>(N), n);
    return values;
}

// Walks the table from its start and returns the addresses of active and inactive hotspots alike.
// The addresses are gathered first, so callers can write to the records without a walk being under
// way.
std::vector<std::int32_t> AllHotspots(const HotFields& f) {
    std::vector<std::int32_t> records;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLNX, record);
        if (record <= 0) break;
        records.push_back(record);
    }
    return records;
}

// The returned text is trimmed and can be compared directly with the dialog's wording. An empty
// result matches none of the names, so each caller's fallback applies.
std::string Alternative(std::string_view ident, int& status) {
    std::string value(30, ' ');
    ui::XSGALT(ident, value, status);
    return std::string(support::TrimBlank(value));
}

void KovaxiError(int st) {
    MSGPUT("KBHOTS");
    MSGADD(1, "Error from Kovaxi  STATUS: $$$$$$$$");
    support::MSGIIN(st);
    MSGUSE(2);
}

std::string Value(double v) {
    std::string text(18, ' ');
    int used = 0;
    support::TXFMTD(v, "Right", "(1PE18.11)", 0, text, 18, used);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Element Check

struct CheckRow {
    // A row links the wording in the dialog with the code kept in the settings and runs, and with
    // the dialog item for the side; an empty item name means the position has no side to choose.
    std::string_view alternative, kind, sideIdent;
};
// The table is read in both directions: ElementCheckAccept goes from wording to code,
// ElementCheckFill from code to wording. The first row is the fallback in both, so its place
// matters.
constexpr std::array<CheckRow, 9> kCheckRows = {{{"Element stress points", "STRS-PNT", "StrsElSide"},
                                                 {"Element surfaces", "SURF-PNT", "SurfElSide"},
                                                 {"Element corners", "CORN-PNT", "CornElSide"},
                                                 {"Element middle plane", "MID-PLAN", ""},
                                                 {"Element membrane", "MEMBRANE", ""},
                                                 {"Centre stress points", "CENT-STRS", "CntStrElSide"},
                                                 {"Centre surface points", "CENT-SURF", "CntSurElSide"},
                                                 {"Centroid element", "CENT-MIDP", ""},
                                                 {"Centroid membrane", "CENT-MEMB", ""}}};

// Translates the choices in the dialog into settings. Nothing is calculated here; the values wait
// in the settings store and the run state for the fatigue check.
void ElementCheckAccept(int& status) {
    int st = 0;
    const std::string chosen = Alternative("Elpos", st);
    const CheckRow* row = &kCheckRows[0];
    for (const CheckRow& r : kCheckRows)
        if (chosen == r.alternative) row = &r;
    // Stays empty for a position without sides, which stores eight blanks and so overwrites a side
    // left from an earlier choice.
    std::string side;
    if (!row->sideIdent.empty()) {
        const std::string s = Alternative(row->sideIdent, st);
        // Only the two exact wordings select a single side; anything else, an unreadable answer
        // included, means both.
        side = s == "+z side" ? "TOP" : (s == "-z side" ? "BOTTOM" : "BOTH");
    }
    fatigue::TheRunState().CheckSide = support::PadBlank(side, 8);
    // Both settings get the same code here, but defining a hotspot overwrites only the first one
    // with HOTSPOTS. The second therefore still holds the last element position chosen.
    db::DACHTC("FATIGUE CHECK POINTS", support::PadBlank(row->kind, 15));
    db::DACHTC("ELEMENT CHECK POSITION", support::PadBlank(row->kind, 15));
    db::DACHTC("FATIGUE CHECK SIDE", support::PadBlank(side, 8));
    const std::string system = Alternative("Refsys", st);
    db::DACHTC("COORD REF SYSTEM",
               system == "Top level superelement" ? "HIGHEST-SUPERELEMENT" : "CURRENT-SUPERELEMENT");
    // Only a negative code is passed on as a failure; a positive one is turned into 0.
    status = st < 0 ? st : 0;
}

// Fills the dialog from the newest run that checked elements, walking backwards through the runs.
// With a new file, or when no such run exists, the dialog is left as it is.
void ElementCheckFill() {
    if (fatigue::TheApplicationState().newFile) return;
    std::int32_t table = 0, t = 0;
    const std::int32_t fcp = db::LookUpFieldId("RUN.FCP", table);
    const std::int32_t fcs = db::LookUpFieldId("RUN.FCS", t);
    const std::int32_t crs = db::LookUpFieldId("RUN.CRS", t);
    if (table <= 0) return;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLPV, record);
        if (record <= 0) return;
        std::string kind(15, ' '), side(8, ' '), system(72, ' ');
        std::int32_t len = 15;
        db::DSCHR1(db::JGET, table, record, fcp, kind, len);
        // A hotspot run has no row in the table and would fall back to "Element stress points", so
        // the search goes on to the next older run.
        if (support::TrimBlank(kind) == "HOTSPOTS") continue;
        len = 8;
        db::DSCHR1(db::JGET, table, record, fcs, side, len);
        len = 72;
        db::DSCHR1(db::JGET, table, record, crs, system, len);
        const CheckRow* row = &kCheckRows[0];
        for (const CheckRow& r : kCheckRows)
            if (support::TrimBlank(kind) == r.kind) row = &r;
        int st = 0;
        ui::XSPALT("Elpos", row->alternative, st);
        const std::string_view s = support::TrimBlank(side);
        // A blank side is shown as both sides. An unknown word leaves the side item untouched.
        if (!row->sideIdent.empty()) {
            if (s == "TOP")
                ui::XSPALT(row->sideIdent, "+z side", st);
            else if (s == "BOTTOM")
                ui::XSPALT(row->sideIdent, "-z side", st);
            else if (s == "BOTH" || s.empty())
                ui::XSPALT(row->sideIdent, "Both sides", st);
        }
        ui::XSPALT(
            "Refsys",
            support::TrimBlank(system) == "HIGHEST-SUPERELEMENT" ? "Top level superelement" : "Current superelement",
            st);
        // Only the first suitable run counts; older ones must not overwrite what has just been put
        // in the dialog.
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Hotspot Check, dialog fill

struct PointIdents {
    // Names of the dialog items of one point. The initialisers are positional, so a name added
    // here needs its entry at the same place in all three rows below.
    std::string_view alternative, node, elno, elco, elen, x, y, z, xi, eta, zeta, a1, a2, azeta, v1, v2, v3, givEle,
        givCrd, button;
};
// Rows in the order hotspot, t/2, 3t/2. The blank in "Zeta -hot" belongs to the name: it keeps
// that item apart from "Zeta-hot", which is used for other member types.
constexpr std::array<PointIdents, 3> kPointIdents = {{
    {"Id-hot", "Nodn-hot", "Elno-hot", "Elco-hot",  "EleN-hot",  "X-hot",  "Y-hot",
     "Z-hot",  "Xi-hot",   "Eta-hot",  "Zeta-hot",  "A1-hot",    "A2-hot", "Zeta -hot",
     "V1-hot", "V2-hot",   "V3-hot",   "GivEleHot", "GivCrdHot", "Ele+Hot"},
    {"Id-t/2", "Nodn-t/2", "Elno-t/2", "Elco-t/2",   "EleN-t/2",   "X-t/2",  "Y-t/2",
     "Z-t/2",  "Xi-t/2",   "Eta-t/2",  "Zeta-t/2",   "A1-t/2",     "A2-t/2", "Zeta -t/2",
     "V1-t/2", "V2-t/2",   "V3-t/2",   "GivEle1t/2", "GivCrd1t/2", "Ele+1t2"},
    {"Id-3t/2", "Nodn-3t/2", "Elno-3t/2", "Elco-3t/2",  "EleN-3t/2",  "X-3t/2",  "Y-3t/2",
     "Z-3t/2",  "Xi-3t/2",   "Eta-3t/2",  "Zeta-3t/2",  "A1-3t/2",    "A2-3t/2", "Zeta -3t/2",
     "V1-3t/2", "V2-3t/2",   "V3-3t/2",   "GivEle3t/2", "GivCrd3t/2", "Ele+3t2"},
}};

// Two items show the element number itself. The third takes a separate value, because callers keep
// it at 1 or more when no element is known yet.
void PutElementNumbers(std::size_t p, std::int32_t number, std::int32_t elementCoordinates, int& st) {
    ui::XSPINT(kPointIdents[p].elno, number, st);
    ui::XSPINT(kPointIdents[p].elco, number, st);
    ui::XSPINT(kPointIdents[p].elen, elementCoordinates, st);
}

// Finds the type of the member whose number is stored as text with a hotspot point. It returns 0
// when there is no such member, and HotspotFill then shows no natural coordinates.
std::int32_t MemberType(std::string_view elementText) {
    std::int32_t table = 0, t = 0;
    const std::int32_t nam = db::LookUpFieldId("MEM.NAM", table);
    const std::int32_t typ = db::LookUpFieldId("MEM.TYP", t);
    std::string left(support::TrimBlank(elementText));
    // Member names are looked up as right-justified keys of eight characters, while the hotspot
    // record keeps the number in a field of 15: "123" becomes five blanks followed by 123.
    const std::string key = support::RightJustified(left.substr(0, std::min<std::size_t>(8, left.size())), 8);
    std::int32_t position = 0, record = db::JNOADR;
    db::DSKEYC(table, nam, key, position, record);
    if (record <= 0) return 0;
    std::int32_t type = 0;
    db::DSINT1(db::JGET, table, record, typ, type);
    return type;
}

// Fills the dialog from the last hotspot in the table, or with element numbers only when there is
// none. It also loads that hotspot's states and elements into the dialog memory, so a creation
// that follows starts from them.
void HotspotFill(const HotFields& f) {
    DialogMemory& m = Memory();
    int st = 0;
    if (m.firstFilling && fatigue::TheApplicationState().newFile) {
        for (std::size_t p = 0; p < 3; ++p) PutElementNumbers(p, 0, 1, st);
        m.firstFilling = false;
        return;
    }
    const std::vector<std::int32_t> records = AllHotspots(f);
    if (records.empty()) {
        for (std::size_t p = 0; p < 3; ++p) {
            // A remembered -1 is shown as element 0 with 1 in the third item; a remembered 7 is
            // shown as 7 in all three.
            const std::int32_t e = std::max(0, m.elements[p]);
            PutElementNumbers(p, e, std::max(1, e), st);
        }
        m.firstFilling = false;
        return;
    }
    const std::int32_t record = records.back();
    ui::XSPTXT("HotNam", support::TrimBlank(GetText(f, record, f.nme, kNameLength)), st);
    // Only trailing blanks are cut, so a description that starts with blanks keeps its
    // indentation; the name above is trimmed on both sides.
    ui::XSPTXT("HotTxt", support::TrimBlankRight(GetText(f, record, f.txt, kTextLength)), st);
    ui::XSPALT("Refsys",
               support::TrimBlank(GetText(f, record, f.ref, 72)) == "HIGHEST-SUPERELEMENT" ? "Top level superelement"
                                                                                           : "Current superelement",
               st);
    std::array<std::int32_t, 4> alt{};
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.alt, alt, 4, n);
    // The six texts are read into one flat buffer, each at a multiple of 18 characters: entry 2
    // starts at offset 36. Store writes the same layout.
    std::vector<char> ias(6 * kStateLength, ' ');
    std::int32_t count = 0, len = kStateLength;
    db::DSCAR1(db::JGET, f.table, record, f.ias, db::TextArray{ias, kStateLength}, 6, count, len);
    // The states must be in the memory before the loop over the points, because KBHNCO is given
    // them there.
    for (std::size_t i = 0; i < 6; ++i) m.states[i] = std::string(ias.data() + i * kStateLength, kStateLength);
    std::copy(alt.begin(), alt.end(), m.alternatives.begin());
    for (std::size_t p = 0; p < 3; ++p) {
        const PointIdents& id = kPointIdents[p];
        const std::string text = GetText(f, record, f.el[p], kNameLength);
        int rst = 0;
        const std::int32_t element = support::TXREAI(support::TrimBlank(text), rst);
        const std::int32_t type = MemberType(text);
        m.elements[p] = element;
        // The codes are those of AlternativeCode: 2 is coordinates, 3 element coordinates, and
        // everything else is shown as a node.
        if (alt[p] == 2) {
            ui::XSPALT(id.alternative, "Coordinates", st);
        } else if (alt[p] == 3) {
            // The call gets a copy of the element number, so the number put in the dialog further
            // down stays the stored one.
            std::int32_t e = element, hst = 0;
            // The action text is rebuilt as the button would send it: for the point t/2 it is
            // "Cre+Hot+Ele+1t2+Upd".
            KBHNCO("Cre+Hot+" + std::string(id.button) + "+Upd", "Upd", e, m.states, m.kinds, hst);
            ui::XSPALT(id.givEle, "Element", st);
            ui::XSPALT(id.givCrd, "Coordinates", st);
            ui::XSPALT(id.alternative, "Element Coordinates", st);
        } else {
            ui::XSPALT(id.alternative, "Node", st);
        }
        PutElementNumbers(p, element, element, st);
        ui::XSPINT(id.node, GetInt(f, record, f.nd[p]), st);
        const std::array<double, 3> xyz = GetDoubles<3>(f, record, f.co[p]);
        ui::XSPDBL(id.x, xyz[0], st);
        ui::XSPDBL(id.y, xyz[1], st);
        ui::XSPDBL(id.z, xyz[2], st);
        const std::array<double, 4> xi = GetDoubles<4>(f, record, f.xi[p]);
        // The member type decides which three items take the stored values: type 24 fills xi, eta
        // and zeta, type 26 fills a1, a2 and azeta, type 33 fills v1 to v3. Other types fill none.
        // The fourth stored value is not shown.
        if (type == 20 || type == 21 || type == 24 || type == 28) {
            ui::XSPDBL(id.xi, xi[0], st);
            ui::XSPDBL(id.eta, xi[1], st);
            ui::XSPDBL(id.zeta, xi[2], st);
        } else if (type == 25 || type == 26 || type == 30 || type == 32) {
            ui::XSPDBL(id.a1, xi[0], st);
            ui::XSPDBL(id.a2, xi[1], st);
            ui::XSPDBL(id.azeta, xi[2], st);
        } else if (type == 31 || type == 33) {
            ui::XSPDBL(id.v1, xi[0], st);
            ui::XSPDBL(id.v2, xi[1], st);
            ui::XSPDBL(id.v3, xi[2], st);
        }
    }
    // The auxiliary point is either a node (1) or coordinates (2). A hotspot stored without one
    // holds 0 and is shown as "Skip".
    if (alt[3] == 1 || alt[3] == 2) {
        ui::XSPALT("Sel-aux", "Enter", st);
        ui::XSPALT("Id-aux", alt[3] == 1 ? "Node" : "Coordinates", st);
    } else {
        ui::XSPALT("Sel-aux", "Skip", st);
    }
    ui::XSPINT("Nodn-aux", GetInt(f, record, f.nda), st);
    const std::array<double, 3> aux = GetDoubles<3>(f, record, f.coa);
    ui::XSPDBL("X-aux", aux[0], st);
    ui::XSPDBL("Y-aux", aux[1], st);
    ui::XSPDBL("Z-aux", aux[2], st);
}

// ---------------------------------------------------------------------------------------------
// Hotspot Check, the selection actions

void Closing(std::string_view name, int status) {
    MSGPUT(" ");
    // The status chooses the wording, so callers must have set their final status before they ask
    // for the report.
    if (status == 0) {
        MSGPUT("PROCESSING OF INPUT DATA COMPLETED FOR");
        MSGADD(2, "HOTSPOT:");
        MSGADD(1, name);
        MSGPUT("STATUS: INPUT ACCEPTED AND SAVED");
        MSGPUT(" ");
    } else {
        MSGPUT("PROCESSING OF INPUT DATA COMPLETED FOR");
        MSGADD(1, "HOTSPOT:");
        MSGADD(1, name);
        MSGPUT("STATUS: INPUT NOT ACCEPTED. SEE MESSAGES");
        MSGADD(1, "ABOVE");
    }
    MSGUSE(0);
}

// Shared by both uses of "Only": switching to a hotspot that exists and creating a new one.
void OnlyMessage(std::string_view name) {
    MSGPUT("All hotspots except hotspot");
    MSGADD(1, name);
    MSGADD(1, "are made inactive");
    MSGUSE(0);
}

// For a known name only the active state changes; the points in the dialog are not read. New
// coordinates under an existing name are therefore never stored, and the user has to pick another
// name.
void Existing(const HotFields& f, std::int32_t record, std::string_view name, std::string_view action, int& status) {
    if (action.find("Exclude") != std::string_view::npos) {
        PutText(f, record, f.sta, "INACTIVE", kNameLength);
        MSGPUT("Hotspot");
        MSGADD(1, name);
        MSGADD(1, "is made inactive");
        MSGUSE(0);
    } else if (action.find("Only") != std::string_view::npos) {
        // One pass sets every record, so the named hotspot becomes active even if it was inactive
        // before.
        for (std::int32_t r : AllHotspots(f)) PutText(f, r, f.sta, r == record ? "ACTIVE" : "INACTIVE", kNameLength);
        OnlyMessage(name);
    } else if (action.find("Include") != std::string_view::npos) {
        // Including an inactive hotspot brings it back with its stored data. Including an active
        // one is refused, since the user is probably trying to define a new hotspot under a name
        // already taken.
        if (support::TrimBlank(GetText(f, record, f.sta, kNameLength)) != "ACTIVE") {
            PutText(f, record, f.sta, "ACTIVE", kNameLength);
            MSGPUT("Hotspot");
            MSGADD(1, name);
            MSGADD(1, "is inactive but is made active again");
            MSGADD(1, "with the same data.");
            MSGUSE(0);
        } else {
            MSGPUT("!!! Hotspot");
            MSGADD(1, name);
            MSGADD(1, "exists and is active. Change hotspot");
            MSGADD(1, "name!");
            MSGUSE(0);
            status = 1;
        }
    } else {
        status = 1;
    }
}

// One located point of the hotspot.
struct Located {
    // A node of -1 means that the point has no node. The surface stays 0 when no auxiliary point
    // is given.
    std::int32_t node = -1, element = 0, internal = 0, surface = 0, alternative = 0;
    std::string elementText = std::string(kNameLength, ' ');
    std::array<double, 3> xyz{};
    std::array<double, 4> natural{};
};

// These codes are stored in HOT.ALT, so their numbers must not change. The auxiliary point cannot
// be given in element coordinates and gets 0 for that wording, as for unknown text.
std::int32_t AlternativeCode(std::string_view a, bool auxiliary) {
    if (a == "Node") return 1;
    if (a == "Coordinates") return 2;
    if (a == "Element Coordinates" && !auxiliary) return 3;
    return 0;
}

// The first text opens a line and the others are appended to it, so one sentence can be split over
// several literals. The whole goes out as a single message after a blank line.
void Notice(std::initializer_list<std::string_view> texts) {
    MSGPUT(" ");
    bool first = true;
    for (std::string_view t : texts) {
        if (first)
            MSGPUT(t);
        else
            MSGADD(1, t);
        first = false;
    }
    MSGUSE(0);
}

// Gives notices about the position of the points but returns nothing, so even coinciding points do
// not stop the hotspot from being stored.
void Geometry(const std::array<Located, 4>& pts, bool highest, const std::array<double, 16>& inverse) {
    const auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    const std::array<double, 3>&h = pts[0].xyz, &i = pts[1].xyz, &j = pts[2].xyz;
    const double dIJ = distance(i, j), dHI = distance(h, i), dHJ = distance(h, j);
    const double tol = kGeometryTolerance;
    // The widest case comes first because only one branch may speak: if both distances from t/2
    // are below the tolerance, all three points lie together and the narrower messages would
    // mislead.
    if (dIJ < tol && dHI < tol)
        Notice({"!!! All points are at the same position."});
    else if (dIJ < tol)
        Notice({"!!! The interpolation points are at the", "same position."});
    else if (dHI < tol)
        Notice({"!!! Hotspot and interpolation point t/2", "are at the same position."});
    else if (dHJ < tol)
        Notice({"!!! Hotspot and interpolation point 3t/2", "are at the same position."});
    // Stands outside the chain above and can follow one of its notices. With t/2 at distance 10
    // from the hotspot and 3t/2 at 5, the two read-out points are probably swapped.
    if (dHJ < dHI) Notice({"!!! Interpolation point 3t/2 is closest", "to the hotspot."});
    // Two coinciding points give no usable line or triangle, so the test for a straight line is
    // left out.
    if (dIJ < tol || dHI < tol || dHJ < tol) return;
    std::array<double, 3> pp{};
    double dp = 0.0, rd = 0.0;
    // Gives the point on the line hotspot to 3t/2 that is nearest to t/2. With the hotspot at
    // (0,0,0), 3t/2 at (30,0,0) and t/2 at (10,2,0), pp is (10,0,0), dp is 2 and rd is 10/30,
    // about 0.333.
    KBPLIN(i, h, j, pp, dp, rd, 3);
    if (dp <= tol) return;
    // For the top level system pp is taken through the inverse matrix before it is printed. The
    // fourth component of 1 lets a translation in the matrix take effect. dp and rd are printed as
    // calculated.
    if (highest) {
        const std::array<double, 4> x = {pp[0], pp[1], pp[2], 1.0};
        std::array<double, 4> y{};
        KBMXVC(4, inverse, x, y);
        pp = {y[0], y[1], y[2]};
    }
    MSGPUT(" ");
    MSGPUT("!!! The hotspot and the interpolation");
    MSGADD(1, "points are not on a straight line.");
    static constexpr std::array<std::string_view, 7> kSketch = {
        "                    T/2                                        ",
        "                     *                                         ",
        "                +    .        +                                ",
        "            +        . DP              +                       ",
        "        +      RD    .                          +              ",
        "     *---------------|----------------------------------*      ",
        "   Hotspot           PP                                3T/2    "};
    for (std::string_view line : kSketch) MSGPUT(line);
    MSGPUT(" ");
    MSGPUT("PP: Point at Hotspot-3T/2 line");
    MSGADD(1, "with shortest distance to T/2");
    MSGPUT("DP: Distance PP - T/2");
    MSGPUT("RD: Relative distance of PP from Hotspot");
    MSGPUT("    (RD = 0: PP at Hotspot, RD = 1: PP");
    MSGADD(1, "at 3T/2)");
    MSGPUT("    DP, RD      =");
    MSGADD(0, Value(dp));
    MSGADD(1, Value(rd));
    MSGPUT("    PP: X,Y,Z   =");
    MSGADD(0, Value(pp[0]));
    MSGADD(1, Value(pp[1]));
    MSGADD(1, Value(pp[2]));
    MSGUSE(0);
}

// Makes a new record and fills it from the located points. The caller learns of a failure only
// from the address: it is not positive when no record could be made, and nothing has been written
// then.
void Store(const HotFields& f, std::string_view name, std::string_view text, std::string_view reference,
           std::int32_t transform, const std::array<Located, 4>& pts, std::int32_t& record) {
    std::int32_t st = 0;
    record = db::JNOADR;
    db::DSRECN(f.table, record, st);
    if (record <= 0) return;
    PutText(f, record, f.nme, name, kNameLength);
    PutText(f, record, f.sta, "ACTIVE", kNameLength);
    PutText(f, record, f.txt, text, kTextLength);
    PutText(f, record, f.ref, reference, 72);
    PutInt(f, record, f.trn, transform);
    // A new hotspot has no weld normal line. The value here is -1, while deleting an assignment
    // leaves 0, so both occur in this field.
    PutInt(f, record, f.wnl, -1);
    for (std::size_t p = 0; p < 3; ++p) {
        PutInt(f, record, f.nd[p], pts[p].node);
        PutText(f, record, f.el[p], pts[p].elementText, kNameLength);
        PutDoubles<3>(f, record, f.co[p], pts[p].xyz);
        PutInt(f, record, f.su[p], pts[p].surface);
    }
    // Index 3 is the auxiliary point. Without one, node -1 and zero coordinates are stored, and
    // the 0 in the fourth place of HOT.ALT tells that they mean nothing.
    PutInt(f, record, f.nda, pts[3].node);
    PutDoubles<3>(f, record, f.coa, pts[3].xyz);
    for (std::size_t p = 0; p < 3; ++p) PutDoubles<4>(f, record, f.xi[p], pts[p].natural);
    std::array<std::int32_t, 4> alt = {pts[0].alternative, pts[1].alternative, pts[2].alternative, pts[3].alternative};
    std::int32_t n = 4;
    db::DSIAR1(db::JPUT, f.table, record, f.alt, alt, 4, n);
    // The states come from the dialog memory, not from the arguments, so the record keeps what the
    // element buttons or the last filling left there.
    std::vector<char> ias(6 * kStateLength, ' ');
    for (std::size_t i = 0; i < 6; ++i)
        support::PadBlankInto(std::span<char>(ias).subspan(i * kStateLength, kStateLength), Memory().states[i]);
    std::int32_t count = 6, len = kStateLength;
    db::DSCAR1(db::JPUT, f.table, record, f.ias, db::TextArray{ias, kStateLength}, 6, count, len);
}

// A new name: every point is located and checked before anything is stored; "Only" makes the
// other hotspots inactive once the new one is stored.
void Create(const HotFields& f, std::string_view name, std::string_view action, std::string_view reference,
            std::int32_t transform, const std::array<double, 16>& inverse, int& status) {
    const bool only = action.find("Only") != std::string_view::npos;
    // An unknown name cannot be excluded, so this is refused before any dialog item is read.
    if (action.find("Exclude") != std::string_view::npos) {
        MSGPUT("!!! No Hotspots exist. Action \"Exclude\"");
        MSGADD(1, "is ignored.");
        MSGUSE(0);
        status = 1;
        return;
    }
    if (!only && action.find("Include") == std::string_view::npos) {
        status = 1;  // no action that creates: nothing located, nothing stored
        return;
    }
    DialogMemory& m = Memory();
    std::array<Located, 4> pts;
    static constexpr std::array<std::string_view, 3> kIdents = {"Id-hot", "Id-t/2", "Id-3t/2"};
    int last = 0;
    bool rejected = false;
    // The loop goes on after a point that fails, so the messages for all three points appear in
    // one attempt.
    for (std::size_t p = 0; p < 3; ++p) {
        const std::string a = Alternative(kIdents[p], last);
        pts[p].alternative = AlternativeCode(a, false);
        std::int32_t st = 0;
        // This first pass gives -1 where the second pass below gives the surface code, which can
        // only be found once the element of the point is known.
        KBHPNT(kIdents[p], a, pts[p].node, -1, support::TrimBlank(m.kinds[p]), pts[p].elementText, pts[p].element,
               pts[p].internal, pts[p].xyz, pts[p].natural, st);
        m.elements[p] = pts[p].element;
        m.alternatives[p] = pts[p].alternative;
        rejected = rejected || st != 0;
    }
    const std::string select = Alternative("Sel-aux", last);
    const bool auxiliary = select == "Enter";
    if (auxiliary) {
        const std::string a = Alternative("Id-aux", last);
        pts[3].alternative = AlternativeCode(a, true);
        std::int32_t st = 0;
        std::string text(kNameLength, ' ');
        std::array<double, 4> unused{};
        // The auxiliary point uses the word of the hotspot itself. Its element text and natural
        // coordinates are dropped, as the record has no fields for them.
        KBHPNT("Id-aux", a, pts[3].node, -1, support::TrimBlank(m.kinds[0]), text, pts[3].element, pts[3].internal,
               pts[3].xyz, unused, st);
        rejected = rejected || st != 0;
    } else {
        pts[3].alternative = 0;
        pts[3].node = -1;
    }
    m.alternatives[3] = pts[3].alternative;
    if (last == 1 || rejected) {
        status = 1;
        return;
    }
    // Only a notice: read-out points in one element are still accepted.
    if (pts[1].element == pts[2].element) {
        MSGPUT(" ");
        MSGPUT("!!! The integration points are located in");
        MSGADD(1, "the same element.");
        MSGPUT("    Hotspot element  :");
        MSGAIN(1, pts[0].element);
        MSGPUT("    Point t/2 element:");
        MSGAIN(1, pts[1].element);
        MSGADD(0, ", Point 3t/2 element:");
        MSGAIN(1, pts[2].element);
        MSGUSE(0);
    }
    // With an auxiliary point each of the three points gets a surface code and is located a second
    // time with it. Without one the first locations stand and the code stays 0.
    if (auxiliary) {
        for (std::size_t p = 0; p < 3; ++p) {
            std::int32_t code = -2, st = 0;
            KBAUXS(pts[p].element, pts[p].internal, pts[3].xyz, code, st);
            pts[p].surface = code;
            // A failed surface search does not reject the hotspot: the point keeps its first
            // location, and the code is stored as the search left it, -2 if it was not changed.
            if (st != 0) continue;
            int ast = 0;
            const std::string a = Alternative(kIdents[p], ast);
            std::int32_t pst = 0;
            KBHPNT(kIdents[p], a, pts[p].node, code, support::TrimBlank(m.kinds[p]), pts[p].elementText, pts[p].element,
                   pts[p].internal, pts[p].xyz, pts[p].natural, pst);
            if (pst != 0) rejected = true;
        }
        // Tested after the loop, so that every point has been tried and has given its messages
        // before the hotspot is refused.
        if (rejected) {
            status = 1;
            return;
        }
    }
    // Comes after the second pass, because locating a point on a surface can change its
    // coordinates.
    Geometry(pts, reference == "HIGHEST-SUPERELEMENT", inverse);
    std::string text(static_cast<std::size_t>(kTextLength), ' ');
    int tst = 0;
    ui::XSGTXT("HotTxt", text, tst);
    // -3 is let through as it is for the name, and a blank text then becomes "None". Other
    // negative codes are dialog errors and end the creation before a record exists.
    if (tst < 0 && tst != -3) {
        KovaxiError(tst);
        status = -1;  // no closing report
        return;
    }
    // No text given: the dialog's default.
    if (tst == 1 || support::TrimBlank(text).empty()) text = "None";
    // The list must be taken before Store. Taken afterwards it would contain the new record, and
    // "Only" would make the new hotspot inactive along with the others.
    const std::vector<std::int32_t> before = AllHotspots(f);
    std::int32_t record = db::JNOADR;
    Store(f, name, support::TrimBlankRight(text), reference, transform, pts, record);
    if (record <= 0) {
        status = 1;
        return;
    }
    // Reached only once the new record exists, so a refused creation leaves the other hotspots
    // active. For the very first hotspot there is nothing to switch and no message.
    if (only && !before.empty()) {
        for (std::int32_t r : before) PutText(f, r, f.sta, "INACTIVE", kNameLength);
        OnlyMessage(name);
    }
    int st = 0;
    // Tells the dialog that its hotspot lists have changed; the deletion of a hotspot sets the
    // same two items.
    ui::XSPINT("AllHot", 1, st);
    ui::XSPINT("HotLst", 1, st);
    status = 0;
}

// Reads the name and the reference system, then either creates a hotspot or switches an existing
// one. Except after a failed dialog read, it ends with the closing report, for refused input too.
void SelectionAction(std::string_view action, int& status) {
    // Set before the name is read, so the check points are switched to hotspots even when the
    // input is refused afterwards.
    db::DACHTC("FATIGUE CHECK POINTS", support::PadBlank("HOTSPOTS", 15));
    std::string name(static_cast<std::size_t>(kNameLength), ' ');
    int st = 0;
    ui::XSGTXT("HotNam", name, st);
    if (st < 0 && st != -3) {
        KovaxiError(st);
        status = 1;
        return;
    }
    // One spelling for the lookup and the store.
    support::TXEDIT(name, "Left");
    support::TXEDIT(name, "Upper");
    const std::string shown(support::TrimBlank(name));
    if (st == 1 || shown.empty()) {
        MSGPUT("!!! No Hotspot name. Enter name.");
        MSGUSE(0);
        status = 1;
        Closing(shown, status);
        return;
    }
    // Anything but "No" counts as yes. The same number goes to the setting and, for a new hotspot,
    // to HOT.TRN.
    const std::int32_t transform = Alternative("Trans", st) == "No" ? 0 : 1;
    db::DACHIC("COMMON REF SYSTEM", transform);
    // Filled only for the top level system. Geometry uses the inverse only under that same
    // condition, so the zeros are never applied to a point.
    std::array<double, 16> matrix{}, inverse{};
    std::string reference = "CURRENT-SUPERELEMENT";
    if (Alternative("Refsys", st) == "Top level superelement") {
        reference = "HIGHEST-SUPERELEMENT";
        if (KBCTRD(matrix, inverse) != 0) {
            // Coordinates that cannot be brought into the superelement's system are refused.
            status = 1;
            Closing(shown, status);
            return;
        }
    }
    // Written only after the matrices have been found, so a failure there leaves the earlier
    // reference system in the settings.
    db::DACHTC("COORD REF SYSTEM", reference);
    MSGPUT("  ");
    MSGPUT("PROCESSING INPUT DATA FOR HOTSPOT:");
    MSGADD(1, shown);
    MSGPUT(std::string(43, '-'));
    MSGUSE(0);
    const HotFields f = Fields();
    std::int32_t position = 0, record = db::JNOADR;
    // The key is padded to 15 characters, as PutText pads the stored name; a shorter key might not
    // match.
    db::DSKEYC(f.table, f.nme, support::PadBlank(shown, kNameLength), position, record);
    status = 0;
    if (record == db::JNOADR)
        Create(f, shown, action, reference, transform, inverse, status);
    else
        Existing(f, record, shown, action, status);
    // -1 is used only between Create and this place: a dialog error has been reported already, so
    // the closing report is left out and the caller sees 1.
    if (status == -1) {
        status = 1;
        return;
    }
    Closing(shown, status);
}

}  // namespace

// Entry point of both dialogs: the action text decides which part runs. The order of the tests
// matters, since later ones search for a piece anywhere in the text and would also match actions
// handled earlier.
void KBHOTS(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // Kept as a named object so that it lasts until the function returns; a failure while it
    // starts the command ends everything here.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    if (action.starts_with("Cre+Elm+Upd")) {
        ElementCheckFill();
        return;
    }
    if (action.starts_with("Cre+Elm+Acc")) {
        ElementCheckAccept(status);
        return;
    }
    // Characters 4 to 7 must be "+Hot", as in "Cre+Hot". Other actions are ignored with status 0.
    // The length is tested first because substr throws when its start lies beyond the end of the
    // text.
    if (action.size() < 7 || action.substr(3, 4) != "+Hot") return;
    // Matches "+Upd" only directly after "Cre+Hot". "Cre+Hot+Ele+1t2+Upd" has "+Ele" there and
    // goes on to the element buttons.
    if (action.size() >= 11 && action.substr(7, 4) == "+Upd") {
        HotspotFill(Fields());
        return;
    }
    if (action.find("+Sho") != std::string::npos) {
        const support::CallbackRoutine print = ui::KxCbkFindRoutine("KBPRIU");
        // The routine is called only if it is registered with the signature that takes the text
        // and a status; otherwise the button does nothing and the status stays 0.
        if (const auto* routine = std::get_if<support::CallbackTextStatus>(&print); routine != nullptr && *routine)
            (*routine)(actionText, status);
        return;
    }
    for (std::string_view button : {"Ele+Hot", "Ele+1t2", "Ele+3t2"}) {
        if (action.find(button) == std::string::npos) continue;
        DialogMemory& m = Memory();
        std::int32_t element = 0, st = 0;
        // KBHNCO is given the states and kinds of the dialog memory, which Create and Store read
        // when the hotspot is accepted. The element number starts at 0 here and is not kept
        // afterwards.
        KBHNCO(action, "Acc", element, m.states, m.kinds, st);
        status = st;
        return;
    }
    // What is left are the selection actions, told apart further down by the words "Include",
    // "Exclude" and "Only" in the text.
    SelectionAction(action, status);
}

}  // namespace kalbro::application
