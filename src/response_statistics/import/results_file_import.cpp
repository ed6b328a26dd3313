#include "response_statistics/import/results_file_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <set>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/status_codes.h"
#include "interface_file/text_groups.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/import/result_naming.h"
#include "response_statistics/import/second_order_import.h"
#include "response_statistics/graphs/section_force_graphs.h"
#include "response_statistics/tables/specific_points.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Room of a WBODY record and of one result record.
constexpr int kBodyRoom = 10000;
constexpr int kResultRoom = 64;
constexpr int kCopyRoom = 200000;

constexpr std::array<std::string_view, 31> kParameterNames = {
    "BODY", "NUMCLENG", "BMASS", "WSAREA", "WPAREA", "VOL", "XCG", "YCG", "ZCG", "XCB", "YCB",
    "ZCB",  "XRB",      "YRB",   "ZRB",    "T11",    "T21", "T31", "T41", "T12", "T22", "T32",
    "T42",  "T13",      "T23",   "T33",    "T43",    "T14", "T24", "T34", "T44"};

std::string FullName(std::string_view prefix, std::string_view name, std::string_view ext) {
    return std::string(support::TrimBlank(prefix)) + std::string(support::TrimBlank(name)) + "." +
           std::string(support::TrimBlank(ext));
}

void ConnectionFailed(std::string_view line, const std::string& full, int& status) {
    support::MSGPUT(line);
    support::MSGPUT(full);
    support::MSGUSE(2);
    status = -1;
}

void Refuse(std::string_view line, int& status) {
    support::MSGPUT(line);
    support::MSGUSE(2);
    status = -1;
}

int Nint(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; }

// Copies the records of the connected sequential file up to IEND onto file 1.
bool CopyRecords() {
    std::vector<float> buf(kCopyRoom);
    for (long long guard = 0; guard < 100000000; ++guard) {
        std::string name(8, ' ');
        int nw = 0, gs = 0;
        interface_file::GREC73(name, nw, buf, kCopyRoom, gs);
        if (gs < 0) return false;
        // The reader answers the IEND card as the end of the superelement (or of the file).
        if (gs == interface_file::kEndOfSuperelement || gs == interface_file::kEndOfFile) return true;
        if (support::TrimBlankRight(name) == "IEND") return true;
        if (gs == interface_file::kGroupLongerThanBuffer) return false;
        if (gs != 0 || nw <= 0) continue;
        int maxw = nw, ps = 0;
        interface_file::PRES73(name, nw, std::span<float>(buf.data(), static_cast<std::size_t>(nw)), maxw, ps);
        if (ps < 0) return false;
    }
    return false;
}

// The lines of the file's DATE or TEXT record (at most `most`, 72 characters each); none when
// the file has no such record.
std::vector<std::string> FileTextLines(std::string_view group, int most) {
    const std::array<int, 1> key{1};
    std::array<char, 8> name{};
    std::string lines(static_cast<std::size_t>(most) * 72, ' ');
    int nn = 0, nl = 0, ts = 0;
    interface_file::GTXT73(group, key, 1, name, nn, most, 72, lines, nl, ts);
    std::vector<std::string> out;
    if (ts != 0) return out;
    for (int i = 0; i < std::clamp(nl, 0, most); ++i) out.push_back(lines.substr(static_cast<std::size_t>(i) * 72, 72));
    return out;
}

void WriteTextLines(std::int32_t table, std::int32_t record, std::int32_t field,
                    const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string flat;
    for (const std::string& l : lines) flat += FixedText(l, 72);
    const std::int32_t count = static_cast<std::int32_t>(lines.size());
    std::int32_t stored = count, length = 72;
    DSCAR1(JPUT, table, record, field, TextArray{flat, 72}, count, stored, length);
}

