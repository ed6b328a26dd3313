/*
 * Feeds made-up argument vectors to the command line parser and checks the number of errors, the
 * printed messages and the values stored. Parse fills a store shared by the whole process, and
 * Value and the typed readers look arguments up in it afterwards, so it has to be reset between
 * parses that should not see each other. Argument files, the table of known arguments, the path
 * helpers and the lookup of the installation folder are tested as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/string_utilities.h"
#include "ui/arguments/command_line.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

class CommandLineTest : public ::testing::Test {
protected:
    // The argument store outlives a test, so each one starts from a reset. The table-driven test
    // also calls this between its cases.
    void SetUp() override { testing::ResetUi(); }
};

// The argument vector as the program entry passes it: the program path first.
int Parse(const std::vector<std::string>& args, const char* section = nullptr, std::string* out = nullptr) {
    // The pointers lead into the strings of args, which outlive the parse.
    std::vector<const char*> argv = {"/opt/kalbro/bin/kalbro"};
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    int errors = ParseCommandLine(section, static_cast<int>(argv.size()), argv.data());
    std::string printed = ::testing::internal::GetCapturedStdout();
    // The output is captured even when the caller does not ask for it, which keeps it out of the
    // test log.
    if (out != nullptr) *out = printed;
    return errors;
}

std::string Value(const char* name, int* statusOut = nullptr) {
    int status = 0;
    std::optional<std::string> v = GetKnownArg(name, status);
    if (statusOut != nullptr) *statusOut = status;
    return v.value_or("<none>");
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

TEST_F(CommandLineTest, ArgInfoAllPrintsEveryStoredArgumentAsTheGoldenFile) {
    std::string tmp = testing::TempDir();
    std::string out;
    int errors =
        Parse({"/ARGINFO=ALL", "-L", "/PREFIX='" + tmp + "/run dir/'", "/NAME=PLATE", "/STATUS=new"}, nullptr, &out);
    EXPECT_EQ(errors, 0);
    // The temporary folder differs between machines, so its path is masked before the comparison
    // with the stored text.
    EXPECT_EQ(ReplaceAll(out, tmp, "<tmp>"),
              testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/ui/arginfo_all.golden"));
    // The quotes are taken off, and the blank and slashes between them survive. Below, "new" from
    // a fixed list of values is stored in upper case, while the whole command line keeps quotes
    // and case as typed.
    EXPECT_EQ(Value("PREFIX"), tmp + "/run dir/");
    EXPECT_EQ(Value("INTERFACE"), "LINE");
    EXPECT_EQ(Value("STATUS"), "NEW");
    EXPECT_EQ(Value("EXECUTABLE"), "/opt/kalbro/bin/kalbro");
    EXPECT_EQ(Arguments().argInfo, 2);
    EXPECT_EQ(Arguments().wholeCommandLine,
              "/opt/kalbro/bin/kalbro /ARGINFO=ALL -L /PREFIX='" + tmp + "/run dir/' /NAME=PLATE /STATUS=new");
}

TEST_F(CommandLineTest, EdgeCasesOfTheSyntax) {
    // Errors and warnings are counted apart: an unknown option prints a message yet leaves the
    // error count at 0. Names may be shortened while they stay unambiguous, so /INTER=l sets
    // INTERFACE to LINE, but /PLOT fits more than one name and is an error. When a name is given
    // twice, the later value holds.
    struct Case {
        std::vector<std::string> args;
        int errors;
        std::vector<std::pair<const char*, const char*>> values;  // name, value ("<none>")
        const char* printed;                                      // with /ARGINFO=ERROR in front
    } cases[] = {
        {{"/NOHEADER"}, 0, {{"HEADER", "NONE"}}, ""},
        // The NO form of an argument that cannot be negated is an unknown option: warned, kept.
        {{"/NOSTATUS"},
         0,
         {{"STATUS", "<none>"}, {"NOSTATUS", "<none>"}},
         "Cmd.Line: Unknown option /NOSTATUS is ignored.\n"},
        {{"/INTER=l"}, 0, {{"INTERFACE", "LINE"}}, ""},
        {{"/INTERFACE=TTY"}, 0, {{"INTERFACE", "TTY"}}, ""},
        {{"-Lx"},
         1,
         {{"INTERFACE", "<none>"}},
         "Cmd.Line: -L must stand by itself.\n1 error in parsing of command line arguments.\n"},
        {{"-line"}, 0, {{"INTERFACE", "LINE"}}, ""},
        {{"one", "two", "three", "four"},
         0,
         {{"ARG1", "one"}, {"ARG2", "two"}, {"ARG3", "three"}, {"ARG4", "<none>"}},
         ""},
        {{"/PLOT-FORMAT=\"HPGL-2\""}, 0, {{"PLOT-FORMAT", "HPGL-2"}}, ""},
        {{"/PLOT-FORMAT=HPGL-2"}, 0, {{"PLOT-FORMAT", "HPGL-2"}}, ""},
        {{"/STATUS=OLD", "/NAME="},
         1,
         {{"STATUS", "OLD"}, {"NAME", "<none>"}},
         "Cmd.Line: Missing value after /NAME= \n1 error in parsing of command line arguments.\n"},
        // An unquoted path ends at its first "/": the rest becomes further unknown arguments.
        {{"/PREFIX=/tmp/x"},
         0,
         {{"PREFIX", ""}, {"tmp", "<none>"}, {"x", "<none>"}},
         "Cmd.Line: Unknown option /tmp is ignored.\nCmd.Line: Unknown option /x is ignored.\n"},
        {{"-Z", "/FOO=1", "/PRINT-PAGESIZE=60"},
         0,
         {{"ARG1", "-Z"}, {"FOO", "1"}, {"PRINT-PAGESIZE", "60"}},
         "Cmd.Line: Unknown option -Z is ignored.\nCmd.Line: Unknown option /FOO is ignored.\n"},
        {{"/PLOT=A", "/"},
         2,
         {},
         "Cmd.Line: Ambiguous match: /PLOT has been ignored.\n"
         "Cmd.Line: Missing command line argument after / \n"
         "2 errors in parsing of command line arguments.\n"},
        {{"/READ-SUPERELEMENT=abc", "/EYEDIR-X", "/NOSTATUS=1"},
         2,
         {{"NOSTATUS", "1"}},
         "Cmd.Line: /READ-SUPERELEMENT(=abc) must have an integer value.\n"
         "Cmd.Line: /EYEDIR-X must have a numerical value.\n"
         "Cmd.Line: Unknown option /NOSTATUS is ignored.\n"
         "2 errors in parsing of command line arguments.\n"},
        {{"/STATUS"}, 1, {}, "Cmd.Line: /STATUS must have a value.\n1 error in parsing of command line arguments.\n"},
        {{"/NAME=A", "/NAME = B"}, 0, {{"NAME", "B"}}, ""},
        {{"/FORCED-EXIT", "/NONETDEBUG"}, 0, {{"FORCED-EXIT", "ON"}, {"NETDEBUG", "OFF"}}, ""},
    };
    for (const auto& c : cases) {
        // The fixture resets once per test, not per case. Without this call the arguments of one
        // case would still be found in the next.
        SetUp();
        std::vector<std::string> args = {"/ARGINFO=ERROR"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out;
        std::string label = c.args.front();
        EXPECT_EQ(Parse(args, nullptr, &out), c.errors) << label;
        EXPECT_EQ(out, c.printed) << label;
        for (const auto& [name, value] : c.values) EXPECT_EQ(Value(name), value) << label << " " << name;
    }
}

TEST_F(CommandLineTest, TypedReaders) {
    // READ-SUPER is a shortened name, and -2.5D1 uses D for the exponent: -2.5 times 10 is -25.
    Parse({"/READ-SUPER=12", "/EYEDIR-Y=-2.5D1", "/INTERFACE=PICK", "/NAME=abc"});
    // Starts at a value that none of the calls below gives, so the 0 must have been set by the
    // reader.
    int status = -5;
    EXPECT_EQ(GetKnownArgInt("READ-SUPERELEMENT", status), 12);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(GetKnownArgNum("EYEDIR-Y", status), -25.0);
    EXPECT_EQ(status, 0);
    // The argument is there but is no integer: the value is 0 and the status -1.
    EXPECT_EQ(GetKnownArgInt("NAME", status), 0);
    EXPECT_EQ(status, -1);
    // A known name that was not given has status 1; PLOT, which the parser reports as ambiguous,
    // has status 2.
    GetKnownArgInt("WRITE-SUPERELEMENT", status);
    EXPECT_EQ(status, 1);
    GetKnownArg("PLOT", status);
    EXPECT_EQ(status, 2);
    // The list given is indexed by row of the known table and holds a position in the store. Row 6
    // is INTERFACE, and PICK is kept there as the number 2.
    EXPECT_EQ(Arguments().store[static_cast<std::size_t>(Arguments().given[6])].intValue, 2);
    SetIntArg("HWND", 17);
    EXPECT_EQ(GetKnownArgInt("HWND", status), 17);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(IsArgGiven("HWND"), 1);
    EXPECT_EQ(IsArgGiven("MENUFILE"), 0);
    // The table has 34 rows, 0 to 33, so 34 is the first number outside it. A null value is
    // refused as well.
    EXPECT_EQ(SetKnownArg(34, 0, "x"), -1);
    EXPECT_EQ(SetKnownArg(4, 1, nullptr), -1);
}

TEST_F(CommandLineTest, ArgumentFileSectionsDoNotOverrideTheCommandLine) {
    std::string tmp = testing::TempDir();
    std::string file = tmp + "/kalbro.arg";
    {
        // The inner block closes the stream, so the whole file is on disk before it is parsed.
        std::ofstream f(file);
        f << "/NAME=BEFORE-ANY-SECTION\n"
             "[OTHER]\n"
             "/STATUS=UNKNOWN\n"
             "  [ quelm ]\n"
             "NAME=FROMFILE\n"
             "\n"
             "/PREFIX='/data/run dir/' /HEADER=SHORT\n"
             "/READ-SUPERELEMENT=x\n"
          << "/COMPANY-NAME='" << std::string(400, 'c') << "'\n";
    }
    std::string out;
    int errors = Parse({"/ARGINFO=ERROR", "/ARGFILE='" + file + "'", "/NAME=PLATE"}, "KALBRO", &out);
    // The bad integer prints two lines but counts as one error, and the arguments after it are
    // still read.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(out,
              "Cmd.Line: /READ-SUPERELEMENT(=x) must have an integer value.\n"
              "Cmd.Line: Cannot interpret: /READ-SUPERELEMENT=x\n");
    // The command line gave NAME before the file was read, and its value stays. STATUS stood under
    // another section and is not taken.
    EXPECT_EQ(Value("NAME"), "PLATE");
    EXPECT_EQ(Value("STATUS"), "<none>");
    // Two arguments share this line of the file; the quotes keep the blank inside the first one
    // from splitting it.
    EXPECT_EQ(Value("PREFIX"), "/data/run dir/");
    EXPECT_EQ(Value("HEADER"), "SHORT");
    EXPECT_EQ(Value("COMPANY-NAME"), std::string(400, 'c'));  // a long line is read whole
}

TEST_F(CommandLineTest, MissingArgumentFile) {
    std::string out;
    Parse({"/ARGINFO=ALL", "/ARGFILE='/no/such/file.arg'"}, nullptr, &out);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ReadArgFile("KALBRO"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Reading arg. file: /no/such/file.arg\nArg. file : /no/such/file.arg not found\n");
    // After the reset the parser no longer knows of an argument file, so the same -1 now comes
    // from a different cause.
    ArgumentsReset();
    EXPECT_EQ(ReadArgFile("KALBRO"), -1);  // no ARGFILE given
}

TEST_F(CommandLineTest, StoreHoldsAtMostOneHundredArguments) {
    std::vector<std::string> args = {"/ARGINFO=ERROR"};
    // With EXECUTABLE and ARGINFO these 99 make 101 arguments, one more than the store holds.
    for (int i = 0; i < 99; ++i) args.push_back("/U" + std::to_string(i));
    std::string out;
    EXPECT_EQ(Parse(args, nullptr, &out), 1);  // EXECUTABLE, ARGINFO and 98 fit
    EXPECT_EQ(Arguments().store.size(), 100u);
    // Each unknown name is warned about; the one that no longer fits is the error.
    std::string warnings;
    for (int i = 0; i < 99; ++i) warnings += "Cmd.Line: Unknown option /U" + std::to_string(i) + " is ignored.\n";
    EXPECT_EQ(out, warnings +
                       "Cmd.Line: Too many command line arguments. Max 100 allowed.\n"
                       "1 error in parsing of command line arguments.\n");
}

TEST_F(CommandLineTest, KnownArgumentTableIsConsistent) {
    const auto& table = KnownArgs();
    ASSERT_EQ(table.size(), 34u);
    std::set<std::string> names;
    // insert reports false in second when the name is already there, so a duplicate row is named
    // in the failure.
    for (const auto& row : table) EXPECT_TRUE(names.insert(row.name).second) << row.name;
    for (const auto& row : table) {
        if (row.negatable) {
            // If NO plus a negatable name were itself a known name, its negated form could not be
            // told from that argument.
            EXPECT_EQ(names.count(std::string("NO") + row.name), 0u) << row.name;
        }
        EXPECT_EQ(row.type == kArgList, !row.values.empty()) << row.name;
        // Each value must find its own index when looked up in full, and not be taken for an
        // earlier value of the list.
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_EQ(support::CuStrArrayAbbrev(std::span<const char* const>(row.values), row.values[i]),
                      static_cast<int>(i))
                << row.name << " " << row.values[i];
    }
    // Row numbers are used directly, as TypedReaders does with 6, so inserting a row in the middle
    // shifts them.
    EXPECT_EQ(table[20].name, std::string("ARGINFO"));
    EXPECT_EQ(table[6].name, std::string("INTERFACE"));
    EXPECT_EQ(table[8].values.size(), 20u);
}

TEST_F(CommandLineTest, PathHelpers) {
    // The folder keeps its trailing slash, and the dot in "run.dir" is not taken for an extension.
    // A bare file name has no folder at all.
    EXPECT_EQ(GetPathDir("/home/me/run.dir/model.mod").value_or("?"), "/home/me/run.dir/");
    EXPECT_FALSE(GetPathDir("model.mod"));
    EXPECT_EQ(GetPathBase("/home/me/run.dir/model.mod").value_or("?"), "model");
    EXPECT_EQ(GetPathBase("/home/me/run.dir/model").value_or("?"), "model");
    EXPECT_EQ(PathExtPos("/a.b/c"), -1);
    // The dot counts only behind the last slash, which is at index 4 here; the one at index 2
    // belongs to the folder.
    EXPECT_EQ(PathExtPos("/a.b/c.d"), 6);
    EXPECT_EQ(PathLastSep("abc"), -1);
    EXPECT_TRUE(GetWorkDir().has_value());
    std::string tmp = testing::TempDir();
    EXPECT_TRUE(PathAccess(tmp.c_str(), "RW"));
    EXPECT_FALSE(PathAccess((tmp + "/none").c_str(), "R"));
}

TEST_F(CommandLineTest, InstallationHomeFromTheConfigFolder) {
    std::string tmp = testing::TempDir();
    // Points the lookup at the test folder, so the user's real configuration has no part in the
    // result.
    setenv("XDG_CONFIG_HOME", tmp.c_str(), 1);
    EXPECT_FALSE(InstallationHome());
    {
        std::ofstream f(tmp + "/quelm.ini");
        f << "[Other]\nQUELM_HOME=/wrong\n[Quelm]\n QUELM_HOME = /opt/quelm \n";
    }
    // The entry under [Other] comes first in the file but is passed over, and the blanks around
    // the name and the value are dropped.
    EXPECT_EQ(InstallationHome().value_or("?"), "/opt/quelm");
    {
        std::ofstream f(tmp + "/morven.ini");
        f << "; comment\n[General]\nMORVEN_HOME=/opt/morven\n";
    }
    // quelm.ini is still in the folder, so this also shows which file wins when both are there.
    EXPECT_EQ(InstallationHome().value_or("?"), "/opt/morven");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kalbro::ui
