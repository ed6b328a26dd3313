// The response-statistics default settings and their installer RSKEYS.
#include "response_statistics/tables/default_settings.h"

#include <array>

#include "database/settings_store.h"
#include "environment/environment_defaults.h"

namespace kalbro::response_statistics {

namespace {

// Builds a compile-time array of M copies of value. The caller names type and length, as in
// Filled<float, 50>(0.1f), and that length later becomes the count RSKEYS writes.
template <typename T, std::size_t M>
constexpr std::array<T, M> Filled(T value) {
    std::array<T, M> a{};
    for (T& v : a) v = value;
    return a;
}

// Shared by MAX_CO_SPEC, MAX_RE_SPEC and MAX_ST_RESP, so a change here alters the default of all
// three.
constexpr auto kZeros50 = Filled<std::int32_t, 50>(0);
// Entry 0 is -1 and the other 49 are 0. Filled can give only one value, hence the lambda evaluated
// at compile time.
constexpr std::array<std::int32_t, 50> kForwardSpeed = [] {
    std::array<std::int32_t, 50> a{};
    a[0] = -1;
    return a;
}();
// Five levels followed by five zeros; RSKEYS writes all ten positions, the zeros included.
constexpr std::array<std::int32_t, 10> kProbability = {2, 4, 6, 8, 10, 0, 0, 0, 0, 0};
// An array of one element, so that this setting goes through the array writer with count 1 and not
// through the integer definition.
constexpr std::array<std::int32_t, 1> kSpeedReduction = {0};
constexpr auto kLowerFrequency = Filled<float, 50>(0.1f);
constexpr auto kUpperFrequency = Filled<float, 50>(1.0f);
constexpr auto kCharacteristicLength = Filled<float, 50>(1.0f);
constexpr std::array<float, 5> kReturnPeriod = {1.0f, 5.0f, 10.0f, 50.0f, 100.0f};

using K = DefaultKind;

// This and the four builders below fill DefaultSetting by position, so its fields cannot be
// reordered without changing them. Key and text are views, not copies, and must refer to storage
// that outlives the table, such as literals.
constexpr DefaultSetting Text(std::string_view key, std::string_view value) {
    return {key, K::kText, value, 0, 0.0f, {}, {}};
}
constexpr DefaultSetting Integer(std::string_view key, std::int32_t value) {
    return {key, K::kInteger, {}, value, 0.0f, {}, {}};
}
constexpr DefaultSetting Real(std::string_view key, float value) { return {key, K::kReal, {}, 0, value, {}, {}}; }
// Keeps a span, not the values: the array behind it must live as long as the table, as the
// namespace-level constants above do.
constexpr DefaultSetting Integers(std::string_view key, std::span<const std::int32_t> values) {
    return {key, K::kIntegerArray, {}, 0, 0.0f, values, {}};
}
constexpr DefaultSetting Reals(std::string_view key, std::span<const float> values) {
    return {key, K::kRealArray, {}, 0, 0.0f, {}, values};
}

// The size is written out, so a 47th row does not compile, while a removed row leaves a blank text
// setting at the end unless the 46 is lowered too.
const std::array<DefaultSetting, 46> kSettings = {
    Text("BODY NAME", "COMMON"),
    Text("DISPLAY ID RVaS", " "),
    Text("DISPLAY ID RVaC", " "),
    Text("DISPLAY ID Body", " "),
    Text("DISPLAY ID Absc", "Wave Direction"),
    Text("DISPLAY ID Plane", "XZ Plane"),
    Text("DISPLAY ID Order", "First Order"),
    Text("DISPLAY ID 2ndType", "Surface"),
    Integer("SCRATCH RIF", 0),
    Integer("MULTIPLE BODY", 0),
    Integer("SMOOTHING", 0),
    Integer("AVERAGING", 1),
    Integer("SEA STATE DUR", 21600),
    Integer("REMOVE MAD", 4),
    Integer("BODY ON PLOT", 1),
    Integer("ORDINATE VALUES", 1),
    Integer("ORDINATE UNITS", 1),
    Integer("SECOND ORDER FIXED", 1),
    Integer("SECOND ORDER SUMX", 1),
    Integer("SECOND ORDER DIFX", 1),
    Integer("DISPLAY ID DoF", 1),
    Integer("DISPLAY ID LSeq", 1),
    Integer("DISPLAY ID USeq", 1),
    Integer("DISPLAY ID Elem", 11),
    Real("TOLER FROUDE", 0.0005f),
    Real("RVAR CONTOUR LOW", -1.0f),
    Real("RVAR CONTOUR HIGH", 1.0f),
    Real("RVAR CONTOUR STEP", 0.2f),
    Real("DISPLAY ID Prob", 0.5f),
    // The five wave directions, each under a key of its own.
    Real(DisplayDirectionKey("WavDir"), 0.0f),
    Real(DisplayDirectionKey("WavDi1"), 0.0f),
    Real(DisplayDirectionKey("WavDi2"), 0.0f),
    Real(DisplayDirectionKey("WavDi3"), 0.0f),
    Real(DisplayDirectionKey("WavDi4"), 0.0f),
    Real("DISPLAY ID Fixval", 1.0f),
    Real("STRUCT ORIENT", 0.0f),
    Integers("MAX_CO_SPEC", kZeros50),
    Integers("MAX_RE_SPEC", kZeros50),
    Integers("MAX_ST_RESP", kZeros50),
    Integers("FORWARD SPEED", kForwardSpeed),
    Integers("L_T_PROBABILITY", kProbability),
    Integers("SPEED_REDUCT", kSpeedReduction),
    Reals("LOWER FREQ", kLowerFrequency),
    Reals("UPPER FREQ", kUpperFrequency),
    Reals("CHAR LENGTH", kCharacteristicLength),
    Reals("RETURN PERIOD", kReturnPeriod),
};

// The one mutable service table. It is built on first use, so a call during static initialisation
// elsewhere still finds the standard routines.
DefaultSettingServices& Current() {
    static DefaultSettingServices services = StandardDefaultSettingServices();
    return services;
}

// T is deduced from all three arguments, so target, given and fallback must have the same function
// pointer type.
template <typename T>
void Take(T& target, T given, T fallback) {
    target = given != nullptr ? given : fallback;
}

}  // namespace

std::span<const DefaultSetting> ResponseStatisticsSettings() { return kSettings; }

DefaultSettingServices StandardDefaultSettingServices() {
    // Filled in the member order of DefaultSettingServices. The six signatures differ, so two
    // routines placed the wrong way round do not compile.
    return {&environment::EFDFLT, &database::DADETC, &database::DADEIC,
            &database::DADERC,    &database::DACHIA, &database::DACHRA};
}

const DefaultSettingServices& Services() { return Current(); }

// A null entry goes back to the standard routine; it does not keep the one installed before.
// Replacing defineText and then installing a table with only defineReal set therefore restores
// defineText, and an empty table restores all six.
void InstallDefaultSettingServices(const DefaultSettingServices& given) {
    const DefaultSettingServices d = StandardDefaultSettingServices();
    DefaultSettingServices& s = Current();
    Take(s.environmentDefaults, given.environmentDefaults, d.environmentDefaults);
    Take(s.defineText, given.defineText, d.defineText);
    Take(s.defineInteger, given.defineInteger, d.defineInteger);
    Take(s.defineReal, given.defineReal, d.defineReal);
    Take(s.writeIntegers, given.writeIntegers, d.writeIntegers);
    Take(s.writeReals, given.writeReals, d.writeReals);
}

void RSKEYS(std::int32_t scratchRif, std::int32_t& status) {
    const DefaultSettingServices& s = Services();
    status = 0;
    s.environmentDefaults(status);
    if (status != 0) return;
    for (const DefaultSetting& setting : kSettings) {
        // Each setting gets a fresh status of its own, so the caller sees 1 on a refusal and not
        // the code the routine gave.
        std::int32_t st = 0;
        // There is no default case: a kind added to DefaultKind without a case here would be
        // passed over with st still 0, as if it had been defined.
        switch (setting.kind) {
            case K::kText:
                s.defineText(setting.key, setting.text, " ", st);
                break;
            case K::kInteger:
                // The comparison must match the key in kSettings exactly, or the table's 0 would
                // be defined in place of scratchRif.
                s.defineInteger(setting.key, setting.key == "SCRATCH RIF" ? scratchRif : setting.integer, " ", st);
                break;
            case K::kReal:
                s.defineReal(setting.key, setting.real, " ", st);
                break;
            case K::kIntegerArray:
                // The count comes from the span, for example 50 for FORWARD SPEED, 10 for
                // L_T_PROBABILITY and 1 for SPEED_REDUCT.
                s.writeIntegers(setting.key, static_cast<std::int32_t>(setting.integers.size()), setting.integers, 1,
                                st);
                break;
            case K::kRealArray:
                s.writeReals(setting.key, static_cast<std::int32_t>(setting.reals.size()), setting.reals, 1, st);
                break;
        }
        // Settings handled before the refused one stay as they are; nothing here undoes them.
        if (st != 0) {
            status = 1;
            return;
        }
    }
}

std::span<const std::string_view> ReplayIdents() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array<std::string_view, 30> kIdents = {
        "Spec",   "RVar",   "Absc",   "Prob",   "DoF",     "LSeq",    "USeq",    "RCSp",   "RSpec", "STR",
        "Froude", "WavDir", "Plane",  "MBody",  "MWavDir", "Body",    "Freq",    "Elem",   "RVaS",  "RVaC",
        "RVaG",   "WavDi1", "WavDi2", "WavDi3", "WavDi4",  "MWavDi5", "MWavDi6", "Fixval", "Order", "2ndType"};
    return kIdents;
}

// "WavDi2" gives "DISPLAY ID WDi2", while "Prob" has no direction key and gives "DISPLAY ID Prob".
// The ident is not checked against ReplayIdents, so an unknown one also gets the prefix.
std::string ReplaySettingKey(std::string_view ident) {
    const std::string_view mapped = DisplayDirectionKey(ident);
    return mapped.empty() ? "DISPLAY ID " + std::string(ident) : std::string(mapped);
}

}  // namespace kalbro::response_statistics
