/*
 * Checks the callback registry, a linked list of named routines that is searched in the order of
 * registration. Each entry has a kind, which decides how its name is compared, and a routine held
 * in a variant by its signature. Most tests work on the one shared registry, which the fixture
 * clears before and after each of them. Entries are appended first, then looked up by name, and
 * the found routine is called through the variant.
 */
#include "support/callback_registry_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalbro::support {
namespace {

// Returning the length of the text lets a caller see that the routine ran and got the whole span.
void Kind1Routine(std::span<char> text, int& status) { status = static_cast<int>(text.size()); }
void Kind1TextOnly(std::span<char> text) {
    if (!text.empty()) text[0] = 'X';
}
// The text comes without a length here, so it must end in a NUL.
void Kind2Routine(char* text, int& status) { status = text[0] == '\0' ? 0 : 2; }

class RegistryList : public ::testing::Test {
protected:
    // The registry outlives a single test, so entries left by one would change the order and the
    // matches seen by the next.
    void SetUp() override { CallbackRegistryClear(TheCallbackRegistry()); }
    void TearDown() override { CallbackRegistryClear(TheCallbackRegistry()); }
};

TEST_F(RegistryList, AppendKeepsOrderWithFirstAndLast) {
    CallbackRegistry& registry = TheCallbackRegistry();
    EXPECT_EQ(registry.first, nullptr);
    EXPECT_EQ(registry.last, nullptr);
    CallbackRegistryEntry* a = CallbackRegistryAppend(registry, "KBDAMD", 1, Kind1Routine);
    CallbackRegistryEntry* b = CallbackRegistryAppend(registry, "CBKDumOK", 2, Kind2Routine);
    CallbackRegistryEntry* c = CallbackRegistryAppend(registry, "KBPRNT", 1, Kind1TextOnly);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(registry.first.get(), a);
    EXPECT_EQ(a->next.get(), b);
    EXPECT_EQ(b->next.get(), c);
    // The links own their entries, while last is a plain pointer to the tail. Clearing must
    // therefore reset last as well, or it would point to a destroyed entry.
    EXPECT_EQ(registry.last, c);
    EXPECT_EQ(c->next, nullptr);
    // The signature picks the alternative, not the kind: the first and third entries are both kind
    // 1 but hold different types.
    EXPECT_TRUE(std::holds_alternative<CallbackTextStatus>(a->routine));
    EXPECT_TRUE(std::holds_alternative<CallbackCText>(b->routine));
    EXPECT_TRUE(std::holds_alternative<CallbackText>(c->routine));
    CallbackRegistryClear(registry);
    EXPECT_EQ(registry.first, nullptr);
    EXPECT_EQ(registry.last, nullptr);
}

TEST_F(RegistryList, LookupTable) {
    CallbackRegistry& registry = TheCallbackRegistry();
    EXPECT_EQ(CuNameTableFind("VERSION_0"), nullptr);  // empty table
    // Kind 1 names are compared over 95 characters at most, so this prefix fills the compared part
    // and whatever follows it does not count.
    const std::string long_prefix(95, 'Q');
    CallbackRegistryAppend(registry, "VERSION_0", 1, Kind1Routine);
    CallbackRegistryAppend(registry, "CBKDumOK", 2, Kind2Routine);
    CallbackRegistryAppend(registry, long_prefix + "AAAAA", 1, Kind1Routine);
    CallbackRegistryAppend(registry, "lower_app", 1, Kind1TextOnly);
    // A second entry under the same name is appended, not refused. Lookup stops at the first
    // match, so even the exact spelling Lower_App gives position 3 and not 4.
    CallbackRegistryAppend(registry, "Lower_App", 1, Kind1Routine);  // same name, other case
    CallbackRegistryAppend(registry, std::string(95, 'e') + "X", 2, Kind2Routine);

    struct Case {
        std::string name;
        int expected;  // position in registration order (0-based), -1 for none
    };
    // The long names show the limit: 95 letters q match entry 2 once both sides are cut and case
    // is ignored, but 94 letters are one short and find nothing. For kind 2 a last letter Y in
    // place of X is already a different name.
    const std::vector<Case> cases = {
        {"VERSION_0", 0},
        {"Version_0", 0},  // kind 1: case-independent
        {"version_0", 0},
        {"CBKDumOK", 1},  // kind 2: exact only
        {"CBKDUMOK", -1},
        {"cbkdumok", -1},
        {long_prefix + "AAAAA", 2},       // exact
        {long_prefix + "BBBBB", 2},       // differs only after 95 characters
        {std::string(95, 'q'), 2},        // cut to 95 on both sides, case-independent
        {long_prefix.substr(0, 94), -1},  // shorter than 95 and not equal
        {"LOWER_APP", 3},                 // the first entry in order wins
        {"Lower_App", 3},
        {std::string(95, 'e') + "X", 5},   // kind 2 exact
        {std::string(95, 'e') + "Y", -1},  // kind 2: no cut, no case rule
        {std::string(95, 'E') + "X", -1},
        {"", -1},
        {"VERSION_", -1},
    };
    // The entries are gathered by walking the links, so a position in the table is a position in
    // the list. Comparing pointers tells apart two entries with the same name.
    std::vector<CallbackRegistryEntry*> order;
    for (CallbackRegistryEntry* e = registry.first.get(); e != nullptr; e = e->next.get()) order.push_back(e);
    for (const Case& c : cases) {
        CallbackRegistryEntry* expected = c.expected < 0 ? nullptr : order[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(CuNameTableFind(c.name.c_str()), expected) << c.name;
    }
    // A null name is accepted and finds nothing.
    EXPECT_EQ(CuNameTableFind(nullptr), nullptr);
}

TEST_F(RegistryList, ExactMatchOfLaterEntryIsNotShadowedByAnotherKind) {
    // An exact name is found even where an earlier kind-2 entry differs only
    // in case.
    CallbackRegistry registry;
    // This registry is local and is searched through the overload that takes one. The fixture
    // clears only the shared registry, so the test clears this one itself.
    CallbackRegistryAppend(registry, "abc", 2, Kind2Routine);
    CallbackRegistryEntry* exact = CallbackRegistryAppend(registry, "ABC", 2, Kind2Routine);
    EXPECT_EQ(CuNameTableFind(registry, "ABC"), exact);
    // Neither abc nor ABC is spelled like this, and kind 2 does not ignore case.
    EXPECT_EQ(CuNameTableFind(registry, "Abc"), nullptr);
    CallbackRegistryClear(registry);
}

TEST_F(RegistryList, RoutinesCallThroughTheirShape) {
    CallbackRegistry& registry = TheCallbackRegistry();
    CallbackRegistryAppend(registry, "KBDAMD", 1, Kind1Routine);
    // The lower case name finds the entry because it was registered as kind 1.
    CallbackRegistryEntry* entry = CuNameTableFind("kbdamd");
    ASSERT_NE(entry, nullptr);
    std::string text = "ACTION";
    int status = -1;
    // std::get throws if the entry holds another signature, so a caller has to know or test the
    // alternative first. The six letters of ACTION come back as status 6.
    std::get<CallbackTextStatus>(entry->routine)(std::span<char>(text.data(), text.size()), status);
    EXPECT_EQ(status, 6);
    EXPECT_FALSE(std::holds_alternative<BannerRoutine>(entry->routine));
}

}  // namespace
}  // namespace kalbro::support
