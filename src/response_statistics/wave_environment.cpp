/*
 * Hands out one zero-initialised direction block, allocated on the heap at the first call and
 * shared afterwards.
 */
#include "response_statistics/wave_environment.h"

#include <memory>

namespace kalbro::response_statistics {

DirectionEnvironment& TheDirectionEnvironment() {
    static const std::unique_ptr<DirectionEnvironment> block = std::make_unique<DirectionEnvironment>();
    return *block;
}

}  // namespace kalbro::response_statistics
