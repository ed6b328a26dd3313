// The wave environment of the selected directions: sea states, Tz/shape pairs and one spectrum
// per pair (per sea state for Hs-dependent shapes), written into FUN of the common directory.
#include "response_statistics/computation/wave_environment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <span>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/grid_energy.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_spectra.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

// Built on the first call and kept until the program ends, so callers share one block through the
// reference. Its HSMAXD holds the largest Hs per direction, set while the sea states of that
// direction are built.
DirectionEnvironment& TheDirectionEnvironment() {
    static const std::unique_ptr<DirectionEnvironment> block = std::make_unique<DirectionEnvironment>();
    return *block;
}

// The same arrangement as above for the block that holds the frequency grid, the sea states per
// direction and the all-directions flag. RSENVD fills it, and EnvironmentSpectra later reads the
// spectrum names back from it, so a new RSENVD replaces the names an earlier one left.
WaveEnvironment& TheWaveEnvironment() {
    static const std::unique_ptr<WaveEnvironment> block = std::make_unique<WaveEnvironment>();
    return *block;
}

// Direction 3 and number 12 with letter L give "L_3_12" followed by two blanks. The widest name
// the limits allow, such as "H_36_625", fills the eight characters exactly, so raising the limit
// of 36 directions or 625 sea states to one with more digits would overrun the name field.
std::string EnvironmentSpectrumName(char letter, std::int32_t direction, std::int32_t number) {
    return support::PadBlank(std::string(1, letter) + "_" + std::to_string(direction) + "_" + std::to_string(number),
                             8);
}

// Fills the request from the stored settings; the directions are left for the caller to add. The
// directory counts from 1 and is held within 1 to 50 before it selects a characteristic length.
EnvironmentRequest AnalysisEnvironment(std::int32_t mode, std::int32_t directory) {
    EnvironmentRequest request;
    request.mode = mode;
    std::array<float, 50> lengths{};
    std::int32_t count = 50, st = 0;
    database::DAGERA("CHAR LENGTH", 50, 1, count, lengths, st);
    const std::int32_t k = std::clamp(directory, 1, 50) - 1;
    // A directory beyond the number of lengths gets 1.0: with two lengths and directory 3, k is 2,
    // the test 2 < 2 fails and the length is 1.
    request.length = k < count ? lengths[static_cast<std::size_t>(k)] : 1.0f;
    database::DAGERC("GRAVITY", request.gravity);
    database::DAGERC("TOLERANCE TZ", request.tzTolerance);
    return request;
}

// Takes the names from the wave environment block, so it must run while the block still describes
// the spectra to be removed, before another RSENVD clears them. The status of each deletion is
// ignored, so one that fails does not keep the others from being tried.
void RemoveEnvironmentSpectra(std::int32_t n) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    for (const std::string& spectrum : EnvironmentSpectra(n)) {
        std::int32_t ds = 0;
        RSDELF(spectrum, support::PadBlank("WAV-SPC", 16), ds);
    }
}

// Lists the spectra of the first n directions. A pair marked HSDP has no spectrum of its own and
// is replaced by those of its sea states: pairs "L_1_1" and "HSDP", the latter holding sea states
// 4 and 7, give L_1_1, H_1_4 and H_1_7.
std::vector<std::string> EnvironmentSpectra(std::int32_t n) {
    std::vector<std::string> names;
    const WaveEnvironment& env = TheWaveEnvironment();
    for (std::int32_t d = 0; d < std::clamp(n, 0, kMostDirections); ++d) {
        const DirectionSeaStates& dir = env.directions[static_cast<std::size_t>(d)];
        // NPAIRS is set with the sea states but SPCPAI is sized only when the spectra are made, so
        // both bounds are tested in case the run stopped in between.
        for (std::int32_t p = 0; p < dir.NPAIRS && static_cast<std::size_t>(p) < dir.SPCPAI.size(); ++p) {
            const std::string& pair = dir.SPCPAI[static_cast<std::size_t>(p)];
            if (support::TrimBlank(pair) != "HSDP") {
                names.push_back(pair);
                continue;
            }
            // ISEAPR holds sea-state numbers from 1, hence the subtraction. A blank name means
            // that the run stopped before it came to that sea state.
            for (const std::int32_t s : dir.ISEAPR[static_cast<std::size_t>(p)])
                if (!support::TrimBlank(dir.SPCSEA[static_cast<std::size_t>(s - 1)]).empty())
                    names.push_back(dir.SPCSEA[static_cast<std::size_t>(s - 1)]);
        }
    }
    return names;
}

