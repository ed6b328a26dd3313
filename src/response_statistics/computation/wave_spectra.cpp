// The library's wave spectra: parametric shapes on the 201-point grid of the current data set,
// user-specified spectra from frequency/density pairs, and their change.
#include "response_statistics/computation/wave_spectra.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/grid_energy.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Turns a peak period into a peak angular frequency for the Torsethaugen case of Compute: a Tp of
// 10 s gives 0.628 rad/s.
constexpr float kTwoPi = 6.2831855f;
// The limit holds for a user spectrum as a whole and, in RSGN2D, for the frequencies of one
// heading.
constexpr std::int32_t kMostUserPoints = 201;
// Ends the loop that builds a Full Range. Without it, an increment too small to change the minimum
// in float arithmetic would never reach the maximum, and the list of values would grow without
// end.
constexpr std::int32_t kMostMembers = 99999;

enum class Shape { Issc, PiersonMoskowitz, Torsethaugen, Jonswap, Gamma };

// What a shape reads and how it announces itself. The JONSWAP form 2 rows hold the alpha and
// omega-p keys.
struct ShapeRow {
    // Compute, ScatterKeysOf and the message texts branch on this value and not on the type text,
    // because the two JONSWAP rows share one type.
    Shape shape;
    // The type is stored with each function, and RSWSFL later finds the dialog page by an exact
    // match on it, so a changed text here needs the same change in the table there. The
    // announcement opens the message of a family, the created text that of a single spectrum.
    std::string_view type, announcement, created;
    // Dialog keys of the range. Every value of a range is a period, except in the JONSWAP form 2
    // row, where it is a peak angular frequency.
    std::string_view minimum, maximum, increment;  // Full Range
    std::string_view amplitude, period;            // Single
    // The keys are read by position into the three shape values of Generate. An empty key is
    // skipped, and the default at that position stays.
    std::array<std::string_view, 3> fullShape, singleShape;
    // The member label stands between the user's description and the value in a stored text, the
    // blank label replaces both when there is no description, and the range label opens the
    // bracket after a name in the family message.
    std::string_view memberLabel, blankLabel, rangeLabel;
    std::string_view maxMessage1, maxMessage2;
};

constexpr std::string_view kTzMax1 = "Maximum Tz value must be greater or";
constexpr std::string_view kTzMax2 = "equal to minimum Tz value specified";

const ShapeRow kIssc = {Shape::Issc,
                        "WAV-SPC-ISSC",
                        "Creating full range of ISSC spectra",
                        "Created ISSC spectrum",
                        "IT1Min",
                        "IT1Max",
                        "IInc",
                        "IHs",
                        "IT1",
                        {},
                        {},
                        ": T1 = ",
                        "T1 =",
                        "(T1 =",
                        "Maximum T1 value must be greater or",
                        "equal to minimum T1 value specified"};
const ShapeRow kPm = {Shape::PiersonMoskowitz,
                      "WAV-SPC-PM",
                      "Creating full range of Pierson Moskowitz spectra",
                      "Created Pierson Moskowitz spectrum",
                      "PTzMin",
                      "PTzMax",
                      "PInc",
                      "PHs",
                      "PTz",
                      {},
                      {},
                      ": Tz = ",
                      "Tz =",
                      "(Tz =",
                      kTzMax1,
                      kTzMax2};
const ShapeRow kTh = {Shape::Torsethaugen,
                      "WAV-SPC-TH",
                      "Creating full range of Torsethaugen spectra",
                      "Created Torsethaugen spectrum",
                      "TTpMin",
                      "TTpMax",
                      "TInc",
                      "THs",
                      "TTp",
                      {},
                      {},
                      ": Tp = ",
                      "Tp =",
                      "(Tp =",
                      "Maximum Tp value must be greater or",
                      "equal to minimum Tp value specified"};
const ShapeRow kJonswapHsTz = {Shape::Jonswap,
                               "WAV-SPC-JONSWAP",
                               "Creating full range of Jonswap spectra",
                               "Created Jonswap spectrum",
                               "JTzMin",
                               "JTzMax",
                               "JTInc",
                               "JHs",
                               "JTz",
                               {"JFHGam", "JFHSiA", "JFHSiB"},
                               {"JSHGam", "JSHSiA", "JSHSiB"},
                               ": Tz = ",
                               "Tz =",
                               "(Tz =",
                               kTzMax1,
                               kTzMax2};
// The range and single keys here deliver omega-p where the other rows deliver a period, and the
// amplitude key delivers alpha. This row must therefore go together with form 2, which makes
// Compute read the numbers that way.
const ShapeRow kJonswapAlpha = {Shape::Jonswap,
                                "WAV-SPC-JONSWAP",
                                "Creating full range of Jonswap spectra",
                                "Created Jonswap spectrum",
                                "JOmPMin",
                                "JOmPMax",
                                "JAInc",
                                "JAlp",
                                "JOmP",
                                {"JFAGam", "JFASiA", "JFASiB"},
                                {"JSAGam", "JSASiA", "JSASiB"},
                                ": Omega P = ",
                                "Omega P =",
                                "(OmegaP =",
                                "Maximum peak frequency must be greater or",
                                "equal to minimum peak frequency specified"};
// Only two shape values exist for this type, so the third key is empty. The third default stays in
// the array, and the Gamma case of Compute does not read it.
const ShapeRow kGamma = {Shape::Gamma,
                         "WAV-SPC-GAMMA",
                         "Creating full range of General Gamma spectra",
                         "Created General Gamma spectrum",
                         "GTzMin",
                         "GTzMax",
                         "GInc",
                         "GHs",
                         "GTz",
                         {"GFL", "GFN", ""},
                         {"GSL", "GSN", ""},
                         ": Tz = ",
                         "Tz =",
                         "(Tz =",
                         kTzMax1,
                         kTzMax2};

// Callers join these reads with || so that the first failing field ends the reading, and they turn
// false into status 1.
bool GetReal(std::string_view key, float& value) {
    int st = 0;
    ui::XSGREA(key, value, st);
    return st == 0;
}

bool GetText(std::string_view key, std::span<char> text) {
    // Blanking comes before the read because the callers' arrays start out as zero bytes. Any
    // character the read leaves alone is then a blank, which TrimBlank and the name comparisons
    // can deal with.
    std::fill(text.begin(), text.end(), ' ');
    int st = 0;
    ui::XSGTXT(key, text, st);
    return st == 0;
}

// The number is written into a blank-filled field of 16 characters and then trimmed, so the result
// can be joined into a message or a member text without stray blanks.
std::string Pretty(float value) {
    std::array<char, 16> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 3, text, 16, used);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// A name of a function, or of a directional spectrum (a second spectrum under that name would
// be merged into it, or shadow it in a change).
bool NameInUse(std::string_view name) {
    // Names are compared as 8-character keys, so a shorter name is padded before it is looked up.
    // The refusal message is issued here, and callers add none: a family skips the member, while a
    // single spectrum ends with status 1.
    const std::string key = support::PadBlank(name, 8);
    std::int32_t table = 0, field = 0;
    // The field is looked up first and && stops there when it is not found, so the existence test
    // on DWC.NAM is made only in a database that has that table.
    const bool directional = database::LookUpField("DWC.NAM", table, field) && database::DSEXIS("DWC.NAM", " ", key);
    if (!database::DSEXIS("FUN.NAM", " ", key) && !directional) return false;
    support::MSGPUT("Cannot create wave spectrum $$$$$$$$");
    support::MSGADD(2, "The name has already been used.");
    support::MSGITX(support::PadBlank(name, 8));
    support::MSGUSE(2);
    return true;
}

