// The response-variable tables of the PRINT command.
#include "response_statistics/prints/response_variable_print.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Both print routines use this one name, so opening a table for one of them removes the table of
// the other.
constexpr std::string_view kTable = "RESVAR";
// The smallest normal float. A first-order amplitude not above it gets phase 0 instead of an angle
// computed from rounding residue.
constexpr float kSmallest = 1.1754944e-38f;

// Columns of type "A" are filled with PTPUTT and those of type "F" or "E" with PTPUTR, so a change
// of type needs a change in the row code too.
struct Column {
    std::string name, type, text;
    std::int32_t width, decimals;
};

// Holds the open table between calls, 0 for none. Define sets it, operation 3 clears it, and
// operation 2 is refused while it is 0.
std::int32_t& ActiveTable() {
    static std::int32_t table = 0;
    return table;
}

std::int32_t Setting(std::string_view key) {
    std::int32_t v = 0;
    DAGEIC(key, v);
    return v;
}

const Column kFrequency{"Frequency", "F", "Angular frequency, in radians", 8, 3};
const Column kPeriod{"Period", "F", "Wave period, in seconds", 8, 3};
const Column kLength{"WaveLen", "F", "Wave length", 8, 3};

// The columns of the first-order table by the abscissa axis and the print orientation.
std::vector<Column> FirstOrderColumns(std::int32_t axis, std::int32_t orient) {
    // The order is a contract with RSRV1P, which writes by column number: 1 to 3 here, 4 the
    // abscissa, 5 to 8 the value, and 9 to 11 in the wide print.
    std::vector<Column> c = {{"Name", "A", "Name of the response variable", 8, 0},
                             {"WaveDir", "F", "Global wave direction, in degrees", 7, 2},
                             {"Froude", "F", "Froude number", 7, 3}};
    if (axis == 1) {
        c.push_back(kFrequency);
    } else if (axis == 4) {
        c.push_back({"Frequency", "F", "Angular frequency of encounter, in radians", 8, 3});
    } else if (axis == 2) {
        c.push_back(kPeriod);
    } else {
        c.push_back(kLength);
    }
    c.push_back({"RealVal", "E", "Real value of the response variable", 10, 3});
    c.push_back({"ImagVal", "E", "Imaginary value of the response variable", 10, 3});
    c.push_back({"Amplitude", "E", "Absolute amplitude of the response variable", 10, 3});
    c.push_back({"Phase", "F", "Phase angle in degrees", 8, 3});
    // Orientation 1 is the wide print. The two measures not used as abscissa are added in an order
    // that has to agree with the array others in RSRV1P; for period as abscissa that is length,
    // then frequency.
    if (orient == 1) {
        if (axis == 1 || axis == 4) {
            c.push_back(kPeriod);
            c.push_back(kLength);
        } else if (axis == 2) {
            c.push_back(kLength);
            c.push_back(kFrequency);
        } else {
            c.push_back(kFrequency);
            c.push_back(kPeriod);
        }
        c.push_back({"Description", "A", "Descriptive text of the variable (first 35 characters)", 35, 0});
    }
    return c;
}

std::vector<Column> SecondOrderColumns(std::int32_t axis, std::int32_t orient) {
    const std::array<Column, 2> frequency = {
        Column{"Freq 1", "F", "Angular frequency along first direction, in radians", 8, 3},
        Column{"Freq 2", "F", "Angular frequency along second direction, in radians", 8, 3}};
    const std::array<Column, 2> period = {
        Column{"Period 1", "F", "Wave period along first direction, in seconds", 8, 3},
        Column{"Period 2", "F", "Wave period along second direction, in seconds", 8, 3}};
    const std::array<Column, 2> length = {Column{"WavLen 1", "F", "Wave length along first direction", 8, 3},
                                          Column{"WavLen 2", "F", "Wave length along second direction", 8, 3}};
    // This has to stay a reference to one of the three arrays. The address comparisons below
    // recognise the abscissa pair by it, and with a copy they would all be true and that pair
    // would appear twice.
    const std::array<Column, 2>& first = axis == 1 ? frequency : axis == 2 ? period : length;
    std::vector<Column> c(first.begin(), first.end());
    c.push_back({"Sum/Diff", "F", "Sum or Difference frequency, in radians", 8, 3});
    c.push_back({"RealVal", "E", "Real value of the response variable", 10, 3});
    c.push_back({"ImagVal", "E", "Imaginary value of the response variable", 10, 3});
    c.push_back({"Amplitude", "E", "Absolute amplitude of the response variable", 10, 3});
    c.push_back({"Phase", "F", "Phase angle in degrees", 8, 3});
    // The other measures: every pair but the abscissa's.
    if (orient == 1) {
        // Seven columns come before these, so the remaining two pairs take columns 8 to 11, in the
        // order frequency, period, length that RSRV2P follows when it fills them.
        if (&first != &frequency) c.insert(c.end(), frequency.begin(), frequency.end());
        if (&first != &period) c.insert(c.end(), period.begin(), period.end());
        if (&first != &length) c.insert(c.end(), length.begin(), length.end());
    }
    return c;
}

