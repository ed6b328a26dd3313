/*
 * Turns one USE record of a run into labels and a verdict colour and has the element, and its
 * hotspot if there is one, drawn with them. KBRDSP leads: it reads the record, fills the shared
 * run state, gets a row of values per check point from KBRROW, maps check points to nodes with
 * LabelNode, lets the larger usage factor win at a shared node, and calls DSPHOT and KBPELE. What
 * is costly or should happen once, such as field lookups, the run's environment and notices, is
 * remembered between calls in one static Kept, which the first record of a display resets in part.
 */
#include "application/display/results_on_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "application/display/element_result_drawing.h"
#include "application/prints/print_records.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "graphics/drawing/drawing.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

namespace ft = kalbro::fatigue;
namespace dw = kalbro::graphics::drawing;

// Maps the check points of an element type to its local nodes. Point p, counted from 1, stands at
// nodes[p - 1]; entries from `count` on are not used.
struct NodeTable {
    std::int32_t type;
    std::array<std::int32_t, 8> nodes;
    std::int32_t count;
};
// Point 4 of type 20 is labelled at node 5. A node may occur twice in a row of the table: points 1
// and 5 of type 24 both lead to node 1, and ChooseCheckPointValue decides between them.
constexpr NodeTable kNodeTables[] = {
    {20, {1, 3, 7, 5, 13, 15, 19, 17}, 8}, {21, {3, 4, 2, 1, 7, 8, 6, 5}, 8},
    {24, {1, 2, 4, 3, 1, 2, 4, 3}, 8},     {25, {1, 2, 3, 1, 2, 3}, 6},
    {26, {1, 2, 3, 1, 2, 3}, 6},           {28, {1, 3, 7, 5, 1, 3, 7, 5}, 8},
    {30, {1, 3, 5, 10, 12, 14}, 6},        {31, {1, 3, 5, 10}, 4},
    {32, {1, 2, 3, 4, 5, 6}, 6},           {33, {1, 2, 3, 4}, 4},
};

const NodeTable* TableOf(std::int32_t type) {
    for (const NodeTable& t : kNodeTables)
        if (t.type == type) return &t;
    return nullptr;
}

struct Fields {
    prints::FieldRef fcp, mem, pos, hot, rea, srf, scf, thc, hotNme, memNam, memTyp, runCod, runDfl, runIrz, runLrs;
    std::int32_t directory = -1;
};

// Memory between calls of KBRDSP. The value -1 means that nothing is remembered yet, so the first
// comparison with a run record or a size fails and the work is done.
struct Kept {
    Fields fields;
    bool noticeGiven = false;
    std::int32_t workSize = -1;
    std::int32_t environmentRun = -1;
    std::int32_t partResultsRun = -1;
};

Kept& K() {
    static Kept k;
    return k;
}

const Fields& Resolved() {
    Fields& f = K().fields;
    std::int32_t dir = 0;
    database::GETDIR(dir);
    // Field references are looked up anew when GETDIR reports another directory, or while USE.FCP
    // is still unknown; that one field stands for the whole set. Otherwise the kept ones are
    // returned, which spares fifteen lookups per record.
    if (f.directory != dir || !f.fcp.Known()) {
        f.fcp = prints::Field("USE.FCP");
        f.mem = prints::Field("USE.MEM");
        f.pos = prints::Field("USE.POS");
        f.hot = prints::Field("USE.HOT");
        f.rea = prints::Field("USE.REA");
        f.srf = prints::Field("USE.SRF");
        f.scf = prints::Field("USE.SCF");
        f.thc = prints::Field("USE.THC");
        f.hotNme = prints::Field("HOT.NME");
        f.memNam = prints::Field("MEM.NAM");
        f.memTyp = prints::Field("MEM.TYP");
        f.runCod = prints::Field("RUN.COD");
        f.runDfl = prints::Field("RUN.DFL");
        f.runIrz = prints::Field("RUN.IRZ");
        f.runLrs = prints::Field("RUN.LRS");
        f.directory = dir;
    }
    return f;
}

// The label text of an entry from its value: blank when the range dropped it.
void WriteLabelText(ResultLabel& e) {
    if (e.shown)
        e.text = support::PadBlank(LabelText(e.value), 72);
    else
        e.text.assign(72, ' ');
}