// One spectrum of the shape on the grid: value is the period of the row (Tz, T1, Tp) or, for
// JONSWAP form 2, omega-p; amplitude Hs or, for form 2, alpha. The parameters come back in the
// stored layout. False (with its message) when the values give no spectrum.
struct Computed {
    // There is one density per grid frequency. The order of the parameters depends on the shape
    // and is read back by index in RSWSFL and ChangeJonswap, so a change of order must be made in
    // all these places.
    std::vector<float> density, parameters;
    // Taken from the working values after the spectrum has been made, for the closing message of
    // Generate. In JONSWAP form 2 they start from zero, since the user gives neither of them.
    float hs = 0.0f, tz = 0.0f;
};

// Declared ahead of its body because ShareLeftOut, which comes first, calls it.
bool Compute(const ShapeRow& row, std::int32_t form, std::int32_t version, float amplitude, float value,
             const std::array<float, 3>& shape, std::span<const float> grid, float gravity, std::string_view name,
             Computed& out);

// The share of the energy of one spectrum of the shape that the grid leaves out.
float ShareLeftOut(const ShapeRow& row, std::int32_t form, std::int32_t version, float amplitude, float value,
                   const std::array<float, 3>& shape, std::span<const float> grid, float gravity) {
    // EnergyOutsideGrid calls back with the frequencies it wants, and the same shape is computed
    // on those. The stored density could not serve here, as it has no values beyond the ends of
    // the grid. The name is left empty because nothing is stored under it.
    return fatigue::EnergyOutsideGrid(grid, [&](std::span<const float> fine, std::vector<float>& s) {
        Computed c;
        if (!Compute(row, form, version, amplitude, value, shape, fine, gravity, "", c)) return false;
        s = std::move(c.density);
        return true;
    });
}

// What the warning names: the spectrum and its period.
std::string SpectrumWhat(const ShapeRow& row, std::string_view name, float value) {
    // A typical result is "wave spectrum ABCD3 (Tp 12.5)". The text is cut at the buffer size if
    // it were ever longer, since snprintf is given the size.
    char text[80];
    std::snprintf(text, sizeof text, "wave spectrum %s (%s %.3g)", std::string(support::TrimBlank(name)).c_str(),
                  row.shape == Shape::Issc ? "T1" : (row.shape == Shape::Torsethaugen ? "Tp" : "Tz"),
                  static_cast<double>(value));
    return text;
}

bool Compute(const ShapeRow& row, std::int32_t form, std::int32_t version, float amplitude, float value,
             const std::array<float, 3>& shape, std::span<const float> grid, float gravity, std::string_view name,
             Computed& out) {
    // Sized and zeroed before any check, so the caller gets a vector as long as the grid even when
    // the values are refused.
    out.density.assign(grid.size(), 0.0f);
    const std::int32_t n = static_cast<std::int32_t>(grid.size());
    const float points = static_cast<float>(kSpectrumGridPoints);
    std::int32_t st = 0;
    float hs = amplitude, period = value, alpha = 0.0f, wp = 0.0f;
    // Tested before the switch because the Torsethaugen case divides by the value. Zero or
    // negative periods, infinities and NaN are refused here, while an amplitude of exactly zero is
    // accepted.
    bool ok = value > 0.0f && amplitude >= 0.0f && std::isfinite(value) && std::isfinite(amplitude);
    if (ok) {
        switch (row.shape) {
            case Shape::Issc:
            case Shape::PiersonMoskowitz:
                // The working copies hs, period, alpha and wp are handed over instead of the
                // arguments, and what they hold after the call is what gets stored. The shape
                // arguments are fixed numbers here, so shape values are not used for these two
                // types.
                fatigue::WAVESP(row.shape == Shape::Issc ? 4 : 1, n, grid, out.density, hs, period, alpha, wp, 0.0f,
                                1.0f, 0.07f, 0.09f, gravity, st);
                // RSWSFL refills the dialog from this order: index 1 is the height and index 2 the
                // period. Index 0 is the number of grid points.
                out.parameters = {points, hs, period, wp};
                out.tz = period;
                break;
            case Shape::Torsethaugen:
                // The input is Tp, so the peak frequency follows directly; period starts out as Tp
                // as well. The version code, 3 or 5, selects the formula in the call below.
                wp = kTwoPi / value;
                fatigue::WAVESP(version, n, grid, out.density, hs, period, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, gravity,
                                st);
                // Tp is stored a second time at index 4, straight from the input, because RSWSFL
                // takes it from there and not from the period at index 2. Index 5 keeps the
                // version code, from which the dialog text is rebuilt.
                out.parameters = {points, hs, period, wp, value, static_cast<float>(version)};
                out.tz = period;
                break;
            case Shape::Jonswap:
                // In form 2 the two inputs are alpha and omega-p. They are moved to their own
                // variables, and hs and period are cleared, so that an alpha of 0.01 is not passed
                // on as a wave height of 0.01. Forms 0 and 1 both take the other branch and start
                // from Hs and Tz.
                if (form == 2) {
                    alpha = amplitude;
                    wp = value;
                    hs = 0.0f;
                    period = 0.0f;
                    fatigue::WAVESP(12, n, grid, out.density, hs, period, alpha, wp, 0.0f, shape[0], shape[1], shape[2],
                                    gravity, st);
                } else {
                    fatigue::WAVESP(2, n, grid, out.density, hs, period, alpha, wp, 0.0f, shape[0], shape[1], shape[2],
                                    gravity, st);
                }
                // This is the only layout here with all nine values filled by one type's shape and
                // form. The last one records the form: readers take 1 as Hs and Tz, and anything
                // else, the 0 of scatter-diagram members included, as alpha at index 4 with
                // omega-p at index 3.
                out.parameters = {
                    points, hs, period, wp, alpha, shape[0], shape[1], shape[2], static_cast<float>(form)};
                out.tz = period;
                break;
            case Shape::Gamma:
                // WVGAMS returns no status, so the two shape values are checked before the call.
                // If either is zero or negative, the call is left out and the common refusal below
                // follows.
                ok = shape[0] > 0.0f && shape[1] > 0.0f;
                if (ok) fatigue::WVGAMS(n, grid, hs, period, shape[0], shape[1], out.density);
                // Index 0 and the peak frequency at index 3 are stored as zero for this type,
                // which keeps height and period at the same indices as in the other shapes and
                // puts the two shape values at 4 and 5.
                out.parameters = {0.0f, hs, period, 0.0f, shape[0], shape[1]};
                out.tz = period;
                break;
        }
        out.hs = hs;
        // Inputs can be finite and still overflow inside a formula, so each density is tested too.
        // One infinite or NaN point refuses the whole spectrum before anything is stored.
        ok = ok && st == 0 &&
             std::all_of(out.density.begin(), out.density.end(), [](float s) { return std::isfinite(s); });
    }
    // All refusals meet here, whichever test failed, and the caller only has to skip the member or
    // set its status.
    if (!ok) {
        support::MSGPUT("Cannot create wave spectrum $$$$$$$$");
        support::MSGADD(2, "The spectrum parameters are not valid.");
        support::MSGITX(support::PadBlank(name, 8));
        support::MSGUSE(2);
    }
    return ok;
}

// Storing takes two steps in a fixed order: EFFUNA writes the name, type, texts and parameters,
// then WVFUNN writes the frequency and density points under the same key. If the first step fails,
// the second is not tried.
bool Store(std::string_view name, std::string_view type, std::string_view text, std::span<float> parameters,
           std::span<const float> frequencies, std::span<const float> densities) {
    std::string typeText = support::PadBlank(type, 16);
    // Three fields of 72 characters lie back to back: description, abscissa label, ordinate label.
    // Each must be padded to its full width, or the next would start at the wrong place; RSWSFL
    // reads the description as the first 72 characters.
    std::string texts = support::PadBlank(text, 72) + support::PadBlank("Angular Frequency (rad/s)", 72) +
                        support::PadBlank("Energy density ((l**2)*s)", 72);
    std::array<std::int32_t, 2> scales = {1, 1};
    std::int32_t count = static_cast<std::int32_t>(parameters.size()), st = 0;
    const std::string key = support::PadBlank(name, 8);
    environment::EFFUNA("PUT", key, typeText, texts, 72, scales, count, parameters, st);
    if (st != 0) return false;
    fatigue::WVFUNN(key, static_cast<std::int32_t>(frequencies.size()), frequencies, densities, st);
    return st == 0;
}

