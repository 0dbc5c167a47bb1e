// SPDX-License-Identifier: MIT
// The table path after the dialogue, write_table, allocates no memory: every
// global operator new of this executable counts its calls, and a run of the
// loop into a stream whose buffer was set beforehand must leave the count
// unchanged. On worker threads the table allocates its block buffers and
// the threads once, the same whatever the line count, and returns it all.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "program/output/writer.hpp"
#include "suncoord/internal.hpp"
#include "support/process.hpp"

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define SUNCOORD_TEST_MALLINFO2 1
#endif

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace {

// Calls of any form of the global operator new.
std::size_t new_calls = 0;
// While set, the nothrow forms refuse blocks of 64 KiB and more.
bool refuse_large_nothrow = false;

void* allocate(std::size_t size) {
    ++new_calls;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate_nothrow(std::size_t size) {
    if (refuse_large_nothrow && size >= (std::size_t{1} << 16)) {
        ++new_calls;
        return nullptr;
    }
    return allocate(size);
}

// The Windows C runtime has no aligned_alloc: its own aligned allocation,
// which needs its own free.
void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    ++new_calls;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
#if defined(_WIN32)
    return _aligned_malloc(rounded == 0 ? align : rounded, align);
#else
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
#endif
}

void free_aligned(void* p) {
#if defined(_WIN32)
    _aligned_free(p);
#else
    std::free(p);
#endif
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocate_aligned(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
    return allocate_aligned(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    free_aligned(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    free_aligned(p);
}

namespace {

constexpr std::int16_t LINE_COUNT = 2000;
// " %12.1f %10.7f %10.7f %10.7f\n" with every field within its width.
constexpr std::size_t LINE_LENGTH = 47;

// A stream on a scratch file whose own buffer is given before the first
// write, so that stdio allocates nothing lazily while the table is written.
struct BufferedFile {
    suncoord_test::ScratchFile scratch;
    std::vector<char> buffer = std::vector<char>(1 << 16);
    std::FILE* file = nullptr;

    BufferedFile() : file(scratch.open("w+b")) {
        if (file != nullptr && std::setvbuf(file, buffer.data(), _IOFBF, buffer.size()) != 0) {
            std::fclose(file);
            file = nullptr;
        }
    }
    ~BufferedFile() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    // The first `size` bytes written, the stream flushed first.
    std::string first_bytes(std::size_t size) {
        std::string bytes(size, '\0');
        if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
            return {};
        }
        bytes.resize(std::fread(bytes.data(), 1, size, file));
        std::fseek(file, 0, SEEK_END);
        return bytes;
    }
};

const double JD0 = suncoord::julian_day_from_date(suncoord::CalendarDate{2000, 1, 1.5});

suncoord::program::TableRequest classic_table(double jd0, std::int64_t lines, double step) {
    suncoord::program::TableRequest table;
    table.span.start = suncoord::program::TableStart::at_julian_day(jd0);
    table.span.count = lines;
    table.span.step = step;
    return table;
}

const suncoord::program::TableRequest REQUEST = classic_table(JD0, LINE_COUNT, 0.5);

TEST(TableAllocation, CounterCountsEveryOperatorNew) {
    const std::size_t before = new_calls;
    void* single = ::operator new(24);
    void* array = ::operator new[](24);
    void* aligned = ::operator new(24, std::align_val_t{64});
    void* nothrow = ::operator new(24, std::nothrow);
    const std::size_t counted = new_calls - before;
    ::operator delete(nothrow);
    ::operator delete(aligned, std::align_val_t{64});
    ::operator delete[](array);
    ::operator delete(single);
    EXPECT_EQ(counted, 4u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);

    // A library container allocates through the counted operator.
    const std::size_t before_string = new_calls;
    std::string text(100, 'x');
    EXPECT_GT(new_calls, before_string);
    EXPECT_EQ(text.size(), 100u);
}

TEST(TableAllocation, WriteTableAllocatesNothing) {
    BufferedFile out;
    ASSERT_NE(out.file, nullptr);

    const std::size_t before = new_calls;
    const bool written = suncoord::program::write_table(out.file, REQUEST, 1);
    const std::size_t allocations = new_calls - before;

    ASSERT_TRUE(written);
    EXPECT_EQ(allocations, 0u);

    // The loop did run: every line is in the stream, the first as
    // format_table_line writes it.
    ASSERT_EQ(std::fflush(out.file), 0);
    EXPECT_EQ(std::ftell(out.file), static_cast<long>(LINE_COUNT * LINE_LENGTH));
    const double jd0 = JD0;
    char first[128];
    ASSERT_EQ(suncoord::format_table_line(first, sizeof first, jd0,
                                          suncoord::sun_rectangular_coordinates(jd0)),
              static_cast<int>(LINE_LENGTH));
    EXPECT_EQ(std::string(first), out.first_bytes(LINE_LENGTH));
}

TEST(TableAllocation, TheDateColumnAllocatesNothing) {
    // CSV in UTC with the date of every line, across the leap second of 2016 December 31
    // (ERFA d2dtf: 2457754.4 is 21:36:00.900 of that day of 86401 s).
    suncoord::program::TableRequest request = classic_table(2457754.4, LINE_COUNT, 0.0001);
    request.options.format = suncoord::program::OutputFormat::csv;
    request.options.scale = suncoord::TimeScale::utc;
    request.options.date_column = true;
    BufferedFile out;
    ASSERT_NE(out.file, nullptr);
    const std::size_t before = new_calls;
    const bool written = suncoord::program::write_table(out.file, request, 1);
    const std::size_t allocations = new_calls - before;
    ASSERT_TRUE(written);
    EXPECT_EQ(allocations, 0u);
    const std::string header = "jd_utc,date_utc,x,y,z\n2457754.4,2016-12-31T21:36:00.900,";
    EXPECT_EQ(header, out.first_bytes(header.size()));
}

// Calls of operator new for a table of `lines` lines on `jobs` threads.
std::size_t allocations_on_threads(std::int64_t lines, int jobs) {
    BufferedFile out;
    EXPECT_NE(out.file, nullptr);
    const std::size_t before = new_calls;
    EXPECT_TRUE(suncoord::program::write_table(out.file, classic_table(2451545.0, lines, 0.5), jobs));
    const std::size_t allocations = new_calls - before;
    EXPECT_EQ(std::fflush(out.file), 0);
    EXPECT_EQ(std::ftell(out.file), static_cast<long>(lines) * static_cast<long>(LINE_LENGTH));
    return allocations;
}

TEST(TableAllocation, OnThreadsAllocationIsIndependentOfTheLineCount) {
    // 20000 and 200000 lines are about 100 and 1000 blocks on four threads.
    const int jobs = 4;
    const std::size_t shorter = allocations_on_threads(20000, jobs);
    const std::size_t longer = allocations_on_threads(200000, jobs);
    EXPECT_EQ(shorter, longer);
    // The block buffers, their records and each thread's start record.
    EXPECT_LE(longer, 2u + static_cast<std::size_t>(jobs));
}

TEST(TableAllocation, WithoutBlockBuffersTheTableIsWhole) {
    // The block buffers refused: fewer workers, or the single loop, write
    // the same table.
    BufferedFile reference;
    ASSERT_NE(reference.file, nullptr);
    ASSERT_TRUE(suncoord::program::write_table(reference.file, classic_table(2451545.0, 20000, 0.5), 1));
    const std::string expected = reference.first_bytes(20000 * LINE_LENGTH);
    ASSERT_EQ(20000 * LINE_LENGTH, expected.size());
    BufferedFile out;
    ASSERT_NE(out.file, nullptr);
    refuse_large_nothrow = true;
    const bool written = suncoord::program::write_table(out.file, classic_table(2451545.0, 20000, 0.5), 4);
    refuse_large_nothrow = false;
    EXPECT_TRUE(written);
    EXPECT_EQ(expected, out.first_bytes(20000 * LINE_LENGTH + 1));
}

// The bytes in use on the heap: glibc's mallinfo2, which other C libraries
// do not have.
[[maybe_unused]] const char* const NO_MALLINFO2 = "no mallinfo2 here (glibc 2.33 or later has it)";

TEST(TableAllocation, OnThreadsTheHeapIsReturned) {
#if !defined(SUNCOORD_TEST_MALLINFO2)
    GTEST_SKIP() << NO_MALLINFO2;
#else
    BufferedFile out;
    ASSERT_NE(out.file, nullptr);
    // A first run lets the C library set up what it keeps for threads.
    ASSERT_TRUE(suncoord::program::write_table(out.file, classic_table(2451545.0, 20000, 0.5), 4));
    std::rewind(out.file);

    const struct mallinfo2 before = mallinfo2();
    ASSERT_TRUE(suncoord::program::write_table(out.file, classic_table(2451545.0, 20000, 0.5), 4));
    const struct mallinfo2 after = mallinfo2();
    // A worker thread that the system starts late may leave the C
    // library's per-thread cache (about 2 KiB) in the main heap; a block
    // buffer not given back is 64 KiB.
    EXPECT_LE(after.uordblks, before.uordblks + 16384);
    EXPECT_EQ(after.hblkhd, before.hblkhd);
#endif
}

// stdio and the C library allocate with malloc, which operator new does not
// see: the bytes in use on the heap are the same after the table as before.
TEST(TableAllocation, WriteTableLeavesTheHeapAsItWas) {
#if !defined(SUNCOORD_TEST_MALLINFO2)
    GTEST_SKIP() << NO_MALLINFO2;
#else
    BufferedFile out;
    ASSERT_NE(out.file, nullptr);

    const struct mallinfo2 before = mallinfo2();
    ASSERT_TRUE(suncoord::program::write_table(out.file, REQUEST, 1));
    const struct mallinfo2 after = mallinfo2();

    EXPECT_EQ(after.uordblks, before.uordblks);
    EXPECT_EQ(after.hblkhd, before.hblkhd);
#endif
}

}  // namespace