bool WriteBodyRecord(const BodyImportInput& in, std::array<float, 31>& par, const std::vector<std::string>& dates,
                     const std::vector<std::string>& texts) {
    static FieldHandles h{"BOD.NAM", "BOD.TXT", "BOD.DAT", "BOD.TEX", "BOD.PNM", "BOD.PAR"};
    if (!h.Resolve()) return false;
    std::int32_t record = 0, st = 0;
    DSRECN(h.Table(0), record, st);
    if (st != 0 || record == JNOADR) return false;
    const std::int32_t t = h.Table(0);
    std::string name = FixedText(in.body, 16), text = FixedText(in.text, 72);
    std::int32_t len = 16;
    DSCHR1(JPUT, t, record, h.Field(0), name, len);
    len = 72;
    DSCHR1(JPUT, t, record, h.Field(1), text, len);
    WriteTextLines(t, record, h.Field(2), dates);
    WriteTextLines(t, record, h.Field(3), texts);
    std::string names;
    for (std::string_view n : kParameterNames) names += FixedText(n, 72);
    std::int32_t stored = 31, length = 72;
    DSCAR1(JPUT, t, record, h.Field(4), TextArray{names, 72}, 31, stored, length);
    std::int32_t n = 31;
    DSRAR1(JPUT, t, record, h.Field(5), par, 31, n);
    return true;
}

// One component's values over the frequencies of a heading.
struct Series {
    std::vector<float> frequency, real, imaginary;
};

// Reads the fixed group's records of the body record and the references of one heading and
// stores each component for (heading, Froude number). Status as RSBIMP.
int ImportFixedGroup(const FixedGroup& g, int bodyKey, const std::vector<int>& refs, const std::vector<float>& freqs,
                     float degrees, float froude, std::set<std::string>& created) {
    std::vector<Series> series(g.components.size());
    std::array<float, kResultRoom> buf{};
    for (std::size_t r = 0; r < refs.size(); ++r) {
        const std::array<int, 2> keys{bodyKey, refs[r]};
        int nw = 0, st = 0;
        interface_file::GRES73(g.group, nw, keys, 2, buf, kResultRoom, st);
        if (st < 0 && nw > 0) return -1;
        if (st != 0 || nw <= 0) continue;  // no record of this reference
        // First-order records hold a word and then (re, im) per mode; the mean drift records
        // one real value per component after the keys.
        const bool complex = g.group.starts_with("W1");
        const int needed = complex ? 4 + 2 * 6 : 3 + static_cast<int>(g.components.size());
        if (nw < needed) {
            support::MSGPUT("Record of $$$$$$$$ for result reference $$$$$$ is too short");
            support::MSGITX(g.group);
            support::MSGIIN(refs[r]);
            support::MSGUSE(2);
            return -1;
        }
        for (std::size_t c = 0; c < g.components.size(); ++c) {
            series[c].frequency.push_back(freqs[r]);
            if (complex) {
                const std::size_t at = static_cast<std::size_t>(4 + 2 * (g.modes[c] - 1));
                series[c].real.push_back(buf[at]);
                series[c].imaginary.push_back(buf[at + 1]);
            } else {
                series[c].real.push_back(buf[3 + c]);
                series[c].imaginary.push_back(0.0F);
            }
        }
    }
    for (std::size_t c = 0; c < g.components.size(); ++c) {
        Series& s = series[c];
        if (s.frequency.empty()) continue;
        const std::string name(g.components[c].name);
        std::int32_t st = 0;
        if (created.insert(name).second) {
            TransferControl control;
            control.type = std::string(g.type);
            control.text = {std::string(g.components[c].text), std::string(g.components[c].units), ""};
            control.complex = g.group.starts_with("W1") ? 1 : 0;
            RSTRCC("PUT", name, control, st);
            if (st != 0) return -1;
        }
        std::int32_t count = static_cast<std::int32_t>(s.frequency.size());
        RSTRDP(name, degrees, froude, count, s.frequency, s.real, s.imaginary, st);
        if (st != 0) return -1;
    }
    return 0;
}

