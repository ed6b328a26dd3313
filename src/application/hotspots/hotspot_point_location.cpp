// One point of a hotspot located in the elements of the transferred model: the dialog's input
// echoed, the element checked, the point found by its node, coordinates or element coordinates,
// every input error told in plain words, and the point moved onto a surface when asked.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/hotspots/hotspot_points.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "application/shell/selection/element_selection.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/point_search.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using support::MSGADD;
using support::MSGAIN;
using support::MSGPUT;
using support::MSGUSE;

// The tolerance 0.001 taken in single precision, as the range checks and the location use it.
constexpr double kTolerance = static_cast<double>(0.001f);
// Room for a first read of an element record. WalkElements handles longer records with a second
// read, so this is a starting size and not a limit on nodes per element.
constexpr int kElementWords = 50;
// Largest number of containing elements listed in the node search message; the count printed above
// the list can be higher.
constexpr std::size_t kContained = 19;

// Ties an element type number to the kind that selects its coordinate system and messages, and to
// its printable name.
struct TypeRow {
    std::int32_t type;
    std::string_view kind, name;
};
// The element types accepted as hotspot elements. A type without a row here is treated as if the
// element were not in the model. A new row of kind Triang or Tetra also needs its number in
// NeutralLabel and in Triangular or Tetrahedral, which test numbers and not this table.
constexpr std::array<TypeRow, 10> kTypes = {{{20, "Quadri", "IHEX20"},
                                             {21, "Quadri", "LHEX21"},
                                             {24, "Quadri", "FQUS24"},
                                             {25, "Triang", "FTRS25"},
                                             {26, "Triang", "SCTS26"},
                                             {28, "Quadri", "SCQS28"},
                                             {30, "Triang", "IPRI30"},
                                             {31, "Tetra", "ITET31"},
                                             {32, "Triang", "TPRI32"},
                                             {33, "Tetra", "TETR33"}}};

// Gives a null pointer for a type that has no row, also inside 1 to 40: type 22 passes the range
// test, matches nothing and yields null. Callers use that null as the test for an unusable
// element.
const TypeRow* FindType(std::int32_t type) {
    if (type < 1 || type > 40) return nullptr;
    for (const TypeRow& r : kTypes)
        if (r.type == type) return &r;
    return nullptr;
}

// The labels and dialog field identifiers of one kind of point, so that the rest of the code can
// run unchanged for hotspot, interpolation and auxiliary points. The slots of elementIdents follow
// the input alternative: node, coordinates, element coordinates.
struct Descriptor {
    std::string_view label, node, suffix, elementRead, nodeRead;
    std::array<std::string_view, 3> elementIdents, xyz;
    // An auxiliary point has no element: its element field is not read, no element check or
    // location is done, and the coordinates are its whole result.
    bool auxiliary = false;
};

// Picks the field names by the identifier of the point. An identifier that matches none of the
// tests is taken as the hotspot.
Descriptor Describe(std::string_view ident) {
    if (ident == "Id-t/2")
        return {"INTERPOLATION POINT T/2",
                "Nodn-t/2",
                "t/2",
                "Element-t/2",
                "Node-t/2",
                {"Elno-t/2", "Elco-t/2", "EleN-t/2"},
                {"X-t/2", "Y-t/2", "Z-t/2"}};
    if (ident == "Id-3t/2")
        return {"INTERPOLATION POINT 3T/2",
                "Nodn-3t/2",
                "3t/2",
                "Element-3t/2",
                "Node-3t/2",
                {"Elno-3t/2", "Elco-3t/2", "EleN-3t/2"},
                {"X-3t/2", "Y-3t/2", "Z-3t/2"}};
    if (ident == "Id-aux")
        return {"AUXILIARY POINT",           "Nodn-aux", "aux", "", "Node-aux", {"Elmn-aux", "Elmn-aux", "Elmn-aux"},
                {"X-aux", "Y-aux", "Z-aux"}, true};
    return {"HOTSPOT",
            "Nodn-hot",
            "hot",
            "Element-hot",
            "Node-hot",
            {"Elno-hot", "Elco-hot", "EleN-hot"},
            {"X-hot", "Y-hot", "Z-hot"}};
}

// The run-long transformation of the results file and its inverse.
struct Transformation {
    // Set at the first KBHPNT call, so that the matrices are fetched once per run.
    bool read = false;
    // The matrix takes entered top level coordinates to the first level system; the inverse takes
    // them back for printing.
    std::array<double, 16> matrix{}, inverse{};
};
// One object shared by the calls in the run. KBHPNT must have filled it before Shown uses the
// inverse, as the matrices start as zeros.
Transformation& TheTransformation() {
    static Transformation t;
    return t;
}

std::array<double, 3> Apply(const std::array<double, 16>& m, std::span<const double, 3> p) {
    // The fourth component 1.0 lets the 4 by 4 matrix add its translation as well as its rotation;
    // the fourth result is dropped.
    const std::array<double, 4> x = {p[0], p[1], p[2], 1.0};
    std::array<double, 4> y{};
    KBMXVC(4, m, x, y);
    return {y[0], y[1], y[2]};
}

// Formats a value right-justified in 18 characters, which keeps the columns of successive rows
// under each other.
std::string Value(double v) {
    std::string text(18, ' ');
    int used = 0;
    support::TXFMTD(v, "Right", "(1PE18.11)", 0, text, 18, used);
    return text;
}

