// SPDX-License-Identifier: MIT
// A program for the tests of the process runner: it shows what it was given
// and does what its first argument says.
//   args              each further argument as "<length>:<bytes>\n"
//   env NAME...       "NAME=value\n" for each set variable, "NAME unset\n" else
//   cat               standard input to standard output, bytes
//   split N           N bytes of 'o' to standard output and of 'e' to
//                     standard error, in turns of 4096
//   exit N            exits with status N
//   write             one line to standard output; exit 0 if it was
//                     written, else a line on standard error and exit 3
//   flood             "first line\n", then 'x' to standard output until a
//                     write fails; then a line on standard error and exit 4
//   read              "eof\n" or "error\n" after trying to read standard
//                     input, or the bytes read
//   sleep             sleeps 120 seconds
// Standard streams are binary on every platform.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#endif

namespace {

bool put(const std::string& bytes, std::FILE* stream) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
#endif
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "args") {
        std::string text;
        for (int i = 2; i < argc; ++i) {
            text += std::to_string(std::strlen(argv[i])) + ":" + argv[i] + "\n";
        }
        return put(text, stdout) ? 0 : 1;
    }
    if (mode == "env") {
        std::string text;
        for (int i = 2; i < argc; ++i) {
            const char* value = std::getenv(argv[i]);
            text += value != nullptr ? std::string(argv[i]) + "=" + value + "\n"
                                     : std::string(argv[i]) + " unset\n";
        }
        return put(text, stdout) ? 0 : 1;
    }
    if (mode == "cat") {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            if (std::fwrite(buffer, 1, got, stdout) != got) {
                return 1;
            }
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (mode == "split" && argc > 2) {
        const long total = std::atol(argv[2]);
        for (long done = 0; done < total; done += 4096) {
            const std::size_t n = static_cast<std::size_t>(total - done < 4096 ? total - done : 4096);
            if (!put(std::string(n, 'o'), stdout) || !put(std::string(n, 'e'), stderr)) {
                return 1;
            }
        }
        return 0;
    }
    if (mode == "exit" && argc > 2) {
        return std::atoi(argv[2]);
    }
    if (mode == "write") {
        if (put("a line\n", stdout)) {
            return 0;
        }
        std::fputs("process_probe: write failed\n", stderr);
        return 3;
    }
    if (mode == "flood") {
        const std::string block(4096, 'x');
        if (put("first line\n", stdout)) {
            while (put(block, stdout)) {
            }
        }
        std::fputs("process_probe: write failed\n", stderr);
        return 4;
    }
    if (mode == "read") {
        char buffer[4096];
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        if (got > 0) {
            return put(std::string(buffer, got), stdout) ? 0 : 1;
        }
        return put(std::ferror(stdin) ? "error\n" : "eof\n", stdout) ? 0 : 1;
    }
    if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(120));
        return 0;
    }
    std::fputs("process_probe: unknown mode\n", stderr);
    return 2;
}
