#include "fatigue/check/run_command.h"

namespace kalbro::fatigue {

void KBRUNC(std::span<char>, int& status) { status = 1; }
bool RunNameIsSetName(std::string_view, std::string_view) { return false; }

}  // namespace kalbro::fatigue
