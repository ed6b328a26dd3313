// The loadset check and the superelement list over the interface-file toolkit itself, with
// small results files written through the toolkit's writers: a direct-access ".VQN" and the
// same content as unformatted ".VQU" and formatted ".VQF" sequential files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/results_toolkit.h"
#include "common/environment_test_support.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using testing::Messages;

// Resolves a dotted name to the numbers the DS calls work with. The field number is returned and
// the table number goes out through the pointer, so one call on "RIF.IDX" yields both, and further
// fields of the same table can leave the pointer out.
std::int32_t Field(const char* name, std::int32_t* table = nullptr) {
    std::int32_t t = 0, f = 0, k = 0, st = -1;
    DSIDNM(name, t, f, k, st);
    if (table != nullptr) *table = t;
    return f;
}

// Stays void because a gtest ASSERT macro leaves its function with a bare return.
void StartToolkit() {
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    // st enters VQFTOL holding the host number and comes back as the status, so UTHOST has to run
    // before this line.
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);
}

// A results file of one superelement (reference 1) holding its identification record, whose
// word 3 is the superelement type.
void WriteResults(const std::string& prefix, const std::string& ext, float type) {
    const std::array<int, 1> dims{1};
    // The first word repeats the record's length in words: 4 here, and 1 and 2 in the two IEND
    // records further down. The type sits at index 2, the third word.
    std::array<float, 4> ident{4, 1, type, 0};
    int st = 0, maxw = 4;
    if (ext == ".VQN") {
        std::string status = "NEW";
        interface_file::OPEN73(4, prefix, "R1", ext, status);
        interface_file::PTAB73("IDENT", dims, 111, st);
        interface_file::PRES73("IDENT", 4, ident, maxw, st);
        interface_file::PSEL73(1, st);
        interface_file::CLOS73(0, st);
        return;
    }
    const bool formatted = ext == ".VQF";
    const char* kind = formatted ? "FORMATTED" : "UNFORMATTED";
    support::OpenSettings os;
    os.file = prefix + "R1" + ext;
    os.status = "REPLACE";
    os.form = kind;
    ASSERT_EQ(support::UnitOpen(40, os), 0);
    // Unit 40 keeps clear of units 10 to 15, which StartToolkit hands to the toolkit. The unit is
    // opened before GSEL73 gets it as 40, and GSEL73 gets it again as -40 after the last record
    // and before UnitClose.
    int none = 0, out = 40;
    interface_file::GSEL73(none, "DEFAULT", out, kind, 0, st);
    interface_file::PTAB73("IDENT", dims, 111, st);
    interface_file::PRES73("IDENT", 4, ident, maxw, st);
    std::array<float, 1> endSuperelement{1};
    // maxw is set again before each record of another length, so that it agrees with the word
    // count passed beside it.
    maxw = 1;
    interface_file::PRES73("IEND", 1, endSuperelement, maxw, st);
    std::array<float, 2> endFile{2, 0};
    maxw = 2;
    interface_file::PRES73("IEND", 2, endFile, maxw, st);
    none = 0;
    out = -40;
    interface_file::GSEL73(none, "DEFAULT", out, kind, 0, st);
    support::UnitClose(40);
}

// Builds the chain the check follows: loadset LS1 lists one RES record, that record holds index 1,
// and the RIF record with index 1 gives the prefix and the name R1. The extension is not part of
// the RIF data set here; it comes from the "FIL RIF EXT " setting, which lets a test switch file
// formats without touching the records.
class RealToolkit : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResultsToolkit();
        testing::CreateModel("T.MOD", {true, false});
        testing::CreateSuperelementDirectory(2);
        StartToolkit();
        // The trailing slash is needed because file names are formed by plain joining, as in
        // prefix + "R1" + ext.
        prefix = dir.Path().string() + "/";
        std::int32_t st = 0;
        SUPADD("SE1", 1, 0, "First level superelement", 1, 2, "  Uknown  ", 1, st);
        DACHTC("SUPERELEMENT", "SE1");
        // The results file 1 of loadset LS1 with its one load case.
        std::int32_t rif = 0, record = JNOADR;
        const std::int32_t ridx = Field("RIF.IDX", &rif), rlsn = Field("RIF.LSN"), rprf = Field("RIF.PRF"),
                           rnam = Field("RIF.NAM");
        DSRECN(rif, record, st);
        std::int32_t index = 1, len = 16;
        DSINT1(JPUT, rif, record, ridx, index);
        std::string text = support::PadBlank("LS1", 16);
        DSCHR1(JPUT, rif, record, rlsn, text, len);
        text = support::PadBlank(prefix, 80);
        // len has to match the padded width of the text: 16 for the loadset name, 80 for the
        // prefix and the file name.
        len = 80;
        DSCHR1(JPUT, rif, record, rprf, text, len);
        text = support::PadBlank("R1", 80);
        DSCHR1(JPUT, rif, record, rnam, text, len);
        std::int32_t res = 0, lc = JNOADR;
        const std::int32_t crif = Field("RES.RIF", &res);
        // RES holds arrays sized at creation, so its records are made with their capacities.
        const std::array<std::int32_t, 3> sizes{1, 1, 1};
        const std::array<std::int32_t, 3> arrays{Field("RES.ATR"), Field("RES.IDR"), Field("RES.REF")};
        DEDYRV(res, 3, sizes, arrays, lc, st);
        // The link to the results file is the RIF index, 1, and not the record address.
        DSINT1(JPUT, res, lc, crif, index);
        const std::array<std::int32_t, 1> cases{lc};
        // Comes last because the loadset takes the address of the RES record made above.
        LSTADD(support::PadBlank("LS1", 16), support::PadBlank(" ", 72), 1, 0, 1, cases, st);
    }
    // gtest runs this before the fixture's members are destroyed, so the results files and the
    // model are closed before TempDir goes away.
    void TearDown() override {
        int st = 0;
        interface_file::CLOS73(0, st);
        testing::CloseModel();
    }
    // Runs the check for LS1 with directory 2 current; the loadset's flag and the name out.
    std::string Check(std::int32_t& use, std::int32_t& status) {
        std::int32_t st = 0;
        // Directory 2 is made current to show that GCSELR hands back the directory it was called
        // in. Directory 1 is selected afterwards for reading the loadset record.
        SETDIR(2, st);
        // Cleared on each run, so a message found afterwards belongs to this call and not to an
        // earlier one in the same test.
        Messages::Clear();
        std::string name = support::PadBlank("LS1", 16);
        GCSELR(name, status);
        std::int32_t directory = 0;
        GETDIR(directory);
        EXPECT_EQ(directory, 2);
        SETDIR(1, st);
        std::int32_t lst = 0, position = 0, loadset = JNOADR;
        const std::int32_t lnam = Field("LST.NAM", &lst), luse = Field("LST.USE");
        DSKEYC(lst, lnam, support::PadBlank("LS1", 16), position, loadset);
        // Starts at -1, a value neither outcome gives: an accepted loadset reads 0 and a refused
        // one reads 1.
        use = -1;
        DSINT1(JGET, lst, loadset, luse, use);
        return std::string(support::TrimBlankRight(name));
    }
    // After an accepted check the same unit serves as input and output. Unit 1 differs from the
    // unit 40 that WriteResults uses for sequential files, so a leftover from writing one of those
    // would not pass.
    void ExpectCurrent() {
        const interface_file::FileEntry* in = interface_file::input_file();
        const interface_file::FileEntry* out = interface_file::output_file();
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(in->unit, 1);
        EXPECT_EQ(out->unit, 1);
        EXPECT_EQ(in->kind, "TIRMAX");
        EXPECT_EQ(in->superelement, 1);
    }
    testing::TempDir dir;
    std::string prefix;
};

