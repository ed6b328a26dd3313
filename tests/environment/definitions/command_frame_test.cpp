// The command frame of the environment: the dispatch tables of the six callbacks (every entry
// reachable, the first match wins), the directory bracket around every call and its edge cases,
// the rainflow-counting options of the Define menu, the registration and the banner.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/banner_dates.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "definitions_fixture.h"
#include "environment/definitions/command_frame.h"
#include "support/callback_registry_list.h"
#include "support/messages/module_banners.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

// Checks command dispatch and its directory frame by swapping the real workers for numbered stubs.
// A stub notes its index and the current directory in the shared log Ran() and answers with the
// shared StubStatus(), so a test clears the first and sets the second before dispatching. TextFor
// builds an action for a table entry, and the log shows which entry it reached. The frame tests
// make directory 2 current, expect the work to see directory 1, and expect 2 back afterwards. The
// remaining tests call the real callbacks for rainflow options, registration and banner. The order
// of this array matters: tests index other lists in parallel with it.
const char* const kCallbacks[] = {"EFCASS", "EFCCRE", "EFCDEL", "EFCDIS", "EFCPRI", "EFCLST"};

// ---- stub workers that record which entry ran and in which directory

std::vector<std::pair<int, std::int32_t>>& Ran() {
    // A function-local static, so the log outlives each test. A test that forgets to clear it
    // would count the runs of earlier dispatches as its own.
    static std::vector<std::pair<int, std::int32_t>> ran;
    return ran;
}
int& StubStatus() {
    static int status = 0;
    return status;
}

template <int I>
void Stub(std::span<char>, int& status) {
    // The directory is read while the worker runs, since the frame has already switched back by
    // the time the caller could look.
    std::int32_t directory = 0;
    database::GETDIR(directory);
    Ran().emplace_back(I, directory);
    // The outcome is steered from outside: a test sets 0 or 1 here and checks that the same value
    // comes back through the dispatcher.
    status = StubStatus();
}

template <int... I>
constexpr std::array<ActionWorker, sizeof...(I)> MakeStubs(std::integer_sequence<int, I...>) {
    // The pack expands to one function pointer per index, so element i is Stub<i> and the number
    // logged equals the position in the array.
    return {&Stub<I>...};
}
// 32 stubs cover the longest table tested, which has 22 entries. A table that outgrows 32 makes
// the at() in Stubbed throw instead of reading past the end.
constexpr auto kStubs = MakeStubs(std::make_integer_sequence<int, 32>{});

// A copy of the callback's table whose entry i runs stub i.
std::vector<DispatchEntry> Stubbed(std::string_view callback) {
    // Begin and end come from two separate calls, so DispatchTable must hand out a view of the
    // same storage each time. Only the copy gets stub workers; texts, match kinds and order stay
    // those of the real table.
    std::vector<DispatchEntry> table(DispatchTable(callback).begin(), DispatchTable(callback).end());
    for (std::size_t i = 0; i < table.size(); ++i) table[i].worker = kStubs.at(i);
    return table;
}

// An action text that the entry matches.
std::string TextFor(const DispatchEntry& e) {
    // An item part is wrapped in a menu part and an ending no table spells out, so an entry "WSt"
    // becomes "Xyz+WSt+Acc" and can match by its middle part alone. The kContains text is fixed
    // and ignores e.text, so an entry of that kind with another text needs its own sample here.
    switch (e.match) {
        case ActionMatch::kItemPart:
            return "Xyz+" + std::string(e.text) + "+Acc";
        case ActionMatch::kWholeText:
            return std::string(e.text);
        case ActionMatch::kContains:
            return "SNCrvHSE+Fil";
    }
    return "";
}

