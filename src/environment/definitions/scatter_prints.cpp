// The scatter diagrams of a wave statistics printed cell by cell: Hs, period, the cell value in
// the kind it was entered in, the spectrum shape and the spreading function, then the total of
// the cell values and the number of cells.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"

namespace kalbro::environment {

namespace {

using database::JGET;
using database::JNOADR;
using database::TextArray;

constexpr std::int32_t kMostCells = 625;
constexpr std::int32_t kMostParameters = 215;
constexpr std::int32_t kShapeParameters = 8;

struct Field {
    std::string_view name, explanation, type;
    std::int32_t width, decimals;
};

// A shape type of FUN, its text in the shape-type column and the fields (by sequence) its
// parameters 2, 3, ... go to.
struct Shape {
    std::string_view type, text;
    std::array<std::int32_t, 3> fields;  // 0: no parameter
};

// One of the like prints: its table, fields and shape types. The occurrence column is the third
// field and the shape-type column the fourth; the spreading name is the last field.
struct ScatterKind {
    std::string_view table;
    Field hs, period;
    std::int32_t occurrenceWidth;
    Field shapeType;
    std::span<const Field> shapeFields;
    std::span<const Shape> shapes;
};

constexpr Field kHs{"Hs", "Significant wave height", "E", 9, 3};
constexpr Field kSpreading{"WaveSpr", "Name of the spreading function if short crested", "A", 8, 0};

constexpr Field kScatterShapeFields[] = {
    {"L-param", "L-parameter in the General Gamma spectrum", "F", 6, 3},
    {"N-param", "N-parameter in the General Gamma spectrum", "F", 6, 3},
    {"Gamma", "Enhancement factor in the JONSWAP spectrum", "F", 7, 3},
    {"SigmaA", "Left width of the JONSWAP spectrum", "F", 6, 3},
    {"SigmaB", "Right width of the JONSWAP spectrum", "F", 6, 3},
};
constexpr Shape kScatterShapes[] = {
    {"WAV-SHA-GAMMA", "Gam", {5, 6, 0}},
    {"WAV-SHA-PM", "P-M", {0, 0, 0}},
    {"WAV-SHA-JONSWAP", "JON", {7, 8, 9}},
};
constexpr Shape kIsscShapes[] = {{"WAV-SHA-ISSC", "ISSC", {0, 0, 0}}};
constexpr Shape kTorsethaugenShapes[] = {{"WAV-SHA-TORS", "Tors", {0, 0, 0}}};

constexpr ScatterKind kScatter{"PRISCA",
                               kHs,
                               {"Tz", "Zero upcrossing period", "F", 7, 3},
                               9,
                               {"Typ", "Type of wave spectrum shape", "A", 3, 0},
                               kScatterShapeFields,
                               kScatterShapes};
constexpr ScatterKind kIssc{
    "PRISSC", kHs,        {"T1", "Mean period", "F", 8, 4}, 10, {"Type", "Type of wave spectrum shape", "A", 4, 0},
    {},       kIsscShapes};
constexpr ScatterKind kHsTp{"PRITPS",
                            kHs,
                            {"Tp", "Peak period", "F", 8, 4},
                            10,
                            {"Type", "Type of wave spectrum shape", "A", 4, 0},
                            {},
                            kTorsethaugenShapes};

// The occurrence column by the input kind of the diagram.
enum class Occurrence { kCount, kPercentage, kProbability };

// Puts a cell's value into its column as the diagram was entered (an occurrence count of the
// total, a percentage or a probability) and adds it to the running sum of the shown values.
void PutCellValue(std::int32_t table, std::int32_t column, Occurrence kind, float p, float total, float& sum,
                  std::int32_t& st) {
    switch (kind) {
        case Occurrence::kCount:
            support::PTPUTI(table, 1, column, static_cast<std::int32_t>(std::lround(p * total)), st);
            break;
        case Occurrence::kPercentage:
            support::PTPUTR(table, 1, column, p * 100.0f, st);
            sum += p * 100.0f;
            break;
        case Occurrence::kProbability:
            support::PTPUTR(table, 1, column, p, st);
            sum += p;
            break;
    }
}

Occurrence OccurrenceOf(std::string_view input) {
    input = support::TrimBlank(input);
    if (input == "Occurence") return Occurrence::kCount;
    if (input == "Percentage") return Occurrence::kPercentage;
    return Occurrence::kProbability;
}

Field OccurrenceField(Occurrence kind, std::int32_t width) {
    switch (kind) {
        case Occurrence::kCount:
            return {"Occur", "Number of occurences", "I", 8, 0};
        case Occurrence::kPercentage:
            return {"Percent", "Percentage of occurence", "F", width, 2};
        case Occurrence::kProbability:
            break;
    }
    return {"Prob", "Probability of occurence", "E", width, 3};
}

// The diagram as stored.
struct Diagram {
    std::string text, input;
    std::vector<float> parameters, hs, period, probability;
    std::vector<std::string> shapes, spreading;
};

std::vector<float> Reals(const WaveStatisticsFields& w, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(w.table, record, field, n);
    n = std::clamp(n, 0, kMostCells);
    std::vector<float> values(static_cast<std::size_t>(n));
    if (n > 0) database::DEDYAR(JGET, w.table, record, field, 1, n, values);
    values.resize(std::size_t(std::clamp(n, 0, kMostCells)));
    return values;
}

std::vector<std::string> Names(const WaveStatisticsFields& w, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(w.table, record, field, n);
    n = std::clamp(n, 0, kMostCells);
    std::vector<std::string> names;
    if (n <= 0) return names;
    std::string chars(std::size_t(n) * 8, ' ');
    database::DEDYAC(JGET, w.table, record, field, 1, n, TextArray{chars, 8});
    for (std::int32_t i = 0; i < std::clamp(n, 0, kMostCells); ++i)
        names.push_back(chars.substr(std::size_t(i) * 8, 8));
    return names;
}

Diagram ReadDiagram(const WaveStatisticsFields& w, std::int32_t record) {
    Diagram d;
    d.text = RecordText(w.table, record, w.txt, 72);
    d.input = RecordText(w.table, record, w.inp, 20);
    d.parameters.assign(kMostParameters, 0.0f);
    std::int32_t held = 0;
    database::DSRAR1(JGET, w.table, record, w.par, d.parameters, kMostParameters, held);
    d.parameters.resize(std::size_t(std::max<std::int32_t>(held, 3)));
    d.hs = Reals(w, record, w.hsi);
    d.period = Reals(w, record, w.tzi);
    d.probability = Reals(w, record, w.prb);
    d.shapes = Names(w, record, w.spc);
    d.spreading = Names(w, record, w.spr);
    return d;
}

// The diagram of the wave statistics of that name; false (printing nothing) when the table or
// the name is not there.
bool ReadNamedDiagram(std::string_view name, Diagram& d) {
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) return false;
    const std::int32_t record = WaveStatisticsRecord(w, name);
    if (record == JNOADR) return false;
    d = ReadDiagram(w, record);
    return true;
}

// A real by the real formatter, left-justified, 3 decimals in the pretty form, 16 characters.
std::string Total(float value) {
    std::array<char, 16> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 3, text, 16, used);
    return std::string(support::TrimBlankRight(std::string_view(text.data(), text.size())));
}