// ---- Section, panel and relative-motion results -----------------------------------------------
//
// Records of these groups carry the body record in word 2 and the first-order result reference
// in word 3 (the frequency and heading it stands for come from WDRESREF):
// - W1SFORCE (keys body, reference, section): word 4 the section number (1..999), words 5..16
//   the real and imaginary parts of forces x, y, z and moments about x, y, z; response variables
//   "SECL" + section + component (1..6).
// - WGRESPON (keys body, reference, response): word 4 the response number, word 5 its kind (1..7,
//   the result type), 6 the component, 7 the element or node, 8 the stress point or section,
//   words 9 and 10 the real and imaginary parts; response variables "GRES" + response.
// - W1PANPRE (keys body, reference, panel): word 4 the panel number, word 5 0 for a panel of the
//   body and 1 for one of its mirrored half, words 6 and 7 the real and imaginary pressure;
//   response variables "P" or "PS" + panel.
// - W1RELMOT (keys body, reference): word 4 the number m of points, then per point 7 words: the
//   point number (1..999) and the real and imaginary parts of the relative motion in x, y, z;
//   response variables "RM-X", "RM-Y", "RM-Z" + point. Each point's WRMPOINT record (key the
//   point number; coordinates in words 4 to 6) becomes the relative-motion point "RMPT" + point.

// The heading (degrees) and frequency a first-order result reference stands for.
struct ReferencePlace {
    float degrees = 0.0F, frequency = 0.0F;
};

// One response variable gathered from a group: control data and values per heading.
struct Gathered {
    TransferControl control;
    std::map<float, Series> byHeading;
};
using Gatherings = std::map<std::string, Gathered>;

constexpr int kPointRoom = 7 * 2000 + 4;
constexpr int kMostPointNumber = 999;

void Gather(Gatherings& all, const std::string& name, std::string_view type, const std::string& text,
            std::string_view units, const ReferencePlace& at, float re, float im) {
    Gathered& v = all[name];
    if (v.control.type.empty()) {
        v.control.type = std::string(type);
        v.control.text = {text, std::string(units), ""};
        v.control.complex = 1;
    }
    Series& s = v.byHeading[at.degrees];
    s.frequency.push_back(at.frequency);
    s.real.push_back(re);
    s.imaginary.push_back(im);
}

bool BadRecord(std::string_view group, std::string_view what, int value) {
    support::MSGPUT("Record of " + std::string(group) + " holds " + std::string(what) + " " + std::to_string(value));
    support::MSGUSE(2);
    return false;
}

// Walks the records of the group that belong to the body (word 2; records of a group without
// body key have their reference there) and to a first-order reference; `take` stores one. False
// after a level-2 message.
template <class Take>
bool WalkGroup(std::string_view group, int bodyKey, const std::map<int, ReferencePlace>& places, Take take,
               bool bodyKeyed = true) {
    int st = 0;
    interface_file::RWDG73(group, 0, st);
    if (st != 0) return true;  // the file has no such group
    std::vector<float> buf(kPointRoom);
    for (int guard = 0; guard < 100000000; ++guard) {
        std::string name(group);
        int nw = 0;
        interface_file::GREC73(name, nw, buf, kPointRoom, st);
        if (st == interface_file::kEndOfGroupType || st == interface_file::kEndOfFile ||
            st == interface_file::kEndOfSuperelement)
            return true;
        if (st == interface_file::kGroupLongerThanBuffer || (st == 0 && nw > kPointRoom))
            return BadRecord(group, "more words than its room of", kPointRoom);
        if (st < 0) return BadRecord(group, "a read error, status", st);
        // Any other answer (a pointer table that is not complete) ends the walk.
        if (st != 0) return BadRecord(group, "an unreadable pointer table, status", st);
        if (nw < 4) continue;
        if (bodyKeyed && Nint(buf[1]) != bodyKey) continue;
        const auto at = places.find(Nint(buf[bodyKeyed ? 2 : 1]));
        if (at == places.end()) continue;  // not a first-order reference
        if (!take(std::span<const float>(buf.data(), static_cast<std::size_t>(nw)), at->second)) return false;
    }
    return true;
}

