/*
 * Builds the models on which the response-statistics tests run and captures what the program
 * reports and prints. Creating or reopening a model first resets the process-wide state, then
 * opens the file and defines the tables of directory 1; data-set directories are added to that
 * open model. The storing helpers find tables and fields by name in the current directory, so the
 * right directory must be current before they are called. Captured lines and scripted page answers
 * live in function-local statics shared by all tests of the process.
 */
#include "rs_model_support.h"

#include <array>
#include <random>
#include <sstream>
#include <unistd.h>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/tables/superelement_table.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::testing {

using namespace kalbro::database;

// The list is created on the first call and lives as long as the process, so lines pile up across
// calls until FreshRun or the test clears them.
std::vector<std::string>& MessageLines() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
// Keeps only messages with code -1 and drops their first character: " ABC  " is stored as "ABC".
// The length test is needed because substr(1) throws on an empty text; texts of zero or one
// character become an empty line.
void Sink(int code, int /*kind*/, std::string_view text) {
    if (code != -1) return;
    MessageLines().emplace_back(support::TrimBlankRight(text.size() > 1 ? text.substr(1) : std::string_view{}));
}
}  // namespace

std::vector<std::string>& PrintedLines() {
    static std::vector<std::string> lines;
    return lines;
}
// Answers are used up from the front. Neither FreshRun nor UseScreen empties the list, so answers
// a test does not use remain for the next print.
std::vector<int>& PageAnswers() {
    static std::vector<int> answers;
    return answers;
}

namespace {
void PrintLine(std::string_view text) { PrintedLines().emplace_back(support::TrimBlankRight(text)); }
// With the script {1, 0} the first page end gives 1, the second 0, and every later one 1 again.
int PageEnd() {
    if (PageAnswers().empty()) return 1;
    const int answer = PageAnswers().front();
    PageAnswers().erase(PageAnswers().begin());
    return answer;
}
}  // namespace

// PTDDEV delivers the device number that PTADEV and PTSDEV need, so the device is defined before
// it is activated and sized. The lines are cleared last to drop anything printed during the
// set-up.
void UseScreen(std::int32_t lineLength, std::int32_t pageLength) {
    std::int32_t st = 0, device = 0;
    support::PSSETU();
    support::PTINIT(9, st);
    support::PTPRID("KALBRO", "KALBRO", "Spectral fatigue postprocessor", "4.1-02", "", "", "31-DEC-2026", 0, {}, st);
    support::PTDDEV("SCREEN", 6, 1, device, st);
    support::PTADEV("SCREEN", device, st);
    support::PTSDEV(device, pageLength, lineLength, st);
    PrintedLines().clear();
}

// Starts from the complete line-mode services and replaces three entries, so all other services
// keep their line-mode behaviour.
void InstallMessageSink() {
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &Sink;
    services.AIPRLN = &PrintLine;
    services.KxPrintView = &PageEnd;
    support::InstallSupportServices(services);
}

