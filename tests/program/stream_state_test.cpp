// An output stream that is already in error when the table begins: no table, however
// short, is reported as written, whether the answers come as arguments or from the
// dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "program/program.hpp"
#include "support/process.hpp"
#include "support/temp_stream.hpp"

namespace {

using suncoord_test::TempStream;

// A stream open for reading only, whose error flag a write has set.
struct StreamInError {
    suncoord_test::ScratchFile file{"already written\n"};
    std::FILE* stream = file.open("rb");
    StreamInError() {
        if (stream != nullptr) {
            std::fputc('x', stream);
        }
    }
    ~StreamInError() {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }
    StreamInError(const StreamInError&) = delete;
    StreamInError& operator=(const StreamInError&) = delete;
};

int run(const std::vector<const char*>& args, const std::string& input, std::FILE* out,
        std::string& err_text) {
    std::vector<const char*> argv = {"suncoord"};
    argv.insert(argv.end(), args.begin(), args.end());
    const TempStream in(input);
    const TempStream err;
    const int status = suncoord::program::run_main(static_cast<int>(argv.size()), argv.data(), in.get(),
                                          out, err.get());
    err_text = err.text();
    return status;
}

TEST(StreamState, AStreamAlreadyInErrorIsAFailedWriteAtEveryLineCount) {
    struct Case {
        std::vector<const char*> args;
        const char* input;
    };
    const Case cases[] = {
        {{"2000", "1", "1.5", "0", "1"}, ""},
        {{"2000", "1", "1.5", "3", "1"}, ""},
        {{"--format=csv", "2000", "1", "1.5", "0", "1"}, ""},
        {{"--jobs=4", "2000", "1", "1.5", "5000", "1"}, ""},
        {{}, "2000\n1\n1.5\n0\n1\n"},
        {{}, "2000\n1\n1.5\n2\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.args.empty() ? "" : c.args[0]));
        StreamInError out;
        ASSERT_NE(nullptr, out.stream);
        ASSERT_TRUE(std::ferror(out.stream));
        std::string err;
        EXPECT_EQ(1, run(c.args, c.input, out.stream, err));
        EXPECT_EQ(0u, err.rfind("suncoord: cannot write the output: ", 0)) << err;
        EXPECT_EQ(1, static_cast<int>(std::count(err.begin(), err.end(), '\n'))) << err;
    }
    // The same tables into a sound stream are complete.
    const TempStream sound;
    std::string err;
    EXPECT_EQ(0, run({"2000", "1", "1.5", "0", "1"}, "", sound.get(), err));
    EXPECT_EQ("", err);
}

}  // namespace
