// A block of zero-filled values of a fixed count, taken with calloc. A large block comes from the
// system as fresh pages that read as zeros, and is not written over when it is taken: a page of it
// costs something only once the run uses it. Holding large work areas this way keeps the start-up
// of a session from clearing memory it never touches; a block of several large pages is taken in
// large pages where the system offers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "support/memory/large_page_block.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kalbro::support {

// InLargePages takes the values from a block of whole large pages on a large-page boundary
// (LargePageBlock) instead: for a work area that is touched all over as soon as it is taken, whose
// first touch then costs one fault for each large page and none for its small pages.
template <class T, bool InLargePages = false>
class ZeroedBlock {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "the values of a zeroed block are their zero bytes");

public:
    ZeroedBlock() = default;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;
    ZeroedBlock(ZeroedBlock&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          pages_(std::move(other.pages_)) {}
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            pages_ = std::move(other.pages_);
        }
        return *this;
    }
    ~ZeroedBlock() { clear(); }

    // Replaces the block by `count` zero values. As std::vector: std::length_error for a count
    // beyond any array, std::bad_alloc when the memory is not there; the block is then empty.
    void assign(std::size_t count) {
        clear();
        if (count == 0) return;
        if (count > max_size()) throw std::length_error("ZeroedBlock::assign");
        if constexpr (InLargePages) {
            if (!pages_.take(count * sizeof(T))) throw std::bad_alloc();
            data_ = reinterpret_cast<T*>(pages_.data());
        } else {
            void* p = std::calloc(count, sizeof(T));
            if (p == nullptr) throw std::bad_alloc();
            data_ = static_cast<T*>(p);
            AdviseLargePages(p, count * sizeof(T));
        }
        size_ = count;
    }
    void clear() noexcept {
        if constexpr (InLargePages)
            pages_.release();
        else
            std::free(data_);
        data_ = nullptr;
        size_ = 0;
    }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    static constexpr std::size_t max_size() noexcept {
        return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(T);
    }
    bool empty() const noexcept { return size_ == 0; }
    T& operator[](std::size_t i) noexcept { return data_[i]; }
    const T& operator[](std::size_t i) const noexcept { return data_[i]; }
    T* begin() noexcept { return data_; }
    T* end() noexcept { return data_ + size_; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + size_; }

private:
    // A block of several large pages is offered to the system as large pages: the first use of each
    // then costs one fault instead of one for every small page. Only advice; the values and the
    // failures are those of calloc.
    static void AdviseLargePages(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        constexpr std::size_t kLargePage = std::size_t{2} << 20;
        constexpr std::uintptr_t kSmallPage = 4096;
        if (bytes < 2 * kLargePage) return;
        const auto first = (reinterpret_cast<std::uintptr_t>(p) + kSmallPage - 1) & ~(kSmallPage - 1);
        const auto last = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kSmallPage - 1);
        if (last > first) static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
#else
        static_cast<void>(p);
        static_cast<void>(bytes);
#endif
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    LargePageBlock pages_;  // the values' pages of a block InLargePages
};

}  // namespace kalbro::support
