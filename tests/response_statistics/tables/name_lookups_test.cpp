// Response-statistics name lists by type class, body pairs, matrix keys, matrix frequencies and
// the distinct directions and Froude numbers of a transfer function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/name_lookups.h"
#include "rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// Checks the class lists against each other without a model. The lookups depend on these lists for
// their order and on the message table for their error texts.
TEST(LookupTables, ClassListsAgree) {
    const auto first = FirstOrderClasses();
    EXPECT_EQ(first.size(), 10u);
    // The basic group is a sub-list of the first-order classes, in their order.
    std::size_t at = 0;
    // Each search starts just after the previous hit, so the basic classes must appear in the same
    // relative order. A class that exists but stands earlier than the one before it is not found
    // and fails.
    for (std::string_view b : BasicClasses()) {
        auto it = std::find(first.begin() + static_cast<std::ptrdiff_t>(at), first.end(), b);
        ASSERT_NE(it, first.end()) << b;
        at = static_cast<std::size_t>(it - first.begin()) + 1;
    }
    // Sum and difference groups correspond entry by entry.
    ASSERT_EQ(SumClasses().size(), DifferenceClasses().size());
    // Replacing "SUM" by "DIF" must give the entry at the same index, as with "QTF-SUM-GENERAL"
    // and "QTF-DIF-GENERAL". A class added to one list needs its counterpart at the same place in
    // the other.
    for (std::size_t i = 0; i < SumClasses().size(); ++i) {
        std::string s(SumClasses()[i]);
        const auto p = s.find("SUM");
        ASSERT_NE(p, std::string::npos);
        s.replace(p, 3, "DIF");
        EXPECT_EQ(s, DifferenceClasses()[i]);
    }
    // Each matrix kind has its message, found by its first three letters.
    std::vector<std::string> prefixes;
    for (std::string_view kind : MatrixKinds()) {
        EXPECT_FALSE(MissingMatrixMessage(kind).empty()) << kind;
        prefixes.emplace_back(kind.substr(0, 3));
    }
    // adjacent_find sees equal neighbours only, so the prefixes are sorted first. Two kinds with
    // the same three letters would share one message and one record name.
    std::sort(prefixes.begin(), prefixes.end());
    EXPECT_EQ(std::adjacent_find(prefixes.begin(), prefixes.end()), prefixes.end());
    EXPECT_TRUE(MissingMatrixMessage("XYZ").empty());
}

// The default settings are installed as well, since tests here change some of them, such as
// "MULTIPLE BODY". The message list is emptied last, so messages from the set-up are not counted
// in a test.
class Lookups : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("LOOK.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    static void AddSup(const std::string& name, std::int32_t dds) {
        std::int32_t st = 0;
        environment::SUPADD(name, 0, 0, "text", 0, dds, " ", 0, st);
        ASSERT_EQ(st, 0);
    }
    testing::ScratchFolder folder_;
};

// Calls RSNAML with room for capacity names of 8 characters and returns them trimmed. Eight
// further '?' characters lie behind the span that is passed, and they must be unchanged
// afterwards, which shows that the routine respects the capacity.
std::vector<std::string> List(std::string_view field, std::string_view type, std::int32_t capacity) {
    std::string flat(static_cast<std::size_t>(capacity) * 8 + 8, '?');
    std::int32_t count = -1;
    RSNAML(field, type, capacity, count, std::span<char>(flat.data(), static_cast<std::size_t>(capacity) * 8), 8);
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < count; ++i)
        out.emplace_back(support::TrimBlankRight(flat.substr(static_cast<std::size_t>(i) * 8, 8)));
    EXPECT_EQ(flat.substr(static_cast<std::size_t>(capacity) * 8), "????????") << "written past the list";
    return out;
}

