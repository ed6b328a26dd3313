// Opening and closing numbered-unit files with backup, renames, error texts and small helpers.
#include "support/messages/file_open_close.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support {

namespace {

int g_inputUnit = kStandardInputUnit;
int g_outputUnit = kStandardOutputUnit;
char g_tempName[80];
bool g_tempNameKept = false;
int g_batch = 0;  // 0 not yet determined, 1 false, 2 true

// The page writer's flush routines (SetPrintFlushHooks): null until it holds a line.
PrintFlushAll g_printFlushAll = nullptr;
PrintFlushOfUnit g_printFlushUnit = nullptr;

void FlushHeldPrintLines() {
    if (g_printFlushAll) g_printFlushAll();
}

void FlushHeldPrintLinesOf(int unit) {
    if (g_printFlushUnit) g_printFlushUnit(unit);
}

std::string FullName(std::string_view prefix, std::string_view name, std::string_view extension) {
    char full[kFullNameLength];
    UTFNAM(prefix, name, extension, full);
    return std::string(TrimBlankRight(std::string_view(full, kFullNameLength)));
}

bool FileExists(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

// Reads the record length of a form word "FORM=nnnn"; the form is returned without it.
// Returns false when the characters after "=" are not a number.
bool SplitForm(std::string_view formWord, std::string& form, long long& recl) {
    std::string field(formWord.substr(0, std::min<std::size_t>(formWord.size(), 20)));
    recl = 0;
    const auto eq = field.find('=');
    if (eq != std::string::npos) {
        std::string digits;
        for (std::size_t i = eq + 1; i < field.size() && i <= eq + 4; ++i) {
            if (field[i] == ' ') continue;
            if (field[i] < '0' || field[i] > '9') return false;
            digits += field[i];
        }
        if (digits.empty()) return false;
        recl = std::stoll(digits);
        field.resize(eq);
    }
    form = std::string(TrimBlankRight(field));
    if (form == "IEEE-UNFORMATTED") form = "UNFORMATTED";
    return true;
}

// Writes the text of a fatal open failure: a message box, or in batch mode standard error.
void ShowFatal(std::string_view text) {
    if (UTBTCH() != 0) {
        std::fflush(stdout);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(stderr);
    } else {
        AIMSGB(102, text);
    }
}

bool IsFolder(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Keeps the previous version of the file as name.bak. Returns 0, or 30 when the file (or its
// backup) is connected to another unit: a file in use is never moved. A folder of that name is
// not a previous version: it is left where it is and the open fails.
int KeepPreviousVersion(int unit, const std::string& full, bool fatalOnFailure) {
    if (full.empty()) return 0;
    if (IsFolder(full)) return IoStatus::kOpenFailure;
    const std::string backup = full + ".bak";
    const int holder = UnitConnectedTo(full);
    const int backupHolder = UnitConnectedTo(backup);
    if ((holder != 0 && holder != unit) || (backupHolder != 0 && backupHolder != unit)) return IoStatus::kOpenFailure;
    if (holder == unit || backupHolder == unit) {
        // The file is kept only when it was closed whole.
        FlushHeldPrintLinesOf(unit);
        const int closed = UnitClose(unit);
        if (closed != 0) return closed;
    }
    int status = 0;
    UTRENM(full, backup, status);
    if (status == -1 && fatalOnFailure) {
        std::string text = "RENAME FILE as .BAK FAILED: " + full;
        if (text.size() > 90) text.resize(90);
        ShowFatal(text);
        UTABRT(1);
    }
    return 0;
}

constexpr std::array<std::string_view, 56> kIoErrors = {
    "    21:DUPLICATE FILE SPECIFICATIONS",
    "    22:INPUT RECORD TOO LONG",
    "    23:BACKSPACE ERROR",
    "    24:END-OF-FILE DURING READ",
    "    25:RECORD NUMBER OUTSIDE RANGE",
    "    26:OPEN OR DEFINE FILE REQUIRED",
    "    27:TOO MANY RECORDS IN I/O STATEMEMT",
    "    28:CLOSE ERROR",
    "    29:FILE NOT FOUND",
    "    30:OPEN FAILURE",
    "    31:MIXED FILE ACCESS MODE",
    "    32:INVALID LOGICAL UNIT NUMBER",
    "    33:ENDFILE ERROR",
    "    34:UNIT ALREADY OPEN",
    "    35:SEGMENTED RECORD FORMAT ERROR",
    "    36:ATTEMPT TO ACCESS NON-EXISTENT RECORD",
    "    37:INCONSISTENT RECORD LENGTH",
    "    38:ERROR DURING WRITE",
    "    39:ERROR DURING READ",
    "    40:RECURSIVE I/O OPERATION",
    "    41:INSUFFICIENT VIRTUAL MEMORY",
    "    42:NO SUCH DEVICE",
    "    43:FILE NAME SPECIFICATION ERROR",
    "    44:INCONSISTENT RECORD TYPE",
    "    45:KEYWORD VALUE ERROR IN OPEN STATEMENT",
    "    46:INCONSISTENT OPEN/CLOSE PARAMETERS",
    "    47:WRITE TO READONLY FILE",
    "    48:INVALID ARGUMENT TO FORTRAN RUN-TIME LIBRARY",
    "    49:INVALID KEY SPECIFICATION",
    "    50:INCONSISTENT KEY CHANGE OR DUPLICATE KEY",
    "    51:INCONSISTENT FILE ORGANIZATION",
    "    52:SPECIFIED RECORD LOCKED",
    "    53:NO CURRENT RECORD",
    "    54:REWRITE ERROR",
    "    55:DELETE ERROR",
    "    56:UNLOCK ERROR",
    "    57:FIND ERROR",
    "    59:LIST-DIRECTED I/O SYNTAX ERROR",
    "    60:INFINITE FORMAT LOOP",
    "    61:FORMAT/VARIABLE-TYPE MISMATCH",
    "    62:SYNTAX ERROR IN FORMAT",
    "    63:OUTPUT CONVERSION ERROR",
    "    64:INPUT CONVERSION ERROR",
    "    66:OUTPUT STATEMENT OVERFLOWS RECORD",
    "    67:INPUT STATEMENT REQUIRES TOO MUCH DATA",
    "    68:VARIABLE FORMAT EXPRESSION VALUE ERROR",
    "   600:ACCESS NOT ALLOWED",
    "   601:FILE ALREADY EXISTS",
    "   602:FILE NOT FOUND",
    "   603:TOO MANY OPEN FILES",
    "   605:ILLEGAL STRUCTURE FOR UNFORMATTED FILE",
    "   607:FILE READ-ONLY OR LOCKED AGAINST WRITING",
    "   608:NO SPACE LEFT ON DEVICE",
    "   612:FILE NOT OPEN FOR READING OR FILE LOCKED",
    "   613:END OF FILE ENCOUNTERED",
    "   616:INVALID NUMBER IN INPUT",
};

}  // namespace

int UTTLEN(std::string_view text) { return static_cast<int>(TrimBlankRight(text).size()); }

void UTFNAM(std::string_view prefix, std::string_view name, std::string_view extension, std::span<char> result) {
    std::string joined;
    const std::string_view p = TrimBlankRight(prefix);
    const auto first = p.find_first_not_of(' ');
    // "[]" stands for the current directory: no prefix at all.
    const bool current = first != std::string_view::npos && p.substr(first) == "[]";
    if (!p.empty() && !current) joined += p;
    joined += TrimBlankRight(name);
    joined += TrimBlankRight(extension);
    PadBlankInto(result, joined);
}

void UTOPEN(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& openStatus) {
    const std::string full = FullName(prefix, name, extension);
    std::string formWord;
    long long recl = 0;
    if (!SplitForm(form, formWord, recl)) {
        openStatus = IoStatus::kKeywordValue;
        return;
    }
    UTBTCH();
    OpenSettings settings;
    settings.file = full;
    settings.form = formWord;
    settings.recl = recl;
    const std::string_view word = TrimBlankRight(status);
    if (word == "OLD") {
        settings.status = "OLD";
    } else if (word == "READ") {
        settings.status = "OLD";
        settings.read_only = true;
    } else if (word == "APPEND") {
        settings.status = "OLD";
        settings.position = "APPEND";
    } else if (word == "NEW" || word == "PRINT") {
        const int kept = KeepPreviousVersion(unit, full, true);
        if (kept != 0) {
            openStatus = kept;
            return;
        }
        settings.status = "NEW";
    } else if (word == "SCRATCH") {
        settings.status = "SCRATCH";
        settings.file.clear();
    } else if (word == "UNKNOWN") {
        settings.status = "UNKNOWN";
    } else {
        // An unknown status word opens nothing; the caller must not take the file as open.
        openStatus = IoStatus::kKeywordValue;
        return;
    }
    openStatus = UnitOpen(unit, settings);
    if (openStatus == 0 && word != "APPEND") UnitRewind(unit);
}

void UTOPFM(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, int& openStatus) {
    const std::string_view word = TrimBlankRight(status) == "NEW" ? std::string_view("PRINT") : status;
    UTOPEN(unit, prefix, name, extension, word, "FORMATTED", openStatus);
}

void UTOPRD(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& openStatus) {
    const std::string_view word = TrimBlankRight(status) == "OLD" ? std::string_view("READ") : status;
    UTOPEN(unit, prefix, name, extension, word, form, openStatus);
}

void UTOPDA(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, int recordWords, std::string_view form, int& openStatus) {
    const std::string full = FullName(prefix, name, extension);
    std::string formWord;
    long long ignored = 0;
    if (!SplitForm(form, formWord, ignored)) {
        openStatus = IoStatus::kKeywordValue;
        return;
    }
    OpenSettings settings;
    settings.access = "DIRECT";
    settings.form = formWord;
    settings.recl = formWord == "UNFORMATTED" ? 4LL * recordWords : recordWords;
    const std::string_view word = TrimBlankRight(status);
    if (word == "SCRATCH") {
        settings.status = "SCRATCH";
    } else {
        if (word == "NEW") {
            const int kept = KeepPreviousVersion(unit, full, false);
            if (kept != 0) {
                openStatus = kept;
                return;
            }
        }
        settings.status = std::string(word);
        settings.file = full;
    }
    openStatus = UnitOpen(unit, settings);
}

void UTCLOS(int unit, int& closeStatus) {
    FlushHeldPrintLinesOf(unit);
    closeStatus = UnitClose(unit, CloseDisposition::kKeep);
}
void UTCLSU(int unit, int& closeStatus) { UTCLOS(unit, closeStatus); }
void UTCLSD(int unit, int& closeStatus) { UTCLOS(unit, closeStatus); }

void CuRenameFile(std::string_view oldName, std::string_view newName, int& status) {
    const std::string_view from = TrimBlankRight(oldName);
    const std::string_view to = TrimBlankRight(newName);
    if (from.size() > kFullNameLength || to.size() > kFullNameLength) {
        status = -2;
        return;
    }
    const std::string a(from);
    const std::string b(to);
    if (!FileExists(a)) {
        status = 1;
        return;
    }
    if (FileExists(b)) std::remove(b.c_str());
    status = std::rename(a.c_str(), b.c_str()) == 0 ? 0 : -1;
}

void UTRENM(std::string_view oldName, std::string_view newName, int& status) { CuRenameFile(oldName, newName, status); }

void UTUNIT(int option, int& inputUnit, int& outputUnit) {
    if (option == 1) {
        g_inputUnit = inputUnit;
        g_outputUnit = outputUnit;
    } else if (option == 2) {
        inputUnit = g_inputUnit;
        outputUnit = g_outputUnit;
    }
}

std::span<const std::string_view> IoErrorTable() { return kIoErrors; }

void UTIOER(int errorNumber, std::span<char> text) {
    PadBlankInto(text, "");
    char key[32];
    std::snprintf(key, sizeof key, "%6d", errorNumber);
    const std::string_view k(key);
    if (k.size() == 6) {
        for (const std::string_view entry : kIoErrors) {
            if (entry.substr(0, 6) == k) {
                PadBlankInto(text, entry);
                return;
            }
        }
    }
    PadBlankInto(text, "OPERATING SYSTEM MESSAGE NO.:");
    if (text.size() >= 36) {
        const std::string_view number = k.size() == 6 ? k : std::string_view("******");
        std::copy(number.begin(), number.end(), text.begin() + 30);
    }
}

void UTGENV(std::string_view name, std::span<char> value) {
    PadBlankInto(value, "");
    const std::string_view n = TrimBlankRight(name);
    if (n.size() > 255) return;
    const char* v = std::getenv(std::string(n).c_str());
    if (v) PadBlankInto(value, v);
}

void CuGetEnv(std::string_view name, std::span<char> value, int& length) {
    const int room = std::clamp(length, 0, static_cast<int>(value.size()));
    length = 0;
    const std::string_view n = TrimBlankRight(name);
    if (n.size() >= 80 || n.empty()) return;
    const char* v = std::getenv(std::string(n).c_str());
    if (!v) return;
    const int count = std::min(room, static_cast<int>(std::strlen(v)));
    std::copy_n(v, count, value.data());
    length = count;
}

void CuProcessId(int& number) { number = static_cast<int>(::getpid()) & 0x7fffffff; }

void UTTMPN(std::span<char> text) {
    if (!g_tempNameKept) {
        char tmpdir[80];
        UTGENV("TMPDIR", tmpdir);
        std::string prefix(TrimBlankRight(std::string_view(tmpdir, sizeof tmpdir)));
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        char user[20];
        UTUSER(user);
        std::string who(TrimBlankRight(std::string_view(user, sizeof user)));
        if (who.empty()) who = "TMP";
        int pid = 0;
        CuProcessId(pid);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%010d", pid);
        UTFNAM(prefix, who, std::string_view(digits + 6, 4), g_tempName);
        g_tempNameKept = true;
    }
    PadBlankInto(text, std::string_view(g_tempName, sizeof g_tempName));
}

int UTBTCH() {
    if (g_batch == 0) {
        g_batch = 1;
        struct Rule {
            std::string_view option;
            std::string_view value;
        };
        constexpr Rule rules[] = {{"RUN-MODE", "BATCH"}, {"BATCH", "ON"}, {"INTERFACE", "LINE"}, {"INTER", "LINE"}};
        for (const Rule& rule : rules) {
            char value[80];
            int status = 0;
            CuGetOptText(rule.option, value, status);
            UTUPCS(value);
            if (TrimBlankRight(std::string_view(value, sizeof value)) == rule.value) g_batch = 2;
        }
    }
    return g_batch == 2 ? -1 : 0;
}

void SetPrintFlushHooks(PrintFlushAll flushAll, PrintFlushOfUnit flushUnit) {
    g_printFlushAll = flushAll;
    g_printFlushUnit = flushUnit;
}

void UTABRT(int exitCode) {
    FlushHeldPrintLines();
    // A file that cannot be closed whole (its last data not written) fails the run.
    const int closed = UnitCloseAll();
    if (closed != 0) {
        const int error = UnitLastError();
        std::fprintf(stderr, "Failed to close a file: %s\n", error != 0 ? std::strerror(error) : "Input/output error");
    }
    std::fflush(nullptr);
    std::_Exit(closed != 0 && exitCode == 0 ? 1 : exitCode);
}

void CuExit(int exitCode) {
    FlushHeldPrintLines();
    // The files still connected are closed whole; one that is not fails the run.
    const int closed = UnitCloseAll();
    if (closed != 0) {
        const int error = UnitLastError();
        std::fprintf(stderr, "Failed to close a file: %s\n", error != 0 ? std::strerror(error) : "Input/output error");
    }
    std::fflush(nullptr);
    std::_Exit(closed != 0 && exitCode == 0 ? 1 : exitCode);
}

void CBKDumOK(char*, int& status) { status = 0; }

void UTISRT(std::span<int> keys, std::span<int> companion, int count, int ascending, int permute) {
    count = std::min(count, static_cast<int>(keys.size()));
    const bool up = (ascending & 1) != 0;
    const bool perm = (permute & 1) != 0 && static_cast<int>(companion.size()) >= count;
    if (count < 2) return;
    for (int i = 1; i < count; ++i) {
        const int key = keys[static_cast<std::size_t>(i)];
        const int other = perm ? companion[static_cast<std::size_t>(i)] : 0;
        int j = i - 1;
        while (j >= 0 && (up ? keys[static_cast<std::size_t>(j)] > key : keys[static_cast<std::size_t>(j)] < key)) {
            keys[static_cast<std::size_t>(j) + 1] = keys[static_cast<std::size_t>(j)];
            if (perm) companion[static_cast<std::size_t>(j) + 1] = companion[static_cast<std::size_t>(j)];
            --j;
        }
        keys[static_cast<std::size_t>(j) + 1] = key;
        if (perm) companion[static_cast<std::size_t>(j) + 1] = other;
    }
}

void FileLayerReset() {
    g_inputUnit = kStandardInputUnit;
    g_outputUnit = kStandardOutputUnit;
    g_tempNameKept = false;
    g_batch = 0;
}

}  // namespace kalbro::support
