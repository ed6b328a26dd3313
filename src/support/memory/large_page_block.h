// A block of fresh zero-filled memory of a whole number of large pages, placed on a large-page
// boundary and offered to the system as large pages. The first use of each large page then costs
// one fault instead of one for every small page of it; a page never used costs nothing. For stores
// that fill some megabytes of small records at once (the item tree of the menu), where the faults
// of the small pages were a good part of the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kalbro::support {

class LargePageBlock {
public:
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;

    LargePageBlock() = default;
    LargePageBlock(const LargePageBlock&) = delete;
    LargePageBlock& operator=(const LargePageBlock&) = delete;
    LargePageBlock(LargePageBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    LargePageBlock& operator=(LargePageBlock&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            bytes_ = std::exchange(other.bytes_, 0);
        }
        return *this;
    }
    ~LargePageBlock() { release(); }

    // Takes a block of at least `bytes` zero bytes (rounded up to whole large pages). False, and
    // the block empty, when the memory is not there or the count is beyond any block.
    bool take(std::size_t bytes) noexcept {
        release();
        if (bytes == 0 || bytes > (std::size_t{1} << 46)) return false;
        const std::size_t size = (bytes + kLargePage - 1) / kLargePage * kLargePage;
#if defined(__linux__)
        // A mapping one large page longer than the block holds a boundary within its first large
        // page; the parts before and after the aligned block are given back at once.
        void* p = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return false;
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const auto aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
        if (aligned > start) static_cast<void>(munmap(p, aligned - start));
        const std::size_t after = start + size + kLargePage - (aligned + size);
        if (after > 0) static_cast<void>(munmap(reinterpret_cast<void*>(aligned + size), after));
#if defined(MADV_HUGEPAGE)
        static_cast<void>(madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE));  // only advice
#endif
        data_ = reinterpret_cast<std::byte*>(aligned);
#else
        data_ = static_cast<std::byte*>(std::calloc(size, 1));
        if (data_ == nullptr) return false;
#endif
        bytes_ = size;
        return true;
    }

    void release() noexcept {
        if (data_ == nullptr) return;
#if defined(__linux__)
        static_cast<void>(munmap(data_, bytes_));
#else
        std::free(data_);
#endif
        data_ = nullptr;
        bytes_ = 0;
    }

    std::byte* data() noexcept { return data_; }
    std::size_t size() const noexcept { return bytes_; }
    bool empty() const noexcept { return data_ == nullptr; }

private:
    std::byte* data_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace kalbro::support
