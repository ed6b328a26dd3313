// Wave statistics, spreading functions and their assignments through the create/change and
// assign callbacks with the exchange buffer: classes and input kinds with their round trips,
// refusals, the replacement of a record, shape functions found or made, sea-state bounds and
// the directions of the wave directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "environment/definitions/tables/workers.h"
#include "environment/definitions/print_capture.h"
#include "ui/buffers/exchange_binding.h"
#include "support/text_handling.h"

namespace kalbro::environment {
namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;
using database::TextArray;
using testing::Messages;

// These put helpers fill the exchange buffer that the callbacks read. An ASSERT in a void helper
// returns from the helper alone, so a failed put is recorded under its key while the test itself
// runs on.
void Text(const std::string& key, const std::string& value) {
    int st = 0;
    ui::XSPTXT(key, value, st);
    ASSERT_EQ(st, 0) << key;
}
void Real(const std::string& key, float value) {
    int st = 0;
    ui::XSPREA(key, value, st);
    ASSERT_EQ(st, 0) << key;
}
// The vector's own size goes in as the count. An empty vector is put with count 0 and must still
// give status 0, which the refusal case without cells relies on.
void Reals(const std::string& key, const std::vector<float>& values) {
    int st = 0, stored = 0;
    ui::XSPRVC(key, values, static_cast<int>(values.size()), stored, st);
    ASSERT_EQ(st, 0) << key;
}
void Integers(const std::string& key, const std::vector<std::int32_t>& values) {
    int st = 0, stored = 0;
    ui::XSPIVC(key, values, static_cast<int>(values.size()), stored, st);
    ASSERT_EQ(st, 0) << key;
}
// Reads at most 100 values and cuts the vector to the count returned. A non-zero status gives an
// empty vector, so a key that cannot be read fails a comparison with expected values instead of
// passing with zeros.
std::vector<std::int32_t> GotIntegers(const std::string& key) {
    std::vector<std::int32_t> values(100);
    int st = 0, n = 0;
    ui::XSGIVC(key, values, 100, n, st);
    values.resize(st == 0 ? std::size_t(n) : 0);
    return values;
}
// Same contract as GotIntegers: up to 100 values, and empty when the get reports a status.
std::vector<float> GotReals(const std::string& key) {
    std::vector<float> values(100);
    int st = 0, n = 0;
    ui::XSGRVC(key, values, 100, n, st);
    values.resize(st == 0 ? std::size_t(n) : 0);
    return values;
}

// The messages joined into one text: lines wrap at the message width, filled fields keep their
// width; runs of blanks count as one.
std::string Said() {
    std::string joined;
    for (const std::string& line : Messages::Lines()) joined += line + " ";
    std::string single;
    // The empty test comes before back(), which is undefined on an empty string. A blank is
    // dropped just when the last character kept is a blank too, so a phrase broken over two
    // message lines can be searched for as one run of text.
    for (char c : joined)
        if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    return single;
}

// One wave statistics as stored.
struct Stored {
    // JNOADR marks a name that was not found; the other members then stay empty.
    std::int32_t record = JNOADR;
    std::string type, input;
    // par is the record's parameter array. hs, tz and prb hold one value per cell of the diagram
    // and stay empty for a model without cells.
    std::vector<float> par, hs, tz, prb;
    std::vector<std::string> spc, spr;
};

// Reads a dynamic text field whose elements are 8 characters wide. The element count is asked
// first because the buffer must hold n * 8 characters; "SPR1    SPR2    " comes back as SPR1 and
// SPR2 with the padding trimmed.
std::vector<std::string> Names(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(table, record, field, n);
    std::vector<std::string> names;
    if (n <= 0) return names;
    std::string chars(std::size_t(n) * 8, ' ');
    database::DEDYAC(JGET, table, record, field, 1, n, TextArray{chars, 8});
    for (std::int32_t i = 0; i < n; ++i)
        names.emplace_back(support::TrimBlankRight(chars.substr(std::size_t(i) * 8, 8)));
    return names;
}

// The number counterpart of Names. The max guards the conversion to size_t, where a negative count
// would become a huge size.
std::vector<float> Cells(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t n = 0;
    database::DEDYNE(table, record, field, n);
    std::vector<float> values(std::size_t(std::max(n, 0)));
    if (n > 0) database::DEDYAR(JGET, table, record, field, 1, n, values);
    return values;
}

// Finds the record by name afresh on each call, since a change may have replaced the record since
// the last look. An unknown name returns the default Stored, so compare the record with JNOADR
// before drawing conclusions from empty columns.
Stored Read(const std::string& name) {
    Stored s;
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) return s;
    s.record = WaveStatisticsRecord(w, name);
    if (s.record == JNOADR) return s;
    s.type = RecordText(w.table, s.record, w.typ, 72);
    s.input = RecordText(w.table, s.record, w.inp, 72);
    // 215 is the length a Nordenstrom model fills. The array is cut to the count held afterwards,
    // so a plain diagram comes back with 3 values and tests can check the length itself.
    s.par.resize(215);
    std::int32_t held = 0;
    database::DSRAR1(JGET, w.table, s.record, w.par, s.par, 215, held);
    s.par.resize(std::size_t(held));
    s.hs = Cells(w.table, s.record, w.hsi);
    s.tz = Cells(w.table, s.record, w.tzi);
    s.prb = Cells(w.table, s.record, w.prb);
    s.spc = Names(w.table, s.record, w.spc);
    s.spr = Names(w.table, s.record, w.spr);
    return s;
}

// Counts over the whole table instead of looking the name up, because a lookup by name yields one
// record and would hide an old one left behind by a replacement.
std::int32_t RecordsNamed(const std::string& name) {
    const std::vector<std::string> names = testing::TableNames("WST", 8);
    return static_cast<std::int32_t>(std::count(names.begin(), names.end(), name));
}

// Returns the parameters of the function with this name, or an empty vector when there is no such
// record. The tests use the empty result as proof that a function was not made or has been
// deleted.
std::vector<float> FunctionParameters(const std::string& name) {
    std::int32_t table = 0, nam = 0, par = 0;
    database::LookUpFields({{"FUN.NAM", &nam}, {"FUN.PAR", &par}}, table);
    std::int32_t position = 0, record = JNOADR;
    std::string key = name;
    // The name is padded with blanks to the 8 characters of the key before the search.
    key.resize(8, ' ');
    database::DSKEYC(table, nam, key, position, record);
    if (record == JNOADR) return {};
    // Room for ten values; the longest set compared in these tests has five.
    std::vector<float> values(10);
    std::int32_t held = 0;
    database::DSRAR1(JGET, table, record, par, values, 10, held);
    values.resize(std::size_t(held));
    return values;
}

