/*
 * Gives each test a freshly created model and the helpers to fill and inspect it. SetUp resets the
 * shared command state and creates the model with its superelement directory, and the Add
 * functions then write records into that open model, finding tables and fields by name. The
 * exchange helpers work on the other side: they store names as a dialog choice or read back what
 * an action has put there. Texts travel as blank-padded, fixed-width slots, so the width passed to
 * a helper has to match the field it serves.
 */
#include "definitions_fixture.h"

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/commands/definition_deletion.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/display_command.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment::testing {

using namespace kalbro::database;

namespace {

// Resolves a name such as "FUN.NAM" to its field number and hands the table back through the
// reference. The status starts at -1, so a look-up that never sets it still counts as a failure.
// That failure is not fatal: the caller goes on with the number returned.
std::int32_t Field(const std::string& name, std::int32_t& table) {
    std::int32_t field = 0, kind = 0, st = -1;
    DSIDNM(name, table, field, kind, st);
    EXPECT_EQ(st, 0) << name;
    return field;
}

void PutText(std::int32_t table, std::int32_t record, std::int32_t field, const std::string& text, std::size_t length) {
    std::string padded = support::PadBlank(text, length);
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JPUT, table, record, field, padded, len);
}

}  // namespace

// The message list is cleared last, so a test sees only messages from its own actions.
void DefinitionsModel::SetUp() {
    ResetEnvironmentState();
    ui::AICLRB();
    ASSERT_EQ(CreateModel(dir_.File("ENV.MOD"), Options()), 0);
    CreateSuperelementDirectory(2);
    Messages::Clear();
}

void DefinitionsModel::TearDown() {
    CloseModel();
    ResetEnvironmentState();
}

// These states live outside the fixture object, so without the reset a choice or open bracket from
// one test would carry over into the next.
void ResetEnvironmentState() {
    EnvironmentBracketState() = EnvironmentBracket{};
    CommandFrame() = CommandFrameState{};
    Deletion() = DeletionState{};
    PrintCommand() = PrintCommandState{};
    DisplayCommand() = DisplayCommandState{};
    std::int32_t on = 1;
    EFSTSW("SET", on);
}

std::int32_t CurrentDirectory() {
    std::int32_t directory = 0;
    GETDIR(directory);
    return directory;
}

// The assertion is fatal only inside this helper; the calling test carries on after a failure.
void MakeCurrent(std::int32_t directory) {
    std::int32_t st = 0;
    SETDIR(directory, st);
    ASSERT_EQ(st, 0);
}