// Reachability is tested per entry: the text made for entry i must run stub i. If an earlier entry
// also matched that text, the log would hold the smaller index and the test would fail.
TEST(DispatchTables, EveryEntryIsReachedAndRunsItsOwnWorker) {
    // Table sizes in the order of kCallbacks. Adding or removing a dispatch entry means changing
    // the number here too.
    const std::vector<std::size_t> sizes = {12, 5, 5, 18, 22, 12};
    for (std::size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE(kCallbacks[c]);
        const std::vector<DispatchEntry> table = Stubbed(kCallbacks[c]);
        ASSERT_EQ(table.size(), sizes[c]);
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::string action = testing::Action(TextFor(table[i]));
            Ran().clear();
            // Starts at 7, a value no stub returns, so the 0 expected below proves that the
            // worker's status was passed on.
            int status = 7;
            StubStatus() = 0;
            DispatchAction(kCallbacks[c], table, action, status);
            // Exactly one run: zero would mean no match, two that the search went on after the
            // first match.
            ASSERT_EQ(Ran().size(), 1u) << action;
            EXPECT_EQ(Ran()[0].first, static_cast<int>(i)) << action;
            EXPECT_EQ(status, 0);
            // The real table names the worker of the entry.
            EXPECT_EQ(MatchingEntry(DispatchTable(kCallbacks[c]), action), static_cast<int>(i));
        }
    }
}

TEST(DispatchTables, TheFirstMatchWinsAndOnlyTheItemPartCounts) {
    struct Case {
        const char* callback;
        std::string action;
        const char* worker;  // empty: the illegal-action answer
    };
    // The cases probe the edges of matching. The menu part is free for item entries (Cre, Cha and
    // Xyz all reach EFCWST) and the ending may be absent, but the item must be complete and in the
    // right case: "WS" and "wst" fail. Whole texts ignore trailing blanks, yet an extra "+" spoils
    // them. "SNCrvNoSuchList" is caught because it contains "SNCrv", while "SNCurveNew" does not.
    const std::vector<Case> cases = {
        {"EFCCRE", "Cre+WSt+Sca+Acc", "EFCWST"},
        {"EFCCRE", "Cha+WSt+Acc", "EFCWST"},
        {"EFCCRE", "Cre+WSt+Upd", "EFCWST"},
        {"EFCCRE", "Xyz+WSt+Acc", "EFCWST"},
        {"EFCCRE", "Cre+WSt", "EFCWST"},
        {"EFCCRE", "Cre+WS", ""},
        {"EFCCRE", "Cre+wst+Acc", ""},
        {"EFCDEL", "Del+WSF+Acc", ""},
        {"EFCDEL", "Del+Spr+Acc", "EFDLSP"},
        {"EFCASS", "Ass+WSF+Acc", "EFAWSF"},
        {"EFCASS", "Def+RFC+Upd", "rainflow default"},
        {"EFCASS", "+RFC+Acc", "rainflow accept"},
        {"EFCASS", "Def+RFC+Fil", ""},
        {"EFCDIS", "Dis+WSP+Upd   ", "EFCDSW"},
        {"EFCDIS", "dis+WSP+Upd", ""},
        {"EFCPRI", "Pri+SNG+Acc", "PrintDefinitionAction"},
        {"EFCPRI", "Pri+SNG+Acc+", ""},
        {"EFCLST", "SNCrvAll+Fil", "EFLSNL"},
        {"EFCLST", "SNCrvNoSuchList+Fil", "EFLSNL"},
        {"EFCLST", "SNCuser+Fil", "SNCuser"},
        {"EFCLST", "SNCurveNew+Fil", ""},
        {"EFCLST", "WaveSpr+Fil", "WaveSpr"},
        {"EFCLST", "WaveSprN+Fil", "WaveSprN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callback) + " " + c.action);
        const auto table = DispatchTable(c.callback);
        const int entry = MatchingEntry(table, c.action);
        // An empty worker name stands for no match, which MatchingEntry reports as -1. The other
        // branch asserts first, because a negative entry must not be used as an index.
        if (std::string(c.worker).empty()) {
            EXPECT_EQ(entry, -1);
        } else {
            ASSERT_GE(entry, 0);
            EXPECT_EQ(table[static_cast<std::size_t>(entry)].workerName, c.worker);
        }
    }
    // An unknown callback name yields an empty table, so a search in it finds nothing.
    EXPECT_TRUE(DispatchTable("EFCXXX").empty());
}

// ---- the frame around every call

class Frame : public testing::DefinitionsModel {};

// Runs each callback once with a succeeding and once with a failing stub, because the directory
// must be given back and the bracket closed on both paths.
TEST_F(Frame, EveryCallbackWorksInTheCommonDirectoryAndGivesTheCallersBack) {
    for (const char* callback : kCallbacks) {
        for (int failing : {0, 1}) {
            SCOPED_TRACE(std::string(callback) + (failing ? " failing" : ""));
            testing::MakeCurrent(2);
            const std::vector<DispatchEntry> table = Stubbed(callback);
            // One entry is enough here, as the frame is the same whichever worker runs; entry 1
            // exists in all six tables.
            std::string action = testing::Action(TextFor(table[1]));
            Ran().clear();
            StubStatus() = failing;
            int status = 9;
            RunCommandCallback(callback, table, nullptr, action, status);
            ASSERT_EQ(Ran().size(), 1u);
            // Directory 2 was current before the call, so a 1 in the log shows that the switch
            // happened before the worker started.
            EXPECT_EQ(Ran()[0].second, 1);
            EXPECT_EQ(status, failing);
            EXPECT_EQ(testing::CurrentDirectory(), 2);
            EXPECT_FALSE(EnvironmentBracketState().open);
        }
    }
}

TEST_F(Frame, AnUnknownActionGetsEachCallbacksOwnAnswerAndTheDirectoryBack) {
    // Same order as kCallbacks, since the index picks both the routine to call and the name
    // expected in its message.
    void (*const routines[])(std::span<char>, int&) = {&EFCASS, &EFCCRE, &EFCDEL, &EFCDIS, &EFCPRI, &EFCLST};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kCallbacks[i]);
        testing::MakeCurrent(2);
        Messages::Clear();
        std::string action = testing::Action("Zzz+Qqq+Acc");
        int status = 0;
        routines[i](action, status);
        EXPECT_EQ(status, 1);
        // The answer is the last two lines (the print callback's settings reads may speak first
        // in a model without the print settings).
        const std::vector<std::string>& lines = Messages::Lines();
        ASSERT_GE(lines.size(), 2u) << Messages::Text();
        EXPECT_NE(
            lines[lines.size() - 2].find("Callback to S/R " + std::string(kCallbacks[i]) + " is illegal. Action code:"),
            std::string::npos)
            << Messages::Text();
        EXPECT_NE(lines.back().find("Zzz+Qqq+Acc"), std::string::npos);
        // Index 4 is EFCPRI, the one callback that may print lines of its own first. For the
        // others exactly two lines are required, so an extra message would be noticed.
        if (i != 4) {
            EXPECT_EQ(lines.size(), 2u) << Messages::Text();
        }
        EXPECT_EQ(testing::CurrentDirectory(), 2);
    }
}