namespace {

// Ratio of peak period to zero-crossing period for the Pierson-Moskowitz form; a peak period of 10
// s becomes a Tz of about 7.10 s.
constexpr float kPeakToZeroCrossing = 1.4077158f;
constexpr float kTwoPi = 6.2831853f;
// The two exponents of the General Gamma shape that stands in for a missing shape: the
// Pierson-Moskowitz form.
constexpr float kStandInL = 5.0f, kStandInN = 4.0f;

// Gives the line that tells the user which analysis is given up. The caller's own text wins when
// there is one; otherwise any mode except 1 is worded as workability.
std::string Analysis(const EnvironmentRequest& request) {
    if (!request.refusal.empty()) return request.refusal;
    return request.mode == 1 ? "Cannot calculate long term response" : "Cannot perform workability analysis";
}

// Issues a message of up to three lines and sets the status to -1. A name passed here fills the
// run of $ signs in the text, so a text with such a run needs a name and one without needs an
// empty one. In this code MSGUSE gets 2 when the work is given up, 1 when it goes on after a
// warning and 0 for plain information.
void Refuse(std::string_view first, std::string_view second, std::string_view third, std::string_view name,
            std::int32_t& status) {
    support::MSGPUT(first);
    if (!second.empty()) support::MSGPUT(second);
    if (!third.empty()) support::MSGPUT(third);
    if (!name.empty()) support::MSGITX(support::PadBlank(name, 8));
    support::MSGUSE(2);
    status = -1;
}

// The wave statistics of a direction as stored.
struct Statistics {
    std::string type;
    // For a scatter diagram hs, tz and prb run parallel to spc and spr, one entry per sea state. A
    // Nordenstrom model is described by par instead, and only the first entries of spc and spr are
    // used.
    std::vector<float> par, hs, tz, prb;
    std::vector<std::string> spc, spr;
};

// Returns false both when the table or its fields cannot be resolved and when no record has the
// name. The lookup relies on the common directory being current, which SetUp arranges beforehand.
bool ReadStatistics(std::string_view name, Statistics& st) {
    static FieldHandles h{"WST.NAM", "WST.TYP", "WST.PAR", "WST.HSI", "WST.TZI", "WST.PRB", "WST.SPC", "WST.SPR"};
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : database::JNOADR;
    if (record == database::JNOADR) return false;
    const std::int32_t t = h.Table(0);
    st.type.assign(16, ' ');
    std::int32_t len = 16;
    database::DSCHR1(database::JGET, t, record, h.Field(1), st.type, len);
    st.par.assign(150, 0.0f);
    std::int32_t stored = 0;
    database::DSRAR1(database::JGET, t, record, h.Field(2), st.par, 150, stored);
    // Cut to the number of values stored, so that the size can be tested against what a model
    // needs and Par gives 0 beyond the end.
    st.par.resize(static_cast<std::size_t>(std::clamp(stored, 0, 150)));
    st.hs = DynamicValues<float>(t, record, h.Field(3));
    st.tz = DynamicValues<float>(t, record, h.Field(4));
    st.prb = DynamicValues<float>(t, record, h.Field(5));
    st.spc = ReadTexts(t, record, h.Field(6), 8);
    st.spr = ReadTexts(t, record, h.Field(7), 8);
    return true;
}

// Parameter i counted from 1. The test for i >= 1 comes first because i - 1 would wrap round for
// an unsigned zero.
float Par(const Statistics& st, std::size_t i) { return i >= 1 && i <= st.par.size() ? st.par[i - 1] : 0.0f; }

// Empties the lists that the later steps append to and blanks the spectrum names, which
// EnvironmentSpectra reads as not created. HSSEA, PRBSEA and IPAIRS keep their old values, so only
// their first NSEAST entries mean anything.
void ClearDirection(DirectionSeaStates& dir) {
    dir.PRBDIR = 0.0f;
    dir.NSEAST = dir.NPAIRS = 0;
    dir.peakPeriods = false;
    dir.SPRSEA.assign(kMostSeaStates, std::string(8, ' '));
    dir.SPCSEA.assign(kMostSeaStates, std::string(8, ' '));
    dir.periods.clear();
    dir.shapes.clear();
    dir.SPCPAI.clear();
    dir.ISEAPR.clear();
}

// The sea states of a scatter diagram grouped into Tz/shape pairs. False after the message of a
// pair list or diagram that does not fit the block.
bool ScatterSeaStates(std::int32_t d, std::string_view name, const Statistics& st, float tolerance,
                      const EnvironmentRequest& request, DirectionSeaStates& dir, std::int32_t& status) {
    // The number of Hs values decides the number of sea states. The other arrays may be longer but
    // not shorter, and this is settled before anything is written to the fixed-size block.
    const std::size_t n = st.hs.size();
    if (n > static_cast<std::size_t>(kMostSeaStates) || st.tz.size() < n || st.prb.size() < n || st.spc.size() < n ||
        st.spr.size() < n) {
        Refuse("Wave statistics with name $$$$$$$$ does not give at most 625",
               "complete sea states (Hs, Tz, probability, shape, spreading)", Analysis(request), name, status);
        return false;
    }
    // A diagram stored before its sea states were checked may hold a value outside their ranges.
    if (!fatigue::SeaStatesInRange(name, std::span<const float>(st.hs).first(n), std::span<const float>(st.tz).first(n),
                                   std::span<const float>(st.prb).first(n), st.type, true, Analysis(request))) {
        status = -1;
        return false;
    }
    float& hsmax = TheDirectionEnvironment().HSMAXD[static_cast<std::size_t>(d - 1)];
    hsmax = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = 0;
        // The first pair that matches wins: its shape must be identical and its period strictly
        // within the tolerance. The comparison is with the period that opened the pair, so the
        // order matters: with tolerance 0.5, the periods 8.0, 8.4 and 8.8 give pairs at 8.0 and
        // 8.8, and the 8.4 sea state uses the 8.0 spectrum. A tolerance of 0 puts each sea state
        // in a pair of its own.
        while (p < dir.periods.size() &&
               !(std::fabs(st.tz[i] - dir.periods[p]) < tolerance && dir.shapes[p] == st.spc[i]))
            ++p;
        if (p == dir.periods.size()) {
            // Tested only when a new pair is needed, so a full list still takes sea states that
            // match a pair already there.
            if (p >= static_cast<std::size_t>(kMostPairs)) {
                support::MSGPUT("Total number of TZ-values/wave spectrum shape too large.");
                support::MSGPUT("Number of different pairs values must be less than $$$$$");
                support::MSGPUT(Analysis(request));
                support::MSGIIN(kMostPairs);
                support::MSGUSE(2);
                status = -1;
                return false;
            }
            dir.periods.push_back(st.tz[i]);
            dir.shapes.push_back(st.spc[i]);
        }
        // Pair numbers count from 1; PairSpectra compares them with its own pair counter to
        // collect the sea states of each pair.
        dir.IPAIRS[i] = static_cast<std::int32_t>(p) + 1;
        dir.HSSEA[i] = st.hs[i];
        dir.SPRSEA[i] = st.spr[i];
        dir.PRBSEA[i] = st.prb[i];
        hsmax = std::max(hsmax, st.hs[i]);
    }
    dir.NSEAST = static_cast<std::int32_t>(n);
    dir.NPAIRS = static_cast<std::int32_t>(dir.periods.size());
    // The direction as a whole takes the spreading of its last sea state, or blanks when there are
    // none.
    dir.SPRDIR = n > 0 ? st.spr[n - 1] : std::string(8, ' ');
    // KNDSTA is 2 for sea states from a scatter diagram and 1 for those of a Nordenstrom model.
    dir.KNDSTA = 2;
    dir.ISWLTD = 1;
    dir.ISWSTD = 1;
    return true;
}

