// suncoord: asks for a start date, a line count and a step, or takes them
// as arguments, and prints the Sun's geocentric rectangular equatorial
// coordinates, one line per date.
#include <cstdio>

#include "program/program.hpp"

int main(int argc, char** argv) {
    // Fully buffered output whatever standard output is: only the prompts
    // are flushed, never a table line.
    static char output_buffer[1 << 16];
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    return suncoord::run_main(argc, argv, stdin, stdout, stderr);
}
