/*
 * Sets up the process-wide database kernel, unit layer and message module for a test and builds a
 * model file on top of them. A new model goes from FreshProgram through the opening of file and
 * directory 1, the table descriptions and the end of the definition phase to the settings and the
 * library installers. CloseModel has to come before ReopenModel if the contents are to survive,
 * because reopening starts by dropping the kernel state. Issued message lines collect in one
 * static store that the Messages functions read, and DefinitionLines turns dumps of the current
 * directory into comparable text.
 */
#include "environment_test_support.h"

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <unistd.h>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "environment/model_directory.h"
#include "environment/scatter_diagrams.h"
#include "environment/sn_library.h"
#include "environment/table_schemas.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::environment::testing {

using namespace kalbro::database;

namespace {
// One list for the whole process: lines of an earlier test stay in it until Messages::Clear or
// FreshProgram empties it.
std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
}

// Keeps the calls with code -1, which carry a line of text. The first character is dropped and
// trailing blanks and NULs are cut, so "*AB  " is stored as "AB". The size test also keeps
// substr(1) from throwing on an empty text.
void Sink(int code, int /*kind*/, std::string_view text) {
    if (code != -1) return;
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    // A blank line is stored too, as an empty string, so positions in Lines() count blank lines.
    Store().push_back(line);
}
// Unlike Sink it does not look at the code, so calls with other codes print a line as well.
void StderrSink(int /*code*/, int /*kind*/, std::string_view text) {
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

// Takes the place of Sink, so nothing more reaches the store. FreshProgram installs Sink again;
// call this after CreateModel or ReopenModel, not before.
void Messages::ToStderr() {
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &StderrSink;
    support::InstallSupportServices(services);
}

void Messages::Install() {
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &Sink;
    support::InstallSupportServices(services);
}
void Messages::Clear() { Store().clear(); }
// Refers to the live store: later messages add to it and Clear empties it. Copy it to compare
// before and after.
const std::vector<std::string>& Messages::Lines() { return Store(); }
std::string Messages::Text() {
    std::string all;
    for (const std::string& l : Store()) all += l + "\n";
    return all;
}
// Compares whole lines, not parts of them; leading blanks after the dropped first character count.
bool Messages::Has(const std::string& line) {
    for (const std::string& l : Store()) {
        if (l == line) return true;
    }
    return false;
}

TempDir::TempDir() {
    // Static, so that several directories of one process draw different numbers; the process id in
    // the name keeps test processes running side by side apart.
    static std::mt19937_64 random{static_cast<std::uint64_t>(::getpid()) * 104729u + 3u};
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("kalbro_env_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Leaves the directory before removing it. The error_code overloads keep a file system failure
    // from throwing out of the destructor. Nested objects must end in reverse order, since each
    // returns to the directory it found.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void InstallTestModelDirectoryServices() {
    ModelDirectoryServices services;
    services.SuperelementChanged = [] {};
    InstallModelDirectoryServices(services);
}

void FreshProgram() {
    InstallTestModelDirectoryServices();
    support::UnitLayerReset();
    DatabaseReset();
    Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    // Comes after the message set-up and before DSINIT, so what the start of the database kernel
    // reports can still be seen by the test.
    Messages::Clear();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
}

namespace {

// SN2: the fields of SNC under the table name SN2 (no schema of the program defines it; some
// models hold it).
void DescribeSecondSnTable() {
    // Replaces the first three characters: "SNC.SLK" becomes "SN2.SLK". The strings are static so
    // that a field schema that merely refers to its name stays valid after the return.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const FieldSchema& f : FindTableSchema("SNC")->fields) n.push_back("SN2" + std::string(f.name.substr(3)));
        return n;
    }();
    // Works on a copy; the schema of SNC itself must keep its names.
    std::vector<FieldSchema> fields(FindTableSchema("SNC")->fields.begin(), FindTableSchema("SNC")->fields.end());
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].name = names[i];
    std::int32_t st = 0;
    DefineTable("SN2", "Second S-N curve table", fields, st);
}

void DescribeCommonTables(bool withSlk, bool withEqd = true) {
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    DADADM(st);
    DADCTB(st);
    // SUP as the response-statistics tables define it.
    DefineTable("SUP", kSuperelementTableText, SuperelementFields(), st);
    EFSRIF(st);
    EFSLST(st);
    EFSRES(st);
    EFSFUN(st);
    EFSDWD(st);
    EFSFWD(st);
    if (withSlk) {
        EFSSNC(st);
    } else {
        const TableSchema* snc = FindTableSchema("SNC");
        // Leaves out the last field, which gives a table without SNC.SLK only as long as SLK
        // stands last in the schema.
        DefineTable(snc->name, snc->text, snc->fields.first(snc->fields.size() - 1), st);
    }
    EFSWST(st);
    if (withEqd) EFSEQD(st);
}

// Tables of the directory must be described before this call, which closes its definition phase
// and then fills the dictionary.
void EndDefinitions(std::int32_t directory) {
    std::int32_t st = 0;
    DSDIRU(kModelUnit, directory, 0, " ", st);
    DEDCID(st);
}

}  // namespace

