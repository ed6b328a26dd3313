// Shows the pending message as complete lines: a last line without its line end gets one, so
// that messages on the standard streams never run into the next output.
#pragma once

#include "ui/messages/messages.h"

namespace kalbro::ui {

inline int KxMsgShowLines(int code) {
    auto& pieces = Messages().pieces;
    if (!pieces.empty() && !pieces.back().empty() && pieces.back().back() != '\n') pieces.back() += '\n';
    return KxMsgShow(code, Messages().box);
}

}  // namespace kalbro::ui
