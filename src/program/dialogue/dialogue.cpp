// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/dialogue/dialogue.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "program/dialogue/answers.hpp"
#include "program/dialogue/typed_answers.hpp"
#include "program/output/print_table.hpp"
#include "program/output/writer.hpp"

namespace suncoord::program {

namespace {

// Writes a prompt, then reads its answer; an answer read from a terminal is read as
// `typed` says.
Asked ask(std::FILE* in, std::FILE* out, PromptWriter write, const char* prompt,
          Question question, const TypedAnswers& typed, char (&answer)[ANSWER_BUFFER_SIZE]) {
    if (!write(out, prompt)) {
        return Asked::prompt_failed;
    }
    // At a terminal the rest of a line longer than the answer is kept for the note.
    std::string rest;
    const AnswerRead read = read_answer(in, answer, typed.at_terminal ? &rest : nullptr);
    if (read == AnswerRead::read_error) {
        return Asked::read_failed;
    }
    if (read == AnswerRead::line && typed.at_terminal) {
        // The whole line as typed; the answer cut at 79 bytes ends on a whole character.
        const std::string line = answer + rest;
        if (!rest.empty()) {
            answer[whole_characters(line.c_str(), std::strlen(answer), typed.encoding)] = '\0';
        }
        const NormalisedAnswer normalised = normalise_answer(answer, typed.encoding);
        if (typed.notes != nullptr) {
            const int saved = errno;  // the note leaves the output's errno as it was
            std::fputs(describe_answer(question, line.c_str(), normalised).c_str(),
                       typed.notes);
            errno = saved;
        }
        std::memcpy(answer, normalised.text, sizeof answer);
    }
    return Asked::all;
}

}  // namespace

// One buffer serves all five questions, so each answer is converted before the next question
// overwrites it. When a question fails, the answers before it are already stored and the rest keep
// what the caller put there.
Asked ask_answers(std::FILE* in, std::FILE* out, const PromptSet& prompts, Answers& answers,
                  PromptWriter write, const TypedAnswers& typed) {
    char answer[ANSWER_BUFFER_SIZE];
    Asked asked = ask(in, out, write, prompts.start_year, Question::start_year, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
    // Nothing is refused here, and the integer wraps to 16 bits: 70000 becomes 70000 - 65536 =
    // 4464, and 40000 becomes -25536.
    answers.year = parse_integer_answer(answer);
    asked = ask(in, out, write, prompts.start_month, Question::start_month, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
    answers.month = parse_integer_answer(answer);
    asked = ask(in, out, write, prompts.start_day, Question::start_day, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
    answers.day = parse_real_answer(answer);
    asked = ask(in, out, write, prompts.line_count, Question::line_count, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
    // The same wrapping applies to the count: 32767 is kept, but 32768 turns into -32768.
    answers.line_count = parse_integer_answer(answer);
    asked = ask(in, out, write, prompts.step, Question::step, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
    answers.step = parse_real_answer(answer);
    return Asked::all;
}

Asked ask_answers(std::FILE* in, std::FILE* out, Answers& answers) {
    return ask_answers(in, out, prompts_in(PromptEncoding::shift_jis), answers);
}

// Passes the answers on without checking them, unlike the strict reading of the command line, so a
// month such as 13 reaches TableStart::date as it is.
TableRequest table_of(const Answers& answers, const TableOptions& options) {
    TableRequest request;
    request.span.start = TableStart::date(answers.year, answers.month, answers.day);
    request.span.count = answers.line_count;
    request.span.step = answers.step;
    request.options = options;
    return request;
}

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err,
                 const DialogueSettings& settings) {
    Answers answers{};
    // Cleared so that an old error is not reported as the cause of a failure here; a read error
    // that leaves it 0 is worded as "read error" below.
    errno = 0;
    std::FILE* const prompts = settings.prompt_out != nullptr ? settings.prompt_out : out;
    const Asked asked = ask_answers(in, prompts, settings.prompts, answers, settings.write_prompt,
                                    settings.typed);
    if (asked == Asked::read_failed) {
        // Saved first, because writing and flushing the line feed may change errno.
        const int error = errno;
        // At a terminal the prompt line is ended first, as at the end of input.
        if (settings.end_line_at_end_of_input) {
            std::fputc('\n', prompts);
            std::fflush(prompts);
        }
        std::fprintf(err, "suncoord: cannot read the answers: %s\n",
                     error != 0 ? std::strerror(error) : "read error");
        return 1;
    }
    bool ok = asked == Asked::all;
    // The end of input left the last prompt without the line feed that an
    // answer typed at a terminal would have echoed.
    if (ok && settings.end_line_at_end_of_input && std::feof(in)) {
        // The ferror test also catches a failure left on the stream by an earlier write, even when
        // this character was accepted.
        ok = std::fputc('\n', prompts) != EOF && !std::ferror(prompts);
    }
    // Covers both a prompt that could not be written and a failed line feed; errno must still be
    // that of the write when it is passed on.
    if (!ok) {
        return report_write_failure(err, errno);
    }
    // The table goes to `out` even when the prompts were sent to another stream. The warnings and
    // the progress setting are then replaced by those of the dialogue.
    TableDestination destination = stream_destination(out, err, settings.jobs);
    destination.warnings = settings.warnings;
    destination.progress = settings.progress;
    return print_table(table_of(answers, settings.options), destination);
}

// Runs the dialogue with the Shift_JIS prompts and default table options. The settings are given
// by position, so a change in the order of the members of DialogueSettings must be followed here.
int run_program(std::FILE* in, std::FILE* out, std::FILE* err) {
    return run_dialogue(in, out, err,
                        DialogueSettings{prompts_in(PromptEncoding::shift_jis), false, TableOptions{}, 1});
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
