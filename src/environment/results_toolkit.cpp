// The services table of the interface-file toolkit and the calls through it.
#include "environment/results_toolkit.h"

#include <array>

#include "database/settings_store.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {
// Sends calls for the interface-file toolkit through one shared table of function pointers, filled
// with the toolkit's own routines at first use. The Call functions read their entry at the moment
// of the call, so a replaced entry takes effect at once, and they answer with a failure where the
// entry is null. The remaining functions join the connected file's path from three settings and
// word the cause of a failed read from what the toolkit remembers of earlier reads.
ResultsToolkit OwnRoutines() {
    ResultsToolkit t;
    t.OPEN73 = &interface_file::OPEN73;
    t.OpenAnyKind = &interface_file::open_results_any_kind;
    t.GSEL73 = &interface_file::GSEL73;
    t.CSEL73 = &interface_file::CSEL73;
    t.GRES73 = &interface_file::GRES73;
    t.VQFHIE = &interface_file::VQFHIE;
    return t;
}
}  // namespace

// The reference is to the one static table, so an assignment through it changes the calls of the
// whole program until ResetResultsToolkit runs. No lock guards such a change.
ResultsToolkit& results_toolkit() {
    static ResultsToolkit toolkit = OwnRoutines();
    return toolkit;
}

void ResetResultsToolkit() { results_toolkit() = OwnRoutines(); }

void CallOpen(int ifile, std::string_view prefix, std::string_view name, std::string_view ext, std::string& status) {
    const ResultsToolkit& t = results_toolkit();
    // The any-kind entry wins when both are set: a fake placed in OPEN73 alone is not reached
    // until OpenAnyKind is emptied.
    if (t.OpenAnyKind != nullptr) {
        t.OpenAnyKind(ifile, prefix, name, ext, status);
    } else if (t.OPEN73 != nullptr) {
        t.OPEN73(ifile, prefix, name, ext, status);
    } else {
        status = "ERROR";
    }
}

void CallGsel(int& iunit, std::string_view ikind, int& ounit, std::string_view okind, int iprint, int& istat) {
    if (results_toolkit().GSEL73 == nullptr) {
        istat = 1;
        return;
    }
    results_toolkit().GSEL73(iunit, ikind, ounit, okind, iprint, istat);
}

void CallCsel(int& iref, int& istat) {
    if (results_toolkit().CSEL73 == nullptr) {
        istat = 1;
        return;
    }
    results_toolkit().CSEL73(iref, istat);
}

void CallGres(std::string_view name, int& words, std::span<const int> keys, int nkeys, std::span<float> buffer,
              int maxWords, int& istat) {
    if (results_toolkit().GRES73 == nullptr) {
        // Zeroed along with the failure status, so that a caller does not take a count left from
        // an earlier read for data.
        words = 0;
        istat = 1;
        return;
    }
    results_toolkit().GRES73(name, words, keys, nkeys, buffer, maxWords, istat);
}

void CallVqfhie(int iref, int parent, int mode, std::span<int> route, int& count, int& istat) {
    if (results_toolkit().VQFHIE == nullptr) {
        count = 0;
        istat = 1;
        return;
    }
    results_toolkit().VQFHIE(iref, parent, mode, route, count, istat);
}

std::string ConnectedResultsPath() {
    std::array<char, 72> prefix{}, name{}, ext{};
    database::DAGETC("FIL RIF PRFX", prefix);
    database::DAGETC("FIL RIF NAME", name);
    database::DAGETC("FIL RIF EXT ", ext);
    auto text = [](const std::array<char, 72>& t) {
        // Each part is trimmed before the join, otherwise the padding of the prefix would stand in
        // the middle of the path.
        return std::string(support::TrimBlank(std::string_view(t.data(), t.size())));
    };
    return text(prefix) + text(name) + text(ext);
}

void ReportResultsFileCause(std::string_view called, int status) {
    const bool read =
        (called.size() > 2 && called.substr(called.size() - 2) == "73") || called == "VQFHIE" || called == "GESLST";
    // A failure status of the toolkit itself (-7301 ... -7399), or any status once a read went
    // past the end of a file; the callers' own checks (-1) have their messages.
    const bool toolkitFailure = status <= -7301 && status >= -7399;
    // "GRES73" with -7305 is reported; with -1 it is reported only after a read past the end.
    if (!read || (!toolkitFailure && !interface_file::read_past_end_met())) return;
    const std::string file = ConnectedResultsPath();
    // The file's name comes last in the message's text, so no fill-in follows it.
    support::MSGPUT("The results file");
    // With all three settings blank the path is empty, and the word "connected" completes the
    // phrase.
    support::MSGADD(1, file.empty() ? std::string("connected") : file);
    support::MSGADD(1, interface_file::read_failure_cause(file, status));
    support::MSGUSE(3);
}

void ForgetResultsFileCause() { interface_file::forget_read_failure(); }

}  // namespace kalbro::environment
