// SPDX-License-Identifier: MIT
#include "support/process.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>

#  include <cwchar>
#else
#  include <arpa/inet.h>
#  include <fcntl.h>
#  include <netinet/in.h>
#  include <signal.h>
#  include <sys/socket.h>
#  include <spawn.h>
#  include <sys/wait.h>
#  include <unistd.h>

#  include <cerrno>
// POSIX leaves it to the program to declare environ, which run_process copies to build the child's
// settings.
extern char** environ;
#endif

namespace suncoord_test {

namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
// UTF-8 and the UTF-16 of the Windows API.
std::wstring wide(const std::string& text) {
    // MultiByteToWideChar treats a length of 0 as an error, so the empty string is answered before
    // the call.
    if (text.empty()) {
        return std::wstring();
    }
    // The call with no buffer only measures; the second one fills a string of that size. As the
    // length is passed, no terminator is counted: the two UTF-8 bytes of one accented letter give
    // size 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

// The way back, with the same measure-then-fill pair of calls. The last two arguments have to be
// null for CP_UTF8, or the conversion fails.
std::string narrow(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size, nullptr, nullptr);
    return result;
}

// Paths are UTF-8 strings here.
fs::path to_path(const std::string& path) { return fs::path(wide(path)); }
// Goes through wstring() because path.string() would convert to the narrow code page of the system
// and could lose characters.
std::string from_path(const fs::path& path) { return narrow(path.wstring()); }
#else
// POSIX paths are plain bytes, so they pass through unchanged in both directions.
fs::path to_path(const std::string& path) { return fs::path(path); }
std::string from_path(const fs::path& path) { return path.string(); }
#endif

}  // namespace

