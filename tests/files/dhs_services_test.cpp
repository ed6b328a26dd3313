// The services table of the data handling system: the defaults of a toolkit that has not started,
// and an installed table whose null entries take them.
#include "files/dhs_services.h"

#include <gtest/gtest.h>

#include <string>

namespace kalbro::files {
namespace {

// The question marks show which characters the version routine has written: a field it skipped
// keeps them and fails the comparison with blanks. The lengths are the field sizes handed over as
// spans.
struct Banner {
    std::string name = std::string(7, '?'), purpose = std::string(100, '?'), version = std::string(7, '?'),
                text1 = std::string(50, '?'), text2 = std::string(100, '?'), date = std::string(11, '?');
};

Banner AskBanner() {
    Banner b;
    Services().TIRMAXD(b.name, b.purpose, b.version, b.text1, b.text2, b.date);
    return b;
}

// 42 differs from the 0 that the default entries return.
std::int64_t FortyTwo() { return 42; }

class DhsServicesTable : public ::testing::Test {
protected:
    // The installed table is shared by the whole process, so the defaults go back in before
    // another test runs.
    void TearDown() override { InstallDhsServices(DhsServicesDefaults()); }
};

TEST_F(DhsServicesTable, TheDefaultsAnswerAsAToolkitThatHasNotStarted) {
    InstallDhsServices(DhsServicesDefaults());
    const DhsServices& s = Services();
    EXPECT_EQ(s.VQFOPT(), 0);
    EXPECT_EQ(s.VQFSNO(), 0);
    // The hook returns nothing to compare; the call itself has to come back.
    s.DHSHOOK();
    EXPECT_TRUE(s.data_group_entries().empty());
    EXPECT_TRUE(s.predefined_groups().empty());
    EXPECT_EQ(s.current_selection_key(), 0);
    EXPECT_EQ(s.top_level_key(), 0);
    EXPECT_EQ(s.print_level(), 0);
    const Banner b = AskBanner();
    EXPECT_EQ(b.name, "TIRMAXD");
    EXPECT_EQ(b.version, std::string(7, ' '));
    EXPECT_EQ(b.purpose, std::string(100, ' '));
    EXPECT_EQ(b.date, std::string(11, ' '));
}

TEST_F(DhsServicesTable, ANullEntryTakesItsDefaultAndAGivenOneStays) {
    // A new table has null entries; the two set here must survive and the rest must come from the
    // defaults.
    DhsServices given;
    given.VQFSNO = &FortyTwo;
    given.print_level = &FortyTwo;
    InstallDhsServices(given);
    const DhsServices& s = Services();
    const DhsServices d = DhsServicesDefaults();
    EXPECT_EQ(s.VQFSNO, &FortyTwo);
    EXPECT_EQ(s.print_level, &FortyTwo);
    EXPECT_EQ(s.VQFSNO(), 42);
    // Addresses are compared rather than results, since two different functions could both return
    // 0.
    EXPECT_EQ(s.VQFOPT, d.VQFOPT);
    EXPECT_EQ(s.DHSHOOK, d.DHSHOOK);
    EXPECT_EQ(s.TIRMAXD, d.TIRMAXD);
    EXPECT_EQ(s.data_group_entries, d.data_group_entries);
    EXPECT_EQ(s.current_selection_key, d.current_selection_key);
    EXPECT_EQ(s.top_level_key, d.top_level_key);
    EXPECT_EQ(s.predefined_groups, d.predefined_groups);
    // A later table replaces the whole table, its null entries again by the defaults.
    InstallDhsServices(DhsServices{});
    EXPECT_EQ(Services().VQFSNO(), 0);
    EXPECT_EQ(Services().print_level(), 0);
}

}  // namespace
}  // namespace kalbro::files
