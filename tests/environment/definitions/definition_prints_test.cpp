// The print actions of the Wave Statistics and SN Curve dialogs called directly: the list fills
// offer every wave statistics and every SN curve, an empty choice is answered and asked again,
// an unknown name and the prints not in this build are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definitions_fixture.h"
#include "environment/definitions/workers.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

class DefinitionPrints : public testing::DefinitionsModel {
protected:
    int Run(const std::string& text) {
        std::string action = testing::Action(text);
        int status = -99;
        PrintDefinitionAction(action, settings_, status);
        return status;
    }
    PrintSettings settings_{2, 2, 9.81f, 0.0f};
};

TEST_F(DefinitionPrints, TheListFillOffersEveryWaveStatistics) {
    testing::AddWaveStatistics("MYSEA", "SCATTER", 2);
    ASSERT_EQ(Run("Pri+WST+Nam+Fil"), 0) << Messages::Text();
    const std::vector<std::string> offered = testing::PutTexts("Name", 8);
    EXPECT_EQ(offered, testing::TableNames("WST", 8));
    EXPECT_NE(std::find(offered.begin(), offered.end(), "HWQ-NA"), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "MYSEA"), offered.end());
}

TEST_F(DefinitionPrints, AnEmptyChoiceIsAnsweredAndAskedAgain) {
    Messages::Clear();
    ASSERT_EQ(Run("Pri+WST+Upd"), 0);
    EXPECT_EQ(Run("Pri+WST+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No wave statistics selected")) << Messages::Text();
}

TEST_F(DefinitionPrints, TheSnCurveFillOffersEveryCurveAndAnEmptyChoiceIsAnswered) {
    ASSERT_EQ(Run("Pri+SNC+Nam+Fil"), 0) << Messages::Text();
    EXPECT_EQ(testing::PutTexts("Name", 16), testing::TableNames("SNC", 16));
    Messages::Clear();
    ASSERT_EQ(Run("Pri+SNC+Upd"), 0);
    EXPECT_EQ(Run("Pri+SNC+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No SN-curves selected")) << Messages::Text();
}

TEST_F(DefinitionPrints, AnUnknownNameIsPassedOverAndTheOtherPrintsSayTheyAreMissing) {
    testing::PutNames("Name", {"NOSUCH"}, 8);
    Messages::Clear();
    EXPECT_EQ(Run("Pri+WST+Acc"), 0) << Messages::Text();
    EXPECT_FALSE(Messages::Has("No wave statistics selected")) << Messages::Text();
    for (const std::string text : {"Pri+SNG+Acc", "Pri+WSF+Acc", "Pri+WSP+Acc"}) {
        SCOPED_TRACE(text);
        Messages::Clear();
        EXPECT_EQ(Run(text), 1);
        EXPECT_FALSE(Messages::Lines().empty());
    }
}

}  // namespace
}  // namespace kalbro::environment
