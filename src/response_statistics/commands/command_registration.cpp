// The registration of the library's command routines and its banner with the application.
#include <cstdint>
#include <span>
#include <string_view>

#include "application/shell/registration.h"
#include "response_statistics/tables/command_frame.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Gives each command routine the signature that registration expects; the routine is a template
// argument, so every instance is a plain function. Trailing blanks are cut because the routines
// compare actions for exact equality, and a padded "Cha+Mat+Acc" would match nothing.
template <void (*Routine)(std::string_view, std::int32_t&)>
void Entry(std::span<char> text, int& status) {
    std::int32_t st = 0;
    Routine(support::TrimBlankRight(std::string_view(text.data(), text.size())), st);
    status = st;
}

}  // namespace

// Every command is bound by its name to its own instance of Entry, so a new routine needs the same
// two parameters as the others.
void RegisterLibraryCommands() {
    application::SetCommandRoutine("TVCHAF", &Entry<&TVCHAF>);
    application::SetCommandRoutine("TVCREF", &Entry<&TVCREF>);
    application::SetCommandRoutine("TVDEFF", &Entry<&TVDEFF>);
    application::SetCommandRoutine("TVDELF", &Entry<&TVDELF>);
    application::SetCommandRoutine("TVDISF", &Entry<&TVDISF>);
    application::SetCommandRoutine("TVLSTF", &Entry<&TVLSTF>);
    application::SetCommandRoutine("TVPLOT", &Entry<&TVPLOT>);
    application::SetCommandRoutine("TVREAD", &Entry<&TVREAD>);
    application::SetCommandRoutine("TVRUNF", &Entry<&TVRUNF>);
    application::SetBannerRoutine(5, &VERSION_5);
}

}  // namespace kalbro::response_statistics