TEST_F(Frame, RealWorkersRunInTheCommonDirectory) {
    // The value list of wave statistics and the Delete list fill read WST, which lives in the
    // common directory; a worker not built yet answers 1; all leave directory 2 current.
    testing::MakeCurrent(2);
    std::string action = testing::Action("WaveStat+Fil");
    int status = 9;
    EFCLST(action, status);
    EXPECT_EQ(status, 0);
    // Kept for the comparison below: the Delete list must offer the same names in the same order
    // as this value list.
    const std::vector<std::string> names = testing::PutTexts("WaveStat", 8);
    EXPECT_NE(std::find(names.begin(), names.end(), "HWQ-NA"), names.end());
    EXPECT_EQ(testing::CurrentDirectory(), 2);

    action = testing::Action("Del+WaS+Nam+Fil");
    EFCDEL(action, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::PutTexts("Name", 8), names);
    EXPECT_EQ(testing::CurrentDirectory(), 2);

    Messages::Clear();
    action = testing::Action("Xyz+WSt+Acc");
    EFCCRE(action, status);
    EXPECT_EQ(status, 1);
    // The worker of the item part refuses a menu part it does not know.
    EXPECT_TRUE(Messages::Text().find("Callback to S/R EFCWST is illegal. Action code:") != std::string::npos)
        << Messages::Text();
    EXPECT_EQ(testing::CurrentDirectory(), 2);
}

