// System errors, the screen-height and the identification queries.
#include "support/messages/system_error.h"

#include <algorithm>
#include <string>

#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/support_services.h"
#include "support/messages/walkback.h"

namespace kalbro::support {

void MSGSYS(std::string_view name) {
    const MessageBuffer& b = MessageBufferState();
    const std::string stars(static_cast<std::size_t>(std::max(b.nstars, 0)), '*');
    std::string line = stars + " SYSTEM ERROR IN ROUTINE: " + std::string(name) + " " + stars;
    if (line.size() > 100) line.resize(100);
    line.resize(100, ' ');
    AIMSGS(-1, -1, line);
    const std::string indent(static_cast<std::size_t>(std::max(b.nstars, 0)) + 1, ' ');
    for (int i = 1; i <= b.lineCount; ++i) {
        std::string_view text = MSGLINE(i);
        if (text.empty()) text = " ";
        AIMSGS(-1, -1, indent + std::string(text));
    }
    AIMSGS(-1, -1, " ");
    AIMSGS(102, -1, " ");
    MSGCLR();
    WINDUP();
    WALK();
    UTABRT(1);
}

void UTSCRH(int& lines) { lines = 0; }

void UTIDNT(std::string_view, std::string_view, std::string_view, std::string_view) {}

void UTIDNT(std::span<char> userName, int& batch) {
    UTUSER(userName);
    batch = UTBTCH();
}

}  // namespace kalbro::support
