/*
 * Checks how the start-up fills the service tables through which the modules reach each other's
 * routines. One test resets the tables and expects the check to name the open entries; two others
 * call KalbroStartServices, once with a full set of upper routines and once with none, and then
 * compare entries or call through them. The last test runs the built program in a process of its
 * own. The tables are shared by the whole process, so the tests that look into them install what
 * they need first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "application/shell/selection/run_lists.h"
#include "common/program_run.h"
#include "database/database_services.h"
#include "files/dhs_services.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/model_directory.h"
#include "fatigue/check/check_services.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "interface_file/scratch_timing.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "interface_file/services.h"
#include "interface_file/toolkit.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::application {
namespace {

// The counters show that a call made through a service table arrived at the fake; the test that
// reads them sets them to 0 first.
int g_devlCalls = 0;
int g_segCalls = 0;

// Writes values the caller can recognise: a 7 in the first number, when there is room for one, and
// a count of 1.
void FakeDevl(std::string_view, std::span<char>, int, std::span<std::int32_t> numbers, std::int32_t,
              std::int32_t& count, std::int32_t& status) {
    ++g_devlCalls;
    if (!numbers.empty()) numbers[0] = 7;
    count = 1;
    status = 0;
}
// This fake and the simple ones after it mainly have to exist so that their entries are taken;
// those with a status report success.
void FakeInit(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) { status = 0; }
void FakeNdis(std::string_view, std::string_view, std::int32_t& status) { status = 0; }
void FakeExit() {}
void FakeLine3(float, float, float, std::int32_t) {}
void FakeCotind(std::int32_t) {}
void FakeMarker(std::int32_t) {}
std::int32_t FakeWgco(std::int32_t, std::int32_t c) { return c; }
// Answers its second argument, so a call for 2 segments returns 2, which differs from the -1 of
// the placeholder.
std::int32_t FakeSeg(std::int32_t, std::int32_t n, std::span<const float>, std::span<std::int32_t>) {
    ++g_segCalls;
    return n;
}

// One routine serves both RSDSUP and RSDTAB, which have the same signature.
void FakeTable(std::int32_t& status) { status = 0; }
void FakeKeys(std::int32_t, std::int32_t& status) { status = 0; }
void FakeTableDefinition(std::string_view, std::string_view, std::string_view, int& status) { status = 0; }

// The drawing table as the drawing module's entries install it: every slot taken.
environment::DrawingServices FullDrawing() {
    environment::DrawingServices d;
    // Entries with the same signature share one lambda through a chain of assignments. The lambdas
    // do nothing and leave their output arguments as they were.
    d.DWNDIS = d.DWIDIS = d.DWBDIS = [](std::string_view, std::string_view, std::int32_t&) {};
    d.DWKCUR = d.DWKDAT = [](std::int32_t) {};
    d.DWRSET = d.DWBDRW = d.DWEDIS = d.DWEDRW = d.DWDGRA = [](std::int32_t&) {};
    d.DWOGAD = [](std::string_view, std::string&) {};
    d.DWOASP = d.DWOATI = [](std::string_view, std::string_view, std::string&) {};
    d.DWOTIT = [](std::string_view, std::int32_t, std::string&) {};
    d.DWOPTX = [](std::string_view, std::int32_t&, std::span<std::string>) {};
    d.DWOTYP = [](std::string_view, std::string_view, std::int32_t, std::string&) {};
    d.DWSDAT = [](std::int32_t&, std::int32_t, std::span<const float>, std::int32_t&) {};
    d.DWSCRV = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::string_view, std::int32_t&,
                  std::int32_t&) {};
    d.DWOCUR = [](std::string_view, std::int32_t, std::string_view, std::int32_t&) {};
    d.DWSXYC = [](std::int32_t, std::span<const float>, std::span<const float>, std::string_view, std::string_view,
                  std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) {};
    return d;
}

void FakeVtfCommand(std::span<char>, int& status) { status = 0; }

// Hands over a fake for each upper routine the start-up would otherwise replace by a placeholder;
// the test using it expects the list of placeholders to be empty.
UpperFolderEntries FullUpper() {
    UpperFolderEntries u;
    u.DWDEVL = &FakeDevl;
    u.DWINIT = &FakeInit;
    u.DWNDIS = &FakeNdis;
    u.DWEXIT = &FakeExit;
    u.LINE3 = &FakeLine3;
    u.COTIND = &FakeCotind;
    u.MARKER = &FakeMarker;
    u.DWWGCO = &FakeWgco;
    u.GNMSEG = &FakeSeg;
    u.RSDSUP = &FakeTable;
    u.RSDTAB = &FakeTable;
    u.RSKEYS = &FakeKeys;
    u.GCCTBD = &FakeTableDefinition;
    u.KBDVTF = &FakeVtfCommand;
    u.KBMEXT = [](std::span<float, 6>, std::int32_t& status) { status = 0; };
    return u;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(StartServices, TheCheckSeesEntriesLeftToTheirFallbacks) {
    // Installing defaults and blank tables first makes the result independent of what an earlier
    // test in the same process has installed.
    database::InstallDatabaseServices(database::DatabaseServicesDefaults());
    files::InstallDhsServices(files::DhsServicesDefaults());
    fatigue::InstallGeometryServices(fatigue::GeometryServices{});
    environment::InstallModelDirectoryServices(environment::ModelDirectoryServices{});
    environment::InstallSpectralServices(environment::SpectralServices{});
    environment::InstallDrawingServices(environment::DrawingServices{});
    // The names join a table prefix and an entry, such as geo.KBCTRD for the geometry table. The
    // database and file tables hold their defaults here, and entries of theirs still have to be
    // reported: a fallback counts as empty.
    const std::vector<std::string> empty = EmptyServiceEntries();
    for (const char* name : {"db.XSTEST",           "db.XSGINT",
                             "db.AIRGCB",           "db.DWDEVL",
                             "fl.VQFOPT",           "fl.DHSHOOK",
                             "fl.TIRMAXD",          "fl.data_group_entries",
                             "fl.data_group_entry", "fl.print_level",
                             "geo.KBCTRD",          "geo.GNMSEG",
                             "geo.DWWGCO",          "env.SuperelementChanged",
                             "spc.WVFUNG",          "spc.WVFUNN",
                             "spc.WVSPRW",          "spc.WVHDST",
                             "spc.WVABSC",          "drw.DWNDIS",
                             "drw.DWDGRA"})
        EXPECT_TRUE(Contains(empty, name)) << name;
    // The table printer entries are the support library's routines by design.
    EXPECT_FALSE(Contains(empty, "db.PTDDEV"));
}

TEST(StartServices, NoEntryIsEmptyAfterStartUpAndTheUpperRoutinesAreUsed) {
    g_devlCalls = 0;
    g_segCalls = 0;
    // The drawing table goes in by its own call and before the start-up, so that the check below
    // finds its entries taken.
    environment::InstallDrawingServices(FullDrawing());
    EXPECT_EQ(KalbroStartServices(FullUpper()), 0);
    const std::vector<std::string> empty = EmptyServiceEntries();
    // The front element is read only when the expectation fails, that is when the list holds at
    // least one name; on success the empty list is not touched.
    EXPECT_TRUE(empty.empty()) << empty.front();
    EXPECT_TRUE(support::ServicesComplete(support::Services()));
    // Comparing addresses tells which routine is installed without running it; the later
    // comparisons in this test work the same way.
    EXPECT_EQ(support::Services().WINDUP, &interface_file::WINDUP);

    // The drawing module's catalogue is reached from the settings store's table.
    std::array<char, 20> name{};
    std::array<std::int32_t, 1> numbers{0};
    std::int32_t count = 0, status = -5;
    // The call goes through the database's table, not to the fake directly. The number changes
    // from 0 to 7 only if the start-up passed the upper entry on to that table.
    database::Services().DWDEVL("DISPLAY-DEFAULT", name, 20, numbers, 1, count, status);
    EXPECT_EQ(g_devlCalls, 1);
    EXPECT_EQ(numbers[0], 7);

    // The member segments of the geometry are the frame's.
    std::array<float, 2> pos{0.1f, 0.2f};
    std::array<std::int32_t, 2> seg{};
    EXPECT_EQ(fatigue::Services().GNMSEG(1, 2, pos, seg), 2);
    EXPECT_EQ(g_segCalls, 1);

    // The geometry's results-file routines are the application's own; nothing is a placeholder.
    EXPECT_TRUE(PlaceholderServiceEntries().empty());
    // A fatigue run deletes a failed run through the application's own run deletion.
    EXPECT_EQ(fatigue::TheCheckServices().KBDRUN, &KBDRUN);
    EXPECT_EQ(fatigue::Services().KBCTRD, &KBCTRD);
    EXPECT_EQ(fatigue::Services().KBSTMS, &KBSTMS);
    // A superelement made current drops the kept element geometry.
    EXPECT_EQ(environment::Services().SuperelementChanged, &fatigue::GeometryCacheReset);
    // The file layer reaches the toolkit's own routines.
    EXPECT_EQ(files::Services().TIRMAXD, &interface_file::TIRMAXD);
    // The environment commands reach the spectral engine's own routines.
    EXPECT_EQ(environment::SpectralServicesTable().WVFUNG, &fatigue::WVFUNG);
    EXPECT_EQ(environment::SpectralServicesTable().WVABSC, &fatigue::WVABSC);
}

// A set of upper entries with nothing filled in is no start-up failure: the status is 0 and no
// entry stays empty. The missing routines are listed by name, and calling one gives a failure
// answer instead of a jump through a null pointer.
TEST(StartServices, MissingUpperRoutinesGetPlaceholdersThatAnswerAFailure) {
    support::MSGINI(0, 5, 2);
    // The environment's drawing table is the drawing module's own, installed with its entries.
    environment::InstallDrawingServices(FullDrawing());
    EXPECT_EQ(KalbroStartServices(UpperFolderEntries{}), 0);
    EXPECT_TRUE(EmptyServiceEntries().empty());
    const std::vector<std::string>& placeholders = PlaceholderServiceEntries();
    // Ten of the entries that FullUpper fills are looked for; COTIND, MARKER, DWWGCO, GCCTBD and
    // KBDVTF are not asked about here.
    for (const char* n :
         {"DWDEVL", "DWINIT", "DWNDIS", "DWEXIT", "GNMSEG", "LINE3", "RSDSUP", "RSDTAB", "RSKEYS", "KBMEXT"})
        EXPECT_TRUE(Contains(placeholders, n)) << n;
    std::array<char, 20> name{};
    std::array<std::int32_t, 1> numbers{0};
    // The count starts at 3 and the status at 0, so the expected 0 and -99 can only come from the
    // placeholder.
    std::int32_t count = 3, status = 0;
    database::Services().DWDEVL("DISPLAY-LIST", name, 20, numbers, 1, count, status);
    EXPECT_EQ(status, -99);
    EXPECT_EQ(count, 0);
    // The length is given because the array is a fixed field of 20 characters that need not end
    // with a null; only the first 7 are compared.
    EXPECT_EQ(std::string(name.data(), 7), "UNKNOWN");
    std::array<float, 1> pos{0.5f};
    std::array<std::int32_t, 1> seg{};
    // For the same arguments FakeSeg would answer 1, so -1 shows that the placeholder is in the
    // entry.
    EXPECT_EQ(UpperEntries().GNMSEG(1, 1, pos, seg), -1);
    std::int32_t initStatus = 0;
    UpperEntries().DWINIT("KALBRO", "4.1-02", "QUELM PROG VERS DATE", 18, initStatus);
    EXPECT_EQ(initStatus, -1);
}

// The shipped program's start-up: every entry of every table it fills is the real routine; the
// program lists no stand-in.
TEST(StartServices, TheShippedProgramFillsEveryEntryWithItsRealRoutine) {
    program_test::RunFolder folder("standins");
    ::setenv("KALBRO_TEST_STAND_INS", "1", 1);
    // The program inherits the environment variable set just before. It is removed straight after
    // the run, ahead of the checks, so a failed check cannot leave it set for later tests.
    const program_test::ProgramResult run = program_test::RunProgram(folder.Path(), {});
    ::unsetenv("KALBRO_TEST_STAND_INS");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Any line on the standard output would fail the test, and comparing whole lists makes the
    // failure show the lines that were printed.
    EXPECT_EQ(program_test::Lines(run.out), std::vector<std::string>{}) << run.out;
}

}  // namespace
}  // namespace kalbro::application
