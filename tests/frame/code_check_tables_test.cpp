// The result-table definitions of runs stored with "PUT": one CTB record per catalogue row,
// read back through the run table; the refusals; a model made without CTB; the record after
// closing and reopening the model, and its deletion with the run's check results.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/check_result_deletion.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/result_tables.h"
#include "frame/code_check_columns.h"
#include "frame/code_check_tables.h"
#include "support/text_handling.h"

namespace kalbro::frame {
namespace {

using namespace kalbro::database;
namespace et = kalbro::environment::testing;

// The directory that holds the runs and their CTB records. The fixture leaves directory 1 current,
// so code that reads or writes here directly selects this one first and restores the former one
// afterwards.
constexpr std::int32_t kRunDirectory = 2;

// Opens the run directory, either new or as stored in the file, and leaves directory 1 current. A
// failed assertion returns from this helper only, not from the test that called it.
void OpenRunDirectory(bool fresh) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 1048576, st = 0;
    DSDIRO(et::kModelUnit, kRunDirectory, fresh ? JNEWRW : JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    // Definitions are made only in a new directory. A reopened one is read as it was stored, which
    // is what the session test relies on.
    if (fresh) {
        DEDIDT(st);
        DEDYDT(st);
        fatigue::KBTRUN(st);
        DSDIRU(et::kModelUnit, kRunDirectory, 0, " ", st);
        DEDCID(st);
    }
    SETDIR(1, st);
}

// One CTB record as read back. The four integer lists hold one flag per column; when no record is
// found they and the other members keep their empty defaults.
struct Stored {
    bool found = false;
    std::vector<std::string> headings, names, texts;
    std::string formats;
    std::int32_t perLine = 0;
    std::vector<std::int32_t> full, summary, medium, brief;
};

// Reads up to capacity items of a fixed length and returns them with their trailing blanks, so
// callers trim before comparing. With length 10 the third item starts at character 20.
std::vector<std::string> Texts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length,
                               std::int32_t capacity) {
    std::string chars(static_cast<std::size_t>(length * capacity), ' ');
    std::int32_t n = 0, len = length;

    DSCAR1(JGET, table, record, field, TextArray{chars, length}, capacity, n, len);
    std::vector<std::string> out;
    // Keeps the loop inside the buffer whatever count comes back, a negative one included.
    n = std::clamp(n, 0, capacity);
    for (std::int32_t i = 0; i < n; ++i)
        out.push_back(chars.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)));
    return out;
}

std::vector<std::int32_t> Integers(std::int32_t table, std::int32_t record, std::int32_t field) {
    // 48 is also the capacity used for the column names, well above the 27 slots of the largest
    // set. The filler -9 exposes flags that are counted but not written, since real flags are 0 or
    // 1.
    std::vector<std::int32_t> v(48, -9);
    std::int32_t n = 0;

    DSIAR1(JGET, table, record, field, v, 48, n);
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, 48)));
    return v;
}

