// The frames in which the library gives the Sun's rectangular coordinates.
#ifndef SUNCOORD_FRAMES_FRAME_HPP
#define SUNCOORD_FRAMES_FRAME_HPP

namespace suncoord {

// date:    mean equator and equinox of the date itself (mean obliquity, no
//          nutation), the vector before precess_to_b1950;
// b1950:   mean equator and equinox of B1950.0, after precess_to_b1950;
// classic: after final_rotation, the frame of the table (B1950.0 carried
//          forward about half a tropical century, close to J2000.0).
enum class Frame { date, b1950, classic };

}  // namespace suncoord

#endif
