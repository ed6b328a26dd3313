// Deletion of environment definitions through the Delete menu's callback: the list fills with
// the deleted-last flag, accepts that delete the names chosen (a missing name is skipped), the
// SN-curve lines, and the texts a worker does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_handling.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/tables/workers.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

// Drives the delete dialogs as a user would: a test puts names into the Name field, sends an
// action text through EFCDEL, and then looks at the status, the messages and the names left in the
// table. Fill actions offer the existing names and accept actions delete the chosen ones. An
// accept also leaves a mark that silences the next fill of an empty list once, so the order of
// calls within a test matters. The last test calls the workers directly to see how they refuse
// texts.
class Deletion : public testing::DefinitionsModel {
protected:
    // The status starts at 9, which no test expects, so a callback that leaves it untouched is
    // noticed.
    int Call(const std::string& text) {
        std::string action = testing::Action(text);
        int status = 9;
        EFCDEL(action, status);
        return status;
    }
};

TEST_F(Deletion, TheListFillSpeaksOnlyWhenNoDeletionEmptiedTheList) {
    const std::string none = "No wave spreading function exist, thus none can be deleted.";
    struct Step {
        std::string action;
        int status;
        bool message;
    };
    // Without spreading functions: the message; after an accept (even one that found nothing to
    // delete) silence once.
    const std::vector<Step> steps = {
        {"Del+Spr+Nam+Fil", 1, true},  {"Del+Spr+Nam+Fil", 1, true}, {"Del+Spr+Acc", 0, false},
        {"Del+Spr+Nam+Fil", 0, false}, {"Del+Spr+Nam+Fil", 1, true},
    };
    // All steps share one model, since each result depends on the steps before it.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + steps[i].action);
        // The empty fill marks Name undefined; the user's choice comes with the accept.
        if (steps[i].action == "Del+Spr+Acc") testing::PutNames("Name", {"NOSUCH"}, 8);
        Messages::Clear();
        EXPECT_EQ(Call(steps[i].action), steps[i].status);
        // Compares presence with expectation, so a message in a silent step fails just as a
        // missing one does.
        EXPECT_EQ(Messages::Text().find(none) != std::string::npos, steps[i].message) << Messages::Text();
    }
}

TEST_F(Deletion, WaveStatisticsGoOneByOneAndAMissingNameIsSkipped) {
    testing::AddWaveStatistics("DELME", "SCATTER", 4);
    testing::AddWaveStatistics("KEEP", "SCATTER");
    EXPECT_EQ(Call("Del+WaS+Nam+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("Name", 8), (std::vector<std::string>{"DELME", "HWQ-NA", "HWQ-WW", "KEEP"}));
    // The missing name comes first, to show that skipping it does not stop the deletion of the
    // names after it.
    testing::PutNames("Name", {"NOSUCH", "DELME"}, 8);
    Messages::Clear();
    EXPECT_EQ(Call("Del+WaS+Acc"), 0);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    EXPECT_EQ(testing::TableNames("WST", 8), (std::vector<std::string>{"HWQ-NA", "HWQ-WW", "KEEP"}));
    // The built-in diagrams go as well when named.
    testing::PutNames("Name", {"HWQ-NA", "HWQ-WW", "KEEP"}, 8);
    EXPECT_EQ(Call("Del+WaS+Acc"), 0);
    EXPECT_TRUE(testing::TableNames("WST", 8).empty());
    Messages::Clear();
    // The accept above emptied the list, so this first fill answers 0 without a message and only
    // the second reports that nothing exists.
    EXPECT_EQ(Call("Del+WaS+Nam+Fil"), 0);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    EXPECT_EQ(Call("Del+WaS+Nam+Fil"), 1);
    EXPECT_TRUE(Messages::Has("No wave statistics exist, thus none can be deleted.")) << Messages::Text();
}

TEST_F(Deletion, EachSnCurveDeletedIsSaidInTheOrderReceived) {
    testing::AddSnCurve("USER-B", "USER");
    testing::AddSnCurve("USER-A", "USER");
    // Deliberately not alphabetical and with a missing name in the middle: the messages must
    // follow this order, and NOSUCH must produce none.
    testing::PutNames("Name", {"USER-B", "NOSUCH", "USER-A"}, 16);
    Messages::Clear();
    EXPECT_EQ(Call("Del+SNC+Acc"), 0);
    std::vector<std::string> said;
    // Lines are cut from "SN-curve" onward and stripped of trailing blanks, so a prefix or padding
    // does not affect the comparison.
    for (const std::string& l : Messages::Lines())
        if (l.find("SN-curve") != std::string::npos)
            said.push_back(std::string(support::TrimBlankRight(l.substr(l.find("SN-curve")))));
    EXPECT_EQ(said, (std::vector<std::string>{"SN-curve USER-B deleted", "SN-curve USER-A deleted"}));
    const std::vector<std::string> left = testing::TableNames("SNC", 16);
    EXPECT_EQ(std::count(left.begin(), left.end(), "USER-A") + std::count(left.begin(), left.end(), "USER-B"), 0);
    // Curves that were not named must survive the accept.
    EXPECT_FALSE(left.empty());
}

TEST_F(Deletion, EarthquakeListsAreFilledEvenWhenEmptyAndUnknownTextsAreRefused) {
    // Unlike the spreading list, an empty earthquake list is no error: the status is 0 and the
    // field simply holds no names.
    EXPECT_EQ(Call("Del+EqD+Nam+Fil"), 0);
    EXPECT_TRUE(testing::PutTexts("Name", 8).empty());
    testing::AddFunction("EQ1", "EQU-SPC-X");
    EXPECT_EQ(Call("Del+EqS+Nam+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("Name", 8), (std::vector<std::string>{"EQ1"}));
    // The dialogs open with "+Upd" (their menu entry asks for it), as every delete dialog does.
    for (const char* opening : {"Del+EqD+Upd", "Del+EqS+Upd"}) EXPECT_EQ(Call(opening), 0) << opening;
    struct Case {
        void (*worker)(std::span<char>, int&);
        std::string text, line;
    };
    // The workers are called without the dispatcher, so each one's own check of the text is
    // tested. EFDLQS, for instance, receives the item of EFDLQD and must refuse it under its own
    // name.
    const std::vector<Case> cases = {
        {&EFDLQD, "Del+EqD+Fil", "Callback to S/R EFDLQD is illegal. Action code:"},
        {&EFDLQS, "Del+EqD+Acc", "Callback to S/R EFDLQS is illegal. Action code:"},
        {&EFDLSP, "Del+Spr+Fil", "Callback to S/R EFDLSP is illegal. Action code:"},
        {&EFDLWS, "Del+WaS+Acc+", "Callback to S/R EFDLWS is illegal. Action code:"},
        {&EFDLSN, "Del+SNC+Nam+Fil", "Callback to S/R EFDLSN is illegal. Action code:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Messages::Clear();
        std::string action = testing::Action(c.text);
        int status = 0;
        c.worker(action, status);
        EXPECT_EQ(status, 1);
        // Exactly two lines, the first naming the worker and the second repeating the action text;
        // the assertion also guards the indexing below.
        ASSERT_EQ(Messages::Lines().size(), 2u) << Messages::Text();
        EXPECT_NE(Messages::Lines()[0].find(c.line), std::string::npos) << Messages::Text();
        EXPECT_NE(Messages::Lines()[1].find(c.text), std::string::npos) << Messages::Text();
    }
}

}  // namespace
}  // namespace kalbro::environment
