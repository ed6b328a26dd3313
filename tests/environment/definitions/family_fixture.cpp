/*
 * Builds a small model with run, section and check-result tables in directory 3 and replaces the
 * frame family's services with fakes. SetUp creates the tables, makes the directory current and
 * installs the fakes; the record writers and counters then look their tables up by name, so they
 * depend on that having happened. The fakes are plain functions that share one FamilyFakes object,
 * through which a test sets their answers and reads what they were called with. TearDown takes the
 * fakes out again before the base model is closed down.
 */
#include "family_fixture.h"

#include <algorithm>
#include <array>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/commands/run_check_parameters.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "environment/table_schemas.h"
#include "support/text_handling.h"

namespace kalbro::environment::testing {

using namespace kalbro::database;

namespace {

constexpr FieldSchema kSec[] = {
    {"SEC.NAM", JCKEY, JNONE, 8, "Section name"},
    {"SEC.VIS", JIVAR, JNONE, JNONE, "Deleted mark"},
};
// The text lengths here, 8 and 16, are repeated in AddRun's PutText calls and in FakeGCRUNT's read
// buffer; change them together.
constexpr FieldSchema kRun[] = {
    {"RUN.NAM", JCKEY, JNONE, 8, "Run name"},           {"RUN.TYP", JCVAF, JNONE, 16, "Type of check"},
    {"RUN.CHK", JCVAF, JNONE, 8, "Fatigue check case"}, {"RUN.MEM", JIARD, JNONE, JNONE, "Members"},
    {"RUN.LCS", JIARD, JNONE, JNONE, "Load cases"},     {"RUN.RES", JIARD, JNONE, JNONE, "Check records"},
};
constexpr FieldSchema kChk[] = {
    {"CHK.NAM", JCKEY, JNONE, 8, "Member name"},
    {"CHK.VAL", JIARD, JNONE, JNONE, "Values"},
};
constexpr FieldSchema kPch[] = {{"PCH.NAM", JCKEY, JNONE, 8, "Joint name"}};
constexpr FieldSchema kCtb[] = {{"CTB.NAM", JCKEY, JNONE, 8, "Run name"}};

// Gives the field as the result and its table through the reference, so repeated calls for fields
// of one table simply set the same table again. An unknown name fails the check but does not stop
// the caller.
std::int32_t Field(const std::string& name, std::int32_t& table) {
    std::int32_t field = 0, kind = 0, st = -1;
    DSIDNM(name, table, field, kind, st);
    EXPECT_EQ(st, 0) << name;
    return field;
}

// Works on local copies because DSCHR1 serves both directions: with JGET, as in FakeGCRUNT, it
// fills the same arguments.
void PutText(std::int32_t table, std::int32_t record, std::int32_t field, const std::string& text, std::size_t length) {
    std::string padded = support::PadBlank(text, length);
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JPUT, table, record, field, padded, len);
}

void PutIntegers(std::int32_t table, std::int32_t record, std::int32_t field, std::vector<std::int32_t> values) {
    // An empty list writes nothing, so a run added with 0 members has no RUN.MEM values stored at
    // all.
    if (values.empty()) return;
    std::int32_t n = static_cast<std::int32_t>(values.size());
    DEDYIA(JPUT, table, record, field, 1, n, values);
}

// Run names are keyed with leading blanks: "R1" becomes six blanks and "R1". AddRun and FakeGCRUNT
// both go through here, as a key padded differently would not be found.
std::string RightJustified(const std::string& name) { return support::RightJustified(name, 8); }

// The run lookup of the tests: the RUN record of the current directory.
void FakeGCRUNT(std::string_view, std::string& name, std::string&, std::string&, std::string& type, std::string&,
                float&, std::int32_t& address) {
    // Set first, so that a missing RUN table and an unknown name both end with JNOADR, which
    // callers can test for.
    address = JNOADR;
    std::int32_t run = 0, nam = 0, typ = 0, kind = 0, st = 0;
    DSIDNM("RUN.NAM", run, nam, kind, st);
    if (st != 0) return;
    DSIDNM("RUN.TYP", run, typ, kind, st);
    std::int32_t position = 0;
    DSKEYC(run, nam, RightJustified(name), position, address);
    if (address == JNOADR) return;
    std::array<char, 16> text{};
    text.fill(' ');
    std::int32_t length = 16;
    DSCHR1(JGET, run, address, typ, text, length);
    // Never narrower than the caller's own text: a 16-character caller gets 16 characters, a
    // 40-character one gets 40.
    type = support::PadBlank(std::string_view(text.data(), text.size()), std::max<std::size_t>(16, type.size()));
}

void FakeKBPOSD(std::int32_t& status) {
    ++Fakes().positionsCalls;
    status = 0;
}

void FakeDWPKAT(std::int32_t, std::int32_t, std::int32_t, std::int32_t& count, std::int32_t& identity) {
    count = Fakes().pickCount;
    identity = Fakes().pickIdentity;
}

void FakeGNMNAM(std::int32_t record, char, std::span<char> name) {
    // Blanked first, so any record other than the picked one yields a blank name rather than
    // leftovers in the caller's buffer.
    std::fill(name.begin(), name.end(), ' ');
    if (record == Fakes().pickIdentity) support::PadBlankInto(name, Fakes().memberName);
}

void FakeDWLALG(std::int32_t value) { Fakes().alignments.push_back(value); }

}  // namespace

