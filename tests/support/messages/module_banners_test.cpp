// Module banners, calls of registered routines by name, the command and wildcard entries and
// the option getters.
#include <unistd.h>
#include "support/messages/module_banners.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/messages/support_services.h"

namespace ks = kalbro::support;
namespace fs = std::filesystem;

namespace {

// The fields are filled with blanks and have no terminating null, so the length must come from the
// span.
std::string Text(std::span<const char> s) { return std::string(s.data(), s.size()); }
// A null answer gets a visible text, since building a std::string from a null pointer is
// undefined.
std::string Str(const ks::CuText& t) { return t ? std::string(t.get()) : std::string("<null>"); }

// Banner registered as VERSION_0. The subtitle ends in a blank on purpose: QueryByKey expects it
// back without that blank.
void ProgramBanner(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                   std::span<char> remarks, std::span<char> date) {
    ks::BannerFill("KALBRO", "Postprocessor for stochastic fatigue ", "4.1-02", __DATE__, name, subtitle, version,
                   update, remarks, date);
}

std::vector<std::string> g_calls;
// Records the text before overwriting it, so a test can check both what came in and what goes
// back. The copy needs a buffer of at least 8 bytes, seven letters and the null.
void KindTwo(char* text, int& status) {
    g_calls.push_back(text);
    std::strcpy(text, "CHANGED");
    status = 42;
}
// Gets the text with its length, so trailing blanks show up in the record; the K1: mark tells this
// routine from the others in g_calls.
void KindOneCallback(std::span<char> text, int& status) {
    g_calls.push_back("K1:" + Text(text));
    status = 7;
}
// The shape without a status argument, the one that CuCallRoutineRec accepts.
void KindOneText(std::span<char> text) { g_calls.push_back("K1T:" + Text(text)); }

// Has the same signature as KindTwo but is never put in the registry, so only the missing entry
// can be the reason for refusing it.
void UnregisteredKindTwo(char*, int&) { g_calls.push_back("UNREGISTERED"); }

// Reads the status that the call entries leave behind: DPSTAT with 1 reads it, with 2 stores it.
// The start value -5 would show if nothing were written.
int LastStatus() {
    int s = -5;
    ks::DPSTAT(1, s);
    return s;
}

// The callback registry, the line mode options and g_calls are shared by the whole program, so
// each test starts from a fresh set of entries. An entry joins a name, a kind and a routine in its
// call shape; kind and shape are separate, as KINDONE and KINDONETEXT are both kind 1 but are
// called by different entries.
class Banners : public ::testing::Test {
protected:
    void SetUp() override {
        ks::InstallSupportServices(ks::LineModeServices());
        ks::CallbackRegistryClear(ks::TheCallbackRegistry());
        ks::LineModeOptionsClear();
        auto& r = ks::TheCallbackRegistry();
        ks::CallbackRegistryAppend(r, "VERSION_0", 1, ks::BannerRoutine(ProgramBanner));
        ks::CallbackRegistryAppend(r, "VERSION_5", 1, ks::BannerRoutine(ks::MEMORY));
        ks::CallbackRegistryAppend(r, "KINDTWO", 2, ks::CallbackCText(KindTwo));
        ks::CallbackRegistryAppend(r, "KINDONE", 1, ks::CallbackTextStatus(KindOneCallback));
        ks::CallbackRegistryAppend(r, "KINDONETEXT", 1, ks::CallbackText(KindOneText));
        ks::CallbackRegistryAppend(r, "CBKDumOK", 2, ks::CallbackCText(ks::CBKDumOK));
        g_calls.clear();
        // The value is passed in a variable because DPSTAT also answers through this argument.
        int zero = 0;
        ks::DPSTAT(2, zero);
    }
    void TearDown() override {
        ks::CallbackRegistryClear(ks::TheCallbackRegistry());
        ks::LineModeOptionsClear();
    }
};

// The routine name is found in either case, but the key must be in capitals: "program" gives the
// error text. One letter is enough for a key, as with P and S.
TEST_F(Banners, QueryByKey) {
    EXPECT_EQ(Str(ks::CuQueryRoutine("Version_0", "PROGRAM")), "KALBRO");
    EXPECT_EQ(Str(ks::CuQueryRoutine("VERSION_0", "VERSION")), "4.1-02");
    EXPECT_EQ(Str(ks::CuQueryRoutine("Version_0", "SUBTITLE")), "Postprocessor for stochastic fatigue");
    EXPECT_EQ(Str(ks::CuQueryRoutine("Version_0", "program")), "Error in GETVRS");
    // A blank field comes back as a single blank, not as an empty string or null.
    EXPECT_EQ(Str(ks::CuQueryRoutine("Version_0", "IMPL")), " ");
    EXPECT_TRUE(
        std::regex_match(Str(ks::CuQueryRoutine("Version_0", "DATE")), std::regex("[0-3][0-9]-[A-Z]{3}-20[0-9]{2}")));
    // Null means that no banner could be asked: no key, no name or a name without an entry. A
    // wrong key for a known routine gives a text instead.
    EXPECT_EQ(ks::CuQueryRoutine("Version_0", nullptr), nullptr);
    EXPECT_EQ(ks::CuQueryRoutine(nullptr, "P"), nullptr);
    EXPECT_EQ(ks::CuQueryRoutine("VERSION_9", "P"), nullptr);
    EXPECT_EQ(Str(ks::CuQueryRoutine("VERSION_5", "S")), " ");
    EXPECT_EQ(Str(ks::CuQueryRoutine("VERSION_5", "P")), "MEMORY");
}

TEST_F(Banners, ModuleBannersHaveTheirForm) {
    using Banner =
        void (*)(std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>, std::span<char>);
    struct Case {
        Banner routine;
        std::string name;
        bool blankSubtitle;
    };
    const std::vector<Case> cases = {{ks::VELTOR, "VELTOR", false},
                                     {ks::MESSAG, "MESSAG", false},
                                     {ks::GOLMIR, "GOLMIR", false},
                                     {ks::MEMORY, "MEMORY", true},
                                     {ks::DISPAT, "DISPAT", true}};
    for (const Case& c : cases) {
        // The fields are left unset, so finding blanks up to the end proves that the routine
        // filled each field to its full length.
        char name[20], subtitle[255], version[20], update[20], remarks[100], date[20];
        c.routine(std::span<char>(name), std::span<char>(subtitle), std::span<char>(version), std::span<char>(update),
                  std::span<char>(remarks), std::span<char>(date));
        EXPECT_EQ(Text(name).substr(0, 6), c.name);
        EXPECT_EQ(Text(name).substr(6), std::string(14, ' '));
        EXPECT_EQ(Text(subtitle) == std::string(255, ' '), c.blankSubtitle) << c.name;
        // Six characters of version and 14 blanks make up the 20 of the field; the date below
        // takes 11 and leaves 9.
        EXPECT_TRUE(std::regex_match(Text(version), std::regex("[0-9]\\.[0-9]-[0-9]{2} {14}")));
        EXPECT_EQ(Text(update), std::string(20, ' '));
        EXPECT_EQ(Text(remarks), std::string(100, ' '));
        EXPECT_TRUE(std::regex_match(Text(date), std::regex("[0-3][0-9]-[A-Z]{3}-[0-9]{4} {9}")));
    }
    // Short fields must be cut, not overrun. Five characters of a date such as 03-DEC-2026 are
    // "03-DE", so the dash is still at index 2.
    char shortName[3], s[1], v[1], u[1], r[1], d[5];
    ks::MESSAG(shortName, s, v, u, r, d);
    EXPECT_EQ(Text(shortName), "MES");
    EXPECT_EQ(Text(d).substr(2, 1), "-");
}

TEST_F(Banners, BuildDateConversion) {
    char date[11];
    // The compiler's __DATE__ fills a one-digit day with a blank, which has to become a zero: "Dec
    // 3 2026" gives 03-DEC-2026.
    ks::BannerDate("Dec  3 2026", date);
    EXPECT_EQ(Text(date), "03-DEC-2026");
    ks::BannerDate("Jan 21 2025", date);
    EXPECT_EQ(Text(date), "21-JAN-2025");
}

TEST_F(Banners, FindRoutine) {
    ks::CallbackRoutine routine;
    int status = -1;
    // Trailing blanks of the wanted name do not count.
    ks::CuFindRoutine("KINDTWO    ", routine, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::holds_alternative<ks::CallbackCText>(routine));
    ks::CuFindRoutine("kindtwo", routine, status);  // kind 2: exact names only
    EXPECT_EQ(status, 1);
    // A failed search also empties the routine, so the one found before cannot be called by
    // mistake.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(routine));
    ks::CuFindRoutine("kindone", routine, status);  // kind 1: case-independent
    EXPECT_EQ(status, 0);
}

TEST_F(Banners, KindTwoCallPassesOneBlankAndWritesBack) {
    ks::CallbackRoutine routine;
    int status = 0;
    ks::CuFindRoutine("KINDTWO", routine, status);
    // Ten blanks must reach the routine as one blank, not as an empty string.
    std::string text(10, ' ');
    int routineStatus = 0;
    ks::CuCallRoutineText(routine, text, routineStatus);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], " ");
    // The new text is filled with blanks to the caller's length, here 7 letters and 3 blanks; the
    // length itself does not change.
    EXPECT_EQ(text, "CHANGED   ");
    EXPECT_EQ(routineStatus, 42);
    // Two statuses are kept apart: 42 is the routine's own answer, while 0 here says that the call
    // was made.
    EXPECT_EQ(LastStatus(), 0);
    std::string other = "AB      ";
    ks::CuCallRoutineText(routine, other, routineStatus);
    EXPECT_EQ(g_calls[1], "AB");
    EXPECT_EQ(other, "CHANGED ");
}

