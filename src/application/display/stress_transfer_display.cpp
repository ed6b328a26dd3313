#include "application/display/stress_transfer_display.h"

#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::application {

void KBDIST(std::span<char> actionText, int& status, int textLength) {
    (void)actionText;
    (void)textLength;
    support::MSGPUT("Display Stress Transfer Functions:");
    support::MSGADD(1, "the command is not available in this version.");
    support::MSGUSE(2);
    status = 1;
}

}  // namespace kalbro::application
