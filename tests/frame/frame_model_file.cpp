/*
 * Makes the frame model for whole-program tests in stages: write the results file, create an empty
 * model, allow beams in it, transfer the file and add sections. Each stage works on files left by
 * those before it, and PrepareFrameModel stops at the first that fails. The results file is
 * written in a forked child, so that the toolkit's state and the change of directory stay out of
 * the test process. Between and after the program runs the model is opened directly through
 * ModelReader and closed again.
 */
#include "frame_model_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {

namespace {

// Returns 0 for a complete file, -1 if it cannot be opened, else the first negative status of a
// step or the status of closing. Files are closed and the chunk table is reset at the start
// because a forked child begins with a copy of its parent's state.
int Write(const std::string& stem) {
    using namespace kalbro::interface_file;
    int closed = 0;
    CLOS73(0, closed);
    chunk_table_reset();
    std::string status = "NEW";
    OPEN73(1, "", stem, ".VQN", status);
    if (status == "ERROR") return -1;
    int result = 0;
    // After the first failure put and declare do nothing, so result keeps the status of the step
    // that failed. Word 0 is replaced by the record length, which is why the calls pass 0 there.
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (result < 0) return;
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) result = st;
    };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        if (result < 0) return;
        int st = 0;
        PTAB73(name, dims, code, st);
        if (st < 0) result = st;
    };
    put("IDENT", {0, 1, 1, 3});
    put("HIERARCH", {0, 1, 0, 0, 1, 0, 0, 0});
    put("UNITS", {0, 1, 1.0F, 1.0F, 1.0F, 1.0F});
    put("MISOSEL", {0, 1, 2.1e11F, 0.3F, 7850.0F, 0.0F, 1.2e-5F});
    const std::array<std::array<float, 3>, 8> xyz = {
        {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}, {8, 0, 4}, {8, 0, 0}, {0, 4, 0}, {4, 4, 0}}};
    declare("GNODE", {8}, 31);
    declare("GCOORD", {8}, 21);
    for (int n = 1; n <= 8; ++n) put("GNODE", {0, static_cast<float>(n), static_cast<float>(n), 6});
    for (int n = 1; n <= 8; ++n) {
        const auto& p = xyz[static_cast<std::size_t>(n - 1)];
        put("GCOORD", {0, static_cast<float>(n), p[0], p[1], p[2]});
    }
    // beams[e - 1] holds the two nodes of element e, so element 4 is {3, 5}. The shell follows as
    // element 7, which makes seven places in the two element tables.
    const std::array<std::array<int, 2>, 6> beams = {{{1, 2}, {2, 3}, {3, 4}, {3, 5}, {5, 6}, {1, 3}}};
    declare("GELMNT1", {7}, 31);
    declare("GELREF1", {7}, 21);
    for (int e = 1; e <= 6; ++e) {
        const auto& b = beams[static_cast<std::size_t>(e - 1)];
        put("GELMNT1", {0, static_cast<float>(e), static_cast<float>(e), 15, 0, static_cast<float>(b[0]),
                        static_cast<float>(b[1])});
    }
    put("GELMNT1", {0, 7, 7, 24, 0, 1, 4, 8, 7});
    // Only the shell has 1 in the tenth word, the number of the GELTH record. The six beams have 0
    // there and get their sections later, from GiveSections.
    for (int e = 1; e <= 7; ++e)
        put("GELREF1", {0, static_cast<float>(e), 1, 0, 0, 0, 0, 0, 0, e == 7 ? 1.0F : 0.0F, 0, 0, 0});
    put("GELTH", {0, 1, 0.02F});
    declare("RDRESREF", {1}, 1);
    put("RDRESREF", {0, 1, 0, 1, 0, 0, 1, 11, 1, 1});
    int ps = 0;
    // Skipped after an error, whereas the file is closed in either case.
    if (result >= 0) PSEL73(1, ps);
    if (ps < 0) result = ps;
    int cs = 0;
    CLOS73(0, cs);
    chunk_table_reset();
    return result < 0 ? result : cs;
}

using namespace kalbro::database;
using application::program_test::ModelReader;
using application::program_test::RunCommands;

constexpr std::array<environment::FieldSchema, 5> kSection = {{
    {"SEC.NAM", JCKEY, JNONE, 8, "Section name (JCKEY)"},
    {"SEC.TYP", JCVAF, JNONE, 8, "Section type (JCVAF)"},
    {"SEC.GEO", JRARV, JNONE, JNONE, "Section geometry (JRARV)"},
    {"SEC.PRO", JRARV, JNONE, JNONE, "Section properties (JRARV)"},
    {"SEC.VIS", JIVAR, JNONE, JNONE, "Section visibility (JIVAR)"},
}};

// All 200 entries are read, one is changed and all are written back, so the types already in the
// setting stay. Type 15 goes into the fifteenth place, index 14. The model must not be open in a
// program session meanwhile.
bool AllowBeams(const std::string& file) {
    ModelReader model;
    if (model.OpenInPlace(file) != 0) return false;
    std::array<std::int32_t, 200> types{};
    std::int32_t count = 0, st = 0;
    DAGEIA("KALBRO ELEMENTS", 200, 1, count, types, st);
    if (st != 0) return false;
    types[14] = 15;
    DACHIA("KALBRO ELEMENTS", 200, types, 1, st);
    return st == 0 && model.Close() == 0;
}

