// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/ecsv.hpp"

#include "program/output/accuracy_span.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"
#include "suncoord/version.hpp"

namespace suncoord::program {

namespace {

// text as a YAML single-quoted scalar.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // A quote inside the text is written twice, as YAML requires in a single-quoted scalar:
        // it's becomes 'it''s'. Left single, it would end the scalar early.
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// A float64 column of the header. The name and unit are written bare inside a flow mapping, so
// they must not hold commas or braces; the description is quoted and may.
struct Column {
    const char* name;
    const char* unit;
    const char* description;
};

void add_column(std::string& out, const Column& column) {
    out += std::string("# - {name: ") + column.name + ", unit: " + column.unit +
           ", datatype: float64, description: " + quoted(column.description) + "}\n";
}

}  // namespace

// The order of the calls below is the column order the header declares, and the data rows must
// follow it: Julian Day, date if asked for, x, y, z, then the velocities if asked for.
std::string ecsv_header(const TableOptions& options) {
    std::string out =
        "# %ECSV 1.0\n"
        "# ---\n"
        "# delimiter: ','\n"
        "# datatype:\n";
    add_column(out, {time_scale_column(options.scale), "d",
                     time_scale_column_description(options.scale)});
    // Written by hand because add_column fixes the type to float64 and requires a unit. The
    // wording and the column name are chosen separately by scale, so a new scale needs a case in
    // both; otherwise it falls to Terrestrial Time.
    if (options.date_column) {
        const char* const scale = options.scale == TimeScale::ut    ? "Universal Time (UT1)"
                                  : options.scale == TimeScale::utc ? "Coordinated Universal Time"
                                                                    : "Terrestrial Time";
        out += std::string("# - {name: ") +
               (options.scale == TimeScale::ut    ? "date_ut"
                : options.scale == TimeScale::utc ? "date_utc"
                                                  : "date_tt") +
               ", datatype: string, description: " +
               quoted(std::string("the instant of the Julian Day, ISO 8601 to the nearest millisecond, ") +
                      scale + ", proleptic Gregorian calendar; empty where there is none " +
                      "(years beyond -999999999 to +999999999)") +
               "}\n";
    }
    add_column(out, {"x", "AU", "geocentric X of the Sun, towards the equinox of the frame"});
    add_column(out, {"y", "AU", "geocentric Y of the Sun, completing a right-handed set"});
    add_column(out, {"z", "AU", "geocentric Z of the Sun, towards the north pole of the frame"});
    if (options.velocity) {
        add_column(out, {"vx", "AU / d", "dX/dt, the rate of x"});
        add_column(out, {"vy", "AU / d", "dY/dt, the rate of y"});
        add_column(out, {"vz", "AU / d", "dZ/dt, the rate of z"});
    }
    // Indentation carries the nesting from here on: two more spaces after "# " put a key under
    // meta, four put it under accuracy_span.
    out += "# meta:\n";
    out += std::string("#   frame: ") + frame_name(options.frame) + "\n";
    out += "#   frame_axes: " + quoted(frame_description(options.frame)) + "\n";
    out += std::string("#   time_scale: ") + time_scale_name(options.scale) + "\n";
    out += "#   time_scale_description: " +
           quoted(time_scale_description(options.scale)) +
           "\n";
    out += "#   theory: " +
           quoted("Newcomb's analytical theory of the Sun: geometric geocentric coordinates, "
                  "without nutation, aberration or light time") +
           "\n";
    // Quoted so that YAML keeps the version as a string; a bare 1.10 would load as the number 1.1.
    out += std::string("#   suncoord_version: ") + quoted(version()) + "\n";
    out += "#   accuracy_span:\n";
    out += std::string("#     from: ") + quoted(ACCURACY_SPAN_FIRST_DATE) + "\n";
    out += std::string("#     to: ") + quoted(ACCURACY_SPAN_LAST_DATE) + "\n";
    // The days and the error figures below are left bare, unlike the dates, so that they load as
    // numbers.
    out += "#     jd_from: " + julian_day_text(ACCURACY_SPAN_FIRST_JD) + "\n";
    out += "#     jd_to: " + julian_day_text(ACCURACY_SPAN_LAST_JD) + "\n";
    // The figures of the table's frame.
    const FrameAccuracy& accuracy = frame_accuracy(options.frame);
    // The same max_arcsec that outside_accuracy_span_text quotes, so header and warning agree for
    // a frame.
    out += "#     max_error_arcsec: " + accuracy_figure_text(accuracy.max_arcsec) + "\n";
    out += "#     rms_error_arcsec: " + accuracy_figure_text(accuracy.rms_arcsec) + "\n";
    out += "#     reference: " + quoted(accuracy.reference) + "\n";
    return out;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
