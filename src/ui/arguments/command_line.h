// Command-line arguments: the table of known arguments, the command line and the argument file,
// the store of given arguments and its readers, and a few path and profile helpers.
//
// Syntax: "/NAME", "/NAME=value", "/NAME='value'" or "/NAME=\"value\"" (a quoted value may hold
// blanks and "/": that is how paths are given), "/NONAME" for negatable arguments, "-L" or
// "-LINE" for INTERFACE=LINE, and up to three bare words (ARG1 to ARG3). Names and list values
// may be abbreviated uniquely, parts between hyphens too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

// Argument types.
inline constexpr int kArgFlag = 1;
inline constexpr int kArgList = 2;
inline constexpr int kArgFile = 3;
inline constexpr int kArgText = 4;
inline constexpr int kArgInteger = 5;
inline constexpr int kArgNumber = 6;

inline constexpr int kKnownArgCount = 34;
inline constexpr int kMaxStoredArgs = 100;

// The longest file name (without folder) and the longest path the system takes.
inline constexpr std::size_t kLongestFileName = 255;
inline constexpr std::size_t kLongestPath = 4095;

// What is wrong with the model named by /NAME= (with /PREFIX=): empty, holding a "/", or giving
// a file name or path longer than the system allows; empty when nothing is (or NAME is not
// given). The text is one message line.
std::string ModelArgumentsProblem();
// The same checks for a prefix and name from anywhere; emptyText is the answer for a blank name.
std::string ModelNameProblem(std::string_view prefix, std::string_view name, std::string_view emptyText);

struct KnownArg {
    const char* name;
    bool negatable;
    int type;
    std::vector<const char*> values;  // value list of a list argument
};
// Whether the command line asks for the usage text: a word "-h", "--help" or "/HELP" (any case;
// "/HELP=file" stays the help file).
bool HelpAsked(int argc, const char* const* argv);
// The usage text: the options, the two modes, the environment variables and the exit statuses.
std::string UsageText(std::string_view program);

// The known-argument table, rows 0 to 33.
const std::vector<KnownArg>& KnownArgs();

struct StoredArg {
    std::string name;
    int type = kArgText;
    std::int32_t intValue = 0;  // integer value, list index (-1 when not in the list), flag 1/0
    double number = 0.0;
    std::optional<std::string> value;
};

// State block of the arguments.
struct ArgumentState {
    std::vector<StoredArg> store;  // in the order first given
    int given[kKnownArgCount];     // store index of each known row, -1 until given
    int argInfo = 0;               // 0 NONE, 1 ERROR, 2 ALL
    bool readingFile = false;
    std::string wholeCommandLine;
    ArgumentState();
};
ArgumentState& Arguments();
// Forgets every given argument (tests, and a new start).
void ArgumentsReset();

// Stores EXECUTABLE, scans the other arguments, then, with a section name, reads the argument
// file. Returns the number of errors, -99 when out of memory.
int ParseCommandLine(const char* section, int argc, const char* const* argv);
// Reads the file named by ARGFILE: the number of errors, -1 when ARGFILE is not given or the
// file cannot be opened.
int ReadArgFile(std::string_view section);
// Stores a known argument: 0 or -1.
int SetKnownArg(int row, int negated, const char* value);
// Stores an integer argument under any name.
void SetIntArg(std::string_view name, std::int32_t value);

// Readers: status 0 given, 1 not given or given without value, 2 ambiguous name, -99 out of
// memory; GetKnownArgInt gives -1 for a value text that is not a whole number.
std::optional<std::string> GetKnownArg(const char* name, int& status);
std::int32_t GetKnownArgInt(const char* name, int& status);
double GetKnownArgNum(const char* name, int& status);
int IsArgGiven(const char* name);

// Path and profile helpers ("/" separates path components).
std::optional<std::string> GetWorkDir();
bool PathAccess(const char* path, const char* modes);
std::optional<std::string> GetPathBase(const char* path);
std::optional<std::string> GetPathDir(const char* path);
int PathLastSep(const char* path);
int PathExtPos(const char* path);
// The value of the key in the section of an INI-style profile file; none when absent.
std::optional<std::string> ProfileValue(const char* section, const char* key, const char* file);
// Sets the key of the section to the value in an INI-style profile file, keeping every other
// section, key and comment; the section is added when missing, the file made when absent. The
// new text is written to a temporary file beside it and renamed over it. 0 done, 1 failed.
int ProfileWriteValue(const char* section, const char* key, const char* value, const char* file);
// The program's own profile file: kalbro.ini in $XDG_CONFIG_HOME, else in $HOME/.config; none
// when neither is set.
std::optional<std::string> ProgramProfileFile();
// MORVEN_HOME of section General in morven.ini, else QUELM_HOME of section Quelm in quelm.ini;
// both looked for in $XDG_CONFIG_HOME, else in $HOME/.config.
std::optional<std::string> InstallationHome();

}  // namespace kalbro::ui
