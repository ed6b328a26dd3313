// The names, the opening and the lines of the time-history dump files.
#include "fatigue/check/time_history_dump_files.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/results_toolkit.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "numerics/matrix_library.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::fatigue {

namespace {

// Item 1 the header, 4 the damage columns, 5 a damage row, 7 the stress heading, 8 a stress line.
constexpr DumpField kFields[] = {
    {1, " Steps", 0, "", 0},
    {1, " Increment", 0, "", 0},
    {1, " TimeStart", 0, "", 0},
    {1, " TimeEnd", 0, "", 0},
    {1, "   Duration", 0, "", 0},
    {1, "  WaveDirection", 0, "", 0},
    {1, "steps", 4, "I", 6},
    {1, "increment", 12, "P", 9},
    {1, "start", 22, "P", 10},
    {1, "end", 33, "P", 10},
    {1, "duration", 44, "P", 10},
    {1, "direction", 54, "P", 9},
    {4, "Fatigue Pnt     Hotspot    Damage          Cycles      SN-curve", 1, "", 63},
    {5, "label", 1, "", 4},
    {5, "hotspot", 7, "", 6},
    {5, "damage", 15, "(1PE14.7)", 14},
    {5, "cycles", 31, "I", 10},
    {5, "curve", 43, "", 15},
    {7, "Hot Name", 0, "", 0},
    {7, "  LC ", 0, "", 0},
    {7, "     Time(s)", 0, "", 0},
    {7, "        Principal Stresses - Hotspots ", 0, "", 0},
    {7, "Hots       t1/2       t3/2   ", 0, "", 0},
    {8, "hotspot", 1, "", 10},
    {8, "case", 0, "I", 5},
    {8, "time", 0, "(F10.4)", 16},
    {8, "stress", 0, "(1PE10.3)", 11},
    {10, "Hot Name", 0, "", 0},
    {10, "   LCs", 0, "", 0},
    {10, " Pos ", 0, "", 0},
    {10, "Range order ", 0, "", 0},
    {10, "Stress Range", 0, "", 0},
    {10, "Hot Name ", 0, "", 0},
    {10, "  LCs ", 0, "", 0},
    {10, " Pos ", 0, "", 0},
    {10, " Stress Range", 0, "", 0},
    {11, "hotspot", 0, "", 10},
    {11, "case", 0, "I", 6},
    {11, "position", 0, "I", 5},
    {11, "rank", 0, "I", 12},
    {11, "range", 0, "(1PE12.4)", 12},
    {12, "cycles", 0, "I", 10},
    {12, "value", 0, "(1PE10.3)", 9},
};

// Finds a table row by item and name. A pair that is not in the table gives the first row, whose
// width is 0 and whose format is empty, so the name must be spelled exactly as in the table,
// blanks included.
const DumpField& Field(std::int32_t item, std::string_view name) {
    for (const DumpField& f : kFields)
        if (f.item == item && f.name == name) return f;
    return kFields[0];
}

// Columns count from 1, and a column of 0 or less is taken as 1. The line grows with blanks just
// as far as the text needs, and text already there is overwritten: "120" at column 4 of an empty
// line gives three blanks and "120", six characters long.
void Place(std::string& line, std::int32_t column, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(std::max(column, 1) - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

// The width must not exceed the 32 characters of the buffer. The result has the length the
// formatting reports as used, so it can be shorter than the width.
std::string Real(float value, std::string_view justification, std::string_view format, std::int32_t width) {
    std::array<char, 32> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, justification, format, 0, std::span<char>(text.data(), text.size()), width, used);
    // The clamp keeps a negative count from turning into a huge length, and a count above the
    // width from reading past the field.
    return std::string(text.data(), static_cast<std::size_t>(std::clamp(used, 0, width)));
}

// In contrast to Real, the result has the full width whatever the number of digits, so a caller
// that wants the bare number has to trim it. The width is bounded by the same 32 characters.
std::string Integer(std::int32_t value, std::string_view justification, std::int32_t width) {
    std::array<char, 32> text{};
    text.fill(' ');
    int digits = 0;
    support::TXFMTI(value, justification, std::span<char>(text.data(), static_cast<std::size_t>(width)), width, digits);
    return std::string(text.data(), static_cast<std::size_t>(width));
}

// Builds a title row from the entries of an item that have neither column nor format; this leaves
// out the value fields that share the item. The first skip titles are passed over and the next
// count are taken: item 10 with count 4 and skip 5 starts at its second "Hot Name " and ends with
// " Stress Range".
std::string Joined(std::int32_t item, std::size_t count, char separator, std::size_t skip = 0) {
    std::string line;
    std::size_t n = 0, skipped = 0;
    for (const DumpField& f : kFields) {
        if (f.item != item || f.column != 0 || f.format != "" || n == count) continue;
        if (skipped < skip) {
            ++skipped;
            continue;
        }
        // The separator goes in front of each title but the first, so the row does not end with
        // one.
        if (n++ > 0) line += separator;
        line += f.name;
    }
    return line;
}

// The damage results file made by the running check: its name with the extension, empty when
// none was made.
std::string& MadeDamageResultsFile() {
    // The one piece of state that opening and closing share. Opening empties it first and fills it
    // on success; closing does nothing while it is empty.
    static std::string name;
    return name;
}

// The results file the check reads: the current input file when it is a direct-access results
// file, else data file 1.
int CheckResultsFile() {
    // The damage results file is ruled out by its unit even when it is the current input, because
    // the answer is used to return to the check's own file afterwards.
    const interface_file::FileEntry* in = interface_file::input_file();
    if (in != nullptr && in->kind == "TIRMAX" && in->unit > 0 && in->unit != kDamageResultsFile) return in->unit;
    return 1;
}

// The same file is selected for input and output, so later reads and stores both go to it.
void SelectResultsFile(int file, std::int32_t& status) {
    int in = file, out = file, st = 0;
    environment::CallGsel(in, "TIRMAX", out, "TIRMAX", 0, st);
    status = st;
}

// Makes the damage results file the current input and output file; true when it is the output
// file then (an input file without results yet answers with a status the store does not need).
bool DamageResultsFileCurrent() {
    std::int32_t st = 0;
    SelectResultsFile(kDamageResultsFile, st);
    const interface_file::FileEntry* out = interface_file::output_file();
    return out != nullptr && out->unit == kDamageResultsFile && out->kind == "TIRMAX";
}

// True when a results file of the model is connected under the data file (a RIF record of that
// index); the common directory must be current.
bool DataFileOfModel(std::int32_t file) {
    std::int32_t rif = 0, index = 0;
    // When the index field cannot be looked up, the answer is that the data file is free.
    if (database::LookUpFields({{"RIF.IDX", &index}}, rif) != 0) return false;
    for (std::int32_t record = database::JNOADR;;) {
        // The walk begins with JNOADR as the current record and moves on to the next one with each
        // call; JNOADR coming back marks the end of the records, and is also the result when there
        // are none.
        database::DSADAD(rif, database::JALLNX, record);
        if (record == database::JNOADR) return false;
        std::int32_t value = 0;
        database::DSINT1(database::JGET, rif, record, index, value);
        if (value == file) return true;
    }
}

// The text and the file name are put on one line with nothing between them, so the text ends with
// its own blank.
void DamageResultsMessage(std::string_view text, std::string_view file) {
    support::MSGPUT(std::string(text) + std::string(file));
    support::MSGUSE(1);
}

// Makes the check's results file current again with the run's superelement selected; a failure
// is reported.
void BackToCheckFile(int file) {
    std::int32_t st = 0;
    // The file comes before the superelement, because the superelement is selected in the file
    // that is current. If the file fails, the second step is not tried. Failures are reported but
    // not returned, so the status of the callers speaks for the damage results file alone.
    SelectResultsFile(file, st);
    if (st != 0) {
        support::MSGPUT("The results file of the check could not be made current again (GSEL73 status " +
                        std::to_string(st) + ")");
        support::MSGUSE(1);
        return;
    }
    std::int32_t reference = 0;
    environment::SUPCUR(" ", reference, st);
    if (st != 0) {
        support::MSGPUT("The superelement of the check could not be selected in its results file again");
        support::MSGUSE(1);
    }
}

}  // namespace

std::string DamageResultsFileName(std::string_view prefix, std::string_view name) {
    // Neither a separator nor the extension is added; OpenDamageResultsFile appends the extension
    // itself.
    return std::string(support::TrimBlank(prefix)) + std::string(support::TrimBlank(name));
}

void OpenDamageResultsFile(std::int32_t& status) {
    status = 0;
    // Forgetting the earlier name first means that a failure further down leaves
    // CloseDamageResultsFile with nothing to do.
    MadeDamageResultsFile().clear();
    // Has to be asked before the damage results file is made current, since the answer depends on
    // the current input file.
    const int checkFile = CheckResultsFile();
    std::string prefix(72, ' '), name(72, ' ');
    database::DAGETC("FIL THD PRFX", prefix);
    database::DAGETC("FIL THD NAME", name);
    const std::string p(support::TrimBlank(prefix)), n(support::TrimBlank(name));
    const std::string file = DamageResultsFileName(p, n) + ".VQN";
    // Nothing has been switched yet at this return or the next one, so neither the directory nor
    // the file selection needs restoring.
    if (n.empty()) {
        support::MSGPUT("The time-history damage results file has no name; the check goes on without it.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    // An embedded NUL would end the name early for a routine that reads it as a C string.
    if (file.find('\0') != std::string::npos) {
        DamageResultsMessage("The time-history damage results file name holds a NUL character: ", p + n);
        status = 1;
        return;
    }

    std::int32_t saved = 0, ds = 0;
    database::GETDIR(saved);
    database::SETDIR(1, ds);
    // The data file of the damage results file must not be one of the model's own results files,
    // which the file would replace.
    if (DataFileOfModel(kDamageResultsFile)) {
        // The directory is put back here because this return bypasses the common ending. The file
        // selection is still untouched at this point.
        database::SETDIR(saved, ds);
        support::MSGPUT("The time-history damage results file " + file + " is not made:");
        support::MSGPUT("data file " + std::to_string(kDamageResultsFile) + " holds a results file of the model.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    // A new file: the toolkit's own open (the any-kind open of the table reads existing files).
    std::string answer = "NEW";
    // The open routine is a pointer that may be unset; that case is given the answer "ERROR" and
    // so takes the same path as a failed open.
    const auto open = environment::results_toolkit().OPEN73;
    if (open != nullptr)
        open(kDamageResultsFile, p, n, ".VQN", answer);
    else
        answer = "ERROR";
    if (support::TrimBlankRight(answer) == "ERROR") {
        DamageResultsMessage("Error when opening the time-history damage results file ", file);
        status = 1;
    } else {
        const bool current = DamageResultsFileCurrent();
        std::array<float, 5> ident{5.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        int maxw = static_cast<int>(ident.size()), ps = 0;
        // The record goes to whichever file is the current output, so it is stored just when that
        // is known to be the damage results file.
        if (current) interface_file::PRES73("IDENT", static_cast<int>(ident.size()), ident, maxw, ps);
        // A negative status from the store counts as failure; 0 and positive values do not.
        if (!current || ps < 0) {
            DamageResultsMessage("The identification record could not be stored on ", file);
            status = 1;
        } else {
            // The name is kept only once the identification record is on the file, so closing adds
            // the superelement reference to no file that lacks it.
            MadeDamageResultsFile() = file;
        }
    }

    // Every loadset's file is checked again; then the check reads its own file again.
    std::array<char, 16> loadset{};
    loadset.fill(' ');
    std::int32_t gs = 0;
    environment::GCSELR(loadset, gs);
    database::SETDIR(saved, ds);
    // Reached after success and after a failed open alike, so the check goes on reading its own
    // file in both cases.
    BackToCheckFile(checkFile);
}

void CloseDamageResultsFile(std::int32_t& status) {
    status = 0;
    if (MadeDamageResultsFile().empty()) return;
    // A copy is needed because the name is cleared on the next line while the message below may
    // still use it. Clearing it before the store makes a second call do nothing, even when the
    // store fails.
    const std::string file = MadeDamageResultsFile();
    MadeDamageResultsFile().clear();
    // Asked before the switch to the damage results file, for the same reason as when opening.
    const int checkFile = CheckResultsFile();
    const bool current = DamageResultsFileCurrent();
    int ps = 0;
    if (current) interface_file::PSEL73(1, ps);
    if (!current || ps < 0) {
        DamageResultsMessage("The superelement reference could not be stored on ", file);
        status = 1;
    }
    BackToCheckFile(checkFile);
}

// The table has static storage, so the view stays valid for the whole program.
std::span<const DumpField> DumpFields() { return kFields; }

// With a prefix, the first character of the name gives way to "D": prefix "RUN" and name "T1" make
// "RUND1", and a name of one character or none makes "RUND". Without a prefix the name is kept as
// it is, "T1".
std::string DumpBaseName(std::string_view prefix, std::string_view name) {
    const std::string_view p = support::TrimBlank(prefix);
    const std::string n(support::TrimBlank(name));
    if (p.empty()) return std::string(support::TrimBlankRight(n));
    return std::string(support::TrimBlankRight(std::string(p) + "D" + (n.size() > 1 ? n.substr(1) : std::string())));
}

std::string DumpBaseNameFromSettings() {
    // Both settings are read into fields of 8 blanks; DumpBaseName trims what stays blank.
    std::string prefix(8, ' '), name(8, ' ');
    database::DAGETC("DMP FIL PRFX", prefix);
    database::DAGETC("DMP FIL NAME", name);
    return DumpBaseName(prefix, name);
}

void OpenDumpFile(std::int32_t unit, std::string_view base, std::string_view extension, std::int32_t& status) {
    status = 0;
    int open = 0;
    support::UTOPFM(unit, "", base, extension, "NEW", open);
    if (open == 0) return;
    // A first failure may come from the unit still being connected, so it is closed and the open
    // is tried once more. The result of the close does not matter, as the second open decides.
    int closed = 0;
    support::UTCLSU(unit, closed);
    support::UTOPFM(unit, "", base, extension, "NEW", open);
    if (open == 0) return;
    support::MSGPUT("Error when opening " + std::string(base) + std::string(extension) +
                    ", Ensure that the file is not in use");
    support::MSGUSE(2);
    status = 1;
}

void CloseDumpFile(std::int32_t unit) {
    // A unit that is not connected is left alone, so closing twice, or after a failed open, does
    // nothing.
    if (!support::UnitIsConnected(unit)) return;
    int closed = 0;
    support::UTCLSU(unit, closed);
}

void WriteDumpLine(std::int32_t unit, std::string_view line) {
    // Lines for a unit that is not connected are dropped silently, which spares the callers a test
    // of their own.
    if (support::UnitIsConnected(unit)) support::UnitWriteLine(unit, line);
}

std::vector<std::string> DumpRunHeader(std::string_view base, const DumpCase& values, char separator) {
    std::vector<std::string> lines{"", "KALBRO TIME HISTORY FATIGUE", std::string(30, '=')};
    lines.push_back("Time history data: Case " + std::string(base));
    // The rule is as long as the case line above it: the fixed text has 24 characters, so a base
    // name of 5 gives 29 dashes.
    lines.push_back(std::string(lines.back().size(), '-'));
    lines.push_back(Joined(1, 6, separator));
    std::string line;
    const std::string sep(1, separator);
    // Writes a value at its table column with the separator right behind its last character, not
    // at the end of the field: 120 steps with a comma become "120," in columns 4 to 7.
    auto put = [&](std::string_view name, std::string text) {
        const DumpField& f = Field(1, name);
        Place(line, f.column, std::string(support::TrimBlank(text)) + sep);
    };
    put("steps", Integer(values.steps, "Left", Field(1, "steps").width));
    put("increment", Real(values.increment, "Left", "Pretty", Field(1, "increment").width));
    put("start", Real(values.start, "Left", "Pretty", Field(1, "start").width));
    put("end", Real(values.end, "Left", "Pretty", Field(1, "end").width));
    // The duration is derived here rather than taken from the case: a start of 10 and an end of
    // 130 print 120.
    put("duration", Real(values.end - values.start, "Left", "Pretty", Field(1, "duration").width));
    put("direction", Real(values.direction, "Left", "Pretty", Field(1, "direction").width));
    lines.push_back(std::string(support::TrimBlankRight(line)));
    return lines;
}

std::vector<std::string> DamageHeading(bool allPoints) {
    std::vector<std::string> lines{""};
    // The two rules are as long as their titles, 26 and 21 characters; a changed title needs a
    // changed count.
    if (allPoints) {
        lines.push_back("All Fatigue Points Damage:");
        lines.push_back(std::string(26, '-'));
    } else {
        lines.push_back("Overall Worst Damage:");
        lines.push_back(std::string(21, '-'));
    }
    // The column heading is fetched by its position in the table, row 12 counted from 0. A row
    // inserted ahead of it moves it, and this index must follow.
    lines.emplace_back(Field(4, kFields[12].name).name);
    return lines;
}

std::string DamageLine(std::string_view label, std::string_view hotspot, float damage, std::int32_t cycles,
                       std::string_view curve) {
    std::string line;
    const DumpField& l = Field(5, "label");
    const DumpField& h = Field(5, "hotspot");
    const DumpField& d = Field(5, "damage");
    const DumpField& c = Field(5, "cycles");
    const DumpField& s = Field(5, "curve");
    Place(line, l.column, support::PadBlank(label, static_cast<std::size_t>(l.width)));
    // The hotspot name is cut to its 6 characters, so it ends in column 12 and stays clear of the
    // damage, which starts in column 15.
    Place(line, h.column, support::PadBlank(hotspot.substr(0, static_cast<std::size_t>(h.width)), 6));
    Place(line, d.column, Real(damage, "Left", d.format, d.width));
    // The cycles fill columns 31 to 40 with trailing blanks, which leaves two blank columns before
    // the curve name.
    Place(line, c.column, Integer(cycles, "Left", c.width));
    // The curve comes last and is cut to 15 characters, so the line ends at column 57 at the
    // latest.
    Place(line, s.column, curve.substr(0, static_cast<std::size_t>(s.width)));
    return std::string(support::TrimBlankRight(line));
}

std::vector<std::string> StressHeading(char separator) {
    std::vector<std::string> lines{"", "Stress data values of current analysis:", std::string(46, '-')};
    // Four of the five titles of item 7 are joined; the fifth holds the point labels and gets a
    // line of its own below.
    lines.push_back(Joined(7, 4, separator));
    // The point labels under the stress columns.
    const std::size_t first =
        static_cast<std::size_t>(Field(8, "hotspot").width + Field(8, "case").width + Field(8, "time").width + 3);
    // The indent is 34 blanks: the widths 10, 5 and 16 of hotspot, case and time plus their three
    // separators, as StressLine lays them out ahead of the first stress.
    lines.push_back(std::string(first, ' ') + std::string(Field(7, "Hots       t1/2       t3/2   ").name));
    // Index 3 is the title row, after the blank line, the heading and its rule. A line added ahead
    // of it would shift the index.
    lines.push_back(std::string(lines[3].size(), '-'));
    return lines;
}

std::string StressLine(std::string_view hotspot, std::int32_t loadCase, float time, std::span<const float, 3> stresses,
                       char separator) {
    const std::string sep(1, separator);
    // The name is cut and then padded, so it takes exactly 10 characters and the case number
    // starts at the same place in each row.
    std::string line = support::PadBlank(hotspot.substr(0, 10), 10);
    line += sep + Integer(loadCase, "Right", Field(8, "case").width);
    line += sep + Real(time, "Right", Field(8, "time").format, Field(8, "time").width);
    const DumpField& s = Field(8, "stress");
    // Each stress brings its separator in front, so the line has five separators and none at the
    // end.
    for (float v : stresses) line += sep + Real(v, "Right", s.format, s.width);
    return line;
}

std::vector<std::string> RangeTableLines(const RangeTable& t, char separator) {
    const std::string sep(1, separator);
    std::vector<std::string> lines;
    lines.emplace_back(t.sorted ? "Rainflow counting stress ranges sorted:"
                                : "Rainflow counting stress ranges unsorted:");
    lines.push_back("Printed for selected stress points Pos: " + std::to_string(t.position) + " (" +
                    std::string(support::TrimBlank(t.label)) + ")");
    lines.emplace_back(44, '-');
    // The sorted table has five titles including the range order. The unsorted one skips those
    // five and takes the next four, which have no order column, in step with the rows below.
    lines.push_back(t.sorted ? Joined(10, 5, separator) : Joined(10, 4, separator, 5));
    const DumpField& h = Field(11, "hotspot");
    const std::size_t nameWidth = static_cast<std::size_t>(h.width);
    const DumpField& c = Field(11, "case");
    const DumpField& p = Field(11, "position");
    const DumpField& k = Field(11, "rank");
    const DumpField& r = Field(11, "range");
    // The part that is the same in each row is built once: name, load case and position, ending
    // with a separator so that the rank or the range can follow directly.
    const std::string head = support::PadBlank(t.hotspot.substr(0, std::min(t.hotspot.size(), nameWidth)), nameWidth) +
                             sep + Integer(t.loadCase, "Right", c.width) + sep + Integer(t.position, "Right", p.width) +
                             sep;
    const std::size_t n = t.ranges.size();
    if (t.sorted) {
        // Decreasing ranges.
        std::vector<std::int32_t> order(n, 0);
        // The negative count asks for decreasing order. The result is a list of positions counted
        // from 1, and the ranges are read through it: 3, 9, 5 give the order 2, 3, 1 and the rows
        // 9, 5, 3 with ranks 1 to 3.
        numerics::MXORDR(-static_cast<std::int32_t>(n), t.ranges, order);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t at = order[i];
            // A position outside 1 to n, such as the 0 the list is filled with beforehand, prints
            // a range of 0 instead of reading outside the ranges.
            const float v =
                at >= 1 && static_cast<std::size_t>(at) <= n ? t.ranges[static_cast<std::size_t>(at - 1)] : 0.0f;
            lines.push_back(head + Integer(static_cast<std::int32_t>(i + 1), "Right", k.width) + sep +
                            Real(v, "Right", r.format, r.width));
        }
    } else {
        // Here the rows keep the order in which the ranges were given, and no rank is printed.
        for (float v : t.ranges) lines.push_back(head + Real(v, "Right", r.format, r.width));
    }
    const DumpField& cycles = Field(12, "cycles");
    const DumpField& value = Field(12, "value");
    // The totals follow even when there are no ranges. They are label and value without a
    // separator, the value right-justified in its own width.
    lines.push_back("Number of stress cycles:" + Integer(t.cycles, "Right", cycles.width));
    lines.push_back("-Time series length:" + Real(t.seriesLength, "Right", value.format, value.width));
    lines.push_back("-Fatigue duration:" + Real(t.duration, "Right", value.format, value.width));
    lines.push_back("-Fatigue damage:" + Real(t.damage, "Right", value.format, value.width));
    lines.push_back("-Mean zero upcrossing period:" + Real(t.zeroPeriod, "Right", value.format, value.width));
    lines.emplace_back(44, '-');
    return lines;
}

}  // namespace kalbro::fatigue
