// Settings store: session records, the settings-directory bracket, settings by key, arrays,
// pattern deletes, the defaults of a new model, the reset at start and persistence.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <array>
#include <string>
#include <vector>

#include "settings_test_support.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

using testing::GetInt;
using testing::GetText;
using testing::MessageSink;

// Exercises the settings kept in the model file: typed values and arrays found by key, their
// defaults and reset flags, and the records of the sessions that used the model. A new model
// already holds the defaults and a first session record. Tests of a second run close and reopen
// it, call DACADM with "ENTER" to add a session, and then DASDIR with "INSTALL" to name the
// settings directory before they read a setting. Some tests go past the settings routines and read
// the tables directly, to check what was really stored.
class SettingsStore : public ::testing::Test {
protected:
    // The sink is cleared last, so that tests expecting no message at all do not count those of
    // the set-up.
    void SetUp() override {
        testing::InstallFakes();
        testing::NewSettingsModel();
        MessageSink::Clear();
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
    }
    testing::TempDir dir_;
};

TEST_F(SettingsStore, EndToEndAcrossTwoRuns) {
    // Ends the first run and opens the same file again, so everything read below has come from the
    // file.
    testing::ExitModel();
    testing::ReopenModel();
    std::string app(16, ' '), ver(16, ' '), title(72, ' ');
    std::int32_t dbv = 0, st = 0;
    // ENTER hands back the values of the last session record and adds a new open record for this
    // run.
    DACADM("ENTER", app, ver, dbv, title, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(app), "KALBRO");
    EXPECT_EQ(support::TrimBlankRight(ver), "1.0");
    EXPECT_EQ(support::TrimBlankRight(title), "Test model");
    EXPECT_EQ(dbv, 3);
    std::int32_t one = 1;
    // The settings directory belongs to the run and not to the file, so it has to be installed
    // again after reopening.
    DASDIR("INSTALL", one);
    // The key is written in lower case here and must find the same setting.
    EXPECT_EQ(GetInt("disp colour"), 1);
    EXPECT_EQ(GetText("FIL RIF EXT"), ".vqn");
    EXPECT_EQ(GetInt("FIL DMP UNIT"), 7);
    EXPECT_EQ(GetInt("PRINT SCR-HE"), 24);
    EXPECT_EQ(GetInt("DISP DEVICE"), 72);
    // Integer and text settings are separate even under one key: GRA X TITLE holds 1 as an integer
    // and an empty text. The existence check below tells the empty text from a missing one.
    EXPECT_EQ(GetInt("GRA X TITLE"), 1);
    EXPECT_EQ(GetText("GRA X TITLE"), "");
    EXPECT_TRUE(DAEXIS("TC", "GRA X TITLE"));
    std::array<std::int32_t, 30> types{};
    std::int32_t count = 0;
    DAGEIA("GRA LIN L-TY", 30, 1, count, types, st);
    EXPECT_EQ(st, 0);
    // The line below goes through 20 elements, so a wrong count must end the test first.
    ASSERT_EQ(count, 20);
    EXPECT_TRUE(std::all_of(types.begin(), types.begin() + 20, [](std::int32_t v) { return v == -1; }));
    EXPECT_EQ(MessageSink::Lines().size(), 0U) << MessageSink::Text();

    // Session records: INX 1 closed with the exit date, INX 2 still open.
    std::int32_t adm = 0, f = 0, k = 0, inx = 0, dte = 0;
    DSIDNM("ADM", adm, f, k, st);
    DSIDNM("ADM.INX", adm, inx, k, st);
    DSIDNM("ADM.DTE", adm, dte, k, st);
    std::int32_t a = JNOADR;
    std::vector<std::string> exits;
    std::vector<std::int32_t> indexes;
    // The scan starts from JNOADR, which gives the first record, and is over when JNOADR comes
    // back.
    for (DSADAD(adm, JALLNX, a); a != JNOADR; DSADAD(adm, JALLNX, a)) {
        std::string t(24, ' ');
        std::int32_t len = 0, i = 0;
        DSCHR1(JGET, adm, a, dte, t, len);
        DSINT1(JGET, adm, a, inx, i);
        exits.emplace_back(support::TrimBlankRight(t));
        indexes.push_back(i);
    }
    ASSERT_EQ(exits.size(), 2U);
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{1, 2}));
    EXPECT_NE(exits[0], "*** NOT CLOSED ***");
    EXPECT_FALSE(exits[0].empty());
    EXPECT_EQ(exits[1], "*** NOT CLOSED ***");
}