// A labelled row of values: the first directly behind the label, the others after one blank, a
// fourth on a continuation line after 17 blanks (`continuation` blanks when given).
void Row(std::string_view label, std::span<const double> values, int continuation = 17, int lead = 0) {
    MSGPUT(label);
    // At most three values fit on the labelled line; a fourth is handled below and further ones
    // would not be printed.
    for (std::size_t i = 0; i < values.size() && i < 3; ++i) MSGADD(i == 0 ? lead : 1, Value(values[i]));
    if (values.size() > 3) {
        MSGPUT(" ");
        MSGADD(continuation, Value(values[3]));
    }
}

// The neutral row label of the element type ("IP: " / "EP: " / "MP: " prefixes given).
std::string_view NeutralLabel(std::int32_t type) {
    // These cases must agree with the order in which Printed returns the values, since label and
    // numbers are printed side by side.
    switch (type) {
        case 25:
        case 26:
        case 30:
        case 32:
            return "L1,L2,L3,Ze =";
        case 31:
        case 33:
            return "L1,L2,L3,L4 =";
        default:
            return "Xi,Eta,Zeta =";
    }
}

bool Triangular(std::int32_t type) { return type == 25 || type == 26 || type == 30 || type == 32; }
bool Tetrahedral(std::int32_t type) { return type == 31 || type == 33; }

// The neutral values of a located array as printed: three for quadrilaterals and hexahedra; for
// triangles L1, L2, L3, zeta (the located array holds L1, L2, zeta, L3); four for tetrahedra.
std::vector<double> Printed(std::int32_t type, std::span<const double, 4> n) {
    // The last two slots are swapped for print. A located array {0.2, 0.3, -1, 0.5} comes out as
    // 0.2, 0.3, 0.5, -1, which fits the label L1,L2,L3,Ze. Work::input is already in print order
    // and must not pass through here.
    if (Triangular(type)) return {n[0], n[1], n[3], n[2]};
    if (Tetrahedral(type)) return {n[0], n[1], n[2], n[3]};
    return {n[0], n[1], n[2]};
}

// Chooses a text by element kind; a kind other than Triang or Tetra, a blank one included, takes
// the quadrilateral text.
std::string_view KindSuffix(std::string_view kind, std::string_view quadri, std::string_view triang,
                            std::string_view tetra) {
    if (kind == "Triang") return triang;
    if (kind == "Tetra") return tetra;
    return quadri;
}

// Gives a representative type number for a kind, enough to choose label and print order when the
// real type is 0. Triang gives 25, which leads to the label with L1, L2, L3 and zeta.
std::int32_t KindType(std::string_view kind) {
    if (kind == "Triang") return 25;
    if (kind == "Tetra") return 31;
    return 24;
}

// Element and node numbers and types are stored as floats in the records; rounding to nearest
// avoids losing one by truncation.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// The location in the given element (flag 1) or in every element of the model (flag 0: the walk
// over all members is set up here and ended afterwards).
void Locate(std::string_view ident, double tolerance, std::span<const double, 3> point, std::int32_t& element,
            std::int32_t& flag, std::int32_t surface, std::span<std::int32_t, 20> containment, std::span<double, 4> ep,
            std::span<double, 4> ip, std::span<double, 3> epXyz, std::span<double, 14> closest, std::int32_t& outside,
            std::int32_t& notConverged, std::int32_t& status) {
    // Decided before KBLOCP runs, because flag is handed on by reference; the closing call below
    // thus matches the setup even if flag has changed.
    const bool walk = flag != 1;
    if (walk) {
        std::int32_t st = 0;
        KBSELR(support::RightJustified("ALL", 8), st);
    }
    fatigue::KBLOCP(ident, tolerance, point, element, flag, surface, containment, ep, ip, epXyz, closest, outside,
                    notConverged, status);
    // Ends the walk that KBSELR set up, and is skipped when the location was confined to one
    // element.
    if (walk) database::GSMEND();
}

// The work of one call.
struct Work {
    // State carried between the steps of one KBHPNT call, made fresh at its start so that no
    // located values remain from an earlier point.
    Descriptor d;
    // Trimmed name of the input alternative; it also steers the wording in NoElement and
    // ByLocation.
    std::string_view alternative;
    // True when coordinates are entered and shown in the top level system, while the calculation
    // uses the first level system.
    bool highest = false;
    // 1 means the element is known and the point is located in it; 0 means the elements of the
    // model are searched. CheckElement and ByNode drop it to 0 on bad element input, and ByNode
    // sets it back to 1 when a single element holds the node.
    std::int32_t flag = 1;
    std::int32_t type = 0;  // of the element found by the element check
    // Starts as the dialog's kind and is replaced by the kind of the element once that is found in
    // the table.
    std::string kind;
    // Slot 0 holds the number of containing elements, and their element numbers follow from slot
    // 1.
    std::array<std::int32_t, 20> containment{};
    // Neutral coordinates of the element point, of the input point, and as entered. For triangles
    // the located arrays hold zeta in slot 2 and L3 in slot 3, whereas input holds them the other
    // way round.
    std::array<double, 4> ep{}, ip{}, input{};
    std::array<double, 3> epXyz{};
    // The closest element when none contains the point: slot 0 its number, 1 the distance, 2 to 4
    // the XYZ of the element point, 5 to 8 its neutral coordinates, 9 to 12 those of the input
    // point, and 13 the element type.
    std::array<double, 14> closest{};
    std::int32_t outside = 0, notConverged = 0;
};

