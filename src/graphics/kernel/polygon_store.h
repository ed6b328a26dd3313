// The vertex store of a polygon to be filled in software, and the fillers that read it: hatching
// with lines and filling with the pixel patterns. Vertices are in window coordinates, before the
// modelling transformation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kalbro::graphics::kernel {

inline constexpr std::int32_t kMostVertices = 10000;
inline constexpr std::int32_t kMostCrossings = 20;

struct PolygonStore {
    std::vector<float> x, y, z;
    void Clear() {
        x.clear();
        y.clear();
        z.clear();
    }
    // False when the store is full (the vertex is dropped).
    bool Add(float vx, float vy, float vz) {
        if (static_cast<std::int32_t>(x.size()) >= kMostVertices) return false;
        x.push_back(vx);
        y.push_back(vy);
        z.push_back(vz);
        return true;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(x.size()); }
};
PolygonStore& StoredPolygon();

// Fill the stored polygon: hatching (fill type 3) and pattern filling (fill type 4).
void HatchPolygon(std::int32_t fill);
void PatternPolygon(std::int32_t fill);

}  // namespace kalbro::graphics::kernel
