#include "support/memory/typed_vectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// This program asks for allocations that cannot be satisfied. Under
// AddressSanitizer such a request aborts the program unless the allocator
// may return null; with this option the request fails as it does without the
// sanitizer (operator new throws std::bad_alloc), so the vectors' own
// failure path is what runs. The sanitizer reads this function at start-up;
// without the sanitizer nothing calls it.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace kalbro::support {
namespace {

// An element count that no allocator can satisfy (but whose byte size still
// fits the address type, so it really reaches the allocator).
constexpr std::int64_t kHugeCount = std::int64_t{1} << 58;

std::string Element(const CharacterVectorView& view, std::int64_t i) {
    const std::span<char> e = view(i);
    return std::string(e.data(), e.size());
}

void FillName(const CharacterVectorView& view, std::int64_t i) {
    const std::string text = "N" + std::to_string(i) + std::string(8, ' ');
    std::memcpy(view(i).data(), text.data(), static_cast<std::size_t>(view.element_length));
}

TEST(NameVector, CountAlongGrowthSequenceKeepsContents) {
    VCNFRE();
    EXPECT_EQ(VCNCNT(), 0);
    std::int64_t status = 77;
    VCNADD(10, status);
    EXPECT_EQ(status, -3);  // never set up
    VCNDBL(status);
    EXPECT_EQ(status, -3);

    status = 77;
    VCNINI(8, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VCNCNT(), 1024);
    CharacterVectorView& view = NameVectorView();
    ASSERT_TRUE(view.associated());
    EXPECT_EQ(view.element_length, 8);
    for (std::int64_t i = 1; i <= 1024; ++i) FillName(view, i);

    // A second VCNINI changes nothing and leaves the status alone.
    const char* before = view.data;
    status = 55;
    VCNINI(16, status);
    EXPECT_EQ(status, 55);
    EXPECT_EQ(VCNCNT(), 1024);
    EXPECT_EQ(view.data, before);

    VCNADD(1025, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VCNCNT(), 2048);
    EXPECT_EQ(Element(view, 1), "N1      ");
    EXPECT_EQ(Element(view, 1024), "N1024   ");

    VCNADD(5000, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VCNCNT(), 8192);
    for (std::int64_t i = 1; i <= 1024; ++i) {
        std::string expected = "N" + std::to_string(i);
        expected.resize(8, ' ');
        ASSERT_EQ(Element(view, i), expected) << i;
    }
    VCNFRE();
    EXPECT_EQ(VCNCNT(), 0);
    EXPECT_FALSE(NameVectorView().associated());
}

TEST(NameVector, GrowEntries) {
    VCNFRE();
    std::int64_t status = 9;
    VCNGRW(4, 3, status);  // never set up: INIT with 3
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VCNCNT(), 3);
    VCNGRW(4, 3, status);  // set up: doubles
    EXPECT_EQ(VCNCNT(), 6);
    VCNDBL(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(VCNCNT(), 12);
    VCNFRE();
    VCNIGR(4, status);
    EXPECT_EQ(VCNCNT(), 1024);
    VCNFRE();
}

TEST(NumberVector, GrowAndReserve) {
    VECTOR064INTEGER vector;
    VectorView<std::int64_t> view;
    std::int64_t status = 9;

    // Nothing allocated: GROW -2, RESERVE -1.
    vector.GROW(view, status);
    EXPECT_EQ(status, -2);
    vector.RESERVE(view, 5, status);
    EXPECT_EQ(status, -1);

    vector.INIT(view, 0, status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(view.associated());
    EXPECT_EQ(view.extent, 0);
    vector.GROW(view, status);
    EXPECT_EQ(status, -2);  // size 0 cannot double

    vector.INIT(view, -5, status);  // a negative size counts as 0
    EXPECT_EQ(view.extent, 0);

    vector.INIT(view, 3, status);
    for (std::int64_t i = 1; i <= 3; ++i) view(i) = 10 * i;
    vector.GROW(view, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(view.extent, 6);
    EXPECT_EQ(view(1), 10);
    EXPECT_EQ(view(3), 30);

    // RESERVE never shrinks, and keeps the buffer when there is room.
    const std::int64_t* before = view.data;
    vector.RESERVE(view, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(view.data, before);
    vector.RESERVE(view, 2, status);
    EXPECT_EQ(view.extent, 6);
    EXPECT_EQ(view.data, before);

    vector.RESERVE(view, 100, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(view.extent, 100);
    EXPECT_EQ(view(2), 20);
    EXPECT_TRUE(vector.a.allocated() != vector.b.allocated());

    // Both buffers allocated is not a sound state: GROW -2, RESERVE -1.
    VECTOR064REAL broken;
    VectorView<double> broken_view;
    broken.INIT(broken_view, 2, status);
    broken.b.storage.reset(static_cast<double*>(std::malloc(2 * sizeof(double))));
    broken.b.extent = 2;
    broken.GROW(broken_view, status);
    EXPECT_EQ(status, -2);
    broken.RESERVE(broken_view, 10, status);
    EXPECT_EQ(status, -1);

    vector.FREE();
    EXPECT_FALSE(vector.a.allocated());
    EXPECT_FALSE(vector.b.allocated());
}

TEST(NumberVector, ReserveThatCannotBeAllocatedKeepsViewAndContents) {
    VECTOR064REAL vector;
    VectorView<double> view;
    std::int64_t status = 9;
    vector.INIT(view, 4, status);
    ASSERT_EQ(status, 0);
    for (std::int64_t i = 1; i <= 4; ++i) view(i) = 1.5 * static_cast<double>(i);
    const double* before = view.data;

    vector.RESERVE(view, kHugeCount, status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(view.data, before);
    EXPECT_EQ(view.extent, 4);
    for (std::int64_t i = 1; i <= 4; ++i) EXPECT_EQ(view(i), 1.5 * static_cast<double>(i));

    // A size whose byte count overflows fails the same way.
    vector.RESERVE(view, std::numeric_limits<std::int64_t>::max(), status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(view.data, before);
    EXPECT_EQ(view(4), 6.0);

    // A failed INIT leaves the vector empty.
    vector.INIT(view, kHugeCount, status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(vector.a.allocated());
    EXPECT_FALSE(vector.b.allocated());
}

TEST(CharacterVector, ReserveFailureAndView) {
    VECTOR064CHARACTER vector;
    CharacterVectorView view;
    std::int64_t status = 9;
    vector.INIT(view, 3, 2, status);
    std::memcpy(view(1).data(), "ABC", 3);
    std::memcpy(view(2).data(), "DEF", 3);
    vector.RESERVE(view, kHugeCount, status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(Element(view, 2), "DEF");
    vector.RESERVE(view, 5, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(view.extent, 5);
    EXPECT_EQ(Element(view, 1), "ABC");
    EXPECT_EQ(Element(view, 2), "DEF");

    CharacterVectorView other;
    status = 9;
    vector.VIEW(other, status);
    EXPECT_EQ(status, 9);  // untouched when it succeeds
    EXPECT_EQ(other.data, view.data);
    EXPECT_EQ(other.extent, 5);
    vector.FREE();
    vector.VIEW(other, status);
    EXPECT_EQ(status, -1);
    EXPECT_FALSE(other.associated());
}

TEST(WorkVectors, IntegerAndRealSizes) {
    std::int64_t status = 9;
    VCIFRE();
    VCIRSV(10, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(IntegerVectorView().extent, 10);
    IntegerVectorView()(10) = 99;
    VCIDEF(status);
    EXPECT_EQ(IntegerVectorView().extent, 2'000'000);
    EXPECT_EQ(IntegerVectorView()(10), 99);
    VCIRSV(5, status);  // never shrinks
    EXPECT_EQ(IntegerVectorView().extent, 2'000'000);
    VCIFRE();
    EXPECT_FALSE(IntegerVectorView().associated());

    VCRMEM(1'000'000'000, 1, 2);
    EXPECT_EQ(RealVectorMemoryLimit(), 62'500'000);
    VCRMEM(1001, 0, 0);
    EXPECT_EQ(RealVectorMemoryLimit(), 62);  // 1001 / 8 = 125, / 2 = 62

    VCRFRE();
    VCRRSV(10, status);  // raised to at least 20,000,000 reals
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RealVectorView().extent, 20'000'000);
    VCRFRE();
    VCRMEM(std::int64_t{16} * 22'000'000, 0, 0);  // D = 22,000,000
    VCRDEF(status);                               // 20,000,000 whatever D is
    EXPECT_EQ(RealVectorView().extent, 20'000'000);
    RealVectorView()(20'000'000) = 2.5;
    VCRRSV(40'000'000, status);  // limited by D
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RealVectorView().extent, 22'000'000);
    EXPECT_EQ(RealVectorView()(20'000'000), 2.5);
    VCRFRE();
    EXPECT_FALSE(RealVectorView().associated());
}

}  // namespace
}  // namespace kalbro::support
