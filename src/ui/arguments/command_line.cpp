// Command-line arguments and the argument file.
#include "ui/arguments/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <new>

#include "support/text_handling.h"
#include "support/string_utilities.h"

namespace kalbro::ui {

namespace {

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// Names of the table followed by NO + name of every negatable row, each with its row.
struct NameTable {
    // The four vectors run in parallel: one index gives the name, its pointer, its row in
    // KnownArgs() and whether it is the NO form. NOHEADER is the first negated entry, at index
    // kKnownArgCount, with row 1 and negated true.
    std::vector<std::string> names;
    std::vector<const char*> pointers;
    std::vector<int> rows;
    std::vector<bool> negated;
};

const NameTable& Names() {
    static const NameTable table = [] {
        NameTable t;
        const auto& known = KnownArgs();
        for (int i = 0; i < kKnownArgCount; ++i) {
            t.names.emplace_back(known[static_cast<std::size_t>(i)].name);
            t.rows.push_back(i);
            t.negated.push_back(false);
        }
        for (int i = 0; i < kKnownArgCount; ++i) {
            if (!known[static_cast<std::size_t>(i)].negatable) continue;
            t.names.push_back(std::string("NO") + known[static_cast<std::size_t>(i)].name);
            t.rows.push_back(i);
            t.negated.push_back(true);
        }
        // The pointers are taken once names is complete: a further push_back could move the
        // strings and leave earlier pointers dangling. Returning t by value keeps them good, since
        // a moved vector hands over its element storage.
        for (const auto& n : t.names) t.pointers.push_back(n.c_str());
        return t;
    }();
    return table;
}

// Stores an argument (replaced when present, kept while the argument file is read); false when
// the store is full.
int Store(const StoredArg& arg, std::string& message) {
    // Compares names without regard to case and returns the index of the entry, or -1 with a
    // message when a new name finds kMaxStoredArgs entries present. A name already stored can
    // still be replaced in a full store.
    ArgumentState& s = Arguments();
    for (std::size_t i = 0; i < s.store.size(); ++i) {
        if (Upper(s.store[i].name) == Upper(arg.name)) {
            // The file is read after the command line, so the value already there wins:
            // /STATUS=NEW on the command line outlives STATUS=OLD in the file. The same holds for
            // a name repeated within the file. The caller gets a valid index and sees no error.
            if (s.readingFile) return static_cast<int>(i);
            s.store[i] = arg;
            if (s.argInfo >= 2) Print("     /" + arg.name + " = " + arg.value.value_or("(Not specified)") + "\n");
            return static_cast<int>(i);
        }
    }
    if (s.store.size() >= static_cast<std::size_t>(kMaxStoredArgs)) {
        message = "Too many command line arguments. Max " + std::to_string(kMaxStoredArgs) + " allowed.\n";
        return -1;
    }
    // Entries are appended or overwritten in place and not removed one by one, so the indices held
    // in given stay right as the store grows.
    s.store.push_back(arg);
    if (s.argInfo >= 2) Print("     /" + arg.name + " = " + arg.value.value_or("(Not specified)") + "\n");
    return static_cast<int>(s.store.size()) - 1;
}

// Turns the text of one table argument into the value its type asks for and stores it. Returns 0,
// or -1 with nothing stored and the reason in message. An ambiguous list value gives -1 without a
// message, which callers must allow for.
int SetKnownArgImpl(int row, int negated, const char* value, std::string& message) {
    if (row < 0 || row >= kKnownArgCount) {
        message = "SetKnownArg called with illegal index: " + std::to_string(row) + "\n";
        return -1;
    }
    const KnownArg& k = KnownArgs()[static_cast<std::size_t>(row)];
    std::string name = k.name;
    if (negated != 0 && !k.negatable) {
        message = "Negation (/NO" + name + ") of /" + name + " is not allowed.\n";
        return -1;
    }
    StoredArg arg;
    arg.name = name;
    arg.type = k.type;
    switch (k.type) {
        case kArgFlag:
            arg.value = negated != 0 ? "OFF" : "ON";
            arg.intValue = negated != 0 ? 0 : 1;
            break;
        case kArgList:
            if (negated != 0) {
                // The first value of a negatable list must be its off state: /NOHEADER and
                // /NOARGINFO both become NONE with index 0.
                arg.value = k.values.front();
                arg.intValue = 0;
            } else if (value == nullptr) {
                message = "/" + name + " must have a value.\n";
                return -1;
            } else {
                int index = support::CuStrArrayAbbrev(std::span<const char* const>(k.values), value);
                // -1 stands for several matches, another negative result for none. The first is
                // refused; a word that matches nothing is kept as typed with index -1, so a reader
                // can still take the text.
                if (index == -1) return -1;
                if (index < 0) {
                    arg.value = value;
                    arg.intValue = -1;
                } else {
                    arg.value = k.values[static_cast<std::size_t>(index)];
                    arg.intValue = index;
                }
            }
            break;
        case kArgInteger:
            if (negated == 0) {
                int v = 0;
                if (value == nullptr || support::CuParseInt(value, v) != 1) {
                    message = value == nullptr ? "/" + name + " must have an integer value.\n"
                                               : "/" + name + "(=" + value + ") must have an integer value.\n";
                    return -1;
                }
                arg.value = value;
                arg.intValue = v;
            }
            break;
        case kArgNumber:
            if (negated == 0) {
                double v = 0;
                if (value == nullptr || support::CuParseDouble(value, v) != 1) {
                    message = value == nullptr ? "/" + name + " must have a numerical value.\n"
                                               : "/" + name + "(=" + value + ") must have a numerical value.\n";
                    return -1;
                }
                arg.value = value;
                arg.number = v;
            }
            break;
        case kArgFile:
        case kArgText:
            // A negated file, text or number argument is stored without a value. After /NOARGFILE,
            // IsArgGiven returns 1 but GetKnownArg reports status 1, so ReadArgFile returns -1.
            if (negated == 0 && value != nullptr) arg.value = value;
            break;
        default:
            message = "Illegal argument type for: /" + name + "\n";
            return -1;
    }
    int index = Store(arg, message);
    if (index < 0) return -1;
    ArgumentState& s = Arguments();
    s.given[row] = index;
    // Row 20 is ARGINFO. The level comes from the stored entry and not from arg, because Store
    // keeps the old entry while the file is read. An unknown word has index -1 and gives level 0;
    // ALL gives 2. The new level holds from the next argument on, as Store has already run.
    if (row == 20) s.argInfo = std::max(0, s.store[static_cast<std::size_t>(index)].intValue);
    return 0;
}

// Names the program reads from the store though the table does not hold them.
bool ReadByTheProgram(std::string_view name) {
    const std::string up = Upper(name);
    return up == "PRINT-PAGESIZE" || up == "RUN-MODE" || up == "BATCH";
}

// One line for an option the program does not know; the run goes on without it.
void WarnUnknown(const std::string& item) {
    if (item.size() > 1 && item[0] == '/' && ReadByTheProgram(std::string_view(item).substr(1))) return;
    Print("Cmd.Line: Unknown option " + item + " is ignored.\n");
}

// Scans command-line text; returns the number of errors.
int Scan(const std::string& line, bool& fileLineError) {
    // Walks the text once with i. A piece is a bare word or /name with an optional =value, and
    // pieces need no blank between them. An error drops its piece and the scan goes on, so the
    // count covers the whole text.
    ArgumentState& s = Arguments();
    int errors = 0;
    auto error = [&](const std::string& message) {
        ++errors;
        if (s.argInfo >= 1) Print("Cmd.Line: " + message);
    };
    int bare = 0;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] != '/') {
            // A slash ends the word too, so -L/NAME=DEMO gives -L and then /NAME, and a path such
            // as a/b gives the bare word a and the option /b.
            std::size_t start = i;
            while (i < n && !IsSpace(line[i]) && line[i] != '/') ++i;
            std::string item = line.substr(start, i - start);
            std::string up = Upper(item);
            if (up == "-L" || up == "-LINE") {
                std::string message;
                // Row 6 is INTERFACE, so -L has the effect of /INTERFACE=LINE.
                if (SetKnownArgImpl(6, 0, "LINE", message) != 0) error(message);
            } else if (up.size() > 2 && up.compare(0, 2, "-L") == 0) {
                error(item.substr(0, 2) + " must stand by itself.\n");
            } else if (bare < 3) {
                if (!s.readingFile && item.size() > 1 && item[0] == '-') WarnUnknown(item);
                ++bare;
                StoredArg arg;
                arg.name = "ARG" + std::to_string(bare);
                arg.type = kArgText;
                arg.value = item;
                std::string message;
                if (Store(arg, message) < 0) error(message);
            }
            continue;
        }
        ++i;  // the "/"
        std::size_t start = i;
        while (i < n && !IsSpace(line[i]) && line[i] != '=' && line[i] != '/') ++i;
        std::string name = line.substr(start, i - start);
        if (name.empty()) {
            error("Missing command line argument after / \n");
            continue;
        }
        // Looks past blanks with j, so that /NAME = DEMO is one argument. Without an = the blanks
        // are left to the main loop and value stays unset, which differs from an empty value.
        std::size_t j = i;
        while (j < n && IsSpace(line[j])) ++j;
        std::optional<std::string> value;
        if (j < n && line[j] == '=') {
            i = j + 1;
            while (i < n && IsSpace(line[i])) ++i;
            if (i >= n) {
                error("Missing value after /" + name + "= \n");
                break;
            }
            // Quotes are needed for a value with a blank or a slash: /PREFIX=/tmp gives an empty
            // value and then an option /tmp, while /PREFIX='/tmp' gives /tmp. The same sign must
            // close the quote; without it the value runs to the end of the text.
            if (line[i] == '\'' || line[i] == '"') {
                char q = line[i++];
                std::size_t end = line.find(q, i);
                if (end == std::string::npos) end = n;
                value = line.substr(i, end - i);
                i = end < n ? end + 1 : n;
            } else {
                std::size_t vs = i;
                while (i < n && !IsSpace(line[i]) && line[i] != '/') ++i;
                value = line.substr(vs, i - vs);
            }
        }
        const NameTable& t = Names();
        // Table names and their NO forms are matched together, so an abbreviation must be unique
        // among both. An ambiguous one is an error and is not stored.
        int k = support::CuStrArrayAbbrev(std::span<const char* const>(t.pointers), name.c_str());
        if (k == -1) {
            error("Ambiguous match: /" + name + " has been ignored.\n");
        } else if (k < 0) {
            // An unknown option is not an error. It is stored as text under its own name, where
            // Lookup finds it by the full name; the warning is for the command line and not for
            // the file.
            if (!s.readingFile) WarnUnknown("/" + name);
            StoredArg arg;
            arg.name = name;
            arg.type = kArgText;
            arg.value = value;
            std::string message;
            if (Store(arg, message) < 0) error(message);
        } else {
            std::string message;
            std::size_t row = static_cast<std::size_t>(k);
            if (SetKnownArgImpl(t.rows[row], t.negated[row] ? 1 : 0, value ? value->c_str() : nullptr, message) != 0) {
                // An empty message means an ambiguous list value: it counts, with nothing to
                // print.
                if (message.empty())
                    ++errors;
                else
                    error(message);
            }
        }
    }
    fileLineError = errors > 0;
    return errors;
}

