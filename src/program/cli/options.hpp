// SPDX-License-Identifier: MIT
// The program's options in one table: the parser, --help and the test of the manual page
// all read it. A new option is one row here, one case in apply_option
// (command_line.cpp), and its paragraph in the manual page (CONTRIBUTING.md).
#ifndef SUNCOORD_PROGRAM_CLI_OPTIONS_HPP
#define SUNCOORD_PROGRAM_CLI_OPTIONS_HPP

#include <cstddef>
#include <string>

namespace suncoord::program {

enum class OptionId {
    start,
    stop,
    lines,
    step,
    jd,
    format,
    frame,
    velocity,
    date_column,
    time,
    jobs,
    encoding,
    quiet,
    progress,
    help,
    version,
};

struct OptionRow {
    OptionId id;
    const char* name;        // the long name with its dashes: "--format"
    char short_name;         // 'h' for -h, or 0
    const char* value_name;  // "FORMAT" for --format=FORMAT; nullptr: the option takes none
    const char* help;        // what --help says of it; lines after the first are indented
    bool output = false;     // it sets how the table is written (TableOptions): given, the
                             // dialogue's prompts go to standard error
};

inline constexpr OptionRow OPTION_TABLE[] = {
    {OptionId::start, "--start", 0, "DATE",
     "start at DATE, ISO 8601: 2025-03-20, 2025-03-20T09:01,\n"
     "2025-03-20T09:01:25.5, -0500-03-01, +10000-01-01\n"
     "(proleptic Gregorian; a trailing Z is UTC)"},
    {OptionId::stop, "--stop", 0, "DATE",
     "with --start: lines up to DATE (the line at DATE\n"
     "included when it falls on a step)"},
    {OptionId::lines, "--lines", 0, "N", "with --start: N lines instead of --stop"},
    {OptionId::step, "--step", 0, "STEP",
     "with --start: STEP between lines, a number with a\n"
     "unit d, h, min or s (10min, 1h, 0.5d; a bare number\n"
     "is days; default 1d)"},
    {OptionId::jd, "--jd", 0, "JD", "start at Julian Day JD instead of YEAR MONTH DAY"},
    {OptionId::format, "--format", 0, "FORMAT",
     "table (the classic line, default), csv (a header\n"
     "line, then jd_tt,x,y,z rows), ecsv (that CSV after\n"
     "a header of units and metadata, as astropy reads\n"
     "it) or json (JSON Lines); csv, ecsv and json write\n"
     "every number exactly",
     true},
    {OptionId::frame, "--frame", 0, "FRAME", nullptr, true},  // help from the frame table
    {OptionId::velocity, "--velocity", 0, nullptr,
     "add the rates vx, vy, vz (dX/dt, dY/dt, dZ/dt) in AU per day", true},
    {OptionId::date_column, "--date-column", 0, nullptr,
     "after the Julian Day, a column of its instant in\n"
     "ISO 8601 to the millisecond, 2025-03-20T09:01:25.500,\n"
     "named date_tt, date_ut or date_utc after --time\n"
     "(csv, ecsv, json; not with --format=table)",
     true},
    {OptionId::time, "--time", 0, "SCALE",
     "tt (default): the Julian Days are Terrestrial Time;\n"
     "ut: the start and the Julian Day column are UT, and\n"
     "the theory is evaluated at UT + Delta T;\n"
     "utc: they are UTC, the theory evaluated at UTC +\n"
     "leap seconds + 32.184 s (UT1 before 1960, with a\n"
     "warning)",
     true},
    {OptionId::jobs, "--jobs", 0, "N",
     "compute on N threads (default: every usable core);\n"
     "the output is the same for every N"},
    {OptionId::encoding, "--encoding", 0, "NAME",
     "write the questions in NAME: shift_jis (or\n"
     "shift-jis, sjis, cp932), utf-8 (utf8) or euc-jp\n"
     "(eucjp), in any letter case (default: the locale's\n"
     "character set at a terminal, shift_jis into a file\n"
     "or a pipe)"},
    {OptionId::quiet, "--quiet", 'q', nullptr,
     "print no warnings and no notes on standard error:\n"
     "neither the warning of a table outside the span of\n"
     "known accuracy (see Accuracy below), nor how a typed\n"
     "answer was read, nor the progress line (errors are\n"
     "still reported)"},
    {OptionId::progress, "--progress", 0, nullptr,
     "show the progress line on standard error from the\n"
     "start of every table, whatever the devices (default:\n"
     "after 2 seconds, when standard error is a terminal\n"
     "and standard output is not)"},
    {OptionId::help, "--help", 'h', nullptr, "display this help and exit"},
    {OptionId::version, "--version", 'V', nullptr, "output version information and exit"},
};

// The row of a long name ("--format", without "=VALUE"), or nullptr.
const OptionRow* find_long_option(const std::string& name);

// The row of a short option ("-h"), or nullptr.
const OptionRow* find_short_option(const char* arg);

// The text of --help, made from the table.
const char* help_text();

}  // namespace suncoord::program

#endif
