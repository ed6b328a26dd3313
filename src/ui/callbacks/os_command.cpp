// Operating-system commands of the "!" line-mode command and the application's system-command
// entry. The command text goes to /bin/sh -c as one argument: no fixed-size command line, no
// cut, and no text of ours is mixed into it.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/callbacks/callback_registry.h"

extern char** environ;

namespace kalbro::ui {

namespace {

void WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace

void KxOsCommand(const char* command, int noWait) {
    if (command == nullptr) return;
    std::string text(command);
    std::vector<char> shell = {'s', 'h', '\0'};
    std::vector<char> option = {'-', 'c', '\0'};
    std::vector<char> body(text.begin(), text.end());
    body.push_back('\0');
    char* argv[] = {shell.data(), option.data(), body.data(), nullptr};

    // Output written so far must come before the command's own output.
    std::fflush(stdout);
    std::fflush(stderr);

    if (noWait == 0) {
        pid_t pid = 0;
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return;
        WaitFor(pid);
        return;
    }
    // Not waited for: an intermediate child starts the command and ends at once, so the command
    // is adopted by the system and never stays behind as a zombie of this program.
    pid_t middle = fork();
    if (middle < 0) return;
    if (middle == 0) {
        pid_t pid = 0;
        int rc = posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ);
        _exit(rc == 0 ? 0 : 127);
    }
    WaitFor(middle);
}

}  // namespace kalbro::ui