TEST_F(Banners, KindOneCallbackPassesTheTextAsGiven) {
    ks::CallbackRoutine routine;
    int status = 0;
    ks::CuFindRoutine("KINDONE", routine, status);
    // The two trailing blanks must arrive, whereas a kind 2 routine gets its text trimmed.
    std::string text = "ABC  ";
    int routineStatus = 0;
    ks::CuCallRoutineText(routine, text, routineStatus);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], "K1:ABC  ");
    EXPECT_EQ(routineStatus, 7);
    EXPECT_EQ(LastStatus(), 0);
}

TEST_F(Banners, ShapesThatDoNotMatchCallNothing) {
    ks::CallbackRoutine kindOne;
    ks::CallbackRoutine kindTwo;
    ks::CallbackRoutine kindOneText;
    int status = 0;
    ks::CuFindRoutine("KINDONE", kindOne, status);
    ks::CuFindRoutine("KINDTWO", kindTwo, status);
    ks::CuFindRoutine("KINDONETEXT", kindOneText, status);
    std::string text = "X";
    // KINDONE wants a status argument that this entry does not pass, so it is refused with status
    // 1 and not called.
    ks::CuCallRoutineRec(kindOne, text);
    EXPECT_EQ(LastStatus(), 1);
    ks::CuCallRoutineRec(kindTwo, text);
    EXPECT_EQ(LastStatus(), 1);
    EXPECT_TRUE(g_calls.empty());
    ks::CuCallRoutineRec(kindOneText, text);
    EXPECT_EQ(LastStatus(), 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"K1T:X"});
    int routineStatus = 0;
    // The opposite mismatch: this entry passes a status, which KINDONETEXT has no argument for.
    ks::CuCallRoutineText(kindOneText, text, routineStatus);
    EXPECT_EQ(LastStatus(), 1);
    ks::CuCallRoutineText(ks::CallbackRoutine{}, text, routineStatus);
    EXPECT_EQ(LastStatus(), 1);
    // A routine that no entry holds has no kind.
    ks::CuCallRoutineText(ks::CallbackRoutine(ks::CallbackCText(UnregisteredKindTwo)), text, routineStatus);
    EXPECT_EQ(LastStatus(), 1);
    // Still only the K1T:X record, so none of the three refused calls above ran a routine.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Banners, DummyCallbackGivesStatusZero) {
    ks::CallbackRoutine routine;
    int status = 0;
    ks::CuFindRoutine("CBKDumOK", routine, status);
    ASSERT_EQ(status, 0);
    // Starts from 1, so the 0 expected below must come from the call; routineStatus starts at 5
    // for the same reason.
    int one = 1;
    ks::DPSTAT(2, one);
    std::string text = "ANY ACTION";
    int routineStatus = 5;
    ks::CuCallRoutineText(routine, text, routineStatus);
    EXPECT_EQ(routineStatus, 0);
    EXPECT_EQ(LastStatus(), 0);
    EXPECT_EQ(text, "ANY ACTION");
}

