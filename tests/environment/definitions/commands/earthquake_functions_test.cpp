// The earthquake definitions at routine level: damping functions and spectra as FUN records
// with their points sorted by frequency, the one name space of FUN (however many functions it
// holds), and the assignment to the global directions in EQD, also in a model without EQD.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "database/database_records.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/workers.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using support::PadBlank;
using testing::Messages;

using Worker = void (*)(std::span<char>, int&);

// Runs one routine on a writable copy of the action text, because the workers take a mutable span.
// The status starts at -1, a value the tests do not expect, so a worker that leaves it unwritten
// fails the comparison with 0 or 1.
int Call(Worker worker, const std::string& text) {
    std::string action = testing::Action(text);
    int status = -1;
    worker(action, status);
    return status;
}

// A FUN record as the tests compare it. One object is reused for several reads, so ReadFunction
// has to replace all four members, including the point lists of a function without points.
struct Function {
    std::string type;
    std::vector<float> parameters, frequencies, values;
};

// Reads in two steps: EFFUNA gives the type and the parameters by name, then the record is located
// by key to fetch the two point arrays. On a nonzero status it returns false before f is touched.
bool ReadFunction(const std::string& name, Function& f) {
    // The three texts share one buffer of 3 * 72 = 216 characters; the 72 passed to EFFUNA is the
    // length of one of them.
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> par(4, 0.0f);
    // The count goes in as the room in par, 4, and comes back as the number of parameters read.
    // The resize below depends on that: a constant damping function ends with one element.
    std::int32_t count = 4, status = 0;
    EFFUNA("GET", PadBlank(name, 8), type, texts, 72, scales, count, par, status);
    if (status != 0) return false;
    f.type = std::string(support::TrimBlankRight(type));
    par.resize(static_cast<std::size_t>(count));
    f.parameters = par;
    std::int32_t table = 0, t = 0;
    // The lookup returns the field id and also sets the table number, which the key search and
    // both array reads need.
    const std::int32_t nam = LookUpFieldId("FUN.NAM", table);
    std::string key = PadBlank(name, 8);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, nam, key, position, record);
    // The pairs hold pointers to the members of f, so the loop writes straight into the caller's
    // object although the pairs themselves are copies.
    for (auto [field, out] : {std::pair{"FUN.FRQ", &f.frequencies}, std::pair{"FUN.AMP", &f.values}}) {
        const std::int32_t id = LookUpFieldId(field, t);
        std::int32_t n = 0;
        DEDYNE(table, record, id, n);
        // A negative length is raised to 0 before the cast, which would otherwise turn it into a
        // huge size. With n = 0 the vector becomes empty, which removes the points of an earlier
        // read into the same object.
        out->assign(static_cast<std::size_t>(std::max(0, n)), 0.0f);
        // Elements are numbered from 1, so 1 and n cover the whole array.
        if (n > 0) DEDYAR(JGET, table, record, id, 1, n, *out);
    }
    return true;
}

// Fills the create dialog from an empty exchange buffer, so nothing from an earlier case remains.
// Anything extra, such as "Coeff", has to be put after this call or it is cleared again.
void PutCreate(const std::string& name, const std::string& type, const std::vector<float>& frequencies,
               const std::vector<float>& values) {
    ui::AICLRB();
    int st = 0, stored = 0;
    ui::XSPTXT("Name", PadBlank(name, 8), st);
    ui::XSPTXT("Descr", PadBlank("quake", 72), st);
    ui::XSPALT("Type", PadBlank(type, 20), st);
    // Without frequencies both point keys stay undefined instead of being put with length 0. The
    // tests use this for constant damping and for the refused "NOPTS" functions.
    if (!frequencies.empty()) {
        ui::XSPRVC("Freq", frequencies, static_cast<int>(frequencies.size()), stored, st);
        ui::XSPRVC("Value", values, static_cast<int>(values.size()), stored, st);
    }
}

class EarthquakeFunctions : public testing::DefinitionsModel {};

