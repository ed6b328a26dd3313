// Element stress transfer functions from the stress records of the geometry results file: a
// linear stress field times a complex factor per result case, so every check point's transfer
// function is the factor's modulus times the largest principal magnitude of the field there.
#include "fatigue/spectral/element_transfer_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/stress_record_gather.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

constexpr int kDirections = 2, kFrequencies = 3;

// Stress points of plate 1 in record order: corners and centre of the 3 x 3 grid, bottom then
// top surface.
std::vector<std::array<double, 3>> PlatePoints() {
    const double g[3] = {-ft::kGaussPoint, 0, ft::kGaussPoint};
    std::vector<std::array<double, 3>> at;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if ((i != 1 && j != 1) || (i == 1 && j == 1))
                    at.push_back({50.0 * (1 + g[i]), 50.0 * (1 + g[j]), k ? 5.0 : -5.0});
    return at;
}

// Largest |Sp1| over the phase of the field at x times the factor of case k.
double ExpectedAmplitude(const std::array<double, 3>& x, int k) {
    std::array<double, 6> s{};
    for (int c = 0; c < 6; ++c) s[c] = ft::StressField(x[0], x[1], x[2], c);
    std::array<double, 3> p{};
    std::array<double, 9> dc{};
    kf::KBPRIN(s, p, dc);
    const auto f = ft::CaseFactor(k);
    return std::hypot(f[0], f[1]) * std::max(std::fabs(p[0]), std::fabs(p[2]));
}

// Cases 7 to 12 of plate 1: Sxx = 3 + 4i at every stress point, the other components 0; case 13
// a real record with Sxx = 3, Syy = -4.
void UniformRecords(it::VqnBuilder& b, it::Group& rvstress) {
    for (int k = 7; k <= 12; ++k) {
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
    std::vector<float> rv = {0, 13, 1, 1, 24};
    for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {3, -4, 0, 0, 0, 0});
    b.add(rvstress, {13, 1, 0}, it::words(rv));
}

class ElementTransferFunctions : public ft::GeometryModelDatabase {
protected:
    void Tables() override {
        geometry.extra_cases = 7;
        geometry.more_records = &UniformRecords;
        int32_t st = 0;
        kalbro::database::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases + 7; ++k) {
            const int32_t r = ft::NewRecord("RES.NAM", {}, true);
            ft::PutText(r, "RES.NAM", "IRS000" + std::to_string(10 + k), 8);
            ft::PutInt(r, "RES.IRS", k);
            ft::PutInt(r, "RES.CAL", 3);
            ft::PutInt(r, "RES.CPX", k == 13 ? 0 : 1);
            cases.push_back(r);
        }
        kalbro::database::SETDIR(2, st);
    }
    void SetUp() override {
        ft::GeometryModelDatabase::SetUp();
        kf::RunStateReset();
        // Result case of (frequency f, direction d): f + 3 (d - 1).
        for (int d = 1; d <= kDirections; ++d)
            for (int f = 1; f <= kFrequencies; ++f)
                records.push_back(cases[static_cast<std::size_t>(f - 1 + 3 * (d - 1))]);
    }
    void TearDown() override {
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    std::vector<int32_t> cases, records;
};

// The call of plate 1's check points of a kind on the shell, searched on the standard grid.
kf::ElementTransferCall ShellCall(std::string_view kind, int32_t points, int32_t face, int32_t n,
                                  std::span<const int32_t> list) {
    kf::ElementTransferCall call;
    call.element = 1;
    call.element_points = points;
    call.kind = kind;
    call.check_face = face;
    call.check_points = n;
    call.point_list = list;
    call.family = 2;
    call.grid = kf::StandardPhaseGrid();
    return call;
}

