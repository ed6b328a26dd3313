/*
 * Checks the calls through which values pass in and out of the exchange buffer: a put stores a
 * typed entry under a key, and a get copies it into a caller's variable or blank-padded field.
 * Negative results of the data buffer underneath come out as positive codes, and the trace level
 * decides whether the message is printed. Undefined markers, state lists, version keys and the
 * instructions read after a callback are built on the same entries. The tests share the selected
 * buffer, message lines, status word, trace level and instructions, so the fixture resets them
 * first. Direct Bf calls follow a KxAiSelect, since they act on the selected buffer.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/messages/message_buffer.h"
#include "support/messages/message_status.h"
#include "support/messages/module_banners.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/debug_settings.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

class ExchangeBindingTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetUi(); }
};

template <std::size_t N>
std::string Text(const std::array<char, N>& a) {
    // Takes all N characters, as the fields have no terminating null; padding blanks therefore
    // count in the comparisons.
    return std::string(a.data(), N);
}

// Reads a whole text vector from the exchange buffer. A missing key and an entry without elements
// both give an empty list, so a test that must tell them apart asks BfFindEntry as well.
std::vector<std::string> TvcOf(const char* key) {
    KxAiSelect();
    std::vector<BfText> t;
    int n = 0;
    BfGetTvc(key, 0, 0, n, t);
    std::vector<std::string> out;
    for (auto& x : t) out.push_back(x.value_or("<absent>"));
    support::CuStatusIssue(-1);
    return out;
}

TEST_F(ExchangeBindingTest, EveryStatusCodeComesFromARealFailure) {
    int status = -1;
    std::int32_t iv = 99;
    XSPTXT("T", "ABCDEFGHIJ", status);
    EXPECT_EQ(status, 0);
    // Asking for an integer where a text is stored gives 254, and the variable is set to 0 instead
    // of keeping 99.
    XSGINT("T", iv, status);
    EXPECT_EQ(status, 254);
    EXPECT_EQ(iv, 0);
    XSGINT("MISSING", iv, status);
    EXPECT_EQ(status, 1);
    std::array<char, 4> small{};
    // The index counts from 1 here, unlike in BfGetTv1. A single text acts as a vector of one, so
    // 2 is out of range.
    XSGTV1("T", 2, small, status);
    EXPECT_EQ(status, 253);
    XSGTXT("T", small, status);
    EXPECT_EQ(status, 252);
    EXPECT_EQ(Text(small), "ABCD");
    const char two[] = "LONGTEXT1 LONGTEXT2 ";
    int stored = 0;
    XSPTVC("TV", std::span<const char>(two, 20), 10, 2, stored, status);
    EXPECT_EQ(stored, 2);
    std::array<char, 8> fields{};
    int n = 0;
    // Both ten-character texts are cut to fields of four, giving "LONG" twice. The code is 251 for
    // a vector, against 252 for the single text above, and the count is still 2.
    XSGTVC("TV", fields, 4, 2, n, status);
    EXPECT_EQ(status, 251);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Text(fields), "LONGLONG");
    // Another failure of the data buffer (a file that cannot be written) maps to 166.
    KxAiSelect();
    std::string path = "/nonexistent-dir/x";
    BfBufWrite(&path);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(KxAiStatus(), 166);
    ::testing::internal::GetCapturedStdout();
    // Pairs of data buffer result and returned code. Values without a code of their own, such as
    // -11 or even the positive 7, fall back to 166.
    struct Map {
        int buffer;
        int code;
    } map[] = {{0, 0}, {-1, 1}, {-2, 254}, {-3, 253}, {-4, 252}, {-5, 251}, {-99, 157}, {-11, 166}, {7, 166}};
    for (const auto& m : map) EXPECT_EQ(KxAiStatusCode(m.buffer), m.code) << m.buffer;
}

TEST_F(ExchangeBindingTest, MissingKeyIsSilentAtTraceLevelOffAndShownAtAll) {
    std::int32_t v = 5;
    int status = 0;
    ::testing::internal::CaptureStdout();
    XSGINT("NoKey", v, status);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(v, 0);
    // At level 2 the same miss prints its message. At level 0 the caller learns of it just from
    // status 1 and the zeroed value.
    Debug().callbackTraceLevel = 2;
    ::testing::internal::CaptureStdout();
    XSGINT("NoKey", v, status);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Cannot find any data with key: NoKey"), std::string::npos) << out;
    EXPECT_EQ(support::CuStatusValue(), 0);  // the status word was reset by issuing
}

TEST_F(ExchangeBindingTest, TruncatedIntegerVectorGivesTwoLineMessageAnd253) {
    std::int32_t five[5] = {1, 2, 3, 4, 5};
    int stored = 0, status = 0;
    XSPIVC("IV", five, 5, stored, status);
    ASSERT_EQ(status, 0);
    // One element more than the capacity of 3 passed below; it must still be -1 afterwards, which
    // proves that the call stops at the capacity and not at the end of the array.
    std::array<std::int32_t, 4> values = {-1, -1, -1, -1};
    int n = 0;
    ::testing::internal::CaptureStdout();
    XSGIVC("IV", values, 3, n, status);
    std::string out = ::testing::internal::GetCapturedStdout();
    // Truncation is reported as 253, yet the three values that fit are delivered and counted.
    EXPECT_EQ(status, 253);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(values, (std::array<std::int32_t, 4>{1, 2, 3, -1}));
    EXPECT_EQ(out,
              "   ** ERROR from XSGIVC:\n"
              "      INT vector with key IV truncated from 5 values (stored) to 3 values\n"
              "      (fetched).\n");
}

TEST_F(ExchangeBindingTest, CapacityBelowOneWritesNothingAndReportsTheTruncation) {
    float reals[2] = {1.0f, 2.0f};
    int stored = 0, status = 0;
    XSPRVC("RV", reals, 2, stored, status);
    std::array<float, 1> out = {-7.0f};
    int n = 9;
    ::testing::internal::CaptureStdout();
    // With capacity 0 the count goes from 9 to 0 and the array keeps its -7. The two stored values
    // that did not fit are still reported.
    XSGRVC("RV", out, 0, n, status);
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out[0], -7.0f);
    EXPECT_EQ(status, 253);
    EXPECT_NE(text.find("REA vector with key RV truncated from 2 values (stored) to 0"), std::string::npos) << text;
    // A missing key gives 1 even with capacity 0, so it is not mistaken for a truncation.
    XSGRVC("NONE", out, 0, n, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(n, 0);
}

TEST_F(ExchangeBindingTest, ScalarAndLogicalCases) {
    int status = 0;
    bool l = true;
    XSPTXT("TXTKEY", "abc", status);
    // l starts out true, so the false below shows that a failed read overwrites it. The same holds
    // for a missing key.
    XSGLOG("TXTKEY", l, status);
    EXPECT_FALSE(l);
    EXPECT_EQ(status, 254);
    XSGLOG("NOKEY", l, status);
    EXPECT_FALSE(l);
    EXPECT_EQ(status, 1);
    XSPINT("NEG", -5, status);
    // Any integer other than 0 counts as true, negative ones included. The other way round, true
    // is stored as the integer 1, which XSGINT can read.
    XSGLOG("NEG", l, status);
    EXPECT_TRUE(l);
    XSPLOG("FLAGKEY", true, status);
    std::int32_t iv = 0;
    XSGINT("FLAGKEY", iv, status);
    EXPECT_EQ(iv, 1);
    double d = 0;
    XSPDBL("D", 2.5, status);
    XSGDBL("D", d, status);
    // 2.5 and 1.25 have exact binary forms, so comparing for equality is sound.
    EXPECT_EQ(d, 2.5);
    float r = 0;
    XSPREA("R", 1.25f, status);
    XSGREA("R", r, status);
    EXPECT_EQ(r, 1.25f);
    XSPINT("TXTKEY", 3, status);  // another kind onto an existing key
    EXPECT_EQ(status, 254);
    // Keys keep their case and lose trailing blanks.
    std::array<char, 6> t{};
    XSGTXT("TXTKEY   ", t, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Text(t), "abc   ");
    // Keys are told apart by case, so this one is missing. The field is filled with blanks and
    // does not keep "abc" from the read before.
    XSGTXT("txtkey", t, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Text(t), "      ");
}

TEST_F(ExchangeBindingTest, TextVectorAndSingleTextReads) {
    int status = 0;
    XSPTXT("ONE", "single", status);
    std::array<char, 16> fields{};
    int n = 0;
    // Room for two fields of 8 characters, but a single text fills just the first, and n tells the
    // caller so.
    XSGTVC("ONE", fields, 8, 2, n, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Text(fields).substr(0, 8), "single  ");
    std::array<char, 8> one{};
    XSGTV1("ONE", 1, one, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Text(one), "single  ");
    XSGTV1("ONE", 2, one, status);
    // Only index 1 exists for a single text. The field is blanked on this failure too.
    EXPECT_EQ(status, 253);
    EXPECT_EQ(Text(one), "        ");
}

TEST_F(ExchangeBindingTest, StateListsMoveNamesBetweenSetAndClear) {
    int status = 0, stored = 0;
    const char clr[] = "A   ";
    XSPTVC("ClrAppState", std::span<const char>(clr, 4), 4, 1, stored, status);
    const char set[] = "A   B       ";
    // Three fields of 4 characters: A, B and a blank one. The call reports 3 as stored although
    // the blank name is left out of the list. Setting A also takes it out of ClrAppState.
    XSPTVC("SetAppState", std::span<const char>(set, 12), 4, 3, stored, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(TvcOf("SetAppState"), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(TvcOf("ClrAppState").empty());
    KxAiSelect();
    // The clear list lost its last name but its entry remains, now without elements.
    EXPECT_NE(BfFindEntry("ClrAppState"), nullptr);
    // Already present in another case: unchanged; other keys store a plain vector.
    const char again[] = "b   ";
    XSPTVC("SetAppState", std::span<const char>(again, 4), 4, 1, stored, status);
    EXPECT_EQ(TvcOf("SetAppState"), (std::vector<std::string>{"A", "B"}));
    // The special handling hangs on the exact case of the key: in this spelling it is an ordinary
    // key, so "b" is stored as given.
    XSPTVC("setappstate", std::span<const char>(again, 4), 4, 1, stored, status);
    EXPECT_EQ(TvcOf("setappstate"), (std::vector<std::string>{"b"}));
    // Flags follow the same rule as states: the later call wins, and F1 ends up in one list only.
    KxAiClrAppFlag("F1");
    KxAiSetAppFlag("F1");
    EXPECT_EQ(TvcOf("SetAppFlag"), (std::vector<std::string>{"F1"}));
    EXPECT_TRUE(TvcOf("ClrAppFlag").empty());
}

TEST_F(ExchangeBindingTest, UndefinedMarkerAndRedefinition) {
    int status = 0;
    XSPTXT("Ident", "value", status);
    // The key now counts as existing with type UND, and its text can no longer be read: the get
    // below reports 1, as for a missing key.
    AIUNDF("Ident", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(XSTEST("IDENT", "Ident"));
    EXPECT_TRUE(XSTEST("UND", "Ident"));
    EXPECT_FALSE(XSTEST("TXT", "Ident"));
    std::array<char, 8> t{};
    XSGTXT("Ident", t, status);
    EXPECT_EQ(status, 1);
    // An ordinary put ends the undefined state, so TXT holds again and UND does not.
    XSPTXT("Ident", "again", status);
    EXPECT_TRUE(XSTEST("IDENT", "Ident"));
    EXPECT_TRUE(XSTEST("TXT", "Ident"));
    EXPECT_TRUE(XSTEST("text", "Ident"));
    EXPECT_FALSE(XSTEST("UND", "Ident"));
    EXPECT_FALSE(XSTEST("IDENT", "Other"));
    XSPINT("Num", 1, status);
    // Logical values are stored as integers, so an integer entry passes as LOG and as INT.
    EXPECT_TRUE(XSTEST("LOG", "Num"));
    EXPECT_TRUE(XSTEST("INT", "Num"));
    EXPECT_FALSE(XSTEST("REA", "Num"));
    AIVALD("Num", 3, status);
    EXPECT_EQ(KxAiGetValidate("Num"), 3);
    // Three answers are possible here: the number set by AIVALD, -1 for an existing key without
    // one, and 0 for a key that does not exist.
    EXPECT_EQ(KxAiGetValidate("Ident"), -1);
    EXPECT_EQ(KxAiGetValidate("Nothing"), 0);
}

TEST_F(ExchangeBindingTest, ActionAndFlagTests) {
    // The kind is compared with the last three characters of the name, ignoring case and trailing
    // blanks. So "x+fil   " is a Fil, while "Up" is too short to be an Upd.
    struct Case {
        const char* kind;
        const char* name;
        bool expected;
    } cases[] = {{"Acc", "File+Open+Acc", true}, {"Acc", "File+Open+Fil", false},
                 {"Fil", "x+fil   ", true},      {"Upd", "Up", false},
                 {"Upd", "Upd", true},           {"PCK", "A+Pck", true}};
    for (const auto& c : cases) EXPECT_EQ(XSTEST(c.kind, c.name), c.expected) << c.kind << " " << c.name;
    KxAiSelect();
    BfText flags[2] = {std::string("Model-Open"), std::string("Run")};
    BfPutTvc("CurAppFlag", 2, flags);
    // A flag matches on its whole name without regard to case, so "Model" does not find
    // "Model-Open". Run is in the flag list only, so asking for it as a state fails.
    EXPECT_TRUE(XSTEST("FLAG", "model-open"));
    EXPECT_FALSE(XSTEST("FLAG", "Model"));
    EXPECT_FALSE(XSTEST("APPSTATE", "Run"));
}

TEST_F(ExchangeBindingTest, WildcardMatchIsExactInCase) {
    EXPECT_TRUE(XSMTCH("Abc   ", 6, "A*", 2));
    EXPECT_FALSE(XSMTCH("abc", 3, "A*", 2));
    // The & stands for exactly one character: it matches the b of "Ab" but cannot cover the two
    // left in "Abc". The * covers any rest.
    EXPECT_TRUE(XSMTCH("Ab", 2, "A&", 2));
    EXPECT_FALSE(XSMTCH("Abc", 3, "A&", 2));
    EXPECT_TRUE(XSMTCH("Abc", -1, "", -4));  // negative counts count as 0: two empty texts
}

void BlankSubtitleBanner(std::span<char> name, std::span<char> subtitle, std::span<char> version,
                         std::span<char> update, std::span<char> remarks, std::span<char> date) {
    // Subtitle is empty on purpose, to see how a blank banner field is stored. The date has the
    // layout of __DATE__, with a blank before a one-digit day, and comes out as 05-JAN-2027.
    support::BannerFill("KBMOD", "", "2.0-01", "Jan  5 2027", name, subtitle, version, update, remarks, date);
}

TEST_F(ExchangeBindingTest, VersionKeysFromABanner) {
    // With 1 just the banner keys are stored; the call with 0 further down adds access time,
    // computer, user and the like.
    XSVERS(1, BlankSubtitleBanner);
    std::array<char, 20> t{};
    int status = 0;
    XSGTXT("Module", t, status);
    EXPECT_EQ(Text(t), "KBMOD               ");
    XSGTXT("Version ID", t, status);
    EXPECT_EQ(Text(t).substr(0, 6), "2.0-01");
    XSGTXT("Version Date", t, status);
    EXPECT_EQ(Text(t).substr(0, 11), "05-JAN-2027");
    // Blank banner fields are stored as undefined markers, not as blank texts.
    EXPECT_TRUE(XSTEST("UND", "Subtitle"));
    EXPECT_TRUE(XSTEST("UND", "Impl Update"));
    EXPECT_FALSE(XSTEST("IDENT", "Access Time"));

    XSVERS(0, KOVAXIB);
    std::array<char, 40> sub{};
    XSGTXT("Module", t, status);
    EXPECT_EQ(Text(t).substr(0, 8), "KOVAXIB ");
    XSGTXT("Subtitle", sub, status);
    EXPECT_EQ(Text(sub).substr(0, 33), "QUELM User Interface Environment ");
    for (const char* key : {"Access Time", "Computer", "Oper System", "Installation", "User Name"})
        EXPECT_TRUE(XSTEST("TXT", key)) << key;
    EXPECT_TRUE(XSTEST("INT", "CPU Id"));
    XSGTXT("Access Time", t, status);
    // The value changes with the clock, so just its separators are checked. In a text laid out
    // like "05-JAN-2027 10:20", position 2 is the first hyphen and position 14 the colon.
    EXPECT_EQ(Text(t)[2], '-');
    EXPECT_EQ(Text(t)[14], ':');
}

TEST_F(ExchangeBindingTest, TextConversions) {
    int status = 0;
    KxAiPutTxt("T5", std::string("  abc "));
    // The number picks the conversion. Type 5 strips blanks at both ends but leaves one blank of
    // an all-blank text. Type 4 refuses a blank inside the text with -11, yet still returns it.
    // Type 7 gives the text as stored.
    EXPECT_EQ(KxAiGetValAsText("T5", 5, status).value_or("?"), "abc");
    KxAiPutTxt("B5", std::string("   "));
    EXPECT_EQ(KxAiGetValAsText("B5", 5, status).value_or("?"), " ");
    KxAiPutTxt("N4", std::string("a b"));
    EXPECT_EQ(KxAiGetValAsText("N4", 4, status).value_or("?"), "a b");
    EXPECT_EQ(status, -11);
    EXPECT_EQ(KxAiGetValAsText("T5", 7, status).value_or("?"), "  abc ");
    KxAiPutInt("I", 12);
    EXPECT_EQ(KxAiGetValAsText("I", 1, status).value_or("?"), "12");
    ::testing::internal::CaptureStderr();
    // An unknown type gives no text at all, status -7 and a line on standard error, which is
    // captured here to compare it.
    EXPECT_FALSE(KxAiGetValAsText("I", 9, status));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, -7);
    EXPECT_EQ(err, "KxAiGetValAsText called with illegal fieldtype: 9 and Ident I\n\n");

    const char* blank[] = {"  "};
    // A blank input is no error: the key becomes undefined instead of getting a value, and the
    // call returns 0.
    EXPECT_EQ(KxAiPutVecFromText("RV", 2, 1, blank), 0);
    EXPECT_TRUE(XSTEST("UND", "RV"));
    const char* bad[] = {"1", "x"};
    // Conversion is all or nothing: "1" is valid, but the "x" after it fails the call and no entry
    // is made.
    EXPECT_EQ(KxAiPutVecFromText("IV", 1, 2, bad), -11);
    EXPECT_EQ(KxAiExists("IV"), 0);
    const char* good[] = {"1", "2"};
    EXPECT_EQ(KxAiPutVecFromText("IV", 1, 2, good), 0);
    int count = 0;
    EXPECT_EQ(KxAiGetVecAsText("IV", 1, &count, status), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(KxAiPutValFromText(nullptr, 1, "1"), -10);
    EXPECT_EQ(KxAiPutValFromText("X", 8, "1"), -7);
    // D is accepted as the exponent letter, so 1.5D2 is stored as the double 150.
    EXPECT_EQ(KxAiPutValFromText("X", 3, "1.5D2"), 0);
    double d = 0;
    KxAiGetDbl("X", d);
    EXPECT_EQ(d, 150.0);
    EXPECT_EQ(KxAiPutValFromText("Y", 4, "bad name"), -11);
    EXPECT_EQ(KxAiPutValFromText("Y", 4, "good_name-1"), 0);
    KxAiGetVecAsText("IV", 1, nullptr, status);
    EXPECT_EQ(status, -10);
}

TEST_F(ExchangeBindingTest, PutRemovesUndefinedMarker) {
    KxAiUndefine("K");
    EXPECT_EQ(KxAiExists("K"), 1);
    EXPECT_EQ(KxAiTypeText("K").value_or(""), "UND");
    KxAiPutTxt("K", std::string("v"));
    KxAiSelect();
    // The undefined state is an entry of its own, named by KxUndefined_ and the key. A put has to
    // remove it, or K would look defined and undefined at once.
    EXPECT_EQ(BfFindEntry("KxUndefined_K"), nullptr);
    EXPECT_EQ(KxAiTypeText("K").value_or(""), "TXT");
    KxAiDelete("K");
    EXPECT_EQ(KxAiExists("K"), 0);
    EXPECT_FALSE(KxAiTypeText("K"));
    std::int32_t b = 0;
    // Anything other than 0 is stored as 1, so the 7 does not come back.
    KxAiPutBool("B", 7);
    KxAiGetBool("B", b);
    EXPECT_EQ(b, 1);
}

TEST_F(ExchangeBindingTest, InstructionsAreReadAfterACallbackAndForgottenBeforeTheNext) {
    CallbackContext selection;
    selection.selectionItem = true;
    // Prepare runs before a callback and Apply after it. In between, the test plays the callback
    // and leaves its instructions in the exchange buffer.
    KxAiPrepare(selection);
    std::int32_t first = -1;
    KxAiGetInt("FirstSelectn", first);
    EXPECT_EQ(first, 1);
    KxAiSetAppState("ModelOpen");
    KxAiPutTxt("MainTitle", std::string("KALBRO  PLATE"));
    BfText show[2] = {std::string("A"), std::string("B")};
    KxAiPutTvc("ShowThese", 2, show);
    std::int32_t flags[1] = {1};
    KxAiPutIvc("ShowSelect", 1, flags);
    KxAiApplyInstructions(selection);
    EXPECT_EQ(Instructions().appStates, std::vector<std::string>{"ModelOpen"});
    EXPECT_EQ(Instructions().mainTitle.value_or(""), "KALBRO  PLATE");
    EXPECT_FALSE(Instructions().hasShowList);  // counts differ: both dropped

    CallbackContext plain;
    // Prepare drops the title left by the last callback but hands the state over as CurAppState,
    // since states last until they are cleared.
    KxAiPrepare(plain);
    EXPECT_EQ(TvcOf("CurAppState"), std::vector<std::string>{"ModelOpen"});
    KxAiApplyInstructions(plain);
    EXPECT_FALSE(Instructions().mainTitle);  // not set again by the next callback
    KxAiClrAppState("ModelOpen");
    KxAiApplyInstructions(plain);
    EXPECT_TRUE(Instructions().appStates.empty());
    // With no state left, CurAppState is removed altogether and not kept as an empty list.
    KxAiPrepare(plain);
    KxAiSelect();
    EXPECT_EQ(BfFindEntry("CurAppState"), nullptr);
}

TEST_F(ExchangeBindingTest, ClearAndRetry) {
    int status = 0;
    XSPINT("A", 1, status);
    // The number is stored as an ordinary integer entry under "XS New Try". AICLRB then empties
    // the buffer, so A is gone as well.
    AINTRY(1);
    std::int32_t v = 0;
    XSGINT("XS New Try", v, status);
    EXPECT_EQ(v, 1);
    AICLRB();
    XSGINT("A", v, status);
    EXPECT_EQ(status, 1);
}

TEST_F(ExchangeBindingTest, StatusIssuesOrDropsTheMessageByTraceLevel) {
    // Value and severity are reported, level is the trace level. A missing key (-1) is printed
    // from level 2 on, a cut text (-4) from level 1, a wrong type (-2) even at 0, and pending text
    // without a failure just at 2. The code does not depend on the level.
    struct Case {
        int value;
        int severity;
        int level;
        int code;
        bool shown;
    } cases[] = {
        {-1, 2, 0, 1, false},  {-1, 2, 1, 1, false},  {-1, 2, 2, 1, true},    {-4, 1, 0, 252, false},
        {-4, 1, 1, 252, true}, {-2, 2, 0, 254, true}, {-99, 2, 0, 157, true}, {0, 0, 0, 0, false},
        {0, 0, 1, 0, false},   {0, 0, 2, 0, true},
    };
    for (const auto& c : cases) {
        // The fixture runs SetUp once per test, so it is called again here for each row, before
        // the level and the message are set.
        SetUp();
        Debug().callbackTraceLevel = c.level;
        // This text marks the pending messages, so finding it in the output tells whether they
        // were printed or dropped.
        support::MSGPUT("pending text");
        if (c.value != 0) support::CuStatusReport("DATABUF", "Test", c.value, c.severity);
        ::testing::internal::CaptureStdout();
        int code = KxAiStatus();
        std::string out = ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(std::to_string(c.value) + " at level " + std::to_string(c.level));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(out.find("pending text") != std::string::npos, c.shown) << out;
        EXPECT_EQ(support::MessageBufferState().lineCount, 0);  // issued or emptied
        EXPECT_EQ(support::CuStatusValue(), 0);
    }
}

}  // namespace
}  // namespace kalbro::ui
