// The element states of the "Hotspot Check" dialog: for the point whose "Coordinates" button was
// pushed (or whose stored hotspot fills the dialog), the kind and type of its element select the
// element-coordinate fields the dialog shows.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/hotspots/hotspot_points.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

// Turns one pushed point button into dialog states. KBHNCO picks the point from the action text,
// obtains its element number, searches the element records for that element's type and rewrites
// the point's two entries in the caller's six-entry state list. SendStates then passes the whole
// list to the dialog, together with the states to clear. The caller's arrays carry the states of
// the other two points from call to call, so they must be kept between calls.
constexpr int kStateLength = 18;
constexpr int kRecordWords = 1100;

struct PointRow {
    std::string_view action, prefix, ident;
    // The second entry is entry + 1, so the rows step by two: 0, 2 and 4 fill the six states, with
    // the element kind first and its type name after it.
    std::size_t entry;  // first of its two entries of the state list
    std::size_t point;
};
constexpr std::array<PointRow, 3> kPoints = {{{"Ele+Hot", "Hot-", "EleN-hot", 0, 0},
                                              {"Ele+1t2", "1t2-", "EleN-t/2", 2, 1},
                                              {"Ele+3t2", "3t2-", "EleN-3t/2", 4, 2}}};

// The clear list (the 42 states, those to be set blanked) and the set list.
void SendStates(const std::array<std::string, 6>& states, std::int32_t& status) {
    // These are views into the caller's strings, trimmed for the comparison in KBHIDS; the strings
    // must outlive that call.
    std::array<std::string_view, 6> set{};
    for (std::size_t i = 0; i < states.size(); ++i) set[i] = support::TrimBlankRight(states[i]);
    // One flat block without separators: state i starts at i * 18, so each entry must be padded to
    // exactly 18 characters or the later ones shift.
    std::vector<char> clear(42 * kStateLength, ' ');
    fatigue::KBHIDS(set, clear, 42, kStateLength);
    std::vector<char> setList(6 * kStateLength, ' ');
    for (std::size_t i = 0; i < states.size(); ++i)
        support::PadBlankInto(std::span<char>(setList).subspan(i * kStateLength, kStateLength), states[i]);
    // Separate statuses keep a failed clear from being hidden by a set that succeeds.
    int n = 0, st = 0, st2 = 0;
    ui::XSPTVC("ClrAppState", clear, kStateLength, 42, n, st);
    ui::XSPTVC("SetAppState", setList, kStateLength, 6, n, st2);
    // An earlier failure keeps its own status; -1 stands only for a failed transfer after an
    // otherwise good run.
    if ((st != 0 || st2 != 0) && status == 0) status = -1;
}

}  // namespace

void KBHNCO(std::string_view action, std::string_view mode, std::int32_t& element, std::array<std::string, 6>& states,
            std::array<std::string, 3>& kinds, std::int32_t& status) {
    status = 0;
    // Eleven characters guarantee that positions 7 to 10 exist. Any other action leaves with
    // status 0 and sends nothing to the dialog.
    if (action.size() < 11 || action.substr(7, 4) != "+Ele") return;
    std::array<std::int32_t, 200> handled{};
    std::int32_t count = 0, dst = 0;
    database::DAGEIA("KALBRO ELEMENTS", 200, 1, count, handled, dst);
    const PointRow* point = nullptr;
    for (const PointRow& p : kPoints)
        if (action.find(p.action) != std::string_view::npos) {
            point = &p;
            break;
        }
    if (point == nullptr) return;
    const std::string prefix(point->prefix);
    int reported = 0;
    // Only in this mode is the number read from the dialog field, and it is handed back through
    // element; otherwise the caller's value is searched for.
    if (support::TrimBlank(mode) == "Acc") {
        int st = 0;
        ui::XSGINT(point->ident, element, st);
        if (st != 0) {
            KBSTMS("XSGINT", "KBHNCO", point->ident, st);
            reported = st;
        }
    }
    if (reported == 0) {
        int nrec = 0, nref = 0, st = 0;
        std::array<int, 3> nmax{};
        interface_file::GNRC73("GELMNT1", nrec, nmax, nref, st);
        if (st != 0) {
            KBSTMS("GNRC73", "KBHNCO", "GELMNT1", st);
            reported = st;
        } else {
            std::vector<float> words(static_cast<std::size_t>(kRecordWords));
            bool found = false, keep = false;
            std::int32_t type = 0;
            // Keys start at 1 and the search stops at the first record that matches. With no
            // records the loop is skipped and the point gets the "NoKalbroEle" state.
            for (int key = 1; key <= nmax[0] && !found; ++key) {
                int nw = 0;
                const std::array<int, 1> k = {key};
                interface_file::GRES73("GELMNT1", nw, k, 1, words, kRecordWords, st);
                if (st == 7306) {
                    // An empty record ends the search; before the last one the states stay.
                    keep = key < nmax[0];
                    st = 0;
                    break;
                }
                // 7304 is tolerated: the words delivered are still examined, and the status is
                // reset below so that it does not count as a failure.
                if (st != 0 && st != 7304) {
                    KBSTMS("GRES73", "KBHNCO", "GELMNT1", st);
                    reported = st;
                    break;
                }
                st = 0;
                // The word count is tested first because words keeps the content of earlier reads;
                // the type in words[3] needs at least four words. Numbers are stored as floats,
                // hence the rounding.
                if (nw >= 4 && std::lround(words[1]) == element) {
                    found = true;
                    type = static_cast<std::int32_t>(std::lround(words[3]));
                }
            }
            if (reported == 0 && !keep) {
                // The list is indexed by type: type 20 counts as handled only if handled[19] holds
                // 20. The range test must come first, as it guards the index.
                const bool listed = type >= 1 && type <= 200 && handled[static_cast<std::size_t>(type - 1)] == type;
                const std::string_view kind = HotspotElementKind(type);
                if (found && listed && !kind.empty()) {
                    states[point->entry] = support::PadBlank(prefix + std::string(kind), kStateLength);
                    states[point->entry + 1] =
                        support::PadBlank(prefix + std::string(HotspotElementTypeName(type)), kStateLength);
                    kinds[point->point] = support::PadBlank(kind, 8);
                } else {
                    // Reached when the element is not found, its type is not listed or it has no
                    // kind. The second entry is blanked so that no type name of an earlier element
                    // remains; kinds is not changed here.
                    states[point->entry] = support::PadBlank(prefix + "NoKalbroEle", kStateLength);
                    states[point->entry + 1] = std::string(kStateLength, ' ');
                }
            }
        }
    }
    // A failed read is reported and answered by 1; the lists are sent in every case.
    if (reported != 0) status = 1;
    // Must follow the assignment of status 1, since SendStates writes its -1 only over a 0.
    SendStates(states, status);
    if (status != 0) {
        support::MSGPUT("Error return from KBHNCO.");
        // The message carries the failing service's own code, whereas the caller sees only 1 or
        // -1.
        support::MSGAIN(1, reported != 0 ? reported : status);
        support::MSGUSE(2);
    }
}

}  // namespace kalbro::application