void DefineCommonDirectory(const std::string& file, bool withSlk, std::int32_t msdirWords, bool withSn2, bool withEqd,
                           void (*moreTables)(std::int32_t&)) {
    FreshProgram();
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(kModelUnit, JNEW, file, mxdir, st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 480, msdir = msdirWords;
    DSDIRO(kModelUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kModelUnit);
    DescribeCommonTables(withSlk, withEqd);
    if (withSn2) DescribeSecondSnTable();
    if (moreTables != nullptr) {
        // The callback gets a status word that starts at 0, whatever the calls before it left in
        // st.
        std::int32_t more = 0;
        moreTables(more);
    }
    EndDefinitions(1);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
    DADETC("FIL RIF EXT ", " ", " ", st);
    DADETC("LOADSET", " ", " ", st);
    DADETC("SUPERELEMENT", " ", " ", st);
}

std::int32_t InstallLibrary() {
    std::int32_t status = 0;
    EFDFLT(status);
    EFSNCC(status);
    EFSNCL(status);
    EFSNCN(status);
    EFSNCR(status);
    // Saved because EFWSSD gets the same word and may change it. If the S-N installers leave 3 and
    // EFWSSD sets 0, the result is still 3; if EFWSSD leaves 5, it is 5.
    const std::int32_t sn = status;
    EFWSSD(status);
    return status != 0 ? status : sn;
}

// Without installLibrary the result is 0, so a 0 speaks for the installers and not for the table
// definitions.
std::int32_t CreateModel(const std::string& file, const ModelOptions& options) {
    DefineCommonDirectory(file, options.withSlk, 16777216, options.withSn2, options.withEqd, options.moreTables);
    return options.installLibrary ? InstallLibrary() : 0;
}

void CloseModel() {
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
}

// Pass the withSlk the file was made with. EQD is described here whatever the file was made with,
// while SN2 and the tables of moreTables are not.
void ReopenModel(const std::string& file, bool withSlk) {
    FreshProgram();
    std::int32_t mxdir = 0, st = 0;
    DSDBFO(kModelUnit, JOLD, file, mxdir, st);
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kModelUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kModelUnit);
    DescribeCommonTables(withSlk);
    EndDefinitions(1);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
}

// Needs a model open on kModelUnit. The new directory is current while its tables are described,
// hence the SETDIR at the end.
void CreateSuperelementDirectory(std::int32_t directory) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 4194304, st = 0;
    DSDIRO(kModelUnit, directory, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DEDIDT(st);
    DEDYDT(st);
    EFSMAT(st);
    EFSJNT(st);
    EFSPOS(st);
    EndDefinitions(directory);
    SETDIR(1, st);
}

namespace {
// Values up to 100 stay numbers even if a constant happens to have the same value; above that the
// first constant that matches gives the name.
std::string KindName(std::int32_t kind) {
    for (const JConstant& j : JConstantTable()) {
        if (j.value == kind && kind > 100) return std::string(j.name);
    }
    return std::to_string(kind);
}
}  // namespace

std::vector<std::string> DefinitionLines(const std::vector<std::string>& tables) {
    std::vector<std::string> tableLines, fieldLines, names;
    DumpSections(3, tableLines);
    DumpSections(4, fieldLines);
    DumpSections(8, names);
    std::map<std::string, std::string> tableText, fieldText;
    // Serves to tell which tables exist; the ids are not printed, so the result does not depend on
    // them.
    std::map<std::string, int> tableId;
    for (const std::string& line : names) {
        // The names are cut from fixed columns: 16 characters after the 8 of the label, with the
        // padding trimmed. The text runs to the end of the line.
        const auto at = line.find("NMTAB = ");
        const auto af = line.find("NMFLD = ");
        if (at != std::string::npos) {
            tableText[std::string(support::TrimBlankRight(line.substr(at + 8, 16)))] =
                std::string(support::TrimBlankRight(line.substr(line.find("TXTAB = ") + 8)));
        } else if (af != std::string::npos) {
            fieldText[std::string(support::TrimBlankRight(line.substr(af + 8, 16)))] =
                std::string(support::TrimBlankRight(line.substr(line.find("TXFLD = ") + 8)));
        }
    }
    for (const std::string& line : tableLines) {
        std::istringstream in(line);
        int id = 0;
        std::string name;
        // Headings and other lines that do not start with a number fail the read and are passed
        // over.
        if (in >> id >> name) tableId[name] = id;
    }
    std::vector<std::string> out;
    // Output follows the order of the request, and within a table the order of the field dump.
    for (const std::string& table : tables) {
        if (!tableId.count(table)) continue;
        out.push_back("TABLE " + table + " " + tableText[table]);
        for (const std::string& line : fieldLines) {
            std::istringstream in(line);
            int id = 0;
            std::string name;
            std::array<std::int32_t, 9> w{};
            if (!(in >> id >> name)) continue;
            bool ok = true;
            // Lines with fewer than nine numbers after the name are skipped. The dot belongs to
            // the prefix compared next, so a request for "SN" does not take "SNC.SLK": "SNC" is
            // not "SN.".
            for (auto& v : w) ok = ok && static_cast<bool>(in >> v);
            if (!ok || name.substr(0, table.size() + 1) != table + ".") continue;
            // Words: KDFLD IOFLD IPFLD INFLD IDTBF LAFLD LSFLD IKTAB LBLCK.
            const std::int32_t dynamic = DynamicKind(id);
            if (dynamic > 0) {
                out.push_back(name + " " + KindName(dynamic) + " " + fieldText[name]);
            } else {
                // A key field defined with IKTAB 0 holds the key index the database gave it.
                const std::string iktab = IsKeyKind(w[0]) && w[7] > 0 ? "own" : std::to_string(w[7]);
                // With w[7] = 12 a key field shows "own" and any other field "12", so a key index
                // number assigned by the database does not make two equal definitions differ.
                out.push_back(name + " " + KindName(w[0]) + " " + std::to_string(w[5]) + " " + std::to_string(w[6]) +
                              " " + iktab + " " + std::to_string(w[8]) + " " + fieldText[name]);
            }
        }
    }
    return out;
}

}  // namespace kalbro::environment::testing
