/*
 * Draws the elements of the results file one after another, with optional element and node labels
 * and optional hidden display. DSPHID reads each element record, gathers the coordinates of its
 * nodes and passes them to DWDELE, after any labels have been set with DWSETX. A small static
 * state, shared by all calls, holds the last message and whether hidden display was switched on.
 */
#include "frame/element_display.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/element_drawing.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

namespace dw = graphics::drawing;
namespace vq = kalbro::interface_file;

constexpr int kElementWords = 1100;
constexpr int kCoordinateWords = 500;
constexpr int kNodeWords = 100;
constexpr std::int32_t kMaxNodes = 27;

// The message outlives a call, so a later display can show text that an earlier one stored;
// ResetElementDisplay clears it.
struct ElementDisplayState {
    bool hiddenOn = false;
    std::string message;  // the last message text (blank before any)
};

ElementDisplayState& State() {
    static ElementDisplayState state;
    return state;
}

// Record words are floats even where they hold numbers such as types and nodes, so they are
// rounded, not cut, to integers.
std::int32_t Rounded(float word) { return static_cast<std::int32_t>(vq::nint(word)); }

// An 8-character label of the number, left-adjusted.
std::string Label(std::int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%-8d", static_cast<int>(number));
    return support::PadBlank(text, 8);
}

void Box(const std::string& text) {
    const std::string line = support::PadBlank(text, 60);
    // The view points into line, which therefore has to live until DWDMON returns.
    const std::array<std::string_view, 1> texts = {line};
    std::int32_t st = 0;
    dw::DWDMON(0.35F, 0.5F, 1, texts, st);
}

// Reads the record with a single key into the buffer, which must hold at least room words.
bool Read(std::string_view group, int key, std::vector<float>& buffer, int room) {
    const std::array<int, 1> keys = {key};
    int words = 0, st = 0;
    vq::GRES73(group, words, keys, 1, buffer, room, st);
    return st == 0;
}

}  // namespace

void DSPHID(std::string_view mode, float resolution, bool elementLabels, bool nodeLabels, std::int32_t& status) {
    status = 0;
    ElementDisplayState& s = State();
    int count = 0, references = 0, st = 0;
    std::array<int, 3> highest{};
    vq::GNRC73("GELMNT1", count, highest, references, st);
    if (count < 1) {
        s.message = "No elements available";
        if (st != 0) Box(s.message);
    } else {
        const std::string_view m = support::TrimBlank(mode);
        if (!m.empty() && (m[0] == 'H' || m[0] == 'O')) {
            std::int32_t hs = 0;
            dw::DWSHID("ON", resolution, hs);
            s.hiddenOn = true;
            // Stored before drawing starts, ready for the box shown if the loop below ends with a
            // non-zero value.
            s.message = "Cannot produce hidden display.";
        }
        std::vector<float> element(kElementWords, 0.0F), coordinate(kCoordinateWords, 0.0F), node(kNodeWords, 0.0F);
        std::int32_t loop = 0;
        for (std::int32_t e = 1; e <= count; ++e) {
            loop = 1;
            if (!Read("GELMNT1", e, element, kElementWords)) continue;
            if (elementLabels) {
                const std::string label = Label(Rounded(element[1]));
                const std::array<std::string_view, 1> texts = {label};
                dw::DWSETX(e, 0, 1, texts);
            }
            const std::int32_t type = Rounded(element[3]);
            std::int32_t nodes = 0, ns = 0;
            support::ELNNOD(type, nodes, ns);
            // Types with an unknown or unusable node count are passed over, and the drawing goes
            // on with the next element.
            if (ns != 0 || nodes < 1 || nodes > kMaxNodes || 5 + nodes > kElementWords) continue;
            std::vector<float> xyz(static_cast<std::size_t>(3 * nodes), 0.0F);
            bool read = true;
            for (std::int32_t j = 0; j < nodes && read; ++j) {
                const std::int32_t internal = Rounded(element[static_cast<std::size_t>(5 + j)]);
                read = Read("GCOORD", internal, coordinate, kCoordinateWords);
                if (!read) break;
                // Words 2 to 4 of the coordinate record are x, y and z. The third node (j = 2)
                // fills xyz[6] to xyz[8].
                for (std::size_t k = 0; k < 3; ++k) xyz[static_cast<std::size_t>(3 * j) + k] = coordinate[2 + k];
                // A node record that cannot be read costs just its label, while missing
                // coordinates drop the whole element.
                if (nodeLabels && Read("GNODE", internal, node, kNodeWords)) {
                    const std::string label = Label(Rounded(node[1]));
                    const std::array<std::string_view, 1> texts = {label};
                    // Text place 0 belongs to the element label, so node labels start at 1.
                    dw::DWSETX(e, j + 1, 1, texts);
                }
            }
            if (!read) continue;
            dw::DWDELE(e, 0, {}, xyz, type, loop);
            // DWDELE reports through loop, and a non-zero value stops the drawing.
            if (loop != 0) break;
        }
        if (loop != 0) Box(s.message);
    }
    // Hidden display is closed only if it was switched on, and clearing the flag keeps the next
    // plain display from closing it again.
    if (s.hiddenOn) {
        dw::DWBHID();
        s.hiddenOn = false;
    }
}

void ResetElementDisplay() { State() = ElementDisplayState{}; }

}  // namespace kalbro::frame
