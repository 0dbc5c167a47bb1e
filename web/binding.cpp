// SPDX-License-Identifier: MIT
// The web page's access to the program: the request's parsers check the answers and the
// options, parse_request reads the page's texts as a whole request, print_table writes the
// table, in chunks handed to the page's script (worker.js) as they fill, and in parts of a
// few milliseconds, so that the worker answers a Cancel between them. Everything runs on the worker's one thread.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "program/output/accuracy_span.hpp"
#include "program/output/format_table.hpp"
#include "program/output/print_table.hpp"
#include "program/request/dated_span.hpp"
#include "program/request/parse.hpp"
#include "program/request/quote.hpp"
#include "suncoord/math/simd.hpp"
#include "suncoord/suncoord.hpp"

// Hands bytes [pointer, pointer + length) of a finished chunk to the page's script, with
// the lines written so far and the lines of the table: a view of the module's memory,
// valid during the call only (the script copies what it keeps).
EM_JS(void, suncoord_page_chunk, (const char* pointer, int length, double done, double total), {
    Module.onChunk(HEAPU8.subarray(pointer, pointer + length), done, total);
});

namespace {

using suncoord::program::Fault;
using suncoord::program::Field;
using suncoord::program::TableRequest;

// The table the last successful sc_prepare described.
TableRequest prepared;
std::string message;

// The texts of the answers and the options by the numbers of Field (0 year, 1 month,
// 2 day, 3 lines, 4 step, 5 jd, 6 format, 7 frame, 8 time; the dated form's 9 start,
// 10 stop, 11 lines, 12 step), set by sc_set_text from memory the worker allocates, so
// that no answer, however long, goes on the module's stack.
constexpr int CLASSIC_TEXT_COUNT = static_cast<int>(Field::time) + 1;
constexpr int TEXT_COUNT = static_cast<int>(Field::span_step) + 1;
std::string texts[TEXT_COUNT];

const std::string& text_of(Field field) { return texts[static_cast<int>(field)]; }

// A text with a NUL character is refused, as Python refuses it: the parsers read C strings,
// which would end there.
std::optional<std::string> nul_message(Field field) {
    const std::string& text = text_of(field);
    if (text.find('\0') == std::string::npos) {
        return std::nullopt;
    }
    return std::string(suncoord::program::field_row(field).name) + " holds a NUL character: " +
           suncoord::program::quoted(text);
}

// The message of a fault, its field named as the page names it; "" for none.
const char* result(const std::optional<Fault>& fault) {
    message = fault ? suncoord::program::fault_message(*fault, suncoord::program::Wording::field) : "";
    return message.c_str();
}

// The sink of the page: chunks of up to `capacity` bytes, the line feeds counted.
struct ChunkSink {
    std::vector<char> bytes;
    std::size_t capacity = 0;
    std::int64_t line_feeds = 0;
    std::int64_t header_lines = 0;
    std::int64_t total = 0;

    void flush() {
        if (bytes.empty()) {
            return;
        }
        const std::int64_t done = line_feeds - header_lines;
        suncoord_page_chunk(bytes.data(), static_cast<int>(bytes.size()),
                            static_cast<double>(done < 0 ? 0 : done), static_cast<double>(total));
        bytes.clear();
    }

