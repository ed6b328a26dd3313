// The superelement and loadset directory over a model database, with a recording stand-in for
// the interface-file toolkit: results files are "opened" when the file exists and is not empty.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/results_toolkit.h"
#include "environment/table_schemas.h"
#include "common/environment_test_support.h"
#include "support/text_handling.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using testing::Messages;

// ---- Recording toolkit -------------------------------------------------------------------
struct FakeToolkit {
    std::set<int> opened;                // file numbers opened
    std::vector<std::string> openPaths;  // prefix + name + extension of every open
    int input = 0, output = 0;
    std::set<int> selectable{0};  // references CSEL73 accepts
    // Stays at -1 until CSEL73 accepts a reference, so a test can tell "nothing selected" from the
    // selection of reference 0.
    int selected = -1;
    std::map<int, std::vector<float>> hierarch;  // HIERARCH records by reference
    // The answer to a GRES73 request for IDENT, whatever key is passed.
    std::vector<float> ident{3.0f, 0.0f, 1.0f};
    // Routes by reference; a reference without an entry makes VQFHIE fail with status 5, while an
    // empty route is a valid answer.
    std::map<int, std::vector<int>> routes;
    // Any value but 0 makes GSEL73 fail with that very status.
    int gselStatus = 0;
    // Tells a test which of the two open entries was called, since both record their paths in the
    // same list.
    bool openedAnyKind = false;
};
FakeToolkit& Fake() {
    static FakeToolkit fake;
    return fake;
}

// The path is recorded before any check, so refused opens are counted too. Only a successful open
// adds the number to the opened files and makes it the input file.
void FakeOpen(int ifile, std::string_view prefix, std::string_view name, std::string_view ext, std::string& status) {
    const std::string path = std::string(prefix) + std::string(name) + std::string(ext);
    Fake().openPaths.push_back(path);
    // Numbers 1 to 10 are valid; a test with file number 11 relies on this to get "ERROR" although
    // its file exists.
    if (ifile < 1 || ifile > 10) {
        status = "ERROR";
        return;
    }
    std::error_code ec;
    // Has to come before the size check: for a missing file file_size returns a large value, not
    // 0, and the open would pass as "RESULTS".
    if (!std::filesystem::exists(path, ec)) {
        status = "ERROR";
        return;
    }
    if (std::filesystem::file_size(path, ec) == 0) {
        status = "EMPTY";
        return;
    }
    Fake().opened.insert(ifile);
    Fake().input = ifile;
    status = "RESULTS";
}
void FakeOpenAnyKind(int ifile, std::string_view prefix, std::string_view name, std::string_view ext,
                     std::string& status) {
    Fake().openedAnyKind = true;
    FakeOpen(ifile, prefix, name, ext, status);
}
// A status forced by the test wins over the other checks. Otherwise the input file must have been
// opened before and both kinds must be "TIRMAX", or the status is 7. The file numbers change only
// on success.
void FakeGsel(int& iunit, std::string_view ikind, int& ounit, std::string_view okind, int, int& istat) {
    istat = Fake().gselStatus;
    if (istat == 0 && (!Fake().opened.count(iunit) || ikind != "TIRMAX" || okind != "TIRMAX")) istat = 7;
    if (istat == 0) {
        Fake().input = iunit;
        Fake().output = ounit;
    }
}
// A refused reference leaves the earlier selection in place.
void FakeCsel(int& iref, int& istat) {
    istat = Fake().selectable.count(iref) ? 0 : 1;
    if (istat == 0) Fake().selected = iref;
}
// The first key is the reference and is read for every record name, so the keys must not be empty.
// The count returned is what was copied, at most maxWords, and not the full length of the record.
void FakeGres(std::string_view name, int& words, std::span<const int> keys, int, std::span<float> buffer, int maxWords,
              int& istat) {
    const std::vector<float>* record = nullptr;
    if (name == "IDENT") record = &Fake().ident;
    auto it = Fake().hierarch.find(keys[0]);
    if (name == "HIERARCH" && it != Fake().hierarch.end()) record = &it->second;
    if (record == nullptr) {
        istat = 3;
        words = 0;
        return;
    }
    words = std::min<int>(static_cast<int>(record->size()), maxWords);
    std::copy(record->begin(), record->begin() + words, buffer.begin());
    istat = 0;
}
// The count is the full length of the route, but no more entries are written than the caller's
// span holds. A caller must therefore compare the count with its own room before it uses the
// route.
void FakeVqfhie(int iref, int, int, std::span<int> route, int& count, int& istat) {
    auto it = Fake().routes.find(iref);
    if (it == Fake().routes.end()) {
        istat = 5;
        return;
    }
    count = static_cast<int>(it->second.size());
    for (int i = 0; i < count && i < static_cast<int>(route.size()); ++i) route[i] = it->second[i];
    istat = 0;
}