// The store entry of a name: a known argument by unique abbreviation, else any stored name.
// Status 0 found, 1 not given, 2 ambiguous.
const StoredArg* Lookup(const char* name, int& status) {
    status = 1;
    if (name == nullptr) return nullptr;
    const auto& known = KnownArgs();
    std::vector<const char*> names;
    for (const auto& k : known) names.push_back(k.name);
    int row = support::CuStrArrayAbbrev(std::span<const char* const>(names), name);
    if (row == -1) {
        status = 2;
        return nullptr;
    }
    ArgumentState& s = Arguments();
    if (row >= 0) {
        // A table name that was not given ends the search here with status 1; the store is not
        // searched for it. The pointer returned below points into the store and holds until the
        // store changes, so the getters take what they need at once.
        int index = s.given[row];
        if (index < 0) return nullptr;
        status = 0;
        return &s.store[static_cast<std::size_t>(index)];
    }
    for (const auto& a : s.store) {
        if (Upper(a.name) == Upper(name)) {
            status = 0;
            return &a;
        }
    }
    return nullptr;
}

}  // namespace

// The order of this table is part of the code: rows 0, 6 and 20 are used by number for EXECUTABLE,
// INTERFACE and ARGINFO, and intValue of a list is the position of its value. The number of rows
// must agree with kKnownArgCount, which bounds the loops and the range check. A new name can make
// an abbreviation ambiguous that was unique before.
const std::vector<KnownArg>& KnownArgs() {
    static const std::vector<KnownArg> table = {
        {"EXECUTABLE", false, kArgFile, {}},
        {"HEADER", true, kArgList, {"NONE", "SHORT"}},
        {"PREFIX", false, kArgFile, {}},
        {"NAME", false, kArgFile, {}},
        {"STATUS", false, kArgList, {"OLD", "NEW", "UNKNOWN"}},
        {"ARGFILE", true, kArgFile, {}},
        {"INTERFACE", false, kArgList, {"LINE", "WINDOWS", "PICK", "COMMAND"}},
        {"COMPANY-NAME", true, kArgText, {}},
        {"DISPLAY-DEVICE", false, kArgList, {"3279",
                                             "APOLLO",
                                             "CDC-721",
                                             "DUMMY",
                                             "EGA",
                                             "SVGA-600x800",
                                             "SVGA-1024x768",
                                             "TDV-2200",
                                             "TPAZ-MONO",
                                             "TPAZ-COLOUR",
                                             "TX4014-15-16-54",
                                             "TX4105",
                                             "TX4107-09-13-15",
                                             "VT125",
                                             "VT240",
                                             "VT340",
                                             "VGA",
                                             "WESTWARD-3219",
                                             "WESTWARD-3220",
                                             "X-WINDOW"}},
        {"DISPLAY-COLOUR", false, kArgList, {"ON", "OFF"}},
        {"PLOT-COLOUR", false, kArgList, {"ON", "OFF", "GREYSCALE"}},
        {"PLOT-FORMAT",
         false,
         kArgList,
         {"CGM-BINARY", "HPGL-2", "HPGL-7470", "HPGL-7550", "LN03-PLUS", "POSTSCRIPT", "QUELM-NEUTRAL",
          "WINDOWS-PRINTER"}},
        {"PLOT-PAGE-SIZE", false, kArgList, {"A0", "A1", "A2", "A3", "A4", "A5"}},
        {"PLOT-ORIENTATION", false, kArgList, {"PORTRAIT", "LANDSCAPE"}},
        {"READ-SUPERELEMENT", true, kArgInteger, {}},
        {"WRITE-SUPERELEMENT", true, kArgInteger, {}},
        {"COMMAND-FILE", true, kArgFile, {}},
        {"FORCED-EXIT", true, kArgFlag, {}},
        {"MENUFILE", true, kArgFile, {}},
        {"HELPFILE", true, kArgFile, {}},
        {"ARGINFO", true, kArgList, {"NONE", "ERROR", "ALL"}},
        {"STRUCTURE-TYPE", false, kArgText, {}},
        {"EYEDIR-X", false, kArgNumber, {}},
        {"EYEDIR-Y", false, kArgNumber, {}},
        {"EYEDIR-Z", false, kArgNumber, {}},
        {"PROGRAM", true, kArgText, {}},
        {"VERSION", true, kArgText, {}},
        {"MODE", true, kArgText, {}},
        {"PARENT-NETADDR", false, kArgInteger, {}},
        {"PARENT-NODE", false, kArgText, {}},
        {"NETDEBUG", true, kArgFlag, {}},
        {"WINDOW-SIZE", false, kArgInteger, {}},
        {"PRINT-FORMFEED", false, kArgList, {"ASCII", "FORTRAN"}},
        {"INPUT-FILE", true, kArgFile, {}},
    };
    return table;
}