// The value labelled on an entry, filtered by the range.
void LabelEntry(ResultLabel& e, float v, std::string_view range, float bound, float upper) {
    e.value = v;
    e.shown = InResultRange(range, v, bound, upper);
    WriteLabelText(e);
}

// The choice of TakeCheckPointValue without the label text: true when the entry took the value
// (its text is then to be written anew).
bool ChooseCheckPointValue(ResultLabel& entry, float v, float usage, std::string_view range, float bound, float upper) {
    // A node shared by two check points shows the one with the larger usage factor, and keeps
    // that usage factor for the next comparison; a label the range dropped is taken anew.
    if (entry.shown && usage <= entry.usage) return false;
    // From here the entry changes even if the range then drops the value: true is returned so that
    // the old text is replaced by blanks. With usage 0.4 shown, a point with 0.7 takes over, and a
    // second one with 0.7 does not.
    entry.usage = usage;
    entry.value = v;
    entry.shown = InResultRange(range, v, bound, upper);
    return true;
}

// An index past the end of the work array reads as 0, so arrays shorter than the check points need
// do no harm here.
float Work(ft::WorkArray array, std::size_t index) {
    const std::vector<float>& w = ft::RealWork(array);
    return index < w.size() ? w[index] : 0.0f;
}

// The run's environment for the part results: once per run of a display.
std::int32_t RestoreEnvironment(std::int32_t runRecord, std::string_view code) {
    Kept& k = K();
    // The run is remembered by its record address, but read by the current run name of the
    // application state, so the two must stand for the same run. It is noted after success alone;
    // a failed restore is tried again at the next record.
    if (k.environmentRun == runRecord) return 0;
    std::int32_t st = 0;
    ft::RunRecordFields fields;
    fields.name = ft::TheApplicationState().currentRunName;
    ft::KBRUNR("GET", fields, st);
    if (st != 0) return st;
    if (code == "STOCHASTIC") {
        ft::KBGENV("GET", false, st);
    } else {
        std::int32_t directions = 0;
        ft::WVDETF(directions, st);
    }
    if (st == 0) k.environmentRun = runRecord;
    return st;
}

// The address when it is a record of the HOT table, else 0.
std::int32_t HotspotRecord(const Fields& f, std::int32_t address) {
    if (address <= 0 || !f.hotNme.Known() || !database::DSRECQ(address, f.hotNme.table)) return 0;
    return address;
}

}  // namespace

bool InResultRange(std::string_view range, float v, float bound, float upper) {
    // Five characters tell the kinds apart, which is why BETWEEN is compared as BETWE. Limits are
    // inclusive, and an unknown kind lets each value through.
    const std::string_view r = range.substr(0, std::min<std::size_t>(5, range.size()));
    if (r == "ABOVE") return v >= bound;
    if (r == "BELOW") return v <= bound;
    if (r == "BETWE") return v >= bound && v <= upper;
    return true;
}

// Failure goes before the range. For code 2, with design life 20 and range BELOW 50, a life of 15
// is RED, 35 is YELLOW and 80 is GREEN. For the other codes the record's own v0 decides on
// failure, from 1.0 in size, while `running` decides between YELLOW and GREEN.
std::string ResultColour(std::int32_t parameterCode, float v0, float running, float designLife, std::string_view range,
                         float bound, float upper) {
    const std::string_view r = range.substr(0, std::min<std::size_t>(5, range.size()));
    const bool passes = r == "ABOVE"   ? running >= bound
                        : r == "BELOW" ? running <= bound
                                       : (running >= bound && running <= upper);
    const bool failed = parameterCode == 2 ? designLife >= std::fabs(running) : std::fabs(v0) >= 1.0f;
    return failed ? "RED" : passes ? "YELLOW" : "GREEN";
}

void TakeCheckPointValue(ResultLabel& entry, float v, float usage, std::string_view range, float bound, float upper) {
    if (ChooseCheckPointValue(entry, v, usage, range, bound, upper)) WriteLabelText(entry);
}