// The records are added in alphabetical order, so the result, with "AREL" last, shows that the
// class decides the order. A blank type asks for all classes, "BASIC" leaves out "ERVA" and
// "AREL", and a type with a wildcard gives an empty list.
TEST_F(Lookups, NameListsInClassOrder) {
    testing::AddNamed("TRC", "AREL", "RELATIVE-MOTION");
    testing::AddNamed("TRC", "BSEC", "SECTIONAL-FORCE");
    testing::AddNamed("TRC", "CEXC", "EXCITATION-FORCE");
    testing::AddNamed("TRC", "DRIG", "RIGID-MOTION-X");
    testing::AddNamed("TRC", "ERVA", "RES-VAR-STRESS");
    testing::AddNamed("TRC", "FRIG", "RIGID-MOTION");
    EXPECT_EQ(List("TRC.NAM", " ", 20), (std::vector<std::string>{"DRIG", "FRIG", "CEXC", "BSEC", "ERVA", "AREL"}));
    EXPECT_EQ(List("TRC.NAM", "BASIC", 20), (std::vector<std::string>{"DRIG", "FRIG", "CEXC", "BSEC"}));
    EXPECT_EQ(List("TRC.NAM", "RES-VAR", 20), (std::vector<std::string>{"ERVA"}));
    EXPECT_TRUE(List("TRC.NAM", "RIGID*", 20).empty());
    // Full after the first class: the list stops there.
    EXPECT_EQ(List("TRC.NAM", " ", 2), (std::vector<std::string>{"DRIG", "FRIG"}));
    EXPECT_EQ(List("TRC.NAM", " ", 4), (std::vector<std::string>{"DRIG", "FRIG", "CEXC", "BSEC"}));
}

TEST_F(Lookups, SecondOrderGroups) {
    testing::AddNamed("2TC", "S1", "QTF-SUM-DISP");
    testing::AddNamed("2TC", "S2", "QTF-SUM-GENERAL");
    testing::AddNamed("2TC", "D1", "QTF-DIF-GENERAL");
    testing::AddNamed("2TC", "D2", "MOTION-DIF");
    // "S2" comes before "S1" although it was added later, because the general class precedes the
    // displacement class in the sum group.
    EXPECT_EQ(List("2TC.NAM", "SUM", 10), (std::vector<std::string>{"S2", "S1"}));
    EXPECT_EQ(List("2TC.NAM", "DIF", 10), (std::vector<std::string>{"D1", "D2"}));
}

// A table listed without a type class. "P2" is added first and still comes second.
TEST_F(Lookups, SpecificPointsAreListed) {
    testing::AddNamed("SPP", "P2");
    testing::AddNamed("SPP", "P1");
    EXPECT_EQ(List("SPP.NAM", " ", 10), (std::vector<std::string>{"P1", "P2"}));
}

// Lays the bodies out in slots of 16 characters, as RSBDPR expects them, and reads the result from
// the same buffer. count goes in as the number of bodies and comes back as the number of entries.
// The capacity must be no smaller than the number of bodies, or replace would throw.
std::vector<std::string> Pairs(std::vector<std::string> bodies, std::int32_t capacity, std::int32_t& overflow) {
    std::string flat(static_cast<std::size_t>(capacity) * 16, ' ');
    for (std::size_t i = 0; i < bodies.size(); ++i) flat.replace(i * 16, bodies[i].size(), bodies[i]);
    std::int32_t count = static_cast<std::int32_t>(bodies.size());
    RSBDPR(capacity, flat, count, overflow, 16);
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < count; ++i)
        out.emplace_back(support::TrimBlankRight(flat.substr(static_cast<std::size_t>(i) * 16, 16)));
    return out;
}

