// The lines at the end of a run summary that say what the run covered, through the built program
// on a results file of one shell: the sea states whose spectrum lies partly outside the
// frequencies of the transfer functions, a scatter diagram whose probabilities do not add up to 1,
// the check points without damage and why, a run without any damage, the elements left out of
// the model by the selection and the shells checked without the thickness correction their SN
// curve asks for. Each line comes where its cause is present and nowhere else; the usage factors
// stay those of the run without the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "common/one_shell_file.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

// The line of each kind, as the collapsed output holds it.
const std::array<std::string, 6> kLines = {
    "energy outside the frequencies", "Sum of sea state probabilities", "have no damage",
    "No damage was computed",         "are checked (selection",         "without thickness correction"};
enum Line { kEnergy, kScatter, kZero, kNone, kSelection, kThickness };

kalbro::test::OneShellFile Shell(float sxx, float syy, float first, float step, int count, float thickness = 12.0f) {
    kalbro::test::OneShellFile file = kalbro::test::InPhaseShell(sxx, syy, first, step, count);
    file.thickness = thickness;
    return file;
}

// The frequencies of the transfer functions wide enough for the sea states of periods 6 and 8 s.
kalbro::test::OneShellFile WideShell(float sxx, float syy, float thickness = 12.0f) {
    return Shell(sxx, syy, 0.1f, 0.1f, 40, thickness);
}

std::string Sea(const std::string& states, const std::string& shape = "JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09") {
    return "FILE OPEN NAME SHELL FORMAT VQN-DIRECT-ACCESS ;\n"
           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'One shell' ;\n"
           "CREATE WAVE-STATISTICS NAME SEA DESCRIPTION 'Sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( " +
           states +
           " ) ;\n"
           "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
           "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1.0 ;\n"
           "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE " +
           shape +
           " SEA-STATES ALL ;\n"
           "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
           "SELECT ELEMENTS ONLY ALL ;\n"
           "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n";
}
const std::string kSea = "2 6 0.5 4 8 0.5";

// A weld normal line along y whose sector of 10 degrees misses the principal stress along x.
const std::string kLineAlongY =
    "CREATE WELD-NORMAL-LINE NAME WNY TEXT 'along y' POINTS NODES NODE-ONE 1 NODE-TWO 4 SECTOR-ANGLE 10 INCLUDE ;\n"
    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNY ASSIGN-TO ELEMENT ELEMENT-NAME ALL ;\n";
const std::string kArea = "ASSIGN WELD-NORMAL-LINE-METHOD METHOD AREA-STRESS ;\n";
const std::string kRun = "RUN FATIGUE-CHECK NAME R1 TEXT 'check' ;\n";
const std::string kHotspot =
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'x' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 40 Y 50 Z 0 COORDINATES ELEMENT 1 X 46 Y 50 Z 0 COORDINATES ELEMENT 1 X 58 Y 50 Z 0 "
    "SKIP INCLUDE ;\n";
const std::string kHotspotLine = "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNY ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n";
const std::string kHotspotRun = "RUN FATIGUE-CHECK NAME H1 EXECUTE HOTSPOT-FATIGUE-CHECK ;\n";

struct Outcome {
    std::string out;  // collapsed
    std::vector<float> usage;
    int status = -1;
};

