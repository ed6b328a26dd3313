// The pairing of the corner weights of a located point with the corner stress points of the
// extrapolation: the interpolation multiplies weight c with corner c of the grid's corner list.
// For every kind the natural corner that carries weight 1 must be the grid corner listed at the
// same place; the triangular kinds and the tetrahedra take grid (1, 1) as the L1 corner,
// (NOI, 1) as L2 and (NOI/2 + 1, NOJ) as L3, the first layer of a prism as zeta = -1.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/shapes/solid_inverse_mapping.h"
#include "fatigue/geometry/stresses/stress_extrapolation.h"

namespace kf = kalbro::fatigue;

namespace {

struct Case {
    int32_t type;
    int32_t noi, noj, nok;
    // Natural coordinates of the corners in the order of the corner weights (the located
    // point's layout: (xi, eta, zeta, -), (L1, L2, zeta, L3), (L1, L2, L3, L4)).
    std::vector<std::array<double, 4>> natural;
    // Grid positions (I, J, K) of the corners in the order of the corner list.
    std::vector<std::array<int32_t, 3>> grid;
};

TEST(CornerOrder, WeightOneFallsOnTheCornerOfTheSamePlace) {
    const std::vector<Case> cases = {
        {24,
         3,
         3,
         2,
         {{-1, -1, -1, 0},
          {1, -1, -1, 0},
          {-1, 1, -1, 0},
          {1, 1, -1, 0},
          {-1, -1, 1, 0},
          {1, -1, 1, 0},
          {-1, 1, 1, 0},
          {1, 1, 1, 0}},
         {{1, 1, 1}, {3, 1, 1}, {1, 3, 1}, {3, 3, 1}, {1, 1, 2}, {3, 1, 2}, {1, 3, 2}, {3, 3, 2}}},
        {20,
         3,
         3,
         3,
         {{-1, -1, -1, 0},
          {1, -1, -1, 0},
          {-1, 1, -1, 0},
          {1, 1, -1, 0},
          {-1, -1, 1, 0},
          {1, -1, 1, 0},
          {-1, 1, 1, 0},
          {1, 1, 1, 0}},
         {{1, 1, 1}, {3, 1, 1}, {1, 3, 1}, {3, 3, 1}, {1, 1, 3}, {3, 1, 3}, {1, 3, 3}, {3, 3, 3}}},
        {25,
         3,
         3,
         2,
         {{1, 0, -1, 0}, {0, 1, -1, 0}, {0, 0, -1, 1}, {1, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}},
         {{1, 1, 1}, {3, 1, 1}, {2, 3, 1}, {1, 1, 2}, {3, 1, 2}, {2, 3, 2}}},
        {30,
         3,
         3,
         3,
         {{1, 0, -1, 0}, {0, 1, -1, 0}, {0, 0, -1, 1}, {1, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}},
         {{1, 1, 1}, {3, 1, 1}, {2, 3, 1}, {1, 1, 3}, {3, 1, 3}, {2, 3, 3}}},
        {31,
         3,
         3,
         3,
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
         {{1, 1, 1}, {3, 1, 1}, {2, 3, 1}, {2, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        const int32_t size = c.noi * c.noj * c.nok;
        std::vector<int32_t> grid(static_cast<std::size_t>(size));
        for (int32_t g = 0; g < size; ++g) grid[static_cast<std::size_t>(g)] = g + 1;
        std::array<int32_t, 8> corners{};
        int32_t count = 0;
        kf::KBGPNO(c.type, grid, c.noi, c.noj, c.nok, corners, count);
        ASSERT_EQ(count, static_cast<int32_t>(c.grid.size()));
        for (std::size_t q = 0; q < c.grid.size(); ++q) {
            const auto& g = c.grid[q];
            EXPECT_EQ(corners[q], g[0] + c.noi * ((g[1] - 1) + c.noj * (g[2] - 1))) << "corner " << q;
        }
        // The weights of each natural corner, applied through the interpolation to corner values
        // that hold their own place number: the result is the place of that corner.
        ASSERT_EQ(c.natural.size(), c.grid.size());
        std::vector<float> element_points(static_cast<std::size_t>(size), 0.0f);
        for (std::size_t q = 0; q < c.grid.size(); ++q)
            element_points[static_cast<std::size_t>(corners[q] - 1)] = static_cast<float>(q + 1);
        for (std::size_t q = 0; q < c.natural.size(); ++q) {
            std::array<double, 8> w{};
            kf::KBCWGT(c.type, c.natural[q], w);
            EXPECT_EQ(w[q], 1.0) << "weight " << q;
            std::array<float, 1> at{};
            ASSERT_EQ(kf::KBHINT(1, count, std::span<const int32_t>(corners.data(), 8), element_points, w, at), 0);
            EXPECT_EQ(at[0], static_cast<float>(q + 1)) << "corner " << q;
        }
    }
}

}  // namespace
