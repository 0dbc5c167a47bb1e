#include "suncoord/driver/dialogue.hpp"

#include <cerrno>
#include <cstring>

#include "suncoord/driver/answers.hpp"

namespace suncoord {

namespace {

// Writes a prompt, makes it visible, then reads its answer. False when the
// prompt could not be written (nothing is read then).
bool ask(std::FILE* in, std::FILE* out, const char* prompt,
         char (&answer)[ANSWER_BUFFER_SIZE]) {
    if (std::fputs(prompt, out) < 0 || std::fflush(out) != 0) {
        return false;
    }
    read_answer(in, answer);
    return true;
}

}  // namespace

bool ask_table_request(std::FILE* in, std::FILE* out, TableRequest& request) {
    char answer[ANSWER_BUFFER_SIZE];
    if (!ask(in, out, PROMPT_START_YEAR, answer)) {
        return false;
    }
    request.start.year = parse_integer_answer(answer);
    if (!ask(in, out, PROMPT_START_MONTH, answer)) {
        return false;
    }
    request.start.month = parse_integer_answer(answer);
    if (!ask(in, out, PROMPT_START_DAY, answer)) {
        return false;
    }
    request.start.day = parse_real_answer(answer);
    if (!ask(in, out, PROMPT_LINE_COUNT, answer)) {
        return false;
    }
    request.line_count = parse_integer_answer(answer);
    if (!ask(in, out, PROMPT_STEP, answer)) {
        return false;
    }
    request.step = parse_real_answer(answer);
    return true;
}

int run_program(std::FILE* in, std::FILE* out, std::FILE* err) {
    TableRequest request{};
    errno = 0;
    bool ok = ask_table_request(in, out, request) && write_table(out, request) &&
              std::fflush(out) == 0 && !std::ferror(out);
    if (!ok) {
        const int error = errno;
        std::fprintf(err, "suncoord: cannot write the output: %s\n",
                     error != 0 ? std::strerror(error) : "write error");
        return 1;
    }
    return 0;
}

}  // namespace suncoord
