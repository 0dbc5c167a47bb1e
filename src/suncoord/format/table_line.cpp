#include "suncoord/format/table_line.hpp"

#include <cstdio>

namespace suncoord {

int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position) {
    return std::snprintf(buffer, size, TABLE_LINE_FORMAT, jd, position.x, position.y,
                         position.z);
}

}  // namespace suncoord