TEST_F(Frame, BracketEdgeCases) {
    // A reference to the shared state, so the checks below see what each EFSDIR call leaves
    // behind.
    EnvironmentBracket& b = EnvironmentBracketState();
    testing::MakeCurrent(2);
    // RESET with no bracket open: nothing changes.
    std::int32_t status = 5;
    EFSDIR("RESET", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // The environment directory was taken from the settings directory: the common directory.
    EXPECT_EQ(b.environmentDirectory, 1);
    // Lower case is another option.
    EFSDIR("ef", status);
    EXPECT_EQ(status, -2);
    EXPECT_FALSE(b.open);
    // Brackets do not nest: the inner EF changes nothing, the first RESET gives 2 back.
    EFSDIR("EF", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::CurrentDirectory(), 1);
    // Moves to 2 while the bracket is open. The inner EF must neither switch back to 1 nor save a
    // new directory, so 2 stays current.
    testing::MakeCurrent(2);
    EFSDIR("EF", status);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // Away from 2 again, as otherwise the RESET could do nothing and the check after it would
    // still pass.
    testing::MakeCurrent(1);
    EFSDIR("RESET", status);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // The bracket is already closed, so this second RESET has nothing to restore.
    EFSDIR("RESET", status);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // INSTALL 5: the argument keeps its value, the next EF switches to 5.
    testing::CreateSuperelementDirectory(5);
    testing::MakeCurrent(2);
    std::int32_t five = 5;
    // With INSTALL the second argument is input, the directory number to remember, whereas EF and
    // RESET use it to return a status.
    EFSDIR("INSTALL", five);
    EXPECT_EQ(five, 5);
    EFSDIR("EF", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::CurrentDirectory(), 5);
    EFSDIR("RESET", status);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // INSTALL 1 is what model initiation leaves: the same as the fallback.
    std::int32_t one = 1;
    EFSDIR("INSTALL", one);
    EFSDIR("EF", status);
    EXPECT_EQ(testing::CurrentDirectory(), 1);
    EFSDIR("RESET", status);
    // No environment directory at all: the bracket is marked open, nothing switches.
    std::int32_t none = -1;
    EFSDIR("INSTALL", none);
    b.environmentDirectory = -1;
}

// A plain TEST without the model fixture, because the state before any settings directory is the
// subject; the directory is explicitly set to -1.
TEST(FrameStop, BeforeAnySettingsDirectoryTheProgramEnds) {
    testing::FreshProgram();
    testing::ResetEnvironmentState();
    std::int32_t minusOne = -1;
    database::DASDIR("INSTALL", minusOne);
    // The statement runs in a child process, so ending the program does not end the test run.
    // Messages are sent to stderr first because the pattern is matched against that stream only.
    EXPECT_EXIT(
        {
            Messages::ToStderr();
            std::int32_t status = 0;
            EFSDIR("EF", status);
        },
        ::testing::ExitedWithCode(1),
        "SYSTEM ERROR IN ROUTINE: EFSDIR.*PROGRAMMING ERROR: EFSDIR cannot be called with an option other than "
        "INSTALL.*before DASDIR has been called with the INSTALL option.");
}

// ---- Define Fatigue Rainflow Counting

class Rainflow : public testing::DefinitionsModel {};

TEST_F(Rainflow, DefaultCallPutsTheSettings) {
    std::string action = testing::Action("Def+RFC+Upd");
    int status = 9;
    EFCASS(action, status);
    EXPECT_EQ(status, 0);
    std::array<char, 18> alternative{};
    int st = 0;
    ui::XSGALT("RFOpt", alternative, st);
    // The field is 18 characters wide and blank padded: 3 for "Off" and 15 blanks.
    EXPECT_EQ(std::string(alternative.data(), 18), "Off" + std::string(15, ' '));
    float step = 0.0f;
    std::int32_t steps = 0, seed = 0;
    ui::XSGREA("TimStp", step, st);
    ui::XSGINT("StpNum", steps, st);
    ui::XSGINT("Seed", seed, st);
    EXPECT_FLOAT_EQ(step, 0.2f);
    EXPECT_EQ(steps, 14);
    EXPECT_EQ(seed, 123456);
}

TEST_F(Rainflow, AcceptStoresOnWithItsNumbersAndOffAlone) {
    struct Case {
        const char* option;
        std::int32_t stored;
        float step;
        std::int32_t steps, seed;
    };
    // After "On" the three numbers are the dialog's; after "Off" they keep the last ones.
    const Case cases[] = {{"On", 1, 0.1f, 12, 4711}, {"Off", 0, 0.1f, 12, 4711}, {"On", 1, 0.5f, 10, 7}};
    // What is typed in each round, as floats that are cast back for the integer fields. Round two
    // types 0.9, 99 and 99 with "Off", and the stored values must still be 0.1, 12 and 4711 from
    // round one, so the rounds depend on their order.
    const float typed[][3] = {{0.1f, 12, 4711}, {0.9f, 99, 99}, {0.5f, 10, 7}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.option);
        int st = 0;
        ui::XSPALT("RFOpt", c.option, st);
        ui::XSPREA("TimStp", typed[i][0], st);
        ui::XSPINT("StpNum", static_cast<std::int32_t>(typed[i][1]), st);
        ui::XSPINT("Seed", static_cast<std::int32_t>(typed[i][2]), st);
        // The last round uses the text without a menu part, which must reach the same accept code.
        std::string action = testing::Action(i == 2 ? "+RFC+Acc" : "Def+RFC+Acc");
        int status = 9;
        EFCASS(action, status);
        EXPECT_EQ(status, 0);
        // No round stores -1, so a read that delivers nothing cannot pass for "Off", which is 0.
        std::int32_t option = -1, steps = 0, seed = 0;
        float step = 0.0f;
        database::DAGEIC("RAINFLOW OPTION", option);
        database::DAGERC("RAINFLOW TIME STEPS", step);
        database::DAGEIC("RAINFLOW NOF STEPS", steps);
        database::DAGEIC("RAINFLOW SEED", seed);
        EXPECT_EQ(option, c.stored);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(seed, c.seed);
    }
}