// The transfer table of the STRS-PNT check points of plate 1 for the records `own` of the
// directions and frequencies (probability 0.5 each), with the table of result cases or without.
std::vector<float> StressPointTransfer(const std::vector<int32_t>& own, int directions, int frequencies,
                                       const kf::ResultCaseTable* table, kf::CheckLoopState& loop, int32_t points,
                                       int32_t face, int32_t n, std::span<const int32_t> list) {
    const std::vector<float> probabilities(static_cast<std::size_t>(directions), 0.5f);
    kf::TransferContext context{loop, directions, frequencies, probabilities, own, false, {}};
    kf::ElementTransferCall call = ShellCall("STRS-PNT", points, face, n, list);
    std::vector<float> spm(static_cast<std::size_t>(frequencies * directions * n), -1.0f);
    const kf::TransferTable transfer{spm, frequencies, directions, n, 1};
    const kf::TransferTable components{{}, frequencies, directions, n, 0};
    kf::KBSTOM(context, call, transfer, components, table);
    EXPECT_EQ(call.status, 0) << et::Messages::Text();
    return spm;
}

struct SlotCase {
    const char* name;
    std::array<float, kDirections> probabilities;
    bool short_crested;
    float scaling;
    std::array<int, kDirections> direction_of_slot;  // 0: slot unused
    float factor;                                    // scaling applied
};

}  // namespace

TEST_F(ElementTransferFunctions, StressPointTransferFunctionsOfTheSlots) {
    const SlotCase table[] = {
        {"both directions", {0.5f, 0.5f}, false, 1.0f, {1, 2}, 1.0f},
        {"probability 0 takes no slot", {0.0f, 1.0f}, false, 1.0f, {2, 0}, 1.0f},
        {"short-crested takes every direction", {0.0f, 1.0f}, true, 1.0f, {1, 2}, 1.0f},
        {"scaling 0 acts as 1", {0.5f, 0.5f}, false, 0.0f, {1, 2}, 1.0f},
        {"scaling 2 doubles", {0.5f, 0.5f}, false, 2.0f, {1, 2}, 2.0f},
    };
    const auto at = PlatePoints();
    for (const SlotCase& c : table) {
        SCOPED_TRACE(c.name);
        int32_t face = 0, e = 0, n = 0;
        std::array<int32_t, 8> list{};
        kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
        ASSERT_GE(n, 1);
        kf::CheckLoopState loop;
        kf::TransferContext context{loop, kDirections, kFrequencies, c.probabilities, records, false, {}};
        kf::ElementTransferCall call;
        call.element = 1;
        call.element_points = e;
        call.kind = "STRS-PNT";
        call.check_face = face;
        call.check_points = n;
        call.point_list = list;
        call.family = 2;
        call.short_crested = c.short_crested;
        call.grid = kf::StandardPhaseGrid();
        call.scaling = c.scaling;
        std::vector<float> spm(static_cast<std::size_t>(kFrequencies * kDirections * n), -1.0f), cmp(4, -1.0f);
        const kf::TransferTable transfer{spm, kFrequencies, kDirections, n, 1};
        const kf::TransferTable components{cmp, kFrequencies, kDirections, n, 0};
        kf::KBSTOM(context, call, transfer, components);
        ASSERT_EQ(call.status, 0) << et::Messages::Text();
        EXPECT_EQ(call.element_type, 24);
        EXPECT_EQ(call.scaling, c.scaling == 0.0f ? 1.0f : c.scaling);
        EXPECT_EQ(cmp, std::vector<float>(4, 0.0f));  // cleared, nothing written
        for (int s = 1; s <= kDirections; ++s)
            for (int f = 1; f <= kFrequencies; ++f)
                for (int q = 1; q <= n; ++q) {
                    const float got = spm[static_cast<std::size_t>(transfer.At(f, s, q))];
                    const int d = c.direction_of_slot[static_cast<std::size_t>(s - 1)];
                    if (d == 0) {
                        EXPECT_EQ(got, 0.0f) << s << " " << f << " " << q;
                        continue;
                    }
                    const int p = list[static_cast<std::size_t>(q - 1)];
                    const double want =
                        c.factor * ExpectedAmplitude(at[static_cast<std::size_t>(p - 1)], f + 3 * (d - 1));
                    EXPECT_NEAR(got, want, 1.5e-4 * want) << s << " " << f << " " << q;
                }
    }
}

