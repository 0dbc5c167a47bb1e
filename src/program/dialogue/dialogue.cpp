#include "program/dialogue/dialogue.hpp"

#include <cerrno>

#include "program/dialogue/answers.hpp"
#include "program/output/accuracy_span.hpp"
#include "program/output/writer.hpp"
#include "suncoord/calendar.hpp"

namespace suncoord {

namespace {

// Writes a prompt, then reads its answer. False when the prompt could not
// be written (nothing is read then).
bool ask(std::FILE* in, std::FILE* out, PromptWriter write, const char* prompt,
         char (&answer)[ANSWER_BUFFER_SIZE]) {
    if (!write(out, prompt)) {
        return false;
    }
    read_answer(in, answer);
    return true;
}

}  // namespace

bool ask_answers(std::FILE* in, std::FILE* out, const PromptSet& prompts, Answers& answers,
                 PromptWriter write) {
    char answer[ANSWER_BUFFER_SIZE];
    if (!ask(in, out, write, prompts.start_year, answer)) {
        return false;
    }
    answers.year = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.start_month, answer)) {
        return false;
    }
    answers.month = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.start_day, answer)) {
        return false;
    }
    answers.day = parse_real_answer(answer);
    if (!ask(in, out, write, prompts.line_count, answer)) {
        return false;
    }
    answers.line_count = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.step, answer)) {
        return false;
    }
    answers.step = parse_real_answer(answer);
    return true;
}

bool ask_answers(std::FILE* in, std::FILE* out, Answers& answers) {
    return ask_answers(in, out, prompts_in(PromptEncoding::shift_jis), answers);
}

TableSpec table_of(const Answers& answers, const TableSpec& options) {
    TableSpec table = options;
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
    bool ok = ask_answers(in, prompts, settings.prompts, answers, settings.write_prompt);
    // The end of input left the last prompt without the line feed that an
    // answer typed at a terminal would have echoed.
    if (ok && settings.end_line_at_end_of_input && std::feof(in)) {
        ok = std::fputc('\n', prompts) != EOF && !std::ferror(prompts);
    }
    const TableSpec table = table_of(answers, settings.options);
    if (ok && settings.warnings != nullptr) {
        warn_outside_accuracy_span(table, settings.warnings);
    }
    ok = ok && write_table(out, table, settings.jobs);
    ok = ok && std::fflush(out) == 0 && !std::ferror(out);
    return ok ? 0 : report_write_failure(err, errno);
}

int run_program(std::FILE* in, std::FILE* out, std::FILE* err) {
    return run_dialogue(in, out, err,
                        DialogueSettings{prompts_in(PromptEncoding::shift_jis), false, TableSpec{}, 1});
}

}  // namespace suncoord