std::string ModelNameProblem(std::string_view prefix, std::string_view name, std::string_view emptyText) {
    const std::string trimmed(support::TrimBlank(name));
    if (trimmed.empty()) return std::string(emptyText);
    if (trimmed.find('/') != std::string::npos)
        return "The model name " + trimmed + " holds a \"/\": give the folder with /PREFIX=.";
    const std::string folder(support::TrimBlank(prefix));
    // The longest extension the model's files take (".MOD", ".JNL") counts.
    constexpr std::size_t kExtension = 4;
    // Both limits count the extension: a name of 12 bytes in a folder text of 20 is tested as 16
    // against kLongestFileName and as 36 against kLongestPath. The message cuts the name to 40
    // bytes and gives its full size.
    if (trimmed.size() + kExtension > kLongestFileName || folder.size() + trimmed.size() + kExtension > kLongestPath)
        return "The model name " + trimmed.substr(0, 40) + "... (" + std::to_string(trimmed.size()) +
               " characters) gives a file name longer than the system allows.";
    return {};
}

std::string ModelArgumentsProblem() {
    int status = 0;
    const std::optional<std::string> name = IsArgGiven("NAME") != 0 ? GetKnownArg("NAME", status) : std::nullopt;
    // No problem is reported when /NAME is absent or stands without a value; /NAME='' has a value,
    // an empty one, and goes on to the message below.
    if (status != 0 || !name) return {};
    status = 0;
    const std::optional<std::string> prefix = IsArgGiven("PREFIX") != 0 ? GetKnownArg("PREFIX", status) : std::nullopt;
    return ModelNameProblem(status == 0 && prefix ? *prefix : std::string(), *name,
                            "The model name given with /NAME= is empty.");
}