std::string LeftInteger(std::int64_t value, std::size_t width) {
    return support::PadBlank(std::to_string(value), width);
}

// Defines and opens the table; 0 after the failure message (the definition deleted).
std::int32_t DefineTable(std::string_view tableName, std::string_view name, const Diagram& d,
                         const std::vector<Field>& fields) {
    std::int32_t st = 0, table = 0;
    DefinePrintTable(tableName, table, st);
    auto ok = [&]() {
        if (st == 0) return true;
        ReportPrinterStatus(st);
        std::int32_t ds = 0;
        support::PTDELT(tableName, ds);
        return false;
    };
    if (!ok()) return 0;
    support::PTTITL(table, "Print of scatter diagram: " + std::string(support::TrimBlankRight(name)), st);
    if (!ok()) return 0;
    if (!support::TrimBlank(d.text).empty()) {
        support::PTTITL(table, std::string_view(d.text).substr(0, std::min<std::size_t>(44, d.text.size())), st);
        if (!ok()) return 0;
    }
    support::PTBREC(table, st);
    if (!ok()) return 0;
    std::int32_t sequence = 0;
    for (const Field& f : fields) {
        ++sequence;
        support::PTDEFF(table, 1, sequence, f.name, f.explanation, f.type, st);
        if (!ok()) return 0;
        support::PTFWID(table, 1, sequence, f.width, f.decimals, st);
        if (!ok()) return 0;
    }
    support::PTEREC(table, st);
    if (!ok()) return 0;
    support::PTENDT(table, st);
    if (!ok()) return 0;
    support::PTOPEN(tableName, table, st);
    if (!ok()) return 0;
    return table;
}