// Binary mode keeps carriage returns and line feeds as they are in the file, so outputs can be
// compared byte for byte. A file that cannot be opened gives an empty string, the same result as
// an empty file.
std::string read_file(const std::string& path) {
    std::ifstream file(to_path(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces whatever the file held. With empty bytes it still creates the file, which the read_only
// outputs below rely on.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(to_path(path), std::ios::binary | std::ios::trunc);
    file << bytes;
}

// ---------------------------------------------------------------------------
// Scratch directories and files

ScratchDirectory::ScratchDirectory() {
    // The counter keeps names apart within this process, also between threads; the random number
    // keeps apart test processes running at the same time.
    static std::atomic<unsigned> serial{0};
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "suncoord-test-" + std::to_string(random()) + "-" +
                                 std::to_string(serial++);
        std::error_code error;
        // create_directory returns false when the name already exists, without that being an
        // error. A directory made by someone else is therefore not taken over, and the next
        // attempt tries a new name.
        if (fs::create_directory(base / name, error)) {
            path_ = from_path(base / name);
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch directory in " + from_path(base));
}

ScratchDirectory::~ScratchDirectory() {
    // The overload with an error code does not report a failed removal by an exception, which must
    // not leave a destructor.
    std::error_code error;
    fs::remove_all(to_path(path_), error);
}

// Only forms the path; nothing is created until somebody writes to it.
std::string ScratchDirectory::file(const std::string& name) const {
    return from_path(to_path(path_) / to_path(name));
}

// path_ is computed from directory_, so the class has to declare directory_ first: members are
// initialised in the order of declaration, not of this list.
ScratchFile::ScratchFile(const std::string& bytes) : path_(directory_.file("file")) {
    write_file(path_, bytes);
}

// The caller owns the stream and closes it. On Windows the mode must be wide as well, since
// _wfopen takes both strings in UTF-16.
std::FILE* ScratchFile::open(const char* mode) const {
#if defined(_WIN32)
    return _wfopen(wide(path_).c_str(), wide(mode).c_str());
#else
    return std::fopen(path_.c_str(), mode);
#endif
}

// ---------------------------------------------------------------------------
// Running a program

namespace {

// Reads from a pipe until its end, the byte limit or (first_line) a line
// feed, then closes it. `read_some` returns the bytes read, 0 at the end.
template <typename ReadSome, typename Close>
void read_pipe(std::string& into, std::size_t limit, bool first_line, ReadSome read_some,
               Close close) {
    char buffer[1 << 16];
    // The limit is tested before reading, so a limit of 0 closes the pipe without reading
    // anything.
    while (into.size() < limit) {
        // Asks for no more than is still allowed, so the limit is met exactly: with a limit of
        // 100000, a full first read of 65536 bytes leaves at most 34464 for the next.
        const std::size_t want = std::min(sizeof buffer, limit - into.size());
        const std::size_t got = read_some(buffer, want);
        if (got == 0) {
            break;
        }
        // Keeps the text up to and including the line feed and drops the rest of the chunk: of
        // "ab\ncd" the feed is at index 2 and 3 bytes are kept. A chunk without a line feed is
        // appended whole and reading goes on.
        if (first_line) {
            const std::string_view chunk(buffer, got);
            const std::size_t feed = chunk.find('\n');
            if (feed != std::string_view::npos) {
                into.append(buffer, feed + 1);
                break;
            }
        }
        into.append(buffer, got);
    }
    // When reading stopped at the limit or the first line, the program may still be writing.
    // Closing now makes its later writes fail, as with a reader that goes away early.
    close();
}

// NAME of a NAME=VALUE setting.
std::string setting_name(const std::string& setting) {
    // Cuts at the first equals sign, so "A=b=c" gives "A". Without one, find returns npos and the
    // whole text is the name.
    return setting.substr(0, setting.find('='));
}

}  // namespace

#if defined(_WIN32)

namespace {

// One argument as the C runtime's command-line parser splits it back:
// quoted when it holds a blank, a tab or a quote, or is empty; backslashes
// doubled only before a quote.
void append_argument(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) {
        line += L' ';
    }
    // An empty argument falls through to the quotes, because without them it would vanish from the
    // command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        // Backslashes are only counted here, since how they are written depends on the character
        // after them.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // n backslashes before a quote become 2n + 1: the doubled ones stand for themselves
            // and the last one escapes the quote. One backslash and a quote are thus written as
            // three backslashes and a quote.
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        backslashes = 0;
        line += c;
    }
    // Trailing backslashes come just before the closing quote, so they are doubled too; otherwise
    // the last one would escape that quote and the next argument would run into this one.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// The environment block: this process's settings, then the additions (a
// setting of the same name, in any case, is replaced).
std::wstring environment_block(const std::vector<std::string>& additions) {
    std::vector<std::wstring> settings;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        // The block is a row of null-terminated strings ended by an empty one, so each step skips
        // a string and its terminator.
        for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
            settings.emplace_back(entry);
        }
        FreeEnvironmentStringsW(block);
    }
    for (const std::string& addition : additions) {
        const std::wstring name = wide(setting_name(addition));
        std::vector<std::wstring> kept;
        for (const std::wstring& setting : settings) {
            // The search starts at index 1 because Windows keeps settings whose names begin with
            // an equals sign, such as the current directory of a drive: "=C:=C:\dir" has the name
            // "=C:".
            const std::wstring other = setting.substr(0, setting.find(L'=', 1));
            // TRUE ignores case, as Windows does for these names: an addition "PATH=..." replaces
            // an inherited "Path=...".
            if (CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), other.c_str(),
                                     static_cast<int>(other.size()), TRUE) != CSTR_EQUAL) {
                kept.push_back(setting);
            }
        }
        kept.push_back(wide(addition));
        settings.swap(kept);
    }
    std::wstring result;
    for (const std::wstring& setting : settings) {
        result += setting;
        result += L'\0';
    }
    // The additional null is the empty string that ends the block.
    result += L'\0';
    return result;
}

