// SPDX-License-Identifier: MIT
// CSV rows and JSON objects of seven arbitrary bit patterns (jd, X, Y, Z
// and a velocity; missing bytes are zero). Properties: every field of both
// formats reads back with strtod as the same double, bit for bit; a value
// that is not a number is nan / inf / -inf in CSV and null in JSON; no
// number is longer than the shortest scientific form that reads back; the
// records are within their documented longest lengths.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "suncoord/internal.hpp"

namespace {

[[noreturn]] void fail(const std::string& record, const char* what) {
    std::fprintf(stderr, "record %s: %s\n", record.c_str(), what);
    std::abort();
}

void check_number(const std::string& record, const std::string& text, double value, bool csv) {
    if (std::isnan(value)) {
        if (text != (csv ? "nan" : "null")) {
            fail(record, "a NaN is not written as nan (CSV) or null (JSON)");
        }
        return;
    }
    if (std::isinf(value)) {
        if (text != (csv ? (value > 0.0 ? "inf" : "-inf") : "null")) {
            fail(record, "an infinity is not written as inf / -inf (CSV) or null (JSON)");
        }
        return;
    }
    char* end = nullptr;
    const double back = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        fail(record, "strtod does not read the whole number");
    }
    if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(value)) {
        fail(record, "a number does not read back as the same double");
    }
    // The correctly rounded scientific form with the fewest digits that
    // reads back, from printf's %.*e: the number may not be longer. (It is
    // shorter when the fixed form is, or when a decimal that is not the
    // nearest of its length reads back too.)
    int fewest = 1;
    char scientific[64];
    for (;; ++fewest) {
        std::snprintf(scientific, sizeof scientific, "%.*e", fewest - 1, value);
        if (std::bit_cast<std::uint64_t>(std::strtod(scientific, nullptr)) ==
            std::bit_cast<std::uint64_t>(value)) {
            break;
        }
    }
    if (text.size() > std::strlen(scientific)) {
        fail(record, "a number is longer than its shortest scientific form");
    }
}

// Splits the record's numbers: CSV fields, or the values after each ':' in
// a JSON object.
void check_record(const std::string& record, const double (&values)[7], int count, bool csv,
                  std::size_t longest) {
    if (record.size() > longest || record.empty() || record.back() != '\n') {
        fail(record, "longer than documented or without its line feed");
    }
    const char* names[7] = {"jd_tt", "x", "y", "z", "vx", "vy", "vz"};
    std::size_t at = csv ? 0 : 1;
    if (!csv && record[0] != '{') {
        fail(record, "a JSON object must start with {");
    }
    for (int k = 0; k < count; ++k) {
        if (!csv) {
            const std::string key = std::string(k == 0 ? "\"" : ",\"") + names[k] + "\":";
            if (record.compare(at, key.size(), key) != 0) {
                fail(record, "a JSON name is missing or out of order");
            }
            at += key.size();
        } else if (k > 0) {
            if (record[at] != ',') {
                fail(record, "a CSV separator is missing");
            }
            ++at;
        }
        const std::size_t end = record.find_first_of(csv ? ",\n" : ",}", at);
        std::string text = record.substr(at, end - at);
        if (k == 0 && std::isfinite(values[k])) {
            // The Julian Day always carries a point (docs/formats.md): ".0" after the
            // digits of a shortest text whose mantissa has none, before any exponent.
            const std::size_t point = text.find('.');
            if (point == std::string::npos) {
                fail(record, "the Julian Day has no decimal point");
            }
            const std::size_t exponent = text.find('e');
            const std::size_t mantissa_end = exponent == std::string::npos ? text.size() : exponent;
            if (point + 2 == mantissa_end && text[point + 1] == '0') {
                text.erase(point, 2);
            }
        }
        check_number(record, text, values[k], csv);
        at = end;
    }
    if (record.substr(at) != (csv ? "\n" : "}\n")) {
        fail(record, "the record does not end where its last number ends");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[56] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double values[7];
    std::memcpy(values, bytes, sizeof values);
    const suncoord::Vector3 position{values[1], values[2], values[3]};
    const suncoord::Vector3 velocity{values[4], values[5], values[6]};

    char buffer[suncoord::JSON_RECORD_MAX_LENGTH + suncoord::CSV_ROW_MAX_LENGTH];
    suncoord::format_csv_row(buffer, sizeof buffer, values[0], position);
    check_record(buffer, values, 4, true, suncoord::CSV_ROW_MAX_LENGTH);
    suncoord::format_csv_row_with_velocity(buffer, sizeof buffer, values[0], position, velocity);
    check_record(buffer, values, 7, true, suncoord::CSV_ROW_MAX_LENGTH);
    suncoord::format_json_record(buffer, sizeof buffer, suncoord::TimeScale::tt, values[0],
                                 position);
    check_record(buffer, values, 4, false, suncoord::JSON_RECORD_MAX_LENGTH);
    suncoord::format_json_record_with_velocity(buffer, sizeof buffer, suncoord::TimeScale::tt,
                                               values[0], position, velocity);
    check_record(buffer, values, 7, false, suncoord::JSON_RECORD_MAX_LENGTH);
    return 0;
}
