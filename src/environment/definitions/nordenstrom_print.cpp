// A wave statistics of Nordenstroem's model printed as blocks of its parameters: the visual-period
// distribution with the visual-height parameters of each period, the relation of the zero
// up-crossing period to the visual period, the significant wave heights with their limitation,
// and the zero up-crossing period classes the model gives with their limiting heights.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {

constexpr std::string_view kTable = "NORMOD";
constexpr std::int32_t kMostParameters = 215;
// Five parameters a visual period after the first fifteen: 215 reals hold 40 periods.
constexpr std::int32_t kMostVisualPeriods = (kMostParameters - 15) / 5;
// Also bounds the tau and eta arrays, which are sized from the clipped class count.
constexpr std::int32_t kMostPeriodClasses = 1000;
// Every printed line starts as this many blanks, and the columns filled below, up to 54, must stay
// within it.
constexpr std::size_t kLineLength = 72;

// The dashes fix the columns: the Place and Centre calls in EFPNOR write inside them, so a change
// of spacing here needs new column numbers there. The same holds for the other column headings
// below.
constexpr std::string_view kHeightsLines[] = {
    "Parameters of Distributions of Visual Wave Heigths (Hv):",
    "========================================================",
    " Period Tv    Prob(Tv)      H0       HC-H0      Gamma",
    "-----------  ----------  --------  ---------  ---------",
};
constexpr std::string_view kPeriodHead[] = {
    "Relationship, Zero Upcrossing Period (Tz) & Visual Period (Tv):",
    "===============================================================",
};
constexpr std::string_view kLogNormalLines[] = {
    "     Probability Distribution of Tz: Log-Normal",
    "     Standard Formula Used         : Tz = AT * Tv**BT",
};
constexpr std::string_view kNormalLine = "     Probability Distribution of Tz is Normal";
constexpr std::string_view kPeriodColumns[] = {
    "NumbOf Tz  NumbOf SD  Cond Coeff     AT        BT",
    "---------  ---------  ----------  --------  --------",
};
constexpr std::string_view kHsLines[] = {
    "Significant Wave Heights (Hs) and Wave Height Limitation:",
    "=========================================================",
};
constexpr std::string_view kHsFormula = "     Standard Formula Used: Hs = AH * Hv**BH";
constexpr std::string_view kHsColumns[] = {
    "NumbOf Hs  Max Value  Steepness     AH        BH",
    "---------  ---------  ---------  --------  --------",
};
constexpr std::string_view kClassLines[] = {
    "Zero Upcrossing Periods and Limiting Sign. Wave Heigths Used:",
    "=============================================================",
};
constexpr std::string_view kClassColumns[] = {
    "Period Tz    Limit Of Hs",
    "---------    -----------",
};

// A real placed right-adjusted with the edit format into the columns first..last (from 1).
void Place(std::string& line, float value, std::string_view format, std::size_t first, std::size_t last) {
    int used = 0;
    // Both ends count, so columns 3 to 9 are 7 wide, as F7.3 needs.
    const int width = int(last - first + 1);
    // Overwrites the columns in place and leaves the line's length alone. The line must already
    // reach the last column, because subspan does no range check.
    support::TXFMTR(value, "Right", format, 3, std::span<char>(line).subspan(first - 1, std::size_t(width)), width,
                    used);
}

// An integer centred in the columns first..last.
void Centre(std::string& line, std::int32_t value, std::size_t first, std::size_t last) {
    int digits = 0;
    const int width = int(last - first + 1);
    support::TXFMTI(value, "C", std::span<char>(line).subspan(first - 1, std::size_t(width)), width, digits);
}

// The first value of the setting CHAR LENGTH, read outside the environment directory bracket.
float CharacteristicLength() {
    // Read once before anything is switched, so the RESET and the later EF are either both made or
    // both left out. Without the second, the caller would go on outside the directory it had open.
    const bool bracketed = EnvironmentBracketState().open;
    std::int32_t st = 0;
    if (bracketed) EFSDIR("RESET", st);
    std::array<float, 1> value{1.0f};
    std::int32_t count = 1;
    database::DAGERA("CHAR LENGTH", 1, 1, count, value, st);
    // If the array read fails or delivers nothing, the setting is read again as a single value;
    // value starts as 1.
    if (st < 0 || count < 1) database::DAGERC("CHAR LENGTH", value[0]);
    if (bracketed) EFSDIR("EF", st);
    return value[0];
}

std::int32_t Rounded(float value) { return std::int32_t(std::lround(std::clamp(value, -1.0e9f, 1.0e9f))); }

