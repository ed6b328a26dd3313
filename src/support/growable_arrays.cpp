/*
 * Grows arrays of integers and of fixed-length texts by doubling, moving the contents back and
 * forth between two buffers, a and b. Both growth calls run through one template, which fills the
 * idle buffer, releases the old one and re-points the array's view. A view fetched before a growth
 * or a release must be fetched again afterwards, because its storage is gone.
 */
#include "support/growable_arrays.h"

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

// Shared growth step of both array kinds. `unit` is the number of storage
// units of one element (1 for integers, the element length for texts).
template <typename T, typename View>
void Grow(View& view, GrowableStorage<T>& a, GrowableStorage<T>& b, std::size_t unit,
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
  // The view and the buffers must agree: a view without a buffer, a buffer without a view, or two
  // held buffers all end here unchanged.
  if (!view.associated() || allocated != 1) {
    status = -1;
    return;
  }
  const std::int32_t size = view.extent;
  // The largest size that still doubles is 1073741823, giving 2147483646.
  if (size > INT32_MAX / 2) {
    status = kGrowAllocationFailed;
    return;
  }
  const std::int32_t new_size = size < 1 ? 0 : 2 * size;
  GrowableStorage<T>& from = a ? a : b;
  GrowableStorage<T>& to = a ? b : a;
  // The new buffer is taken before anything is altered, so on failure the old contents and view
  // remain usable.
  if (!Allocate(to, static_cast<std::size_t>(new_size) * unit)) {
    status = kGrowAllocationFailed;
    return;
  }
  std::copy_n(from.get(), static_cast<std::size_t>(std::min(size, new_size)) * unit, to.get());
  from.reset();
  view.data = to.get();
  view.extent = new_size;
  status = 0;
}

}  // namespace

GrowableIntegerView GRWCPY(const GrowableIntegerArray& array) { return array.view; }

GrowableCharacterView GRWINI(const GrowableCharacterArray& array) { return array.view; }

std::int32_t GRWSZI(const GrowableIntegerArray& array) {
  return array.view.associated() ? array.view.extent : 0;
}

std::int32_t GRWSZB(const GrowableCharacterArray& array) {
  return array.view.associated() ? array.view.extent : 0;
}

void GRWSET(GrowableCharacterArray& array, std::int32_t length) { array.element_length = length; }

void GRWGRI(GrowableIntegerArray& array, std::int32_t& status) {
  Grow(array.view, array.a, array.b, 1, status);
}

void GRWGRB(GrowableCharacterArray& array, std::int32_t& status,
            std::optional<std::int32_t> length) {
  // For an array already allocated, the length is only remembered: made with 10 and grown with 20,
  // it keeps 10 until it is released and allocated anew.
  if (length) array.element_length = *length;
  // The element length of an allocated array is the one it was made with.
  const std::int32_t element_length =
      array.view.associated() ? array.view.element_length : std::max<std::int32_t>(array.element_length, 0);
  Grow(array.view, array.a, array.b, static_cast<std::size_t>(element_length), status);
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
