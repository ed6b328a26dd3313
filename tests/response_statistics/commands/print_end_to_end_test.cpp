// PRINT SUPERELEMENT end to end: a new model made by the model initiation with the real
// response-statistics and frame routines, one superelement transferred from a small results file
// written with the toolkit's writer, then the print on the screen against its golden file. The
// model is then opened again in a fresh process, and the program itself is run on typed
// commands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "frame/check_positions.h"
#include "frame/member_geometry.h"
#include "application/display/graphics_entries.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/superelement_table.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/messages/support_services.h"
#include "support/tables/table_printer.h"
#include "support/unit_io.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

extern char** environ;

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
namespace vq = kalbro::interface_file;

// This variable is set only for the child run that reopens the model, and its value is the folder
// that holds the model and the expected lines.
constexpr const char* kReopenVariable = "KALBRO_PRINT_REOPEN";
constexpr const char* kResultsFile = "FIXTURE";
constexpr const char* kModel = "PRINT";
// Words 3 and 4 of the fixture's HIERARCH record: the superelement's type and index.
constexpr float kFixtureType = 3.0f, kFixtureIndex = 2.0f;

// ------------------------------------------------------------------ captured output

std::vector<std::string>& Printed() {
    // The captured lines live in function-local statics because the services are plain function
    // pointers and cannot carry an object. Print empties this list before each action, so it holds
    // the lines of the latest print alone.
    static std::vector<std::string> lines;
    return lines;
}
// Neither Print nor Command empties this list. A test that looks at messages clears it just before
// the action in question.
std::vector<std::string>& Shown() {
    static std::vector<std::string> lines;
    return lines;
}
// The code with which the last message was shown (1 a warning).
int& LastShownCode() {
    // The value -1 means that no message has been completed since the last reset, as
    // CaptureMessage never stores -1 here.
    static int code = -1;
    return code;
}
// Handles the two kinds of call made for one message. A call with code -1 carries a line of text,
// which is kept without its first character and trailing blanks; a call with another code carries
// the code of the message, and its text is ignored.
void CaptureMessage(int code, int, std::string_view text) {
    if (code != -1) {
        LastShownCode() = code;
        return;
    }
    Shown().emplace_back(support::TrimBlankRight(text.size() > 1 ? text.substr(1) : std::string_view{}));
}
void CapturePrint(std::string_view text) { Printed().emplace_back(support::TrimBlankRight(text)); }
// Gives a fixed answer, so a print in these tests does not depend on anyone at a screen.
int GoOn() { return 1; }

// Keeps the services in place and captures the message and print lines.
void CaptureOutput(support::SupportServices s) {
    // The table of services came in by value, so these changes touch only the copy until it is
    // installed. Its other entries stay as the caller had them.
    s.AIMSGS = &CaptureMessage;
    s.AIPRLN = &CapturePrint;
    s.KxPrintView = &GoOn;
    support::InstallSupportServices(s);
}

// ------------------------------------------------------------------ the results file

