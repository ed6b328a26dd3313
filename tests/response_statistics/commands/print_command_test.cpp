// The PRINT command of the frequency-domain data over the exchange buffer and a small model:
// the action table, defaults and lists put, selections refused, the superelement print and
// illegal actions; the current directory is the same after every action.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

TEST(PrintActionTable, DistinctActionsAndElementNumbers) {
    std::set<std::string_view> seen;
    // insert returns false in second for an action already in the set, so a repeated action fails
    // here and is named in the message.
    for (const auto& e : PrintActions()) EXPECT_TRUE(seen.insert(e.action).second) << e.action;
    EXPECT_EQ(seen.size(), PrintActions().size());
    // The expected numbers are 10 * row + column for a 6 by 6 matrix: 11 to 16, 21 to 26 and so on
    // up to 61 to 66.
    std::set<std::int32_t> expected;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 6; ++c) expected.insert(10 * r + c);
    }
    const auto e = MatrixElementNumbers();
    EXPECT_EQ(std::set<std::int32_t>(e.begin(), e.end()), expected);
    // The comparison as sets would hide a number listed twice, so the length is checked too: 36
    // entries that form a set of 36 are all different.
    EXPECT_EQ(e.size(), 36u);
    EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
}

// Gives each test a fresh model with the settings installed, the superelements COMMON, HULL and
// BARGE, and four functions. The static helpers run an action and read back what it left in the
// exchange buffer.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("PRI.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        DADETC("SUPERELEMENT", "$NONE", " ", st);
        for (const char* n : {"COMMON", "HULL", "BARGE"}) {
            environment::SUPADD(n, 0, 0, "text", 0, 1, " ", 0, st);
            ASSERT_EQ(st, 0);
        }
        // An eight-character name holds IRS and the spectrum number right-justified in the other
        // five columns. Number 12 is added before number 3 on purpose of the lists below: a list
        // in order of creation would give 12, 3 and not the expected 3, 12.
        AddFunction("IRS   12", "RES-SPC-AUTO");
        AddFunction("IRS    3", "RES-SPC-AUTO");
        AddFunction("JS2", "WAV-SPC-JONSWAP");
        AddFunction("COS2", "WAV-SPR-COSN");
        testing::UseScreen();
        // The buffer and the captured messages are emptied last, so whatever the set-up left there
        // cannot pass for the result of a test's first action.
        ui::AICLRB();
        testing::MessageLines().clear();
    }
    void TearDown() override {
        ui::AICLRB();
        testing::CloseModel();
    }
    // Stores one function the way the database wants it: the table and field numbers are looked up
    // by name, a record is made with room for one value in FUN.PAR, and then the name and type are
    // written into that record.
    static void AddFunction(const std::string& name, const std::string& type) {
        std::int32_t fun = 0, nam = 0, typ = 0, par = 0, kind = 0, st = 0;
        DSIDNM("FUN.NAM", fun, nam, kind, st);
        DSIDNM("FUN.TYP", fun, typ, kind, st);
        DSIDNM("FUN.PAR", fun, par, kind, st);
        const std::vector<std::int32_t> sizes = {1}, fields = {par};
        std::int32_t record = 0;
        DEDYRV(fun, 1, sizes, fields, record, st);
        std::string n = name, t = type;
        // The texts are blank-filled to 8 and 16 characters, the same lengths that are handed to
        // the two writes below.
        n.resize(8, ' ');
        t.resize(16, ' ');
        std::int32_t len = 8;
        DSCHR1(JPUT, fun, record, nam, n, len);
        len = 16;
        DSCHR1(JPUT, fun, record, typ, t, len);
    }
    // Runs one action and checks that the current directory is the same before and after. The
    // status starts at 99, so an action that leaves it untouched fails a test that expects 0 or 1.
    static std::int32_t Run(std::string_view action) {
        std::int32_t before = 0, after = 0, status = 99;
        GETDIR(before);
        KBPRIF(action, status);
        GETDIR(after);
        EXPECT_EQ(after, before) << action;
        return status;
    }
    // Returns the text without trailing blanks, or the status in angle brackets when the read
    // fails, for example "<-1>" for status -1. A failed read therefore differs from an empty text.
    static std::string Text(std::string_view key) {
        std::string t(40, ' ');
        int st = 0;
        ui::XSGTXT(key, t, st);
        return st == 0 ? std::string(support::TrimBlankRight(t)) : "<" + std::to_string(st) + ">";
    }
    static std::vector<std::string> Texts(std::string_view key, int length) {
        // The list comes back as one flat text of up to 100 entries, each taking length
        // characters. With length 16 the second entry is cut out at position 16 and then trimmed.
        std::string flat(static_cast<std::size_t>(length) * 100, ' ');
        int n = 0, st = 0;
        ui::XSGTVC(key, flat, length, 100, n, st);
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(support::TrimBlankRight(
                flat.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length))));
        return out;
    }
    static std::vector<std::int32_t> Integers(std::string_view key) {
        std::vector<std::int32_t> v(100);
        int n = 0, st = 0;
        ui::XSGIVC(key, v, 100, n, st);
        // A negative count is taken as an empty list, since the cast to an unsigned size would
        // otherwise ask for a huge vector.
        v.resize(static_cast<std::size_t>(std::max(n, 0)));
        return v;
    }
    static bool Undefined(std::string_view key) { return ui::KxAiExists(key) == 0 || Text(key).front() == '<'; }
    testing::ScratchFolder folder_;
};

