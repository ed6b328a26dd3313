/*
 * Supplies the fixed texts of the two library banners and hands them, with the caller's six output
 * spans, to the shared BannerFill.
 */
#include "numerics/library_banners.h"

#include "support/messages/module_banners.h"

namespace kalbro::numerics {

void VERSION_11(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date) {
    // __DATE__ is the day this source was compiled, so the banner date changes only when this file
    // is compiled again.
    support::BannerFill(kNumericalLibraryName, "Special functions, quadrature rules and machine constants",
                        kEngineLibraryVersion, __DATE__, name, subtitle, version, update, remarks, date);
}

void VERSION_12(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date) {
    support::BannerFill(kMathematicalLibraryName, "Matrix, vector and sorting routines", kEngineLibraryVersion,
                        __DATE__, name, subtitle, version, update, remarks, date);
}

}  // namespace kalbro::numerics