// Six nodes in the XY plane and two four-node shells (type 24) sharing an edge, with one unit
// vector (0, 0, 1) as transformation reference and no stress-point records, so the transfer takes
// every member's axes from the element geometry. Element 1 runs from (0,0,0) to (1,0,0), element
// 2 from (1,0,0) to (1,1,0).
int WriteFixtureRecords() {
    // Holds the first failure of the whole sequence. Once it is negative, the two helpers below
    // return at once, so a later record cannot hide the earlier error.
    int status = 0;
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (status < 0) return;
        // The first word of a record is its own length in words, and it is set here from the
        // vector. The number at the head of each list below is thus a placeholder for the reader:
        // {5, n, x, y, z} has five words and is written with 5.
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) status = st;
    };
    auto declare = [&](std::string_view name, int count, int code) {
        if (status < 0) return;
        const std::array<int, 1> dims{count};
        int st = 0;
        vq::PTAB73(name, dims, code, st);
        if (st < 0) status = st;
    };
    put("IDENT", {4, 1, 1, 3});
    // Type and index are given distinct values, 3 and 2, so that a print that swaps them or takes
    // the zeros of the common row is noticed.
    put("HIERARCH", {8, 1, kFixtureType, kFixtureIndex, 1, 0, 0, 0});
    put("UNITS", {6, 1, 1.0f, 1.0f, 1.0f, 1.0f});
    put("MISOSEL", {7, 1, 2.1e11f, 0.3f, 7850.0f, 0.0f, 1.2e-5f});
    const std::array<std::array<float, 3>, 6> xyz = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}};
    // Each table is declared with its number of entries before the first of its records is
    // written: six nodes with six coordinates here, and two elements with two references further
    // down.
    declare("GNODE", 6, 31);
    declare("GCOORD", 6, 21);
    for (int n = 1; n <= 6; ++n) put("GNODE", {4, float(n), float(n), 6});
    for (int n = 1; n <= 6; ++n) {
        // Nodes are numbered from 1 and the array from 0, so node 5 takes entry 4, the point (1,
        // 1, 0).
        const auto& x = xyz[static_cast<std::size_t>(n - 1)];
        put("GCOORD", {5, float(n), x[0], x[1], x[2]});
    }
    declare("GELMNT1", 2, 31);
    // The last four words are the nodes in order round the element. Element 1 starts with the edge
    // from node 1 to 2, along x, and element 2 with the shared edge from node 2 to 5, along y.
    // Their axes therefore differ, which the member test relies on.
    put("GELMNT1", {9, 1, 1, 24, 0, 1, 2, 5, 4});
    put("GELMNT1", {9, 2, 2, 24, 0, 2, 5, 6, 3});
    declare("GELREF1", 2, 21);
    put("GELREF1", {13, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    put("GELREF1", {13, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    put("GELTH", {3, 1, 0.02f});
    put("GUNIVEC", {5, 1, 0, 0, 1});
    int st = 0;
    // Reached only when all records went in; its own status is then merged into the result, so the
    // caller sees one number, negative on failure.
    if (status >= 0) vq::PSEL73(1, st);
    if (st < 0) status = st;
    return status;
}

constexpr const char* kWriterVariable = "KALBRO_PRINT_FIXTURE";

// Runs this test program again with the filter and the variable set; its exit status.
int RunSelf(const std::string& filter, const std::string& variable) {
    // On Linux this link leads to the running program, so the child is the same test binary
    // whatever the folder or the name it was started by. The child inherits the current folder,
    // which is why the fixture lands where the parent looks for it.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string f = "--gtest_filter=" + filter, v = variable;
    // The vectors hold bare pointers into the strings above, so those strings must live until the
    // child has been started. posix_spawn wants both lists closed by a null pointer.
    std::vector<char*> argv = {self.data(), f.data(), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int wstatus = 0;
    // The value -1 stands for a child that could not be started, could not be waited for, or was
    // ended by a signal. It cannot be mixed up with an exit status, which lies between 0 and 255.
    if (waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// Writes FIXTURE.VQN into the current folder in a fresh run of this program, so the toolkit
// state of the writer never meets the program's own. Returns that run's exit status.
int WriteFixture() { return RunSelf("PrintFixtureWriter.*", std::string(kWriterVariable) + "=1"); }

// Runs in the program started by WriteFixture.
TEST(PrintFixtureWriter, WritesTheResultsFile) {
    // In an ordinary run of all tests the variable is not set and this test is skipped, so the
    // file is written only on request of the parent.
    if (std::getenv(kWriterVariable) == nullptr) GTEST_SKIP() << "run by the end-to-end tests";
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    // This variable works in both directions: it takes the host number into the toolkit start and
    // brings the status back.
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);
    // The status text goes in as the way to open the file and comes back as "ERROR" on failure, so
    // it has to be a variable and is checked after the call.
    std::string status = "NEW";
    vq::OPEN73(1, "", kResultsFile, ".VQN", status);
    ASSERT_NE(status, "ERROR");
    EXPECT_GE(WriteFixtureRecords(), 0);
    int cs = 0;
    vq::CLOS73(0, cs);
    EXPECT_EQ(cs, 0);
}

// Words 3 and 4 of the HIERARCH record of the connected results file.
bool HierarchyTypeAndIndex(std::int32_t& type, std::int32_t& index) {
    // The record is read as reals with its length in the first word, so word 3 is buf[2] and word
    // 4 is buf[3]. A record of fewer than four words is refused before they are used, and the
    // reals are rounded to the nearest integer.
    std::vector<float> buf(100, 0.0f);
    const std::array<int, 1> key{1};
    int nw = 0, st = 0;
    vq::GRES73("HIERARCH", nw, key, 1, buf, 100, st);
    if (st != 0 || nw < 4) return false;
    type = static_cast<std::int32_t>(std::lround(buf[2]));
    index = static_cast<std::int32_t>(std::lround(buf[3]));
    return true;
}

// ------------------------------------------------------------------ reading the model

std::int32_t FieldOf(const char* name, std::int32_t& table) {
    // Gives the field number and, through the second argument, the number of its table. A name
    // that is not found gives -1, which callers test before they read anything.
    std::int32_t field = 0, kind = 0, st = 0;
    DSIDNM(name, table, field, kind, st);
    return st == 0 ? field : -1;
}

// Returns the text at its full stored width, trailing blanks included. Callers either trim it or
// compare it with a text padded to the same width.
std::string Text(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::string t(static_cast<std::size_t>(length), ' ');
    DSCHR1(JGET, table, record, field, t, length);
    return t;
}

std::vector<std::string> Texts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    // Room for ten entries in one flat text. The count that comes back is clamped to that room
    // before the entries are cut out, so a count of 12 would still give ten.
    std::string chars(static_cast<std::size_t>(length) * 10, ' ');
    std::int32_t n = 0, len = 0;
    DSCAR1(JGET, table, record, field, TextArray{chars, length}, 10, n, len);
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < std::clamp(n, 0, 10); ++i)
        out.push_back(chars.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)));
    return out;
}

std::vector<float> Reals(std::int32_t table, std::int32_t record, std::int32_t field) {
    // The filler -99 is a value that the tests never expect. Should the count cover more entries
    // than were really filled, the filler shows up in the comparison.
    std::vector<float> v(20, -99.0f);
    std::int32_t n = 0;
    DSRAR1(JGET, table, record, field, v, 20, n);
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, 20)));
    return v;
}

