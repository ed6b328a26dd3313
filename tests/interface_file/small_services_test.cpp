// Status texts, the predefined table, scratch slots, timing, the integer
// stack with the wind-up, the tetrahedron matrix and the result helpers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <bit>
#include <complex>
#include <fstream>
#include <set>
#include <sstream>

#include "common/results_file_fixture.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/record_store.h"
#include "interface_file/result_helpers.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {
namespace {

// The nearest integer of a record word (inline, by a cut of the magnitude plus a half) against its
// reference form with floor: equal on the halves, the values about the last bits of a double, the
// clamps at 4e18, non-finite words and a million words of random bits and of random magnitudes.
TEST(RecordWords, NearestIntegerEqualsTheFloorForm) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. For 0.49999999999999994 the sum
    // with 0.5 rounds up to 1.0 in double, so the result is 1, and nint has to agree even there.
    auto reference = [](double x) -> I8 {
        if (!std::isfinite(x)) return 0;
        const double r = x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5);
        // The clamp comes before the cast because converting a double outside the integer's range
        // is undefined. The limit 4e18 lies well inside 64 bits, whose largest value is about
        // 9.22e18.
        if (r >= 4.0e18) return static_cast<I8>(4.0e18);
        if (r <= -4.0e18) return static_cast<I8>(-4.0e18);
        return static_cast<I8>(r);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double table[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            4503599627370495.5,
                            -4503599627370495.5,
                            4503599627370497.0,
                            9007199254740993.0,
                            3.9999999999999995e18,
                            4.0e18,
                            -4.0e18,
                            4.0000000000000005e18,
                            9.3e18,
                            -9.3e18,
                            1.0e300,
                            -1.0e300,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            static_cast<double>(std::numeric_limits<float>::max()),
                            static_cast<double>(-std::numeric_limits<float>::max()),
                            inf,
                            -inf,
                            std::nan("")};
    for (const double x : table) EXPECT_EQ(nint(x), reference(x)) << x;
    // A fixed seed makes each run test the same words, so a failure can be repeated. It must not
    // be zero, because shifts and exclusive-ors would then give zero for ever.
    std::uint64_t state = 88172645463325252ULL;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int differ = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double bits = std::bit_cast<double>(next());
        // Dropping 11 bits leaves 53, as many as a double holds exactly, and dividing by 2^53
        // gives a value from 0 up to but not including 1. After the shift and a scale of up to
        // 2^69, magnitudes reach about 2^68, well past the clamp at 4e18.
        const double scaled = (static_cast<double>(next() >> 11) / 9007199254740992.0 - 0.5) *
                              std::ldexp(1.0, static_cast<int>(next() % 70));
        // Forces an exact tie, which random values hardly ever hit. From 2^52 upward a double has
        // no room for the half, so there it only tests whole numbers.
        const double half = std::floor(scaled) + 0.5;
        // Differences are counted and checked once after the loop, which avoids three million
        // separate expectations.
        differ += nint(bits) != reference(bits);
        differ += nint(scaled) != reference(scaled);
        differ += nint(half) != reference(half);
    }
    EXPECT_EQ(differ, 0);
}

TEST(StatusTable, NamedCodesAndMissingRecordPredicates) {
    EXPECT_EQ(status_text(kEndOfFile), status_text(7301));
    EXPECT_EQ(status_table_text(kPrecisionChanged), "Data precision has changed.");
    EXPECT_EQ(status_table_text(kRecordDestroyed), "Record is empty or destroyed.");
    EXPECT_EQ(status_table_text(kUntextedFailure), status_table_text(7320));  // no text of its own
    struct Case {
        int status;
        bool record, group;
    };
    // The predicates look at the sign: kRecordEmpty counts as a missing record, but its negative
    // does not. kNoPointerTable is the one case here that counts for both record and group.
    for (const Case& c :
         {Case{0, false, false}, Case{kReferenceOutsideTable, true, false}, Case{kRecordEmpty, true, false},
          Case{kNoPointerTable, true, true}, Case{kUnknownGroupType, false, true}, Case{-kRecordEmpty, false, false},
          Case{kGroupLongerThanBuffer, false, false}, Case{kEndOfGroupType, false, false}}) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(IsRecordMissing(c.status), c.record);
        EXPECT_EQ(IsGroupMissing(c.status), c.group);
        EXPECT_EQ(IsRecordOrGroupMissing(c.status), c.record || c.group);
    }
}