std::string MemberName(std::string_view prefix, std::int32_t k) {
    // Prefix ABCD and number 12 give "ABCD12" and two blanks. Nothing is checked here: callers
    // have to make sure beforehand that the largest member number fits behind the prefix.
    return support::PadBlank(std::string(prefix) + std::to_string(k), 8);
}

std::string MemberText(const ShapeRow& row, std::string_view description, float value) {
    // At most 25 characters of the description are kept, which leaves space for label and value in
    // the 72-character field. A description "North Sea" with Tz 8 becomes "North Sea: Tz = 8", and
    // a blank one becomes "Tz = 8".
    const std::string d(support::TrimBlank(description).substr(0, 25));
    if (d.empty()) return std::string(row.blankLabel) + " " + Pretty(value);
    return d + std::string(row.memberLabel) + Pretty(value);
}

// The torsethaugen code of the version text: 3 for "Full...", else 5.
std::int32_t VersionCode(std::string_view version) {
    // Only the first four characters count, in either case, so "Full" and "FULL version" both give
    // 3. Blank text gives 5, which is also the result for shapes that have no version; for them
    // the code is passed along unused.
    const std::string_view v = support::TrimBlank(version);
    std::string head(v.substr(0, 4));
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head == "FULL" ? 3 : 5;
}

// The scatter-diagram list key and shape keys of a type; an empty list key for a type that has
// no scatter-diagram family.
struct ScatterKeys {
    // An empty list key is the signal on which GenerateFromScatter refuses the request.
    std::string_view list;
    std::array<std::string_view, 3> shape;
};
ScatterKeys ScatterKeysOf(Shape shape) {
    switch (shape) {
        case Shape::Issc:
            return {"ISDNam", {}};
        case Shape::PiersonMoskowitz:
            return {"PSDNam", {}};
        case Shape::Jonswap:
            return {"JSDNam", {"JSDGam", "JSDSiA", "JSDSiB"}};
        case Shape::Gamma:
            return {"GSDNam", {"GSDL", "GSDN", ""}};
        case Shape::Torsethaugen:
            break;
    }
    // Reached for Torsethaugen only, through the break above.
    return {};
}

