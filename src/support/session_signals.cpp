/*
 * Signal handlers store into two process-wide flags, and ordinary code polls those flags at points
 * where it can stop. One installing routine serves both modes: with SA_RESTART for normal running,
 * and without it while an InterruptibleWait lives, so that a blocking read returns. Removal puts
 * back the dispositions saved by the first installation and clears both flags.
 */
#include "support/session_signals.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace kalbro::support {

namespace {

// Written by the handlers only; read between commands and at the run loops' checks.
volatile std::sig_atomic_t g_ending = 0;       // SIGTERM or SIGHUP noted
volatile std::sig_atomic_t g_interrupted = 0;  // SIGINT noted

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

struct Handlers {
    bool installed = false;
    std::array<struct sigaction, kSignals.size()> previous{};
};

Handlers& State() {
    static Handlers handlers;
    return handlers;
}

extern "C" void NoteSignal(int signal) {
    if (signal == SIGINT)
        g_interrupted = 1;
    else
        g_ending = signal;
}

void Install(int flags) {
    Handlers& h = State();
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = &NoteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = flags;
        // The earlier dispositions are saved on the first installation alone. An InterruptibleWait
        // installs again with other flags, and saving then would record NoteSignal itself as the
        // handler to restore.
        sigaction(kSignals[i], &action, h.installed ? nullptr : &h.previous[i]);
    }
    h.installed = true;
}

}  // namespace

void InstallSessionSignals() { Install(SA_RESTART); }

void RemoveSessionSignals() {
    Handlers& h = State();
    if (!h.installed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &h.previous[i], nullptr);
    h.installed = false;
    g_ending = 0;
    g_interrupted = 0;
}

int PendingSessionSignal() {
    if (g_ending != 0) return g_ending;
    return g_interrupted != 0 ? SIGINT : 0;
}

bool SessionStopRequested() { return g_ending != 0 || g_interrupted != 0; }

void ClearSessionInterrupt() { g_interrupted = 0; }

void NoteSessionSignal(int signal) { NoteSignal(signal); }

int SignalExitStatus(int signal) { return 128 + signal; }

const char* SessionSignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGINT:
            return "SIGINT";
        default:
            return "a signal";
    }
}

InterruptibleWait::InterruptibleWait() {
    // Without a prior InstallSessionSignals the wait changes nothing, so a process that did not
    // ask for these handlers keeps its own.
    if (State().installed) Install(0);
}

InterruptibleWait::~InterruptibleWait() {
    if (State().installed) Install(SA_RESTART);
}

}  // namespace kalbro::support