class WaveStatistics : public testing::DefinitionsModel {
protected:
    void SetUp() override {
        testing::DefinitionsModel::SetUp();
        // The change context outlives a single callback, since a load and the accept after it are
        // separate calls. It is reset so that a diagram loaded in one test cannot affect the next.
        WaveStatisticsContext() = WaveStatisticsChangeContext{};
        testing::MakeCurrent(1);
    }
    // EFCCRE serves both the "Cre" and the "Cha" actions, so the loads and the changes go through
    // this method as well.
    int Create(const std::string& text) { return Call(&EFCCRE, text); }
    int Assign(const std::string& text) { return Call(&EFCASS, text); }
    int Call(void (*callback)(std::span<char>, int&), const std::string& text) {
        std::string action = testing::Action(text);
        // Starts at 9, which is neither the 0 of success nor the 1 of a refusal, so a callback
        // that leaves the status unset fails either expectation.
        int status = 9;
        callback(action, status);
        return status;
    }
    // A plain diagram through the Create dialog: kind label, input label and the three columns.
    int CreateDiagram(const std::string& name, const std::string& kind, const std::string& input,
                      const std::vector<float>& hs, const std::vector<float>& period, const std::vector<float>& values,
                      const std::string& inputItem = "Input", const std::vector<std::string>& keys = {}) {
        // The buffer keeps what earlier dialogs put there. Without the clear, columns of the
        // previous diagram could be taken for this one's.
        ui::AICLRB();
        Text("Name", name);
        Text("Descr", "a diagram");
        Text("Type", kind);
        Text(inputItem, input);
        // Without explicit keys these are the column names of the plain "Scatter Diagram", chosen
        // by the input label. Another kind reads its columns under other names, so its caller has
        // to pass both the input item and the keys.
        const std::vector<std::string> k =
            keys.empty() ? (input == "Occurence"    ? std::vector<std::string>{"OccHs", "OccTz", "Occur"}
                            : input == "Percentage" ? std::vector<std::string>{"ProHs1", "ProTz1", "ProbPct"}
                                                    : std::vector<std::string>{"ProHs", "ProTz", "Prob"})
                         : keys;
        Reals(k[0], hs);
        Reals(k[1], period);
        // Occurrences are an integer item of the dialog, unlike probabilities and percentages. The
        // cast cuts off decimals, so callers pass whole numbers.
        if (input == "Occurence") {
            std::vector<std::int32_t> counts;
            for (float v : values) counts.push_back(static_cast<std::int32_t>(v));
            Integers(k[2], counts);
        } else {
            Reals(k[2], values);
        }
        return Create("Cre+WSt+Sca+Acc");
    }
    // Puts just the name and lets the callback fill in the rest. The loaded columns stay in the
    // buffer, so a test can overwrite the ones it wants changed and then call "Cha+WSt+Acc".
    int Load(const std::string& name) {
        ui::AICLRB();
        Text("Name", name);
        return Create("Cha+WSt+Nam+Upd");
    }
};

TEST_F(WaveStatistics, ClassesAreCountedWithTheirToleranceAndCellsKeepTheirOrder) {
    struct Case {
        std::vector<float> hs, tz;
        float hsClasses, tzClasses;
    };
    // The first case repeats Tz as 5, 6, 5, 6, 5, 6: two classes although the value changes five
    // times, so distinct values are counted and not changes between neighbours. The next two
    // bracket the tolerance: Hs 1.0 and 1.0008 make one class, 1.0 and 1.002 make two.
    const std::vector<Case> cases = {
        {{1, 1, 2, 2, 3, 3}, {5, 6, 5, 6, 5, 6}, 3, 2},
        {{1.0f, 1.0008f}, {5, 5}, 1, 1},
        {{1.0f, 1.002f}, {5, 5}, 2, 1},
        {{4}, {7}, 1, 1},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string name = "C" + std::to_string(++k);
        SCOPED_TRACE(name);
        // The probabilities need not add up to 1. Six cells of 0.1 give 0.6 and the single cell
        // gives 0.1, and both are stored.
        std::vector<float> p(c.hs.size(), 0.1f);
        ASSERT_EQ(CreateDiagram(name, "Scatter Diagram", "Probability", c.hs, c.tz, p), 0) << Messages::Text();
        const Stored s = Read(name);
        // A diagram keeps three parameters: the number of Hs classes, the number of Tz classes and
        // the total of the entered values, which the round-trip test checks.
        ASSERT_EQ(s.par.size(), 3u);
        EXPECT_EQ(s.par[0], c.hsClasses);
        EXPECT_EQ(s.par[1], c.tzClasses);
        // Values that share a class keep their own figures: 1.0008 is stored as such and is not
        // pulled to 1.0.
        EXPECT_EQ(s.hs, c.hs);
        EXPECT_EQ(s.tz, c.tz);
        EXPECT_EQ(s.type, "SCATTER");
        EXPECT_EQ(s.input, "Probability");
        // A new plain diagram names PDPM1 as spectrum and NONE as spreading for each cell until an
        // assignment changes them.
        EXPECT_EQ(s.spc, std::vector<std::string>(c.hs.size(), "PDPM1"));
        EXPECT_EQ(s.spr, std::vector<std::string>(c.hs.size(), "NONE"));
    }
}

TEST_F(WaveStatistics, InputKindsRoundTripThroughTheChangeDialog) {
    // Occurrences: probabilities count / total, the total kept, counts shown again.
    Messages::Clear();
    // The total is 2 + 3 + 5 = 10, so the stored probabilities are 0.2, 0.3 and 0.5.
    ASSERT_EQ(CreateDiagram("OCC", "Scatter Diagram", "Occurence", {1, 2, 3}, {5, 5, 5}, {2, 3, 5}), 0);
    EXPECT_TRUE(Said().find("Total Occurence of scatter diagram OCC is:") != std::string::npos) << Messages::Text();
    Stored s = Read("OCC");
    EXPECT_EQ(s.input, "Occurence");
    ASSERT_EQ(s.prb.size(), 3u);
    EXPECT_FLOAT_EQ(s.prb[0], 0.2f);
    EXPECT_FLOAT_EQ(s.prb[1], 0.3f);
    EXPECT_FLOAT_EQ(s.prb[2], 0.5f);
    // The total is what makes the way back possible: the load multiplies by it, 0.2 * 10 = 2. If
    // it were lost, the counts could not be recovered from the probabilities.
    EXPECT_EQ(s.par[2], 10.0f);
    ASSERT_EQ(Load("OCC"), 0) << Messages::Text();
    EXPECT_EQ(GotIntegers("Occur"), (std::vector<std::int32_t>{2, 3, 5}));

    // Percentages: value x 0.01, the total in per cent, the message ends with "%".
    Messages::Clear();
    ASSERT_EQ(CreateDiagram("PCT", "Scatter Diagram", "Percentage", {1, 2, 3}, {5, 5, 5}, {20, 30, 50}), 0);
    EXPECT_TRUE(Said().find("%") != std::string::npos) << Messages::Text();
    s = Read("PCT");
    EXPECT_FLOAT_EQ(s.prb[1], 0.3f);
    EXPECT_EQ(s.par[2], 100.0f);
    ASSERT_EQ(Load("PCT"), 0);
    const std::vector<float> shown = GotReals("ProbPct");
    ASSERT_EQ(shown.size(), 3u);
    // Compared with a tolerance because the value was scaled down for storage and up again for
    // display, which need not give back exactly 20 in single precision.
    EXPECT_NEAR(shown[0], 20.0f, 1e-4f);
    EXPECT_NEAR(shown[2], 50.0f, 1e-4f);

    // Probabilities are stored as entered; only the message shows their sum.
    ASSERT_EQ(CreateDiagram("PRB", "Scatter Diagram", "Probability", {1, 2}, {5, 5}, {0.4f, 0.5f}), 0);
    s = Read("PRB");
    // Exact comparison is right here since no arithmetic touches the values. Their sum of 0.9 is
    // accepted and not scaled to 1.
    EXPECT_EQ(s.prb, (std::vector<float>{0.4f, 0.5f}));

    // An Hs-Tp diagram of occurrences says no total.
    Messages::Clear();
    ASSERT_EQ(CreateDiagram("TP", "Hs-Tp Scatter", "Occurence", {1, 2}, {5, 5}, {1, 1}, "InpTp",
                            {"TpOccHs", "TpOccTp", "TpOccur"}),
              0);
    EXPECT_TRUE(Said().find("Total") == std::string::npos) << Messages::Text();
    // An Hs-Tp diagram starts with PDTS in its cells where a plain one starts with PDPM1.
    EXPECT_EQ(Read("TP").spc, (std::vector<std::string>{"PDTS", "PDTS"}));
}

