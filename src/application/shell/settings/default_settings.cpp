/*
 * Keeps the default settings, real arrays and element table as constant tables and installs them
 * in the settings store. KBINCO walks the same tables that the three access functions hand out, so
 * a default read through them and the one installed cannot differ. From the tables it goes on to
 * the long-term defaults in the shared application state, the environment's own defaults, the
 * display window and the application name in the exchange buffer. The tables are read-only and
 * have static storage, so the spans over them stay valid while the program runs.
 */
#include "application/shell/settings/default_settings.h"

#include <array>
#include <cmath>

#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "environment/scatter_diagrams.h"
#include "environment/sn_library.h"
#include "fatigue/results/application_state.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

// The kind decides which of the three value columns of a row counts; the other two are fillers
// that KBINCO does not read. MATERIAL FACTOR, for example, is Real, so its 1.15 is stored and its
// empty text and 0 are not. The last column asks for the reset mark. BRACE TOLERANCE is pi / 12 =
// 0.2618, an angle of 15 degrees in radians. A key must be spelled as its readers spell it, so a
// change here has to be followed wherever the setting is fetched.
constexpr ApplicationSetting kSettings[] = {
    {"MIN. GAP CONTROL", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"CODE OF PRACTICE", SettingKind::Text, "API-AISC-WSD", 0.0f, 0, false},
    {"FATIGUE CHECK", SettingKind::Text, "AUTO", 0.0f, 0, false},
    {"FATIGUE CHK METH", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"COORD REF SYSTEM", SettingKind::Text, "CURRENT-SUPERELEMENT", 0.0f, 0, false},
    {"EARTHQUAKE CHECK", SettingKind::Text, "CQC", 0.0f, 0, false},
    {"EARTHQUAKE TYPE ", SettingKind::Text, "FORCE", 0.0f, 0, false},
    {"EARTHQUAKE X-DIR", SettingKind::Text, " ", 0.0f, 0, false},
    {"EARTHQUAKE Y-DIR", SettingKind::Text, " ", 0.0f, 0, false},
    {"EARTHQUAKE Z-DIR", SettingKind::Text, " ", 0.0f, 0, false},
    {"CHECK TYPE", SettingKind::Text, "$NONE", 0.0f, 0, false},
    {"FATIGUE CHECK POINTS", SettingKind::Text, "STRS-PNT", 0.0f, 0, false},
    {"ELEMENT CHECK POSITION", SettingKind::Text, "STRS-PNT", 0.0f, 0, false},
    {"FATIGUE CHECK SIDE", SettingKind::Text, "BOTH", 0.0f, 0, false},
    {"ACCUMULATE FATIGUE RUN", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"DEFAULT SN CURVE", SettingKind::Text, "HWQC-I", 0.0f, 0, false},
    {"SN CURVE SOCIETY ASSIGN", SettingKind::Text, "HWQ", 0.0f, 0, false},
    {"SN CURVE GROUP ASSIGN", SettingKind::Text, "Older", 0.0f, 0, false},
    {"HYDRO PRESSURE", SettingKind::Text, "INACTIVE", 0.0f, 0, false},
    {"WPLANE DEFINED", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"RUN NAME", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"RUN TEXT", SettingKind::Text, "NONE", 0.0f, 0, false},
    {"STRESS FILTER", SettingKind::Text, "SCAN", 0.0f, 0, false},
    {"LOADSET", SettingKind::Text, "$NONE", 0.0f, 0, false},
    {"SUPERELEMENT", SettingKind::Text, "$NONE", 0.0f, 0, false},
    {"WORST MEMBER", SettingKind::Text, "$NONE", 0.0f, 0, true},
    {"WORST JOINT", SettingKind::Text, "$NONE", 0.0f, 0, true},
    {"WORST LOADCASE", SettingKind::Text, "$NONE", 0.0f, 0, true},
    {"INTERFACE MODE", SettingKind::Text, "Unknown", 0.0f, 0, true},
    {"VTF FIL PRFX", SettingKind::Text, " ", 0.0f, 0, false},
    {"VTF FIL NAME", SettingKind::Text, "Kalbro", 0.0f, 0, false},
    {"VTF FIL EXT", SettingKind::Text, "vtf", 0.0f, 0, false},
    {"VTF FIL NAME STRESS TRANSFER", SettingKind::Text, "KalbroStf", 0.0f, 0, false},
    {"VTF FIL NAME USAGE FACTOR", SettingKind::Text, "Kalbro", 0.0f, 0, false},
    {"LTR FIL PRFX", SettingKind::Text, " ", 0.0f, 0, false},
    {"LTR FIL NAME", SettingKind::Text, "KalbroLtr", 0.0f, 0, false},
    {"LTR FIL EXT", SettingKind::Text, "lis", 0.0f, 0, false},
    {"DMP FIL PRFX", SettingKind::Text, " ", 0.0f, 0, false},
    {"DMP FIL NAME", SettingKind::Text, "KalbroDmp", 0.0f, 0, false},
    {"DMP FIL EXT", SettingKind::Text, "lis", 0.0f, 0, false},
    {"PEX FIL PRFX", SettingKind::Text, " ", 0.0f, 0, false},
    {"PEX FIL NAME", SettingKind::Text, "KalbroPex", 0.0f, 0, false},
    {"PEX FIL EXT", SettingKind::Text, "lis", 0.0f, 0, false},
    {"DAMAGE FILTYP", SettingKind::Text, "$NONE", 0.0f, 0, false},
    {"BRACE TOLERANCE", SettingKind::Real, "", static_cast<float>(3.14159265358979323846 / 12.0), 0, false},
    {"MATERIAL FACTOR", SettingKind::Real, "", 1.15f, 0, false},
    {"FREE CAN LENGTH", SettingKind::Real, "", 0.0f, 0, false},
    {"FREE STUB LENGTH", SettingKind::Real, "", 0.0f, 0, false},
    {"STUB FRACTION", SettingKind::Real, "", 1.0f, 0, false},
    {"CAN FRACTION", SettingKind::Real, "", 0.25f, 0, false},
    {"CONE FAB TOLER", SettingKind::Real, "", 0.005f, 0, false},
    {"MINIMUM GAP LENGTH", SettingKind::Real, "", 0.0f, 0, false},
    {"FATIGUE LIFE", SettingKind::Real, "", 20.0f, 0, false},
    {"DAMAGE FAILURE CRITERION", SettingKind::Real, "", 1.0f, 0, false},
    {"FATIGUE EXPOSURE", SettingKind::Real, "", -1.0f, 0, false},
    {"DURATION TIME FATIGUE DAMAGE", SettingKind::Real, "", 1.0f, 0, false},
    {"DEFAULT FATIGUE SF", SettingKind::Real, "", 1.0f, 0, false},
    {"GLOBAL FPD", SettingKind::Real, "", 0.0f, 0, false},
    {"UNIT LEN FACTOR", SettingKind::Real, "", 1.0f, 0, false},
    {"STRESS SCALING FACTOR", SettingKind::Real, "", 1.0f, 0, false},
    {"WATER DEPTH", SettingKind::Real, "", 0.0f, 0, false},
    {"WAVE HEIGHT", SettingKind::Real, "", 0.0f, 0, false},
    {"WAVE LENGTH", SettingKind::Real, "", 0.0f, 0, false},
    {"CHAR LENGTH", SettingKind::Real, "", 1.0f, 0, false},
    {"MARSHALL FACTOR", SettingKind::Real, "", 0.8f, 0, false},
    {"THRESHOLD", SettingKind::Real, "", 0.0f, 0, false},
    {"CONV FACTOR", SettingKind::Real, "", 0.0f, 0, false},
    {"WORST USAGE", SettingKind::Real, "", 0.0f, 0, true},
    {"MAX USAGE", SettingKind::Real, "", 0.0f, 0, true},
    {"MAX FACTOR", SettingKind::Real, "", 0.0f, 0, false},
    {"MAX SEA USAGE FACTOR", SettingKind::Real, "", 0.0f, 0, false},
    {"WEIBULL SHAPE PA", SettingKind::Real, "", 1.0f, 0, false},
    {"WEIBULL NUM CYCLE", SettingKind::Real, "", 8.0f, 0, false},
    {"ECCENTRICITY USED", SettingKind::Integer, "", 0.0f, 1, false},
    {"STRESS TABLE PHA", SettingKind::Integer, "", 0.0f, 0, false},
    {"CUR SUP DIR", SettingKind::Integer, "", 0.0f, 0, false},
    {"STRESS TABLE COM", SettingKind::Integer, "", 0.0f, 0, false},
    {"STRESS FORMAT", SettingKind::Integer, "", 0.0f, 0, false},
    {"FORCE FORMAT", SettingKind::Integer, "", 0.0f, 3, false},
    {"MOTION FORMAT", SettingKind::Integer, "", 0.0f, 3, false},
    {"EXCEEDENCE LEVELS", SettingKind::Integer, "", 0.0f, 11, true},
    {"COMMON REF SYSTEM", SettingKind::Integer, "", 0.0f, 0, false},
    {"PRINT SEC TBL", SettingKind::Integer, "", 0.0f, 1, true},
    {"WORST POSITION", SettingKind::Integer, "", 0.0f, 1, true},
    {"ELEMENTS SO FAR", SettingKind::Integer, "", 0.0f, 0, true},
    {"MEMBERS SO FAR", SettingKind::Integer, "", 0.0f, 0, true},
    {"JOINTS SO FAR", SettingKind::Integer, "", 0.0f, 0, true},
    {"LOADCASES SO FAR", SettingKind::Integer, "", 0.0f, 0, true},
    {"MODES SO FAR", SettingKind::Integer, "", 0.0f, 0, true},
    {"WAVE DIRECTIONS TIME", SettingKind::Integer, "", 0.0f, 1, true},
    {"DAMAGE FACTORS OPTION", SettingKind::Integer, "", 0.0f, 0, true},
    {"FATIGUE TIME OPTION", SettingKind::Integer, "", 0.0f, 0, true},
    {"TIME STEP INTERVAL", SettingKind::Integer, "", 0.0f, 1, true},
    {"DUMP TIME STRESS ALL", SettingKind::Integer, "", 0.0f, 1, true},
    {"STRESS RANGE SORTED", SettingKind::Integer, "", 0.0f, 1, true},
    {"STRESS RANGE BLOCKS", SettingKind::Integer, "", 0.0f, 20, true},
    {"NUM STRESS BLCKS", SettingKind::Integer, "", 0.0f, 20, true},
    {"WELD NORMAL LINE METHOD", SettingKind::Integer, "", 0.0f, 0, true},
    {"ELEMENT LOADS EXIST", SettingKind::Integer, "", 0.0f, 0, false},
};