// Clears the shared state as well as the toolkit entries, so a test that calls it again after
// SetUp loses what SetUp added. OpenAnyKind stays unset unless asked for, and the opens then go
// through OPEN73.
void InstallFake(bool anyKind = false) {
    Fake() = FakeToolkit{};
    ResultsToolkit& t = results_toolkit();
    t = ResultsToolkit{};
    t.OPEN73 = &FakeOpen;
    if (anyKind) t.OpenAnyKind = &FakeOpenAnyKind;
    t.GSEL73 = &FakeGsel;
    t.CSEL73 = &FakeCsel;
    t.GRES73 = &FakeGres;
    t.VQFHIE = &FakeVqfhie;
}

// Returns the field number of a name such as "SUP.NAM" and, when asked, the number of its table.
// The status is not passed on.
std::int32_t Field(const char* name, std::int32_t* table = nullptr) {
    std::int32_t t = 0, f = 0, k = 0, st = -1;
    DSIDNM(name, t, f, k, st);
    if (table != nullptr) *table = t;
    return f;
}

std::int32_t CurrentDirectory() {
    std::int32_t d = 0;
    GETDIR(d);
    return d;
}

// Trailing blanks are cut, so a blank setting comes back as "".
std::string Setting(const char* key) {
    std::array<char, 80> text{};
    DAGETC(key, text);
    return std::string(support::TrimBlankRight(std::string_view(text.data(), text.size())));
}

// A model with superelement directory 2, its SUP record and the settings of a current
// superelement.
class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFake();
        testing::CreateModel("D.MOD", {true, false});
        // Made before the SUP record below, which refers to directory 2 by number.
        testing::CreateSuperelementDirectory(2);
        std::int32_t st = -1;
        // The numbers are type 1, index 0, hierarchy reference 5, directory 2 and results file 1,
        // as SupAndLstRecordsReadBack reads them back.
        SUPADD("SE1", 1, 0, "First superelement", 5, 2, "  Uknown  ", 1, st);
        ASSERT_EQ(st, 0);
        DACHTC("SUPERELEMENT", "SE1");
        Fake().selectable.insert(5);
        // Drops anything reported during the set-up, so that a test can demand an empty message
        // list.
        Messages::Clear();
    }
    void TearDown() override {
        testing::CloseModel();
        ResetResultsToolkit();
    }
    testing::TempDir dir;
};

TEST_F(DirectoryTest, SuperelementDirectoryHoldsItsTables) {
    std::int32_t st = 0;
    SETDIR(2, st);
    for (const char* table : {"MAT", "JNT", "POS"}) {
        std::int32_t t = 0, f = 0, k = 0, s = -1;
        DSIDNM(table, t, f, k, s);
        EXPECT_EQ(s, 0) << table;
    }
    const auto lines = testing::DefinitionLines({"MAT", "JNT", "POS"});
    ASSERT_EQ(lines.size(), 3u + 8u + 12u + 7u);
    EXPECT_EQ(lines[0], "TABLE MAT Material table name is MAT");
    EXPECT_EQ(lines[9], "TABLE JNT Joint table name is JNT");
    EXPECT_EQ(lines[22], "TABLE POS Position table name is POS");
    EXPECT_EQ(lines[24], "POS.TXT JCAVF -2 16 -2 -2 Position text array. (JCAVF)");
    SETDIR(1, st);
    // The common directory has none of them.
    EXPECT_TRUE(testing::DefinitionLines({"MAT", "JNT", "POS"}).empty());
}