// One model made from the file and checked by the session, then reopened and its run printed.
Outcome Check(const std::string& tag, const kalbro::test::OneShellFile& file, const std::string& session,
              const std::string& run = "R1") {
    Outcome o;
    RunFolder folder(tag);
    if (kalbro::test::WriteOneShellFile(folder.Path(), "SHELL", file) != 0) {
        ADD_FAILURE() << "the results file is not written";
        return o;
    }
    const ProgramResult r = RunCommands(folder.Path(), "SHELL", "NEW", session + "EXIT\n");
    o.out = Collapsed(r.out);
    o.status = r.status;
    o.usage = RunUsageFactors(folder.Path(), "SHELL", run);
    // The run and its record survive EXIT and a reopen.
    const ProgramResult again = RunCommands(folder.Path(), "SHELL", "OLD", "PRINT RUN\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find(run), std::string::npos) << again.out;
    return o;
}

// The numbers of "N of M check points have no damage: K because ...", -1 where there are none.
struct ZeroCount {
    int zero = -1, of = -1, sector = -1;
};
ZeroCount ZeroCountOf(const std::string& out, const std::string& points = "check points") {
    ZeroCount z;
    std::smatch m;
    if (std::regex_search(out, m, std::regex("([0-9]+) of ([0-9]+) " + points + " have no damage"))) {
        z.zero = std::stoi(m[1]);
        z.of = std::stoi(m[2]);
        z.sector = 0;
    }
    if (std::regex_search(out, m,
                          std::regex("have no damage: ([0-9]+) because no principal stress lies in the sector "
                                     "of their weld normal line \\(method Sector Stress\\)")))
        z.sector = std::stoi(m[1]);
    return z;
}

struct Case {
    const char* tag;
    kalbro::test::OneShellFile file;
    std::string session;
    std::vector<Line> present;
    std::vector<std::string> texts;  // what the lines say
};

TEST(RunSummaryLines, EachLineComesWithItsCauseAndTheUsageFactorsStay) {
    const std::vector<Case> cases = {
        {"clean", WideShell(90, 60), Sea(kSea) + kRun, {}, {}},
        {"long_period",
         WideShell(90, 60),
         Sea("2 6 0.5 4 100 0.5") + kRun,
         {kEnergy},
         {"The wave spectrum of 1 sea state leaves more than 0.5 % of its energy outside the frequencies 0.100 to "
          "4.000 rad/s of the transfer functions; the results lack the damage of that part of the sea:",
          "Direction 0.0, statistics SEA, sea state 2 (Hs 4, Tz 100):"}},
        {"short_period",
         WideShell(90, 60),
         Sea("2 1 0.5 4 8 0.5") + kRun,
         {kEnergy},
         {"Direction 0.0, statistics SEA, sea state 1 (Hs 2, Tz 1):"}},
        {"half_total",
         WideShell(90, 60),
         Sea("2 6 0.25 4 8 0.25") + kRun,
         {kScatter},
         {"Sum of sea state probabilities of wave statistics SEA is 0.5 usually be 1.000. Apply results with care"}},
        {"sector_missed",
         WideShell(90, 60),
         Sea(kSea) + kLineAlongY + kRun,
         {kZero, kNone},
         {"No damage was computed for any check point of run R1",
          "because no principal stress lies in the sector of their weld normal line (method Sector Stress)"}},
        {"area_stress", WideShell(90, 60), Sea(kSea) + kLineAlongY + kArea + kRun, {}, {}},
        {"no_thickness",
         WideShell(90, 60, 0.0f),
         Sea(kSea) + kRun,
         {kThickness},
         {"SN curve with thickness correction, but no nominal thickness in element 1",
          "1 elements were checked without thickness correction: no nominal thickness"}},
        // The summary of the runs page: both at once.
        {"sector_and_thickness",
         WideShell(90, 60, 0.0f),
         Sea(kSea) + kLineAlongY + kRun,
         {kZero, kNone, kThickness},
         {"8 of 8 check points have no damage: 8 because no principal stress lies in the sector of their weld normal "
          "line (method Sector Stress) ** 1 elements were checked without thickness correction: no nominal thickness"}},
    };
    std::vector<Outcome> outcomes;
    for (const Case& c : cases) {
        outcomes.push_back(Check(std::string("summary_") + c.tag, c.file, c.session));
        const Outcome& o = outcomes.back();
        ASSERT_EQ(o.status, 0) << c.tag << o.out;
        ASSERT_EQ(o.usage.size(), 1u) << c.tag << o.out;
        EXPECT_NE(o.out.find("Run R1 completed."), std::string::npos) << c.tag;
        for (std::size_t k = 0; k < kLines.size(); ++k) {
            const bool expected = std::ranges::find(c.present, static_cast<Line>(k)) != c.present.end();
            EXPECT_EQ(o.out.find(kLines[k]) != std::string::npos, expected) << c.tag << ": " << kLines[k] << "\n"
                                                                            << o.out;
        }
        for (const std::string& text : c.texts) EXPECT_NE(o.out.find(text), std::string::npos) << c.tag << ": " << text;
        // The lines come after the summary's own.
        const std::size_t hint = o.out.find("select sorting method.");
        for (Line k : c.present) {
            if (k == kNone) continue;
            EXPECT_GT(o.out.find(kLines[k]), hint) << c.tag << ": " << kLines[k];
        }
    }
    const auto usage = [&](std::size_t k) { return outcomes[k].usage.front(); };
    // A clean run has damage; the thickness factor 1 of a shell without thickness gives the same
    // usage factor as the shell of 12 (the curve's reference thickness is larger).
    ASSERT_GT(usage(0), 0.0f);
    EXPECT_FLOAT_EQ(usage(6), usage(0));
    // Half the probabilities: half the usage factor, said at the run.
    EXPECT_NEAR(usage(3), 0.5f * usage(0), 1e-5f * usage(0));
    // The sea state of Tz 100 s adds no damage: the usage factor is that of its other sea state.
    // Its spectrum lies nearly all below the first frequency, 0.1 rad/s.
    EXPECT_LT(usage(1), usage(0));
    std::smatch share;
    ASSERT_TRUE(std::regex_search(outcomes[1].out, share, std::regex("\\(Hs 4, Tz 100\\): ([0-9.]+) %")));
    EXPECT_GT(std::stod(share[1]), 90.0);
    // No principal stress in the sector: every check point has none, and the run says why.
    EXPECT_EQ(usage(4), 0.0f);
    const ZeroCount missed = ZeroCountOf(outcomes[4].out);
    EXPECT_GT(missed.of, 0);
    EXPECT_EQ(missed.zero, missed.of);
    EXPECT_EQ(missed.sector, missed.of);
    // The all-zero warning comes before the pass line.
    EXPECT_LT(outcomes[4].out.find(kLines[kNone]), outcomes[4].out.find("All elements in the check have passed"));
    // With the area stress every check point has damage.
    EXPECT_GT(usage(5), 0.0f);
    EXPECT_EQ(ZeroCountOf(outcomes[5].out).zero, -1);
}

// The sea state's share outside the frequencies against the closed form of a Pierson-Moskowitz
// sea, S(w) ~ w^-5 exp(-1.25 (wp / w)^4) with wp = 4.4610615 / Tz: the part above the last
// frequency b is 1 - exp(-1.25 (wp / b)^4), the part below the first a exp(-1.25 (wp / a)^4).
TEST(RunSummaryLines, TheShareOutsideThePiersonMoskowitzGridIsItsClosedForm) {
    struct Grid {
        const char* tag;
        float first, step;
        int count;
        float tz;
    };
    for (const Grid& g : {Grid{"pm_6", 0.2f, 0.2f, 8, 6.0f}, Grid{"pm_4", 0.3f, 0.1f, 10, 4.0f},
                          Grid{"pm_30", 0.2f, 0.1f, 15, 30.0f}}) {
        const Outcome o = Check(g.tag, Shell(90, 60, g.first, g.step, g.count),
                                Sea("3 " + std::to_string(g.tz) + " 1.0", "PIERSON-MOSKOWITZ") + kRun);
        ASSERT_EQ(o.status, 0) << o.out;
        const double a = g.first, b = g.first + g.step * static_cast<float>(g.count - 1);
        const double wp = 4.4610615 / g.tz;
        const double closed = std::exp(-1.25 * std::pow(wp / a, 4)) + 1.0 - std::exp(-1.25 * std::pow(wp / b, 4));
        ASSERT_GT(closed, 0.005) << g.tag;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(o.out, m, std::regex("sea state 1 \\(Hs 3, Tz [0-9.]+\\): ([0-9.]+) %")))
            << g.tag << o.out;
        EXPECT_NEAR(std::stod(m[1]) / 100.0, closed, 1e-3) << g.tag;
    }
}

