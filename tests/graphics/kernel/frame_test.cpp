// The frame of every kernel routine: the call counter, the required states of the entry check,
// the short and long error reports, the fatal stop, and the text conversions of numbers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// The counter must start without ZOPL having run. DATMAR also has to overwrite the -1, which shows
// that the call did its work. ZOPL sets the counter back and counts itself as call 1.
TEST_F(KernelTest, TheFirstCallOfAnyRoutineIsCallOne) {
    Entry() = EntryState{};  // as at program start
    float size = -1.0f;
    DATMAR(size);
    EXPECT_EQ(Entry().callCounter, 1);
    EXPECT_EQ(size, 0.0f);
    DATMAR(size);
    EXPECT_EQ(Entry().callCounter, 2);
    ZOPL();
    EXPECT_EQ(Entry().callCounter, 1);
    EXPECT_EQ(Entry().routine, 17);
}

// The first LINE reports error 8 and the second stays silent. Opening and closing a picture starts
// a new stretch, so MARKER reports again and the last LINE does not. Severity 2 lets the body run
// to its end.
TEST_F(KernelTest, NoPictureIsReportedOncePerStretch) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        LINE(0.5f, 0.5f, 1);
        LINE(0.6f, 0.5f, 1);
        BGNPIC(1);
        ENDPIC();
        MARKER(1);
        LINE(0.7f, 0.5f, 1);
    });
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{8, 8}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* ROUTINE NO.  "), (std::vector<std::int32_t>{106, 146}));
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), (std::vector<std::int32_t>{2, 2}));
}

TEST_F(KernelTest, ADeviceRoutineBeforeAnyDeviceEndsTheProgram) {
    const auto end = RunToProgramEnd([] { UPDAT(0); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{4});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), std::vector<std::int32_t>{3});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* ROUTINE NO.  "), std::vector<std::int32_t>{15});
}

TEST_F(KernelTest, ARoutineOutsidePicturesClosesTheOpenPicture) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        BGNPIC(5);
        // Clearing the calls here leaves only what RETAIN causes: flush, the request that closes
        // the picture, and command 66.
        Recorder().calls.clear();
        RETAIN(1);
        const std::vector<std::string> expected = {"cmd 71 → 0", "req 10", "cmd 66 → 0"};
        // Closing the picture is a side step: RETAIN must still do its own work afterwards, so
        // retain is checked as well.
        if (Lines() != expected || Segments().openId != 0 || Segments().retain != 1) std::_Exit(3);
    });
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{7});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{5});
}

TEST_F(KernelTest, ANewPictureClosesTheOpenOneFirst) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        BGNPIC(5);
        Recorder().calls.clear();
        BGNPIC(6);
        const std::vector<std::int32_t> words = Recorder().RequestWords();
        // Request 10 with picture number 0 closes picture 5, and 10 + 16 * 6 = 106 opens picture
        // 6. The order of the two words proves that the close comes first. Codes 4 and 5 differ
        // from the 1 of a fatal report.
        std::_Exit(words == std::vector<std::int32_t>{10, 10 + 16 * 6} && Segments().openId == 6 ? 4 : 5);
    });
    EXPECT_EQ(end.exit_code, 4) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{7});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{5});
}

TEST_F(KernelTest, ShortReportOfAnArgumentOutOfRange) {
    const auto end = RunToProgramEnd([] {
        // ZOPL was call 1, so every later number depends on the count of calls made here. One more
        // kernel call before LINE would change the expected 12.
        Open(0);  // call 2
        BGNPIC(1);
        float size = 0.0f;
        for (int i = 0; i < 8; ++i) DATMAR(size);  // calls 4 to 11
        LINE(0.5f, 0.5f, 300);                     // call 12
    });
    EXPECT_EQ(end.exit_code, 1);
    const char* labels[] = {"**ZOPL ERROR   ", "* SEVERITY     ", "* CALL NO.     ", "* ROUTINE NO.  ",
                            "* ARGUMENT NO. ", "* VALUE        ", "**ZOPL VERSION "};
    const std::int32_t values[] = {11, 3, 12, 106, 3, 300, 9408};
    std::size_t at = 0;
    for (int i = 0; i < 7; ++i) {
        // Each search starts at the label found before, so the labels must appear in this order.
        // All labels are 15 characters long, and the number follows in a field of 12.
        const std::size_t found = end.stdout_text.find(labels[i], at);
        ASSERT_NE(found, std::string::npos) << labels[i] << "\n" << end.stdout_text;
        EXPECT_EQ(std::stoi(end.stdout_text.substr(found + 15, 12)), values[i]) << labels[i];
        at = found;
    }
}