// MID-PLAN on a shell: the amplitude of the mean of the two surface points; long-term
// components by their code numbers, an unknown code left 0.
TEST_F(ElementTransferFunctions, MidPlaneMeanAndLongTermComponents) {
    auto& run = kf::TheRunState();
    run.LongTermStressesOn = true;
    run.SaveResultsFlag = true;
    const auto at = PlatePoints();
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("MID-PLAN", 24, face, "", e, n, list);
    ASSERT_GE(n, 1);
    const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
    const std::array<int32_t, 4> codes = {1, 3, 11, 2};
    kf::CheckLoopState loop;
    kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, codes};
    kf::ElementTransferCall call = ShellCall("MID-PLAN", e, face, n, list);
    call.first_component = 1;
    call.last_component = 4;
    std::vector<float> spm(static_cast<std::size_t>(kFrequencies * kDirections * n), -1.0f);
    std::vector<float> cmp(static_cast<std::size_t>(kFrequencies * kDirections * n * 4), -1.0f);
    const kf::TransferTable transfer{spm, kFrequencies, kDirections, n, 1};
    const kf::TransferTable components{cmp, kFrequencies, kDirections, n, 4};
    kf::KBSTOM(context, call, transfer, components);
    ASSERT_EQ(call.status, 0) << et::Messages::Text();
    for (int s = 1; s <= kDirections; ++s)
        for (int f = 1; f <= kFrequencies; ++f)
            for (int q = 1; q <= n; ++q) {
                const int p = list[static_cast<std::size_t>(q - 1)];
                const auto& a = at[static_cast<std::size_t>(p - 1)];
                const auto& b = at[static_cast<std::size_t>(p - 1 + e / 2)];
                const std::array<double, 3> mid = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
                const int k = f + 3 * (s - 1);
                const double want = ExpectedAmplitude(mid, k);
                EXPECT_NEAR(spm[static_cast<std::size_t>(transfer.At(f, s, q))], want, 1.5e-4 * want);
                const auto m = ft::CaseFactor(k);
                const double modulus = std::hypot(m[0], m[1]);
                const double sxx = modulus * ft::StressField(mid[0], mid[1], mid[2], 0);
                EXPECT_NEAR(cmp[static_cast<std::size_t>(components.At(f, s, q, 1))], want, 1.5e-4 * want);
                EXPECT_NEAR(cmp[static_cast<std::size_t>(components.At(f, s, q, 2))], sxx, 1.5e-4 * sxx);
                EXPECT_EQ(cmp[static_cast<std::size_t>(components.At(f, s, q, 3))], 0.0f);
                EXPECT_GT(cmp[static_cast<std::size_t>(components.At(f, s, q, 4))], 0.0f);
            }
}

// A result case whose stress record is missing ends the routine with the record store's text.
TEST_F(ElementTransferFunctions, MissingRecordStopsWithTheStatusText) {
    const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
    kf::CheckLoopState loop;
    kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, {}};
    kf::ElementTransferCall call;
    call.element = 2;  // plate 2 has no stress records
    call.element_points = 10;
    call.kind = "STRS-PNT";
    call.check_points = 1;
    call.grid = kf::StandardPhaseGrid();
    std::vector<float> spm(static_cast<std::size_t>(kFrequencies * kDirections), -1.0f);
    const kf::TransferTable transfer{spm, kFrequencies, kDirections, 1, 1};
    const kf::TransferTable components{{}, kFrequencies, kDirections, 1, 0};
    kf::KBSTOM(context, call, transfer, components);
    EXPECT_EQ(call.status, 1);
    EXPECT_NE(et::Messages::Text().find("Error in KBSTOM"), std::string::npos) << et::Messages::Text();
    EXPECT_EQ(spm, std::vector<float>(spm.size(), 0.0f));
}

