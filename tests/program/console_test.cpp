// SPDX-License-Identifier: MIT
// The dialogue on a real Windows console, of several output code pages: the
// program runs (support/console_probe.cpp) in a pseudo console, and what
// the console shows is read back from its screen buffer. The questions must
// show as their Japanese text whatever the code page, unless --encoding
// asks for bytes.
#if defined(_WIN32)
// Pseudo consoles: Windows 10 1809.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef NTDDI_VERSION
#define NTDDI_VERSION 0x0A000006
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/golden_output.hpp"
#include "support/process.hpp"
#include "support/table_text.hpp"

namespace {

#if defined(_WIN32)

// Text of a code page as UTF-8, by Windows's own converters.
std::string utf8_of_code_page(const std::string& bytes, UINT code_page) {
    const int units = MultiByteToWideChar(code_page, 0, bytes.data(),
                                          static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        units);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, text.data(), size, nullptr, nullptr);
    return text;
}

struct ConsoleRun {
    bool console = false;  // a pseudo console could be made
    int status = -1;
    std::string screen;    // the console's rows, UTF-8, a line feed after each
};

// The probe in a pseudo console 200 columns wide, so that no line wraps.
ConsoleRun run_in_console(unsigned code_page, const std::string& answers,
                          const std::vector<std::string>& args) {
    ConsoleRun run;
    const suncoord_test::ScratchDirectory dir;
    const std::string answers_path = dir.file("answers");
    const std::string screen_path = dir.file("screen");
    suncoord_test::write_file(answers_path, answers);

    HANDLE input_read = nullptr;
    HANDLE input_write = nullptr;
    HANDLE output_read = nullptr;
    HANDLE output_write = nullptr;
    if (!CreatePipe(&input_read, &input_write, nullptr, 0)) {
        return run;
    }
    if (!CreatePipe(&output_read, &output_write, nullptr, 0)) {
        CloseHandle(input_read);
        CloseHandle(input_write);
        return run;
    }
    HPCON pseudo_console = nullptr;
    if (FAILED(CreatePseudoConsole(COORD{200, 40}, input_read, output_write, 0,
                                   &pseudo_console))) {
        for (HANDLE h : {input_read, input_write, output_read, output_write}) {
            CloseHandle(h);
        }
        return run;
    }
    run.console = true;
    // What the console sends to its terminal is not looked at, but it must
    // be read for the console not to stop.
    std::thread drain([output_read] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(output_read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        }
    });

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> list_bytes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_bytes.data());
    InitializeProcThreadAttributeList(list, 1, 0, &size);
    UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, pseudo_console,
                              sizeof pseudo_console, nullptr, nullptr);
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = list;
    std::string command = "\"" + std::string(SUNCOORD_CONSOLE_PROBE) + "\" " +
                          std::to_string(code_page) + " \"" + answers_path + "\" \"" +
                          screen_path + "\"";
    for (const std::string& arg : args) {
        command += " \"" + arg + "\"";
    }
    PROCESS_INFORMATION process{};
    if (CreateProcessA(SUNCOORD_CONSOLE_PROBE, command.data(), nullptr, nullptr, FALSE,
                       EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                       &process)) {
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DeleteProcThreadAttributeList(list);
    ClosePseudoConsole(pseudo_console);
    CloseHandle(input_read);
    CloseHandle(output_write);
    drain.join();
    CloseHandle(input_write);
    CloseHandle(output_read);
    run.screen = suncoord_test::read_file(screen_path);
    return run;
}

#endif

}  // namespace

TEST(Console, QuestionsLegibleAtEveryCodePage) {
#if !defined(_WIN32)
    GTEST_SKIP() << "a Windows console";
#else
    // The transcript of 1990 January 1.0, 5 lines 10 days apart. The
    // answers are not echoed, so the first table line follows the last
    // question on its row; the last row is the cursor's, empty.
    const std::string answers = suncoord_test::transcript_input("basic-1990");
    const std::string table =
        suncoord_test::transcript_output("basic-1990").substr(suncoord_test::prompt_bytes().size());
    // The questions as Japanese text, from the original bytes by code page
    // 932, and those bytes as a console of code page 437 shows them.
    const std::string legible = utf8_of_code_page(suncoord_test::prompt_bytes(), 932);
    const std::string as_437 = utf8_of_code_page(suncoord_test::prompt_bytes(), 437);
    ASSERT_NE(legible, as_437);
    // Input that ends at the third question: the five questions, then the
    // line feed that ends their row, as at a terminal.
    std::string questions_row = legible;
    questions_row.pop_back();  // the rows are read without trailing blanks
    struct Case {
        unsigned code_page;
        std::vector<std::string> args;
        std::string answers;
        std::string screen;  // what the console shows
    };
    const Case cases[] = {
        {437, {}, answers, legible + table + "\n"},    // UTF-16
        {1252, {}, answers, legible + table + "\n"},   // UTF-16
        {65001, {}, answers, legible + table + "\n"},  // UTF-16
        {932, {}, answers, legible + table + "\n"},    // the original bytes
        {437, {"--encoding=shift_jis"}, answers, as_437 + table + "\n"},
        {437, {}, "1990\n1\n", questions_row + "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code_page);
        SCOPED_TRACE(c.args.empty() ? std::string() : c.args[0]);
        SCOPED_TRACE(c.answers);
        const ConsoleRun run = run_in_console(c.code_page, c.answers, c.args);
        if (!run.console) {
            GTEST_SKIP() << "no pseudo console here (Windows 10 1809 or later has them)";
        }
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(c.screen, run.screen);
    }
#endif
}
