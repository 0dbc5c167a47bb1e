// suncoord: asks for a start date, a line count and a step, and prints the
// Sun's geocentric rectangular equatorial coordinates, one line per date.
#include <cstdio>

#include "suncoord/driver/dialogue.hpp"

int main() {
    // Fully buffered output whatever standard output is: only the prompts
    // are flushed, never a table line.
    static char output_buffer[1 << 16];
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    return suncoord::run_program(stdin, stdout, stderr);
}
