/*
 * Drives the parameter routine IDHS00 and the message routine CMSG00 and compares stored values
 * and printed lines with fixed expectations. The third argument of IDHS00 picks the action: 1
 * stores the value, 2 reads it back into the same variable. Printed lines collect in a buffer of
 * the test fixture, and capture_lines empties it so that the next check sees new output alone.
 * Control values sit in a shared record reached through dhs(), so every test begins with a reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/dhs_control.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override { test::reset_system(); }
};

struct Initial {
    const char* name;
    I8 value;
};

// Every name IDHS00 knows, with the value it has before any call.
const Initial kInitial[] = {
    {"IERR", 0},   {"IW", 6},     {"MAXSUB", 36}, {"NWORK", 1000000}, {"NIWORK", 1000000}, {"IPSW01", 0}, {"IPSW02", 0},
    {"IPSW03", 0}, {"IPSW04", 0}, {"IPSW05", 0},  {"IPSW06", 0},      {"IPSW07", 0},       {"IPSW08", 0}, {"IPSW09", 0},
    {"IPSWCD", 0}, {"IPSWMD", 0}, {"IPSWAL", 0},  {"IPSWSA", 0},      {"LENGT", 1000000},  {"NWR", 1024}, {"NMDF", 0},
    {"NSF", 0},    {"NCDF", 0},   {"NCDA", 0},    {"NWS", 64},        {"NIPRL", 1},        {"LENEXT", 0}, {"NBYIN", 8},
    {"LMASY", 0},  {"LASY", 0},   {"LZERO", 1},   {"IZERO", 0},       {"DIRTRA", 16000},   {"FSAVE", 0},  {"MEMA", 0},
    {"MEMH", 0},   {"MEMR", 0},   {"MEMP", 0},    {"MEMV", 0},
};

TEST_F(ControlTest, EveryNameReturnsItsInitialValue) {
    for (const auto& e : kInitial) {
        // -999 is no initial value in the table, so a name that IDHS00 leaves unwritten fails here
        // instead of matching a 0 by chance.
        I8 v = -999;
        IDHS00(e.name, v, 2);
        EXPECT_EQ(v, e.value) << e.name;
    }
    EXPECT_TRUE(test::captured().empty());
}

TEST_F(ControlTest, SettableNamesRoundTripAndCountsAreRefused) {
    const char* settable[] = {"IERR",   "IW",     "MAXSUB", "NWORK", "NIWORK", "IPSW01", "IPSW09", "IPSWCD", "IPSWMD",
                              "IPSWAL", "IPSWSA", "LENGT",  "NWR",   "NWS",    "NIPRL",  "LENEXT", "NBYIN",  "IZERO",
                              "DIRTRA", "FSAVE",  "MEMA",   "MEMH",  "MEMR",   "MEMP",   "MEMV"};
    for (const char* name : settable) {
        // One stored value can change later calls, as IW moves the output to another unit, so each
        // name starts from a fresh state.
        test::reset_system();
        I8 v = 7;
        IDHS00(name, v, 1);
        I8 back = 0;
        IDHS00(name, back, 2);
        EXPECT_EQ(back, 7) << name;
        EXPECT_FALSE(test::has_line("Not allowed")) << name;
    }
    const char* logicals[] = {"LMASY", "LASY", "LZERO"};
    for (const char* name : logicals) {
        // Storing 1 and then 0 tests both states: LASY starts at 0 and LZERO at 1, so a store
        // without effect would pass one of the two checks.
        I8 v = 1;
        IDHS00(name, v, 1);
        I8 back = -5;
        IDHS00(name, back, 2);
        EXPECT_EQ(back, 1) << name;
        v = 0;
        IDHS00(name, v, 1);
        IDHS00(name, back, 2);
        EXPECT_EQ(back, 0) << name;
    }
    const char* refused[] = {"NMDF", "NSF", "NCDF", "NCDA", "BOGUS"};
    for (const char* name : refused) {
        test::capture_lines();
        I8 v = 3;
        IDHS00(name, v, 1);
        EXPECT_TRUE(test::has_line(std::string("Not allowed to change parameter: ") + name)) << name;
        EXPECT_TRUE(test::has_line(" *** ERROR return from IDHS00 ***"));
        I8 back = -1;
        IDHS00(name, back, 2);
        // The four counts must still read 0, which shows that the refused 3 was not stored. BOGUS
        // has no value to compare.
        if (std::string(name) != "BOGUS") {
            EXPECT_EQ(back, 0) << name;
        }
    }
}

TEST_F(ControlTest, ConfirmationLines) {
    struct Case {
        const char* name;
        I8 value;
        const char* line;
    };
    // The printed label can differ from the name passed, as DIRTRA prints IDRTRA. Numbers end six
    // columns after the equals sign, except for IERR, which follows after one blank.
    const Case cases[] = {
        {"IERR", -3, "     Error Flag:        IERR = -3"},
        {"MAXSUB", 40, "     Submatrix size:    MAXSUB =    40"},
        {"NWORK", 12, "     Real work area:    NWORK  =    12"},
        {"NIWORK", 13, "     Integer work area: NIWORK =    13"},
        {"LENGT", 5000, "     Buffer area:       LENGT  =  5000"},
        {"DIRTRA", 99, "     Direct transfer:   IDRTRA =    99"},
    };
    for (const auto& c : cases) {
        test::capture_lines();
        I8 v = c.value;
        IDHS00(c.name, v, 1);
        ASSERT_EQ(test::captured().size(), 1u) << c.name;
        EXPECT_EQ(test::captured()[0].text, c.line);
        EXPECT_EQ(test::captured()[0].unit, 6);
    }
}

TEST_F(ControlTest, PrintUnitSevenTakesLaterLines) {
    I8 v = 7;
    IDHS00("IW", v, 1);
    ASSERT_EQ(test::captured().size(), 1u);
    EXPECT_EQ(test::captured()[0].unit, 7);
    EXPECT_EQ(test::captured()[0].text, "     Print unit:        IW     =     7");
    CMSG00("text");
    // One confirmation of IW, already on the new unit, and the two lines of CMSG00 make three.
    EXPECT_EQ(test::lines_on(7).size(), 3u);
    EXPECT_TRUE(test::lines_on(6).empty());
}

TEST_F(ControlTest, EdgeCases) {
    I8 v = 2;
    IDHS00("LZERO", v, 1);
    EXPECT_TRUE(test::captured().empty());
    I8 back = 0;
    IDHS00("LZERO", back, 2);
    EXPECT_EQ(back, 1);
    v = 0;
    IDHS00("LZERO", v, 1);
    EXPECT_TRUE(test::has_line("     Files Not cleared: LZERO  =       F"));
    test::capture_lines();
    v = 1;
    IDHS00("LZERO", v, 1);
    EXPECT_TRUE(test::has_line("     Zeroing of files:  IZERO  =     0"));

    // IPSW10 is passed over silently in both directions, unlike XYZ below, which is reported.
    I8 keep = 123;
    IDHS00("IPSW10", keep, 2);
    EXPECT_EQ(keep, 123);
    test::capture_lines();
    IDHS00("IPSW10", keep, 1);
    EXPECT_TRUE(test::captured().empty());

    // A bad option is reported but must not overwrite an error code that is already set.
    dhs().IERR = -4;
    I8 any = 5;
    IDHS00("NWR", any, 3);
    EXPECT_TRUE(test::has_line("     Option value not recognized :         3"));
    EXPECT_EQ(dhs().IERR, -4);

    test::capture_lines();
    IDHS00("XYZ", any, 2);
    EXPECT_TRUE(test::has_line("     Parameter name not recognized :XYZ"));

    I8 trailing = 0;
    IDHS00("NWR   ", trailing, 2);
    EXPECT_EQ(trailing, 1024);
}

TEST_F(ControlTest, TracesAtLevelThree) {
    dhs().IPSWAL = 3;
    I8 v = 2048;
    IDHS00("LENEXT", v, 1);
    EXPECT_TRUE(test::has_line("     Entering IDHS00: CPAR=LENEXT IPAR=      2048 IOP=   1"));
    EXPECT_TRUE(test::has_line("     Extended buffer:   LENEXT =        2048 Numbers    0.00 GB"));
    EXPECT_TRUE(test::has_line("     Leaving IDHS00: CPAR=LENEXT"));
    // 2048 / 134217728 is about 0.000015 and prints as 0.00, so the quotient itself is checked in
    // the field.
    EXPECT_FLOAT_EQ(dhs().extended_gb, 2048.0F / 134217728.0F);
}

TEST_F(ControlTest, MessageRoutineWritesTwoLines) {
    CMSG00(std::string(131, 'x'));
    ASSERT_EQ(test::captured().size(), 2u);
    EXPECT_EQ(test::captured()[0].text, " ROUTINE CMSG00 CALLED:");
    // One leading blank and 131 characters make 132; an empty text still gives a line with that
    // blank.
    EXPECT_EQ(test::captured()[1].text.size(), 132u);
    test::capture_lines();
    CMSG00("");
    ASSERT_EQ(test::captured().size(), 2u);
    EXPECT_EQ(test::captured()[1].text, " ");
}

}  // namespace
}  // namespace kalbro::files
