// SPDX-License-Identifier: MIT
// The mean anomalies of the five perturbing planets for one date.
#ifndef SUNCOORD_SUN_PLANET_ANOMALIES_HPP
#define SUNCOORD_SUN_PLANET_ANOMALIES_HPP

namespace suncoord::detail {

// Mean anomalies in radians, as mercury_mean_anomaly ... saturn_mean_anomaly
// return them.
struct PlanetAnomalies {
    double mercury;
    double venus;
    double mars;
    double jupiter;
    double saturn;
};

}  // namespace suncoord::detail

#endif
