/*
 * Implements doubling and reserving for 64-bit number vectors and fixed-length character vectors,
 * and keeps one shared work vector of each kind behind the VC* procedures. A resize checks the
 * view and the buffers, allocates the idle buffer, copies the contents over, releases the old
 * buffer and re-points the view passed in. Other copies of that view, and pointers or spans taken
 * from it, are stale after a move. The VC* procedures use the association of the stored view to
 * choose between a first allocation and a resize.
 */
#include "support/memory/typed_vectors.h"

#include <algorithm>
#include <limits>
#include <cstdlib>

namespace kalbro::support {

namespace {

// Allocates `count` storage units for a buffer; false when memory runs out
// (or the size cannot be represented). Contents are left undefined.
template <typename T>
bool Allocate(VectorBuffer<T>& buffer, std::int64_t units, std::int64_t extent) {
    // Dividing the limit by the element size catches a byte count that would wrap round in the
    // multiplication below, which would otherwise yield a buffer too small for its extent.
    if (units < 0 || static_cast<std::uint64_t>(units) > std::numeric_limits<std::size_t>::max() / sizeof(T))
        return false;
    // At least one byte, so that an empty buffer is still allocated.
    void* memory = std::malloc(std::max<std::size_t>(static_cast<std::size_t>(units) * sizeof(T), 1));
    if (memory == nullptr) return false;
    buffer.storage.reset(static_cast<T*>(memory));
    // The extent is passed separately because for texts it counts elements while the units count
    // characters: 3 elements of length 5 have 15 units and extent 3.
    buffer.extent = extent;
    return true;
}

template <typename T>
int AllocatedCount(const VectorBuffer<T>& a, const VectorBuffer<T>& b) {
    return (a.allocated() ? 1 : 0) + (b.allocated() ? 1 : 0);
}

// Meaningful only when exactly one buffer is allocated. With none allocated it returns b, which is
// empty, so callers test AllocatedCount first.
template <typename T>
VectorBuffer<T>& Active(VectorBuffer<T>& a, VectorBuffer<T>& b) {
    return a.allocated() ? a : b;
}

// Character elements need extent * length characters; checked for overflow.
bool CharacterUnits(std::int64_t extent, std::int64_t length, std::int64_t& units) {
    // Elements without characters need no storage, whatever their number. This exit also keeps a
    // zero length out of the division below.
    if (length <= 0) {
        units = 0;
        return true;
    }
    if (extent > std::numeric_limits<std::int64_t>::max() / length) return false;
    units = extent * length;
    return true;
}

// Moves the contents of a number vector into its other buffer with s elements.
template <typename T>
void MoveTo(NumberVector<T>& vector, VectorView<T>& view, std::int64_t s, std::int64_t& status) {
    VectorBuffer<T>& from = Active(vector.a, vector.b);
    // The roles of a and b swap with each move, so neither buffer can be assumed to be the active
    // one.
    VectorBuffer<T>& to = &from == &vector.a ? vector.b : vector.a;
    // This must come before any change to the view or the old buffer: a failed request then leaves
    // the vector as it was.
    if (!Allocate(to, s, s)) {
        status = kVectorAllocationFailed;
        return;
    }
    // Only the old elements are copied. The added ones hold undefined values until the caller
    // writes them.
    std::copy_n(from.storage.get(), std::min(from.extent, s), to.storage.get());
    view.nullify();
    from.release();
    view.data = to.storage.get();
    view.extent = to.extent;
    status = 0;
}

void MoveTo(VECTOR064CHARACTER& vector, CharacterVectorView& view, std::int64_t s, std::int64_t& status) {
    VectorBuffer<char>& from = Active(vector.a, vector.b);
    VectorBuffer<char>& to = &from == &vector.a ? vector.b : vector.a;
    std::int64_t units = 0;
    std::int64_t old_units = 0;
    // Both character counts are worked out before the allocation, and the || chain stops at the
    // first failure, so no buffer is taken for a size that overflows.
    if (!CharacterUnits(s, vector.element_length, units) ||
        !CharacterUnits(std::min(from.extent, s), vector.element_length, old_units) || !Allocate(to, units, s)) {
        status = kVectorAllocationFailed;
        return;
    }
    std::copy_n(from.storage.get(), old_units, to.storage.get());
    view.nullify();
    from.release();
    view.data = to.storage.get();
    view.extent = to.extent;
    view.element_length = vector.element_length;
    status = 0;
}

}  // namespace

// ------------------------------------------------------------ number vectors

template <typename T>
void NumberVector<T>::INIT(VectorView<T>& view, std::int64_t n, std::int64_t& status) {
    FREE();
    // A size of 0 still gets a buffer, so the view becomes associated with extent 0. Such a vector
    // can be enlarged by RESERVE but not by GROW, since doubling 0 gains nothing.
    const std::int64_t size = std::max<std::int64_t>(n, 0);
    if (!Allocate(a, size, size)) {
        status = kVectorAllocationFailed;
        return;
    }
    view.data = a.storage.get();
    view.extent = a.extent;
    status = 0;
}

template <typename T>
void NumberVector<T>::GROW(VectorView<T>& view, std::int64_t& status) {
    // The buffer count is tested before Active is read, because Active relies on there being
    // exactly one.
    if (!view.associated() || AllocatedCount(a, b) != 1 || Active(a, b).extent == 0) {
        status = -2;
        return;
    }
    const std::int64_t size = Active(a, b).extent;
    if (size > std::numeric_limits<std::int64_t>::max() / 2) {
        status = kVectorAllocationFailed;
        return;
    }
    // A view in step with its buffer has an extent equal to size, so it passes this test and the
    // doubling goes ahead.
    if (view.extent >= 2 * size) {
        status = 0;
        return;
    }
    MoveTo(*this, view, 2 * size, status);
}

template <typename T>
void NumberVector<T>::RESERVE(VectorView<T>& view, std::int64_t n, std::int64_t& status) {
    if (!view.associated() || AllocatedCount(a, b) != 1) {
        status = -1;
        return;
    }
    // When the room suffices nothing moves, so pointers into the vector stay valid.
    if (view.extent >= n) {
        status = 0;
        return;
    }
    // The new size is exactly n, with no spare room. Reserving one element more at a time would
    // copy the whole vector on every call.
    MoveTo(*this, view, std::max<std::int64_t>(n, 0), status);
}

// The view belongs to the caller and is not reached from here. Whoever calls this must nullify or
// re-point it, as the VC*FRE procedures and INIT do.
template <typename T>
void NumberVector<T>::FREE() {
    a.release();
    b.release();
}

// The member templates are defined in this source file, and the header declares these two
// instantiations extern. A further element type needs its own line here and there.
template struct NumberVector<std::int64_t>;
template struct NumberVector<double>;

// ------------------------------------------------------------ character vector

void VECTOR064CHARACTER::INIT(CharacterVectorView& view, std::int64_t length, std::int64_t n, std::int64_t& status) {
    FREE();
    element_length = std::max<std::int64_t>(length, 0);
    const std::int64_t size = std::max<std::int64_t>(n, 0);
    std::int64_t units = 0;
    if (!CharacterUnits(size, element_length, units) || !Allocate(a, units, size)) {
        status = kVectorAllocationFailed;
        return;
    }
    view.data = a.storage.get();
    view.extent = a.extent;
    view.element_length = element_length;
    status = 0;
}

// Rebuilds a view from the vector alone, so a caller whose own view went stale after a move can
// recover it.
void VECTOR064CHARACTER::VIEW(CharacterVectorView& view, std::int64_t& status) {
    if (AllocatedCount(a, b) != 1) {
        view.nullify();
        status = -1;
        return;
    }
    const VectorBuffer<char>& active = Active(a, b);
    view.data = active.storage.get();
    view.extent = active.extent;
    view.element_length = element_length;
}

void VECTOR064CHARACTER::GROW(CharacterVectorView& view, std::int64_t& status) {
    if (!view.associated() || AllocatedCount(a, b) != 1 || Active(a, b).extent == 0) {
        status = -2;
        return;
    }
    const std::int64_t size = Active(a, b).extent;
    if (size > std::numeric_limits<std::int64_t>::max() / 2) {
        status = kVectorAllocationFailed;
        return;
    }
    if (view.extent >= 2 * size) {
        status = 0;
        return;
    }
    MoveTo(*this, view, 2 * size, status);
}

void VECTOR064CHARACTER::RESERVE(CharacterVectorView& view, std::int64_t n, std::int64_t& status) {
    if (!view.associated() || AllocatedCount(a, b) != 1) {
        status = -1;
        return;
    }
    if (view.extent >= n) {
        status = 0;
        return;
    }
    MoveTo(*this, view, std::max<std::int64_t>(n, 0), status);
}

void VECTOR064CHARACTER::FREE() {
    a.release();
    b.release();
}

// ------------------------------------------------------------ module work vectors

namespace {

constexpr std::int64_t kNameVectorInitialSize = 1024;
constexpr std::int64_t kIntegerWorkSize = 2'000'000;
// Counted in elements: 20,000,000 doubles take 160,000,000 bytes.
constexpr std::int64_t kRealWorkMinimum = 20'000'000;

// Each vector is paired with its view, and an associated view is what marks the vector as set up.
// The two must therefore be released together.
struct WorkVectors {
    VECTOR064CHARACTER names;
    CharacterVectorView names_view;
    VECTOR064INTEGER integers;
    VectorView<std::int64_t> integers_view;
    VECTOR064REAL reals;
    VectorView<double> reals_view;
    std::int64_t memory_bytes = 0;
    std::int64_t size2 = 0;
    std::int64_t size3 = 0;
    std::int64_t memory_limit = 0;  // D, in reals
};

// Built on the first call and shared by all VC* procedures from then on. Access takes no lock, so
// threads must coordinate their calls.
WorkVectors& Work() {
    static WorkVectors work;
    return work;
}

}  // namespace

// Returned by reference, so a caller holding the reference sees the view re-pointed after a
// growth, while a copy would not.
CharacterVectorView& NameVectorView() { return Work().names_view; }

void VCNINI(std::int64_t length, std::int64_t& status) {
    WorkVectors& w = Work();
    if (w.names_view.associated()) return;
    w.names.INIT(w.names_view, length, kNameVectorInitialSize, status);
}

void VCNADD(std::int64_t n, std::int64_t& status) {
    WorkVectors& w = Work();
    if (!w.names_view.associated()) {
        status = -3;
        return;
    }
    // At least one doubling is done even if n already fits: from 1024, a request for 500 gives
    // 2048, and one for 3000 gives 2048 and then 4096.
    w.names.GROW(w.names_view, status);
    while (status == 0 && w.names_view.extent < n) w.names.GROW(w.names_view, status);
}

std::int64_t VCNCNT() {
    const WorkVectors& w = Work();
    return w.names_view.associated() ? w.names_view.extent : 0;
}

void VCNDBL(std::int64_t& status) {
    WorkVectors& w = Work();
    if (!w.names_view.associated()) {
        status = -3;
        return;
    }
    w.names.GROW(w.names_view, status);
}

// The length and n count only for the first allocation. Later calls double once regardless of n,
// so 1024 elements become 2048 even when 10000 are asked for.
void VCNGRW(std::int64_t length, std::int64_t n, std::int64_t& status) {
    WorkVectors& w = Work();
    if (!w.names_view.associated()) {
        w.names.INIT(w.names_view, length, n, status);
    } else {
        w.names.GROW(w.names_view, status);
    }
}

void VCNIGR(std::int64_t length, std::int64_t& status) { VCNGRW(length, kNameVectorInitialSize, status); }

void VCNFRE() {
    WorkVectors& w = Work();
    w.names.FREE();
    w.names_view.nullify();
}

VectorView<std::int64_t>& IntegerVectorView() { return Work().integers_view; }

void VCIDEF(std::int64_t& status) { VCIRSV(kIntegerWorkSize, status); }

void VCIRSV(std::int64_t n, std::int64_t& status) {
    WorkVectors& w = Work();
    if (w.integers_view.associated()) {
        // RESERVE keeps the contents, whereas INIT below starts with undefined values.
        w.integers.RESERVE(w.integers_view, n, status);
    } else {
        w.integers.INIT(w.integers_view, n, status);
    }
}

void VCIFRE() {
    WorkVectors& w = Work();
    w.integers.FREE();
    w.integers_view.nullify();
}

VectorView<double>& RealVectorView() { return Work().reals_view; }

void VCRMEM(std::int64_t memory_bytes, std::int64_t size2, std::int64_t size3) {
    WorkVectors& w = Work();
    w.memory_bytes = memory_bytes;
    w.size2 = size2;
    w.size3 = size3;
    // Half the memory, counted in 8-byte reals: 800,000,000 bytes give 50,000,000. Until this is
    // called the limit is 0.
    w.memory_limit = memory_bytes / 8 / 2;
}

std::int64_t RealVectorMemoryLimit() { return Work().memory_limit; }

namespace {

void ReserveReals(std::int64_t n, std::int64_t& status) {
    WorkVectors& w = Work();
    if (w.reals_view.associated()) {
        w.reals.RESERVE(w.reals_view, n, status);
    } else {
        w.reals.INIT(w.reals_view, n, status);
    }
}

}  // namespace

void VCRDEF(std::int64_t& status) {
    const std::int64_t n = std::max(std::min(Work().memory_limit, kRealWorkMinimum), kRealWorkMinimum);
    ReserveReals(n, status);
}

void VCRRSV(std::int64_t n, std::int64_t& status) {
    // The minimum is applied last and outranks the limit. Asking for 50,000,000 gives 30,000,000
    // under a limit of 30,000,000, but 20,000,000 under a limit of 10,000,000. Status 0 therefore
    // does not promise n elements; the view's extent tells the real size.
    ReserveReals(std::max(std::min(n, Work().memory_limit), kRealWorkMinimum), status);
}

// The limit stored by VCRMEM survives the release and applies to the next reservation.
void VCRFRE() {
    WorkVectors& w = Work();
    w.reals.FREE();
    w.reals_view.nullify();
}

}  // namespace kalbro::support
