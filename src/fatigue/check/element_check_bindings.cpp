// The default binding of the element check: the engine of the loop and the services of the
// driver bound to the real routines of the geometry, spectral and result folders.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/progress_monitor.h"
#include "fatigue/check/stored_value_checks.h"
#include "fatigue/check/time_history_dump_files.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/element_transfer_functions.h"
#include "fatigue/spectral/hotspot_transfer_functions.h"
#include "fatigue/spectral/long_term/long_term_distribution.h"
#include "support/text_handling.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
#include "fatigue/spectral/response_spectra.h"
#include "fatigue/spectral/short_term_damage.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/spectral/static_stresses.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kalbro::fatigue {

namespace db = database;

namespace {

// Built from the default table on first use, so a test may set its engine before or after the
// first read. SetElementCheckEngine assigns over the whole table and fills no gaps: an entry that
// is null in the new table stays null.
ElementCheckEngine& InstalledEngine() {
    static ElementCheckEngine engine = DefaultElementCheckEngine();
    return engine;
}

// ---- The engine -------------------------------------------------------------------------------

void Layout(std::string_view kind, std::int32_t type, std::int32_t& layout, std::string_view side,
            std::int32_t& elementPoints, std::int32_t& checkPoints, std::span<std::int32_t, 8> list) {
    KBCPLY(kind, type, layout, side, elementPoints, checkPoints, list);
}

// What the engine's routines of one run and one element share: the long-term static stresses
// and the principal directions of the element, the moment weights of the run, the rainflow
// switch of the last response spectra and the forward-speed warning.
struct EngineWords {
    // Six values for each of ten points. StaticStresses passes this array to KBSTAR and
    // TransferFunctions hands it on to KBSTOM, so the static stresses of an element must be formed
    // before its transfer functions.
    std::array<float, 6 * 10> longTermStatic{};
    // Starts as the identity, which leaves static stresses unrotated. The element and the hotspot
    // transfer functions both overwrite it, and the sea-state moments that follow read it, so it
    // belongs to whichever object was transferred last.
    std::array<double, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
    MomentWeights weights;
    bool weightsPrepared = false;
    bool rainflow = false;
    bool speedWarningGiven = false;
    // The response spectrum work array holds zeros only since the last sea-state moments that
    // cleared it without summing a spectrum into it.
    bool spectrumCleared = false;
    // The work tables of the spectral routines, taken when the response spectra of a position
    // are formed (the work arrays stay where they are until the next element's transfer
    // functions).
    SpectralWork work;
    // While false, SeaStateMomentsWork fetches the work tables itself instead of using the held
    // ones.
    bool workHeld = false;
};
EngineWords& Words() {
    static EngineWords words;
    return words;
}

// Must run before the first response spectra of a run, because the weights depend on the run
// environment. A nonzero answer from PrepareMomentWeights is not reported as an error:
// weightsPrepared stays false and ResponseSpectra then passes a null pointer in place of the
// weights.
void RunStart() {
    EngineWords& w = Words();
    w.spectrumCleared = false;
    w.workHeld = false;
    w.weightsPrepared = PrepareMomentWeights(TheRunEnvironment(), w.weights) == 0;
}

// The -1 stands where HotspotStaticStresses passes its hotspot record, so it marks a call for
// element points. The long-term stresses go into the shared words and not back to the caller.
void StaticStresses(const ElementTransferRequest& r, std::span<float> statics, std::int32_t& status) {
    std::int32_t type = r.elementType, face = r.layout;
    const std::array<float, 3> scf = r.kFactors;
    KBSTAR(r.element, type, r.elementPoints, r.family, -1, face, scf, r.points, statics, Words().longTermStatic,
           status);
}

// The component codes of the run's long-term components, in list order.
std::vector<std::int32_t> ComponentCodes() {
    const RunState& run = TheRunState();
    std::vector<std::int32_t> codes;
    // The clamp bounds the walk to ten names, so a count of 12 gives ten codes and a negative
    // count gives an empty list.
    for (std::int32_t k = 0; k < std::clamp(run.LongTermComponentCount, 0, 10); ++k) {
        std::int32_t code = 0;
        for (const LongTermComponentCode& c : kLongTermComponentCodes)
            if (run.ComponentNames[static_cast<std::size_t>(k)].substr(0, 3) == c.code) code = c.number;
        // A name whose first three characters match no table entry still adds a 0, which keeps the
        // code at index k in step with the run's component name at index k.
        codes.push_back(code);
    }
    return codes;
}

// The extents are read at the call, so a table has to be built after its work array has been given
// its size. A third extent of 0 is raised to 1, so the table has at least one layer.
TransferTable Table(WorkArray array, std::int32_t components) {
    const auto e = WorkExtents(array);
    return {RealWork(array), static_cast<std::int32_t>(e[0]), static_cast<std::int32_t>(e[1]),
            static_cast<std::int32_t>(std::max<std::int64_t>(e[2], 1)), components};
}

// The result cases of the run, read once for its elements.
ResultCaseTable& RunResultCases() {
    // UsageStart replaces this with an empty table. Without that, the elements of a new run would
    // meet the cases of the run before.
    static ResultCaseTable table;
    return table;
}

void TransferFunctions(const ElementTransferRequest& r, std::int32_t& status) {
    const RunEnvironment& env = TheRunEnvironment();
    ReadResultCases(env.resultCases, RunResultCases());
    const std::vector<std::int32_t> codes = ComponentCodes();
    const TransferContext context{TheCheckLoopState(),
                                  env.dimensions[kEnvDirections],
                                  env.dimensions[kEnvFrequencies],
                                  env.probabilities,
                                  env.resultCases,
                                  TheApplicationState().weldNormalLines,
                                  codes};
    ElementTransferCall call;
    call.element = r.element;
    call.element_type = r.elementType;
    call.element_points = r.elementPoints;
    call.kind = r.kind;
    call.check_face = r.layout;
    call.first_component = r.firstComponent;
    call.last_component = r.lastComponent;
    // The number of check positions comes from the point list and is separate from element_points,
    // the number of points the element itself has.
    call.check_points = static_cast<std::int32_t>(r.points.size());
    call.point_list = r.points;
    call.family = r.family;
    call.short_crested = r.crossDirection;
    call.grid = StandardPhaseGrid();
    call.member_name = r.memberName;
    call.scf = r.kFactors;
    call.long_term_static = Words().longTermStatic;
    call.scaling = r.scaling;
    // The fourth extent of the component array tells KBSTOM how many components the table holds,
    // whereas the table of the total response is passed as a single component.
    const auto ce = WorkExtents(WorkArray::ComponentTransfer);
    KBSTOM(context, call, Table(WorkArray::SPMResults, 1),
           Table(WorkArray::ComponentTransfer, static_cast<std::int32_t>(ce[3])), &RunResultCases());
    status = call.status;
    // The directions are taken over whatever the status is, so they mean something only when the
    // call succeeded. The two flags below are dropped because the tables and the spectrum state
    // held so far belong to the previous element.
    Words().rotation = call.principal_directions;
    Words().spectrumCleared = false;
    Words().workHeld = false;
}

void ResponseSpectra(std::int32_t component, std::int32_t position, bool crossDirection, bool rainflow,
                     std::int32_t& status) {
    EngineWords& w = Words();
    // Only component 0 sets the switch. The spectra of a long-term component may be formed in
    // between with another rainflow argument, and the moments of component 0 must still know
    // whether their spectrum is to be summed.
    if (component == 0) w.rainflow = rainflow;
    w.spectrumCleared = false;
    const ApplicationState& app = TheApplicationState();
    const auto ce = WorkExtents(WorkArray::ComponentTransfer);
    const ResponseSpectraRun run{TheRunEnvironment(),
                                 Table(WorkArray::SPMResults, 1),
                                 Table(WorkArray::ComponentTransfer, static_cast<std::int32_t>(ce[3])),
                                 app.codeFourDiffers,
                                 app.codeFourValues,
                                 w.weightsPrepared ? &w.weights : nullptr,
                                 SpectralWorkArrays()};
    // Holding the tables spares the moments of each sea state a new lookup. This is also why the
    // spectra of a position are formed before its moments.
    w.work = run.work;
    w.workHeld = true;
    const ResponseSpectraInput in{component, position, crossDirection, rainflow};
    ResponseSpectraOutput out;
    // The flag goes in and comes back out, so a warning given at one position is known to KBRSPM
    // at the next one.
    out.speed_warning_given = w.speedWarningGiven;
    KBRSPM(run, in, out);
    w.speedWarningGiven = out.speed_warning_given;
    status = out.status;
}

// The work tables of the sea-state moments: those of the last response spectra, with the
// response spectrum left out once it holds zeros only (it need not be cleared again); whether
// that spectrum is all of its work array.
struct MomentsWork {
    SpectralWork work;
    bool cleared = false, wholeArray = false;
};
// The argument tells whether the coming call will sum a directional spectrum. If it will, the
// spectrum array is passed in full even when it holds zeros, since there must be room to sum into.
MomentsWork SeaStateMomentsWork(bool summed) {
    const EngineWords& w = Words();
    MomentsWork m{w.workHeld ? w.work : SpectralWorkArrays()};
    m.cleared = !summed && w.spectrumCleared;
    if (m.cleared) m.work.spectrum = {};
    const std::size_t gridPoints =
        static_cast<std::size_t>(std::max(TheRunEnvironment().dimensions[kEnvGridPoints], 0));
    // Tells whether clearing as many entries as the grid has points reaches the whole spectrum.
    // With 400 grid points, a spectrum of 400 entries qualifies, while one of 500 would keep 100
    // old entries. A spectrum left out above has size 0 and qualifies as well.
    m.wholeArray = m.work.spectrum.size() <= gridPoints;
    return m;
}

// The static stress takes part only when its flag is set and StaticMethod is 0. The two limits are
// passed in either case.
DirectionalMomentsRun SeaStateMomentsRun(const SpectralWork& work, bool summed) {
    const RunState& rs = TheRunState();
    return {TheRunEnvironment(),
            rs.StaticStressFlag && rs.StaticMethod == 0,
            rs.StaticLimitCompression,
            rs.StaticLimitTension,
            summed,
            work};
}

void TakeMoments(const DirectionalMomentsOutput& out, bool cleared, SeaStateMoments& moments) {
    moments.direction = out.direction_number;
    moments.m0 = out.m0;
    moments.m1 = out.m1;
    moments.m2 = out.m2;
    moments.m4 = out.m4;
    moments.scale = out.scaling;
    moments.status = out.status;
    moments.spectrumCleared = cleared;
}

void SeaStateMomentsOf(std::int32_t component, std::int32_t position, std::int32_t seaState,
                       std::span<const float> thicknessFactors, std::span<const float, 6> statics,
                       SeaStateMoments& moments) {
    EngineWords& w = Words();
    // The directional spectrum is needed only to simulate a series for rainflow counting, and that
    // is done for component 0 alone. Other calls need just the moments.
    const bool summed = w.rainflow && component == 0;
    const MomentsWork m = SeaStateMomentsWork(summed);
    const DirectionalMomentsRun run = SeaStateMomentsRun(m.work, summed);
    const DirectionalMomentsInput in{component, position, seaState, 0, thicknessFactors, statics, w.rotation};
    DirectionalMomentsOutput out;
    KBMDIR(run, in, out);
    // Has to be settled before TakeMoments, which passes it on to the caller. Without rainflow and
    // with a spectrum no longer than the grid, the first sea state clears the array and sets the
    // flag. The second one then finds it set and runs with the spectrum left out. A summing call
    // resets the flag.
    w.spectrumCleared = !summed && (m.cleared || m.wholeArray);
    TakeMoments(out, w.spectrumCleared, moments);
}

// The batch form of SeaStateMomentsOf for consecutive sea states. It answers false before anything
// is computed, so the caller can fall back to single calls with the shared state untouched. An
// empty batch counts as done.
bool SeaStateMomentsTogether(std::int32_t component, std::int32_t position, std::int32_t first,
                             std::span<const float> thicknessFactors, std::span<const float, 6> statics,
                             std::span<SeaStateMoments> moments) {
    EngineWords& w = Words();
    if (moments.empty()) return true;
    // With rainflow counting each sea state needs its own spectrum in the one shared work array,
    // and a batch would leave no chance to use them in turn.
    if (w.rainflow && component == 0) return false;
    const MomentsWork m = SeaStateMomentsWork(false);
    // A spectrum longer than the grid is not all cleared: each sea state would scale what is left.
    if (!m.cleared && !m.wholeArray) return false;
    const DirectionalMomentsRun run = SeaStateMomentsRun(m.work, false);
    const DirectionalMomentsInput in{component, position, first, 0, thicknessFactors, statics, w.rotation};
    // Kept between calls so that its storage is reused. The results are copied out before the
    // function returns, so nothing refers to it afterwards.
    static std::vector<DirectionalMomentsOutput> outputs;
    outputs.resize(moments.size());
    KBMDIR(run, in, outputs);
    // The check above let through only a spectrum already cleared or one cleared over its full
    // length, so this is the value SeaStateMomentsOf would reach for a call without summing.
    w.spectrumCleared = true;
    for (std::size_t k = 0; k < moments.size(); ++k) TakeMoments(outputs[k], true, moments[k]);
    return true;
}

// The levels argument is there to match the engine's signature. It has no effect on the default
// result, here or in the batch form below.
float LargestStress(float m0, float m2, float probability, float life, std::int32_t /*levels*/) {
    return MostProbableLargestStress(m0, m2, probability, life);
}

void LargestStressTogether(std::span<const float> m0, std::span<const float> m2, std::span<const float> probability,
                           float life, std::int32_t /*levels*/, std::span<float> largest) {
    MostProbableLargestStresses(m0, m2, probability, life, largest);
}

// The first extent of the m0 array serves the m2 array too, so both must be laid out alike. The
// largest sea-state array brings its own extent. The three Weibull values are written straight
// into the caller's span.
void WeibullFit(std::int32_t position, float life, std::span<float, 3> weibull, std::int32_t& status) {
    const auto me = WorkExtents(WorkArray::MomentM0);
    const auto re = WorkExtents(WorkArray::MaxSeaState);
    const LongTermMoments moments{RealWork(WorkArray::MomentM0),    RealWork(WorkArray::MomentM2),
                                  static_cast<std::int32_t>(me[0]), IntegerWork(WorkArray::MaxSeaState),
                                  static_cast<std::int32_t>(re[0]), {}};
    KBLTWF(position, life, TheRunEnvironment(), moments, weibull[0], weibull[1], weibull[2], status);
}

// Reads the response spectrum directly from the work array, so it must follow the sea-state
// moments that summed the spectrum of this very sea state. Another moments call in between would
// replace the input.
void RainflowRate(std::span<const float, 10> parameters, std::int32_t seed, std::int32_t exponent, float timeStep,
                  std::span<float> series, float& rate, std::int32_t& status) {
    std::array<float, 9> segments{};
    std::int32_t count = 0;
    fd_snseg(parameters, segments, count);
    const RunEnvironment& env = TheRunEnvironment();
    const std::vector<float>& spectrum = RealWork(WorkArray::ResponseSpectrum);
    // The shorter of spectrum and grid sets the number of ordinates, so neither array is read past
    // its end. A spectrum of 500 entries on a grid of 400 uses 400.
    const std::int32_t m = static_cast<std::int32_t>(std::min(spectrum.size(), env.grid.size()));
    std::int32_t cycles = 0;
    std::array<float, 1> ranges{};
    fd_rfcdam(spectrum, env.grid, m, exponent, seed, timeStep, count, segments, 1.0f, rate, cycles, 0, ranges, series,
              status);
}

void StoreResults(std::int32_t& status) {
    KBDSPG("PUT", status);
    // The second store runs only after a clean first one, so the status returned is that of the
    // first failure.
    if (status == 0) KBDSLT("PUT", 0, status);
}

// ---- The hotspot engine -----------------------------------------------------------------------

// The field HOT.TRN, resolved once per run.
struct TransformationField {
    // Kept apart from the field number, so that a lookup that found no field is remembered too and
    // is not repeated for each hotspot.
    bool resolved = false;
    std::int32_t table = 0, field = 0;
};
TransformationField& TrnField() {
    static TransformationField f;
    return f;
}

// Forces a new lookup at the first hotspot of the run, so table and field numbers found during an
// earlier run are not reused.
void HotspotRunStart() { TrnField() = {}; }

std::int32_t HotspotTransformation(std::int32_t hotRecord) {
    TransformationField& f = TrnField();
    if (!f.resolved) {
        f.table = 0;
        f.field = db::LookUpFieldId("HOT.TRN", f.table);
        f.resolved = true;
    }
    std::int32_t value = 0;
    // A missing field or a record of 0 or below skips the read, and the answer is 0.
    if (f.field > 0 && hotRecord > 0) db::DSINT1(db::JGET, f.table, hotRecord, f.field, value);
    return value;
}

// A hotspot is handled as an element with one check point, number 1. Unlike the element routine,
// this one returns the long-term stresses to the caller, who passes them back in the request for
// the transfer functions.
void HotspotStaticStresses(const HotspotTransferRequest& r, std::span<float> statics, std::span<float> longTermStatics,
                           std::int32_t& status) {
    std::int32_t type = r.elementType, face = r.layout;
    const std::array<float, 3> scf = r.kFactors;
    const std::array<std::int32_t, 1> points{1};
    KBSTAR(r.element, type, 1, r.family, r.hotRecord, face, scf, points, statics, longTermStatics, status);
}

void HotspotExtrapolate(std::int32_t hotRecord, std::span<const float> atI, std::span<const float> atJ,
                        std::span<float> atH) {
    KBHSEX(hotRecord, static_cast<std::int32_t>(atH.size()), atI, atJ, atH);
}

void HotspotStaticComponents(std::span<const float> stresses) {
    std::int32_t status = 0;
    KBPPOS(stresses, status);
}

void HotspotTransferFunctions(const HotspotTransferRequest& r, std::int32_t& status) {
    const RunEnvironment& env = TheRunEnvironment();
    const std::vector<std::int32_t> codes = ComponentCodes();
    const TransferContext context{TheCheckLoopState(),
                                  env.dimensions[kEnvDirections],
                                  env.dimensions[kEnvFrequencies],
                                  env.probabilities,
                                  env.resultCases,
                                  TheApplicationState().weldNormalLines,
                                  codes};
    HotspotTransferCall call;
    call.element = r.element;
    call.element_type = r.elementType;
    call.hotspot_record = r.hotRecord;
    call.kind = r.kind;
    call.check_face = r.layout;
    call.first_component = r.firstComponent;
    call.last_component = r.lastComponent;
    call.short_crested = r.crossDirection;
    call.grid = StandardPhaseGrid();
    call.static_stresses = r.statics;
    call.scf = r.kFactors;
    call.long_term_static = r.longTermStatics;
    call.scaling = r.scaling;
    const auto ce = WorkExtents(WorkArray::ComponentTransfer);
    const auto he = WorkExtents(WorkArray::HotspotTransfer);
    const auto hc = WorkExtents(WorkArray::HotspotComponentTransfer);
    // The two hotspot tables are given one component each. The hotspot transfer table also has its
    // layer count fixed at 1, while that of the component table comes from its third extent.
    const HotspotTables tables{Table(WorkArray::SPMResults, 1),
                               Table(WorkArray::ComponentTransfer, static_cast<std::int32_t>(ce[3])),
                               TransferTable{RealWork(WorkArray::HotspotTransfer), static_cast<std::int32_t>(he[0]),
                                             static_cast<std::int32_t>(he[1]), 1, 1},
                               TransferTable{RealWork(WorkArray::HotspotComponentTransfer),
                                             static_cast<std::int32_t>(hc[0]), static_cast<std::int32_t>(hc[1]),
                                             static_cast<std::int32_t>(std::max<std::int64_t>(hc[2], 1)), 1}};
    KBSTOC(context, call, tables);
    status = call.status;
    // Stored where the element engine's sea-state moments look for them, so those moments can
    // serve a hotspot without knowing about it.
    Words().rotation = call.principal_directions;
    Words().spectrumCleared = false;
    Words().workHeld = false;
}

// ---- The driver's services --------------------------------------------------------------------

void Members(std::int32_t runRecord, std::vector<std::int32_t>& members) {
    // Cleared first, so that each early return below leaves an empty list and not the members of
    // another run.
    members.clear();
    std::int32_t table = 0, field = 0;
    if (runRecord < 0 || !db::LookUpField("RUN.MEM", table, field)) return;
    std::int32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    db::DEDYLN(table, runRecord, field, n1, n2, n3, n4);
    if (n1 <= 0) return;
    members.assign(static_cast<std::size_t>(n1), 0);
    std::int32_t n = n1;
    db::DEDYIA(db::JGET, table, runRecord, field, 1, n, members);
    // The count returned by the read replaces the stored length, held between 0 and that length.
    // With a length of 12 and 10 values read, 10 members remain; the zeros used to fill the list
    // are cut off.
    members.resize(static_cast<std::size_t>(std::clamp(n, 0, n1)));
}

void MemberConnectivity(std::int32_t record, std::int32_t& points, std::int32_t& type,
                        std::span<std::int32_t> elements) {
    KBMCON(record, points, type, elements);
}

void Material(std::int32_t record, std::string_view name, std::int32_t points, std::span<float> values,
              std::int32_t& status) {
    // One zero per point, and at least one, so the array is not empty when there are no points.
    std::vector<float> along(static_cast<std::size_t>(std::max(points, 1)), 0.0f);
    std::int32_t count = 20;
    KBTMRM("MAT", record, name, points, along, count, values, status);
}

void SnCurves(std::int32_t record, std::int32_t points, std::span<const float> material, std::string& curve,
              std::span<float> parameters, std::span<float> thickness, std::span<std::int32_t> flags,
              std::int32_t& status) {
    std::int32_t count = 10;
    std::string names(16 * static_cast<std::size_t>(std::max(points, 1)), ' ');
    // The thickness flags travel through this shared list and not through the arguments of KBSNCP.
    // Sizing and zeroing it first keeps the flags of the previous element from showing up at a
    // point that is not set this time.
    CheckPositionThicknessFlags().assign(static_cast<std::size_t>(std::max(points, 1)), 0);
    KBSNCP(record, points, material, count, std::span<char>(names.data(), names.size()), parameters, thickness, status,
           16);
    // Only the curve name of the first point goes back to the caller. The names of the other
    // points serve the range checks below. Name and flags are handed over even when the status is
    // not 0.
    curve = names.substr(0, 16);
    const std::vector<std::int32_t>& set = CheckPositionThicknessFlags();
    for (std::size_t p = 0; p < flags.size() && p < set.size(); ++p) flags[p] = set[p];
    if (status != 0) return;
    // A curve stored before the ranges of its input were checked: 10 to the power logA0 must be
    // a finite single-precision constant for the damage integration, the other parameters and
    // the thickness correction the run applies must lie within the ranges of their input.
    std::string checked;
    for (std::int32_t p = 0; p < points; ++p) {
        // Each point has ten parameters with logA0 at offset 3, so the third point (p = 2) reads
        // index 23.
        const std::size_t at = 10 * static_cast<std::size_t>(p) + 3;
        if (at >= parameters.size()) break;
        const std::string name(support::TrimBlank(names.substr(16 * static_cast<std::size_t>(p), 16)));
        // The correction is checked only if the point's flag is set and its three values lie
        // inside the span: the third point needs at least nine values.
        const bool corrected = static_cast<std::size_t>(p) < flags.size() && flags[static_cast<std::size_t>(p)] != 0 &&
                               3 * static_cast<std::size_t>(p) + 3 <= thickness.size();
        if (!StoredValueInRange("logA0 of SN curve " + name, parameters[at], kStoredLogA0Range) ||
            (name != checked && !SnCurveInRange(name)) ||
            (corrected &&
             !ThicknessCorrectionInRange(
                 name, std::span<const float, 3>(thickness.data() + 3 * static_cast<std::size_t>(p), 3)))) {
            status = 1;
            return;
        }
        // Saves repeating the curve check while neighbouring points share a curve. Only the last
        // name is remembered, so the sequence A, A, B, A checks A twice. The logA0 and thickness
        // checks are not skipped this way.
        checked = name;
    }
}

void KFactors(std::int32_t record, std::array<float, 3>& factors) {
    // Set before the lookup, so a database without the field gives three zeros and not factors of
    // 1.
    factors = {0.0f, 0.0f, 0.0f};
    std::int32_t table = 0, field = 0;
    if (!db::LookUpField("MEM.KFC", table, field)) return;
    std::int32_t n = 0;
    db::DSRAR1(db::JGET, table, record, field, factors, 3, n);
}

// The element records of the results file, read once per element run for the thickness
// lookups (the element driver's start drops them).
ElementNumberIndex& RunElementIndex() {
    static ElementNumberIndex index;
    return index;
}

void ShellThickness(std::int32_t element, std::span<float, 10> thickness, std::int32_t& status) {
    float average = 0.0f;
    // The hotspot driver shares this routine without that start: its runs look the element up
    // in the records themselves.
    if (TheRunState().CheckKind.starts_with("ELEMENT"))
        KBELTH2(RunElementIndex(), element, thickness, average, status);
    else
        KBELTH2(element, thickness, average, status);
}

// The running maxima and failure count of the run's usage-factor records.
RunMaxima& Maxima() {
    static RunMaxima maxima;
    return maxima;
}

// Must come before the first element of a run. It empties what is gathered or cached across
// elements: the maxima, the element index and the result cases. Skipping it would mix data of the
// previous run into this one.
void UsageStart() {
    Maxima() = RunMaxima{};
    RunElementIndex() = ElementNumberIndex{};
    RunResultCases() = ResultCaseTable{};
    TheRunState().ProgressKind = "ANA";
    ProgressLoopStart();
    CapacityRunStart();
}

void UsageRecord(const ElementUsage& u, std::int32_t& status) {
    UsagePoint p;
    p.element = u.memberName;
    p.usage = u.damage;
    p.cycles = u.cycles;
    p.position = u.point;
    p.weibull = u.weibull;
    p.checkPoints = u.kind;
    p.surface = u.layout;
    p.runRecord = u.runRecord;
    p.snCurve = u.curve;
    p.scf = u.kFactors;
    p.thickness = u.thicknessFactors;
    p.family = u.family;
    // Adds the worst sea state to the record, so it has to precede KBUSEW, which writes the record
    // and is given the running maxima of the run.
    TakeWorstSeaState(u.worst, p);
    KBUSEW(p, Maxima(), status);
}

// Belongs after the last usage record, since it sums up the maxima those records built. Only the
// largest usage factor is reset, and only once KBRSUM has had it; the other accumulators stay
// until the next UsageStart.
void RunSummary(std::int32_t runRecord, std::int32_t& status) {
    TheRunState().ProgressKind = "POS";
    KBRSUM("MEMBER", runRecord, Maxima(), status);
    // The largest usage factor of the accumulators is not kept past the run.
    Maxima().largestUsage = 0.0f;
}

void Capacity(std::int32_t& status) { KBCAPA("run", status); }

void DumpPrint(std::string_view kind, std::int32_t type, std::int32_t& status) {
    // The service is looked up at the time of the call and not when the engine is built, so a
    // routine installed later still takes effect. With none installed, the placeholder answers
    // with status 1.
    TheCheckServices().KBDMPR(kind, type, status);
}

void DumpSaved(std::int32_t& status) { TheCheckServices().KBPDMP(status); }

void Progress(std::int32_t mode, std::int32_t done, std::int32_t total) { KBPROG(mode, done, total); }

// The first argument picks the KBALL routine of the same number. The count matters for 1, 5, 6 and
// 8 and is ignored for 2 and 4. A number without a case, such as 3, gives status -1.
void Allocate(std::int32_t which, std::int32_t count, std::int32_t& status) {
    switch (which) {
        case 1:
            return KBALL1(count, status);
        case 2:
            return KBALL2(status);
        case 4:
            return KBALL4(status);
        case 5:
            return KBALL5(count, status);
        case 6:
            return KBALL6(count, status);
        case 8:
            return KBALL8(count, status);
        default:
            status = -1;
    }
}

}  // namespace

