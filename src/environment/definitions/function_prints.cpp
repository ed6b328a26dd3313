// The stored functions printed as tables: the ordinates of a spectrum or function as pairs of
// angular frequency and ordinate, a constant damping function, the parameters of the wave
// spectra of one type, and a wave spreading function as relative wave directions with weights.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {

constexpr float kPi = 3.1415927f;
// Caps the list CosinePowerDirections builds, whatever the spacing asks for.
constexpr std::int32_t kMostDirections = 360;
// Size of the buffers handed to WVFUNG. The counts it returns are clamped to this before they
// index or resize anything.
constexpr std::int32_t kMostPoints = 1001;

// One column of a print table, in the terms DefineAndOpen hands to PTDEFF and PTFWID. The views
// point at string literals, so a Field can be copied into a vector freely.
struct Field {
    std::string_view name, explanation, type;
    std::int32_t width, decimals;
};

// The spreading-function table; the description is narrower but in landscape orientation.
constexpr std::string_view kSpreadingTable = "WSFUNC";
constexpr std::string_view kSpreadingTitle = "Wave Spreading Functions";
constexpr Field kSpreadingFields[] = {
    {"Name", "Name of the wave spreading function", "A", 8, 0},
    {"Direction", "Relative wave direction", "F", 9, 3},
    {"Weight", "Weight of the wave direction", "E", 10, 3},
    {"Description", "Description of the wave spreading function", "A", 70, 0},
};
// Used for every orientation value other than 1.
constexpr std::int32_t kPortraitDescription = 40;

}  // namespace

// Fetches a stored function with EFFUNA. The size of parameters on entry is the capacity passed
// along, so callers size and zero the vector first and may then index up to that size. The count
// that comes back is not handed on. On false, type and text are left as they were.
bool FunctionData(std::string_view name, std::string& type, std::string& text, std::vector<float>& parameters) {
    std::array<char, 16> t{};
    t.fill(' ');
    // Room for three texts of 72 characters; only the first is returned, as the description.
    std::string texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::int32_t count = static_cast<std::int32_t>(parameters.size()), status = 0;
    EFFUNA("GET", name, t, texts, 72, scales, count, parameters, status);
    if (status != 0) return false;
    type = support::TrimBlankRight(std::string_view(t.data(), t.size()));
    text = support::TrimBlankRight(std::string_view(texts).substr(0, 72));
    return true;
}

