// Assign Individual Wave (EFAINW): the cumulative distribution of the wave heights of one
// deterministic wave direction, from a total number of waves by the log-linear rule ("LINEAR")
// or as the user's own table of cumulative numbers ("PIECEWISE").
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/wave_direction_key.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// Caps what RealArray reads and how many numbers Accept takes from the dialog; FillDirections
// makes room for four times as many angles.
constexpr std::int32_t kMostHeights = 100;
constexpr std::size_t kDistributionLength = 72;
// 26 characters of fixed text plus the 10 of the formatted number. FillRowLabels packs the labels
// end to end, so the dialog can cut them apart only if the width is exact.
constexpr std::size_t kLabelLength = 36;

// Table and field numbers of the wave directions. They are zero until LookUp fills them and are
// looked up again on each call of EFAINW.
struct DirectionFields {
    std::int32_t table = 0, dir = 0, ang = 0, dis = 0, hgt = 0, occ = 0;
};

// True when the fields were found. EFAINW passes the result to AnyDirection, so a failed lookup
// ends in the same message as an empty table.
bool LookUp(DirectionFields& f) {
    return database::LookUpFields({{"DWD.DIR", &f.dir},
                                   {"DWD.ANG", &f.ang},
                                   {"DWD.DIS", &f.dis},
                                   {"DWD.HGT", &f.hgt},
                                   {"DWD.OCC", &f.occ}},
                                  f.table) == 0;
}

// False, after the message, when no deterministic direction exists.
bool AnyDirection(const DirectionFields& f, bool known) {
    // Stays 0 when the lookup failed, which skips the record count and leads to the message below.
    std::int32_t n = 0;
    if (known) database::DSNREC(f.table, n);
    if (n > 0) return true;
    support::MSGPUT("No deterministic wave directions exist");
    support::MSGUSE(2);
    return false;
}

// The stored values of an array field of the direction (at most kMostHeights).
std::vector<float> RealArray(const DirectionFields& f, std::int32_t record, std::int32_t field) {
    std::int32_t room = 0, stored = 0, textRoom = 0, textLength = 0;
    database::DSFLDL(f.table, record, field, room, stored, textRoom, textLength);
    // A stored length of 130 gives 100, a negative one gives 0; with 0 the read is skipped and the
    // result is empty.
    const std::int32_t count = std::max(0, std::min(stored, kMostHeights));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    std::int32_t got = 0;
    if (count > 0) database::DSRAR1(database::JGET, f.table, record, field, values, count, got);
    // Shrinks to what was really read. The limit of count keeps the vector from growing past the
    // values that were asked for.
    values.resize(static_cast<std::size_t>(std::max(0, std::min(got, count))));
    return values;
}

// The record of the direction the dialog names; -1 after the message when there is none.
std::int32_t ChosenDirection(float& degrees, int& status) {
    int st = 0;
    ui::XSGREA("WavDir", degrees, st);
    // No message and no status here: the caller sees JNOADR and sets the status itself.
    if (st != 0) return database::JNOADR;
    std::int32_t record = database::JNOADR;
    WaveDirectionRecord("DWD", degrees, record);
    if (record <= 0) {
        support::MSGPUT("Wave direction $$$$$$$F$$$ does not exist");
        support::MSGIRE(degrees);
        support::MSGUSE(2);
        status = 1;
        return database::JNOADR;
    }
    return record;
}

// Offers the angles of the stored directions as the choices of WavDir. It runs before a direction
// is chosen and so needs no record.
void FillDirections(int& status) {
    std::vector<float> angles(static_cast<std::size_t>(kMostHeights * 4), 0.0f);
    std::int32_t count = 0, overflow = 0;
    EFLDWD(static_cast<std::int32_t>(angles.size()), count, angles, overflow);
    int stored = 0, st = 0;
    ui::XSPRVC("WavDir", angles, count, stored, st);
    status = st == 0 ? 0 : 1;
}