std::vector<std::int32_t> Integers(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::vector<std::int32_t> v(20, -99);
    std::int32_t n = 0;
    DSIAR1(JGET, table, record, field, v, 20, n);
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, 20)));
    return v;
}

std::vector<std::int32_t> Records(std::int32_t table) {
    std::vector<std::int32_t> out;
    // Starting from "no record", each call moves on to the next record of the table, and getting
    // "no record" back ends the loop. An empty table gives an empty list on the first call.
    for (std::int32_t record = JNOADR;;) {
        DSADAD(table, JALLNX, record);
        if (record == JNOADR) break;
        out.push_back(record);
    }
    return out;
}

// Holds the contents of one check-position record. A field that is empty in the record is an empty
// vector here.
struct Position {
    std::int32_t record = JNOADR;
    std::vector<float> val, fsf;
    std::vector<std::string> txt, cod, snc;
    std::vector<std::int32_t> scf, fpd;
};

// The POS records of the current directory in record order.
std::vector<Position> Positions() {
    std::int32_t pos = 0;
    const std::int32_t val = FieldOf("POS.VAL", pos), txt = FieldOf("POS.TXT", pos), cod = FieldOf("POS.COD", pos),
                       snc = FieldOf("POS.SNC", pos), scf = FieldOf("POS.SCF", pos), fpd = FieldOf("POS.FPD", pos),
                       fsf = FieldOf("POS.FSF", pos);
    std::vector<Position> out;
    // If even one of the seven fields is unknown, the result is an empty list and not half-read
    // records. The tests check the number of records, so this case does not pass unnoticed.
    if (val < 0 || txt < 0 || cod < 0 || snc < 0 || scf < 0 || fpd < 0 || fsf < 0) return out;
    for (std::int32_t record : Records(pos)) {
        Position p;
        p.record = record;
        p.val = Reals(pos, record, val);
        p.fsf = Reals(pos, record, fsf);
        p.txt = Texts(pos, record, txt, 16);
        p.cod = Texts(pos, record, cod, 4);
        p.snc = Texts(pos, record, snc, 16);
        p.scf = Integers(pos, record, scf);
        p.fpd = Integers(pos, record, fpd);
        out.push_back(p);
    }
    return out;
}

// Pads a text with blanks to n characters, as the database stores it: P("End 1", 16) is five
// characters and eleven blanks. A longer text would be cut.
std::string P(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Every response-statistics setting as one comparable line.
std::vector<std::string> SettingLines() {
    std::vector<std::string> out;
    // The lines follow the order of the settings table, one for each entry, and the reopening test
    // depends on this when it pairs line i with entry i. An integer setting gives for example "SEA
    // STATE DUR = I:10800".
    for (const DefaultSetting& s : ResponseStatisticsSettings()) {
        std::ostringstream line;
        line << s.key << " = ";
        switch (s.kind) {
            case DefaultKind::kText: {
                std::string t(80, ' ');
                DAGETC(s.key, t);
                // Whether the setting exists is asked separately, so that a missing one reads
                // "absent" and cannot be mistaken for one that holds the filler value. The integer
                // and real cases do the same.
                line << (DAEXIS("TC", s.key) ? "T:" + std::string(support::TrimBlankRight(t)) : "absent");
                break;
            }
            case DefaultKind::kInteger: {
                std::int32_t v = -999;
                DAGEIC(s.key, v);
                line << (DAEXIS("IC", s.key) ? "I:" + std::to_string(v) : "absent");
                break;
            }
            case DefaultKind::kReal: {
                float v = -999.0f;
                DAGERC(s.key, v);
                line << (DAEXIS("RC", s.key) ? "R:" + std::to_string(v) : "absent");
                break;
            }
            case DefaultKind::kIntegerArray: {
                std::vector<std::int32_t> v(60, -9);
                std::int32_t count = 0, st = 0;
                DAGEIA(s.key, 60, 1, count, v, st);
                // For arrays the status tells a missing setting, -1, from one that is there. The
                // values follow the mark, so a shorter or longer array changes the line as well.
                line << (st == -1 ? "absent" : "IA");
                for (std::int32_t i = 0; i < std::clamp(count, 0, 60); ++i)
                    line << ' ' << v[static_cast<std::size_t>(i)];
                break;
            }
            case DefaultKind::kRealArray: {
                std::vector<float> v(60, -9.0f);
                std::int32_t count = 0, st = 0;
                DAGERA(s.key, 60, 1, count, v, st);
                line << (st == -1 ? "absent" : "RA");
                for (std::int32_t i = 0; i < std::clamp(count, 0, 60); ++i)
                    line << ' ' << v[static_cast<std::size_t>(i)];
                break;
            }
        }
        out.push_back(line.str());
    }
    return out;
}

// The SUP rows of the common directory in key order, then (with a superelement) the POS records
// of directory 2.
std::vector<std::string> ModelLines(bool withPositions = true) {
    // The directory is remembered here and set again at the end. Tests can thus take this picture
    // of the model between an action and their check of the current directory.
    std::int32_t before = 0, st = 0;
    GETDIR(before);
    SETDIR(1, st);
    std::vector<std::string> out;
    std::int32_t sup = 0;
    const std::int32_t nam = FieldOf("SUP.NAM", sup), typ = FieldOf("SUP.TYP", sup), idx = FieldOf("SUP.IDX", sup),
                       txt = FieldOf("SUP.TXT", sup), dds = FieldOf("SUP.DDS", sup);
    if (nam < 0 || typ < 0 || idx < 0 || txt < 0 || dds < 0) {
        out.push_back("no SUP table");
    } else {
        std::int32_t n = 0;
        DSNREC(sup, n);
        for (std::int32_t position = 1; position <= n; ++position) {
            std::int32_t record = JNOADR;
            // Fetches the record at this position in the order of the name key, with positions
            // counted from 1. The lines therefore do not depend on the order in which the rows
            // were added.
            DSADIX(sup, nam, JNONE, position, record);
            std::int32_t t = 0, i = 0, d = 0;
            DSINT1(JGET, sup, record, typ, t);
            DSINT1(JGET, sup, record, idx, i);
            DSINT1(JGET, sup, record, dds, d);
            out.push_back("SUP " + std::string(support::TrimBlankRight(Text(sup, record, nam, 16))) + " | " +
                          std::to_string(t) + " | " + std::to_string(i) + " | " +
                          std::string(support::TrimBlankRight(Text(sup, record, txt, 72))) + " | " + std::to_string(d));
        }
    }
    // Directory 2 exists only once a superelement has been transferred. Before that the caller
    // passes false, and neither the directory nor its POS table is touched.
    if (withPositions) SETDIR(2, st);
    for (const Position& p : withPositions ? Positions() : std::vector<Position>{}) {
        std::ostringstream line;
        line << "POS";
        for (float v : p.val) line << ' ' << v;
        for (const auto& t : p.txt) line << " [" << t << ']';
        for (const auto& c : p.cod) line << " [" << c << ']';
        for (const auto& c : p.snc) line << " [" << c << ']';
        for (auto v : p.scf) line << ' ' << v;
        for (auto v : p.fpd) line << ' ' << v;
        for (float v : p.fsf) line << ' ' << v;
        out.push_back(line.str());
    }
    SETDIR(before, st);
    return out;
}

std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, which then fails the comparison with the
    // expected lines.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    // The stream is closed when the function returns, so the lines are in the file before a child
    // process is started to read them.
    std::ofstream out(file);
    for (const std::string& l : lines) out << l << '\n';
}

