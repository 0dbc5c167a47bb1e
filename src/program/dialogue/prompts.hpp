// SPDX-License-Identifier: MIT
// The five questions of the dialogue and the character sets they are
// written in.
#ifndef SUNCOORD_PROGRAM_DIALOGUE_PROMPTS_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_PROMPTS_HPP

namespace suncoord::program {

// The five prompts as first written, Shift-JIS, each ending in a blank and
// no line break: start year, start month, start day, line count, step.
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

// Character sets of the prompts. The table itself is ASCII in all of them.
enum class PromptEncoding {
    shift_jis,  // the original bytes (also CP932 and Windows-31J)
    utf8,
    euc_jp,
};

// The five prompts in one character set, in the order they are asked:
// start year, start month, start day, line count, step. Each ends in a
// blank and no line break.
struct PromptSet {
    const char* start_year;
    const char* start_month;
    const char* start_day;
    const char* line_count;
    const char* step;
};

// The prompts in the given character set.
PromptSet prompts_in(PromptEncoding encoding);

// The names --encoding accepts, in any letter case, and nothing else.
struct EncodingName {
    const char* name;
    PromptEncoding encoding;
};
inline constexpr EncodingName ENCODING_NAMES[] = {
    {"shift_jis", PromptEncoding::shift_jis}, {"shift-jis", PromptEncoding::shift_jis},
    {"sjis", PromptEncoding::shift_jis},      {"cp932", PromptEncoding::shift_jis},
    {"utf-8", PromptEncoding::utf8},          {"utf8", PromptEncoding::utf8},
    {"euc-jp", PromptEncoding::euc_jp},       {"eucjp", PromptEncoding::euc_jp},
};

// The encoding of a name of ENCODING_NAMES, whatever the case of its letters
// ("Shift_JIS", "UTF-8"); false for any other name.
bool encoding_from_name(const char* name, PromptEncoding& encoding);

// The encoding for a terminal whose locale has the character set `codeset`
// (as nl_langinfo(CODESET) names it): Shift-JIS and its Microsoft variants
// get the original bytes, EUC-JP its own; every other character set, plain
// ASCII ("ANSI_X3.4-1968") included, gets UTF-8.
PromptEncoding encoding_for_codeset(const char* codeset);

}  // namespace suncoord::program

#endif
