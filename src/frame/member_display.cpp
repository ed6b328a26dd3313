/*
 * Draws one frame member into the current display as a line or as a solid of its sections,
 * undeformed, deformed or both, with labels, result values and colour coding. DSPMEM first
 * collects joints, end eccentricities, names and segments from the model database, then draws the
 * undeformed shape and after it the deformed one, moving the same base line by scaled
 * displacements. CCLSET works in two steps: \"GET\" loads the colour settings, after which another
 * action picks a colour for a value. Colours, line width and text angle are state of the drawing
 * system, so they are put back after use.
 */
#include "frame/member_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/record_lookup.h"
#include "frame/display_geometry.h"
#include "frame/member_positions.h"
#include "frame/section_plates.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "graphics/drawing/text_angle.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

using database::JGET;
using database::JNOADR;
namespace dw = graphics::drawing;
using Vec = std::array<float, 3>;

// Element type handed to the drawing routine, a beam with two nodes.
constexpr std::int32_t kBeamType = 15;
// At most four lines stand at the member and two at each end; a label text is cut after 72
// characters.
constexpr std::size_t kMemberLines = 4, kEndLines = 2, kLabelLength = 72;

// Table and field numbers in the model database. 0 stands for a field that is not there, and the
// readers test for it before use.
struct Fields {
    std::int32_t mem = 0, nam = 0, jnt = 0, sec = 0, len = 0, se2 = 0, mat = 0, cos = 0;
    std::int32_t jntTable = 0, jntNam = 0, jntXyz = 0;
};

// The table number of the further fields goes into t and is dropped, since they belong to the
// table already in mem or jntTable. SE2 and MAT are set back to 0 when the lookup fails, so that a
// member without them reads as having no names.
Fields Resolve() {
    Fields f;
    std::int32_t t = 0;
    database::LookUpField("MEM.NAM", f.mem, f.nam);
    database::LookUpField("MEM.JNT", t, f.jnt);
    database::LookUpField("MEM.SEC", t, f.sec);
    database::LookUpField("MEM.LEN", t, f.len);
    if (!database::LookUpField("MEM.SE2", t, f.se2)) f.se2 = 0;
    if (!database::LookUpField("MEM.MAT", t, f.mat)) f.mat = 0;
    database::LookUpField("MEM.COS", t, f.cos);
    database::LookUpField("JNT.NAM", f.jntTable, f.jntNam);
    database::LookUpField("JNT.XYZ", t, f.jntXyz);
    return f;
}

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Scale(const Vec& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }

std::string Text8(std::span<const char> chars) { return std::string(chars.data(), chars.size()); }

// Colour k of the list; a missing or blank entry takes the first.
std::string Colour(std::span<const std::string> colours, std::size_t k) {
    // When the first entry is missing or blank as well, the result is \"DEFAULT\", so a colour
    // name always comes back.
    if (k < colours.size() && !support::TrimBlank(colours[k]).empty()) return colours[k];
    return colours.empty() || support::TrimBlank(colours[0]).empty() ? std::string("DEFAULT") : colours[0];
}

// DWOCOL also returns colours through its last argument on \"GET\", so it is given a trimmed local
// copy instead of the caller's text.
void PutColour(std::string_view object, const std::string& colour) {
    std::string c = std::string(support::TrimBlank(colour));
    dw::DWOCOL("PUT", object, 0, c);
}

// The names of a text-array field of the member (8 characters each).
std::vector<std::string> Names(const Fields& f, std::int32_t member, std::int32_t field) {
    // The count read back is limited to the room of the buffer before the names are cut out. A
    // field number of 0 gives an empty list.
    std::vector<std::string> names;
    if (field <= 0) return names;
    std::vector<char> chars(static_cast<std::size_t>(kMemberSegments) * 8, ' ');
    std::int32_t n = 0, length = 8;
    database::DSCAR1(JGET, f.mem, member, field, database::TextArray{chars, 8}, kMemberSegments, n, length);
    n = std::clamp(n, 0, kMemberSegments);
    for (std::int32_t i = 0; i < n; ++i) names.emplace_back(chars.data() + static_cast<std::size_t>(i) * 8, 8);
    return names;
}

// The index counts from 1. Anything outside the list gives eight blanks, which the callers treat
// as no name.
std::string NameAt(const std::vector<std::string>& names, std::int32_t index) {
    return index >= 1 && static_cast<std::size_t>(index) <= names.size() ? names[static_cast<std::size_t>(index - 1)]
                                                                         : std::string(8, ' ');
}

// A name written after one leading blank.
std::string NameLine(std::string_view name) { return " " + std::string(support::TrimBlank(name)); }

// Slot 0 takes the member lines, 1 and 2 those of the first and second end. The texts are views
// into lines, so lines must live until the call is done. An empty list leaves the slot alone.
void Attach(std::int32_t identity, std::int32_t slot, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::vector<std::string_view> texts(lines.begin(), lines.end());
    dw::DWSETX(identity, slot, static_cast<std::int32_t>(texts.size()), texts);
}