// Creates one function of each type the two workers accept here and reads each back from FUN, so
// that the stored record is checked as well as the message.
TEST_F(EarthquakeFunctions, DampingFunctionsAndSpectraAreStoredWithSortedPoints) {
    // The points are deliberately out of order and the values differ, so a sort that moved the
    // frequencies alone would show: 0.5 has to keep 0.02, 1.0 keep 0.03 and 2.0 keep 0.05.
    PutCreate("FRQ", "Frequency Dependent", {2.0f, 0.5f, 1.0f}, {0.05f, 0.02f, 0.03f});
    Messages::Clear();
    ASSERT_EQ(Call(EFCEQD, "Cre+EqD+Acc"), 0);
    EXPECT_TRUE(Messages::Has("Earthquake DAMPING function FRQ is created.")) << Messages::Text();
    Function f;
    ASSERT_TRUE(ReadFunction("FRQ", f));
    EXPECT_EQ(f.type, "EQU-DMP-FRQ");
    // For a function with points the single parameter equals the number of points, 3 here and 2
    // for the spectra below. For the constant function it is the coefficient itself.
    EXPECT_EQ(f.parameters, (std::vector<float>{3.0f}));
    EXPECT_EQ(f.frequencies, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(f.values, (std::vector<float>{0.02f, 0.03f, 0.05f}));

    PutCreate("CON", "Constant", {}, {});
    int st = 0;
    // Put after PutCreate, which clears the buffer.
    ui::XSPREA("Coeff", 0.05f, st);
    ASSERT_EQ(Call(EFCEQD, "Cre+EqD+Acc"), 0);
    ASSERT_TRUE(ReadFunction("CON", f));
    EXPECT_EQ(f.type, "EQU-DMP-CON");
    EXPECT_EQ(f.parameters, (std::vector<float>{0.05f}));
    // f still held the three points of "FRQ" before this read, so an empty list also shows that
    // ReadFunction replaced them.
    EXPECT_TRUE(f.frequencies.empty());

    struct Spectrum {
        std::string type, stored;
    };
    for (const Spectrum& s : {Spectrum{"Acceleration", "EQU-SPC-ACC"}, Spectrum{"Displacement", "EQU-SPC-DIS"},
                              Spectrum{"Velocity", "EQU-SPC-VEL"}}) {
        SCOPED_TRACE(s.type);
        // Gives "SAcc", "SDis" and "SVel". The names have to differ because a name already in FUN
        // is refused.
        const std::string name = "S" + s.type.substr(0, 3);
        PutCreate(name, s.type, {3.0f, 1.0f}, {0.3f, 0.1f});
        Messages::Clear();
        ASSERT_EQ(Call(EFCEQS, "Cre+EqS+Acc"), 0);
        EXPECT_TRUE(Messages::Has("Earthquake spectrum function " + name + " is created.")) << Messages::Text();
        ASSERT_TRUE(ReadFunction(name, f));
        EXPECT_EQ(f.type, s.stored);
        EXPECT_EQ(f.parameters, (std::vector<float>{2.0f}));
        EXPECT_EQ(f.frequencies, (std::vector<float>{1.0f, 3.0f}));
        EXPECT_EQ(f.values, (std::vector<float>{0.1f, 0.3f}));
    }
}

TEST_F(EarthquakeFunctions, WithoutPointsOrWithAnUnknownTypeNothingIsStored) {
    // The names are taken before the refused creates and compared afterwards, so the test does not
    // depend on which functions the model starts with.
    const std::vector<std::string> before = testing::TableNames("FUN", 8);
    PutCreate("NOPTS", "Frequency Dependent", {}, {});
    Messages::Clear();
    EXPECT_EQ(Call(EFCEQD, "Cre+EqD+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No wave frequencies specified. The")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("earthquake damping function is not stored")) << Messages::Text();
    PutCreate("NOPTS", "Velocity", {}, {});
    Messages::Clear();
    EXPECT_EQ(Call(EFCEQS, "Cre+EqS+Acc"), 1);
    EXPECT_TRUE(Messages::Has("earthquake spectrum is not stored")) << Messages::Text();
    // This one has a point, so the refusal comes from the unknown type and not from missing
    // frequencies. Both workers read the same buffer, as neither call is preceded by a clear.
    PutCreate("ODD", "Sideways", {1.0f}, {1.0f});
    EXPECT_EQ(Call(EFCEQS, "Cre+EqS+Acc"), 1);
    EXPECT_EQ(Call(EFCEQD, "Cre+EqD+Acc"), 1);
    EXPECT_EQ(testing::TableNames("FUN", 8), before);

    // Defaults of the two dialogs.
    ui::AICLRB();
    // The buffer was just cleared, so the type read below can come from the worker alone.
    ASSERT_EQ(Call(EFCEQD, "Cre+EqD+Upd"), 0);
    std::string alternative(20, ' ');
    int st = 0;
    ui::XSGALT("Type", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Constant");
    // "Type" still holds "Constant" from the damping dialog; reading "Displacement" next shows
    // that the spectrum worker overwrites it.
    ASSERT_EQ(Call(EFCEQS, "Cre+EqS+Upd"), 0);
    ui::XSGALT("Type", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Displacement");
}

TEST_F(EarthquakeFunctions, ANameOfAnyFunctionIsRefusedHoweverManyThereAre) {
    // More functions than one list of names holds; the last in key order is found too.
    for (int i = 0; i < 1005; ++i) {
        // Room for the 8 characters of a function name and the terminator; "F%05d" fills 6 of
        // them, from F00000 to F01004.
        char name[9];
        std::snprintf(name, sizeof name, "F%05d", i);
        testing::AddFunction(name, "PDOHK");
    }
    // COS2 sorts ahead of the F names and F01004 ends them, so the two names tried lie at both
    // ends of the added functions. Its type is one that neither worker creates.
    testing::AddFunction("COS2", "WAV-SPR-COS");
    for (const std::string name : {"COS2", "F01004"}) {
        SCOPED_TRACE(name);
        // Both workers are tried on both names, since a name taken by a function of any type
        // blocks damping functions and spectra alike.
        for (Worker worker : {&EFCEQD, &EFCEQS}) {
            PutCreate(name, worker == &EFCEQD ? "Constant" : "Velocity", {1.0f}, {1.0f});
            Messages::Clear();
            // The name check can be called on its own, before the accept. The accept further down
            // is called without it and has to refuse the name by itself.
            EXPECT_EQ(Call(worker, worker == &EFCEQD ? "Cre+EqD+Nam+Acc" : "Cre+EqS+Nam+Acc"), 1);
            EXPECT_NE(Messages::Text().find("Function " + name), std::string::npos) << Messages::Text();
            EXPECT_NE(Messages::Text().find("already exists"), std::string::npos);
            Messages::Clear();
            EXPECT_EQ(Call(worker, worker == &EFCEQD ? "Cre+EqD+Acc" : "Cre+EqS+Acc"), 1);
            EXPECT_NE(Messages::Text().find("already exists"), std::string::npos);
        }
    }
    PutCreate("COS2", "Velocity", {1.0f}, {1.0f});
    Messages::Clear();
    // The status is ignored because the loop has already checked it for this name; what matters
    // here is that the message gives the type of the existing function.
    Call(EFCEQS, "Cre+EqS+Nam+Acc");
    EXPECT_NE(Messages::Text().find("as function type: WAV-SPR-COS"), std::string::npos) << Messages::Text();
    Function f;
    // Reading the record after all the refused creates shows that none of them replaced its type.
    ASSERT_TRUE(ReadFunction("COS2", f));
    EXPECT_EQ(f.type, "WAV-SPR-COS");
    // A free name passes.
    PutCreate("FREE", "Velocity", {1.0f}, {1.0f});
    EXPECT_EQ(Call(EFCEQS, "Cre+EqS+Nam+Acc"), 0);
}

// Turns the EQD record of a direction into one text, "damping spectrum scale", so a single
// comparison covers all three fields. std::to_string writes six decimals, hence "1.500000". A
// missing table and a missing record give texts of their own.
std::string Direction(const std::string& direction) {
    std::int32_t table = 0, nam = 0, dmp = 0, spc = 0, scl = 0;
    if (LookUpFields({{"EQD.NAM", &nam}, {"EQD.DMP", &dmp}, {"EQD.SPC", &spc}, {"EQD.SCL", &scl}}, table) != 0)
        return "no EQD";
    std::string key = PadBlank(direction, 8);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, nam, key, position, record);
    // JNOADR was set before the search, so finding it still there means the key has no record.
    if (record == JNOADR) return "none";
    std::string d(8, ' '), s(8, ' ');
    std::int32_t len = 8;
    DSCHR1(JGET, table, record, dmp, d, len);
    // Set back to 8 so that the second read does not depend on what the first left in len.
    len = 8;
    DSCHR1(JGET, table, record, spc, s, len);
    float scale = 0.0f;
    DSREA1(JGET, table, record, scl, scale);
    return std::string(support::TrimBlankRight(d)) + " " + std::string(support::TrimBlankRight(s)) + " " +
           std::to_string(scale);
}

// The key, "DmpNam" or "SpcNam", decides which assignment is prepared. The buffer is cleared
// first, so a scale has to be put afterwards; without one the assignment runs with "Scale"
// undefined.
void PutAssign(const std::string& direction, const std::string& key, const std::string& name) {
    ui::AICLRB();
    int st = 0;
    ui::XSPALT("GloDir", PadBlank(direction, 8), st);
    ui::XSPTXT(key, PadBlank(name, 8), st);
}

// Follows one EQD record through both assignments. The order matters: the spectrum creates the
// record of Z, the damping function is added to it, and X starts with damping alone.
TEST_F(EarthquakeFunctions, TheDirectionsKeepTheirDampingAndSpectrum) {
    testing::AddFunction("EQD1", "EQU-DMP-CON");
    testing::AddFunction("EQS1", "EQU-SPC-ACC");
    testing::AddFunction("COS2", "WAV-SPR-COS");
    ui::AICLRB();
    ASSERT_EQ(Call(EFAEQD, "Ass+EqD+Nam+Fil"), 0);
    // Each list holds the functions of its own kind: the damping list leaves out EQS1, the
    // spectrum list leaves out EQD1, and COS2 appears in neither.
    EXPECT_EQ(testing::PutTexts("DmpNam", 8), (std::vector<std::string>{"EQD1"}));
    ASSERT_EQ(Call(EFAEQS, "Ass+EqS+Nam+Fil"), 0);
    EXPECT_EQ(testing::PutTexts("SpcNam", 8), (std::vector<std::string>{"EQS1"}));

    // The scale of a direction without a record.
    PutAssign("Z", "SpcNam", "EQS1");
    ASSERT_EQ(Call(EFAEQS, "Ass+EqS+Nam+Upd"), 0);
    EXPECT_EQ(testing::PutReals("Scale"), (std::vector<float>{1.0f}));

    PutAssign("Z", "SpcNam", "EQS1");
    int st = 0;
    ui::XSPREA("Scale", 1.5f, st);
    Messages::Clear();
    ASSERT_EQ(Call(EFAEQS, "Ass+EqS+Acc"), 0);
    EXPECT_TRUE(Messages::Has("Earthquake spectrum function EQS1 has been assigned at direction Z"))
        << Messages::Text();
    // The spectrum came first, so the new record has "UNDEFINE" in the damping field until a
    // damping function is assigned.
    EXPECT_EQ(Direction("Z"), "UNDEFINE EQS1 1.500000");
    // No scale is given here. The text expected below therefore shows that the damping assignment
    // keeps both the spectrum and the scale of 1.5 already stored.
    PutAssign("Z", "DmpNam", "EQD1");
    Messages::Clear();
    ASSERT_EQ(Call(EFAEQD, "Ass+EqD+Acc"), 0);
    EXPECT_TRUE(Messages::Has("Earthquake DAMPING function EQD1 has been assigned at direction Z")) << Messages::Text();
    EXPECT_EQ(Direction("Z"), "EQD1 EQS1 1.500000");
    PutAssign("X", "DmpNam", "EQD1");
    ASSERT_EQ(Call(EFAEQD, "Ass+EqD+Acc"), 0);
    // A record created by the damping assignment has "UNDEFINE" as its spectrum and a scale of 1.
    EXPECT_EQ(Direction("X"), "EQD1 UNDEFINE 1.000000");
    PutAssign("Z", "SpcNam", "EQS1");
    ASSERT_EQ(Call(EFAEQS, "Ass+EqS+Nam+Upd"), 0);
    // The same update gave 1.0 before Z had a record; now it gives the stored 1.5.
    EXPECT_EQ(testing::PutReals("Scale"), (std::vector<float>{1.5f}));
    // Three accepts led to two records, so the second accept for Z reused the first one's record.
    EXPECT_EQ(testing::TableNames("EQD", 8), (std::vector<std::string>{"X", "Z"}));
}

TEST_F(EarthquakeFunctions, UnknownActionsAreRefused) {
    // Each routine is paired with its own name because the refusal quotes it; a text copied from a
    // neighbouring worker would fail.
    const std::vector<std::pair<Worker, std::string>> workers = {
        {&EFCEQD, "EFCEQD"}, {&EFCEQS, "EFCEQS"}, {&EFAEQD, "EFAEQD"}, {&EFAEQS, "EFAEQS"}};
    for (const auto& [worker, name] : workers) {
        SCOPED_TRACE(name);
        Messages::Clear();
        EXPECT_EQ(Call(worker, "Xxx+EqD+Pck"), 1);
        EXPECT_NE(Messages::Text().find("Callback to S/R " + name + " is illegal. Action code:"), std::string::npos)
            << Messages::Text();
    }
}

// Builds the same kind of model with the EQD table switched off. The options are supplied through
// an override because the base fixture does the building.
class EarthquakeWithoutTable : public testing::DefinitionsModel {
protected:
    testing::ModelOptions Options() const override {
        testing::ModelOptions o;
        o.withEqd = false;
        return o;
    }
};

TEST_F(EarthquakeWithoutTable, TheAssignmentsSayThatTheTableIsMissing) {
    for (Worker worker : {&EFAEQD, &EFAEQS}) {
        // This test adds no function named EQS1, yet the message expected is about the table, so
        // the missing table has to be reported even when the name is unknown too.
        PutAssign("Z", worker == &EFAEQD ? "DmpNam" : "SpcNam", "EQS1");
        int st = 0;
        ui::XSPREA("Scale", 1.5f, st);
        Messages::Clear();
        EXPECT_EQ(Call(worker, worker == &EFAEQD ? "Ass+EqD+Acc" : "Ass+EqS+Acc"), 1);
        EXPECT_TRUE(Messages::Has("Table EQD is not defined in this model database")) << Messages::Text();
    }
}

}  // namespace
}  // namespace kalbro::environment
