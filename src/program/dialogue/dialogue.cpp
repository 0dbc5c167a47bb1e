// SPDX-License-Identifier: MIT
#include "program/dialogue/dialogue.hpp"

#include <cerrno>
#include <cstring>

#include "program/dialogue/answers.hpp"
#include "program/dialogue/typed_answers.hpp"
#include "program/output/accuracy_span.hpp"
#include "program/output/writer.hpp"
#include "suncoord/calendar.hpp"

namespace suncoord {

namespace {

// Writes a prompt, then reads its answer; an answer read from a terminal is read as
// `typed` says.
Asked ask(std::FILE* in, std::FILE* out, PromptWriter write, const char* prompt,
          Question question, const TypedAnswers& typed, char (&answer)[ANSWER_BUFFER_SIZE]) {
    if (!write(out, prompt)) {
        return Asked::prompt_failed;
    }
    const AnswerRead read = read_answer(in, answer);
    if (read == AnswerRead::read_error) {
        return Asked::read_failed;
    }
    if (read == AnswerRead::line && typed.at_terminal) {
        const NormalisedAnswer normalised = normalise_answer(answer, typed.encoding);
        if (typed.notes != nullptr) {
            const int saved = errno;  // the note leaves the output's errno as it was
            std::fputs(describe_answer(question, answer, normalised).c_str(), typed.notes);
            errno = saved;
        }
        std::memcpy(answer, normalised.text, sizeof answer);
    }
    return Asked::all;
}

}  // namespace

Asked ask_answers(std::FILE* in, std::FILE* out, const PromptSet& prompts, Answers& answers,
                  PromptWriter write, const TypedAnswers& typed) {
    char answer[ANSWER_BUFFER_SIZE];
    Asked asked = ask(in, out, write, prompts.start_year, Question::start_year, typed, answer);
    if (asked != Asked::all) {
        return asked;
    }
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

TableDescription table_of(const Answers& answers, const TableDescription& options) {
    TableDescription table = options;
    table.jd0 = julian_day_from_date(CalendarDate{answers.year, answers.month, answers.day});
    table.count = answers.line_count;
    table.step = answers.step;
    return table;
}

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err,
                 const DialogueSettings& settings) {
    Answers answers{};
    errno = 0;
    std::FILE* const prompts = settings.prompt_out != nullptr ? settings.prompt_out : out;
    const Asked asked = ask_answers(in, prompts, settings.prompts, answers, settings.write_prompt,
                                    settings.typed);
    if (asked == Asked::read_failed) {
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
        ok = std::fputc('\n', prompts) != EOF && !std::ferror(prompts);
    }
    const TableDescription table = table_of(answers, settings.options);
    if (ok && settings.warnings != nullptr) {
        warn_outside_accuracy_span(table, settings.warnings);
    }
    if (ok && settings.progress != nullptr) {
        settings.progress->start();
    }
    ok = ok && write_table(out, table, settings.jobs,
                           settings.progress != nullptr ? settings.progress->progress() : nullptr);
    ok = ok && std::fflush(out) == 0 && !std::ferror(out);
    const int error = errno;
    if (settings.progress != nullptr) {
        settings.progress->clear();
    }
    return ok ? 0 : report_write_failure(err, error);
}

int run_program(std::FILE* in, std::FILE* out, std::FILE* err) {
    return run_dialogue(in, out, err,
                        DialogueSettings{prompts_in(PromptEncoding::shift_jis), false, TableDescription{}, 1});
}

}  // namespace suncoord
