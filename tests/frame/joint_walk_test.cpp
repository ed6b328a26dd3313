// The joint walk on the fixture frame: one joint once, every joint in creation order without
// the deleted ones, a set of joints in name order, CURRENT after a set walk and after ALL, and
// the messages of an undefined selection and an unknown name.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "frame/joint_walk.h"
#include "frame_display_fixture.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {
namespace {

using Names = std::vector<std::string>;

class JointWalk : public FrameDisplayTest {
protected:
    std::string Name(std::int32_t joint) const {
        std::int32_t table = 0;
        const std::int32_t field = database::LookUpFieldId("JNT.NAM", table);
        std::array<char, 8> text{};
        std::int32_t l8 = 8;
        database::DSCHR1(database::JGET, table, joint, field, text, l8);
        return std::string(support::TrimBlank(std::string_view(text.data(), 8)));
    }
    // Starts the walk and takes every joint until -1 (at most 20).
    Names Walk(const std::string& selection, std::int32_t& status) {
        EFJSEL(Key8(selection), status);
        Names names;
        if (status == -1) return names;
        for (int k = 0; k < 20; ++k) {
            std::int32_t joint = 0;
            GSJNXT(joint);
            if (joint == -1) break;
            names.push_back(Name(joint));
        }
        GSJEND();
        return names;
    }
    std::int32_t JointSet(const std::string& name, const Names& joints) {
        std::int32_t set = -1, directory = 0, setTable = 0;
        database::GETDIR(directory);
        database::DMNEWS(set);
        database::DMADDT(set, directory, 0, jntTable);
        for (const std::string& j : joints) database::DMADDO(set, directory, 0, jntTable, Joint(j));
        const std::int32_t field = database::LookUpFieldId("SET.NAM", setTable);
        std::string n = Key8(name);
        std::int32_t l8 = 8;
        database::DSCHR1(database::JPUT, setTable, set, field, n, l8);
        return set;
    }
};

TEST_F(JointWalk, BeforeAnyStartNoSelectionIsDefined) {
    std::int32_t joint = 0;
    GSJNXT(joint);
    EXPECT_EQ(joint, -1);
    ASSERT_FALSE(MessageLines().empty());
    EXPECT_NE(MessageLines().back().find("A Selection of Joints is not defined."), std::string::npos);
}

TEST_F(JointWalk, OneJointOnceThenTheEnd) {
    std::int32_t status = 0;
    EFJSEL(Key8("J2"), status);
    EXPECT_EQ(status, Joint("J2"));
    std::int32_t joint = 0;
    GSJNXT(joint);
    EXPECT_EQ(joint, Joint("J2"));
    GSJNXT(joint);
    EXPECT_EQ(joint, -1);
    GSJEND();
    EXPECT_FALSE(JNTSEL().walkActive);
}

TEST_F(JointWalk, AllInCreationOrderWithoutTheDeleted) {
    std::int32_t table = 0;
    const std::int32_t key = database::LookUpFieldId("JNT.KEY", table);
    std::int32_t deleted = -1;
    database::DSINT1(database::JPUT, table, Joint("J3"), key, deleted);
    std::int32_t status = 9;
    EXPECT_EQ(Walk("ALL", status), (Names{"J1", "J2", "J4", "J5", "J6"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Walk("All", status), (Names{"J1", "J2", "J4", "J5", "J6"}));
}

TEST_F(JointWalk, SetsInNameOrderAndTheCurrentSelection) {
    JointSet("TOP", {"J5", "J1", "J3"});
    std::int32_t status = 0;
    EXPECT_EQ(Walk("TOP", status), (Names{"J1", "J3", "J5"}));
    EXPECT_EQ(status, 0);
    // CURRENT walks the last named set again.
    EXPECT_EQ(Walk("CURRENT", status), (Names{"J1", "J3", "J5"}));
    EXPECT_EQ(Walk("", status), (Names{"J1", "J3", "J5"}));
    // After ALL there is no named set: CURRENT falls back to " DEFAULT", absent here.
    Walk("ALL", status);
    MessageLines().clear();
    EXPECT_EQ(Walk("CURRENT", status), Names{});
    EXPECT_EQ(status, -1);
    ASSERT_FALSE(MessageLines().empty());
    EXPECT_NE(MessageLines().back().find("A Selection of Joints is not defined."), std::string::npos);
    JointSet("DEFAULT", {"J6", "J4"});
    EXPECT_EQ(Walk("Current", status), (Names{"J4", "J6"}));
}

TEST_F(JointWalk, AnUnknownNameStartsNothing) {
    std::int32_t status = 0;
    EXPECT_EQ(Walk("J9", status), Names{});
    EXPECT_EQ(status, -1);
    ASSERT_FALSE(MessageLines().empty());
    EXPECT_NE(MessageLines().back().find("Joint       J9 does not exist."), std::string::npos);
}

}  // namespace
}  // namespace kalbro::frame::testing
