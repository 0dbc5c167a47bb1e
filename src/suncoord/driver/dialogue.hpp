// The dialogue of the program: five questions, then the table.
#ifndef SUNCOORD_DRIVER_DIALOGUE_HPP
#define SUNCOORD_DRIVER_DIALOGUE_HPP

#include <cstdio>

#include "suncoord/driver/prompts.hpp"
#include "suncoord/driver/table.hpp"
#include "suncoord/driver/table_output.hpp"

namespace suncoord {

// Writes one prompt to out so that it shows before its answer is read;
// false when it could not be written.
using PromptWriter = bool (*)(std::FILE* out, const char* prompt);

// The prompt's bytes through out, flushed. Whether they were written is
// what the stream's error flag says too, not only the calls' results: a C
// runtime may report a failed write only there.
bool write_prompt_bytes(std::FILE* out, const char* prompt);

// Asks the five questions on out with the given prompts, each written by
// `write` before its answer is read from in, and stores the answers in
// request. All five are asked unless writing a prompt fails: then it stops
// there, before that answer is read, and returns false.
bool ask_table_request(std::FILE* in, std::FILE* out, const PromptSet& prompts,
                       TableRequest& request, PromptWriter write = write_prompt_bytes);

// The same with the original Shift-JIS prompts.
bool ask_table_request(std::FILE* in, std::FILE* out, TableRequest& request);

// How the dialogue is held.
struct DialogueSettings {
    PromptSet prompts;              // the five questions
    bool end_line_at_end_of_input;  // input that ends before a line feed after
                                    // the fifth answer gets one on out
    TableOutput table;              // the table's format, frame, velocity and
                                    // time scale; jd0 and step are the answers'
    int jobs;                       // worker threads (0: one per usable core)
    PromptWriter write_prompt = write_prompt_bytes;  // how each prompt is written
};

// The dialogue, the table and the final flush. Returns the exit status: 0
// after a complete table; 1 when writing the output failed, which stops the
// program at that point with one line saying so on err.
int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err, const DialogueSettings& settings);

// The classic program: the dialogue with the Shift-JIS prompts, nothing
// added at the end of input.
int run_program(std::FILE* in, std::FILE* out, std::FILE* err);

// Says on err that the output could not be written (one line, with the
// reason errno gives) and returns the exit status for it, 1.
int report_write_failure(std::FILE* err, int error);

}  // namespace suncoord

#endif