TEST(StatusTable, NotDefinedPlacesSharedTextAndLengths) {
    // Every code from 7301 to 7356 is checked in both directions: those listed must have the
    // placeholder text, and the others must not. The 60-character limit is the size of the buffer
    // the next test hands to ERRT73.
    const std::set<int> undefined = {7320, 7323, 7329, 7330, 7340, 7343, 7348, 7350, 7355};
    for (int c = 7301; c <= 7356; ++c) {
        const std::string_view t = status_table_text(c);
        EXPECT_LE(t.size(), 60u) << c;
        EXPECT_EQ(t.starts_with("ERROR MESSAGE NOT DEFINED"), undefined.count(c) == 1) << c;
    }
    EXPECT_EQ(status_table_text(7342), status_table_text(7347));
}

TEST(StatusTable, TextsOfCodes) {
    struct Case {
        int code;
        std::string text;
    };
    const std::string undefined = "ERROR MESSAGE NOT DEFINED, ";
    // A defined code gives the same text with either sign, but the placeholder text prints the
    // code with its sign, right-aligned in nine columns. 7300 and 7357 lie just outside the table
    // on either side.
    const Case cases[] = {
        {7305, "Reference outside pointer table."},
        {-7305, "Reference outside pointer table."},
        {7320, undefined + "     7320"},
        {-7399, undefined + "    -7399"},
        {7300, undefined + "     7300"},
        {7357, undefined + "     7357"},
        {7356, "Record is empty or destroyed."},
    };
    for (const Case& c : cases) {
        // The question marks would remain visible wherever ERRT73 failed to blank the rest of the
        // buffer.
        std::string t(60, '?');
        ERRT73(c.code, t);
        std::string want = c.text;
        want.resize(60, ' ');
        EXPECT_EQ(t, want) << c.code;
    }
    std::string shortText(30, '?');
    ERRT73(7301, shortText);
    EXPECT_EQ(shortText, "End of result file.           ");
}

// The text a caller prints: the table's, and for the library's own stale-handle status (which the
// table leaves undefined, above) a text of its own.
TEST(StatusTable, ReportedTextsOfCodes) {
    const std::string undefined = "ERROR MESSAGE NOT DEFINED, ";
    const std::pair<int, std::string> cases[] = {
        {-kStaleGroupHandle, "Data group handle is out of date."},
        {kStaleGroupHandle, "Data group handle is out of date."},
        {-7305, "Reference outside pointer table."},
        {7320, undefined + "     7320"},
        {-7358, undefined + "    -7358"},
    };
    for (const auto& [code, text] : cases) {
        std::string t(72, '?');
        reported_status_text(code, t);
        std::string want = text;
        want.resize(72, ' ');
        EXPECT_EQ(t, want) << code;
    }
    // Twenty characters cut the text after "is", so a short buffer receives the beginning of the
    // text and nothing is written beyond it.
    std::string shortText(20, '?');
    reported_status_text(-kStaleGroupHandle, shortText);
    EXPECT_EQ(shortText, "Data group handle is");
}