// A family with one member per distinct Tz value of a scatter diagram (T1 for ISSC), unit Hs;
// JONSWAP members are made from Hs and Tz and store 0 as their form.
void GenerateFromScatter(const ShapeRow& row, const ScatterKeys& keys, const std::string& nameText,
                         const std::string& text, std::int32_t code, const std::array<float, 3>& shape,
                         std::span<const float> grid, float gravity, std::int32_t& status) {
    if (keys.list.empty()) {
        // The dialogs offer no scatter-diagram list for this type, and a diagram's Tz gives no
        // Tp to make it from.
        support::MSGPUT("Torsethaugen spectra cannot be made from a scatter diagram");
        support::MSGPUT("No wave spectrum is created");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // From here on a failed read or a missing diagram returns before anything has been stored.
    std::array<char, 8> diagram{};
    if (!GetText(keys.list, diagram)) {
        status = 1;
        return;
    }
    const std::string diagramName(support::TrimBlank(std::string_view(diagram.data(), diagram.size())));
    float hsTolerance = 0.0f, tzTolerance = 0.0f;
    database::DAGERC("TOLERANCE HS", hsTolerance);
    database::DAGERC("TOLERANCE TZ", tzTolerance);
    ScatterTable table;
    std::int32_t st = 0;
    WSTGRD(diagramName, hsTolerance, tzTolerance, table, st);
    // A diagram without periods is treated like a missing one. The code below relies on at least
    // one entry, as it takes front() and back() of the list for the message.
    if (st != 0 || table.tz.empty()) {
        support::MSGPUT("Scatter diagram $$$$$$$$ does not exist");
        support::MSGITX(support::PadBlank(diagramName, 8));
        support::MSGPUT("No wave spectrum is created");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // A family name is made of the first four characters of the user's name at most, so "NORTH1"
    // gives the members NORT1, NORT2 and so on.
    const std::string prefix(support::TrimBlank(nameText).substr(0, 4));
    const std::int32_t n = static_cast<std::int32_t>(table.tz.size());
    // Testing the member count is enough, because all lower numbers have as many digits or fewer.
    // Four prefix characters leave room for four digits, that is 9999 members. The test precedes
    // the loop, so an oversized family is refused as a whole.
    if (std::to_string(n).size() > 8 - prefix.size()) {
        support::MSGPUT("Too many spectra in the range: the member numbers do not fit the name");
        support::MSGPUT("No wave spectrum is created");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    support::MSGPUT(row.announcement);
    support::MSGADD(1, "using the scatter diagram");
    support::MSGADD(1, diagramName);
    support::MSGADD(0, ". The spectra are named from");
    support::MSGADD(1, support::TrimBlank(MemberName(prefix, 1)));
    support::MSGADD(1, row.shape == Shape::Issc ? "(T1 =" : "(Tz =");
    support::MSGADD(1, Pretty(table.tz.front()));
    support::MSGADD(0, ") to");
    support::MSGADD(1, support::TrimBlank(MemberName(prefix, n)));
    support::MSGADD(1, row.shape == Shape::Issc ? "(T1 =" : "(Tz =");
    support::MSGADD(1, Pretty(table.tz.back()));
    support::MSGADD(0, ")");
    support::MSGUSE(0);
    // Gathers the worst case over all members, so that a family gives at most one warning after
    // the loop and not one for each member.
    GridEnergyCheck energy;
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::string member = MemberName(prefix, k);
        // A taken name costs only that member. If ABCD2 exists, ABCD1 and ABCD3 are still made
        // with their own periods, the numbers do not close up, and the status stays 0.
        if (NameInUse(member)) continue;
        Computed c;
        const float value = table.tz[static_cast<std::size_t>(k - 1)];
        if (!Compute(row, 0, code, 1.0f, value, shape, grid, gravity, member, c)) continue;
        energy.Note(ShareLeftOut(row, 0, code, 1.0f, value, shape, grid, gravity), SpectrumWhat(row, member, value));
        // A failed write is remembered in the status, but the loop goes on and the remaining
        // members are still tried.
        if (!Store(member, row.type, MemberText(row, text, value), c.parameters, grid, c.density)) status = 1;
    }
    energy.Report(grid);
}

// The common procedure of the generators; a change (changing true) is a single spectrum made
// again under a name that must exist.
void Generate(const ShapeRow& row, std::int32_t alternative, std::int32_t form, bool changing, std::int32_t& status) {
    // Alternative 1 makes a range, 2 a family from a scatter diagram, and any other value a single
    // spectrum. The checks are ordered so that nothing is written before name, grid and shape
    // values are known to be usable.
    status = 0;
    DirectoryGuard guard;
    // Must be read before the switch to the common directory. The frequency limits belong to the
    // caller's data set, while names and functions live in the common directory; read later, the
    // number would select the limits of the wrong directory.
    const std::int32_t directory = CurrentDirectory();
    DirectoryGuard::Common();
    float gravity = 9.81f;
    // The gamma formula is called without gravity, so the setting is not read for that shape.
    if (row.shape != Shape::Gamma) database::DAGERC("GRAVITY", gravity);
    std::array<char, 8> name{};
    std::array<char, 72> description{};
    std::array<char, 10> version{};
    if (!GetText("Name", name)) {
        status = 1;
        return;
    }
    const std::string nameText(name.data(), name.size());
    // A change needs an existing function, and this is settled before the other fields are read.
    // The name is already 8 characters long and needs no padding.
    if (changing && !database::DSEXIS("FUN.NAM", " ", nameText)) {
        support::MSGPUT("Wave spectrum $$$$$$$$ does not exist");
        support::MSGITX(nameText);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The version field is asked for only in the Torsethaugen case, since && stops before the read
    // for the other shapes.
    if (!GetText("Descr", description) || (row.shape == Shape::Torsethaugen && !GetText("Version", version))) {
        status = 1;
        return;
    }
    const std::string text(description.data(), description.size());
    const std::int32_t code = VersionCode(std::string_view(version.data(), version.size()));
    std::vector<float> grid;
    if (!FrequencyGrid(directory, grid)) {
        status = 1;
        return;
    }
    // Defaults for positions without a key. For JONSWAP the three places are the peak enhancement
    // factor and the two spectral widths, and all three get read from the dialog.
    std::array<float, 3> shape = {1.0f, 0.07f, 0.09f};
    const ScatterKeys scatter = ScatterKeysOf(row.shape);
    // The same quantities have different keys on each dialog page, so the set follows the
    // alternative. Changes come in with alternative 3 and thus read the keys of the single page.
    const auto& shapeKeys = alternative == 1 ? row.fullShape : alternative == 2 ? scatter.shape : row.singleShape;
    for (std::size_t i = 0; i < shapeKeys.size(); ++i) {
        if (!shapeKeys[i].empty() && !GetReal(shapeKeys[i], shape[i])) {
            status = 1;
            return;
        }
    }
    if (alternative == 1) {
        float minimum = 0.0f, maximum = 0.0f, increment = 0.0f;
        if (!GetReal(row.minimum, minimum) || !GetReal(row.maximum, maximum) || !GetReal(row.increment, increment)) {
            status = 1;
            return;
        }
        if (minimum > maximum) {
            support::MSGPUT(row.maxMessage1);
            support::MSGPUT(row.maxMessage2);
            support::MSGUSE(2);
            status = 1;
            return;
        }
        // Written as negated comparisons so that a minimum that is NaN is refused too. The
        // increment matters only when there is a distance to cover: with minimum equal to maximum,
        // one member is made and an increment of zero is accepted.
        if (!(minimum > 0.0f) || (minimum < maximum && !(increment > 0.0f))) {
            support::MSGPUT("The minimum value and the increment must be greater than zero");
            support::MSGPUT("No wave spectrum is created");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        std::vector<float> values;
        for (std::int32_t k = 1;; ++k) {
            // Each value is computed from the minimum, so rounding errors do not add up along the
            // range. The last step is cut to the maximum, which is therefore always a member
            // itself: 4 to 10 by 4 gives 4, 8 and 10, not 12.
            const float v = std::min(maximum, minimum + static_cast<float>(k - 1) * increment);
            values.push_back(v);
            if (v >= maximum) break;
            // Leaves the list short of the maximum, which is how the test below recognises that
            // the cap was reached.
            if (k >= kMostMembers) break;
        }
        const std::string prefix(support::TrimBlank(nameText).substr(0, 4));
        const std::size_t room = 8 - prefix.size();
        // Two cases are refused: the list stopped at the cap, or the highest number is too long.
        // With a four-character prefix, 9999 members pass and 10000 do not, while a
        // three-character prefix has room for five digits.
        if (values.back() < maximum || std::to_string(values.size()).size() > room) {
            support::MSGPUT("Too many spectra in the range: the member numbers do not fit the name");
            support::MSGPUT("No wave spectrum is created");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        const std::int32_t n = static_cast<std::int32_t>(values.size());
        const bool jonswap = row.shape == Shape::Jonswap;
        support::MSGPUT(row.announcement);
        support::MSGADD(1, jonswap ? "named from" : "named");
        if (jonswap) {
            support::MSGPUT(support::TrimBlank(MemberName(prefix, 1)));
        } else {
            support::MSGPUT("from");
            support::MSGADD(1, support::TrimBlank(MemberName(prefix, 1)));
        }
        support::MSGADD(1, row.rangeLabel);
        support::MSGADD(1, Pretty(minimum));
        support::MSGADD(0, ") to");
        support::MSGADD(1, support::TrimBlank(MemberName(prefix, n)));
        support::MSGADD(1, row.rangeLabel);
        support::MSGADD(1, Pretty(maximum));
        support::MSGADD(0, ")");
        support::MSGUSE(0);
        GridEnergyCheck energy;
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::string member = MemberName(prefix, k);
            if (NameInUse(member)) continue;
            Computed c;
            const float value = values[static_cast<std::size_t>(k - 1)];
            // Members are made with unit amplitude, which is Hs for most rows and alpha in JONSWAP
            // form 2. A refused member has already been reported by Compute, so the loop just
            // moves on.
            if (!Compute(row, form, code, 1.0f, value, shape, grid, gravity, member, c)) continue;
            energy.Note(ShareLeftOut(row, form, code, 1.0f, value, shape, grid, gravity),
                        SpectrumWhat(row, member, value));
            if (!Store(member, row.type, MemberText(row, text, value), c.parameters, grid, c.density)) status = 1;
        }
        energy.Report(grid);
        return;
    }
    if (alternative == 2) {
        GenerateFromScatter(row, scatter, nameText, text, code, shape, grid, gravity, status);
        return;
    }
    float amplitude = 0.0f, value = 0.0f;
    if (!GetReal(row.amplitude, amplitude) || !GetReal(row.period, value)) {
        status = 1;
        return;
    }
    // A single spectrum under a name in use is refused outright.
    if (!changing && NameInUse(nameText)) {
        status = 1;
        return;
    }
    Computed c;
    if (!Compute(row, form, code, amplitude, value, shape, grid, gravity, nameText, c)) {
        status = 1;
        return;
    }
    // The energy warning and the closing message come after this, so a spectrum that could not be
    // written is not announced as created.
    if (!Store(nameText, row.type, text, c.parameters, grid, c.density)) {
        status = 1;
        return;
    }
    GridEnergyCheck energy;
    energy.Note(ShareLeftOut(row, form, code, amplitude, value, shape, grid, gravity),
                SpectrumWhat(row, nameText, value));
    // A change ends without a success message and reports only a possible loss of energy.
    if (changing) {
        energy.Report(grid);
        return;
    }
    support::MSGPUT(row.created);
    support::MSGADD(1, support::TrimBlank(nameText));
    if (row.shape == Shape::Jonswap && form == 2) {
        support::MSGADD(1, "with Alpha =");
        support::MSGADD(1, Pretty(amplitude));
        support::MSGADD(1, "and OmegaP =");
        support::MSGADD(1, Pretty(value));
    } else {
        support::MSGADD(1, "with Hs =");
        support::MSGADD(1, Pretty(c.hs));
        support::MSGADD(1, row.shape == Shape::Issc ? "and T1 =" : "and Tz =");
        // For ISSC the entered T1 is shown, for the other shapes the period that came out of the
        // computation. A Torsethaugen spectrum is entered by Tp but announced with the period held
        // in tz.
        support::MSGADD(1, Pretty(row.shape == Shape::Issc ? value : c.tz));
    }
    if (row.shape == Shape::Torsethaugen) {
        support::MSGPUT("Version is");
        support::MSGADD(1, support::TrimBlank(std::string_view(version.data(), version.size())));
    }
    support::MSGUSE(0);
    energy.Report(grid);
}

// The stored parameters of the function named (at most 9), empty when there is none.
std::vector<float> StoredParameters(std::string_view name, std::string& type) {
    std::string typeText(16, ' ');
    std::string texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> parameters(9, 0.0f);
    std::int32_t count = 9, st = 0;
    // Cleared before the existence test, so that a missing name or a failed read leaves an empty
    // type along with the empty list.
    type.clear();
    if (!database::DSEXIS("FUN.NAM", " ", support::PadBlank(name, 8))) return {};
    environment::EFFUNA("GET", support::PadBlank(name, 8), typeText, texts, 72, scales, count, parameters, st);
    if (st != 0) return {};
    type = support::TrimBlank(typeText);
    // The list has room for nine values and goes in with a count of nine. The clamp keeps the
    // resize within 0 to 9 whatever count comes back.
    parameters.resize(static_cast<std::size_t>(std::clamp(count, 0, 9)));
    return parameters;
}

// The stored form, not the dialog, decides which pair of values is read. That is why the
// parameters are fetched once before Generate runs.
void ChangeJonswap(std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    if (!GetText("Name", name)) {
        status = 1;
        return;
    }
    std::string type;
    const std::vector<float> p = StoredParameters(std::string_view(name.data(), name.size()), type);
    // Form 1 needs all nine parameters and a last value that rounds to 1. An empty list, as for a
    // missing name, falls to form 2.
    const std::int32_t form = p.size() >= 9 && std::lround(p[8]) == 1 ? 1 : 2;
    // The generator finds the name missing and says so.
    Generate(form == 1 ? kJonswapHsTz : kJonswapAlpha, 3, form, true, status);
}

// Reads the user's pairs (at most 201), sorted by frequency; false when a read fails or more were
// given than fit.
bool UserPairs(std::vector<float>& frequencies, std::vector<float>& densities, bool& tooMany) {
    tooMany = false;
    // Room for every pair given, so that a list longer than a spectrum keeps is refused below
    // rather than read cut.
    int nf = 0, nd = 0, st = 0;
    static constexpr std::array<std::string_view, 2> kColumns = {"Freq", "Dens"};
    // Both columns are read with the same room so that their counts can be compared with the limit
    // afterwards.
    const int room = ui::XSROOM(kColumns, kMostUserPoints);
    frequencies.assign(static_cast<std::size_t>(room), 0.0f);
    densities.assign(static_cast<std::size_t>(room), 0.0f);
    ui::XSGRVC("Freq", frequencies, room, nf, st);
    // Status 1 from the column read counts as an empty column and not as an error, which lets the
    // caller report missing frequencies in its own words.
    if (st == 1)
        nf = 0;
    else if (st != 0)
        return false;
    ui::XSGRVC("Dens", densities, room, nd, st);
    if (st == 1)
        nd = 0;
    else if (st != 0)
        return false;
    // A pair needs both numbers, so the shorter column decides: 12 frequencies with 10 densities
    // keep the first 10 pairs. The limit below is tested on the longer column, before any tail is
    // dropped.
    const int n = std::max(0, std::min(nf, nd));
    if (std::max(nf, nd) > kMostUserPoints) {
        // Returning true here means that the reading itself worked. The caller must test the flag
        // first, because the two lists have not been cut or sorted.
        tooMany = true;
        return true;
    }
    frequencies.resize(static_cast<std::size_t>(n));
    densities.resize(static_cast<std::size_t>(n));
    // Densities move along with their frequencies. The order matters later, since
    // TabulatedSpectrumMeasures takes the first and last frequency as the ends of the range.
    if (n > 1) {
        std::vector<std::int32_t> index(static_cast<std::size_t>(n), 0);
        environment::EFSRT2(1, n, frequencies, densities, index);
    }
    return true;
}

}  // namespace

bool FrequencyGrid(std::int32_t directory, std::vector<float>& grid) {
    std::array<float, 50> lower{}, upper{};
    std::int32_t nl = 50, nu = 50, st = 0;
    database::DAGERA("LOWER FREQ", 50, 1, nl, lower, st);
    database::DAGERA("UPPER FREQ", 50, 1, nu, upper, st);
    // Directory numbers start at 1 and the lists at 0. A directory beyond the stored entries uses
    // the first one: with three lower limits stored, directory 7 takes lower[0]. An empty list
    // gives 0, which the test below refuses.
    const std::int32_t i = std::clamp(directory, 1, 50) - 1;
    const float a = i < nl ? lower[static_cast<std::size_t>(i)] : (nl > 0 ? lower[0] : 0.0f);
    const float b = i < nu ? upper[static_cast<std::size_t>(i)] : (nu > 0 ? upper[0] : 0.0f);
    // Requires 0 < lower < upper. The negated form also catches NaN, for which both comparisons
    // are false.
    if (!(a > 0.0f) || !(b > a)) {
        support::MSGPUT("The frequency range of the data set is not valid");
        support::MSGPUT("No wave spectrum is created");
        support::MSGUSE(2);
        return false;
    }
    grid.assign(kSpectrumGridPoints, 0.0f);
    EQSPAC(a, b, grid, kSpectrumGridPoints);
    return true;
}

void GridEnergyCheck::Note(float share, std::string_view what) {
    // Only a strictly larger share replaces the one kept, so the first of equal members is named,
    // and a share that is NaN is ignored.
    if (!(share > worst_)) return;
    worst_ = share;
    what_ = std::string(what);
}

void GridEnergyCheck::Report(std::span<const float> grid) const {
    // Nothing is said up to and including the warning share. An empty grid is tested as well,
    // because its first and last frequency go into the text.
    if (!(worst_ > fatigue::kGridEnergyWarningShare) || grid.empty()) return;
    char line[120];
    std::snprintf(line, sizeof line, "The frequency range %.3f to %.3f rad/s of the data set leaves out",
                  static_cast<double>(grid.front()), static_cast<double>(grid.back()));
    support::MSGPUT(line);
    // The share is a fraction and is shown in percent: 0.034 appears as 3.4 %. The text goes out
    // as three message lines under a single MSGUSE.
    std::snprintf(line, sizeof line, "%.1f %% of the spectral energy of %s;", static_cast<double>(worst_) * 100.0,
                  what_.c_str());
    support::MSGPUT(line);
    support::MSGPUT("the results of this analysis lack the response to that part of the sea");
    support::MSGUSE(2);
}

// Frequencies must be in increasing order. The pairs are interpolated onto an even grid between
// the first and last frequency, and the height and period come from the moments on that grid.
// Without a pair both results are 0.
void TabulatedSpectrumMeasures(std::span<const float> frequencies, std::span<const float> densities, float& hs,
                               float& tz) {
    hs = 0.0f;
    tz = 0.0f;
    const std::int32_t n = static_cast<std::int32_t>(std::min(frequencies.size(), densities.size()));
    if (n < 1) return;
    std::vector<float> grid(kSpectrumGridPoints, 0.0f), s(kSpectrumGridPoints, 0.0f);
    EQSPAC(frequencies.front(), frequencies[static_cast<std::size_t>(n - 1)], grid, kSpectrumGridPoints);
    // One pair leaves nothing to interpolate between: both ends of the grid are the same
    // frequency, and its density is used at all points.
    if (n == 1) {
        std::fill(s.begin(), s.end(), std::fabs(densities.front()));
    } else {
        GRDINT(densities, frequencies, n, grid, kSpectrumGridPoints, s);
        // Signs are dropped before the moments are taken, so a negative density, entered or
        // interpolated, counts by its size and does not cancel energy elsewhere.
        for (float& v : s) v = std::fabs(v);
    }
    const fatigue::GridMoments m = fatigue::WVMOMS(kSpectrumGridPoints, grid, grid, s);
    hs = m.hs;
    tz = m.tz;
}

std::string StoredSpectrumType(std::string_view name) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::string type;
    // Only the type is wanted here. Directional spectra are not searched, so a name known only in
    // the DWC table gives an empty type.
    StoredParameters(name, type);
    return type;
}

void RSWSFL(std::string_view action, std::int32_t& status) {
    status = 0;
    // Actions with another ending leave the dialog untouched and return status 0.
    if (!ActionEnds(action, "Upd")) return;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    if (!GetText("Name", name)) {
        status = 1;
        return;
    }
    struct TypeRow {
        std::string_view type, label, state;
    };
    // The label is the entry chosen in the SpcTyp list, and the state switches the matching part
    // of the dialog. A type that is absent from this table ends in the refusal below, even if the
    // function exists.
    static constexpr std::array<TypeRow, 8> kTypes = {{{"WAV-SPC-GAMMA", "General Gamma", "SpcGamma"},
                                                       {"WAV-SPC-JONSWAP", "JONSWAP", "SpcJonswap"},
                                                       {"WAV-SPC-PM", "Pierson Moskowitz", "SpcPM"},
                                                       {"WAV-SPC-USER", "User Specified", "SpcUser"},
                                                       {"WAV-SPC-US2D", "2D User Specified", "SpcUS2D"},
                                                       {"WAV-SPC-TH", "Torsethaugen", "SpcTh"},
                                                       {"WAV-SPC-OCHIHUBB", "Ochi Hubble", "SpcOcciHubb"},
                                                       {"WAV-SPC-ISSC", "ISSC", "SpcISSC"}}};
    const std::string nameText(name.data(), name.size());
    std::string type, texts(3 * 72, ' ');
    std::vector<float> p;
    // Ordinary functions are searched first, and the DWC table is tried only for a name not found
    // there. If neither read succeeds the type stays empty and matches no row.
    if (database::DSEXIS("FUN.NAM", " ", nameText)) {
        std::string typeText(16, ' ');
        std::array<std::int32_t, 2> scales{};
        p.assign(9, 0.0f);
        std::int32_t count = 9, st = 0;
        environment::EFFUNA("GET", nameText, typeText, texts, 72, scales, count, p, st);
        if (st == 0) type = support::TrimBlank(typeText);
        p.resize(static_cast<std::size_t>(std::clamp(count, 0, 9)));
    } else {
        // A directional spectrum lives in the DWC table.
        DirectionalControl control;
        std::int32_t st = 0;
        RSDWCC("GET", nameText, control, st);
        if (st == 0) {
            type = support::TrimBlank(control.type);
            texts = FixedText(control.text[0], 72) + FixedText(control.text[1], 72) + FixedText(control.text[2], 72);
            p = control.parameters;
        }
    }
    // Padding to nine lets the code below read any index without asking how many values the type
    // stores. A Pierson-Moskowitz spectrum has four, so its indices 4 to 8 become 0.
    p.resize(9, 0.0f);
    const auto row = std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeRow& r) { return r.type == type; });
    if (row == kTypes.end()) {
        support::MSGPUT("Change wave spectrum: Wave spectrum");
        support::MSGADD(1, support::TrimBlank(nameText));
        support::MSGADD(1, "does not exists or is not supported by the");
        support::MSGADD(1, "command.");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    int st = 0;
    for (const TypeRow& r : kTypes) {
        // Comparing addresses picks out the one matching row: its state is set and the other seven
        // are cleared, so nothing remains from the spectrum shown before.
        if (st == 0) ui::XSPTXT(&r == &*row ? "SetAppState" : "ClrAppState", r.state, st);
    }
    // Same rule as in ChangeJonswap. The page shown here must agree with the form used there, or
    // the change would read fields that were not filled.
    const bool hsTz = std::lround(p[8]) == 1;
    if (row->type == "WAV-SPC-JONSWAP") {
        if (st == 0) ui::XSPTXT(hsTz ? "SetAppState" : "ClrAppState", "JonHsTz", st);
        if (st == 0) ui::XSPTXT(hsTz ? "ClrAppState" : "SetAppState", "JonOmega", st);
    }
    if (st == 0) ui::XSPTXT("Descr", support::TrimBlank(std::string_view(texts).substr(0, 72)), st);
    if (st == 0) ui::XSPALT("SpcTyp", row->label, st);
    // Once a write has failed, st stays nonzero and each later one is skipped, so the first
    // failure decides the final status.
    auto put = [&](std::string_view key, float value) {
        if (st == 0) ui::XSPREA(key, value, st);
    };
    if (row->type == "WAV-SPC-GAMMA") {
        put("GHs", p[1]);
        put("GTz", p[2]);
        put("GSL", p[4]);
        put("GSN", p[5]);
    } else if (row->type == "WAV-SPC-JONSWAP") {
        if (st == 0) ui::XSPALT("SHsAl", hsTz ? "Hs Tz" : "Alpha OmegaP", st);
        if (hsTz) {
            put("JHs", p[1]);
            put("JTz", p[2]);
        } else {
            put("JAlp", p[4]);
            put("JOmP", p[3]);
        }
        // Completes the keys of the single page: JSH with Gam, SiA and SiB for Hs and Tz, JSA with
        // the same endings for alpha and omega-p.
        const std::string_view g = hsTz ? "JSH" : "JSA";
        put(std::string(g) + "Gam", p[5]);
        put(std::string(g) + "SiA", p[6]);
        put(std::string(g) + "SiB", p[7]);
    } else if (row->type == "WAV-SPC-PM") {
        put("PHs", p[1]);
        put("PTz", p[2]);
    } else if (row->type == "WAV-SPC-USER") {
        // The points are fetched only if the stored count is at least one. If the fetch fails the
        // two columns stay unfilled, and that alone does not change the returned status.
        if (static_cast<std::int32_t>(p[0]) >= 1) {
            std::vector<float> f(fatigue::kMaxFunctionPoints, 0.0f), d(fatigue::kMaxFunctionPoints, 0.0f);
            std::int32_t n = 0, gs = 0;
            fatigue::WVFUNG(nameText, n, f, d, gs);
            int stored = 0;
            if (gs == 0 && st == 0) ui::XSPRVC("Freq", f, n, stored, st);
            if (gs == 0 && st == 0) ui::XSPRVC("Dens", d, n, stored, st);
        }
    } else if (row->type == "WAV-SPC-US2D") {
        // The rotation starts at zero because RSCW2D writes the turned headings back. A new
        // rotation is therefore relative to the stored headings, and showing an earlier value
        // would apply it twice.
        put("Rot", 0.0f);
    } else if (row->type == "WAV-SPC-TH") {
        put("THs", p[1]);
        put("TTp", p[4]);
        // VersionCode turns these words back into 3 and 5, so a spectrum that is opened and
        // changed without touching the field keeps its version.
        if (st == 0) ui::XSPTXT("Version", std::lround(p[5]) == 3 ? "Full" : "Simplified", st);
    } else if (row->type == "WAV-SPC-OCHIHUBB") {
        // The six inputs sit at indices 3 to 8, in the order in which OchiHubble reads them.
        // Indices 1 and 2 hold the combined height and period and are not shown.
        put("OHHss", p[3]);
        put("OHTps", p[4]);
        put("OHShs", p[5]);
        put("OHHsw", p[6]);
        put("OHTpw", p[7]);
        put("OHShw", p[8]);
    } else {
        put("IHs", p[1]);
        put("IT1", p[2]);
    }
    status = st == 0 ? 0 : 1;
}

void RSGNIS(std::int32_t alternative, std::int32_t& status) { Generate(kIssc, alternative, 0, false, status); }
void RSGNPM(std::int32_t alternative, std::int32_t& status) { Generate(kPm, alternative, 0, false, status); }
void RSGNTH(std::int32_t alternative, std::int32_t& status) { Generate(kTh, alternative, 0, false, status); }
void RSGNJO(std::int32_t alternative, std::int32_t form, std::int32_t& status) {
    // Any form other than 2 is taken as 1, and row and form are chosen together so that keys and
    // computation agree.
    Generate(form == 2 ? kJonswapAlpha : kJonswapHsTz, alternative, form == 2 ? 2 : 1, false, status);
}
void RSGNGA(std::int32_t alternative, std::int32_t& status) { Generate(kGamma, alternative, 0, false, status); }

namespace {

// A two-peak Ochi-Hubble spectrum from the six swell and wind-sea values; a change makes it again
// under a name that must exist.
void OchiHubble(bool changing, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    // Taken before the switch to the common directory, for the same reason as in Generate: the
    // grid needs the caller's number.
    const std::int32_t directory = CurrentDirectory();
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    std::array<char, 72> description{};
    if (!GetText("Name", name) || !GetText("Descr", description)) {
        status = 1;
        return;
    }
    const std::string nameText(name.data(), name.size());
    if (changing && !database::DSEXIS("FUN.NAM", " ", nameText)) {
        support::MSGPUT("Wave spectrum $$$$$$$$ does not exist");
        support::MSGITX(nameText);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    constexpr std::array<std::string_view, 6> kKeys = {"OHHss", "OHTps", "OHShs", "OHHsw", "OHTpw", "OHShw"};
    std::array<float, 6> v{};
    // All six values are read before any is judged, and a failed read ends the command with
    // nothing written.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (!GetReal(kKeys[i], v[i])) {
            status = 1;
            return;
        }
    if (!changing && NameInUse(nameText)) {
        status = 1;
        return;
    }
    std::vector<float> grid;
    if (!FrequencyGrid(directory, grid)) {
        status = 1;
        return;
    }
    // Heights not negative, peak periods and shapes positive.
    const bool valid = std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); }) && v[0] >= 0.0f &&
                       v[3] >= 0.0f && v[0] + v[3] > 0.0f && v[1] > 0.0f && v[2] > 0.0f && v[4] > 0.0f && v[5] > 0.0f;
    std::vector<float> density(grid.size(), 0.0f);
    float hs = 0.0f, tz = 0.0f;
    // The formula runs only on accepted values. One height may be zero as long as the other is
    // not, so swell 0 with wind sea 3 makes a spectrum with one peak, while 0 and 0 is refused.
    if (valid)
        fatigue::WVOCHI(static_cast<std::int32_t>(grid.size()), grid, v[0], v[1], v[2], v[3], v[4], v[5], hs, tz,
                        density);
    if (!valid || !std::all_of(density.begin(), density.end(), [](float x) { return std::isfinite(x); })) {
        support::MSGPUT("Cannot create wave spectrum $$$$$$$$");
        support::MSGADD(2, "The spectrum parameters are not valid.");
        support::MSGITX(support::PadBlank(nameText, 8));
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The six inputs are kept unchanged behind the count, height and period, so that the dialog
    // can be refilled exactly and the spectrum made again.
    std::vector<float> parameters = {
        static_cast<float>(kSpectrumGridPoints), hs, tz, v[0], v[1], v[2], v[3], v[4], v[5]};
    if (!Store(nameText, "WAV-SPC-OCHIHUBB", std::string(description.data(), description.size()), parameters, grid,
               density)) {
        status = 1;
        return;
    }
    if (changing) return;
    support::MSGPUT("Created Ochi-Hubble spectrum");
    support::MSGADD(1, support::TrimBlank(nameText));
    support::MSGADD(1, "with Hs swell =");
    support::MSGADD(1, Pretty(v[0]));
    support::MSGADD(1, ", Tp swell =");
    support::MSGADD(1, Pretty(v[1]));
    support::MSGADD(1, ", Hs wind =");
    support::MSGADD(1, Pretty(v[3]));
    support::MSGADD(1, "and Tp wind =");
    support::MSGADD(1, Pretty(v[4]));
    support::MSGUSE(0);
}

}  // namespace

