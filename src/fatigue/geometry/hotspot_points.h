// The hotspot records of the model behind the hotspot stresses: the extrapolation from the t/2
// and 3t/2 read-out points to the hotspot with the coordinates of the record, the natural
// coordinates that the stress array of a hotspot point needs, and the interpolation of the
// corner stresses of an element to a hotspot point located in it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Hotspot extrapolation with the record's coordinates (HOT.COH, COI, COJ): n values at H
/// from the values at I and J.  A missing record leaves the result at the values at I.
void KBHSEX(int32_t hotspot_record, int32_t n, std::span<const float> at_i, std::span<const float> at_j,
            std::span<float> at_h);

/// The coordinates of a hotspot record's three points (H, I, J), read once for a series of
/// extrapolations of the same hotspot (the steps of a time series): `found` is false when the
/// record is not a hotspot record.
struct HotspotReadOutPoints {
    bool found = false;
    std::array<double, 3> h{}, i{}, j{};
};
HotspotReadOutPoints HotspotReadOutPointsOf(int32_t hotspot_record);
/// KBHSEX with the points read: the same values without reading the record.
void HotspotSeriesExtrapolation(const HotspotReadOutPoints& points, int32_t n, std::span<const float> at_i,
                                std::span<const float> at_j, std::span<float> at_h);

/// The same for the six complex components of one frequency (twelve values); status 0, or
/// -1 when the record is not a hotspot record (the values at I are then the result).
void KBHCOO(int32_t hotspot_record, std::span<const float, 12> at_i, std::span<const float, 12> at_j,
            std::span<float, 12> at_h, int32_t& status);

/// The natural coordinates of the hotspot point chosen by the selector (1 H: HOT.XIH, 2 the
/// t/2 point: XII, 3 the 3t/2 point: XIJ); their third value is the thickness coordinate the
/// stress array of the kind HOTSPOTS uses.  Status 0, -1 for another selector or record.
int32_t HotspotNaturalCoordinates(int32_t hotspot_record, int32_t selector, std::span<double, 4> natural);

/// Stresses at the hotspot point of the selector from the corner stresses of the element it
/// lies in.  At the first result case and frequency (both flags 1) the point is located in
/// the element with the record's coordinates and surface number (which goes to `surface`)
/// and the corner weights are kept; every call interpolates with the kept weights.  The
/// user's "COORD REF SYSTEM" is set to the hotspot's system only for the location and is
/// restored afterwards, also when the location fails.  Status 0; -1 a bad element record,
/// another element or a missing corner point; -2 no hotspots in the model (the buffer holds
/// the message for the caller); -3 the point is outside the element.
void KBEXHO(int32_t first_case, int32_t first_frequency, int32_t hotspot_record, int32_t selector,
            int32_t internal_element, int32_t words_per_point, int32_t parts_minus_1, int32_t corner_count,
            std::span<const int32_t> corners, std::span<const float> element_points, std::span<float> at_point,
            int32_t& surface, int32_t& status);

/// Drops the kept corner weights (with the other caches of the element geometry).
void HotspotPointCacheReset();

}  // namespace kalbro::fatigue
