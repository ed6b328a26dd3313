// The default binding of the element driver's shell thickness over two results files written
// word by word: the element records read once for an element run never answer for another
// file, whether the next run is an element run (its start drops them) or a hotspot run (it
// looks the element up in the records).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

class ElementCheckBindings : public ::testing::Test {
protected:
    void SetUp() override {
        et::FreshProgram();
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("model.mdb")), 0) << et::Messages::Text();
        et::CreateSuperelementDirectory(2);
        const auto defaults = kf::DefaultSupportedTypes();
        int32_t st = 0;
        kalbro::database::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, defaults, 1, st);
        kf::RunStateReset();
    }
    void TearDown() override { kf::RunStateReset(); }
    // Shells 101 and 202 of four nodes; the first file numbers 101 first, the second 202.
    // Shell 101's nodes are 10, 12, 14, 16 thick in the first file, 30, 32, 34, 36 in the
    // second, where the shell of the first record (202) is 20, 22, 24, 26 thick.
    void OpenResults(bool second) {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        it::VqnBuilder b;
        auto& gelmnt = b.group("GELMNT1", 31, {3, 1, 1}, {3, 0, 0});
        b.add(gelmnt, {1, 0, 0}, it::words({0, second ? 202.0f : 101.0f, 1, 24, 0, 1, 2, 3, 4}));
        b.add(gelmnt, {2, 0, 0}, it::words({0, second ? 101.0f : 202.0f, 2, 24, 0, 5, 6, 7, 8}));
        auto& gelref = b.group("GELREF1", 21, {3, 1, 1}, {3, 0, 0});
        b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 2, 3, 4}));
        b.add(gelref, {2, 0, 0}, it::words({0, 2, 7, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 5, 6, 7, 8}));
        auto& gelth = b.group("GELTH", 21, {8, 1, 1}, {8, 0, 0});
        for (int k = 1; k <= 8; ++k) {
            const float thickness =
                k <= 4 ? (second ? 18.0f : 8.0f) + 2.0f * k : (second ? 28.0f : 38.0f) + 2.0f * (k - 4);
            b.add(gelth, {k, 0, 0}, it::words({0, float(k), thickness}));
        }
        std::vector<it::Group*> all;
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        const std::string dir = it::temp_dir();
        const std::string name = second ? "/second" : "/first";
        ASSERT_TRUE(b.write(4, dir + name + ".VQN")) << it::dump();
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + name, ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0);
        et::Messages::Install();
    }
    // The first node's thickness of shell 101 through the binding, -1 when it fails.
    float FirstThickness(const kf::ElementDriverServices& services) {
        std::array<float, 10> t{};
        int32_t st = -9;
        services.shellThickness(101, t, st);
        return st == 0 ? t[0] : -1.0f;
    }
    et::TempDir temp;
};

}  // namespace

TEST_F(ElementCheckBindings, TheElementRecordsOfARunNeverAnswerForAnotherFile) {
    const kf::ElementDriverServices services = kf::DefaultElementDriverServices();
    ASSERT_NE(services.shellThickness, nullptr);
    ASSERT_NE(services.usageStart, nullptr);
    struct Case {
        const char* name;
        const char* nextKind;
        bool nextStart;  // the next run starts as the element driver starts
    };
    const Case table[] = {{"an element run", "ELEMENT ", true}, {"a hotspot run", "HOTSPOT ", false}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        OpenResults(false);
        kf::TheRunState().CheckKind = "ELEMENT ";
        services.usageStart();
        EXPECT_EQ(FirstThickness(services), 10.0f) << et::Messages::Text();
        OpenResults(true);
        kf::TheRunState().CheckKind = c.nextKind;
        if (c.nextStart) services.usageStart();
        EXPECT_EQ(FirstThickness(services), 30.0f) << et::Messages::Text();
    }
}
