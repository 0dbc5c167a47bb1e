// SPDX-License-Identifier: MIT
// The real-answer scanner on texts of more than 4 GiB, which a caller of the library's
// table() can hand it: every index of the scan is 64-bit. The texts cost a few MiB: one
// MiB of digits mapped over and over into one range of addresses (Linux, memfd).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "program/request/numbers.hpp"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__SANITIZE_THREAD__)
#define SUNCOORD_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SUNCOORD_TEST_THREAD_SANITIZER 1
#endif
#endif

#if defined(__linux__) && !defined(SUNCOORD_TEST_THREAD_SANITIZER)

// A NUL-terminated text, read-only, in a few MiB of memory: `head`, then '1' to the end
// of the first page, 4 GiB more of '1', then `rest` more and `tail`.
class HugeText {
public:
    HugeText(const std::string& head, std::size_t rest, const std::string& tail) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        constexpr std::size_t chunk = std::size_t{1} << 20;
        constexpr std::uint64_t chunks = 4096;  // 4 GiB
        if (page == 0 || chunk % page != 0 || head.size() >= page ||
            rest + tail.size() + 1 > page) {
            return;
        }
        size_ = page + chunks * chunk + page;
        void* range = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                           -1, 0);
        if (range == MAP_FAILED) {
            size_ = 0;
            return;
        }
        base_ = static_cast<char*>(range);
        const int fd = memfd_create("suncoord-digits", 0);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(chunk)) != 0) {
            release(fd);
            return;
        }
        void* fill = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (fill == MAP_FAILED) {
            release(fd);
            return;
        }
        std::memset(fill, '1', chunk);
        munmap(fill, chunk);
        if (!anonymous(base_, page)) {
            release(fd);
            return;
        }
        std::memcpy(base_, head.data(), head.size());
        std::memset(base_ + head.size(), '1', page - head.size());
        for (std::uint64_t k = 0; k < chunks; ++k) {
            if (mmap(base_ + page + k * chunk, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) ==
                MAP_FAILED) {
                release(fd);
                return;
            }
        }
        char* last = base_ + page + chunks * chunk;
        if (!anonymous(last, page)) {
            release(fd);
            return;
        }
        std::memset(last, '1', rest);
        std::memcpy(last + rest, tail.c_str(), tail.size() + 1);
        close(fd);
        length_ = page + chunks * chunk + rest + tail.size();
    }
    ~HugeText() {
        if (base_ != nullptr) {
            munmap(base_, size_);
        }
    }
    HugeText(const HugeText&) = delete;
    HugeText& operator=(const HugeText&) = delete;

    // The text, or nullptr when the system would not map it.
    const char* text() const { return length_ > 0 ? base_ : nullptr; }
    // Its length in bytes, without the NUL.
    std::uint64_t length() const { return length_; }

private:
    static bool anonymous(char* at, std::size_t bytes) {
        return mmap(at, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                    0) != MAP_FAILED;
    }
    void release(int fd) {
        if (fd >= 0) {
            close(fd);
        }
        munmap(base_, size_);
        base_ = nullptr;
        size_ = 0;
    }

    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t length_ = 0;
};

// The number runs to the end of the text: its length is the text's, past 2^32, whether
// the digits are those of the whole part or of the exponent.
TEST(HugeText, RealAnswerLengthPastFourGibibytes) {
    if (sizeof(std::size_t) < 8) {
        GTEST_SKIP() << "no text of more than 4 GiB with a 32-bit size_t";
    }
    struct Case {
        const char* what;
        std::string head;
        std::size_t rest;  // digits after the first 4 GiB and the first page
        std::string tail;
    };
    const Case cases[] = {
        {"whole part", "+", 100, "7"},
        {"exponent", "1e+", 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HugeText text(c.head, c.rest, c.tail);
        if (text.text() == nullptr) {
            GTEST_SKIP() << "the system would not map a text of more than 4 GiB";
        }
        ASSERT_GT(text.length(), std::uint64_t{1} << 32);
        EXPECT_EQ(text.length(), suncoord::program::real_answer_length(text.text()));
    }
}

#endif

}  // namespace
