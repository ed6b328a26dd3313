// The opening of the application's commands on the elements of the current superelement: the
// model file must be open with its superelement directory 2, and the model must hold a
// superelement. The guard makes directory 2 current and gives the caller's directory back on
// every way out.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::application {

// True when the open model file holds directory 2 (a superelement has been transferred).
bool SuperelementDirectoryOpen();

class SuperelementCommand {
public:
    // Status 0 when the command may go on with directory 2 current. Otherwise 1: without the
    // directory the standard warning that the results data has not been opened (level 2), and
    // without a superelement the warning of the superelement check.
    SuperelementCommand(std::string_view action, int& status);
    ~SuperelementCommand();
    SuperelementCommand(const SuperelementCommand&) = delete;
    SuperelementCommand& operator=(const SuperelementCommand&) = delete;
    // The caller's directory (-1 when none was changed).
    std::int32_t Remembered() const { return remembered_; }

private:
    std::int32_t remembered_ = -1;
};

}  // namespace kalbro::application