TEST(PredefinedTable, BlankPlacesUniqueNamesAndCodes) {
    std::set<int> blank;
    // Three single places and seven inclusive ranges make 46 blank places, which leaves 154 of the
    // 200 with a name.
    for (int p : {44, 57, 89}) blank.insert(p);
    for (auto [a, b] : {std::pair{118, 120}, {125, 130}, {145, 150}, {154, 160}, {162, 170}, {176, 180}, {183, 189}})
        for (int p = a; p <= b; ++p) blank.insert(p);
    std::set<std::string_view> names;
    std::set<std::string_view> td;
    auto places = predefined_places();
    ASSERT_EQ(places.size(), 200u);
    for (const auto& p : places) {
        EXPECT_EQ(p.name.empty(), blank.count(p.place) == 1) << p.place;
        if (p.name.empty()) continue;
        // insert reports false for a name already in the set, which is how a duplicate is found.
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        // A code is read as two digits, with tens up to 5 and units up to 3. Code 41, for
        // instance, is 4 and 1. The names collected under it include TSLAYER and TSOILPRF, so the
        // prefix TD does not decide membership.
        EXPECT_GE(p.code % 10, 0);
        EXPECT_LE(p.code % 10, 3) << p.name;
        EXPECT_LE(p.code / 10, 5) << p.name;
        if (p.code == 41) td.insert(p.name);
    }
    const std::set<std::string_view> want = {"TDNODE",   "TDELEM",   "TDRESREF", "TDSERIES", "TDSUPNAM",
                                             "TDSETNAM", "TDLOAD",   "TDSECT",   "TDMATER",  "TSLAYER",
                                             "TDSCONC",  "TDFATDAM", "TSOILPRF"};
    EXPECT_EQ(td, want);
    EXPECT_EQ(predefined_code("DATE"), 40);
    // Trailing blanks don't matter in a lookup, and an unknown name gives -1.
    EXPECT_EQ(predefined_code("TEXT    "), 40);
    EXPECT_EQ(predefined_code("XYZ"), -1);
}