std::string Numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

bool TakeSection(std::span<const float> r, const ReferencePlace& at, Gatherings& all) {
    static constexpr std::array<std::string_view, 6> kText{
        "Sectional force in x-direction in section", "Sectional force in y-direction in section",
        "Sectional force in z-direction in section", "Sectional moment about x-axis in section",
        "Sectional moment about y-axis in section",  "Sectional moment about z-axis in section"};
    if (r.size() < 16) return BadRecord("W1SFORCE", "too few words:", static_cast<int>(r.size()));
    const int section = Nint(r[3]);
    if (section < 1 || section > kMostPointNumber) return BadRecord("W1SFORCE", "the section number", section);
    for (int c = 1; c <= 6; ++c) {
        const std::size_t w = static_cast<std::size_t>(4 + 2 * (c - 1));
        Gather(all, SectionObjectName(section, c), "SECTIONAL-FORCE",
               std::string(kText[static_cast<std::size_t>(c - 1)]) + " " + std::to_string(section),
               c <= 3 ? "Force" : "Moment", at, r[w], r[w + 1]);
    }
    return true;
}

bool TakePanel(std::span<const float> r, const ReferencePlace& at, Gatherings& all) {
    if (r.size() < 7) return BadRecord("W1PANPRE", "too few words:", static_cast<int>(r.size()));
    const int panel = Nint(r[3]), part = Nint(r[4]);
    if (panel < 1 || panel > 999999) return BadRecord("W1PANPRE", "the panel number", panel);
    if (part != 0 && part != 1) return BadRecord("W1PANPRE", "the part of panel", panel);
    const std::string text = part == 0 ? "Pressure on panel" : "Pressure on panel on symmetry part";
    Gather(all, Numbered(part == 0 ? "P" : "PS", panel), "PANEL-PRESSURE", text + " " + std::to_string(panel),
           "Pressure", at, r[5], r[6]);
    return true;
}

bool TakeRelativeMotion(std::span<const float> r, const ReferencePlace& at, Gatherings& all, std::set<int>& points) {
    static constexpr std::array<std::string_view, 3> kPrefix{"RM-X", "RM-Y", "RM-Z"};
    static constexpr std::array<std::string_view, 3> kText{"Relative motion in X calculated in point",
                                                           "Relative motion in Y calculated in point",
                                                           "Relative motion in Z calculated in point"};
    static constexpr std::array<std::string_view, 3> kUnits{"Relative motion-x", "Relative motion-y",
                                                            "Relative motion-z"};
    const int m = Nint(r[3]);
    if (m < 0 || 4 + 7 * static_cast<std::size_t>(m) > r.size())
        return BadRecord("W1RELMOT", "more points than words:", m);
    for (int i = 0; i < m; ++i) {
        const std::size_t w = static_cast<std::size_t>(4 + 7 * i);
        const int point = Nint(r[w]);
        if (point < 1 || point > kMostPointNumber) return BadRecord("W1RELMOT", "the point number", point);
        points.insert(point);
        for (std::size_t c = 0; c < 3; ++c)
            Gather(all, Numbered(kPrefix[c], point), "RELATIVE-MOTION",
                   std::string(kText[c]) + " " + std::to_string(point), kUnits[c], at, r[w + 1 + 2 * c],
                   r[w + 2 + 2 * c]);
    }
    return true;
}

bool TakeGeneralResponse(std::span<const float> r, const ReferencePlace& at, Gatherings& all) {
    static constexpr std::array<std::string_view, 8> kUnits{"Response", "Displacement", "Velocity", "Acceleration",
                                                            "Stress",   "Strain",       "Force",    "Force"};
    if (r.size() < 10) return BadRecord("WGRESPON", "too few words:", static_cast<int>(r.size()));
    const int response = Nint(r[3]), kind = Nint(r[4]);
    if (response < 1 || response > 9999) return BadRecord("WGRESPON", "the response number", response);
    Gather(all, Numbered("GRES", response), "GENERAL-RESPONSE", RSGRTX(kind, Nint(r[5]), Nint(r[6]), Nint(r[7])),
           kUnits[static_cast<std::size_t>(kind >= 1 && kind <= 7 ? kind : 0)], at, r[8], r[9]);
    return true;
}