// Points are kept in the first level system, so printing has to go through this step to show them
// in the system the user works in.
std::array<double, 3> Shown(const Work& w, std::span<const double, 3> p) {
    if (w.highest) return Apply(TheTransformation().inverse, p);
    return {p[0], p[1], p[2]};
}

// Reports a failed read and passes its code to the caller. On success status is left alone, so a
// status of 1 set by an earlier input error survives later good reads.
bool ReadFailed(std::string_view callee, std::string_view ident, int st, std::int32_t& status) {
    if (st == 0) return false;
    KBSTMS(callee, "KBHPNT", ident, st);
    status = st;
    return true;
}

// Element records read one by one from key 1; the callback returns true to stop. False when a
// read failed (reported, status set).
template <typename Visit>
bool WalkElements(std::int32_t& status, Visit visit) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> nmax{};
    interface_file::GNRC73("GELMNT1", nrec, nmax, nref, st);
    if (ReadFailed("GNRC73", "GELMNT1", st, status)) return false;
    std::vector<float> words(static_cast<std::size_t>(kElementWords));
    // Keys run from 1 up to the first dimension returned by GNRC73.
    for (int key = 1; key <= nmax[0]; ++key) {
        int nw = 0;
        const std::array<int, 1> k = {key};
        interface_file::GRES73("GELMNT1", nw, k, 1, words, kElementWords, st);
        // Status 7304 is answered by enlarging the buffer from the length returned in nw: a record
        // of 60 words gives max(60, 50) + 1100 = 1160 words.
        if (st == 7304) {
            // An element with more words than the buffer: read by its own length.
            words.resize(static_cast<std::size_t>(std::max(nw, kElementWords) + 1100));
            // The status of this second read replaces 7304, so the tests below judge the result
            // that is really used.
            interface_file::GRES73("GELMNT1", nw, k, 1, words, static_cast<int>(words.size()), st);
        }
        // These statuses pass over one key and the walk goes on; other non-zero statuses end it
        // with a report.
        if (st == 7306 || st == 7305) continue;
        if (ReadFailed("GRES73", "GELMNT1", st, status)) return false;
        // The visitors read words 1 to 3 without a check of their own: element number, internal
        // number and type. A shorter record must not reach them.
        if (nw < 4) continue;
        // The span covers the words of this record and not the whole buffer, so a visitor looping
        // to r.size() does not pick up leftovers of a longer one.
        if (visit(std::span<const float>(words.data(), static_cast<std::size_t>(nw)))) break;
        if (words.size() > static_cast<std::size_t>(kElementWords))
            words.resize(static_cast<std::size_t>(kElementWords));
    }
    return true;
}

void NoElement(const Work& w, std::int32_t element, std::int32_t node) {
    MSGPUT("!!! Element");
    MSGAIN(1, element);
    MSGADD(1, "is not in the model or is not a");
    MSGADD(1, "KALBRO element.");
    // The second sentence depends on whether a search can follow. With element coordinates neither
    // branch applies, as they mean nothing without their element.
    if (w.alternative == "Node") {
        MSGPUT("    Elements containing node");
        MSGAIN(1, node);
        MSGADD(1, "is searched for by KALBRO.");
    } else if (w.alternative == "Coordinates") {
        MSGPUT("    Elements containing the point is");
        MSGADD(1, "searched for by KALBRO.");
    }
    MSGUSE(0);
}

// Step 7: the given element. False when a read failed.
bool CheckElement(Work& w, std::int32_t element, std::int32_t node, std::int32_t& internal, std::int32_t& status) {
    // Returns false for a failed read alone. A zero or unknown element is an input error: status
    // becomes 1, flag becomes 0 and true is returned, so that the caller can still search the
    // model for the element.
    if (element == 0) {
        MSGPUT("!!! Zero is given as element number.");
        MSGADD(1, "Elements containing the point is");
        MSGPUT("    searched for by KALBRO.");
        MSGUSE(0);
        status = 1;
        w.flag = 0;
        return true;
    }
    bool found = false;
    if (!WalkElements(status, [&](std::span<const float> r) {
            // The user's element number is compared with word 1; the internal number in word 2 is
            // kept for the location and node checks. The walk stops at the first match.
            if (Round(r[1]) != element) return false;
            found = true;
            internal = Round(r[2]);
            w.type = Round(r[3]);
            return true;
        }))
        return false;
    // An element that exists but has a type outside the table ends in the same message as a
    // missing one.
    const TypeRow* row = found ? FindType(w.type) : nullptr;
    if (row != nullptr) {
        // From here on the range check and the message texts follow the element's real kind.
        w.kind = std::string(row->kind);
        return true;
    }
    NoElement(w, element, node);
    status = 1;
    w.flag = 0;
    return true;
}