// A check point whose element point lies past the stress points of the record (a results file
// whose stress-point definition holds fewer points than the element type's layout) is refused
// with a message instead of being checked with no stress: the hexahedron's record holds 27
// stress points.
TEST_F(ElementTransferFunctions, ACheckPointPastTheStressPointsIsRefused) {
    const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
    struct Case {
        int32_t last_point;
        int32_t status;
    };
    for (const Case c : {Case{27, 0}, Case{28, 1}}) {
        SCOPED_TRACE(c.last_point);
        et::Messages::Clear();
        const std::array<int32_t, 2> list = {1, c.last_point};
        kf::CheckLoopState loop;
        kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, {}};
        kf::ElementTransferCall call;
        call.element = geometry.hexahedron();
        call.element_points = 28;
        call.kind = "STRS-PNT";
        call.check_face = 6;
        call.check_points = 2;
        call.point_list = list;
        call.family = 5;
        call.grid = kf::StandardPhaseGrid();
        call.member_name = "     105";
        std::vector<float> spm(static_cast<std::size_t>(kFrequencies * kDirections * 2), -1.0f);
        const kf::TransferTable transfer{spm, kFrequencies, kDirections, 2, 1};
        const kf::TransferTable components{{}, kFrequencies, kDirections, 2, 0};
        kf::KBSTOM(context, call, transfer, components);
        EXPECT_EQ(call.status, c.status);
        // The message wraps at the message module's line length: compared with single blanks.
        std::string text;
        for (char ch : et::Messages::Text()) {
            const bool blank = ch == ' ' || ch == '\n';
            if (blank && (text.empty() || text.back() == ' ')) continue;
            text += blank ? ' ' : ch;
        }
        const bool said = text.find("Stress record of element 105 holds 27 stress points; its check points need 28") !=
                          std::string::npos;
        EXPECT_EQ(said, c.status == 1) << text;
    }
}

// A uniform field: Sxx = 3 + 4i at every stress point gives 5 at every check point, direction
// and frequency; the real record Sxx = 3, Syy = -4 the magnitude of its largest principal
// stress, 3 (evaluated once, no phase).
TEST_F(ElementTransferFunctions, UniformComplexAndRealRecords) {
    struct Case {
        const char* name;
        int first_case;
        int directions, frequencies;
        double want;
    };
    const Case table[] = {{"complex 3 + 4i", 7, 2, 3, 5.0}, {"real (3, -4)", 13, 1, 1, 3.0}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> own;
        for (int k = 0; k < c.directions * c.frequencies; ++k)
            own.push_back(cases[static_cast<std::size_t>(c.first_case - 1 + k)]);
        const std::vector<float> probabilities(static_cast<std::size_t>(c.directions), 0.5f);
        int32_t face = 0, e = 0, n = 0;
        std::array<int32_t, 8> list{};
        kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
        kf::CheckLoopState loop;
        kf::TransferContext context{loop, c.directions, c.frequencies, probabilities, own, false, {}};
        kf::ElementTransferCall call;
        call.element = 1;
        call.element_points = e;
        call.kind = "STRS-PNT";
        call.check_points = n;
        call.point_list = list;
        call.family = 2;
        call.grid = kf::StandardPhaseGrid();
        std::vector<float> spm(static_cast<std::size_t>(c.frequencies * c.directions * n), -1.0f);
        const kf::TransferTable transfer{spm, c.frequencies, c.directions, n, 1};
        const kf::TransferTable components{{}, c.frequencies, c.directions, n, 0};
        kf::KBSTOM(context, call, transfer, components);
        ASSERT_EQ(call.status, 0) << et::Messages::Text();
        EXPECT_EQ(loop.CaseComplex, c.first_case == 13 ? 0 : 1);
        for (float v : spm) EXPECT_NEAR(v, c.want, 1.5e-4 * c.want);
    }
}