TEST_F(DirectoryTest, SupAndLstRecordsReadBack) {
    std::int32_t sup = 0;
    const std::int32_t nam = Field("SUP.NAM", &sup), typ = Field("SUP.TYP"), idx = Field("SUP.IDX"),
                       txt = Field("SUP.TXT"), hie = Field("SUP.HIE"), dds = Field("SUP.DDS"), dat = Field("SUP.DAT"),
                       rif = Field("SUP.RIF");
    // Starts as JNOADR, so that a search that finds nothing cannot pass for a hit.
    std::int32_t position = 0, record = JNOADR;
    // Names are looked up at their full width, so the key is padded to 16 characters.
    DSKEYC(sup, nam, support::PadBlank("SE1", 16), position, record);
    ASSERT_NE(record, JNOADR);
    std::int32_t v = 0;
    DSINT1(JGET, sup, record, typ, v);
    EXPECT_EQ(v, 1);
    DSINT1(JGET, sup, record, idx, v);
    EXPECT_EQ(v, 0);
    DSINT1(JGET, sup, record, hie, v);
    EXPECT_EQ(v, 5);
    DSINT1(JGET, sup, record, dds, v);
    EXPECT_EQ(v, 2);
    DSINT1(JGET, sup, record, rif, v);
    EXPECT_EQ(v, 1);
    std::string text(72, ' ');
    std::int32_t len = 72;
    DSCHR1(JGET, sup, record, txt, text, len);
    EXPECT_EQ(support::TrimBlankRight(text), "First superelement");
    DSCHR1(JGET, sup, record, dat, text, len);
    // Only the blanks at the end are cut; the two at the start belong to the stored text.
    EXPECT_EQ(support::TrimBlankRight(text), "  Uknown");

    const std::array<std::int32_t, 3> cases{801, 809, 817};
    std::int32_t st = -1;
    // The numbers are type 2, component 1 and three load cases. The use mark is not passed, and
    // the checks below expect it to start at 0.
    LSTADD(support::PadBlank("LS1", 16), support::PadBlank("Loadset one", 72), 2, 1, 3, cases, st);
    ASSERT_EQ(st, 0);
    std::int32_t lst = 0;
    const std::int32_t lnam = Field("LST.NAM", &lst), ltxt = Field("LST.TXT"), ltyp = Field("LST.TYP"),
                       lcmp = Field("LST.CMP"), lrec = Field("LST.REC"), luse = Field("LST.USE"),
                       luts = Field("LST.UTS");
    DSKEYC(lst, lnam, support::PadBlank("LS1", 16), position, record);
    ASSERT_NE(record, JNOADR);
    DSCHR1(JGET, lst, record, ltxt, text, len);
    EXPECT_EQ(support::TrimBlankRight(text), "Loadset one");
    DSINT1(JGET, lst, record, ltyp, v);
    EXPECT_EQ(v, 2);
    DSINT1(JGET, lst, record, lcmp, v);
    EXPECT_EQ(v, 1);
    DSINT1(JGET, lst, record, luse, v);
    EXPECT_EQ(v, 0);
    // The previous read left v at 0, the value wanted here; with 9 in it, a read that writes
    // nothing is noticed.
    v = 9;
    DSINT1(JGET, lst, record, luts, v);
    EXPECT_EQ(v, 0);
    std::array<std::int32_t, 3> back{};
    std::int32_t n = 3;
    DEDYIA(JGET, lst, record, lrec, 1, n, back);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(back, cases);
}

