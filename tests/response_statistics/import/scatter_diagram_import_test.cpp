// Scatter diagrams of a results interface file into WST: names, texts, totals, distinct values,
// continuation parts, the FWD assignment and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "response_statistics/import/scatter_diagram_import.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
namespace vt = kalbro::interface_file::test;

// One row of a diagram, in the column order in which it is written to the file. The third value is
// a probability in diagrams of kind 1 and a count in diagrams of kind 2.
struct Cell {
    float hs, tz, p;
};

// Each test gets its own model and interface file. The helpers write records through Put, Import
// completes the tables and runs RSSCAT, and the results are checked through Read, StatisticsOf and
// Said. Helpers that use ASSERT must return void, and a failed ASSERT leaves only the helper, not
// the test that called it.
class ScatterImport : public ::testing::Test {
protected:
    // The toolkit is started before the file is opened, and the record types are declared before a
    // test can write to them. The messages are cleared last, so what a test finds there comes from
    // its own steps; the test without diagrams needs this, since it expects no message at all.
    void SetUp() override {
        vt::reset_all();
        testing::CreateCommonDirectory(folder.File("model.db"));
        ASSERT_EQ(vt::start_toolkit(), 0);
        std::int32_t ds = 0;
        DADERC("STRUCT ORIENT", 0.0F, "RESET", ds);
        std::string status = "NEW";
        interface_file::OPEN73(1, "", folder.File("scat"), ".VQN", status);
        ASSERT_NE(status, "ERROR");
        int in = 1, out = 1, st = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
        ASSERT_GE(st, 0);
        Declare("WSCATTER", {-1, 0}, 2);
        Declare("WDRESREF", {-1}, 1);
        Declare("TDSCATTE", {-1}, 41);
        testing::MessageLines().clear();
    }
    void TearDown() override {
        int st = 0;
        interface_file::CLOS73(0, st);
        testing::CloseModel();
    }
    void Declare(std::string_view name, std::vector<int> dims, int code) {
        int st = 0;
        interface_file::PTAB73(name, dims, code, st);
        ASSERT_EQ(st, 0) << name;
    }
    void Put(std::string_view name, std::vector<float> r) {
        // The first word of a record is its length in words, itself included, so callers pass 0 as
        // a placeholder. A reference record of seven values gets 7 here. The vector must hold at
        // least this one word.
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        interface_file::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        ASSERT_EQ(st, 0) << name;
    }
    // Diagram n: part 1 with the first `inFirst` rows (all when negative), the rest in part 2.
    void Diagram(int n, int reference, int kind, const std::vector<Cell>& cells, int columns = 3, int inFirst = -1) {
        const int first = inFirst < 0 ? static_cast<int>(cells.size()) : inFirst;
        // Eight header words come before the rows, with the declared total of cells and the number
        // in this part as separate words. Five cells with inFirst 2 give a part 1 of 8 + 2 x 3 =
        // 14 words that declares 5 and 2. The columns argument changes only the declared number;
        // three values are written per row whatever it says.
        std::vector<float> r{0,
                             static_cast<float>(n),
                             1,
                             static_cast<float>(reference),
                             static_cast<float>(kind),
                             static_cast<float>(cells.size()),
                             static_cast<float>(first),
                             static_cast<float>(columns)};
        for (int i = 0; i < first; ++i) r.insert(r.end(), {cells[i].hs, cells[i].tz, cells[i].p});
        Put("WSCATTER", r);
        if (first < static_cast<int>(cells.size())) {
            // The continuation repeats the diagram number and carries part number 2; its other
            // header words stay 0. For five cells split after two it has 8 + 3 x 3 = 17 words.
            std::vector<float> r2{0, static_cast<float>(n), 2, 0, 0, 0, 0, 0};
            for (std::size_t i = static_cast<std::size_t>(first); i < cells.size(); ++i)
                r2.insert(r2.end(), {cells[i].hs, cells[i].tz, cells[i].p});
            Put("WSCATTER", r2);
        }
    }
    void Reference(int r, float headingRadians) {
        // The heading is stored in radians, while the import shows it in degrees: 1.5707964 comes
        // back as 90.
        Put("WDRESREF", {0, static_cast<float>(r), 1, 1, 1, 1, headingRadians});
    }
    static std::vector<float> TextWords(std::string text, std::size_t length) {
        // The resize pads a short text with blanks and also cuts a longer one, so the result has
        // exactly the given length.
        text.resize(length, ' ');
        std::vector<std::int32_t> w(length / 4 + 1);
        files::I8 nw = 0;
        files::TXCV73(text, static_cast<files::I8>(length), w, nw, 1);
        std::vector<float> out;
        // The character words travel in a record of reals. The bit cast keeps their bit pattern; a
        // numeric conversion would change the bits and so destroy the text.
        for (files::I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
        return out;
    }
    void Title(int n, const std::string& name, const std::string& text) {
        // The name takes 8 characters and the text 72, the same widths with which Read looks up
        // and fetches them.
        std::vector<float> r{0, static_cast<float>(n), 108, 172};
        for (float w : TextWords(name, 8)) r.push_back(w);
        for (float w : TextWords(text, 72)) r.push_back(w);
        Put("TDSCATTE", r);
    }
    // A FWD record of the direction code.
    void Direction(std::int32_t code) {
        std::int32_t table = 0, dir = 0, res = 0, omg = 0, record = 0, st = 0;
        ASSERT_EQ(LookUpFields({{"FWD.DIR", &dir}, {"FWD.RES", &res}, {"FWD.OMG", &omg}}, table), 0);
        const std::array<std::int32_t, 2> sizes{1, 2};
        const std::array<std::int32_t, 2> ids{res, omg};
        // The record number comes back from this call and must be there before the direction code
        // can be written into it.
        DSRECV(table, 2, sizes, ids, record, st);
        ASSERT_EQ(st, 0);
        DSINT1(JPUT, table, record, dir, code);
    }
    std::string StatisticsOf(std::int32_t code) {
        std::int32_t table = 0, dir = 0, sta = 0, n = 0;
        LookUpFields({{"FWD.DIR", &dir}, {"FWD.STA", &sta}}, table);
        DSNREC(table, n);
        // Records are numbered from 1 and searched in turn until the direction code matches.
        // Without a match the result is "?", which is not a name that the tests give to a diagram.
        for (std::int32_t i = 1; i <= n; ++i) {
            std::int32_t record = JNOADR, value = 0;
            DSADIX(table, dir, JNONE, i, record);
            DSINT1(JGET, table, record, dir, value);
            if (value == code) return environment::RecordText(table, record, sta, 8);
        }
        return "?";
    }
    // A copy of one stored wave statistics record. When found is false the other members keep
    // their empty or zero defaults.
    struct Stored {
        bool found = false;
        std::string text, type;
        std::array<float, 3> par{};
        std::vector<float> hs, tz, p;
    };
    Stored Read(const std::string& name) {
        Stored s;
        environment::WaveStatisticsFields w;
        if (!environment::LookUpWaveStatistics(w)) return s;
        // Names are padded to 8 characters before the lookup, so a test can pass "SCAT1" without
        // blanks.
        const std::int32_t record = environment::WaveStatisticsRecord(w, support::PadBlank(name, 8));
        if (record == JNOADR) return s;
        s.found = true;
        s.text = environment::RecordText(w.table, record, w.txt, 72);
        s.type = environment::RecordText(w.table, record, w.typ, 16);
        std::int32_t held = 3;
        DSRAR1(JGET, w.table, record, w.par, s.par, 3, held);
        // The count goes in as the room in the buffer and comes back as the number of values held,
        // to which the vector is then cut. 700 is enough, because a diagram of 626 cells is
        // already refused. The lower bound of 0 keeps a negative count from turning into a huge
        // size.
        auto dynamic = [&](std::int32_t field) {
            std::vector<float> v(700);
            std::int32_t n = 700;
            DEDYAR(JGET, w.table, record, field, 1, n, v);
            v.resize(static_cast<std::size_t>(std::max(n, 0)));
            return v;
        };
        s.hs = dynamic(w.hsi);
        s.tz = dynamic(w.tzi);
        s.p = dynamic(w.prb);
        return s;
    }
    // Finds the text anywhere in a message line, but blanks and case must agree exactly.
    bool Said(std::string_view text) const {
        for (const std::string& l : testing::MessageLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    int Import() {
        int st = 0;
        interface_file::complete_temporary_tables(1, st);
        // Starting at 9 shows whether RSSCAT really set the status, since an untouched value
        // cannot pass for the expected 0. The temporary tables have to be completed before it
        // reads them.
        int status = 9;
        RSSCAT(status);
        return status;
    }

    // A member outlives TearDown, so the interface file and the model are closed before the folder
    // object is destroyed.
    testing::ScratchFolder folder;
};

TEST_F(ScatterImport, CountsBecomeProbabilitiesAndCloseValuesCountOnce) {
    // The counts add up to 3.4 + 2.6 + 0 = 6, and each is divided by that total, giving about
    // 0.567 and 0.433. The cell with count 0 is still stored as a third row.
    Diagram(1, 0, 2, {{1.0F, 5.0F, 3.4F}, {1.0005F, 6.0F, 2.6F}, {1.002F, 5.0F, 0.0F}});
    EXPECT_EQ(Import(), 0);
    const Stored s = Read("SCAT1");
    ASSERT_TRUE(s.found) << ::testing::PrintToString(testing::MessageLines());
    EXPECT_EQ(s.text, "Omnidirectional scatter diagram for");
    EXPECT_EQ(s.type, "SCATTER");
    ASSERT_EQ(s.p.size(), 3U);
    EXPECT_FLOAT_EQ(s.p[0], 3.4F / 6.0F);
    EXPECT_FLOAT_EQ(s.p[1], 2.6F / 6.0F);
    // The first two parameters count distinct heights and periods. 1.0 and 1.0005 merge, 1.002
    // lies far enough away to be a second height, and the periods 5, 6, 5 give two.
    EXPECT_EQ(s.par[0], 2.0F) << "1.0 and 1.0005 are one value";
    EXPECT_EQ(s.par[1], 2.0F);
    EXPECT_FLOAT_EQ(s.par[2], 1.0F);
    EXPECT_TRUE(Said("Total number occurencies in the scatter diagram:        6"))
        << ::testing::PrintToString(testing::MessageLines());
    std::int32_t table = 0, nam = 0;
    LookUpFields({{"FUN.NAM", &nam}}, table);
    std::int32_t position = 0, record = JNOADR;
    // The record starts as JNOADR, so it differs afterwards only if the key was found.
    DSKEYC(table, nam, support::PadBlank("PDPM1", 8), position, record);
    EXPECT_NE(record, JNOADR) << "the shape of the cells";
}

TEST_F(ScatterImport, NamesTextsAndTheDirectionAssignment) {
    // These eleven diagrams have a title and no reference. Diagram 12 below has a reference and no
    // title, so its name is made from its number and its text from the heading.
    for (int n = 1; n <= 11; ++n) {
        Diagram(n, 0, 1, {{1.0F, 5.0F, 1.0F}});
        Title(n, "d" + std::to_string(n), "Diagram " + std::to_string(n));
    }
    Reference(3, 1.5707964F);
    Diagram(12, 3, 1, {{2.0F, 7.0F, 0.5F}, {3.0F, 8.0F, 0.5F}});
    // Both codes describe 90 degrees: 90 x 100 = 9000 and (360 + 90) x 100 = 45000. Only the
    // record with the second form may receive the diagram.
    Direction(9000);
    Direction(45000);
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(Read("D11").found) << "names from the text group, in upper case";
    EXPECT_EQ(Read("D11").text, "Diagram 11");
    const Stored s = Read("SCAT12");
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.text, "Scatter diagram for global wave direction: 90");
    EXPECT_TRUE(Said("Total probability of the scatter diagram:"));
    EXPECT_EQ(StatisticsOf(45000), "SCAT12") << "(360 + 90) x 100";
    EXPECT_NE(StatisticsOf(9000), "SCAT12");

    // A second read of the same file adds nothing.
    testing::MessageLines().clear();
    // The diagrams that are already stored are reported by a message, and the status remains 0.
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(Said("Wave statistics SCAT12       already exists"));
}

TEST_F(ScatterImport, ContinuationPartsAreJoined) {
    // Two rows go into part 1 and three into part 2. The stored rows must keep the file order
    // across the join, with repeated heights left in place.
    Diagram(1, 0, 1, {{1, 4, 0.1F}, {1, 5, 0.2F}, {2, 4, 0.3F}, {2, 5, 0.2F}, {3, 6, 0.2F}}, 3, 2);
    EXPECT_EQ(Import(), 0);
    const Stored s = Read("SCAT1");
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.hs, (std::vector<float>{1, 1, 2, 2, 3}));
    EXPECT_EQ(s.tz, (std::vector<float>{4, 5, 4, 5, 6}));
}

TEST_F(ScatterImport, RefusedDiagramsAndTheOthersImported) {
    std::vector<Cell> many(626, Cell{1.0F, 5.0F, 0.001F});
    Diagram(1, 0, 1, {{1, 5, 0.5F}}, 4);
    // All 300 rows fit in part 1, so no part 2 is written. Their probabilities add up to only
    // about 0.3, and the diagram is still accepted.
    Diagram(2, 0, 1, std::vector<Cell>(many.begin(), many.begin() + 300), 3, 300);
    {
        // 626 cells declared: more than a diagram holds.
        std::vector<float> r{0, 3, 1, 0, 1, 626, 1, 3, 1, 5, 0.5F};
        // Written directly, because Diagram would supply every cell it declares. Here one row
        // stands against 626 declared.
        Put("WSCATTER", r);
    }
    Diagram(4, 0, 2, {{1, 5, 0.2F}, {2, 5, 0.3F}});  // counts rounding to 0
    {
        // Four cells declared, two in part 1, and no part 2.
        std::vector<float> r{0, 5, 1, 0, 1, 4, 2, 3, 1, 5, 0.5F, 2, 5, 0.5F};
        Put("WSCATTER", r);
    }
    // Direction is not called in this test, so the heading of reference 7 finds no FWD record.
    // Diagram 7 is imported all the same and only its assignment is reported.
    Reference(7, 0.5F);
    Diagram(6, 0, 1, {{1, 5, 1.0F}});
    Diagram(7, 7, 1, {{1, 5, 1.0F}});
    // A refused diagram does not fail the import: the status is 0 and the diagrams after it are
    // still read.
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(Said("file containts   4 columns. It shall have 3 columns,"))
        << ::testing::PrintToString(testing::MessageLines());
    EXPECT_TRUE(Said("probablities or occurencies"));
    EXPECT_FALSE(Read("SCAT1").found);
    EXPECT_TRUE(Read("SCAT2").found);
    EXPECT_FALSE(Read("SCAT3").found) << "626 cells";
    EXPECT_FALSE(Read("SCAT4").found) << "total count 0";
    EXPECT_FALSE(Read("SCAT5").found) << "a part missing";
    EXPECT_TRUE(Read("SCAT6").found);
    EXPECT_TRUE(Read("SCAT7").found);
    // The name is printed in 8 characters followed by a blank, which is why four blanks stand
    // after SCAT3.
    EXPECT_TRUE(Said("The scatter diagram SCAT3    read from the interface"));
    EXPECT_TRUE(Said("The scatter diagram SCAT4    read from the interface"));
    EXPECT_TRUE(Said("The scatter diagram SCAT5    read from the interface"));
    EXPECT_TRUE(Said("for the scatter diagram SCAT7")) << "no FWD record of its direction";
}

TEST_F(ScatterImport, AFileWithoutDiagramsChangesNothing) {
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(testing::MessageLines().empty()) << ::testing::PrintToString(testing::MessageLines());
    EXPECT_FALSE(Read("SCAT1").found);
}

}  // namespace
}  // namespace kalbro::response_statistics
