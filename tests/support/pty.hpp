// SPDX-License-Identifier: MIT
// Running the real suncoord executable on a pseudo-terminal: its standard
// input, output and error are the terminal, as in an interactive session.
// The terminal neither echoes the input nor turns line feeds into CR LF,
// so what is read back is exactly what the program wrote.
#ifndef SUNCOORD_TESTS_SUPPORT_PTY_HPP
#define SUNCOORD_TESTS_SUPPORT_PTY_HPP

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace suncoord_test {

struct TerminalRun {
    bool started = false;  // the pseudo-terminal and the child were made
    int status = -1;       // exit status, or -1 when killed or not ended
    std::string out;       // everything written to the terminal
    double seconds = 0.0;  // from the start of the program to its end
};

// Runs the program on a new pseudo-terminal with these arguments and with
// these NAME=VALUE settings in an environment that has no other locale
// setting. `typed` is written to the terminal as if typed: "\x04" at the
// start of a line is Ctrl-D, the end of input. With a stdout_path, standard output is
// that file instead (made anew), and only standard input and error are the terminal.
inline TerminalRun run_on_terminal(const std::string& typed, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, int seconds = 20,
                                   const std::string& stdout_path = "") {
    TerminalRun run;
    termios settings{};
    cfmakeraw(&settings);
    settings.c_iflag = ICRNL;
    settings.c_oflag = 0;                   // no CR LF for a line feed
    settings.c_lflag = ICANON | ISIG;       // lines, Ctrl-D, no echo
    settings.c_cflag = CS8 | CREAD;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VINTR] = 3;
    cfsetispeed(&settings, B38400);
    cfsetospeed(&settings, B38400);
    int master = -1;
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = forkpty(&master, nullptr, &settings, nullptr);
    if (child < 0) {
        return run;
    }
    if (child == 0) {
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE", "LC_MESSAGES"}) {
            unsetenv(name);
        }
        if (!stdout_path.empty()) {
            const int file = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file < 0 || dup2(file, STDOUT_FILENO) < 0) {
                _exit(126);
            }
            close(file);
        }
        std::vector<std::string> own = env;
        for (const std::string& setting : own) {
            putenv(const_cast<char*>(setting.c_str()));
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(SUNCOORD_EXECUTABLE));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(SUNCOORD_EXECUTABLE, argv.data());
        _exit(127);
    }
    run.started = true;
    if (!typed.empty()) {
        // Canonical input keeps each line (and Ctrl-D) until it is read.
        (void)!write(master, typed.data(), typed.size());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;  // EIO: every holder of the terminal has closed it
        }
        run.out.append(buffer, static_cast<std::size_t>(got));
    }
    int raw = 0;
    if (std::chrono::steady_clock::now() >= deadline) {
        kill(child, SIGKILL);
    }
    waitpid(child, &raw, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    close(master);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace suncoord_test

#endif