// Handles the child inherits; closed in the parent once it has started.
struct Handle {
    // Stands for no handle. A stream that is not set up keeps this value, and run_process starts
    // reader threads only for ends that differ from it.
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    void reset() {
        // Both values count as none, as Windows functions use one or the other for failure.
        // Resetting twice is harmless, because the first call leaves the invalid value behind.
        if (h != INVALID_HANDLE_VALUE && h != nullptr) {
            CloseHandle(h);
        }
        h = INVALID_HANDLE_VALUE;
    }
};

SECURITY_ATTRIBUTES inheritable() {
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    // The child receives a handle only if it is marked inheritable and CreateProcessW is told to
    // pass handles on.
    sa.bInheritHandle = TRUE;
    return sa;
}

// A pipe whose child end (`child_reads` says which) is inheritable.
void make_pipe(Handle& parent_end, Handle& child_end, bool child_reads) {
    SECURITY_ATTRIBUTES sa = inheritable();
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &sa, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    parent_end.h = child_reads ? write_end : read_end;
    child_end.h = child_reads ? read_end : write_end;
    // CreatePipe made both ends inheritable, so the parent's end is taken back. A child holding
    // the write end of its own standard input would wait for an end of input that cannot come.
    SetHandleInformation(parent_end.h, HANDLE_FLAG_INHERIT, 0);
}

HANDLE open_inheritable(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
    SECURITY_ATTRIBUTES sa = inheritable();
    const HANDLE handle = CreateFileW(wide(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                                      disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path);
    }
    return handle;
}

// The child's end of an output stream.
void output_handle(Output kind, const std::string& path, const ScratchDirectory& dir,
                   Handle& parent_end, Handle& child_end) {
    switch (kind) {
        case Output::capture:
            make_pipe(parent_end, child_end, false);
            break;
        // Neither end is set, so the child is given an invalid handle and no reader thread starts.
        case Output::closed:
            break;
        case Output::path:
            child_end.h = open_inheritable(path, GENERIC_WRITE, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL);
            break;
        // The child gets a valid handle that lacks write access, so the stream exists but writing
        // to it fails.
        case Output::read_only: {
            const std::string file = dir.file("read-only");
            write_file(file, "");
            child_end.h = open_inheritable(file, GENERIC_READ, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL);
            break;
        }
    }
}

void read_handle(Handle& handle, std::string& into, std::size_t limit, bool first_line) {
    read_pipe(
        into, limit, first_line,
        [&](char* buffer, std::size_t want) -> std::size_t {
            DWORD got = 0;
            // ReadFile fails with a broken pipe once the last write end is closed. That is the
            // normal end of the output here, so it is turned into the 0 that read_pipe expects.
            if (!ReadFile(handle.h, buffer, static_cast<DWORD>(want), &got, nullptr)) {
                return 0;
            }
            return got;
        },
        [&] { handle.reset(); });
}

}  // namespace

