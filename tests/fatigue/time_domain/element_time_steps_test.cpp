// The step loop of the element time-domain check on a shell of eight positions whose series is
// a sinusoid: the run's table of the steps' load cases gives the check's own reads (and is what
// the check reads: a planted table changes the damage), a stale entry is read again, and the
// loop allocates nothing per step (the allocations of a call counted by the program's operator
// new do not grow with the steps).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "fatigue/time_domain/element_series_model.h"
#include "fatigue/time_domain/time_domain_steps.h"
#include "interface_file/record_store.h"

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

// The stress records of a step formed three ways with the same stresses: every record of the
// element's own layout (the step loop takes its words straight from the records after the
// first), every record of a length of its own (an extra word past its points: every step formed
// in full), and the component header alternating between two of the same components (half the
// steps formed in full). Every stress point has its own plane stresses, Sxx, Syy and Sxy of their
// own periods and phases; the damages and cycles of the eight positions are the same bit for bit,
// and they differ between the positions. A record holding a value that is not a number in the
// middle of the steps is refused with its message, as when formed in full.
enum class Layout { kOwn, kLengthEachStep, kAlternatingHeader };

// `missing`: steps without a record; `destroyed`: steps whose record has a wrong key word.
kf::test::ElementSeriesRecordWriter VariedRecords(Layout layout, int notANumberStep = -1,
                                                  const std::vector<int>& missing = {},
                                                  const std::vector<int>& destroyed = {}) {
    return [=](int steps, kalbro::interface_file::test::VqnBuilder& b, kalbro::interface_file::test::Group& rvstress) {
        namespace it = kalbro::interface_file::test;
        auto among = [](const std::vector<int>& steps, int k) {
            return std::find(steps.begin(), steps.end(), k) != steps.end();
        };
        for (int k = 0; k < steps; ++k) {
            if (among(missing, k)) continue;
            const float header = layout == Layout::kAlternatingHeader && k % 2 == 1 ? 20.0f : 24.0f;
            std::vector<float> rv = {0, float(k + 7), 1, 1, header};
            for (int p = 0; p < 10; ++p) {
                const double w = 2.0 * 3.14159265358979 / (11.0 + 3.0 * p), phase = 0.7 * p;
                const float sxx = static_cast<float>((60.0 + 9.0 * p) * std::sin(w * k + phase));
                const float syy = static_cast<float>((25.0 - 4.0 * p) * std::cos(1.3 * w * k));
                const float sxy = static_cast<float>((10.0 + 2.0 * p) * std::sin(0.7 * w * k - phase));
                rv.insert(rv.end(), {sxx, syy, 0, sxy, 0, 0});
            }
            if (k == notANumberStep) rv[20] = std::numeric_limits<float>::quiet_NaN();
            if (among(destroyed, k)) rv[1] += 1000.0f;
            if (layout == Layout::kLengthEachStep)
                for (int extra = 0; extra <= k; ++extra) rv.push_back(0.0f);
            b.add(rvstress, {k + 7, 1, 0}, it::words(rv));
        }
    };
}

struct LayoutOutcome {
    std::vector<float> damages, cycles;
    kf::ElementTimeResult result;
    std::string messages;
};

LayoutOutcome CheckWithRecords(const kf::test::ElementSeriesRecordWriter& records, int printLevel = 0) {
    LayoutOutcome o;
    ft::ElementSeriesModel m;
    const std::string failed = ft::OpenElementSeriesModel(kSteps, m, records);
    EXPECT_TRUE(failed.empty()) << failed;
    if (!failed.empty()) return o;
    et::Messages::Clear();
    kf::StepCaseTable table;
    m.call.stepCases = &table;
    kalbro::interface_file::store().print_level = printLevel;
    kf::KBTIME(m.call, m.damages, m.cycles, o.result);
    kalbro::interface_file::store().print_level = 0;
    o.damages = m.damages;
    o.cycles = m.cycles;
    o.messages = et::Messages::Text();
    ft::CloseElementSeriesModel();
    return o;
}

