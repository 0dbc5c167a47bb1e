// SPDX-License-Identifier: MIT
// Integer answers against a plain model of their grammar (answer_models.hpp).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "answer_models.hpp"
#include "program/request/numbers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The answer is a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const long expected = suncoord_fuzz::model_integer_answer(text);
    const long actual = suncoord::program::parse_integer_answer(text.c_str());
    if (expected != actual) {
        std::fprintf(stderr, "integer answer: model %ld, parser %ld\n", expected, actual);
        std::abort();
    }
    return 0;
}