// Looks at the raw arguments and needs no stored state, so it can run before ParseCommandLine.
// Whole words are compared, in either case of letters; /HELP is not a table name but the beginning
// of HELPFILE.
bool HelpAsked(int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string word = Upper(argv[i]);
        if (word == "-H" || word == "--HELP" || word == "/HELP") return true;
    }
    return false;
}

// The text is written by hand and not built from KnownArgs(), so a change of a name or value there
// must be carried over here.
std::string UsageText(std::string_view program) {
    const std::string p(program);
    return "Usage: " + p +
           " [-L] [/NAME=<model>] [/STATUS=NEW|OLD] [/PREFIX='<folder>/'] [options]\n"
           "\n"
           "Modes:\n"
           "  " +
           p +
           " ...        graphics mode: the main window, when a display can be reached\n"
           "  " +
           p +
           " -L ...     line mode: commands typed, piped in or read from a command file\n"
           "\n"
           "A batch run, in either form:\n"
           "  " +
           p +
           " -L /NAME=DEMO /STATUS=OLD /COMMAND-FILE=commands.jnl\n"
           "  " +
           p +
           " -L /NAME=DEMO /STATUS=OLD < commands.jnl\n"
           "\n"
           "Options (a slash, the name, for most \"=\" and a value; names may be abbreviated):\n"
           "  -L, -LINE, /INTERFACE=LINE  line mode\n"
           "  /NAME=<model>               the model; its file is <prefix><model>.MOD\n"
           "  /STATUS=NEW|OLD             make a new model or open an existing one\n"
           "  /PREFIX='<folder>/'         the folder of the model and its journal\n"
           "  /COMMAND-FILE=<file>        read the commands of the file first\n"
           "  /FORCED-EXIT                end once the command file is read\n"
           "  /MENUFILE=<file>            a menu description instead of the built-in one\n"
           "  /HELPFILE=<file>            the help file\n"
           "  /ARGFILE=<file>             more options from an argument file\n"
           "  /ARGINFO=NONE|ERROR|ALL     how much the option reading reports\n"
           "  /DISPLAY-DEVICE=<device>, /PLOT-FORMAT=<format>, /PLOT-PAGE-SIZE=A0..A5,\n"
           "  /PLOT-ORIENTATION=PORTRAIT|LANDSCAPE, /PLOT-COLOUR=ON|OFF|GREYSCALE\n"
           "  -h, --help, /HELP           this text\n"
           "\n"
           "Environment variables:\n"
           "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM  the display of graphics mode\n"
           "  XDG_CONFIG_HOME, HOME         where kalbro.ini and the installation profiles are\n"
           "  KALBRO_CONFIG                 a file of start-up configuration lines\n"
           "  KALBRO_CACHE_WORDS            the page cache of the model file, in 4-byte words\n"
           "  QUELM_WRK, QUELM_MAIN, QUELM_OFF  folders of the menu description's include files\n"
           "\n"
           "Exit status: 0 after EXIT or the end of the input; 1 after a refused or failed command\n"
           "or a failed start (a model in use by another session); 130 after Ctrl-C in a command\n"
           "file or piped input; 129 and 143 after SIGHUP and SIGTERM (the session closed as by EXIT).\n";
}

