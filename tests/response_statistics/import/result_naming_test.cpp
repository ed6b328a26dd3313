// The naming tables of the body transfer, the readers of the results reference records, and the
// refusals of the results-file connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "support/text_handling.h"
#include "response_statistics/tables/command_frame.h"
#include "ui/buffers/exchange_binding.h"
#include "response_statistics/import/result_naming.h"
#include "response_statistics/import/results_file_import.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

namespace vt = kalbro::interface_file::test;

// The last table rows are the edge cases. A number of nine digits does not fit its field and gives
// eight asterisks; component 9 of kind 7 has no name, so that part is left out of "Force_Node_44";
// kinds 0 and 8 lie outside the named kinds and give the general text. Kinds 4 to 6 speak of
// elements with a stress point or section, the others of nodes, where the point is not shown.
TEST(ResultNaming, GeneralResponseTextsNameKindComponentAndPlace) {
    testing::InstallMessageSink();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    struct Case {
        int kind, component, number, point;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {4, 1, 12, 3, "Stress_SIGXX_Element_12_StrPt_3"},
             {5, 4, 7, 2, "Strain_GAMXY_Element_7_StrPt_2"},
             {6, 10, 5, 1, "Force_MXX_Element_5_Section_1"},
             {7, 6, 44, 0, "Force_MZ_Node_44"},
             {1, 3, 101, 0, "Dis_Z_Node_101"},
             {2, 4, 9, 0, "Vel_RX_Node_9"},
             {3, 6, 123456789, 0, "Acc_RZ_Node_********"},
             {7, 9, 44, 0, "Force_Node_44"},
             {8, 1, 1, 1, "General response variable"},
             {0, 1, 1, 1, "General response variable"},
         }) {
        EXPECT_EQ(RSGRTX(c.kind, c.component, c.number, c.point), c.text) << c.kind << " " << c.component;
    }
}

// The tables must keep one mode per component, modes from 1 to 6, and names that are unique over
// all groups, since a name becomes the key of a response variable. The widths checked are 8
// characters for a name, 16 for a type and 72 for a text. Finding a group by its name must give
// back the very same entry, so no two groups may share a name. W1SFORCE is no fixed group: its
// names depend on the section.
TEST(ResultNaming, FixedNamesAreUniqueWithOneTextAndAComponentEach) {
    std::set<std::string_view> names;
    for (const FixedGroup& g : FixedGroups()) {
        EXPECT_EQ(FindFixedGroup(g.group), &g);
        ASSERT_EQ(g.components.size(), g.modes.size()) << g.group;
        EXPECT_LE(g.type.size(), 16U);
        for (std::size_t c = 0; c < g.components.size(); ++c) {
            const NamedComponent& n = g.components[c];
            EXPECT_TRUE(names.insert(n.name).second) << n.name;
            EXPECT_LE(n.name.size(), 8U) << n.name;
            EXPECT_FALSE(n.text.empty()) << n.name;
            EXPECT_LE(n.text.size(), 72U) << n.name;
            EXPECT_TRUE(g.modes[c] >= 1 && g.modes[c] <= 6) << n.name;
        }
    }
    EXPECT_EQ(names.size(), 21U);
    EXPECT_EQ(FindFixedGroup("W1SFORCE"), nullptr);
}

// The order holds positions counted from 1, not sorted values. The two values 1.0 at positions 2
// and 4 come first and keep their order, then 2.0 at position 3 and 3.0 at position 1.
TEST(ResultNaming, SortOrderIsAscendingAndStable) {
    const std::vector<float> v{3.0F, 1.0F, 2.0F, 1.0F};
    std::vector<int> order;
    RSSRTI(v, 4, order);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
}

