// The environment value lists that EFCLST fills: what each list holds and in which order, its
// capacity, and the texts it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/commands/value_lists.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

// The tests fill a list through Fill and read it back with the PutTexts or PutReals helper, so
// they check what the command handed over and not how it gathered it.
class ValueLists : public testing::DefinitionsModel {
protected:
    // Status starts at 9, a value no test expects, so a call that left it untouched would fail
    // both the checks for 0 (filled) and those for 1 (refused).
    int Fill(const std::string& text) {
        std::string action = testing::Action(text);
        int status = 9;
        EFCLST(action, status);
        return status;
    }
};

// The cases share one model and run from top to bottom, so records added by one case are still
// there in the next. Moving a row changes what the later rows must expect.
TEST_F(ValueLists, NamesInTheirOrder) {
    struct Case {
        std::string setUp;  // what the case adds first
        std::string list;
        std::int32_t length;
        std::vector<std::string> names;
    };
    // JS2 must come before JS10, although plain character order would put JS10 first. The two
    // SNCuser rows also differ in order: USER curves lead while there is no STOCHASTIC curve, and
    // with S1 present the names run A1, S1, U1, U2.
    const std::vector<Case> cases = {
        {"", "WaveSprN", 8, {"NONE"}},
        {"", "WaveSpr", 8, {}},
        {"spectra", "WaveSpec", 8, {"A", "JS2", "JS10", "PDPM1"}},
        {"spreading", "WaveSprN", 8, {"NONE", "COS2", "COS4"}},
        {"users", "SNCuser", 16, {"U1", "U2", "A1"}},
        {"stochastic", "SNCuser", 16, {"A1", "S1", "U1", "U2"}},
        {"scatter", "WaveScat", 8, {"HWQ-NA", "HWQ-WW", "MINE"}},
        {"scatter", "WaveStat", 8, {"ALLP", "HWQ-NA", "HWQ-WW", "ISSC", "MINE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUp + " " + c.list);
        // Names go in out of order here and in the next branches, so a list that merely kept the
        // order of entry would fail.
        if (c.setUp == "spectra") {
            testing::AddFunction("JS10", "WAV-SPC-JONSWAP");
            testing::AddFunction("JS2", "WAV-SPC-JONSWAP");
            testing::AddFunction("A", "WAV-SPC-GAMMA");
            testing::AddFunction("PDPM1", "WAV-SPC-PM");
        } else if (c.setUp == "spreading") {
            testing::AddFunction("COS4", "WAV-SPR-COS");
            testing::AddFunction("COS2", "WAV-SPR-COS");
        } else if (c.setUp == "users") {
            testing::AddSnCurve("U2", "USER");
            testing::AddSnCurve("U1", "USER");
            testing::AddSnCurve("A1", "LOGA");
        } else if (c.setUp == "stochastic") {
            // Just S1 is new; the A1, U1 and U2 this case expects were added by the "users" case
            // before it.
            testing::AddSnCurve("S1", "STOCHASTIC");
        } else if (c.setUp == "scatter" && c.list == "WaveScat") {
            // The condition on the list name keeps the second scatter case from adding these three
            // again. That case reads the same records through WaveStat, which also takes the ISSC
            // and all-parameter kinds that WaveScat leaves out.
            testing::AddWaveStatistics("MINE", "SCATTER");
            testing::AddWaveStatistics("ISSC", "ISSC-SCATTER");
            testing::AddWaveStatistics("ALLP", "ALL-PARAM-SCATTER");
        }
        EXPECT_EQ(Fill(c.list + "+Fil"), 0);
        EXPECT_EQ(testing::PutTexts(c.list, c.length), c.names);
    }
}

TEST_F(ValueLists, SnCurveListsByLibraryAndTheirCapacity) {
    EXPECT_EQ(Fill("SNCrvHSE+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("SNCrvHSE", 16).size(), 24u);
    EXPECT_EQ(Fill("SNCrvAll+Fil"), 0);
    // No curve has been added yet, so this count is that of the model as set up, and SNCurve must
    // give the same number.
    const std::size_t all = testing::PutTexts("SNCrvAll", 16).size();
    EXPECT_EQ(Fill("SNCurve+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("SNCurve", 16).size(), all);
    // Filled up to 990 curves of SNC: the list takes 1000 names and says the rest did not fit.
    for (std::size_t i = all; i < 1010; ++i) testing::AddSnCurve("ZZ" + std::to_string(10000 + i), "USER");
    // Emptied first, so that the text found below can come from this fill alone.
    Messages::Clear();
    // Reaching the capacity is no failure: the status stays 0 and the message is the sign that
    // names were left out.
    EXPECT_EQ(Fill("SNCurve+Fil"), 0);
    const std::vector<std::string> names = testing::PutTexts("SNCurve", 16);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_TRUE(Messages::Text().find("Number of names in field SNC.NAM is greater") != std::string::npos)
        << Messages::Text();
    // A text with "SNCrv" that names no library list, and the list no dialog uses.
    for (const char* text : {"SNCrvNoSuch+Fil", "SNCurveNew+Fil"}) {
        SCOPED_TRACE(text);
        Messages::Clear();
        EXPECT_EQ(Fill(text), 1);
        EXPECT_NE(Messages::Text().find("Callback to S/R EFCLST is illegal. Action code:"), std::string::npos)
            << Messages::Text();
    }
    std::string_view prefix;
    EXPECT_TRUE(SnCurveLibraryPrefix("SNCrvHWQ2010N307", prefix));
    EXPECT_EQ(prefix, "LIBRARY-HWQCN30.7-2010");
    EXPECT_FALSE(SnCurveLibraryPrefix("SNCrvXYZ", prefix));
}

class ValueListsWithSn2 : public ValueLists {
protected:
    // Turns on the SN2 table before the model is set up, which the AddSnCurve calls naming "SN2"
    // rely on.
    testing::ModelOptions Options() const override {
        testing::ModelOptions o;
        o.withSn2 = true;
        return o;
    }
};

TEST_F(ValueListsWithSn2, SnCurvesOfBothTablesUpToTheCapacity) {
    EXPECT_EQ(Fill("SNCrvAll+Fil"), 0);
    const std::size_t library = testing::PutTexts("SNCrvAll", 16).size();
    // With 990 or more curves at the start, the next loop would add nothing and the positions
    // checked below would no longer hold.
    ASSERT_LT(library, 990u);
    for (std::size_t i = library; i < 990; ++i) testing::AddSnCurve("ZZ" + std::to_string(10000 + i), "USER");
    // Twenty curves go in from Y119 down to Y100. After 990 names from SNC there is room for ten,
    // so Y100 to Y109 must be the ones kept, which shows that sorting comes before the cut.
    for (int i = 19; i >= 0; --i) testing::AddSnCurve("Y" + std::to_string(100 + i), "USER", "SN2");
    Messages::Clear();
    EXPECT_EQ(Fill("SNCurve+Fil"), 0);
    const std::vector<std::string> names = testing::PutTexts("SNCurve", 16);
    // Must stop the test on failure, since index 989 and the iterator at 990 need a list this
    // long.
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names[989], "ZZ10989");
    std::vector<std::string> second(names.begin() + 990, names.end()), expected;
    for (int i = 0; i < 10; ++i) expected.push_back("Y" + std::to_string(100 + i));
    EXPECT_EQ(second, expected);
    EXPECT_NE(Messages::Text().find("Number of names in field SN2.NAM is greater"), std::string::npos)
        << Messages::Text();
    // The library lists and "SNCrvAll" hold no SN2 curve.
    EXPECT_EQ(Fill("SNCrvAll+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("SNCrvAll", 16).size(), 990u);
}

// FWD headings feed WaveDirec and the DWD heading feeds WaveDirD. Headings are given in radians
// and compared exactly in degrees: 0.5236 is about 30.00007 degrees, so the expected 30 holds only
// if the list rounds its values.
TEST_F(ValueLists, DirectionsOfTheTransferInDegrees) {
    const float headings[] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
    const std::int32_t keys[] = {36000, 45000, 54000, 63000};
    for (int i = 0; i < 4; ++i) testing::AddDirection("FWD", keys[i], headings[i]);
    testing::AddDirection("DWD", 39000, 0.5236f);
    EXPECT_EQ(Fill("WaveDirec+Fil"), 0);
    EXPECT_EQ(testing::PutReals("WaveDirec"), (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f}));
    EXPECT_EQ(Fill("WaveDirD+Fil"), 0);
    EXPECT_EQ(testing::PutReals("WaveDirD"), (std::vector<float>{30.0f}));
}

}  // namespace
}  // namespace kalbro::environment
