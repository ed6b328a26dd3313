// Dates, times and host information.
#include "support/messages/dates_host.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "support/messages/configuration_lines.h"
#include "support/messages/program_start.h"

namespace ks = kalbro::support;

namespace {

std::string Text(std::span<const char> s) { return std::string(s.data(), s.size()); }

// The empty output span means that only the numeric result is looked at. Starting from 99, a value
// outside the answers expected here, shows a call that never sets the result.
int Datc(const std::string& option, const std::string& a, const std::string& b = " ") {
    int result = 99;
    ks::UTDATC(option, a, b, result, {});
    return result;
}

TEST(Dates, Differences) {
    // 28 February, 29 February, 1 March: two steps in the leap year 2000.
    EXPECT_EQ(Datc("DIF", "01-MAR-2000", "28-FEB-2000"), 2);
    EXPECT_EQ(Datc("DIF", "20000301", "20000228"), 2);
    // The day count also has a 29 February in 1900, which the Gregorian calendar leaves out, so
    // the answer is 2 here as well. This is why the calendar comparison further down starts at 1
    // March 1900.
    EXPECT_EQ(Datc("DIF", "01-MAR-1900", "28-FEB-1900"), 2);
    EXPECT_EQ(Datc("dif", "01-JAN-2001", "20000101"), 366);
    EXPECT_EQ(Datc("DIF", "01-JAN-2001", "2000"), -1);
}

TEST(Dates, FormsAndValidity) {
    struct Case {
        std::string option;
        std::string date;
        int result;
    };
    // FORMAT answers 2 for DD-MMM-YYYY, 1 for YYYYMMDD and -1 for anything else, including a month
    // 13, a day 32 or a letter O among the digits. Text after a blank is ignored. JULIAN gives the
    // day number: 20000301 lies 31 + 29 = 60 days after 01-JAN-2000, so 2451545 + 60 = 2451605.
    const std::vector<Case> cases = {
        {"FORMAT", "07-may-2021", 2},   {"FORMAT", "20210507", 1},          {"FORMAT", "2021-05-07", -1},
        {"FORMAT", "20211307", -1},     {"FORMAT", "20210532", -1},         {"FORMAT", "07-XYZ-2021", -1},
        {"FORMAT", "32-MAY-2021", -1},  {"JULIAN", "01-JAN-2000", 2451545}, {"JULIAN", "20000301", 2451605},
        {"FORMAT", "20210507 REST", 1}, {"OTHER", "20210507", -1},          {"FORMAT", "2O210507", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Datc(c.option, c.date), c.result) << c.option << " " << c.date;
}

TEST(Dates, LongAndShortOutput) {
    int result = 9;
    // LONG needs eleven characters and SHORT eight. One character less gives -1, and the LONG
    // buffer is then filled with blanks instead of a cut date.
    char eleven[11];
    ks::UTDATC("LONG", "20210507", " ", result, eleven);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(eleven), "07-MAY-2021");
    char ten[10];
    ks::UTDATC("long", "20210507", " ", result, ten);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Text(ten), std::string(10, ' '));
    char eight[8];
    ks::UTDATC("SHORT", "07-MAY-2021", " ", result, eight);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(eight), "20210507");
    char seven[7];
    ks::UTDATC("SHORT", "07-MAY-2021", " ", result, seven);
    EXPECT_EQ(result, -1);
}

TEST(Dates, FormConversion) {
    struct Case {
        std::string input;
        std::size_t room;
        std::string output;  // "" when left untouched
    };
    // The input form and the room together decide the conversion: six digits need 9 characters,
    // eight digits need 11, and the forms with a month name turn back into digits. Too little
    // room, a wrong digit count or month 13 changes nothing, while spare room is padded with
    // blanks, as in the last case.
    const std::vector<Case> cases = {
        {"210507", 9, "07-MAY-21"},
        {"20210507", 11, "07-MAY-2021"},
        {"07-MAY-21", 6, "210507"},
        {"07-MAY-2021", 8, "20210507"},
        {" 7-MAY-2021", 8, "20210507"},
        {"210507", 8, ""},
        {"20210507", 10, ""},
        {"2021057", 11, ""},
        {"7", 11, ""},
        {"21130", 11, ""},
        {"211307", 9, ""},
        {"07-may-2021", 12, "20210507    "},
    };
    for (const Case& c : cases) {
        // The question marks tell an untouched buffer from one that was filled with blanks.
        std::string out(c.room, '?');
        ks::UTDFMT(c.input, out);
        EXPECT_EQ(out, c.output.empty() ? std::string(c.room, '?') : c.output) << c.input;
    }
}