// The fields of the all-parameter print before its occurrence column, and its shape column.
constexpr Field kAllParameterFields[] = {
    {"Hs swell", "Significant wave height, swell", "E", 9, 3},
    {"Tp swell", "Wave height period, swell", "F", 7, 3},
    {"Sh swell", "Shape factor, swell", "F", 7, 3},
    {"Hs wind", "Significant wave height, wind", "E", 9, 3},
    {"Tp wind", "Wave height period, wind", "F", 7, 3},
    {"Sh wind", "Shape factor, wind", "F", 7, 3},
};
constexpr Field kAllParameterType{"Typ", "Type of wave spectrum", "A", 3, 0};
constexpr std::string_view kOchiHubble = "WAV-SHA-OCHIHUBB";

// The type and parameters of a shape function; false (after the message of EFFUNA) when there
// is none.
bool ShapeFunction(std::string_view name, std::string& type, std::array<float, kShapeParameters>& parameters,
                   std::int32_t& count) {
    std::array<char, 16> t{};
    t.fill(' ');
    std::string texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    count = kShapeParameters;
    std::int32_t fs = 0;
    EFFUNA("GET", name, t, texts, 72, scales, count, parameters, fs);
    type = support::TrimBlankRight(std::string_view(t.data(), t.size()));
    return fs == 0;
}

// The outcome of one printer call in a print: go on, stopped by the user, or failed.
enum class Step { kOn, kStopped, kFailed };

// The printer calls of one open table with their status: a failure is reported once and ends
// the print; the user's stop is asked after lines and rows, a put is checked for failure only.
struct PrintSteps {
    std::int32_t table = 0;
    std::int32_t st = 0;
    Step Check() {
        if (st != 0) {
            ReportPrinterStatus(st);
            return Step::kFailed;
        }
        return support::PTSTOP() ? Step::kStopped : Step::kOn;
    }
    Step Put() {
        if (st == 0) return Step::kOn;
        ReportPrinterStatus(st);
        return Step::kFailed;
    }
    Step Text(std::string_view line) {
        support::PTTEXT(table, line, st);
        return Check();
    }
};

// The lines above the cells: on the screen (destination 1) the name and the description, then
// two blank lines and the heading.
Step PrintHead(PrintSteps& p, std::int32_t destination, std::string_view name, const Diagram& d) {
    Step step = Step::kOn;
    if (destination == 1) {
        if ((step = p.Text(" ")) != Step::kOn) return step;
        if ((step = p.Text("Name:       " + std::string(support::TrimBlankRight(name)))) != Step::kOn) return step;
        if (!support::TrimBlank(d.text).empty() && (step = p.Text("Decription: " + d.text)) != Step::kOn) return step;
    }
    if ((step = p.Text(" ")) != Step::kOn || (step = p.Text(" ")) != Step::kOn) return step;
    std::int32_t option = 2;
    support::PTHEAD(p.table, option, p.st);
    return p.Check();
}

// Runs the body of a print on the open table (0: the definition failed, status 1): status -1
// when the user stopped it, 1 when a printer call failed; the table is deleted at the end.
template <class Body>
void RunPrint(std::string_view tableName, std::int32_t table, std::int32_t& status, Body body) {
    if (table == 0) {
        status = 1;
        return;
    }
    PrintSteps printer{table};
    const Step step = body(printer);
    if (step == Step::kStopped) status = -1;
    if (step == Step::kFailed) status = 1;
    std::int32_t ds = 0;
    support::PTDELT(tableName, ds);
}