// -1 marks a row as not given; a zero would point to the first entry of the store.
ArgumentState::ArgumentState() { std::fill(std::begin(given), std::end(given), -1); }

ArgumentState& Arguments() {
    static ArgumentState state;
    return state;
}

// Assigns into the same object, so references from Arguments() stay good, while pointers to stored
// entries do not.
void ArgumentsReset() { Arguments() = ArgumentState{}; }

int SetKnownArg(int row, int negated, const char* value) {
    std::string message;
    int rc = 0;
    try {
        rc = SetKnownArgImpl(row, negated, value, message);
    } catch (const std::bad_alloc&) {
        Print("OUT OF MEMORY\n");
        return -99;
    }
    if (rc != 0 && !message.empty() && Arguments().argInfo >= 1) Print(message);
    return rc;
}

void SetIntArg(std::string_view name, std::int32_t value) {
    try {
        StoredArg arg;
        arg.name = std::string(name);
        arg.type = kArgInteger;
        arg.intValue = value;
        arg.value = std::to_string(value);
        std::string message;
        bool reading = Arguments().readingFile;
        // Cleared for the call so that Store replaces an existing entry even while the file is
        // read, then put back.
        Arguments().readingFile = false;
        Store(arg, message);
        Arguments().readingFile = reading;
    } catch (const std::bad_alloc&) {
        Print("OUT OF MEMORY\n");
    }
}

