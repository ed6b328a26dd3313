// Services that the element-geometry routines reach in higher folders (the results
// transfer, the member tables, the graphics): one table that start-up fills and tests fake.
// A call through an empty entry is a programming error that ends the program through the
// system-error stop (GeometryServiceMissing).  Settings are read from the settings store.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

struct GeometryServices {
    // Superelement transformation of the results file and its inverse (4 x 4, column-major,
    // double); the identity when the file has none.  Returns a status.
    int32_t (*KBCTRD)(std::span<double, 16> matrix, std::span<double, 16> inverse) = nullptr;
    // Status report of a failed results-file read: called routine, calling routine, text.
    void (*KBSTMS)(std::string_view called, std::string_view caller, std::string_view text, int32_t status) = nullptr;
    // Segment numbers of relative positions along a member; returns the number of segments.
    int32_t (*GNMSEG)(int32_t member_record, int32_t n, std::span<const float> positions,
                      std::span<int32_t> segments) = nullptr;
    // Graphics: 3-D line (code 0 moves), colour index, marker, colour of an object.
    void (*LINE3)(float x, float y, float z, int32_t code) = nullptr;
    void (*COTIND)(int32_t colour) = nullptr;
    void (*MARKER)(int32_t type) = nullptr;
    int32_t (*DWWGCO)(int32_t object, int32_t colour_entry) = nullptr;
};

/// The installed table.
const GeometryServices& Services();
/// Installs a table (start-up, tests); entries left null stay empty.
void InstallGeometryServices(const GeometryServices& services);
/// Ends the program through the system-error stop: an empty entry was called.
[[noreturn]] void GeometryServiceMissing(std::string_view entry);

/// The application-state words this folder owns: the third and fourth value of the results
/// file's UNITS record, both -1 when the file has none.
struct ApplicationUnits {
    float third = -1.0f;
    float fourth = -1.0f;
};
ApplicationUnits& ApplicationUnitsState();

}  // namespace kalbro::fatigue
