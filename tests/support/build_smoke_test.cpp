#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The build frame itself: the test data folder the fixtures live in is known to every test program.
TEST(BuildFrame, TestDataFolderIsKnown) {
    std::string dir = KALBRO_TEST_DATA;
    EXPECT_NE(dir.find("tests/data"), std::string::npos);
}
