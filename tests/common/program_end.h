// Runs a statement that is expected to end the program in a child process,
// and hands back what it wrote to standard output (and, when asked, to
// standard error) and its exit status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace kalbro::testing_support {

struct ProgramEnd {
    std::string stdout_text;
    int exit_code = -1;  // -1 when the child did not exit normally
    bool returned = false;
};

inline ProgramEnd RunToProgramEnd(const std::function<void()>& statement, bool merge_stderr = false) {
    ProgramEnd result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        if (merge_stderr) dup2(fds[1], 2);
        close(fds[1]);
        statement();
        std::fflush(stdout);
        _exit(99);  // the statement returned
    }
    close(fds[1]);
    char buf[4096];
    ssize_t got;
    while ((got = read(fds[0], buf, sizeof buf)) > 0) result.stdout_text.append(buf, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
        result.returned = result.exit_code == 99;
    }
    return result;
}

}  // namespace kalbro::testing_support
