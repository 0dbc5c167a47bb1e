// SPDX-License-Identifier: MIT
// suncoord._suncoord: the library's routines for Python, over numpy arrays.
//
// The package's __init__.py gives the public names, their docstrings and the
// checks that need numpy's broadcasting; this module does the arithmetic
// through the library's installed interface and its internal thread engine,
// and the text of table() through the program's own table request and
// print_table, with the GIL released around every loop over an array. Every
// loop runs on the engine with a check of Python's signals between blocks, so
// that Ctrl-C stops it; an allocation that fails anywhere is a MemoryError.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "program/request/quote.hpp"
#include "program/output/accuracy_span.hpp"
#include "program/output/format_table.hpp"
#include "program/output/print_table.hpp"
#include "program/request/dated_span.hpp"
#include "program/request/parse.hpp"
#include "suncoord/engine/engine.hpp"
#include "suncoord/suncoord.hpp"

namespace py = pybind11;

namespace {

static_assert(sizeof(suncoord::Vector3) == 3 * sizeof(double),
              "an array of Vector3 is an (n, 3) array of doubles");

// Aligned too: the library reads and writes whole doubles, and an array
// numpy made from bytes at an odd address is copied first.
using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast |
                                            py::detail::npy_api::NPY_ARRAY_ALIGNED_>;

// The engine's check of Python's signals, for a call that has released the
// GIL: on the calling thread, at most every INTERRUPT_PERIOD, it takes the
// GIL and runs the signal handlers (PyErr_CheckSignals); when one raised
// (KeyboardInterrupt for Ctrl-C) the run stops, and once the GIL is back
// raise() throws that exception.
constexpr std::chrono::milliseconds INTERRUPT_PERIOD{20};

class Interrupt {
public:
    Interrupt() : next_(std::chrono::steady_clock::now() + INTERRUPT_PERIOD) {}

    static bool check(void* context) {
        auto& interrupt = *static_cast<Interrupt*>(context);
        const auto now = std::chrono::steady_clock::now();
        if (now < interrupt.next_) {
            return false;
        }
        interrupt.next_ = now + INTERRUPT_PERIOD;
        const py::gil_scoped_acquire gil;
        interrupt.raised_ = PyErr_CheckSignals() != 0;
        return interrupt.raised_;
    }

    // Throws the exception a signal handler raised, if one did; with the GIL.
    void raise() const {
        if (raised_) {
            throw py::error_already_set();
        }
    }

private:
    std::chrono::steady_clock::time_point next_;
    bool raised_ = false;
};

// Runs item(k) for k in [0, count) on the engine, `jobs` threads, the GIL
// released, with the signals checked between blocks of block_items items
// (0: the engine's choice); blocks of a few milliseconds keep Ctrl-C prompt.
template <typename Range>
void run_ranges(std::size_t count, int jobs, std::int64_t block_items, const Range& range) {
    struct Ranges {
        const Range* range;
        static std::size_t produce(const void* context, std::int64_t begin, std::int64_t end,
                                   char*) {
            (*static_cast<const Ranges*>(context)->range)(static_cast<std::size_t>(begin),
                                                          static_cast<std::size_t>(end));
            return 0;
        }
    };
    const Ranges items{&range};
    Interrupt interrupt;
    suncoord::detail::BlockWork work{Ranges::produce, &items, nullptr, nullptr, 0, block_items};
    work.cancelled = Interrupt::check;
    work.cancel_context = &interrupt;
    {
        const py::gil_scoped_release released;
        // An array holds fewer than 2^63 elements (numpy's sizes are signed).
        suncoord::detail::run_blocks(work, 0, static_cast<std::int64_t>(count), jobs);
    }
    interrupt.raise();
}

// item(k) for k < count, as run_ranges runs the ranges.
template <typename Item>
void run_items(std::size_t count, int jobs, std::int64_t block_items, const Item& item) {
    run_ranges(count, jobs, block_items, [&item](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) item(k);
    });
}

// The UTF-8 bytes of the str `text`; one that has none (a lone surrogate)
// is a ValueError naming the argument `name`.
std::string utf8_text(py::handle text, const char* name) {
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (bytes == nullptr) {
        if (PyErr_ExceptionMatches(PyExc_UnicodeError)) {
            PyErr_Clear();
            throw py::value_error(std::string(name) +
                                  " holds a lone surrogate, which is no character");
        }
        throw py::error_already_set();
    }
    return std::string(bytes, static_cast<std::size_t>(size));
}

// A value shown in a message, cut as the program cuts it: 'value', or its
// first characters, '...' and its length.
std::string shown(const std::string& value) { return suncoord::program::quoted(value); }

