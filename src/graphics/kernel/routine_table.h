// The table of routine numbers with their names, right-justified in six characters, that the long
// error report names routines by: kernel 1-324, device windows 400-412, diagram level 600-699,
// surface level 700-790.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::kernel {

struct RoutineName {
    std::int16_t number;
    std::string_view name;
};

std::span<const RoutineName> RoutineTable();
// The six-character name of a routine number, empty when the number has no routine.
std::string_view NameOfRoutine(std::int32_t number);

}  // namespace kalbro::graphics::kernel
