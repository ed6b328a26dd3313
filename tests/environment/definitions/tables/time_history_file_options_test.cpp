// The time-history and damage file options: the first proposal from the results file, the
// proposals after it, the accept by type with its switch, a missing second format, the file
// names refused, and the texts that are not the worker's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "environment/definitions/family_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

// Drives GCDTHO with command texts and checks what it leaves in the exchange buffer and in the
// stored settings. SetUp installs the keys; a test then clears the buffer with AICLRB, fills it
// through Put, runs a text through Thd, and reads proposals with Get or stored values with
// TextSetting. Texts with "Upd" write proposals to the buffer, and texts with "Acc" take the
// buffer's values into the settings. Buffer and settings carry over from step to step within a
// test, so the order of the calls matters.
class TimeHistoryFileOptions : public testing::FamilyModel {
protected:
    void SetUp() override {
        FamilyModel::SetUp();
        // The keys as the settings library installs them in a new model.
        std::int32_t st = 0;
        database::DADETC("FIL RIF PRFX", "/data/", " ", st);
        database::DADETC("FIL RIF NAME", "R1", " ", st);
        database::DADETC("FIL THD PRFX", "/data/", " ", st);
        database::DADETC("FIL THD NAME", "M", " ", st);
        database::DADEIC("FIL THD FRST", 0, " ", st);
        database::DADETC("FIL THD EXT1", "VQN Direct Access", " ", st);
        database::DADETC("FIL THD EXT2", "XML Formatted", " ", st);
        database::DADETC("DAMAGE FILTYP", "$NONE", " ", st);
    }
    int Thd(const std::string& text) { return Call(&GCDTHO, text); }
    std::string Get(const std::string& key, bool alternative) {
        std::string text(160, ' ');
        int st = 0;
        if (alternative)
            ui::XSGALT(key, text, st);
        else
            ui::XSGTXT(key, text, st);
        return st == 0 ? std::string(support::TrimBlankRight(text)) : "<none>";
    }
    void Put(const std::string& key, const std::string& value, bool alternative) {
        int st = 0;
        if (alternative)
            ui::XSPALT(key, value, st);
        else
            ui::XSPTXT(key, value, st);
        // ASSERT_EQ returns from Put only, so after a failed put the test is marked failed but its
        // next lines still run.
        ASSERT_EQ(st, 0);
    }
};

TEST_F(TimeHistoryFileOptions, TheFirstProposalComesFromTheResultsFile) {
    struct Case {
        std::string results;
        std::string proposed;
    };
    for (const Case& c : std::vector<Case>{{"R1", "F1"}, {"ABC", "ABC"}}) {
        SCOPED_TRACE(c.results);
        // The call leaves this key at 1, as checked below, and at 1 the stored name is proposed.
        // Without the reset the second pass would propose "F1" instead of "ABC".
        database::DACHIC("FIL THD FRST", 0);
        database::DACHTC("FIL RIF NAME", c.results);
        ui::AICLRB();
        EXPECT_EQ(Thd("Def+THD+Upd"), 0) << Messages::Text();
        EXPECT_EQ(Get("THToFile", true), "Off");
        EXPECT_EQ(Get("Prefix", false), "/data/");
        EXPECT_EQ(Get("Name", false), c.proposed);
        EXPECT_EQ(Get("Format1", true), "VQN Direct Access");
        EXPECT_EQ(Get("Format2", true), "XML Formatted");
        // The first proposal is stored as well as shown: it replaces the "M" that SetUp installed.
        EXPECT_EQ(testing::TextSetting("FIL THD NAME"), c.proposed);
        EXPECT_EQ(testing::IntegerSetting("FIL THD FRST"), 1);
    }
    // Later proposals are what is stored.
    database::DACHTC("FIL THD NAME", "MINE");
    database::DACHTC("FIL RIF NAME", "R9");
    ui::AICLRB();
    EXPECT_EQ(Thd("Def+THD+Upd"), 0);
    EXPECT_EQ(Get("Name", false), "MINE");
}

