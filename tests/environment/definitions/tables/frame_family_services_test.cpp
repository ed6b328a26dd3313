// The table of the fatigue-check family's upper routines: the stand-ins that answer while a
// routine is not handed in, and the install that keeps a stand-in for every empty entry.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/environment_test_support.h"
#include "environment/definitions/tables/frame_family_services.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

int g_positions = 0;
void CountedPositions(std::int32_t& status) {
    ++g_positions;
    status = 7;
}

TEST(FrameFamilyServices, StandInsAnswerAsNothingThereAndInstallKeepsThemForEmptyEntries) {
    testing::FreshProgram();
    Messages::Install();
    InstallFrameFamilyServices(FrameFamilyServices{});
    const FrameFamilyServices& s = FrameFamilyServicesTable();
    std::string name = "    RUN1", text, code, type, loadset;
    float usage = 0.0f;
    std::int32_t address = 5;
    s.GCRUNT("GET", name, text, code, type, loadset, usage, address);
    EXPECT_EQ(address, -1);
    std::int32_t status = 9;
    s.KBPOSD(status);
    EXPECT_EQ(status, 0);
    std::array<char, 8> member{};
    member.fill('x');
    s.GNMNAM(17, ' ', member);
    EXPECT_EQ(std::string(member.data(), 8), "        ");
    std::int32_t count = 3, identity = 3;
    s.DWPKAT(10, 20, 0, count, identity);
    EXPECT_EQ(count, 0);
    std::string action = "Def+FST+Acc";
    int st = 0;
    Messages::Clear();
    s.GCDFST(action, st);
    EXPECT_EQ(st, 1);
    EXPECT_NE(Messages::Text().find("This functionality is not implemented ACTION=Def+FST+Acc"), std::string::npos)
        << Messages::Text();
    s.DWLALG(1);
    s.DWLALG(5);

    // An entry handed in takes the stand-in's place; the others stay stand-ins.
    FrameFamilyServices given;
    given.KBPOSD = &CountedPositions;
    InstallFrameFamilyServices(given);
    FrameFamilyServicesTable().KBPOSD(status);
    EXPECT_EQ(g_positions, 1);
    EXPECT_EQ(status, 7);
    EXPECT_NE(FrameFamilyServicesTable().GCRUNT, nullptr);
    EXPECT_NE(FrameFamilyServicesTable().DWPKAT, nullptr);
    InstallFrameFamilyServices(FrameFamilyServices{});
    FrameFamilyServicesTable().KBPOSD(status);
    EXPECT_EQ(g_positions, 1);
}

}  // namespace
}  // namespace kalbro::environment