// The golden print with the superelement's type and index, right-justified in their fields,
// in place of the letters t and i.
std::vector<std::string> GoldenPrint(std::int32_t type, std::int32_t index) {
    std::vector<std::string> lines =
        ReadLines(std::string(KALBRO_TEST_DATA) + "/print/superelement_after_transfer.golden");
    // The two numbers are made exactly as wide as the fields they replace: type 3 becomes seven
    // blanks and a 3.
    char t[16], i[16];
    std::snprintf(t, sizeof t, "%8d", type);
    std::snprintf(i, sizeof i, "%8d", index);
    for (std::string& l : lines) {
        // Only a line of 50 characters with the letters at the ends of columns 34 to 41 and 43 to
        // 50, counted from 1, is changed. The row of COMMON has zeros there and stays as it is.
        if (l.size() == 50 && l.substr(33, 8) == "       t" && l.substr(42, 8) == "       i") {
            l.replace(33, 8, t);
            l.replace(42, 8, i);
        }
    }
    return lines;
}

std::int32_t Print(std::string_view action) {
    // Emptying the captured lines first lets a test compare the whole list with the expected
    // print. The status starts at 99, which no test expects, so an action must set it to pass.
    Printed().clear();
    std::int32_t status = 99;
    KBPRIF(action, status);
    return status;
}

// ------------------------------------------------------------------ the model of the program

int Command(const std::string& action) {
    std::string text = action;
    // The start value -9 is none of the results the tests accept, so a command that does not set
    // the status fails.
    int status = -9;
    application::KBRESF(text, status);
    return status;
}

// Starts the program's services with the real routines of the upper folders, as the program
// entry does, and initiates a new model.
void NewModel() {
    // The table of entry points has to be complete before the services are started with it, since
    // it is handed over in that one call.
    application::UpperFolderEntries upper;
    application::FillGraphicsEntries(upper);
    upper.GNMSEG = &frame::GNMSEG;
    upper.RSDSUP = &RSDSUP;
    upper.RSDTAB = &RSDTAB;
    upper.RSKEYS = &RSKEYS;
    upper.GNPOSD = &frame::GNPOSD;
    upper.GNELAX = &frame::GNELAX;
    upper.KBPRIF = &KBPRIF;
    ASSERT_EQ(application::KalbroStartServices(upper), 0);
    application::KBRGCB();
    // Comes after the start of the services because it builds on the services installed at that
    // moment and replaces just the three output entries.
    CaptureOutput(support::Services());
    fatigue::ApplicationStateReset();
    int st = 0;
    // The answers of the initiation dialog are put into the exchange buffer first, as the accept
    // action below carries no values of its own.
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Model", kModel, st);
    ui::XSPALT("Status", "New", st);
    ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    int status = 0;
    application::KBINIT(text, status);
    ASSERT_EQ(status, 0);
}

