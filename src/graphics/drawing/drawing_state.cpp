/*
 * Keeps the module's state in one function-local static, built on the first call of Module(), and
 * offers the lookups that read it. The display lookups go through DisplayAt(), which brings a bad
 * type or slot back into the table and returns a reference into the shared block, so a change made
 * through it is seen by later callers. The name lookups bring the text to the stored form before
 * they compare it.
 */
#include "graphics/drawing/drawing_state.h"

#include <cctype>

#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

DrawingState& Module() {
    static DrawingState state;
    return state;
}

Display& DisplayAt(std::int32_t type, std::int32_t slot) {
    DrawingState& m = Module();
    if (type < 1 || type > 3) type = 1;
    // The bound is the array's 6 slots for every type, not the smaller kDisplaySlotLimit of the 2D
    // and 3D types.
    if (slot < 1 || slot > kMostSlots) slot = 1;
    return m.displays[static_cast<std::size_t>(type)][static_cast<std::size_t>(slot)];
}

Display* SelectedDisplay() {
    DrawingState& m = Module();
    // Numbers count from 1, so a 0 means no selection; without this test DisplayAt would turn it
    // into slot 1 of GRAPH.
    if (m.selectedType < 1 || m.selectedSlot < 1) return nullptr;
    return &DisplayAt(m.selectedType, m.selectedSlot);
}

void FindDisplay(std::string_view type, std::string_view name, std::int32_t& typeNumber, std::int32_t& slot,
                 std::int32_t& status) {
    const std::string_view t = support::TrimBlankRight(type);
    typeNumber = t == "GRAPH" ? kGraphType : t == "2D" ? k2DType : t == "3D" ? k3DType : 0;
    slot = 0;
    if (typeNumber == 0) {
        status = 4;
        return;
    }
    // Stored names are blank-padded to 40 characters, so the wanted name is cut and padded alike
    // before the exact comparison.
    const std::string wanted = support::PadBlank(name.substr(0, kDisplayNameLength), kDisplayNameLength);
    DrawingState& m = Module();
    // nextFree is one past the last slot to search: at its initial 1 the loop does not run and the
    // status becomes 2.
    for (std::int32_t s = 1; s < m.nextFree[static_cast<std::size_t>(typeNumber)] && s <= kMostSlots; ++s) {
        if (DisplayAt(typeNumber, s).name == wanted) {
            slot = s;
            status = 0;
            return;
        }
    }
    status = 2;
}

PageMillimetres PageSizeWords(std::int32_t size) {
    static constexpr PageMillimetres kSizes[] = {{841, 594}, {594, 420}, {420, 297}, {297, 210}};
    if (size < 1 || size > 4) size = 4;
    return kSizes[size - 1];
}

std::int32_t ColourIndexOf(std::string_view name) {
    std::string upper(support::TrimBlank(name));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const DrawingState& m = Module();
    for (std::int32_t e = 0; e < m.colourCount && e < static_cast<std::int32_t>(m.colours.size()); ++e)
        if (m.colours[static_cast<std::size_t>(e)].name == upper) return e;
    return -1;
}

void IssueLines(std::initializer_list<std::string_view> lines, int level) {
    for (std::string_view line : lines) support::MSGPUT(line);
    support::MSGUSE(level);
}

std::string_view DisplayTypeName(std::int32_t type) {
    switch (type) {
        case kGraphType:
            return "GRAPH";
        case k2DType:
            return "2D";
        case k3DType:
            return "3D";
        default:
            return "";
    }
}

}  // namespace kalbro::graphics::drawing