void RSGNOH(std::int32_t alternative, std::int32_t& status) {
    if (alternative != 3) {
        // Only single Ochi-Hubble spectra are defined.
        support::MSGPUT("Ochi-Hubble spectra are made one at a time (Range Single)");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    OchiHubble(false, status);
}
void RSCWOH(std::int32_t& status) { OchiHubble(true, status); }

// Changes use alternative 3, the single page, with the flag that reverses the name test: the name
// must exist, and its function is written again.
void RSCWIS(std::int32_t& status) { Generate(kIssc, 3, 0, true, status); }
void RSCWPM(std::int32_t& status) { Generate(kPm, 3, 0, true, status); }
void RSCWTH(std::int32_t& status) { Generate(kTh, 3, 0, true, status); }
void RSCWJO(std::int32_t& status) { ChangeJonswap(status); }
void RSCWGA(std::int32_t& status) { Generate(kGamma, 3, 0, true, status); }

namespace {

// The description and the frequency pairs of a user wave spectrum, read from the dialog and
// stored under the name; false after the message of what was wrong. creating: the messages of a
// new spectrum, else those of a change.
bool StoreUserSpectrum(const std::string& nameText, bool creating) {
    std::array<char, 72> description{};
    std::vector<float> f, d;
    bool tooMany = false;
    if (!GetText("Descr", description) || !UserPairs(f, d, tooMany)) return false;
    // Tested ahead of the empty case, because the lists are uncut here and must not be measured or
    // stored.
    if (tooMany) {
        support::MSGPUT("Maximum number of frequencies is: $$$");
        support::MSGIIN(kMostUserPoints);
        if (creating) {
            support::MSGPUT("The wave spectrum is not stored");
        } else {
            support::MSGPUT("This number has been exceeded. Change of");
            support::MSGPUT("wave spectrum $$$$$$$$ is terminated");
            support::MSGITX(nameText);
        }
        support::MSGUSE(2);
        return false;
    }
    if (f.empty()) {
        support::MSGPUT(creating ? "No wave frequencies specified" : "All wave frequencies removed");
        support::MSGPUT(creating ? "The wave spectrum is not stored" : "The wave spectrum is not changed");
        support::MSGUSE(2);
        return false;
    }
    float hs = 0.0f, tz = 0.0f;
    // The even grid serves only to find height and period. What gets stored are the user's own
    // pairs, in order of frequency.
    TabulatedSpectrumMeasures(f, d, hs, tz);
    // Index 0 is the number of pairs, which RSWSFL tests before it fetches the points.
    std::array<float, 3> parameters = {static_cast<float>(f.size()), hs, tz};
    return Store(nameText, "WAV-SPC-USER", std::string_view(description.data(), description.size()), parameters, f, d);
}

// CREATE and CHANGE of a user wave spectrum: the name, new for a create and stored for a change,
// then the description and the frequency pairs. Status 0 stored, 1 refused (reported).
void UserSpectrum(bool creating, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    // The caller's directory number is not kept here, because a user spectrum brings its own
    // frequencies and needs no grid from the data set.
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    if (!GetText("Name", name)) {
        status = 1;
        return;
    }
    const std::string nameText(name.data(), name.size());
    if (creating && NameInUse(nameText)) {
        status = 1;
        return;
    }
    if (!creating && !database::DSEXIS("FUN.NAM", " ", nameText)) {
        support::MSGPUT("Wave spectrum $$$$$$$$ does not exist");
        support::MSGITX(nameText);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    if (!StoreUserSpectrum(nameText, creating)) {
        status = 1;
        return;
    }
    if (!creating) return;
    support::MSGPUT("Created user defined wave spectrum:");
    support::MSGADD(1, support::TrimBlank(nameText));
    support::MSGUSE(0);
}

}  // namespace

void RSGNUS(std::int32_t& status) { UserSpectrum(true, status); }

void RSCWUS(std::int32_t& status) { UserSpectrum(false, status); }

namespace {

// The product of the two limits, 360 headings times 201 frequencies. Passing this test does not
// ensure either limit by itself, so both are tested again once the rows are grouped.
constexpr std::int32_t kMostDirectionalRows = 72360;
constexpr std::int32_t kMostHeadings = 360;

// Adds its two lines to whatever message lines the caller has put already, then issues them
// together. Callers set their own status.
void NotStored(std::string_view line) {
    support::MSGPUT(line);
    support::MSGPUT("The wave spectrum is not stored");
    support::MSGUSE(2);
}

// A heading in degrees folded into 0 .. 360 (360 itself is 0).
float FoldedHeading(float degrees) {
    // fmod keeps the sign of its argument, so -30 stays -30 and the next line makes it 330, while
    // 370 becomes 10.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Needed because of rounding: a tiny negative value such as -0.000001 plus 360 gives exactly
    // 360 in float, and must become 0 to stay below the upper end.
    if (d >= 360.0f) d = 0.0f;
    return d;
}

}  // namespace

void RSGN2D(std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    std::array<char, 72> description{};
    if (!GetText("Name", name)) {
        status = 1;
        return;
    }
    const std::string nameText(name.data(), name.size());
    if (NameInUse(nameText) || !GetText("Descr", description)) {
        status = 1;
        return;
    }
    // One more than the room, so that too many rows are seen.
    const std::size_t room = kMostDirectionalRows + 1;
    std::vector<float> heading(room, 0.0f), frequency(room, 0.0f), density(room, 0.0f);
    int nh = 0, nf = 0, nd = 0, st = 0;
    // The three columns are read alike, and each count goes through its pointer. As in UserPairs,
    // status 1 means an empty column, and any other nonzero status ends the command.
    for (auto [key, values, n] : {std::tuple{"Head", &heading, &nh}, std::tuple{"Freq-2D", &frequency, &nf},
                                  std::tuple{"Dens-2D", &density, &nd}}) {
        ui::XSGRVC(key, *values, static_cast<int>(room), *n, st);
        if (st == 1)
            *n = 0;
        else if (st != 0) {
            status = 1;
            return;
        }
    }
    // The rows are those of the densities; every row needs its heading and frequency.
    const int rows = nd;
    if (rows > kMostDirectionalRows) {
        support::MSGPUT("Maximum number of rows is: $$$$$");
        support::MSGIIN(kMostDirectionalRows);
        NotStored("This number has been exceeded.");
        status = 1;
        return;
    }
    if (rows < 1) {
        NotStored("Density not given for any headings                  or frequencies");
        status = 1;
        return;
    }
    // Longer heading or frequency columns are accepted, and the resize below drops what goes
    // beyond the last density. Shorter ones are refused, since the zeros the vectors start with
    // would otherwise pass as data.
    if (nh < rows || nf < rows) {
        NotStored("Each row needs its heading, frequency and density");
        status = 1;
        return;
    }
    const std::size_t n = static_cast<std::size_t>(rows);
    heading.resize(n);
    frequency.resize(n);
    density.resize(n);
    // Rows by heading, then by frequency within a heading; the densities follow their rows.
    std::vector<std::int32_t> index(n, 0);
    GRPSR3(1, 0.0f, rows, heading, frequency, index);
    std::vector<float> sorted(n);
    // The sort moves headings and frequencies itself, while index holds the original row numbers
    // from 1. If the first sorted row was row 3, index[0] is 3 and density[2] is taken.
    for (std::size_t i = 0; i < n; ++i) sorted[i] = density[static_cast<std::size_t>(index[i] - 1)];
    // Heading groups: exactly equal headings.
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    // Works on sorted rows only, where equal headings are neighbours. Each group is a half-open
    // range: headings 0, 0, 90 give (0, 2) and (2, 3).
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && heading[last] == heading[first]) ++last;
        groups.emplace_back(first, last);
        first = last;
    }
    // There is at least one row, so there is at least one group, and the iterator can be
    // dereferenced below.
    const auto widest = std::max_element(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second - a.first < b.second - b.first;
    });
    if (groups.size() > static_cast<std::size_t>(kMostHeadings) ||
        widest->second - widest->first > static_cast<std::size_t>(kMostUserPoints)) {
        support::MSGPUT("At most $$$ headings of at most $$$ frequencies each");
        support::MSGIIN(kMostHeadings);
        support::MSGIIN(kMostUserPoints);
        NotStored("are allowed.");
        status = 1;
        return;
    }
    DirectionalControl control;
    control.type = "WAV-SPC-US2D";
    control.text = {std::string(description.data(), description.size()), "Angular Frequency (rad/s)",
                    "Energy density ((l**2)*s)"};
    control.scale = {1, 1};
    for (const auto& [first, last] : groups) {
        // These are views into the sorted columns, which must not be resized while the loop runs.
        const std::span<const float> f(frequency.data() + first, last - first), d(sorted.data() + first, last - first);
        float hs = 0.0f, tz = 0.0f;
        TabulatedSpectrumMeasures(f, d, hs, tz);
        // The control record is written for every heading: it keeps the last heading's values.
        control.parameters = {static_cast<float>(last - first), hs, tz};
        std::int32_t cs = 0;
        // For each heading the control record is written before the points, and the points only if
        // that worked.
        RSDWCC("PUT", nameText, control, cs);
        if (cs == 0) RSDWCP(nameText, heading[first], f, d, cs);
        if (cs != 0) {
            status = 1;
            return;
        }
    }
    support::MSGPUT("Created user defined 2D wave spectrum:");
    support::MSGADD(1, support::TrimBlank(nameText));
    support::MSGUSE(0);
}