// FILE OPEN of the fixture and the transfer dialog with its one superelement chosen; the name
// is left to its default.
void OpenFixture() {
    int st = 0;
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Name", kResultsFile, st);
    ui::XSPALT("Format", "VQN Direct Access", st);
    // The three commands follow the dialog: opening the file, filling in the transfer defaults,
    // then listing the superelements. Only after the last one is the offered list read.
    ASSERT_EQ(Command("Fil+Opn+Acc"), 0);
    ASSERT_EQ(Command("Fil+Tra+Upd"), 0);
    ASSERT_EQ(Command("Fil+Tra+Sup+Fil"), 0);
    ASSERT_EQ(application::TheResultsFileState().offered.size(), 1u);
    // The key is taken from the offered list and not typed in, so the choice matches what the
    // program itself found in the file.
    const std::array<std::int32_t, 1> key{application::TheResultsFileState().offered[0]};
    int nstored = 0;
    ui::XSPIVC("Super", key, 1, nstored, st);
}

// A new model with the fixture open and chosen for the transfer.
class NewModelWithFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the file must exist before it is opened, and a model must be there
        // before the file is connected to it.
        ASSERT_EQ(WriteFixture(), 0);
        NewModel();
        // A failed ASSERT leaves only the function it stands in. Without this check the set-up
        // would go on with a model that was not started.
        if (HasFatalFailure()) return;
        OpenFixture();
        if (HasFatalFailure()) return;
        // Reads from the connected file, so it has to follow OpenFixture. The values feed the
        // golden print in the tests.
        ASSERT_TRUE(HierarchyTypeAndIndex(type_, index_));
        Shown().clear();
    }
    void TearDown() override {
        // A test may have put in its own record routine and stopped before taking it out. Putting
        // the standard one back here keeps it from reaching the next test.
        frame::InstallCheckPositionServices(frame::StandardCheckPositionServices());
        application::KBCLOS();
        support::InstallSupportServices(support::LineModeServices());
    }
    testing::ScratchFolder folder_;
    // The start value -1 differs from the fixture's 3 and 2, so values that were never read cannot
    // satisfy the tests.
    std::int32_t type_ = -1, index_ = -1;
};

// The same, with the superelement transferred.
class PrintEndToEnd : public NewModelWithFixture {
protected:
    // Runs the base set-up first and stops if that failed, then makes the transfer. The messages
    // of the transfer are cleared, so each test starts with an empty list.
    void SetUp() override {
        NewModelWithFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
        Shown().clear();
    }
};

TEST_F(PrintEndToEnd, SuperelementTableEqualsTheGolden) {
    // The fixture's words, not the ones of the common record.
    EXPECT_EQ(type_, static_cast<std::int32_t>(kFixtureType));
    EXPECT_EQ(index_, static_cast<std::int32_t>(kFixtureIndex));
    std::int32_t before = 0, after = 0;
    GETDIR(before);
    EXPECT_EQ(before, 2) << "the transfer leaves the superelement directory current";
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    GETDIR(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Printed(), GoldenPrint(type_, index_));
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    // The same print from the common directory.
    std::int32_t st = 0;
    SETDIR(1, st);
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), GoldenPrint(type_, index_));
    GETDIR(after);
    EXPECT_EQ(after, 1);
}