// Prepares the three streams, starts the program and closes the child's ends in this process.
// Threads then move the bytes of the pipes while this thread waits for the exit or the time limit;
// the result is returned after they have been joined.
ProgramRun run_process(const std::string& program, const std::string& input,
                       const RunOptions& options) {
    // Declared before the handles, so it is destroyed after them: files are closed before their
    // directory is removed.
    ScratchDirectory dir;
    Handle in_parent, in_child, out_parent, out_child, err_parent, err_child;
    switch (options.input) {
        case Input::file: {
            const std::string file = dir.file("in");
            write_file(file, input);
            in_child.h = open_inheritable(file, GENERIC_READ, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL);
            break;
        }
        case Input::pipe:
            make_pipe(in_parent, in_child, true);
            break;
        case Input::closed:
            break;
        case Input::directory:
            // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS.
            in_child.h = open_inheritable(dir.path(), GENERIC_READ, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS);
            break;
        case Input::path:
            in_child.h = open_inheritable(options.in_path, GENERIC_READ, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL);
            break;
        case Input::reset_socket:
            throw std::runtime_error("no reset connection as standard input here");
    }
    output_handle(options.out, options.out_path, dir, out_parent, out_child);
    output_handle(options.err, options.err_path, dir, err_parent, err_child);

    std::wstring command_line;
    append_argument(command_line, wide(program));
    for (const std::string& arg : options.args) {
        append_argument(command_line, wide(arg));
    }
    std::wstring environment = environment_block(options.env);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Makes the child use the three handles below; for a closed stream that is the invalid value.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_child.h;
    startup.hStdOutput = out_child.h;
    startup.hStdError = err_child.h;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it is passed as a mutable buffer.
    // CREATE_UNICODE_ENVIRONMENT is needed because the block is UTF-16.
    if (!CreateProcessW(wide(program).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                        nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start " + program);
    }
    Handle process_handle(process.hProcess);
    CloseHandle(process.hThread);
    // While this process holds a write end of an output pipe, its own reader cannot see the end of
    // that pipe, so these copies must go before the threads start.
    in_child.reset();
    out_child.reset();
    err_child.reset();

    ProgramRun run;
    // One thread for each pipe, as a pipe holds only so much. If a single thread first wrote all
    // the input, it could block on a program that is itself blocked on a full output pipe.
    std::thread writer, out_reader, err_reader;
    if (options.input == Input::pipe || options.input == Input::reset_socket) {
        writer = std::thread([&] {
            std::size_t at = 0;
            while (at < input.size()) {
                DWORD written = 0;
                const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - at, 1 << 16));
                // Fails when the program has ended or closed its input before reading everything.
                // That is an allowed outcome, so the rest is dropped without an error.
                if (!WriteFile(in_parent.h, input.data() + at, chunk, &written, nullptr)) {
                    break;
                }
                at += written;
            }
            // Closing the last write end is what tells the program that its input is over.
            in_parent.reset();
        });
    }
    if (out_parent.h != INVALID_HANDLE_VALUE) {
        out_reader = std::thread(
            [&] { read_handle(out_parent, run.out, options.out_limit, options.out_first_line); });
    }
    if (err_parent.h != INVALID_HANDLE_VALUE) {
        err_reader = std::thread([&] {
            // The greatest std::size_t, so in effect no limit.
            read_handle(err_parent, run.err, static_cast<std::size_t>(-1), false);
        });
    }

    const DWORD limit_ms = static_cast<DWORD>(options.seconds) * 1000u;
    if (WaitForSingleObject(process_handle.h, limit_ms) == WAIT_TIMEOUT) {
        run.timed_out = true;
        // 137, the status that the POSIX branch reports for a program killed by SIGKILL.
        TerminateProcess(process_handle.h, 128 + 9);
        // TerminateProcess only starts the ending; without this wait the exit code could be read
        // too soon.
        WaitForSingleObject(process_handle.h, INFINITE);
    }
    DWORD code = 0;
    GetExitCodeProcess(process_handle.h, &code);
    run.status = static_cast<int>(code);
    // The pipes can still hold output after the exit, so run is complete only after the joins. A
    // std::thread destroyed while joinable would also end the test process.
    for (std::thread* t : {&writer, &out_reader, &err_reader}) {
        if (t->joinable()) {
            t->join();
        }
    }
    return run;
}

#else  // POSIX

namespace {

struct Fd {
    int fd = -1;
    Fd() = default;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
    }
};

// A pipe, both ends closed on exec; the child gets its end by dup2.
void make_pipe(Fd& read_end, Fd& write_end) {
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // A descriptor made by dup2 does not inherit the close-on-exec flag, so the child keeps its
    // stream but loses these originals. A write end left open in the child would hide the end of
    // input from it.
    for (const int fd : ends) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    read_end.fd = ends[0];
    write_end.fd = ends[1];
}