// str(value), or its type when str() fails.
std::string shown(py::handle value) {
    const py::object text = py::reinterpret_steal<py::object>(PyObject_Str(value.ptr()));
    if (!text) {
        if (PyErr_ExceptionMatches(PyExc_MemoryError)) {
            throw py::error_already_set();
        }
        PyErr_Clear();
        return std::string("a ") + Py_TYPE(value.ptr())->tp_name;
    }
    return shown(utf8_text(text, "value"));
}

// A name argument (frame, time, format): a str without NUL characters, or TypeError
// naming the names of its table.
std::string name_argument(suncoord::program::Field field, py::handle value) {
    if (!PyUnicode_Check(value.ptr())) {
        throw py::type_error(std::string(suncoord::program::field_row(field).name) + " must be a str (" +
                             suncoord::program::field_names(field) + "), not " +
                             std::string(Py_TYPE(value.ptr())->tp_name));
    }
    return utf8_text(value, suncoord::program::field_row(field).name);
}

// The value of a parser, or ValueError with its fault worded for a field (`prefix` before
// it). A NUL character is refused as no name of any table.
template <typename T>
T parsed_or_raise(const suncoord::program::Parsed<T>& parsed, const std::string& prefix) {
    if (!parsed) {
        throw py::value_error(prefix +
                              suncoord::program::fault_message(*parsed.fault, suncoord::program::Wording::field));
    }
    return parsed.value;
}

// The text of the argument `name`, which must hold no NUL character.
std::string without_nul(const std::string& text, const std::string& prefix, const char* name) {
    if (text.find('\0') != std::string::npos) {
        throw py::value_error(prefix + name + " holds a NUL character: " + shown(text));
    }
    return text;
}

suncoord::Frame frame_argument(py::handle frame, const std::string& prefix = "") {
    const std::string name =
        without_nul(name_argument(suncoord::program::Field::frame, frame), prefix, "frame");
    return parsed_or_raise(suncoord::program::parse_frame(name.c_str()), prefix);
}

suncoord::TimeScale time_argument(py::handle time, const std::string& prefix = "") {
    const std::string name =
        without_nul(name_argument(suncoord::program::Field::time, time), prefix, "time");
    return parsed_or_raise(suncoord::program::parse_time_scale(name.c_str()), prefix);
}

bool flag_argument(const char* name, py::handle value) {
    if (PyBool_Check(value.ptr())) {
        return value.ptr() == Py_True;
    }
    // numpy.bool_ is no subclass of bool.
    const std::string type = Py_TYPE(value.ptr())->tp_name;
    if (type == "numpy.bool_" || type == "numpy.bool") {
        return PyObject_IsTrue(value.ptr()) == 1;
    }
    throw py::type_error(std::string(name) + " must be True or False, not " + type);
}

// jobs: None is 0 (every usable core); a whole number from 1 is that many threads; -1
// is every usable core, -2 all but one, and so on (as joblib), at least one.
int jobs_argument(py::handle jobs) {
    if (jobs.is_none()) {
        return 0;
    }
    if (PyBool_Check(jobs.ptr()) || !PyIndex_Check(jobs.ptr())) {
        throw py::type_error("jobs must be None or an int, not " +
                             std::string(Py_TYPE(jobs.ptr())->tp_name));
    }
    const py::object value = py::reinterpret_steal<py::object>(PyNumber_Index(jobs.ptr()));
    if (!value) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow == 0 && n >= 1 && n <= std::numeric_limits<int>::max()) {
        return static_cast<int>(n);
    }
    if (overflow < 0 || (overflow == 0 && n < 0)) {
        const long long cores = suncoord::detail::available_cores();
        return overflow < 0 || n < -cores ? 1 : static_cast<int>(cores + 1 + n);
    }
    const std::string text = shown(value);
    if (overflow > 0 || n > std::numeric_limits<int>::max()) {
        throw py::value_error("jobs is too large: at most " +
                              std::to_string(std::numeric_limits<int>::max()) + ", got " + text);
    }
    throw py::value_error("jobs must not be 0: None or -1 for every usable core, -2 for all "
                          "but one, or a number of threads from 1; got " + text);
}

// suncoord.AccuracyWarning, made when the module is loaded.
PyObject* accuracy_warning = nullptr;

// Issues `warning` (an instance) as warnings.warn does, attributed by default to the
// caller of the package's function (level 2); raises what the warning filters turn it
// into.
void warn(const py::object& warning, int level = 2) {
    py::module_::import("warnings").attr("warn")(warning, py::none(), level);
}