// Returns 0 for a type without a table or a point outside it; node numbers begin at 1, so callers
// can take 0 as no node.
std::int32_t LabelNode(std::int32_t type, std::int32_t point) {
    const NodeTable* t = TableOf(type);
    if (t == nullptr || point < 1 || point > t->count) return 0;
    return t->nodes[static_cast<std::size_t>(point - 1)];
}

std::string LabelText(float v) {
    std::string field(16, ' ');
    int used = 0;
    // The format is chosen from the value as it is written: a value that rounds up to the next
    // decade at the format's decimals takes the next decade's format.
    auto rounded = [](float x, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return std::round(static_cast<double>(x) * scale) / scale;
    };
    // The three fixed formats are four characters wide. 9.994 rounds to 9.99 and takes F4.2; 9.996
    // rounds to 10.00 and so moves on to F4.1. Values of 1.0 or less, negative ones included, and
    // those from 999.5 up use the Pretty format.
    if (v > 1.0f && rounded(v, 2) < 10.0) {
        support::TXFMTR(v, "Left", "(F4.2)", 2, field, 4, used);
    } else if (v > 1.0f && rounded(v, 1) < 100.0) {
        support::TXFMTR(v, "Left", "(F4.1)", 2, field, 4, used);
    } else if (v > 1.0f && rounded(v, 0) < 1000.0) {
        support::TXFMTR(v, "Left", "(F4.0)", 2, field, 4, used);
    } else {
        support::TXFMTR(v, "Left", "Pretty", 2, field, 16, used);
    }
    return support::PadBlank(support::TrimBlank(field), 16);
}

// Fills one row per check point, with the value of parameter code c at index c - 1, so code 2, the
// life, is row[1]. Indices not set here stay 0. The run state must already hold the run's record
// address and the check-point count.
void KBRROW(std::span<const float> thicknessFactors, std::span<const float, 3> kFactors,
            std::span<std::array<float, 30>> rows, std::int32_t& status) {
    status = 0;
    const ft::RunState& rs = ft::TheRunState();
    const float dfl = prints::GetReal(Resolved().runDfl, rs.RunRecordAddress);
    float safety = 1.0f;
    database::DAGERC("DEFAULT FATIGUE SF", safety);
    // The design life is multiplied by the default safety factor; a product below 1.0e-5 is
    // replaced by the plain design life.
    float a = dfl * safety;
    if (a < 1.0e-5f) a = dfl;
    // Rows past the check-point count are left as the caller made them, and a negative count works
    // as 0.
    const std::size_t n = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(std::max(rs.CheckPointCount, 0)));
    for (std::size_t p = 0; p < n; ++p) {
        std::array<float, 30>& row = rows[p];
        row.fill(0.0f);
        // The floor keeps the division for the life finite: with a = 20, damage 0.5 gives 40, and
        // damage 0 counts as 1.0e-10 and gives 2.0e11.
        const float uf = std::max(Work(ft::WorkArray::PointDamage, p), 1.0e-10f);
        row[0] = uf;
        row[1] = a / uf;
        row[5] = kFactors[0];
        row[6] = kFactors[1];
        row[7] = kFactors[2];
        // The parameters lie three to a point: the point with p = 2 reads indices 6, 7 and 8.
        row[11] = Work(ft::WorkArray::WeibullParams, 3 * p);
        row[12] = Work(ft::WorkArray::WeibullParams, 3 * p + 1);
        row[13] = Work(ft::WorkArray::WeibullParams, 3 * p + 2);
        row[14] = p < thicknessFactors.size() ? thicknessFactors[p] : 1.0f;
        row[16] = Work(ft::WorkArray::PointCycles, p);
    }
}