TEST(Dates, DayNumberFollowsTheCalendarFrom1900To2100) {
    using namespace std::chrono;
    // Both counts step by one per day and differ only in their starting day, so one constant must
    // fit the whole range. 1 January 2000 is day 10957 of the system clock, which makes it 2451545
    // - 10957 = 2440588.
    const int offset =
        ks::DayNumber(2000, 1, 1) - static_cast<int>(sys_days(year{2000} / January / 1).time_since_epoch().count());
    EXPECT_EQ(ks::DayNumber(2000, 1, 1), 2451545);
    // Between these two ends every fourth year is a leap year without exception, so a plain
    // four-year rule and the real calendar agree.
    for (sys_days d = sys_days(year{1900} / March / 1); d <= sys_days(year{2100} / February / 28); d += days{1}) {
        const year_month_day ymd(d);
        const int n = ks::DayNumber(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                                    static_cast<int>(static_cast<unsigned>(ymd.day())));
        // ASSERT ends the test at the first wrong day; EXPECT could report some 73,000 of them.
        ASSERT_EQ(n - static_cast<int>(d.time_since_epoch().count()), offset) << static_cast<int>(ymd.year());
    }
}

TEST(Dates, TodayAndNow) {
    // Eight characters are too few for the eleven of the date, so blanks come back. Twelve leave
    // one trailing blank.
    char eight[8];
    ks::UTDATE(eight);
    EXPECT_EQ(Text(eight), std::string(8, ' '));
    char date[12];
    ks::UTDATE(date);
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char expected[16];
    std::strftime(expected, sizeof expected, "%d-%b-%Y", &tm);
    std::string e(expected);
    // strftime writes the month as "May", while UTDATE gives capitals.
    for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Text(date), e + " ");
    char time[8];
    ks::UTTIME(time);
    EXPECT_TRUE(std::regex_match(Text(time), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
    char short8[8];
    ks::UTDAT8(short8);
    int result = 0;
    char back[11];
    // The short date of today goes back through the conversion and must give the same day as
    // UTDATE.
    ks::UTDATC("LONG", Text(short8), " ", result, back);
    EXPECT_EQ(Text(back), e);
}

TEST(Dates, ProcessorAndWallClockTime) {
    int cpu = 0;
    ks::UTCPUT(cpu);
    EXPECT_GE(cpu, 0);
    // UTCPUT reads its argument as a starting time and replaces it with the time since then. The
    // first answer is saved because the next call overwrites cpu.
    const int start = cpu;
    // volatile keeps the compiler from removing the loop, which is there only to use processor
    // time.
    volatile double sink = 0;
    for (int i = 0; i < 30000000; ++i) sink = sink + i * 0.5;
    ks::UTCPUT(cpu);  // time spent since the first call
    EXPECT_GE(cpu, 0);
    EXPECT_LT(cpu, 2000);
    // Measured from the same start but later, so it cannot be smaller than cpu.
    int again = start;
    ks::UTCPUT(again);
    EXPECT_GE(again, cpu);
    int wall = 0;
    ks::CuElapsed(wall);
    EXPECT_GE(wall, 0);
    EXPECT_EQ(wall % 100, 0);
}

class Host : public ::testing::Test {
protected:
    // The host data is kept after the first reading, so without these resets a test would see the
    // values of the one before it.
    void SetUp() override {
        ks::HostInformationReset();
        ks::ProgramStartReset();
        ks::UtConfigLinesSet({});
    }
    void TearDown() override {
        ks::HostInformationReset();
        ks::ProgramStartReset();
    }
};

TEST_F(Host, ReadOnceAndKept) {
    ks::UtConfigLinesSet({"INSTALLATION YARD-9"});
    char inst[50], proc[50], os[50];
    int number = 0;
    int letterCase = 7;
    ks::UTHOST(inst, proc, os, number, letterCase);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // The installation name and a blank take 7 of the 50 characters, which leaves 43 for the host
    // name.
    EXPECT_EQ(ks::TrimBlankRight(Text(inst)), "YARD-9 " + std::string(host).substr(0, 43));
    EXPECT_GE(number, 0);
    EXPECT_EQ(letterCase, 0);
    EXPECT_TRUE(Text(os).starts_with("Linux "));
    utsname u{};
    ::uname(&u);
    if (std::string(u.machine) == "x86_64") {
        EXPECT_EQ(ks::TrimBlankRight(Text(proc)), "8664");
    }

    // The new lines must have no effect, not even the letter case, because the first answer is
    // kept until HostInformationReset.
    ks::UtConfigLinesSet({"INSTALLATION OTHER", "LETTER-CASE UPPER"});
    char inst2[50], proc2[50], os2[50];
    int number2 = 0;
    int letterCase2 = 0;
    ks::UTHOST(inst2, proc2, os2, number2, letterCase2);
    EXPECT_EQ(Text(inst2), Text(inst));
    EXPECT_EQ(Text(proc2), Text(proc));
    EXPECT_EQ(Text(os2), Text(os));
    EXPECT_EQ(number2, number);
    EXPECT_EQ(letterCase2, 0);

    char computer[80];
    ks::UTCOMP(computer);
    // UTCOMP gives the host name alone, cut to 50 characters although the buffer holds 80.
    EXPECT_EQ(ks::TrimBlankRight(Text(computer)), std::string(host).substr(0, 50));
}

TEST_F(Host, HostNumberIsStableAndPositive) {
    int a = -1;
    ks::UTADPT(a);
    // The reset makes the second call work the number out again. The different starting values -1
    // and -2 rule out a match between two untouched variables.
    ks::HostInformationReset();
    int b = -2;
    ks::UTADPT(b);
    EXPECT_EQ(a, b);
    EXPECT_GT(a, 0);
}

TEST_F(Host, NamesRespectTheRoom) {
    char buf[4];
    // The length goes in as the room and comes back as the characters used, so "Linux" is cut to
    // "Lin".
    int length = 3;
    ks::CuOsVersion(buf, length);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::string(buf, 3), "Lin");
    char user[20];
    ks::UTUSER(user);
    length = 20;
    char direct[20];
    ks::CuUserName(direct, length);
    EXPECT_EQ(Text(user).substr(0, static_cast<std::size_t>(length)),
              std::string(direct, static_cast<std::size_t>(length)));
    EXPECT_GT(length, 0);
}

