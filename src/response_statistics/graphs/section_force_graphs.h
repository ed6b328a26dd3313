// Sectional force diagrams: one load component of a body along its sections (objects named
// "SECL", the section and the component), as long-term values at a probability level or as
// transfer-function amplitudes at given frequencies.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::response_statistics {

// The name of the object of a section and a component: "SECL123" for section 12, component 3.
std::string SectionObjectName(std::int32_t section, std::int32_t component);

void DISLTS(std::span<const std::string> bodies, std::int32_t component, float probability,
            std::span<const float> directions, std::int32_t lowest, std::int32_t highest, std::span<const float> froude,
            std::int32_t& status);
void DISSFD(std::span<const std::string> bodies, std::span<const float> frequencies, std::int32_t component,
            float direction, std::int32_t lowest, std::int32_t highest, std::span<const float> froude,
            std::int32_t& status);

}  // namespace kalbro::response_statistics
