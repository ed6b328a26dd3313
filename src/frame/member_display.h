// One member of the frame model drawn into the 3-D display being drawn: as a line between its
// (eccentric) end points with labels, as a line coloured by values along it, or as a solid of
// its sections; for a deformed display also its deflected shape. With the colour-coding settings
// and the joint marker.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::frame {

// Room of the value array of DSPMEM: the values, then the thresholds T1 and T2.
inline constexpr std::int32_t kMemberValues = 300;
inline constexpr std::int32_t kMemberValueRoom = kMemberValues + 2;

// Member record; display kind (2 solid, any other value the line display); member label
// switches (name, section names, material names); joint switches (1 joint names, 5 joint
// markers); text switches and texts (1 at the member, 2 at end 1, 3 at end 2); colour list (1
// member, 2 deformed shape, 3 end segments, 4 deformed end segments, 5 tapered pipes; missing
// entries take the first); shape result and scale result of GTCSHP; resolution of the solids;
// value mode (4 to 6 lowered by 3: low values critical), number of values, their relative
// positions and the values with T1 and T2 at places 301 and 302; axis switch and length.
// Status 0 done, -1 member record -1, -2 a joint record -1, -3 a drawing call failed, -4 the
// displacements of a load case could not be read.
struct MemberDrawing {
    std::int32_t kind = 0;
    std::array<bool, 3> memberLabels{};
    std::array<bool, 5> joints{};
    std::array<bool, 3> textSwitches{};
    std::array<std::string, 3> texts;
    std::span<const std::string> colours;
    std::array<std::int32_t, 2> shape{0, -1};
    std::array<float, 2> scale{1.0F, 0.0F};
    float resolution = 1.0F;
    std::int32_t valueMode = 0;
    std::int32_t valueCount = 0;
    std::span<const float> positions;
    std::span<const float> values;  // kMemberValueRoom values when thresholds are used
    bool axis = false;
    float axisLength = 0.0F;
};
void DSPMEM(std::int32_t member, MemberDrawing& drawing, std::int32_t& status);

// The colour-coding settings and the colour of a value. "GET" reads the settings (the values
// passed stand where a setting is missing); any other action picks the level colour of the
// value among `levels` (at most 9) and, with setLine 1, makes it the "Line" colour.
struct ColourCoding {
    bool on = false;
    std::int32_t levels = 9;
    bool values = true;
    bool legend = true;
    std::array<std::string, 9> colours;
    std::array<float, 8> limits{};
    float lineWidth = 3.0F;
};
void CCLSET(std::string_view action, float value, ColourCoding& coding, std::int32_t setLine, std::string& colour);

// A joint marker at the point (an "o" in the 3-D display being drawn).
void DSPJNT(float x, float y, float z);

}  // namespace kalbro::frame