TEST_F(PrintCommand, SuperelementPrintFromAnyDirectory) {
    testing::CreateDataSetDirectory(2);
    EXPECT_EQ(Run("Pri+Sup+Acc"), 0);
    ASSERT_FALSE(testing::PrintedLines().empty());
    EXPECT_EQ(testing::PrintedLines().back(), "Current super element is : COMMON");
    std::int32_t st = 0;
    // The second half repeats the prints from the common directory, with the lines of the first
    // print cleared so that back() can only be a new line.
    SETDIR(1, st);
    testing::PrintedLines().clear();
    EXPECT_EQ(Run("Pri+Dat+Acc"), 0);
    EXPECT_EQ(testing::PrintedLines().back(), "Current data set is : COMMON");
    EXPECT_EQ(Run("Pri+Ovv+Acc"), 0);
}

TEST_F(PrintCommand, DefaultsAndMarkers) {
    int st = 0;
    ui::XSPIVC("Elem", std::vector<std::int32_t>{11}, 1, st, st);
    EXPECT_EQ(Run("Pri+Mat+AdM+Upd"), 0);
    EXPECT_EQ(Text("PreMod"), "Full Matrix");
    EXPECT_EQ(ui::KxAiGetValidate("Body"), 0) << "one body: Body disabled";
    // This setting is what enables the body field: the update before it leaves Body disabled, the
    // same kind of update after it enables Body and fills in BARGE, the first body in name order
    // although HULL was added first.
    DACHIC("MULTIPLE BODY", 1);
    EXPECT_EQ(Run("Pri+Mat+Tot+Upd"), 0);
    EXPECT_EQ(ui::KxAiGetValidate("Body"), 1);
    EXPECT_EQ(Text("Body"), "BARGE");
    EXPECT_EQ(Run("Pri+RSp+Upd"), 0);
    EXPECT_EQ(Text("Spec"), "Spectrum Statistics");
    EXPECT_EQ(Run("Pri+STS+Upd"), 0);
    EXPECT_EQ(Text("Dist"), "Rayleigh");
    EXPECT_EQ(Text("Input"), "Sea State Duration");
    EXPECT_EQ(Run("Pri+Mat+Pot+Bdy+Upd"), 0);
}