// - WFLUIDKN (keys reference, point), read when the fluid kinematics are asked for: word 2 the
//   result reference, word 3 the point (1..9999), words 5 and 6 the pressure (real, imaginary),
//   words 7 to 12 the particle velocity in x, y and z (imaginary, then real part each); response
//   variables "PRES" + point and "PVEX", "PVEY", "PVEZ" + point. Each point's WFKPOINT record
//   (key the point; coordinates in words 3 to 5) becomes the specific point "FKPT" + point of the
//   common directory.
bool TakeFluidKinematics(std::span<const float> r, const ReferencePlace& at, Gatherings& all, std::set<int>& points) {
    static constexpr std::array<std::string_view, 3> kPrefix{"PVEX", "PVEY", "PVEZ"};
    static constexpr std::array<std::string_view, 3> kAxis{" in x-direction", " in y-direction", " in z-direction"};
    if (r.size() < 12) return BadRecord("WFLUIDKN", "too few words:", static_cast<int>(r.size()));
    const int point = Nint(r[2]);
    if (point < 1 || point > 9999) return BadRecord("WFLUIDKN", "the point number", point);
    points.insert(point);
    const std::string number = std::to_string(point);
    Gather(all, Numbered("PRES", point), "SEA-SURFACE-ELEV", "Pressure calculated in point " + number, "Pressure", at,
           r[4], r[5]);
    for (std::size_t c = 0; c < 3; ++c)
        Gather(all, Numbered(kPrefix[c], point), "SEA-SURFACE-ELEV",
               "Particle velocity in point " + number + std::string(kAxis[c]), "Velocity", at, r[7 + 2 * c],
               r[6 + 2 * c]);
    return true;
}

// The fluid-kinematics point of that number, from its WFKPOINT record, into SPP of the common
// directory when its name is new.
bool StoreFluidKinematicsPoint(int point) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    const std::string name = FixedText(Numbered("FKPT", point), 8);
    if (DSEXIS("SPP.NAM", " ", name)) return true;
    std::array<float, 16> buf{};
    const std::array<int, 1> key{point};
    int nw = 0, st = 0;
    interface_file::GRES73("WFKPOINT", nw, key, 1, buf, static_cast<int>(buf.size()), st);
    if (st != 0 || nw < 5) {
        support::MSGPUT("Fluid kinematics point $$$$ has no WFKPOINT record");
        support::MSGIIN(point);
        support::MSGUSE(2);
        return false;
    }
    std::int32_t ps = 0;
    RSSPPC(1, name, "Fluid kinematics reference point", {buf[2], buf[3], buf[4]}, ps);
    return ps == 0;
}

// The relative-motion point of that number, from its WRMPOINT record, into RMP of the data-set
// directory when its name is new.
bool StoreRelativeMotionPoint(int point) {
    static FieldHandles h{"RMP.NAM", "RMP.TXT", "RMP.PAR"};
    if (!h.Resolve()) return false;
    std::string name = FixedText(Numbered("RMPT", point), 8);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(h.Table(0), h.Field(0), name, position, record);
    if (record != JNOADR) return true;
    std::array<float, 16> buf{};
    const std::array<int, 1> key{point};
    int nw = 0, st = 0;
    interface_file::GRES73("WRMPOINT", nw, key, 1, buf, static_cast<int>(buf.size()), st);
    if (st != 0 || nw < 6) {
        support::MSGPUT("Relative motion point $$$$ has no WRMPOINT record");
        support::MSGIIN(point);
        support::MSGUSE(2);
        return false;
    }
    std::int32_t ds = 0;
    DSRECN(h.Table(0), record, ds);
    if (ds != 0 || record == JNOADR) return false;
    std::string text = FixedText("Relative motion point", 72);
    std::int32_t len = 8;
    DSCHR1(JPUT, h.Table(0), record, h.Field(0), name, len);
    len = 72;
    DSCHR1(JPUT, h.Table(0), record, h.Field(1), text, len);
    std::array<float, 3> xyz{buf[3], buf[4], buf[5]};
    std::int32_t n = 3;
    DSRAR1(JPUT, h.Table(0), record, h.Field(2), xyz, 3, n);
    return true;
}

