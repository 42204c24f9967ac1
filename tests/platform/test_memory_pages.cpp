// Readying pages keeps every byte: memory that holds data, memory never
// written, and a range reaching past what the process owns.
#include "platform/memory_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

TEST(MemoryPages, ReadyingKeepsTheBytes) {
    const size_t size = size_t(3) << 20;
    std::unique_ptr<uint8_t[]> data(new uint8_t[size]); // mostly never written
    for (size_t i = 0; i < size / 2; ++i) data[i] = uint8_t(i * 7);
    PreparePages(data.get() + 100, data.get() + size - 100); // inside, not page-aligned
    PreparePages(data.get() + size, data.get());             // empty
    for (size_t i = 0; i < size / 2; ++i) ASSERT_EQ(data[i], uint8_t(i * 7)) << i;
    std::memset(data.get() + size / 2, 0x5A, size / 2);
    EXPECT_EQ(data[size - 1], 0x5A);

    // A stack array and the pages around it: owned or not, nothing changes.
    uint8_t small[64];
    for (int i = 0; i < 64; ++i) small[i] = uint8_t(i);
    PreparePages(small, small + 64);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(small[i], uint8_t(i));
    PreparePages(reinterpret_cast<const void*>(uintptr_t(4096)), reinterpret_cast<const void*>(uintptr_t(8192)));
}

// A file just written and read is in the page cache; once the system has
// dropped its pages (written to the disk, then given up) it is not; asking
// about a closed file says no.
TEST(MemoryPages, FileInMemoryTellsWhetherAReadOnlyCopies) {
    char path[] = "/var/tmp/bangrava-pagesXXXXXX"; // a disk, not memory, holds it
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::vector<char> bytes(size_t(1) << 20, 'x');
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    std::vector<char> back(bytes.size());
    ASSERT_EQ(::pread(fd, back.data(), back.size(), 0), ssize_t(back.size()));
    EXPECT_TRUE(FileInMemory(fd, (long long)bytes.size()));
    EXPECT_TRUE(FileInMemory(fd, 0));
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    EXPECT_FALSE(FileInMemory(fd, (long long)bytes.size()));
    ::close(fd);
    ::unlink(path);
    EXPECT_FALSE(FileInMemory(fd, (long long)bytes.size()));
}