TEST_F(PrintCommand, ValueLists) {
    EXPECT_EQ(Run("Pri+Mat+AdM+Ele+Fil"), 0);
    EXPECT_EQ(Integers("Elem").size(), 36u);
    EXPECT_EQ(Run("Pri+Mat+AdM+Bdy+Fil"), 0);
    // COMMON is a superelement of the model too, but it is not offered as a body.
    EXPECT_EQ(Texts("Body", 16), (std::vector<std::string>{"BARGE", "HULL"}));
    DACHIC("MULTIPLE BODY", 1);
    EXPECT_EQ(Run("Pri+Mat+AdM+Bdy+Fil"), 0);
    // With several bodies the single names come first, then both ordered pairs. Two bodies give 2
    // + 2 = 4 entries.
    EXPECT_EQ(Texts("Body", 16), (std::vector<std::string>{"BARGE", "HULL", "BARGE-HULL", "HULL-BARGE"}));
    EXPECT_EQ(Run("Pri+RSp+MNm+Fil"), 0);
    // Function names in key order: "IRS    3" before "IRS   12".
    EXPECT_EQ(Integers("RefNum"), (std::vector<std::int32_t>{3, 12}));
    EXPECT_EQ(Run("Pri+RSp+SNm+Fil"), 0);
    EXPECT_EQ(Integers("SinNum"), (std::vector<std::int32_t>{3, 12}));
    EXPECT_EQ(Run("Pri+2ST+For+Fil"), 0);
    // The entry length of 17 is exactly that of "EXCITATIONFORCE-1": 15 letters, the hyphen and
    // one digit.
    const auto forces = Texts("Forc", 17);
    ASSERT_EQ(forces.size(), 6u);
    EXPECT_EQ(forces[0], "EXCITATIONFORCE-1");
    EXPECT_EQ(forces[5], "EXCITATIONFORCE-6");
    EXPECT_EQ(Run("Pri+2ST+Spc+Fil"), 0);
    EXPECT_EQ(Texts("WavSpc", 8), (std::vector<std::string>{"JS2"}));
    EXPECT_EQ(Run("Pri+2ST+Spr+Fil"), 0);
    // COS2 is listed by its spreading type, as JS2 was by its spectrum type, and the extra choice
    // NONE follows the stored names.
    EXPECT_EQ(Texts("WavSpr", 8), (std::vector<std::string>{"COS2", "NONE"}));
}

TEST_F(PrintCommand, MatrixFrequenciesOfAMissingMatrix) {
    DACHIC("MULTIPLE BODY", 1);
    int st = 0;
    // Both bodies of the pair exist, so the refusal comes from the matrix, which this model does
    // not have.
    ui::XSPTXT("Body", "BARGE-HULL", st);
    EXPECT_EQ(Run("Pri+Mat+AdM+Fre+Fil"), 1);
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_NE(testing::MessageLines()[0].find("Added mass matrix does not exist"), std::string::npos);
}

TEST_F(PrintCommand, MatrixFrequenciesOfABodyThatIsNotListed) {
    // The current directory's own added-mass matrix.
    const std::int32_t mac = testing::AddNamed("MAC", "ADDMASS");
    ASSERT_NE(mac, JNOADR);
    testing::PutDynamicReals("MAC.FRQ", mac, {0.2f, 0.4f, 0.6f});
    DACHIC("MULTIPLE BODY", 1);
    struct Case {
        const char* body;
        std::int32_t status;
        std::size_t frequencies;
    };
    // A listed body reads the matrix of the current data set; a body that is not listed, alone
    // or in a pair, or a pattern, lists nothing.
    for (const Case& c : {Case{"HULL", 0, 3}, Case{"GHOST", 1, 0}, Case{"GHOST-HULL", 1, 0}, Case{"H*", 1, 0}}) {
        SCOPED_TRACE(c.body);
        int st = 0;
        ui::XSPTXT("Body", c.body, st);
        // The field is filled with a stray 9.0 first. A refused body must leave 0 values, so the
        // action has to empty the list and not merely skip filling it.
        ui::XSPRVC("Freq", std::vector<float>{9.0f}, 1, st, st);
        testing::MessageLines().clear();
        EXPECT_EQ(Run("Pri+Mat+AdM+Fre+Fil"), c.status);
        std::vector<float> f(10);
        // The count starts at -1 and is clamped to 0 below, so a field without values counts as no
        // frequencies.
        int n = -1;
        ui::XSGRVC("Freq", f, 10, n, st);
        EXPECT_EQ(static_cast<std::size_t>(std::max(n, 0)), c.frequencies);
        if (c.status != 0) {
            ASSERT_FALSE(testing::MessageLines().empty());
            EXPECT_NE(testing::MessageLines()[0].find("Added mass matrix does not exist"), std::string::npos);
        }
    }
}

