// The dialogue of the program: five questions, then the table.
#ifndef SUNCOORD_DRIVER_DIALOGUE_HPP
#define SUNCOORD_DRIVER_DIALOGUE_HPP

#include <cstdio>

#include "suncoord/driver/table.hpp"

namespace suncoord {

// The five prompts, Shift-JIS, each ending in a blank and no line break.
inline constexpr const char* PROMPT_START_YEAR =
    "\x8c\x76\x8e\x5a\x8a\x4a\x8e\x6e\x94\x4e-----> ";
inline constexpr const char* PROMPT_START_MONTH = "\x8c\x8e-----> ";
inline constexpr const char* PROMPT_START_DAY =
    "\x93\xfa\x81\x69" "dd.dddd\xa5\xa5\xa5\xa5\x81\x6a-----> ";
inline constexpr const char* PROMPT_LINE_COUNT =
    "\x8c\x76\x8e\x5a\x89\xf1\x90\x94-----> ";
inline constexpr const char* PROMPT_STEP =
    "\x8c\x76\x8e\x5a\x8a\xd4\x8a\x75\x81\x69\x93\xfa\x82\xcc\x8f\xac\x90\x94"
    "\x82\xc5\x81\x6a-----> ";

// Asks the five questions on out (each prompt flushed before its answer is
// read from in) and stores the answers in request. All five are asked
// unless writing a prompt fails: then it stops there and returns false.
bool ask_table_request(std::FILE* in, std::FILE* out, TableRequest& request);

// The whole program: dialogue, table, final flush. Returns the exit status:
// 0 after a complete table; 1 when writing the output failed, which stops
// the program at that point with one line saying so on err.
int run_program(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace suncoord

#endif
