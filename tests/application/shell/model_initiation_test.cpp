/*
 * Runs the shell's start, file and exit commands inside the test process and checks what they
 * print and what they leave in the model database. The fixture starts the services with fake
 * device and table routines in a folder of its own and catches the messages in one list. A test
 * puts dialog fields into the exchange buffer first, then sends an action text to KBINIT, KBRESF
 * or KBEXIT, and reads back the status, the caught lines and the settings. The caught lines and
 * the two failure switches are process-wide, so SetUp resets them and tests clear the list before
 * a step whose output they search. File commands come after a successful initiation, because they
 * work on the open model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/settings/default_settings.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "application/shell/transfer/result_directories.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/model_directory.h"
#include "interface_file/example_model.h"
#include "ui/buffers/exchange_buffer.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

// The list is a function-local static that outlives a single test. Callers get a reference, so
// clearing it through the returned value empties it for everybody.
std::vector<std::string>& Shown() {
    static std::vector<std::string> lines;
    return lines;
}
// Keeps only messages sent with code -1. The first character is dropped, then trailing blanks,
// then the five star columns: " ***  Done   " becomes "***  Done" and is stored as "Done". A line
// shorter than five characters after trimming is stored as an empty string, not skipped, so blank
// lines keep their place and tests can address neighbours by index.
void SinkAimsgs(int code, int, std::string_view text) {
    if (code != -1) return;
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Without the star column of five characters.
    Shown().push_back(line.size() >= 5 ? line.substr(5) : std::string());
    // The trace shows the line with its star column still on, so it differs by five characters
    // from the text a test must search for.
    if (std::getenv("APP_TRACE") != nullptr) std::fprintf(stderr, "MSG %s\n", line.c_str());
}

// The response-statistics tables as that folder defines them (SUP; the library tables are
// left out of this fixture), and its settings installer.
void TestRsdsup(std::int32_t& status) {
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
}
// Reports success without defining a table, which is how the library tables stay out of the
// fixture.
void TestRsdtab(std::int32_t& status) { status = 0; }
void TestRskeys(std::int32_t, std::int32_t& status) {
    database::DADEIC("MULTIPLE BODY", 0, " ", status);
    database::DADETC("BODY NAME", "COMMON", " ", status);
}

// Answers any request with the single device DUMMY, number 1. The first nameLength characters are
// blanked before the name is written, so the caller sees a blank-padded name. The name buffer must
// hold at least five characters and numbers at least one element, since neither is checked.
std::int32_t DisplayDevice(std::string_view request, std::span<char> names, int nameLength,
                           std::span<std::int32_t> numbers, std::int32_t, std::int32_t& count) {
    (void)request;
    std::fill(names.begin(), names.begin() + nameLength, ' ');
    std::copy_n("DUMMY", 5, names.begin());
    numbers[0] = 1;
    count = 1;
    return 0;
}
void TestDwdevl(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                std::int32_t size, std::int32_t& count, std::int32_t& status) {
    status = DisplayDevice(request, names, nameLength, numbers, size, count);
    // The outputs are already filled at this point; for a DISPLAY-LIST request only the status
    // changes from 0 to 1.
    if (request == "DISPLAY-LIST") status = 1;
}
void TestDwinit(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) {
    status = 0;
}
// Status that the fake DWNDIS hands back. Zero lets the display be created; a test sets another
// value to make that step fail.
std::int32_t g_ndisAnswer = 0;
void TestDwndis(std::string_view, std::string_view, std::int32_t& status) { status = g_ndisAnswer; }
void TestDwexit() {}

// Name of the step that is to fail. SetUp empties it, so no named step matches until a test
// chooses one.
std::string g_failAt;
// Compares the whole name. The -7 is an arbitrary marker that the failure test finds again in the
// printed status.
std::int32_t FailAt(std::string_view noted) { return noted == g_failAt ? -7 : 0; }

class ModelInitiation : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("kalbro_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        previous_ = std::filesystem::current_path();
        // Models are named with a blank prefix, so their files land in the current folder. The old
        // folder has to be remembered before this change for TearDown to return to it.
        std::filesystem::current_path(dir_);
        UpperFolderEntries upper;
        upper.DWDEVL = &TestDwdevl;
        upper.DWINIT = &TestDwinit;
        upper.DWNDIS = &TestDwndis;
        upper.DWEXIT = &TestDwexit;
        upper.RSDSUP = &TestRsdsup;
        upper.RSDTAB = &TestRsdtab;
        upper.RSKEYS = &TestRskeys;
        KalbroStartServices(upper);
        KBRGCB();
        // The installed services are copied, one entry is replaced and the whole set is put back,
        // so the other services stay as the start left them.
        support::SupportServices s = support::Services();
        s.AIMSGS = &SinkAimsgs;
        support::InstallSupportServices(s);
        Shown().clear();
        g_failAt.clear();
        g_ndisAnswer = 0;
        SetInitiationFailureHook(&FailAt);
        fatigue::ApplicationStateReset();
    }
    void TearDown() override {
        // The model is closed before its folder is deleted, and the process leaves that folder
        // before the removal below.
        KBCLOS();
        SetInitiationFailureHook(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Fills the dialog fields and then runs the action, since KBINIT receives only the action text
    // and takes the rest from the exchange buffer. The statuses of the field calls are not looked
    // at; the result is KBINIT's own status.
    static int Initiate(const std::string& model, const std::string& status,
                        const std::string& action = "Initiate+Acc") {
        int st = 0;
        ui::XSPTXT("Prefix", " ", st);
        ui::XSPTXT("Model", model, st);
        ui::XSPALT("Status", status, st);
        ui::XSPTXT("Device", "DUMMY", st);
        std::string text = action;
        int status_ = 0;
        KBINIT(text, status_);
        return status_;
    }
    // Matches a whole stored line, not a part of it, and gives the index of the first match or
    // npos. Because npos is the largest size_t, a missing line compares as later than every line
    // found.
    static std::size_t Find(const std::string& line, std::size_t from = 0) {
        for (std::size_t i = from; i < Shown().size(); ++i)
            if (Shown()[i] == line) return i;
        return std::string::npos;
    }
    std::filesystem::path dir_, previous_;
};

TEST_F(ModelInitiation, ANewModelShowsItsMessagesInOrderAndHoldsTheDefaults) {
    ASSERT_EQ(Initiate("DEMO", "New"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "DEMO.MOD"));
    const std::size_t wait = Find("| ............. Please wait .............. |");
    const std::size_t init = Find("| Initializing the KALBRO model file       |");
    const std::size_t done = Find("Initialization completed correctly");
    const std::size_t journal = Find("NEW journal file created");
    const std::size_t step1 = Find("Step 1 :........ Read a Results Interface File");
    const std::size_t step2 = Find("Step 2 :........ Proceed with your task");
    const std::size_t device = Find("Current Graphics Device : DUMMY");
    // With this check the chain of comparisons below also proves that the earlier lines were
    // found: a missing one would be npos and could not be less than the next index.
    ASSERT_NE(device, std::string::npos);
    EXPECT_LT(wait, init);
    EXPECT_LT(init, done);
    EXPECT_LT(done, journal);
    EXPECT_LT(journal, step1);
    EXPECT_LT(step1, step2);
    EXPECT_LT(step2, device);
    // Three lines before the wait line are read below; a smaller index would wrap around in the
    // unsigned subtraction.
    ASSERT_GE(wait, 3u);
    // The box is 44 characters wide: two bars around 42 blanks, matching the 44 equals signs of
    // its border.
    EXPECT_EQ(Shown()[wait - 1], "|" + std::string(42, ' ') + "|");
    EXPECT_EQ(Shown()[wait - 2], std::string(44, '='));
    EXPECT_EQ(Shown()[wait - 3], "");
    EXPECT_EQ(Shown()[init + 2], std::string(44, '='));

    float life = 0;
    database::DAGERC("FATIGUE LIFE", life);
    EXPECT_FLOAT_EQ(life, 20.0f);
    std::array<char, 16> text{};
    database::DAGETC("DEFAULT SN CURVE", text);
    EXPECT_EQ(std::string(text.data(), 6), "HWQC-I");
    database::DAGETC("SN CURVE SOCIETY", text);
    // The blank after the three letters is part of the comparison, which shows that the stored
    // text ends there. The same holds for "$NONE " below.
    EXPECT_EQ(std::string(text.data(), 4), "HWQ ");
    database::DAGETC("SUPERELEMENT", text);
    EXPECT_EQ(std::string(text.data(), 6), "$NONE ");
    std::int32_t vld = 0;
    database::DAGEIC("VLD SET DISPLAY", vld);
    EXPECT_EQ(vld, -1);
    std::int32_t left = 0;
    database::DAGEIC("DISP WI LEFT", left);
    EXPECT_EQ(left, 49);
    EXPECT_EQ(database::ModelDatabaseUnit(), 9);
    EXPECT_EQ(fatigue::TheApplicationState().openDatabase, 9);
    EXPECT_EQ(fatigue::TheApplicationState().componentCodes[6], "Szx");

    std::string exitText = "Fil+Exit+Acc";
    // Starts at a value other than 0, so the check below proves that KBEXIT set the status.
    int status = 5;
    KBEXIT(exitText, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(Find("Your KALBRO session is terminated"), std::string::npos);
    EXPECT_EQ(database::ModelDatabaseUnit(), 0);
}

TEST_F(ModelInitiation, AnOldModelWithoutSuperelementReopensWithTheHintAndResetSettings) {
    ASSERT_EQ(Initiate("DEMO", "New"), 0);
    // Two settings are moved away from their defaults before closing. The reopen is expected to
    // put WORST USAGE back to 0 and to keep FATIGUE LIFE at 30, which tells reset settings from
    // kept ones.
    database::DACHRC("WORST USAGE", 0.75f);
    database::DACHRC("FATIGUE LIFE", 30.0f);
    KBCLOS();
    Shown().clear();
    // DEMO.MOD exists by now, so asking for a new model is expected to open the existing one just
    // as Old does, without the line that reports a fresh initialization.
    for (const char* kind : {"Old", "NEW", "new"}) {
        ASSERT_EQ(Initiate("DEMO", kind), 0) << kind;
        EXPECT_NE(Find("Accsessing an OLD database..... Please wait"), std::string::npos) << kind;
        EXPECT_NE(Find("This database contains no superelements"), std::string::npos) << kind;
        EXPECT_EQ(Find("Initialization completed correctly"), std::string::npos) << kind;
        // The start value -1 cannot be mistaken for the expected 0 if the read leaves the variable
        // alone.
        float worst = -1, life = 0;
        database::DAGERC("WORST USAGE", worst);
        database::DAGERC("FATIGUE LIFE", life);
        EXPECT_FLOAT_EQ(worst, 0.0f) << kind;
        EXPECT_FLOAT_EQ(life, 30.0f) << kind;
        // Closing here lets the next pass open the same file again.
        KBCLOS();
        Shown().clear();
    }
}

TEST_F(ModelInitiation, UnknownActionAndTheDoNothingExit) {
    std::string text = "Initiate+Xyz";
    int status = 0;
    KBINIT(text, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(Find("Illegal action text in S/R KBINIT:"), std::string::npos);
    std::string exitText = "Fil+Exit+Upd";
    // The exit without Acc must set the status to 0 and yet print no termination line, so a start
    // value of 9 is used to see the write.
    status = 9;
    KBEXIT(exitText, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Find("Your KALBRO session is terminated"), std::string::npos);
}

TEST_F(ModelInitiation, InjectedFailuresEndWithMinusOneAndTheFileClosed) {
    // Up to the save of the new model (DSDIRS) a failure comes before the success line, which is
    // then not printed; the device steps after it fail a model that is made and saved.
    const struct {
        const char* at;
        bool madeAndSaved;
    } cases[] = {{"DAINCD", false}, {"DSDBFO", false}, {"DEDCID", false}, {"DADEIC", false}, {"KBINCO", false},
                 {"RSINCD", false}, {"DSDIRS", false}, {"PTADEV", true},  {"GRDVCE", true},  {"DWINIT", true}};
    for (const auto& [at, madeAndSaved] : cases) {
        g_failAt = at;
        Shown().clear();
        // Each case gets a model name of its own, such as FDAINCD, so a file left by an earlier
        // case is not opened as an old model.
        EXPECT_EQ(Initiate(std::string("F") + at, "New"), -1) << at;
        EXPECT_NE(Find("An error occured during initialization"), std::string::npos) << at;
        // The status is printed right-aligned in six columns: four blanks before -7 here, five
        // before the 3 in the display case below.
        EXPECT_NE(Find("S/R KBINIT, Call to " + std::string(at).substr(0, 6) + ", Status =    -7"), std::string::npos)
            << at << " " << (Shown().empty() ? "" : Shown().back());
        EXPECT_EQ(Find("Initialization completed correctly") != std::string::npos, madeAndSaved) << at;
        // Unit 0 means that no model is open, also in the cases where the model had already been
        // saved.
        EXPECT_EQ(database::ModelDatabaseUnit(), 0) << at;
    }
    // F6: a display that cannot be created names DWINIT.
    g_failAt.clear();
    // The hook is switched off first, so the failure comes from the fake DWNDIS alone. The message
    // names DWINIT all the same.
    g_ndisAnswer = 3;
    Shown().clear();
    EXPECT_EQ(Initiate("FDISPLAY", "New"), -1);
    EXPECT_NE(Find("S/R KBINIT, Call to DWINIT, Status =     3"), std::string::npos);
}

// Runs one KBRESF action on a local copy of the text. The start value -9 is neither the 0 nor the
// 1 the tests expect, so a status that was not set shows up.
int Command(const std::string& action) {
    std::string text = action;
    int status = -9;
    KBRESF(text, status);
    return status;
}

// Reads a text setting into a 72-character buffer and cuts the blank padding, so tests can compare
// with the plain value. An all-blank setting gives an empty string.
std::string Setting(const char* key) {
    std::array<char, 72> text{};
    database::DAGETC(key, text);
    std::string t(text.data(), text.size());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Sets the three fields of the open dialog and accepts it. The fields stay in the exchange buffer
// afterwards, and each call overwrites all three.
int OpenFile(const std::string& name, const std::string& format) {
    int st = 0;
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Name", name, st);
    ui::XSPALT("Format", format, st);
    return Command("Fil+Opn+Acc");
}

// The blank and the hyphenated spelling of a format give the same extension, while an unknown text
// comes back unchanged and without a dot.
TEST(FormatExtension, TextsToExtensions) {
    const std::pair<const char*, const char*> cases[] = {{"VQN Direct Access", ".VQN"},
                                                         {"VQU Unformatted", ".VQU"},
                                                         {"VQF Formatted", ".VQF"},
                                                         {"VQN-DIRECT-ACCESS", ".VQN"},
                                                         {"XYZ", "XYZ"}};
    for (const auto& [format, ext] : cases) EXPECT_EQ(FormatExtension(format), ext) << format;
}

TEST_F(ModelInitiation, FileOpenConnectsOneFileAndRefusesAnother) {
    ASSERT_EQ(Initiate("DEMO", "New"), 0);
    std::filesystem::copy_file(std::string(KALBRO_MM_EXAMPLE), dir_ / "PANEL.VQN");
    // Both files have the same contents, so when OTHER is refused later, it is not because of what
    // it holds.
    std::filesystem::copy_file(dir_ / "PANEL.VQN", dir_ / "OTHER.VQN");
    Shown().clear();

    // Nothing connected: the Upd fills the dialog and accepts.
    EXPECT_EQ(Command("Fil+Opn+Upd"), 0);
    // A missing file: refused, settings untouched.
    EXPECT_EQ(OpenFile("MISSING", "VQN Direct Access"), 1);
    EXPECT_NE(Find("Results file cannot be found"), std::string::npos);
    // Taken after the refused open, to show that the missing name was not stored.
    const std::string nameBefore = Setting("FIL RIF NAME");
    EXPECT_NE(nameBefore, "MISSING");

    Shown().clear();
    ASSERT_EQ(OpenFile("PANEL", "VQN Direct Access"), 0);
    EXPECT_NE(Find("Use command FILE TRANSFER in order to select ONE superelement"), std::string::npos);
    EXPECT_EQ(Setting("FIL RIF NAME"), "PANEL");
    EXPECT_EQ(Setting("FIL RIF EXT "), ".VQN");
    EXPECT_EQ(TheResultsFileState().fileIndex, 1);

    // The same file under another Format: already open, settings kept.
    Shown().clear();
    EXPECT_EQ(OpenFile("PANEL", "VQU Unformatted"), 0);
    EXPECT_NE(Find("The file PANEL is already open."), std::string::npos);
    // The extension still belongs to the first open; the Format given with the second request is
    // not stored.
    EXPECT_EQ(Setting("FIL RIF EXT "), ".VQN");

    // Another file: refused by the accept step, settings unchanged; the Upd only fills the
    // dialog, so that the connected file can be named again.
    Shown().clear();
    EXPECT_EQ(OpenFile("OTHER", "VQN Direct Access"), 1);
    EXPECT_EQ(Setting("FIL RIF NAME"), "PANEL");
    EXPECT_EQ(Command("Fil+Opn+Upd"), 0);

    // The transfer dialog lists the file's superelement and offers its key.
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Upd"), 0);
    EXPECT_NE(Find("|         THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS     |"), std::string::npos);

    // The offered list was filled by the Upd action above, so that action has to come before the
    // selection.
    ASSERT_EQ(TheResultsFileState().offered.size(), 1u);
    EXPECT_EQ(Command("Fil+Tra+Sup+Fil"), 0);

    // The list's keys are a vector entry: several keys are refused before anything is made.
    int st = 0, nstored = 0;
    const std::array<std::int32_t, 2> keys{1, 2};
    // Two keys are stored as a vector entry, and the later calls replace it with one key and then
    // with none. Each variant must be refused with its own message.
    ui::XSPIVC("Super", keys, 2, nstored, st);
    ASSERT_EQ(st, 0);
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("Only one superelement may be transferred."), std::string::npos);
    // A key the file does not hold.
    const std::array<std::int32_t, 1> missing{77};
    ui::XSPIVC("Super", missing, 1, nstored, st);
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("Selected Superelement with key 77 does not exist in VQN file"), std::string::npos);
    // No key chosen: undefined, nothing transferred.
    ui::AIUNDF("Super", st);
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("Superelement is undefined."), std::string::npos);
    // After three refused transfers the setting still has the value a new model starts with.
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");

    // An unknown action.
    EXPECT_EQ(Command("Fil+Xyz"), 1);
}

// A model as a transfer leaves it, made by hand from its pieces: the connected file, directory 2
// with the model tables, the SUP and LST records, the result directories and the settings.
void MakeTransferredModel() {
    using namespace kalbro::database;
    std::int32_t st = 0;
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
    // Unit 9 is the one the open model uses, and directory 2 is the one the reopened model is
    // expected to make current.
    DSDIRO(9, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
    KBTABT(st);
    DSDIRU(9, 2, 0, " ", st);
    ASSERT_EQ(st, 0);
    DEDCID(st);
    // The superelement, loadset and results file records are written with directory 1 current.
    // Directory 2 is made current again further down, before the result directories are created.
    SETDIR(1, st);
    environment::SUPADD("MODEL", 0, 0, "NONE", 1, 2, "UNKNOWN", 1, st);
    ASSERT_EQ(st, 0);
    environment::LSTADD("NONE", "Stiffened panel", 0, 0, 0, {}, st);
    ASSERT_EQ(st, 0);
    std::int32_t rif = 0, lsn = 0, kind = 0;
    DSIDNM("RIF.LSN", rif, lsn, kind, st);
    std::int32_t record = JNOADR;
    // The record is looked up and not added here, so a results file has to be connected before
    // this helper runs.
    DSADAD(rif, JALLNX, record);
    std::string none = "NONE            ";
    // Matches the blank-padded text above: 4 letters and 12 blanks.
    std::int32_t len = 16;
    DSCHR1(JPUT, rif, record, lsn, none, len);
    // These two settings name the records added above. The superelement name is the one the reopen
    // prints.
    DACHTC("SUPERELEMENT", "MODEL");
    DACHTC("LOADSET", "NONE");
    SETDIR(2, st);
    KBDSRS("NEW", 2, st);
    ASSERT_EQ(st, 0);
    KBDMXX("NEW", st);
    ASSERT_EQ(st, 0);
}

TEST_F(ModelInitiation, ATransferredModelReopensWithItsSuperelementAndLoadset) {
    ASSERT_EQ(Initiate("DEMO", "New"), 0);
    std::filesystem::copy_file(std::string(KALBRO_MM_EXAMPLE), dir_ / "PANEL.VQN");
    ASSERT_EQ(OpenFile("PANEL", "VQN Direct Access"), 0);
    MakeTransferredModel();
    std::string exitText = "Fil+Exit+Acc";
    int status = 0;
    // Leaves through the regular exit, so the second initiation has to take everything from the
    // file and not from an open model.
    KBEXIT(exitText, status);
    Shown().clear();
    ASSERT_EQ(Initiate("DEMO", "Old"), 0);
    EXPECT_NE(Find("Current Superelement is..... MODEL"), std::string::npos);
    // The hand-made loadset has no load cases, so the loadset check finds it unusable.
    EXPECT_NE(Find("Current Loadset is ......... ** None **"), std::string::npos);
    EXPECT_NE(Find("No Fatigue Check Results exist."), std::string::npos);
    EXPECT_NE(Find("Reading OLD file. No Wave Data found. You may NOT perform a fatigue"), std::string::npos);
    // This hint belongs to a model without a superelement; its absence shows that the reopen took
    // the other path.
    EXPECT_EQ(Find("This database contains no superelements"), std::string::npos);
    std::int32_t current = 0;
    database::GETDIR(current);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(fatigue::TheApplicationState().longTermBase, 11);
}

TEST_F(ModelInitiation, TransferWithoutAFileIsRefused) {
    ASSERT_EQ(Initiate("DEMO", "New"), 0);
    // The results file state is process-wide and SetUp does not reset it, so a file connected by
    // an earlier test could still be recorded here.
    TheResultsFileState() = ResultsFileState{};
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Upd"), 1);
    EXPECT_NE(Find("No interface file is open."), std::string::npos);
    Shown().clear();
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("Use command File Open to identify file."), std::string::npos);
}

TEST(ModelFileName, IsJoinedWithoutACap) {
    // The joined name is 200 + 1 + 8 = 209 characters long and must come back whole. The second
    // check shows that an all-blank prefix vanishes and that blanks around the model name are cut.
    const std::string prefix(200, 'p');
    EXPECT_EQ(ModelFileName(prefix + "/", "DEMO"), prefix + "/DEMO.MOD");
    EXPECT_EQ(ModelFileName("  ", " DEMO "), "DEMO.MOD");
}

TEST(DefaultSettings, TableSelfChecks) {
    const auto settings = ApplicationSettings();
    // 98 of the application and "ELEMENT LOADS EXIST" of the frame results.
    ASSERT_EQ(settings.size(), 99u);
    int text = 0, real = 0, integer = 0, reset = 0;
    // Kinds in order: every text before every real before every integer.
    int phase = 0;
    for (const ApplicationSetting& s : settings) {
        const int kind = s.kind == SettingKind::Text ? 0 : s.kind == SettingKind::Real ? 1 : 2;
        // The kind may stay the same or rise from one setting to the next. A text after a real
        // would give 0 against a phase of 1 and fail with its key named.
        EXPECT_GE(kind, phase) << s.key;
        phase = kind;
        text += kind == 0;
        real += kind == 1;
        integer += kind == 2;
        reset += s.reset;
    }
    // The three kinds add up to the table size: 44 + 29 + 26 = 99. A setting added to the table
    // changes its kind's count and the total together.
    EXPECT_EQ(text, 44);
    EXPECT_EQ(real, 29);
    EXPECT_EQ(integer, 26);
    EXPECT_EQ(reset, 23);
    // Compares every pair by the first 16 characters only, so two longer keys that differ only
    // after that count as duplicates.
    for (std::size_t i = 0; i < settings.size(); ++i)
        for (std::size_t j = i + 1; j < settings.size(); ++j)
            EXPECT_NE(std::string(settings[i].key).substr(0, 16), std::string(settings[j].key).substr(0, 16))
                << settings[i].key;
    std::vector<std::size_t> counts;
    for (const ApplicationArray& a : ApplicationRealArrays()) counts.push_back(a.values.size());
    // The element table is appended after the real arrays, so the last expected size, 200, is its
    // own and the seven before it belong to the arrays.
    counts.push_back(SupportedElementTable().size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{24, 4, 9, 3, 3, 2, 24, 200}));
    EXPECT_EQ(SupportedElementTable()[21], 0);
    EXPECT_EQ(SupportedElementTable()[23], 24);
    // The last of the 24 values is an angle in radians: 345 degrees is about 6.0214.
    EXPECT_NEAR(ApplicationRealArrays()[0].values[23], 345.0 * 3.14159265358979 / 180.0, 1e-5);
}

}  // namespace
}  // namespace kalbro::application