// The Hs-class by Tz-class grid of a Nordenstrom model.
bool NordenstromSeaStates(std::int32_t d, std::string_view name, const Statistics& st,
                          const EnvironmentRequest& request, DirectionSeaStates& dir, std::int32_t& status) {
    // The counts are stored as floats, so they are rounded to the nearest integer rather than
    // truncated.
    auto nint = [&](std::size_t i) { return static_cast<std::int32_t>(std::lround(Par(st, i))); };
    const std::int32_t rows = nint(4), hsClasses = nint(5), tzClasses = nint(6);
    // The limits protect the fixed arrays that are indexed below. Each weather row takes five
    // parameters after the first 15, so 3 rows need 30 values, the last being 16 + 5 * 2 + 4 = 30.
    if (rows < 1 || rows > kMostNordenstromRows || hsClasses < 1 || tzClasses < 1 ||
        tzClasses > kMostNordenstromClasses || hsClasses * tzClasses > kMostSeaStates ||
        st.par.size() < static_cast<std::size_t>(15 + 5 * rows) || st.spc.empty() || st.spr.empty()) {
        Refuse("Nordenstroems model $$$$$$$$ does not fit: at most 25 weather rows,",
               "25 Tz classes and 625 sea states", Analysis(request), name, status);
        return false;
    }
    dir.ISWSEA = static_cast<std::int32_t>(Par(st, 1));
    dir.ISWLTD = static_cast<std::int32_t>(Par(st, 2));
    dir.ISWSTD = static_cast<std::int32_t>(Par(st, 3));
    dir.NWROWS = rows;
    dir.NHSCLS = hsClasses;
    dir.NTZCLS = tzClasses;
    const float hsmax = Par(st, 9);
    TheDirectionEnvironment().HSMAXD[static_cast<std::size_t>(d - 1)] = hsmax;
    dir.AHNORD = Par(st, 10);
    dir.BHNORD = Par(st, 11);
    std::vector<float> tv(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::size_t b = 16 + 5 * static_cast<std::size_t>(r);
        tv[static_cast<std::size_t>(r)] = Par(st, b);
        dir.PRBTVW[static_cast<std::size_t>(r)] = Par(st, b + 1);
        dir.H0WTHR[static_cast<std::size_t>(r)] = Par(st, b + 2);
        dir.HCH0WT[static_cast<std::size_t>(r)] = Par(st, b + 3);
        dir.GAMWTH[static_cast<std::size_t>(r)] = Par(st, b + 4);
    }
    dir.KNDSTA = 1;
    const std::int32_t distribution = nint(7), deviations = nint(8);
    const float steepness = Par(st, 12), at = Par(st, 13), bt = Par(st, 14), conditional = Par(st, 15);
    std::vector<float> tz(kMostNordenstromClasses, 0.0f);
    float step = 0.0f;
    dir.HSLIMT.fill(0.0f);
    // Has to come before RSTZTV, which takes the Tz classes and the class step found here, both
    // still unscaled, to fill PTZTVW.
    fatigue::WVHDST(tzClasses, rows, distribution, deviations, request.length, conditional, steepness, request.gravity,
                    at, bt, tv, step, tz, dir.HSLIMT);
    RSTZTV(tz, step, tzClasses, tv, rows, at, bt, conditional, request.length, static_cast<float>(distribution),
           request.gravity, 1e-5f, dir.PTZTVW);
    // Turns the dimensionless Tz classes into seconds. A length of 100 m and a gravity of 9.81
    // give a scale of about 3.19 s, so a class at 2.5 becomes about 7.98 s.
    const float scale = std::sqrt(request.length / request.gravity);
    for (std::int32_t p = 0; p < tzClasses; ++p) {
        dir.periods.push_back(scale * tz[static_cast<std::size_t>(p)]);
        dir.shapes.push_back(st.spc.front());
        for (std::int32_t j = 0; j < hsClasses; ++j) {
            // The Hs classes of one Tz class lie next to each other: with 10 Hs classes, p = 2 and
            // j = 3 give index 23.
            const std::size_t i = static_cast<std::size_t>(p * hsClasses + j);
            dir.IPAIRS[i] = p + 1;
            // Each sea state stands at the middle of its Hs class. With hsmax 20 and 10 classes, j
            // = 3 gives 3.5 * 20 / 10 = 7.
            dir.HSSEA[i] = (static_cast<float>(j) + 0.5f) * hsmax / static_cast<float>(hsClasses);
            // No probability per cell is worked out here; the weather-row values and PTZTVW stored
            // above describe the distribution instead.
            dir.PRBSEA[i] = 0.0f;
            dir.SPRSEA[i] = st.spr.front();
        }
    }
    dir.NSEAST = hsClasses * tzClasses;
    dir.NPAIRS = tzClasses;
    dir.SPRDIR = st.spr.front();
    return true;
}

