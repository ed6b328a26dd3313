/*
 * Holds the kernel's state blocks as function-local statics handed out by reference, so that
 * callers share the same instances and see each other's changes at once.
 */
#include "graphics/kernel/kernel_state.h"

#include <algorithm>

#include "graphics/kernel/segment_store.h"

namespace kalbro::graphics::kernel {

EntryState& Entry() {
    static EntryState state;
    return state;
}
ReportState& Report() {
    static ReportState state;
    return state;
}
AttributeState& Attributes() {
    static AttributeState state;
    return state;
}
TransformState& Transform() {
    static TransformState state;
    return state;
}
SegmentState& Segments() {
    static SegmentState state;
    return state;
}
DeviceState& Devices() {
    static DeviceState state;
    return state;
}

DeviceRecord& CurrentRecord() {
    static DeviceRecord none;
    DeviceState& d = Devices();
    if (d.currentEntry < 1 || d.currentEntry > 4) {
        // Cleared on each such call, so nothing written while no device is current carries over to
        // the next.
        none = DeviceRecord{};
        return none;
    }
    return d.records[static_cast<std::size_t>(d.currentEntry - 1)];
}

void GIDMAT(std::span<float, 16> m) {
    std::fill(m.begin(), m.end(), 0.0f);
    // Steps of 5 hit the diagonal: positions 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i * 5)] = 1.0f;
}

void ResetPackageState() {
    Report() = ReportState{};
    Attributes() = AttributeState{};
    // Must follow the reset, which leaves zeros, so that code i starts out as i.
    for (std::size_t i = 0; i < Attributes().charCodes.size(); ++i)
        Attributes().charCodes[i] = static_cast<std::int32_t>(i);
    Transform() = TransformState{};
    // A fresh TransformState holds zero matrices, not identities.
    GIDMAT(Transform().m);
    GIDMAT(Transform().work);
    GIDMAT(Transform().inverse);
    Segments() = SegmentState{};
    Devices() = DeviceState{};
    Store() = StoreState{};
}

}  // namespace kalbro::graphics::kernel