bool InRange(std::string_view kind, const std::array<double, 4>& v) {
    // Limits are widened by the tolerance, so a value such as 1.0005 on an element edge is
    // accepted while 1.002 is not.
    const double high = 1.0 + kTolerance;
    if (kind == "Triang") {
        // The third value is the derived L3 = 1 - L1 - L2, so this loop also enforces the limit on
        // the sum: L1 = 0.7 and L2 = 0.5 give L3 = -0.2, which is rejected.
        for (std::size_t i = 0; i < 3; ++i)
            if (v[i] < -kTolerance || v[i] > high) return false;
        // Zeta runs from -1 to 1 and is therefore tested by size, unlike the area coordinates.
        return std::fabs(v[3]) <= high;
    }
    if (kind == "Tetra") {
        // The fourth value is 1 minus the sum of the others, so a sum above 1 shows up here as a
        // negative value.
        for (double x : v)
            if (x < -kTolerance || x > high) return false;
        return true;
    }
    return std::fabs(v[0]) <= high && std::fabs(v[1]) <= high && std::fabs(v[2]) <= high;
}

void RangeReport(const Work& w, std::string_view kind) {
    const std::string_view s = w.d.suffix;
    if (s == "hot") {
        MSGPUT("!!! Input error for hotspot:");
    } else {
        MSGPUT(kind == "Tetra" && s == "t/2" ? "!! Input error for interpolation"
                                             : "!!! Input error for interpolation");
        MSGADD(1, s == "t/2" ? "point t/2:" : "point 3t/2:");
    }
    const std::array<double, 4>& v = w.input;
    if (kind == "Triang") {
        MSGPUT("Element coordinates are out of range.");
        MSGADD(1, "L1, L2 must be >= 0, <= 1, and L1 +");
        MSGADD(1, "L2 must be <= 1. Zeta must be");
        MSGADD(1, ">= -1, <= 1.");
        // The entered values already have L3 before zeta, so they are printed without the
        // reordering done by Printed.
        Row("Input values:", std::array<double, 4>{v[0], v[1], v[2], v[3]}, 17, 4);
    } else if (kind == "Tetra") {
        MSGPUT("    Element coordinates out of range.");
        MSGADD(1, "L1, L2, L3 must be >= 0, <= 1, and");
        MSGPUT("    L1 + L2 + L3 must be <= 1.");
        Row("    Input data:", std::array<double, 4>{v[0], v[1], v[2], v[3]}, 17, 2);
    } else {
        MSGPUT("    Element coordinates out of range.");
        MSGADD(1, "Xi, Eta, Zeta must be >= -1, <= 1.");
        Row("    Input data:", std::array<double, 3>{v[0], v[1], v[2]}, 17, 2);
    }
    MSGUSE(0);
}

std::string_view SystemWords(bool highest, std::string_view first, std::string_view top) {
    return highest ? top : first;
}

