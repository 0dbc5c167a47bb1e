// SPDX-License-Identifier: MIT
// Writes a golden trace from the library's own routines: for every Julian
// Day of an existing trace (its first field), the 41 fields named by its
// header, each computed by the routine that produces it and written so that
// strtod gives back the exact double. For tests/data/pins/refresh.sh, after an
// intended change to the theory.
//   suncoord_trace_writer IN OUT
// Exit status: 0 written, 1 an unreadable or malformed IN, an unknown field
// or an unwritable OUT.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "suncoord/frames.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;

// Every field of the trace at that Julian Day, by name, as the theory
// computes it (src/suncoord/sun/frame_positions.cpp): the arguments from T, each
// sum from the arguments, the vectors of date, of B1950.0 and the result.
std::map<std::string, double> trace_fields(double jd) {
    std::map<std::string, double> f;
    // Julian centuries from JD 2415020.0.
    const double T = (jd - 2415020.0) / 36525.0;
    f["jd"] = jd;
    f["T"] = T;
    f["L"] = sun_mean_longitude(T);
    f["g"] = sun_mean_anomaly(T);
    f["mercury"] = mercury_mean_anomaly(T);
    f["venus"] = venus_mean_anomaly(T);
    f["mars"] = mars_mean_anomaly(T);
    f["jupiter"] = jupiter_mean_anomaly(T);
    f["saturn"] = saturn_mean_anomaly(T);
    f["D"] = moon_mean_elongation(T);
    f["l"] = moon_mean_anomaly(T);
    f["F"] = moon_argument_of_latitude(T);
    f["L_minus_Omega"] = sun_minus_node(T);
    f["epsilon"] = mean_obliquity(T);
    f["Omega"] = moon_node_longitude(T);
    f["long_period_terms"] = long_period_terms(T);

    const double g = f["g"];
    const double D = f["D"];
    const double l = f["l"];
    const double F = f["F"];
    const double L_minus_Omega = f["L_minus_Omega"];
    const PlanetAnomalies planets{f["mercury"], f["venus"], f["mars"], f["jupiter"],
                                  f["saturn"]};

    f["equation_of_center"] = equation_of_center(T, g);
    f["planet_longitude_perturbation"] = planet_longitude_perturbation(planets, g);
    f["moon_longitude_perturbation"] = moon_longitude_perturbation(g, D, l, L_minus_Omega);
    f["lambda"] = sun_true_longitude(T, f["L"], g, planets, D, l, L_minus_Omega);

    f["planet_latitude_perturbation"] = planet_latitude_perturbation(planets, g);
    f["moon_latitude_perturbation"] = moon_latitude_perturbation(g, F, l, L_minus_Omega);
    f["latitude_sin_coefficient"] = latitude_sin_coefficient(T);
    f["latitude_cos_coefficient"] = latitude_cos_coefficient(T);
    f["beta"] = sun_latitude(T, g, planets, F, l, L_minus_Omega, f["lambda"], f["Omega"]);

    f["elliptic_log_radius"] = elliptic_log_radius(T, g);
    f["planet_radius_perturbation"] = planet_radius_perturbation(planets, g);
    f["moon_radius_perturbation"] = moon_radius_perturbation(g, D, l, L_minus_Omega);
    f["radius_sin_coefficient"] = radius_sin_coefficient(T);
    f["radius_cos_coefficient"] = radius_cos_coefficient(T);
    f["log10R"] = sun_log_radius(T, g, planets, D, l, L_minus_Omega);
    f["R"] = sun_radius_vector(T, g, planets, D, l, L_minus_Omega);

    // AU: of date, of B1950.0, and the result.
    const Vector3 of_date = sun_coordinates_of_date(jd);
    const Vector3 b1950 = sun_coordinates_b1950(jd);
    const Vector3 result = sun_rectangular_coordinates(jd);
    f["x0"] = of_date.x;
    f["y0"] = of_date.y;
    f["z0"] = of_date.z;
    f["x1"] = b1950.x;
    f["y1"] = b1950.y;
    f["z1"] = b1950.z;
    f["x"] = result.x;
    f["y"] = result.y;
    f["z"] = result.z;
    return f;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "suncoord_trace_writer: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: suncoord_trace_writer IN OUT");
    }
    std::ifstream in(argv[1]);
    std::string header;
    if (!std::getline(in, header) || header.rfind("# ", 0) != 0) {
        return fail(std::string(argv[1]) + ": no header line");
    }
    std::vector<std::string> names;
    std::istringstream words(header.substr(2));
    for (std::string name; words >> name;) {
        names.push_back(name);
    }
    const std::map<std::string, double> known = trace_fields(2451545.0);
    if (names.empty() || names.front() != "jd") {
        return fail(std::string(argv[1]) + ": the first field is not jd");
    }
    for (const std::string& name : names) {
        if (known.count(name) == 0) {
            return fail(std::string(argv[1]) + ": unknown field " + name);
        }
    }

    std::string text = header + "\n";
    char number[32];
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        char* end = nullptr;
        const double jd = std::strtod(line.c_str(), &end);
        if (end == line.c_str()) {
            return fail(std::string(argv[1]) + ": no Julian Day in line: " + line.substr(0, 80));
        }
        const std::map<std::string, double> fields = trace_fields(jd);
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::snprintf(number, sizeof number, "%.17g", fields.at(names[k]));
            text += number;
            text += k + 1 < names.size() ? ' ' : '\n';
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        return fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
