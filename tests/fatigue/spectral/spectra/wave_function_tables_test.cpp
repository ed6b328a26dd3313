// The wave routines on a real model database file: the points of FUN
// functions written and read back across a close and reopen (also in a fresh
// run of this program), unknown names, capacities, and the deterministic
// wave directions of DWD with their messages.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "environment/table_schemas.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

// Declared at global scope because inside the namespace it would name a different variable than
// the one of the C library. RunFreshProcess copies it for the child.
extern char** environ;

namespace kalbro::fatigue {
namespace {

using namespace kalbro::database;

// File unit shared by the helpers that create, reopen and extend the model, so one model is open
// at a time.
constexpr int32_t kUnit = 21;

// ---- A small model database: directory 1 with the tables FUN and DWD ------------------------

std::vector<std::string>& Lines() {
    // Captured message lines, shared by Sink, AllLines and the tests. FreshProgram empties them,
    // so a test that creates or reopens a model starts counting from there.
    static std::vector<std::string> lines;
    return lines;
}

// Receives the message output in place of the terminal and keeps the lines with code -1. The first
// character and trailing blanks or NULs are cut, so " No data  " is stored as "No data" and can be
// compared with plain text.
void Sink(int code, int /*kind*/, std::string_view text) {
    if (code != -1) return;
    // The size test avoids substr(1) on an empty view, which would throw.
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    Lines().push_back(line);
}

std::string AllLines() {
    std::string all;
    for (const auto& l : Lines()) all += l + "\n";
    return all;
}

// Puts the unit layer, the database and the messages back to a start state, as if the program had
// just begun. Sink must be installed before MSGINI so that messages reach Lines from the start,
// and DSINIT has to follow DatabaseReset, which would otherwise undo it.
void FreshProgram() {
    support::UnitLayerReset();
    DatabaseReset();
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &Sink;
    support::InstallSupportServices(services);
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    Lines().clear();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
}

// Gives the database the table descriptions, FUN and DWD last. It runs after the directory is
// opened and before EndDefinitions, both for a new file and for an existing one.
void DescribeTables() {
    int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    environment::EFSFUN(st);
    environment::EFSDWD(st);
}

// Closes the definition phase of one directory; the tests create and read records after this call.
void EndDefinitions(int32_t directory) {
    int32_t st = 0;
    DSDIRU(kUnit, directory, 0, " ", st);
    DEDCID(st);
}

// Creates a new model file in the current directory, which the fixture has set to its temporary
// one. The ASSERT macros need a void function and leave just this helper when they fail, not the
// calling test.
void CreateModel(const std::string& file) {
    FreshProgram();
    int32_t mxdir = 40, st = 0;
    DSDBFO(kUnit, JNEW, file, mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    text.fill(' ');
    int32_t mxtab = 32, mxfld = 160, msdir = 4194304;
    DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    SetModelDatabaseUnit(kUnit);
    DescribeTables();
    EndDefinitions(1);
}

// Opens an existing model after FreshProgram has dropped the state in memory, so what a test reads
// afterwards has to come from the file.
void ReopenModel(const std::string& file) {
    FreshProgram();
    // The sizes are passed as zero here; the capacities given in CreateModel are not repeated for
    // an existing file.
    int32_t mxdir = 0, st = 0;
    DSDBFO(kUnit, JOLD, file, mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    SetModelDatabaseUnit(kUnit);
    DescribeTables();
    EndDefinitions(1);
}

// Closes the database and then clears the model unit, so that the wave routines are not left with
// the number of a closed file. It must run before another process opens the same file.
void CloseModel() {
    int32_t st = 0;
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
}

// A superelement-like directory 2 without FUN and DWD; it is current afterwards.
void CreateDirectoryWithoutTables() {
    std::array<char, 80> text{};
    text.fill(' ');
    int32_t mxtab = 16, mxfld = 64, msdir = 1048576, st = 0;
    DSDIRO(kUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    // EFSFUN and EFSDWD are left out on purpose: without them a lookup of FUN or DWD in this
    // directory finds nothing.
    DEDIDT(st);
    DEDYDT(st);
    EndDefinitions(2);
}

// Looks up the number of a field by its name and, on request, the number of its table. Both are -1
// for an unknown name.
int32_t Field(const char* name, int32_t* table = nullptr) {
    int32_t t = 0, f = 0, k = 0, st = -1;
    DSIDNM(name, t, f, k, st);
    if (table != nullptr) *table = st == 0 ? t : -1;
    return st == 0 ? f : -1;
}

// Number of records in a table. An unknown table gives -1, which keeps it apart from an empty
// table with 0.
int32_t Records(const char* table) {
    int32_t t = 0, f = 0, k = 0, st = -1, n = -1;
    DSIDNM(table, t, f, k, st);
    if (st != 0) return -1;
    DSNREC(t, n);
    return n;
}

// A FUN record as the function definitions write it: name, type and two parameters.
void CreateFunction(const std::string& name, const std::string& type) {
    int32_t fun = 0;
    const int32_t nam = Field("FUN.NAM", &fun), typ = Field("FUN.TYP"), par = Field("FUN.PAR");
    // PAR is the one field given a length here. No length is set for the points, so a new function
    // reads back with zero of them until WVFUNN stores some.
    const std::array<int32_t, 1> ids = {par}, sizes = {2};
    int32_t record = JNOADR, st = -1;
    DEDYRV(fun, 1, sizes, ids, record, st);
    ASSERT_EQ(st, 0);
    std::string text = name;
    // The text is padded with blanks, or cut, to exactly the length passed with it: 8 characters
    // for the name and 16 for the type.
    text.resize(8, ' ');
    int32_t len = 8;
    DSCHR1(JPUT, fun, record, nam, text, len);
    text = type;
    text.resize(16, ' ');
    len = 16;
    DSCHR1(JPUT, fun, record, typ, text, len);
    // The same two parameters go into each function, whatever number of points is stored later.
    std::array<float, 2> p = {201.0f, 3.0f};
    int32_t n2 = 2;
    DSRAR1(JPUT, fun, record, par, p, 2, n2);
}

// Abscissas and ordinates of one function; entry i of x belongs to entry i of y.
struct Points {
    std::vector<float> x, y;
};

// Points of a smooth spectrum-like curve; the offset makes two sets differ everywhere.
Points MakePoints(int32_t n, float offset) {
    Points p;
    for (int32_t i = 0; i < n; ++i) {
        // Starting at 0.05 keeps the divisions below away from zero. For the first point with
        // offset 0, exp(-400) underflows to 0 in float, so the curve begins with exact zeros.
        const float w = 0.05f + 0.01f * static_cast<float>(i) + offset;
        p.x.push_back(w);
        p.y.push_back(std::exp(-1.0f / (w * w)) / (w * w * w) + offset);
    }
    return p;
}

// Reads the points of a function with room for `room` pairs.
Points ReadPoints(const std::string& name, int32_t& status, std::size_t room = 1500) {
    Points p;
    // The fill value -7 and the count -5 do not occur in the test curves, so entries the routine
    // leaves alone can be recognised.
    p.x.assign(room, -7.0f);
    p.y.assign(room, -7.0f);
    int32_t n = -5;
    WVFUNG(name, n, p.x, p.y, status);
    // On success the arrays are cut to the count read, which lets tests compare whole vectors. On
    // failure they keep the full room and the fill value.
    if (status == 0) {
        p.x.resize(static_cast<std::size_t>(n));
        p.y.resize(static_cast<std::size_t>(n));
    }
    return p;
}

// Makes a new directory and the current one for its lifetime, so plain names such as "ROUND.MOD"
// end up inside it. The current directory belongs to the whole process, so two of these must not
// be alive in parallel threads.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        previous_ = std::filesystem::current_path();
        // Process id and random number keep simultaneous runs of the program from sharing a
        // directory.
        path_ = std::filesystem::temp_directory_path() /
                ("kalbro_wvfun_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        // The error_code overloads report failures without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        // Go back first, so the process does not stand in a directory that is being removed.
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_, previous_;
};

// Gives each test its own directory, set before the body runs and removed after it. The fresh run
// test does without this fixture because it works on the file of its parent process.
class WaveFunctionTables : public ::testing::Test {
protected:
    TempDir dir;
};

// ---- Function points -----------------------------------------------------------------------

TEST_F(WaveFunctionTables, PointsSurviveCloseAndReopen) {
    CreateModel("ROUND.MOD");
    CreateFunction("SPEC1", "WAV-SPC-JONS");
    CreateFunction("SPEC2", "WAV-SPC-PIER");
    // The two sets differ in length and in values, so points stored under the wrong name would
    // show at once.
    const Points first = MakePoints(201, 0.0f), second = MakePoints(37, 0.5f);
    int32_t st = -9;
    WVFUNN("SPEC1", 201, first.x, first.y, st);
    EXPECT_EQ(st, 0);
    st = -9;
    WVFUNN("SPEC2", 37, second.x, second.y, st);
    EXPECT_EQ(st, 0);
    Points back = ReadPoints("SPEC1", st);
    EXPECT_EQ(st, 0);
    // Exact comparison is intended: the floats must come back bit for bit, without a conversion
    // that rounds.
    EXPECT_EQ(back.x, first.x);
    EXPECT_EQ(back.y, first.y);
    CloseModel();

    ReopenModel(dir.File("ROUND.MOD"));
    back = ReadPoints("SPEC1", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(back.x, first.x);
    EXPECT_EQ(back.y, first.y);
    // A name longer than the key is cut to its 8 characters, trailing blanks do not count.
    back = ReadPoints("SPEC2   XYZ", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(back.x, second.x);
    EXPECT_EQ(back.y, second.y);
    EXPECT_TRUE(Lines().empty()) << AllLines();
    CloseModel();
}

TEST_F(WaveFunctionTables, UnknownNamesChangeNothing) {
    CreateModel("UNKNOWN.MOD");
    CreateFunction("SPEC1", "WAV-SPC-JONS");
    const Points p = MakePoints(20, 0.0f);
    int32_t st = 0;
    WVFUNN("SPEC1", 20, p.x, p.y, st);
    ASSERT_EQ(st, 0);

    const Points other = MakePoints(20, 1.0f);
    // A shorter name, a longer one, another case, a leading blank and an empty name: none of them
    // may match "SPEC1". The comparison therefore covers the whole key and respects case and
    // leading blanks.
    for (const char* name : {"SPEC", "SPEC12", "spec1", " SPEC1", ""}) {
        st = 0;
        WVFUNN(name, 20, other.x, other.y, st);
        EXPECT_EQ(st, -1) << name;
        std::vector<float> x(30, -7.0f), y(30, -7.0f);
        int32_t n = -5;
        st = 0;
        WVFUNG(name, n, x, y, st);
        EXPECT_EQ(st, -1) << name;
        EXPECT_EQ(n, -5) << name;
        EXPECT_EQ(x, std::vector<float>(30, -7.0f)) << name;
        EXPECT_EQ(y, std::vector<float>(30, -7.0f)) << name;
    }
    // The failed writes must not have created a FUN record of their own.
    EXPECT_EQ(Records("FUN"), 1);
    const Points back = ReadPoints("SPEC1", st);
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
    // An unknown name is reported by the status only.
    EXPECT_TRUE(Lines().empty()) << AllLines();
    CloseModel();
}

TEST_F(WaveFunctionTables, RefusedWritesStoreNothing) {
    CreateModel("REFUSED.MOD");
    CreateFunction("SPEC1", "WAV-SPC-JONS");
    const Points p = MakePoints(10, 0.0f);
    int32_t st = 0;
    WVFUNN("SPEC1", 10, p.x, p.y, st);
    ASSERT_EQ(st, 0);
    // Offset 2 makes these values differ from the stored ones, so even a partly executed write
    // would be noticed.
    const Points q = MakePoints(12, 2.0f);
    // One refused call: n is the count passed, nx and ny are the lengths of the two arrays passed
    // with it.
    struct Case {
        const char* what;
        int32_t n;
        std::size_t nx, ny;
    };
    const Case cases[] = {{"negative count", -1, 12, 12},
                          {"abscissas shorter than the count", 12, 11, 12},
                          {"ordinates shorter than the count", 12, 12, 5}};
    for (const Case& c : cases) {
        st = 0;
        // The views are cut to the lengths of the case, for example a count of 12 with 11
        // abscissas. WVFUNN must refuse this before it touches the record, because the old 10
        // points are expected back.
        WVFUNN("SPEC1", c.n, std::span<const float>(q.x).first(c.nx), std::span<const float>(q.y).first(c.ny), st);
        EXPECT_EQ(st, -1) << c.what;
        const Points back = ReadPoints("SPEC1", st);
        EXPECT_EQ(back.x, p.x) << c.what;
        EXPECT_EQ(back.y, p.y) << c.what;
    }
    CloseModel();
}

TEST_F(WaveFunctionTables, ReadsAreBoundedByTheCapacityAnd1001Points) {
    CreateModel("BOUND.MOD");
    CreateFunction("LONG", "WAV-SPC-USER");
    CreateFunction("EMPTY", "WAV-SPC-USER");
    const Points p = MakePoints(1200, 0.0f);
    int32_t st = 0;
    WVFUNN("LONG", 1200, p.x, p.y, st);
    ASSERT_EQ(st, 0);

    // There is room for 1500 and 1200 are stored, yet a read stops at 1001 points. The status
    // stays 0, so the count is the sole sign of the cut.
    Points back = ReadPoints("LONG", st, 1500);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(back.x.size(), 1001u);
    EXPECT_TRUE(std::equal(back.x.begin(), back.x.end(), p.x.begin()));
    EXPECT_TRUE(std::equal(back.y.begin(), back.y.end(), p.y.begin()));

    // A smaller array gets only what it holds; nothing behind it is touched.
    std::vector<float> x(60, -7.0f), y(80, -7.0f);
    int32_t n = 0;
    // The smallest limit wins: 50 abscissas, 80 ordinates and 1001 points give 50. x[50] lies
    // outside the view passed, whereas y[50] lies inside it and must still stay untouched, because
    // both arrays get the same count.
    WVFUNG("LONG", n, std::span<float>(x).first(50), y, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 50);
    EXPECT_EQ(x[49], p.x[49]);
    EXPECT_EQ(x[50], -7.0f);
    EXPECT_EQ(y[49], p.y[49]);
    EXPECT_EQ(y[50], -7.0f);

    // A known function without points is a success with count 0, unlike an unknown name, which
    // gives -1.
    back = ReadPoints("EMPTY", st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(back.x.empty());
    // Storing no points empties a function.
    WVFUNN("LONG", 0, {}, {}, st);
    EXPECT_EQ(st, 0);
    back = ReadPoints("LONG", st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(back.x.empty());
    CloseModel();
}

TEST_F(WaveFunctionTables, DirectoryWithoutTheTableHasNoFunctions) {
    CreateModel("DIRS.MOD");
    CreateFunction("SPEC1", "WAV-SPC-JONS");
    const Points p = MakePoints(5, 0.0f);
    int32_t st = 0;
    WVFUNN("SPEC1", 5, p.x, p.y, st);
    ASSERT_EQ(st, 0);
    CreateDirectoryWithoutTables();
    int32_t current = 0;
    GETDIR(current);
    // The checks below mean something only if directory 2 is current, so the test stops here
    // otherwise.
    ASSERT_EQ(current, 2);
    Points back = ReadPoints("SPEC1", st);
    EXPECT_EQ(st, -1);
    // A write follows the current directory too and does not fall back to the function in
    // directory 1.
    WVFUNN("SPEC1", 5, p.x, p.y, st);
    EXPECT_EQ(st, -1);
    // Back in the common directory the same routines find the function again.
    SETDIR(1, st);
    back = ReadPoints("SPEC1", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(back.x, p.x);
    CloseModel();
}

// ---- Persistence in a fresh run of this program --------------------------------------------

constexpr const char* kFileVariable = "KALBRO_WVFUN_FILE";
// The two variables carry the file and the step to the child. If one is missing, the fresh run
// test skips itself.
constexpr const char* kStepVariable = "KALBRO_WVFUN_STEP";

// Runs this program again with only the given test, the model file and a step in the environment.
void RunFreshProcess(const std::string& file, const std::string& step) {
    // The link names the running program by its full path. A relative program name would no longer
    // resolve, because the fixture has changed the current directory.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=WaveFunctionTablesFreshRun.*";
    std::string v1 = std::string(kFileVariable) + "=" + file;
    std::string v2 = std::string(kStepVariable) + "=" + step;
    // posix_spawn wants writable char pointers and a closing null pointer. They point into the
    // named strings above, which must live until the call returns.
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    // The child inherits the full environment of this process, with the two variables added at the
    // end.
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(v1.data());
    envp.push_back(v2.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int wstatus = 0;
    // Waiting makes the steps run one after the other, so the second child opens the file after
    // the first has finished with it.
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    // A child ended by a signal has no exit status and fails here; a normal exit with 0 means that
    // its tests did not fail.
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "step " << step << " failed (see its output above)";
}

// Started by Persistence.ReplacesAndSurvivesFreshRuns; the steps run in separate processes.
TEST(WaveFunctionTablesFreshRun, Step) {
    const char* file = std::getenv(kFileVariable);
    const char* step = std::getenv(kStepVariable);
    // In an ordinary run of the whole program the variables are not set, and this test has nothing
    // to work on.
    if (file == nullptr || step == nullptr) GTEST_SKIP() << "run by WaveFunctionTables.Persistence";
    ReopenModel(file);
    // The processes share no memory, so the child rebuilds the expected points. MakePoints gives
    // the same values for the same arguments; 201 and 0 must agree with those used in Persistence.
    const Points first = MakePoints(201, 0.0f), second = MakePoints(150, 0.25f);
    int32_t st = -9;
    // Step names are compared literally; a name other than this one takes the second branch.
    if (std::string(step) == "read-201-write-150") {
        Points back = ReadPoints("SPEC1", st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(back.x, first.x);
        EXPECT_EQ(back.y, first.y);
        // The new set is shorter than the stored one, so leftovers of the old 201 points would
        // show in the next step.
        WVFUNN("SPEC1", 150, second.x, second.y, st);
        EXPECT_EQ(st, 0);
        st = 0;
        WVFUNN("MISSING", 150, second.x, second.y, st);
        EXPECT_EQ(st, -1);
    } else {
        Points back = ReadPoints("SPEC1", st);
        ASSERT_EQ(st, 0);
        // Replaced, not appended: exactly the 150 new points.
        EXPECT_EQ(back.x, second.x);
        EXPECT_EQ(back.y, second.y);
        EXPECT_EQ(Records("FUN"), 1);
        ReadPoints("MISSING", st);
        EXPECT_EQ(st, -1);
    }
    EXPECT_TRUE(Lines().empty()) << AllLines();
    CloseModel();
}

TEST_F(WaveFunctionTables, Persistence) {
    CreateModel("PERSIST.MOD");
    CreateFunction("SPEC1", "WAV-SHA-TORS");
    const Points first = MakePoints(201, 0.0f);
    int32_t st = -9;
    WVFUNN("SPEC1", 201, first.x, first.y, st);
    ASSERT_EQ(st, 0);
    // The file must be closed before its size is taken and before a child opens it.
    CloseModel();
    const auto size = std::filesystem::file_size(dir.File("PERSIST.MOD"));
    RunFreshProcess(dir.File("PERSIST.MOD"), "read-201-write-150");
    RunFreshProcess(dir.File("PERSIST.MOD"), "read-150");
    // Replacing 201 points by 150 must not make the file shorter than it was after the first
    // write.
    EXPECT_GE(std::filesystem::file_size(dir.File("PERSIST.MOD")), size);
}

// ---- Deterministic wave directions ---------------------------------------------------------

struct WaveDirection {
    int32_t dir = 1;
    float angle = 0.0f;
    // The length of res is independent of the number of waves; the lists below, as Direction fills
    // them, hold one entry per wave.
    std::vector<int32_t> res;
    std::vector<float> hgt, per, occ;
    std::vector<int32_t> nst;
    std::vector<float> daf;
};

// Writes one DWD record: the variable length fields are sized first, then the values are stored.
// An empty list gets length 0 and no write.
void CreateWaveDirection(const WaveDirection& w) {
    int32_t dwd = 0;
    const int32_t dir = Field("DWD.DIR", &dwd), ang = Field("DWD.ANG"), dis = Field("DWD.DIS"), hgt = Field("DWD.HGT"),
                  per = Field("DWD.PER"), occ = Field("DWD.OCC"), nst = Field("DWD.NST"), res = Field("DWD.RES"),
                  daf = Field("DWD.DAF"), omg = Field("DWD.OMG");
    const auto size = [](std::size_t n) { return static_cast<int32_t>(n); };
    // ids and sizes are parallel, so entry i of one belongs to entry i of the other. A change in
    // one order needs the same change in the other.
    const std::array<int32_t, 7> ids = {hgt, per, occ, nst, res, daf, omg};
    const std::array<int32_t, 7> sizes = {size(w.hgt.size()),
                                          size(w.per.size()),
                                          size(w.occ.size()),
                                          size(w.nst.size()),
                                          size(w.res.size()),
                                          size(w.daf.size()),
                                          0};
    int32_t record = JNOADR, st = -1;
    DSRECV(dwd, 7, sizes, ids, record, st);
    ASSERT_EQ(st, 0);
    int32_t d = w.dir;
    DSINT1(JPUT, dwd, record, dir, d);
    float a = w.angle;
    DSREA1(JPUT, dwd, record, ang, a);
    std::string text = "Weibull";
    text.resize(72, ' ');
    int32_t len = 72;
    DSCHR1(JPUT, dwd, record, dis, text, len);
    // The list is taken by value because the storing routine works on a modifiable array, while
    // the caller's direction is const.
    auto reals = [&](int32_t field, std::vector<float> v) {
        int32_t n2 = size(v.size());
        if (n2 > 0) DSRAR1(JPUT, dwd, record, field, v, n2, n2);
    };
    auto integers = [&](int32_t field, std::vector<int32_t> v) {
        int32_t n2 = size(v.size());
        if (n2 > 0) DSIAR1(JPUT, dwd, record, field, v, n2, n2);
    };
    reals(hgt, w.hgt);
    reals(per, w.per);
    reals(occ, w.occ);
    integers(nst, w.nst);
    integers(res, w.res);
    reals(daf, w.daf);
}

// Derives distinct values from the key and the wave index. Direction(3, 90, {0.05, 0.01}) has
// angle 1.5708, heights 4.5 and 5.5, periods 6 and 7, counts 1 and 2, and result cases 300 to 303.
WaveDirection Direction(int32_t dir, float degrees, std::vector<float> occ) {
    WaveDirection w;
    w.dir = dir;
    w.angle = degrees / 57.295776f;
    const std::size_t n = occ.size();
    for (std::size_t i = 0; i < n; ++i) {
        w.hgt.push_back(1.5f + static_cast<float>(i) + static_cast<float>(dir));
        w.per.push_back(6.0f + static_cast<float>(i));
        w.nst.push_back(static_cast<int32_t>(i % 3) + 1);
        w.daf.push_back(1.0f + 0.05f * static_cast<float>(i));
    }
    // The move comes last because it empties occ, whose size the loop above depends on.
    w.occ = std::move(occ);
    for (int32_t k = 0; k < 4; ++k) w.res.push_back(100 * dir + k);
    return w;
}

TEST_F(WaveFunctionTables, DeterministicDirectionsReadBackInCreationOrder) {
    CreateModel("DWD.MOD");
    // Created with the larger key first: the set-up follows the creation order.
    const WaveDirection a = Direction(7, 0.0f, {12.0f, 5.0f, 1.0f});
    const WaveDirection b = Direction(3, 90.0f, {0.05f, 0.01f});
    CreateWaveDirection(a);
    CreateWaveDirection(b);
    CloseModel();
    ReopenModel(dir.File("DWD.MOD"));
    // Directory 2 has no DWD table and is current now, so WVDETF has to find the directory with
    // the waves by itself.
    CreateDirectoryWithoutTables();

    int32_t ndir = -1, st = -9;
    // This form fills the arrays that DeterministicWaveArrays returns; the failure test passes its
    // own object instead.
    WVDETF(ndir, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ndir, 2);
    // The caller's directory is current again.
    int32_t current = 0;
    GETDIR(current);
    EXPECT_EQ(current, 2);

    const DeterministicWaves& w = DeterministicWaveArrays();
    ASSERT_EQ(w.directions.size(), 2u);
    // The occurrence of a direction is its first entry, 12, not the sum 12 + 5 + 1 = 18. The
    // second direction starts at 0.05, which counts as 0, so the total stays 12.
    EXPECT_FLOAT_EQ(w.occurrence_sum, 12.0f);
    const DeterministicDirection& d0 = w.directions[0];
    EXPECT_EQ(d0.angle, a.angle);
    EXPECT_EQ(d0.occurrence, 12.0f);
    EXPECT_EQ(d0.wave_count, 3);
    EXPECT_EQ(d0.heights, a.hgt);
    EXPECT_EQ(d0.occurrences, a.occ);
    EXPECT_EQ(d0.amplification, a.daf);
    EXPECT_EQ(d0.result_cases, a.res);
    // The counts are stored as integers 1, 2, 3 and come back as floats.
    EXPECT_EQ(d0.result_case_counts, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    const DeterministicDirection& d1 = w.directions[1];
    EXPECT_EQ(d1.angle, b.angle);
    EXPECT_EQ(d1.occurrence, 0.0f);
    // A direction with occurrence 0 is kept with its waves and result cases; it is reported, but
    // the call still succeeds.
    EXPECT_EQ(d1.wave_count, 2);
    EXPECT_EQ(d1.result_cases, b.res);

    // The direction without waves is reported at level 1.
    ASSERT_EQ(Lines().size(), 2u) << AllLines();
    EXPECT_EQ(Lines()[0], "Number of individual waves have not been defined");
    EXPECT_EQ(Lines()[1], "Fatigue analysis not performed for wave direction    90.00");
    CloseModel();
}

TEST_F(WaveFunctionTables, DeterministicFailures) {
    struct Case {
        const char* what;
        std::vector<WaveDirection> directions;
        int32_t ndir;
        std::vector<std::string> lines;
    };
    // 101 waves and, below, 3601 result cases exceed the limits of 100 and 3600 by one.
    WaveDirection long_list = Direction(1, 30.0f, std::vector<float>(101, 4.0f));
    WaveDirection many_cases = Direction(2, 45.0f, {3.0f});
    many_cases.res.assign(3601, 5);
    // The expected count holds the directions found even though the status is -1. In the second
    // case a direction with zero occurrences and one without waves are reported alike; what makes
    // the call fail is that the sum over both is zero.
    const std::vector<Case> cases = {
        {"no directions", {}, 0, {"No deterministic wave directions found", "Cannot perform a fatigue analysis"}},
        {"no occurrences",
         {Direction(1, 0.0f, {0.0f, 0.0f}), Direction(2, 180.0f, {})},
         2,
         {"Number of individual waves have not been defined",
          "Fatigue analysis not performed for wave direction     0.00",
          "Number of individual waves have not been defined",
          "Fatigue analysis not performed for wave direction   180.00",
          "Sum of wave occurrences over all wave directions is zero", "Cannot perform a fatigue analysis"}},
        {"101 waves",
         {long_list},
         1,
         {"More than 100 individual waves for wave direction    30.00", "Cannot perform a fatigue analysis"}},
        {"3601 result cases",
         {many_cases},
         1,
         {"More than 3600 result cases for wave direction    45.00", "Cannot perform a fatigue analysis"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "FAIL" + std::to_string(++n) + ".MOD";
        CreateModel(file);
        for (const WaveDirection& w : c.directions) CreateWaveDirection(w);
        // Drops what the set-up may have written, so the comparison covers the lines of WVDETF and
        // their order.
        Lines().clear();
        DeterministicWaves waves;
        int32_t ndir = -1, st = 0;
        WVDETF(waves, ndir, st);
        EXPECT_EQ(st, -1) << c.what;
        EXPECT_EQ(ndir, c.ndir) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what << "\n" << AllLines();
        int32_t current = 0;
        GETDIR(current);
        // The directory that was current before the call must be current again on the failure
        // paths too.
        EXPECT_EQ(current, 1) << c.what;
        CloseModel();
    }
}

}  // namespace
}  // namespace kalbro::fatigue