// For every kind with cells and every input kind, a create followed by a load puts back the same
// columns under the same keys.
TEST_F(WaveStatistics, ACreateFollowedByALoadPutsBackTheSameColumns) {
    struct Kind {
        std::string label, inputItem;
        std::vector<std::vector<std::string>> keys;  // probability, occurrence, percentage
    };
    // The three key lists of a kind stand in the same order as the input labels below, since one
    // index picks both. In each list the first three keys are the two cell columns and the value
    // column; further keys are extra columns.
    const std::vector<Kind> kinds = {
        {"Scatter Diagram",
         "Input",
         {{"ProHs", "ProTz", "Prob"}, {"OccHs", "OccTz", "Occur"}, {"ProHs1", "ProTz1", "ProbPct"}}},
        {"ISSC Scatter Diagram",
         "IInput",
         {{"IProHs", "IProT1", "IProb"}, {"IOccHs", "IOccT1", "IOccur"}, {"IPctHs", "IPctT1", "IPcnt"}}},
        {"Hs-Tp Scatter",
         "InpTp",
         {{"TpProHs", "TpProTp", "TpProb"}, {"TpOccHs", "TpOccTp", "TpOccur"}, {"TpProHs1", "TpProTp1", "TpProbPct"}}},
        {"All Param Scatter",
         "InpSpc",
         {{"PHss", "PTps", "AProb", "PShs", "PHsw", "PTpw", "PShw"},
          {"OHss", "OTps", "AOcc", "OShs", "OHsw", "OTpw", "OShw"},
          {"PHss1", "PTps1", "APcnt", "PShs1", "PHsw1", "PTpw1", "PShw1"}}},
    };
    const std::vector<std::string> inputs = {"Probability", "Occurence", "Percentage"};
    // The same two weights in the three input kinds: 0.25 to 0.75 is 1 to 3 and 25 to 75. The row
    // order follows the labels above.
    const std::vector<std::vector<float>> values = {{0.25f, 0.75f}, {1, 3}, {25, 75}};
    int k = 0;
    for (const Kind& kind : kinds)
        for (std::size_t in = 0; in < inputs.size(); ++in) {
            const std::string name = "S" + std::to_string(++k);
            SCOPED_TRACE(kind.label + " " + inputs[in]);
            const std::vector<std::string>& keys = kind.keys[in];
            ui::AICLRB();
            Text("Name", name);
            Text("Descr", "self check");
            Text("Type", kind.label);
            Text(kind.inputItem, inputs[in]);
            Reals(keys[0], {2, 4});
            Reals(keys[1], {6, 8});
            if (in == 1)
                Integers(keys[2], {1, 3});
            else
                Reals(keys[2], values[in]);
            // Column c gets the values c and c + 0.5, for example 3 and 3.5 for PShs and 4 and 4.5
            // for PHsw. As no two of these columns are equal, a pair swapped in storing or loading
            // shows up.
            for (std::size_t c = 3; c < keys.size(); ++c) Reals(keys[c], {float(c), float(c) + 0.5f});
            ASSERT_EQ(Create("Cre+WSt+Acc"), 0) << Messages::Text();
            EXPECT_EQ(Read(name).input, inputs[in]);
            ASSERT_EQ(Load(name), 0) << Messages::Text();
            EXPECT_EQ(GotReals(keys[0]), (std::vector<float>{2, 4}));
            EXPECT_EQ(GotReals(keys[1]), (std::vector<float>{6, 8}));
            if (in == 1) {
                EXPECT_EQ(GotIntegers(keys[2]), (std::vector<std::int32_t>{1, 3}));
            } else {
                // Probabilities share this tolerant check with the percentages, which pass through
                // the factor 0.01 and may come back slightly off.
                const std::vector<float> shown = GotReals(keys[2]);
                ASSERT_EQ(shown.size(), 2u);
                EXPECT_NEAR(shown[0], values[in][0], 1e-4f);
                EXPECT_NEAR(shown[1], values[in][1], 1e-4f);
            }
            for (std::size_t c = 3; c < keys.size(); ++c)
                EXPECT_EQ(GotReals(keys[c]), (std::vector<float>{float(c), float(c) + 0.5f})) << keys[c];
        }
}

// The rounding of counts on load is tested with values halfway between whole numbers: 0.25 * 10 =
// 2.5 shows as 3 and 0.75 * 10 = 7.5 shows as 8. Rounding halves to the even number would give 2
// for the first.
TEST_F(WaveStatistics, AStoredQuarterOfTenLoadsAsThreeAndABlankInputAsProbabilities) {
    ASSERT_EQ(CreateDiagram("Q", "Scatter Diagram", "Occurence", {1, 2}, {5, 5}, {5, 5}), 0);
    WaveStatisticsFields w;
    ASSERT_TRUE(LookUpWaveStatistics(w));
    const std::int32_t record = WaveStatisticsRecord(w, "Q");
    std::vector<float> prb{0.25f, 0.75f};
    std::int32_t n = 2;
    // The probabilities are written past the dialog because whole counts with a total of 10 cannot
    // produce 0.25. The stored total of 10 from the create stays in place.
    database::DEDYAR(JPUT, w.table, record, w.prb, 1, n, prb);
    ASSERT_EQ(Load("Q"), 0);
    EXPECT_EQ(GotIntegers("Occur"), (std::vector<std::int32_t>{3, 8}));

    // A blank input kind loads as probabilities; the change writes "Probability".
    std::string blank(72, ' ');
    std::int32_t len = 72;
    database::DSCHR1(JPUT, w.table, record, w.inp, blank, len);
    ASSERT_EQ(Load("Q"), 0);
    // With a blank input kind the stored values are shown unscaled, although the record still
    // holds the total of 10.
    EXPECT_EQ(GotReals("Prob"), prb);
    Text("Type", "Scatter Diagram");
    Text("Descr", "again");
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0) << Messages::Text();
    EXPECT_EQ(Read("Q").input, "Probability");
}

