/*
 * Makes a memory range's pages present with one Linux request, and tells from mmap and mincore
 * whether a file's pages sit in the page cache. On other systems the first does nothing and the
 * second answers false.
 */
#include "platform/memory_pages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_WRITE
// Given by its value so the call still compiles with older system headers; the result of madvise
// is not checked.
#define MADV_POPULATE_WRITE 23
#endif
#endif

void PreparePages(const void* begin, const void* end) {
#if defined(__linux__)
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // The range is widened to whole pages: with 4096-byte pages, begin 0x1234 and end 0x3001 give
    // 0x1000 .. 0x4000, three pages.
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(end) + page - 1) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)end;
#endif
}

bool FileInMemory(int fd, long long bytes) {
#if defined(__linux__)
    // An empty file counts as in memory, since nothing needs reading; a negative descriptor gives
    // false.
    if (fd < 0 || bytes <= 0) return bytes == 0;
    const size_t length = size_t(bytes);
    // Mapping the file reads nothing; mincore() then says which of its
    // pages the cache holds.
    void* map = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) return false;
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t pages = (length + page - 1) / page;
    bool all = false;
    std::vector<unsigned char> resident(pages);
    if (mincore(map, length, resident.data()) == 0)
        all = std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
    munmap(map, length);
    return all;
#else
    (void)fd;
    (void)bytes;
    return false;
#endif
}