// Adds a text to a label list: with "LOADCASE NAME" 2, into an empty list, a text ending in
// ")" is split at its first "(".
void AddText(std::vector<std::string>& list, std::size_t room, std::string_view text, std::int32_t loadcaseName) {
    // With loadcaseName 2, \"LC1(WIND)\" becomes the two lines \"LC1\" and \"WIND\". The split
    // needs an empty list, so its two lines fit both room sizes in use. In the other cases a text
    // is dropped when the list is full.
    const std::string_view trimmed = support::TrimBlankRight(text);
    const std::size_t open = trimmed.find('(');
    if (loadcaseName == 2 && list.empty() && !trimmed.empty() && trimmed.back() == ')' &&
        open != std::string_view::npos) {
        list.emplace_back(trimmed.substr(0, open));
        list.emplace_back(trimmed.substr(open + 1, trimmed.size() - open - 2));
        return;
    }
    if (list.size() < room) list.emplace_back(text.substr(0, std::min(text.size(), kLabelLength)));
}

// The width counts only when widened is true. Labels attached with Attach beforehand belong to the
// element drawn here. False means the drawing routine reported an error.
bool DrawBeam(std::int32_t identity, const Vec& a, const Vec& b, bool widened, float width) {
    const std::array<float, 6> xyz = {a[0], a[1], a[2], b[0], b[1], b[2]};
    std::int32_t st = 0;
    if (widened)
        dw::DWDELE(identity, 0, {}, xyz, kBeamType, width, st);
    else
        dw::DWDELE(identity, 0, {}, xyz, kBeamType, st);
    return st == 0;
}

// A value written in 8 characters, left-adjusted.
std::string ValueText(float value, std::int32_t mode) {
    // Modes up to 3 write two decimals, so 0.456 becomes 0.46. Higher modes shorten by size: 3.14
    // becomes 3.1, 1234.6 becomes 1235, and from 10000 on two decimals are written again. The
    // blanks of the number formats are trimmed before the text is filled to 8 characters.
    char text[32];
    const float a = std::fabs(value);
    if (mode <= 3) {
        if (value > 1.0F && value < 10.0F)
            std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(value));
        else
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    } else if (a < 10.0F) {
        std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(value));
    } else if (a < 10000.0F) {
        std::snprintf(text, sizeof text, "%6.0f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    }
    return support::PadBlank(support::TrimBlank(text), 8);
}

}  // namespace

// \"GET\" reads the stored settings into coding and ignores value, setLine and colour. With any
// other action the level of value is looked up in coding, so a \"GET\" or filled limits must come
// first.
void CCLSET(std::string_view action, float value, ColourCoding& coding, std::int32_t setLine, std::string& colour) {
    if (support::TrimBlankRight(action) == "GET") {
        coding.on = false;
        std::int32_t on = 0;
        if (database::IntegerSettingDefined("COLOR CODING")) database::DAGEIC("COLOR CODING", on);
        coding.on = on != 0;
        // With colour coding undefined or 0 the other members of coding stay as the caller set
        // them.
        if (!coding.on) return;
        auto integer = [](std::string_view key, std::int32_t fallback) {
            std::int32_t v = fallback;
            if (database::IntegerSettingDefined(key)) database::DAGEIC(key, v);
            return v;
        };
        // Nine is the number of colours held, so more levels would reach past the array.
        coding.levels = std::min(integer("COLCOD NOFLEV", 9), 9);
        coding.values = integer("COLCOD VALUE", 1) == 1;
        coding.legend = integer("COLCOD LEGEND", 1) == 1;
        if (database::DAEXIS("RC", "CCLINE WIDTH")) database::DAGERC("CCLINE WIDTH", coding.lineWidth);
        static constexpr std::array<std::string_view, 9> kColours = {"COLOR ONE",   "COLOR TWO",   "COLOR THREE",
                                                                     "COLOR FOUR",  "COLOR FIVE",  "COLOR SIX",
                                                                     "COLOR SEVEN", "COLOR EIGHT", "COLOR NINE"};
        static constexpr std::array<std::string_view, 8> kLimits = {"CCLIM ONE",   "CCLIM TWO",  "CCLIM THREE",
                                                                    "CCLIM FOUR",  "CCLIM FIVE", "CCLIM SIX",
                                                                    "CCLIM SEVEN", "CCLIM EIGHT"};
        // A colour without a stored setting keeps the caller's entry, which is why DSPMEM fills
        // the colours from its own list before \"GET\". The limits below work in the same way.
        for (std::size_t i = 0; i < kColours.size(); ++i) {
            if (!database::DAEXIS("TC", kColours[i])) continue;
            std::array<char, 20> text{};
            text.fill(' ');
            database::DAGETC(kColours[i], text);
            coding.colours[i] = std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
        }
        for (std::size_t i = 0; i < kLimits.size(); ++i)
            if (database::DAEXIS("RC", kLimits[i])) database::DAGERC(kLimits[i], coding.limits[i]);
        return;
    }
    // The limits are tried in order and the first one that value exceeds gives the level, so they
    // are expected to fall. With three levels and limits 4 and 2, a value of 5 gets level 1, 3
    // gets level 2, and 2 gets level 3, as it does not exceed the last limit.
    const std::int32_t n = std::min(coding.levels, 9);
    std::int32_t level = n;
    if (n <= 1) {
        level = 1;
    } else {
        for (std::int32_t i = 1; i <= n - 1; ++i) {
            if (value > coding.limits[static_cast<std::size_t>(i - 1)]) {
                level = i;
                break;
            }
        }
    }
    colour = support::PadBlank(coding.colours[static_cast<std::size_t>(std::max(level, 1) - 1)], 20);
    if (setLine == 1) PutColour("LINE", colour);
}

