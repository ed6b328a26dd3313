// The step loop of the element time-domain check on a shell of eight positions whose series is
// a sinusoid: the run's table of the steps' load cases gives the check's own reads (and is what
// the check reads: a planted table changes the damage), a stale entry is read again, and the
// loop allocates nothing per step (the allocations of a call counted by the program's operator
// new do not grow with the steps).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "fatigue/time_domain/element_series_model.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

constexpr int kSteps = 128;

class ElementTimeSteps : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        const std::string failed = ft::OpenElementSeriesModel(kSteps, m);
        ASSERT_TRUE(failed.empty()) << failed;
    }
    void TearDown() override { ft::CloseElementSeriesModel(); }

    struct Outcome {
        std::vector<float> damages, cycles;
        kf::ElementTimeResult result;
    };
    Outcome Check(kf::StepCaseTable* table) {
        m.call.stepCases = table;
        Outcome o;
        kf::KBTIME(m.call, m.damages, m.cycles, o.result);
        o.damages = m.damages;
        o.cycles = m.cycles;
        return o;
    }
    // The steps of the series (the transfer's row).
    void SeriesSteps(int n) { kf::TheApplicationState().timeSeriesTable[0][3] = static_cast<float>(n); }

    ft::ElementSeriesModel m;
};

TEST_F(ElementTimeSteps, TheRunsTableOfStepCasesGivesTheChecksOwnReads) {
    const Outcome own = Check(nullptr);
    ASSERT_EQ(own.result.status, 0) << et::Messages::Text();
    ASSERT_GT(own.result.damage, 0.0f);
    kf::StepCaseTable table;
    for (int pass = 0; pass < 2; ++pass) {  // read into the table, then from it
        const Outcome o = Check(&table);
        EXPECT_EQ(o.result.status, 0);
        EXPECT_EQ(o.result.damage, own.result.damage) << "pass " << pass;
        EXPECT_EQ(o.result.cycles, own.result.cycles);
        EXPECT_EQ(o.damages, own.damages);
        EXPECT_EQ(o.cycles, own.cycles);
    }
    ASSERT_EQ(table.cases.size(), m.steps.size());
    for (std::size_t k = 0; k < m.steps.size(); ++k) {
        EXPECT_TRUE(table.cases[k].read);
        EXPECT_EQ(table.cases[k].record, m.steps[k]);
    }
    // Every step planted with the load case of the fifth (the crest): a constant series.
    kf::StepCaseTable planted = table;
    for (kf::StepCase& c : planted.cases) c.internal = table.cases[4].internal;
    const Outcome flat = Check(&planted);
    EXPECT_EQ(flat.result.damage, 0.0f);
    // Entries of other records (another run's table) are read again.
    for (kf::StepCase& c : planted.cases) c.record = -7;
    const Outcome again = Check(&planted);
    EXPECT_EQ(again.result.damage, own.result.damage);
    EXPECT_EQ(again.damages, own.damages);
    EXPECT_EQ(planted.cases[4].record, m.steps[4]);
}

TEST_F(ElementTimeSteps, TheStepLoopAllocatesNothingPerStep) {
    auto count = [&](int steps, kf::StepCaseTable* table) {
        SeriesSteps(steps);
        m.call.stepCases = table;
        kf::ElementTimeResult result;
        const long long before = allocations.load();
        kf::KBTIME(m.call, m.damages, m.cycles, result);
        const long long made = allocations.load() - before;
        EXPECT_EQ(result.status, 0) << et::Messages::Text();
        return made;
    };
    kf::StepCaseTable table;
    count(kSteps, &table);  // the records in the record library's buffers, the table filled
    for (kf::StepCaseTable* t : {&table, static_cast<kf::StepCaseTable*>(nullptr)}) {
        const long long few = count(kSteps / 4, t), all = count(kSteps, t);
        EXPECT_EQ(all, few) << (t != nullptr ? "with" : "without") << " the table: " << kSteps / 4 << " steps " << few
                            << " allocations, " << kSteps << " steps " << all;
        EXPECT_GT(few, 0);  // the work arrays of the call: the counter counts
    }
}

}  // namespace
