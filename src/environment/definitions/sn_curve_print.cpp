// The SN curves printed as one table: per curve a line with its name and description, a row per
// branch (slope, intersection stress, cycles, intercept), the mean and the standard deviation of
// the log capacity, and its thickness correction.
#include <array>
#include <cmath>
#include <string>

#include "database/database_records.h"
#include "environment/definitions/definition_prints.h"
#include "environment/sn_curve_record.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"

namespace kalbro::environment {

namespace {

constexpr std::string_view kTable = "SNCURV";

struct Field {
    std::string_view name, explanation, type;
    std::int32_t width, decimals;
};
constexpr Field kFields[] = {
    {"Name", "Name of the SN curve", "A", 16, 0},
    {"Branch", "Current branch of the curve", "A", 8, 0},
    {"m", "Inverse slope of the current branch of the curve", "F", 7, 3},
    {"S", "Stress range at intersection with next branch", "E", 10, 3},
    {" LogN", "Logarithm of number of cycles at branch intersection", "F", 7, 3},
    {"LogA", "Logarithm of number of cycles for stress range = 1.0", "F", 7, 3},
    {"logK", "Mean of log capacity (log(K0))", "F", 7, 3},
    {" Std(lK)", "Stdv of log capacity (log(K0))", "F", 7, 4},
    {" ", " ", "A", 1, 0},
};

constexpr std::string_view kThicknessLead = "                 Thickness correction:";

// The table of the print in progress (0 before option 1 opened it).
std::int32_t& OpenTable() {
    static std::int32_t table = 0;
    return table;
}

// A real by the real formatter, left-justified, 4 decimals in the pretty form, 13 characters.
std::string Value(float value) {
    std::array<char, 13> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 4, text, 13, used);
    return std::string(support::TrimBlankRight(std::string_view(text.data(), text.size())));
}

// The text followed by the value from column 66.
std::string ValueLine(std::string_view text, float value) { return support::PadBlank(text, 65) + Value(value); }

void DefineAndOpen(std::int32_t& status) {
    std::int32_t st = 0, table = 0;
    support::PTBEGN();
    DefinePrintTable(kTable, table, st);
    if (st == 0) support::PTTITL(table, "SN Curve", st);
    if (st == 0) support::PTBREC(table, st);
    std::int32_t sequence = 0;
    for (const Field& f : kFields) {
        if (st != 0) break;
        ++sequence;
        support::PTDEFF(table, 1, sequence, f.name, f.explanation, f.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, f.width, f.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(kTable, table, st);
    if (st != 0) {
        ReportPrinterStatus(st);
        std::int32_t ds = 0;
        support::PTDELT(kTable, ds);
        status = 1;
        return;
    }
    OpenTable() = table;
    support::PTNOMN(table, st);
    for (int i = 0; st == 0 && i < 2; ++i) {
        support::PTTEXT(table, " ", st);
        if (st == 0 && support::PTSTOP()) {
            status = -1;
            return;
        }
    }
    if (st == 0) {
        std::int32_t option = 2;
        support::PTHEAD(table, option, st);
        if (st == 0 && support::PTSTOP()) status = -1;
    }
    if (st != 0) {
        ReportPrinterStatus(st);
        status = 1;
    }
}

void PrintCurve(std::string_view name, std::int32_t& status) {
    const std::int32_t table = OpenTable();
    SnCurveFields fields;
    const std::int32_t record = LookUpSnCurveFields(fields) ? FindSnCurve(fields, name) : -1;
    if (record < 0) {
        if (InElevationSnTable(name)) {
            support::MSGPUT("SN curve $$$$$$$$ belongs to the elevation");
            support::MSGITX(support::TrimBlankRight(name));
            support::MSGPUT("dependent type that is not supported ");
            support::MSGPUT("in PRINT feature.");
            support::MSGUSE(1);
        }
        return;
    }
    SnCurveRecord c;
    ReadSnCurve(fields, record, c);
    const float slk = fields.hasSlk ? c.slk : 0.0f;
    const float logK = c.par[3] + 2.0f * slk;
    std::int32_t st = 0;
    // A stop ends the curve with -1; a failed call leaves st for the status at the end.
    auto stopped = [&]() {
        if (st == 0 && support::PTSTOP()) status = -1;
        return st != 0 || status == -1;
    };
    auto text = [&](std::string_view line) {
        support::PTTEXT(table, line, st);
        return stopped();
    };
    auto row = [&]() {
        support::PTWREC(table, st);
        return stopped();
    };
    auto put = [&](std::int32_t sequence, float value) {
        if (st == 0) support::PTPUTR(table, 1, sequence, value, st);
    };
    auto putText = [&](std::int32_t sequence, std::string_view value, std::int32_t adjustment) {
        if (st == 0) support::PTPUTA(table, 1, sequence, value, adjustment, st);
    };
    auto run = [&]() {
        support::PTLINE(table, 5, 1, st);
        if (st != 0) return;
        if (text(support::PadBlank(name, 16) + " " + std::string(support::TrimBlank(c.text)))) return;
        if (row()) return;
        putText(2, "First", 1);
        for (std::int32_t i = 0; i < 4; ++i) put(3 + i, c.par[std::size_t(i)]);
        put(7, logK);
        if (slk > 0.0f) {
            put(8, slk);
        } else {
            putText(8, " None", 1);
        }
        putText(9, " ", 1);
        if (row()) return;
        const std::string option1(support::TrimBlank(c.options[0])), option2(support::TrimBlank(c.options[1]));
        const bool horizontal2 = option1.starts_with("Hor"), aligned3 = option2.starts_with("Ali");
        putText(2, "Second", 1);
        if (horizontal2 && aligned3) {
            putText(3, "  " + option1, 2);
        } else if (aligned3) {
            put(3, c.par[4]);
            put(6, c.par[7]);
        } else {
            for (std::int32_t i = 0; i < 4; ++i) put(3 + i, c.par[std::size_t(4 + i)]);
        }
        if (row()) return;
        if (option2.starts_with("Hor") || option2.starts_with("Arb")) {
            putText(2, "Third", 1);
            if (option2.starts_with("Hor")) {
                putText(3, "  " + option2, 2);
            } else {
                put(3, c.par[8]);
                put(6, c.par[9]);
            }
            if (row()) return;
        }
        if (row()) return;
        const float tRef = c.thi[0], tLim = c.thi[1], k = c.thi[2];
        const std::string lead = std::string(kThicknessLead) + " ";
        if (k < 0.001f) {
            if (text(lead + "None")) return;
        } else if (std::fabs(k - 0.25f) < 0.001f && std::fabs(tRef - tLim) < 0.001f * tRef) {
            if (text(ValueLine(lead + "Standard T curve ThickRef", tRef))) return;
        } else {
            if (text(ValueLine(lead + support::PadBlank("Arbitrary", 14) + " ThickRef", tRef))) return;
            if (text(ValueLine(std::string(54, ' ') + "ThickCut", tLim))) return;
            if (text(ValueLine(std::string(54, ' ') + "Exponent", k))) return;
        }
        row();
    };
    run();
    if (st != 0) {
        ReportPrinterStatus(st);
        status = 1;
    }
}

}  // namespace

void EFPSNC(std::int32_t option, std::string_view name, std::int32_t& status) {
    status = 0;
    switch (option) {
        case 1:
            DefineAndOpen(status);
            return;
        case 2:
            PrintCurve(name, status);
            return;
        case 3: {
            std::int32_t st = 0;
            support::PTDELT(kTable, st);
            OpenTable() = 0;
            if (st != 0) status = 1;
            return;
        }
        default:
            status = -1;
    }
}

}  // namespace kalbro::environment