// The CTB record of a run name (as stored: 8 characters), in the run directory.
Stored ReadDefinition(const std::string& run) {
    Stored s;
    std::int32_t saved = 0, st = 0;
    // The caller's directory is saved here and restored at the end. The reads sit in nested
    // conditions rather than behind early returns, so the restore runs on each path.
    GETDIR(saved);
    SETDIR(kRunDirectory, st);
    std::int32_t table = 0, nam = 0, hdg = 0, ffr = 0, fnm = 0, ftx = 0, mfl = 0, ful = 0, sum = 0, med = 0, brf = 0;
    // A non-zero result, as when a field cannot be looked up, leaves the result marked as not
    // found.
    if (LookUpFields({{"CTB.NAM", &nam},
                      {"CTB.HDG", &hdg},
                      {"CTB.FFR", &ffr},
                      {"CTB.FNM", &fnm},
                      {"CTB.FTX", &ftx},
                      {"CTB.MFL", &mfl},
                      {"CTB.FUL", &ful},
                      {"CTB.SUM", &sum},
                      {"CTB.MED", &med},
                      {"CTB.BRF", &brf}},
                     table) == 0) {
        std::int32_t position = 0, record = JNOADR;
        // The search compares the run name in its stored form of 8 characters. A run put as "M1"
        // is found under six blanks followed by M1, so callers pass the name right-justified.
        DSKEYC(table, nam, support::PadBlank(run, 8), position, record);
        if (record != JNOADR) {
            s.found = true;
            s.headings = Texts(table, record, hdg, 72, 3);
            // The format letters are stored one by one; joined, the letter at index i belongs to
            // slot i + 1.
            for (const std::string& f : Texts(table, record, ffr, 1, 48)) s.formats += f;
            s.names = Texts(table, record, fnm, 10, 48);
            s.texts = Texts(table, record, ftx, 72, 48);
            DSINT1(JGET, table, record, mfl, s.perLine);
            s.full = Integers(table, record, ful);
            s.summary = Integers(table, record, sum);
            s.medium = Integers(table, record, med);
            s.brief = Integers(table, record, brf);
        }
    }
    SETDIR(saved, st);
    return s;
}

// Builds a model with a common directory, the settings a definition draws on and an empty run
// directory. With GCCTBD installed as a run-table service, storing a run through Put also writes
// its CTB record.
class CodeCheckTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed first to capture messages from the set-up too; the Clear at the end then gives
        // each test an empty list.
        et::Messages::Install();
        et::DefineCommonDirectory(folder.File("model.db"));
        std::int32_t st = 0;
        // SE1 reaches the third heading line only through this setting, as Put does not pass a
        // superelement name.
        DACHTC("SUPERELEMENT", "SE1");
        DACHTC("LOADSET", "LS7");
        // The value 0 stands for the earlier edition and 1 for the later; the catalogue test
        // switches them.
        for (const char* key : {"AISC VERSION", "API RP2A VERSION", "N004 VERSION"}) DADEIC(key, 0, " ", st);
        OpenRunDirectory(true);
        fatigue::RunTableServices services;
        services.GCCTBD = &GCCTBD;
        fatigue::InstallRunTableServices(services);
        et::Messages::Clear();
    }
    // The services are global, so an empty set is put back for the tests that follow.
    void TearDown() override { fatigue::InstallRunTableServices(fatigue::RunTableServices{}); }

    // Stores a run with "PUT"; its record address.
    std::int32_t Put(const std::string& name, const std::string& code, const std::string& type) {
        // GCRUNT gets local copies, so the caller's strings stay unchanged. An address still at
        // JNOADR afterwards means that no run was stored.
        std::string n = name, description = "a run", c = code, t = type, loadset = "LS7";
        float usage = 0.5f;
        std::int32_t address = JNOADR;
        fatigue::GCRUNT("PUT", n, description, c, t, loadset, usage, address);
        return address;
    }

    et::TempDir folder;
};