TEST(ElementTimeStepLayouts, RecordsTakenStraightFromTheirWordsGiveTheStressesFormedInFull) {
    et::Messages::Install();
    const LayoutOutcome own = CheckWithRecords(VariedRecords(Layout::kOwn));
    ASSERT_EQ(own.result.status, 0) << own.messages;
    ASSERT_EQ(own.damages.size(), 8u);
    for (std::size_t j = 1; j < own.damages.size(); ++j) EXPECT_NE(own.damages[j], own.damages[0]) << "position " << j;
    for (const Layout layout : {Layout::kLengthEachStep, Layout::kAlternatingHeader}) {
        const LayoutOutcome other = CheckWithRecords(VariedRecords(layout));
        ASSERT_EQ(other.result.status, 0) << other.messages;
        EXPECT_EQ(other.damages, own.damages) << "layout " << static_cast<int>(layout);
        EXPECT_EQ(other.cycles, own.cycles) << "layout " << static_cast<int>(layout);
        EXPECT_EQ(other.result.damage, own.result.damage);
        EXPECT_EQ(other.result.position, own.result.position);
    }
    for (const Layout layout : {Layout::kOwn, Layout::kLengthEachStep}) {
        const LayoutOutcome refused = CheckWithRecords(VariedRecords(layout, 50));
        EXPECT_EQ(refused.result.status, 1) << "layout " << static_cast<int>(layout);
        EXPECT_NE(refused.messages.find("holds a value that is not a number in word"), std::string::npos)
            << refused.messages;
        EXPECT_NE(refused.damages, own.damages);  // the step is left out of the series
    }
    const LayoutOutcome a = CheckWithRecords(VariedRecords(Layout::kOwn, 50));
    const LayoutOutcome b = CheckWithRecords(VariedRecords(Layout::kLengthEachStep, 50));
    EXPECT_EQ(a.damages, b.damages);
    EXPECT_EQ(a.messages, b.messages);
}

// The steps' records read at their pointer-table entries, taken in one pass a block of steps, and
// from the buffers that hold them, give the check of the same records each read by its keys (the
// record library's traced level, where every read goes by its keys): the element's own layout and
// records formed in full, with records missing and records whose key word is wrong (destroyed) in
// the middle of a block of steps and at the edges of blocks, each reported at its step.
TEST(ElementTimeStepLayouts, StepsReadAtTheirEntriesGiveTheCheckOfTheReadsByKeys) {
    et::Messages::Install();
    const std::vector<int> missing = {30, 63, 64}, destroyed = {31, 100};
    for (const Layout layout : {Layout::kOwn, Layout::kLengthEachStep}) {
        for (const bool damaged : {false, true}) {
            const auto records = damaged ? VariedRecords(layout, -1, missing, destroyed) : VariedRecords(layout);
            const LayoutOutcome atEntries = CheckWithRecords(records, 0), byKeys = CheckWithRecords(records, 4);
            const std::string what = "layout " + std::to_string(static_cast<int>(layout)) + (damaged ? " damaged" : "");
            EXPECT_EQ(atEntries.result.status, damaged ? 1 : 0) << what << atEntries.messages;
            EXPECT_EQ(byKeys.result.status, atEntries.result.status) << what;
            EXPECT_EQ(byKeys.result.damage, atEntries.result.damage) << what;
            EXPECT_EQ(byKeys.result.cycles, atEntries.result.cycles) << what;
            EXPECT_EQ(byKeys.damages, atEntries.damages) << what;
            EXPECT_EQ(byKeys.cycles, atEntries.cycles) << what;
            EXPECT_EQ(byKeys.messages, atEntries.messages) << what;
            // Each step without its record is reported once.
            std::size_t reports = 0;
            for (std::size_t at = atEntries.messages.find("Error in KBTIME"); at != std::string::npos;
                 at = atEntries.messages.find("Error in KBTIME", at + 1))
                ++reports;
            EXPECT_EQ(reports, damaged ? missing.size() + destroyed.size() : 0u) << what << atEntries.messages;
        }
    }
}

}  // namespace

// A record read together is sound only when every word is a number: a value that is not a number,
// or an infinity, at any word of records of every length from the head on (in the words checked
// four at a time and in those after them) makes it unsound; the largest, the smallest and the
// subnormal values, zeros of both signs and a word of all bits below the exponent do not.
TEST(GatheredRecordSound, EveryWordOfEveryLengthIsChecked) {
    const std::vector<float> odd = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::bit_cast<float>(0xff800001u)};  // a signalling pattern
    const std::vector<float> fine = {std::numeric_limits<float>::max(),        -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), -0.0f,
                                     std::bit_cast<float>(0x7f7fffffu),        std::bit_cast<float>(0x807fffffu)};
    for (std::int32_t length = 5; length <= 14; ++length) {
        std::vector<float> record(static_cast<std::size_t>(length), 1.5f);
        record[0] = static_cast<float>(length);
        kalbro::fatigue::StepStressGather gather;
        gather.ready = true;
        gather.length = length;
        for (std::size_t w : {0u, 2u, 3u, 4u}) gather.head[w] = std::bit_cast<std::uint32_t>(record[w]);
        EXPECT_TRUE(kalbro::fatigue::GatheredRecordSound(gather, record, length)) << length;
        for (std::int32_t k = 5; k < length; ++k) {
            std::vector<float> r = record;
            for (float v : odd) {
                r[static_cast<std::size_t>(k)] = v;
                EXPECT_FALSE(kalbro::fatigue::GatheredRecordSound(gather, r, length)) << length << " at " << k;
            }
            for (float v : fine) {
                r[static_cast<std::size_t>(k)] = v;
                EXPECT_TRUE(kalbro::fatigue::GatheredRecordSound(gather, r, length)) << length << " at " << k;
            }
        }
    }
}