// File actions that give the child's descriptor `target` its stream.
void output_action(posix_spawn_file_actions_t& actions, int target, Output kind,
                   const std::string& path, const ScratchDirectory& dir, Fd& parent_end,
                   Fd& child_end) {
    switch (kind) {
        case Output::capture:
            make_pipe(parent_end, child_end);
            // Only recorded here and carried out when posix_spawn runs, so child_end must stay
            // open until then.
            posix_spawn_file_actions_adddup2(&actions, child_end.fd, target);
            break;
        case Output::closed:
            posix_spawn_file_actions_addclose(&actions, target);
            break;
        case Output::path:
            posix_spawn_file_actions_addopen(&actions, target, path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
        case Output::read_only: {
            // Separate names, so that the two streams do not share a file when both are read_only.
            const std::string file = dir.file(target == 1 ? "read-only-out" : "read-only-err");
            write_file(file, "");
            posix_spawn_file_actions_addopen(&actions, target, file.c_str(), O_RDONLY, 0);
            break;
        }
    }
}

// Both ends of a TCP connection on the loopback interface, closed on exec.
void make_connection(Fd& child_end, Fd& parent_end) {
    // Needed only until the connection is accepted; closing it on return leaves the accepted
    // connection open.
    Fd listener;
    listener.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then writes the chosen one into address
    // for the connect below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener.fd < 0 ||
        ::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.fd, 1) != 0 ||
        ::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no listening socket on the loopback interface");
    }
    child_end.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The system completes the connection from the listen queue, so connect returns before accept
    // is called and one thread can do both in turn.
    if (child_end.fd < 0 ||
        ::connect(child_end.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect on the loopback interface");
    }
    parent_end.fd = ::accept(listener.fd, nullptr, nullptr);
    if (parent_end.fd < 0) {
        throw std::runtime_error("cannot accept on the loopback interface");
    }
    for (const int fd : {child_end.fd, parent_end.fd}) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

void read_fd(Fd& fd, std::string& into, std::size_t limit, bool first_line) {
    read_pipe(
        into, limit, first_line,
        [&](char* buffer, std::size_t want) -> std::size_t {
            for (;;) {
                const ssize_t got = ::read(fd.fd, buffer, want);
                if (got >= 0) {
                    return static_cast<std::size_t>(got);
                }
                // An interrupted read is tried again; any other error ends the stream as its
                // normal end does.
                if (errno != EINTR) {
                    return 0;
                }
            }
        },
        [&] { fd.reset(); });
}

// SIGPIPE ignored in this process while a run lasts, so that writing the
// input to a program that does not read it all fails instead of killing
// the test; the previous action comes back afterwards.
struct IgnoreSigpipe {
    struct sigaction previous {};
    IgnoreSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous);
    }
    ~IgnoreSigpipe() { sigaction(SIGPIPE, &previous, nullptr); }
};

}  // namespace