// Shows the stored rule and numbers of the chosen direction. The codes of the single puts are not
// passed on: once the record is found the action ends with status 0.
void ShowDistribution(const DirectionFields& f, std::int32_t record, int& status) {
    int st = 0;
    ui::AIVALD("OccVec", -1, st);
    std::string distribution(kDistributionLength, ' ');
    std::int32_t length = static_cast<std::int32_t>(kDistributionLength);
    database::DSCHR1(database::JGET, f.table, record, f.dis, distribution, length);
    ui::XSPALT("Distr", distribution, st);
    const std::vector<float> occurrences = RealArray(f, record, f.occ);
    // The first number doubles as the total number of waves, since Accept stores the total there
    // under LINEAR. With no numbers, or a first number of zero, both items are left undefined.
    if (!occurrences.empty() && occurrences[0] > 0.0f) {
        ui::XSPREA("Total", occurrences[0], st);
        int stored = 0;
        ui::XSPRVC("OccVec", occurrences, static_cast<int>(occurrences.size()), stored, st);
    } else {
        ui::AIUNDF("Total", st);
        ui::AIUNDF("OccVec", st);
    }
    status = 0;
}

// Builds one row label per stored height, so the table in the dialog has as many rows as Accept
// allows numbers.
void FillRowLabels(const DirectionFields& f, std::int32_t record, int& status) {
    const std::vector<float> heights = RealArray(f, record, f.hgt);
    std::string labels;
    for (float h : heights) {
        std::string label = "Number of waves with H <= ";
        std::array<char, 10> number{};
        number.fill(' ');
        int used = 0;
        // The count in used is not needed: the whole blank-filled field of ten is appended, which
        // keeps the label at its fixed width.
        support::TXFMTR(h, "L", "Pretty", 3, number, 10, used);
        label.append(number.data(), number.size());
        label.resize(kLabelLength, ' ');
        labels += label;
    }
    int stored = 0, st = 0;
    ui::XSPTVC("OccVec", labels, static_cast<int>(kLabelLength), static_cast<int>(heights.size()), stored, st);
    status = st == 0 ? 0 : 1;
}

// Reads the dialog, checks the numbers and writes them to the direction. Nothing reaches the
// database before the checks have passed, so a refused entry leaves the record as it was.
void Accept(const DirectionFields& f, std::int32_t record, float degrees, int& status) {
    // Set to failure first, so that the early returns below need not set it; it becomes 0 after
    // the writes.
    status = 1;
    const std::vector<float> heights = RealArray(f, record, f.hgt);
    const std::int32_t m = static_cast<std::int32_t>(heights.size());
    std::string distribution(kDistributionLength, ' ');
    int st = 0;
    ui::XSGALT("Distr", distribution, st);
    if (st != 0) return;
    support::TXEDIT(distribution, "Upper");
    std::vector<float> numbers;
    // The text was turned to upper case above, so "Linear" matches too. Any other text is treated
    // as a table of the user's own.
    if (support::TrimBlankRight(distribution) == "LINEAR") {
        float total = 0.0f;
        ui::XSGREA("Total", total, st);
        if (st != 0) return;
        numbers.assign(static_cast<std::size_t>(m), 0.0f);
        // A total below 1 stores zeros for the heights. The test on m protects the first elements
        // of both arrays, and a total of at least 1 keeps the logarithm from being negative.
        if (total >= 1.0f && m > 0) {
            numbers[0] = total;
            // Heights are measured against the first one. With total 1000 and a first height of
            // 10, a height of 5 gives 1000 - 10^(0.5 * 3) = 968.4, and a height of 0 gives 1000 -
            // 1000 = 0.
            const float logTotal = std::log10(total);
            for (std::size_t i = 1; i < numbers.size(); ++i)
                numbers[i] = total - std::pow(10.0f, (1.0f - heights[i] / heights[0]) * logTotal);
        }
    } else {
        numbers.assign(static_cast<std::size_t>(kMostHeights), 0.0f);
        int k = 0;
        ui::XSGRVC("OccVec", numbers, kMostHeights, k, st);
        if (st != 0) return;
        numbers.resize(static_cast<std::size_t>(std::max(0, k)));
        // The direction's arrays hold one number per wave height.
        if (k > m) {
            support::MSGPUT("Wave direction $$$$$$$F$$ has");
            support::MSGIRE(degrees);
            support::MSGAIN(1, m);
            support::MSGADD(1, "wave heights;");
            support::MSGAIN(1, k);
            support::MSGADD(1, "numbers were given.");
            support::MSGUSE(2);
            return;
        }
        // From here k is at most m, so each number has a height to name in the messages. Fewer
        // numbers than heights are accepted.
        bool rising = false;
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            // Equal neighbours pass. For 1000, 800, 900 the step from 800 to 900 is reported. The
            // loop goes on after a report, so the user sees the rising pairs together.
            if (numbers[i] <= numbers[i - 1]) continue;
            support::MSGPUT("N (H <= $$$$$$$G$$$ ) = $$$$$$$G$$$ is greater than");
            support::MSGIRE(heights[i]);
            support::MSGIRE(numbers[i]);
            support::MSGPUT("N (H <= $$$$$$$G$$$ ) = $$$$$$$G$$$");
            support::MSGIRE(heights[i - 1]);
            support::MSGIRE(numbers[i - 1]);
            support::MSGUSE(2);
            rising = true;
        }
        if (rising) {
            support::MSGPUT("Wave direction $$$$$F$$ is NOT updated since occurrences not descending.");
            support::MSGIRE(degrees);
            support::MSGPUT("Cumulative distribution must be specified.");
            support::MSGUSE(1);
            return;
        }
    }
    std::int32_t length = static_cast<std::int32_t>(kDistributionLength);
    database::DSCHR1(database::JPUT, f.table, record, f.dis, distribution, length);
    std::int32_t count = static_cast<std::int32_t>(numbers.size());
    std::int32_t written = count;
    // An empty list skips this write, and then the distribution text alone is stored.
    if (count > 0) database::DSRAR1(database::JPUT, f.table, record, f.occ, numbers, count, written);
    support::MSGPUT("Wave direction $$$$$$$F$$ updated");
    support::MSGIRE(degrees);
    support::MSGUSE(0);
    status = 0;
}

}  // namespace