TEST_F(PrintEndToEnd, MembersPointAtTheTwoCheckPositionRecords) {
    std::int32_t st = 0;
    SETDIR(2, st);
    const std::vector<Position> pos = Positions();
    // The two members share these two records: the first holds the positions along the member, the
    // second the fatigue positions. Had each member been given its own pair, there would be four.
    ASSERT_EQ(pos.size(), 2u);
    const Position& m = pos[0];
    EXPECT_EQ(m.val, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(m.txt, (std::vector<std::string>{P("End 1", 16), P("Midpoint", 16), P("End 2", 16)}));
    EXPECT_EQ(m.cod, (std::vector<std::string>{"E1  ", "PO  ", "E2  "}));
    // The fields for curve, factor and safety belong to the fatigue positions only, so in the
    // first record they are empty.
    EXPECT_TRUE(m.snc.empty());
    EXPECT_TRUE(m.scf.empty());
    EXPECT_TRUE(m.fpd.empty());
    EXPECT_TRUE(m.fsf.empty());
    const Position& f = pos[1];
    // Two fatigue positions lie at each end: C1 and B1 at 0, B2 and C2 at 1. The four codes,
    // curves and factors below follow the same order.
    EXPECT_EQ(f.val, (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(f.txt, (std::vector<std::string>{P("CHORD-SIDE", 16), P("BRACE-SIDE", 16), P("BRACE-SIDE", 16),
                                               P("CHORD-SIDE", 16)}));
    EXPECT_EQ(f.cod, (std::vector<std::string>{"C1  ", "B1  ", "B2  ", "C2  "}));
    // The new model's default SN curve and safety factor.
    EXPECT_EQ(f.snc, std::vector<std::string>(4, P("HWQC-I", 16)));
    EXPECT_EQ(f.scf, std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(f.fpd, std::vector<std::int32_t>(4, -1));
    EXPECT_EQ(f.fsf, std::vector<float>(4, 1.0f));

    std::int32_t mem = 0;
    const std::int32_t chk = FieldOf("MEM.CHK", mem), fck = FieldOf("MEM.FCK", mem), cos = FieldOf("MEM.COS", mem),
                       nam = FieldOf("MEM.NAM", mem);
    ASSERT_GE(chk, 0);
    ASSERT_GE(fck, 0);
    const std::vector<std::int32_t> members = Records(mem);
    ASSERT_EQ(members.size(), 2u);
    // Axes from the element geometry: x along the first edge, z along the unit vector (0, 0, 1).
    const std::map<std::string, std::vector<float>> axes = {
        {"       1", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"       2", {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (std::int32_t record : members) {
        const std::string name = Text(mem, record, nam, 8);
        SCOPED_TRACE(name);
        std::int32_t c = 0, k = 0;
        DSINT1(JGET, mem, record, chk, c);
        DSINT1(JGET, mem, record, fck, k);
        // The member holds the record addresses of its positions, so both members must give the
        // same two numbers that Positions found.
        EXPECT_EQ(c, m.record);
        EXPECT_EQ(k, f.record);
        const std::vector<float> got = Reals(mem, record, cos);
        // The name is the element number right-justified in eight characters, which is how the
        // keys of the table above are written.
        ASSERT_EQ(axes.count(name), 1u);
        const std::vector<float>& want = axes.at(name);
        ASSERT_EQ(got.size(), want.size());
        // The first nine values are the x, y and z axes one after the other, and the last three
        // are zero. For element 2, x is (0, 1, 0) and z is (0, 0, 1), so y = z cross x = (-1, 0,
        // 0). The tolerance allows for rounding in single precision.
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << i;
    }
}

// Record 1 of the check positions cannot be created.
void RefuseFirstRecord(std::int32_t table, std::int32_t count, std::span<const std::int32_t> sizes,
                       std::span<const std::int32_t> fields, std::int32_t& record, std::int32_t& status) {
    // The routine is installed as a plain function, so its count of calls is kept in a static. A
    // call with a negative table number creates nothing and just sets the count back to 0.
    static int calls = 0;
    if (table < 0) {
        calls = 0;
        return;
    }
    // Only the first call after a reset fails, with no record and a negative status. Later calls
    // are passed on to the real routine, so a transfer that carried on after the failure would
    // leave a record behind.
    if (++calls == 1) {
        record = JNOADR;
        status = -7;
        return;
    }
    DSRECV(table, count, sizes, fields, record, status);
}

// The expected print while COMMON is the only superelement. The lines have no trailing blanks
// because CapturePrint strips them.
const std::vector<std::string> kCommonOnly = {
    "",
    "                Name                 Type    Index",
    "Text",
    "--------------------------------------------------",
    "                COMMON                  0        0",
    "Directory 1 for Common Data",
    "",
    "Current super element is : COMMON",
};

std::string Setting(const char* key) {
    std::string value(16, ' ');
    DAGETC(key, value);
    return std::string(support::TrimBlankRight(value));
}

TEST_F(NewModelWithFixture, AFailedCheckPositionRecordStopsTheTransfer) {
    // Before any transfer the common row alone, named by "BODY NAME".
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), kCommonOnly);
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
    // Taken before the failed transfer and compared after it. Positions are left out, as there is
    // no superelement directory yet.
    const std::vector<std::string> settings = SettingLines(), model = ModelLines(false);

    std::int32_t dummy = 0, none = JNOADR;
    // Sets the count back before the routine is installed. Without this, a count left from an
    // earlier use would let the first record through and the transfer would not fail.
    RefuseFirstRecord(-1, 0, {}, {}, none, dummy);
    frame::InstallCheckPositionServices({&RefuseFirstRecord});
    EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
    // The failed transfer must leave nothing behind: the settings, the SUP rows and the print are
    // the same as before it.
    EXPECT_EQ(SettingLines(), settings);
    EXPECT_EQ(ModelLines(false), model);
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), kCommonOnly);

    // With the records made again the same transfer goes through.
    frame::InstallCheckPositionServices(frame::StandardCheckPositionServices());
    // The command is repeated without opening the file or choosing the superelement again, so the
    // failure must also have left the dialog's choices usable.
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), GoldenPrint(type_, index_));
}

// Looks for the text anywhere in any captured line, so a message may have other words before or
// after it.
bool ShownHas(std::string_view text) {
    for (const std::string& l : Shown())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Bad requests on the transferred model: each is answered with its message and status, and the
// SUP rows, the check positions and the settings stay as they were.
TEST_F(PrintEndToEnd, BadRequestsLeaveTheModelAsItWas) {
    const std::vector<std::string> settings = SettingLines(), model = ModelLines();
    // Makes sure that the picture of the model really has contents; otherwise the comparisons
    // below could hold between two empty lists.
    ASSERT_EQ(model.size(), 4u);
    // One bad request with the result it must give. The lambdas capture nothing, so they convert
    // to the plain function pointer. A null message means that the messages are not looked at for
    // this case.
    struct Case {
        const char* what;
        std::int32_t (*run)();
        std::int32_t status;
        const char* message;
    };
    const Case cases[] = {
        {"illegal matrix accept", [] { return Print("Pri+Mat+AdM+Acc"); }, 1,
         "Callback to S/R KBPRIF is illegal. Action code:"},
        {"unknown action", [] { return Print("Pri+Xyz+Acc"); }, 1, "Callback to S/R KBPRIF is illegal. Action code:"},
        {"body pattern",
         [] {
             std::array<char, 16> key{}, first{}, second{};
             std::int32_t st = 0;
             RSBDKY("MOD*", key, first, second, st);
             return st;
         },
         -1, nullptr},
        {"body name longer than its key",
         [] {
             std::array<char, 16> key{}, first{}, second{};
             std::int32_t st = 0;
             // The name has 17 characters, three times MODEL and then MO, one more than the 16 of
             // the key.
             RSBDKY("MODELMODELMODELMO", key, first, second, st);
             return st;
         },
         -1, nullptr},
        {"type pattern",
         [] {
             std::string names(8 * 20, ' ');
             // Room for 20 names of 8 characters. This case returns the number of names found and
             // not a status; it starts at -1, so the expected 0 must have been set by the call.
             std::int32_t count = -1;
             RSNAML("TRC.NAM", "RIGID*", 20, count, names, 8);
             return count;
         },
         0, nullptr},
        {"transfer-function pattern",
         [] {
             std::vector<float> d, f;
             std::int32_t st = 0;
             RSTRDF("R*", d, f, st);
             return st;
         },
         -1, "does not exist"},
        {"missing matrix",
         [] {
             std::vector<float> f(10);
             std::int32_t count = 10, st = 0;
             RSMFRQ("MODEL", "ADDMASS", count, f, st);
             return st;
         },
         -1, "Added mass matrix does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each request is made from the common directory and from the superelement's own, since
        // the lookups start from the current directory and must leave it as it was.
        for (std::int32_t directory : {1, 2}) {
            std::int32_t st = 0, now = 0;
            SETDIR(directory, st);
            Shown().clear();
            // Resets the code along with the lines, so the check for a warning below cannot be met
            // by the message of an earlier case.
            LastShownCode() = -1;
            EXPECT_EQ(c.run(), c.status) << "directory " << directory;
            if (c.message != nullptr) {
                EXPECT_TRUE(ShownHas(c.message)) << "directory " << directory;
            }
            if (c.message != nullptr && std::string_view(c.message).starts_with("Callback")) {
                // Two lines, the second the action text alone, shown as a warning.
                ASSERT_EQ(Shown().size(), 2u);
                EXPECT_EQ(LastShownCode(), 1);
            }
            GETDIR(now);
            EXPECT_EQ(now, directory);
            EXPECT_EQ(SettingLines(), settings);
            EXPECT_EQ(ModelLines(), model);
        }
    }

    // A "SUPERELEMENT" that names no SUP record: the print names "BODY NAME".
    DACHTC("SUPERELEMENT", "GHOST");
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    ASSERT_FALSE(Printed().empty());
    EXPECT_EQ(Printed().back(), "Current super element is : COMMON");
    // Puts back the name that the transfer had set, which the comparison with the saved settings
    // on the next line confirms.
    DACHTC("SUPERELEMENT", "MODEL");
    EXPECT_EQ(SettingLines(), settings);

    // A screen narrower than the text column: the printer's text for a field wider than the
    // device, nothing printed, status 1.
    std::int32_t device = 0, st = 0;
    support::PTADEV("SCREEN", device, st);
    ASSERT_EQ(st, 0);
    // The width is set to 40 columns, while the table is 50 columns wide.
    support::PTSDEV(device, 0, 40, st);
    ASSERT_EQ(st, 0);
    Shown().clear();
    EXPECT_EQ(Print("Pri+Sup+Acc"), 1);
    EXPECT_TRUE(Printed().empty());
    std::array<char, 72> text{};
    // The expected message is fetched from the printer by its number, so the test does not hold a
    // copy of the wording.
    support::PTPFTX(90, text);
    EXPECT_TRUE(ShownHas(support::TrimBlankRight(std::string_view(text.data(), text.size()))))
        << (Shown().empty() ? "" : Shown()[0]);
    EXPECT_EQ(SettingLines(), settings);
    EXPECT_EQ(ModelLines(), model);
    // Back to 79 columns. The full print must then come out right, which shows that the refused
    // print left nothing half done in the printer.
    support::PTSDEV(device, 0, 79, st);
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), GoldenPrint(type_, index_));
}

// ------------------------------------------------------------------ persistence

// The model opened through the database alone, as the next session finds it: the common
// directory with its settings, and the superelement directory 2.
void OpenModelAgain(const std::string& file) {
    // The unit layer and the database are put back to their start state first, and the services
    // are installed before the message and database routines are started.
    support::UnitLayerReset();
    DatabaseReset();
    support::SupportServices s = support::LineModeServices();
    CaptureOutput(s);
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 0, st = 0;
    // The model file is opened as an existing one on unit 9, and the same unit is used for both
    // directories and for the model database below.
    DSDBFO(9, JOLD, file, mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(9, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
    SetModelDatabaseUnit(9);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
    // These variables are passed to both calls, so they are cleared to keep the values of
    // directory 1 out of the call for directory 2.
    mxtab = mxfld = msdir = 0;
    DSDIRO(9, 2, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    // Opening directory 2 came last, so the common directory is made current again; the test later
    // checks that the print leaves it so.
    SETDIR(1, st);
    // The screen of line mode: 79 columns, no page end.
    std::int32_t device = 0;
    support::PSSETU();
    support::PTINIT(31, st);
    support::PTPRID("KALBRO", "KALBRO", "Spectral fatigue postprocessor", "4.1-02", "", "", "31-DEC-2026", 0, {}, st);
    support::PTDDEV("SCREEN", 6, 1, device, st);
    support::PTADEV("SCREEN", device, st);
    ASSERT_EQ(st, 0);
}

// Runs in the program started by PrintEndToEnd.ModelReadsBackInAFreshProcess, with the folder of
// the closed model in the variable.
TEST(PrintEndToEndReopened, ModelReadsBackAsWritten) {
    // The value of the variable is the folder itself, so its absence both skips the test and means
    // that there is nothing to read.
    const char* folder = std::getenv(kReopenVariable);
    if (folder == nullptr) GTEST_SKIP() << "run by PrintEndToEnd.ModelReadsBackInAFreshProcess";
    const std::string dir = std::string(folder) + "/";
    OpenModelAgain(dir + kModel + ".MOD");
    if (HasFatalFailure()) return;
    const std::vector<std::string> settings = ReadLines(dir + "settings.txt");
    // Checked before the comparison so that a missing or cut-off file of expected lines stops the
    // test with a clear number.
    ASSERT_EQ(settings.size(), 46u);
    EXPECT_EQ(SettingLines(), settings);
    EXPECT_EQ(ModelLines(), ReadLines(dir + "model.txt"));
    // The print is made from the reopened database alone, with no results file connected and no
    // transfer in this process.
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    EXPECT_EQ(Printed(), ReadLines(dir + "print.txt"));
    std::int32_t now = 0;
    GETDIR(now);
    EXPECT_EQ(now, 1);

    // A second installation keeps the changed scalars and writes the arrays anew.
    std::int32_t status = -1;
    RSKEYS(14, status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> again = SettingLines();
    // The loop below uses one index for both lists and the settings table, so their lengths have
    // to agree first.
    ASSERT_EQ(again.size(), settings.size());
    const auto& table = ResponseStatisticsSettings();
    for (std::size_t i = 0; i < again.size(); ++i) {
        const DefaultSetting& s = table[i];
        SCOPED_TRACE(s.key);
        if (s.key == "RETURN PERIOD") {
            // The stored array began with 2 and 20; after the installation its first two values
            // are the defaults 1 and 5 again.
            EXPECT_EQ(again[i], "RETURN PERIOD = RA 1 5 10 50 100");
        } else if (s.key == "SEA STATE DUR") {
            EXPECT_EQ(again[i], "SEA STATE DUR = I:10800");
        } else {
            EXPECT_EQ(again[i], settings[i]);
        }
    }
    std::int32_t st = 0;
    // The database is closed before the unit is cleared, while its number is still known.
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
}

TEST_F(PrintEndToEnd, ModelReadsBackInAFreshProcess) {
    // A changed scalar and a changed array, both stored with the model.
    DACHIC("SEA STATE DUR", 10800);
    std::vector<float> periods = {2.0f, 20.0f};
    std::int32_t st = 0;
    // Only the first two of the five values are replaced: 1 5 10 50 100 becomes 2 20 10 50 100, as
    // the check of the settings below expects.
    DACHRA("RETURN PERIOD", 2, periods, 1, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(Print("Pri+Sup+Acc"), 0);
    ASSERT_EQ(Printed(), GoldenPrint(type_, index_));
    const std::vector<std::string> settings = SettingLines();
    // The reopening test expects the same number of lines, so a new setting in the table means
    // changing both.
    ASSERT_EQ(settings.size(), 46u);
    EXPECT_NE(std::find(settings.begin(), settings.end(), "SEA STATE DUR = I:10800"), settings.end());
    EXPECT_NE(std::find(settings.begin(), settings.end(), "RETURN PERIOD = RA 2 20 10 50 100"), settings.end());
    const std::vector<std::string> model = ModelLines();
    ASSERT_EQ(model.size(), 4u) << "two SUP rows and two POS records";
    WriteLines(folder_.File("settings.txt"), settings);
    WriteLines(folder_.File("model.txt"), model);
    // Printed still holds the print made above, as no other print has run since. A print added in
    // between would change what the child compares with.
    WriteLines(folder_.File("print.txt"), Printed());
    // The model is closed before the child starts, so that the child opens a finished file.
    // Nothing after this line may read the model in this process.
    application::KBCLOS();

    // A fresh run of this program opens the file and checks it.
    EXPECT_EQ(RunSelf("PrintEndToEndReopened.*",
                      std::string(kReopenVariable) + "=" + std::filesystem::current_path().string()),
              0)
        << "the reopened model differs (see the output above)";
}

}  // namespace
}  // namespace kalbro::response_statistics