TEST_F(WaveStatistics, BadInputIsRefusedAndNothingIsStored) {
    struct Case {
        std::string name, kind, input;
        std::vector<float> hs, tz, values;
        std::string message;
    };
    // Four grounds for refusal: a name that may not be changed, a total of zero that could not
    // serve as divisor, no cells, and columns of unequal length. The first diagram is otherwise
    // valid, one cell of probability 1, so its name alone causes the refusal.
    const std::vector<Case> cases = {
        {"HWQ-WW", "Scatter Diagram", "Probability", {1}, {5}, {1}, "HWQ-WW scatter can not be changed."},
        {"Z1",
         "Scatter Diagram",
         "Occurence",
         {2, 4},
         {6, 8},
         {0, 0},
         "Total Occurence of scatter diagram Z1 is zero. The scatter diagram is not stored"},
        {"Z2", "Scatter Diagram", "Probability", {}, {}, {}, "No cells in the diagram specified. The"},
        {"Z3",
         "Scatter Diagram",
         "Probability",
         {1, 2},
         {5},
         {0.5f, 0.5f},
         "The columns of the diagram Z3 must have the same number of values."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of names is taken before the attempt and compared afterwards, so a record
        // stored in spite of the refusal is caught under whatever name it has.
        const std::vector<std::string> before = testing::TableNames("WST", 8);
        // Cleared per case so that the text found below must come from this attempt.
        Messages::Clear();
        EXPECT_EQ(CreateDiagram(c.name, c.kind, c.input, c.hs, c.tz, c.values), 1);
        EXPECT_TRUE(Said().find(c.message) != std::string::npos) << Messages::Text();
        EXPECT_EQ(testing::TableNames("WST", 8), before);
    }
    // A diagram whose kind differs from the stored one is not changed.
    ASSERT_EQ(CreateDiagram("KIND", "Scatter Diagram", "Probability", {1}, {5}, {1}), 0);
    ASSERT_EQ(Load("KIND"), 0);
    Text("Type", "ISSC Scatter Diagram");
    // The new columns have two cells where the stored diagram has one. The size check at the end
    // therefore shows that the cells were left alone along with the type.
    Reals("IProHs", {1, 2});
    Reals("IProT1", {5, 5});
    Reals("IProb", {0.5f, 0.5f});
    Messages::Clear();
    EXPECT_EQ(Create("Cha+WSt+Acc"), 1);
    EXPECT_TRUE(Said().find("The type of wave statistics KIND cannot be changed. Delete it and create it "
                            "again.") != std::string::npos)
        << Messages::Text();
    EXPECT_EQ(Read("KIND").type, "SCATTER");
    EXPECT_EQ(Read("KIND").hs.size(), 1u);
}

TEST_F(WaveStatistics, AChangeRewritesOrReplacesTheRecordAndCarriesTheSpreading) {
    ASSERT_EQ(CreateDiagram("CHG", "Scatter Diagram", "Probability", {1, 2, 3}, {5, 5, 5}, {0.2f, 0.3f, 0.5f}), 0);
    WaveStatisticsFields w;
    ASSERT_TRUE(LookUpWaveStatistics(w));
    std::int32_t record = WaveStatisticsRecord(w, "CHG");
    // Three names of 8 characters each, one per cell. They are put straight into the field and
    // differ from one another, so the checks can tell which old cell a name came from.
    std::string spreading = "SPR1    SPR2    SPR3    ";
    std::int32_t n = 3;
    database::DEDYAC(JPUT, w.table, record, w.spr, 1, n, TextArray{spreading, 8});

    // The same number of cells: the same record, spreading kept, spectrum names again.
    ASSERT_EQ(Load("CHG"), 0);
    Reals("Prob", {0.1f, 0.1f, 0.8f});
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0) << Messages::Text();
    Stored s = Read("CHG");
    // The address is unchanged, so the record was rewritten in place. With an equal number of
    // cells no replacement is needed.
    EXPECT_EQ(s.record, record);
    EXPECT_EQ(s.spr, (std::vector<std::string>{"SPR1", "SPR2", "SPR3"}));
    EXPECT_EQ(s.prb, (std::vector<float>{0.1f, 0.1f, 0.8f}));

    // More cells: a new record whose cells all name the first cell's spreading, the old gone.
    ASSERT_EQ(Load("CHG"), 0);
    // Growing from three cells to four. The second and third cells lose SPR2 and SPR3 too: all
    // four end up with SPR1.
    Reals("ProHs", {1, 2, 3, 4});
    Reals("ProTz", {5, 5, 5, 5});
    Reals("Prob", {0.1f, 0.1f, 0.4f, 0.4f});
    Messages::Clear();
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0) << Messages::Text();
    EXPECT_TRUE(Said().find("The number of wave statistics data for CHG has changed.") != std::string::npos)
        << Messages::Text();
    s = Read("CHG");
    // A different address alone would also fit a second record beside the first. The count of one
    // below shows that the old record was removed.
    EXPECT_NE(s.record, record);
    EXPECT_EQ(RecordsNamed("CHG"), 1);
    EXPECT_EQ(s.spr, std::vector<std::string>(4, "SPR1"));

    // Fewer cells: cell i keeps the old cell i's spreading.
    spreading = "A       B       C       D       ";
    n = 4;
    // Uses the address just read, because the one taken at the start of the test belongs to the
    // record that was replaced.
    database::DEDYAC(JPUT, w.table, s.record, w.spr, 1, n, TextArray{spreading, 8});
    ASSERT_EQ(Load("CHG"), 0);
    // Shrinking from four cells to two: A and B stay with the first two cells, C and D are dropped
    // with theirs.
    Reals("ProHs", {1, 2});
    Reals("ProTz", {5, 5});
    Reals("Prob", {0.5f, 0.5f});
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0);
    EXPECT_EQ(Read("CHG").spr, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RecordsNamed("CHG"), 1);

    // An accept of a name other than the one loaded takes its own record's context.
    ASSERT_EQ(CreateDiagram("OTHER", "Scatter Diagram", "Probability", {1}, {5}, {1}), 0);
    ASSERT_EQ(Load("CHG"), 0);
    // The buffer now names OTHER while the last load was of CHG. OTHER must receive the cell of Hs
    // 7, and CHG must keep its two cells and its single record.
    Text("Name", "OTHER");
    Reals("ProHs", {7});
    Reals("ProTz", {9});
    Reals("Prob", {1});
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0);
    EXPECT_EQ(Read("OTHER").hs, (std::vector<float>{7}));
    EXPECT_EQ(Read("CHG").hs, (std::vector<float>{1, 2}));
    EXPECT_EQ(RecordsNamed("OTHER"), 1);
    EXPECT_EQ(RecordsNamed("CHG"), 1);
}