// The columns every cell has: Hs, the period and the cell value (in the column given), with the
// running sum of the cell values.
Step PutCell(PrintSteps& p, const Diagram& d, std::size_t i, std::int32_t valueColumn, Occurrence kind, float total,
             float& sum) {
    support::PTPUTR(p.table, 1, 1, i < d.hs.size() ? d.hs[i] : 0.0f, p.st);
    if (p.Put() == Step::kFailed) return Step::kFailed;
    support::PTPUTR(p.table, 1, 2, i < d.period.size() ? d.period[i] : 0.0f, p.st);
    if (p.Put() == Step::kFailed) return Step::kFailed;
    PutCellValue(p.table, valueColumn, kind, d.probability[i], total, sum, p.st);
    return p.Put();
}

// The end of the cells and the total of the cell values in the kind they were entered in.
Step PrintTotal(PrintSteps& p, Occurrence kind, float total, float sum) {
    support::PTWREC(p.table, p.st);
    const Step step = p.Check();
    if (step != Step::kOn) return step;
    std::string line;
    switch (kind) {
        case Occurrence::kCount:
            line = "Total number of occurences: " + LeftInteger(std::lround(total), 8);
            break;
        case Occurrence::kPercentage:
            line = "Total Percentage(%): " + Total(sum);
            break;
        case Occurrence::kProbability:
            line = "Total probability: " + Total(sum);
            break;
    }
    return p.Text(line);
}

}  // namespace

void EFPSAP(std::string_view name, std::int32_t destination, std::int32_t& status) {
    status = 0;
    Diagram d;
    if (!ReadNamedDiagram(name, d)) return;
    std::string type;
    std::array<float, kShapeParameters> parameters{};
    std::int32_t count = 0;
    if (d.shapes.empty() || !ShapeFunction(d.shapes[0], type, parameters, count)) return;
    // A diagram whose first cell is not of the Ochi-Hubble shape prints nothing.
    if (type != kOchiHubble) {
        status = -1;
        return;
    }
    const Occurrence kind = OccurrenceOf(d.input);
    std::vector<Field> fields(std::begin(kAllParameterFields), std::end(kAllParameterFields));
    fields.push_back(OccurrenceField(kind, 9));
    fields.push_back(kAllParameterType);
    constexpr std::string_view kTable = "PRIAPS";
    support::PTBEGN();
    const std::int32_t table = DefineTable(kTable, name, d, fields);
    RunPrint(kTable, table, status, [&](PrintSteps& printer) {
        std::int32_t& st = printer.st;
        Step step = Step::kOn;
        support::PTNOMN(table, st);
        if ((step = printer.Check()) != Step::kOn || (step = printer.Text(" ")) != Step::kOn) return step;
        if ((step = PrintHead(printer, destination, name, d)) != Step::kOn) return step;
        const float total = d.parameters.size() > 2 ? d.parameters[2] : 0.0f;
        std::string lastShape = "$$$$$$$$";
        float sum = 0.0f;
        for (std::size_t i = 0; i < d.probability.size(); ++i) {
            const std::string shape = i < d.shapes.size() ? d.shapes[i] : std::string(8, ' ');
            // The cell value and the running total belong to every cell, whatever its shape.
            if ((step = PutCell(printer, d, i, 7, kind, total, sum)) == Step::kFailed) return step;
            if (!support::SameText(shape, lastShape)) {
                if (!ShapeFunction(shape, type, parameters, count)) return step;  // not a stop
                if (type == kOchiHubble) {
                    for (std::int32_t j = 1; j <= 4; ++j) {
                        support::PTPUTR(table, 1, 2 + j, j < count ? parameters[std::size_t(j)] : 0.0f, st);
                        if ((step = printer.Put()) == Step::kFailed) return step;
                    }
                    std::int32_t adjust = 1;
                    support::PTPUTA(table, 1, 8, "O-H", adjust, st);
                    if ((step = printer.Put()) == Step::kFailed) return step;
                }
            }
            lastShape = shape;
            support::PTWREC(table, st);
            if ((step = printer.Check()) != Step::kOn) return step;
        }
        if ((step = PrintTotal(printer, kind, total, sum)) != Step::kOn) return step;
        return printer.Text(" ");
    });
}

