// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/program.hpp"

#include <cerrno>
#include <new>
#include <optional>

#include "program/cli/command_line.hpp"
#include "program/cli/options.hpp"
#include "program/dialogue/dialogue.hpp"
#include "program/dialogue/prompt_style.hpp"
#include "program/output/print_table.hpp"
#include "program/output/progress.hpp"
#include "program/output/writer.hpp"
#include "program/platform/terminal.hpp"

#ifndef SUNCOORD_VERSION
#error "SUNCOORD_VERSION must name the project version"
#endif

namespace suncoord::program {

namespace {

int usage_failure(std::FILE* err, const CommandLine& line) {
    std::fprintf(err, "suncoord: %s\nTry 'suncoord --help' for more information.\n",
                 line.error.c_str());
    return EXIT_USAGE;
}

int print_text(std::FILE* out, std::FILE* err, const char* text) {
    errno = 0;
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        return report_write_failure(err, errno);
    }
    return EXIT_OK;
}

// The progress line of the table, if it gets one: with --progress from the start,
// whatever the devices; otherwise after PROGRESS_DELAY when err is a terminal and out is
// not, unless --quiet is given or the answers come through a pipe or from a file (a
// dialogue that is not `typed` at a terminal keeps its classic standard error).
void choose_progress(const CommandLine& line, std::FILE* out, std::FILE* err, bool typed,
                     std::optional<ProgressLine>& progress) {
    if (line.progress) {
        progress.emplace(err, 0.0);
    } else if (!line.quiet && typed && is_terminal(err) && !is_terminal(out)) {
        progress.emplace(err);
    }
}

// The table of the arguments, with the warning unless --quiet.
int print_arguments_table(std::FILE* out, std::FILE* err, const CommandLine& line) {
    std::optional<ProgressLine> progress;
    choose_progress(line, out, err, true, progress);
    TableDestination destination = stream_destination(out, err, line.jobs);
    destination.warnings = line.quiet ? nullptr : err;
    destination.progress = progress ? &*progress : nullptr;
    return print_table(line.request(), destination);
}

int run_program_for(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                    std::FILE* err) {
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.action) {
        case Action::usage_error:
            return usage_failure(err, line);
        case Action::help:
            return print_text(out, err, help_text());
        case Action::version:
            return print_text(out, err, "suncoord " SUNCOORD_VERSION "\n");
        case Action::table:
            return print_arguments_table(out, err, line);
        case Action::dialogue:
            break;
    }
    // With an output option the prompts go to standard error, so that standard output
    // holds the table alone.
    std::FILE* const prompts = line.output_options_given() ? err : out;
    const PromptDevice device = prompt_device(prompts);
    const PromptStyle style =
        choose_prompt_style(line.option_given(OptionId::encoding), line.encoding, device, locale_prompt_encoding);
    DialogueSettings settings{prompts_in(style.encoding), device.terminal, line.options, line.jobs};
    if (style.console) {
        settings.write_prompt = style.utf16 ? write_console_utf16 : write_console_bytes;
    }
    settings.prompt_out = prompts;
    // Through a pipe or from a file the dialogue is the classic one: no warnings.
    if (!line.quiet && is_terminal(in)) {
        settings.warnings = err;
    }
    // Answers typed at a terminal are read in the terminal's characters: those of the
    // prompts when they go to it too or --encoding names them, else the locale's.
    const bool typed = is_terminal(in);
    if (typed) {
        settings.typed.at_terminal = true;
        settings.typed.encoding =
            line.option_given(OptionId::encoding) || device.terminal ? style.encoding : locale_prompt_encoding();
        settings.typed.notes = line.quiet ? nullptr : err;
    }
    std::optional<ProgressLine> progress;
    choose_progress(line, out, err, typed, progress);
    settings.progress = progress ? &*progress : nullptr;
    return run_dialogue(in, out, err, settings);
}

}  // namespace

int report_out_of_memory(std::FILE* err) {
    std::fputs("suncoord: out of memory\n", err);
    return EXIT_OUT_OF_MEMORY;
}

int run_main(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    try {
        return run_program_for(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        return report_out_of_memory(err);
    }
}

int close_output(std::FILE* out, std::FILE* err, int status) {
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int flush_error = errno;
    const bool failed_before = std::ferror(out) != 0;
    errno = 0;
    const bool closed = std::fclose(out) == 0;
    const int close_error = errno;
    if (status != EXIT_OK) {
        return status;
    }
    if (!flushed || failed_before) {
        return report_write_failure(err, flush_error);
    }
    // Nothing was left to write: a descriptor that was never open is no failure.
    if (!closed && close_error != EBADF) {
        return report_write_failure(err, close_error);
    }
    return status;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
