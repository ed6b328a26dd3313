// The element part of a fatigue run: the element check driver KBFATC, which walks the members
// of the run, gathers each element's data and writes its usage-factor record, and the element
// stochastic check loop KBESTO, which computes the damage of every check position of one element
// over the sea states of the run.
//
// Both reach the routines they call through two tables of function pointers (the engine of the
// loop, the services of the driver) whose default binding calls the real routines; a test binds
// its own to count calls or to answer as it needs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/stress_blocks/check_loop_state.h"
#include "fatigue/spectral/element_transfer_functions.h"

namespace kalbro::fatigue {

// The one check-loop state of the program: the element driver fills it, the transfer context
// of the loops, the result display and the VTF export read it.
CheckLoopState& TheCheckLoopState();

// The switches of the run that the dump and VTF options set (the commands that set them come
// later; until then they stay off): dump of the fatigue results requested, a dump print of an
// executed run in progress, VTF output requested for the next run, a VTF print of an executed
// run in progress, VTF output per element during the run.
struct ElementCheckSwitches {
    bool dumpRequested = false;
    bool dumpPrintInProgress = false;
    bool vtfRequested = false;
    bool vtfPrintInProgress = false;
    bool elementVtf = false;
    // The time-history-to-file option of the time-history data definition.
    bool timeHistoryToFile = false;
    // The damage and the time-stress dump options of a time-history run.
    bool damageDump = false;
    bool timeStressDump = false;
    // The exceedance levels of the dump options (0: read from the settings).
    std::int32_t exceedanceLevels = 0;
    // Internal element number of the first result point of the current element.
    std::int32_t internalElement = 1;
    // The three K-factors of the current element are equal; its governing position.
    bool allKFactorsEqual = false;
    std::int32_t worstPosition = 1;
};
ElementCheckSwitches& TheElementCheckSwitches();

// The worst sea state of an element: the largest probability-weighted sea-state damage, its
// cycles, its sea state and the point number at which it occurs.
struct WorstSeaState {
    float damage = 0.0f;
    float cycles = 0.0f;
    std::int32_t seaState = 0;
    std::int32_t point = 0;
};

// The moments of one sea state at one position over the wave directions: the wave direction
// (run direction, from 1) of the sea state, m0, m1, m2, m4 scaled, and the scale factor of the
// response spectrum ordinates.
struct SeaStateMoments {
    std::int32_t direction = 1;
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    float scale = 1.0f;
    std::int32_t status = 0;
    // The response spectrum work array holds zeros only (no directional sum was wanted), so
    // there is nothing to scale.
    bool spectrumCleared = false;
};

// What the loop hands the stress transfer routine of an element.
struct ElementTransferRequest {
    std::int32_t element = 0;
    std::int32_t elementType = 0;
    std::int32_t elementPoints = 0;
    std::string_view kind;
    std::int32_t layout = 0;
    std::int32_t firstComponent = 1;
    std::int32_t lastComponent = 0;
    std::span<const std::int32_t> points;  // point number of each check position
    std::int32_t family = 0;
    bool crossDirection = false;
    std::string_view memberName;
    std::array<float, 3> kFactors{1, 1, 1};
    std::span<const float> statics;  // six per point, ten points
    float scaling = 1.0f;
};

// The routines of the element check loop.
struct ElementCheckEngine {
    // Once per run, on its first checked element: what the routines prepare for the run.
    void (*runStart)() = nullptr;
    // The check-point layout (KBCPLY).
    void (*layout)(std::string_view kind, std::int32_t type, std::int32_t& layout, std::string_view side,
                   std::int32_t& elementPoints, std::int32_t& checkPoints, std::span<std::int32_t, 8> list) = nullptr;
    // Static stresses of the check points, six per point for ten points (KBSTAR).
    void (*staticStresses)(const ElementTransferRequest& request, std::span<float> statics,
                           std::int32_t& status) = nullptr;
    // Stress transfer functions of the check positions (KBSTOM); status 1 when they cannot be formed.
    void (*transferFunctions)(const ElementTransferRequest& request, std::int32_t& status) = nullptr;
    // Response spectra and moments of a position for every sea state (KBRSPM).
    void (*responseSpectra)(std::int32_t component, std::int32_t position, bool crossDirection, bool rainflow,
                            std::int32_t& status) = nullptr;
    // Moments of one sea state over the wave directions (KBMDIR).
    void (*seaStateMoments)(std::int32_t component, std::int32_t position, std::int32_t seaState,
                            std::span<const float> thicknessFactors, std::span<const float, 6> statics,
                            SeaStateMoments& moments) = nullptr;
    // The moments of the sea states first, first + 1, ... into moments[0], moments[1], ...: each
    // what seaStateMoments gives for its sea state, called for them in turn. False, with nothing
    // formed, when they are not to be had at once (each sea state's moments then go with its own
    // response spectrum: the rainflow counting, a spectrum scaled). Optional.
    bool (*seaStateMomentsTogether)(std::int32_t component, std::int32_t position, std::int32_t first,
                                    std::span<const float> thicknessFactors, std::span<const float, 6> statics,
                                    std::span<SeaStateMoments> moments) = nullptr;
    // Most probable largest stress of a sea state (KBCYCM "STRESS").
    float (*largestStress)(float m0, float m2, float probability, float life, std::int32_t levels) = nullptr;
    // The largest stresses of several sea states (largest[k] of m0[k], m2[k] and probability[k]),
    // each what largestStress gives. Optional.
    void (*largestStressTogether)(std::span<const float> m0, std::span<const float> m2,
                                  std::span<const float> probability, float life, std::int32_t levels,
                                  std::span<float> largest) = nullptr;
    // Narrow-band damage of a sea state over the design life (KBDAMD).
    void (*narrowBandDamage)(float life, float m0, float m2, float m4, std::string_view curve,
                             std::span<const float, 10> parameters, float& damage, std::int32_t& status) = nullptr;
    // The narrow-band damages of several sea states of one curve (KBDAMDTogether): damage[k] and
    // status[k] of (m0[k], m2[k]) where formed[k] is 1, each what narrowBandDamage gives, the rest
    // left to it. Nothing reported. Optional.
    void (*narrowBandDamageTogether)(float life, std::span<const float> m0, std::span<const float> m2,
                                     std::span<const float, 10> parameters, std::span<float> damage,
                                     std::span<std::int32_t> status, std::span<std::uint8_t> formed) = nullptr;
    // Damage rate of a series of 2^exponent points simulated from the scaled response spectrum
    // (fd_snseg and fd_rfcdam).
    void (*rainflowRate)(std::span<const float, 10> parameters, std::int32_t seed, std::int32_t exponent,
                         float timeStep, std::span<float> series, float& rate, std::int32_t& status) = nullptr;
    // Weibull fit of the long-term stress range distribution of a position (KBLTWF).
    void (*weibullFit)(std::int32_t position, float life, std::span<float, 3> weibull, std::int32_t& status) = nullptr;
    // The VTF results of a position during the run (KBVTFR).
    void (*vtfPosition)(std::int32_t position, std::int32_t vtfStatus) = nullptr;
    // The part results of the element into the run's result directories (KBDSPG and KBDSLT "PUT").
    void (*storeResults)(std::int32_t& status) = nullptr;
    // The dump print of the element during the run (KBDMPR).
    void (*dumpPrint)(std::string_view kind, std::int32_t type, std::int32_t& status) = nullptr;
};

// The engine the loop calls: the default binding, or the one a test set.
ElementCheckEngine DefaultElementCheckEngine();
const ElementCheckEngine& TheElementCheckEngine();
void SetElementCheckEngine(const ElementCheckEngine& engine);

// The element stochastic check loop. snParameters holds ten values per point,
// thicknessFactors one per point; pointNumbers (one entry per result point) receives the point
// number of each position's result. Status 0, or the status of the last failing call (1 after a
// failure that ends the element; then nothing of it is stored).
void KBESTO(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
            std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t layout,
            std::span<std::int32_t> pointNumbers, std::int32_t vtfStatus, WorstSeaState& worst, std::int32_t& status);
// Forgets the layout cache, the rainflow series and the values fixed once per run.
void ElementCheckLoopReset();
// Whether any spreading pair of the environment gives weight to a direction other than its own.
bool CrossDirections(const RunEnvironment& env);
// The principal directions of the last stress transfer functions, which the sea-state moments of
// the default engine rotate the static stresses with (the hotspot transfer routine sets them).
void SetTransferPrincipalDirections(const std::array<double, 9>& directions);

// ---- The element driver ---------------------------------------------------------------------

// The usage-factor record of one element as the driver hands it over.
struct ElementUsage {
    std::string memberName = std::string(8, ' ');
    float damage = 0.0f;
    float cycles = 0.0f;
    std::int32_t point = 1;
    std::array<float, 3> weibull{};
    std::string kind;
    std::int32_t layout = 0;
    std::int32_t runRecord = -1;
    std::string curve;
    std::array<float, 3> kFactors{};
    std::array<float, 10> thicknessFactors{};
    std::int32_t family = 0;
    WorstSeaState worst;
};

// What the time-history loop of an element needs beyond the driver's element data.
struct TimeHistoryElement {
    std::string_view dumpName;
    std::string_view memberName;
    std::int32_t printDestination = 1;
    std::int32_t memberRecord = -1;
    std::int32_t points = 0;
    std::int32_t positions = 0;
    std::string_view kind;
    std::span<const float, 3> kFactors;
    std::int32_t directions = 0;
    std::int32_t timeOption = 0;
    std::span<const std::int32_t> layoutList;
    std::int32_t family = 0;
    float life = 0.0f;
    std::span<const float> snParameters;
    std::span<const float> thicknessFactors;
};
struct TimeHistoryWorst {
    float damage = 0.0f;
    float cycles = 0.0f;
    std::int32_t point = 1;
    std::int32_t count = 0;
};

// The routines of the element driver: those of the object's element (name, connectivity,
// material, SN curves, K-factors, shell thickness, the work arrays KBALL1, 2, 4, 5 and 8 and the
// room of the result directories during the run) and these.
struct ElementDriverServices : ObjectDriverRoutines {
    // The record addresses of the run's member list (RUN.MEM of the run record).
    void (*members)(std::int32_t runRecord, std::vector<std::int32_t>& members) = nullptr;
    // Resets the running maxima and failure count of the run (the USE writer's accumulators).
    void (*usageStart)() = nullptr;
    // The usage-factor record (KBUSEW) and the run summary (KBRSUM "MEMBER").
    void (*usageRecord)(const ElementUsage& usage, std::int32_t& status) = nullptr;
    void (*runSummary)(std::int32_t runRecord, std::int32_t& status) = nullptr;
    // Progress (KBPROG mode 1).
    void (*progress)(std::int32_t mode, std::int32_t done, std::int32_t total) = nullptr;
    // The stochastic loop (KBESTO).
    void (*stochastic)(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
                       std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t layout,
                       std::span<std::int32_t> pointNumbers, std::int32_t vtfStatus, WorstSeaState& worst,
                       std::int32_t& status) = nullptr;
    // The time-history loop (KBTIME); status 2: the element is not checked. Null until the
    // time-domain check lands: a TIME HISTORY run then fails with a message.
    void (*timeHistory)(const TimeHistoryElement& element, std::span<float> damages, std::span<float> cycles,
                        TimeHistoryWorst& worst, std::int32_t& status) = nullptr;
    // The damage results file of a THToFile run on unit 4, created before the loop; and the
    // superelement reference on it after a whole loop. Null: nothing to create.
    void (*thToFileOpen)(std::int32_t& status) = nullptr;
    void (*thToFileClose)(std::int32_t& status) = nullptr;
    // VTF file of the run (KBVTFF), long-term parameters of the element for it (KBLTVP) and the
    // dump print of the saved results (KBPDMP). Null: nothing to write.
    void (*vtfFile)(std::int32_t mode, std::int32_t& status) = nullptr;
    void (*vtfElement)(std::int32_t positions, std::int32_t layout, std::span<const std::int32_t> points, float life,
                       std::span<const float> thicknessFactors, std::span<const float, 3> kFactors,
                       std::int32_t& status) = nullptr;
    void (*dumpSaved)(std::int32_t& status) = nullptr;
    // Writes one line into a time-history dump file (1 the damage dump, 2 the time series, 3
    // the semicolon-separated time series). Null: no dump files.
    void (*dumpLine)(std::int32_t file, std::string_view line) = nullptr;
};

ElementDriverServices DefaultElementDriverServices();
const ElementDriverServices& TheElementDriverServices();
void SetElementDriverServices(const ElementDriverServices& services);

// The element check driver. Status 0 completed, 1 failed (message issued), 2 stopped by the
// capacity check of the result directories (the summary is printed).
void KBFATC(std::int32_t& status);

// ---- Tables of the driver ---------------------------------------------------------------------

// The governing check position (from 1) of the damages: the first largest; position 1 when every
// damage agrees with the largest within a relative 1e-7 (all zero included).
std::int32_t GoverningPosition(std::span<const float> damages);

// The columns (from 1) of the time-history dump lines: the overall worst damage row and the
// element line of the time-series heading.
struct DumpColumn {
    std::string_view field;
    std::int32_t column;
};
std::span<const DumpColumn> WorstDamageColumns();
std::span<const DumpColumn> ElementLineColumns();
// The row of the overall worst damage table.
std::string WorstDamageRow(std::string_view element, std::int32_t point, float damage, float cycles,
                           std::string_view curve);
// The element line of the time-series heading with its separator (' ' or ';').
std::string ElementSeriesLine(std::string_view element, std::span<const std::int32_t> points, char separator);

}  // namespace kalbro::fatigue
