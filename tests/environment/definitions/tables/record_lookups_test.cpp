// The type of a named record at the key's own length, and the record lookup of the commands
// with the directory it found the record in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_handling.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/record_lookups.h"

namespace kalbro::environment {
namespace {

class Lookups : public testing::DefinitionsModel {};

TEST_F(Lookups, TheTypeOfANamedRecord) {
    testing::AddSnCurve("CURVE-16-CHARS-A", "USER-ONE");
    testing::AddSnCurve("CURVE-16-CHARS-B", "USER-TWO");
    testing::AddFunction("SPR1", "WAV-SPR-COS");
    struct Case {
        std::string table, name;
        std::int32_t status;
        std::string type;
    };
    // A 16-character SN-curve name cut to 8 would find nothing (or both curves alike).
    const std::vector<Case> cases = {
        {"SNC", "CURVE-16-CHARS-A", 0, "USER-ONE"},
        {"SNC", "CURVE-16-CHARS-B", 0, "USER-TWO"},
        {"SNC", "CURVE-16", 1, ""},
        {"FUN", "SPR1", 0, "WAV-SPR-COS"},
        {"FUN", "PDPM1", 0, "WAV-SHA-PM"},
        {"WST", "HWQ-NA", 0, "SCATTER"},
        {"WST", "NOSUCH", 1, ""},
        {"XYZ", "A", -1, ""},
        {"SNC   ", "CURVE-16-CHARS-A", 0, "USER-ONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + " " + c.name);
        std::string type(20, '?');
        std::int32_t status = 9;
        EFGTYP(c.table, c.name, type, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(type, support::PadBlank(c.type, 20));
    }
}

TEST_F(Lookups, SnCurvesAreFoundInTheCommonDirectoryAndTheCallersDirectoryIsKept) {
    testing::AddSnCurve("ONLY-COMMON", "USER");
    testing::MakeCurrent(2);
    std::int32_t directory = 0, record = 0, status = 9;
    EFCADR("SNC", "ONLY-COMMON", directory, record, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(directory, 1);
    EXPECT_GT(record, 0);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    EFCADR("SNC", "NOSUCH", directory, record, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(record, -1);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
    // Members are looked for in the current directory only.
    EFCADR("MEM", "ONLY-COMMON", directory, record, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(directory, 2);
    EXPECT_EQ(testing::CurrentDirectory(), 2);
}

void UnknownKind() {
    testing::FreshProgram();
    testing::Messages::ToStderr();
    std::int32_t directory = 0, record = 0, status = 0;
    EFCADR("XYZ", "A", directory, record, status);
}

TEST(LookupsStop, AnotherKindEndsTheProgramAsAProgrammingError) {
    EXPECT_EXIT(UnknownKind(), ::testing::ExitedWithCode(1),
                "Programming error. Sorry!.*Routine GNCADR with a XYZ argument.*deliberately");
}

}  // namespace
}  // namespace kalbro::environment