ProgramRun run_process(const std::string& program, const std::string& input,
                       const RunOptions& options) {
    ScratchDirectory dir;
    // Lives until the function returns, after the writer thread has been joined, so no write of
    // the input falls outside it.
    const IgnoreSigpipe ignore_sigpipe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    Fd in_parent, in_child, out_parent, out_child, err_parent, err_child;
    const std::string in_file = dir.file("in");
    switch (options.input) {
        case Input::file:
            write_file(in_file, input);
            posix_spawn_file_actions_addopen(&actions, 0, in_file.c_str(), O_RDONLY, 0);
            break;
        case Input::pipe:
            make_pipe(in_child, in_parent);
            posix_spawn_file_actions_adddup2(&actions, in_child.fd, 0);
            break;
        case Input::closed:
            // The child starts without descriptor 0, so the first file it opens will be given that
            // number.
            posix_spawn_file_actions_addclose(&actions, 0);
            break;
        case Input::directory:
            posix_spawn_file_actions_addopen(&actions, 0, dir.path().c_str(), O_RDONLY, 0);
            break;
        case Input::path:
            posix_spawn_file_actions_addopen(&actions, 0, options.in_path.c_str(), O_RDONLY, 0);
            break;
        case Input::reset_socket:
            make_connection(in_child, in_parent);
            posix_spawn_file_actions_adddup2(&actions, in_child.fd, 0);
            break;
    }
    output_action(actions, 1, options.out, options.out_path, dir, out_parent, out_child);
    output_action(actions, 2, options.err, options.err_path, dir, err_parent, err_child);

    // Signals: none blocked; SIGPIPE back to its default action unless the
    // program is to start with it ignored (as this process has it now).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec. Without this entry the child would inherit the
    // SIG_IGN that ignore_sigpipe has just set.
    if (!options.ignore_sigpipe) {
        sigaddset(&defaults, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and the default set take effect only when their flags are given.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // words owns the characters that argv points to, so it must not change once the pointers are
    // taken. The program's path is also its argv[0].
    std::vector<std::string> words{program};
    words.insert(words.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        settings.emplace_back(*entry);
    }
    for (const std::string& addition : options.env) {
        // Names are compared with case, unlike in the Windows branch. Each addition removes
        // earlier settings of its name, so of "A=1" and "A=2" only "A=2" remains.
        const std::string name = setting_name(addition);
        std::vector<std::string> kept;
        for (const std::string& setting : settings) {
            if (setting_name(setting) != name) {
                kept.push_back(setting);
            }
        }
        kept.push_back(addition);
        settings.swap(kept);
    }
    std::vector<char*> envp;
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    envp.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn takes the path as it is, without a search in PATH, and returns the error number
    // instead of setting errno.
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program + ": " +
                                 std::system_category().message(spawned));
    }
    in_child.reset();
    out_child.reset();
    err_child.reset();

    ProgramRun run;
    std::thread writer, out_reader, err_reader;
    if (options.input == Input::pipe || options.input == Input::reset_socket) {
        writer = std::thread([&] {
            std::size_t at = 0;
            while (at < input.size()) {
                // A write may take only part of the bytes, so the loop goes on from what was
                // accepted.
                const ssize_t written = ::write(in_parent.fd, input.data() + at, input.size() - at);
                if (written < 0 && errno == EINTR) {
                    continue;
                }
                if (written <= 0) {
                    break;
                }
                at += static_cast<std::size_t>(written);
            }
            if (options.input == Input::reset_socket) {
                // An abortive close: the peer's reads fail once they pass the bytes sent.
                struct linger abort_close {};
                // Lingering switched on with a time of 0 makes the close in reset() send a reset
                // instead of an orderly end of the stream.
                abort_close.l_onoff = 1;
                abort_close.l_linger = 0;
                ::setsockopt(in_parent.fd, SOL_SOCKET, SO_LINGER, &abort_close,
                             sizeof abort_close);
            }
            in_parent.reset();
        });
    }
    if (out_parent.fd >= 0) {
        out_reader = std::thread(
            [&] { read_fd(out_parent, run.out, options.out_limit, options.out_first_line); });
    }
    if (err_parent.fd >= 0) {
        err_reader = std::thread(
            [&] { read_fd(err_parent, run.err, static_cast<std::size_t>(-1), false); });
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int raw = 0;
    for (;;) {
        // WNOHANG returns 0 while the program runs, so the loop can look at the deadline between
        // polls, 2 ms apart.
        const pid_t ended = ::waitpid(pid, &raw, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) {
            break;
        }
        // Tested after waitpid, so a program found to have ended is not marked as timed out, even
        // if the deadline has passed by then.
        if (std::chrono::steady_clock::now() >= deadline) {
            run.timed_out = true;
            ::kill(pid, SIGKILL);
            // Collects the killed process, so that no zombie is left and raw holds its real
            // ending.
            while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The shell's convention: exit code 3 gives 3, and an ending by signal n gives 128 + n, so
    // SIGKILL (9) gives 137.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    for (std::thread* t : {&writer, &out_reader, &err_reader}) {
        if (t->joinable()) {
            t->join();
        }
    }
    return run;
}

#endif

}  // namespace suncoord_test
