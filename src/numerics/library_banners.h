// Banners of the engine's two libraries, in the six-text banner form (name,
// subtitle, version, implementation update, remarks, version date
// DD-MMM-YYYY).  The application start registers VERSION_11 (the numerical
// library, "GORPAL") and VERSION_12 (the mathematical library, "MATLIB").
#pragma once

#include <span>

namespace kalbro::numerics {

inline constexpr const char* kNumericalLibraryName = "GORPAL";
inline constexpr const char* kMathematicalLibraryName = "MATLIB";
inline constexpr const char* kEngineLibraryVersion = "4.1";

void VERSION_11(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date);
void VERSION_12(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::numerics