// The result cases read once for a run give the tables and the loop words of the cases read
// from the model; a table of other records is not applied.
TEST_F(ElementTransferFunctions, ResultCasesReadOnceGiveTheSameTables) {
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    ASSERT_GE(n, 1);
    auto transferOf = [&](const std::vector<int32_t>& own, int directions, int frequencies,
                          const kf::ResultCaseTable* table, kf::CheckLoopState& loop) {
        return StressPointTransfer(own, directions, frequencies, table, loop, e, face, n, list);
    };
    const std::vector<int32_t> uniform(cases.begin() + 6, cases.begin() + 12), real(cases.begin() + 12, cases.end());
    struct Case {
        const char* name;
        const std::vector<int32_t>& own;
        int directions, frequencies;
    };
    const Case table[] = {
        {"field", records, kDirections, kFrequencies}, {"uniform complex", uniform, 2, 3}, {"real", real, 1, 1}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        kf::CheckLoopState fromModel, fromTable;
        const std::vector<float> want = transferOf(c.own, c.directions, c.frequencies, nullptr, fromModel);
        kf::ResultCaseTable read;
        kf::ReadResultCases(c.own, read);
        ASSERT_EQ(read.cases.size(), c.own.size());
        EXPECT_EQ(transferOf(c.own, c.directions, c.frequencies, &read, fromTable), want);
        EXPECT_EQ(fromTable.CaseKind, fromModel.CaseKind);
        EXPECT_EQ(fromTable.CaseComplex, fromModel.CaseComplex);
    }
    // The uniform cases' table with the field's records: the field is read, not the table's cases.
    kf::ResultCaseTable other;
    kf::ReadResultCases(uniform, other);
    kf::CheckLoopState a, b;
    EXPECT_EQ(transferOf(records, kDirections, kFrequencies, &other, a),
              transferOf(records, kDirections, kFrequencies, nullptr, b));
}

// With the table of the result cases the element's stress records of all the directions and
// frequencies are found in one pass over the pointer table and each is read at its entry: the
// entries are there (the read at them is the one the loops take), and every check point's
// transfer function of every direction and frequency is the field's, as read by the keys.
TEST_F(ElementTransferFunctions, StressRecordsOfEveryCaseReadAtTheirEntries) {
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    ASSERT_GE(n, 1);
    kf::ResultCaseTable table;
    kf::ReadResultCases(records, table);
    ASSERT_EQ(table.cases.size(), records.size());
    std::vector<int32_t> internal;
    for (const kf::ResultCaseWords& c : table.cases) internal.push_back(c.internal);
    kf::CheckPointRead read;
    std::vector<std::int64_t> entries(internal.size(), 0);
    kf::StressRecordEntries(read, 1, internal, entries);
    for (std::size_t k = 0; k < entries.size(); ++k) EXPECT_GT(entries[k], 0) << "case " << internal[k];
    auto transferOf = [&](const kf::ResultCaseTable* cases) {
        kf::CheckLoopState loop;
        return StressPointTransfer(records, kDirections, kFrequencies, cases, loop, e, face, n, list);
    };
    std::vector<float> at_entries = transferOf(&table);
    EXPECT_EQ(at_entries, transferOf(nullptr));
    const auto points = PlatePoints();
    const kf::TransferTable shape{at_entries, kFrequencies, kDirections, n, 1};
    for (int d = 1; d <= kDirections; ++d)
        for (int f = 1; f <= kFrequencies; ++f)
            for (int q = 1; q <= n; ++q) {
                const double want = ExpectedAmplitude(
                    points[static_cast<std::size_t>(list[static_cast<std::size_t>(q - 1)] - 1)], f + 3 * (d - 1));
                const float got = at_entries[static_cast<std::size_t>(shape.At(f, d, q))];
                EXPECT_NEAR(got, want, 1.5e-4 * want) << d << " " << f << " " << q;
            }
}

