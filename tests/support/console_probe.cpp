// SPDX-License-Identifier: MIT
// A program for the console test on Windows (tests/program/console_test.cpp),
// run in a pseudo console:
//   console_probe CODE_PAGE ANSWERS SCREEN [ARGUMENT]...
// It sets the console's output code page, makes the console its standard
// output as a Windows program's is, holds the program's dialogue (run_main
// with the arguments) with the answers of the file ANSWERS on standard
// input, then writes what the console shows to the file SCREEN: each row
// up to the cursor's, as UTF-8 without its trailing blanks, and a line feed.
// Exit status: the program's, or 100 when there is no console.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/program.hpp"

namespace {

std::string utf8_of(const wchar_t* text, int length) {
    if (length <= 0) {
        return std::string();
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The console's rows up to the cursor's, as UTF-8 lines.
std::string screen_of(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) {
        return std::string();
    }
    std::string screen;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()),
                                    COORD{0, y}, &got);
        int length = static_cast<int>(got);
        while (length > 0 && row[static_cast<std::size_t>(length - 1)] == L' ') {
            --length;
        }
        screen += utf8_of(row.data(), length) + "\n";
    }
    return screen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: console_probe CODE_PAGE ANSWERS SCREEN [ARGUMENT]...\n");
        return 2;
    }
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode) ||
        !SetConsoleOutputCP(static_cast<UINT>(std::strtoul(argv[1], nullptr, 10)))) {
        return 100;
    }
    // Standard output on the console, text mode and fully buffered as in
    // the program's main.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
    if (fd < 0 || _dup2(fd, 1) != 0) {
        return 100;
    }
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    static char output_buffer[1 << 16];
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    std::FILE* answers = std::fopen(argv[2], "r");
    if (answers == nullptr) {
        return 2;
    }
    std::vector<const char*> args{"suncoord"};
    for (int i = 4; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    const int status = suncoord::program::run_main(static_cast<int>(args.size()), args.data(), answers,
                                          stdout, stderr);
    std::fflush(stdout);
    std::fclose(answers);
    std::FILE* screen = std::fopen(argv[3], "wb");
    if (screen == nullptr) {
        return 2;
    }
    const std::string text = screen_of(console);
    std::fwrite(text.data(), 1, text.size(), screen);
    std::fclose(screen);
    return status;
}