// Serves the dialog's action codes: unknown codes are refused first, then a model without
// directions, and what is left needs a direction chosen in WavDir.
void EFAINW(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 0;
    DirectionFields fields;
    const bool known = LookUp(fields);
    if (text == "Ass+IWa+Upd") {
        int st = 0;
        ui::AIVALD("OccVec", 0, st);
        // A model without deterministic directions has nothing to assign: the dialog is not
        // opened, so that a command file stops here instead of running on.
        if (!AnyDirection(fields, known)) status = 1;
        return;
    }
    const bool fill = text == "Ass+IWa+Dir+Fil";
    const bool other = text == "Ass+IWa+Dir+Upd" || text == "Ass+IWa+Occ+Fil" || text == "Ass+IWa+Acc";
    if (!fill && !other) {
        support::MSGPUT("Callback to S/R EFAINW is illegal. Action code:");
        support::MSGADD(1, text);
        support::MSGUSE(5);
        status = 1;
        return;
    }
    if (!AnyDirection(fields, known)) {
        status = 1;
        return;
    }
    // Handled before WavDir is read, because this list is what the user chooses from.
    if (fill) {
        FillDirections(status);
        return;
    }
    float degrees = 0.0f;
    if (text == "Ass+IWa+Occ+Fil") {
        // The dialog fills its lists as it opens, before a direction is chosen: the rows get
        // their labels from the direction's heights once one is (a command given in line mode
        // would otherwise stop at the fill).
        int st = 0;
        ui::XSGREA("WavDir", degrees, st);
        // Leaves with status 0: no direction chosen yet is a normal state for this fill.
        if (st != 0) return;
    }
    const std::int32_t record = ChosenDirection(degrees, status);
    // Covers both ways ChosenDirection can fail, including the silent one where WavDir gave no
    // value.
    if (record == database::JNOADR) {
        status = 1;
        return;
    }
    if (text == "Ass+IWa+Dir+Upd")
        ShowDistribution(fields, record, status);
    else if (text == "Ass+IWa+Occ+Fil")
        FillRowLabels(fields, record, status);
    else
        Accept(fields, record, degrees, status);
}

}  // namespace kalbro::environment
