// Opening and closing files with backup, renames, error texts, temporary names and sorting.
#include "support/messages/file_open_close.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/blank_fields.h"
#include "support/messages/dates_host.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// A file that cannot be opened reads as empty text, so a comparison with real content fails
// without a separate check.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is closed on return, so the text is in the file before the code under test opens it.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

// Leftovers of an earlier run are removed first; an old .bak file would otherwise upset the tests
// that expect none. Each test passes its own name, because two tests with the same one would
// delete each other's files.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kalbro_msg_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Text(std::span<const char> s) { return std::string(s.data(), s.size()); }

class FileOpenClose : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style the child process of a death test starts the program again and runs the
        // test from its beginning, SetUp included.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Open units, kept values such as the batch mode, and options outlive a single test, so
        // they are cleared before and after each one.
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::LineModeOptionsClear();
        ks::InstallSupportServices(ks::LineModeServices());
    }
    void TearDown() override {
        ks::UnitLayerReset();
        ks::FileLayerReset();
        ks::LineModeOptionsClear();
    }
    // Opens NEW on the unit, writes one line and closes.
    static int WriteNew(const fs::path& dir, const std::string& line) {
        int status = -1;
        ks::UTOPEN(20, dir.string() + "/", "a", ".lis", "NEW", "FORMATTED", status);
        // The caller sees the first failure: the open status if the open failed, otherwise the
        // close status. Zero means that both worked.
        if (status != 0) return status;
        ks::UnitWriteLine(20, line);
        int closed = -1;
        ks::UTCLOS(20, closed);
        return closed;
    }
};

TEST_F(FileOpenClose, NewKeepsThePreviousVersion) {
    const fs::path dir = FreshDir("new_backup");
    ASSERT_EQ(WriteNew(dir, "FIRST"), 0);
    EXPECT_FALSE(fs::exists(dir / "a.lis.bak"));
    ASSERT_EQ(WriteNew(dir, "SECOND"), 0);
    EXPECT_EQ(ReadFile(dir / "a.lis.bak"), "FIRST\n");
    // Only one older version is kept: the third NEW replaces the backup FIRST with SECOND.
    ASSERT_EQ(WriteNew(dir, "THIRD"), 0);
    EXPECT_EQ(ReadFile(dir / "a.lis.bak"), "SECOND\n");
    EXPECT_EQ(ReadFile(dir / "a.lis"), "THIRD\n");
}

TEST_F(FileOpenClose, PrintFileThroughFormattedOpen) {
    const fs::path dir = FreshDir("print_backup");
    WriteFile(dir / "r.LIS", "OLD PRINT\n");
    int status = -1;
    ks::UTOPFM(21, dir.string() + "/", "r", ".LIS", "NEW", status);
    ASSERT_EQ(status, 0);
    ks::UTCLSU(21, status);
    EXPECT_EQ(ReadFile(dir / "r.LIS.bak"), "OLD PRINT\n");
}

