// SPDX-License-Identifier: MIT
// The dialogue of the program: five questions, then the table.
#ifndef SUNCOORD_PROGRAM_DIALOGUE_DIALOGUE_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_DIALOGUE_HPP

#include <cstdint>
#include <cstdio>

#include "program/dialogue/prompts.hpp"
#include "program/output/progress.hpp"
#include "program/request/table_request.hpp"
#include "program/platform/terminal.hpp"

namespace suncoord::program {

// The five answers as the dialogue reads them: integers of 16 bits, as the classic
// program held them.
struct Answers {
    std::int16_t year;        // start year
    std::int16_t month;       // start month
    double day;               // start day with fraction
    std::int16_t line_count;  // lines to print; 0 or less prints none
    double step;              // days between lines
};

// Writes one prompt to out so that it shows before its answer is read;
// false when it could not be written.
using PromptWriter = bool (*)(std::FILE* out, const char* prompt);

// How asking the questions ended.
enum class Asked {
    all,            // five answers (the end of input reads as empty answers)
    prompt_failed,  // a prompt could not be written; its answer was not read
    read_failed,    // reading an answer failed (errno says why); it and later ones unread
};

// How answers typed at a terminal are read (typed_answers.hpp).
struct TypedAnswers {
    bool at_terminal = false;  // in is a terminal: full-width characters read as ASCII
    PromptEncoding encoding = PromptEncoding::utf8;  // the characters the terminal types
    std::FILE* notes = nullptr;  // at_terminal: where the line on an answer not read as
                                 // typed goes (describe_answer), or nowhere when nullptr
};

// Asks the five questions on out with the given prompts, each written by `write` before
// its answer is read from in, and stores the answers. All five are asked unless writing
// a prompt or reading an answer fails: then it stops there. An answer read from a
// terminal is read as `typed` says; an answer that the input ended before is not
// described.
Asked ask_answers(std::FILE* in, std::FILE* out, const PromptSet& prompts, Answers& answers,
                  PromptWriter write = write_prompt_bytes, const TypedAnswers& typed = {});

// The same with the original Shift-JIS prompts.
Asked ask_answers(std::FILE* in, std::FILE* out, Answers& answers);

// The table of the answers: their start date, count and step, as the classic program
// took them (any month, any count; 0 or less prints none); the format, frame, velocity
// and time scale of `options`.
TableRequest table_of(const Answers& answers, const TableOptions& options);

// How the dialogue is held.
struct DialogueSettings {
    PromptSet prompts;              // the five questions
    bool end_line_at_end_of_input;  // input that ends before a line feed after
                                    // the fifth answer gets one on out
    TableOptions options;           // the table's format, frame, velocity and time scale
    int jobs;                       // worker threads (0: one per usable core)
    PromptWriter write_prompt = write_prompt_bytes;  // how each prompt is written
    std::FILE* prompt_out = nullptr;  // where the prompts go; nullptr: out, with the table
    std::FILE* warnings = nullptr;    // where the warning of a table outside the theory's
                                      // span goes; nullptr: nowhere
    TypedAnswers typed = {};                         // answers typed at a terminal
    ProgressLine* progress = nullptr;  // started before the table, cleared after it
};

// The dialogue, the table and the final flush; the prompts (and the line feed at the end
// of input) on settings.prompt_out when given. Returns the exit status: 0 after a
// complete table; 1 when writing the output or reading an answer failed, which stops
// the program at that point with one line saying so on err ("suncoord: cannot read the
// answers: <reason>"; no table then).
int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err, const DialogueSettings& settings);

// The classic program: the dialogue with the Shift-JIS prompts, nothing
// added at the end of input.
int run_program(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace suncoord::program

#endif
