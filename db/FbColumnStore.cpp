#include "FbColumnStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace fb::detail {

namespace {

// Blocks from this size on are mapped pages of their own.
constexpr size_t kMappedBytes = size_t(1) << 20;
// The pages of a mapped block made ahead of its rows at a time.
constexpr size_t kPreparedBytes = size_t(2) << 20;

size_t pageRounded(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void release(void* block, size_t bytes)
{
    if (!block) return;
    if (bytes >= kMappedBytes)
        munmap(block, pageRounded(bytes));
    else
        std::free(block);
}

} // namespace

void* ResizeColumnBlock(void* block, size_t oldBytes, size_t newBytes)
{
    if (newBytes == 0) {
        release(block, oldBytes);
        return nullptr;
    }
    const bool wasMapped = block && oldBytes >= kMappedBytes;
    const bool mapped = newBytes >= kMappedBytes;
    void* resized = nullptr;
    if (wasMapped && mapped) {
        resized = mremap(block, pageRounded(oldBytes), pageRounded(newBytes), MREMAP_MAYMOVE);
        if (resized == MAP_FAILED) throw std::bad_alloc();
        return resized;
    }
    if (!wasMapped && !mapped) {
        resized = std::realloc(block, newBytes);
        if (!resized) throw std::bad_alloc();
        return resized;
    }
    if (mapped) {
        resized =
            mmap(nullptr, pageRounded(newBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (resized == MAP_FAILED) throw std::bad_alloc();
    } else {
        resized = std::malloc(newBytes);
        if (!resized) throw std::bad_alloc();
    }
    if (block) std::memcpy(resized, block, std::min(oldBytes, newBytes));
    release(block, oldBytes);
    return resized;
}

size_t PrepareColumnBytes(void* block, size_t capacityBytes, size_t readyBytes, size_t neededBytes)
{
    if (capacityBytes < kMappedBytes) return capacityBytes; // the heap's: written as they are
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t from = readyBytes / page * page;
    const size_t to =
        std::min(pageRounded(std::max(neededBytes, readyBytes) + kPreparedBytes), capacityBytes);
    // A system that cannot make them ahead makes them on the first write.
    if (to > from) madvise(static_cast<char*>(block) + from, pageRounded(to) - from, MADV_POPULATE_WRITE);
    return to;
}

} // namespace fb::detail