// ---- registration and banner

TEST(Registration, TheSixCallbacksInTheirOrderWithKindOne) {
    // The registry is shared by the whole process. It is emptied first so that the walk sees only
    // what EFCREG adds, and emptied again at the end for later tests.
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    EFCREG();
    std::vector<std::string> names;
    for (auto* e = support::TheCallbackRegistry().first.get(); e != nullptr; e = e->next.get()) {
        names.push_back(e->name);
        EXPECT_EQ(e->kind, 1) << e->name;
    }
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kCallbacks), std::end(kCallbacks)));
    EXPECT_EQ(ui::KxCbkFindRoutine("EFCLST"), support::CallbackRoutine(support::CallbackTextStatus(&EFCLST)));
    support::CallbackRegistryClear(support::TheCallbackRegistry());
}

TEST(Banner, ModuleNamePurposeVersionAndBuildDate) {
    // The buffers start as zero bytes, so the blanks expected below prove that the routine pads
    // each field to its full width, for example 30 characters of text and 225 blanks in the
    // subtitle.
    std::array<char, 20> name{}, version{}, update{}, date{};
    std::array<char, 255> subtitle{};
    std::array<char, 100> remarks{};
    VERSION_3(name, subtitle, version, update, remarks, date);
    EXPECT_EQ(std::string(name.data(), 20), "MORSKA" + std::string(14, ' '));
    EXPECT_EQ(std::string(subtitle.data(), 30), "Environment and Fatigue module");
    EXPECT_EQ(std::string(subtitle.data() + 30, 225), std::string(225, ' '));
    EXPECT_EQ(std::string(version.data(), 20), "D3.5-5" + std::string(14, ' '));
    EXPECT_EQ(std::string(update.data(), 20), std::string(20, ' '));
    EXPECT_EQ(std::string(remarks.data(), 100), std::string(100, ' '));
    // The date changes with the build, so only the form of its 11 characters is checked; the other
    // 9 of the 20 must be blank.
    EXPECT_TRUE(testing_dates::IsBannerDate(std::string_view(date.data(), 11))) << std::string(date.data(), 11);
    EXPECT_EQ(std::string(date.data() + 11, 9), std::string(9, ' '));
}

}  // namespace
}  // namespace kalbro::environment