// Opens an empty results file with the one pointer table these tests need, that of WDRESREF, so
// that the reference readers can be tried on records made by hand. TearDown closes the results
// file before the model.
class ReferenceRecords : public ::testing::Test {
protected:
    void SetUp() override {
        vt::reset_all();
        testing::InstallMessageSink();
        testing::CreateCommonDirectory(folder.File("model.db"));
        ASSERT_EQ(vt::start_toolkit(), 0);
        std::string status = "NEW";
        interface_file::OPEN73(1, "", folder.File("refs"), ".VQN", status);
        ASSERT_NE(status, "ERROR");
        int in = 1, out = 1, st = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
        ASSERT_GE(st, 0);
        const std::vector<int> dims{-1};
        interface_file::PTAB73("WDRESREF", dims, 1, st);
        ASSERT_EQ(st, 0);
        // Lines issued while the files were opened are dropped, so a test that searches the
        // messages sees its own.
        testing::MessageLines().clear();
    }
    void TearDown() override {
        int st = 0;
        interface_file::CLOS73(0, st);
        testing::CloseModel();
    }
    // Word 0 is replaced by the record's length, so the tests write 0 there.
    void Put(std::vector<float> r) {
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        interface_file::PRES73("WDRESREF", static_cast<int>(r.size()), r, maxw, st);
        ASSERT_EQ(st, 0);
    }
    testing::ScratchFolder folder;
};