void RSCW2D(std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::array<char, 8> name{};
    float rotation = 0.0f;
    if (!GetText("Name", name) || !GetReal("Rot", rotation)) {
        status = 1;
        return;
    }
    const std::string nameText(name.data(), name.size());
    DirectionalControl control;
    std::int32_t st = 0;
    RSDWCC("GET", nameText, control, st);
    std::int32_t table = 0, nam = 0, dir = 0, wfd = 0;
    // The chained look-ups stop at the first field not found. The record is then taken as absent,
    // and the refusal below covers both cases.
    const bool tables = database::LookUpField("DWC.NAM", table, nam) && database::LookUpField("DWC.DIR", table, dir) &&
                        database::LookUpField("DWC.WFD", table, wfd);
    const std::int32_t record = tables ? FindNamedRecord(table, nam, nameText, 8) : database::JNOADR;
    if (st != 0 || record == database::JNOADR) {
        support::MSGPUT("Directional wave spectrum named $$$$$$$$ does not exist");
        support::MSGITX(nameText);
        support::MSGPUT("No Directional wave spectrum data fetched");
        support::MSGUSE(2);
        // A missing spectrum returns -1 here, while a failed dialog read returns 1, so callers
        // should test for nonzero.
        status = -1;
        return;
    }
    std::vector<float> directions = DynamicValues<float>(table, record, dir);
    std::vector<std::int32_t> data = DynamicValues<std::int32_t>(table, record, wfd);
    // Heading and data record belong together by position, so only positions present in both lists
    // are used. With none, the command ends with status 0 and nothing written.
    const std::size_t n = std::min(directions.size(), data.size());
    if (n == 0) return;
    directions.resize(n);
    data.resize(n);
    // Each heading turned by the rotation and folded into 0 .. 360, the entries sorted by heading
    // with their data records, so that every heading is found again.
    std::vector<std::pair<float, std::int32_t>> entries(n);
    // Headings are stored in radians and the rotation is given in degrees, so the sum is done in
    // degrees and converted back. A stored 30 degrees (0.524 rad) with rotation 45 gives -15,
    // folded to 345, stored as 6.02 rad.
    for (std::size_t i = 0; i < n; ++i)
        entries[i] = {FoldedHeading(directions[i] * kDegreesPerRadian - rotation) * kRadiansPerDegree, data[i]};
    // A stable sort keeps headings that are equal after folding in their former order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < n; ++i) {
        directions[i] = entries[i].first;
        data[i] = entries[i].second;
    }
    std::int32_t count = static_cast<std::int32_t>(n);
    // Both lists are rewritten from position 1 in the same new order. Writing only one of them
    // would attach the headings to the wrong data. The frequency and density points are not
    // touched by a rotation.
    database::DEDYAR(kReplaceDirection, table, record, dir, 1, count, directions);
    // Set again because the count is passed as a variable to the call above and may not hold its
    // value afterwards.
    count = static_cast<std::int32_t>(n);
    database::DEDYIA(kReplaceDirection, table, record, wfd, 1, count, data);
}

}  // namespace kalbro::response_statistics