TEST_F(DirectoryTest, SetAndGetTheSuperelementDirectory) {
    // Blanked so that the checks after GET can show that it does not make SE1 the current
    // superelement.
    DACHTC("SUPERELEMENT", " ");
    std::int32_t directory = 0, st = -1;
    SUPDIR("GET", "SE1", directory, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(directory, 2);
    EXPECT_EQ(CurrentDirectory(), 1);
    EXPECT_EQ(Setting("SUPERELEMENT"), "");
    SUPDIR("SET", "SE1", directory, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(CurrentDirectory(), 2);
    EXPECT_EQ(Setting("SUPERELEMENT"), "SE1");
    // GET leaves the caller's directory current, whichever it is.
    SUPDIR("GET", "SE1", directory, st);
    EXPECT_EQ(CurrentDirectory(), 2);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(DirectoryTest, UnknownSuperelementName) {
    // The odd start value shows that a failed lookup does not touch the caller's directory number.
    std::int32_t directory = -7, st = 0;
    // Directory 2 is made current first; a failure that fell back to the common directory 1 would
    // go unseen if the test started there.
    SETDIR(2, st);
    SUPDIR("SET", "NOSUCH", directory, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(directory, -7);
    EXPECT_EQ(CurrentDirectory(), 2);
    const std::vector<std::string> want = {"* I Cannot Find Superelement NOSUCH",
                                           "* Please try again!. If in doubt to the superelements",
                                           "* stored in your database, use : PRINT SUPERELEMENTS"};
    ASSERT_EQ(Messages::Lines().size(), 3u) << Messages::Text();
    // The leading "* " is cut from the wanted text, so the check does not depend on how the
    // message is framed.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(Messages::Lines()[i].find(want[i].substr(2)), std::string::npos);
}

TEST_F(DirectoryTest, CurrentSuperelementSelection) {
    std::int32_t reference = -1, st = -1;
    // A blank name stands for the superelement in the settings, SE1 from SetUp, whose reference is
    // 5.
    SUPCUR(" ", reference, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(reference, 5);
    EXPECT_EQ(Fake().selected, 5);
    SUPCUR("NOSUCH", reference, st);
    EXPECT_EQ(st, 1);
    // SE1 is still in the model, but its reference is now refused by CSEL73. This gives the same
    // status 1 as an unknown name. Neither case prints a message; GCSELR reports the failure
    // itself.
    Fake().selectable.erase(5);
    SUPCUR("SE1", reference, st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    EXPECT_EQ(CurrentDirectory(), 1);
}

// A plain global, because the hook installed below is a lambda without captures.
int g_superelementChanges = 0;

TEST_F(DirectoryTest, OnlySetTellsTheHigherFoldersOfTheNewSuperelement) {
    ModelDirectoryServices services;
    services.SuperelementChanged = [] { ++g_superelementChanges; };
    // Replaces the services for the whole program, so the last line of the test has to put the
    // usual ones back for the tests that follow.
    InstallModelDirectoryServices(services);
    g_superelementChanges = 0;
    std::int32_t directory = 0, st = -1;
    SUPDIR("GET", "SE1", directory, st);
    EXPECT_EQ(g_superelementChanges, 0);
    SUPDIR("SET", "NOSUCH", directory, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(g_superelementChanges, 0);
    SUPDIR("SET", "SE1", directory, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(g_superelementChanges, 1);
    testing::InstallTestModelDirectoryServices();
}

using DirectoryDeathTest = DirectoryTest;

TEST_F(DirectoryDeathTest, AnEmptySuperelementChangedEntryIsASystemErrorNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto emptyEntry = [] {
        // EXPECT_EXIT matches against the standard error of the child, so the messages have to be
        // sent there.
        Messages::ToStderr();
        // This runs in the child process only; the services of the parent stay as they are.
        InstallModelDirectoryServices(ModelDirectoryServices{});
        std::int32_t directory = 0, st = 0;
        SUPDIR("SET", "SE1", directory, st);
    };
    EXPECT_EXIT(emptyEntry(), ::testing::ExitedWithCode(1),
                "SYSTEM ERROR IN ROUTINE: *SUPDIR(.|\n)*the model directory service SuperelementChanged *is not");
}

TEST_F(DirectoryDeathTest, BadActionIsASystemError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto badAction = [] {
        Messages::ToStderr();
        std::int32_t directory = 0, st = 0;
        SUPDIR("PUT", "SE1", directory, st);
    };
    EXPECT_EXIT(badAction(), ::testing::ExitedWithCode(1),
                "Programming error. Sorry!\n.*Routine SUPDIR with a PUT argument.\n.*Program deliberetly crashed for "
                "traceback\n.*Please contact your QUELM representative\n(.|\n)*SYSTEM ERROR IN ROUTINE: *SUPDIR");
}

// ---- Loadset check -----------------------------------------------------------------------
class LoadsetTest : public DirectoryTest {
protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        // Ends in a slash because prefix, name and extension are joined with nothing between them.
        prefix = dir.Path().string() + "/";
        std::ofstream(prefix + "R1.VQN") << "results";
    }
    // A RIF record, a RES record of its file and a loadset of that load case.
    std::int32_t AddLoadset(const std::string& name, std::int32_t index, bool withLst = true, bool withCase = true) {
        // The check goes from the loadset to a results file by links: LST.REC holds the RES
        // record, RES.RIF holds the index, and the RIF record with the same RIF.IDX gives prefix
        // and name. All three records made here must agree on these values.
        std::int32_t rif = 0;
        const std::int32_t ridx = Field("RIF.IDX", &rif), rlsn = Field("RIF.LSN"), rprf = Field("RIF.PRF"),
                           rnam = Field("RIF.NAM"), rdat = Field("RIF.DAT");
        std::int32_t record = JNOADR, st = 0;
        DSRECN(rif, record, st);
        DSINT1(JPUT, rif, record, ridx, index);
        std::string text = support::PadBlank(name, 16);
        // The length goes with the width of each field: 16 for the loadset name, 80 for prefix and
        // file name, 72 for the date text.
        std::int32_t len = 16;
        DSCHR1(JPUT, rif, record, rlsn, text, len);
        text = support::PadBlank(prefix, 80);
        len = 80;
        DSCHR1(JPUT, rif, record, rprf, text, len);
        text = support::PadBlank("R1", 80);
        DSCHR1(JPUT, rif, record, rnam, text, len);
        text = support::PadBlank("  Uknown  ", 72);
        len = 72;
        DSCHR1(JPUT, rif, record, rdat, text, len);
        std::int32_t res = 0;
        const std::int32_t cnam = Field("RES.NAM", &res), crif = Field("RES.RIF");
        std::int32_t lc = JNOADR;
        // RES holds arrays sized at creation, so its records are made with their capacities.
        const std::array<std::int32_t, 3> sizes{1, 1, 1};
        const std::array<std::int32_t, 3> arrays{Field("RES.ATR"), Field("RES.IDR"), Field("RES.REF")};
        DEDYRV(res, 3, sizes, arrays, lc, st);
        text = support::PadBlank("LC" + name, 8);
        len = 8;
        DSCHR1(JPUT, res, lc, cnam, text, len);
        DSINT1(JPUT, res, lc, crif, index);
        if (withLst) {
            const std::array<std::int32_t, 1> cases{lc};
            // Without a case the count passed is 0, so the loadset is stored without load cases
            // although the array has one entry.
            LSTADD(support::PadBlank(name, 16), support::PadBlank(" ", 72), 1, 0, withCase ? 1 : 0, cases, st);
        }
        // Handed back so that a test can delete the load case while the loadset still refers to
        // it.
        return lc;
    }
    // Gives 0 for a usable loadset, 1 for one marked unusable and -1 when there is no such
    // loadset.
    std::int32_t Use(const std::string& name) {
        std::int32_t lst = 0;
        const std::int32_t nam = Field("LST.NAM", &lst), use = Field("LST.USE");
        std::int32_t position = 0, record = JNOADR, v = -1;
        DSKEYC(lst, nam, support::PadBlank(name, 16), position, record);
        if (record == JNOADR) return -1;
        DSINT1(JGET, lst, record, use, v);
        return v;
    }
    // Runs the check with directory 2 current and checks that it is current again afterwards.
    std::string Check(const std::string& name, std::int32_t& status) {
        std::int32_t st = 0;
        SETDIR(2, st);
        Messages::Clear();
        std::string text = support::PadBlank(name, 16);
        // GCSELR changes the text in place: a loadset that cannot be used comes back as "** None
        // **".
        GCSELR(text, status);
        EXPECT_EQ(CurrentDirectory(), 2);
        // Back to the common directory, where the tables used by AddLoadset and Use are found.
        SETDIR(1, st);
        return std::string(support::TrimBlankRight(text));
    }
    // Eight lines, two of them blank; other tests check only this number.
    std::vector<std::string> UnusableBlock(const std::string& name) const {
        return {"** I Cannot Find Results File associated with Loadset " + name,
                "** The Results File details are as follows:",
                "** Prefix  : " + prefix,
                "** Name    : R1",
                "** Created :   Uknown",
                "",
                "IMPORTANT : You cannot use Loadset " + name,
                ""};
    }
    std::string prefix;
};

// Message lines without the frame characters at their starts.
std::vector<std::string> Stripped() {
    std::vector<std::string> out;
    for (std::string line : Messages::Lines()) out.push_back(line);
    return out;
}

TEST_F(LoadsetTest, NoResultsFileNothingToDo) {
    std::int32_t status = -1;
    EXPECT_EQ(Check(" ", status), "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Messages::Lines().empty());
    EXPECT_TRUE(Fake().openPaths.empty());
}

// With the file present, the loadset keeps its name, file number 1 becomes both input and output,
// and the current superelement, reference 5, is selected in it. The file is opened only once.
TEST_F(LoadsetTest, PresentFileBecomesCurrent) {
    AddLoadset("LS1", 1);
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS1", status), "LS1");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    EXPECT_EQ(Use("LS1"), 0);
    ASSERT_EQ(Fake().openPaths.size(), 1u);
    EXPECT_EQ(Fake().openPaths[0], prefix + "R1.VQN");
    EXPECT_EQ(Fake().input, 1);
    EXPECT_EQ(Fake().output, 1);
    EXPECT_EQ(Fake().selected, 5);
}

TEST_F(LoadsetTest, DeletedOrEmptyFileMakesTheLoadsetUnusable) {
    AddLoadset("LS1", 1);
    for (bool empty : {false, true}) {
        std::filesystem::remove(prefix + "R1.VQN");
        // Creates the file with nothing in it, the second way for it to be unusable. In this pass
        // the loadset is already marked from the first one and must be reported again all the
        // same.
        if (empty) std::ofstream(prefix + "R1.VQN").flush();
        std::int32_t status = -1;
        EXPECT_EQ(Check("LS1", status), "** None **");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Use("LS1"), 1);
        const auto lines = Stripped();
        const auto want = UnusableBlock("LS1");
        ASSERT_EQ(lines.size(), want.size()) << Messages::Text();
        for (std::size_t i = 0; i < want.size(); ++i) {
            // Lines that begin with "** " lose these three characters before the search: rfind
            // gives 1 for them, and npos for the others, which are searched for whole.
            EXPECT_NE(lines[i].find(want[i].substr(want[i].rfind("* ") == 1 ? 3 : 0)), std::string::npos) << lines[i];
        }
    }
    // The file is back: usable again at the next check.
    std::ofstream(prefix + "R1.VQN") << "results";
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS1", status), "LS1");
    // The mark is worked out anew at each check, so it is not permanent.
    EXPECT_EQ(Use("LS1"), 0);
}

TEST_F(LoadsetTest, FileNumberOutOfRangeIsAnError) {
    AddLoadset("LS1", 11);
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS1", status), "** None **");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Use("LS1"), 1);
    EXPECT_EQ(Messages::Lines().size(), 8u) << Messages::Text();
}

TEST_F(LoadsetTest, ResultsFileWithoutLoadsetIsProbedAndReported) {
    AddLoadset("ORPHAN", 2, false);
    std::filesystem::remove(prefix + "R1.VQN");
    std::int32_t status = -1;
    // No loadset is asked for, and still the file of each RIF record is probed. The loadset name
    // in the report can only come from RIF.LSN, as there is no LST record.
    EXPECT_EQ(Check(" ", status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Fake().openPaths.size(), 1u);
    EXPECT_EQ(Messages::Lines().size(), 8u) << Messages::Text();
    EXPECT_EQ(Use("ORPHAN"), -1);
}

TEST_F(LoadsetTest, UnknownLoadsetName) {
    AddLoadset("LS1", 1);
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS9", status), "** None **");
    // An unknown name is reported in the messages and by "** None **", not by the status.
    EXPECT_EQ(status, 0);
    ASSERT_EQ(Messages::Lines().size(), 3u) << Messages::Text();
    EXPECT_NE(Messages::Lines()[0].find("I cannot Find Loadset LS9"), std::string::npos);
    EXPECT_NE(Messages::Lines()[1].find("Your database is corrupted. You are advised to re-create"), std::string::npos);
    EXPECT_NE(Messages::Lines()[2].find("your database just to be on the safe side"), std::string::npos);
}

TEST_F(LoadsetTest, SuperelementNotInTheFile) {
    AddLoadset("LS1", 1);
    Fake().selectable.erase(5);
    std::int32_t status = -1;
    // The file was opened, so the loadset keeps its name; the failure to select the superelement
    // shows in the status, unlike a missing file, which gives "** None **" with status 0.
    EXPECT_EQ(Check("LS1", status), "LS1");
    EXPECT_EQ(status, 1);
    const std::vector<std::string> want = {"An error occured during The Loadset setting",
                                           "Routine GCSELR, Call to SUPCUR, Status =     1",
                                           "Please contact your QUELM representative"};
    EXPECT_EQ(Messages::Lines(), want);
}

TEST_F(LoadsetTest, FileSelectionFails) {
    AddLoadset("LS1", 1);
    // The forced 42 appears in the message, while the caller gets the plain status 1.
    Fake().gselStatus = 42;
    std::int32_t status = -1;
    Check("LS1", status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(Messages::Lines().size(), 3u);
    EXPECT_EQ(Messages::Lines()[1], "Routine GCSELR, Call to GSEL73, Status =    42");
}

TEST_F(LoadsetTest, LoadsetWithoutLoadCases) {
    AddLoadset("LS1", 1, true, false);
    std::int32_t status = -1;
    // A loadset without load cases has no link to a results file, so it cannot be used; this is
    // not reported as an error.
    EXPECT_EQ(Check("LS1", status), "** None **");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

TEST_F(LoadsetTest, FirstLoadCaseNoLiveRecord) {
    const std::int32_t lc = AddLoadset("LS1", 1);
    std::int32_t res = 0;
    // Called only for the table number that the delete needs.
    Field("RES.NAM", &res);
    // LST.REC still names this record, so the check has to notice that it is no longer live before
    // following it to a file.
    DEDYRD(res, lc);
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS1", status), "** None **");
    EXPECT_EQ(status, 0);
}

TEST_F(LoadsetTest, ProbeUsesTheRecordedExtension) {
    InstallFake(true);
    // InstallFake has just cleared the state, and with it the reference that SetUp made
    // selectable.
    Fake().selectable.insert(5);
    AddLoadset("LS1", 1);
    std::filesystem::rename(prefix + "R1.VQN", prefix + "R1.VQU");
    DACHTC("FIL RIF EXT ", ".VQU");
    std::int32_t status = -1;
    EXPECT_EQ(Check("LS1", status), "LS1");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Fake().openedAnyKind);
    // The extension comes from the setting, and the open goes through OpenAnyKind because that
    // entry is installed here.
    EXPECT_EQ(Fake().openPaths.back(), prefix + "R1.VQU");
    // A blank setting probes ".VQN", which is not there.
    DACHTC("FIL RIF EXT ", " ");
    EXPECT_EQ(Check("LS1", status), "** None **");
    EXPECT_EQ(Fake().openPaths.back(), prefix + "R1.VQN");
    EXPECT_EQ(Use("LS1"), 1);
}

// ---- Superelement list and print -----------------------------------------------------------
struct List {
    std::array<std::int32_t, 12> keys{}, types{}, indexes{}, refs{};
    // Filled with '#' so that a test can see which 72-character slots were written.
    std::string routes = std::string(12 * 72, '#');
    std::string Route(int i) const { return routes.substr(static_cast<std::size_t>(i) * 72, 72); }
};

std::vector<std::string> Framed(const std::vector<std::string>& entries) {
    std::vector<std::string> out = {"",
                                    "---------------------------------------------------------------",
                                    "|         THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS     |",
                                    "--------------------------------------------------------------|",
                                    "|    S U P E R E L E M E N T                       | F I L E  |",
                                    "|-------------------------------------------------------------|",
                                    "|  Key   Type  Index  Text/Route                   |  Ref-Id  |",
                                    "|-------------------------------------------------------------|"};
    out.insert(out.end(), entries.begin(), entries.end());
    out.push_back("---------------------------------------------------------------");
    out.push_back("");
    return out;
}

TEST_F(DirectoryTest, FileWithoutHierarchy) {
    List l;
    std::int32_t count = 0, status = -1;
    // A count of 0 with no references stands for a file without a hierarchy, which still gives one
    // entry, with file reference 0.
    SUPLST(count, {}, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(l.keys[0], 1);
    EXPECT_EQ(l.types[0], 1);
    EXPECT_EQ(l.indexes[0], 0);
    EXPECT_EQ(l.refs[0], 0);
    EXPECT_EQ(support::TrimBlankRight(l.Route(0)), "First level superelement");
    // The second slot must be untouched when only one entry is listed.
    EXPECT_EQ(l.routes[72], '#');
    Messages::Clear();
    SUPPRI(count, l.types, l.indexes, l.refs, l.routes, 72);
    // Index 0 is printed as "N/A".
    EXPECT_EQ(Messages::Lines(), Framed({"|    1      1   N/A   First level superelement     |     0    |"}));
}

TEST_F(DirectoryTest, ThreeLevelHierarchy) {
    // Top level 1 with subelements 2 and 3; 4 under 3. Reference 4 cannot be selected.
    Fake().selectable = {0, 1, 2, 3};
    // Counting from 0, word 2 of each record comes back as the type and word 3 as the index:
    // reference 4 is listed with type 3 and index 1.
    Fake().hierarch = {
        {1, {7, 0, 1, 0, 0, 0, 0}}, {2, {7, 0, 2, 1, 0, 0, 1}}, {3, {7, 0, 2, 2, 0, 0, 1}}, {4, {7, 0, 3, 1, 0, 0, 3}}};
    Fake().routes = {{1, {}}, {2, {1}}, {3, {2}}, {4, {2, 1}}};
    const std::array<std::int32_t, 4> references{1, 2, 3, 4};
    List l;
    std::int32_t count = 4, status = -1;
    SUPLST(count, references, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(support::TrimBlankRight(l.Route(0)), "+");
    EXPECT_EQ(support::TrimBlankRight(l.Route(1)), "+ 1");
    EXPECT_EQ(support::TrimBlankRight(l.Route(2)), "+ 2");
    // The sign tells whether the reference can be selected: "+" for 1 to 3 and "-" for 4. The
    // route follows with three characters for each level.
    EXPECT_EQ(support::TrimBlankRight(l.Route(3)), "- 2  1");
    // Listing tries the references one after the other, so the selection has to be put back at the
    // end.
    EXPECT_EQ(Fake().selected, 0);  // the top level is selected again
    Messages::Clear();
    SUPPRI(count, l.types, l.indexes, l.refs, l.routes, 72);
    EXPECT_EQ(Messages::Lines(), Framed({"|    1      1   N/A   +                            |     1    |",
                                         "|    2      2     1   + 1                          |     2    |",
                                         "|    3      2     2   + 2                          |     3    |",
                                         "|    4      3     1   - 2  1                       |     4    |"}));
}

TEST_F(DirectoryTest, TenLevelRouteFillsTheFieldWithAsterisks) {
    Fake().selectable = {0, 9};
    Fake().hierarch = {{9, {7, 0, 4, 3, 0, 0, 8}}};
    Fake().routes = {{9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    const std::array<std::int32_t, 1> references{9};
    List l;
    std::int32_t count = 1, status = -1;
    SUPLST(count, references, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
    EXPECT_EQ(status, 0);
    // The sign and ten levels take 30 characters, which fit the 72 of the list but not the column
    // of the printed table, so the print shows asterisks while the list keeps the route.
    EXPECT_EQ(support::TrimBlankRight(l.Route(0)), "+ 1  2  3  4  5  6  7  8  9 10");
    Messages::Clear();
    SUPPRI(count, l.types, l.indexes, l.refs, l.routes, 72);
    ASSERT_EQ(Messages::Lines().size(), 11u);
    EXPECT_EQ(Messages::Lines()[8], "|    1      4     3   **************************** |     9    |");
}

TEST_F(DirectoryTest, DamagedHierarchyWordStopsTheList) {
    Fake().hierarch = {{1, {7, 0, 1, 0, 0, 0, 0}}, {2, {7, 0, 1e30f, 1, 0, 0, 1}}};
    Fake().routes = {{1, {}}, {2, {1}}};
    // None of these has a 32-bit integer value: 1e30 and 3e9 lie above 2147483647 and the other is
    // not a number. Converting them would be undefined in C++, so the word must be checked first.
    for (float bad : {1e30f, std::nanf(""), 3e9f}) {
        Fake().hierarch[2][2] = bad;
        const std::array<std::int32_t, 2> references{1, 2};
        List l;
        std::int32_t count = 2, status = 0;
        Messages::Clear();
        SUPLST(count, references, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
        EXPECT_NE(status, 0);
        // The entry of reference 1 was complete before the bad record was met, and it is kept.
        EXPECT_EQ(count, 1);
        ASSERT_EQ(Messages::Lines().size(), 3u);
        EXPECT_EQ(Messages::Lines()[0], "An error occured during the reading of Results File");
        // The comparison stops before the status number, which the test leaves open.
        EXPECT_EQ(Messages::Lines()[1].substr(0, 31), "Routine SUPLST, Call to GRES73,");
        EXPECT_EQ(Messages::Lines()[2], "Please contact your local QUELM representative");
    }
}

TEST_F(DirectoryTest, FailingRouteAndTooLongRoute) {
    Fake().hierarch = {{2, {7, 0, 1, 1, 0, 0, 1}}};
    const std::array<std::int32_t, 1> references{2};
    List l;
    std::int32_t count = 1, status = 0;
    SUPLST(count, references, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
    // No route is set for reference 2, so VQFHIE fails with 5, and SUPLST passes that status on
    // unchanged.
    EXPECT_EQ(status, 5);
    EXPECT_EQ(Messages::Lines()[1], "Routine SUPLST, Call to VQFHIE, Status =     5");
    // VQFHIE itself succeeds this time and reports 51 levels; the list must refuse a route of that
    // length and add no entry for it.
    Fake().routes[2] = std::vector<int>(51, 1);
    // The count goes in as the number of references and comes out as the number of entries, so it
    // is set again before each call.
    count = 1;
    SUPLST(count, references, l.keys, l.types, l.indexes, l.refs, l.routes, 72, status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(count, 0);
}

TEST_F(DirectoryTest, ListNeverWritesPastTheCallersArrays) {
    Fake().selectable = {0, 1, 2};
    Fake().hierarch = {{1, {7, 0, 1, 0, 0, 0, 0}}, {2, {7, 0, 2, 1, 0, 0, 1}}};
    Fake().routes = {{1, {}}, {2, {1}}};
    const std::array<std::int32_t, 2> references{1, 2};
    // Room for one entry while two references are passed: the list stops at 1, the entry for the
    // first reference.
    std::array<std::int32_t, 1> keys{}, types{}, indexes{}, refs{};
    std::string routes(72, ' ');
    std::int32_t count = 2, status = -1;
    SUPLST(count, references, keys, types, indexes, refs, routes, 72, status);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(refs[0], 1);
}

}  // namespace
}  // namespace kalbro::environment