// A refused loadset is not an error: the status stays 0, while the name turns into "** None **",
// the flag becomes 1 and a message is issued.
TEST_F(RealToolkit, DirectAccessFilePresentMissingAndEmpty) {
    WriteResults(prefix, ".VQN", 1.0f);
    std::int32_t use = -1, status = -1;
    EXPECT_EQ(Check(use, status), "LS1");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(use, 0);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    ExpectCurrent();

    // The superelements of the current file: no hierarchy, one entry.
    std::array<std::int32_t, 2> keys{}, types{}, indexes{}, refs{};
    // Room for two entries of 72 characters, although one is expected; entry 0 is therefore the
    // first 72 characters. Its text is the description given to SUPADD in SetUp.
    std::string routes(2 * 72, ' ');
    std::int32_t count = 0;
    SUPLST(count, {}, keys, types, indexes, refs, routes, 72, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(types[0], 1);
    EXPECT_EQ(support::TrimBlankRight(routes.substr(0, 72)), "First level superelement");

    std::filesystem::remove(prefix + "R1.VQN");
    EXPECT_EQ(Check(use, status), "** None **");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(use, 1);
    EXPECT_TRUE(Messages::Has("IMPORTANT : You cannot use Loadset LS1")) << Messages::Text();

    // Creates a file of zero length, so the name exists but there is no record to read. Finding
    // the file is not enough for the loadset to be accepted.
    std::ofstream(prefix + "R1.VQN").flush();
    EXPECT_EQ(Check(use, status), "** None **");
    EXPECT_EQ(use, 1);
    EXPECT_TRUE(Messages::Has("IMPORTANT : You cannot use Loadset LS1")) << Messages::Text();
}

TEST_F(RealToolkit, SequentialFilesAreProbedWithTheirOwnExtension) {
    for (const char* ext : {".VQU", ".VQF"}) {
        SCOPED_TRACE(ext);
        // Each case as at the opening of a model in a new session: no results file open yet.
        int closed = 0;
        interface_file::CLOS73(0, closed);
        // Both names are removed so that the format under test is the sole results file on each
        // pass; otherwise the file of the first pass would still be there in the second.
        std::filesystem::remove(prefix + "R1.VQU");
        std::filesystem::remove(prefix + "R1.VQF");
        WriteResults(prefix, ext, 1.0f);
        DACHTC("FIL RIF EXT ", ext);
        std::int32_t use = -1, status = -1;
        EXPECT_EQ(Check(use, status), "LS1");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(use, 0);
        ExpectCurrent();
        // A blank setting probes ".VQN", which this model does not have.
        DACHTC("FIL RIF EXT ", " ");
        EXPECT_EQ(Check(use, status), "** None **");
        EXPECT_EQ(use, 1);
    }
    // A direct-access file that only carries the name of a sequential one is not usable.
    std::filesystem::remove(prefix + "R1.VQU");
    WriteResults(prefix, ".VQN", 1.0f);
    // The name now fits the ".VQU" setting while the content is still direct access, so the
    // refusal has to come from reading the file. The rename also leaves no R1.VQN behind.
    std::filesystem::rename(prefix + "R1.VQN", prefix + "R1.VQU");
    DACHTC("FIL RIF EXT ", ".VQU");
    std::int32_t use = -1, status = -1;
    EXPECT_EQ(Check(use, status), "** None **");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(use, 1);
}

}  // namespace
}  // namespace kalbro::environment
