// suncoord: the Sun's geocentric rectangular equatorial coordinates from the
// classical analytical theory of Newcomb. This header includes every header
// of the library: calendar and angles, fundamental arguments, the solar
// theory, the reference frames and the table-line format. C++17.
#ifndef SUNCOORD_SUNCOORD_HPP
#define SUNCOORD_SUNCOORD_HPP

#include "suncoord/export.hpp"
#include "suncoord/calendar/angles.hpp"
#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/calendar/delta_t_table.hpp"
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
#include "suncoord/sun/position.hpp"
#include "suncoord/sun/velocity.hpp"
#include "suncoord/sun/positions.hpp"
#include "suncoord/frames/vector3.hpp"
#include "suncoord/frames/frame.hpp"
#include "suncoord/frames/precession.hpp"
#include "suncoord/frames/final_rotation.hpp"
#include "suncoord/format/table_line.hpp"
#include "suncoord/format/records.hpp"

#endif