FamilyFakes& Fakes() {
    // One object for the whole test program, created on first use. Its contents outlast a test,
    // which is why SetUp assigns a fresh one.
    static FamilyFakes fakes;
    return fakes;
}

void FamilyModel::SetUp() {
    DefinitionsModel::SetUp();
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 4194304, st = 0;
    DSDIRO(kModelUnit, 3, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    DEDIDT(st);
    DEDYDT(st);
    DefineTable("SEC", "Sections", kSec, st);
    DefineTable("RUN", "Runs", kRun, st);
    DefineTable("CHK", "Check results", kChk, st);
    DefineTable("PCH", "Punching check results", kPch, st);
    DefineTable("CTB", "Check-table directory", kCtb, st);
    DSDIRU(kModelUnit, 3, 0, " ", st);
    DEDCID(st);
    // The writers and counters resolve table names in the current directory, so this must precede
    // any use of them.
    MakeCurrent(3);
    Fakes() = FamilyFakes{};
    FrameFamilyServices services;
    services.GCRUNT = &FakeGCRUNT;
    services.KBPOSD = &FakeKBPOSD;
    services.DWPKAT = &FakeDWPKAT;
    services.GNMNAM = &FakeGNMNAM;
    services.DWLALG = &FakeDWLALG;
    InstallFrameFamilyServices(services);
    // Reset here and again in TearDown, so that settings left by one test do not reach the next,
    // whichever fixture that uses.
    ResetRunCheckParameterState();
    ResetTimeHistorySwitch();
    // Last, so that a test sees only messages raised by its own commands and none from the set-up.
    Messages::Clear();
}

void FamilyModel::TearDown() {
    // An empty service set removes the pointers to the fakes, so later tests cannot reach them by
    // accident.
    InstallFrameFamilyServices(FrameFamilyServices{});
    ResetRunCheckParameterState();
    ResetTimeHistorySwitch();
    DefinitionsModel::TearDown();
}

int FamilyModel::Call(void (*command)(std::span<char>, int&), const std::string& text) {
    std::string action = Action(text);
    // A starting value that shows up in the result if the command returns without setting a
    // status.
    int status = 9;
    command(action, status);
    return status;
}

std::int32_t AddRun(const std::string& name, const std::string& type, const std::string& check, std::int32_t members,
                    std::int32_t loadCases, const std::vector<std::int32_t>& results) {
    std::int32_t run = 0;
    const std::int32_t nam = Field("RUN.NAM", run), typ = Field("RUN.TYP", run), chk = Field("RUN.CHK", run);
    const std::int32_t mem = Field("RUN.MEM", run), lcs = Field("RUN.LCS", run), res = Field("RUN.RES", run);
    std::int32_t record = JNOADR, st = 0;
    DEDYRN(run, record, st);
    EXPECT_EQ(st, 0);
    PutText(run, record, nam, RightJustified(name), 8);
    PutText(run, record, typ, type, 16);
    PutText(run, record, chk, check, 8);
    // Members and load cases are numbered from 1: a count of 3 stores 1, 2, 3. The counts must not
    // be negative, as they are converted to unsigned sizes. The results are stored as given.
    std::vector<std::int32_t> m(static_cast<std::size_t>(members)), l(static_cast<std::size_t>(loadCases));
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::int32_t>(i + 1);
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = static_cast<std::int32_t>(i + 1);
    PutIntegers(run, record, mem, m);
    PutIntegers(run, record, lcs, l);
    PutIntegers(run, record, res, results);
    return record;
}

std::int32_t AddCheckRecord(const std::string& table, const std::string& name) {
    std::int32_t t = 0;
    const std::int32_t nam = Field(table + ".NAM", t);
    std::int32_t record = JNOADR, st = 0;
    // CHK has an integer array field, like RUN, and gets its record from DEDYRN; the tables with
    // only fixed fields use DSRECN. CHK.VAL itself is left unwritten.
    if (table == "CHK")
        DEDYRN(t, record, st);
    else
        DSRECN(t, record, st);
    EXPECT_EQ(st, 0) << table;
    // Padded after the name, unlike the run keys, which have their blanks in front.
    PutText(t, record, nam, name, 8);
    return record;
}

void AddSection(const std::string& name, std::int32_t vis) {
    std::int32_t sec = 0;
    const std::int32_t nam = Field("SEC.NAM", sec), v = Field("SEC.VIS", sec);
    std::int32_t record = JNOADR, st = 0;
    DSRECN(sec, record, st);
    ASSERT_EQ(st, 0);
    PutText(sec, record, nam, name, 8);
    DSINT1(JPUT, sec, record, v, vis);
}

std::int32_t RecordCount(const std::string& table) {
    std::int32_t t = LookUpTable(table), n = 0;
    // -1 tells a table that does not exist from an existing one with 0 records.
    if (t <= 0) return -1;
    DSNREC(t, n);
    return n;
}

bool Live(const std::string& table, std::int32_t record) { return DSRECQ(record, LookUpTable(table)); }

std::string TextSetting(const std::string& key) {
    // The marker keeps a setting that was never defined apart from one stored as blanks, which
    // comes back as an empty string.
    if (!DAEXIS("TC", key)) return "<undefined>";
    std::string text(80, ' ');
    DAGETC(key, text);
    return std::string(support::TrimBlankRight(text));
}

float RealSetting(const std::string& key) {
    // Returned unchanged when the key is missing, so -999 should not be used as a real value in a
    // test; IntegerSetting follows the same rule.
    float value = -999.0f;
    if (DAEXIS("RC", key)) DAGERC(key, value);
    return value;
}

std::int32_t IntegerSetting(const std::string& key) {
    std::int32_t value = -999;
    if (DAEXIS("IC", key)) DAGEIC(key, value);
    return value;
}

std::vector<float> ArraySetting(const std::string& key) {
    // Reads at most 100 values and then cuts the vector to the count reported. A missing key and a
    // count of 0 both give an empty vector.
    std::vector<float> values(100, 0.0f);
    std::int32_t count = 0, st = 0;
    if (!DAEXIS("RA", key)) return {};
    DAGERA(key, 100, 1, count, values, st);
    values.resize(static_cast<std::size_t>(std::max(0, count)));
    return values;
}

}  // namespace kalbro::environment::testing