TEST_F(TimeHistoryFileOptions, TheAcceptStoresByTypeAndTurnsTheSwitch) {
    EXPECT_FALSE(THToFile());
    ui::AICLRB();
    Put("THToFile", "On", true);
    Put("Type", "Quelm", true);
    Put("Prefix", "/runs/", false);
    Put("Name", "F1", false);
    Put("Format1", "VQN Direct Access", true);
    // Format2 missing: blank, and still done.
    EXPECT_EQ(Thd("Def+THD+Acc"), 0) << Messages::Text();
    EXPECT_TRUE(THToFile());
    EXPECT_EQ(testing::TextSetting("DAMAGE FILTYP"), "Quelm");
    EXPECT_EQ(testing::TextSetting("FIL THD PRFX"), "/runs/");
    EXPECT_EQ(testing::TextSetting("FIL THD NAME"), "F1");
    // SetUp stored "XML Formatted" here, so the blank shows that a missing format overwrites the
    // old one.
    EXPECT_EQ(testing::TextSetting("FIL THD EXT2"), "");
    // Another type names the damage file, which no installer defines, and keeps the switch.
    ASSERT_FALSE(database::DAEXIS("TC", "FIL FPD NAME"));
    // The buffer is not cleared between the accepts, so only the values that change are put again.
    Put("Type", "Other", true);
    Put("fpdfile", "damage.fpd", false);
    EXPECT_EQ(Thd("Def+THD+Acc"), 0) << Messages::Text();
    EXPECT_TRUE(THToFile());
    EXPECT_EQ(testing::TextSetting("FIL FPD NAME"), "damage.fpd");
    EXPECT_EQ(testing::TextSetting("DAMAGE FILTYP"), "Other");
    // "Off" leaves the file settings alone.
    Put("THToFile", "Off", true);
    Put("Name", "CHANGED", false);
    // The extra word after "Acc" does not stop the text from being taken as an accept.
    EXPECT_EQ(Thd("Def+THD+Acc+More"), 0);
    EXPECT_FALSE(THToFile());
    EXPECT_EQ(testing::TextSetting("DAMAGE FILTYP"), "$NONE");
    // The buffer holds "CHANGED" at this point, while the setting keeps the name from the first
    // accept.
    EXPECT_EQ(testing::TextSetting("FIL THD NAME"), "F1");
    // The switch is proposed as it stands.
    ui::AICLRB();
    EXPECT_EQ(Thd("Def+THD+Upd"), 0);
    EXPECT_EQ(Get("THToFile", true), "Off");
}

TEST_F(TimeHistoryFileOptions, FileNamesTheWritersCannotUseAreRefused) {
    struct Case {
        std::string prefix, name;
        std::string message;
    };
    // Both cases come to 81 characters, 0 + 81 and 41 + 40, one over the limit. The second shows
    // that the sum counts, since neither part is long by itself.
    const std::vector<Case> cases = {
        {"", std::string(81, 'N'), "File name too long:"},
        {std::string(41, 'P'), std::string(40, 'N'), "File name too long:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        ui::AICLRB();
        Put("THToFile", "On", true);
        Put("Type", "Quelm", true);
        Put("Prefix", c.prefix, false);
        Put("Name", c.name, false);
        Put("Format1", "VQN Direct Access", true);
        Messages::Clear();
        EXPECT_EQ(Thd("Def+THD+Acc"), 1);
        EXPECT_NE(Messages::Text().find(c.message), std::string::npos) << Messages::Text();
        // "M" is the name from SetUp: a refused accept must leave the name and the switch as they
        // were.
        EXPECT_EQ(testing::TextSetting("FIL THD NAME"), "M");
        EXPECT_FALSE(THToFile());
    }
    // Exactly 80 characters together are taken.
    Put("Prefix", std::string(30, 'P'), false);
    Put("Name", std::string(50, 'N'), false);
    EXPECT_EQ(Thd("Def+THD+Acc"), 0) << Messages::Text();
    EXPECT_EQ(testing::TextSetting("FIL THD NAME"), std::string(50, 'N'));
}

TEST_F(TimeHistoryFileOptions, OtherTextsChangeNothing) {
    // One text has another last word, one is cut short and one has another middle word; status 9
    // marks a text that is not handled here.
    for (const std::string text : {"Def+THD+Del", "Def+TH", "Def+Fat+Acc"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Thd(text), 9);
    }
    // A failing get ends the accept with its status.
    ui::AICLRB();
    EXPECT_NE(Thd("Def+THD+Acc"), 0);
}

}  // namespace
}  // namespace kalbro::environment
