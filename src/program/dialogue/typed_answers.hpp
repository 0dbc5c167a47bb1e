// SPDX-License-Identifier: MIT
// Answers typed at a terminal: full-width characters read as ASCII, and one line for the
// person at the terminal when an answer is not read as typed. Through a pipe or from a
// file none of this applies; the answers are read byte for byte as always.
#ifndef SUNCOORD_PROGRAM_DIALOGUE_TYPED_ANSWERS_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_TYPED_ANSWERS_HPP

#include <cstddef>
#include <string>

#include "program/dialogue/answers.hpp"
#include "program/dialogue/prompts.hpp"

namespace suncoord::program {

// The five questions, in the order they are asked.
enum class Question { start_year, start_month, start_day, line_count, step };

// An answer with its full-width characters replaced by their ASCII counterparts.
struct NormalisedAnswer {
    char text[ANSWER_BUFFER_SIZE];           // NUL-terminated
    std::size_t origin[ANSWER_BUFFER_SIZE];  // origin[i]: the byte of the typed answer
                                             // where text[i] began; origin[length] is
                                             // the typed answer's length
};

// The length of the longest start of `line` (NUL-terminated) that holds at most `cut`
// bytes and ends on a whole character of `encoding`: where an answer cut at `cut` bytes
// ends, stepped back to the start of a character that the cut would split.
std::size_t whole_characters(const char* line, std::size_t cut, PromptEncoding encoding);

// The typed answer (NUL-terminated, at most ANSWER_BUFFER_SIZE - 1 bytes) with the
// full-width digits U+FF10..U+FF19, plus U+FF0B, minus U+FF0D (and U+2212, which JIS
// X 0208 and so Shift-JIS and EUC-JP do not tell apart from it), full stop U+FF0E and
// ideographic full stop U+3002 (what a Japanese input method types for the '.' key)
// replaced by '0'..'9', '+', '-', '.', as they are written in `encoding`. The text is
// scanned character by character of that encoding, so that no trail byte of another
// character is taken for one. Every other byte is kept.
NormalisedAnswer normalise_answer(const char* typed, PromptEncoding encoding);

// How the dialogue reads the normalised answer to `question`, said in one line with its
// line feed, or "" when it is read as typed. `typed` is the whole line as typed, of which
// `answer` normalises a start (the answer cut to what is read). The line names the
// question and quotes the typed line (control characters as '?'); then, as they apply:
// the value read; why it differs: no number in the answer, a 16-bit number kept modulo
// 65536 (year, month, line count), a real number too large (infinity) or too small (0)
// for a double, the characters after the number that are ignored, those past the cut
// included (trailing blanks are not mentioned); and for a line count of 0 or less, that
// no table is printed.
std::string describe_answer(Question question, const char* typed,
                            const NormalisedAnswer& answer);

}  // namespace suncoord::program

#endif