void AddFunction(const std::string& name, const std::string& type) {
    std::int32_t fun = 0;
    const std::int32_t nam = Field("FUN.NAM", fun), typ = Field("FUN.TYP", fun), par = Field("FUN.PAR", fun);
    const std::vector<std::int32_t> sizes = {1}, fields = {par};
    std::int32_t record = 0, st = 0;
    DEDYRV(fun, 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    PutText(fun, record, nam, name, 8);
    PutText(fun, record, typ, type, 16);
}

// Cells fill a grid two wave heights wide: with 3 cells the pairs of height and period are (1, 5),
// (2, 5) and (1, 6), each with probability 1/3. With zero cells the loop is skipped, so nothing
// divides by zero.
void AddWaveStatistics(const std::string& name, const std::string& type, std::int32_t cells) {
    std::int32_t wst = 0;
    const std::int32_t nam = Field("WST.NAM", wst), typ = Field("WST.TYP", wst), par = Field("WST.PAR", wst);
    const std::int32_t hsi = Field("WST.HSI", wst), tzi = Field("WST.TZI", wst), prb = Field("WST.PRB", wst);
    const std::vector<std::int32_t> sizes = {3}, fields = {par};
    std::int32_t record = 0, st = 0;
    DEDYRV(wst, 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    PutText(wst, record, nam, name, 8);
    PutText(wst, record, typ, type, 72);
    std::vector<float> hs, tz, probability;
    for (std::int32_t i = 0; i < cells; ++i) {
        hs.push_back(1.0f + static_cast<float>(i % 2));
        tz.push_back(5.0f + static_cast<float>(i / 2));
        probability.push_back(1.0f / static_cast<float>(cells));
    }
    std::int32_t n = cells;
    DEDYAR(JPUT, wst, record, hsi, 1, n, hs);
    // The count is set again before each array, so every write gets the full number of cells
    // whatever the previous call left in it.
    n = cells;
    DEDYAR(JPUT, wst, record, tzi, 1, n, tz);
    n = cells;
    DEDYAR(JPUT, wst, record, prb, 1, n, probability);
}

void AddSnCurve(const std::string& name, const std::string& type, const std::string& table) {
    std::int32_t snc = 0;
    const std::int32_t nam = Field(table + ".NAM", snc), typ = Field(table + ".TYP", snc);
    std::int32_t record = 0, st = 0;
    DSRECN(snc, record, st);
    ASSERT_EQ(st, 0);
    PutText(snc, record, nam, name, 16);
    PutText(snc, record, typ, type, 72);
}

// The sized fields depend on the table: two for FWD, seven for any other. Each gets room for one
// value, and only the key and angle are written.
void AddDirection(const std::string& table, std::int32_t key, float radians) {
    std::int32_t t = 0;
    const std::int32_t dir = Field(table + ".DIR", t), ang = Field(table + ".ANG", t);
    std::vector<std::int32_t> fields;
    const std::vector<std::string> sized =
        table == "FWD" ? std::vector<std::string>{"OMG", "RES"}
                       : std::vector<std::string>{"HGT", "PER", "OCC", "NST", "RES", "DAF", "OMG"};
    for (const std::string& f : sized) fields.push_back(Field(table + "." + f, t));
    const std::vector<std::int32_t> sizes(fields.size(), 1);
    std::int32_t record = 0, st = 0;
    DSRECV(t, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    DSINT1(JPUT, t, record, dir, key);
    DSREA1(JPUT, t, record, ang, radians);
}

// An unknown table gives an empty list, not a test failure.
std::vector<std::string> TableNames(const std::string& table, std::int32_t length) {
    std::vector<std::string> names;
    std::int32_t t = 0, field = 0, kind = 0, st = 0;
    DSIDNM(table + ".NAM", t, field, kind, st);
    if (st != 0) return names;
    std::int32_t n = 0;
    DSNREC(t, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t record = JNOADR;
        DSADIX(t, field, JNONE, i, record);
        std::string name(static_cast<std::size_t>(length), ' ');
        std::int32_t len = length;
        DSCHR1(JGET, t, record, field, name, len);
        names.push_back(std::string(support::TrimBlankRight(name)));
    }
    return names;
}

std::string Action(const std::string& text) { return support::PadBlank(text, 80); }

// Returns at most 2000 values; a failed read looks the same as an empty list. With length 8, the
// second value is cut from characters 8 to 15.
std::vector<std::string> PutTexts(const std::string& key, std::int32_t length) {
    std::string buffer(static_cast<std::size_t>(2000 * length), ' ');
    int n = 0, st = 0;
    ui::XSGTVC(key, buffer, length, 2000, n, st);
    std::vector<std::string> values;
    if (st != 0) return values;
    for (int i = 0; i < n; ++i)
        values.push_back(std::string(support::TrimBlankRight(
            buffer.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)))));
    return values;
}

std::vector<float> PutReals(const std::string& key) {
    std::vector<float> values(2000, 0.0f);
    int n = 0, st = 0;
    ui::XSGRVC(key, values, 2000, n, st);
    values.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return values;
}

// Two names at length 8 become one text of 16 characters with a count of 2.
void PutNames(const std::string& key, const std::vector<std::string>& names, std::int32_t length) {
    std::string buffer;
    for (const std::string& n : names) buffer += support::PadBlank(n, static_cast<std::size_t>(length));
    int stored = 0, st = 0;
    ui::XSPTVC(key, buffer, length, static_cast<int>(names.size()), stored, st);
    ASSERT_EQ(st, 0);
}

}  // namespace kalbro::environment::testing