namespace {

void PrintScatter(const ScatterKind& k, std::string_view name, std::int32_t destination, std::int32_t& status) {
    status = 0;
    Diagram d;
    if (!ReadNamedDiagram(name, d)) return;
    const Occurrence kind = OccurrenceOf(d.input);
    const Field occurrence = OccurrenceField(kind, k.occurrenceWidth);

    support::PTBEGN();
    std::vector<Field> fields = {k.hs, k.period, occurrence, k.shapeType};
    fields.insert(fields.end(), k.shapeFields.begin(), k.shapeFields.end());
    fields.push_back(kSpreading);
    const std::int32_t table = DefineTable(k.table, name, d, fields);
    RunPrint(k.table, table, status, [&](PrintSteps& printer) {
        std::int32_t& st = printer.st;
        Step step = Step::kOn;
        if ((step = PrintHead(printer, destination, name, d)) != Step::kOn) return step;

        const float total = d.parameters.size() > 2 ? d.parameters[2] : 0.0f;
        const std::size_t cells = d.probability.size();
        std::string lastShape = "$$$$$$$$", lastSpreading = "$$$$$$$$";
        float sum = 0.0f;
        for (std::size_t i = 0; i < cells; ++i) {
            const std::string shape = i < d.shapes.size() ? d.shapes[i] : std::string(8, ' ');
            const std::string spreading = i < d.spreading.size() ? d.spreading[i] : std::string(8, ' ');
            if ((step = PutCell(printer, d, i, 3, kind, total, sum)) == Step::kFailed) return step;
            if (!support::SameText(shape, lastShape)) {
                std::string typeText;
                std::array<float, kShapeParameters> parameters{};
                std::int32_t count = 0;
                if (!ShapeFunction(shape, typeText, parameters, count)) {
                    step = Step::kOn;  // a lost shape function ends the print, not as a stop
                    status = 0;
                    return step;
                }
                for (const Shape& s : k.shapes) {
                    if (typeText != s.type) continue;
                    std::int32_t adjust = 1;
                    support::PTPUTA(table, 1, 4, s.text, adjust, st);
                    if ((step = printer.Put()) == Step::kFailed) return step;
                    for (std::size_t j = 0; j < s.fields.size(); ++j) {
                        if (s.fields[j] == 0) continue;
                        const float value = std::int32_t(j + 1) < count ? parameters[j + 1] : 0.0f;
                        support::PTPUTR(table, 1, s.fields[j], value, st);
                        if ((step = printer.Put()) == Step::kFailed) return step;
                    }
                }
            }
            if (!support::SameText(spreading, lastSpreading)) {
                const std::int32_t last = 5 + static_cast<std::int32_t>(k.shapeFields.size());
                support::PTPUTT(table, 1, last, spreading, st);
                if ((step = printer.Put()) == Step::kFailed) return step;
            }
            lastShape = shape;
            lastSpreading = spreading;
            support::PTWREC(table, st);
            if ((step = printer.Check()) != Step::kOn) return step;
        }
        if ((step = PrintTotal(printer, kind, total, sum)) != Step::kOn) return step;
        if ((step = printer.Text("Number of statistics points: " + LeftInteger(std::int64_t(cells), 6))) != Step::kOn)
            return step;
        return printer.Text(" ");
    });
}

}  // namespace

void EFPSCA(std::string_view name, std::int32_t destination, std::int32_t& status) {
    PrintScatter(kScatter, name, destination, status);
}
void EFPSIS(std::string_view name, std::int32_t destination, std::int32_t& status) {
    PrintScatter(kIssc, name, destination, status);
}
void EFPSTP(std::string_view name, std::int32_t destination, std::int32_t& status) {
    PrintScatter(kHsTp, name, destination, status);
}

}  // namespace kalbro::environment