TEST_F(Banners, TwelveWordCall) {
    char name[20], subtitle[255], version[20], update[20], remarks[100], date[20];
    ks::CuCallRoutine12(ks::CallbackRoutine{}, name, subtitle, version, update, remarks, date);
    EXPECT_EQ(LastStatus(), 1);
    ks::CallbackRoutine routine;
    int status = 0;
    ks::CuFindRoutine("VERSION_0", routine, status);
    ks::CuCallRoutine12(routine, name, subtitle, version, update, remarks, date);
    EXPECT_EQ(LastStatus(), 0);
    EXPECT_EQ(Text(name).substr(0, 7), "KALBRO ");
    // KINDTWO is found, but its shape is not that of a banner routine, so the call is refused like
    // the empty one.
    ks::CuFindRoutine("KINDTWO", routine, status);
    ks::CuCallRoutine12(routine, name, subtitle, version, update, remarks, date);
    EXPECT_EQ(LastStatus(), 1);
}

TEST_F(Banners, BannerQueryOfUnknownName) {
    char answer[8];
    ks::GETVRS("NOBODY", "P", answer);
    EXPECT_EQ(Text(answer), std::string(8, ' '));
    EXPECT_EQ(LastStatus(), 1);
    // The key is judged even when the name is unknown: the error text wins over blanks and is cut
    // to the 8 characters of the field.
    ks::GETVRS("NOBODY", "Q", answer);
    EXPECT_EQ(Text(answer), "Error in");
}