constexpr double kPi = 3.14159265358979323846;

// Entry i is i steps of 2 pi / 24, or 15 degrees: entry 0 is 0, entry 6 is 1.5708 and entry 23 is
// 6.0214. The full turn is left out because it is the same phase as entry 0. Each product is
// formed in double and rounded to float once, so the error does not grow along the table as it
// would by adding steps.
constexpr std::array<float, 24> PhaseAngles() {
    std::array<float, 24> a{};
    for (int i = 0; i < 24; ++i) a[static_cast<std::size_t>(i)] = static_cast<float>(i * 2.0 * kPi / 24.0);
    return a;
}

constexpr std::array<float, 24> kPhaseAngles = PhaseAngles();
constexpr std::array<float, 4> kWaterPlane{};
constexpr std::array<float, 9> kWaterPlaneCoordinates{};
constexpr std::array<float, 3> kMinimumScf{2.5f, 2.5f, 2.5f};
constexpr std::array<float, 3> kGlobalScf{1.0f, 1.0f, 1.0f};
constexpr std::array<float, 2> kBendingScf{1.0f, 1.0f};
// Four equal groups of six factors, 1.5 1 1.5 1 1 1, make up the 24 values.
constexpr std::array<float, 24> kShellScf{1.5f, 1, 1.5f, 1, 1, 1, 1.5f, 1, 1.5f, 1, 1, 1,
                                          1.5f, 1, 1.5f, 1, 1, 1, 1.5f, 1, 1.5f, 1, 1, 1};