bool Define(const std::vector<Column>& columns, std::int32_t& status) {
    std::int32_t st = 0, table = 0, exists = 0;
    support::PTDELT(kTable, st);
    // The outcome of the deletion is dropped, since there may be no earlier table to delete. From
    // here on the first call that fails keeps the rest from running, and its status is returned.
    st = 0;
    support::PTDEFT(kTable, 3, table, exists, st);
    if (st == 0) support::PTTITL(table, "Response Variable", st);
    if (st == 0) support::PTBREC(table, st);
    std::int32_t sequence = 0;
    for (const Column& c : columns) {
        if (st != 0) break;
        support::PTDEFF(table, 1, ++sequence, c.name, c.text, c.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, c.width, c.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(kTable, table, st);
    if (st == 0) support::PTNOMN(table, st);
    status = st;
    // After a failure no table counts as open, so a later operation 2 returns -1 instead of
    // writing to a half-defined table.
    ActiveTable() = st == 0 ? table : 0;
    return st == 0;
}

void BlankHeadings() {
    const std::array<std::string_view, 1> blank = {" "};
    support::MAIHDG(blank, 0, 0);
    support::SUBHDG(blank, 0, 0);
    support::TABHDG(blank, 0);
}

// The three frequency measures of omega: angular frequency, period and wave length.
std::array<float, 3> Measures(float omega, float depth) {
    return {omega, fatigue::WVFCNV(2, omega, depth), fatigue::WVFCNV(3, omega, depth)};
}

// The two-argument form keeps the quadrant, with results from -180 to 180: re = -1 and im = 1 give
// 135, where the arctangent of the quotient would give -45.
float PhaseDegrees(float re, float im) { return std::atan2(im, re) * kDegreesPerRadian; }

// A stop reported by PTSTOP overrides the collected status, even when all calls succeeded.
std::int32_t Finish(std::int32_t status) { return support::PTSTOP() ? -1 : status; }

}  // namespace

// Operation 1 defines and opens the table, 2 prints the rows of one variable for one direction and
// speed, and 3 removes the table. Operation 2 may be repeated between the others. The axis and
// orientation settings are read anew on each call, so they must not change while a table is open,
// or the rows would no longer fit its columns.
void RSRV1P(std::int32_t operation, std::string_view name, float direction, float froude, std::int32_t& status) {
    status = 0;
    std::int32_t st = 0;
    const std::int32_t axis = Setting("ABSCISSA AXIS"), orient = Setting("PRINT ORIENT");
    if (operation == 1) {
        support::PTBEGN();
        if (!Define(FirstOrderColumns(axis, orient), status)) return;
        const std::int32_t table = ActiveTable();
        support::PTTEXT(table, " ", st);
        if (st == 0) support::PTTEXT(table, " ", st);
        if (st == 0 && Setting("MULTIPLE BODY") > 0) {
            std::string body(80, ' ');
            DAGETC("BODY NAME", body);
            support::PTTEXT(table, "Current body: " + std::string(support::TrimBlankRight(body.substr(0, 8))), st);
            if (st == 0) support::PTTEXT(table, " ", st);
        }
        std::int32_t form = 2;
        if (st == 0) support::PTHEAD(table, form, st);
        if (st == 0) support::PTTEXT(table, " ", st);
        status = Finish(st);
        return;
    }
    // Closing works without an open table too: status stays 0 and the result of the deletion is
    // not passed on.
    if (operation == 3) {
        support::PTDELT(kTable, st);
        ActiveTable() = 0;
        return;
    }
    if (operation != 2 || ActiveTable() == 0) {
        status = -1;
        return;
    }
    TransferControl control;
    // The control data come first because the rows need the depth for the wave length, the type
    // and the complex flag.
    RSTRCC("GET", name, control, status);
    if (status != 0) return;
    TransferValues values;
    RSTRDG(name, direction, froude, values, status);
    if (status != 0) return;
    BlankHeadings();
    const std::int32_t table = ActiveTable();
    const bool general = support::TrimBlank(control.type) == "GENERAL-RESPONSE";
    const bool complex = control.complex == 1;
    // A separate copy, because the period and wave length of each row are still computed from the
    // original frequencies. RSENCF is given the direction in radians, while the table shows
    // degrees.
    std::vector<float> encounter = values.frequency;
    if (axis == 4) RSENCF(froude, direction * kRadiansPerDegree, encounter);
    for (std::size_t i = 0; i < values.frequency.size() && st == 0; ++i) {
        const std::array<float, 3> m = Measures(values.frequency[i], control.depth);
        // Name, direction and Froude number are written in the first row of the block alone, as is
        // the description in column 11.
        if (i == 0) {
            support::PTPUTT(table, 1, 1, FixedText(name, 8), st);
            if (st == 0) support::PTPUTR(table, 1, 2, direction, st);
            if (st == 0) support::PTPUTR(table, 1, 3, froude, st);
        }
        float abscissa = axis == 1 ? m[0] : axis == 4 ? encounter[i] : axis == 2 ? m[1] : m[2];
        // For a general response the stored abscissa is printed unconverted, or its encounter
        // value on axis 4; a period or wave length axis has no effect, and columns 9 and 10 are
        // left out.
        if (general) abscissa = axis == 4 ? encounter[i] : m[0];
        if (st == 0) support::PTPUTR(table, 1, 4, abscissa, st);
        const float re = values.real[i], im = values.imaginary[i];
        if (complex) {
            // With re = 3 and im = 4 the row shows amplitude 5 and phase 53.130.
            const float amplitude = std::sqrt(re * re + im * im);
            if (st == 0) support::PTPUTR(table, 1, 5, re, st);
            if (st == 0) support::PTPUTR(table, 1, 6, im, st);
            if (st == 0) support::PTPUTR(table, 1, 7, amplitude, st);
            if (st == 0) support::PTPUTR(table, 1, 8, amplitude > kSmallest ? PhaseDegrees(re, im) : 0.0f, st);
        } else if (st == 0) {
            // A variable that is not complex has one value, which goes to the amplitude column;
            // columns 5, 6 and 8 are not written.
            support::PTPUTR(table, 1, 7, re, st);
        }
        if (orient == 1 && !general && st == 0) {
            const std::array<float, 2> others = axis == 1 || axis == 4 ? std::array<float, 2>{m[1], m[2]}
                                                : axis == 2            ? std::array<float, 2>{m[2], m[0]}
                                                                       : std::array<float, 2>{m[0], m[1]};
            support::PTPUTR(table, 1, 9, others[0], st);
            if (st == 0) support::PTPUTR(table, 1, 10, others[1], st);
        }
        if (orient == 1 && i == 0 && st == 0)
            support::PTPUTT(table, 1, 11, support::TrimBlankRight(control.text[0].substr(0, 35)), st);
        if (st == 0) support::PTWREC(table, st);
        // Asked after each row, so a long print ends at the next row once a stop is reported.
        if (support::PTSTOP()) {
            status = -1;
            return;
        }
    }
    if (st == 0) support::PTTEXT(table, " ", st);
    if (st == 0) support::PTTEXT(table, " ", st);
    status = Finish(st);
}

// The operations and their order are those of RSRV1P. These columns have no room for name,
// directions or speed, so operation 2 prints them as text above a heading of its own for each
// variable.
void RSRV2P(std::int32_t operation, std::string_view name, float direction1, float direction2, float froude,
            std::int32_t& status) {
    status = 0;
    std::int32_t st = 0;
    const std::int32_t axis = Setting("ABSCISSA AXIS"), orient = Setting("PRINT ORIENT");
    if (operation == 1) {
        support::PTBEGN();
        if (!Define(SecondOrderColumns(axis, orient), status)) return;
        support::PTTEXT(ActiveTable(), " ", st);
        status = Finish(st);
        return;
    }
    if (operation == 3) {
        support::PTDELT(kTable, st);
        ActiveTable() = 0;
        return;
    }
    if (operation != 2 || ActiveTable() == 0) {
        status = -1;
        return;
    }
    TransferControl control;
    RS2TCC("GET", name, control, status);
    if (status != 0) return;
    const std::int32_t table = ActiveTable();
    support::PTTEXT(table, " ", st);
    if (st == 0) support::PTTEXT(table, " ", st);
    if (st == 0) support::PTLINE(table, 9, 0, st);
    if (st == 0)
        support::PTTEXT(table, "Response variable: " + std::string(support::TrimBlankRight(FixedText(name, 8))), st);
    const std::string_view first = support::TrimBlankRight(control.text[0]);
    // The descriptive text gets a line just when there is one; the name line above is printed
    // either way.
    if (st == 0 && !first.empty()) support::PTTEXT(table, "Response variable: " + std::string(first), st);
    std::array<char, 32> line{};
    // Each direction takes six places with one decimal, so 45 and 90 give "  45.0  90.0". snprintf
    // cuts off whatever would pass the 32 characters.
    std::snprintf(line.data(), line.size(), "%6.1f%6.1f", static_cast<double>(direction1),
                  static_cast<double>(direction2));
    if (st == 0) support::PTTEXT(table, "Directions       : " + std::string(line.data()), st);
    if (st == 0 && DataSetHasForwardSpeeds()) {
        std::snprintf(line.data(), line.size(), "%6.1f", static_cast<double>(froude));
        support::PTTEXT(table, "Froude number  : " + std::string(line.data()), st);
    }
    if (st == 0) support::PTTEXT(table, " ", st);
    std::int32_t form = 2;
    if (st == 0) support::PTHEAD(table, form, st);
    // The values are read after this point, so a stop during the heading saves that work; if
    // reading them fails, the heading has already been printed.
    if (st != 0 || support::PTSTOP()) {
        status = Finish(st);
        return;
    }
    SecondOrderValues values;
    RS2TDG(name, direction1, direction2, froude, values, status);
    if (status != 0) return;
    BlankHeadings();
    // The kind is taken from the name alone. The import builds names such as "FRCSUM1" and
    // "MOTSUM1"; a name without "SUM" is printed as a difference.
    const bool sum = std::string_view(name).find("SUM") != std::string_view::npos;
    for (std::size_t i = 0; i < values.frequency1.size() && st == 0; ++i) {
        const std::array<float, 3> a = Measures(values.frequency1[i], control.depth),
                                   b = Measures(values.frequency2[i], control.depth);
        // Index of the abscissa in the result of Measures. Values other than 1 and 2 mean wave
        // length, the same choice that SecondOrderColumns makes.
        const std::size_t k = axis == 1 ? 0 : axis == 2 ? 1 : 2;
        support::PTPUTR(table, 1, 1, a[k], st);
        if (st == 0) support::PTPUTR(table, 1, 2, b[k], st);
        // The difference keeps its sign: 0.5 and 0.8 give -0.3, and as a sum 1.3.
        const float combined =
            sum ? values.frequency1[i] + values.frequency2[i] : values.frequency1[i] - values.frequency2[i];
        if (st == 0) support::PTPUTR(table, 1, 3, combined, st);
        const float re = values.real[i], im = values.imaginary[i];
        const float square = re * re + im * im;
        if (st == 0) support::PTPUTR(table, 1, 4, re, st);
        if (st == 0) support::PTPUTR(table, 1, 5, im, st);
        // The limit applies to the square, so amplitudes below about 3.2e-8 are printed as 0 with
        // phase 0, while the real and imaginary columns still show their values.
        if (st == 0) support::PTPUTR(table, 1, 6, square >= 1e-15f ? std::sqrt(square) : 0.0f, st);
        if (st == 0) support::PTPUTR(table, 1, 7, square >= 1e-15f ? PhaseDegrees(re, im) : 0.0f, st);
        if (orient == 1) {
            // Filling starts behind the seven fixed columns. With frequency as abscissa, the
            // periods go to columns 8 and 9 and the wave lengths to 10 and 11.
            std::int32_t sequence = 8;
            for (std::size_t m = 0; m < 3 && st == 0; ++m) {
                if (m == k) continue;
                support::PTPUTR(table, 1, sequence++, a[m], st);
                if (st == 0) support::PTPUTR(table, 1, sequence++, b[m], st);
            }
        }
        if (st == 0) support::PTWREC(table, st);
        if (support::PTSTOP()) {
            status = -1;
            return;
        }
    }
    if (st == 0) support::PTTEXT(table, " ", st);
    if (st == 0) support::PTTEXT(table, " ", st);
    status = Finish(st);
}

}  // namespace kalbro::response_statistics
