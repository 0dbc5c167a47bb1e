// Integer answers against a plain model of their grammar: white space
// (blank, tab, line feed, vertical tab, form feed, carriage return), one
// optional sign, decimal digits taken modulo 65536, negated at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "suncoord/driver/answers.hpp"

namespace {

long model_integer_answer(const std::string& text) {
    const std::string blanks = " \t\n\v\f\r";
    std::size_t i = text.find_first_not_of(blanks);
    if (i == std::string::npos) {
        return 0;
    }
    long sign = 1;
    if (text[i] == '-' || text[i] == '+') {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    long value = 0;  // the digits so far, modulo 65536, in 0..65535
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = (value * 10 + (text[i] - '0')) % 65536;
    }
    value = (sign * value + 65536) % 65536;
    return value >= 32768 ? value - 65536 : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The answer is a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const long expected = model_integer_answer(text);
    const long actual = suncoord::parse_integer_answer(text.c_str());
    if (expected != actual) {
        std::fprintf(stderr, "integer answer: model %ld, parser %ld\n", expected, actual);
        std::abort();
    }
    return 0;
}