// Without the long-term pass the check points of a load case are searched side by side; with
// it, one at a time. Both fill the transfer table with the same magnitudes and leave the same
// principal directions and index, on the stress points and on the mid-plane means of a shell.
TEST_F(ElementTransferFunctions, SearchesSideBySideFillTheTableOfTheSearchesOneAtATime) {
    for (const char* kind : {"STRS-PNT", "MID-PLAN"}) {
        SCOPED_TRACE(kind);
        int32_t face = 0, e = 0, n = 0;
        std::array<int32_t, 8> list{};
        kf::KBCPLY(kind, 24, face, "", e, n, list);
        ASSERT_GE(n, 1);
        const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
        const std::array<int32_t, 1> codes = {3};
        struct Outcome {
            std::vector<float> spm;
            std::array<double, 9> directions{};
            int32_t index = 0;
        };
        auto run_loops = [&](bool long_term) {
            auto& run = kf::TheRunState();
            run.LongTermStressesOn = long_term;
            run.SaveResultsFlag = long_term;
            kf::CheckLoopState loop;
            kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, codes};
            kf::ElementTransferCall call = ShellCall(kind, e, face, n, list);
            call.first_component = 1;
            call.last_component = 1;
            Outcome out;
            out.spm.assign(static_cast<std::size_t>(kFrequencies * kDirections * n), -1.0f);
            std::vector<float> cmp(static_cast<std::size_t>(kFrequencies * kDirections * n), -1.0f);
            const kf::TransferTable transfer{out.spm, kFrequencies, kDirections, n, 1};
            const kf::TransferTable components{cmp, kFrequencies, kDirections, n, 1};
            kf::KBSTOM(context, call, transfer, components);
            EXPECT_EQ(call.status, 0) << et::Messages::Text();
            std::copy(call.principal_directions.begin(), call.principal_directions.end(), out.directions.begin());
            out.index = call.principal_index;
            return out;
        };
        const Outcome side_by_side = run_loops(false), one_at_a_time = run_loops(true);
        ASSERT_EQ(side_by_side.spm.size(), one_at_a_time.spm.size());
        int nonzero = 0;
        for (std::size_t i = 0; i < side_by_side.spm.size(); ++i) {
            const float a = side_by_side.spm[i], b = one_at_a_time.spm[i];
            EXPECT_NEAR(a, b, 1e-6f * std::fabs(b)) << "entry " << i;
            if (b > 0.0f) ++nonzero;
        }
        EXPECT_EQ(nonzero, static_cast<int>(side_by_side.spm.size()));
        EXPECT_EQ(side_by_side.directions, one_at_a_time.directions);
        EXPECT_EQ(side_by_side.index, one_at_a_time.index);
        EXPECT_EQ(side_by_side.index, 1);
    }
}

namespace {

// The bits of a vector's words: -0 and 0 told apart.
std::array<std::uint32_t, 12> Bits(const std::array<float, 12>& v) {
    std::array<std::uint32_t, 12> b{};
    for (std::size_t k = 0; k < 12; ++k) b[k] = std::bit_cast<std::uint32_t>(v[k]);
    return b;
}

}  // namespace

