// The built-in parameters printed by the structure dump are fixed values; each must agree with
// what the kernel itself does with the same quantity (parameter query, J-constants, a default
// memory block, the header and directory entry of a model file it writes). A mistyped value in
// the dump's list, or in the kernel, shows up here.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "database/database_kernel.h"
#include "database/database_records.h"
#include "database/record_internals.h"
#include "database/model_database.h"
#include "database_test_support.h"

namespace kalbro::database {
namespace {

using testing::FileWord;
using testing::MessageSink;
using testing::ReadBytes;
using testing::TempDir;

// Labelled values of one titled part of the dump's first section.
std::map<std::string, std::int64_t> Part(const std::vector<std::string>& lines, const std::string& title) {
    std::map<std::string, std::int64_t> values;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == " " + title) {
            inside = true;
            ++i;  // underline
            continue;
        }
        if (!inside) continue;
        if (line.empty()) break;  // the next title starts with an empty line
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        std::string label = line.substr(0, eq);
        label.erase(0, label.find_first_not_of(' '));
        label.erase(label.find_last_not_of(' ') + 1);
        values[label] = std::stoll(line.substr(eq + 3));
    }
    return values;
}

TEST(DumpParameters, AgreeWithTheKernel) {
    TempDir dir;
    testing::FreshKernel();
    Kernel().fixedStamp = "01-JAN-27 10:00:00";
    DSINIT(40, 4, 4, 8, 3, 6, 6, 0);  // the default block
    std::vector<std::string> lines;
    DumpSections(1, lines);
    const auto p = Part(lines, "FORTRAN PARAMETERS");
    ASSERT_EQ(p.size(), 25u);
    const auto control = Part(lines, "COMMON BLOCK CONTROL TABLE");
    EXPECT_EQ(control.size(), 19u);

    std::int32_t ivers = 0, nbyin = 0, nbyre = 0, nbydp = 0, ltext = 0, npgmin = 0, lnpag = 0;
    DSPARQ(ivers, nbyin, nbyre, nbydp, ltext, npgmin, lnpag);
    EXPECT_EQ(p.at("JMXINT"), std::numeric_limits<std::int32_t>::max());
    std::int32_t jmxint = 0;
    DSJVAL("JMXINT", jmxint);
    EXPECT_EQ(p.at("JMXINT"), jmxint);
    EXPECT_EQ(p.at("JNBYIN"), nbyin);
    EXPECT_EQ(p.at("JNBYRE"), nbyre);
    EXPECT_EQ(p.at("JNBYDP"), nbydp);
    EXPECT_EQ(p.at("JDSVNO"), ivers);
    EXPECT_EQ(p.at("JLNPAG"), lnpag);
    EXPECT_EQ(p.at("JMXCKY"), ltext);
    EXPECT_EQ(p.at("MTDIR"), ltext);
    // The default block: its size in words and pages.
    EXPECT_EQ(p.at("JSIZIA"), Word(kSIZIA));
    EXPECT_EQ(p.at("JSIZIA"), control.at("SIZIA"));
    EXPECT_EQ(p.at("JMXPAG"), Word(kMXPAG));
    EXPECT_EQ(p.at("JMXPAG") * p.at("JLNPAG"), p.at("JSIZIA"));
    // The same block seen as REALs and as DOUBLEs.
    EXPECT_EQ(p.at("JSIZRA") * nbyre, p.at("JSIZIA") * nbyin);
    EXPECT_EQ(p.at("JSIZDA") * nbydp, p.at("JSIZIA") * nbyin);
    // The control table takes the words before the first page vector.
    EXPECT_EQ(p.at("WCBCT") + 1, Word(kALPAGBase));

    // A model file: header words, directory entry and the control length of its directory.
    std::int32_t mxdir = 40, st = 1;
    DSDBFO(15, JNEW, "P.MOD", mxdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    std::array<char, 72> text{};
    text.fill(' ');
    std::int32_t mxtab = 3, mxfld = 5, msdir = 64 * 4096;
    DSDIRO(15, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    // A record of a table without fields is its head and tail words only.
    std::int32_t table = 0;
    DSTAB(table, "EMPTY", JINIT, "no fields");
    std::int32_t end = 0;
    DSTAB(end, "END", JINIT, " ");
    std::int32_t record = JNOADR;
    DSRECN(table, record, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    const std::int64_t head = RecordPosition(record);
    EXPECT_EQ(Word(head + 4), p.at("WWHED") + p.at("WWTAL"));
    EXPECT_EQ(Word(head + p.at("WWHED")), record);  // the tail word repeats the address
    std::int32_t unit = 15, iddir = 1;
    DSDIRS(unit, iddir, 2, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    const auto bytes = ReadBytes("P.MOD");
    EXPECT_EQ(p.at("JCODEW"), FileWord(bytes, 1));
    EXPECT_EQ(p.at("JDSVNO"), FileWord(bytes, 2));
    EXPECT_EQ(p.at("WDBCT"), FileWord(bytes, 3));
    EXPECT_EQ(p.at("WDBDR"), FileWord(bytes, 4));
    EXPECT_EQ(p.at("JLNFRC"), FileWord(bytes, 7));
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()) % (p.at("JLNFRC") * nbyin), 0);
    // The directory entry follows the header; its second word is the control length.
    const std::int64_t entry = p.at("WDBCT") + 1;
    EXPECT_EQ(FileWord(bytes, entry + 1),
              p.at("WDDCT") + (p.at("WWTAB") + p.at("WWRCA")) * mxtab + p.at("WWFLD") * mxfld);
    EXPECT_EQ(FileWord(bytes, entry + p.at("WDBDR")), 0);  // the second entry is still empty
    DSDBFS(0, 0, st);
    EXPECT_EQ(st, 0);
}

}  // namespace
}  // namespace kalbro::database
