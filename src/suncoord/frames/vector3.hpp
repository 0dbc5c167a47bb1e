// A rectangular vector.
#ifndef SUNCOORD_FRAMES_VECTOR3_HPP
#define SUNCOORD_FRAMES_VECTOR3_HPP

namespace suncoord {

// Rectangular coordinates, astronomical units.
struct Vector3 {
    double x;
    double y;
    double z;
};

}  // namespace suncoord

#endif