// Step 9: the node alternative. Returns false when the call ends (status set).
bool ByNode(Work& w, std::int32_t node, std::int32_t surface, std::int32_t& element, std::int32_t& internal,
            std::span<double, 3> xyz, std::span<double, 4> natural, std::int32_t& status) {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> nmax{};
    // Internal number of the node; 0 stands for not found and also keeps the loop below running.
    std::int32_t inner = 0;
    interface_file::GNRC73("GNODE", nrec, nmax, nref, st);
    if (st == 0) {
        std::vector<float> words(8);
        for (int key = 1; key <= nmax[0] && inner == 0; ++key) {
            int nw = 0;
            const std::array<int, 1> k = {key};
            interface_file::GRES73("GNODE", nw, k, 1, words, 8, st);
            if (st == 7306 || st == 7305) continue;
            if (ReadFailed("GRES73", "GNODE", st, status)) return false;
            // Word 1 is the node number known to the user and word 2 the internal one, which
            // element records and the coordinate key use. The length test protects both accesses.
            if (nw >= 3 && Round(words[1]) == node) inner = Round(words[2]);
        }
    } else if (st != 7309 && ReadFailed("GNRC73", "GNODE", st, status)) {
        return false;
    }
    // Status 7309 from GNRC73 also leads here, so it is told to the user as a missing node instead
    // of a read failure.
    if (inner == 0) {
        MSGPUT("!!! Node");
        MSGAIN(1, node);
        MSGADD(1, "is not contained in the model.");
        MSGUSE(0);
        status = 1;
        return false;
    }
    // Checks that the given element really has the node. It is skipped when CheckElement has
    // already rejected the element, since the search below then finds the candidates.
    if (!w.d.auxiliary && w.flag == 1) {
        bool member = false;
        if (!WalkElements(status, [&](std::span<const float> r) {
                if (Round(r[2]) != internal) return false;
                // Node numbers begin at word 5 of an element record and are internal numbers,
                // hence the comparison with inner.
                for (std::size_t i = 5; i < r.size(); ++i) member = member || Round(r[i]) == inner;
                return true;
            }))
            return false;
        if (!member) {
            MSGPUT("!!! Node");
            MSGAIN(1, node);
            MSGADD(1, "is not a node of element");
            MSGAIN(1, element);
            MSGADD(0, ".");
            MSGPUT("    Elements containing the node is searched");
            MSGADD(1, "for by KALBRO.");
            MSGUSE(0);
            status = 1;
            // Leads straight into the search below within the same call.
            w.flag = 0;
        }
    }
    // Collects the elements of known type that contain the node. None or several end the call with
    // a message; exactly one is adopted and the work goes on with it.
    if (!w.d.auxiliary && w.flag == 0) {
        std::vector<std::int32_t> holding;
        std::int32_t firstInternal = 0, firstType = 0;
        if (!WalkElements(status, [&](std::span<const float> r) {
                if (FindType(Round(r[3])) == nullptr) return false;
                for (std::size_t i = 5; i < r.size(); ++i)
                    if (Round(r[i]) == inner) {
                        // Details of the first hit are kept because they are needed if it turns
                        // out to be the sole one; this saves another walk over the records.
                        if (holding.empty()) {
                            firstInternal = Round(r[2]);
                            firstType = Round(r[3]);
                        }
                        // A containing element past the list's room is counted, not listed.
                        holding.push_back(Round(r[1]));
                        // Leaving the node loop counts an element once even if the node number
                        // occurs more than once in its record.
                        break;
                    }
                return false;
            }))
            return false;
        if (holding.empty()) {
            MSGPUT("!!! No KALBRO elements are connected to");
            MSGADD(1, "node");
            MSGAIN(1, node);
            MSGUSE(0);
            status = 1;
            return false;
        }
        if (holding.size() > 1) {
            MSGPUT("!!!");
            MSGAIN(1, static_cast<int>(holding.size()));
            MSGADD(1, "KALBRO elements contain node");
            MSGAIN(1, node);
            MSGADD(0, ".");
            MSGADD(1, "Select one of the elements below and");
            MSGADD(1, "re-enter input.");
            // With 23 containing elements the message states 23 and the list shows the first 19.
            for (std::size_t i = 0; i < holding.size() && i < kContained; ++i) {
                MSGPUT("    Element:");
                MSGAIN(1, holding[i]);
            }
            MSGUSE(0);
            status = 1;
            return false;
        }
        element = holding[0];
        internal = firstInternal;
        w.type = firstType;
        w.kind = std::string(FindType(firstType)->kind);
        // The single element now counts as given, so the location below is confined to it. Status
        // still becomes 1, because the user is asked to enter that element.
        w.flag = 1;
        MSGPUT("!!! Element");
        MSGAIN(1, element);
        MSGADD(1, "contains node");
        MSGAIN(1, node);
        MSGADD(0, ". Enter element and re-enter input.");
        MSGUSE(0);
        status = 1;
    }
    {
        std::vector<float> words(8);
        int nw = 0;
        // Coordinate records are addressed by the internal node number, not by the number the user
        // entered.
        const std::array<int, 1> k = {inner};
        interface_file::GRES73("GCOORD", nw, k, 1, words, 8, st);
        // Words 2 to 4 are read as X, Y and Z, so a record with fewer than 5 words is handled as a
        // failed read.
        if (st == 0 && nw < 5) st = 7306;
        if (st != 0) {
            KBSTMS("GRES73", "KBHPNT", "GCOORD", st);
            // An input error already reported keeps its status 1; KBHPNT then still fills the
            // element text. ReadFailed would have overwritten it.
            if (status == 0) status = st;
            return false;
        }
        for (std::size_t i = 0; i < 3; ++i) xyz[i] = words[2 + i];
    }
    // Surface -1 asks for the located values to be printed without moving the point; a positive
    // surface moves it. With surface 0 neither branch runs: xyz holds the node's own coordinates
    // and natural is not written.
    if (surface == -1) {
        if (!w.d.auxiliary) {
            // The node is already known by its coordinates; this call is for its neutral
            // coordinates in the element. Surface 0 is passed so that the point stays where it is.
            Locate(w.d.label, kTolerance, xyz, internal, w.flag, 0, w.containment, w.ep, w.ip, w.epXyz, w.closest,
                   w.outside, w.notConverged, st);
            std::copy(w.ep.begin(), w.ep.end(), natural.begin());
        }
        MSGPUT("    Coordinates of node");
        MSGADD(1, SystemWords(w.highest, "(XYZ in 1. level system", "(XYZ in top level system"));
        MSGADD(0, w.d.auxiliary ? "):" : KindSuffix(w.kind, "):", ", Li=Ai/A):", ", Li=Vi/V):"));
        const std::array<double, 3> shown = Shown(w, xyz);
        Row("    X,Y,Z coord =", shown);
        if (!w.d.auxiliary) {
            MSGPUT("Neutral element coordinates calcutaed by");
            MSGADD(0, " iterations:");
            const std::int32_t type = w.type != 0 ? w.type : KindType(w.kind);
            Row(std::string("    ") + std::string(NeutralLabel(type)), Printed(type, w.ip));
        }
        MSGUSE(0);
    } else if (surface > 0 && !w.d.auxiliary) {
        Locate(w.d.label, kTolerance, xyz, internal, w.flag, surface, w.containment, w.ep, w.ip, w.epXyz, w.closest,
               w.outside, w.notConverged, st);
        // The point on the surface replaces the node's coordinates in the caller's result, so xyz
        // no longer matches the node after a move.
        std::copy(w.epXyz.begin(), w.epXyz.end(), xyz.begin());
        std::copy(w.ep.begin(), w.ep.end(), natural.begin());
        MSGPUT("  ");
        MSGPUT(support::TrimBlankRight(w.d.label));
        MSGADD(1, "is moved to surface");
        MSGAIN(1, surface);
        MSGADD(1, "of element");
        MSGAIN(1, w.containment[0] > 0 ? w.containment[1] : element);
        MSGPUT("XYZ and neutral element coordinates");
        MSGADD(1, "of the moved point, MP:");
        Row("MP: X,Y,Z coord =", Shown(w, xyz));
        Row(std::string("MP: ") + std::string(NeutralLabel(w.type)), Printed(w.type, w.ep),
            Tetrahedral(w.type) ? 19 : 17);
        MSGUSE(0);
    }
    return true;
}

