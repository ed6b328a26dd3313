// Screen prints of the environment tests: the table printer started with a screen device of a
// short page, the lines it shows recorded, the answers at each page end scripted (1 go on,
// 2 stop the print) and the messages issued meanwhile kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::environment::testing {

struct ScreenPrint {
    // Starts the printer and the recording; the answers are given in order, then 1 for ever.
    static void Start(std::int32_t pageLength, std::vector<int> answers = {});
    // Keeps the printer and its tables; the recording and the answers start afresh.
    static void Continue(std::vector<int> answers = {});
    // The lines shown since the start, trailing blanks removed.
    static const std::vector<std::string>& Lines();
    // How many page ends asked for an answer.
    static int Asked();
    // The message lines issued since the start.
    static const std::vector<std::string>& Messages();
};

}  // namespace kalbro::environment::testing