// Each row views one of the arrays above instead of copying it. The length that KBINCO stores is
// the size of the view, so it follows the array's declaration and needs no count here.
const ApplicationArray kArrays[] = {
    {"PHASE ANGLES", kPhaseAngles}, {"WATER PLANE", kWaterPlane}, {"WPLANE COOR", kWaterPlaneCoordinates},
    {"MINIMUM SCF", kMinimumScf},   {"GLOBAL SCF", kGlobalScf},   {"BENDING SCF FAC", kBendingScf},
    {"SHELL SCF", kShellScf},
};

// A type number k sits at index k - 1 and the rest stay 0: index 19 holds 20, while index 21 holds
// 0 because 22 is not in the list. As kElements is evaluated at compile time, a number outside 1
// to 200 stops the build instead of writing past the table.
constexpr std::array<std::int32_t, 200> ElementTable() {
    std::array<std::int32_t, 200> t{};
    for (std::int32_t k : {20, 21, 24, 25, 26, 28, 30, 31, 32, 33}) t[static_cast<std::size_t>(k - 1)] = k;
    return t;
}

constexpr std::array<std::int32_t, 200> kElements = ElementTable();

}  // namespace

std::span<const ApplicationSetting> ApplicationSettings() { return kSettings; }
std::span<const ApplicationArray> ApplicationRealArrays() { return kArrays; }
std::span<const std::int32_t> SupportedElementTable() { return kElements; }

