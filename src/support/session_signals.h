// The signals of a line-mode session: SIGTERM and SIGHUP (a batch system's time limit, a closed
// terminal) end the session as EXIT would, SIGINT (Ctrl-C) interrupts the command that runs.
//
// The handlers only note the signal (async-signal-safe). The command loop and the run loops look
// at the note at their safe points: between commands and lines, and once per checked object of a
// run, which then stops and is taken back as a failed run is. A read of the command prompt is
// the one wait a signal ends at once (InterruptibleWait).
#pragma once

namespace kalbro::support {

// Installs the handlers of SIGTERM, SIGHUP and SIGINT (other system calls are restarted).
void InstallSessionSignals();
// Puts the handlers back as they were before InstallSessionSignals (tests).
void RemoveSessionSignals();

// The signal noted and not yet dealt with: SIGTERM or SIGHUP before SIGINT; 0 when none.
int PendingSessionSignal();
// Whether a command that runs should stop at its next safe point: any signal is noted.
bool SessionStopRequested();
// Forgets a noted SIGINT, once the interrupted command has been taken back.
void ClearSessionInterrupt();
// Notes a signal as the handlers do (tests).
void NoteSessionSignal(int signal);

// The exit status of a session ended by the signal: 128 + its number (143, 129, 130).
int SignalExitStatus(int signal);
// "SIGTERM", "SIGHUP", "SIGINT" (else "a signal").
const char* SessionSignalName(int signal);

// While it lives, a signal ends a blocking read at once (the read fails with EINTR) instead of
// letting it go on; for the read of the command prompt, whose caller then deals with the signal.
class InterruptibleWait {
public:
    InterruptibleWait();
    ~InterruptibleWait();
    InterruptibleWait(const InterruptibleWait&) = delete;
    InterruptibleWait& operator=(const InterruptibleWait&) = delete;
};

}  // namespace kalbro::support
