/*
 * Holds a question-and-answer session on a pair of streams, then prints the table the answers
 * describe. run_dialogue drives it: ask_table_request fills a TableRequest field by field, and
 * write_table or write_table_output turns that request into lines. One success flag runs through
 * the stages, so a failed write skips the later ones and ends in report_write_failure.
 */
#include "suncoord/driver/dialogue.hpp"

#include <cerrno>
#include <cstring>

#include "suncoord/driver/answers.hpp"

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

bool write_prompt_bytes(std::FILE* out, const char* prompt) {
    return std::fputs(prompt, out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
}

bool ask_table_request(std::FILE* in, std::FILE* out, const PromptSet& prompts,
                       TableRequest& request, PromptWriter write) {
    // One buffer serves all five questions, so each answer must be parsed into request before the
    // next ask overwrites it.
    char answer[ANSWER_BUFFER_SIZE];
    if (!ask(in, out, write, prompts.start_year, answer)) {
        return false;
    }
    request.start.year = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.start_month, answer)) {
        return false;
    }
    request.start.month = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.start_day, answer)) {
        return false;
    }
    request.start.day = parse_real_answer(answer);
    if (!ask(in, out, write, prompts.line_count, answer)) {
        return false;
    }
    request.line_count = parse_integer_answer(answer);
    if (!ask(in, out, write, prompts.step, answer)) {
        return false;
    }
    request.step = parse_real_answer(answer);
    return true;
}

bool ask_table_request(std::FILE* in, std::FILE* out, TableRequest& request) {
    return ask_table_request(in, out, prompts_in(PromptEncoding::shift_jis), request);
}

int report_write_failure(std::FILE* err, int error) {
    std::fprintf(err, "suncoord: cannot write the output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err,
                 const DialogueSettings& settings) {
    TableRequest request{};
    // Cleared so that a failure reported only by the stream's error flag is not blamed on an older
    // error; report_write_failure prints "write error" for 0.
    errno = 0;
    bool ok = ask_table_request(in, out, settings.prompts, request, settings.write_prompt);
    // The end of input left the last prompt without the line feed that an
    // answer typed at a terminal would have echoed.
    if (ok && settings.end_line_at_end_of_input && std::feof(in)) {
        ok = std::fputc('\n', out) != EOF && !std::ferror(out);
    }
    if (ok && is_classic_output(settings.table)) {
        ok = write_table(out, request, settings.jobs);
    } else if (ok) {
        TableOutput table = settings.table;
        // With no lines requested the date is not converted and no line uses jd0. The call below
        // still matters then: 0 lines as CSV give the header alone.
        table.jd0 = request.line_count > 0 ? julian_day_from_date(request.start) : 0.0;
        table.step = request.step;
        ok = write_table_output(out, table, request.line_count, settings.jobs);
    }
    // The flush comes last because buffered lines may fail only here. After an earlier failure it
    // is skipped, which leaves errno as that failure set it.
    ok = ok && std::fflush(out) == 0 && !std::ferror(out);
    return ok ? 0 : report_write_failure(err, errno);
}

int run_program(std::FILE* in, std::FILE* out, std::FILE* err) {
    const TableOutput classic{0.0, 0.0, OutputFormat::table, Frame::classic, false, TimeScale::tt};
    return run_dialogue(in, out, err,
                        DialogueSettings{prompts_in(PromptEncoding::shift_jis), false, classic, 1});
}

}  // namespace suncoord