TEST_F(KernelTest, LongReportPrintsTheMessageLines) {
    struct Case {
        std::int32_t code;
        int messageLines;
        bool argumentLines;
    };
    // The last digit of a code is the severity and the rest the message number, so 661 is message
    // 066 with severity 1. All four have severity 1 or 2, so GERROR returns. Only 112, the
    // argument error, shows the value 7 that every case passes.
    const Case cases[] = {{661, 2, false}, {351, 1, false}, {112, 2, true}, {261, 3, false}};
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            // GRPFRM(1) turns on the long form; without it the report has the short labels of the
            // test above.
            GRPFRM(1);
            float size = 0.0f;
            // GERROR names the routine entered last, so this call is what puts DATMAR into the
            // report.
            DATMAR(size);
            GERROR(c.code, 7);
        });
        ASSERT_TRUE(end.returned) << c.code;
        const std::string& t = end.stdout_text;
        EXPECT_EQ(Count(t, "  *** ZOPL-F Error message ***"), 1) << t;
        // The first line of a message starts with two stars and each further line with five
        // blanks, so the sum of both counts is the number of message lines.
        EXPECT_EQ(Count(t, "\n  ** ") + Count(t, "\n     "), c.messageLines) << t;
        EXPECT_NE(t.find("  * Routine giving error : DATMAR"), std::string::npos) << t;
        EXPECT_EQ(t.find("  * Value of argument    :      7") != std::string::npos, c.argumentLines) << t;
        EXPECT_NE(t.find("  * ZOPL-F version       :   9408"), std::string::npos) << t;
    }
    const auto pie = RunToProgramEnd([] {
        GRPFRM(1);
        GERROR(661, 0);
    });
    EXPECT_NE(pie.stdout_text.find("  ** Pie chart not defined. PIEDEF must be called before using"),
              std::string::npos);
    EXPECT_NE(pie.stdout_text.find("\n     the HACSEG and FILSEG routines."), std::string::npos);
}

TEST_F(KernelTest, LongReportWithTheUsersMessageFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kalbro_zopl_messages_" + std::to_string(getpid()))).string();
    {
        std::ofstream out(path);
        // A plus sign after the three-digit number says that the message goes on in the next line.
        // The text starts in the fifth column of both lines.
        out << "011+Wrong value given\n    to this routine\n035 Unexpected input or output\n";
    }
    struct Case {
        const char* file;
        std::int32_t code;
        std::vector<std::string> shown, notShown;
    };
    // The table keeps only a pointer to the characters, so this string needs a name that outlives
    // the table; a temporary would be gone before the loop.
    const std::string missing = path + ".none";
    // Message 011 and 035 come from the file. 066 is not in it, so the built-in text is shown
    // without a complaint about the file. With a file that cannot be opened, a notice comes first
    // and then the built-in text.
    const Case cases[] = {
        {path.c_str(), 112, {"\n  Wrong value given\n", "\n  to this routine\n"}, {"Illegal value"}},
        {path.c_str(), 351, {"\n  Unexpected input or output\n"}, {"contact system"}},
        {path.c_str(), 661, {"  ** Pie chart not defined."}, {"Could not open"}},
        {missing.c_str(), 351, {" Could not open user supplied error message file\n", "  ** Unexpected I/O error"}, {}},
    };
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            GRPFRM(1);
            GRPMSG(c.file);
            GERROR(c.code, 0);
        });
        ASSERT_TRUE(end.returned);
        for (const std::string& s : c.shown)
            EXPECT_NE(end.stdout_text.find(s), std::string::npos) << s << end.stdout_text;
        for (const std::string& s : c.notShown) EXPECT_EQ(end.stdout_text.find(s), std::string::npos) << s;
    }
    std::filesystem::remove(path);
}

