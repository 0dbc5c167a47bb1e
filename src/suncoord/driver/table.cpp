#include "suncoord/driver/table.hpp"

#include "suncoord/sun/position.hpp"

namespace suncoord {

bool write_table(std::FILE* out, const TableRequest& request) {
    if (request.line_count <= 0) {
        return true;
    }
    return write_table_lines(out, julian_day_from_date(request.start), request.line_count,
                             request.step);
}

bool write_table_lines(std::FILE* out, double jd0, std::int64_t count, double step) {
    for (std::int64_t i = 0; i < count; ++i) {
        // Each line's Julian Day from the start and i * step afresh, never by
        // adding the step to the previous line.
        const double t = static_cast<double>(i) * step;
        const double jd = jd0 + t;
        const Vector3 position = sun_rectangular_coordinates(jd);
        if (std::fprintf(out, TABLE_LINE_FORMAT, jd, position.x, position.y, position.z) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace suncoord