ScratchFolder::ScratchFolder() {
    // The generator is static, so each folder of a process draws a new number, and the process id
    // in the name keeps test programs running side by side apart.
    static std::mt19937_64 random{static_cast<std::uint64_t>(::getpid()) * 7919u + 11u};
    // The old working directory must be read before the change, since the destructor goes back to
    // it. Files opened by a relative name land in the new folder.
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("kalbro_rs_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Leaves the folder before removing it, so that the process does not stand in a deleted
    // directory. The overloads with an error code report a failure without throwing from the
    // destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

// The old unit and database state goes first, and the sink is in place before the message module
// starts. Lines from these steps are cleared, while anything DSINIT reports stays visible to the
// test.
void FreshRun() {
    support::UnitLayerReset();
    DatabaseReset();
    InstallMessageSink();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    MessageLines().clear();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
}

namespace {

// `withSup` leaves out only the RSDSUP definition; all other tables are defined either way. The
// settings directory is installed last, after the tables it belongs with.
void DescribeCommon(bool withSup = true) {
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    DADADM(st);
    DADCTB(st);
    if (withSup) RSDSUP(st);
    environment::EFSRIF(st);
    environment::EFSLST(st);
    RSDTAB(st);
    environment::EFSRES(st);
    environment::EFSFUN(st);
    environment::EFSDWD(st);
    environment::EFSFWD(st);
    environment::EFSSNC(st);
    environment::EFSWST(st);
    DSDIRU(kUnit, 1, 0, " ", st);
    DEDCID(st);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
}

}  // namespace

// The sizes given here apply to a new file and directory. The unit is made the model's unit before
// the tables are defined on it.
void CreateCommonDirectory(const std::string& file, bool withSup) {
    FreshRun();
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(kUnit, JNEW, file, mxdir, st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 480, msdir = 16777216;
    DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kUnit);
    DescribeCommon(withSup);
}

void CloseModel() {
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
}

// FreshRun drops everything held in memory, so what a test reads afterwards comes from the file.
// The sizes go in as 0 because file and directory already exist.
void ReopenCommonDirectory(const std::string& file) {
    FreshRun();
    std::int32_t mxdir = 0, st = 0;
    DSDBFO(kUnit, JOLD, file, mxdir, st);
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kUnit);
    DescribeCommon();
}

// Needs a model already open on kUnit. It defines a smaller set of tables than the common
// directory has, and the closing SETDIR makes the new directory current.
void CreateDataSetDirectory(std::int32_t directory) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 2097152, st = 0;
    DSDIRO(kUnit, directory, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DEDIDT(st);
    DEDYDT(st);
    RSDTAB(st);
    environment::EFSFUN(st);
    DSDIRU(kUnit, directory, 0, " ", st);
    DEDCID(st);
    SETDIR(directory, st);
}

// Returns JNOADR when the table has no NAM field or no record can be added. Existing names are not
// looked up, so adding the same name twice appends two records.
std::int32_t AddNamed(const std::string& table, const std::string& name, const std::string& type) {
    std::int32_t t = 0, nam = 0, kind = 0, st = 0;
    DSIDNM(table + ".NAM", t, nam, kind, st);
    if (st != 0) return JNOADR;
    std::int32_t record = 0;
    // SPP takes its records from DSRECN, all other tables from DEDYRN.
    if (table == "SPP") {
        DSRECN(t, record, st);
    } else {
        DEDYRN(t, record, st);
    }
    if (st != 0) return JNOADR;
    std::string n = name;
    // resize pads a short name with blanks and cuts a long one to the eight characters of the key.
    n.resize(8, ' ');
    std::int32_t len = 8;
    DSCHR1(JPUT, t, record, nam, n, len);
    std::int32_t typ = 0, t2 = 0;
    DSIDNM(table + ".TYP", t2, typ, kind, st);
    // For a table without a TYP field the type is skipped and the record still counts as added.
    if (st == 0 && !type.empty()) {
        std::string ty = type;
        ty.resize(16, ' ');
        len = 16;
        DSCHR1(JPUT, t, record, typ, ty, len);
    }
    return record;
}

void PutDynamicReals(const std::string& field, std::int32_t record, const std::vector<float>& values) {
    std::int32_t t = 0, f = 0, kind = 0, st = 0;
    DSIDNM(field, t, f, kind, st);
    // DEDYAR is handed a modifiable copy and a length variable, so the caller's constant vector is
    // left alone.
    std::vector<float> v = values;
    std::int32_t n = static_cast<std::int32_t>(v.size());
    DEDYAR(5, t, record, f, 1, n, v);
}

// Stores in two levels: a control record in 2TC under the name, and one data record in 2TD whose
// address the control record keeps in TFD. The four vectors run in parallel, one element per
// frequency pair.
void StoreSecondOrder(const std::string& name, const std::vector<float>& f1, const std::vector<float>& f2,
                      const std::vector<float>& re, const std::vector<float>& im) {
    TransferControl c;
    c.type = "MOTION-DIF";
    c.text = {"Second order heave", "Angular Frequency (rad/s)", "Amplitude"};
    c.complex = 1;
    std::int32_t st = 0;
    RS2TCC("PUT", name, c, st);
    std::int32_t t = 0, nam = 0, pos = 0, record = JNOADR;
    LookUpField("2TC.NAM", t, nam);
    // RS2TCC returns no address, so the new control record is looked up again by its padded name.
    DSKEYC(t, nam, support::PadBlank(name, 8), pos, record);
    std::int32_t entry = JNOADR;
    DEDYRN(LookUpTable("2TD"), entry, st);
    PutDynamicReals("2TC.DI1", record, {0.0F});
    PutDynamicReals("2TC.DI2", record, {0.0F});
    PutDynamicReals("2TC.FWS", record, {0.0F});
    std::int32_t table = 0, tfd = 0;
    LookUpField("2TC.TFD", table, tfd);
    std::vector<std::int32_t> addresses = {entry};
    std::int32_t n = 1;
    DEDYIA(JPUT, t, record, tfd, 1, n, addresses);
    PutDynamicReals("2TD.FR1", entry, f1);
    PutDynamicReals("2TD.FR2", entry, f2);
    PutDynamicReals("2TD.REA", entry, re);
    PutDynamicReals("2TD.IMA", entry, im);
}

// Entry i belongs to direction i, so both lists must have the same length and order; this is not
// checked. Each entry gets its own LTD record.
void StoreLongTerm(const std::string& name, const std::string& type, const std::vector<float>& directions,
                   const std::vector<LongTermEntry>& entries) {
    LongTermControl c;
    c.type = type;
    c.text = {"Long term " + name, "", ""};
    std::int32_t st = 0;
    RSLTCC("PUT", name, c, st);
    std::int32_t t = 0, nam = 0, pos = 0, record = JNOADR;
    LookUpField("LTC.NAM", t, nam);
    DSKEYC(t, nam, support::PadBlank(name, 8), pos, record);
    std::vector<float> radians;
    // Directions are stored in radians: 90 degrees becomes about 1.5708.
    for (const float d : directions) radians.push_back(d * 0.017453292F);
    PutDynamicReals("LTC.DIR", record, radians);
    PutDynamicReals("LTC.FWS", record, std::vector<float>(directions.size(), 0.0F));
    std::vector<std::int32_t> addresses;
    for (const LongTermEntry& e : entries) {
        std::int32_t data = JNOADR;
        DEDYRN(LookUpTable("LTD"), data, st);
        addresses.push_back(data);
        PutDynamicReals("LTD.QJF", data, e.levels);
        PutDynamicReals("LTD.XDM", data, e.values);
        PutDynamicReals("LTD.PAR", data, e.parameters);
    }
    std::int32_t table = 0, ltd = 0;
    LookUpField("LTC.LTD", table, ltd);
    std::int32_t n = static_cast<std::int32_t>(addresses.size());
    // Links the data records to the control record in one write, in the order of the entries.
    // Until then nothing in the control record points to them.
    DEDYIA(JPUT, t, record, ltd, 1, n, addresses);
}

// Reads the names from the text of a section dump: a line counts only if it begins with an integer
// followed by a word, so headings drop out. A word with a period, such as "TRC.NAM", is left out.
std::vector<std::string> TableNames() {
    std::vector<std::string> lines, names;
    DumpSections(3, lines);
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int id = 0;
        std::string name;
        // Key-index tables carry the name of their key field.
        if (in >> id >> name && name.find('.') == std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace kalbro::response_statistics::testing