TEST_F(ReferenceRecords, HeadingsAreDistinctAndFrequenciesFollowTheirHeading) {
    // Heading index 1 (0.5 rad) twice, index 2 (0.1 rad) once; a record of three entries and one
    // whose word 3 is not 1 give no frequencies.
    Put({0, 1, 1, 2, 1, 1, 0.5F, 2, 1, 0.8F});
    // After the length come the reference's key, its order, the number of entries, and then three
    // words per entry: kind (1 heading, 2 frequency), index and value. This record is key 2, first
    // order, heading 1 at 0.5 rad and frequency 2 at 0.4 rad/s.
    Put({0, 2, 1, 2, 1, 1, 0.5F, 2, 2, 0.4F});
    // The frequency entry stands before the heading entry here, so the readers must go by the kind
    // of an entry and not by its place.
    Put({0, 3, 1, 2, 2, 1, 0.9F, 1, 2, 0.1F});
    Put({0, 4, 1, 3, 1, 1, 0.5F, 2, 3, 2.0F, 3, 1, 0.0F});
    Put({0, 5, 2, 2, 1, 1, 0.5F, 2, 4, 3.0F});
    int n = 0, st = 0;
    std::vector<int> indices, refs;
    std::vector<float> values;
    RSWDRL("HEAD", kMostHeadings, n, indices, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(indices, (std::vector<int>{1, 2}));
    EXPECT_EQ(values, (std::vector<float>{0.5F, 0.1F}));
    // Two headings are stored but there is room for one: status 1 tells the caller that the list
    // is cut, which differs from the -1 of a damaged record.
    RSWDRL("HEAD", 1, n, indices, values, st);
    EXPECT_EQ(st, 1) << "room reached";
    // The frequencies come back in the order of the records, 0.8 before 0.4, each with the key of
    // its reference; sorting is left to the caller.
    RSWDRP("HEAD", 1, kMostFrequencies, n, refs, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(refs, (std::vector<int>{1, 2}));
    EXPECT_EQ(values, (std::vector<float>{0.8F, 0.4F}));
    RSWDRP("HEAD", 2, kMostFrequencies, n, refs, values, st);
    EXPECT_EQ(values, (std::vector<float>{0.9F}));
    // A second-order reference (word 3 is 2, entries of two headings and two frequencies) adds no
    // heading, though its words read as first-order entries would give index 0.
    Put({0, 7, 2, 2, 1, 2, 0.1F, 1, 0.4F, 2, 1, 0.8F, 2, 0.4F});
    RSWDRL("HEAD", kMostHeadings, n, indices, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(indices, (std::vector<int>{1, 2}));
    // A count of entries beyond the record is refused.
    Put({0, 6, 1, 9, 1, 1, 0.5F});
    // Nine entries of three words after the four leading words would need 31 words, while the
    // record has 7. The message names the record by its key, 6.
    RSWDRL("HEAD", kMostHeadings, n, indices, values, st);
    EXPECT_EQ(st, -1);
    EXPECT_NE(std::find(testing::MessageLines().begin(), testing::MessageLines().end(),
                        "Result reference record      6 of WDRESREF is damaged"),
              testing::MessageLines().end())
        << ::testing::PrintToString(testing::MessageLines());
}

// The fluid kinematics of a body: the pressure and particle velocities at each fluid-kinematics
// point become response variables, the point a specific point of the common directory; without
// the option nothing of them is read.
TEST(FluidKinematics, PressuresAndVelocitiesAtTheirPointsWhenAskedFor) {
    // Both passes write the same file and differ in input.fluidKinematics alone, so what is
    // missing in the second pass is missing because of the option. Each pass has its own folder
    // and closes the file and the model at its end, because the next pass opens them anew.
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        testing::ScratchFolder folder;
        vt::reset_all();
        testing::InstallMessageSink();
        testing::CreateCommonDirectory(folder.File("model.db"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(vt::start_toolkit(), 0);
        std::string status = "NEW";
        interface_file::OPEN73(1, "", folder.File("fluid"), ".VQN", status);
        ASSERT_NE(status, "ERROR");
        int in = 1, out = 1, gs = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, gs);
        ASSERT_GE(gs, 0);
        ASSERT_GE(wamit::RSPTAB(), 0);
        auto put = [](std::string_view group, std::vector<float> r) {
            r[0] = static_cast<float>(r.size());
            int maxw = static_cast<int>(r.size()), ps = 0;
            interface_file::PRES73(group, static_cast<int>(r.size()), r, maxw, ps);
            ASSERT_EQ(ps, 0) << group;
        };
        // Heading 0 at the frequencies 1.0 (reference 1) and 0.5 (reference 2); point 4.
        put("WDRESREF", {0, 1, 1, 2, 1, 1, 0.0F, 2, 1, 1.0F});
        put("WDRESREF", {0, 2, 1, 2, 1, 1, 0.0F, 2, 2, 0.5F});
        put("WFKPOINT", {5, 4, 1.5F, -2.0F, -3.0F});
        // After the length, reference, point and a 1 come the pressure pair and three velocity
        // pairs. The pressure is expected as real then imaginary, 100 and -1 for reference 1, but
        // a velocity pair with its second word as the real part: the words 1 and 2 are expected as
        // real 2, imaginary 1.
        for (int ref : {1, 2}) {
            const float k = static_cast<float>(ref);
            put("WFLUIDKN", {12, k, 4, 1, 100 * k, -k, 1 * k, 2 * k, 3 * k, 4 * k, 5 * k, 6 * k});
        }
        int completed = 0;
        // The tables that grew while records were written must be completed before RSBIMP reads
        // the records back in the same session.
        interface_file::complete_temporary_tables(1, completed);
        ASSERT_GE(completed, 0);
        testing::CreateDataSetDirectory(2);
        BodyImportInput input;
        input.body = "B1";
        input.text = "body";
        input.number = 1;
        input.speeds = {0.0F};
        input.speedReferences = {1};
        input.fluidKinematics = asked;
        RSBIMP(input, st);
        ASSERT_EQ(st, 0) << ::testing::PrintToString(testing::MessageLines());
        struct Expected {
            std::string name, text, units;
            std::vector<float> real, imaginary;
        };
        for (const Expected& e : std::vector<Expected>{
                 {"PRES4", "Pressure calculated in point 4", "Pressure", {200, 100}, {-2, -1}},
                 {"PVEX4", "Particle velocity in point 4 in x-direction", "Velocity", {4, 2}, {2, 1}},
                 {"PVEZ4", "Particle velocity in point 4 in z-direction", "Velocity", {12, 6}, {10, 5}}}) {
            TransferControl c;
            RSTRCC("GET", e.name, c, st);
            if (!asked) {
                EXPECT_NE(st, 0) << e.name;
                continue;
            }
            ASSERT_EQ(st, 0) << e.name;
            EXPECT_EQ(support::TrimBlank(c.type), "SEA-SURFACE-ELEV");
            EXPECT_EQ(support::TrimBlank(c.text[0]), e.text);
            EXPECT_EQ(support::TrimBlank(c.text[1]), e.units);
            TransferValues v;
            RSTRDG(e.name, 0.0F, 0.0F, v, st);
            ASSERT_EQ(st, 0) << e.name;
            // Reference 2 holds the lower frequency, so the import has to sort: the values of
            // reference 2 stand first in each expected list, such as 200 before 100.
            EXPECT_EQ(v.frequency, (std::vector<float>{0.5F, 1.0F}));
            EXPECT_EQ(v.real, e.real) << e.name;
            EXPECT_EQ(v.imaginary, e.imaginary) << e.name;
        }
        // Specific points live in the common directory, so it is made current before the point is
        // looked up. Its name is built from the point number 4.
        database::SETDIR(1, st);
        EXPECT_EQ(database::DSEXIS("SPP.NAM", " ", "FKPT4   "), asked);
        if (asked) {
            std::string text;
            std::array<float, 3> xyz{};
            RSSPPG("FKPT4", text, xyz, st);
            ASSERT_EQ(st, 0);
            EXPECT_EQ(support::TrimBlank(text), "Fluid kinematics reference point");
            EXPECT_EQ(xyz, (std::array<float, 3>{1.5F, -2.0F, -3.0F}));
        }
        int cs = 0;
        interface_file::CLOS73(0, cs);
        testing::CloseModel();
    }
}

// The options of FILE READ as their dialog hands them over: "Yes" and "No" set the fluid
// kinematics, any other answer leaves them; a storage size beyond the directories' room is refused.
TEST(FileReadOptions, TheAcceptSetsTheFluidKinematicsAndTheStorageSize) {
    testing::InstallMessageSink();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    struct Case {
        std::string answer;
        std::int32_t size, status, fluid, storage;
    };
    // The options are one object shared by the whole process. It is set to its defaults here and
    // again at the end, so neither an earlier nor a later test depends on the values left behind.
    TheFileReadOptions() = FileReadOptions{};
    // The rows build on each other. "Any" keeps the 1 set by the row before it, and the refused
    // sizes 128 and -1 must leave both fields at 0 and 2, although their answer "Yes" is valid by
    // itself: the accept takes all of the input or none.
    for (const Case& c : std::vector<Case>{{"Yes", 3, 0, 1, 3},
                                           {"Any", 0, 0, 1, 0},
                                           {"No", 2, 0, 0, 2},
                                           {"Yes", 128, 1, 0, 2},
                                           {"Yes", -1, 1, 0, 2}}) {
        SCOPED_TRACE(c.answer + " " + std::to_string(c.size));
        int st = 0;
        ui::XSPALT("KinMatI", c.answer, st);
        ui::XSPINT("StoSiz", c.size, st);
        // Starts at a value no row expects, so a call that forgets to set the status shows up.
        std::int32_t status = 9;
        TVRDOP("Fil+Opt+Acc", status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(TheFileReadOptions().fluidKinematics, c.fluid);
        EXPECT_EQ(TheFileReadOptions().storageSize, c.storage);
    }
    // Only the accept acts.
    int st = 0;
    ui::XSPALT("KinMatI", "Yes", st);
    std::int32_t status = 9;
    TVRDOP("Fil+Opt+Upd", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TheFileReadOptions().fluidKinematics, 0);
    TheFileReadOptions() = FileReadOptions{};
}

// Two refusals with the same outcome, status -1 and two or more message lines: an extension of no
// known kind, and a prefix of 95 characters that makes the full name too long to open.
TEST(ResultsFileConnection, UnknownKindsAndLongNamesAreRefused) {
    testing::InstallMessageSink();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    struct Case {
        std::string prefix, name, ext, line;
    };
    const std::vector<Case> cases{
        {"/tmp/", "HYD", "VQX", "Result file VQX type does not exist"},
        {"/tmp/" + std::string(90, 'a'), "HYD", "VQN", "Cannot open Results Interface File"},
    };
    for (const Case& c : cases) {
        testing::MessageLines().clear();
        int file = 0, status = 0;
        RSRIFO(c.prefix, c.name, c.ext, file, status);
        EXPECT_EQ(status, -1) << c.line;
        const std::vector<std::string>& lines = testing::MessageLines();
        ASSERT_GE(lines.size(), 2U) << c.line;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << ::testing::PrintToString(lines);
        // The full name follows, never cut (a long line goes on in the next one).
        std::string rest;
        // The name may run over several message lines, so they are joined before the search. The
        // prefix is compared on its first 20 characters at most; "/tmp/" is shorter and is
        // compared whole.
        for (std::size_t i = 1; i < lines.size(); ++i) rest += lines[i];
        EXPECT_EQ(rest.rfind(c.prefix.substr(0, 20), 0), 0U) << rest;
        EXPECT_NE(rest.find(c.name + "." + c.ext), std::string::npos) << rest;
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
