// Records the message lines the engine issues, through a fake of the
// environment's message entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::testing_support {

inline std::vector<std::string>& CapturedMessages() {
    static std::vector<std::string> lines;
    return lines;
}

inline void CaptureMessageLine(int code, int /*kind*/, std::string_view text) {
    if (code == -1) CapturedMessages().emplace_back(text);
}

/// Initialises the message module and starts recording (call in SetUp).
inline void StartMessageCapture() {
    support::SupportServices services;
    services.AIMSGS = &CaptureMessageLine;
    support::InstallSupportServices(services);
    support::MSGINI(6, 5, 2);
    support::MSGCLR();
    CapturedMessages().clear();
}

/// Initialises the message module with the line-mode message window (the
/// lines go to the standard streams), for tests of program ends.
inline void StartLineModeMessages() {
    support::InstallSupportServices(support::LineModeServices());
    support::MSGINI(6, 5, 2);
    support::MSGCLR();
}

/// True when a recorded line contains the text.
inline bool MessageSeen(std::string_view text) {
    for (const auto& l : CapturedMessages())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kalbro::testing_support
