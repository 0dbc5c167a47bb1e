// SPDX-License-Identifier: MIT
// Everything of the library that is not its public interface: the fundamental arguments,
// the perturbation tables and sums, the partial quantities of the theory, the precession
// and the rotations, the correctly rounded elementary functions, the angle constants, the
// classic program's conversions and the thread engine. For the tests, the benchmarks and
// the validation; never installed, and a shared library does not export it (link the
// static suncoord_internal target).
#ifndef SUNCOORD_INTERNAL_HPP
#define SUNCOORD_INTERNAL_HPP

#include "suncoord/suncoord.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/calendar/classic.hpp"
#include "suncoord/calendar/delta_t_table.hpp"
#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/calendar/delta_t.hpp"
#include "suncoord/arguments/solar_arguments.hpp"
#include "suncoord/arguments/planet_arguments.hpp"
#include "suncoord/arguments/lunar_arguments.hpp"
#include "suncoord/arguments/obliquity.hpp"
#include "suncoord/arguments/long_period.hpp"
#include "suncoord/sun/planet_anomalies.hpp"
#include "suncoord/sun/perturbation_tables.hpp"
#include "suncoord/sun/longitude.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/radius.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/velocity.hpp"
#include "suncoord/positions.hpp"
#include "suncoord/engine/engine.hpp"
#include "suncoord/frames/precession.hpp"
#include "suncoord/frames/final_rotation.hpp"
#include "suncoord/frames/ecliptic.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/format/table_line.hpp"
#include "suncoord/math/correctly_rounded.hpp"

#endif