// A count of the record clipped to what the print can hold, with a message when it claims more.
std::int32_t Clipped(std::string_view name, std::string_view what, std::int32_t claimed, std::int32_t most) {
    // A negative claim becomes 0. A claim of 55 visual periods with room for 40 is reported and
    // returned as 40, which keeps the parameter index within the record array.
    if (claimed <= most) return std::max(claimed, 0);
    support::MSGPUT("Wave statistics $$$$$$$$ claims $$$$$$$$$$ " + std::string(what));
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGIIN(claimed);
    support::MSGPUT("only the first $$$$ are printed");
    support::MSGIIN(most);
    support::MSGUSE(2);
    return most;
}

}  // namespace

// Prints the parameter blocks straight from the record, then has WVHDST compute the period
// classes. Status is 1 after a printer failure and -1 after a stop; a missing record or a failed
// look-up returns 0 with nothing printed.
void EFPNOR(std::string_view name, float gravity, std::int32_t& status) {
    status = 0;
    const float cl = CharacteristicLength();
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) return;
    const std::int32_t record = WaveStatisticsRecord(w, name);
    if (record == database::JNOADR) return;
    const std::string description = RecordText(w.table, record, w.txt, 72);
    std::vector<float> par(kMostParameters, 0.0f);
    std::int32_t held = 0;
    database::DSRAR1(database::JGET, w.table, record, w.par, par, kMostParameters, held);
    // Parameters the record does not hold count as 0, so a short record prints zeros.
    for (std::int32_t i = std::clamp(held, 0, kMostParameters); i < kMostParameters; ++i) par[std::size_t(i)] = 0.0f;
    // Numbers the parameters from 1: p(4) is par[3].
    auto p = [&](std::int32_t i) { return par[std::size_t(i - 1)]; };
    const std::int32_t ntv = Clipped(name, "visual periods", Rounded(p(4)), kMostVisualPeriods);
    // Not clipped, because it is only printed and never sizes or indexes an array.
    const std::int32_t nhs = Rounded(p(5));
    const std::int32_t ntz = Clipped(name, "Tz classes", Rounded(p(6)), kMostPeriodClasses);
    // Rounded first, so 0.4 still counts as 0 and selects the normal distribution.
    const bool lognormal = Rounded(p(7)) != 0;
    const std::int32_t nsd = Rounded(p(8));

    // The heading shows the name and the description (a blank one as a one-character field).
    std::int32_t st = 0, table = 0;
    support::PTBEGN();
    DefinePrintTable(kTable, table, st);
    if (st == 0) support::PTTITL(table, "Wave statistic using", st);
    if (st == 0) support::PTTITL(table, "Nordenstroems model", st);
    if (st == 0) support::PTBREC(table, st);
    // Name and description stand as column headings of a two-field record. No data is ever put
    // into these fields; the body is written as text lines.
    if (st == 0) support::PTDEFF(table, 1, 1, std::string(support::TrimBlankRight(name)) + " :", " ", "A", st);
    if (st == 0) support::PTFWID(table, 1, 1, 10, 0, st);
    const bool blank = support::TrimBlank(description).empty();
    if (st == 0) support::PTDEFF(table, 1, 2, blank ? std::string(" ") : description, " ", "A", st);
    if (st == 0) support::PTFWID(table, 1, 2, blank ? 1 : std::int32_t(description.size()), 0, st);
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
    // The lambdas below share st and last. Each printer call goes through after, which notes its
    // outcome in last, so run can simply return and the status is worked out once at the end.
    enum class Step { kOn, kStopped, kFailed };
    Step last = Step::kOn;
    auto after = [&]() {
        if (st != 0) {
            ReportPrinterStatus(st);
            return last = Step::kFailed;
        }
        return last = support::PTSTOP() ? Step::kStopped : Step::kOn;
    };
    auto text = [&](std::string_view line) {
        support::PTTEXT(table, line, st);
        return after() == Step::kOn;
    };
    auto lines = [&](std::span<const std::string_view> block) {
        for (std::string_view line : block)
            if (!text(line)) return false;
        return true;
    };
    // The counts passed are the lines of the block that follows: 5 for the four heading lines and
    // the first row, 11 for the period block in its log-normal form, 10 for the height block, and
    // 7 plus the classes for the last. Adding a line to a block means raising its count.
    auto keep = [&](std::int32_t count) {
        support::PTLINE(table, count, 1, st);
        return after() == Step::kOn;
    };
    auto run = [&]() {
        if (!text(" ") || !text(" ")) return;
        std::int32_t option = 2;
        support::PTHEAD(table, option, st);
        if (after() != Step::kOn) return;
        if (!text(" ") || !text(" ")) return;

        if (!keep(5) || !lines(kHeightsLines)) return;
        // Period 1 takes parameters 16 to 20 and period 40 takes 211 to 215, the end of the array.
        for (std::int32_t i = 1; i <= ntv; ++i) {
            std::string line(kLineLength, ' ');
            Place(line, p(5 * i + 11), "(F7.3)", 3, 9);
            const float probability = p(5 * i + 12);
            // F7.3 would show 0.0004 as 0.000, so values up to and including 0.001 go out in
            // exponent form, in ten columns instead of seven.
            if (probability > 0.001f) {
                Place(line, probability, "(F7.3)", 15, 21);
            } else {
                Place(line, probability, "(1PE10.3)", 14, 23);
            }
            Place(line, p(5 * i + 13), "(F7.3)", 26, 32);
            Place(line, p(5 * i + 14), "(F7.3)", 37, 43);
            Place(line, p(5 * i + 15), "(F7.3)", 48, 54);
            if (!text(line)) return;
        }

        if (!keep(11) || !text(" ") || !text(" ") || !lines(kPeriodHead) || !text(" ")) return;
        // The two forms differ by a line; the count of 11 above covers the longer one.
        if (lognormal ? !lines(kLogNormalLines) : !text(kNormalLine)) return;
        if (!text(" ") || !lines(kPeriodColumns)) return;
        std::string periods(kLineLength, ' ');
        Centre(periods, ntz, 1, 9);
        Centre(periods, nsd, 12, 20);
        // The heading order is not the record order: the coefficient is parameter 15, AT and BT
        // are 13 and 14.
        Place(periods, p(15), "(F7.3)", 24, 30);
        Place(periods, p(13), "(F7.3)", 35, 41);
        Place(periods, p(14), "(F7.3)", 45, 51);
        if (!text(periods)) return;

        if (!keep(10) || !text(" ") || !text(" ") || !lines(kHsLines) || !text(" ") || !text(kHsFormula) ||
            !text(" ") || !lines(kHsColumns))
            return;
        std::string heights(kLineLength, ' ');
        Centre(heights, nhs, 1, 9);
        Place(heights, p(9), "(F7.3)", 13, 19);
        Place(heights, p(12), "(F7.3)", 24, 30);
        Place(heights, p(10), "(F7.3)", 34, 40);
        Place(heights, p(11), "(F7.3)", 44, 50);
        if (!text(heights)) return;

        // WVHDST is given both values and the scaling below takes the root of their quotient. The
        // negated comparisons also catch NaN. The blocks already printed stay, and the status
        // remains 0.
        if (!(cl > 0.0f) || !(gravity > 0.0f)) {
            support::MSGPUT("The Tz classes need a characteristic length and a gravity above 0");
            support::MSGUSE(2);
            return;
        }
        // At least one element each, so the arrays exist even when a count is 0.
        std::vector<float> tv(std::size_t(std::max(ntv, 1)), 0.0f), tau(std::size_t(std::max(ntz, 1)), 0.0f),
            eta(std::size_t(std::max(ntz, 1)), 0.0f);
        for (std::int32_t i = 1; i <= ntv; ++i) tv[std::size_t(i - 1)] = p(5 * i + 11);
        float step = 0.0f;
        SpectralEntry(SpectralServicesTable().WVHDST, "WVHDST")(ntz, ntv, lognormal ? 1 : 0, nsd, cl, p(15), p(12),
                                                                gravity, p(13), p(14), tv, step, tau, eta);
        if (!keep(ntz + 7) || !text(" ") || !text(" ") || !lines(kClassLines) || !text(" ") || !lines(kClassColumns))
            return;
        // tau and eta come back without dimension: periods scale with the root of length over
        // gravity, heights with the length. With cl = 100 and gravity 9.81 the factor is about
        // 3.193, so tau = 2 prints as roughly 6.39 and eta = 0.1 as 10.000.
        const float toPeriod = std::sqrt(cl / gravity);
        for (std::int32_t j = 0; j < ntz; ++j) {
            std::string line(kLineLength, ' ');
            Place(line, tau[std::size_t(j)] * toPeriod, "(F7.3)", 2, 8);
            Place(line, eta[std::size_t(j)] * cl, "(F7.3)", 16, 22);
            if (!text(line)) return;
        }
    };
    run();
    // The refusal of the classes leaves last at kOn and so does not count as a failure here.
    if (last == Step::kFailed) status = 1;
    if (last == Step::kStopped) status = -1;
}

}  // namespace kalbro::environment