TEST_F(WaveStatistics, ANordenstromModelKeepsItsRowsAndParametersInItsParameterArray) {
    const auto create = [&](const std::string& name, const std::string& distribution) {
        ui::AICLRB();
        // The update call comes first because it fills in the dialog's defaults. The lambda puts
        // just the distribution and the five row columns, while the stored array also holds
        // figures it never enters.
        EXPECT_EQ(Create("Cre+WSt+Upd"), 0);
        Text("Name", name);
        Text("Descr", "visual");
        Text("Type", "Nordenstrom");
        Text("TzDis", distribution);
        Reals("Tv", {5, 7});
        Reals("ProTv", {0.4f, 0.6f});
        Reals("H0", {1.0f, 1.2f});
        Reals("HcH0", {2.0f, 2.5f});
        Reals("Gamma", {1.5f, 1.8f});
        return Create("Cre+WSt+Nor+Acc");
    };
    ASSERT_EQ(create("NORD", "Normal"), 0) << Messages::Text();
    Stored s = Read("NORD");
    EXPECT_EQ(s.type, "NORDENSTROM");
    ASSERT_EQ(s.par.size(), 215u);
    // Fifteen leading values, then rows of five: Tv, its probability, H0, HcH0 and Gamma. Index 3
    // holds the number of rows, here 2, index 4 the number of Hs classes and index 6 the
    // distribution, 0 for normal and 1 for log normal. The second row starts at 15 + 5 = 20. The
    // full length of 215 leaves space for 40 rows.
    const std::vector<float> head(s.par.begin(), s.par.begin() + 25);
    EXPECT_EQ(head, (std::vector<float>{1,     1,     1, 2,    11,   20,   0,    3, 21.0f, 1.68f, 0.75f, 0.143f, 2.83f,
                                        0.44f, 0.12f, 5, 0.4f, 1.0f, 2.0f, 1.5f, 7, 0.6f,  1.2f,  2.5f,  1.8f}));
    // The model has no cells, so it carries one spectrum name and one spreading name for the
    // whole.
    EXPECT_EQ(s.spc, (std::vector<std::string>{"PDPM1"}));
    EXPECT_EQ(s.spr, (std::vector<std::string>{"NONE"}));
    EXPECT_TRUE(s.hs.empty());

    ui::AICLRB();
    ASSERT_EQ(Load("NORD"), 0) << Messages::Text();
    EXPECT_EQ(GotReals("Tv"), (std::vector<float>{5, 7}));
    EXPECT_EQ(GotReals("Gamma"), (std::vector<float>{1.5f, 1.8f}));
    EXPECT_EQ(testing::PutTexts("TzDis", 20), (std::vector<std::string>{"Normal"}));
    // The class count was not entered by the test; the 11 comes from the defaults, went into the
    // parameter array and is shown again by the load.
    std::int32_t classes = 0;
    int st = 0;
    ui::XSGINT("NHs", classes, st);
    EXPECT_EQ(classes, 11);

    ASSERT_EQ(create("LOGN", "Log Normal"), 0);
    EXPECT_EQ(Read("LOGN").par[6], 1.0f);
    ASSERT_EQ(Load("LOGN"), 0);
    EXPECT_EQ(testing::PutTexts("TzDis", 20), (std::vector<std::string>{"Log Normal"}));

    // A change rewrites the same record; "Part" cannot be used on the model.
    const std::int32_t record = Read("NORD").record;
    ASSERT_EQ(Load("NORD"), 0);
    // One row instead of two. Unlike a diagram with another number of cells, the model keeps its
    // record, since its rows live in an array of fixed length; the row count at index 3 drops to
    // 1.
    Reals("Tv", {6});
    Reals("ProTv", {1});
    Reals("H0", {1});
    Reals("HcH0", {2});
    Reals("Gamma", {3});
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0) << Messages::Text();
    s = Read("NORD");
    EXPECT_EQ(s.record, record);
    EXPECT_EQ(s.par[3], 1.0f);
    EXPECT_EQ(s.par[15], 6.0f);
    EXPECT_EQ(RecordsNamed("NORD"), 1);
}

