// SPDX-License-Identifier: MIT
// suncoord: asks for a start date, a line count and a step, or takes them
// as arguments, and prints the Sun's geocentric rectangular equatorial
// coordinates, one line per date.
#include "suncoord/unfused.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "program/program.hpp"

namespace {

// Memory set aside at the start for the std::bad_alloc of the first failed allocation:
// the C++ runtime's own pool for exceptions may not have been made when memory is short.
constexpr std::size_t RESERVE_BYTES = 8192;
std::atomic<void*> reserve{nullptr};

// Called when operator new finds no memory. With the reserve given back, the
// std::bad_alloc is thrown (run_main reports it; a nothrow allocation returns nullptr and
// its caller does without). Without a reserve no exception may be possible: the program
// says so and ends here, what it wrote kept.
void on_out_of_memory() {
    if (void* bytes = reserve.exchange(nullptr); bytes != nullptr) {
        std::free(bytes);
        throw std::bad_alloc();
    }
    suncoord::program::report_out_of_memory(stderr);
    std::fflush(stdout);
    std::_Exit(suncoord::program::EXIT_OUT_OF_MEMORY);
}

}  // namespace

int main(int argc, char** argv) {
    reserve.store(std::malloc(RESERVE_BYTES));
    std::set_new_handler(on_out_of_memory);
    // Fully buffered output whatever standard output is: only the prompts
    // are flushed, never a table line.
    static char output_buffer[1 << 16];
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    const int status = suncoord::program::run_main(argc, argv, stdin, stdout, stderr);
    return suncoord::program::close_output(stdout, stderr, status);
}

#include "suncoord/unfused_end.hpp"