namespace {

// The directions (radians) and weights of a cosine-power function of the power at directions
// spaced from -90 degrees to +90 degrees; the last interval is what the spacing leaves.
void CosinePowerDirections(std::int32_t power, float spacing, std::vector<float>& directions,
                           std::vector<float>& weights) {
    // A spacing of 50 degrees gives 3.6 steps, rounded to 4, so 5 directions: -90, -40, 10, 60 and
    // a last one computed as 110, which is then set to 90. The float comparison comes before the
    // rounding, so a tiny spacing with a huge step count never reaches lround. The caller must
    // pass a finite spacing above 0, as it divides here.
    const float steps = 180.0f / spacing;
    const std::int32_t n = steps >= float(kMostDirections)
                               ? kMostDirections
                               : std::min(kMostDirections, std::int32_t(std::lround(steps)) + 1);
    directions.assign(std::size_t(n), 0.0f);
    for (std::int32_t i = 0; i < n; ++i) directions[std::size_t(i)] = (-90.0f + float(i) * spacing) * kPi / 180.0f;
    // Pins the end of the range to exactly +90 degrees, whether the spaced value fell short of it
    // or went past it.
    directions[std::size_t(n - 1)] = 90.0f * kPi / 180.0f;
    weights.assign(std::size_t(n), 0.0f);
    // WVSPRW works on a copy, so the directions printed later are the ones computed above.
    std::vector<float> relative = directions;
    float sum = 0.0f;
    SpectralEntry(SpectralServicesTable().WVSPRW, "WVSPRW")(power, relative, n, weights, sum);
}

// Defines the table of the fields (record line 1) with its titles and opens it; 0 after the
// failure message (the definition deleted).
std::int32_t DefineAndOpen(std::string_view tableName, std::span<const std::string> titles,
                           std::span<const Field> fields) {
    // Every printer call runs only while st is 0, so the first failure skips the rest and its code
    // reaches the report unchanged. The calls follow a fixed order: titles, then the record with
    // its fields, the end of record and table, and the opening.
    std::int32_t st = 0, table = 0;
    DefinePrintTable(tableName, table, st);
    for (const std::string& title : titles)
        if (st == 0) support::PTTITL(table, title, st);
    if (st == 0) support::PTBREC(table, st);
    std::int32_t sequence = 0;
    for (const Field& f : fields) {
        if (st != 0) break;
        // Fields are numbered from 1 in the order of the span. The PTPUTR and PTPUTT calls address
        // columns by these numbers, so reordering a field list moves the data under other
        // headings.
        ++sequence;
        support::PTDEFF(table, 1, sequence, f.name, f.explanation, f.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, f.width, f.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(tableName, table, st);
    if (st == 0) return table;
    ReportPrinterStatus(st);
    // The deletion has a status of its own, which is ignored because the failure has already been
    // reported.
    std::int32_t ds = 0;
    support::PTDELT(tableName, ds);
    return 0;
}

// The outcome of one printer call: go on, stopped by the user, or failed (reported).
enum class Step { kOn, kStopped, kFailed };

// A failure takes precedence: PTSTOP is asked only when the call before it succeeded. Callers end
// the print on anything but kOn, and EFPWSP also turns the two other outcomes into its status.
Step After(std::int32_t st) {
    if (st != 0) {
        ReportPrinterStatus(st);
        return Step::kFailed;
    }
    return support::PTSTOP() ? Step::kStopped : Step::kOn;
}

Step Text(std::int32_t table, std::string_view line) {
    std::int32_t st = 0;
    support::PTTEXT(table, line, st);
    return After(st);
}

Step Heading(std::int32_t table) {
    std::int32_t st = 0, option = 2;
    support::PTHEAD(table, option, st);
    return After(st);
}

// ---- Ordinates of a function -----------------------------------------------------------------

constexpr std::string_view kOrdinateTable = "DMPSPC";
constexpr Field kFrequency{"Freq", "Angular frequency", "E", 10, 3};
constexpr Field kOrdinate{"Ordinate", "Spectrum/function ordinate", "E", 10, 3};
// The stored number of ordinates is read from the first of these.
constexpr std::int32_t kMostSpectrumParameters = 10;
constexpr std::string_view kNoGammaOrdinates = "No spectrum ordinates exist for a general gamma spectrum";

// The title of the print by its kind: the list-file form, or the screen's indented form.
std::string OrdinateTitle(std::int32_t kind, std::string_view name, std::int32_t number, bool screen) {
    // Kinds 4 and 5 are titled by number and ignore the name, kind 1 and all others by the
    // blank-trimmed name. The default form is indented by four blanks on the screen, the others by
    // three.
    const std::string left(support::TrimBlank(name));
    switch (kind) {
        case 1:
            return std::string(screen ? "   " : "") + "Print of wave spectrum: " + left;
        case 4:
            return std::string(screen ? "   " : "") + "Print of cross response spectrum: " + std::to_string(number);
        case 5:
            return std::string(screen ? "   " : "") + "Print of auto response spectrum: " + std::to_string(number);
        default:
            return std::string(screen ? "    " : "") + "Print of response spectrum/function: " + left;
    }
}

// Prints frequency and ordinate pairs. Destination 1 gets three pairs a row and its title as text
// lines; 2 and 3 get one pair a row and the title as table titles; another value gets one pair a
// row and no title. The early returns leave the table undeleted, which is left to EFPSPC.
void PrintOrdinates(std::int32_t kind, std::int32_t destination, std::string_view name, std::int32_t number) {
    std::string type, text;
    std::vector<float> parameters(kMostSpectrumParameters, 0.0f);
    if (!FunctionData(name, type, text, parameters)) return;
    const std::int32_t perRow = destination == 1 ? 3 : 1;
    std::vector<std::string> titles;
    if (destination == 2 || destination == 3) {
        titles.push_back(OrdinateTitle(kind, name, number, false));
        // The description is cut to 44 characters as a table title, but to 69 as a text line on
        // destination 1.
        if (!text.empty()) titles.push_back(text.substr(0, std::min<std::size_t>(44, text.size())));
    }
    std::vector<Field> fields;
    // The pair of fields is repeated for each pair in a row, so three pairs make six columns: 1, 3
    // and 5 for frequencies, 2, 4 and 6 for ordinates.
    for (std::int32_t p = 0; p < perRow; ++p) {
        fields.push_back(kFrequency);
        fields.push_back(kOrdinate);
    }
    support::PTBEGN();
    const std::int32_t table = DefineAndOpen(kOrdinateTable, titles, fields);
    if (table == 0) return;
    if (destination == 1) {
        if (Text(table, " ") != Step::kOn || Text(table, " ") != Step::kOn) return;
        if (Text(table, OrdinateTitle(kind, name, number, true)) != Step::kOn) return;
        if (!text.empty() && Text(table, "   " + text.substr(0, std::min<std::size_t>(69, text.size()))) != Step::kOn)
            return;
    }
    if (Text(table, " ") != Step::kOn || Heading(table) != Step::kOn) return;
    std::vector<float> x(kMostPoints, 0.0f), y(kMostPoints, 0.0f);
    std::int32_t delivered = 0, fs = 0;
    SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(name, delivered, x, y, fs);
    if (fs != 0) return;
    // The stored count, but never more ordinates than were read.
    const std::int32_t np = std::clamp(std::min(std::int32_t(std::lround(parameters[0])), delivered), 0, kMostPoints);
    // For one or more ordinates this is np / perRow rounded up: 7 ordinates in threes give 6 / 3 +
    // 1 = 3 rows, the last holding one pair.
    const std::int32_t rows = (np - 1) / perRow + 1;
    // This type gets a single line in place of rows; the title and the column heading are already
    // out by then.
    if (type == "WAV-SPC-GAMMA") {
        if (Text(table, kNoGammaOrdinates) == Step::kOn) Text(table, " ");
        return;
    }
    support::MAIHDG({}, 0, 0);
    support::SUBHDG({}, 0, 0);
    support::TABHDG({}, 0);
    std::int32_t st = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t p = 0; p < perRow; ++p) {
            // Ordinates run along the row first. In row 1 the pair p = 2 is ordinate 5 and goes to
            // columns 5 and 6.
            const std::int32_t i = r * perRow + p;
            // In a last row that is not full, the columns to the right are simply not put.
            if (i >= np) break;
            if (st == 0) support::PTPUTR(table, 1, 2 * p + 1, x[std::size_t(i)], st);
            if (st == 0) support::PTPUTR(table, 1, 2 * p + 2, y[std::size_t(i)], st);
        }
        // One status serves the whole row, so a failed put also skips the write, and After reports
        // it once.
        if (st == 0) support::PTWREC(table, st);
        if (After(st) != Step::kOn) return;
    }
    Text(table, " ");
}

// ---- Constant damping -----------------------------------------------------------------------

constexpr std::string_view kDampingTable = "EQUDAM";
// The table needs a field to be defined, but EFPDMP never fills it: the whole print goes out as
// text lines.
constexpr Field kDampingField{"Freq", "Dummy text string", "E", 10, 3};
constexpr std::string_view kDampingLine = "Damping as fraction of critical damping: ";

// ---- Parameters of the wave spectra of one type ----------------------------------------------

constexpr std::string_view kSpectrumTable = "WSPFUN";
// Must be at least the highest parameter number in kSpectrumKinds, which is 9 for
// WAV-SPC-OCHIHUBB, because EFPWSP indexes the vector by those numbers.
constexpr std::int32_t kMostWaveSpectrumParameters = 9;

// A spectrum type, its title and the fields after the three common ones with the parameter
// (from 1) each shows.
struct SpectrumKind {
    // fields[i] shows parameters[i], so both lists must be kept in step. Elements left out of an
    // initialiser are 0, and the first 0 ends the list; a kind that uses all six places has no
    // such end mark.
    std::string_view type, title;
    std::array<Field, 6> fields;
    std::array<std::int32_t, 6> parameters;  // 0: no further field
};
constexpr Field kNoField{"", "", "", 0, 0};
constexpr Field kPeakFrequency{"OmgP", "Angular peak frequency", "F", 6, 3};
// The numbers count from 1 and need not equal the column: WAV-SPC-GAMMA lists 5 and 6, which
// appear in columns 4 and 5, directly after name, height and period.
constexpr SpectrumKind kSpectrumKinds[] = {
    {"WAV-SPC-PM", "Pierson-Moskowitz Wave Spectra", {kPeakFrequency}, {4}},
    {"WAV-SPC-ISSC", "ISSC Wave Spectra", {kPeakFrequency}, {4}},
    {"WAV-SPC-JONSWAP",
     "Jonswap Wave Spectra",
     {kPeakFrequency, Field{"Alhpa", "Slope parameter", "E", 9, 3},
      Field{"Gamma", "Peak enhancement factor", "F", 7, 3}, Field{"SigmaA", "Left width", "F", 7, 3},
      Field{"SigmaB", "Right width", "F", 7, 3}},
     {4, 5, 6, 7, 8}},
    {"WAV-SPC-OCHIHUBB",
     "Ochi-Hubble Wave Spectra",
     {Field{"HsS", "Significant wave height of swell-part", "F", 6, 3},
      Field{"TpS", "Peak period of swell-part", "F", 6, 3}, Field{"GammS", "Shape parameter of swell-part", "E", 9, 3},
      Field{"HsW", "Significant wave height of wind-part", "F", 6, 3},
      Field{"TpW", "Peak period of wind-part", "F", 6, 3}, Field{"GammW", "Shape parameter of wind-part", "E", 9, 3}},
     {4, 5, 6, 7, 8, 9}},
    {"WAV-SPC-GAMMA",
     "General Gamma Wave Spectra",
     {Field{"L-para", "L-parameter", "F", 6, 3}, Field{"N-para", "N-parameter", "F", 6, 3}},
     {5, 6}},
    {"WAV-SPC-TH", "Thorsethaugen Wave Spectra", {kPeakFrequency, Field{"Tp", "Peak period", "F", 6, 3}}, {4, 5}},
    {"WAV-SPC-USER", "User-Specified Wave Spectra", {}, {}},
};
constexpr Field kSpectrumName{"Name", "Name of the wave spectrum", "A", 8, 0};
constexpr Field kSpectrumHs{"Hs", "Significant wave height", "E", 9, 3};
constexpr Field kZeroUpcrossing{"Tz", "Zero upcrossing period", "F", 7, 3};
constexpr Field kMeanPeriod{"T1", "Mean period", "F", 7, 3};

// Needs an exact match, which works because FunctionData trims the trailing blanks. For a type not
// in the table the result is null, and the print then has no title and just the three common
// columns. The pointer refers to a constant table and stays valid.
const SpectrumKind* KindOf(std::string_view type) {
    for (const SpectrumKind& k : kSpectrumKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// The table of the spectra of one type in progress (0 when none is open).
std::int32_t& SpectrumTable() {
    // Keeps the table number between the separate calls of EFPWSP, so one such print can be in
    // progress at a time.
    static std::int32_t table = 0;
    return table;
}

}  // namespace

// Lists the same seven types as kSpectrumKinds, in an order of its own. A type added to one should
// be added to the other. The span refers to static storage and stays valid.
std::span<const std::string_view> WaveSpectrumTypes() {
    static constexpr std::string_view kTypes[] = {"WAV-SPC-PM", "WAV-SPC-JONSWAP",  "WAV-SPC-GAMMA", "WAV-SPC-USER",
                                                  "WAV-SPC-TH", "WAV-SPC-OCHIHUBB", "WAV-SPC-ISSC"};
    return kTypes;
}

// Status tells only whether EFNPFX delivered a number for kinds 4 and 5: -1 if it did not, and the
// print is still made. What goes wrong inside PrintOrdinates does not change it.
void EFPSPC(std::int32_t kind, std::int32_t destination, std::string_view name, std::int32_t& status) {
    status = 0;
    std::int32_t number = 0;
    if (kind == 4 || kind == 5) {
        std::int32_t flag = 0;
        EFNPFX(name, number, flag);
        if (flag != 0) status = -1;
    }
    PrintOrdinates(kind, destination, name, number);
    // The table is deleted on every way out: after the rows, a failure or a stop.
    std::int32_t ds = 0;
    support::PTDELT(kOrdinateTable, ds);
}

// Prints one value as a text line. The name goes into the table title for every destination, and
// destination 1 gets it once more as text together with the description. Status stays 0 on every
// path.
void EFPDMP(std::int32_t destination, std::string_view name, std::string_view text, std::span<const float> parameters,
            std::int32_t& status) {
    status = 0;
    const std::string trimmedName(support::TrimBlank(name));
    const std::string description(support::TrimBlankRight(text));
    std::vector<std::string> titles = {"Print of constant damping: " + trimmedName};
    if (!support::TrimBlank(description).empty())
        titles.push_back(description.substr(0, std::min<std::size_t>(44, description.size())));
    support::PTBEGN();
    const std::int32_t table = DefineAndOpen(kDampingTable, titles, std::span<const Field>(&kDampingField, 1));
    // No deletion is needed here, as DefineAndOpen has already deleted a table it could not open.
    if (table == 0) return;
    // The lines are written inside a lambda so that a stop or failure can return early and still
    // reach the deletion below.
    auto run = [&]() {
        if (destination == 1) {
            if (Text(table, " ") != Step::kOn) return;
            if (Text(table, "Print of constant damping function: " + trimmedName) != Step::kOn) return;
            if (!support::TrimBlank(description).empty() && Text(table, description) != Step::kOn) return;
        }
        if (Text(table, " ") != Step::kOn || Text(table, " ") != Step::kOn) return;
        std::array<char, 10> value{};
        value.fill(' ');
        int used = 0;
        // An empty parameter list prints as 0 instead of reading past the span. The buffer is
        // blank filled beforehand, so trimming leaves just the number.
        support::TXFMTR(parameters.empty() ? 0.0f : parameters[0], "Left", "Pretty", 3, value, 10, used);
        // The label is 41 characters long and padded to 42, which puts the value in column 43.
        const std::string line = support::PadBlank(kDampingLine, 42) +
                                 std::string(support::TrimBlankRight(std::string_view(value.data(), value.size())));
        if (Text(table, line) != Step::kOn) return;
        Text(table, " ");
    };
    run();
    std::int32_t ds = 0;
    support::PTDELT(kDampingTable, ds);
}

// Prints the spectra of one type over several calls: option 1 opens the table, option 2 adds the
// row of one spectrum, option 3 deletes the table. Option 2 needs a successful option 1 before it,
// and its spectrum must have the type the table was opened for, because the columns were chosen
// from that. Status is 1 after a printer failure and -1 after a stop or for another option.
void EFPWSP(std::int32_t option, std::string_view name, std::int32_t& status) {
    status = 0;
    if (option == 3) {
        std::int32_t ds = 0;
        support::PTDELT(kSpectrumTable, ds);
        // Back to 0, so that no deleted table number is kept.
        SpectrumTable() = 0;
        return;
    }
    if (option != 1 && option != 2) {
        status = -1;
        return;
    }
    std::string type, text;
    std::vector<float> parameters(kMostWaveSpectrumParameters, 0.0f);
    // A spectrum that cannot be fetched is passed over with status 0, so a caller running through
    // a list can go on.
    if (!FunctionData(name, type, text, parameters)) return;
    const SpectrumKind* kind = KindOf(type);
    if (option == 1) {
        std::vector<std::string> titles;
        if (kind != nullptr) titles.emplace_back(kind->title);
        std::vector<Field> fields = {kSpectrumName, kSpectrumHs,
                                     type == "WAV-SPC-ISSC" ? kMeanPeriod : kZeroUpcrossing};
        // The size is tested before the parameter number, because WAV-SPC-OCHIHUBB fills all six
        // places and has no closing 0.
        if (kind != nullptr)
            for (std::size_t i = 0; i < kind->fields.size() && kind->parameters[i] != 0; ++i)
                fields.push_back(kind->fields[i]);
        support::PTBEGN();
        const std::int32_t table = DefineAndOpen(kSpectrumTable, titles, fields);
        SpectrumTable() = table;
        if (table == 0) {
            status = 1;
            return;
        }
        std::int32_t st = 0;
        support::PTNOMN(table, st);
        // Each further step runs only after kOn, so step ends up holding the first outcome that
        // was not kOn.
        Step step = After(st);
        if (step == Step::kOn) step = Text(table, " ");
        if (step == Step::kOn) step = Text(table, " ");
        if (step == Step::kOn) step = Heading(table);
        if (step == Step::kStopped) status = -1;
        if (step == Step::kFailed) status = 1;
        return;
    }
    const std::int32_t table = SpectrumTable();
    std::int32_t st = 0;
    support::PTPUTT(table, 1, 1, name, st);
    // Parameters 2 and 3 are the height and the period common to all types; the period stands
    // under T1 for WAV-SPC-ISSC and under Tz otherwise.
    if (st == 0) support::PTPUTR(table, 1, 2, parameters[1], st);
    if (st == 0) support::PTPUTR(table, 1, 3, parameters[2], st);
    // Walks the same list as the field definitions of option 1, so values and headings match. For
    // WAV-SPC-GAMMA, i = 0 puts parameter 5, which is parameters[4], into column 4.
    if (kind != nullptr)
        for (std::size_t i = 0; st == 0 && i < kind->parameters.size() && kind->parameters[i] != 0; ++i)
            support::PTPUTR(table, 1, std::int32_t(4 + i), parameters[std::size_t(kind->parameters[i] - 1)], st);
    if (st == 0) support::PTWREC(table, st);
    const Step step = After(st);
    if (step == Step::kStopped) status = -1;
    if (step == Step::kFailed) status = 1;
}

// Prints one direction and weight per row. A function of type WAV-SPR-COS has its directions
// computed from the spacing; for any other type the stored pairs are read and the spacing is not
// used.
void EFPWSF(std::string_view name, std::int32_t orientation, float spacing) {
    std::vector<Field> fields(std::begin(kSpreadingFields), std::end(kSpreadingFields));
    // Relies on the description being the last entry of kSpreadingFields. The fields are copied
    // into a vector first because the table itself is constant.
    if (orientation != 1) fields.back().width = kPortraitDescription;
    const std::string titles[] = {std::string(kSpreadingTitle)};
    support::PTBEGN();
    const std::int32_t table = DefineAndOpen(kSpreadingTable, titles, fields);
    if (table == 0) return;
    if (Text(table, " ") != Step::kOn || Text(table, " ") != Step::kOn || Heading(table) != Step::kOn) return;

    std::string type, text;
    std::vector<float> parameters(3, 0.0f);
    if (!FunctionData(name, type, text, parameters)) return;
    std::vector<float> directions, weights;
    if (type == "WAV-SPR-COS") {
        // Written as a negated comparison so that a NaN is refused as well as zero and negative
        // values; the second test refuses infinity.
        if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
            support::MSGPUT("The direction spacing must be greater than 0 degrees");
            support::MSGUSE(2);
            return;
        }
        // The first parameter holds the cosine power as a real, rounded here to the whole number
        // WVSPRW takes.
        CosinePowerDirections(std::int32_t(std::lround(parameters[0])), spacing, directions, weights);
    } else {
        directions.assign(kMostPoints, 0.0f);
        weights.assign(kMostPoints, 0.0f);
        std::int32_t n = 0, fs = 0;
        SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(name, n, directions, weights, fs);
        if (fs != 0) return;
        // Keeps the resize below from growing the vectors or taking a negative count.
        n = std::clamp(n, 0, kMostPoints);
        directions.resize(std::size_t(n));
        weights.resize(std::size_t(n));
    }
    std::int32_t st = 0;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        // Name and description appear on the first row only, so the rows below read as belonging
        // to it.
        if (i == 0) {
            support::PTPUTT(table, 1, 1, name, st);
            if (st == 0 && !text.empty()) support::PTPUTT(table, 1, 4, text, st);
        }
        // Directions are held in radians on both paths and turned into degrees here: 1.5708 prints
        // as 90.
        if (st == 0) support::PTPUTR(table, 1, 2, 180.0f * directions[i] / kPi, st);
        if (st == 0) support::PTPUTR(table, 1, 3, weights[i], st);
        if (st == 0) support::PTWREC(table, st);
        if (After(st) != Step::kOn) return;
    }
}

}  // namespace kalbro::environment
