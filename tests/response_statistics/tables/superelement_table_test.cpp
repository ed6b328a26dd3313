// RSDSUP defines the superelement table SUP of the common directory as laid out.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "database/database_records.h"
#include "database/model_database.h"
#include "response_statistics/tables/superelement_table.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// The list is a function-local static because Sink is handed over as a plain function and cannot
// carry state of its own; the test reads the same list at the end.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
// Only texts that come with code -1 are kept; a call with another code leaves no trace in Lines().
void Sink(int code, int, std::string_view text) {
    if (code == -1) Lines().emplace_back(text);
}

// A kind above 100 that JConstantTable() lists is printed by its name, any other as digits. The
// bound keeps a small number such as 4 as "4" even where some constant has the same value.
std::string KindName(std::int32_t kind) {
    for (const JConstant& j : JConstantTable()) {
        if (j.value == kind && kind > 100) return std::string(j.name);
    }
    return std::to_string(kind);
}

TEST(SuperelementTable, DefinedAsLaidOut) {
    // The process number in the folder name keeps two test runs at the same time out of each
    // other's database file.
    const auto dir = std::filesystem::temp_directory_path() / ("kalbro_rs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "S.MOD").string();
    support::UnitLayerReset();
    DatabaseReset();
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &Sink;
    support::InstallSupportServices(services);
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 4194304);
    std::int32_t mxdir = 4, st = 0;
    DSDBFO(31, JNEW, file, mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 64, msdir = 1048576;
    DSDIRO(31, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
    // Starting at -1 makes the check for 0 prove that RSDSUP set the status itself.
    std::int32_t status = -1;
    RSDSUP(status);
    EXPECT_EQ(status, 0);
    DSDIRU(31, 1, 0, " ", st);
    EXPECT_EQ(st, 0);
    DEDCID(st);

    std::vector<std::string> fields, names;
    DumpSections(4, fields);
    DumpSections(8, names);
    std::map<std::string, std::string> texts;
    // Both labels are eight characters long, so at + 8 and tt + 8 are where the name begins, and
    // the name takes sixteen characters. Tables and fields share one map without clashing, since
    // the field names looked up later start with "SUP." and the table is plain "SUP".
    for (const std::string& line : names) {
        const auto at = line.find("NMFLD = ");
        const auto tt = line.find("NMTAB = ");
        if (at != std::string::npos)
            texts[std::string(support::TrimBlankRight(line.substr(at + 8, 16)))] =
                std::string(support::TrimBlankRight(line.substr(line.find("TXFLD = ") + 8)));
        if (tt != std::string::npos)
            texts[std::string(support::TrimBlankRight(line.substr(tt + 8, 16)))] =
                std::string(support::TrimBlankRight(line.substr(line.find("TXTAB = ") + 8)));
    }
    std::vector<std::string> got = {"TABLE SUP " + texts["SUP"]};
    for (const std::string& line : fields) {
        std::istringstream in(line);
        int id = 0;
        std::string name;
        std::array<std::int32_t, 9> w{};
        // Lines that do not begin with a number and a name are skipped, and so are the fields of
        // other tables. The dot in the compared prefix matters: a table whose name merely starts
        // with SUP does not pass.
        if (!(in >> id >> name) || name.substr(0, 4) != "SUP.") continue;
        for (auto& v : w) in >> v;
        // For a key field a positive w[7] is compared as the word "own", so the number itself may
        // differ from run to run; a zero, or the value of a field of another kind, is compared as
        // it stands.
        const std::string iktab = IsKeyKind(w[0]) && w[7] > 0 ? "own" : std::to_string(w[7]);
        got.push_back(name + " " + KindName(w[0]) + " " + std::to_string(w[5]) + " " + std::to_string(w[6]) + " " +
                      iktab + " " + std::to_string(w[8]) + " " + texts[name]);
    }
    std::ifstream golden(std::string(KALBRO_TEST_DATA) + "/environment/model_tables.txt");
    std::vector<std::string> want;
    // The first nine lines are the table's line and eight fields, so a missing, extra or reordered
    // field fails the comparison. An absent file fails too: want stays empty while got has at
    // least the table's line.
    for (std::string line; std::getline(golden, line) && want.size() < 9;) want.push_back(line);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(Lines().empty());
    DSDBFS(0, 0, st);
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace kalbro::response_statistics
