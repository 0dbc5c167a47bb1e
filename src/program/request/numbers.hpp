// SPDX-License-Identifier: MIT
// The grammar of the numbers of a request, as every door reads them: the dialogue reads
// an answer's leading number leniently, the parsers of parse.hpp read a whole text
// strictly, and both by these routines.
#ifndef SUNCOORD_PROGRAM_REQUEST_NUMBERS_HPP
#define SUNCOORD_PROGRAM_REQUEST_NUMBERS_HPP

#include <cstddef>
#include <cstdint>

namespace suncoord::program {

// Integer answer: white space, one optional '+' or '-', then decimal digits
// accumulated modulo 65536 and negated at the end for '-'. No digits give 0;
// anything after the digits is ignored.
std::int16_t parse_integer_answer(const char* text);

// Real answer: white space, optional sign, digits with an optional decimal
// point, an optional exponent (e, E, d or D, optional sign, digits); the
// accepted text is converted with correct rounding (out of range gives
// +-infinity or a correctly rounded tiny value). No number gives 0.0;
// conversion stops at the first character that does not fit.
double parse_real_answer(const char* text);

// Where the number that parse_real_answer reads ends: the count of
// characters of text up to its end, leading white space included; 0 when
// the text holds no number.
std::size_t real_answer_length(const char* text);

}  // namespace suncoord::program

#endif
