#include "suncoord/driver/dialogue.hpp"

#include <cerrno>
#include <cstring>

#include "suncoord/driver/answers.hpp"

namespace suncoord {

namespace {

// Writes a prompt and makes it visible before the answer is awaited.
bool prompt(std::FILE* out, const char* text) {
    return std::fputs(text, out) >= 0 && std::fflush(out) == 0;
}

}  // namespace

bool ask_table_request(std::FILE* in, std::FILE* out, TableRequest& request) {
    char answer[ANSWER_BUFFER_SIZE];

    if (!prompt(out, PROMPT_START_YEAR)) {
        return false;
    }
    read_answer(in, answer);
    request.start.year = parse_integer_answer(answer);

    if (!prompt(out, PROMPT_START_MONTH)) {
        return false;
    }
    read_answer(in, answer);
    request.start.month = parse_integer_answer(answer);

    if (!prompt(out, PROMPT_START_DAY)) {
        return false;
    }
    read_answer(in, answer);
    request.start.day = parse_real_answer(answer);

    if (!prompt(out, PROMPT_LINE_COUNT)) {
        return false;
    }
    read_answer(in, answer);
    request.line_count = parse_integer_answer(answer);

    if (!prompt(out, PROMPT_STEP)) {
        return false;
    }
    read_answer(in, answer);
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