// The AccuracyWarning for `count` Julian Days outside the span of known accuracy, the
// first `first_jd`, in `frame`. Its text is fixed for a frame, so that Python's filters
// show it once for a line of code, whatever the dates; `ending` ends it.
void warn_outside_span(double first_jd, std::size_t count, suncoord::Frame frame,
                       const char* ending) {
    const std::string message =
        std::string("Julian Days outside ") + suncoord::program::ACCURACY_SPAN_NAME + " (JD " +
        suncoord::program::julian_day_text(suncoord::program::ACCURACY_SPAN_FIRST_JD) + " to " +
        suncoord::program::julian_day_text(suncoord::program::ACCURACY_SPAN_LAST_JD) +
        "), where the theory's error is known (at most " +
        suncoord::program::accuracy_figure_text(suncoord::frame_accuracy(frame).max_arcsec) +
        "\" in the " + suncoord::frame_name(frame) + " frame)" + ending;
    const py::object warning = py::handle(accuracy_warning)(message);
    warning.attr("first_jd") = first_jd;
    warning.attr("count") = count;
    warn(warning);
}

// Warns once, with AccuracyWarning, when any of the count Julian Days jd lies outside
// the span of known accuracy, naming the first in the order given and their number; NaN
// is no date and is passed over.
void warn_outside_span(const double* jd, std::size_t count, suncoord::Frame frame) {
    std::size_t k = 0;
    while (k < count && (suncoord::within_accuracy_span(jd[k]) || std::isnan(jd[k]))) {
        ++k;
    }
    if (k == count) {
        return;
    }
    std::size_t outside = 0;
    for (std::size_t j = k; j < count; ++j) {
        outside += !suncoord::within_accuracy_span(jd[j]) && !std::isnan(jd[j]);
    }
    warn_outside_span(jd[k], outside, frame, "");
}

