// The *GLVIEWSCALAR block of the current result and the closing *GLVIEWGEOMETRY block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::application {

// What the %NAME text of a view is made of.
struct VtfNameParts {
    std::int32_t code = 1;
    bool perElement = true;  // else per element node
    bool longTerm = false;
    bool partDamage = false;
    bool perDirection = false;  // of a part damage; else per sea state
    bool shells = false;        // the run has shell elements
    std::string_view kind;      // check-point kind
    std::int32_t side = 2;      // 2 bottom (or single), 3 top
    std::string_view runName;
    std::int32_t elementBlock = 1;
    std::string_view component = "Sp1";
    bool globalSystem = false;
    bool probabilityInput = false;
    float probabilityExponent = 0.0f;
    float returnPeriod = 0.0f;
    bool weibullFit = true;
    std::string_view waveDirectionText;
    float directionAngle = 0.0f;
    std::int32_t directionNumber = 1;
    std::int32_t seaState = 1;
    float frequency = 0.0f;
};
// The %NAME text of a view, without quotes.
std::string VtfViewName(const VtfNameParts& parts);
// The %NAME text of the current result's view of side 2 or 3, without quotes.
std::string VtfScalarName(std::int32_t side = 2);
// The %DESCRIPTION text of the current result.
std::string_view VtfScalarDescription();
// The view of side 2 (bottom or single) or 3 (top) and, after the last side, the geometry
// block. Status 0, or 1 after a failed write.
void KBVTFG(std::int32_t side, bool last, std::int32_t& status);

}  // namespace kalbro::application