TEST_F(CodeCheckTables, EveryCatalogueRowGivesItsDefinition) {
    int k = 0;
    for (const ColumnSet& set : CodeCheckColumnSets()) {
        // A row without a code serves fatigue checks under more than one practice, so it is stored
        // once for each of two codes.
        const std::vector<std::string_view> codes = set.code.empty()
                                                        ? std::vector<std::string_view>{"SPECTRAL", "TIME HISTORY"}
                                                        : std::vector<std::string_view>{set.code};
        for (std::string_view code : codes) {
            SCOPED_TRACE(std::string(code) + " " + std::string(set.check));
            // The three version settings move together. Rows for any edition run with 0, like the
            // earlier ones.
            const std::int32_t later = set.edition == Edition::kLater ? 1 : 0;
            for (const char* key : {"AISC VERSION", "API RP2A VERSION", "N004 VERSION"}) DACHIC(key, later);
            const std::string run = "R" + std::to_string(++k);
            ASSERT_NE(Put(run, std::string(code), std::string(set.check)), JNOADR);
            // Builds the stored key: for "R7" six blanks go in front. The run name may not exceed
            // 8 characters, or the unsigned subtraction would wrap.
            const Stored s = ReadDefinition(support::PadBlank(std::string(8 - run.size(), ' ') + run, 8));
            ASSERT_TRUE(s.found) << et::Messages::Text();
            ASSERT_EQ(s.headings.size(), 3U);
            ASSERT_EQ(s.names.size(), set.slots.size());
            ASSERT_EQ(s.texts.size(), set.slots.size());
            ASSERT_EQ(s.summary.size(), set.slots.size());
            // A fatigue title is made from the code given at the call; the other titles come
            // straight from the catalogue.
            const std::string title =
                set.code.empty() ? std::string(code) + " fatigue check results" : std::string(set.heading);
            EXPECT_EQ(std::string(support::TrimBlankRight(s.headings[0])), title);
            EXPECT_EQ(std::string(support::TrimBlankRight(s.headings[1])), "Run:      Superelement:     Loadset:");
            // The values stand under the labels of the second line: Run at character 0,
            // Superelement at 10 and Loadset at 28. Unlike the key, the name here is
            // left-justified.
            EXPECT_EQ(s.headings[2].substr(0, 8), support::PadBlank(run, 8)) << "the run name left-justified";
            EXPECT_EQ(s.headings[2].substr(10, 16), support::PadBlank("SE1", 16));
            EXPECT_EQ(s.headings[2].substr(28, 16), support::PadBlank("LS7", 16));
            ASSERT_EQ(s.formats.size(), set.slots.size());
            EXPECT_EQ(s.perLine, set.fieldsPerLine);
            for (std::size_t i = 0; i < set.slots.size(); ++i) {
                EXPECT_EQ(s.formats[i], set.slots[i].format);
                EXPECT_EQ(std::string(support::TrimBlankRight(s.names[i])), set.slots[i].name);
                EXPECT_EQ(std::string(support::TrimBlankRight(s.texts[i])), set.slots[i].text);
                EXPECT_EQ(s.summary[i], set.slots[i].summary);
                // The full list takes each column and the summary list follows the slot flags,
                // while the medium and brief lists start with nothing selected.
                EXPECT_EQ(s.full[i], 1);
                EXPECT_EQ(s.medium[i], 0);
                EXPECT_EQ(s.brief[i], 0);
            }
        }
    }
    // Checked once after the loop, so a message from any of the stored runs fails the test.
    EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
}

TEST_F(CodeCheckTables, RefusalsAndUnknownCodes) {
    // The status starts at 7, so an expected 7 means the call left it alone, and -1 means a
    // refusal.
    struct Case {
        const char* code;
        const char* type;
        int status;  // after the call, from 7
        bool warned;
    };
    // Two outcomes are told apart. A code that is not known, such as the lower-case spelling or
    // DNV, is ignored. A known code with a check type it has no table for, such as NORSOK with
    // YIELD, gives -1 and a warning.
    const Case cases[] = {
        {"api-aisc-wsd", "YIELD", 7, false}, {"DNV", "FATIGUE", 7, false},       {"NORSOK", "YIELD", -1, true},
        {"NOR-EURO", "PUNCH", -1, true},     {"NPD-NS3472", "MEMBER", -1, true}, {"STOCHASTIC", "YIELD", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.type);
        et::Messages::Clear();
        std::int32_t saved = 0, s = 0;
        GETDIR(saved);
        // GCCTBD is called directly here and not through GCRUNT, so the test itself must make the
        // run directory current.
        SETDIR(kRunDirectory, s);
        std::int32_t defined = 0;
        fatigue::KBTCTB(defined);
        int status = 7;
        GCCTBD("RX", c.code, c.type, status);
        SETDIR(saved, s);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(et::Messages::Has("Cannot set up table definition for"), c.warned) << et::Messages::Text();
        if (!c.warned) {
            EXPECT_EQ(et::Messages::Text(), "") << "an unknown code is passed over in silence";
        }
        if (c.warned) {
            // The warning must name both the check type and the practice exactly as they were
            // passed.
            EXPECT_TRUE(et::Messages::Text().find(std::string("Check type ") + c.type) != std::string::npos);
            EXPECT_TRUE(et::Messages::Text().find(std::string("Practice   ") + c.code) != std::string::npos);
        }
        // Neither outcome may leave a record behind.
        EXPECT_FALSE(ReadDefinition("RX").found);
    }
}