TEST(ScratchSlots, AllocateFreeAndFind) {
    scratch_setup(20);
    std::vector<int> got;
    // Allocates until SCAL73 refuses with -1. With 20 slots set up, 7 to 10 are never handed out,
    // so the loop collects 16 slots in ascending order.
    for (;;) {
        int slot = 0, st = 0;
        SCAL73("OWNER", "first use", slot, st);
        if (st != 0) {
            EXPECT_EQ(st, -1);
            break;
        }
        got.push_back(slot);
    }
    std::vector<int> want;
    for (int i = 1; i <= 20; ++i)
        if (i < 7 || i > 10) want.push_back(i);
    EXPECT_EQ(got, want);
    int st = 0;
    // Slot 8 is one of those held back and gives -2. Slot 3 is freed once with 0 and then gives 1
    // because it is already free, while 100 is out of range and gives -1.
    SCFR73(8, st);
    EXPECT_EQ(st, -2);
    SCFR73(3, st);
    EXPECT_EQ(st, 0);
    SCFR73(3, st);
    EXPECT_EQ(st, 1);
    SCFR73(100, st);
    EXPECT_EQ(st, -1);
    // The argument -1 frees all allocated slots at once, so no slot may be left in state 1
    // afterwards.
    SCFR73(-1, st);
    EXPECT_EQ(st, 0);
    for (const auto& s : scratch_slots().first(20)) EXPECT_NE(s.state, 1);
    // Find by owner and description start, wrapping round after the last match
    // (the eight allocations take slots 1-6, 11 and 12).
    scratch_setup(20);
    int slot = 0;
    for (int i = 1; i <= 8; ++i) {
        const std::string d = (i == 3 || i == 8) ? "TABLE OF RESULTS" : "OTHER";
        SCAL73(i == 3 || i == 8 ? "FINDME" : "SOMEONE", d, slot, st);
    }
    std::string descr = "TABLE";
    descr.resize(50, ' ');
    // The search starts after this slot. From 5 it passes over the match in slot 3 and finds the
    // one in slot 12.
    slot = 5;
    SCFN73("FINDME", descr, slot, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(slot, 12);
    EXPECT_EQ(descr.substr(0, 16), "TABLE OF RESULTS");
    // Starting from 0 with a blank description, the owner alone decides, and the first match is
    // slot 3.
    slot = 0;
    std::string blank(50, ' ');
    SCFN73("FINDME", blank, slot, st);
    EXPECT_EQ(slot, 3);
    std::string none = "NOTHING";
    SCFN73("FINDME", none, slot, st);
    EXPECT_EQ(st, 1);
}

TEST(ScratchSlots, FiftyArraysProtectTheLibrarySlots) {
    scratch_setup(60);
    for (int i = 10; i <= 50; ++i) EXPECT_EQ(scratch_slots()[static_cast<std::size_t>(i - 1)].state, 2) << i;
    // Indexes count from 0 and slots from 1, so index 44 is slot 45. Index 60 is slot 61, the
    // first beyond the 60 set up, and has state -2. Slot 7, held back with 20 slots, is free here.
    EXPECT_EQ(scratch_slots()[44].owner, "VQFTOL");
    EXPECT_EQ(scratch_slots()[10].owner, "TIRMAX");
    EXPECT_EQ(scratch_slots()[6].state, 0);
    EXPECT_EQ(scratch_slots()[60].state, -2);
}

TEST(Timing, ClockDifferenceAcrossMidnight) {
    test::reset_all();
    std::vector<double> readings = {86390.0, 5.0};
    std::size_t next = 0;
    // The last reading is repeated if the clock is asked more often than there are readings, so
    // the index stays within the vector.
    set_timing_clock({[&] { return readings[std::min(next++, readings.size() - 1)]; }, [] { return 12.75; }});
    float clock = 0, cpu = 0, channel = 1;
    TIMS73(clock, cpu, channel, 2);
    EXPECT_EQ(clock, 86390.0F);
    // The processor time of 12.75 is cut to whole seconds.
    EXPECT_EQ(cpu, 12.0F);
    EXPECT_EQ(channel, 0.0F);
    EXPECT_TRUE(test::has_line("REAL-CLOCK TIME: 0 23:59:50"));
    TIMS73(clock, cpu, channel, 3);
    // The second reading is smaller than the first, so a day is added: 5 - 86390 + 86400 = 15
    // seconds.
    EXPECT_EQ(clock, 15.0F);
    EXPECT_TRUE(test::has_line("TIME USED  (IN SECONDS)"));
    // The clock installed above refers to local variables of this test, so it must be taken out
    // before they go out of scope.
    set_timing_clock({});
}

// Runs BODY in a child with standard output in a file; returns the exit code
// and the output.
std::pair<int, std::string> run_child(void (*body)()) {
    // The path is made before the fork so that parent and child use the same file.
    const std::string out = test::temp_dir() + "/child.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        body();
        ::_exit(0);
    }
    // The parent waits for the child to end before it opens the file, otherwise it could read
    // incomplete output.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

TEST(IntegerStack, PushPopAndTheTwoHundredAndFirstPush) {
    test::reset_all();
    for (int i = 1; i <= 200; ++i) IPUSH(i);
    int v = 0;
    IPOP(v);
    EXPECT_EQ(v, 200);
    EXPECT_FALSE(IEMPTY());
    ICLEAR();
    EXPECT_TRUE(IEMPTY());
    const auto [code, out] = run_child([] {
        test::reset_all();
        // The stack takes 200 values, as shown above. The push after that has to end the process
        // with code 1 and print the wind-up's messages.
        for (int i = 1; i <= 201; ++i) IPUSH(i);
    });
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find(" ***** WINDUP ROUTINE FOR VQFTOOL CALLED"), std::string::npos) << out;
    EXPECT_NE(out.find("Vqftool files saved by \"Vqftool:WINDUP\""), std::string::npos) << out;
    // Exit code 1 shows that the process ended inside one of the two WINDUP calls, since a return
    // from both would give 0.
    const auto [code2, out2] = run_child([] {
        test::reset_all();
        WINDUP();
        WINDUP();
    });
    EXPECT_EQ(code2, 1);
    EXPECT_NE(out2.find(" ***** ERROR WHEN SAVING MODEL FILE"), std::string::npos) << out2;
    EXPECT_NE(out2.find("       Terminated by Vqftool:WINDUP"), std::string::npos) << out2;
}