TEST_F(Lookups, BodyPairs) {
    std::int32_t overflow = -1;
    // With the multiple-body setting still at its default no pairs are formed; "COMMON" is dropped
    // and the bodies stay in order.
    EXPECT_EQ(Pairs({"COMMON", "A", "B"}, 10, overflow), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(overflow, 0);
    DACHIC("MULTIPLE BODY", 1);
    // Pairs are ordered, so two bodies give both "A-B" and "B-A" after the single names. One body
    // alone gives none.
    EXPECT_EQ(Pairs({"A", "COMMON", "B"}, 10, overflow), (std::vector<std::string>{"A", "B", "A-B", "B-A"}));
    EXPECT_EQ(Pairs({"COMMON", "A"}, 10, overflow), (std::vector<std::string>{"A"}));
    // Three bodies make 3 names and 6 ordered pairs, 9 entries in all. With room for 5 the first
    // two pairs are kept and overflow reports the 4 that did not fit.
    EXPECT_EQ(Pairs({"A", "B", "C"}, 5, overflow), (std::vector<std::string>{"A", "B", "C", "A-B", "A-C"}));
    EXPECT_EQ(overflow, 4);
    // Only the first COMMON goes.
    EXPECT_EQ(Pairs({"COMMON", "COMMON"}, 2, overflow), (std::vector<std::string>{"COMMON"}));
}

struct Key {
    std::string key, first, second;
    std::int32_t status;
};
// The output texts start as '?', which trimming does not remove, so a text that RSBDKY leaves
// untouched cannot pass for a blank one.
Key BodyKey(std::string_view text) {
    Key k;
    std::string key(8, '?'), first(16, '?'), second(16, '?');
    RSBDKY(text, key, first, second, k.status);
    k.key = support::TrimBlankRight(key);
    k.first = support::TrimBlankRight(first);
    k.second = support::TrimBlankRight(second);
    return k;
}

// The names are chosen so that "BODY1" is the beginning of "BODY10": a match on the leading
// characters would pick the wrong body. Each lookup, successful or not, must leave the current
// directory as it was.
TEST_F(Lookups, BodyKeysMatchWholeBodies) {
    AddSup("COMMON", 1);
    AddSup("BODY1", 2);
    AddSup("BODY10", 3);
    AddSup("BODY2", 4);
    std::int32_t before = 0;
    GETDIR(before);
    struct Case {
        const char* text;
        Key expected;
    };
    // A pair of known bodies gives a numeric key. "BODY10" was added with 3 and "BODY2" with 4,
    // and the key " 2. 3" holds one less for each. With an unknown second name the first body is
    // still found, the key is the text's first 8 characters, "BODY1-NO", and the status is 0.
    // Wildcards, unknown names and "COMMON" give -1 and blank names.
    const std::vector<Case> cases = {
        {"BODY10-BODY2", {" 2. 3", "BODY10", "BODY2", 0}},
        {"BODY1-BODY10", {" 1. 2", "BODY1", "BODY10", 0}},
        {"BODY10", {"BODY10", "BODY10", "", 0}},
        {"BODY1-NOBODY", {"BODY1-NO", "BODY1", "", 0}},
        {"BODY*", {"", "", "", -1}},
        {"BODY3", {"", "", "", -1}},
        {"COMMON", {"", "", "", -1}},
        {"BODY1X", {"", "", "", -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Key k = BodyKey(c.text);
        EXPECT_EQ(k.status, c.expected.status);
        EXPECT_EQ(k.first, c.expected.first);
        EXPECT_EQ(k.second, c.expected.second);
        // After a failure the key is left unchecked, while both body names must be blank.
        if (c.expected.status == 0) {
            EXPECT_EQ(k.key, c.expected.key);
        }
        std::int32_t after = 0;
        GETDIR(after);
        EXPECT_EQ(after, before);
    }
}

// Covers the two places a matrix may be: the body's own record is added before the switch to
// directory 1, the pair record after it. The lookups then start from directory 2 and must return
// there.
TEST_F(Lookups, MatrixFrequencies) {
    testing::CreateDataSetDirectory(2);
    const std::int32_t body = testing::AddNamed("MAC", "ADDMASS");
    testing::PutDynamicReals("MAC.FRQ", body, {0.1f, 0.2f, 0.3f});
    std::int32_t st = 0;
    SETDIR(1, st);
    // The record name is the 5-character pair key followed by the first three letters of the kind,
    // 8 characters in all. This is how "DAMPING" with " 1. 2" finds it below.
    const std::int32_t pair = testing::AddNamed("MAC", " 1. 2DAM");
    testing::PutDynamicReals("MAC.FRQ", pair, {0.5f, 0.6f});
    SETDIR(2, st);
    // count is the room on entry and the number of frequencies on return, so it has to be set
    // again before each call.
    std::vector<float> f(10, -1.0f);
    std::int32_t count = 10, status = 9;
    RSMFRQ("     ", "ADDMASS ", count, f, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<float>(f.begin(), f.begin() + 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    // Room for two of the three stored frequencies, so two are delivered. "BODY1" is treated like
    // a blank key and leads to the "ADDMASS" record.
    count = 2;
    RSMFRQ("BODY1", "ADDMASS", count, f, status);
    EXPECT_EQ(count, 2) << "a body name is not a pair key";
    count = 10;
    RSMFRQ(" 1. 2", "DAMPING", count, f, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(f[0], 0.5f);
    std::int32_t now = 0;
    GETDIR(now);
    EXPECT_EQ(now, 2);
    for (std::string_view kind : MatrixKinds()) {
        if (kind == "ADDMASS") continue;
        SCOPED_TRACE(kind);
        testing::MessageLines().clear();
        count = 10;
        // No record exists for " 3. 4". The failure must set the count to 0, put out exactly one
        // message with the text for that kind, and return to directory 2.
        RSMFRQ(" 3. 4", kind, count, f, status);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(count, 0);
        ASSERT_EQ(testing::MessageLines().size(), 1u);
        EXPECT_NE(testing::MessageLines()[0].find(MissingMatrixMessage(kind)), std::string::npos);
        GETDIR(now);
        EXPECT_EQ(now, 2);
    }
}

TEST_F(Lookups, DistinctDirectionsAndFroudeNumbers) {
    const float rad = 1.0f / 57.29578f;
    const std::int32_t trc = testing::AddNamed("TRC", "HEAVE", "RIGID-MOTION");
    // Directions are stored in radians and delivered in degrees. With a tolerance of 0.001
    // degrees, 0.0001 merges with 0 and the second 90 with the first, so two remain.
    testing::PutDynamicReals("TRC.DIR", trc, {0.0f, 90.0f * rad, 0.0001f * rad, 90.0f * rad});
    testing::PutDynamicReals("TRC.FWS", trc, {0.0f, 0.0f, 0.1f, 0.1f});
    DACHRC("TOLER DIR DEG", 0.001f);
    std::vector<float> d, f;
    std::int32_t status = 9;
    RSTRDF("HEAVE", d, f, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[1], 90.0f, 1e-3);
    EXPECT_EQ(f, (std::vector<float>{0.0f, 0.1f}));
    // A wildcard, an unknown name and a name of 14 characters are all refused with one message. d
    // still holds the two directions of the good call, so its being empty shows that a failure
    // clears it.
    for (const char* name : {"R*", "NOSUCH", "HEAVE-TOO-LONG"}) {
        testing::MessageLines().clear();
        RSTRDF(name, d, f, status);
        EXPECT_EQ(status, -1) << name;
        EXPECT_TRUE(d.empty());
        ASSERT_EQ(testing::MessageLines().size(), 1u);
        EXPECT_NE(testing::MessageLines()[0].find("does not exist"), std::string::npos);
    }
}

TEST_F(Lookups, ManyDirectionsAllDelivered) {
    const float rad = 1.0f / 57.29578f;
    const std::int32_t trc = testing::AddNamed("TRC", "MANY", "RIGID-MOTION");
    std::vector<float> dirs, fws;
    // Directions run from 0 to 249.5 degrees in steps of 0.5 and are all distinct, while the
    // Froude numbers repeat 0, 0.1 and 0.2. This tests a long list of results next to a short one.
    for (int i = 0; i < 500; ++i) {
        dirs.push_back(static_cast<float>(i) * 0.5f * rad);
        fws.push_back(static_cast<float>(i % 3) * 0.1f);
    }
    testing::PutDynamicReals("TRC.DIR", trc, dirs);
    testing::PutDynamicReals("TRC.FWS", trc, fws);
    std::vector<float> d, f;
    std::int32_t status = 9;
    RSTRDF("MANY", d, f, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(d.size(), 500u);
    EXPECT_EQ(f.size(), 3u);
    // Fewer directions than Froude numbers: only the pairs stored are walked.
    const std::int32_t short_ = testing::AddNamed("TRC", "SHORT", "RIGID-MOTION");
    testing::PutDynamicReals("TRC.DIR", short_, {0.0f});
    testing::PutDynamicReals("TRC.FWS", short_, {0.0f, 0.2f, 0.4f});
    // One direction against three Froude numbers makes one pair, so 0.2 and 0.4 are not reported.
    // The vectors still hold 500 and 3 values from the call before, so the sizes also show that
    // results are replaced, not appended.
    RSTRDF("SHORT", d, f, status);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(f.size(), 1u);
}

}  // namespace
}  // namespace kalbro::response_statistics
