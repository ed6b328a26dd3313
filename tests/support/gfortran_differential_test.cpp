// Differential check of the format engine and the unformatted record framing against an
// independent Fortran compiler's run time. A small program is generated, compiled with gfortran
// and run; its records are compared character for character with the layer's. Without gfortran
// the test is skipped, unless the environment variable CI is set, where it fails.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/format_io.h"
#include "support/unit_io.h"

// Generates one Fortran program from tables of cases, compiles and runs it, and checks its text
// output against what the layer gives for the same tables. Formatted cases are matched by a number
// written ahead of their records; input and list-directed results are matched by position, so both
// sides must walk the tables in the same order. Unformatted records cross in both directions: the
// layer writes one file before the program runs, and reads the program's file afterwards.
// Everything passes through a temporary directory named after the process, which is removed only
// if the test reaches its end.
extern char** environ;

namespace kalbro::support {
namespace {

namespace fs = std::filesystem;

// Tries the PATH entries in order and returns the first hit with its directory in front, because
// posix_spawn, unlike posix_spawnp, does no search of its own. An empty result means not found or
// PATH unset.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // A shell takes an empty entry as the current directory; here it is skipped.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Runs a program without a shell; its output and errors go to log. Returns the exit status.
int RunProgram(const std::vector<std::string>& args, const std::string& log) {
    // The pointers borrow the strings of args, which must hold at least the program path. The
    // const_cast is there only for the parameter type of posix_spawn; the array must end with a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending without truncation lets one log gather the output of both the compiler and the
    // compiled program. The actions run in the order added, so descriptor 1 is already the log
    // when it is duplicated onto 2.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. A program that could not be started, could not
    // be waited for or was ended by a signal gives -1, which no normal exit status equals.
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the bytes unchanged. A file that cannot be opened reads as an empty string, so a missing
// result shows up as a failed comparison in the caller.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value stays as text so that each side converts it by itself: the Fortran compiler from the
// generated source, the layer's side through strtol, strtof or strtod.
struct Item {
    char kind;  // 'i' integer, 'r' single, 'd' double, 'a' text
    std::string literal;
};

// The number of items need not match the number of edit descriptors; some cases have more items,
// to force reversion, and some have fewer, to end the format early.
struct Case {
    std::string format;
    std::vector<Item> items;
};

// Writes the item so that the compiler gives it the intended type: 0.5 becomes 0.5e0 as a single
// and 0.5d0 as a double.
std::string FortranLiteral(const Item& item) {
    switch (item.kind) {
        case 'r': {
            std::string s = item.literal;
            return s.find_first_of("eE") == std::string::npos ? s + "e0" : s;
        }
        case 'd': {
            std::string s = item.literal;
            // The exponent letter decides the precision of a Fortran literal: 1.0e-120 must become
            // 1.0d-120, since with an e it would be a single, which cannot hold it.
            std::size_t e = s.find_first_of("eE");
            if (e == std::string::npos) return s + "d0";
            s[e] = 'd';
            return s;
        }
        case 'a': {
            std::string s = "'";
            // A quote inside the text is doubled: It's becomes 'It''s'.
            for (char c : item.literal) {
                s += c;
                if (c == '\'') s += '\'';
            }
            return s + "'";
        }
        default:
            return item.literal;
    }
}

// Double quotes are the delimiters here, so formats that contain apostrophes pass through as they
// are; only an inner double quote has to be doubled.
std::string FortranString(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        s += c;
        if (c == '"') s += '"';
    }
    return s + "\"";
}

// Crosses every format of a group with every value of that group, then adds single cases for
// format control. The index in the returned vector is the number that the generated program writes
// as a marker.
std::vector<Case> BuildCases() {
    std::vector<Case> cases;
    const char* real_formats[] = {"(F12.3)",   "(F6.2)",     "(F3.2)",     "(F5.2)",   "(F4.0)",    "(F10.1)",
                                  "(F8.0)",    "(E12.3)",    "(E9.3)",     "(E8.3)",   "(1PE12.3)", "(1PE24.16)",
                                  "(1PE10.3)", "(E12.3E3)",  "(E10.3E1)",  "(G11.5)",  "(G11.5E2)", "(G12.4)",
                                  "(G10.3)",   "(2PE12.3)",  "(-1PE12.3)", "(1PF8.2)", "(D12.4)",   "(4X,G11.5E2)",
                                  "(1PG12.4)", "(1pe18.11)", "(f7.3)",     "(E15.7)"};
    // Each of these is used both as a single and as a double, so it must lie within the range of a
    // single. Among them are ties such as 0.125 with two decimals, and carries such as 9.9996 with
    // three.
    const char* values[] = {"0.0",    "0.5",      "-0.5",     "1.0",     "3.14159", "-2.5e-3", "1234.5",
                            "1.0e10", "0.125",    "2.5",      "-0.125",  "0.05",    "99.96",   "9.9996",
                            "1.0e-5", "123456.0", "0.099996", "99995.0", "3.4e38",  "1.2e-38", "1000.0",
                            "-99.99", "0.001",    "45.0",     "0.375",   "-1.5",    "12345.0", "999999.7"};
    // Used as doubles only, as several lie outside the range of a single. Exponents of three
    // digits push out the letter in a plain Ew.d field: 1.0e-120 under (E12.3) is written as
    // 0.100-119.
    const char* double_only[] = {"1.0e-120",
                                 "1.0e300",
                                 "-2.5e-200",
                                 "0.33333333333333331",
                                 "2.0005",
                                 "1.0e-100",
                                 "9.9999999999999999e99",
                                 "123456789012.5",
                                 "4.9406564584124654e-324",
                                 "2.2250738585072014e-308",
                                 "1.7976931348623157e308"};
    for (const char* format : real_formats) {
        for (const char* value : values) {
            cases.push_back({format, {{'r', value}}});
            cases.push_back({format, {{'d', value}}});
        }
        for (const char* value : double_only) cases.push_back({format, {{'d', value}}});
    }
    const char* int_formats[] = {"(I5)", "(I3)", "(I1)", "(2X,I6)", "(I11)", "(I6.4)"};
    // The lowest value is -2147483647 because Fortran reads a minus sign as an operator on the
    // literal, and 2147483648 does not fit a default integer.
    const char* ints[] = {"0", "7", "-7", "1000", "-99", "-100", "2147483647", "-2147483647"};
    for (const char* format : int_formats) {
        for (const char* value : ints) cases.push_back({format, {{'i', value}}});
    }
    const char* text_formats[] = {"(A)", "(A8)", "(A3)", "(A12)", "(1X,A)"};
    const char* texts[] = {"HOT1", "ABCDEFGHIJK", "x", "It's"};
    for (const char* format : text_formats) {
        for (const char* value : texts) cases.push_back({format, {{'a', value}}});
    }
    cases.push_back({"(1X,I5,F12.3,0P,E12.3,3(1P,E12.3))",
                     {{'i', "7"}, {'r', "3.14159"}, {'r', "1234.5"}, {'r', "1.0"}, {'r', "-2.5e-3"}, {'r', "1.0e10"}}});
    cases.push_back({"(1X,A12,I4,F9.2,I6,2(1P,E17.8))",
                     {{'a', "HOT1"}, {'i', "2"}, {'r', "45.0"}, {'i', "10"}, {'r', "123.456"}, {'r', "0.001"}}});
    // Ten items meet eight I6 fields. Control then reverts to the inner group with its repeat
    // count, not to the leading 2X, so the first record has 2 + 8 * 8 = 66 columns and the second,
    // with items 9 and 10, has 16.
    Case reversion{"(2X,8(2X,I6))", {}};
    for (int i = 1; i <= 10; ++i) reversion.items.push_back({'i', std::to_string(i)});
    cases.push_back(reversion);
    // Without an inner group the whole format is used again, giving three records; the literal
    // after the last item is still written.
    cases.push_back({"(I2,'|')", {{'i', "1"}, {'i', "2"}, {'i', "3"}}});
    // A slash at the end closes the record and leaves an empty one after it, so this case has two
    // records, and the next one has two empty ones.
    cases.push_back({"(1X,I2,/)", {{'i', "5"}}});
    cases.push_back({"(/)", {}});
    // Output stops at the first data descriptor without an item, so the literal ' units' is
    // written and the second I3 is not.
    cases.push_back({"(A,' = ',I3,' units',I3)", {{'a', "N"}, {'i', "4"}}});
    cases.push_back({"(3(A2))", {{'a', "a"}, {'a', "b"}}});
    cases.push_back({"('It''s',1X,I2)", {{'i', "5"}}});
    cases.push_back({"(2(1X,F6.2),/,1X,I3)", {{'r', "1.5"}, {'r', "-2.25"}, {'i', "12"}}});
    // A scale factor holds until it is changed. Without the 0P the last field would show 1.5
    // multiplied by ten.
    cases.push_back({"(1P,2E12.3,0P,F8.3)", {{'d', "1.5"}, {'d', "-2.5e-3"}, {'d', "1.5"}}});
    // X only moves the position: blanks appear in the record if something is written after them,
    // as in the next case, but not at the end, as here.
    cases.push_back({"(A,5X)", {{'a', "ab"}}});
    cases.push_back({"(A,5X,A)", {{'a', "ab"}, {'a', "c"}}});
    return cases;
}

// Formatted input: a field read by gfortran and by the layer; the values are compared bit for
// bit, errors as error / no error. Two deliberate differences stay out of the table: a value
// beyond the range of the item is an error here (gfortran gives an infinity), and a field without
// any digit such as "." is an error here (gfortran reads zero), and so is a doubled sign "--1"
// (which gfortran reads as a negative zero).
struct InputCase {
    // Assigned to a 60-character variable in the generated program, so shorter text is padded with
    // blanks there and text beyond 60 characters would be cut.
    const char* field;
    const char* format;
    char kind;  // 'r' single, 'd' double, 'i' integer
};

// Digits without a point take the decimals of the format: "  123" under (F5.2) is 1.23, and so is
// "1 2 3", as blanks inside the field are ignored. A scale factor acts only on a field without an
// exponent: under (1PF5.0), "12" is 1.2 but "12E1" is 120.
const InputCase kInputCases[] = {
    {"  1.5", "(F5.0)", 'r'},
    {"1.5D3", "(F5.0)", 'r'},
    {"1.5+3", "(F5.0)", 'd'},
    {"1 2 3", "(F5.0)", 'd'},
    {"1 2 3", "(F5.2)", 'd'},
    {"  123", "(F5.2)", 'r'},
    {"-1.5e-2", "(F7.0)", 'd'},
    {"     ", "(F5.1)", 'd'},
    {"2.5", "(F10.3)", 'r'},
    {" 1.0E+5", "(E7.1)", 'r'},
    {"12", "(1PF5.0)", 'd'},
    {"12E1", "(1PF5.0)", 'd'},
    {"3.25", "(G8.2)", 'd'},
    {"0.1", "(F5.0)", 'r'},
    {"0.1", "(F5.0)", 'd'},
    {"1.17549435E-38", "(F20.0)", 'r'},
    {"3.4028235E38", "(F20.0)", 'r'},
    {"1e-40", "(F8.0)", 'r'},
    {"0.1000000000000000055511151231257827", "(F40.0)", 'd'},
    {"123456789", "(F9.3)", 'd'},
    {"-0", "(F3.0)", 'd'},
    {"+.5", "(F3.0)", 'r'},
    {"5.", "(F2.0)", 'r'},
    {"1.5x", "(F5.0)", 'd'},
    {"1E", "(F5.0)", 'd'},
    {"4.9406564584124654e-324", "(F30.0)", 'd'},
    {"2.5e-1", "(E10.3)", 'd'},
    {"7", "(F5.3)", 'r'},
    {"-1.25d+2", "(D10.2)", 'd'},
    {"  12", "(I4)", 'i'},
    {" -3", "(I4)", 'i'},
    {"2147483647", "(I10)", 'i'},
    {"-2147483648", "(I11)", 'i'},
    {"2147483648", "(I10)", 'i'},
    {"1 2", "(I3)", 'i'},
    {"1.5", "(I3)", 'i'},
    {"", "(I3)", 'i'},
    {"+7", "(I2)", 'i'},
    {"12345", "(I3)", 'i'},
};

// Shows the bits in upper-case hex with leading zeros, as Z8.8 and Z16.16 do: 1.5 as a single is
// 3FC00000. The size must be 4 or 8; a 4-byte value lands in the low half of bits on a
// little-endian host, and the zero start keeps the upper half clear.
std::string Hex(const void* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, size == 4 ? "%08llX" : "%016llX", static_cast<unsigned long long>(bits));
    return buffer;
}

// The layer's reading as gfortran's program prints it: the value (hex bits or the integer) and
// whether the read failed.
std::string LayerInput(const InputCase& c) {
    int status = 0;
    std::string value;
    if (c.kind == 'r') {
        float r = 0.0F;
        status = ReadFromText(c.format, c.field, {r});
        value = Hex(&r, 4);
    } else if (c.kind == 'd') {
        double d = 0.0;
        status = ReadFromText(c.format, c.field, {d});
        value = Hex(&d, 8);
    } else {
        std::int32_t i = 0;
        status = ReadFromText(c.format, c.field, {i});
        value = std::to_string(i);
    }
    // Any nonzero status counts as an error, just as the generated program tests ios == 0, so the
    // end of the record and a bad field are not told apart here.
    return status == 0 ? value : "ERROR";
}

// List-directed input: each line is read into the same items (an integer, a single real, a
// 4-character text, three integers and a double), which start from known values.
const char* kListLines[] = {
    "1, 2.5 'a b' 3*7 /",      "1 2.5 abcd 1 2 3 4.5",   "1,,'xy',2*5,6,7.25d0",
    "1 2.5 'it''s' 1 2 3 4 /", "1 2.5 \"q\" 1 2 3 4",    "1 2.5 toolongtext 1 2 3 4",
    "1 2.5 'ab' 1 2 3 1e-300", "1.5 2 'ab' 1 2 3 4",     "1 x 'ab' 1 2 3 4",
    "1 2.5 ab 1 2 3 4 5 6",    "1 2.5 ab 1 / 9",         "  1  ,  2.5  ,  ab  ,  1,2,3  ,  4  ",
    "1 2.5 ab 2*8 3",          "1 2.5 ab 1 2 3 -0.5D+1", "+1 -2.5E2 ab 1 2 3 .5",
    ",2.5 ab 1 2 3 4",         "3* 'cd' 1 2 3 4",        "1 2.5",
};

// Returns the line that the generated program prints for the same input. Null values keep the
// starting contents: "1,,'xy',2*5,6,7.25d0" sets a to 1, leaves x at -1.0 (BF800000), and puts 5,
// 5 and 6 into b. The starting values must therefore equal those assigned in the Fortran source.
std::string LayerList(const char* line) {
    std::int32_t a = -1;
    float x = -1.0F;
    std::string t = "####";
    std::array<std::int32_t, 3> b = {-1, -1, -1};
    double y = -1.0;
    int status = ReadListFromText(line, {a, x, t, std::span<std::int32_t>(b), y});
    // The sign of the status follows iostat: negative for the end of the input, as when "1 2.5"
    // runs out of values, positive for an error.
    if (status < 0) return "EOF";
    if (status > 0) return "ERROR";
    return std::to_string(a) + " " + Hex(&x, 4) + " " + t + " " + std::to_string(b[0]) + " " + std::to_string(b[1]) +
           " " + std::to_string(b[2]) + " " + Hex(&y, 8);
}

// Converts the items of a case to typed values and formats them; the status of the engine goes
// back through the parameter.
std::vector<std::string> LayerRecords(const Case& c, int& status) {
    std::vector<std::int32_t> ints;
    std::vector<float> singles;
    std::vector<double> doubles;
    // With room reserved for all items, push_back never moves the elements, so an item that refers
    // to its element stays valid until the records are formatted.
    ints.reserve(c.items.size());
    singles.reserve(c.items.size());
    doubles.reserve(c.items.size());
    std::vector<WriteItem> items;
    for (const Item& item : c.items) {
        switch (item.kind) {
            case 'i':
                ints.push_back(static_cast<std::int32_t>(std::strtol(item.literal.c_str(), nullptr, 10)));
                items.emplace_back(ints.back());
                break;
            case 'r':
                // Converted straight to single: going through a double could round twice and give
                // a neighbouring value.
                singles.push_back(std::strtof(item.literal.c_str(), nullptr));
                items.emplace_back(singles.back());
                break;
            case 'd':
                doubles.push_back(std::strtod(item.literal.c_str(), nullptr));
                items.emplace_back(doubles.back());
                break;
            default:
                // The view borrows the text from the case, which outlives this call.
                items.emplace_back(std::string_view(item.literal));
                break;
        }
    }
    std::vector<std::string> records;
    status = FormatToRecords(c.format, items, records);
    return records;
}

// Four bytes, lowest first, as a little-endian machine stores an integer: 11 gives 0B 00 00 00.
// Negative numbers arrive as their two's complement, so -4 gives FC FF FF FF.
std::string Word(std::uint32_t n) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return s;
}