// The records after an element's first are taken from their words through the gather of the
// first (its element-point words found by markers passed through the full read) and searched
// together with the rest of the element's check points. On every kind that copies element points
// (the mean of the two sides of MID-PLAN and MEMBRANE among them), with one stress concentration
// factor and a scaling, each check point's vector of every direction and frequency is the full
// read's bit for bit, and the loops with the table of result cases (which gather) fill the same
// table, principal directions and index as the loops without it (which read every record in
// full). Factors that mix the two sides are no selection: the gather is not made, and the loops
// agree all the same.
TEST_F(ElementTransferFunctions, RecordsGatheredFromTheFirstAnswerAsReadInFull) {
    struct Case {
        const char* kind;
        std::array<float, 3> scf;
        float scaling;
        bool gathered;
    };
    const Case table_of_cases[] = {
        {"STRS-PNT", {1, 1, 1}, 1.0f, true},           {"STRS-PNT", {1.5f, 1.5f, 1.5f}, 1.0f, true},
        {"STRS-PNT", {1.5f, 1.5f, 1.5f}, 0.75f, true}, {"MID-PLAN", {1.25f, 1.25f, 1.25f}, 1.0f, true},
        {"MEMBRANE", {1, 1, 1}, 2.0f, true},           {"MID-PLAN", {1.5f, 0.5f, 1.0f}, 1.0f, false},
        {"STRS-PNT", {1.5f, 1.5f, 0.5f}, 1.0f, false},
    };
    kf::ResultCaseTable cases;
    kf::ReadResultCases(records, cases);
    ASSERT_EQ(cases.cases.size(), records.size());
    for (const Case& c : table_of_cases) {
        SCOPED_TRACE(std::string(c.kind) + " scf " + std::to_string(c.scf[0]) + " " + std::to_string(c.scf[1]) +
                     " scaling " + std::to_string(c.scaling));
        int32_t face = 0, e = 0, n = 0;
        std::array<int32_t, 8> list{};
        kf::KBCPLY(c.kind, 24, face, "", e, n, list);
        ASSERT_GE(n, 1);
        const kf::CheckPointSource source = kf::CheckPointSourceOf(c.kind, 2);
        auto callOf = [&](std::size_t k, int32_t first) {
            kf::CheckPointReadCall rc;
            rc.element = 1;
            rc.internal_case = cases.cases[k].internal;
            rc.parts_minus_1 = 1;
            rc.first_case = first;
            rc.kind = c.kind;
            rc.scf = c.scf;
            rc.factor = c.scaling;
            return rc;
        };
        // The gather of the first record, and every record's vectors through it.
        kf::CheckPointRead first;
        const kf::CheckPointReadCall rc0 = callOf(0, 1);
        int32_t f0 = face;
        ASSERT_EQ(kf::ReadCheckPointStresses(first, rc0, f0), 0) << et::Messages::Text();
        kf::StepStressGather gather;
        kf::PrepareStepStressGather(first, rc0, gather);
        EXPECT_EQ(gather.ready, c.gathered);
        if (gather.ready) {
            for (std::size_t k = 0; k < cases.cases.size(); ++k) {
                SCOPED_TRACE("record " + std::to_string(k));
                const kf::CheckPointReadCall rc = callOf(k, 1);
                kf::CheckPointRead full, raw;
                int32_t fk = face;
                ASSERT_EQ(kf::ReadCheckPointStresses(full, rc, fk), 0) << et::Messages::Text();
                ASSERT_EQ(kf::ReadStressRecord(raw, rc), 0);
                ASSERT_TRUE(kf::GatheredRecordSound(gather, raw.record, raw.words));
                for (int32_t q = 1; q <= n; ++q) {
                    int32_t point = list[static_cast<std::size_t>(q - 1)];
                    const kf::CheckPointPlace place = kf::CheckPointPlaceOf(source, e, q, point, 1, full.points.size());
                    kf::GatheredPick pick;
                    ASSERT_TRUE(kf::GatheredPickOf(gather, place, pick, 12)) << "check point " << q;
                    std::array<float, 12> gathered{}, read_whole{};
                    kf::GatheredComplexVector(pick, raw.record.data(), c.scaling, gathered);
                    kf::CheckPointVector(full, false, source, e, q, point, 1, read_whole);
                    EXPECT_EQ(Bits(gathered), Bits(read_whole)) << "check point " << q;
                    EXPECT_NE(gathered[0], 0.0f) << "check point " << q;
                }
            }
        }
        // The loops with the table (gathered) and without it (every record read in full).
        struct Outcome {
            std::vector<float> spm;
            std::array<double, 9> directions{};
            int32_t index = 0, position = 0;
        };
        auto loops = [&](const kf::ResultCaseTable* table) {
            kf::CheckLoopState loop;
            const std::vector<float> probabilities(kDirections, 0.5f);
            kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, {}};
            kf::ElementTransferCall call = ShellCall(c.kind, e, face, n, std::span<const int32_t>(list.data(), 8));
            call.scf = c.scf;
            call.scaling = c.scaling;
            Outcome out;
            out.spm.assign(static_cast<std::size_t>(kFrequencies * kDirections * n), -1.0f);
            const kf::TransferTable transfer{out.spm, kFrequencies, kDirections, n, 1};
            const kf::TransferTable components{{}, kFrequencies, kDirections, n, 0};
            kf::KBSTOM(context, call, transfer, components, table);
            EXPECT_EQ(call.status, 0) << et::Messages::Text();
            std::copy(call.principal_directions.begin(), call.principal_directions.end(), out.directions.begin());
            out.index = call.principal_index;
            out.position = loop.Position;
            return out;
        };
        const Outcome together = loops(&cases), one_by_one = loops(nullptr);
        EXPECT_EQ(together.spm, one_by_one.spm);
        EXPECT_EQ(together.directions, one_by_one.directions);
        EXPECT_EQ(together.index, one_by_one.index);
        EXPECT_EQ(together.position, one_by_one.position);
        EXPECT_TRUE(std::all_of(together.spm.begin(), together.spm.end(), [](float v) { return v > 0.0f; }));
    }
}
