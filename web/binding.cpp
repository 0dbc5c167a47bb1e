// SPDX-License-Identifier: MIT
// The web page's access to the program: its command-line reader checks the answers and
// the options, its table writer writes the table, in chunks handed to the page's script
// (worker.js) as they fill. Everything runs on the worker's one thread.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "program/cli/command_line.hpp"
#include "program/output/accuracy_span.hpp"
#include "program/output/table_description.hpp"
#include "program/output/writer.hpp"
#include "suncoord/suncoord.hpp"

// Hands bytes [pointer, pointer + length) of a finished chunk to the page's script, with
// the lines written so far and the lines of the table.
EM_JS(void, suncoord_page_chunk, (const char* pointer, int length, double done, double total), {
    Module.onChunk(HEAPU8.slice(pointer, pointer + length), done, total);
});

namespace {

using suncoord::Action;
using suncoord::CommandLine;
using suncoord::TableDescription;

// The table the last successful sc_prepare described.
TableDescription prepared;
std::string message;

// The five answers in their order, and the start Julian Day (--jd) after them.
constexpr int YEAR = 0;
constexpr int JD = 5;

// Reads the command line `suncoord OPTIONS -- ANSWERS` as the program does.
CommandLine read(const std::vector<std::string>& options, const std::vector<std::string>& answers) {
    std::vector<const char*> argv{"suncoord"};
    for (const std::string& option : options) {
        argv.push_back(option.c_str());
    }
    argv.push_back("--");
    for (const std::string& answer : answers) {
        argv.push_back(answer.c_str());
    }
    return suncoord::parse_command_line(static_cast<int>(argv.size()), argv.data());
}

const char* result(const CommandLine& line) {
    message = line.action == Action::table ? "" : line.error;
    if (line.action != Action::table && message.empty()) {
        message = "not a table";
    }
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

std::string text_of(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sc_version() { return suncoord::version(); }

EMSCRIPTEN_KEEPALIVE int sc_frame_count() { return static_cast<int>(suncoord::frame_count()); }

EMSCRIPTEN_KEEPALIVE const char* sc_frame_name(int k) {
    return suncoord::frame_name(suncoord::frame_at(static_cast<std::size_t>(k)));
}

EMSCRIPTEN_KEEPALIVE const char* sc_frame_description(int k) {
    return suncoord::frame_description(suncoord::frame_at(static_cast<std::size_t>(k)));
}

// Whether the program accepts --format=name.
EMSCRIPTEN_KEEPALIVE int sc_format_accepted(const char* name) {
    return read({"--format=" + text_of(name)}, {"2000", "1", "1", "0", "0"}).action ==
                   Action::table
               ? 1
               : 0;
}

// One option as the program reads it ("--frame=b1950"): "" when it is accepted, else the
// program's message.
EMSCRIPTEN_KEEPALIVE const char* sc_option_error(const char* option) {
    return result(read({text_of(option)}, {"2000", "1", "1", "0", "0"}));
}

// The program's warning for the prepared table when it leaves the span of dates where the
// theory's error is known, one line with its line feed; "" when it stays within.
EMSCRIPTEN_KEEPALIVE const char* sc_span_warning() {
    static std::string warning;
    warning = suncoord::accuracy_span_warning(prepared);
    return warning.c_str();
}

// One answer (which: 0 YEAR, 1 MONTH, 2 DAY, 3 LINES, 4 STEP, 5 the start Julian Day) as
// the argument form checks it: "" when it is accepted, else the program's message.
EMSCRIPTEN_KEEPALIVE const char* sc_answer_error(int which, const char* text) {
    if (which == JD) {
        return result(read({"--jd=" + text_of(text)}, {"0", "0"}));
    }
    std::vector<std::string> answers{"2000", "1", "1", "0", "0"};
    if (which < YEAR || which >= JD) {
        message = "no such answer";
        return message.c_str();
    }
    answers[static_cast<std::size_t>(which)] = text_of(text);
    return result(read({}, answers));
}

// Reads the command line of these answers and options (jd: "" for YEAR MONTH DAY) and
// keeps its table for sc_write and sc_points: "" when the program accepts it, else its
// message.
EMSCRIPTEN_KEEPALIVE const char* sc_prepare(const char* year, const char* month, const char* day,
                                            const char* lines, const char* step, const char* jd,
                                            const char* format, const char* frame, int velocity,
                                            const char* time) {
    std::vector<std::string> options{"--format=" + text_of(format), "--frame=" + text_of(frame),
                                     "--time=" + text_of(time)};
    if (velocity != 0) {
        options.push_back("--velocity");
    }
    std::vector<std::string> answers;
    if (!text_of(jd).empty()) {
        options.push_back("--jd=" + text_of(jd));
        answers = {text_of(lines), text_of(step)};
    } else {
        answers = {text_of(year), text_of(month), text_of(day), text_of(lines), text_of(step)};
    }
    const CommandLine line = read(options, answers);
    if (line.action == Action::table) {
        prepared = line.table;
    }
    return result(line);
}

// The lines of the prepared table.
EMSCRIPTEN_KEEPALIVE double sc_line_count() {
    return static_cast<double>(prepared.count < 0 ? 0 : prepared.count);
}

// Writes the prepared table with the program's writer, in chunks of about chunk_bytes
// bytes handed to Module.onChunk; 1 when the whole table was written.
EMSCRIPTEN_KEEPALIVE int sc_write(int chunk_bytes) {
    std::int64_t header_lines = 0;
    suncoord::write_table_header(prepared, suncoord::Sink{count_line_feeds, &header_lines});
    ChunkSink sink;
    sink.capacity = chunk_bytes > 4096 ? static_cast<std::size_t>(chunk_bytes) : 4096;
    sink.bytes.reserve(sink.capacity + suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH);
    sink.header_lines = header_lines;
    sink.total = prepared.count < 0 ? 0 : prepared.count;
    const bool written =
        suncoord::write_table(prepared, suncoord::Sink{ChunkSink::write, &sink}, 1);
    sink.flush();
    return written ? 1 : 0;
}

// For the plot: at most `samples` lines of the prepared table, evenly spread from the
// first to the last, as (Julian Day, X, Y, Z) in out (4 doubles each): the Julian Day of
// the line (days, in the table's time scale) and the coordinates of the line (AU).
// Returns how many.
EMSCRIPTEN_KEEPALIVE int sc_points(int samples, double* out) {
    const std::int64_t count = prepared.count < 0 ? 0 : prepared.count;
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
        const double jd = suncoord::table_julian_day(prepared, index);
        const double tt =
            prepared.time == suncoord::TimeScale::ut ? suncoord::julian_day_tt_from_ut(jd) : jd;
        const suncoord::Vector3 p = suncoord::sun_coordinates(tt, prepared.frame);
        out[4 * k] = jd;
        out[4 * k + 1] = p.x;
        out[4 * k + 2] = p.y;
        out[4 * k + 3] = p.z;
    }
    return static_cast<int>(taken);
}

}  // extern "C"