TEST_F(WaveStatistics, AllParameterDiagramsKeepAnOchiHubbleFunctionPerCellWithFreeNames) {
    // Cells (swell Hs, swell Tp, swell shape, wind Hs, wind Tp, wind shape, probability).
    const auto put = [&](const std::vector<std::vector<float>>& cells) {
        const std::vector<std::string> keys = {"PHss", "PTps", "PShs", "PHsw", "PTpw", "PShw", "AProb"};
        for (std::size_t c = 0; c < keys.size(); ++c) {
            std::vector<float> column;
            for (const std::vector<float>& cell : cells) column.push_back(cell[c]);
            Reals(keys[c], column);
        }
    };
    const auto create = [&](const std::string& name, const std::vector<std::vector<float>>& cells) {
        ui::AICLRB();
        Text("Name", name);
        Text("Descr", "two peaks");
        Text("Type", "All Param Scatter");
        Text("SpcTyp", "Ochi Hubble");
        Text("InpSpc", "Probability");
        put(cells);
        return Create("Cre+WSt+APS+Acc");
    };
    Messages::Clear();
    ASSERT_EQ(create("AP1", {{1, 10, 2, 1, 5, 1, 0.2f}, {2, 11, 3, 2, 6, 1, 0.3f}, {3, 12, 4, 3, 7, 1, 0.5f}}), 0)
        << Messages::Text();
    EXPECT_TRUE(Said().find("Total probability of all parameter scatter AP1 is:") != std::string::npos) << Said();
    Stored s = Read("AP1");
    EXPECT_EQ(s.type, "ALL-PARAM-SCATTER");
    EXPECT_EQ(s.spc, (std::vector<std::string>{"PDOH1", "PDOH2", "PDOH3"}));
    EXPECT_EQ(s.hs, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(s.tz, (std::vector<float>{10, 11, 12}));
    // The function holds its own number, the swell shape and the three wind values: 2, then 3,
    // then 2, 6 and 1. The swell Hs of 2 and Tp of 11 are not repeated there; they are the hs and
    // tz of the cell.
    EXPECT_EQ(FunctionParameters("PDOH2"), (std::vector<float>{2, 3, 2, 6, 1}));
    // The second diagram takes the next numbers, 4 and 5, although its cells could be numbered 1
    // and 2 within the diagram. The names are shared by all diagrams in the function table.
    ASSERT_EQ(create("AP2", {{1, 10, 2, 1, 5, 1, 0.5f}, {2, 10, 2, 1, 5, 1, 0.5f}}), 0);
    EXPECT_EQ(Read("AP2").spc, (std::vector<std::string>{"PDOH4", "PDOH5"}));

    // The load shows each cell's own parameters again.
    ASSERT_EQ(Load("AP1"), 0) << Messages::Text();
    EXPECT_EQ(GotReals("PShs"), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(GotReals("PTpw"), (std::vector<float>{5, 6, 7}));

    // A change of the cell count: the old functions go, the new names are free ones.
    put({{1, 10, 2, 1, 5, 1, 0.25f},
         {2, 11, 3, 2, 6, 1, 0.25f},
         {3, 12, 4, 3, 7, 1, 0.25f},
         {4, 13, 5, 4, 8, 1, 0.25f}});
    Text("SpcTyp", "Ochi Hubble");
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0) << Messages::Text();
    s = Read("AP1");
    ASSERT_EQ(s.spc.size(), 4u);
    EXPECT_EQ(RecordsNamed("AP1"), 1);
    // The functions belong to the cells of the diagram, so replacing the record must delete them
    // too, or they would stay in the table with no cell naming them.
    EXPECT_TRUE(FunctionParameters("PDOH1").empty());
    // Two functions are left (PDOH4, PDOH5): the cells count from 3 on and skip the names taken.
    EXPECT_EQ(s.spc, (std::vector<std::string>{"PDOH3", "PDOH6", "PDOH7", "PDOH8"}));
    // The first parameter repeats the number in the name, PDOH6 holding 6. It has to follow the
    // name when numbers are skipped, which is why it is checked against the digits and not against
    // the cell index.
    for (const std::string& name : s.spc)
        EXPECT_EQ(FunctionParameters(name).front(), static_cast<float>(std::stoi(name.substr(4)))) << name;
    // AP2 must come through the change of AP1 untouched, both in the names its cells hold and in
    // the functions behind them.
    EXPECT_EQ(Read("AP2").spc, (std::vector<std::string>{"PDOH4", "PDOH5"}));
    EXPECT_EQ(FunctionParameters("PDOH4").size(), 5u);

    // A change that keeps the cells keeps the names and writes the new parameters.
    ASSERT_EQ(Load("AP2"), 0);
    put({{1, 10, 9, 1, 5, 1, 0.5f}, {2, 10, 8, 1, 5, 1, 0.5f}});
    Text("SpcTyp", "Ochi Hubble");
    ASSERT_EQ(Create("Cha+WSt+Acc"), 0);
    EXPECT_EQ(Read("AP2").spc, (std::vector<std::string>{"PDOH4", "PDOH5"}));
    // The new swell shape 8 of the second cell is in the function, behind the unchanged number 5.
    EXPECT_EQ(FunctionParameters("PDOH5"), (std::vector<float>{5, 8, 1, 5, 1}));

    // No cells: nothing made.
    const std::vector<std::string> before = testing::TableNames("FUN", 8);
    ui::AICLRB();
    Text("Name", "AP3");
    Text("Type", "All Param Scatter");
    Text("SpcTyp", "Ochi Hubble");
    Text("InpSpc", "Probability");
    EXPECT_EQ(Create("Cre+WSt+APS+Acc"), 1);
    EXPECT_EQ(testing::TableNames("FUN", 8), before);
    EXPECT_EQ(RecordsNamed("AP3"), 0);
    // Spectrum shapes cannot be assigned to it.
    ui::AICLRB();
    Text("StaNam", "AP1");
    Text("SpcTyp", "Pierson Moskowitz");
    Text("SeaSta", "All");
    Messages::Clear();
    EXPECT_EQ(Assign("Ass+WSS+Acc"), 1);
    EXPECT_TRUE(Said().find("Wave statistics AP1 is of type ALL-PARAM-SCATTER, hence a spectrum shape cannot be "
                            "assigned.") != std::string::npos)
        << Said();
}

TEST_F(WaveStatistics, EveryStoreRemakesTheDefaultShapes) {
    ASSERT_EQ(Call(&EFCDEL, "Del+Spr+Nam+Fil"), 1);  // no spreading functions yet
    // A single diagram is stored, and its one cell names PDPM1. PDTS appears as well although no
    // cell refers to it, while PDIS is not made.
    ASSERT_EQ(CreateDiagram("D1", "Scatter Diagram", "Probability", {1}, {5}, {1}), 0);
    EXPECT_EQ(FunctionParameters("PDPM1").size(), 4u);
    EXPECT_EQ(FunctionParameters("PDTS").size(), 4u);
    EXPECT_TRUE(FunctionParameters("PDIS").empty());
}

TEST_F(WaveStatistics, SpectrumShapesAreFoundOrMadeAndBoundsAreInclusive) {
    ASSERT_EQ(
        CreateDiagram("SEA", "Scatter Diagram", "Probability", {4.0f, 4.01f, 3.0f}, {5, 5, 8}, {0.3f, 0.3f, 0.4f}), 0);
    // The bounds are put on each call, also for "All". That they count for "Part" alone shows in
    // the cell with Tz 8, which lies outside 5 to 7 and still takes the Jonswap shape.
    const auto shape = [&](const std::string& type, float gamma, const std::string& states = "All") {
        ui::AICLRB();
        EXPECT_EQ(Assign("Ass+WSS+Upd"), 0);
        Text("StaNam", "SEA");
        Text("SpcTyp", type);
        Real("Gamma", gamma);
        Text("SeaSta", states);
        Real("LowHs", 2);
        Real("UppHs", 4);
        Real("LowTz", 5);
        Real("UppTz", 7);
        return Assign("Ass+WSS+Acc");
    };
    ASSERT_EQ(shape("Jonswap", 3.3f), 0) << Messages::Text();
    EXPECT_EQ(FunctionParameters("PDJO1"), (std::vector<float>{1, 3.3f, 0.07f, 0.09f}));
    // A gamma of 3.300005 differs from the stored 3.3 by 0.000005 and reuses PDJO1. The 3.31 that
    // follows is a different shape and gets the next number.
    ASSERT_EQ(shape("Jonswap", 3.300005f), 0);
    EXPECT_TRUE(FunctionParameters("PDJO2").empty());
    ASSERT_EQ(shape("Jonswap", 3.31f), 0);
    EXPECT_EQ(FunctionParameters("PDJO2"), (std::vector<float>{2, 3.31f, 0.07f, 0.09f}));
    EXPECT_EQ(Read("SEA").spc, std::vector<std::string>(3, "PDJO2"));

    // "Part": Hs 4.0 lies within [2, 4], Hs 4.01 does not, Tz 8 does not.
    ASSERT_EQ(shape("Pierson", 0, "Part"), 0);
    EXPECT_EQ(Read("SEA").spc, (std::vector<std::string>{"PDPM1", "PDJO2", "PDJO2"}));

    // General gamma: one past the largest number.
    std::int32_t table = 0;
    const std::int32_t par = database::LookUpFieldId("FUN.PAR", table);
    // The numbers 1 and 3 leave a gap at 2. The new shape becomes PDGM4 and does not fill the gap.
    // The 9s differ from the 5 and 4 of the shape being assigned, so neither of the two can be
    // reused.
    for (const std::string n : {"PDGM1", "PDGM3"}) {
        const std::int32_t record = EnsureShapeFunction(n, "WAV-SHA-GAMMA", 3);
        ASSERT_NE(record, JNOADR);
        std::vector<float> v{static_cast<float>(n.back() - '0'), 9, 9};
        std::int32_t held = 3;
        database::DSRAR1(JPUT, table, record, par, v, 3, held);
    }
    ASSERT_EQ(shape("General Gamma", 0), 0) << Messages::Text();
    EXPECT_EQ(FunctionParameters("PDGM4"), (std::vector<float>{4, 5, 4}));

    // The type rules.
    struct Refusal {
        std::string shape, message;
    };
    for (const Refusal& r : std::vector<Refusal>{
             {"ISSC", "Wave statistics SEA is not of type ISSC-SCATTER. Assign wave"},
             {"Torsethaugen", "Wave statistics SEA is not of type HSTP-SCATTER. Assign wave"},
         }) {
        SCOPED_TRACE(r.shape);
        // Taken inside the loop so that the comparison covers this refusal alone. The cells must
        // keep the names the last successful assignment gave them.
        const Stored before = Read("SEA");
        Messages::Clear();
        EXPECT_EQ(shape(r.shape, 3.3f), 1);
        EXPECT_TRUE(Said().find(r.message) != std::string::npos) << Messages::Text();
        EXPECT_EQ(Read("SEA").spc, before.spc);
    }
}

TEST_F(WaveStatistics, TorsethaugenKeepsTheVersionInTheListsSpelling) {
    ASSERT_EQ(
        CreateDiagram("TP", "Hs-Tp Scatter", "Probability", {1}, {5}, {1}, "InpTp", {"TpProHs", "TpProTp", "TpProb"}),
        0);
    ui::AICLRB();
    ASSERT_EQ(Assign("Ass+WSS+Upd"), 0);  // the version's default "FULL"
    Text("StaNam", "TP");
    Text("SpcTyp", "Torsethaugen");
    ASSERT_EQ(Assign("Ass+WSS+Acc"), 0) << Messages::Text();
    std::array<char, 16> type{};
    // Three texts of 16 characters in one string; the version is in the first.
    std::string texts(3 * 16, ' ');
    std::array<std::int32_t, 2> scales{};
    std::array<float, 4> p{};
    std::int32_t count = 4, st = 0;
    EFFUNA("GET", "PDTS", type, texts, 16, scales, count, p, st);
    ASSERT_EQ(st, 0);
    // The dialog supplied "FULL", yet the function holds "Full": the entry is matched without
    // regard to case and stored as the list spells it.
    EXPECT_EQ(support::TrimBlankRight(texts.substr(0, 16)), "Full");
    // The buffer is not cleared, so the diagram and the spectrum type from before still apply. An
    // abbreviation in lower case is enough to find "Simplified".
    Text("Version", "simp");
    ASSERT_EQ(Assign("Ass+WSS+Acc"), 0);
    EFFUNA("GET", "PDTS", type, texts, 16, scales, count, p, st);
    EXPECT_EQ(support::TrimBlankRight(texts.substr(0, 16)), "Simplified");
}

TEST_F(WaveStatistics, DirectionsAreFoundByTheirKeyAndAMissingOneIsSaid) {
    // The second argument is the key in hundredths of a degree from above 0 up to 360, the third
    // the angle in radians. 0 degrees has the key 36000, and -30 degrees is 330, hence 33000 and
    // -0.5235988.
    testing::AddDirection("FWD", 36000, 0.0f);
    testing::AddDirection("FWD", 33000, -0.5235988f);
    // Makes both assignments from one filled buffer, the wave statistics and the probability of a
    // direction. The order in which the two arguments of make_pair are evaluated is not fixed, so
    // neither call may rely on the other having run.
    const auto assign = [&](float angle) {
        ui::AICLRB();
        Real("WavDir", angle);
        Text("StaNam", "DEMO");
        Real("Prob", 0.5f);
        return std::make_pair(Assign("Ass+WSt+Acc"), Assign("Ass+WDP+Acc"));
    };
    EXPECT_EQ(assign(-30.0f), std::make_pair(0, 0)) << Messages::Text();
    // Walks the direction table from JNOADR until the next record is JNOADR again and turns each
    // record into one text of name and probability. Two such lists compare equal only if no
    // direction was added, removed or altered in these fields.
    const auto directions = [] {
        std::int32_t table = 0, sta = 0, prb = 0;
        database::LookUpFields({{"FWD.STA", &sta}, {"FWD.PRB", &prb}}, table);
        std::vector<std::string> rows;
        for (std::int32_t record = JNOADR;;) {
            database::DSADAD(table, database::JALLNX, record);
            if (record == JNOADR) break;
            float p = 0.0f;
            database::DSREA1(JGET, table, record, prb, p);
            rows.push_back(RecordText(table, record, sta, 8) + " " + std::to_string(p));
        }
        return rows;
    };
    const std::vector<std::string> before = directions();
    ASSERT_EQ(before.size(), 2u);
    Messages::Clear();
    // No direction has the key of 45 degrees. Both assignments are refused, and no direction is
    // created to receive the values.
    EXPECT_EQ(assign(45.0f), std::make_pair(1, 1));
    EXPECT_EQ(directions(), before);
    // Two separate searches, because the angle is written into a field of fixed width and the
    // number of characters before it is not part of what is tested.
    EXPECT_TRUE(Said().find("Wave direction") != std::string::npos &&
                Said().find("45.00 does not exist") != std::string::npos)
        << Messages::Text();
    // The direction of -30 degrees holds both; the other is unchanged.
    ui::AICLRB();
    Real("WavDir", -30.0f);
    // The dialog update for a chosen direction reads the stored values back, so the assignment is
    // checked through the same route a user would see.
    ASSERT_EQ(Assign("Ass+WSt+Dir+Upd"), 0);
    EXPECT_EQ(testing::PutTexts("StaNam", 8), (std::vector<std::string>{"DEMO"}));
    ASSERT_EQ(Assign("Ass+WDP+Dir+Upd"), 0);
    EXPECT_EQ(GotReals("Prob"), (std::vector<float>{0.5f}));
}

TEST_F(WaveStatistics, SpreadingIsAssignedToTheSelectedSeaStatesAndPartIsRefusedOnANordenstromModel) {
    ASSERT_EQ(CreateDiagram("SEA", "Scatter Diagram", "Probability", {4.0f, 4.01f}, {5, 5}, {0.5f, 0.5f}), 0);
    const auto spread = [&](const std::string& sea, const std::string& name, const std::string& states) {
        ui::AICLRB();
        Text("StaNam", sea);
        Text("SprNam", name);
        Text("SeaSta", states);
        Real("LowHs", 2);
        Real("UppHs", 4);
        Real("LowTz", 5);
        Real("UppTz", 7);
        return Assign("Ass+WSF+Acc");
    };
    // The upper bound of 4 takes in the cell of Hs 4.0 and leaves out the one of 4.01, which keeps
    // NONE. The selection is inclusive here as it is for the spectrum shapes.
    ASSERT_EQ(spread("SEA", "COS2", "Part"), 0);
    EXPECT_EQ(Read("SEA").spr, (std::vector<std::string>{"COS2", "NONE"}));
    ASSERT_EQ(spread("SEA", "NONE", "All"), 0);
    EXPECT_EQ(Read("SEA").spr, (std::vector<std::string>{"NONE", "NONE"}));

    // A Nordenstrom model stores no Hs and Tz cells that bounds could select from, so "Part" has
    // nothing to work on and is refused with a hint to use "All".
    testing::AddWaveStatistics("NORD", "NORDENSTROM");
    Messages::Clear();
    EXPECT_EQ(spread("NORD", "COS2", "Part"), 1);
    EXPECT_TRUE(Said().find("Sea-state bounds cannot be used with the Nordenstrom model NORD; use All.") !=
                std::string::npos)
        << Messages::Text();
    Messages::Clear();
    // An unknown name is refused with a message of its own, even with "All", where no bounds are
    // involved.
    EXPECT_EQ(spread("NOSUCH", "COS2", "All"), 1);
    EXPECT_TRUE(Said().find("It may have been deleted by another command") != std::string::npos) << Messages::Text();
}

// The function points as the spectral engine keeps them, for the spreading dialogs.
struct Points {
    // Static, because the services take plain function pointers that carry no object. One set of
    // points is held and the function name is ignored, so a test can work with one user-defined
    // function at a time.
    static inline std::vector<float> x, y;
    // Copies all points held without looking at the size of the spans, so the caller must offer
    // room for at least that many.
    static void Get(std::string_view, std::int32_t& n, std::span<float> px, std::span<float> py, std::int32_t& st) {
        n = static_cast<std::int32_t>(x.size());
        std::copy(x.begin(), x.end(), px.begin());
        std::copy(y.begin(), y.end(), py.begin());
        st = 0;
    }
    static void Put(std::string_view, std::int32_t n, std::span<const float> px, std::span<const float> py,
                    std::int32_t& st) {
        // The spans may be longer than the number of points, so the first n values are taken and
        // the rest is left out.
        x.assign(px.begin(), px.begin() + n);
        y.assign(py.begin(), py.begin() + n);
        st = 0;
    }
};

TEST_F(WaveStatistics, SpreadingFunctionsAreStoredSortedInRadiansAndLoadedInDegrees) {
    SpectralServices services;
    services.WVFUNG = &Points::Get;
    services.WVFUNN = &Points::Put;
    InstallSpectralServices(services);
    const auto create = [&](const std::string& name, const std::string& form, const std::vector<float>& dir,
                            const std::vector<float>& weight) {
        ui::AICLRB();
        EXPECT_EQ(Create("Cre+WSF+Upd"), 0);
        Text("Name", name);
        Text("Descr", "spread");
        Text("Type", form);
        // A cosine form has no table of points, so the two columns are left out of the buffer
        // altogether instead of being put empty.
        if (!dir.empty()) {
            Reals("Dir", dir);
            Reals("Weight", weight);
        }
        return Create("Cre+WSF+Acc");
    };
    ASSERT_EQ(create("COS4", "Cosine", {}, {}), 0);
    EXPECT_EQ(FunctionParameters("COS4"), (std::vector<float>{2}));  // the default power
    // The directions are entered out of order as 30, -30, 0. Sorted they are -30, 0, 30 and the
    // weights move along, so 0.6 ends in the middle. The outer two weights are equal; it is the
    // middle one that shows the pairing was kept.
    ASSERT_EQ(create("USER", "User Defined", {30, -30, 0}, {0.2f, 0.2f, 0.6f}), 0) << Messages::Text();
    // The function record holds just the number of points; the points themselves go to the
    // spectral services.
    EXPECT_EQ(FunctionParameters("USER"), (std::vector<float>{3}));
    ASSERT_EQ(Points::x.size(), 3u);
    // 30 degrees is 30 * pi / 180 = 0.5236 radians.
    EXPECT_NEAR(Points::x[0], -0.5236f, 1e-4f);
    EXPECT_NEAR(Points::x[1], 0.0f, 1e-6f);
    EXPECT_NEAR(Points::x[2], 0.5236f, 1e-4f);
    EXPECT_EQ(Points::y, (std::vector<float>{0.2f, 0.6f, 0.2f}));
    ui::AICLRB();
    Text("Name", "USER");
    ASSERT_EQ(Create("Cha+WSF+Nam+Upd"), 0);
    const std::vector<float> shown = GotReals("Dir");
    ASSERT_EQ(shown.size(), 3u);
    // The load converts back to degrees and keeps the sorted order, so the first value shown is
    // -30 and not the 30 entered first.
    EXPECT_NEAR(shown[0], -30.0f, 1e-3f);
    EXPECT_NEAR(shown[2], 30.0f, 1e-3f);

    // Refusals leave FUN as it was.
    Messages::Clear();
    // The name belongs to a spectrum shape. Spreading functions share the table with the shapes,
    // so accepting it would overwrite a function that cells may refer to.
    EXPECT_EQ(create("PDPM1", "Cosine", {}, {}), 1);
    EXPECT_TRUE(Said().find("as function type: WAV-SHA-PM") != std::string::npos) << Messages::Text();
    Messages::Clear();
    ui::AICLRB();
    Text("Name", "U1");
    Text("Type", "User Defined");
    // A user-defined form without directions is refused before a record is made, as the empty
    // parameters of U1 show.
    EXPECT_EQ(Create("Cre+WSF+Acc"), 1);
    EXPECT_TRUE(Said().find("No wave directions specified") != std::string::npos) << Messages::Text();
    EXPECT_TRUE(FunctionParameters("U1").empty());
    // The installed services are shared by the whole program, so empty ones are put back for the
    // tests that run later.
    InstallSpectralServices(SpectralServices{});
}

// A scatter print stopped at the first page end ends at once with -1, and the print command then
// prints no further diagram (its status stays 0). On the screen a diagram's heading is its
// "Name:" line.
TEST_F(WaveStatistics, AStoppedScatterPrintEndsThePrintCommand) {
    std::vector<float> hs, tz, p;
    // Eight Hs values from 1 to 8 with five Tz values from 5 to 9 each: 40 cells of 0.025, which
    // add up to 1. The diagram has to be long enough to reach the end of a page.
    for (int i = 0; i < 40; ++i) {
        hs.push_back(1.0f + float(i / 5));
        tz.push_back(5.0f + float(i % 5));
        p.push_back(0.025f);
    }
    ASSERT_EQ(CreateDiagram("LONG", "Scatter Diagram", "Probability", hs, tz, p), 0) << Messages::Text();
    ASSERT_EQ(CreateDiagram("NEXT", "Scatter Diagram", "Probability", {2}, {6}, {1}), 0) << Messages::Text();
    testing::ScreenPrint::Start(12, {2});
    // Starts at -9 so that the expected -1 must have been set by the print.
    std::int32_t status = -9;
    EFPSCA("LONG", 2, status);
    EXPECT_EQ(status, -1);
    // One question means that the print did not go on to another page end after the stop.
    EXPECT_EQ(testing::ScreenPrint::Asked(), 1);

    // The capture is started again so that the lines searched below come from the print command
    // and not from the direct call above.
    testing::ScreenPrint::Start(12, {2});
    ui::AICLRB();
    // The order matters: the long diagram is stopped first, which leaves NEXT as the one that must
    // not appear.
    testing::PutNames("Name", {"LONG", "NEXT"}, 8);
    std::string action = testing::Action("Pri+WST+Acc");
    int st = -9;
    PrintDefinitionAction(action, PrintSettings{2, 1, 9.81f, 0.0f}, st);
    EXPECT_EQ(st, 0);
    bool first = false, next = false;
    for (const std::string& line : testing::ScreenPrint::Lines()) {
        // rfind with position 0 tests whether the line begins with "Name:", so a mention of the
        // diagram elsewhere does not count. Finding LONG proves that the command did print,
        // without which the absence of NEXT would say nothing.
        first = first || (line.rfind("Name:", 0) == 0 && line.find("LONG") != std::string::npos);
        next = next || (line.rfind("Name:", 0) == 0 && line.find("NEXT") != std::string::npos);
    }
    EXPECT_TRUE(first);
    EXPECT_FALSE(next);
}

}  // namespace
}  // namespace kalbro::environment