TEST(Tetrahedron, ExtrapolationInvertsTheRule) {
    std::array<float, 16> t{};
    VQFTPT(0, 0, 0, 0, t);
    // The rule has one weight a of about 0.5854 and three b of about 0.1382, and a + 3b = 1. The
    // matrix must undo it: 1.9270 * 0.5854 - 3 * 0.3090 * 0.1382 gives 1 on the diagonal, and the
    // other sums give 0.
    const double a = (5 + 3 * std::sqrt(5.0)) / 20, b = (5 - std::sqrt(5.0)) / 20;
    EXPECT_NEAR(t[0], (3 * std::sqrt(5.0) + 1) / 4, 1e-6);
    EXPECT_NEAR(t[1], -(std::sqrt(5.0) - 1) / 4, 1e-6);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += t[static_cast<std::size_t>(i * 4 + k)] * (k == j ? a : b);
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-6) << i << j;
        }
}

TEST(ResultHelpers, AcceptedCodesAndPlacing) {
    const int codes[5] = {1, 2, 3, 7, 4};
    int acc[5] = {}, nvalid = 0, st = -1;
    // Code 7 is not accepted and becomes -1 in its own position, so the accepted list stays
    // aligned with the input and nvalid counts four.
    KBRCMP(codes, 5, nvalid, acc, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nvalid, 4);
    EXPECT_EQ(std::vector<int>(acc, acc + 5), (std::vector<int>{1, 2, 3, -1, 4}));
    const int a3[3] = {3, -1, 1};
    const float real[3] = {10, 20, 30};
    float placed[12];
    // The filling value shows that KBRSCT itself sets the unused places to zero.
    std::fill(std::begin(placed), std::end(placed), 99.0F);
    // Each code names the place, counted from 1, for the value in the same position. So 10 goes to
    // place 3, 20 is skipped because of its -1, and 30 goes to place 1.
    KBRSCT(real, 1, 3, a3, 0, 6, placed, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::vector<float>(placed, placed + 6), (std::vector<float>{30, 0, 10, 0, 0, 0}));
    const float cplx[6] = {1, 2, 3, 4, 5, 6};
    // With complex values each place is a pair: (1, 2) goes to place 3, which is elements 4 and 5,
    // and (5, 6) goes to place 1.
    KBRSCT(cplx, 1, 3, a3, 1, 6, placed, st);
    EXPECT_EQ(std::vector<float>(placed, placed + 12), (std::vector<float>{5, 6, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}));
    const int a7[1] = {7};
    // Code 7 lies beyond the six places and gives -3, and a count of zero gives -1.
    KBRSCT(real, 1, 1, a7, 0, 6, placed, st);
    EXPECT_EQ(st, -3);
    KBRSCT(real, 0, 1, a7, 0, 6, placed, st);
    EXPECT_EQ(st, -1);
}