// The number of a table's lines whose Julian Day is outside the span. The Julian Days
// are monotonic in the line (each rounding is), so those on line 0's side of the span
// are the first lines, those beyond it the last: each end found by bisection.
std::int64_t lines_outside_span(const suncoord::program::TableDates& dates) {
    const std::int64_t count = dates.count;
    if (count <= 0) {
        return 0;
    }
    const bool rising =
        suncoord::program::table_julian_day(dates, 0) <= suncoord::program::table_julian_day(dates, count - 1);
    const auto before = [&](std::int64_t line) {
        const double jd = suncoord::program::table_julian_day(dates, line);
        return rising ? jd < suncoord::program::ACCURACY_SPAN_FIRST_JD : jd > suncoord::program::ACCURACY_SPAN_LAST_JD;
    };
    const auto beyond = [&](std::int64_t line) {
        const double jd = suncoord::program::table_julian_day(dates, line);
        return rising ? jd > suncoord::program::ACCURACY_SPAN_LAST_JD : jd < suncoord::program::ACCURACY_SPAN_FIRST_JD;
    };
    // The first line for which `test` holds, where it holds from some line on (count
    // when for none).
    const auto first_where = [count](const auto& test) {
        std::int64_t low = 0;
        std::int64_t high = count;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (test(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    };
    const std::int64_t within_from = first_where([&](std::int64_t line) { return !before(line); });
    const std::int64_t beyond_from = first_where(beyond);
    return count - (beyond_from - within_from);
}

// The span of known accuracy and each frame's figures, as a dict.
py::dict accuracy_span() {
    const suncoord::AccuracySpan& span = suncoord::ACCURACY_SPAN;
    py::dict frames;
    for (const suncoord::FrameAccuracy& entry : span.frames) {
        py::dict figures;
        figures["max_arcsec"] = entry.max_arcsec;
        figures["rms_arcsec"] = entry.rms_arcsec;
        figures["max_velocity"] = entry.max_velocity;
        figures["reference"] = entry.reference;
        frames[py::str(suncoord::frame_name(entry.frame))] = figures;
    }
    py::dict result;
    result["name"] = span.name;
    result["first_jd"] = span.first_jd;
    result["last_jd"] = span.last_jd;
    result["first_date"] = span.first_date;
    result["last_date"] = span.last_date;
    result["frames"] = frames;
    return result;
}

// A Julian Day argument given as a Python float or int (numpy.float64 is a
// float); false for anything else.
bool scalar_julian_day(py::handle jd, double& value) {
    if (PyFloat_Check(jd.ptr())) {
        value = PyFloat_AS_DOUBLE(jd.ptr());
        return true;
    }
    if (PyLong_Check(jd.ptr()) && !PyBool_Check(jd.ptr())) {
        value = PyLong_AsDouble(jd.ptr());
        if (value == -1.0 && PyErr_Occurred()) {
            throw py::error_already_set();
        }
        return true;
    }
    return false;
}

// The warning for Julian Days given in float32 (or float16): near JD 2.4e6 a float32
// holds a date to 0.25 day, and the Sun moves 0.0043 AU in that time. One per call,
// in a fixed text, so that the filters show it once for a line of code.
void warn_single_precision(const std::string& name, int level = 2) {
    warn(py::reinterpret_borrow<py::object>(PyExc_UserWarning)(
             name + " holds Julian Days of less than double precision (float32 holds one "
             "near JD 2.4e6 only to 0.25 day, up to 0.002 AU in the Sun's position): give "
             "them as float64"),
         level);
}

// Any other Julian Day argument as a C-ordered float64 array: numbers of a
// real type (floating point or integer) only.
DoubleArray julian_day_array(const char* name, py::handle value) {
    py::array array;
    try {
        array = py::array(py::reinterpret_borrow<py::object>(value));
    } catch (py::error_already_set& error) {
        // No memory for the array, or Ctrl-C while numpy read a long list.
        if (error.matches(PyExc_MemoryError) || error.matches(PyExc_KeyboardInterrupt)) {
            throw;
        }
        // numpy refuses nested sequences of uneven lengths with a ValueError.
        if (error.matches(PyExc_ValueError)) {
            throw py::value_error(std::string(name) + " must be an array of one shape, not "
                                  "nested sequences of uneven lengths");
        }
        throw py::type_error(std::string(name) + " must be a float or an array of real numbers, "
                             "not " + std::string(Py_TYPE(value.ptr())->tp_name));
    }
    const char kind = array.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u') {
        throw py::type_error(std::string(name) + " must be real numbers (float or int), got an "
                             "array of dtype " + py::str(array.dtype()).cast<std::string>());
    }
    if (kind == 'f' && array.dtype().itemsize() < static_cast<py::ssize_t>(sizeof(double))) {
        warn_single_precision(name);
    }
    // A C-ordered float64 copy when it is not one (numpy's MemoryError when
    // there is no room for it).
    return DoubleArray(array);
}

// The shape of the results: jd's shape, then `last` when it is not 0.
std::vector<py::ssize_t> result_shape(const py::array& jd, py::ssize_t last) {
    std::vector<py::ssize_t> shape(jd.shape(), jd.shape() + jd.ndim());
    if (last != 0) {
        shape.push_back(last);
    }
    return shape;
}

// The array sun_xyz writes into: `out` when given (the package has checked it is a
// C-ordered, aligned, writeable float64 array of that shape), otherwise a new one.
py::array_t<double> result_array(py::handle out, const std::vector<py::ssize_t>& shape) {
    if (out.is_none()) {
        return py::array_t<double>(shape);
    }
    py::array_t<double> array = py::reinterpret_borrow<py::array_t<double>>(out);
    const bool same = array.ndim() == static_cast<py::ssize_t>(shape.size()) &&
                      std::equal(shape.begin(), shape.end(), array.shape()) &&
                      (array.flags() & py::array::c_style) &&
                      (array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_) &&
                      array.writeable();
    if (!same) {
        throw py::value_error("out must be a writeable, C-ordered, aligned float64 array "
                              "of the result's shape");
    }
    return array;
}

// Whether the bytes of two C-ordered arrays overlap.
bool overlaps(const py::array& a, const py::array& b) {
    const auto* a_first = static_cast<const char*>(a.data());
    const auto* b_first = static_cast<const char*>(b.data());
    const auto a_bytes = static_cast<std::size_t>(a.nbytes());
    const auto b_bytes = static_cast<std::size_t>(b.nbytes());
    return a_bytes != 0 && b_bytes != 0 && std::less<>()(a_first, b_first + b_bytes) &&
           std::less<>()(b_first, a_first + a_bytes);
}

// sun_xyz: X, Y, Z (AU), and the rates (AU/day) with velocity, for Julian
// Days in `time`, in `frame`, into `out` when it is an array.
py::array sun_xyz(py::handle jd, py::handle frame_object, py::handle time_object,
                  py::handle velocity_object, py::handle jobs_object, py::handle out_object) {
    const suncoord::Frame frame = frame_argument(frame_object);
    const suncoord::TimeScale time = time_argument(time_object);
    const bool velocity = flag_argument("velocity", velocity_object);
    const int jobs = jobs_argument(jobs_object);
    const py::ssize_t width = velocity ? 6 : 3;

    double day = 0.0;
    if (scalar_julian_day(jd, day)) {
        warn_outside_span(&day, 1, frame);
        py::array_t<double> result = result_array(out_object, {width});
        double* out = result.mutable_data();
        const suncoord::Vector3 p = suncoord::sun_coordinates(day, frame, time);
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        if (velocity) {
            const suncoord::Vector3 v = suncoord::sun_velocity(day, frame, time);
            out[3] = v.x;
            out[4] = v.y;
            out[5] = v.z;
        }
        return result;
    }

    DoubleArray days = julian_day_array("jd", jd);
    warn_outside_span(days.data(), static_cast<std::size_t>(days.size()), frame);
    py::array_t<double> result = result_array(out_object, result_shape(days, width));
    // Julian Days read from memory that the rows are written over are copied first, as
    // numpy's own functions copy an input that overlaps their output: otherwise a row
    // would overwrite dates not yet read, differently for each number of threads.
    if (overlaps(days, result)) {
        days = DoubleArray(days.attr("copy")());
    }
    const std::size_t count = static_cast<std::size_t>(days.size());
    const double* in = days.data();
    double* out = result.mutable_data();
    // Each row in place, as sun_coordinates and sun_velocity give it for a Julian Day in
    // the time scale (the library changes it to TT), on the library's threads, a range of
    // dates at a time by the library's arrays (the theory over blocks of dates); Ctrl-C
    // stops them between ranges.
    // About 3 us a position, twice that with the rates: ranges of well under a
    // millisecond, so that the workers stop soon even on a busy machine.
    run_ranges(count, jobs, velocity ? 64 : 256, [=](std::size_t begin, std::size_t end) {
        if (velocity) {
            // The positions and their rates from one evaluation of the theory, rows of six.
            suncoord::sun_state_array(in + begin, out + 6 * begin, end - begin, frame, time, 1);
            return;
        }
        constexpr std::size_t AT_ONCE = 64;
        suncoord::Vector3 p[AT_ONCE];
        for (std::size_t first = begin; first < end; first += AT_ONCE) {
            const std::size_t n = end - first < AT_ONCE ? end - first : AT_ONCE;
            suncoord::sun_coordinates_array(in + first, p, n, frame, time, 1);
            for (std::size_t k = 0; k < n; ++k) {
                double* row = out + 3 * (first + k);
                row[0] = p[k].x;
                row[1] = p[k].y;
                row[2] = p[k].z;
            }
        }
    });
    return result;
}

// An elementwise routine of a Julian Day over a float64 array, GIL released.
template <double (*routine)(double)>
py::array map_julian_days(py::handle jd) {
    const DoubleArray days = julian_day_array("jd", jd);
    py::array_t<double> result(result_shape(days, 0));
    const std::size_t count = static_cast<std::size_t>(days.size());
    const double* in = days.data();
    double* out = result.mutable_data();
    run_items(count, 1, 0, [=](std::size_t k) { out[k] = routine(in[k]); });
    return result;
}


// A one-dimensional piece of julian_day's arguments: its elements of type T
// `stride` bytes apart (0 for a broadcast value).
template <typename T>
struct Piece {
    const char* bytes;
    py::ssize_t stride;
    T operator[](std::size_t k) const {
        T value;
        std::memcpy(&value, bytes + static_cast<py::ssize_t>(k) * stride, sizeof value);
        return value;
    }
};

// The piece `piece` of T with `count` elements. The arguments are taken as
// arrays and checked here, which allocates nothing: a conversion that failed
// for want of memory would be reported as arguments of the wrong types.
template <typename T>
Piece<T> piece_of(const py::array& piece, std::size_t count, const char* name) {
    if (!py::isinstance<py::array_t<T>>(piece) || piece.ndim() != 1 ||
        static_cast<std::size_t>(piece.size()) != count) {
        throw py::value_error(std::string(name) + ": not a one-dimensional array of the "
                              "piece's type and size");
    }
    return Piece<T>{static_cast<const char*>(piece.data()), piece.strides(0)};
}

// julian_day over three one-dimensional arrays of one size (int32, int32,
// float64) into a fourth (float64, C-ordered); the package broadcasts and
// converts them a piece at a time.
void julian_day(const py::array& year, const py::array& month, const py::array& day,
                py::array& result) {
    const auto count = static_cast<std::size_t>(result.size());
    const Piece<std::int32_t> y = piece_of<std::int32_t>(year, count, "year");
    const Piece<std::int32_t> m = piece_of<std::int32_t>(month, count, "month");
    const Piece<double> d = piece_of<double>(day, count, "day");
    if (piece_of<double>(result, count, "out").stride != sizeof(double) && count > 1) {
        throw py::value_error("out: not a C-ordered array");
    }
    auto* out = static_cast<double*>(result.mutable_data());
    run_items(count, 1, 0, [=](std::size_t k) {
        out[k] = suncoord::julian_day_from_date(suncoord::CalendarDate{y[k], m[k], d[k]});
    });
}

// calendar_date: (year, month, day) arrays of jd's shape (int64, int64,
// float64).
py::tuple calendar_date(py::handle jd) {
    const DoubleArray days = julian_day_array("jd", jd);
    const std::vector<py::ssize_t> shape = result_shape(days, 0);
    py::array_t<std::int64_t> years(shape);
    py::array_t<std::int64_t> months(shape);
    py::array_t<double> day_of_month(shape);
    const std::size_t count = static_cast<std::size_t>(days.size());
    const double* in = days.data();
    std::int64_t* y = years.mutable_data();
    std::int64_t* m = months.mutable_data();
    double* d = day_of_month.mutable_data();
    run_items(count, 1, 0, [=](std::size_t k) {
        const suncoord::CalendarDate date = suncoord::date_from_julian_day(in[k]);
        y[k] = date.year;
        m[k] = date.month;
        d[k] = date.day;
    });
    return py::make_tuple(years, months, day_of_month);
}

py::tuple frames() {
    py::tuple names(suncoord::frame_count());
    for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
        names[k] = py::str(suncoord::frame_name(suncoord::frame_at(k)));
    }
    return names;
}

