// The workers of the environment commands that this build does not hold yet: each says that the
// function is not implemented, with the action text, and answers 1 (the action was not done).
#include <string_view>

#include "environment/definitions/workers.h"
#include "support/callback_messages.h"

namespace kalbro::environment {

namespace {

void NotImplemented(std::span<char> action, int& status) {
    std::string_view text(action.data(), action.size());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    support::KBCBMS(1, text, "");
    status = 1;
}

}  // namespace

// The displays of the definitions.
void EFCDSW(std::span<char> action, int& status) { NotImplemented(action, status); }

}  // namespace kalbro::environment