// Reads the section, panel and relative-motion groups of the body record and stores their
// response variables for the Froude number. Status as RSBIMP.
int ImportPointGroups(int bodyKey, const std::map<int, ReferencePlace>& places, float froude, bool fluidKinematics,
                      std::set<std::string>& created) {
    Gatherings all;
    std::set<int> points, fluidPoints;
    if (fluidKinematics && !WalkGroup(
                               "WFLUIDKN", bodyKey, places,
                               [&](std::span<const float> r, const ReferencePlace& at) {
                                   return TakeFluidKinematics(r, at, all, fluidPoints);
                               },
                               false))
        return -1;
    for (const int p : fluidPoints)
        if (!StoreFluidKinematicsPoint(p)) return -1;
    if (!WalkGroup("W1SFORCE", bodyKey, places,
                   [&](std::span<const float> r, const ReferencePlace& at) { return TakeSection(r, at, all); }) ||
        !WalkGroup(
            "WGRESPON", bodyKey, places,
            [&](std::span<const float> r, const ReferencePlace& at) { return TakeGeneralResponse(r, at, all); }) ||
        !WalkGroup("W1PANPRE", bodyKey, places,
                   [&](std::span<const float> r, const ReferencePlace& at) { return TakePanel(r, at, all); }) ||
        !WalkGroup("W1RELMOT", bodyKey, places, [&](std::span<const float> r, const ReferencePlace& at) {
            return TakeRelativeMotion(r, at, all, points);
        }))
        return -1;
    for (const int p : points)
        if (!StoreRelativeMotionPoint(p)) return -1;
    for (auto& [name, v] : all) {
        std::int32_t st = 0;
        if (created.insert(name).second && !DSEXIS("TRC.NAM", " ", FixedText(name, 8))) {
            RSTRCC("PUT", name, v.control, st);
            if (st != 0) return -1;
        }
        for (auto& [degrees, s] : v.byHeading) {
            // Ascending frequencies: records come in the order of their references.
            std::vector<int> order;
            RSSRTI(s.frequency, static_cast<int>(s.frequency.size()), order);
            Series sorted;
            for (const int i : order) {
                const std::size_t k = static_cast<std::size_t>(i - 1);
                sorted.frequency.push_back(s.frequency[k]);
                sorted.real.push_back(s.real[k]);
                sorted.imaginary.push_back(s.imaginary[k]);
            }
            std::int32_t count = static_cast<std::int32_t>(sorted.frequency.size());
            RSTRDP(name, degrees, froude, count, sorted.frequency, sorted.real, sorted.imaginary, st);
            if (st != 0) return -1;
        }
    }
    return 0;
}

}  // namespace

FileReadOptions& TheFileReadOptions() {
    static FileReadOptions options;
    return options;
}