py::tuple formats() {
    py::tuple names(suncoord::program::FORMAT_COUNT);
    for (std::size_t k = 0; k < suncoord::program::FORMAT_COUNT; ++k) {
        names[k] = py::str(suncoord::program::FORMAT_NAMES[k].name);
    }
    return names;
}

py::tuple time_scales() {
    py::tuple names(suncoord::time_scale_count());
    for (std::size_t k = 0; k < suncoord::time_scale_count(); ++k) {
        names[k] = py::str(suncoord::time_scale_name(suncoord::time_scale_at(k)));
    }
    return names;
}

std::string frame_description(py::handle frame) {
    return suncoord::frame_description(frame_argument(frame));
}

// An answer's text: a str as it is, a number as Python writes it (str: the shortest
// decimal that reads back to a float).
std::string answer_text(py::handle value, const char* name) {
    const py::str text(value);
    return without_nul(utf8_text(text, name), "table: ", name);
}

// An integer answer's text (year, month, lines): a Python int in decimal, any other value
// as answer_text gives it.
std::string integer_answer(py::handle value, const char* name) {
    if (PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr())) {
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
        if (overflow == 0) {
            return std::to_string(n);
        }
    }
    return answer_text(value, name);
}

// A real answer's text (day, step): a Python float as repr() writes it (the shortest
// decimal that reads back to it; inf, -inf, nan), any other value as answer_text gives it.
std::string real_answer(py::handle value, const char* name) {
    if (PyFloat_Check(value.ptr())) {
        char* const repr = PyOS_double_to_string(PyFloat_AS_DOUBLE(value.ptr()), 'r', 0, 0,
                                                 nullptr);
        if (repr == nullptr) {
            throw py::error_already_set();
        }
        const std::string text = repr;
        PyMem_Free(repr);
        return text;
    }
    return answer_text(value, name);
}