// table is passed by value and filled by LookUpFields, so the caller's variable stays as it was.
// The result is false when a field is not found or no record was made.
bool AddSection(std::int32_t table, const std::string& name, const std::string& type, std::vector<float> geometry,
                std::int32_t visibility = 0) {
    std::int32_t nam = 0, typ = 0, geo = 0, pro = 0, vis = 0;
    if (LookUpFields({{"SEC.NAM", &nam}, {"SEC.TYP", &typ}, {"SEC.GEO", &geo}, {"SEC.PRO", &pro}, {"SEC.VIS", &vis}},
                     table) != 0)
        return false;
    std::int32_t n = static_cast<std::int32_t>(geometry.size());
    const std::array<std::int32_t, 2> sizes{n, 20}, fields{geo, pro};
    std::int32_t record = JNOADR, st = 0;
    DSRECV(table, 2, sizes, fields, record, st);
    if (st != 0 || record == JNOADR) return false;
    std::string nm = support::RightJustified(name, 8), tp = support::PadBlank(type, 8);
    std::int32_t l8 = 8, visible = visibility;
    DSCHR1(JPUT, table, record, nam, nm, l8);
    l8 = 8;
    DSCHR1(JPUT, table, record, typ, tp, l8);
    DSINT1(JPUT, table, record, vis, visible);
    DSRAR1(JPUT, table, record, geo, geometry, n, n);
    return true;
}

// SEC has to be defined before AddSection can find its fields, and the superelement must already
// have been transferred, since its member records are changed here.
bool GiveSections(const std::string& file) {
    ModelReader model;
    if (model.OpenInPlace(file) != 0 || model.OpenSuperelement() != 0 || !model.SetDirectory(2)) return false;
    std::int32_t st = 0, table = 0, field = 0;
    environment::DefineTable("SEC", "Section table name is SEC", kSection, st);
    DSDIRU(ModelDatabaseUnit(), 2, 0, " ", st);
    DEDCID(st);
    if (!AddSection(table, "PIPE1", "GPIPE", {0, 0.5F, 0.02F, 1, 1}) ||
        !AddSection(table, "PIPE2", "GPIPE", {0, 0.3F, 0.02F, 1, 1}) ||
        !AddSection(table, "IBEAM", "GIORH", {0.6F, 0.02F, 0.3F, 0.03F, 0.3F, 0.03F}) ||
        !AddSection(table, "OLDSEC", "GPIPE", {0, 0.3F, 0.02F, 1, 1}, 1))
        return false;
    std::int32_t memTable = 0, nameField = 0;
    if (!LookUpField("MEM.NAM", memTable, nameField) || !LookUpField("MEM.SEC", table, field)) return false;
    const std::array<std::pair<int, const char*>, 6> sections = {
        {{1, "PIPE1"}, {2, "IBEAM"}, {3, "PIPE1"}, {4, "IBEAM"}, {5, "PIPE1"}, {6, "PIPE2"}}};
    // Member 4 is searched as seven blanks and a 4 and gets IBEAM as its one section name. A
    // member that is not found fails the whole step, so all six beams must have arrived as
    // members.
    for (const auto& [member, section] : sections) {
        std::int32_t position = 0, record = JNOADR;
        DSKEYC(memTable, nameField, support::RightJustified(std::to_string(member), 8), position, record);
        if (record == JNOADR) return false;
        std::string chars = support::RightJustified(section, 8);
        std::int32_t count = 1, length = 8;
        DSCAR1(JPUT, memTable, record, field, TextArray{chars, 8}, count, count, length);
    }
    return model.Close() == 0;
}

}  // namespace

// Type 15 must be in the setting before the second session, as the transfer there has to take the
// beams. The results file is always named FRAME, which the FILE OPEN command relies on; only the
// model takes its name from the caller.
std::string PrepareFrameModel(const std::string& folder, const std::string& name) {
    if (WriteFrameModelFile(folder, "FRAME") != 0) return "the results file was not written";
    const std::string file = folder + "/" + name + ".MOD";
    auto made = RunCommands(folder, name, "NEW", "EXIT\n");
    if (made.status != 0) return "the new model failed:\n" + made.out + made.err;
    if (!AllowBeams(file)) return "the beams were not made Kalbro elements";
    made = RunCommands(folder, name, "OLD",
                       "FILE OPEN NAME FRAME FORMAT VQN-DIRECT-ACCESS ;\n"
                       "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Frame' ;\nEXIT\n");
    // A zero exit status is not enough: the transfer must also have printed its element count. The
    // program's output is returned to show what went wrong.
    if (made.status != 0 || !made.Has("Number of Elements Transferred"))
        return "the transfer failed:\n" + made.out + made.err;
    if (!GiveSections(file)) return "the sections were not written";
    return "";
}

int WriteFrameModelFile(const std::string& folder, const std::string& stem) {
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The file is opened by its bare stem, so the child has to stand in the target folder.
        // Exit codes tell the failures apart: 2 for the folder, 3 for the toolkit start and 4 for
        // writing.
        if (::chdir(folder.c_str()) != 0) ::_exit(2);
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        if (st != 0) ::_exit(3);
        const int rc = Write(stem);
        // _exit does not flush the stdio buffers or run exit handlers, so the child's output is
        // flushed by hand and the handlers of the test process are left to the parent.
        std::fflush(nullptr);
        ::_exit(rc == 0 ? 0 : 4);
    }
    int wstatus = 0;
    // A child ended by a signal has no exit code and is reported as -1, the same as a failed fork.
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

}  // namespace kalbro::frame::testing