// Writes the description first and the ordinates only if that succeeded. Empty ordinates mean a
// spectrum given by its parameters alone; otherwise there must be one per frequency of the block's
// grid. The record goes to whichever directory is current.
bool WriteSpectrum(std::string_view name, std::string_view type, std::string_view texts,
                   std::span<const std::int32_t, 2> shapeScales, std::vector<float> parameters,
                   std::span<const float> ordinates) {
    std::string typeText = support::PadBlank(type, 16), textLines(texts);
    std::array<std::int32_t, 2> scales{shapeScales[0], shapeScales[1]};
    std::int32_t count = static_cast<std::int32_t>(parameters.size()), st = 0;
    environment::EFFUNA("PUT", support::PadBlank(name, 8), typeText, textLines, 72, scales, count, parameters, st);
    if (st == 0 && !ordinates.empty()) {
        const std::vector<float>& grid = TheWaveEnvironment().frequencies;
        fatigue::WVFUNN(support::PadBlank(name, 8), static_cast<std::int32_t>(grid.size()), grid, ordinates, st);
    }
    return st == 0;
}

// The spectra of the pairs of direction d.
// The share of the energy of the spectrum of the code (height 1) that the grid leaves out.
float ShareLeftOut(std::span<const float> grid, std::int32_t code, float period, float wp, float gamma, float sa,
                   float sb, float gravity) {
    return fatigue::EnergyOutsideGrid(grid, [&](std::span<const float> fine, std::vector<float>& out) {
        out.assign(fine.size(), 0.0f);
        // WAVESP takes these four by reference and may change them, so they are set afresh for
        // each evaluation instead of being captured from outside.
        float h = 1.0f, t = period, a = 0.0f, w = wp;
        std::int32_t st = 0;
        fatigue::WAVESP(code, static_cast<std::int32_t>(fine.size()), fine, out, h, t, a, w, 0.0f, gamma, sa, sb,
                        gravity, st);
        return st == 0;
    });
}