TEST(ResultHelpers, RotationAgainstComplexArithmeticForAllLayouts) {
    const int n = 3;
    const std::complex<double> z[n] = {{1.5, -2}, {0.25, 4}, {-3, 0.5}};
    const float factor = 1.75F, angle = 0.6F;
    const std::complex<double> turn = std::polar(1.0, static_cast<double>(angle)) * static_cast<double>(factor);
    // Layout 0 holds real parts only, 1 holds real and imaginary parts in turn, and 2 holds all
    // real parts followed by all imaginary parts. All nine pairs of input and output layouts are
    // run.
    for (int lin = 0; lin <= 2; ++lin)
        for (int lout = 0; lout <= 2; ++lout) {
            // The output starts at 0.5 because KBSROT adds to what is there. Starting from zero
            // would not tell adding from overwriting, hence the 0.5 in each expectation below.
            std::vector<float> in(2 * n), out(2 * n, 0.5F);
            for (int i = 0; i < n; ++i) {
                const double re = z[i].real(), im = lin == 0 ? 0.0 : z[i].imag();
                if (lin == 0) in[static_cast<std::size_t>(i)] = static_cast<float>(re);
                if (lin == 1) {
                    in[static_cast<std::size_t>(2 * i)] = static_cast<float>(re);
                    in[static_cast<std::size_t>(2 * i + 1)] = static_cast<float>(im);
                }
                if (lin == 2) {
                    in[static_cast<std::size_t>(i)] = static_cast<float>(re);
                    in[static_cast<std::size_t>(n + i)] = static_cast<float>(im);
                }
            }
            int st = -1;
            KBSROT(n, lin, in, factor, angle, lout, out, st);
            ASSERT_EQ(st, 0);
            for (int i = 0; i < n; ++i) {
                // The expected value is the input times factor * e^(i * angle), with the angle in
                // radians. For real-only input the imaginary part counts as zero, yet the turned
                // value has one, which output layout 0 leaves out.
                const std::complex<double> w = std::complex<double>(z[i].real(), lin == 0 ? 0.0 : z[i].imag()) * turn;
                const float re = lout == 1 ? out[static_cast<std::size_t>(2 * i)] : out[static_cast<std::size_t>(i)];
                EXPECT_NEAR(re, 0.5 + w.real(), 1e-5) << lin << lout;
                if (lout == 1) {
                    EXPECT_NEAR(out[static_cast<std::size_t>(2 * i + 1)], 0.5 + w.imag(), 1e-5);
                }
                if (lout == 2) {
                    EXPECT_NEAR(out[static_cast<std::size_t>(n + i)], 0.5 + w.imag(), 1e-5);
                }
            }
        }
    std::vector<float> in(2), out(2, 0);
    int st = 0;
    // Each call breaks one rule and has its own status: a count of zero gives -1, an input layout
    // outside 0 to 2 gives -2, and such an output layout gives -3.
    KBSROT(0, 0, in, 1, 0, 0, out, st);
    EXPECT_EQ(st, -1);
    KBSROT(1, 3, in, 1, 0, 0, out, st);
    EXPECT_EQ(st, -2);
    KBSROT(1, 0, in, 1, 0, -1, out, st);
    EXPECT_EQ(st, -3);
}

TEST(Toolkit, NumericModelPrint) {
    test::reset_all();
    const std::string path = test::temp_dir() + "/model.txt";
    support::OpenSettings s;
    s.file = path;
    s.status = "REPLACE";
    ASSERT_EQ(support::UnitOpen(41, s), 0);
    VQFNMP(41);
    // The unit is closed before the file is read, so that everything printed has reached it.
    support::UnitClose(41);
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string t = ss.str();
    for (const char* h :
         {"==== Default Real (single precision) ==== ", "===== Double Precision ===== ", "===== Single Integer ===== ",
          "===== Default Integer ===== ", "===== Large  Integer ===== ", "Accurate int(real): 16777216",
          "VALUE 9*10**18 :9000000000000000000", "DIGITS(x)       : 24"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
}

TEST(Toolkit, SecondStartStartsNothingAndTooManyFilesIsRefused) {
    test::reset_all();
    ASSERT_EQ(test::start_toolkit(), 0);
    EXPECT_EQ(VQFSNO(), 1);
    // The status starts away from zero, so the 0 expected below proves that VQFTOL set it.
    int ncda = 10, st = 12345;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    EXPECT_EQ(st, 0);
    // The start count stays at 1, which shows that the second call succeeded without starting
    // anything again.
    EXPECT_EQ(VQFSNO(), 1);
    // Without this reset the toolkit would still count as started, and the next call would return
    // early, as the one above did, without looking at the 100 units.
    test::reset_all();
    std::vector<std::int64_t> many(100, 12);
    st = 0;
    ncda = 10;
    VQFTOL(6, -1, ncda, ctrl, 100, many, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(test::has_message("TOO MANY MD-FILES SPECIFIED")) << test::dump();
    EXPECT_TRUE(test::has_message("ERROR RETURN FROM VQFTOL, ERROR FLAG =")) << test::dump();
}

}  // namespace
}  // namespace kalbro::interface_file
