/*
 * Records what the table printer shows and says by placing three local functions in the support
 * service table, and feeds it scripted answers at the page ends. The recordings, the answers and
 * the call count are function-local statics, so the whole program shares one print session. Start
 * has to run before Continue, because only Start installs the services and sets up the printer.
 */
#include "print_capture.h"

#include <string_view>

#include "support/messages/print_unit.h"
#include "support/messages/support_services.h"
#include "support/tables/table_printer.h"

namespace kalbro::environment::testing {

namespace {

std::vector<std::string>& Shown() {
    static std::vector<std::string> lines;
    return lines;
}
std::vector<int>& Answers() {
    static std::vector<int> answers;
    return answers;
}
int& AskedCount() {
    static int asked = 0;
    return asked;
}

void Show(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    Shown().emplace_back(text.substr(0, n));
}

std::vector<std::string>& Said() {
    static std::vector<std::string> lines;
    return lines;
}

void Say(int, int, std::string_view text) {
    // The first character is dropped, so " NOTE" is kept as "NOTE"; a text of one character or
    // none becomes an empty line.
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    Said().push_back(line);
}

int PageEnd() {
    // The count also serves as the index of the next answer: answers {1, 2} give 1, 2, then 1 at
    // each later call.
    const int call = AskedCount()++;
    return call < static_cast<int>(Answers().size()) ? Answers()[static_cast<std::size_t>(call)] : 1;
}

}  // namespace

void ScreenPrint::Start(std::int32_t pageLength, std::vector<int> answers) {
    Shown().clear();
    Answers() = std::move(answers);
    AskedCount() = 0;
    support::SupportServices services = support::LineModeServices();
    Said().clear();
    services.AIMSGS = &Say;
    services.AIPRLN = &Show;
    services.KxPrintView = &PageEnd;
    // Installed before the printer is set up, so that lines and messages of the set-up calls reach
    // the recorders too.
    support::InstallSupportServices(services);
    std::int32_t st = 0, device = 0;
    support::PSSETU();
    support::PTINIT(9, st);
    support::PTPRID("KALBRO", "KALBRO", "Spectral fatigue postprocessor", "4.1-02", "", "", "31-DEC-2026", 0, {}, st);
    support::PTDDEV("SCREEN", 6, 1, device, st);
    support::PTADEV("SCREEN", device, st);
    support::PTSDEV(device, pageLength, 80, st);
}

void ScreenPrint::Continue(std::vector<int> answers) {
    Shown().clear();
    Said().clear();
    Answers() = std::move(answers);
    AskedCount() = 0;
}

const std::vector<std::string>& ScreenPrint::Lines() { return Shown(); }
int ScreenPrint::Asked() { return AskedCount(); }
const std::vector<std::string>& ScreenPrint::Messages() { return Said(); }

}  // namespace kalbro::environment::testing