TEST_F(Host, LetterCaseFlag) {
    ks::UtConfigLinesSet({"LETTER-CASE UPPER"});
    EXPECT_EQ(ks::UTLCAS(), -1);
    ks::UtConfigLinesSet({"LETTER-CASE LOWER"});
    EXPECT_EQ(ks::UTLCAS(), 0);
}

}  // namespace

TEST(Dates, AFixedClockGivesTheSameDateAndTimeAtEveryRun) {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so month 1 is February.
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 7;
    tm.tm_hour = 9;
    tm.tm_min = 5;
    tm.tm_sec = 42;
    // -1 leaves the question of summer time to mktime, so the local time reads 09:05:42 in
    // whatever zone the test runs.
    tm.tm_isdst = -1;
    ks::SetFixedClock(std::mktime(&tm));
    std::string date(11, ' ');
    std::string time(8, ' ');
    ks::UTDATE(date);
    ks::UTTIME(time);
    EXPECT_EQ(date, "07-FEB-2026");
    EXPECT_EQ(time, "09:05:42");
    // An empty value gives the running clock back; otherwise later callers in this process would
    // stay at the fixed time.
    ks::SetFixedClock(std::nullopt);
    ks::UTDATE(date);
    EXPECT_NE(date, "07-FEB-2026");
}