// Runs through all its steps whatever the status says; no step is skipped after a failure. The
// application state is written directly, while the other defaults go through the store, the
// environment or the exchange buffer.
void KBINCO(std::int32_t& status) {
    status = 0;
    // 1. Texts, then reals, then integers, each with its reset flag.
    for (SettingKind kind : {SettingKind::Text, SettingKind::Real, SettingKind::Integer}) {
        // The table is passed three times, once for each kind, so settings are defined in table
        // order within a kind and rows of different kinds may be mixed freely. A new kind needs an
        // entry in the outer loop as well as a case in the switch.
        for (const ApplicationSetting& s : kSettings) {
            if (s.kind != kind) continue;
            const std::string_view reset = s.reset ? "RESET" : " ";
            switch (kind) {
                case SettingKind::Text:
                    database::DADETC(s.key, s.text, reset, status);
                    break;
                case SettingKind::Real:
                    database::DADERC(s.key, s.real, reset, status);
                    break;
                case SettingKind::Integer:
                    database::DADEIC(s.key, s.integer, reset, status);
                    break;
            }
        }
    }
    // 2. The real arrays.
    for (const ApplicationArray& a : kArrays)
        database::DACHRA(a.key, static_cast<std::int32_t>(a.values.size()), a.values, 1, status);
    // 3. The long-term defaults and the stress component codes of the application state.
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    // Five values in each list, the most that AcceptLongTerm in fatigue_parameters.cpp keeps from
    // the dialog; a list accepted there replaces these.
    st.longTermProbabilities = {2, 4, 6, 7, 8};
    st.longTermReturnPeriods = {0.5f, 1.0f, 5.0f, 20.0f, 50.0f};
    st.probabilityFitMethod = -1;
    st.returnPeriodFitMethod = -1;
    // The same count that AcceptLongTerm falls back to when the typed number of levels is outside
    // 1 to 200.
    st.exceedanceLevels = 10;
    st.longTermStressOption = 0;
    st.longTermStressValue = 0.0f;
    // The ten codes stand in the order and first spelling of kComponents in
    // fatigue_parameters.cpp. AcceptLongTermStress overwrites them by index from the front, up to
    // ten of them, so the list must keep ten entries.
    st.componentCodes = {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
    // 4. Environment defaults, the SN-curve library and the scatter diagrams.
    environment::EFDFLT(status);
    environment::EFSNCC(status);
    environment::EFSNCL(status);
    environment::EFSNCN(status);
    environment::EFSNCR(status);
    environment::EFWSSD(status);
    // 5. The display window.
    database::DACHIC("DISP WI LEFT", 49);
    // The four window keys are twelve characters long: RIGH and BOTT are cut short and TOP carries
    // a trailing blank, so look for them in that form.
    database::DACHIC("DISP WI RIGH", 120);
    database::DACHIC("DISP WI BOTT", 1);
    database::DACHIC("DISP WI TOP ", 70);
    // 6. The supported element types.
    database::DACHIA("KALBRO ELEMENTS", static_cast<std::int32_t>(kElements.size()), kElements, 1, status);
    // 7. The application state of the menus.
    int nstored = 0;
    int put = 0;
    // The name is filled with blanks to exactly 12 characters, the length passed after it.
    ui::XSPTVC("SetAppState", std::string_view("Kalbro      "), 12, 1, nstored, put);
    status = put;
}

}  // namespace kalbro::application
