// SPDX-License-Identifier: MIT
#include "support/test_device.hpp"

#include <cerrno>
#include <stdexcept>

#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#  include <fcntl.h>
#  include <io.h>

#  include <atomic>
#  include <thread>
#  include <vector>
#elif defined(__GLIBC__)
#  include <sys/types.h>
#endif

namespace suncoord_test {

// Backs a C stream with an in-memory device that counts and stores the writes it takes, up to a
// byte limit. With glibc, stdio calls device_write in the writing thread; on Windows, a reader
// thread running serve() takes messages from a named pipe. Both record through State::take(). On
// other platforms no stream is made. State is shared by the device's two sides, so close() ends
// the stream, and on Windows the thread, before State is destroyed.
struct TestDevice::State {
    explicit State(std::size_t bytes_limit) : limit(bytes_limit) {}

    std::size_t limit;
    int writes = 0;
    std::string bytes;
    bool closed = false;
#if defined(_WIN32)
    HANDLE server = INVALID_HANDLE_VALUE;
    std::thread reader;
#endif

    // Whether the device takes a write of `size` bytes; counts it if so.
    bool take(const char* data, std::size_t size) {
        if (bytes.size() + size > limit) {
            // Makes a refusal permanent: with a limit of 10 and 8 bytes taken, a write of 5 is
            // refused, and a later write of 1, which would have fitted, is refused too.
            limit = 0;
            return false;
        }
        ++writes;
        bytes.append(data, size);
        return true;
    }
};

#if defined(_WIN32)

namespace {

// The device's side: each pending write in turn, seen whole before it is
// read, then taken (read) or refused (the pipe closed, which fails that
// write and every later one). Ends when the stream's side is closed.
void serve(TestDevice::State& state) {
    std::vector<char> message;
    for (;;) {
        DWORD available = 0;
        DWORD in_message = 0;
        if (!PeekNamedPipe(state.server, nullptr, 0, nullptr, &available, &in_message)) {
            break;
        }
        // The peek does not wait, so an idle pipe is polled about once a millisecond.
        if (available == 0) {
            Sleep(1);
            continue;
        }
        message.resize(in_message);
        // Checked before ReadFile because reading would complete the pending write, and it could
        // then no longer be refused.
        if (state.bytes.size() + in_message > state.limit) {
            state.limit = 0;
            break;
        }
        DWORD got = 0;
        if (!ReadFile(state.server, message.data(), in_message, &got, nullptr)) {
            break;
        }
        state.take(message.data(), got);
    }
    CloseHandle(state.server);
    state.server = INVALID_HANDLE_VALUE;
}

}  // namespace

TestDevice::TestDevice(std::size_t limit) : state_(new State(limit)) {
    // The process id and this counter give each device its own pipe name, even when test processes
    // run side by side.
    static std::atomic<unsigned> serial{0};
    const std::string name = "\\\\.\\pipe\\suncoord-test-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(serial++);
    // No buffer at either end: a write completes when it has been read.
    state_->server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND,
                                      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 0,
                                      0, 0, nullptr);
    if (state_->server == INVALID_HANDLE_VALUE) {
        return;
    }
    const HANDLE client =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) {
        CloseHandle(state_->server);
        state_->server = INVALID_HANDLE_VALUE;
        return;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(client), _O_BINARY);
    stream_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (stream_ == nullptr) {
        // Once _open_osfhandle succeeds, the descriptor owns the client handle, so _close releases
        // both; CloseHandle is right only when no descriptor was made.
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(client);
        }
        CloseHandle(state_->server);
        state_->server = INVALID_HANDLE_VALUE;
        return;
    }
    State& state = *state_;
    state_->reader = std::thread([&state] { serve(state); });
}

bool TestDevice::available() { return true; }

int TestDevice::refused_errno() { return EPIPE; }

#elif defined(__GLIBC__)

namespace {

ssize_t device_write(void* cookie, const char* data, std::size_t size) {
    auto& state = *static_cast<TestDevice::State*>(cookie);
    if (!state.take(data, size)) {
        // stdio reports the failed write to its caller through the errno set here, the value
        // refused_errno() gives.
        errno = EIO;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

TestDevice::TestDevice(std::size_t limit) : state_(new State(limit)) {
    cookie_io_functions_t io{};
    io.write = device_write;
    stream_ = fopencookie(state_.get(), "w", io);
}

bool TestDevice::available() { return true; }

int TestDevice::refused_errno() { return EIO; }

#else

TestDevice::TestDevice(std::size_t limit) : state_(new State(limit)) {}

bool TestDevice::available() { return false; }

int TestDevice::refused_errno() { return EIO; }

#endif

TestDevice::~TestDevice() { close(); }

int TestDevice::close() {
    // A repeated call, such as the destructor's after an explicit close(), returns 0, whatever the
    // first one returned.
    if (state_->closed) {
        return 0;
    }
    state_->closed = true;
    // fclose flushes what is still buffered, so the last write, and its refusal, may happen only
    // here.
    const int result = stream_ != nullptr ? std::fclose(stream_) : EOF;
    stream_ = nullptr;
#if defined(_WIN32)
    // Joined after fclose: without a refusal, serve() ends only when the client end is closed, so
    // joining first would wait forever.
    if (state_->reader.joinable()) {
        state_->reader.join();
    }
#endif
    return result;
}

int TestDevice::writes() const { return state_->writes; }

const std::string& TestDevice::bytes() const { return state_->bytes; }

}  // namespace suncoord_test