TEST_F(Banners, OptionGetters) {
    // Twelve letters for a field of ten: the value is cut after J and the status is -4.
    ks::LineModeOptionSet("LABEL", "ABCDEFGHIJKL");
    ks::LineModeOptionSet("PAGESIZE", "60");
    ks::LineModeOptionSet("PAGEWIDTH", "x1");
    ks::LineModeOptionSet("EMPTY", "");
    char value[10];
    int status = 0;
    ks::CuGetOptText("LABEL", value, status);
    EXPECT_EQ(Text(value), "ABCDEFGHIJ");
    EXPECT_EQ(status, -4);
    ks::CuGetOptText("NOTHING", value, status);
    EXPECT_EQ(Text(value), std::string(10, ' '));
    EXPECT_EQ(status, 1);
    // Names may be shortened as long as they stay unique: LAB finds LABEL.
    ks::CuGetOptText("LAB", value, status);
    EXPECT_EQ(status, -4);
    int number = 9;
    ks::CuGetOptInt("UNKNOWN", number, status);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(status, 1);
    ks::CuGetOptInt("PAGES", number, status);
    EXPECT_EQ(number, 60);
    EXPECT_EQ(status, 0);
    // PAGE fits both PAGESIZE and PAGEWIDTH, which gives status 2; PAGES above fits only one.
    ks::CuGetOptInt("PAGE", number, status);
    EXPECT_EQ(status, 2);
    // The option is found, but x1 is not a number: value 0 and status -1.
    ks::CuGetOptInt("PAGEW", number, status);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(status, -1);
    ks::CuGetOptInt("EMPTY", number, status);
    EXPECT_EQ(status, 1);
    float real = 3.0f;
    ks::CuGetOptReal("PAGESIZE", real, status);
    EXPECT_EQ(real, 0.0f);
    EXPECT_EQ(status, 1);
}

TEST_F(Banners, WildcardEntry) {
    int result = -5;
    // With 0 the case is ignored, with 1 it counts. Trailing blanks of text and pattern are
    // dropped first, or "A*  " would ask for blanks at the end.
    ks::CuWildMatchF("abc   ", "A*  ", 0, result);
    EXPECT_EQ(result, 1);
    ks::CuWildMatchF("abc", "A*", 1, result);
    EXPECT_EQ(result, 0);
    // The & stands for one character, here the b.
    ks::CuWildMatchF("abc", "a&c", 1, result);
    EXPECT_EQ(result, 1);
}

TEST_F(Banners, SystemCommandWaits) {
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("kalbro_msg_command_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "made by command";
    // The file appears only after the sleep, so the check below fails unless the entry waits for
    // the command. The quotes are needed for the blanks in the file name.
    ks::CuSystemCommand("sleep 0.2; echo done > '" + file.string() + "'      ");
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(Banners, PaddedTextConversions) {
    EXPECT_EQ(Str(ks::KxStrFromPadded("AB   ")), "AB");
    // Blanks give one blank, but a text of length zero stays empty.
    EXPECT_EQ(Str(ks::KxStrFromPadded("    ")), " ");
    EXPECT_EQ(Str(ks::KxStrFromPadded("")), "");
    std::string dest(4, '?');
    EXPECT_EQ(ks::KxStrToPadded("AB", dest), 0);
    EXPECT_EQ(dest, "AB  ");
    // The return value 1 reports the cut; a null source counts as empty and fills the field with
    // blanks.
    EXPECT_EQ(ks::KxStrToPadded("ABCDEF", dest), 1);
    EXPECT_EQ(dest, "ABCD");
    EXPECT_EQ(ks::KxStrToPadded(nullptr, dest), 0);
    EXPECT_EQ(dest, "    ");
    std::string a = "1", b = "2", c = "3";
    ks::KxCallStr3(
        [](std::span<char> x, std::span<char> y, std::span<char> z) {
            // Changes made through the spans must reach the caller's strings: a takes the 2 of b,
            // c becomes Z and b stays as it was.
            x[0] = y[0];
            z[0] = 'Z';
        },
        a, b, c);
    EXPECT_EQ(a + b + c, "22Z");
}

}  // namespace