// The joint mark is the letter \"o\" written as text, centred on the joint by CJUST, which is set
// back to 0 afterwards. It is drawn only when DWWCHK returns false, but the text colour and the
// line width are set at the end in both cases.
void DSPJNT(float x, float y, float z) {
    if (!dw::DWWCHK("Drawing 3D", false, false, "DWDELE")) {
        graphics::kernel::LINWID(1.5F);
        graphics::kernel::CJUST(0.5F, 0.15F);
        PutColour("TEXT", "MEDIUM-LIGHT-GREY");
        const std::array<std::string_view, 1> text = {"o"};
        std::int32_t st = 0;
        dw::DWDTXT(0, x, y, z, text, 1, st);
        graphics::kernel::CJUST(0.0F, 0.0F);
    }
    PutColour("TEXT", "ANTI-BACKGROUND");
    graphics::kernel::LINWID(1.0F);
}

// An illegal member gives -1, illegal joints -2, and a failed drawing call -3 with an immediate
// return. Displacements that cannot be fetched give -4, but the drawing goes on, so a later
// drawing error can replace it by -3.
void DSPMEM(std::int32_t member, MemberDrawing& drawing, std::int32_t& status) {
    status = 0;
    // The colours are fetched before anything is changed, ahead of the first return, so that the
    // restoring object below has valid names.
    std::string savedEdge, savedSurface, savedLine;
    dw::DWOCOL("GET", "ELEMENT-EDGE", 0, savedEdge);
    dw::DWOCOL("GET", "POLYGON-SURFACE", 0, savedSurface);
    dw::DWOCOL("GET", "LINE", 0, savedLine);
    // The saved colours go back on every way out.
    struct Restore {
        // The references point to strings declared before this object. Locals are destroyed in
        // reverse order, so the strings still exist when the destructor runs.
        std::string& edge;
        std::string& surface;
        std::string& line;
        ~Restore() {
            dw::DWOCOL("PUT", "ELEMENT-EDGE", 0, edge);
            dw::DWOCOL("PUT", "POLYGON-SURFACE", 0, surface);
            dw::DWOCOL("PUT", "LINE", 0, line);
        }
    } restore{savedEdge, savedSurface, savedLine};
    std::int32_t loadcaseName = 1;
    if (database::IntegerSettingDefined("LOADCASE NAME")) database::DAGEIC("LOADCASE NAME", loadcaseName);
    // Shape code 0 is the undeformed member alone, 1 the rigid and 3 the total displacement alone,
    // 2 and 4 the same two together with the undeformed member.
    const std::int32_t code = drawing.shape[0];
    const bool undeformed = code == 0 || code == 2 || code == 4;
    const bool deformed = code >= 1 && code <= 4;
    const bool rigid = code == 1 || code == 2;
    const bool solid = drawing.kind == 2;
    const std::span<const std::string> colours = drawing.colours;

    if (member == JNOADR) {
        support::MSGPUT("Error in DSPMEM: Member address illegal");
        support::MSGPUT("IARMEM=$$$$$$$$");
        support::MSGIIN(member);
        support::MSGUSE(1);
        status = -1;
        return;
    }
    const Fields f = Resolve();
    std::array<std::int32_t, 20> joints{};
    // Filling with JNOADR makes a missing field or a list with fewer than two joints fail the test
    // below.
    joints.fill(JNOADR);
    std::int32_t nj = 0;
    if (f.jnt > 0) database::DSIAR1(JGET, f.mem, member, f.jnt, joints, 20, nj);
    if (joints[0] == JNOADR || joints[1] == JNOADR) {
        support::MSGPUT("Error in DSPMEM: Joint address illegal");
        support::MSGPUT("IARMEM=$$$$$$$$, IARJNT=($$$$$$$$,$$$$$$$$) ");
        support::MSGIIN(member);
        support::MSGIIN(joints[0]);
        support::MSGIIN(joints[1]);
        support::MSGUSE(1);
        status = -2;
        return;
    }
    std::array<Vec, 2> at{};
    std::array<std::string, 2> jointNames;
    for (std::size_t k = 0; k < 2; ++k) {
        std::int32_t n = 0, length = 8;
        if (f.jntXyz > 0) database::DSRAR1(JGET, f.jntTable, joints[k], f.jntXyz, at[k], 3, n);
        std::array<char, 8> name{};
        name.fill(' ');
        if (f.jntNam > 0) database::DSCHR1(JGET, f.jntTable, joints[k], f.jntNam, name, length);
        jointNames[k] = Text8(name);
    }
    std::vector<float> stored(kMemberSegments, 0.0F);
    std::int32_t nl = 0;
    if (f.len > 0) database::DSRAR1(JGET, f.mem, member, f.len, stored, kMemberSegments, nl);
    nl = std::clamp(nl, 0, kMemberSegments);
    // A first or last stored length above 1e-5 means that the member has an end segment there,
    // which gets a colour of its own. Shorter ones count as absent.
    const bool firstEnd = nl > 0 && stored[0] > 1e-5F;
    const bool lastEnd = nl > 0 && stored[static_cast<std::size_t>(nl - 1)] > 1e-5F;
    std::array<float, 6> ecc{};
    std::int32_t es = 0;
    GTMECC(member, ecc, es);
    // The drawing runs between the eccentric end points, not between the joints. d is the whole
    // vector from e1 to e2 and not a unit vector, so positions along the member are fractions from
    // 0 to 1.
    const Vec e1 = Add(at[0], {ecc[0], ecc[1], ecc[2]}), e2 = Add(at[1], {ecc[3], ecc[4], ecc[5]});
    const Vec d = Sub(e2, e1);

    // Label lists.
    std::vector<std::string> memberList, end1List, end2List;
    std::array<char, 8> memberName{};
    memberName.fill(' ');
    std::int32_t l8 = 8;
    if (f.nam > 0) database::DSCHR1(JGET, f.mem, member, f.nam, memberName, l8);
    if (drawing.memberLabels[0]) memberList.push_back(NameLine(Text8(memberName)));
    if (drawing.joints[0]) {
        end1List.push_back(NameLine(jointNames[0]));
        end2List.push_back(NameLine(jointNames[1]));
    }
    // kMemberLines stands for no line reserved: the list never grows past that size, so the later
    // test against its size fails. An empty line is reserved now because section and material
    // names differ from segment to segment and are filled in while drawing.
    std::size_t sectionLine = kMemberLines, materialLine = kMemberLines;
    if (drawing.memberLabels[1] && memberList.size() < kMemberLines) {
        sectionLine = memberList.size();
        memberList.emplace_back();
    }
    if (drawing.memberLabels[2] && memberList.size() < kMemberLines) {
        materialLine = memberList.size();
        memberList.emplace_back();
    }
    // The member text is left out when result values are to be shown along the member.
    if (drawing.textSwitches[0] && drawing.valueMode == 0)
        AddText(memberList, kMemberLines, drawing.texts[0], loadcaseName);
    if (drawing.textSwitches[1]) AddText(end1List, kEndLines, drawing.texts[1], loadcaseName);
    if (drawing.textSwitches[2]) AddText(end2List, kEndLines, drawing.texts[2], loadcaseName);

    std::array<float, 12> cosines{};
    std::int32_t nc = 0;
    if (f.cos > 0) database::DSRAR1(JGET, f.mem, member, f.cos, cosines, 12, nc);
    // The third row of the direction cosines, used below as the direction of the section's z axis.
    const Vec v = {cosines[6], cosines[7], cosines[8]};

    // Segments and their sections for the solid display.
    std::array<std::int32_t, kMemberSegments> segElements{}, segIndexes{};
    std::array<float, kMemberSegments> segLengths{};
    std::array<float, kMemberSegments + 1> segPositions{};
    std::int32_t segments = 0;
    GTMSEG(member, segments, segElements, segLengths, segPositions, segIndexes);
    const std::vector<std::string> sections = Names(f, member, f.sec), seconds = Names(f, member, f.se2),
                                   materials = Names(f, member, f.mat);
    // A radius of -1 marks a section that is not a pipe. Both radii above 0 make a cone, r1 alone
    // a tube, and neither leads to plates.
    struct SectionShape {
        std::string type;
        std::array<float, 20> geometry{};
        std::int32_t values = 0;
        float r1 = -1.0F, r2 = -1.0F;
    };
    std::vector<SectionShape> shapes(static_cast<std::size_t>(segments));
    if (solid) {
        for (std::int32_t k = 0; k < segments; ++k) {
            SectionShape& s = shapes[static_cast<std::size_t>(k)];
            const std::int32_t index = segIndexes[static_cast<std::size_t>(k)];
            // False means that the section has no record; type and values then stay as they were.
            auto look = [&](const std::string& name, std::string& type, std::span<float> values, std::int32_t& n) {
                std::int32_t where = 0, record = JNOADR, found = 0;
                fatigue::GNCADR("SEC", name, where, record, found);
                if (record == JNOADR || found < 0) return false;
                GNTMRM("GEO", record, where, type, values, n);
                return true;
            };
            // The second geometry value of a pipe is halved for the radius, so 0.5 gives r1 =
            // 0.25. The second section counts only when it is named and is a pipe too.
            if (look(NameAt(sections, index), s.type, s.geometry, s.values) && support::TrimBlank(s.type) == "GPIPE")
                s.r1 = s.geometry[1] / 2.0F;
            const std::string second = NameAt(seconds, index);
            std::string type;
            std::array<float, 20> g{};
            std::int32_t n = 0;
            if (!support::TrimBlank(second).empty() && look(second, type, g, n) && support::TrimBlank(type) == "GPIPE")
                s.r2 = g[1] / 2.0F;
        }
    }
    // The segment positions are fractions of d. On a member 8 long, positions 0.25 and 0.5 give a
    // segment from 2 to 4 behind e1.
    auto segmentEnds = [&](std::int32_t k, Vec& a, Vec& b) {
        a = Add(e1, Scale(d, segPositions[static_cast<std::size_t>(k)]));
        b = Add(e1, Scale(d, segPositions[static_cast<std::size_t>(k) + 1]));
    };
    // With a single segment both conditions look at the same one, so either end is enough to mark
    // it.
    auto isEnd = [&](std::int32_t k) { return (k == 0 && firstEnd) || (k == segments - 1 && lastEnd); };

    // A solid member is drawn once, so the undeformed solid is left out when the deformed one
    // follows. A line member can show both.
    if (undeformed && !(solid && deformed)) {
        if (solid) {
            PutColour("POLYGON-SURFACE", Colour(colours, 0));
            for (std::int32_t k = 0; k < segments; ++k) {
                const SectionShape& s = shapes[static_cast<std::size_t>(k)];
                Vec a{}, b{};
                segmentEnds(k, a, b);
                // A point beside the segment start in direction v, which tells the solid routines
                // how the section is turned.
                const Vec o = Add(a, v);
                std::int32_t st = 0;
                if (s.r1 > 0.0F && s.r2 > 0.0F) {
                    PutColour("POLYGON-SURFACE", Colour(colours, 4));
                    dw::DWDCON(member, a, b, o, s.r1, s.r2, st);
                } else if (s.r1 > 0.0F) {
                    PutColour("POLYGON-SURFACE", Colour(colours, isEnd(k) ? 2 : 0));
                    dw::DWDTUB(member, a, b, o, s.r1, st);
                } else {
                    std::array<float, 2 * kMaxPlates> py{}, pz{};
                    std::array<float, kMaxPlates> pt{};
                    std::int32_t plates = 0, ps = 0;
                    // The count of section values is held to the 20 that geometry has room for,
                    // since first() must not go past the array.
                    GTSPLT(
                        s.type,
                        std::span<const float>(s.geometry).first(static_cast<std::size_t>(std::clamp(s.values, 0, 20))),
                        segLengths[static_cast<std::size_t>(k)], plates, py, pz, pt, ps);
                    // An unknown section type draws nothing for the segment.
                    if (ps != 0 || plates < 1) continue;
                    PutColour("POLYGON-SURFACE", Colour(colours, 0));
                    // Each plate becomes one wall segment from (y1, z1) to (y2, z2).
                    std::array<float, kMaxPlates * 2> starts{}, ends{};
                    // GTSPLT gives the y values of both plate ends side by side and the z values
                    // likewise, while the walls want (y, z) pairs. Plate 1 takes entries 2 and 3
                    // of py and pz, one for its start and one for its end.
                    for (std::size_t i = 0; i < static_cast<std::size_t>(plates); ++i) {
                        starts[2 * i] = py[2 * i];
                        starts[2 * i + 1] = pz[2 * i];
                        ends[2 * i] = py[2 * i + 1];
                        ends[2 * i + 1] = pz[2 * i + 1];
                    }
                    // The section's z axis turns towards v: its y axis runs along v x d.
                    const Vec reference = {v[1] * d[2] - v[2] * d[1], v[2] * d[0] - v[0] * d[2],
                                           v[0] * d[1] - v[1] * d[0]};
                    dw::DWDTWS(member, a, b, o, reference, plates,
                               std::span<const float>(starts).first(2 * static_cast<std::size_t>(plates)),
                               std::span<const float>(ends).first(2 * static_cast<std::size_t>(plates)),
                               std::span<const float>(pt).first(static_cast<std::size_t>(plates)), st);
                }
                if (st != 0) {
                    status = -3;
                    return;
                }
            }
        } else if (drawing.memberLabels[1] || drawing.memberLabels[2]) {
            // With section or material labels the line is drawn segment by segment, so that every
            // piece carries its own names.
            for (std::int32_t k = 0; k < segments; ++k) {
                PutColour("ELEMENT-EDGE", Colour(colours, isEnd(k) ? 2 : 0));
                const std::int32_t index = segIndexes[static_cast<std::size_t>(k)];
                if (sectionLine < memberList.size()) memberList[sectionLine] = NameLine(NameAt(sections, index));
                if (materialLine < memberList.size()) memberList[materialLine] = NameLine(NameAt(materials, index));
                Attach(member, 0, memberList);
                // The end labels go to the outer ends only. A single segment is both first and
                // last and gets both.
                if (k == 0) Attach(member, 1, end1List);
                if (k == segments - 1) Attach(member, 2, end2List);
                Vec a{}, b{};
                segmentEnds(k, a, b);
                if (!DrawBeam(member, a, b, false, 1.0F)) {
                    status = -3;
                    return;
                }
            }
        } else {
            ColourCoding coding;
            // These are the colours used where the settings name none.
            for (std::size_t i = 0; i < coding.colours.size(); ++i) coding.colours[i] = Colour(colours, i);
            std::string unused;
            CCLSET("GET", 0.0F, coding, 0, unused);
            bool lowCritical = false;
            // Modes 4 to 6 are modes 1 to 3 with the smaller value governing: 5 becomes mode 2
            // with lowCritical. The reduced mode is stored in drawing itself, and ValueText gets
            // the higher number back by adding 3.
            if (drawing.valueMode >= 4) {
                drawing.valueMode -= 3;
                lowCritical = true;
            }
            const std::int32_t mode = drawing.valueMode;
            // When nothing but the joint names stands at the ends, they are written as separate
            // texts at the joints further down instead of being attached to the element.
            const bool jointNamesAlone = drawing.joints[0] && end1List.size() == 1 && end2List.size() == 1;
            // With colour coding and a value mode the coloured pieces below take the place of the
            // plain line. With coding on but values off, the line is drawn widened and without
            // labels.
            if (!(coding.on && mode != 0)) {
                PutColour("ELEMENT-EDGE", Colour(colours, 0));
                bool drawn = false;
                if (coding.on && !coding.values) {
                    drawn = DrawBeam(member, e1, e2, true, coding.lineWidth);
                } else {
                    Attach(member, 0, memberList);
                    if (!jointNamesAlone) {
                        Attach(member, 1, end1List);
                        Attach(member, 2, end2List);
                    }
                    drawn = DrawBeam(member, e1, e2, coding.on, coding.lineWidth);
                }
                if (!drawn) {
                    status = -3;
                    return;
                }
            }
            const std::string first = std::string(support::TrimBlank(Colour(colours, 0)));
            // Without colour coding, values are written only on members whose first colour fits
            // the mode: mode 1 wants any colour but green, mode 2 green and mode 3 yellow. With
            // coding on, each mode other than 0 goes through.
            const bool skipValues =
                mode == 0 || (!coding.on && ((mode == 1 && first == "GREEN") || (mode == 2 && first != "GREEN") ||
                                             (mode == 3 && first != "YELLOW")));
            if (!skipValues) {
                const std::array<float, 6> line = {e1[0], e1[1], e1[2], e2[0], e2[1], e2[2]};
                float angle = 0.0F;
                // Changes the text settings for the values along this line; the call after the
                // loop puts the offsets back to 0.
                dw::DWSTXA(line, 0, angle, 0.5F, -0.3F);
                // At most the array's values: the thresholds keep their places 301 and 302.
                const std::int32_t nv =
                    std::clamp(std::min(drawing.valueCount, kMemberValues), 0,
                               static_cast<std::int32_t>(std::min(drawing.values.size(), drawing.positions.size())));
                // The thresholds stand behind the room for the values. A shorter array gives
                // thresholds of 0.
                const float t1 = drawing.values.size() > static_cast<std::size_t>(kMemberValues)
                                     ? drawing.values[kMemberValues]
                                     : 0.0F;
                const float t2 = drawing.values.size() > static_cast<std::size_t>(kMemberValues + 1)
                                     ? drawing.values[kMemberValues + 1]
                                     : 0.0F;
                // The start of the next coloured piece. It moves on with every piece, so the
                // pieces join without gaps.
                Vec segmentStart = e1;
                for (std::int32_t i = 0; i < nv; ++i) {
                    const std::size_t u = static_cast<std::size_t>(i);
                    float value = drawing.values[u];
                    const float p = drawing.positions[u];
                    std::int32_t next = i + 1;
                    // Two results closer than 0.05 would overprint each other, so they count as
                    // one. Values 0.8 at 0.50 and 0.9 at 0.52 give 0.9, or 0.8 with lowCritical,
                    // at position 0.50. At most one neighbour is taken in.
                    if (next < nv && drawing.positions[u + 1] - p < 0.05F) {
                        const float other = drawing.values[u + 1];
                        value = lowCritical ? std::min(value, other) : std::max(value, other);
                        ++next;
                    }
                    float place = p;
                    // Texts at the very ends are moved inwards: position 0 becomes 0.025 and 1
                    // becomes 0.975. The second test starts at nv - 2 because the last two results
                    // may have been joined into one.
                    if (i == 0 && p < 0.01F) place = p + 0.025F;
                    if (i >= nv - 2 && p > 0.99F) place = p - 0.025F;
                    const Vec point = Add(e1, Scale(d, place));
                    // Mode 1 writes values from t1 upwards, mode 2 values up to t1, and mode 3
                    // those from t1 to t2, the limits included.
                    const bool write = coding.values && ((mode == 1 && value >= t1) || (mode == 2 && value <= t1) ||
                                                         (mode == 3 && t1 <= value && value <= t2));
                    if (write) {
                        const std::string text = ValueText(value, lowCritical ? mode + 3 : mode);
                        const std::array<std::string_view, 1> texts = {text};
                        std::int32_t st = 0;
                        dw::DWDTXT(0, point[0], point[1], point[2], texts, 1, st);
                    }
                    if (coding.on) {
                        // The colour of a result reaches halfway to the next one: results at 0.2
                        // and 0.6 change colour at 0.4. The last piece ends exactly at e2.
                        const float to =
                            next < nv ? (p + drawing.positions[static_cast<std::size_t>(next)]) / 2.0F : 1.0F;
                        const Vec segmentEnd = next < nv ? Add(e1, Scale(d, to)) : e2;
                        std::string colour;
                        // The 1 makes CCLSET set the line colour at once, so this has to come
                        // before the line is drawn.
                        CCLSET("PICK", value, coding, 1, colour);
                        graphics::kernel::LINWID(coding.lineWidth);
                        const std::array<float, 2> x = {segmentStart[0], segmentEnd[0]},
                                                   y = {segmentStart[1], segmentEnd[1]},
                                                   z = {segmentStart[2], segmentEnd[2]};
                        std::int32_t st = 0;
                        dw::DWDLIN(member, x, y, z, 0, st);
                        graphics::kernel::LINWID(1.0F);
                        segmentStart = segmentEnd;
                    }
                    // The loop adds 1 again, so it continues at next and passes over a result
                    // already joined.
                    i = next - 1;
                }
                float zero = 0.0F;
                dw::DWSTXA(line, 1, zero, 0.0F, 0.0F);
            }
            if (drawing.joints[4]) {
                // The marks stand at the joints themselves, which differ from the line ends when
                // the member is eccentric.
                DSPJNT(at[0][0], at[0][1], at[0][2]);
                DSPJNT(at[1][0], at[1][1], at[1][2]);
            }
            if (drawing.axis) {
                PutColour("LINE", "ANTI-BACKGROUND");
                // The axis mark starts at a quarter of the member and runs along v. An axisLength
                // of 10 makes it 0.75 times v.
                const Vec a = Add(e1, Scale(d, 0.25F)), b = Add(a, Scale(v, 0.075F * drawing.axisLength));
                const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
                std::int32_t st = 0;
                dw::DWDLIN(member, x, y, z, 0, st);
            }
            if (jointNamesAlone) {
                const std::array<float, 6> line = {e1[0], e1[1], e1[2], e2[0], e2[1], e2[2]};
                float zero = 0.0F;
                dw::DWSTXA(line, 1, zero, 0.0F, -0.3F);
                // Written at the joint coordinates, with the text settings changed just for these
                // two names and set back afterwards.
                for (std::size_t k = 0; k < 2; ++k) {
                    const std::array<std::string_view, 1> texts = {k == 0 ? end1List[0] : end2List[0]};
                    std::int32_t st = 0;
                    dw::DWDTXT(0, at[k][0], at[k][1], at[k][2], texts, 1, st);
                }
                dw::DWSTXA(line, 1, zero, 0.0F, 0.0F);
            }
        }
    }

    if (!deformed) return;
    // scale[0] enlarges the displacements and scale[1] is the phase angle in radians used for
    // complex results.
    const float c = std::cos(drawing.scale[1]), s = std::sin(drawing.scale[1]);
    const float scale = drawing.scale[0];
    const std::string_view mode = rigid ? "RIGID" : "TOTAL";
    // Component k of one point. Complex results hold six real and then six imaginary parts per
    // point, and the value at the phase is real * cos - imaginary * sin: phase 0 gives the real
    // part, a quarter turn minus the imaginary part.
    auto combined = [&](std::int32_t complexFlag, std::span<const float> real, std::span<const float> complex,
                        std::size_t point, std::size_t k) {
        if (complexFlag == 0) return real[6 * point + k];
        return complex[12 * point + k] * c - complex[12 * point + 6 + k] * s;
    };
    if (!solid) {
        PutColour("LINE", Colour(colours, 1));
        std::array<std::int32_t, kMemberSegments> ids{}, idx{};
        std::array<float, kMemberSegments> lengths{};
        std::array<float, kMemberSegments + 1> positions{};
        std::int32_t elements = 0;
        GTELEN(member, "BY-ELE", elements, ids, lengths, positions, idx);
        // Rigid displacements leave the element straight, so two points do; otherwise 15 points
        // follow the bent shape.
        const std::int32_t points = rigid ? 2 : 15;
        for (std::int32_t e = 0; e < elements; ++e) {
            const std::size_t u = static_cast<std::size_t>(e);
            // An element running against the member goes with 2 points from +1 down to -1.
            const bool against = ids[u] < 0;
            const std::int32_t n = against ? 2 : points;
            std::vector<std::int32_t> pe(static_cast<std::size_t>(n), ids[u]);
            std::vector<float> pl(static_cast<std::size_t>(n), lengths[u]), xi(static_cast<std::size_t>(n));
            // With 15 points the step is 2 / 14, from -1 at the first point to +1 at the last.
            // With two points against the member the values are +1 and -1. n is at least 2, so the
            // division is never by 0.
            for (std::int32_t j = 0; j < n; ++j)
                xi[static_cast<std::size_t>(j)] =
                    against ? 1.0F - 2.0F * static_cast<float>(j) / static_cast<float>(n - 1)
                            : -1.0F + 2.0F * static_cast<float>(j) / static_cast<float>(n - 1);
            std::vector<float> real(static_cast<std::size_t>(6 * n)), complex(static_cast<std::size_t>(12 * n));
            std::int32_t type = 0, complexFlag = 0, st = 0;
            std::array<char, 8> name{};
            GTEDSP(n, pe, pl, xi, drawing.shape[1], 1, "GLOBAL", mode, cosines, type, complexFlag, name, real, complex,
                   st);
            // The failure is noted, but the loop goes on with the remaining elements.
            if (st < 0) status = -4;
            const Vec base = Add(e1, Scale(d, positions[u]));
            const Vec along = Scale(d, positions[u + 1] - positions[u]);
            Vec previous{};
            for (std::int32_t j = 0; j < n; ++j) {
                const std::size_t q = static_cast<std::size_t>(j);
                // xi is turned into a fraction of this element's stretch of the member, so 0 lies
                // at its middle. The first three displacement components are then added, scaled.
                Vec point = Add(base, Scale(along, (xi[q] + 1.0F) / 2.0F));
                for (std::size_t k = 0; k < 3; ++k) point[k] += scale * combined(complexFlag, real, complex, q, k);
                // The first point has no predecessor and is just remembered.
                if (j > 0) {
                    const std::array<float, 2> x = {previous[0], point[0]}, y = {previous[1], point[1]},
                                               z = {previous[2], point[2]};
                    std::int32_t ls = 0;
                    dw::DWDLIN(member, x, y, z, 0, ls);
                    if (ls != 0) {
                        status = -3;
                        return;
                    }
                }
                previous = point;
            }
        }
        return;
    }
    for (std::int32_t k = 0; k < segments; ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        // Deformed solids take the second colour of the list, and end segments the fourth.
        PutColour("POLYGON-SURFACE", Colour(colours, isEnd(k) ? 3 : 1));
        Vec a{}, b{};
        segmentEnds(k, a, b);
        // The displacements are fetched at the two ends of the segment, xi = -1 and +1, within one
        // element.
        const std::array<std::int32_t, 2> pe = {segElements[u], segElements[u]};
        const std::array<float, 2> pl = {segLengths[u], segLengths[u]}, xi = {-1.0F, 1.0F};
        std::array<float, 12> real{};
        std::array<float, 24> complex{};
        std::int32_t type = 0, complexFlag = 0, st = 0;
        std::array<char, 8> name{};
        GTEDSP(2, pe, pl, xi, drawing.shape[1], 1, "GLOBAL", mode, cosines, type, complexFlag, name, real, complex, st);
        if (st < 0) status = -4;
        std::array<float, 12> ends{};
        // Six components per end, the second end starting at index 6. All six are scaled, unlike
        // the line display, which uses just the first three.
        for (std::size_t p = 0; p < 2; ++p)
            for (std::size_t j = 0; j < 6; ++j) ends[6 * p + j] = scale * combined(complexFlag, real, complex, p, j);
        const SectionShape& shape = shapes[u];
        std::array<float, 2 * kMaxPlates> py{}, pz{};
        std::array<float, kMaxPlates> pt{};
        std::int32_t plates = 0;
        float r1 = shape.r1, r2 = shape.r2;
        // A pipe goes to FWDBED with its radii and no plates. Any other section goes with plates
        // and both radii at -1, so a second radius without a first has no effect.
        if (!(r1 > 0.0F)) {
            std::int32_t ps = 0;
            GTSPLT(
                shape.type,
                std::span<const float>(shape.geometry).first(static_cast<std::size_t>(std::clamp(shape.values, 0, 20))),
                segLengths[u], plates, py, pz, pt, ps);
            r1 = r2 = -1.0F;
            // An unknown section type draws nothing for the segment.
            if (ps != 0 || plates < 1) continue;
        }
        std::int32_t ds = 0;
        FWDBED(member, a, b, v, r1, r2, plates, py, pz, pt, mode, -1.0F, 1.0F, ends, drawing.resolution, ds);
        if (ds != 0) {
            status = -3;
            return;
        }
    }
}

}  // namespace kalbro::frame