// Holds until the next transfer functions of either engine overwrite the directions.
void SetTransferPrincipalDirections(const std::array<double, 9>& directions) { Words().rotation = directions; }

// Returns a new table by value, so a test can take it, replace single entries and set the result
// without disturbing the installed engine.
ElementCheckEngine DefaultElementCheckEngine() {
    ElementCheckEngine e;
    e.layout = &Layout;
    e.staticStresses = &StaticStresses;
    e.transferFunctions = &TransferFunctions;
    e.runStart = &RunStart;
    e.responseSpectra = &ResponseSpectra;
    e.seaStateMoments = &SeaStateMomentsOf;
    e.seaStateMomentsTogether = &SeaStateMomentsTogether;
    e.largestStress = &LargestStress;
    e.largestStressTogether = &LargestStressTogether;
    // Bound without a wrapper because its signature already matches the entry. A change to the
    // parameters of KBDAMD or of its batch form therefore has to be made in the engine's
    // declaration too.
    e.narrowBandDamage = &KBDAMD;
    e.narrowBandDamageTogether = &KBDAMDTogether;
    e.weibullFit = &WeibullFit;
    e.rainflowRate = &RainflowRate;
    e.storeResults = &StoreResults;
    e.dumpPrint = &DumpPrint;
    return e;
}
HotspotCheckEngine DefaultHotspotCheckEngine() {
    HotspotCheckEngine e;
    e.runStart = &HotspotRunStart;
    e.transformation = &HotspotTransformation;
    e.staticStresses = &HotspotStaticStresses;
    e.extrapolate = &HotspotExtrapolate;
    e.staticComponents = &HotspotStaticComponents;
    e.transferFunctions = &HotspotTransferFunctions;
    return e;
}

const ElementCheckEngine& TheElementCheckEngine() { return InstalledEngine(); }
void SetElementCheckEngine(const ElementCheckEngine& engine) { InstalledEngine() = engine; }

// The entries timeHistory, vtfFile, vtfElement and dumpLine are not bound here and stay null, so
// the driver has to test them before a call.
ElementDriverServices DefaultElementDriverServices() {
    ElementDriverServices s;
    s.members = &Members;
    s.memberName = &KBMNAM;
    s.memberConnectivity = &MemberConnectivity;
    s.material = &Material;
    s.snCurves = &SnCurves;
    s.kFactors = &KFactors;
    s.shellThickness = &ShellThickness;
    s.allocate = &Allocate;
    s.capacity = &Capacity;
    s.usageStart = &UsageStart;
    s.usageRecord = &UsageRecord;
    s.runSummary = &RunSummary;
    s.progress = &Progress;
    s.stochastic = &KBESTO;
    s.dumpSaved = &DumpSaved;
    s.thToFileOpen = &OpenDamageResultsFile;
    s.thToFileClose = &CloseDamageResultsFile;
    return s;
}

}  // namespace kalbro::fatigue
