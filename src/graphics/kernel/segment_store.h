// The state of the picture-code store and the playback, shared by the store, the playback and
// the hit detection: the open segment's record, the target record of the requests on kept
// segments, the store transformation and each device's deferral state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "graphics/kernel/picture_code.h"

namespace kalbro::graphics::kernel {

struct StoreState {
    std::int32_t mode = 0;  // storing mode, 0 nothing stored
    std::int32_t start = 0;
    CodeAppender record;
    std::int32_t storingId = 0;
    std::int32_t pendingDraw = 0;
    std::int32_t lastLength = 0;
    std::int32_t targetBuffer = 0, targetPosition = 0;
    float sx = kUnits, sy = kUnits, ox = 0.5f, oy = 0.5f;
    std::array<std::int32_t, 4> deferral{-1, -1, -1, -1};
    std::int32_t lastSelected = 0;  // device window the walker selected last
    // Hit detection: resume after the last hit.
    bool resume = false;
    std::int32_t resumeEntry = -1;
    std::int32_t lastHitRequest = 0;
};
StoreState& Store();

// Segment filters of the walks.
enum class WalkKind { kDraw, kHit };

// Calls the action for the kept segments of the device entry (1 to 4) in priority order
// (increasing for drawing, decreasing for hit detection), filtered by device window (-1 all).
// The action returns a negative value to stop the walk; the position of the stop is kept.
using SegmentAction = std::function<std::int32_t(std::int32_t buffer, std::int32_t position)>;
void PriorityWalk(std::int32_t entry, WalkKind kind, std::int32_t window, const SegmentAction& action);

void GPCPUT();
void GPCDRW(std::int32_t id, std::int32_t mode);
void GPCWLK(std::int32_t entry, std::int32_t window);
void GPCHWK(std::int32_t entry, std::int32_t window);
std::int32_t GPCPLA(std::int32_t buffer, std::int32_t position);
// The hit search of GPCSTO's function code 5.
void HitSearch();

// Sends a request straight to the driver of the current device.
void SendToDevice(std::span<const std::int32_t> words);
void SendWord(std::int32_t word);

}  // namespace kalbro::graphics::kernel