TEST_F(CodeCheckTables, AFatigueTitleKeepsTheCodeAsGiven) {
    ASSERT_NE(Put("F1", "STOCHASTIC      ", "FATIGUE"), JNOADR);
    const Stored s = ReadDefinition("      F1");
    ASSERT_TRUE(s.found);
    // Trailing blanks of the code go into the title: STOCHASTIC comes with 6 blanks and the
    // joining blank makes 7. SPECTRAL padded to 16 gives 9 blanks, and the bare SPECTRAL gives
    // one.
    EXPECT_EQ(std::string(support::TrimBlankRight(s.headings[0])), "STOCHASTIC       fatigue check results");
    ASSERT_NE(Put("F2", "SPECTRAL        ", "FATIGUE"), JNOADR);
    const Stored spectral = ReadDefinition("      F2");
    ASSERT_TRUE(spectral.found);
    EXPECT_EQ(std::string(support::TrimBlankRight(spectral.headings[0])), "SPECTRAL         fatigue check results");
    ASSERT_NE(Put("F3", "SPECTRAL", "FATIGUE"), JNOADR);
    const Stored bare = ReadDefinition("      F3");
    ASSERT_TRUE(bare.found);
    EXPECT_EQ(std::string(support::TrimBlankRight(bare.headings[0])), "SPECTRAL fatigue check results");
}

TEST_F(CodeCheckTables, TheDefinitionOutlivesTheSessionAndGoesWithTheCheckResults) {
    ASSERT_NE(Put("M1", "ISO19902", "MEMBER"), JNOADR);
    et::CloseModel();
    et::ReopenModel(folder.File("model.db"));
    // Opens the directory as stored, without making tables again, so the record found next was
    // written before the model was closed.
    OpenRunDirectory(false);
    const Stored s = ReadDefinition("      M1");
    ASSERT_TRUE(s.found);
    EXPECT_EQ(std::string(support::TrimBlankRight(s.headings[0])), "MEMBER check: ISO 19902, 1st Ed, 2007-12-01");

    environment::FrameFamilyServices family;
    // The deletion below runs with the real GCRUNT in the frame family services. An empty set goes
    // back in afterwards, so the hook does not outlast this test.
    family.GCRUNT = &fatigue::GCRUNT;
    environment::InstallFrameFamilyServices(family);
    std::int32_t saved = 0, st = 0;
    GETDIR(saved);
    // The run to delete is in the run directory, so that must be current during the call. The
    // former directory is restored before the checks.
    SETDIR(kRunDirectory, st);
    int status = 5;
    // Takes the name in its stored, right-justified form, whereas the GCRUNT call below takes
    // plain "M1".
    environment::GCDELC("      M1", status);
    SETDIR(saved, st);
    environment::InstallFrameFamilyServices(environment::FrameFamilyServices{});
    EXPECT_FALSE(ReadDefinition("      M1").found) << et::Messages::Text();
    std::string name = "M1", description(72, ' '), code(20, ' '), type(16, ' '), loadset(16, ' ');
    float usage = 0.0f;
    std::int32_t address = 0;
    // Asks for the run itself, since a missing CTB record alone would not show that the run was
    // deleted too.
    fatigue::GCRUNT("GET", name, description, code, type, loadset, usage, address);
    EXPECT_EQ(address, JNOADR) << "the run goes with its check results";
}

}  // namespace
}  // namespace kalbro::frame