TEST_F(KernelTest, LongReportFallsBackToTheShortFormForAnUnknownNumber) {
    const auto end = RunToProgramEnd([] {
        GRPFRM(1);
        GERROR(281, 0);  // no message 028
        // Message 035 exists, yet this report must be short too: once the long form has failed,
        // the kernel stays with the short one.
        GERROR(351, 0);
    });
    ASSERT_TRUE(end.returned);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{28, 35}));
    EXPECT_EQ(Count(end.stdout_text, "ZOPL-F Error message"), 0);
}

TEST_F(KernelTest, ARangeErrorEndsCleanlyWithTheOpenPictureEnded) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        BGNPIC(2);
        std::int32_t bad = 256;
        // Picture 2 is still open when the marker is refused, so the program has to stop with a
        // picture to close. Exit code 1 tells the orderly stop from a crash.
        MARKER(bad);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{256});
}

TEST(KernelText, RealToText) {
    struct Case {
        float value;
        char format;
        int decimals;
        int width;
        const char* text;
        int position;
    };
    // The result is the position of the first character, counted from 1, or -1 if the number does
    // not fit. Rounding can add a digit: 9.996 becomes 10.00, and 9.9996 raises its exponent to
    // 1.000E+01. 1234.5 is held exactly and so is a true tie; it must round up to 1.235, where
    // rounding to even would give 1.234.
    const Case cases[] = {
        {3.14159f, 'F', 2, 8, "    3.14", 5},   {-3.14159f, 'F', 2, 8, "   -3.14", 4},
        {9.996f, 'F', 2, 6, " 10.00", 2},       {0.004f, 'F', 2, 5, " 0.00", 2},
        {0.006f, 'F', 2, 5, " 0.01", 2},        {1234.5f, 'E', 3, 10, " 1.235E+03", 2},
        {9.9996f, 'E', 3, 10, " 1.000E+01", 2}, {0.00012f, 'e', 1, 8, " 1.2e-04", 2},
        {0.0f, 'F', 1, 4, " 0.0", 2},           {0.0f, 'E', 2, 9, " 0.00E+00", 2},
        {12345.0f, 'F', 2, 6, "******", -1},    {-1.0f, 'E', 2, 8, "-1.00E+00", -1},
    };
    for (const Case& c : cases) {
        // The filler '#' is in none of the expected texts, so a character that GRNTXT leaves
        // unwritten shows up.
        std::string text(static_cast<std::size_t>(c.width), '#');
        EXPECT_EQ(GRNTXT(c.value, c.format, c.decimals, text), c.position) << c.value;
        // For a number that does not fit, the whole field must be stars. The text in the table is
        // then not compared: -1.00E+00 needs 9 characters and the field has 8.
        const std::string expected = c.position > 0 ? c.text : std::string(static_cast<std::size_t>(c.width), '*');
        EXPECT_EQ(text, expected) << c.value;
    }
}

TEST(KernelText, IntegerToText) {
    struct Case {
        std::int32_t value, base;
        int width;
        const char* text;
        int position;
    };
    // Two failures differ in what they leave behind. A number too wide gives -1 and fills the
    // field with stars; a base of 1 or 17 gives -2 and leaves the text untouched, so the filler
    // remains. Bases 2 and 16 are accepted.
    const Case cases[] = {
        {255, 16, 4, "  FF", 3},    {-42, 10, 5, "  -42", 3}, {5, 2, 4, " 101", 2}, {0, 10, 3, "  0", 3},
        {12345, 10, 4, "****", -1}, {7, 17, 3, "###", -2},    {7, 1, 3, "###", -2},
    };
    for (const Case& c : cases) {
        std::string text(static_cast<std::size_t>(c.width), '#');
        EXPECT_EQ(GINTXT(c.value, c.base, text), c.position) << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
    // The length leaves out trailing blanks, so a text of blanks counts as empty.
    EXPECT_EQ(GTXLEN("AB  "), 2);
    EXPECT_EQ(GTXLEN("    "), 0);
    EXPECT_EQ(GTXLEN(""), 0);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
