// SPDX-License-Identifier: MIT
// A C stream over a device of the test's own, for what a file cannot show:
// how many writes reach the device, and a device that fails part way.
// glibc: a stream of fopencookie. Windows: the client end of a named pipe
// in message mode without buffer, whose every write waits until this
// device has taken it or refused it.
#ifndef SUNCOORD_TESTS_SUPPORT_TEST_DEVICE_HPP
#define SUNCOORD_TESTS_SUPPORT_TEST_DEVICE_HPP

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace suncoord_test {

class TestDevice {
public:
    // Takes whole writes while the bytes taken stay within `limit`; the
    // first write that would go beyond it fails, and so does every later one.
    explicit TestDevice(std::size_t limit = static_cast<std::size_t>(-1));
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    // Whether this platform has such streams.
    static bool available();

    // The stream, binary and fully buffered by the C library's own buffer
    // until the caller sets another; nullptr when it could not be made.
    std::FILE* stream() const { return stream_; }

    // Closes the stream (what fclose returns) and waits until the device
    // has seen its end. Once closed, writes() and bytes() are complete.
    int close();

    int writes() const;                // writes taken
    const std::string& bytes() const;  // the bytes taken, in order
    // The errno that a write this device refuses leaves: EIO with glibc;
    // on Windows, what the C runtime gives for a pipe whose reader has gone.
    static int refused_errno();

    struct State;

private:
    std::unique_ptr<State> state_;
    std::FILE* stream_ = nullptr;
};

}  // namespace suncoord_test

#endif