// With a parameter code above 0 the labels come from the check-point rows; with 0 the one value
// stored in the record is labelled. The first way can turn into the second when the run kept no
// part results. Several returns leave status 0 without drawing, so that the walk in KBPCCR goes on
// to the next record.
void KBRDSP(std::int32_t counter, std::int32_t useRecord, std::int32_t runRecord, std::int32_t parameterCode,
            std::span<const bool, 2> labelOptions, bool nodeNumbers, bool, bool, std::string_view rangeText,
            float upper, float bound, std::int32_t shapeCode, std::int32_t& status) {
    status = 0;
    ResultLabels labels{};
    if (useRecord == -1) {
        status = -1;
        return;
    }
    const Fields& f = Resolved();
    Kept& k = K();
    // A new display restores the environment again and may repeat the part-results message; the
    // notice on element types is not reset here.
    if (counter == 1) {
        k.environmentRun = -1;
        k.partResultsRun = -1;
    }
    const std::string fcp(support::TrimBlank(prints::GetText(f.fcp, useRecord, 15)));
    const std::string memberName = prints::GetText(f.mem, useRecord, 8);
    const std::int32_t position = prints::GetInt(f.pos, useRecord);
    const float v0 = prints::GetReal(f.rea, useRecord);
    const std::vector<float> scf = prints::GetReals(f.scf, useRecord, 3);
    const std::array<float, 3> kFactors = {scf.size() > 0 ? scf[0] : 0.0f, scf.size() > 1 ? scf[1] : 0.0f,
                                           scf.size() > 2 ? scf[2] : 0.0f};
    // The hotspot address of the record is used only when it names a record of the HOT table.
    const std::int32_t hot = HotspotRecord(f, prints::GetInt(f.hot, useRecord));
    std::string hotName(15, ' ');
    if (hot > 0) hotName = prints::GetText(f.hotNme, hot, 15);
    const std::int32_t member = prints::FindKey(f.memNam, memberName);
    const std::int32_t type = prints::GetInt(f.memTyp, member);
    const bool hotspotRecord = fcp == "HOTSPOTS";

    // The run state is shared with the fatigue routines and has to be filled before they are
    // called; KBRROW, for one, takes the run's record address from it.
    ft::RunState& rs = ft::TheRunState();
    rs.RunRecordAddress = runRecord;
    const std::string_view trimmedMember = support::TrimBlank(memberName);
    int numberStatus = 0;
    rs.ObjectNumber = support::TXREAI(trimmedMember, numberStatus);
    if (hotspotRecord) {
        rs.ObjectRecord = hot;
        rs.HotspotName = support::PadBlank(support::TrimBlank(hotName), 15);
        rs.HotspotSelector = std::max(position, 1);
    } else {
        rs.ObjectRecord = member;
    }
    // A member name that is no whole number gives element number 0; the record is drawn and the
    // walk goes on.
    if (numberStatus != 0) rs.ObjectNumber = 0;

    float dfl = 0.0f;
    float running = v0;
    if (parameterCode > 0) {
        const std::string code(support::TrimBlank(prints::GetText(f.runCod, runRecord, 20)));
        dfl = prints::GetReal(f.runDfl, runRecord);
        if (code != "STOCHASTIC" && code != "SBM_DETERMINISTIC" && code != "WAVE DETERMINISTIC") {
            support::MSGPUT("Cannot perform display of fatigue results");
            support::MSGADD(1, "since fatigue check type has been set to");
            support::MSGADD(1, support::PadBlank(code, 20));
            support::MSGUSE(2);
            status = -1;
            return;
        }
        std::int32_t st = RestoreEnvironment(runRecord, code);
        if (st != 0) {
            status = st;
            return;
        }
        // The check-point layout of the element.
        std::int32_t face = 0, elementPoints = 0, points = 0;
        std::array<std::int32_t, 8> list{};
        // A type without a node table is passed over with status 0. The message appears for the
        // first such element and then not again until ResetResultsOnModel.
        if (!hotspotRecord && TableOf(type) == nullptr) {
            if (!k.noticeGiven) {
                k.noticeGiven = true;
                std::int32_t positions = 0, memberType = 0;
                std::array<std::int32_t, 10> elements{};
                ft::KBMCON(member, positions, memberType, elements);
                support::MSGPUT("Element type is not available for");
                support::MSGADD(1, "display in KALBRO.");
                support::MSGPUT("         Element number:$$$$$$   Element type: $$$");
                support::MSGIIN(elements[0]);
                support::MSGIIN(type);
                support::MSGUSE(0);
            }
            return;
        }
        // A hotspot is drawn from its record at position 1 or below; its records at higher
        // positions would draw the same hotspot again.
        if (hotspotRecord && position > 1) return;
        if (hotspotRecord) {
            points = 1;
        } else {
            ft::KBCPLY(fcp, type, face, rs.CheckSide, elementPoints, points, list);
            // `list` and the node tables hold eight points at most, so the count is kept within 0
            // to 8.
            points = std::clamp(points, 0, 8);
            std::int32_t family = 0, fs = 0;
            support::ELTKND(type, family, fs);
            // For family 2 these two positions use the first half of the points: 8 become 4.
            if ((fcp == "MID-PLAN" || fcp == "MEMBRANE") && family == 2) points /= 2;
        }
        rs.CheckPointCount = points;
        st = 0;
        const std::int32_t size = points;
        // The work arrays follow the number of check points, so they are set up at the first
        // record and when the number changes. CheckPointCount is stored before this, and the new
        // size is noted once both calls have succeeded.
        if (counter == 1 || size != k.workSize) {
            ft::KBALL2(st);
            if (st == 0) ft::KBALL4(st);
            if (st != 0) {
                status = st;
                return;
            }
            k.workSize = size;
        }
        const std::vector<std::int32_t> lrs = prints::GetInts(f.runLrs, runRecord, 16);
        // The tenth number of RUN.LRS with the value 1 means that part results were not saved; a
        // shorter list counts as saved.
        const bool partResultsSaved = !(lrs.size() >= 10 && lrs[9] == 1);
        const bool needsPartResults = parameterCode == 1 || parameterCode == 2 || parameterCode == 12 ||
                                      parameterCode == 13 || parameterCode == 14 || parameterCode == 17;
        if (needsPartResults && !partResultsSaved) {
            // The run kept no part results: what the record holds is its largest usage factor.
            if (k.partResultsRun != runRecord) {
                k.partResultsRun = runRecord;
                support::MSGPUT("Part results of run");
                support::MSGADD(1, support::TrimBlank(ft::TheApplicationState().currentRunName));
                support::MSGADD(1, "were not saved: only Max Usage Factor can be displayed.");
                support::MSGUSE(1);
            }
            // The code is changed for the rest of the call: the block for code 0 below now makes
            // the label, and rank and colour follow that code too.
            parameterCode = 0;
        } else {
            if (needsPartResults) {
                std::int32_t gs = 0;
                ft::KBDSPD("GET", gs);
            }
            // The thickness-correction factors the run kept per position of the record.
            std::vector<float> thickness = prints::GetReals(f.thc, useRecord, 10);
            // Positions for which the record holds no factor get 1, as do zero, negative and NaN
            // factors in the loop below; the negated test is what catches NaN.
            thickness.resize(static_cast<std::size_t>(std::max(points, 1)), 1.0f);
            for (float& t : thickness)
                if (!(t > 0.0f)) t = 1.0f;
            std::vector<std::array<float, 30>> rows(static_cast<std::size_t>(std::max(points, 1)));
            KBRROW(thickness, kFactors, rows, st);
            // The label texts are written once the check points have chosen their values.
            std::array<bool, 21> taken{};
            for (std::int32_t p = 1; p <= points; ++p) {
                const std::array<float, 30>& row = rows[static_cast<std::size_t>(p - 1)];
                float v = row[static_cast<std::size_t>(parameterCode - 1)];
                const float u = row[0];
                if (parameterCode == 2) v = std::min(v, dfl / 1.0e-20f);
                // `running` becomes the worst value of the element for the colour: the largest for
                // code 1, the smallest for code 2. For other codes it stays the value of the first
                // check point.
                if (p == 1) {
                    running = v;
                } else if (parameterCode == 1) {
                    running = std::max(running, v);
                } else if (parameterCode == 2) {
                    running = std::min(running, v);
                }
                // `e` counts entries from 1, and entry 1 is the element itself. Node 5 gives e = 6
                // and labels[5]; a point without a node gives e = 1 and is skipped by the next
                // line.
                const std::int32_t e = hotspotRecord ? p + 1 : LabelNode(type, p) + 1;
                if (e < 2 || e > 21) continue;
                if (ChooseCheckPointValue(labels[static_cast<std::size_t>(e - 1)], v, u, rangeText, bound, upper))
                    taken[static_cast<std::size_t>(e - 1)] = true;
            }
            for (std::size_t e = 0; e < taken.size(); ++e)
                if (taken[e]) WriteLabelText(labels[e]);
        }
    }
    if (parameterCode == 0) {
        running = v0;
        if (hotspotRecord && position > 1) return;
        // For these four types the stored position is looked up in the layout's list, and its
        // place there is the check point: a match at list[2] gives q = 3. Without a match q stays
        // the position.
        std::int32_t q = position;
        if (!hotspotRecord && (type == 24 || type == 25 || type == 30 || type == 32)) {
            std::int32_t face = 0, elementPoints = 0, points = 0;
            std::array<std::int32_t, 8> list{};
            ft::KBCPLY(fcp, type, face, rs.CheckSide, elementPoints, points, list);
            for (std::int32_t i = 0; i < std::clamp(points, 0, 8); ++i)
                if (list[static_cast<std::size_t>(i)] == position) {
                    q = i + 1;
                    break;
                }
        }
        const std::int32_t node = hotspotRecord ? q : LabelNode(type, q);
        if (hotspotRecord || node > 0) {
            const std::int32_t e = node + 1;
            if (e >= 2 && e <= 21) LabelEntry(labels[static_cast<std::size_t>(e - 1)], v0, rangeText, bound, upper);
        } else {
            // Without a node the value is labelled on the element itself. The range is tested on
            // its size, so -120 passes ABOVE 0.8, and an unknown range kind shows nothing.
            const float a = std::fabs(v0);
            const std::string_view r = rangeText.substr(0, std::min<std::size_t>(5, rangeText.size()));
            const bool pass = r == "ABOVE"   ? a >= bound
                              : r == "BETWE" ? (a >= bound && a <= upper)
                              : r == "BELOW" ? a <= bound
                                             : false;
            if (pass) {
                ResultLabel& entry = labels[0];
                std::string text;
                if (v0 <= -99.0f) {
                    text = " Euler";
                } else {
                    text = std::string(support::TrimBlank(LabelText(v0)));
                }
                entry.text = support::PadBlank(text, 72);
                entry.value = v0;
                entry.shown = true;
            }
        }
    }
    // The labels are placed by rank: the worst value first (the shortest life, else the largest).
    for (ResultLabel& entry : labels) entry.rank = parameterCode == 2 ? -entry.value : entry.value;
    // True when the value belongs to the element as a whole and not to one of its nodes or a
    // hotspot.
    const bool onElement = parameterCode == 0 && !hotspotRecord && LabelNode(type, position) == 0;
    if (!onElement) {
        // Values at nodes or hotspots are drawn with DWOSLP at 0.8; the end of the function sets
        // it to 1 again.
        float at = 0.8f;
        dw::DWOSLP("PUT", at);
    }
    std::string colour = ResultColour(parameterCode, v0, running, dfl, rangeText, bound, upper);
    if (hot > 0) {
        // DWOSRK is 1 while the hotspot is drawn, and its former value is put back before the
        // element's turn.
        float kept = 1.0f, one = 1.0f;
        dw::DWOSRK("GET", kept);
        dw::DWOSRK("PUT", one);
        std::int32_t hs = 0;
        DSPHOT(hot, labelOptions, nodeNumbers, labels, colour, shapeCode, hs);
        // The hotspot's value sits in labels[1], which KBPELE would take for node 1 of the
        // element, so both entries are hidden once DSPHOT has used them.
        labels[0].shown = false;
        labels[1].shown = false;
        dw::DWOSRK("PUT", kept);
    }
    // The verdict colour has gone to the hotspot's lines; the element around it is drawn in a
    // colour without a verdict.
    if (hotspotRecord) colour = "ANTI-BACKGROUND";
    std::int32_t ps = 0;
    KBPELE(member, 1, labelOptions, nodeNumbers, labels, colour, shapeCode, ps);
    float one = 1.0f;
    dw::DWOSLP("PUT", one);
}

// Back to the start values: fields are looked up again, the environment is restored again and both
// notices can appear once more.
void ResetResultsOnModel() { K() = Kept{}; }

}  // namespace kalbro::application
