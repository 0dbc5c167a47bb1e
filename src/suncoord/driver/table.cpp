#include "suncoord/driver/table.hpp"

#include "suncoord/sun/position.hpp"

namespace suncoord {

bool write_table(std::FILE* out, const TableRequest& request) {
    if (request.line_count <= 0) {
        return true;
    }
    const double jd0 = julian_day_from_date(request.start);
    for (std::int16_t i = 0; i < request.line_count; ++i) {
        // Each line's Julian Day from the start and i * step afresh, never by
        // adding the step to the previous line.
        const double t = static_cast<double>(i) * request.step;
        const double jd = jd0 + t;
        const Vector3 position = sun_rectangular_coordinates(jd);
        if (std::fprintf(out, TABLE_LINE_FORMAT, jd, position.x, position.y, position.z) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace suncoord
