// Growable arrays of 32-bit integers and of fixed-length character elements,
// of the same double-buffer design as the typed vectors but carrying their
// view inside the object and using 32-bit sizes. Growing runs the sizes
// 1, 2, 4, 8 and so on. Views are indexed from 1.
//
// Statuses: 0 done; kGrowAllocationFailed when memory runs out; -1 when the
// state does not allow the step.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

namespace kalbro::support {

inline constexpr std::int32_t kGrowAllocationFailed = 1;

struct GrowableIntegerView {
    std::int32_t* data = nullptr;
    std::int32_t extent = 0;
    bool associated() const { return data != nullptr; }
    std::int32_t& operator()(std::int32_t i) const { return data[i - 1]; }
    std::span<std::int32_t> span() const { return {data, static_cast<std::size_t>(extent)}; }
};

struct GrowableCharacterView {
    char* data = nullptr;
    std::int32_t extent = 0;          // number of elements
    std::int32_t element_length = 0;  // characters per element
    bool associated() const { return data != nullptr; }
    std::span<char> operator()(std::int32_t i) const {
        return {data + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(element_length),
                static_cast<std::size_t>(element_length)};
    }
};

// Buffers are taken with malloc and given back with free, so that a request
// that cannot be met fails with a status.
struct GrowableStorageFree {
    void operator()(void* p) const noexcept { std::free(p); }
};
template <typename T>
using GrowableStorage = std::unique_ptr<T[], GrowableStorageFree>;

struct GrowableIntegerArray {
    GrowableIntegerView view;
    GrowableStorage<std::int32_t> a;
    GrowableStorage<std::int32_t> b;
};

struct GrowableCharacterArray {
    std::int32_t element_length = 10;
    GrowableCharacterView view;
    GrowableStorage<char> a;
    GrowableStorage<char> b;
};

// The array's view.
GrowableIntegerView GRWCPY(const GrowableIntegerArray& array);
GrowableCharacterView GRWINI(const GrowableCharacterArray& array);
// Size: the view's extent, 0 when the view is not associated.
std::int32_t GRWSZI(const GrowableIntegerArray& array);
std::int32_t GRWSZB(const GrowableCharacterArray& array);
// Sets the element length used by the next first allocation.
void GRWSET(GrowableCharacterArray& array, std::int32_t length);
// Grows: a new array gets 1 element; an array of size s gets 2s (0 when s is
// below 1), contents kept. Any other state: -1, nothing changes. A failed
// allocation changes nothing.
void GRWGRI(GrowableIntegerArray& array, std::int32_t& status);
// The same; a given length is stored first and applies to the new buffer
// (held elements are then cut or blank-padded to it).
void GRWGRB(GrowableCharacterArray& array, std::int32_t& status, std::optional<std::int32_t> length = std::nullopt);
// Release both buffers and disassociate the view (the element length stays).
void GRWFRI(GrowableIntegerArray& array);
void GRWFRB(GrowableCharacterArray& array);

}  // namespace kalbro::support
