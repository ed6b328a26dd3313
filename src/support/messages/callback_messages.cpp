// The standard callback messages.
#include "support/messages/callback_messages.h"

#include <string>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::support {

namespace {}  // namespace

void KBCBMS(const std::int32_t& code, std::string_view action, std::string_view routine) {
    switch (code) {
        case 1:
            support::MSGPUT("WARNING - This functionality is not implemented");
            support::MSGADD(1, std::string("ACTION=") + std::string(TrimBlank(action)));
            support::MSGUSE(2);
            break;
        case 2:
            support::MSGPUT("WARNING - The database containing the VQN file");
            support::MSGADD(1, "data has not been opened. Use commands FILE ");
            support::MSGADD(1, "OPEN and FILE TRANSFER to read .VQN file.");
            support::MSGUSE(2);
            break;
        case 3:
            support::MSGPUT(std::string("Callback to S/R ") + std::string(TrimBlank(routine)) +
                            " is illegal. Action code:");
            support::MSGPUT(TrimBlank(action));
            support::MSGUSE(5);
            break;
        default:
            break;
    }
}

}  // namespace kalbro::support