// Fills the store in order of weight: the program path, then the command line, then the argument
// file, whose values fill the gaps. Returns the number of errors, or -99 when memory runs out.
int ParseCommandLine(const char* section, int argc, const char* const* argv) {
    try {
        ArgumentState& s = Arguments();
        std::string message;
        const char* program = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "";
        SetKnownArgImpl(0, 0, program, message);
        std::string joined;
        // The arguments are joined by blanks and cut up anew by Scan, so their bounds are lost:
        // one argument /NAME=my model gives NAME the value my and leaves a bare word model. Quotes
        // that reach the program keep it together.
        for (int i = 1; i < argc; ++i) {
            if (argv[i] == nullptr) continue;
            if (!joined.empty()) joined += ' ';
            joined += argv[i];
        }
        s.wholeCommandLine = joined.empty() ? std::string(program) : std::string(program) + " " + joined;
        bool dummy = false;
        int errors = Scan(joined, dummy);
        if (errors > 0 && s.argInfo >= 1) {
            if (errors == 1)
                Print("1 error in parsing of command line arguments.\n");
            else
                Print(std::to_string(errors) + " errors in parsing of command line arguments.\n");
        }
        if (section != nullptr) {
            // Runs after Scan because the command line may name the file with /ARGFILE. A result
            // of -1, for no file named or none opened, is not an error.
            int fileErrors = ReadArgFile(section);
            if (fileErrors > 0) errors += fileErrors;
        }
        return errors;
    } catch (const std::bad_alloc&) {
        Print("OUT OF MEMORY\n");
        return -99;
    }
}