// An option's name (format, frame, time): a str without NUL characters that names one of
// its table, or TypeError or ValueError (`prefix` before it).
std::string option_text(suncoord::program::Field field, py::handle value, const std::string& prefix) {
    const std::string name = without_nul(name_argument(field, value), prefix,
                                         suncoord::program::field_row(field).name);
    if (const std::optional<suncoord::program::Fault> fault = suncoord::program::check_answer(field, name.c_str())) {
        throw py::value_error(prefix + suncoord::program::fault_message(*fault, suncoord::program::Wording::field));
    }
    return name;
}

// The program's output for a checked request (below).
py::str table_text(const suncoord::program::TableRequest& request, int jobs);

// table: the program's output for the request of these answers and options, on `jobs`
// threads, by the program's own print_table. The package has checked the types of the
// answers (int, float or str) and of velocity.
py::str table(py::handle year, py::handle month, py::handle day, py::handle lines,
              py::handle step, py::handle format, py::handle frame, py::handle velocity,
              py::handle time, py::handle date_column, py::handle jobs_object) {
    const std::string prefix = "table: ";
    // The options' names, each refused as it is met; then the flag, the jobs and the
    // answers' texts; then the request of the texts, its first fault refused.
    const std::string format_name = option_text(suncoord::program::Field::format, format, prefix);
    const std::string frame_name = option_text(suncoord::program::Field::frame, frame, prefix);
    const std::string time_name = option_text(suncoord::program::Field::time, time, prefix);
    const bool with_velocity = flag_argument("velocity", velocity);
    const bool with_date = flag_argument("date_column", date_column);
    const int jobs = jobs_argument(jobs_object);
    const std::string year_text = integer_answer(year, "year");
    const std::string month_text = integer_answer(month, "month");
    const std::string day_text = real_answer(day, "day");
    const std::string lines_text = integer_answer(lines, "lines");
    const std::string step_text = real_answer(step, "step");
    suncoord::program::RequestText texts;
    texts.year = year_text.c_str();
    texts.month = month_text.c_str();
    texts.day = day_text.c_str();
    texts.lines = lines_text.c_str();
    texts.step = step_text.c_str();
    texts.format = format_name.c_str();
    texts.frame = frame_name.c_str();
    texts.time = time_name.c_str();
    texts.velocity = with_velocity;
    texts.date_column = with_date;
    const suncoord::program::Parsed<suncoord::program::TableRequest> parsed = suncoord::program::parse_request(texts);
    if (!parsed) {
        throw py::value_error(prefix +
                              suncoord::program::fault_message(*parsed.fault, suncoord::program::Wording::field));
    }
    return table_text(parsed.value, jobs);
}

