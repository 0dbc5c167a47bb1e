#include "suncoord/format/table_line.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace suncoord {

namespace {

// Field widths and decimals of the line.
constexpr int JD_WIDTH = 12;
constexpr int JD_DECIMALS = 1;
constexpr int COORDINATE_WIDTH = 10;
constexpr int COORDINATE_DECIMALS = 7;

// The longest field: a sign, 309 integer digits, the point and 7 decimals.
constexpr std::size_t FIELD_MAX_LENGTH = 318;

// Writes value as "%width.decimalsf" does at out, which has room for
// FIELD_MAX_LENGTH bytes; returns the end of the field.
char* put_fixed(char* out, double value, int width, int decimals) {
    char* end = nullptr;
    if (std::isnan(value)) {
        const char* text = std::signbit(value) ? "-nan" : "nan";
        const std::size_t length = std::strlen(text);
        std::memcpy(out, text, length);
        end = out + length;
    } else if (std::isinf(value)) {
        const char* text = value < 0.0 ? "-inf" : "inf";
        const std::size_t length = std::strlen(text);
        std::memcpy(out, text, length);
        end = out + length;
    } else {
        end = std::to_chars(out, out + FIELD_MAX_LENGTH, value, std::chars_format::fixed,
                            decimals)
                  .ptr;
    }
    const auto length = static_cast<int>(end - out);
    if (length >= width) {
        return end;
    }
    // Right-align: move the text to the end of the field, blanks before it.
    const auto padding = static_cast<std::size_t>(width - length);
    std::memmove(out + padding, out, static_cast<std::size_t>(length));
    std::memset(out, ' ', padding);
    return out + width;
}

// The whole line at out (room for TABLE_LINE_MAX_LENGTH bytes); returns its
// length.
std::size_t put_line(char* out, double jd, Vector3 position) {
    char* at = out;
    *at++ = ' ';
    at = put_fixed(at, jd, JD_WIDTH, JD_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, position.x, COORDINATE_WIDTH, COORDINATE_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, position.y, COORDINATE_WIDTH, COORDINATE_DECIMALS);
    *at++ = ' ';
    at = put_fixed(at, position.z, COORDINATE_WIDTH, COORDINATE_DECIMALS);
    *at++ = '\n';
    return static_cast<std::size_t>(at - out);
}

}  // namespace

int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position) {
    if (size > TABLE_LINE_MAX_LENGTH) {
        const std::size_t length = put_line(buffer, jd, position);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    // A small buffer: the line in full here, then as much as fits.
    char line[TABLE_LINE_MAX_LENGTH + 1];
    const std::size_t length = put_line(line, jd, position);
    if (size > 0) {
        const std::size_t kept = length < size - 1 ? length : size - 1;
        std::memcpy(buffer, line, kept);
        buffer[kept] = '\0';
    }
    return static_cast<int>(length);
}

}  // namespace suncoord
