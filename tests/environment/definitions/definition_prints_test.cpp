// The print actions of the Wave Statistics and SN Curve dialogs called directly: the list fills
// offer every wave statistics and every SN curve, an empty choice is answered and asked again,
// an unknown name and the prints not in this build are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "definitions_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "environment/definitions/tables/workers.h"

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

TEST_F(DefinitionPrints, AnUnknownNameIsPassedOverOrAnsweredByTheFunctionLookUp) {
    testing::PutNames("Name", {"NOSUCH"}, 8);
    Messages::Clear();
    EXPECT_EQ(Run("Pri+WST+Acc"), 0) << Messages::Text();
    EXPECT_FALSE(Messages::Has("No wave statistics selected")) << Messages::Text();
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    // An earthquake spectrum that does not exist prints nothing and the loop goes on; a damping
    // function's look-up ends the command.
    struct Case {
        std::string action;
        int status;
    };
    for (const Case& c : {Case{"Pri+EqS+Acc", 0}, Case{"Pri+EqD+Acc", 1}}) {
        SCOPED_TRACE(c.action);
        Messages::Clear();
        EXPECT_EQ(Run(c.action), c.status);
        EXPECT_TRUE(Messages::Has("Function named NOSUCH   does not exist")) << Messages::Text();
    }
    // Wave spectra: nothing chosen under either alternative's list.
    ui::AICLRB();
    Messages::Clear();
    ASSERT_EQ(Run("Pri+WSP+Upd"), 0);
    EXPECT_EQ(Run("Pri+WSP+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No wave spectra selected")) << Messages::Text();
    Messages::Clear();
    EXPECT_EQ(Run("Pri+EqS+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No earthquake spectra selected")) << Messages::Text();
}

std::string TextSetting(std::string_view key) {
    std::array<char, 20> text{};
    text.fill(' ');
    database::DAGETC(key, text);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

void PutText(const std::string& key, const std::string& text) {
    int st = 0;
    ui::XSPTXT(key, text, st);
    ASSERT_EQ(st, 0) << key;
}

TEST_F(DefinitionPrints, AChosenCosinePowerFunctionOffersThirtyDegreesAndAnotherTypeNoSpacing) {
    testing::AddFunction("COS2", "WAV-SPR-COS");
    testing::AddFunction("USR", "WAV-SPR-USER");
    testing::AddFunction("PDPM1X", "WAV-SHA-PM");
    ASSERT_EQ(Run("Pri+WSF+Upd"), 0);
    EXPECT_EQ(ui::KxAiGetValidate("Space"), 0);
    ASSERT_EQ(Run("Pri+WSF+Nam+Fil"), 0) << Messages::Text();
    EXPECT_EQ(testing::PutTexts("Name", 8), (std::vector<std::string>{"COS2", "USR"}));

    ui::AICLRB();
    PutText("Name", "COS2");
    ASSERT_EQ(Run("Pri+WSF+Nam+Upd"), 0) << Messages::Text();
    EXPECT_EQ(ui::KxAiGetValidate("Space"), -1);
    float spacing = 0.0f;
    int st = 0;
    ui::XSGREA("Space", spacing, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(spacing, 30.0f);

    PutText("Name", "USR");
    ASSERT_EQ(Run("Pri+WSF+Nam+Upd"), 0) << Messages::Text();
    EXPECT_EQ(ui::KxAiGetValidate("Space"), 0);

    // A name that is no function: EFFUNA's message and status 1.
    PutText("Name", "NOSUCH");
    Messages::Clear();
    EXPECT_EQ(Run("Pri+WSF+Nam+Upd"), 1);
    EXPECT_EQ(Run("Pri+WSF+Acc"), 1);
    EXPECT_TRUE(Messages::Has("Function named NOSUCH   does not exist")) << Messages::Text();
}

TEST_F(DefinitionPrints, TheSortedPrintStoresTheSocietyAndKeepsTheStoredGroupForAnotherSociety) {
    struct Step {
        std::string society, group, society_stored, group_stored;
    };
    // The group of HWQ is remembered from the stored setting, then from each HWQ choice.
    const std::vector<Step> steps = {
        {"ABS", "", "ABS", "Older"},
        {"HWQ", "RP-C203-2010", "RP-C203-2010", "RP-C203-2010"},
        {"NS", "", "NS", "RP-C203-2010"},
        {"HWQ", "Older", "HWQ", "Older"},
        {"HWQ", "CN-30.7-2010", "CN-30.7-2010", "CN-30.7-2010"},
        {"User", "", "User", "CN-30.7-2010"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.society + " " + s.group);
        ui::AICLRB();
        PutText("SNSoc", s.society);
        if (!s.group.empty()) PutText("SNGrpHWQ", s.group);
        Messages::Clear();
        // Nothing chosen in the society's list: the settings are stored all the same.
        EXPECT_EQ(Run("Pri+SNG+Acc"), 1);
        EXPECT_TRUE(Messages::Has("No SN-curves selected")) << Messages::Text();
        EXPECT_EQ(TextSetting("SN CURVE SOCIETY"), s.society_stored);
        EXPECT_EQ(TextSetting("SN CURVE GROUP"), s.group_stored);
    }
    EXPECT_EQ(Run("Pri+SNG+Upd"), 0);
}

}  // namespace
}  // namespace kalbro::environment