std::string SeaStateWhat(float direction, float period) {
    char text[80];
    std::snprintf(text, sizeof text, "the sea states of period %.3g s, direction %.1f", static_cast<double>(period),
                  static_cast<double>(direction));
    return text;
}

// Makes the spectra once the sea states and pairs of the direction are in place. Shapes that do
// not depend on Hs give one spectrum of height 1 per pair, named with L; a TORS shape gives one
// per sea state at its real height, named with H. The first failure sets the status and ends the
// work.
void PairSpectra(std::int32_t d, const EnvironmentRequest& request, DirectionSeaStates& dir, GridEnergyCheck& energy,
                 std::int32_t& status) {
    const std::vector<float>& grid = TheWaveEnvironment().frequencies;
    const std::int32_t n = static_cast<std::int32_t>(grid.size());
    std::vector<float> s(grid.size(), 0.0f);
    dir.SPCPAI.assign(static_cast<std::size_t>(dir.NPAIRS), std::string(8, ' '));
    dir.ISEAPR.assign(static_cast<std::size_t>(dir.NPAIRS), {});
    for (std::int32_t p = 1; p <= dir.NPAIRS && status == 0; ++p) {
        const std::size_t pi = static_cast<std::size_t>(p - 1);
        float period = dir.periods[pi];
        const std::string shape = support::PadBlank(dir.shapes[pi], 8);
        dir.SPCPAI[pi] = EnvironmentSpectrumName('L', d, p);
        std::string type(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{1, 1};
        std::vector<float> par(150, 0.0f);
        std::int32_t count = 150, st = 0;
        {
            DirectoryGuard guard;
            DirectoryGuard::Common();
            environment::EFFUNA("GET", shape, type, texts, 72, scales, count, par, st);
        }
        if (st != 0) {
            support::MSGPUT("Wave spectrum shape with name $$$$$$$$ does not exist");
            support::MSGPUT("General Gamma shape assumed");
            support::MSGITX(shape);
            support::MSGUSE(1);
            type = support::PadBlank("WAV-SHA-GAMMA", 16);
            par.assign(150, 0.0f);
            par[1] = kStandInL;
            par[2] = kStandInN;
        }
        // Collected in ascending order before the shape is examined, because the TORS branch loops
        // over this list.
        for (std::int32_t i = 1; i <= dir.NSEAST; ++i)
            if (dir.IPAIRS[static_cast<std::size_t>(i - 1)] == p) dir.ISEAPR[pi].push_back(i);
        const std::string_view t = support::TrimBlank(type);
        // A shape stored before its parameters were checked may hold one outside their ranges.
        if ((t == "WAV-SHA-JONSWAP" && !fatigue::JonswapShapeInRange(shape, par, Analysis(request))) ||
            (t == "WAV-SHA-GAMMA" && !fatigue::GeneralGammaShapeInRange(shape, par, Analysis(request)))) {
            status = -1;
            return;
        }
        float hs = 1.0f, wp = 0.0f, alpha = 0.0f;
        std::int32_t ws = 0;
        if (t == "WAV-SHA-TORS") {
            // Replaces the L name set above, since no spectrum is written for the pair itself.
            // EnvironmentSpectra looks for this mark to turn to the names in SPCSEA.
            dir.SPCPAI[pi] = support::PadBlank("HSDP", 8);
            // The first text line of the shape selects the variant: code 3 when it starts with
            // "Full", 5 otherwise.
            const std::int32_t code = texts.compare(0, 4, "Full") == 0 ? 3 : 5;
            for (const std::int32_t i : dir.ISEAPR[pi]) {
                // Working copies, because WAVESP may alter its arguments. The tt and w it leaves
                // are stored with the spectrum next to the untouched Hs and period.
                float h = dir.HSSEA[static_cast<std::size_t>(i - 1)], tt = period, w = kTwoPi / period, a = 0.0f;
                fatigue::WAVESP(code, n, grid, s, h, tt, a, w, 0.0f, 1.0f, 0.07f, 0.09f, request.gravity, ws);
                if (ws == 0)
                    energy.Note(ShareLeftOut(grid, code, period, kTwoPi / period, 1.0f, 0.07f, 0.09f, request.gravity),
                                SeaStateWhat(request.directions[static_cast<std::size_t>(d - 1)], period));
                const std::string name = EnvironmentSpectrumName('H', d, i);
                // Recorded before the write, so that a later RemoveEnvironmentSpectra also covers
                // a spectrum whose creation failed halfway.
                dir.SPCSEA[static_cast<std::size_t>(i - 1)] = name;
                if (ws != 0 || !WriteSpectrum(name, "WAV-SPC-TH", texts, scales,
                                              {static_cast<float>(n), dir.HSSEA[static_cast<std::size_t>(i - 1)], tt, w,
                                               period, static_cast<float>(code)},
                                              s)) {
                    Refuse("Cannot create wave spectrum $$$$$$$$", "", "", name, status);
                    return;
                }
            }
            continue;
        }
        std::vector<float> parameters;
        std::string spectrumType;
        if (t == "WAV-SHA-JONSWAP" || t == "WAV-SHA-ISSC" || t == "WAV-SHA-PM") {
            std::int32_t code = t == "WAV-SHA-JONSWAP" ? 2 : (t == "WAV-SHA-ISSC" ? 4 : 1);
            // For a diagram given in peak periods, Pierson-Moskowitz gets the period converted to
            // Tz, while JONSWAP keeps the peak period and switches to code 22. A peak period of
            // 14.08 s thus enters code 1 as about 10 s.
            if (dir.peakPeriods && code == 1) period /= kPeakToZeroCrossing;
            if (dir.peakPeriods && code == 2) code = 22;
            const float gamma = code == 1 || code == 4 ? 1.0f : par[1];
            const float sa = code == 1 || code == 4 ? 0.07f : par[2], sb = code == 1 || code == 4 ? 0.09f : par[3];
            // WAVESP may change the period, so the value passed in is kept for the energy check,
            // which must evaluate the same spectrum again on its own frequencies.
            const float given = period;
            fatigue::WAVESP(code, n, grid, s, hs, period, alpha, wp, 0.0f, gamma, sa, sb, request.gravity, ws);
            if (ws == 0)
                energy.Note(ShareLeftOut(grid, code, given, 0.0f, gamma, sa, sb, request.gravity),
                            SeaStateWhat(request.directions[static_cast<std::size_t>(d - 1)], given));
            // Built after the WAVESP call because period and wp, and alpha for JONSWAP, are taken
            // as that call leaves them. The second value is the height of 1.
            parameters = {static_cast<float>(n), 1.0f, period, wp};
            if (code == 2 || code == 22) parameters.insert(parameters.end(), {alpha, gamma, sa, sb, 1.0f});
            // Characters 4 to 6 are exchanged, so "WAV-SHA-JONSWAP" is stored as
            // "WAV-SPC-JONSWAP".
            spectrumType = std::string(t).replace(4, 3, "SPC");
        } else if (t == "WAV-SHA-GAMMA") {
            // The General Gamma spectrum is stored by its parameters, with 0 as the number of
            // ordinates; clearing s makes WriteSpectrum leave the ordinates out.
            parameters = {0.0f, 1.0f, period, 0.0f, par[1], par[2]};
            spectrumType = "WAV-SPC-GAMMA";
            s.clear();
        } else {
            continue;
        }
        if (ws != 0 || !WriteSpectrum(dir.SPCPAI[pi], spectrumType, texts, scales, parameters, s)) {
            Refuse("Cannot create wave spectrum $$$$$$$$", "", "", dir.SPCPAI[pi], status);
            return;
        }
        // Brings s back to the length of the grid, which the next pair needs if this one cleared
        // it.
        s.assign(grid.size(), 0.0f);
    }
}

// Works through the directions in order: statistics, sea states with their pairs, then spectra. It
// stops at the first refusal, and spectra already written for earlier directions stay where they
// are.
void SetUp(const EnvironmentRequest& request, EnvironmentNames& names, std::int32_t entry, GridEnergyCheck& energy,
           std::int32_t& status) {
    WaveEnvironment& env = TheWaveEnvironment();
    const std::int32_t ndir = static_cast<std::int32_t>(request.directions.size());
    // Read with the directory that was current on entry, before the switch to the common directory
    // where the statistics and spectra are kept.
    if (!FrequencyGrid(entry, env.frequencies)) {
        status = -1;
        return;
    }
    DirectoryGuard::Common();
    // Must precede the loop, which indexes the fixed array of directions without a further test.
    if (ndir > kMostDirections) {
        Refuse("At most 36 wave directions can be analysed together", Analysis(request), "", "", status);
        return;
    }
    support::MSGPUT("Establishing environmental data for $$ wave directions");
    support::MSGIIN(ndir);
    support::MSGUSE(0);
    names.statistics.assign(static_cast<std::size_t>(ndir), std::string(8, ' '));
    names.thirdParameter.assign(static_cast<std::size_t>(ndir), 0.0f);
    float sum = 0.0f;
    for (std::int32_t d = 1; d <= ndir; ++d) {
        const float a = request.directions[static_cast<std::size_t>(d - 1)];
        DirectionSeaStates& dir = env.directions[static_cast<std::size_t>(d - 1)];
        // Cleared before anything can skip the direction, so a skipped one is left with no pairs
        // and probability 0. Entries beyond ndir are not touched, which is why EnvironmentSpectra
        // has to be told the number of directions.
        ClearDirection(dir);
        std::string text, statistics;
        float p = 0.0f;
        std::int32_t st = 0;
        RSFWDA("GET", a, text, p, statistics, st);
        if (st != 0) {
            support::MSGPUT("Wave direction $$$$$$F$$ does not exist");
            support::MSGPUT(Analysis(request));
            support::MSGIRE(a);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        statistics = support::PadBlank(statistics, 8);
        names.statistics[static_cast<std::size_t>(d - 1)] = statistics;
        // Only the long-term analysis skips a direction of probability 0; a workability analysis
        // still goes through it.
        if (request.mode == 1 && p == 0.0f) {
            support::MSGPUT("Direction probability is set to zero. Long term");
            support::MSGPUT("response is not performed for wave direction $$$$$$F$$");
            support::MSGIRE(a);
            support::MSGUSE(1);
            continue;
        }
        const std::string_view sname = support::TrimBlank(statistics);
        if (sname == "NONE" || sname == "$NONE") {
            support::MSGPUT("Wave statistics have not been assigned to wave direction $$$$$F$$");
            support::MSGPUT(Analysis(request));
            support::MSGIRE(a);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        Statistics ws;
        if (!ReadStatistics(statistics, ws)) {
            support::MSGPUT("Wave statistics with name $$$$$$$$ does not exist");
            support::MSGPUT("but is referred from direction $$$$$$$$E$$$");
            support::MSGPUT(Analysis(request));
            support::MSGITX(statistics);
            support::MSGIRE(a);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        sum += p;
        dir.PRBDIR = p;
        names.thirdParameter[static_cast<std::size_t>(d - 1)] = Par(ws, 3);
        if (ws.type == support::PadBlank("ALL-PARAM-SCATTER", 16)) {
            Refuse("Wave statistics with name $$$$$$$$ is an All-Parameter",
                   "scatter diagram. This is not handled in Tavlund", "", statistics, status);
            return;
        }
        // PairSpectra reads this flag to decide how the periods are to be understood, so it has to
        // be set before that call.
        dir.peakPeriods = support::TrimBlank(ws.type) == "HSTP-SCATTER";
        if (support::TrimBlank(ws.type) == "NORDENSTROM") {
            if (request.mode == 2) {
                Refuse("Wave statistics with name $$$$$$$$ is a Nordenstroems",
                       "model. It cannot be used in a workability analysis", "", statistics, status);
                return;
            }
            if (!NordenstromSeaStates(d, statistics, ws, request, dir, status)) return;
        } else if (!ScatterSeaStates(d, statistics, ws, request.tzTolerance, request, dir, status)) {
            return;
        }
        PairSpectra(d, request, dir, energy, status);
        if (status != 0) return;
    }
    // A bad sum does not fail the run: the status stays 0 and only the result over all directions
    // is switched off. Probabilities 0.25, 0.25 and 0.3 give 0.8, which is off by 0.2 and clears
    // the flag, while 0.9995 passes. Mode 2 leaves the flag as it was.
    if (request.mode != 2) {
        env.allDirections = 1;
        if (sum < 0.001f) {
            support::MSGPUT("Sum of wave direction probabilities is zero. Cannot");
            support::MSGPUT("calculate long term response for all directions included");
            support::MSGUSE(1);
            env.allDirections = 0;
        } else if (std::fabs(sum - 1.0f) > 0.001f) {
            support::MSGPUT("Sum of wave direction probabilities is $$$$$F$$$$ Cannot");
            support::MSGPUT("calculate long term response for all directions included");
            support::MSGIRE(sum);
            support::MSGUSE(1);
            env.allDirections = 0;
        }
    }
}

}  // namespace

// Takes the entry directory from the guard before SetUp changes it. Running out of memory is
// turned into status -1 without a message, unlike the refusals in SetUp that explain themselves.
void RSENVD(const EnvironmentRequest& request, EnvironmentNames& names, std::int32_t& status) {
    status = 0;
    PrseasInvalidate();
    DirectoryGuard guard;
    try {
        // One check gathers the energy shares from all directions, so they are reported together
        // at the end, and only when the whole setup succeeded.
        GridEnergyCheck energy;
        SetUp(request, names, guard.Entry(), energy, status);
        if (status == 0) energy.Report(TheWaveEnvironment().frequencies);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