// The located report rows of the outside and closest-element reports.
void PointRows(const Work& w, std::int32_t type, std::span<const double, 3> input, std::span<const double, 3> ep,
               std::span<const double, 4> ipNatural, std::span<const double, 4> epNatural, bool neutralFirst,
               int epContinuation) {
    const std::string neutral(NeutralLabel(type));
    // Rows are grouped by point when true, input point first and then element point; otherwise
    // they are grouped by quantity, XYZ first and then neutral coordinates.
    if (neutralFirst) {
        Row("IP: X,Y,Z coord =", Shown(w, input));
        Row("IP: " + neutral, Printed(type, ipNatural));
        Row("EP: X,Y,Z coord =", Shown(w, ep));
        Row("EP: " + neutral, Printed(type, epNatural), epContinuation);
    } else {
        Row("IP: X,Y,Z coord =", Shown(w, input));
        Row("EP: X,Y,Z coord =", Shown(w, ep));
        Row("IP: " + neutral, Printed(type, ipNatural));
        Row("EP: " + neutral, Printed(type, epNatural), epContinuation);
    }
}

// Step 10: coordinates and element coordinates located. False when the call ends.
bool ByLocation(Work& w, std::int32_t surface, std::int32_t& element, std::int32_t& internal, std::span<double, 3> xyz,
                std::int32_t& status) {
    int st = 0;
    // The request -1 concerns printing, so it is passed on as 0, meaning no move.
    Locate(w.d.label, kTolerance, xyz, internal, w.flag, surface > 0 ? surface : 0, w.containment, w.ep, w.ip, w.epXyz,
           w.closest, w.outside, w.notConverged, st);
    // A failure of the location itself replaces whatever status the element check had set.
    if (st != 0) {
        status = st;
        return false;
    }
    const std::int32_t count = w.containment[0];
    if (w.flag == 1) {
        // Tested before the plain outside case, since both have a count of 0 and the outside
        // report prints iterated values that need convergence.
        if (w.notConverged != 0 && count == 0) {
            MSGPUT("!!! Convergence is not obtained when");
            MSGADD(1, "iterating for normalized coordinates");
            MSGPUT("    of the point. The point may be too far");
            MSGADD(1, "outside the input element.");
            MSGPUT("    Input must be corrected");
            MSGUSE(0);
            status = 1;
        } else if (count == 0) {
            MSGPUT("!!! Input point is outside input element.");
            MSGADD(1, "Input must be corrected. Below");
            MSGPUT("    is printed XYZ and neutral element");
            MSGADD(1, "coordinates of input point (IP)");
            MSGPUT("    and the point at element surface (EP)");
            MSGADD(1, "closest to the input point.");
            PointRows(w, w.type, xyz, w.epXyz, w.ip, w.ep, true, 17);
            MSGUSE(0);
            status = 1;
        } else if (count == 1) {
            // Iterated values are shown for entered XYZ coordinates; with element coordinates the
            // neutral values are the input itself and were echoed before.
            if (surface == -1 && w.alternative == "Coordinates") {
                MSGPUT("    Iterated values: Neutral element and");
                MSGADD(1, "XYZ coordinates");
                MSGADD(0, KindSuffix(w.kind, ":", ", Li=Ai/A:", ", Li=Vi/V:"));
                Row("    " + std::string(NeutralLabel(w.type)), Printed(w.type, w.ip));
                Row("    X,Y,Z coord =", Shown(w, w.epXyz));
                MSGUSE(0);
            } else if (surface > 0) {
                // The caller receives the moved point instead of the one entered.
                std::copy(w.epXyz.begin(), w.epXyz.end(), xyz.begin());
                MSGPUT("  ");
                MSGPUT("!!!");
                MSGADD(1, support::TrimBlankRight(w.d.label));
                MSGADD(1, "is moved to surface");
                MSGAIN(1, surface);
                MSGADD(1, "of element");
                MSGAIN(1, w.containment[1]);
                MSGPUT("    Iterated values of moved point:");
                MSGADD(1, "Neutral element and XYZ coordinates");
                const std::string_view label = Triangular(w.type)    ? "    L1,L2,L3,Ze ="
                                               : Tetrahedral(w.type) ? "    L1,L2,L3,L4 ="
                                                                     : "    XI,ETA,ZETA =";
                Row(label, Printed(w.type, w.ep));
                Row("    X,Y,Z coord =", Shown(w, w.epXyz));
                MSGUSE(0);
            }
        }
        // True is returned after the error messages too; status tells them apart from a located
        // point.
        return true;
    }
    if (count == 0) {
        // The type comes from the closest element, because w.type does not describe the element
        // reported here.
        const auto type = static_cast<std::int32_t>(std::lround(w.closest[13]));
        MSGPUT("!!! No KALBRO elements contain the input");
        MSGADD(1, "point. Input must be corrected.");
        MSGPUT("    Below is printed 1) closest element");
        MSGADD(1, "(CE) to the point, 2) distance");
        MSGPUT("    (DP) to the point, 3) XYZ and neutral");
        MSGADD(1, "element coordinates of a) input");
        MSGPUT("    point IP and b) element point EP");
        MSGADD(1, "(closest to the input point).");
        MSGPUT("CE: Element no. =");
        MSGAIN(1, static_cast<int>(std::lround(w.closest[0])));
        MSGPUT("DP: Distance    =");
        MSGADD(1, support::TrimBlank(Value(w.closest[1])));
        MSGADD(1, "(point IP - point EP in global");
        MSGADD(1, "units).");
        const std::array<double, 3> ep = {w.closest[2], w.closest[3], w.closest[4]};
        const std::array<double, 4> epN = {w.closest[5], w.closest[6], w.closest[7], w.closest[8]};
        const std::array<double, 4> ipN = {w.closest[9], w.closest[10], w.closest[11], w.closest[12]};
        PointRows(w, type, xyz, ep, ipN, epN, false, Triangular(type) ? 18 : 17);
        MSGUSE(0);
        status = 1;
        return false;
    }
    // The first containing element is handed back as a suggestion for the element field, also when
    // several contain the point.
    element = w.containment[1];
    if (count == 1) {
        MSGPUT("!!! Element");
        MSGAIN(1, element);
        MSGADD(1, "contains the point. Enter element and");
        MSGADD(1, "re-enter input.");
        MSGUSE(0);
        // The point is found, yet the user has to confirm the element, so the call still reports
        // an input error.
        status = 1;
        return true;
    }
    MSGPUT("!!!");
    MSGAIN(1, count);
    MSGADD(1, "KALBRO elements contain the point.");
    MSGPUT("    Select one of the elements below and");
    MSGADD(1, "re-enter input.");
    for (std::int32_t i = 1; i <= count; ++i) {
        MSGPUT("    Element:");
        MSGAIN(1, w.containment[static_cast<std::size_t>(i)]);
    }
    MSGUSE(0);
    status = 1;
    return false;
}

}  // namespace