TEST_F(FileOpenClose, NewOnAFolderFailsAndLeavesTheFolder) {
    const fs::path dir = FreshDir("new_on_folder");
    // The folder has something in it, so the test would notice if it were moved to .bak or deleted
    // to make way for the file.
    fs::create_directories(dir / "d.lis" / "inside");
    int status = 0;
    ks::UTOPFM(22, dir.string() + "/", "d", ".lis", "NEW", status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(fs::is_directory(dir / "d.lis" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "d.lis.bak"));
    // The status goes back to 0 so that the failure of the second call is not the one left by the
    // first.
    status = 0;
    ks::UTOPDA(22, dir.string() + "/", "d", ".lis", "NEW", 128, "UNFORMATTED", status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(fs::is_directory(dir / "d.lis" / "inside"));
}

TEST_F(FileOpenClose, FormWordsAndRecordLengths) {
    const fs::path dir = FreshDir("forms");
    struct Case {
        std::string form;
        bool formatted;
        long long recl;
    };
    // The number after the equals sign becomes the record length as it stands, and a blank before
    // it is allowed. Without a number the length is 0.
    const std::vector<Case> cases = {
        {"UNFORMATTED=512", false, 512}, {"UNFORMATTED= 64", false, 64}, {"FORMATTED", true, 0},
        {"IEEE-UNFORMATTED", false, 0},  {"FORMATTED=132", true, 132},
    };
    int n = 0;
    for (const Case& c : cases) {
        int status = -1;
        ks::UTOPEN(22, dir.string() + "/", "f" + std::to_string(n++), ".dat", "NEW", c.form, status);
        ASSERT_EQ(status, 0) << c.form;
        ks::UnitInquiry answer;
        ASSERT_EQ(ks::UnitInquire(22, answer), 0);
        EXPECT_EQ(answer.formatted, c.formatted) << c.form;
        EXPECT_EQ(answer.recl, c.recl) << c.form;
        EXPECT_FALSE(answer.direct);
        ks::UTCLOS(22, status);
    }
    int status = 0;
    // A number followed by a letter is refused as a whole and not read as 12.
    ks::UTOPEN(22, dir.string() + "/", "bad", ".dat", "NEW", "UNFORMATTED=12X", status);
    EXPECT_EQ(status, 45);
}

TEST_F(FileOpenClose, AppendIsPositionedAtTheEndOthersAtTheStart) {
    const fs::path dir = FreshDir("append");
    WriteFile(dir / "log.txt", "ONE\n");
    int status = -1;
    ks::UTOPEN(23, dir.string() + "/", "log", ".txt", "APPEND", "FORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::UnitWriteLine(23, "TWO");
    ks::UTCLOS(23, status);
    EXPECT_EQ(ReadFile(dir / "log.txt"), "ONE\nTWO\n");
    // The file now has two lines, so reading ONE proves that these words start at the beginning,
    // unlike APPEND.
    for (const char* word : {"OLD", "READ", "UNKNOWN"}) {
        ks::UTOPEN(23, dir.string() + "/", "log", ".txt", word, "FORMATTED", status);
        ASSERT_EQ(status, 0) << word;
        std::string record;
        EXPECT_EQ(ks::UnitReadLine(23, record), 0);
        EXPECT_EQ(record, "ONE") << word;
        ks::UTCLOS(23, status);
    }
}

TEST_F(FileOpenClose, ReadOnlyOpenRefusesWrites) {
    const fs::path dir = FreshDir("read_only");
    WriteFile(dir / "in.txt", "DATA\n");
    int status = -1;
    ks::UTOPRD(24, dir.string() + "/", "in", ".txt", "OLD", "FORMATTED", status);
    ASSERT_EQ(status, 0);
    // The open itself succeeds; the refusal comes only with the first write, as status 47.
    EXPECT_EQ(ks::UnitWriteLine(24, "NO"), 47);
    ks::UTCLOS(24, status);
    ks::UTOPEN(24, dir.string() + "/", "missing", ".txt", "OLD", "FORMATTED", status);
    EXPECT_EQ(status, 29);
}

TEST_F(FileOpenClose, ScratchFileIsDeletedAtClose) {
    int status = -1;
    ks::UTOPEN(25, "", "ignored", "", "SCRATCH", "UNFORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::UnitInquiry answer;
    ks::UnitInquire(25, answer);
    EXPECT_TRUE(answer.scratch);
    // The name is copied before the close, because it is needed afterwards to look for the file.
    // It may be empty, and then there is nothing to look for.
    const std::string name = answer.name;
    ks::UTCLOS(25, status);
    EXPECT_EQ(status, 0);
    if (!name.empty()) {
        EXPECT_FALSE(fs::exists(name));
    }
}

TEST_F(FileOpenClose, DirectAccessRecordLengthInWords) {
    const fs::path dir = FreshDir("direct");
    int status = -1;
    ks::UTOPDA(26, dir.string() + "/", "model", ".db", "NEW", 1024, "UNFORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::UnitInquiry answer;
    ks::UnitInquire(26, answer);
    EXPECT_TRUE(answer.direct);
    // For unformatted files the length is given in words of four bytes: 1024 * 4 = 4096.
    EXPECT_EQ(answer.recl, 4096);
    std::vector<std::byte> record(4096, std::byte{1});
    // Only record 2 is written, yet the file covers both records, 2 * 4096 = 8192 bytes.
    EXPECT_EQ(ks::UnitWriteDirect(26, 2, record), 0);
    ks::UTCLSD(26, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fs::file_size(dir / "model.db"), 8192u);
    // NEW again keeps the database as .bak; a formatted direct file takes the number as is.
    ks::UTOPDA(26, dir.string() + "/", "model", ".db", "NEW", 80, "FORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::UnitInquire(26, answer);
    EXPECT_EQ(answer.recl, 80);
    ks::UTCLSD(26, status);
    EXPECT_EQ(fs::file_size(dir / "model.db.bak"), 8192u);
}

TEST_F(FileOpenClose, UnknownStatusWordOpensNothing) {
    const fs::path dir = FreshDir("unknown_status");
    int status = 0;
    // The status word is checked before anything else happens, so neither a connection nor a file
    // is left behind.
    ks::UTOPEN(27, dir.string() + "/", "x", ".txt", "CREATE", "FORMATTED", status);
    EXPECT_EQ(status, 45);
    EXPECT_FALSE(ks::UnitIsConnected(27));
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

TEST_F(FileOpenClose, NewOnAFileInUseMovesNothing) {
    const fs::path dir = FreshDir("in_use");
    int status = -1;
    ks::UTOPEN(28, dir.string() + "/", "model", ".lis", "NEW", "FORMATTED", status);
    ASSERT_EQ(status, 0);
    ks::UnitWriteLine(28, "IN USE");
    // Brings the line into the file while unit 28 stays open, so the opens below meet a file in
    // use that has content.
    ks::UnitFlush(28);
    // All three ways to open must refuse with 30 before the backup step. If the file were renamed
    // first, unit 28 would go on writing into the .bak file.
    for (int form = 0; form < 3; ++form) {
        status = 0;
        if (form == 0) ks::UTOPEN(29, dir.string() + "/", "model", ".lis", "NEW", "FORMATTED", status);
        if (form == 1) ks::UTOPFM(29, dir.string() + "/", "model", ".lis", "NEW", status);
        if (form == 2) ks::UTOPDA(29, dir.string() + "/", "model", ".lis", "NEW", 16, "UNFORMATTED", status);
        EXPECT_EQ(status, 30) << form;
    }
    EXPECT_FALSE(fs::exists(dir / "model.lis.bak"));
    EXPECT_TRUE(ks::UnitIsConnected(28));
    EXPECT_EQ(ks::UnitWriteLine(28, "STILL"), 0);
    ks::UTCLOS(28, status);
    EXPECT_EQ(ReadFile(dir / "model.lis"), "IN USE\nSTILL\n");
}

TEST_F(FileOpenClose, Renames) {
    const fs::path dir = FreshDir("rename");
    WriteFile(dir / "old.txt", "OLD\n");
    WriteFile(dir / "new.txt", "REPLACED\n");
    int status = 9;
    // An existing target is replaced without a backup, unlike an open with NEW.
    ks::UTRENM((dir / "old.txt").string(), (dir / "new.txt").string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(dir / "new.txt"), "OLD\n");
    EXPECT_FALSE(fs::exists(dir / "old.txt"));
    // The source is gone after the first rename, which gives 1. A name of 256 characters gives -2.
    ks::UTRENM((dir / "old.txt").string(), (dir / "other.txt").string(), status);
    EXPECT_EQ(status, 1);
    ks::UTRENM(std::string(256, 'x'), "y", status);
    EXPECT_EQ(status, -2);
    fs::create_directories(dir / "full.bak" / "inside");
    // A folder with content cannot be replaced by a file, so the rename fails with -1.
    ks::CuRenameFile((dir / "new.txt").string() + "   ", (dir / "full.bak").string(), status);
    EXPECT_EQ(status, -1);
}

TEST_F(FileOpenClose, ErrorTexts) {
    char text[72];
    ks::UTIOER(29, text);
    // The number takes six columns, followed by a colon and the text: 6 + 1 + 14 = 21 characters,
    // and blanks fill the other 51.
    EXPECT_EQ(Text(text), "    29:FILE NOT FOUND" + std::string(72 - 21, ' '));
    ks::UTIOER(58, text);
    // Number 58 has no entry of its own, so a general text of 30 characters is followed by the
    // number in six columns. With room for only 30 characters the number is lost, as the next
    // check shows.
    EXPECT_EQ(Text(text).substr(0, 36), "OPERATING SYSTEM MESSAGE NO.:     58");
    char shortText[30];
    ks::UTIOER(58, shortText);
    EXPECT_EQ(Text(shortText), "OPERATING SYSTEM MESSAGE NO.: ");
    char tiny[10];
    ks::UTIOER(27, tiny);
    EXPECT_EQ(Text(tiny), "    27:TOO");
    ks::UTIOER(-1, text);
    EXPECT_EQ(Text(text).substr(30, 6), "    -1");
}

TEST_F(FileOpenClose, ErrorTableIsConsistent) {
    const auto table = ks::IoErrorTable();
    ASSERT_EQ(table.size(), 56u);
    int previous = 0;
    for (const std::string_view entry : table) {
        // This must stop the test, since the checks below read the character at position 6.
        ASSERT_GE(entry.size(), 8u);
        EXPECT_LE(entry.size(), 72u);
        EXPECT_EQ(entry[6], ':') << entry;
        const std::string number(entry.substr(0, 6));
        char expected[8];
        const int value = std::atoi(number.c_str());
        std::snprintf(expected, sizeof expected, "%6d", value);
        EXPECT_EQ(number, expected) << entry;
        // Strictly rising numbers keep the table in order and rule out duplicates.
        EXPECT_GT(value, previous) << entry;
        previous = value;
    }
    // The spelling STATEMEMT belongs to the expected text and must occur in exactly one entry, so
    // correcting it in the table fails this check.
    EXPECT_EQ(
        std::count_if(table.begin(), table.end(), [](std::string_view e) { return e.find("STATEMEMT") != e.npos; }), 1);
    namespace io = ks::IoStatus;
    // Each of these status values needs its own entry in the table. One without an entry would get
    // the general text that begins with OPERATING.
    for (int status : {io::kRecordNumber,      io::kNotConnected,         io::kFileNotFound,
                       io::kOpenFailure,       io::kInvalidUnit,          io::kNonExistentRecord,
                       io::kRecordLength,      io::kWriteError,           io::kReadError,
                       io::kFileName,          io::kKeywordValue,         io::kInconsistentOpen,
                       io::kWriteReadOnly,     io::kListSyntax,           io::kFormatMismatch,
                       io::kFormatSyntax,      io::kInputConversion,      io::kRecordOverflow,
                       io::kTooMuchData,       io::kAccessDenied,         io::kFileExists,
                       io::kTooManyFiles,      io::kUnformattedStructure, io::kReadOnlyFileSystem,
                       io::kNoSpace,           io::kMixedAccess,          io::kNoMemory,
                       io::kInfiniteFormatLoop}) {
        char text[72];
        ks::UTIOER(status, text);
        EXPECT_NE(Text(text).substr(0, 9), "OPERATING") << status;
    }
}

TEST_F(FileOpenClose, FileNameJoin) {
    struct Case {
        std::string prefix, name, extension;
        std::size_t size;
        std::string expected;
    };
    // A prefix of just "[]", with or without blanks around it, means no folder; in "[]/" it is
    // ordinary text. Blanks at the end of the name are dropped before the extension is added, and
    // a result that is too long is cut without notice.
    const std::vector<Case> cases = {
        {"[]", "TABLOX", ".LIS", 20, "TABLOX.LIS"},     {" [] ", "TABLOX", ".LIS", 20, "TABLOX.LIS"},
        {"[]/", "TABLOX", ".LIS", 20, "[]/TABLOX.LIS"}, {"C:\\RUN\\", "MODEL", ".MOD", 20, "C:\\RUN\\MODEL.MOD"},
        {"   ", "MODEL  ", ".MOD", 20, "MODEL.MOD"},    {"/data/", "MODEL", "   ", 20, "/data/MODEL"},
        {"/data/", "MODEL", ".MOD", 8, "/data/MO"},
    };
    for (const Case& c : cases) {
        std::string result(c.size, '?');
        ks::UTFNAM(c.prefix, c.name, c.extension, result);
        std::string expected = c.expected;
        // resize either pads with blanks or cuts, just as the result is expected to behave.
        expected.resize(c.size, ' ');
        EXPECT_EQ(result, expected) << c.prefix << "|" << c.name;
    }
}

TEST_F(FileOpenClose, TemporaryName) {
    // An unset variable and an empty one are different, so the pointer decides at the end whether
    // to restore the value or remove it.
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", "/tmp", 1);
    char name[80];
    ks::UTTMPN(name);
    char user[20];
    ks::UTUSER(user);
    std::string who(user, 20);
    // For a blank user name npos + 1 wraps to 0 and everything is erased, which leads to the
    // substitute TMP.
    who.erase(who.find_last_not_of(' ') + 1);
    if (who.empty()) who = "TMP";
    char digits[16];
    // The process number is written with ten digits and the last four are used: 12345 becomes
    // 0000012345 and gives 2345.
    std::snprintf(digits, sizeof digits, "%010d", static_cast<int>(::getpid()) & 0x7fffffff);
    std::string expected = "/tmp/" + who + std::string(digits + 6, 4);
    EXPECT_EQ(Text(name), expected + std::string(80 - expected.size(), ' '));
    ::setenv("TMPDIR", "/elsewhere", 1);
    ks::UTTMPN(name);  // built once: the kept name
    EXPECT_EQ(Text(name).substr(0, expected.size()), expected);
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(FileOpenClose, EnvironmentAndProcess) {
    ::setenv("KALBRO_TEST_VALUE", "abc", 1);
    char value[6];
    ks::UTGENV("KALBRO_TEST_VALUE  ", value);
    EXPECT_EQ(Text(value), "abc   ");
    // An unset variable must overwrite the abc of the call before with blanks.
    ks::UTGENV("KALBRO_TEST_UNSET_VALUE", value);
    EXPECT_EQ(Text(value), "      ");
    // The length is the room on the way in and the number of characters on the way out. A variable
    // that is not found gives 0.
    int length = 2;
    ks::CuGetEnv("KALBRO_TEST_VALUE", value, length);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(std::string(value, 2), "ab");
    length = 6;
    ks::CuGetEnv(std::string(80, 'K'), value, length);
    EXPECT_EQ(length, 0);
    int pid = -1;
    ks::CuProcessId(pid);
    EXPECT_EQ(pid, static_cast<int>(::getpid()));
}

TEST_F(FileOpenClose, TextHelpers) {
    // The explicit size keeps the null character inside the text. Trailing blanks and nulls do not
    // count, so 2 remains.
    EXPECT_EQ(ks::UTTLEN(std::string_view("AB \0 ", 5)), 2);
    EXPECT_EQ(ks::UTTLEN("   "), 0);
    std::string text = "abz-Q{";
    // The result is one more than the six characters. The brace comes directly after z in ASCII
    // and shows that the conversion stops at z.
    EXPECT_EQ(ks::UTUPCS(text), 7);
    EXPECT_EQ(text, "ABZ-Q{");
}

TEST_F(FileOpenClose, BatchModeFromOptions) {
    EXPECT_EQ(ks::UTBTCH(), 0);
    ks::LineModeOptionSet("RUN-MODE", "batch");
    EXPECT_EQ(ks::UTBTCH(), 0);  // cached
    // The mode is worked out once and kept, so a changed option counts only after this reset. -1
    // means batch and 0 means not.
    ks::FileLayerReset();
    EXPECT_EQ(ks::UTBTCH(), -1);
    ks::LineModeOptionsClear();
    ks::LineModeOptionSet("BATCH", "ON");
    ks::FileLayerReset();
    EXPECT_EQ(ks::UTBTCH(), -1);
    ks::LineModeOptionsClear();
    ks::LineModeOptionSet("INTERFACE", "GRAPHIC");
    ks::FileLayerReset();
    EXPECT_EQ(ks::UTBTCH(), 0);
}

TEST_F(FileOpenClose, Units) {
    int in = 0;
    int out = 0;
    ks::UTUNIT(2, in, out);
    EXPECT_EQ(in, 5);
    EXPECT_EQ(out, 6);
    in = 15;
    out = 16;
    // The first argument chooses the action: 1 stores the two units, 2 returns them, and 3 leaves
    // the variables as they are.
    ks::UTUNIT(1, in, out);
    in = out = 0;
    ks::UTUNIT(3, in, out);
    EXPECT_EQ(in, 0);
    ks::UTUNIT(2, in, out);
    EXPECT_EQ(in, 15);
    EXPECT_EQ(out, 16);
}

TEST_F(FileOpenClose, InsertionSort) {
    std::vector<int> keys = {3, 1, 2, 1};
    std::vector<int> other = {10, 20, 30, 40};
    // The fourth argument gives the direction, rising when it is not zero and falling when it is.
    // The fifth tells whether the second list moves along with the keys. Equal keys keep their
    // order: the two ones bring 20 before 40 in both directions.
    ks::UTISRT(keys, other, 4, -1, -1);
    EXPECT_EQ(keys, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(other, (std::vector<int>{20, 40, 30, 10}));
    keys = {3, 1, 2, 1};
    other = {10, 20, 30, 40};
    ks::UTISRT(keys, other, 4, 0, -1);
    EXPECT_EQ(keys, (std::vector<int>{3, 2, 1, 1}));
    EXPECT_EQ(other, (std::vector<int>{10, 30, 20, 40}));
    keys = {2, 1};
    other = {7, 8};
    // With 0 as the last argument only the keys are sorted, and the second list stays as it was.
    ks::UTISRT(keys, other, 2, 1, 0);
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    EXPECT_EQ(other, (std::vector<int>{7, 8}));
    ks::UTISRT(keys, other, 1, 0, 1);
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
}

TEST_F(FileOpenClose, FailedBackupInBatchModeExitsWithText) {
    const fs::path dir = FreshDir("bak_fails");
    WriteFile(dir / "b.lis", "OLD\n");
    // A folder with content already has the backup name, so the old file cannot be renamed to it.
    fs::create_directories(dir / "b.lis.bak" / "keep");
    // The statement runs in a child process, so the option set there does not reach this one. The
    // child ends with the message and does not go on to overwrite a file that has no backup.
    EXPECT_EXIT(
        {
            ks::LineModeOptionSet("INTERFACE", "LINE");
            int status = 0;
            ks::UTOPEN(30, dir.string() + "/", "b", ".lis", "NEW", "FORMATTED", status);
        },
        ::testing::ExitedWithCode(1), "RENAME FILE as .BAK FAILED: .*b\\.lis");
    EXPECT_EQ(ReadFile(dir / "b.lis"), "OLD\n");
}

}  // namespace
