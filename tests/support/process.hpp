// SPDX-License-Identifier: MIT
// Running a program for a test, with no shell: its arguments, additions to
// its environment, what its standard streams are connected to, and a time
// limit. posix_spawn and pipes on POSIX systems, CreateProcess and pipes on
// Windows. Also scratch directories and files that work on both.
#ifndef SUNCOORD_TESTS_SUPPORT_PROCESS_HPP
#define SUNCOORD_TESTS_SUPPORT_PROCESS_HPP

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace suncoord_test {

struct ProgramRun {
    int status = -1;         // exit status; on POSIX 128 + signal for a killed program
    std::string out;         // standard output, bytes (what the reader read)
    std::string err;         // standard error, bytes
    bool timed_out = false;  // killed at the time limit
};

// What the program's standard input is.
enum class Input {
    file,       // a file holding the input bytes
    pipe,       // a pipe, the input bytes written into it and then closed
    closed,     // no standard input at all
    directory,  // a directory, opened for reading (every read fails)
    path,       // the file or device named by RunOptions::in_path, opened for reading
    // POSIX: a TCP connection on the loopback interface; the input bytes are sent, and
    // then the connection is reset (SO_LINGER 0 and close), so that reading past those
    // bytes fails with ECONNRESET.
    reset_socket,
};

// What a standard output stream of the program is.
enum class Output {
    capture,    // a pipe, read into ProgramRun::out or ::err
    closed,     // no stream at all
    path,       // the file or device named by out_path or err_path, opened for writing
    read_only,  // a file opened for reading only: every write fails
};

struct RunOptions {
    std::vector<std::string> args;  // after the program's name
    std::vector<std::string> env;   // NAME=VALUE settings added to the environment
    Input input = Input::file;
    std::string in_path;
    Output out = Output::capture;
    std::string out_path;
    // With Output::capture: the reader takes at most this many bytes of
    // standard output, or the first line (up to and with its line feed),
    // and then closes its end of the pipe, as `head -c N` and `head -n 1` do.
    std::size_t out_limit = static_cast<std::size_t>(-1);
    bool out_first_line = false;
    Output err = Output::capture;
    std::string err_path;
    // POSIX: the program starts with SIGPIPE ignored instead of its default
    // action. Windows has no such signal: a write to a pipe without a reader
    // fails there.
    bool ignore_sigpipe = false;
    int seconds = 60;  // time limit; the program is killed after it
};

// Runs `program` (a path, not looked up in PATH) with the input bytes as
// options.input says. Waits for the program to end or for the time limit.
ProgramRun run_process(const std::string& program, const std::string& input,
                       const RunOptions& options);

// The whole content of a file, bytes; empty if it cannot be read.
std::string read_file(const std::string& path);

// Writes the bytes to a file (replacing it).
void write_file(const std::string& path, const std::string& bytes);

// A new, empty directory of the system's temporary directory, removed with
// its content when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` in the directory.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// A file of a scratch directory of its own holding the given bytes, for
// the tests of C streams (in place of fmemopen): open() gives a stream on it
// in binary mode, contents() its bytes after the stream is closed.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes = "");

    const std::string& path() const { return path_; }
    // A stream on the file, mode "rb", "wb", "r+b"...; the caller closes it.
    std::FILE* open(const char* mode) const;
    std::string contents() const { return read_file(path_); }

private:
    ScratchDirectory directory_;
    std::string path_;
};

}  // namespace suncoord_test

#endif
