// The connected-node criterion of the element selection walks the frame's joints: the members
// of each joint's list that are not deleted, for one joint, a set of joints or all of them; a
// name that is neither fails with the walk's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/shell/selection/selection_criteria.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "database/model_database.h"
#include "frame/joint_walk.h"
#include "frame/member_selection.h"
#include "frame_display_fixture.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::frame::testing {
namespace {

class ConnectedJoints : public FrameDisplayTest {
protected:
    void SetUp() override {
        FrameDisplayTest::SetUp();
        saved_ = application::UpperEntries();
        application::UpperFolderEntries entries = saved_;
        entries.EFJSEL = &EFJSEL;
        entries.GSJNXT = &GSJNXT;
        entries.GSJEND = &GSJEND;
        entries.GSMDIS = &GSMDIS;
        application::SetUpperEntries(entries);
    }
    void TearDown() override {
        application::SetUpperEntries(saved_);
        FrameDisplayTest::TearDown();
    }
    std::vector<std::string> Select(const std::string& joints, std::int32_t& status) {
        ui::AICLRB();
        int st = 0;
        ui::XSPTXT("JntCon", joints, st);
        const std::int32_t set = NewMemberSet("C" + std::to_string(++sets_));
        std::int32_t directory = 0;
        database::GETDIR(directory);
        application::GSMJNT("Include", set, directory, 0, status);
        return SetNames(set);
    }
    application::UpperFolderEntries saved_;
    int sets_ = 0;
};

TEST_F(ConnectedJoints, MembersOfTheWalkedJoints) {
    struct Case {
        const char* joints;
        std::vector<std::string> members;
        std::int32_t status;
    };
    const Case cases[] = {
        {"J2", {"M1", "M2", "M5", "M6"}, 0},
        // J4 carries M3 and the deleted M4.
        {"J4", {"M3"}, 0},
        {"ALL", {"M1", "M2", "M3", "M5", "M6"}, 0},
        {"J9", {}, 1},
    };
    for (const Case& c : cases) {
        std::int32_t status = 9;
        EXPECT_EQ(Select(c.joints, status), c.members) << c.joints;
        EXPECT_EQ(status, c.status) << c.joints;
    }
}

}  // namespace
}  // namespace kalbro::frame::testing
