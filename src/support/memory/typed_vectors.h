// Typed dynamic vectors of one double-buffer design: 64-bit integer, 64-bit
// real and fixed-length character elements. A vector holds two storage
// buffers, A and B; in a sound state exactly one is allocated and holds the
// contents, and its extent is the vector's size. There is no count of used
// elements: callers keep their own. The caller holds a view that aliases the
// whole active buffer; every operation that moves the contents re-points it.
// Views are indexed from 1, as the callers count elements.
//
// Statuses (64-bit): 0 done; kVectorAllocationFailed when memory runs out;
// -1 the vector is not in the one-buffer state (or its view is not
// associated) for a resize; -2 it cannot double; -3 a module work vector
// that was never set up.
//
// Module work vectors (one of each kind, module-wide) are reached through
// the VC* procedures; the character one is the module name vector.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace kalbro::support {

inline constexpr std::int64_t kVectorAllocationFailed = 1;

// View of a vector of numbers: an associated view aliases the active buffer.
template <typename T>
struct VectorView {
    T* data = nullptr;
    std::int64_t extent = 0;

    bool associated() const { return data != nullptr; }
    // Element i, 1-based.
    T& operator()(std::int64_t i) const { return data[i - 1]; }
    std::span<T> span() const { return {data, static_cast<std::size_t>(extent)}; }
    void nullify() {
        data = nullptr;
        extent = 0;
    }
};

// View of a vector of fixed-length character elements.
struct CharacterVectorView {
    char* data = nullptr;
    std::int64_t extent = 0;          // number of elements
    std::int64_t element_length = 0;  // characters per element

    bool associated() const { return data != nullptr; }
    // Element i, 1-based, as a fixed-length text.
    std::span<char> operator()(std::int64_t i) const {
        return {data + (i - 1) * element_length, static_cast<std::size_t>(element_length)};
    }
    void nullify() {
        data = nullptr;
        extent = 0;
        element_length = 0;
    }
};

// Storage of trivial elements is taken with malloc and given back with
// free, so that a request that cannot be met fails with a status (also
// under AddressSanitizer, whose throwing operator new aborts instead).
struct VectorStorageFree {
    void operator()(void* p) const noexcept { std::free(p); }
};
template <typename T>
using VectorStorage = std::unique_ptr<T[], VectorStorageFree>;

// One storage buffer of a vector (an allocatable array).
template <typename T>
struct VectorBuffer {
    VectorStorage<T> storage;
    std::int64_t extent = 0;
    bool allocated() const { return storage != nullptr; }
    void release() {
        storage.reset();
        extent = 0;
    }
};

template <typename T>
struct NumberVector {
    VectorBuffer<T> a;
    VectorBuffer<T> b;

    // Resets the vector (both buffers released) and allocates A with max(n, 0)
    // elements; status = allocation status; on success the view aliases A.
    void INIT(VectorView<T>& view, std::int64_t n, std::int64_t& status);
    // Doubles the size; -2 when the view is not associated, not exactly one
    // buffer is allocated, or the size is 0. A failed allocation changes
    // nothing.
    void GROW(VectorView<T>& view, std::int64_t& status);
    // Makes room for at least n elements (never shrinks); -1 when the view is
    // not associated or not exactly one buffer is allocated. A failed
    // allocation changes nothing.
    void RESERVE(VectorView<T>& view, std::int64_t n, std::int64_t& status);
    // Releases both buffers.
    void FREE();
};

using VECTOR064INTEGER = NumberVector<std::int64_t>;
using VECTOR064REAL = NumberVector<double>;

struct VECTOR064CHARACTER {
    VectorBuffer<char> a;  // extent counts elements, storage holds extent * length chars
    VectorBuffer<char> b;
    std::int64_t element_length = 0;

    // As for the number vectors, with the element length stored.
    void INIT(CharacterVectorView& view, std::int64_t length, std::int64_t n, std::int64_t& status);
    // Associates the view with the allocated buffer; when not exactly one is
    // allocated the view is nullified and status is -1 (else untouched).
    void VIEW(CharacterVectorView& view, std::int64_t& status);
    void GROW(CharacterVectorView& view, std::int64_t& status);
    void RESERVE(CharacterVectorView& view, std::int64_t n, std::int64_t& status);
    void FREE();
};

extern template struct NumberVector<std::int64_t>;
extern template struct NumberVector<double>;

// --- Module name vector (character work vector) ---
// Views of the module work vectors; callers index them directly.
CharacterVectorView& NameVectorView();
// When the view is associated nothing happens (status untouched); else INIT
// with 1024 elements of the given length.
void VCNINI(std::int64_t length, std::int64_t& status);
// -3 when never set up; else doubles once, then again while the size is
// below n and the status stays 0.
void VCNADD(std::int64_t n, std::int64_t& status);
// Size of the name vector (0 when its view is not associated).
std::int64_t VCNCNT();
// GROW of the name vector; -3 when never set up.
void VCNDBL(std::int64_t& status);
// INIT with n elements when never set up, else GROW.
void VCNGRW(std::int64_t length, std::int64_t n, std::int64_t& status);
// The same with 1024 elements.
void VCNIGR(std::int64_t length, std::int64_t& status);
// Releases the name vector and nullifies its view.
void VCNFRE();

// --- Integer work vector ---
VectorView<std::int64_t>& IntegerVectorView();
// RESERVE 2,000,000 when set up, else INIT with 2,000,000.
void VCIDEF(std::int64_t& status);
// RESERVE n when set up, else INIT with n.
void VCIRSV(std::int64_t n, std::int64_t& status);
void VCIFRE();

// --- Real work vector ---
VectorView<double>& RealVectorView();
// Stores the three values; the memory limit D becomes memory_bytes / 8 / 2.
void VCRMEM(std::int64_t memory_bytes, std::int64_t size2, std::int64_t size3);
// n = max(min(D, 20,000,000), 20,000,000); RESERVE n when set up, else INIT.
void VCRDEF(std::int64_t& status);
// n' = max(min(n, D), 20,000,000); RESERVE n' when set up, else INIT.
void VCRRSV(std::int64_t n, std::int64_t& status);
void VCRFRE();
// The values last stored by VCRMEM (memory limit D and the two further sizes).
std::int64_t RealVectorMemoryLimit();

}  // namespace kalbro::support