// The program's output for a checked request, on `jobs` threads, by the program's own
// print_table, the GIL released.
py::str table_text(const suncoord::program::TableRequest& request, int jobs) {
    // The text grows in the sink; std::bad_alloc there (a MemoryError) stops
    // the table, as Ctrl-C does.
    std::string text;
    Interrupt interrupt;
    int status = 0;
    {
        py::gil_scoped_release released;
        suncoord::program::TableDestination destination{suncoord::program::Sink{
            [](void* context, const char* bytes, std::size_t length) {
                static_cast<std::string*>(context)->append(bytes, length);
                return true;
            },
            &text}};
        destination.sink.cancelled = Interrupt::check;
        destination.sink.cancel_context = &interrupt;
        destination.jobs = jobs;
        // Blocks of about a millisecond (a line is a position, or five with the
        // rates), so that Ctrl-C stops the workers soon even on a busy machine.
        destination.block_lines = request.options.velocity ? 64 : 256;
        // The AccuracyWarning, with the GIL, before the first line.
        destination.warn_outside_span = [](void*, const suncoord::program::TableRequest& table,
                                           double jd) {
            const std::int64_t outside = lines_outside_span(suncoord::program::table_dates(table.span));
            py::gil_scoped_acquire held;
            warn_outside_span(jd, static_cast<std::size_t>(outside), table.options.frame,
                              "; the table is printed all the same");
        };
        status = suncoord::program::print_table(request, destination);
    }
    interrupt.raise();
    if (status != 0) {
        throw std::runtime_error("table: the text could not be written");
    }
    return py::str(text);
}

// table in the dated form: the program's output for --start, --stop, --lines, --step
// and --time as text (None for one not given), read by the program's own parser.
py::str dated_table(py::handle start, py::handle stop, py::handle lines, py::handle step,
                    py::handle time, py::handle format, py::handle frame, py::handle velocity,
                    py::handle date_column, py::handle jobs_object) {
    const std::string prefix = "table: ";
    const std::string format_name = option_text(suncoord::program::Field::format, format, prefix);
    const std::string frame_name = option_text(suncoord::program::Field::frame, frame, prefix);
    const bool with_velocity = flag_argument("velocity", velocity);
    const bool with_date = flag_argument("date_column", date_column);
    const int jobs = jobs_argument(jobs_object);
    const py::handle fields[] = {start, stop, lines, step, time};
    const char* names[] = {"start", "stop", "lines", "step", "time"};
    std::string texts[5];
    const char* given[5] = {};
    for (std::size_t k = 0; k < 5; ++k) {
        if (!fields[k].is_none()) {
            texts[k] = without_nul(utf8_text(fields[k], names[k]), prefix, names[k]);
            given[k] = texts[k].c_str();
        }
    }
    if (given[0] == nullptr && given[1] == nullptr) {
        const suncoord::program::Fault fault{suncoord::program::Field::start, suncoord::program::FaultKind::needs_start, ""};
        throw py::value_error(prefix + suncoord::program::fault_message(fault, suncoord::program::Wording::field));
    }
    suncoord::program::RequestText request;
    request.start = given[0];
    request.stop = given[1];
    request.lines = given[2];
    request.step = given[3];
    request.time = given[4];
    request.format = format_name.c_str();
    request.frame = frame_name.c_str();
    request.velocity = with_velocity;
    request.date_column = with_date;
    const suncoord::program::Parsed<suncoord::program::TableRequest> parsed = suncoord::program::parse_request(request);
    if (!parsed) {
        throw py::value_error(prefix +
                              suncoord::program::fault_message(*parsed.fault, suncoord::program::Wording::field));
    }
    return table_text(parsed.value, jobs);
}