// Gives an empty view for a type without a table row. The view points at constant text and stays
// valid for the run.
std::string_view HotspotElementKind(std::int32_t type) {
    const TypeRow* r = FindType(type);
    return r != nullptr ? r->kind : std::string_view();
}

std::string_view HotspotElementTypeName(std::int32_t type) {
    const TypeRow* r = FindType(type);
    return r != nullptr ? r->name : std::string_view();
}

// Reads one point from the dialog, echoes it, checks its element and then locates it by the chosen
// alternative. On return status is 0 for success, 1 for an input error already told to the user,
// or the code of a failed call. xyz is in the first level system. elementText holds the element
// number once finish has run, and before that the name of the element field.
void KBHPNT(std::string_view ident, std::string_view alternative, std::int32_t& node, std::int32_t surface,
            std::string_view kind, std::string& elementText, std::int32_t& element, std::int32_t& internal,
            std::span<double, 3> xyz, std::span<double, 4> natural, std::int32_t& status) {
    status = 0;
    // Stays -1 when the point is not given by node.
    node = -1;
    element = 0;
    std::fill(xyz.begin(), xyz.end(), 0.0);
    Work w;
    w.d = Describe(ident);
    w.alternative = support::TrimBlank(alternative);
    w.kind = std::string(support::TrimBlank(kind));
    std::string system(72, ' ');
    database::DAGETC("COORD REF SYSTEM", system);
    w.highest = support::TrimBlank(system) == "HIGHEST-SUPERELEMENT";
    Transformation& t = TheTransformation();
    // Done at the first call of the run; a transformation changed later is not fetched again.
    if (!t.read) {
        t.read = true;
        KBCTRD(t.matrix, t.inverse);
        fatigue::KBGCON();
    }
    const bool byNode = w.alternative == "Node";
    const bool byElement = w.alternative == "Element Coordinates";
    // An alternative that is neither of the two names is handled as coordinates.
    const std::string_view elementIdent = w.d.elementIdents[byNode ? 0 : (byElement ? 2 : 1)];
    elementText = support::PadBlank(elementIdent, 15);
    // Replaces the field name in elementText by the element number found or suggested. For an
    // auxiliary point the field name is left in place.
    const auto finish = [&] {
        if (w.d.auxiliary) return;
        elementText.assign(15, ' ');
        environment::EFITXR(element, elementText, 8);
    };
    MSGPUT("  ");
    MSGPUT(w.d.label);
    MSGUSE(0);
    int st = 0;
    if (!w.d.auxiliary) {
        ui::XSGINT(elementIdent, element, st);
        // Returning here leaves the field name in elementText, as do the other failed dialog reads
        // below.
        if (ReadFailed("XSGINT", w.d.elementRead, st, status)) return;
    }
    std::array<std::string, 3> coordinateIdents;
    if (byNode) {
        ui::XSGINT(w.d.node, node, st);
        if (ReadFailed("XSGINT", w.d.nodeRead, st, status)) return;
    } else if (byElement) {
        const std::string s(w.d.suffix);
        if (w.kind == "Triang")
            coordinateIdents = {"A1-" + s, "A2-" + s, "Zeta -" + s};
        else if (w.kind == "Tetra")
            coordinateIdents = {"V1-" + s, "V2-" + s, "V3-" + s};
        else
            coordinateIdents = {"Xi-" + s, "Eta-" + s, "Zeta-" + s};
        for (std::size_t i = 0; i < 3; ++i) {
            ui::XSGDBL(coordinateIdents[i], w.input[i], st);
            if (ReadFailed("XSGDBL", coordinateIdents[i], st, status)) return;
        }
        // Zeta is entered third and must be moved to slot 3 before L3 takes slot 2. Input 0.2,
        // 0.3, -1 becomes {0.2, 0.3, 0.5, -1}; in the reverse order zeta would be lost.
        if (w.kind == "Triang") {
            w.input[3] = w.input[2];
            w.input[2] = 1.0 - w.input[0] - w.input[1];
        } else if (w.kind == "Tetra") {
            // The last volume coordinate follows from the others: 0.1, 0.2 and 0.3 give 0.4.
            w.input[3] = 1.0 - w.input[0] - w.input[1] - w.input[2];
        }
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            ui::XSGDBL(w.d.xyz[i], xyz[i], st);
            if (ReadFailed("XSGDBL", w.d.xyz[i], st, status)) return;
        }
    }
    // The echo comes before the checks, so rejected input is also shown next to its error message.
    if (surface == -1) {
        if (byNode) {
            MSGPUT("Node number =");
            MSGAIN(1, node);
            if (!w.d.auxiliary) {
                MSGADD(0, ", Element number =");
                MSGAIN(1, element);
            }
        } else if (byElement) {
            MSGPUT("Input point: Neutral Element coordinates");
            MSGADD(1, "(IP), element (IE)");
            MSGADD(0, KindSuffix(w.kind, ":", ", Li=Ai/A:", ", Li=Vi/V:"));
            if (w.kind == "Triang" || w.kind == "Tetra")
                Row(w.kind == "Triang" ? "IP: L1,L2,L3,Ze =" : "IP: L1,L2,L3,L4 =", w.input);
            else
                Row("IP: Xi,Eta,Zeta =", std::array<double, 3>{w.input[0], w.input[1], w.input[2]});
            MSGPUT("IE: Element no. =");
            MSGAIN(1, element);
        } else {
            MSGPUT(w.d.auxiliary ? "Input point: Coordinates (IP)." : "Input point: Coordinates (IP), element (IE)");
            Row("IP: X,Y,Z coord =", std::array<double, 3>{xyz[0], xyz[1], xyz[2]});
            if (!w.d.auxiliary) {
                MSGPUT("IE: Element no. =");
                MSGAIN(2, element);
            }
        }
        MSGUSE(0);
    }
    if (!w.d.auxiliary) {
        // False means a failed read with status set; an unusable element returns true with flag 0
        // and is dealt with below.
        if (!CheckElement(w, element, node, internal, status)) return;
        if (byElement && w.flag == 0) {
            // Element coordinates need their own element: nothing to search for.
            status = 1;
            finish();
            return;
        }
    }
    if (byNode) {
        // The element text is filled in after success and after an input error, where a found
        // element may serve as a suggestion, but not after a failed read.
        if (ByNode(w, node, surface, element, internal, xyz, natural, status))
            finish();
        else if (!w.d.auxiliary && status == 1)
            finish();
        // ByNode does its own location, so the steps below are for coordinates and element
        // coordinates.
        return;
    }
    if (byElement) {
        // Checked before the conversion, so KBELCO is not given coordinates outside the element.
        if (!InRange(w.kind, w.input)) {
            RangeReport(w, w.kind);
            status = 1;
            return;
        }
        std::int32_t est = 0;
        // Turns the neutral coordinates into XYZ, after which the point takes the same path
        // through ByLocation as one entered by coordinates.
        fatigue::KBELCO(internal, w.input, xyz, est);
        if (est != 0) status = est;
        if (surface == -1) {
            const std::string_view sys = support::TrimBlank(system);
            MSGPUT("    Calculated XYZ coordinates of point");
            if (sys == "HIGHEST-SUPERELEMENT")
                MSGADD(1, "(in top level system):");
            else if (sys == "CURRENT-SUPERELEMENT")
                MSGADD(1, "(in 1. level system):");
            Row("    X,Y,Z coord =", Shown(w, xyz));
            MSGUSE(0);
        }
    } else {
        // Coordinates were entered in the top level system and are brought to the first level
        // system used by the location. This must follow the echo above, which shows them as typed;
        // later prints go back through Shown.
        if (w.highest) {
            const std::array<double, 3> first = Apply(t.matrix, xyz);
            std::copy(first.begin(), first.end(), xyz.begin());
        }
        // An auxiliary point is complete with its coordinates in the first level system.
        if (w.d.auxiliary) return;
    }
    const bool go = ByLocation(w, surface, element, internal, xyz, status);
    // The order is that of the location, so for triangles slot 2 is zeta and slot 3 is L3, unlike
    // the entered values. The copy is made after a failed location too.
    std::copy(w.ep.begin(), w.ep.end(), natural.begin());
    // Status 1 covers the cases where ByLocation stopped with a message, for instance with several
    // containing elements, of which the first is then put in the text.
    if (go || status == 1) finish();
}

}  // namespace kalbro::application