// Defining an existing key again answers 0 but keeps the value 2, the default 1 and the reset flag
// 1, although the second call passes 9 and no "RESET".
TEST_F(SettingsStore, DefiningAgainstChangesNothing) {
    DACHIC("PRINT DESTIN", 2);
    std::int32_t st = 0;
    DADEIC("PRINT DESTIN", 9, " ", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(GetInt("PRINT DESTIN"), 2);
    std::int32_t dic = 0, f = 0, k = 0, def = 0, res = 0;
    DSIDNM("DIC.DEF", dic, def, k, st);
    DSIDNM("DIC.RES", dic, res, k, st);
    std::int32_t key = 0, pos = 0, a = 0;
    DSIDNM("DIC.KEY", dic, key, k, st);
    // The key is looked up in its stored form, padded with blanks to 16 characters.
    DSKEYC(dic, key, support::PadBlank("PRINT DESTIN", 16), pos, a);
    // The address is used for the next read, so the test cannot go on without one.
    ASSERT_NE(a, JNOADR);
    std::int32_t d = 0, r = 0;
    DSINT2(JGET, dic, a, def, d, res, r);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(r, 1);
    (void)f;
}

// Only settings defined with the reset flag go back: PRINT DESTIN returns to 1 and TITLE PROG 1 to
// an empty text. DISP COLOUR keeps the changed 0, although its default is 1, and arrays are left
// alone.
TEST_F(SettingsStore, ResetAtStartReturnsResetSettingsToDefaults) {
    DACHIC("PRINT DESTIN", 2);
    DACHTC("TITLE PROG 1", "X");
    DACHIC("DISP COLOUR", 0);
    const std::array<std::int32_t, 1> five = {5};
    std::int32_t st = 0;
    DACHIA("GRA LIN L-TY", 1, five, 1, st);
    testing::ExitModel();
    testing::ReopenModel();
    std::string app(16, ' '), ver(16, ' '), title(72, ' ');
    std::int32_t dbv = 0;
    DACADM("ENTER", app, ver, dbv, title, st);
    std::int32_t one = 1;
    DASDIR("INSTALL", one);
    // Before the reset the changed values are still there.
    EXPECT_EQ(GetInt("PRINT DESTIN"), 2);
    // Reopening alone resets nothing; the reset is this separate call, made after the directory is
    // installed.
    DARSDF(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(GetInt("PRINT DESTIN"), 1);
    EXPECT_EQ(GetText("TITLE PROG 1"), "");
    EXPECT_EQ(GetInt("DISP COLOUR"), 0);
    std::array<std::int32_t, 2> v{};
    std::int32_t n = 1;
    DAGEIA("GRA LIN L-TY", 2, 1, n, v, st);
    EXPECT_EQ(v[0], 5);
    // Default and reset flag unchanged: a second reset changes nothing more.
    DACHIC("PRINT DESTIN", 3);
    DARSDF(st);
    EXPECT_EQ(GetInt("PRINT DESTIN"), 1);
}

// A second INIT gives -2 and an unknown word -4. LAST must still return the first session's values
// after both, so neither has changed the records.
TEST_F(SettingsStore, SessionRecordStatuses) {
    std::string a(16, ' '), v(16, ' '), t(72, ' ');
    std::int32_t dbv = 0, st = 0;
    DACADM("INIT", a, v, dbv, t, st);
    EXPECT_EQ(st, -2);
    DACADM("JUNK", a, v, dbv, t, st);
    EXPECT_EQ(st, -4);
    DACADM("LAST", a, v, dbv, t, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(a), "KALBRO");
    // Three sessions, then ENTER: INX 4 with the values of record 3.
    std::string a2 = support::PadBlank("OTHER", 16), v2 = support::PadBlank("2.0", 16),
                t2 = support::PadBlank("Second", 72);
    dbv = 7;
    // Each CHANGE adds a session record. With the one from the set-up, the two calls make three,
    // and ENTER then adds the fourth.
    DACADM("CHANGE", a2, v2, dbv, t2, st);
    EXPECT_EQ(st, 0);
    DACADM("CHANGE", a2, v2, dbv, t2, st);
    std::string a3(16, ' '), v3(16, ' '), t3(72, ' ');
    std::int32_t dbv3 = 0;
    DACADM("ENTER", a3, v3, dbv3, t3, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(a3), "OTHER");
    EXPECT_EQ(dbv3, 7);
    std::int32_t adm = 0, f = 0, k = 0, inx = 0;
    DSIDNM("ADM", adm, f, k, st);
    DSIDNM("ADM.INX", adm, inx, k, st);
    std::int32_t last = JNOADR, i = 0;
    // Stepping backwards from JNOADR gives the last record.
    DSADAD(adm, JALLPV, last);
    DSINT1(JGET, adm, last, inx, i);
    EXPECT_EQ(i, 4);
}

// Keeps two states apart: without the ADM table the answer is -1, and with the table but no record
// in it -3. An unknown word gives -4 even when there is no record.
TEST(SettingsStoreEmpty, SessionAndBracketBadInput) {
    testing::TempDir dir;
    testing::InstallFakes();
    testing::OpenModel();
    SetModelDatabaseUnit(testing::kModelUnit);
    std::string a(16, ' '), v(16, ' '), t(72, ' ');
    std::int32_t dbv = 0, st = 0;
    DACADM("EXIT", a, v, dbv, t, st);
    EXPECT_EQ(st, -1);  // no ADM
    // The table is defined between these two calls, which open and close the definition of tables
    // in the directory.
    DEDIDT(st);
    DADADM(st);
    DEDCID(st);
    DACADM("EXIT", a, v, dbv, t, st);
    EXPECT_EQ(st, -3);
    DACADM("ENTER", a, v, dbv, t, st);
    EXPECT_EQ(st, -3);
    DACADM("XXX", a, v, dbv, t, st);
    EXPECT_EQ(st, -4);
    // Bracket before any installation.
    std::int32_t none = -1;
    // A directory number of -1 stands for no installed settings directory.
    DASDIR("INSTALL", none);
    // Set to 5 so that the -1 below must have been written by the call.
    std::int32_t s = 5;
    DASDIR("DA", s);
    EXPECT_EQ(s, -1);
    std::int32_t u = 0, d = 0;
    // A refused switch must leave the current directory as it was.
    DSDIRG(u, d);
    EXPECT_EQ(d, 1);
    // RESET without a switch before it is no error and answers 0.
    DASDIR("RESET", s);
    EXPECT_EQ(s, 0);
    DASDIR("OTHER", s);
    EXPECT_EQ(s, -2);
    DSDBFS(0, 0, st);
}

// Directory 2 is opened last and so is the current one, which lets the test see each switch to
// directory 1 and back.
TEST(SettingsStoreDirectories, BracketSwitchesToTheSettingsDirectoryAndBack) {
    testing::TempDir dir;
    testing::InstallFakes();
    testing::NewSettingsModel();
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0, st = 0;
    DSDIRO(testing::kModelUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    std::int32_t u = 0, d = 0;
    DSDIRG(u, d);
    ASSERT_EQ(d, 2);
    std::int32_t s = 0;
    DASDIR("DA", s);
    // The second switch must not record directory 1 as the place to return to: one RESET still
    // leads back to directory 2.
    DASDIR("DA", s);
    DSDIRG(u, d);
    EXPECT_EQ(d, 1);
    DASDIR("RESET", s);
    DSDIRG(u, d);
    EXPECT_EQ(d, 2);
    // Settings read from directory 2 come from directory 1.
    EXPECT_EQ(GetInt("FIL JNL UNIT"), 9);
    // The read above switched directories on its own and must have switched back.
    DSDIRG(u, d);
    EXPECT_EQ(d, 2);
    DSDBFS(0, 0, st);
}

// An unknown key is echoed exactly as the caller wrote it, with its mixed case. The get routines
// leave the caller's variable untouched, so a value set beforehand acts as a fallback.
TEST_F(SettingsStore, UnknownKeysReportTheKeyAsWrittenAndKeepTheValue) {
    struct Case {
        const char* routine;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    std::int32_t iv = 11;
    float rv = 2.5F;
    double dv = 3.5;
    std::string tv(10, 'q');
    const std::vector<Case> cases = {
        {"DAGEIC",
         [&] { DAGEIC("no such Key", iv); },
         {"DAGEIC: Attempt to get a non-existing Integer Value", "DAGEIC: Key: no such Key"}},
        {"DAGERC",
         [&] { DAGERC("no such Key", rv); },
         {"DAGERC: Attempt to get a non-existing Real Value", "DAGERC: Key: no such Key"}},
        {"DAGEDC",
         [&] { DAGEDC("no such Key", dv); },
         {"DAGEDC: Attempt to get a non-existing Double prec. Value", "DAGEDC: Key: no such Key"}},
        {"DAGETC",
         [&] { DAGETC("no such Key", tv); },
         {"DAGETC: Attempt to get a non-existing Text Value", "DAGETC: Key: no such Key"}},
        {"DACHIC",
         [&] { DACHIC("no such Key", 42); },
         {"DACHIC: Attempt to change a non-existing Integer Value",
          "DACHIC: Key: no such Key        Value:         42"}},
        {"DACHTC",
         [&] { DACHTC("no such Key", "abc"); },
         {"DACHTC: Attempt to change a non-existing Text Value", "DACHTC: Key: no such Key", "DACHTC: Value: abc"}},
    };
    for (const Case& c : cases) {
        MessageSink::Clear();
        c.call();
        // At least this many lines are needed for the indexed search below; further lines are
        // allowed.
        ASSERT_GE(MessageSink::Lines().size(), c.lines.size()) << c.routine;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(MessageSink::Lines()[i].find(c.lines[i]), std::string::npos)
                << c.routine << ": " << MessageSink::Lines()[i];
    }
    // For reals and doubles only the word "Value:" is checked, not the form in which the number is
    // printed.
    for (const char* r : {"DACHRC", "DACHDC"}) {
        MessageSink::Clear();
        if (std::string(r) == "DACHRC")
            DACHRC("no such Key", 1.5F);
        else
            DACHDC("no such Key", 1.5);
        ASSERT_GE(MessageSink::Lines().size(), 2U);
        EXPECT_NE(MessageSink::Lines()[0].find(std::string(r) + ": Attempt to change a non-existing"),
                  std::string::npos);
        EXPECT_NE(MessageSink::Lines()[1].find("Key: no such Key"), std::string::npos);
        EXPECT_NE(MessageSink::Lines()[1].find("Value:"), std::string::npos);
    }
    EXPECT_EQ(iv, 11);
    EXPECT_EQ(rv, 2.5F);
    EXPECT_EQ(dv, 3.5);
    EXPECT_EQ(tv, std::string(10, 'q'));
    EXPECT_FALSE(DAEXIS("IC", "no such Key"));
}

// Keys match whatever their case, and each scalar type comes back unchanged.
TEST_F(SettingsStore, ScalarRoundTripsAndExistence) {
    std::int32_t st = 0;
    DADERC("MY REAL", 1.25F, " ", st);
    DADEDC("MY DOUBLE", 0.1, "RESET", st);
    DADETC("my text", std::string(100, 'z'), " ", st);
    float r = 0;
    double d = 0;
    DAGERC("my real", r);
    DAGEDC("MY DOUBLE", d);
    EXPECT_EQ(r, 1.25F);
    EXPECT_EQ(d, 0.1);
    // A text setting holds 80 characters, so the 100 given are cut without an error status.
    EXPECT_EQ(GetText("MY TEXT"), std::string(80, 'z'));
    // The length of the caller's string decides how much is returned: five characters here.
    std::string shortText(5, ' ');
    DAGETC("MY TEXT", shortText);
    EXPECT_EQ(shortText, "zzzzz");
    struct Exists {
        const char* code;
        const char* key;
        bool expected;
    };
    // The first letter of the code gives the type and the second tells a single value, C, from an
    // array, A. Both must fit: GRA LIN M-TY is an integer array and does not exist as "RA".
    // Unknown codes answer false.
    for (const Exists& e : std::vector<Exists>{{"IC", "DISP COLOUR", true},
                                               {"RC", "DRAW EYE X", true},
                                               {"DC", "GRA BAR WIDT", true},
                                               {"TC", "SYSTEM NAME", true},
                                               {"IA", "GRA LIN M-TY", true},
                                               {"RA", "GRA LIN M-TY", false},
                                               {"DA", "ANY", false},
                                               {"TA", "ANY", false},
                                               {"XX", "DISP COLOUR", false},
                                               {"RC", "DISP COLOUR", false}})
        EXPECT_EQ(DAEXIS(e.code, e.key), e.expected) << e.code << " " << e.key;
}

// On input n is the number of elements wanted, with 0 for all up to the end; on return it is the
// number delivered.
TEST_F(SettingsStore, ArraySlices) {
    std::int32_t st = 0;
    const std::array<float, 5> five = {1, 2, 3, 4, 5};
    DACHRA("R", 5, five, 1, st);
    const std::array<float, 3> three = {40, 50, 60};
    // Writing three values from position 4 replaces elements 4 and 5 and lengthens the array to 6.
    DACHRA("R", 3, three, 4, st);
    std::array<float, 10> out{};
    std::int32_t n = 0;
    DAGERA("R", 10, 1, n, out, st);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 6), (std::vector<float>{1, 2, 3, 40, 50, 60}));

    const std::array<std::int32_t, 2> two = {7, 8};
    DACHIA("I", 2, two, 0, st);  // new key: from position 1
    DACHIA("I", 2, two, 0, st);  // existing: appended
    std::array<std::int32_t, 10> io{};
    n = 0;
    DAGEIA("I", 10, 1, n, io, st);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::vector<std::int32_t>(io.begin(), io.begin() + 4), (std::vector<std::int32_t>{7, 8, 7, 8}));

    const std::array<float, 10> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    DACHRA("TEN", 10, ten, 1, st);
    std::array<float, 3> small{};
    n = 0;
    // All ten elements are asked for, but there is room for three: the first three are delivered
    // with status 7.
    DAGERA("TEN", 3, 1, n, small, st);
    EXPECT_EQ(st, 7);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(small[2], 3.0F);
    n = 2;
    // Two elements from position 9 are 9 and 10. Status 0 shows that an explicit count which fits
    // is not taken as cut off.
    DAGERA("TEN", 3, 9, n, small, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(small[1], 10.0F);
    n = 0;
    // A start past the end gives no elements and status 0, unlike a missing key, which gives -1.
    DAGERA("TEN", 3, 11, n, small, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 0);
    DAGERA("NONE", 3, 1, n, small, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(n, 0);

    std::string texts = "alpha   beta    ";
    DACHTA("T", 2, texts, 8, 1, st);
    // Stored with 8 characters per text and read with 10, so "beta" must start at offset 10 and be
    // padded anew.
    std::string back(3 * 10, '#');
    n = 0;
    DAGETA("T", 3, 1, n, back, 10, st);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(back.substr(0, 20), "alpha     beta      ");
}

// Lists the array keys in key order and not in the order they were made, because DSADIX is asked
// for the q-th entry along the key field. Expected lists must therefore be sorted.
std::vector<std::string> ArrayKeys() {
    std::int32_t t = 0, f = 0, k = 0, st = 0, key = 0;
    std::int32_t one = 1;
    DASDIR("INSTALL", one);
    DSIDNM("DIA", t, f, k, st);
    DSIDNM("DIA.KEY", t, key, k, st);
    std::vector<std::string> keys;
    std::int32_t n = 0;
    DSNREC(t, n);
    for (std::int32_t q = 1; q <= n; ++q) {
        std::int32_t a = JNOADR;
        DSADIX(t, key, JFORWD, q, a);
        std::string s(24, ' ');
        std::int32_t len = 0;
        DSCHR1(JGET, t, a, key, s, len);
        keys.emplace_back(support::TrimBlankRight(s));
    }
    return keys;
}

// One element per key is enough, since the pattern deletes look only at the keys.
void MakeArrays(const std::vector<std::string>& keys) {
    const std::array<std::int32_t, 1> v = {1};
    std::int32_t st = 0;
    for (const std::string& k : keys) DACHIA(k, 1, v, 1, st);
}

TEST_F(SettingsStore, PatternDeletes) {
    DADLIA("GRA*");  // the defaults' arrays out of the way
    struct Case {
        std::vector<std::string> keys;
        const char* pattern;
        std::vector<std::string> left;
    };
    // The star stands for any text, also none: "*X" deletes "X" itself but not "XA". The ampersand
    // stands for exactly one character: "A&" deletes "AB" and "AC" and keeps "A" and "ABC". Case
    // is ignored, and a pattern that fits nothing leaves all keys.
    const std::vector<Case> cases = {
        {{"AA", "AB1", "AB2", "AC"}, "AB*", {"AA", "AC"}},
        {{"AA", "AB1", "AB2"}, "ab*", {"AA"}},  // AB2 last in key order
        {{"AX", "BX", "XA", "X"}, "*X", {"XA"}},
        {{"A", "AB", "AC", "ABC", "B1"}, "A&", {"A", "ABC", "B1"}},
        {{"K1", "K2"}, "K1", {"K2"}},
        {{"K1", "K2"}, "K9", {"K1", "K2"}},
    };
    for (const Case& c : cases) {
        MakeArrays(c.keys);
        DADLIA(c.pattern);
        EXPECT_EQ(ArrayKeys(), c.left) << c.pattern;
        // Empties the table, so that the next case sees only its own keys.
        DADLIA("*");
        EXPECT_TRUE(ArrayKeys().empty());
    }
}

TEST(SettingsStoreDebug, ManyPrefixMatchesAtTheEndOfTheTableAtCheckLevel3) {
    testing::TempDir dir;
    testing::InstallFakes();
    testing::NewSettingsModel("T.MOD", 3);
    DADLIA("GRA*");
    std::vector<std::string> keys = {"A0", "B0"};
    // Counting from 100 keeps the numbers at three digits. All 45 keys sort after "B0", so the
    // range to delete runs up to the very end of the table.
    for (int i = 0; i < 45; ++i) keys.push_back("ZZ" + std::to_string(100 + i));
    MakeArrays(keys);
    DADLIA("ZZ*");
    EXPECT_EQ(ArrayKeys(), (std::vector<std::string>{"A0", "B0"}));
    // A range that ends before the end of the table, also in several rounds.
    keys.clear();
    for (int i = 0; i < 25; ++i) keys.push_back("M" + std::to_string(100 + i));
    // Sorts directly after the M keys, so a delete that runs one entry too far would take it.
    keys.push_back("N1");
    MakeArrays(keys);
    DADLIA("M*");
    EXPECT_EQ(ArrayKeys(), (std::vector<std::string>{"A0", "B0", "N1"}));
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
}

TEST_F(SettingsStore, DefaultsKeepExistingValuesAndKeysFitTheirTables) {
    DACHIC("DISP COLOUR", 0);
    std::int32_t st = 0;
    // Runs the defaults a second time with texts other than those expected below, so an existing
    // value that gets overwritten shows up.
    DAINCD("P", "N", "PR", "V", "D", 0, 5, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(GetInt("DISP COLOUR"), 0);
    EXPECT_EQ(GetInt("FIL DBS UNIT"), testing::kModelUnit);
    EXPECT_EQ(GetText("FIL PRT PRFX"), "C:\\RUNS");
    EXPECT_EQ(GetText("FIL THD NAME"), "JOB1");
    EXPECT_EQ(GetInt("PLOT DEVICE"), 13);
    EXPECT_EQ(GetText("SYSTEM NAME"), "QUELM");
    EXPECT_EQ(GetInt("VLD SET GRA BAR"), 0);
    EXPECT_EQ(GetInt("VLD SET PRINT"), -1);
    // Keys are stored in 16 characters; a longer default key would not fit.
    for (const char* k : DefaultSettingKeys()) EXPECT_LE(std::string(k).size(), 16U) << k;
    EXPECT_EQ(MessageSink::Lines().size(), 0U) << MessageSink::Text();
}

TEST(SettingsDefaults, DisplayDeviceFollowsTheCatalogue) {
    struct Case {
        std::vector<testing::FakeDevice> display;
        std::int32_t displayDefault;
        std::int32_t expected;
    };
    for (const Case& c : std::vector<Case>{{{{"WINDOWS", 72}, {"DUMMY", 1}}, 72, 72}, {{{"DUMMY", 1}}, 1, 1}}) {
        testing::TempDir dir;
        testing::InstallFakes();
        // The catalogue must be changed after InstallFakes and before the model is made, because
        // the default device is chosen while the defaults are written.
        testing::Catalogue().display = c.display;
        testing::Catalogue().displayDefault = c.displayDefault;
        testing::NewSettingsModel();
        EXPECT_EQ(GetInt("DISP DEVICE"), c.expected);
        std::int32_t st = 0;
        // Closes the model before the directory of this round is destroyed.
        DSDBFS(0, 0, st);
    }
}

// Covers both kinds of storage, an array under a new key and a changed text setting, across a
// close and reopen.
TEST_F(SettingsStore, ArraysAndSettingsSurviveCloseAndReopen) {
    const std::array<std::int32_t, 3> v = {4, 5, 6};
    std::int32_t st = 0;
    DACHIA("KEEP", 3, v, 1, st);
    DACHTC("COMPANY NAME", "ACME");
    testing::ExitModel();
    testing::ReopenModel();
    std::string a(16, ' '), ver(16, ' '), t(72, ' ');
    std::int32_t dbv = 0;
    DACADM("ENTER", a, ver, dbv, t, st);
    std::int32_t one = 1;
    DASDIR("INSTALL", one);
    std::array<std::int32_t, 3> out{};
    std::int32_t n = 0;
    DAGEIA("KEEP", 3, 1, n, out, st);
    // Compares all three elements at once; out started as zeros, so they must have been read from
    // the file.
    EXPECT_EQ(out, v);
    EXPECT_EQ(GetText("COMPANY NAME"), "ACME");
}

}  // namespace
}  // namespace kalbro::database