void RSRIFO(std::string_view prefix, std::string_view name, std::string_view ext, int& mdfile, int& status) {
    status = 0;
    mdfile = 1;
    std::string e(support::TrimBlank(ext));
    support::TXEDIT(e, "Upper");
    const std::string full = FullName(prefix, name, e);
    if (full.size() > kMostFileName) return ConnectionFailed("Cannot open Results Interface File", full, status);
    const std::string dotted = "." + e;
    if (e == "VQN") {
        std::string st = "OLD";
        interface_file::OPEN73(1, support::TrimBlank(prefix), support::TrimBlank(name), dotted, st);
        if (st == "EMPTY" || st == "ERROR") return ConnectionFailed("Cannot open Results Interface File", full, status);
        int top = 0, cs = 0;
        interface_file::CSEL73(top, cs);
        if (cs < 0) {
            int ks = 0;
            interface_file::CLOS73(0, ks);
            return ConnectionFailed("Cannot set current Result Interface File", full, status);
        }
        int in = 1, out = 1, gs = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, gs);
        return;
    }
    if (e != "VQF" && e != "VQU") {
        support::MSGPUT("Result file $$$ type does not exist");
        support::MSGITX(e);
        support::MSGPUT(full);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::int32_t unit = 0;
    database::DAGEIC("SCRATCH RIF", unit);
    support::OpenSettings os;
    os.file = full;
    os.status = "OLD";
    os.form = e == "VQF" ? "FORMATTED" : "UNFORMATTED";
    os.read_only = true;
    if (unit <= 0 || support::UnitOpen(unit, os) != 0) {
        if (unit > 0) support::UnitClose(unit);
        return ConnectionFailed("Cannot open Result Interface File", full, status);
    }
    std::string scratch = "SCRATCH";
    interface_file::OPEN73(1, "", "", "", scratch);
    if (scratch == "ERROR") {
        support::MSGPUT("Cannot open scratch vqn file");
        support::MSGUSE(2);
    }
    const std::string kind = e == "VQF" ? "FORMATTED" : "UNFORMATTED";
    int iu = unit, ou = 1, gs = 0;
    interface_file::GSEL73(iu, kind, ou, "TIRMAX", 0, gs);
    // The pointer tables come with the stream: its table cards declare them on the scratch file
    // as they are read (declaring them beforehand as well makes the first record fail).
    bool copied = gs >= 0 && CopyRecords();
    int ru = -unit, none = 0, rs = 0;
    interface_file::GSEL73(ru, kind, none, "DEFAULT", 0, rs);
    support::UnitClose(unit);
    if (copied) {
        int completed = 0;
        interface_file::complete_temporary_tables(1, completed);
        int in = 1, out = 1, ds = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, ds);
        copied = completed >= 0 && ds >= 0;
    }
    if (!copied) {
        int ks = 0;
        interface_file::CLOS73(0, ks);
        ConnectionFailed("Cannot open Results Interface File", full, status);
    }
}

