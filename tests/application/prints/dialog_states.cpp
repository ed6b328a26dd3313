/*
 * Sets up and observes the print dialogs without the program: one function fills the shared run
 * state and a record's fields and stores them through KBRUNR, the other reads the exchange buffer
 * back as a list that tests can compare.
 */
#include "application/prints/dialog_states.h"

#include <algorithm>

#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application::program_test {

std::int32_t PutRunRecord(const std::string& name, const char* check, const char* kind, float life, bool saved) {
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = check;
    rs.WnlSectorOption = 1;
    if (saved) rs.SaveResultsFlag = true;
    fatigue::RunRecordFields run;
    run.name = name;
    run.type = "FATIGUE";
    run.code = "SPECTRAL";
    run.checkPosition = support::PadBlank(kind, 15);
    run.designLife = life;
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    return st;
}

std::vector<std::string> DialogStates(const char* key) {
    // Ten fields of 18 characters in one string: state i starts at i * 18, so the third is at 36.
    std::string texts(18 * 10, ' ');
    int n = 0, st = 0;
    ui::XSGTVC(key, texts, 18, 10, n, st);
    std::vector<std::string> states;
    // A failed read gives an empty list.
    for (int i = 0; st == 0 && i < n; ++i)
        states.emplace_back(support::TrimBlank(texts.substr(static_cast<std::size_t>(i) * 18, 18)));
    std::sort(states.begin(), states.end());
    return states;
}

}  // namespace kalbro::application::program_test
