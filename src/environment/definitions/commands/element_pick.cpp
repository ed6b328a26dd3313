/*
 * A picked window position is turned into a member name: the position is read from the exchange
 * buffer, the drawing service gives the object there, the name service its name, and the result
 * goes back as a value with a description. A failed exchange call at any step ends in the same
 * message with status 1.
 */
#include "environment/definitions/commands/element_pick.h"

#include <array>
#include <string>
#include <string_view>

#include "environment/definitions/tables/frame_family_services.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kDescriptionLength = 72;

void BindingFailed(int st, int& status) {
    support::MSGPUT("GCXMEM Error from KovaXi  STATUS: $$$$$$$$");
    support::MSGIIN(st);
    support::MSGUSE(2);
    status = 1;
}

}  // namespace

void GCXMEM(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (!text.ends_with("Pck")) {
        support::MSGPUT("GCXMEM Action not implemented: $$$$$$$$$$$$$$$$$$$$$$$$");
        support::MSGITX(text);
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::int32_t x = 0, y = 0;
    int st = 0;
    ui::XSGINT("PickX", x, st);
    if (st == 0) ui::XSGINT("PickY", y, st);
    if (st != 0) {
        BindingFailed(st, status);
        return;
    }
    const FrameFamilyServices& services = FrameFamilyServicesTable();
    // The count starts at 0, and the name is asked for only after a hit.
    std::int32_t count = 0, identity = 0;
    services.DWPKAT(x, y, 0, count, identity);
    std::array<char, kNameLength> name{};
    // With the blank fill, a pick that hits nothing and a hit without a name take the same path
    // below.
    name.fill(' ');
    if (count > 0) services.GNMNAM(identity, ' ', name);
    const std::string stored(name.data(), name.size());
    if (support::TrimBlank(stored).empty()) {
        ui::AIUNDF("PickHitValue", st);
        if (st == 0) ui::AIUNDF("PickHitDesc", st);
        if (st != 0) BindingFailed(st, status);
        return;
    }
    // The value is shifted to the left and the description keeps the name as stored: "     M12"
    // gives the value "M12" and five blanks, but "Member:      M12".
    const std::string value = support::PadBlank(support::TrimBlank(stored), kNameLength);
    const std::string description = support::PadBlank("Member: " + stored, kDescriptionLength);
    int put = 0;
    ui::XSPTVC("PickHitValue", value, static_cast<int>(kNameLength), 1, put, st);
    if (st == 0) ui::XSPTVC("PickHitDesc", description, static_cast<int>(kDescriptionLength), 1, put, st);
    if (st != 0) BindingFailed(st, status);
}

}  // namespace kalbro::environment
