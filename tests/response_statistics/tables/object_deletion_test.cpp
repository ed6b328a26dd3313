// The deletion of one object by its type, the running numbers of the numbered spectra after a
// deletion, and the refusal of numbers and names that do not fit their room.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/computation/response_spectra.h"
#include "response_statistics/computation/short_term_response.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "rs_model_support.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// Every test starts on a new model with directory 1 as the common directory and directory 2 as the
// data set. Directory 2 is current when the test body begins, and the helpers work on whichever
// directory is current, so code that changes it must change back.
class ObjectDeletion : public ::testing::Test {
protected:
    // The messages are cleared last, so that lines written while the model is set up cannot be
    // taken for lines of the test. A failed assertion here keeps the test body from running.
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("DEL.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        testing::CreateDataSetDirectory(2);
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }

    // A function of the current directory whose first parameter marks it.
    static void Function(const std::string& name, const std::string& type, float mark) {
        // Type, name and texts go in as blank-filled fields of fixed width: 16 characters, 8
        // characters and three times 72.
        std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{1, 1};
        std::array<float, 1> par = {mark};
        std::int32_t count = 1, st = 0;
        environment::EFFUNA("PUT", support::PadBlank(name, 8), t, texts, 72, scales, count, par, st);
        // A fatal assertion leaves only this helper. The test is marked as failed, but the calling
        // body runs on.
        ASSERT_EQ(st, 0) << name;
    }
    // The first parameter of a stored function; -1 when there is none.
    static float Mark(const std::string& name) {
        std::string t(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::vector<float> par(10, 0.0f);
        std::int32_t count = 10, st = 0;
        environment::EFFUNA("GET", support::PadBlank(name, 8), t, texts, 72, scales, count, par, st);
        // Because -1 means "not found", marks must not be negative. Tests can then use "greater
        // than -1" for "exists" when the value itself is unknown.
        return st == 0 ? par[0] : -1.0f;
    }
    // The field is given as table and key, such as "TRC.NAM", so one check serves every table in
    // these tests.
    static bool Exists(const std::string& field, const std::string& name) {
        return DSEXIS(field, " ", support::PadBlank(name, 8));
    }
    // The counter is the second of the two integers read under the key. The array starts at zero
    // and the status is not looked at, so a read that delivers nothing counts as 0.
    static std::int32_t Counter(const char* key) {
        std::array<std::int32_t, 2> v{};
        std::int32_t count = 2, st = 0;
        DAGEIA(key, 2, 1, count, v, st);
        return v[1];
    }
    // Writes just the one value that Counter returns and leaves the first integer of the key
    // alone.
    static void SetCounter(const char* key, std::int32_t value) {
        const std::array<std::int32_t, 1> v = {value};
        std::int32_t st = 0;
        DACHIA(key, 1, v, 2, st);
    }
    // A flat tabulated wave spectrum in the common directory and a constant heave of the data set.
    static void SeaAndHeave() {
        // The wave spectrum is stored while directory 1 is current and the transfer function after
        // the switch to directory 2. Directory 2 has to be current again at the end, because the
        // callers go on to create and look up their responses there.
        std::int32_t st = 0;
        SETDIR(1, st);
        std::string t = support::PadBlank("WAV-SPC-USER", 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{1, 1};
        std::array<float, 3> par = {2.0f, 1.0f, 6.0f};
        std::int32_t count = 3;
        environment::EFFUNA("PUT", support::PadBlank("FLAT", 8), t, texts, 72, scales, count, par, st);
        const std::vector<float> x{0.5f, 1.5f}, y{1.0f, 1.0f};
        fatigue::WVFUNN("FLAT", 2, x, y, st);
        SETDIR(2, st);
        TransferControl c;
        c.type = "RIGID-MOTION";
        RSTRCC("PUT", "HEAVE", c, st);
        // The value is 2 + 0i at all three frequencies, so the response is the same across the
        // range.
        const std::vector<float> f{0.2f, 1.0f, 2.2f}, re(3, 2.0f), im(3, 0.0f);
        std::int32_t n = 3;
        RSTRDP("HEAVE", 0.0f, 0.0f, n, f, re, im, st);
        ASSERT_EQ(st, 0);
    }
    // Built before SetUp and destroyed after TearDown, so the model file is closed before its
    // folder is removed.
    testing::ScratchFolder folder_;
};

TEST_F(ObjectDeletion, EachTypeDeletesFromItsOwnTableAndAMissingNameIsSilent) {
    // `type` is what RSDELF receives, `field` the key from which the name must vanish, and `store`
    // puts the object there just before its deletion.
    struct Case {
        std::string type, field, name;
        std::function<void()> store;
    };
    // The type given for deletion need not be the stored one: "WAV-SPC" removes a WAV-SPC-JONSWAP
    // function, and "RES-VAR-FIRST" removes a TRC record of type RIGID-MOTION.
    const std::vector<Case> cases = {
        {"WAV-SPC-PM", "FUN.NAM", "PM1", [] { Function("PM1", "WAV-SPC-PM", 1.0f); }},
        {"WAV-SPC", "FUN.NAM", "JS1", [] { Function("JS1", "WAV-SPC-JONSWAP", 1.0f); }},
        {"SHO-TRM-RESP", "FUN.NAM", "ISR    1", [] { Function("ISR    1", "SHO-TRM-RESP", 1.0f); }},
        {"RES-VAR-FIRST", "TRC.NAM", "SWAY", [] { testing::AddNamed("TRC", "SWAY", "RIGID-MOTION"); }},
        {"SPEC-POINT", "SPP.NAM", "P1", [] { testing::AddNamed("SPP", "P1"); }},
        {"WORK-ANALY", "WAC.NAM", "W1", [] { testing::AddNamed("WAC", "W1"); }},
        {"FAT-CALC", "FAC.NAM", "F1", [] { testing::AddNamed("FAC", "F1"); }},
        {"SLAMMING", "LTC.NAM", "S1",
         [] {
             // One direction with one entry creates one LTD record, which gives the count after
             // the loop something to prove.
             testing::StoreLongTerm("S1", "SLAMMING", {0.0f}, {{{1.0f}, {2.0f}, {3.0f}}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        c.store();
        // Without this check a failed store would look like a successful deletion further down.
        ASSERT_TRUE(Exists(c.field, c.name));
        testing::MessageLines().clear();
        // Starting at 9, a value not expected from the call, shows up an RSDELF that leaves the
        // status unset.
        std::int32_t st = 9;
        RSDELF(support::PadBlank(c.name, 8), support::PadBlank(c.type, 16), st);
        EXPECT_EQ(st, 0);
        EXPECT_FALSE(Exists(c.field, c.name));
        // The second call meets a name that is already gone: status 1 and no message, unlike an
        // illegal type, which gives -1 and a line.
        RSDELF(support::PadBlank(c.name, 8), support::PadBlank(c.type, 16), st);
        EXPECT_EQ(st, 1);
        EXPECT_TRUE(testing::MessageLines().empty());
    }
    std::int32_t ltd = -1;
    DSNREC(LookUpTable("LTD"), ltd);
    EXPECT_EQ(ltd, 0) << "the long-term data records go with their control record";
    // Seven characters decide for the wave spectra: a shorter text is no type.
    Function("PM2", "WAV-SPC-PM", 1.0f);
    std::int32_t st = 9;
    RSDELF("PM2", "WAV-SP", st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"RSDELF called with illegal type: WAV-SP"}));
    EXPECT_TRUE(Exists("FUN.NAM", "PM2"));
}

TEST_F(ObjectDeletion, TheCounterOfAKindFollowsTheHighestNumberStillStored) {
    // Marks 11 to 15 identify the spectra by content, so an overwritten one is noticed even though
    // its name still exists. The number is right-aligned in the five places after the three
    // letters.
    for (int i = 1; i <= 5; ++i) Function("IRS    " + std::to_string(i), "RES-SPC-AUTO", 10.0f + i);
    Function("IRC    1", "RES-SPC-CROSS", 1.0f);
    Function("IRC    2", "RES-SPC-CROSS", 2.0f);
    // Function stores directly and does not count, so the counters are set by hand to the highest
    // numbers stored.
    SetCounter("MAX_RE_SPEC", 5);
    SetCounter("MAX_CO_SPEC", 2);
    std::int32_t st = 9;
    // A spectrum in the middle goes by name: the counter stays at the highest one left.
    RSDELF("IRS    2", "RES-SPC-AUTO", st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(Counter("MAX_RE_SPEC"), 5);
    SeaAndHeave();
    const std::vector<float> directions{0.0f};
    const std::vector<std::string> seas{support::PadBlank("FLAT", 72)};
    RSCRSP(1, "HEAVE", " ", directions, seas, "NONE", st);
    ASSERT_EQ(st, 0) << (testing::MessageLines().empty() ? "" : testing::MessageLines().front());
    EXPECT_GT(Mark("IRS    6"), -1.0f) << "the new spectrum follows the highest number";
    EXPECT_EQ(Mark("IRS    2"), -1.0f);
    // Four spectra are left after the deletion. Numbering by count would give 4 + 1 = 5 and
    // overwrite mark 15; numbering from the highest gives 6, and the gap at 2 stays open.
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(Mark("IRS    " + std::to_string(i)), 10.0f + i);
    EXPECT_EQ(Counter("MAX_RE_SPEC"), 6);
    // The last ones go: the counter comes down to what is left.
    RSDELF("IRS    6", "RES-SPC-AUTO", st);
    RSDELF("IRS    5", "RES-SPC-AUTO", st);
    // Numbers 1, 3 and 4 remain, so the counter is 4: the highest number and not the count of
    // three.
    EXPECT_EQ(Counter("MAX_RE_SPEC"), 4);
    // Co-spectra keep their own counter and leave that of the spectra alone.
    RSDELF("IRC    1", "RES-SPC-CROSS", st);
    EXPECT_EQ(Counter("MAX_CO_SPEC"), 2);
    RSDELF("IRC    2", "RES-SPC-CROSS", st);
    // With no co-spectrum left the counter falls to 0. After the deletion of number 1 it had
    // stayed at 2, because number 2 was still stored.
    EXPECT_EQ(Counter("MAX_CO_SPEC"), 0);
    EXPECT_EQ(Counter("MAX_RE_SPEC"), 4);
}

// The cases run one after another on the same model. Each must be refused with its status and its
// message and must leave all stored functions as they were.
TEST_F(ObjectDeletion, NumbersAndNamesBeyondTheirRoomAreRefused) {
    for (int i = 1; i <= 5; ++i) Function("IRS    " + std::to_string(i), "RES-SPC-AUTO", 10.0f + i);
    Function("ISR99999", "SHO-TRM-RESP", 7.0f);
    SeaAndHeave();
    int xs = 0, stored = 0;
    // Fills the exchange values for a run of RSCSTR over the member numbers from minimum to
    // maximum. The inner lambda captures by value because it is called long after this one has
    // returned.
    auto family = [&](const char* prefix, std::int32_t minimum, std::int32_t maximum) {
        return [=]() {
            int s = 0, n = 0;
            ui::XSPRVC("WavDir", std::vector<float>{0.0f}, 1, n, s);
            ui::XSPTXT("Prefix", prefix, s);
            ui::XSPINT("MinS", minimum, s);
            ui::XSPINT("MaxS", maximum, s);
            ui::XSPTXT("WavSpr", "NONE", s);
            ui::XSPTVC("ResNam", support::PadBlank("HEAVE", 8), 8, 1, n, s);
            std::int32_t status = 0;
            RSCSTR(status);
            return status;
        };
    };
    // `line` has to be among the messages of the run, not the only one.
    struct Case {
        std::string what;
        std::function<std::int32_t()> run;
        std::int32_t status;
        std::string line;
    };
    // The three family cases each pass one limit: SEAS10000 has nine characters, A100000 has only
    // seven but its number is above 99999, and S1 to S1002 fit both rules but are too many
    // members.
    const std::vector<Case> cases = {
        {"a spectrum number past 99999",
         [&] {
             // Number 5 exists and is valid, yet the bad number beside it refuses the whole list,
             // so IRS 5 must still be there afterwards.
             ui::XSPIVC("Numb", std::vector<std::int32_t>{5, 100000}, 2, stored, xs);
             std::int32_t status = 0;
             TVDELF("Del+RSp+Acc", status);
             return status;
         },
         1, "The numbers run from 1 to 99999; nothing is deleted"},
        {"a short-term number 0",
         [&] {
             ui::XSPIVC("Numb", std::vector<std::int32_t>{0}, 1, stored, xs);
             std::int32_t status = 0;
             TVDELF("Del+STR+Acc", status);
             return status;
         },
         1, "The numbers run from 1 to 99999; nothing is deleted"},
        {"member names longer than a name", family("SEAS", 9998, 10000), 1,
         "The numbers run up to 99999 and a name has at most 8 characters"},
        {"a member number past 99999", family("A", 99999, 100000), 1,
         "The numbers run up to 99999 and a name has at most 8 characters"},
        {"more members than a function holds", family("S", 1, 1002), 1, "No short term response is created"},
        {"the last short-term number in use",
         [] {
             // The next number would be 99999, but ISR99999 is already stored. The call has to
             // refuse instead of replacing its mark 7.
             SetCounter("MAX_ST_RESP", 99998);
             std::int32_t status = 0;
             RSSTRS("HEAVE", std::vector<float>{0.0f}, {support::PadBlank("FLAT", 72)}, "NONE", status);
             return status;
         },
         -1, "cannot be more than 99999"},
        {"the last spectrum number in use",
         [] {
             // The next number would be 100000, whose six digits do not fit the five places after
             // IRS.
             SetCounter("MAX_RE_SPEC", 99999);
             std::int32_t status = 0;
             RSCRSP(1, "HEAVE", " ", std::vector<float>{0.0f}, {support::PadBlank("FLAT", 72)}, "NONE", status);
             return status;
         },
         -1, "cannot be more than 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same text, so a line kept from an earlier case could hide a
        // missing one.
        testing::MessageLines().clear();
        EXPECT_EQ(c.run(), c.status);
        const std::vector<std::string>& lines = testing::MessageLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << (lines.empty() ? std::string("no message") : lines.front());
        // Nothing deleted, nothing overwritten, nothing new.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Mark("IRS    " + std::to_string(i)), 10.0f + i);
        EXPECT_EQ(Mark("ISR99999"), 7.0f);
        // These two names are the lowest free numbers above the stored ones or at the start, where
        // a response created in spite of the refusal could appear.
        EXPECT_EQ(Mark("ISR    1"), -1.0f);
        EXPECT_EQ(Mark("IRS    6"), -1.0f);
    }
    // The refused call leaves the counter at the value the last case gave it.
    EXPECT_EQ(Counter("MAX_RE_SPEC"), 99999);
    // A damaged counter below 0 starts the numbers again at 1.
    SetCounter("MAX_ST_RESP", -5);
    std::int32_t status = 9;
    RSSTRS("HEAVE", std::vector<float>{0.0f}, {support::PadBlank("FLAT", 72)}, "NONE", status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(Mark("ISR    1"), -1.0f);
    EXPECT_EQ(Mark("ISR*****"), -1.0f);
    // The counter is 1 although ISR99999 was stored at the start: creation counts on from the
    // counter, whereas deletion looks for the highest number left.
    EXPECT_EQ(Counter("MAX_ST_RESP"), 1);
}

}  // namespace
}  // namespace kalbro::response_statistics