TEST_F(PrintCommand, AcceptActionsCheckTheirSelections) {
    int st = 0;
    // The print type alone is not enough: RefNum is still empty, so both accept actions that
    // follow are refused with their own message.
    ui::XSPALT("Spec", "Spectrum Statistics", st);
    EXPECT_EQ(Run("Pri+RSp+Acc"), 1);
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_NE(testing::MessageLines()[0].find("No response spectra selected"), std::string::npos);
    testing::MessageLines().clear();
    EXPECT_EQ(Run("Pri+RCS+Acc"), 1);
    EXPECT_NE(testing::MessageLines()[0].find("No response cross spectra selected"), std::string::npos);
    testing::MessageLines().clear();
    ui::XSPIVC("RefNum", std::vector<std::int32_t>{12}, 1, st, st);
    testing::PrintedLines().clear();
    EXPECT_EQ(Run("Pri+RSp+Acc"), 0) << "the row of spectrum 12";
    EXPECT_NE(std::find(testing::PrintedLines().begin(), testing::PrintedLines().end(),
                        "    12  0.000E+00   0.000  0.000E+00  0.000E+00  0.000E+00  0.000E+00"),
              testing::PrintedLines().end());
    // Number 13 leads to the name "IRS   13", built in the same five-column form as the stored
    // names, and the message quotes it.
    ui::XSPIVC("RefNum", std::vector<std::int32_t>{13}, 1, st, st);
    testing::MessageLines().clear();
    EXPECT_EQ(Run("Pri+RSp+Acc"), 1) << "no spectrum 13: nothing printed";
    EXPECT_NE(std::find(testing::MessageLines().begin(), testing::MessageLines().end(),
                        "Function named IRS   13 does not exist"),
              testing::MessageLines().end());
    // No spectrum is stored under a number past 99999: refused before anything is printed.
    ui::XSPIVC("RefNum", std::vector<std::int32_t>{12, 100000}, 2, st, st);
    testing::MessageLines().clear();
    testing::PrintedLines().clear();
    EXPECT_EQ(Run("Pri+RSp+Acc"), 1);
    EXPECT_TRUE(testing::PrintedLines().empty());
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_NE(testing::MessageLines()[0].find("100000 is outside 1 to 99999"), std::string::npos);
    testing::MessageLines().clear();
    ui::XSPALT("Order", "First Order", st);
    EXPECT_EQ(Run("Pri+RVa+Acc"), 1);
    EXPECT_NE(testing::MessageLines()[0].find("No response variables selected"), std::string::npos);
}

TEST_F(PrintCommand, IllegalActions) {
    support::MSGINI(6, 5, 2);
    // The four texts cover a known group with no accept action, an unknown word, a valid action
    // with one part too many, and an empty action.
    for (const char* action : {"Pri+Mat+AdM+Acc", "Pri+Xyz", "Pri+RSp+Upd+More", ""}) {
        SCOPED_TRACE(action);
        testing::MessageLines().clear();
        EXPECT_EQ(Run(action), 1);
        ASSERT_EQ(testing::MessageLines().size(), 2u);
        EXPECT_NE(testing::MessageLines()[0].find("Callback to S/R KBPRIF is illegal. Action code:"),
                  std::string::npos);
        // The second line holds the action text alone.
        std::string second = testing::MessageLines()[1];
        // The leading blanks are removed. For the empty action the line may be all blank, where
        // find_first_not_of gives npos; taking the smaller of that and the size erases the whole
        // line and leaves "", equal to the action.
        second.erase(0, std::min(second.size(), second.find_first_not_of(' ')));
        EXPECT_EQ(second, action);
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