void RSBIMP(const BodyImportInput& in, int& status) {
    status = 0;
    try {
        const std::int32_t directory = CurrentDirectory();
        if (in.speeds.empty() || in.speeds.size() != in.speedReferences.size())
            return Refuse("Body has no forward speed records", status);
        // Body characteristics.
        std::vector<float> body(kBodyRoom, 0.0F);
        std::array<float, 31> par{};
        par[0] = static_cast<float>(in.number);
        par[1] = 1.0F;
        {
            const std::array<int, 1> key{in.speedReferences.front()};
            int nw = 0, st = 0;
            interface_file::GRES73("WBODY", nw, key, 1, body, kBodyRoom, st);
            if (st == interface_file::kGroupLongerThanBuffer || (st == 0 && nw > kBodyRoom))
                return Refuse("WBODY record is longer than 10000 words", status);
            if (st < 0) return Refuse("Cannot read the WBODY record of the body", status);
            if (st == 0 && nw > 0) {
                for (int w = 3; w <= nw && w - 1 < 31; ++w) par[static_cast<std::size_t>(w - 2)] = body[w - 1];
            }
        }
        const float length = par[1];
        std::int32_t st = 0;
        const std::array<float, 1> lengths{length};
        database::DACHRA("CHAR LENGTH", 1, lengths, directory, st);
        const bool still = in.speeds.size() == 1 && in.speeds.front() == 0.0F;
        const std::array<std::int32_t, 1> speedCount{still ? -1 : static_cast<std::int32_t>(in.speeds.size())};
        database::DACHIA("FORWARD SPEED", 1, speedCount, directory, st);
        // The file's date lines and the first four of its text lines.
        std::vector<std::string> texts = FileTextLines("TEXT", 15);
        if (texts.size() > 4) texts.resize(4);
        if (!WriteBodyRecord(in, par, FileTextLines("DATE", 4), texts))
            return Refuse("Cannot store the body record BOD", status);

        // Wave headings, ascending, into the common directory.
        int nh = 0, hs = 0;
        std::vector<int> headingIndex;
        std::vector<float> headings;
        RSWDRL("HEAD", kMostHeadings, nh, headingIndex, headings, hs);
        if (hs == 1) return Refuse("More than 360 wave headings in the results reference records", status);
        if (hs < 0) return Refuse("Cannot read the results reference records WDRESREF", status);
        std::vector<int> order;
        RSSRTI(headings, nh, order);
        for (int k : order) {
            std::string text(72, ' '), statistics = "NONE";
            float probability = 0.0F;
            std::int32_t fs = 0;
            RSFWDA("PUT", headings[static_cast<std::size_t>(k - 1)] * 45.0F / 0.7853982F, text, probability, statistics,
                   fs);
        }
        // First-order results per forward speed and heading; their frequencies give the data set's
        // frequency range, so the spectra of every analysis are generated over the whole of them.
        std::set<std::string> created;
        float low = 1.0E8F, high = 0.0F;
        const float gravity = in.gravity;
        for (std::size_t s = 0; s < in.speeds.size(); ++s) {
            const float scale = std::sqrt(length * gravity);
            const float froude = scale > 0.0F ? in.speeds[s] / scale : 0.0F;
            std::map<int, ReferencePlace> places;
            for (int k : order) {
                const std::size_t h = static_cast<std::size_t>(k - 1);
                int nf = 0, fs = 0;
                std::vector<int> refs;
                std::vector<float> freqs;
                RSWDRP("HEAD", headingIndex[h], kMostFrequencies, nf, refs, freqs, fs);
                if (fs == 1) return Refuse("More than 201 frequencies for one wave heading", status);
                if (fs < 0) return Refuse("Cannot read the frequencies of a wave heading", status);
                std::vector<int> byFrequency;
                RSSRTI(freqs, nf, byFrequency);
                std::vector<int> r2;
                std::vector<float> f2;
                for (int i : byFrequency) {
                    r2.push_back(refs[static_cast<std::size_t>(i - 1)]);
                    f2.push_back(freqs[static_cast<std::size_t>(i - 1)]);
                }
                const float degrees = headings[h] * 45.0F / 0.7853982F;
                for (std::size_t i = 0; i < r2.size(); ++i) places[r2[i]] = {degrees, f2[i]};
                for (const float f : f2) {
                    if (!(f > 0.0F)) continue;
                    low = std::min(low, f);
                    high = std::max(high, f);
                }
                for (std::string_view group : {"W1EXFORC", "W1MOTION", "W2HDRIFT", "W2MDRIFT"}) {
                    if (ImportFixedGroup(*FindFixedGroup(group), in.speedReferences[s], r2, f2, degrees, froude,
                                         created) != 0)
                        return Refuse("Cannot transfer the body's first-order results", status);
                }
            }
            if (ImportPointGroups(in.speedReferences[s], places, froude, in.fluidKinematics, created) != 0)
                return Refuse("Cannot transfer the body's section, panel and relative-motion results", status);
        }
        // Second-order results per forward speed widen the range.
        for (std::size_t s = 0; s < in.speeds.size(); ++s) {
            const float scale = std::sqrt(length * gravity);
            const float froude = scale > 0.0F ? in.speeds[s] / scale : 0.0F;
            std::int32_t ss = 0;
            RS2IMP(froude, in.speedReferences[s], low, high, ss);
            if (ss != 0) return Refuse("Cannot transfer the body's second-order results", status);
        }
        if (high > low) {
            const std::array<float, 1> lower{low}, upper{high};
            database::DACHRA("LOWER FREQ", 1, lower, directory, st);
            database::DACHRA("UPPER FREQ", 1, upper, directory, st);
        }
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
