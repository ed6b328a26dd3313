// Weld normal lines in the stochastic element check, through the built program on a results file
// of one shell whose complex stress has Sxx and Syy of the same phase, Sxx larger. A line along y
// with a sector angle of 10 degrees and the area-stress method selects the principal stress along
// y: the usage factor is the one of a shell holding Syy alone. The sector-stress method takes the
// largest principal stress only where it lies in the sector: never here, so the usage factor is
// 0. With the switch off the check takes the largest principal stress: the usage factor of a
// shell holding Sxx alone. The switch survives EXIT and a reopen, on as off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/one_shell_file.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kPrepare = kalbro::test::OneShellSea("SHELL") +
                             "CREATE WELD-NORMAL-LINE NAME WNY TEXT 'along y' POINTS NODES NODE-ONE 1 NODE-TWO 4 "
                             "SECTOR-ANGLE 10 INCLUDE ;\n";
const std::string kAssign = "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNY ASSIGN-TO ELEMENT ELEMENT-NAME ALL ;\n";
const std::string kOff = "ASSIGN WELD-NORMAL-LINE SWITCH OFF ;\n";
const std::string kArea = "ASSIGN WELD-NORMAL-LINE-METHOD METHOD AREA-STRESS ;\n";
const std::string kSelect = "SELECT ELEMENTS ONLY ALL ;\n";

// A hotspot in the middle of the shell, extrapolated along x, and its check.
const std::string kHotspot =
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'x' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 1 X 40 Y 50 Z 0 COORDINATES ELEMENT 1 X 46 Y 50 Z 0 COORDINATES ELEMENT 1 X 58 Y 50 Z 0 "
    "SKIP INCLUDE ;\n";
const std::string kAssignHotspot = "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WNY ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n";
std::string RunHotspots(const std::string& name) {
    return "RUN FATIGUE-CHECK NAME " + name + " EXECUTE HOTSPOT-FATIGUE-CHECK ;\n";
}

std::string RunCheck(const std::string& name) { return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'check' ;\n"; }

// Sxx, Syy of every wave case: the same phase (the imaginary part a third of the real part).
kalbro::test::OneShellFile Shell(float sxx, float syy) { return kalbro::test::InPhaseShell(sxx, syy, 0.2f, 0.2f, 8); }

// A model of the shell made and checked by the commands; the usage factors of each run named.
struct Checked {
    std::vector<std::vector<float>> usage;
    std::string out;
};
Checked Check(const std::string& tag, float sxx, float syy, const std::vector<std::string>& sessions,
              const std::vector<std::string>& runs) {
    Checked c;
    RunFolder folder(tag);
    if (kalbro::test::WriteOneShellFile(folder.Path(), "SHELL", Shell(sxx, syy)) != 0) {
        ADD_FAILURE() << "the results file is not written";
        return c;
    }
    std::string status = "NEW";
    for (const std::string& session : sessions) {
        const ProgramResult r = RunCommands(folder.Path(), "SHELL", status, session + "EXIT\n");
        c.out += r.out;
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        status = "OLD";
    }
    for (const std::string& run : runs) c.usage.push_back(RunUsageFactors(folder.Path(), "SHELL", run));
    return c;
}

float Largest(const std::vector<float>& usage) {
    return usage.empty() ? -1.0f : *std::max_element(usage.begin(), usage.end());
}

TEST(WeldNormalLineCheckRun, TheLineSelectsThePrincipalStressInItsSector) {
    constexpr float kSxx = 90.0f, kSyy = 60.0f;
    const Checked alongY = Check("wnl_y", 0.0f, kSyy, {kPrepare + RunCheck("R1")}, {"R1"});
    const Checked alongX = Check("wnl_x", kSxx, 0.0f, {kPrepare + RunCheck("R1")}, {"R1"});
    // R1 with the line, R2 with the switch off; the switch on again when the model is closed.
    // After a reopen the method is the sector stress again: R3; R4 with the area stress; the
    // switch off when the model is closed; R5 after a reopen.
    const Checked both = Check("wnl_xy", kSxx, kSyy,
                               {kPrepare + kArea + kAssign + RunCheck("R1") + kOff + RunCheck("R2") + kAssign,
                                kSelect + RunCheck("R3") + kArea + RunCheck("R4") + kOff, kSelect + RunCheck("R5")},
                               {"R1", "R2", "R3", "R4", "R5"});
    ASSERT_EQ(alongY.usage.size(), 1u);
    ASSERT_EQ(alongX.usage.size(), 1u);
    ASSERT_EQ(both.usage.size(), 5u);
    EXPECT_NE(both.out.find("Assigment of WNY to element 1"), std::string::npos) << both.out;
    const float y = Largest(alongY.usage.front()), x = Largest(alongX.usage.front());
    ASSERT_GT(y, 0.0f);
    // The closed form holds only where the two shells differ clearly.
    ASSERT_GT(x, 2.0f * y);
    struct Case {
        const char* run;
        float expected;
    };
    const std::array<Case, 5> cases{{{"R1", y}, {"R2", x}, {"R3", 0.0f}, {"R4", y}, {"R5", x}}};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::vector<float>& u = both.usage[k];
        ASSERT_FALSE(u.empty()) << cases[k].run << both.out;
        for (float v : u) EXPECT_NEAR(v, cases[k].expected, 1e-5f * std::max(cases[k].expected, y)) << cases[k].run;
    }
}

// The hotspot check takes the line of its hotspot in the same way, point by point (t/2, 3t/2 and
// the hotspot).
TEST(WeldNormalLineCheckRun, TheHotspotCheckTakesTheLineOfItsHotspot) {
    constexpr float kSxx = 90.0f, kSyy = 60.0f;
    const std::string prepare = kPrepare + kHotspot;
    const Checked alongY = Check("wnl_hy", 0.0f, kSyy, {prepare + RunHotspots("H1")}, {"H1"});
    const Checked alongX = Check("wnl_hx", kSxx, 0.0f, {prepare + RunHotspots("H1")}, {"H1"});
    const Checked both =
        Check("wnl_hxy", kSxx, kSyy, {prepare + kArea + kAssignHotspot + RunHotspots("H1") + kOff + RunHotspots("H2")},
              {"H1", "H2"});
    ASSERT_EQ(alongY.usage.size(), 1u);
    ASSERT_EQ(alongX.usage.size(), 1u);
    ASSERT_EQ(both.usage.size(), 2u);
    const std::vector<float>&y = alongY.usage[0], &x = alongX.usage[0];
    ASSERT_EQ(y.size(), 3u) << both.out;
    ASSERT_EQ(x.size(), 3u);
    ASSERT_GT(Largest(y), 0.0f);
    ASSERT_GT(Largest(x), 2.0f * Largest(y));
    for (const auto& [run, expected] : {std::pair{0, &y}, std::pair{1, &x}}) {
        const std::vector<float>& u = both.usage[static_cast<std::size_t>(run)];
        ASSERT_EQ(u.size(), 3u) << run << both.out;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(u[k], (*expected)[k], 1e-5f * (*expected)[k]) << run << k;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
