// The pick callback of the element name: texts that are no pick, an empty pick, a hit on a
// member, and the headless drawing module that hits nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/definitions/commands/element_pick.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/family_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Fakes;
using testing::Messages;

class ElementPick : public testing::FamilyModel {
protected:
    // Puts a picked position before each call and leaves the rest of the buffer alone. The test of
    // a missing position therefore clears the buffer and uses Call directly.
    int Pick(const std::string& text) {
        int st = 0;
        ui::XSPINT("PickX", 120, st);
        ui::XSPINT("PickY", 80, st);
        return Call(&GCXMEM, text);
    }
    // Asks for the first element of the key; a nonzero status from the buffer counts as undefined.
    bool Defined(const std::string& key) {
        std::string text(80, ' ');
        int st = 0;
        ui::XSGTV1(key, 1, text, st);
        return st == 0;
    }
};

TEST_F(ElementPick, AHitGivesTheMemberNameAndItsDescription) {
    Fakes().pickCount = 1;
    Fakes().pickIdentity = 4711;
    // The name is right-aligned in 8 characters. The value is expected without its blanks, while
    // the description keeps all six of them after "Member: ".
    Fakes().memberName = "      12";
    EXPECT_EQ(Pick("Sel+Ele+Element+Pck"), 0);
    EXPECT_EQ(testing::PutTexts("PickHitValue", 8), (std::vector<std::string>{"12"}));
    EXPECT_EQ(testing::PutTexts("PickHitDesc", 72), (std::vector<std::string>{"Member:       12"}));
}

TEST_F(ElementPick, NothingHitOrNoMemberLeavesBothKeysUndefined) {
    struct Case {
        std::int32_t count;
        std::string member;
    };
    // The first case has a name ready but a hit count of 0, the second has a hit but an empty
    // name. Each alone has to be enough for no result.
    for (const Case& c : std::vector<Case>{{0, "      12"}, {1, ""}}) {
        SCOPED_TRACE(c.count);
        Fakes().pickCount = c.count;
        Fakes().pickIdentity = 9;
        Fakes().memberName = c.member;
        int st = 0;
        const std::string old = support::PadBlank("OLD", 8);
        // An old value is put first, so finding the key undefined shows that the callback removed
        // it and did not merely leave it unset.
        ui::XSPTVC("PickHitValue", old, 8, 1, st, st);
        Messages::Clear();
        EXPECT_EQ(Pick("Sel+Ele+Element+Pck"), 0);
        EXPECT_FALSE(Defined("PickHitValue"));
        EXPECT_FALSE(Defined("PickHitDesc"));
        EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    }
    // The drawing module's stand-in hits nothing.
    InstallFrameFamilyServices(FrameFamilyServices{});
    // The fakes were replaced by an empty set of services, so the pick runs without a hit and
    // still answers 0.
    EXPECT_EQ(Pick("Sel+Ele+Element+Pck"), 0);
    EXPECT_FALSE(Defined("PickHitValue"));
}

TEST_F(ElementPick, ATextNotEndingInPckIsRefused) {
    Messages::Clear();
    EXPECT_EQ(Pick("Sel+Ele+Element+Acc"), 1);
    EXPECT_NE(Messages::Text().find("GCXMEM Action not implemented: Sel+Ele+Element+Acc"), std::string::npos)
        << Messages::Text();
    // Without the picked position the exchange buffer fails.
    ui::AICLRB();
    Messages::Clear();
    EXPECT_EQ(Call(&GCXMEM, "Sel+Ele+Element+Pck"), 1);
    EXPECT_NE(Messages::Text().find("GCXMEM Error from KovaXi  STATUS:"), std::string::npos) << Messages::Text();
}

}  // namespace
}  // namespace kalbro::environment