// The UTC Julian Days of instants of the proleptic Gregorian calendar (one-dimensional
// arrays of one size: year, month, day, minute of the day, second of the minute), as
// the dated form places them: a day that ends in a leap second counts its 86401 s. NaN
// beyond the years of nine digits, the reader's (where sun_xyz is NaN long since).
py::array utc_julian_days(const py::array_t<std::int64_t>& year,
                          const py::array_t<std::int32_t>& month,
                          const py::array_t<std::int32_t>& day,
                          const py::array_t<std::int32_t>& minute, const DoubleArray& second) {
    const auto count = static_cast<std::size_t>(second.size());
    if (year.ndim() != 1 || month.ndim() != 1 || day.ndim() != 1 || minute.ndim() != 1 ||
        second.ndim() != 1 || static_cast<std::size_t>(year.size()) != count ||
        static_cast<std::size_t>(month.size()) != count ||
        static_cast<std::size_t>(day.size()) != count ||
        static_cast<std::size_t>(minute.size()) != count) {
        throw py::value_error("utc_julian_days: one-dimensional arrays of one size");
    }
    py::array_t<double> result(static_cast<py::ssize_t>(count));
    const auto y = year.unchecked<1>();
    const auto mo = month.unchecked<1>();
    const auto d = day.unchecked<1>();
    const auto mi = minute.unchecked<1>();
    const double* s = second.data();
    double* out = result.mutable_data();
    for (std::size_t k = 0; k < count; ++k) {
        const auto i = static_cast<py::ssize_t>(k);
        const suncoord::program::IsoInstant instant{y(i), mo(i), d(i), mi(i) / 60, mi(i) % 60, s[k],
                                           true};
        constexpr std::int64_t MOST_YEARS = 999999999;
        double jd = std::numeric_limits<double>::quiet_NaN();
        if (instant.year < -MOST_YEARS || instant.year > MOST_YEARS ||
            suncoord::program::iso_julian_day(suncoord::program::Field::start, "", instant,
                                     suncoord::TimeScale::utc, jd)) {
            jd = std::numeric_limits<double>::quiet_NaN();
        }
        out[k] = jd;
    }
    return result;
}
}  // namespace

PYBIND11_MODULE(_suncoord, m) {
    m.doc() = "The suncoord library's routines over numpy arrays (see the suncoord package).";
    m.def("sun_xyz", &sun_xyz, py::arg("jd"), py::arg("frame"), py::arg("time"),
          py::arg("velocity"), py::arg("jobs"), py::arg("out") = py::none());
    accuracy_warning = PyErr_NewExceptionWithDoc(
        "suncoord.AccuracyWarning",
        "A date outside the span where the theory's error is known (1800-2200): the values "
        "are given all the same.",
        PyExc_UserWarning, nullptr);
    if (accuracy_warning == nullptr) {
        throw py::error_already_set();
    }
    m.add_object("AccuracyWarning", py::handle(accuracy_warning));
    m.def("accuracy_span", &accuracy_span);
    // For the package's own conversions (a masked array): `level` as warnings.warn's.
    m.def("warn_single_precision", &warn_single_precision, py::arg("name"), py::arg("level"));
    m.def("delta_t", &map_julian_days<suncoord::delta_t>, py::arg("jd"));
    m.def("tt_from_ut", &map_julian_days<suncoord::julian_day_tt_from_ut>, py::arg("jd"));
    // For the tests: TT - UTC (s) at UTC Julian Days, as the utc scale takes them.
    m.def("tt_minus_utc", &map_julian_days<suncoord::tt_minus_utc>, py::arg("jd"));
    m.def("julian_day", &julian_day, py::arg("year"), py::arg("month"), py::arg("day"),
          py::arg("out"));
    m.def("calendar_date", &calendar_date, py::arg("jd"));
    m.def("frames", &frames);
    m.def("frame_description", &frame_description, py::arg("frame"));
    m.def("table", &table, py::arg("year"), py::arg("month"), py::arg("day"), py::arg("lines"),
          py::arg("step"), py::arg("format"), py::arg("frame"), py::arg("velocity"),
          py::arg("time"), py::arg("date_column"), py::arg("jobs"));
    m.def("dated_table", &dated_table, py::arg("start"), py::arg("stop"), py::arg("lines"),
          py::arg("step"), py::arg("time"), py::arg("format"), py::arg("frame"),
          py::arg("velocity"), py::arg("date_column"), py::arg("jobs"));
    m.def("utc_julian_days", &utc_julian_days, py::arg("year"), py::arg("month"),
          py::arg("day"), py::arg("minute"), py::arg("second"));
    m.def("formats", &formats);
    m.def("time_scales", &time_scales);
    m.attr("__version__") = suncoord::version();
}