std::vector<std::byte> Bytes(const std::string& s) {
    std::vector<std::byte> out;
    for (char c : s) out.push_back(static_cast<std::byte>(c));
    return out;
}

// Copies the bytes in host order, which is what the Fortran program uses as well, since it runs on
// the same machine.
std::string DoubleBytes(double value) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &value, 8);
    return s;
}

TEST(GfortranDifferential, FormattedRecordsAndUnformattedFiles) {
    const std::string compiler = FindOnPath("gfortran");
    if (compiler.empty()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "gfortran is not installed, and CI is set: install it (apt-get install -y gfortran)";
        }
        GTEST_SKIP() << "gfortran not found on PATH: the differential check against an independent "
                        "Fortran run time is skipped";
    }
    const fs::path dir = fs::temp_directory_path() / ("kalbro_gfortran_" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same number would break the run, because the
    // layer opens its file with status NEW.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string formatted_out = (dir / "formatted.txt").string();
    const std::string from_fortran = (dir / "from_fortran.bin").string();
    const std::string to_fortran = (dir / "to_fortran.bin").string();
    const std::string check_out = (dir / "check.txt").string();

    // The unformatted file that the Fortran program reads back.
    UnitLayerReset();
    // Used again for reading further down, where only the file and the status change; the form
    // stays unformatted.
    OpenSettings settings;
    settings.file = to_fortran;
    settings.status = "NEW";
    settings.form = "UNFORMATTED";
    ASSERT_EQ(UnitOpen(30, settings), 0);
    std::string ints;
    // Gives 11, 22, 33, 44 and 55, the values that the generated program compares with.
    for (std::uint32_t i = 1; i <= 5; ++i) ints += Word(i * 11);
    ASSERT_EQ(UnitWriteRecord(30, Bytes(ints)), 0);
    // A record without data must still be framed, or the program's later reads would be one record
    // off.
    ASSERT_EQ(UnitWriteRecord(30, {}), 0);
    ASSERT_EQ(UnitWriteRecord(30, Bytes(DoubleBytes(1.5) + DoubleBytes(-2.25e-100) + DoubleBytes(1e300))), 0);
    // Exactly as long as the Fortran variable text, so one read takes the whole record.
    ASSERT_EQ(UnitWriteRecord(30, Bytes(std::string(1000, 'k'))), 0);
    ASSERT_EQ(UnitClose(30), 0);

    const std::vector<Case> cases = BuildCases();
    // With round='compatible' the Fortran side takes ties away from zero, so 0.125 under (F5.2) is
    // 0.13. Without it the rounding of ties would be left to the run time's default.
    std::ostringstream program;
    program << "program differential\n  implicit none\n"
            << "  integer :: ia(5), ib(7), ios, bad\n  double precision :: da(3)\n"
            << "  character(len=1000) :: text\n  character(len=60) :: field\n"
            << "  real :: rv\n  integer :: iv\n"
            << "  open(10, file=" << FortranString(formatted_out)
            << ", status='replace', form='formatted', round='compatible')\n";
    // The marker goes ahead of the records because a case may give one record or several. No case
    // may produce a record that begins with '#', as it would be taken for a marker.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        program << "  write(10, '(A)') '#" << k << "'\n";
        program << "  write(10, " << FortranString(cases[k].format) << ")";
        for (std::size_t j = 0; j < cases[k].items.size(); ++j) {
            program << (j == 0 ? " " : ", ") << FortranLiteral(cases[k].items[j]);
        }
        program << "\n";
    }
    program << "  write(10, '(A)') '#input'\n";
    for (const InputCase& c : kInputCases) {
        // These choices must agree with LayerInput: hex of fixed width for the reals, so that even
        // the sign of zero is compared, and I0 for the integer, which matches std::to_string.
        const char* target = c.kind == 'r' ? "rv" : c.kind == 'd' ? "da(1)" : "iv";
        const char* shown = c.kind == 'r' ? "(Z8.8)" : c.kind == 'd' ? "(Z16.16)" : "(I0)";
        program << "  field = " << FortranString(c.field) << "\n  rv = 0\n  da(1) = 0\n  iv = 0\n"
                << "  read(field, " << FortranString(c.format) << ", iostat=ios) " << target << "\n"
                << "  if (ios == 0) then\n    write(10, " << FortranString(shown) << ") " << target
                << "\n  else\n    write(10, '(A)') 'ERROR'\n  end if\n";
    }
    program << "  write(10, '(A)') '#list'\n";
    for (const char* line : kListLines) {
        program << "  field = " << FortranString(line) << "\n"
                << "  iv = -1\n  rv = -1\n  text(1:4) = '####'\n  ia(1:3) = -1\n  da(1) = -1\n"
                << "  read(field, *, iostat=ios) iv, rv, text(1:4), ia(1:3), da(1)\n"
                << "  if (ios < 0) then\n    write(10, '(A)') 'EOF'\n"
                << "  else if (ios > 0) then\n    write(10, '(A)') 'ERROR'\n  else\n"
                << "    write(10, '(I0,1X,Z8.8,1X,A,3(1X,I0),1X,Z16.16)') iv, rv, text(1:4), ia(1:3), da(1)\n"
                << "  end if\n";
    }
    // The array holds -4, -1, 2, 5, 8, 11 and 14, with ios serving as the loop variable. In the
    // read-back, bad keeps the number of the last check that failed, and the fifth read must hit
    // the end of the file, which shows that no extra record follows the four.
    program << "  close(10)\n"
            << "  ib = (/ (ios * 3 - 7, ios = 1, 7) /)\n"
            << "  open(11, file=" << FortranString(from_fortran)
            << ", status='replace', form='unformatted', access='sequential')\n"
            << "  write(11) ib\n  write(11)\n  write(11) 2.5d0, -1.0d-200\n"
            << "  write(11) 'ABC', 42\n  close(11)\n"
            << "  bad = 0\n"
            << "  open(12, file=" << FortranString(to_fortran)
            << ", status='old', form='unformatted', access='sequential')\n"
            << "  read(12, iostat=ios) ia\n  if (ios /= 0 .or. any(ia /= (/ 11, 22, 33, 44, 55 /))) bad = 1\n"
            << "  read(12, iostat=ios)\n  if (ios /= 0) bad = 2\n"
            << "  read(12, iostat=ios) da\n"
            << "  if (ios /= 0 .or. da(1) /= 1.5d0 .or. da(2) /= -2.25d-100 .or. da(3) /= 1d300) bad = 3\n"
            << "  read(12, iostat=ios) text\n  if (ios /= 0 .or. text /= repeat('k', 1000)) bad = 4\n"
            << "  read(12, iostat=ios) ia\n  if (ios >= 0) bad = 5\n"
            << "  close(12)\n"
            << "  open(13, file=" << FortranString(check_out) << ", status='replace')\n"
            << "  write(13, '(A,I2)') 'READ BACK', bad\n  close(13)\n"
            << "end program differential\n";
    // The suffix makes gfortran read the source as free form.
    const fs::path source = dir / "differential.f90";
    {
        // The inner scope closes the file, and so flushes it, before the compiler reads it.
        std::ofstream out(source);
        out << program.str();
    }
    const std::string log = (dir / "log.txt").string();
    const std::string binary = (dir / "differential").string();
    // Statements with many items or a long path can pass the usual limit of 132 columns for
    // free-form lines, so the limit is lifted.
    ASSERT_EQ(RunProgram({compiler, "-ffree-line-length-none", "-o", binary, source.string()}, log), 0) << Slurp(log);
    ASSERT_EQ(RunProgram({binary}, log), 0) << Slurp(log);

    // Formatted records, case by case.
    std::vector<std::vector<std::string>> fortran(cases.size());
    std::vector<std::string> fortran_input;
    std::vector<std::string> fortran_list;
    {
        std::istringstream in(Slurp(formatted_out));
        std::string line;
        long current = -1;
        bool input = false;
        bool list = false;
        while (std::getline(in, line)) {
            // The two section names must be tested before the general '#' test, which would read
            // them as case number 0.
            if (line == "#input") {
                input = true;
                continue;
            }
            if (line == "#list") {
                list = true;
                continue;
            }
            if (list) {
                fortran_list.push_back(line);
                continue;
            }
            // Selects the case to which the following records belong, until the next marker.
            if (!line.empty() && line[0] == '#') {
                current = std::strtol(line.c_str() + 1, nullptr, 10);
                continue;
            }
            // Catches output ahead of the first marker, which would otherwise index the vector
            // with -1.
            ASSERT_GE(current, 0);
            if (input) {
                fortran_input.push_back(line);
                continue;
            }
            fortran[static_cast<std::size_t>(current)].push_back(line);
        }
    }
    int differences = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        int status = -99;
        std::vector<std::string> ours = LayerRecords(cases[k], status);
        EXPECT_EQ(status, 0) << cases[k].format;
        // Compares the number of records and every character, trailing blanks included; the
        // message below shows only the first record of each side.
        if (ours != fortran[k]) {
            ++differences;
            std::string values;
            for (const Item& item : cases[k].items) values += std::string(1, item.kind) + ":" + item.literal + " ";
            ADD_FAILURE() << cases[k].format << " with " << values
                          << "\n  layer:    " << (ours.empty() ? "(none)" : "[" + ours[0] + "]") << " (" << ours.size()
                          << " records)\n  gfortran: " << (fortran[k].empty() ? "(none)" : "[" + fortran[k][0] + "]")
                          << " (" << fortran[k].size() << " records)";
            // Stops at the 41st difference, so that a general fault does not flood the log.
            if (differences > 40) break;
        }
    }
    // Guards against tables that have shrunk unnoticed; they now give 28 * (2 * 28 + 11) = 1876
    // real cases, besides the integer, text and single ones.
    EXPECT_GT(cases.size(), 1000U);

    const std::size_t input_count = sizeof kInputCases / sizeof kInputCases[0];
    // The results carry no numbers, so equal counts are needed before they are paired by position
    // and indexed.
    ASSERT_EQ(fortran_input.size(), input_count);
    for (std::size_t k = 0; k < input_count; ++k) {
        EXPECT_EQ(LayerInput(kInputCases[k]), fortran_input[k])
            << "[" << kInputCases[k].field << "] read with " << kInputCases[k].format;
    }

    const std::size_t list_count = sizeof kListLines / sizeof kListLines[0];
    ASSERT_EQ(fortran_list.size(), list_count);
    for (std::size_t k = 0; k < list_count; ++k) {
        EXPECT_EQ(LayerList(kListLines[k]), fortran_list[k]) << "[" << kListLines[k] << "]";
    }

    // The unformatted file that gfortran wrote.
    settings.file = from_fortran;
    settings.status = "OLD";
    ASSERT_EQ(UnitOpen(31, settings), 0);
    std::vector<std::byte> record;
    std::string expected_ints;
    for (int i = 1; i <= 7; ++i) expected_ints += Word(static_cast<std::uint32_t>(i * 3 - 7));
    ASSERT_EQ(UnitReadRecordAll(31, record), 0);
    EXPECT_EQ(record, Bytes(expected_ints));
    ASSERT_EQ(UnitReadRecordAll(31, record), 0);
    // The vector still held the 28 bytes of the first record, so this also shows that an empty
    // record clears it.
    EXPECT_TRUE(record.empty());
    ASSERT_EQ(UnitReadRecordAll(31, record), 0);
    EXPECT_EQ(record, Bytes(DoubleBytes(2.5) + DoubleBytes(-1.0e-200)));
    ASSERT_EQ(UnitReadRecordAll(31, record), 0);
    // Items of different types follow each other without padding: three characters and a 4-byte
    // integer make 7 bytes.
    EXPECT_EQ(record, Bytes("ABC" + Word(42)));
    EXPECT_EQ(UnitReadRecordAll(31, record), IoStatus::kEndOfFile);
    ASSERT_EQ(UnitClose(31), 0);

    // The unformatted file that the layer wrote, as gfortran read it.
    EXPECT_EQ(Slurp(check_out), "READ BACK 0\n");
    // Reached only if no ASSERT has returned early; after such a failure the directory stays, with
    // the source, log and output in it.
    UnitLayerReset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::support
