// Whole-program runs for the application tests: the built program is run in a folder of its own
// with fork/exec (no shell), its standard output, standard error and exit status are captured,
// and the model file it leaves can be read back through the database.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interface_file/example_model.h"

namespace kalbro::application::program_test {

// A scratch folder unique to this process and call; removed with the object.
class RunFolder {
public:
    explicit RunFolder(std::string_view tag);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

struct ProgramResult {
    int status = -1;  // exit status, or -1 when the program did not exit
    int signal = 0;   // the signal that ended it, else 0
    std::string out;  // standard output
    std::string err;  // standard error
    bool Has(std::string_view text) const { return out.find(text) != std::string::npos; }
};

// Runs the program with "-L" and the arguments in the folder; standard input from the text.
ProgramResult RunProgram(const std::string& folder, const std::vector<std::string>& arguments,
                         const std::string& input = "");
// Line mode on a model: /NAME=name /STATUS=status /COMMAND-FILE=file (written from the text).
ProgramResult RunCommands(const std::string& folder, const std::string& model, const std::string& status,
                          const std::string& commands, const std::string& file = "commands.jnl");

// Line mode on a model as RunCommands, standard output read through a pipe: once a line holding
// `anchor` has been read, the program is killed with SIGKILL after `delayMs` milliseconds (not
// at all when the anchor never comes). The output read up to the kill is kept.
ProgramResult RunCommandsKilled(const std::string& folder, const std::string& model, const std::string& status,
                                const std::string& commands, const std::string& anchor, int delayMs);

// Line mode on a model as RunCommands, standard output (with standard error when mergeErrors)
// read through a pipe: once the output holds `anchor`, `atAnchor` is called once with the
// child's process id (to signal it, or to run a second session meanwhile); the output is then
// read to the end. With keepInputOpen standard input is a pipe held open until atAnchor has
// returned (a session waiting at its prompt meanwhile; then it reads the end of its input), else
// /dev/null.
struct WatchedRun {
    std::string anchor;
    std::function<void(int pid)> atAnchor;
    bool mergeErrors = false;
    bool keepInputOpen = false;
};
ProgramResult RunCommandsWatched(const std::string& folder, const std::string& model, const std::string& status,
                                 const std::string& commands, const WatchedRun& watch);

// A line-mode session at a terminal (a pseudo-terminal: standard input and output are its
// terminal), started in the folder with "-L" and the arguments; killed when it has not ended.
class TerminalSession {
public:
    TerminalSession(const std::string& folder, const std::vector<std::string>& arguments);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    bool Started() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    // Types the text at the terminal.
    void Type(const std::string& text);
    // Reads the output until it holds the text from position `from` on (false when the session
    // ends or half a minute passes first).
    bool ReadUntil(std::string_view text, std::size_t from = 0);
    // Reads to the end of the session and gives its exit status (-1 when it did not exit).
    int Finish();
    const std::string& Out() const { return out_; }

private:
    int pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    std::string out_;
};

// The program run as given, without "-L" put in front (the usage text).
ProgramResult RunProgramAsGiven(const std::string& folder, const std::vector<std::string>& arguments,
                                const std::string& input = "");

// The program at `program` (a copy of the built one, say) run as given.
ProgramResult RunProgramFile(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& arguments, const std::string& input = "");

// The path of the built program.
std::string ProgramPath();

std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& text);
bool CopyFile(const std::string& from, const std::string& to);
std::vector<std::string> Lines(const std::string& text);
// How often the part stands in the text, counted without overlaps.
int Occurrences(std::string_view text, std::string_view part);
// The text with every run of blanks and line ends as one blank: messages wrap at the message
// module's line length, so a message is looked for in the collapsed output.
std::string Collapsed(const std::string& text);
// The lines from the first one holding the text on (all lines when none does: the caller's
// comparison then shows the difference).
std::vector<std::string> LinesFrom(const std::string& text, std::string_view first);

// The text with every place of `what` replaced by `with`.
std::string ReplacedAll(std::string text, const std::string& what, const std::string& with);
// A number as a command gives it: up to 9 significant digits, no trailing zeros.
std::string NumberText(double value);
// The built-in menu description with every item it never offers (IfState "NotUsed") offered:
// the menu file that reaches the hidden commands.
std::string MenuOfferingHidden();

// The start banner with the values of its date, time, user and host fields replaced by "*".
std::string MaskBanner(const std::string& out);

// The banner masked, and dates ("31-DEC-2026") and times ("23:25:19") replaced by "<date>" and
// "<time>": a print file as its golden file holds it.
std::string MaskDatesAndTimes(const std::string& text);
// The first line where the text and the golden file differ (empty when they are equal). With
// KALBRO_WRITE_GOLDEN=1 in the environment the golden file is written from the text first.
std::string GoldenDifference(const std::string& got, const std::string& path);

// The example panel in millimetres (newtons, millimetres, N/mm2), written into the build tree
// (make_panel --units mm): the results file of the whole-program tests.
std::string ExampleFile();
// The shipped example results file, the same panel in metres (examples/PANEL.VQN).
std::string ShippedExampleFile();
// The demo command file examples/demo.jnl, and its lines up to its run; `twoElements` selects the
// elements 1 and 2 in place of all.
std::string DemoCommandFile();
std::string DemoUpToTheRun(bool twoElements = false);
// The command that creates a hotspot in element 30 of the example's plate (x 1000 .. 1200,
// y 400 .. 600) by the "x y" coordinates of the hotspot and its t/2 and 3t/2 points.
std::string WeldToeHotspot(const std::string& name, const std::string& h, const std::string& i, const std::string& j);
// Writes the panel of the parameters as STEM.VQN, .VQU and .VQF into the folder (a child process
// runs the writer), or the kinds of the writer's mask. 0 when written.
int WritePanelKinds(const std::string& folder, const std::string& stem,
                    const interface_file::PanelParameters& parameters,
                    unsigned kinds = interface_file::kPanelVqn | interface_file::kPanelVqu | interface_file::kPanelVqf);
// A small panel that transfers quickly: 4 x 4 plate shells, one stiffener, 2 x 3 wave cases.
interface_file::PanelParameters SmallPanel();

// Reads a model file back through the database: a copy of it is opened, so the file the
// program left is not touched. Every call starts the database afresh.
class ModelReader {
public:
    // 0 when the copy of the model file and its common directory are open.
    int Open(const std::string& modelFile, const std::string& scratchFolder);
    // The model file itself, to change it as a session would; Close saves it.
    int OpenInPlace(const std::string& modelFile);
    // Saves (in place) or throws away (a copy) and closes; the destructor does it too.
    int Close();
    ~ModelReader();
    // Opens the superelement directory 2 (0 when it exists).
    int OpenSuperelement();
    bool SetDirectory(std::int32_t directory);
    // Every record of the table of the current directory, one line per record, fields in schema
    // order (dynamic arrays left out). Empty when the table does not exist. Besides the model
    // tables, "DIC", "DRC" and "DCC" give the integer, real and text settings.
    std::vector<std::string> Dump(std::string_view table);
    std::int32_t RecordCount(std::string_view table);
    // Record addresses in table order.
    std::vector<std::int32_t> Records(std::string_view table);
    std::int32_t Integer(std::string_view field, std::int32_t record);
    std::vector<float> Reals(std::string_view field, std::int32_t record);
    std::vector<std::string> Texts(std::string_view field, std::int32_t record, std::int32_t length);
    // A text field that holds one text (not an array).
    std::string Text(std::string_view field, std::int32_t record, std::int32_t length);
    std::string Setting(std::string_view key);  // a text setting of directory 1, trimmed
    std::int32_t IntegerSetting(std::string_view key);

private:
    int OpenFile(const std::string& file);
    bool open_ = false;
    bool inPlace_ = false;
};

// The records of the tables of directory 1 and then of the superelement's directory 2 in the
// model file (read through a copy in the scratch folder), one line "TAB: record" per record, to
// see that a session stored nothing; empty when the model does not open.
std::vector<std::string> TableRecords(const std::string& modelFile, const std::string& scratchFolder,
                                      const std::vector<std::string>& tables,
                                      const std::vector<std::string>& superelementTables);

// The usage factors (USE.REA) of the USE records of the run named in the model file
// <folder>/<model>.MOD, in record order; empty when the model or the run cannot be read.
std::vector<float> RunUsageFactors(const std::string& folder, const std::string& model, const std::string& run);

}  // namespace kalbro::application::program_test
