/*
 * Runs the built program in child processes and reads back what it leaves, for whole-program
 * tests. Each run works inside a folder its caller gives: input and command files are written
 * there, the child changes into it, and its output and its exit status or signal come back in a
 * result. Output is then masked and compared with golden files, while databases are opened in this
 * process through a reader that walks their tables by schema and prints records as text. The
 * reader works on process-wide database state under one fixed unit, so models are read one after
 * another.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/one_shell_file.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/result_tables.h"
#include "interface_file/example_model.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {

namespace fs = std::filesystem;
using namespace kalbro::database;

// ------------------------------------------------------------------ folders and files

RunFolder::RunFolder(std::string_view tag) {
    // The process number keeps test processes running side by side apart, the counter keeps the
    // folders of one process apart: tag "x" in process 123 gives kalbro_x_123_0, then
    // kalbro_x_123_1.
    static std::atomic<int> counter{0};
    path_ = (fs::temp_directory_path() /
             ("kalbro_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    std::error_code ec;
    // Process numbers come round again, so a folder left by an earlier process may bear this name;
    // it is cleared for the run to start empty.
    fs::remove_all(path_, ec);
    fs::create_directories(path_, ec);
}

// The error_code form keeps a failed removal from throwing out of the destructor.
RunFolder::~RunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// A file that is missing or cannot be opened reads as an empty text; GoldenDifference relies on
// this to report a missing golden file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content, byte for byte. Folders are not created: with the parent folder
// missing the open fails and the answer is false.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// The ends of line are dropped and a final one adds no empty line: "a\n\nb\n" gives "a", "" and
// "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Counts without overlap, since the search goes on behind each hit: "aa" is found once in "aaa".
// The part must not be empty, or the search would never move on.
int Occurrences(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Turns each run of blanks and line ends into one blank, so that texts wrapped at different places
// compare equal. Leading blanks go, one trailing blank stays: "  a \n b " becomes "a b ". Tabs are
// kept as they are.
std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// The result starts with the first line that contains the text anywhere in it; when no line does,
// all lines come back rather than none.
std::vector<std::string> LinesFrom(const std::string& text, std::string_view first) {
    std::vector<std::string> all = Lines(text);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].find(first) != std::string::npos) return {all.begin() + static_cast<std::ptrdiff_t>(i), all.end()};
    return all;
}

// ------------------------------------------------------------------ running the program

namespace {

// The output of a finished child from its capture file.
std::string Captured(const std::string& path) {
    std::string text = ReadFile(path);
    // The capture file is removed once read, so it does not stay in the run folder among the
    // program's own files.
    std::error_code ec;
    fs::remove(path, ec);
    return text;
}

}  // namespace

namespace {

// Input and output go through files, not pipes: the parent only waits and reads nothing meanwhile,
// and a child writing to an undrained pipe would block once it was full. The arguments are taken
// by value because argv points into their characters.
ProgramResult RunChild(const std::string& folder, std::vector<std::string> args, const std::string& input) {
    ProgramResult result;
    static std::atomic<int> counter{0};
    // Makes the three file names unique, so runs sharing one folder do not write over each other's
    // input and output.
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const std::string inPath = folder + "/.stdin_" + tag, outPath = folder + "/.stdout_" + tag,
                      errPath = folder + "/.stderr_" + tag;
    if (!WriteFile(inPath, input)) return result;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int in = ::open(inPath.c_str(), O_RDONLY);
        // The files are opened before the change of folder, so a relative folder name still
        // resolves from the parent's working directory.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // As in a shell, 126 means that the child could not be set up and 127 that the program
        // could not be executed; a test seeing either has not tested the program.
        if (in < 0 || out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // A program that hangs is killed after four minutes (its output so far is kept). A sanitizer
    // build of a session with three runs of the demo takes well over a minute on a loaded machine.
    int wstatus = 0;
    // The steady clock is used since a change of the system time must not shorten or lengthen the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (;;) {
        // WNOHANG returns at once while the child still runs, which lets the loop check the
        // deadline between its waits of 5 ms.
        const pid_t done = ::waitpid(child, &wstatus, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return result;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &wstatus, 0);
            // Set before the captured error text is appended below, so the notice stands ahead of
            // whatever the program itself wrote. The signal is then reported as SIGKILL.
            result.err = "(killed: no end within four minutes)\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ends either by an exit or by a signal, so just one of the two fields is set here and
    // the other keeps its default.
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
    result.out = Captured(outPath);
    result.err += Captured(errPath);
    std::error_code ec;
    fs::remove(inPath, ec);
    return result;
}

}  // namespace

// Puts -L ahead of the caller's arguments; RunProgramAsGiven is the way to start the program
// without it.
ProgramResult RunProgram(const std::string& folder, const std::vector<std::string>& arguments,
                         const std::string& input) {
    std::vector<std::string> args{KALBRO_PROGRAM, "-L"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return RunChild(folder, std::move(args), input);
}

ProgramResult RunProgramAsGiven(const std::string& folder, const std::vector<std::string>& arguments,
                                const std::string& input) {
    std::vector<std::string> args{KALBRO_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return RunChild(folder, std::move(args), input);
}

// The child changes into the folder before execv, which does not search PATH, so a relative
// program path is looked up from that folder.
ProgramResult RunProgramFile(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& arguments, const std::string& input) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return RunChild(folder, std::move(args), input);
}

ProgramResult RunCommands(const std::string& folder, const std::string& model, const std::string& status,
                          const std::string& commands, const std::string& file) {
    // The command file is written into the run folder and passed by its bare name, which the child
    // finds because it runs there.
    WriteFile(folder + "/" + file, commands);
    return RunProgram(folder, {"/NAME=" + model, "/STATUS=" + status, "/COMMAND-FILE=" + file});
}

std::string ProgramPath() { return KALBRO_PROGRAM; }

// Reads the output through a pipe while the program runs, unlike RunChild, so that the caller can
// act at the moment the anchor text appears. There is no time limit here: the loop ends with the
// output.
ProgramResult RunCommandsWatched(const std::string& folder, const std::string& model, const std::string& status,
                                 const std::string& commands, const WatchedRun& watch) {
    ProgramResult result;
    WriteFile(folder + "/commands.jnl", commands);
    std::vector<std::string> args{KALBRO_PROGRAM, "-L", "/NAME=" + model, "/STATUS=" + status,
                                  "/COMMAND-FILE=commands.jnl"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1}, inputEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) return result;
    if (watch.keepInputOpen && ::pipe(inputEnds) != 0) return result;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(watch.keepInputOpen ? inputEnds[0] : null, 0);
        ::dup2(pipeEnds[1], 1);
        ::dup2(watch.mergeErrors ? pipeEnds[1] : null, 2);
        ::close(pipeEnds[0]);
        // The child must drop its own copy of the writing end. While it held one, its input would
        // never end, even after the parent had closed its end.
        if (watch.keepInputOpen) ::close(inputEnds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent keeps just the ends it uses. Its copy of the output's writing end had to be
    // closed above, or the read below would never report the end of the output.
    if (watch.keepInputOpen) ::close(inputEnds[0]);
    std::array<char, 4096> chunk{};
    bool called = false;
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.out.append(chunk.data(), static_cast<std::size_t>(got));
        // The search covers all output so far, not just the new chunk, so an anchor split over two
        // reads is still found. The flag keeps the action to its first appearance.
        if (!called && result.out.find(watch.anchor) != std::string::npos) {
            called = true;
            // Runs on the reading thread: no output is taken from the pipe until the callback
            // returns, so a program that writes a lot meanwhile may stand still.
            if (watch.atAnchor) watch.atAnchor(static_cast<int>(child));
            // From here the program meets the end of its input once it has read what there is.
            if (watch.keepInputOpen) ::close(inputEnds[1]);
        }
    }
    ::close(pipeEnds[0]);
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    // When the anchor was seen, the end was closed in the loop already; closing the number again
    // could hit a descriptor opened since.
    if (watch.keepInputOpen && !called) ::close(inputEnds[1]);
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
    return result;
}

// The delay runs from the moment the anchor is read, which chooses how far past it the program
// gets. Without the anchor no kill is sent and the program runs to its own end.
ProgramResult RunCommandsKilled(const std::string& folder, const std::string& model, const std::string& status,
                                const std::string& commands, const std::string& anchor, int delayMs) {
    WatchedRun watch;
    watch.anchor = anchor;
    // The child is not waited for until the output has ended, so its process number cannot have
    // been given to another process when the signal is sent.
    watch.atAnchor = [delayMs](int pid) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(pid, SIGKILL);
    };
    return RunCommandsWatched(folder, model, status, commands, watch);
}

TerminalSession::TerminalSession(const std::string& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> args{KALBRO_PROGRAM, "-L"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // The child gets the terminal as its input, output and error output, so the program sees a
    // real terminal; the parent reads and types at the master end.
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

TerminalSession::~TerminalSession() {
    // The test for a positive number matters after a failed fork: kill with -1 would signal every
    // process the user may signal.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

// Sends the text as keystrokes, with nothing added: an end of line has to be part of it. The cast
// and the negation only quiet the warning about an unused result.
void TerminalSession::Type(const std::string& text) { (void)!::write(master_, text.data(), text.size()); }

// Looks in the output gathered since the session began, from the given place on. To wait for a new
// appearance of a text seen before, pass the length of the output so far; with 0 the old one would
// match at once.
bool TerminalSession::ReadUntil(std::string_view text, std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (out_.find(text, from) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd p{master_, POLLIN, 0};
        // A wait of at most 100 ms lets the deadline be checked while the program is silent.
        if (::poll(&p, 1, 100) <= 0) continue;
        std::array<char, 4096> chunk{};
        const ssize_t got = ::read(master_, chunk.data(), chunk.size());
        // On Linux the master end reports an error, not an end of file, once the program has
        // closed the terminal, so both count as the end of the output.
        if (got <= 0) return out_.find(text, from) != std::string::npos;
        out_.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return true;
}

int TerminalSession::Finish() {
    // Waits for a text that the session is not expected to print, so that the output is read until
    // the terminal closes or 30 seconds pass. Without this a program with much left to write could
    // block on a full terminal and never exit.
    ReadUntil("\x01(the end of the session)\x01");
    int wstatus = 0;
    // A session ended by a signal leaves the status as it was.
    if (::waitpid(pid_, &wstatus, 0) == pid_ && WIFEXITED(wstatus)) status_ = WEXITSTATUS(wstatus);
    return status_;
}

// Replaces the values that change from run to run and keeps the labels, so that a golden file
// still checks the layout. "User id      : abc     CPU id           : 42" becomes "User id      :
// <masked> CPU id           : <masked>": the padding goes with the left value, since its width
// depends on it.
std::string MaskBanner(const std::string& out) {
    // The banner's two columns: a left value and its padding up to the right label, and a right
    // value up to the end of the line. Values are replaced whole, so their lengths do not matter.
    static const std::regex kTwoValues(
        R"(^(Release date : |Access time  : |User id      : )(.*?) +(Impl\. update     :|Operating system : |CPU id           : )(.*)$)");
    static const std::regex kRightValue(R"(^(Program id   : \S+ +Computer         : |\s+Installation     : )(.*)$)");
    std::string masked;
    for (const std::string& line : Lines(out)) {
        std::smatch m;
        if (std::regex_match(line, m, kTwoValues)) {
            // An empty right value gets no mark, so a value that appears or disappears still shows
            // as a difference.
            const std::string right = m[4].str().empty() ? "" : "<masked>";
            masked += m[1].str() + "<masked> " + m[3].str() + right;
        } else if (std::regex_match(line, m, kRightValue)) {
            masked += m[1].str() + "<masked>";
        } else {
            masked += line;
        }
        // Each line is given an end, so a text without a final one gains it.
        masked += '\n';
    }
    return masked;
}

// "12-Jan-2024 10:15:30" becomes "<date> <time>". The patterns apply anywhere in the text, so
// other figures written like 10:15 are masked too.
std::string MaskDatesAndTimes(const std::string& text) {
    static const std::regex kDate(R"(\d{1,2}-[A-Za-z]{3}-\d{2,4})"), kTime(R"(\d{2}:\d{2}(:\d{2})?)");
    std::string out = std::regex_replace(text, kDate, "<date>");
    out = std::regex_replace(out, kTime, "<time>");
    return MaskBanner(out);
}

// Returns an empty text when all lines agree, otherwise the first difference only. With
// KALBRO_WRITE_GOLDEN set to 1 the file is first written from the text got, so the comparison then
// runs against that new content.
std::string GoldenDifference(const std::string& got, const std::string& path) {
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, got);
    }
    const std::vector<std::string> want = Lines(ReadFile(path));
    const std::vector<std::string> have = Lines(got);
    // An empty golden file counts as a missing one, even when the text got is empty as well.
    if (want.empty()) return "no golden file " + path;
    for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>";
        const std::string g = i < have.size() ? have[i] : "<none>";
        if (g != w) return path + " line " + std::to_string(i + 1) + ":\n  got:  " + g + "\n  want: " + w;
    }
    return "";
}

std::string ExampleFile() { return KALBRO_MM_EXAMPLE; }

std::string ShippedExampleFile() { return std::string(KALBRO_TEST_DATA) + "/../../examples/PANEL.VQN"; }

std::string DemoCommandFile() { return std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl"; }

// Gives the demo's commands before its first run, so that a test can add its own. The narrower
// selection replaces a line only if it matches to the letter; after a change of that line in the
// demo file the full selection would stay.
std::string DemoUpToTheRun(bool twoElements) {
    std::string out;
    for (const std::string& line : Lines(ReadFile(DemoCommandFile()))) {
        if (line.rfind("RUN FATIGUE-CHECK", 0) == 0) break;
        out +=
            (twoElements && line == "SELECT ELEMENTS ONLY ALL ;" ? "SELECT ELEMENTS ONLY GROUP 1 2 1 ;" : line) + "\n";
    }
    return out;
}

// Each point is "x y" with one blank between: "100 250" gives X 100 Y 250 Z 0. Element 30 is
// fixed, so the model must have an element of that number.
std::string WeldToeHotspot(const std::string& name, const std::string& h, const std::string& i, const std::string& j) {
    auto at = [](const std::string& xy) {
        const std::size_t blank = xy.find(' ');
        return " COORDINATES ELEMENT 30 X " + xy.substr(0, blank) + " Y " + xy.substr(blank + 1) + " Z 0";
    };
    return "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME " + name +
           " TEXT 'Web toe' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT" + at(h) + at(i) + at(j) +
           " SKIP INCLUDE ;\n";
}

interface_file::PanelParameters SmallPanel() {
    interface_file::PanelParameters p;
    p.nx = 4;
    p.ny = 4;
    p.stiffeners = 1;
    p.nh = 1;
    p.directions = 2;
    p.frequencies = 3;
    return p;
}

int WritePanelKinds(const std::string& folder, const std::string& stem, const interface_file::PanelParameters& p,
                    unsigned kinds) {
    return kalbro::test::InToolkitChild("", [&] { return interface_file::write_panel(p, folder, stem, kinds, true); });
}

// ------------------------------------------------------------------ reading a model back

namespace {

// The unit number under which the reader opens a database; every reader uses it, so only one may
// be open at a time.
constexpr std::int32_t kUnit = 9;

struct FieldRef {
    std::int32_t table = 0, field = -1, kind = 0;
};

// A name the database does not know gives field -1, which the readers test before they ask for a
// value.
FieldRef Resolve(std::string_view name) {
    FieldRef f;
    std::int32_t st = 0;
    DSIDNM(name, f.table, f.field, f.kind, st);
    if (st != 0) f.field = -1;
    return f;
}

struct SchemaField {
    std::string name;
    std::int32_t kind;
    std::int32_t lsfld;
};

// Gives a table's fields in schema order. The three settings tables are put together here; other
// names are looked up among the model's tables first, then among the result tables. An unknown
// table gives an empty list.
std::vector<SchemaField> SchemaOf(std::string_view table) {
    std::vector<SchemaField> out;
    // The scalar settings of a directory: integer, real and text values.
    const std::pair<std::string_view, std::int32_t> settings[] = {{"DIC", JIVAR}, {"DRC", JRVAR}, {"DCC", JCVAF}};
    for (const auto& [name, kind] : settings) {
        if (table != name) continue;
        const std::string n(name);
        const std::int32_t length = kind == JCVAF ? 80 : JNONE;
        return {{n + ".KEY", JCKEY, kValueKeyLength},
                {n + ".DEF", kind, length},
                {n + ".CUR", kind, length},
                {n + ".RES", JIVAR, JNONE}};
    }
    if (const environment::TableSchema* t = environment::FindTableSchema(table)) {
        for (const environment::FieldSchema& f : t->fields) out.push_back({std::string(f.name), f.kind, f.lsfld});
    } else if (const fatigue::ResultTable* r = fatigue::FindResultTable(table)) {
        for (const fatigue::ResultTableField& f : r->fields) out.push_back({std::string(f.name), f.kind, f.lsfld});
    }
    return out;
}

constexpr std::int32_t kMaxValues = 4096;

}  // namespace

// Works on a copy, so that reading cannot change the model under test. A failed copy answers -100;
// other non-zero answers are the database's own status.
int ModelReader::Open(const std::string& modelFile, const std::string& scratchFolder) {
    const std::string copy = scratchFolder + "/.reader_copy.MOD";
    if (!CopyFile(modelFile, copy)) return -100;
    inPlace_ = false;
    return OpenFile(copy);
}

int ModelReader::OpenInPlace(const std::string& modelFile) {
    inPlace_ = true;
    return OpenFile(modelFile);
}

// The resets come first because the database layer keeps its state for the whole process, and an
// earlier reader's state must not reach this one. The message services are installed before the
// first database call.
int ModelReader::OpenFile(const std::string& file) {
    support::UnitLayerReset();
    DatabaseReset();
    support::InstallSupportServices(support::LineModeServices());
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 0, st = 0;
    DSDBFO(kUnit, JOLD, file, mxdir, st);
    if (st != 0) return st;
    // Set as soon as the file is open, so that Close still releases it when a later step fails.
    open_ = true;
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return st;
    DEDIDT(st);
    DEDYDT(st);
    SetModelDatabaseUnit(kUnit);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
    return 0;
}

// Opens directory 2 next to directory 1, which OpenFile opened; without an open model it answers
// -1.
int ModelReader::OpenSuperelement() {
    if (!open_) return -1;
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0, st = 0;
    DSDIRO(kUnit, 2, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    return st;
}

int ModelReader::Close() {
    if (!open_) return 0;
    // Cleared before the release, so the destructor does nothing after an explicit Close.
    open_ = false;
    std::int32_t st = 0;
    // In place: saved and closed. A copy is released without saving and thrown away.
    DSDBFS(kUnit, inPlace_ ? 1 : 3, st);
    SetModelDatabaseUnit(0);
    return st;
}

ModelReader::~ModelReader() { Close(); }

bool ModelReader::SetDirectory(std::int32_t directory) {
    std::int32_t st = 0;
    SETDIR(directory, st);
    return st == 0;
}

// Returns the addresses of a table's records. The walk starts from JNOADR, each call moves on to
// the next record, and JNOADR again marks the end; the size limit stops a chain that never ends.
// The first field serves only to find the table's number.
std::vector<std::int32_t> ModelReader::Records(std::string_view table) {
    std::vector<std::int32_t> out;
    const std::vector<SchemaField> schema = SchemaOf(table);
    if (schema.empty()) return out;
    const FieldRef first = Resolve(schema.front().name);
    if (first.field < 0) return out;
    for (std::int32_t record = JNOADR;;) {
        DSADAD(first.table, JALLNX, record);
        if (record == JNOADR || out.size() > 1000000) break;
        out.push_back(record);
    }
    return out;
}

// Tells an unknown table, -1, from an empty one, 0.
std::int32_t ModelReader::RecordCount(std::string_view table) {
    const std::vector<SchemaField> schema = SchemaOf(table);
    if (schema.empty()) return -1;
    const FieldRef first = Resolve(schema.front().name);
    if (first.field < 0) return -1;
    std::int32_t n = 0;
    DSNREC(first.table, n);
    return n;
}

// An unknown field gives -999999.
std::int32_t ModelReader::Integer(std::string_view field, std::int32_t record) {
    const FieldRef f = Resolve(field);
    std::int32_t v = -999999;
    if (f.field >= 0) DSINT1(JGET, f.table, record, f.field, v);
    return v;
}

std::vector<float> ModelReader::Reals(std::string_view field, std::int32_t record) {
    const FieldRef f = Resolve(field);
    std::vector<float> v(kMaxValues, 0.0f);
    std::int32_t n = 0;
    if (f.field >= 0) DSRAR1(JGET, f.table, record, f.field, v, kMaxValues, n);
    // The count is clamped before it sizes the result, so neither a negative count nor one beyond
    // the 4096 values of the buffer gets through.
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxValues)));
    return v;
}

// Every line begins with its table's name, the tables of the first directory ahead of the
// superelement's. If the superelement cannot be opened, the lines gathered so far are returned.
std::vector<std::string> TableRecords(const std::string& modelFile, const std::string& scratchFolder,
                                      const std::vector<std::string>& tables,
                                      const std::vector<std::string>& superelementTables) {
    std::vector<std::string> out;
    ModelReader model;
    if (model.Open(modelFile, scratchFolder) != 0) return out;
    for (const std::string& table : tables)
        for (const std::string& line : model.Dump(table)) out.push_back(table + ": " + line);
    // The order counts: directory 2 has to be open before it can be made the current one for the
    // dumps that follow.
    if (superelementTables.empty() || model.OpenSuperelement() != 0 || !model.SetDirectory(2)) return out;
    for (const std::string& table : superelementTables)
        for (const std::string& line : model.Dump(table)) out.push_back(table + ": " + line);
    return out;
}

std::vector<float> RunUsageFactors(const std::string& folder, const std::string& model, const std::string& run) {
    std::vector<float> out;
    ModelReader reader;
    if (reader.Open(folder + "/" + model + ".MOD", folder) != 0 || reader.OpenSuperelement() != 0) return out;
    std::int32_t address = -1;
    for (std::int32_t r : reader.Records("RUN"))
        if (reader.Text("RUN.NAM", r, 8).find(run) != std::string::npos) address = r;
    std::int32_t table = 0;
    const std::int32_t rea = LookUpFieldId("USE.REA", table);
    for (std::int32_t r : reader.Records("USE")) {
        // A usage record belongs to the run whose record address it holds.
        if (reader.Integer("USE.RUN", r) != address) continue;
        float usage = -1.0f;
        DSREA1(JGET, table, r, rea, usage);
        out.push_back(usage);
    }
    return out;
}

// The texts arrive in one flat buffer of equal slots: with length 8 the third is characters 16 to
// 23. At most 64 are read, and their trailing blanks are kept.
std::vector<std::string> ModelReader::Texts(std::string_view field, std::int32_t record, std::int32_t length) {
    const FieldRef f = Resolve(field);
    std::vector<std::string> out;
    if (f.field < 0 || length <= 0) return out;
    constexpr std::int32_t kMax = 64;
    std::string chars(static_cast<std::size_t>(length * kMax), ' ');
    std::int32_t n = 0, len = 0;
    DSCAR1(JGET, f.table, record, f.field, TextArray{chars, length}, kMax, n, len);
    for (std::int32_t i = 0; i < std::clamp(n, 0, kMax); ++i)
        out.push_back(chars.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)));
    return out;
}

std::string ModelReader::Text(std::string_view field, std::int32_t record, std::int32_t length) {
    const FieldRef f = Resolve(field);
    if (f.field < 0 || length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    DSCHR1(JGET, f.table, record, f.field, text, len);
    return text;
}

// Writes one line for each record, such as "TAB @40 | NUM=3 | NAM='A1'". The address is part of
// the line, so two dumps differ when a record has moved even if its values agree.
std::vector<std::string> ModelReader::Dump(std::string_view table) {
    std::vector<std::string> out;
    const std::vector<SchemaField> schema = SchemaOf(table);
    for (std::int32_t record : Records(table)) {
        std::ostringstream line;
        line << table << " @" << record;
        for (const SchemaField& s : schema) {
            const FieldRef f = Resolve(s.name);
            if (f.field < 0) continue;
            line << " | " << s.name.substr(s.name.find('.') + 1) << "=";
            switch (s.kind) {
                case JIVAR:
                case JIKEY:
                case JAVAR:
                case JAKEY: {
                    std::int32_t v = 0;
                    DSINT1(JGET, f.table, record, f.field, v);
                    line << v;
                    break;
                }
                case JIARF:
                case JIARV:
                case JIAKY:
                case JIAK2:
                case JAARF:
                case JAARV:
                case JAAKY:
                case JAAK2: {
                    std::vector<std::int32_t> v(kMaxValues, 0);
                    std::int32_t n = 0;
                    DSIAR1(JGET, f.table, record, f.field, v, kMaxValues, n);
                    for (std::int32_t i = 0; i < std::clamp(n, 0, kMaxValues); ++i) line << (i ? "," : "") << v[i];
                    break;
                }
                case JRVAR: {
                    float v = 0.0f;
                    DSREA1(JGET, f.table, record, f.field, v);
                    line << v;
                    break;
                }
                case JRARF:
                case JRARV: {
                    std::vector<float> v(kMaxValues, 0.0f);
                    std::int32_t n = 0;
                    DSRAR1(JGET, f.table, record, f.field, v, kMaxValues, n);
                    for (std::int32_t i = 0; i < std::clamp(n, 0, kMaxValues); ++i) line << (i ? "," : "") << v[i];
                    break;
                }
                case JCVAF:
                case JCKEY: {
                    // Keeps the buffer at one character or more, also for a field whose schema
                    // length is zero or negative.
                    std::string t(static_cast<std::size_t>(std::max(s.lsfld, 1)), ' ');
                    std::int32_t length = s.lsfld;
                    DSCHR1(JGET, f.table, record, f.field, t, length);
                    line << "'" << support::TrimBlankRight(t) << "'";
                    break;
                }
                case JCAVF:
                case JCAFF: {
                    for (const std::string& t : Texts(s.name, record, s.lsfld))
                        line << "'" << support::TrimBlankRight(t) << "'";
                    break;
                }
                default:
                    line << "(not read)";  // dynamic arrays and double fields
                    break;
            }
        }
        out.push_back(line.str());
    }
    return out;
}

// Reads into 80 blanks, the length SchemaOf gives for text settings, and cuts the trailing ones.
std::string ModelReader::Setting(std::string_view key) {
    std::string t(80, ' ');
    DAGETC(key, t);
    return std::string(support::TrimBlankRight(t));
}

std::int32_t ModelReader::IntegerSetting(std::string_view key) {
    std::int32_t v = -999999;
    DAGEIC(key, v);
    return v;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// ends all the same: "a" to "aa" turns "aba" into "aabaa". An empty search text would match
// everywhere and is refused.
std::string ReplacedAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Nine significant digits tell any two float values apart: 0.1 held as a float prints as
// 0.100000001, the double 0.1 as 0.1.
std::string NumberText(double value) {
    char t[64];
    std::snprintf(t, sizeof t, "%.9g", value);
    return t;
}

// Gives the built-in menu text with each NotUsed condition cut out, so that the entries it marks
// are no longer held back. The lines are copies; the built-in text stays as it is.
std::string MenuOfferingHidden() {
    std::string text;
    const std::string hidden = " IfState \"NotUsed\"";
    for (std::string line : ui::KxBuiltInFrameText()) {
        for (std::size_t at = line.find(hidden); at != std::string::npos; at = line.find(hidden))
            line.erase(at, hidden.size());
        text += line + "\n";
    }
    return text;
}

}  // namespace kalbro::application::program_test
