// Services that the element-geometry routines reach in higher folders (the results
// transfer, the member tables, the graphics) and settings they read: one table that
// start-up fills and tests fake.  A call through an empty entry is a system error.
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
    // The current value of an integer setting ("WELD NORMAL LINE METHOD", "EXTREME FIBRE"),
    // until the settings store is linked to this folder.
    int32_t (*IntegerSetting)(std::string_view key) = nullptr;
};

/// The installed table.
const GeometryServices& GeometryServicesTable();
/// Installs a table (start-up, tests).
void GeometryServicesInstall(const GeometryServices& services);
/// The current value of an integer setting through the table.
int32_t GeometryIntegerSetting(std::string_view key);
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
