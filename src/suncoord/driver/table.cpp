#include "suncoord/driver/table.hpp"

#include "suncoord/driver/parallel_table.hpp"

namespace suncoord {

bool write_table(std::FILE* out, const TableRequest& request, int jobs) {
    if (request.line_count <= 0) {
        return true;
    }
    return write_table_lines(out, julian_day_from_date(request.start), request.line_count,
                             request.step, jobs);
}

bool write_table_lines(std::FILE* out, double jd0, std::int64_t count, double step, int jobs) {
    // Each line's Julian Day from the start and i * step afresh, never by
    // adding the step to the previous line (table_julian_day).
    return write_classic_table(out, jd0, step, count, jobs);
}

}  // namespace suncoord