// The hotspot check ends its summary with the same lines, for its hotspot points: a line whose
// sector misses the principal stress at all three points (a hotspot needs the shell's thickness
// to lie in it: the thickness count of the shared course is shown by the element check).
TEST(RunSummaryLines, TheHotspotCheckSaysTheSameOfItsPoints) {
    const Outcome o = Check("summary_hotspot", WideShell(90, 60),
                            Sea(kSea) + kLineAlongY + kHotspot + kHotspotLine + kHotspotRun, "H1");
    ASSERT_EQ(o.status, 0) << o.out;
    ASSERT_EQ(o.usage.size(), 3u) << o.out;
    for (float u : o.usage) EXPECT_EQ(u, 0.0f);
    const ZeroCount z = ZeroCountOf(o.out, "hotspot points");
    EXPECT_EQ(z.of, 3) << o.out;
    EXPECT_EQ(z.zero, 3);
    EXPECT_EQ(z.sector, 3);
    EXPECT_NE(o.out.find("No damage was computed for any check point of run H1"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("without thickness correction"), std::string::npos);
    EXPECT_EQ(o.out.find("are checked (selection"), std::string::npos);
}

// A selection of fewer elements than the model holds is named after the summary: the demo's
// environment on the shipped panel, the web elements selected by a named set.
TEST(RunSummaryLines, ASelectionOfPartOfTheModelIsNamed) {
    RunFolder folder("summary_selection");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")));
    std::string session = DemoUpToTheRun();
    session += "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\n" + kRun;
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "NEW", session + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string out = Collapsed(r.out);
    EXPECT_NE(out.find("The number of elements to be checked is.........: 72"), std::string::npos) << out;
    const std::size_t notice = out.find("72 of the 168 elements of superelement MODEL are checked (selection WEBS)");
    ASSERT_NE(notice, std::string::npos) << out;
    EXPECT_GT(notice, out.find("select sorting method."));
    // The whole model is no selection to speak of.
    RunFolder all("summary_all");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), all.File("PANEL.VQN")));
    const ProgramResult whole = RunCommands(all.Path(), "DEMO", "NEW", DemoUpToTheRun() + kRun + "EXIT\n");
    ASSERT_EQ(whole.status, 0) << whole.out;
    EXPECT_EQ(Collapsed(whole.out).find("are checked (selection"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::application::program_test
