#include "support/memory/growable_arrays.h"

#include <algorithm>
#include <cstdlib>

namespace kalbro::support {

namespace {

template <typename T>
bool Allocate(GrowableStorage<T>& buffer, std::size_t units) {
    // At least one byte, so that an empty buffer is still allocated.
    void* memory = std::malloc(std::max<std::size_t>(units * sizeof(T), 1));
    if (memory == nullptr) return false;
    buffer.reset(static_cast<T*>(memory));
    return true;
}

// Shared growth step of both array kinds. `old_unit` and `unit` are the
// storage units of one element in the held and in the new buffer (1 for
// integers, the element length for texts). An element copied into a longer
// element is blank-padded, into a shorter one cut.
template <typename T, typename View>
void Grow(View& view, GrowableStorage<T>& a, GrowableStorage<T>& b, std::size_t old_unit, std::size_t unit,
          std::int32_t& status) {
    const int allocated = (a ? 1 : 0) + (b ? 1 : 0);
    if (!view.associated() && allocated == 0) {
        if (!Allocate(a, unit)) {
            status = kGrowAllocationFailed;
            return;
        }
        view.data = a.get();
        view.extent = 1;
        status = 0;
        return;
    }
    if (!view.associated() || allocated != 1) {
        status = -1;
        return;
    }
    const std::int32_t size = view.extent;
    if (size > INT32_MAX / 2) {
        status = kGrowAllocationFailed;
        return;
    }
    const std::int32_t new_size = size < 1 ? 0 : 2 * size;
    GrowableStorage<T>& from = a ? a : b;
    GrowableStorage<T>& to = a ? b : a;
    if (!Allocate(to, static_cast<std::size_t>(new_size) * unit)) {
        status = kGrowAllocationFailed;
        return;
    }
    const auto kept = static_cast<std::size_t>(std::min(size, new_size));
    if (old_unit == unit) {
        std::copy_n(from.get(), kept * unit, to.get());
    } else {
        for (std::size_t i = 0; i < kept; ++i) {
            T* target = to.get() + i * unit;
            const std::size_t common = std::min(old_unit, unit);
            std::copy_n(from.get() + i * old_unit, common, target);
            std::fill(target + common, target + unit, T(' '));
        }
    }
    from.reset();
    view.data = to.get();
    view.extent = new_size;
    status = 0;
}

}  // namespace

GrowableIntegerView GRWCPY(const GrowableIntegerArray& array) { return array.view; }

GrowableCharacterView GRWINI(const GrowableCharacterArray& array) { return array.view; }

std::int32_t GRWSZI(const GrowableIntegerArray& array) { return array.view.associated() ? array.view.extent : 0; }

std::int32_t GRWSZB(const GrowableCharacterArray& array) { return array.view.associated() ? array.view.extent : 0; }

void GRWSET(GrowableCharacterArray& array, std::int32_t length) { array.element_length = length; }

void GRWGRI(GrowableIntegerArray& array, std::int32_t& status) { Grow(array.view, array.a, array.b, 1, 1, status); }

void GRWGRB(GrowableCharacterArray& array, std::int32_t& status, std::optional<std::int32_t> length) {
    if (length) array.element_length = *length;
    // The new buffer takes the stored element length; the held elements keep
    // the length they were made with until they are copied.
    const std::int32_t element_length = std::max<std::int32_t>(array.element_length, 0);
    const std::int32_t held_length = array.view.associated() ? array.view.element_length : element_length;
    Grow(array.view, array.a, array.b, static_cast<std::size_t>(held_length), static_cast<std::size_t>(element_length),
         status);
    if (status == 0) array.view.element_length = element_length;
}

void GRWFRI(GrowableIntegerArray& array) {
    array.a.reset();
    array.b.reset();
    array.view = {};
}

void GRWFRB(GrowableCharacterArray& array) {
    array.a.reset();
    array.b.reset();
    array.view = {};
}

}  // namespace kalbro::support
