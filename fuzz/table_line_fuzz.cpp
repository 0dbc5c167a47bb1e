// SPDX-License-Identifier: MIT
// The table line against the C library: the first 32 bytes are the bit
// patterns of the Julian Day, X, Y and Z (missing bytes are zero), the next
// two choose the buffer size. format_table_line must give the bytes and the
// length that snprintf gives with the table format, truncation included.
// Under glibc the text of infinities (inf, -inf) is the project's own too, and
// so is that of a NaN whose sign bit is set (-nan); the table line writes every
// NaN so, whatever its sign bit, so the reference is given each NaN with its
// sign bit set. Every bit pattern is compared.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "suncoord/internal.hpp"

namespace {

[[noreturn]] void fail(const double (&values)[4], const char* what) {
    std::fprintf(stderr, "table line of %a %a %a %a: %s\n", values[0], values[1], values[2],
                 values[3], what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[34] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double values[4];
    std::memcpy(values, bytes, sizeof values);
    const suncoord::Vector3 position{values[1], values[2], values[3]};

    constexpr std::size_t FULL = suncoord::TABLE_LINE_MAX_LENGTH + 1;
    // Without the size bytes, the full buffer; otherwise 0 to FULL.
    std::size_t buffer_size = FULL;
    if (size >= sizeof bytes) {
        buffer_size = (static_cast<std::size_t>(bytes[32]) | (static_cast<std::size_t>(bytes[33]) << 8)) %
                      (FULL + 1);
    }
    char expected[FULL + 16];
    char actual[FULL + 16];
    std::memset(expected, 0x5a, sizeof expected);
    std::memset(actual, 0x5a, sizeof actual);
    double reference[4];
    for (int k = 0; k < 4; ++k) {
        reference[k] = values[k] != values[k] ? -std::fabs(values[k]) : values[k];
    }
    const int expected_length = std::snprintf(buffer_size == 0 ? nullptr : expected, buffer_size,
                                              suncoord::detail::TABLE_LINE_FORMAT, reference[0],
                                              reference[1], reference[2], reference[3]);
    const int actual_length = suncoord::format_table_line(buffer_size == 0 ? nullptr : actual,
                                                          buffer_size, values[0], position);
    if (expected_length != actual_length) {
        fail(values, "length differs from snprintf");
    }
    if (actual_length < 0 || static_cast<std::size_t>(actual_length) > suncoord::TABLE_LINE_MAX_LENGTH) {
        fail(values, "length outside 0 .. TABLE_LINE_MAX_LENGTH");
    }
    if (std::memcmp(expected, actual, sizeof expected) != 0) {
        fail(values, "bytes differ from snprintf");
    }
    return 0;
}