int ReadArgFile(std::string_view section) {
    ArgumentState& s = Arguments();
    int status = 0;
    std::optional<std::string> path = GetKnownArg("ARGFILE", status);
    if (status != 0 || !path) return -1;
    if (s.argInfo >= 2) Print("Reading arg. file: " + *path + "\n");
    std::ifstream in(*path);
    if (!in) {
        if (s.argInfo >= 2) Print("Arg. file : " + *path + " not found\n");
        return -1;
    }
    int errors = 0;
    bool applies = false;
    std::string wanted = Upper(section);
    std::string line;
    // From here Store keeps present entries and Scan is silent about unknown options. The flag
    // must be cleared on both ways out, or later values would no longer replace earlier ones.
    s.readingFile = true;
    try {
        while (std::getline(in, line)) {  // whole lines, however long
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string t(support::TrimWhiteSpace(line));
            if (!t.empty() && t[0] == '[') {
                std::size_t close = t.find(']');
                std::string name = Upper(
                    support::TrimWhiteSpace(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
                // Lines count under the wanted section and under QUELM. Those before the first
                // header are skipped, as applies starts false.
                applies = name == wanted || name == "QUELM";
                continue;
            }
            if (!applies || t.empty()) continue;
            // The slash may be left out in the file: STATUS=OLD is scanned as /STATUS=OLD.
            if (t[0] != '/') t = "/" + t;
            bool bad = false;
            int e = Scan(t, bad);
            if (e > 0) {
                errors += e;
                if (s.argInfo >= 1) Print("Cmd.Line: Cannot interpret: " + t + "\n");
            }
        }
    } catch (const std::bad_alloc&) {
        s.readingFile = false;
        Print("OUT OF MEMORY\n");
        return -99;
    }
    s.readingFile = false;
    return errors;
}

// status is 0 with a value, 1 when the argument is not given or has no value, 2 for an ambiguous
// name and -99 when memory runs out. GetKnownArgInt and GetKnownArgNum use the same codes and add
// -1 for text that is not a number.
std::optional<std::string> GetKnownArg(const char* name, int& status) {
    try {
        const StoredArg* a = Lookup(name, status);
        if (a == nullptr) return std::nullopt;
        if (!a->value) {
            status = 1;
            return std::nullopt;
        }
        return a->value;
    } catch (const std::bad_alloc&) {
        status = -99;
        return std::nullopt;
    }
}

std::int32_t GetKnownArgInt(const char* name, int& status) {
    try {
        const StoredArg* a = Lookup(name, status);
        if (a == nullptr) return 0;
        // Integer arguments were parsed when stored. Others go by their text, so a list value such
        // as NONE gives status -1 and not its index, while a text argument 12 gives 12.
        if (a->type == kArgInteger && a->value) return a->intValue;
        if (!a->value) {
            status = 1;
            return 0;
        }
        int v = 0;
        if (support::CuParseInt(a->value->c_str(), v) != 1) {
            status = -1;
            return 0;
        }
        return v;
    } catch (const std::bad_alloc&) {
        status = -99;
        return 0;
    }
}

double GetKnownArgNum(const char* name, int& status) {
    try {
        const StoredArg* a = Lookup(name, status);
        if (a == nullptr) return 0.0;
        if (!a->value) {
            status = 1;
            return 0.0;
        }
        if (a->type == kArgNumber) return a->number;
        double v = 0;
        if (support::CuParseDouble(a->value->c_str(), v) != 1) {
            status = -1;
            return 0.0;
        }
        return v;
    } catch (const std::bad_alloc&) {
        status = -99;
        return 0.0;
    }
}

int IsArgGiven(const char* name) {
    try {
        int status = 0;
        // An argument without a value counts as given, an ambiguous name as not given. The -99
        // below is nonzero, so a test against 0 takes it as given.
        return Lookup(name, status) != nullptr ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return -99;
    }
}

}  // namespace kalbro::ui
