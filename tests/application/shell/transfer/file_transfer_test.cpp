/*
 * Runs the transfer command on a new model with the example panel connected, and checks the lines
 * shown, the settings and the database records it leaves. The fixture installs a check-position
 * routine that can be told to fail, then opens the panel and picks its superelement, so that a
 * test only has to issue the command. Two pieces of shared state matter throughout: the list of
 * shown lines, emptied before a command whose lines are searched, and the current database
 * directory, because records are counted in whichever directory is selected. Refused and failed
 * transfers are covered as well as successful ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/results_toolkit.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "interface_file/example_model.h"
#include "interface_file/record_read.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

using database::JGET;
using database::JNOADR;

// The frame's default check positions, or a failure when asked.
bool g_positionsFail = false;
// Passed to StartServices as the check-position routine. A nonzero status is what makes the
// transfer fail; the two positions stored otherwise are the 2 records of POS.VAL expected after a
// success.
void TestGnposd(std::int32_t& status) {
    if (g_positionsFail) {
        status = 5;
        return;
    }
    StoreTwoCheckPositions(status);
}

// Counts in the current directory and does not select one, so callers must know which is current
// or call SETDIR first. An unknown field gives -1, which keeps a missing table apart from an empty
// one, which gives 0.
std::int32_t Records(const char* field) {
    std::int32_t table = 0, id = 0, kind = 0, st = 0;
    database::DSIDNM(field, table, id, kind, st);
    if (st != 0 || table <= 0) return -1;
    std::int32_t n = 0;
    database::DSNREC(table, n);
    return n;
}

// FILE TRANSFER from the command routine on a new model with the example panel connected.
class FileTransfer : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("filetransfer", &TestGnposd);
        // The flag is a global that outlives a fixture object, so it is reset before the model is
        // built.
        g_positionsFail = false;
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("DEMO"));
        ASSERT_NO_FATAL_FAILURE(OpenThePanel());
        ASSERT_NO_FATAL_FAILURE(PickTheSuperelement("PANEL1", "Stiffened panel"));
        // Drops the lines of the set-up commands, so that later searches can only match what the
        // tested command shows.
        Shown().clear();
    }
};

TEST_F(FileTransfer, TheSuperelementIsCopiedIntoDirectoryTwoAndRegistered) {
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    EXPECT_NE(Find("Transfer of Superelement Geometry Completed"), std::string::npos);
    EXPECT_NE(Find("Your current superelement is......... : PANEL1"), std::string::npos);
    EXPECT_EQ(Setting("SUPERELEMENT"), "PANEL1");
    // A successful transfer leaves directory 2 current. The counts that follow rely on this, since
    // Records looks in the current directory.
    std::int32_t current = 0;
    database::GETDIR(current);
    EXPECT_EQ(current, 2);

    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    EXPECT_EQ(Records("MAT.NAM"), 1);
    EXPECT_EQ(Records("JNT.NAM"), counts.nodes);
    EXPECT_EQ(Records("MEM.NAM"), counts.elements);
    EXPECT_EQ(Records("POS.VAL"), 2);
    // The panel's UNITS record: lengths in mm (0.001), forces in N (1).
    EXPECT_FLOAT_EQ(fatigue::ApplicationUnitsState().third, 0.001f);
    EXPECT_FLOAT_EQ(fatigue::ApplicationUnitsState().fourth, 1.0f);

    // Directory 1 holds, after the common directory's own, the SUP record of the
    // superelement in directory 2.
    std::int32_t st = 0;
    // The SUP records are in the common directory, so it has to be selected before they are
    // counted and read.
    database::SETDIR(1, st);
    EXPECT_EQ(Records("SUP.NAM"), 2);
    std::int32_t table = 0, nam = 0, dds = 0, kind = 0;
    database::DSIDNM("SUP.NAM", table, nam, kind, st);
    database::DSIDNM("SUP.DDS", table, dds, kind, st);
    std::int32_t record = JNOADR;
    // Starting from JNOADR and stepping backwards gives the last record, which is the one the
    // transfer added and not the common directory's own.
    database::DSADAD(table, database::JALLPV, record);
    ASSERT_NE(record, JNOADR);
    // The seventh character is a blank, so a longer name such as PANEL10 would not pass.
    EXPECT_EQ(Text(table, record, nam, 16).substr(0, 7), "PANEL1 ");
    std::int32_t directory = 0;
    database::DSINT1(JGET, table, record, dds, directory);
    EXPECT_EQ(directory, 2);

    // A second transfer is refused.
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("A Superelement is already present in database."), std::string::npos);
}

TEST_F(FileTransfer, EveryTransferDropsTheElementGeometryKeptFromBefore) {
    // Successful and refused transfers alike: the kept extrapolation of an element type belongs
    // to the file and superelement it was built for.
    for (const int expected : {0, 1}) {
        // Set again in each pass because the command before cleared it. The first pass transfers;
        // the second finds the superelement present and is refused, so the expected statuses must
        // come in the order 0, 1.
        fatigue::ExtrapolationCache().valid = true;
        fatigue::ExtrapolationCache().type = 24;
        EXPECT_EQ(Command("Fil+Tra+Acc"), expected);
        EXPECT_FALSE(fatigue::ExtrapolationCache().valid);
    }
}

TEST_F(FileTransfer, TheExamplePanelGivesItsLoadCasesWaveDirectionsAndFrequencies) {
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    const interface_file::PanelParameters p;
    const interface_file::PanelCounts counts = interface_file::panel_counts(p);
    // The transcript of the transfer from the geometry on, line by line.
    const std::vector<std::string> expected = {
        "Transfer of Superelement Geometry Completed",
        "",
        "",
        "Your current superelement is......... : PANEL1",
        "Transferring Loadcases............... : Please wait",
        "Number of Loadcases Transferred...... : " + std::to_string(counts.cases),
        "",
        "Number of wave directions found ..... : " + std::to_string(p.directions),
        "Maximum number of wave directions ... : 36",
        "Number of wave frequencies found .... : " + std::to_string(p.frequencies),
        "Maximum number of wave frequencies .. : 360",
        "Fatigue check type is set to ........ : STOCHASTIC",
        "Your current loadset is.............. : NONE",
        "",
        "",
    };
    // Only the start is searched for. From there the lines are compared by position and in full,
    // so an extra, missing or reordered line fails the test.
    const std::size_t from = Find(expected[0]);
    ASSERT_NE(from, std::string::npos);
    // Has to stop the test on failure, because the loop indexes Shown() up to from +
    // expected.size() - 1.
    ASSERT_GE(Shown().size(), from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Shown()[from + i], expected[i]) << "line " << i;
    EXPECT_EQ(Setting("FATIGUE CHECK"), "STOCHASTIC");
    EXPECT_EQ(Setting("LOADSET"), "NONE");
    std::int32_t st = 0;
    // The transfer leaves directory 2 current, while the load cases, directions and loadset are
    // stored in directory 1.
    database::SETDIR(1, st);
    EXPECT_EQ(Records("RES.NAM"), counts.cases);
    EXPECT_EQ(Records("FWD.DIR"), p.directions);
    EXPECT_EQ(Records("LST.NAM"), 1);
    EXPECT_EQ(fatigue::TheApplicationState().waveFrequencies, p.frequencies);
}

TEST_F(FileTransfer, AFailedModelTransferLeavesTheModelAsBeforeAndARetryWorks) {
    g_positionsFail = true;
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("The superelement is not transferred; the model is as before the command."), std::string::npos);
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
    std::int32_t current = 0;
    // Unlike a success, a failed transfer leaves directory 1 current, so the SUP count below needs
    // no SETDIR.
    database::GETDIR(current);
    EXPECT_EQ(current, 1);
    // Only the common directory's own SUP record.
    EXPECT_EQ(Records("SUP.NAM"), 1);

    // The directory was released: the same command now creates it anew.
    g_positionsFail = false;
    Shown().clear();
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    EXPECT_EQ(Setting("SUPERELEMENT"), "PANEL1");
    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    // Counted in directory 2, which the successful retry has made current. Full counts show that
    // nothing of the failed try was added twice.
    EXPECT_EQ(Records("MEM.NAM"), counts.elements);
    EXPECT_EQ(Records("POS.VAL"), 2);
}

TEST_F(FileTransfer, WithoutTheCheckPositionRoutineTheTransferFailsCleanly) {
    UpperFolderEntries upper = UpperEntries();
    // Changes one entry in a local copy of the table and starts the services again with it, so the
    // null routine is met when the command runs and not during set-up.
    upper.GNPOSD = nullptr;
    KalbroStartServices(upper);
    // The installed services are copied, one entry is replaced by the message sink and the whole
    // is installed again; the other entries keep their values.
    support::SupportServices s = support::Services();
    s.AIMSGS = &SinkAimsgs;
    support::InstallSupportServices(s);
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("The routine GNPOSD is not available in this version of the program."), std::string::npos);
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
}

// A superelement selection that fails otherwise than with "no such key" is reported with the
// routine and its status, and nothing is made.
void FailingCsel(int&, int& istat) { istat = 7301; }

TEST_F(FileTransfer, AFailedSuperelementSelectionIsReported) {
    auto& toolkit = environment::results_toolkit();
    // The toolkit is a shared object, so the entry is put back straight after the command and
    // before the first check. An assertion that returned early in between would leave the failing
    // routine in place for later tests.
    const auto saved = toolkit.CSEL73;
    toolkit.CSEL73 = &FailingCsel;
    const int status = Command("Fil+Tra+Acc");
    toolkit.CSEL73 = saved;
    EXPECT_EQ(status, 1);
    EXPECT_NE(Find("An error occured during the reading of Results File"), std::string::npos);
    bool named = false;
    // Routine and status must stand in the same line; two separate lines naming one each would not
    // count.
    for (const std::string& line : Shown())
        named = named || (line.find("CSEL73") != std::string::npos && line.find("7301") != std::string::npos);
    EXPECT_TRUE(named);
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
    EXPECT_EQ(Records("SUP.NAM"), 1);
}

}  // namespace
}  // namespace kalbro::application