    static bool write(void* context, const char* data, std::size_t length) {
        auto& sink = *static_cast<ChunkSink*>(context);
        for (std::size_t k = 0; k < length; ++k) {
            sink.line_feeds += data[k] == '\n' ? 1 : 0;
        }
        sink.bytes.insert(sink.bytes.end(), data, data + length);
        if (sink.bytes.size() >= sink.capacity) {
            sink.flush();
        }
        return true;
    }
};

// Counts the line feeds written to it.
bool count_line_feeds(void* context, const char* data, std::size_t length) {
    auto& count = *static_cast<std::int64_t*>(context);
    for (std::size_t k = 0; k < length; ++k) {
        count += data[k] == '\n' ? 1 : 0;
    }
    return true;
}

// The table sc_write_begin (or sc_write_range_begin) started: its lines first_line ..
// end_line - 1, and the next line for sc_write_part.
ChunkSink writing;
std::int64_t first_line = 0;
std::int64_t end_line = 0;
std::int64_t next_line = 0;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sc_version() { return suncoord::version(); }

// The math room's path of vector lanes in this module: simd128, or scalar where forced.
EMSCRIPTEN_KEEPALIVE const char* sc_simd_path() {
    return suncoord::detail::simd::name(suncoord::detail::simd::path());
}

EMSCRIPTEN_KEEPALIVE int sc_frame_count() { return static_cast<int>(suncoord::frame_count()); }

EMSCRIPTEN_KEEPALIVE const char* sc_frame_name(int k) {
    return suncoord::frame_name(suncoord::frame_at(static_cast<std::size_t>(k)));
}

EMSCRIPTEN_KEEPALIVE const char* sc_frame_description(int k) {
    return suncoord::frame_description(suncoord::frame_at(static_cast<std::size_t>(k)));
}

// The formats and the time scales, in their tables' order, for the page's selects.
EMSCRIPTEN_KEEPALIVE int sc_format_count() { return static_cast<int>(suncoord::program::FORMAT_COUNT); }

EMSCRIPTEN_KEEPALIVE const char* sc_format_name(int k) {
    return k >= 0 && k < static_cast<int>(suncoord::program::FORMAT_COUNT) ? suncoord::program::FORMAT_NAMES[k].name
                                                                   : "";
}

EMSCRIPTEN_KEEPALIVE int sc_time_scale_count() {
    return static_cast<int>(suncoord::time_scale_count());
}

EMSCRIPTEN_KEEPALIVE const char* sc_time_scale_name(int k) {
    return suncoord::time_scale_name(suncoord::time_scale_at(static_cast<std::size_t>(k)));
}

// One option (which: 0 format, 1 frame, 2 time; its text set by sc_set_text) as the
// program reads it: "" when it is accepted, else the message naming the field.
EMSCRIPTEN_KEEPALIVE const char* sc_option_error(int which) {
    if (which < 0 || which > 2) {
        message = "no such option";
        return message.c_str();
    }
    const Field field = static_cast<Field>(static_cast<int>(Field::format) + which);
    if (const std::optional<std::string> nul = nul_message(field)) {
        message = *nul;
        return message.c_str();
    }
    return result(suncoord::program::check_answer(field, text_of(field).c_str()));
}

// The program's warning for the prepared table when it leaves the span of dates where the
// theory's error is known, one line with its line feed; "" when it stays within.
EMSCRIPTEN_KEEPALIVE const char* sc_span_warning() {
    static std::string warning;
    warning = suncoord::program::accuracy_span_warning(prepared);
    return warning.c_str();
}

// Sets text `which` (a number of Field) to the `length` bytes at `bytes`, which may hold
// a NUL character.
EMSCRIPTEN_KEEPALIVE void sc_set_text(int which, const char* bytes, int length) {
    if (which >= 0 && which < TEXT_COUNT && length >= 0) {
        const auto size = static_cast<std::size_t>(length);
        texts[which].assign(bytes, size);
    }
}

// One answer (which: 0 year, 1 month, 2 day, 3 lines, 4 step, 5 the start Julian Day; its
// text set by sc_set_text) as the program checks it: "" when it is accepted, else the
// message naming the field.
EMSCRIPTEN_KEEPALIVE const char* sc_answer_error(int which) {
    if (which < 0 || which > static_cast<int>(Field::jd)) {
        message = "no such answer";
        return message.c_str();
    }
    const Field field = static_cast<Field>(which);
    if (const std::optional<std::string> nul = nul_message(field)) {
        message = *nul;
        return message.c_str();
    }
    return result(suncoord::program::check_answer(field, text_of(field).c_str()));
}

// The request of the texts set by sc_set_text (jd: "" for year, month, day), of
// `velocity` and of `date_column` (the program's --date-column), kept for sc_write and
// sc_points when it is valid: "" then, else the message of its first fault (a NUL
// character in any text, then the options', then the answers' in their order), and
// *field the number of the Field it names (-1 for none).
EMSCRIPTEN_KEEPALIVE const char* sc_prepare(int velocity, int date_column, int* field) {
    *field = -1;
    for (int k = 0; k < CLASSIC_TEXT_COUNT; ++k) {
        if (const std::optional<std::string> nul = nul_message(static_cast<Field>(k))) {
            *field = k;
            message = *nul;
            return message.c_str();
        }
    }
    const auto text = [](Field field) { return text_of(field).c_str(); };
    suncoord::program::RequestText fields;
    if (!text_of(Field::jd).empty()) {
        fields.jd = text(Field::jd);
    } else {
        fields.year = text(Field::year);
        fields.month = text(Field::month);
        fields.day = text(Field::day);
    }
    fields.lines = text(Field::lines);
    fields.step = text(Field::step);
    fields.format = text(Field::format);
    fields.frame = text(Field::frame);
    fields.time = text(Field::time);
    fields.velocity = velocity != 0;
    fields.date_column = date_column != 0;
    const suncoord::program::Parsed<TableRequest> parsed = suncoord::program::parse_request(fields);
    if (parsed) {
        prepared = parsed.value;
    } else {
        *field = static_cast<int>(parsed.fault->field);
    }
    return result(parsed.fault);
}

// The request of the dated form, as the program's --start, --stop or --lines, --step and
// --time read it (parse_request), with the options format and frame, `velocity` and
// `date_column`:
// the texts start, stop, lines and step of the dated form (an empty one is not given),
// format, frame and time, set by sc_set_text. Kept for sc_write and sc_points when it is
// valid: "" then, else the message of its first fault, and *field the number of the
// Field it names (-1 for none).
EMSCRIPTEN_KEEPALIVE const char* sc_prepare_dated(int velocity, int date_column, int* field) {
    constexpr Field USED[] = {Field::format, Field::frame, Field::time, Field::start,
                              Field::stop, Field::span_lines, Field::span_step};
    *field = -1;
    for (const Field used : USED) {
        if (const std::optional<std::string> nul = nul_message(used)) {
            *field = static_cast<int>(used);
            message = *nul;
            return message.c_str();
        }
    }
    const auto given = [](Field f) { return text_of(f).empty() ? nullptr : text_of(f).c_str(); };
    suncoord::program::RequestText fields;
    fields.start = given(Field::start);
    fields.stop = given(Field::stop);
    fields.lines = given(Field::span_lines);
    fields.step = given(Field::span_step);
    fields.format = text_of(Field::format).c_str();
    fields.frame = text_of(Field::frame).c_str();
    fields.time = text_of(Field::time).c_str();
    fields.velocity = velocity != 0;
    fields.date_column = date_column != 0;
    const suncoord::program::Parsed<TableRequest> parsed = suncoord::program::parse_request(fields);
    if (parsed) {
        prepared = parsed.value;
    } else {
        *field = static_cast<int>(parsed.fault->field);
    }
    return result(parsed.fault);
}

// The lines of the prepared table.
EMSCRIPTEN_KEEPALIVE double sc_line_count() {
    return static_cast<double>(prepared.span.count < 0 ? 0 : prepared.span.count);
}

// sc_write_range_begin: starts lines first .. end - 1 of the prepared table (clamped to
// its lines), to be written by sc_write_part in parts between which the worker answers
// its messages (a Cancel among them), in chunks of about chunk_bytes bytes handed to
// Module.onChunk. The format's header comes with the range that starts at line 0 only, so
// that ranges written one after another are the program's table, byte for byte. A chunk's
// count of lines done is that of the range.
EMSCRIPTEN_KEEPALIVE void sc_write_range_begin(int chunk_bytes, double first, double end) {
    const std::int64_t count = prepared.span.count < 0 ? 0 : prepared.span.count;
    first_line = first <= 0 ? 0 : first >= static_cast<double>(count)
                                          ? count
                                          : static_cast<std::int64_t>(first);
    end_line = end >= static_cast<double>(count) ? count : static_cast<std::int64_t>(end);
    if (end_line < first_line) {
        end_line = first_line;
    }
    std::int64_t header_lines = 0;
    if (first_line == 0) {
        suncoord::program::write_table_header(prepared.options,
                                     suncoord::program::Sink{count_line_feeds, &header_lines});
    }
    writing = ChunkSink{};
    writing.capacity = chunk_bytes > 4096 ? static_cast<std::size_t>(chunk_bytes) : 4096;
    writing.bytes.reserve(writing.capacity + suncoord::program::largest_format_line());
    writing.header_lines = header_lines;
    writing.total = end_line - first_line;
    next_line = first_line;
}

// sc_write_begin: the whole prepared table, as sc_write_range_begin writes a range.
EMSCRIPTEN_KEEPALIVE void sc_write_begin(int chunk_bytes) {
    sc_write_range_begin(chunk_bytes, 0, INFINITY);
}

// sc_write_part: writes the table on from where the last part stopped, for about
// `milliseconds` ms: the engine's check ends the part between two blocks once the time
// is up and a block was written. Returns 0 when lines remain, 1 when the table is
// written (the last chunk handed over), -1 when it could not be written.
EMSCRIPTEN_KEEPALIVE int sc_write_part(double milliseconds) {
    struct Part {
        double deadline;
        std::int64_t line_feeds;  // those of the sink when the part began
        bool over;
    };
    Part part{emscripten_get_now() + milliseconds, writing.line_feeds, false};
    suncoord::program::TableDestination destination{suncoord::program::Sink{ChunkSink::write, &writing}};
    destination.sink.cancelled = [](void* context) {
        auto& part = *static_cast<Part*>(context);
        part.over = writing.line_feeds > part.line_feeds && emscripten_get_now() >= part.deadline;
        return part.over;
    };
    destination.sink.cancel_context = &part;
    destination.jobs = 1;
    destination.first_line = next_line;
    // The table up to the range's end: a line's bytes depend on its index alone.
    TableRequest range = prepared;
    range.span.count = end_line;
    const int status = next_line < end_line || next_line == 0
                           ? suncoord::program::print_table(range, destination)
                           : 0;
    if (status != 0 && part.over) {
        // Every block handed over holds whole lines.
        next_line = first_line + writing.line_feeds - writing.header_lines;
        return 0;
    }
    writing.flush();
    return status == 0 ? 1 : -1;
}

// sc_write: the whole prepared table at once; 1 when it was written.
EMSCRIPTEN_KEEPALIVE int sc_write(int chunk_bytes) {
    sc_write_begin(chunk_bytes);
    return sc_write_part(INFINITY) == 1 ? 1 : 0;
}

// For the plot: at most `samples` lines of the prepared table, evenly spread from the
// first to the last, as (Julian Day, X, Y, Z) in out (4 doubles each): the Julian Day of
// the line (days, in the table's time scale) and the coordinates of the line (AU).
// Returns how many.
EMSCRIPTEN_KEEPALIVE int sc_points(int samples, double* out) {
    const std::int64_t count = prepared.span.count < 0 ? 0 : prepared.span.count;
    const suncoord::program::TableDates dates = suncoord::program::table_dates(prepared.span);
    if (samples < 2 || count == 0) {
        return 0;
    }
    const std::int64_t taken = count < samples ? count : samples;
    for (std::int64_t k = 0; k < taken; ++k) {
        const std::int64_t index =
            taken == 1 ? 0
                       : static_cast<std::int64_t>(
                             (static_cast<double>(k) * static_cast<double>(count - 1)) /
                             static_cast<double>(taken - 1));
        const double jd = suncoord::program::table_julian_day(dates, index);
        const suncoord::Vector3 p =
            suncoord::sun_coordinates(jd, prepared.options.frame, prepared.options.scale);
        out[4 * k] = jd;
        out[4 * k + 1] = p.x;
        out[4 * k + 2] = p.y;
        out[4 * k + 3] = p.z;
    }
    return static_cast<int>(taken);
}

}  // extern "C"
