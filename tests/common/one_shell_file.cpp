/*
 * Writes a results file of one four-node shell from a forked child, and builds the case lists and
 * command text that go with it. WriteOneShellFile starts the child, which enters the folder,
 * starts the toolkit and runs Write. Write puts the model with PutOneShell, then a reference
 * record and later a stress record for each case, and closes the file. The first negative status
 * stays in the writer and turns later Put and Declare calls into no-ops, so callers need only look
 * at what Close returns.
 */
#include "common/one_shell_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace kalbro::test {

ResultsFileWriter::ResultsFileWriter(const std::string& stem) {
    using namespace kalbro::interface_file;
    // The results file an earlier writer left connected is closed first.
    int closed = 0;
    CLOS73(0, closed);
    chunk_table_reset();
    std::string status = "NEW";
    OPEN73(1, "", stem, ".VQN", status);
    // A failed open shows only as the text ERROR in status, so it is turned into a negative
    // result_ that stops Put and Declare.
    if (status == "ERROR") result_ = -1;
}

void ResultsFileWriter::Put(std::string_view name, std::vector<float> record) {
    if (result_ < 0) return;
    int maxw = static_cast<int>(record.size()), st = 0;
    interface_file::PRES73(name, static_cast<int>(record.size()), record, maxw, st);
    if (st < 0) result_ = st;
}

void ResultsFileWriter::Declare(std::string_view name, std::vector<int> dims, int code) {
    if (result_ < 0) return;
    int st = 0;
    interface_file::PTAB73(name, dims, code, st);
    if (st < 0) result_ = st;
}

// The file is closed even after a failure, but the superelement is selected only when all went
// well. An earlier failure wins over the status of the close.
int ResultsFileWriter::Close() {
    using namespace kalbro::interface_file;
    int ps = 0;
    if (result_ >= 0) PSEL73(1, ps);
    if (ps < 0) result_ = ps;
    int cs = 0;
    CLOS73(0, cs);
    chunk_table_reset();
    return result_ < 0 ? result_ : cs;
}

// The first value of each record is its own length, itself included: IDENT holds four values and
// starts with 4. Adding a value means raising that number too.
void PutOneShell(ResultsFileWriter& writer, bool centres, bool units, float thickness) {
    auto put = [&](std::string_view name, std::vector<float> r) { writer.Put(name, std::move(r)); };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        writer.Declare(name, std::move(dims), code);
    };
    put("IDENT", {4, 1, 1, 3});
    put("HIERARCH", {8, 1, 0, 0, 1, 0, 0, 0});
    if (units) put("UNITS", {6, 1, 0.001F, 1.0F, 1.0F, 1.0F});
    put("MISOSEL", {7, 1, 2.1e5F, 0.3F, 7.85e-9F, 0.0F, 1.2e-5F});
    declare("GNODE", {4}, 31);
    declare("GCOORD", {4}, 21);
    const float xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int n = 1; n <= 4; ++n) put("GNODE", {4, static_cast<float>(n), static_cast<float>(n), 6});
    for (int n = 1; n <= 4; ++n) put("GCOORD", {5, static_cast<float>(n), xy[n - 1][0], xy[n - 1][1], 0});
    declare("GELMNT1", {1}, 31);
    declare("GELREF1", {1}, 21);
    // The last four values are the node numbers put above, running round the square in the order
    // of xy.
    put("GELMNT1", {9, 1, 1, 24, 0, 1, 2, 3, 4});
    put("GELREF1", {13, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    put("GELTH", {3, 1, thickness});
    declare("RDSTRESS", {24}, 1);
    put("RDSTRESS", {6, 24, 3, 1, 2, 4});
    declare("RDIELCOR", {1}, 1);
    if (centres) {
        // The corners and the centre of a 3 x 3 grid on each surface (-1 where the grid holds
        // no point), each with its place in the model: z = -6 below, +6 above.
        put("RDIELCOR", {11, 1, 8, -1, 1, -1, 0, 1, -1, 0, 1});
        declare("RDPOINTS", {1, 1}, 2);
        std::vector<float> r = {0, 1, 1, 1, 24, 10, 20303, 1, 0};
        // Numbers run on from one surface to the next, 1 to 5 below and 6 to 10 above; a skipped
        // grid place takes none.
        int point = 0;
        for (float z : {-6.0f, 6.0f})
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // True when exactly one index is in the middle, a mid-side place: i = 1, j = 0
                    // gives a lone -1, while i = j = 1 is kept as the centre (50, 50).
                    if ((i == 1) != (j == 1)) {
                        r.push_back(-1);
                        continue;
                    }
                    r.insert(r.end(), {static_cast<float>(++point), 50.0f * static_cast<float>(i),
                                       50.0f * static_cast<float>(j), z});
                }
        for (float a : {1, 0, 0, 0, 1, 0, 0, 0, 1}) r.push_back(a);
        // The length is known only now: 9 leading values, 10 points of 4, 8 skipped places and 9
        // matrix values give 66.
        r[0] = static_cast<float>(r.size());
        put("RDPOINTS", r);
    } else {
        put("RDIELCOR", {9, 1, 6, -1, 1, -1, 1, -1, 1});
        declare("RDPOINTS", {1, 1}, 2);
        std::vector<float> r = {0, 1, 1, 1, 24, 8, 20202, 1, 0};
        int point = 0;
        // ck runs fastest, so point 1 is (-1, -1, -1) and point 2 is (1, -1, -1). No place is
        // skipped, and the length comes to 9 + 32 + 9 = 50.
        for (int ci : {-1, 1})
            for (int cj : {-1, 1})
                for (int ck : {-1, 1})
                    r.insert(r.end(), {static_cast<float>(++point), static_cast<float>(ck), static_cast<float>(cj),
                                       static_cast<float>(ci)});
        for (float a : {1, 0, 0, 0, 1, 0, 0, 0, 1}) r.push_back(a);
        r[0] = static_cast<float>(r.size());
        put("RDPOINTS", r);
    }
}

namespace {

int Write(const std::string& stem, const OneShellFile& file) {
    ResultsFileWriter writer(stem);
    auto put = [&](std::string_view name, std::vector<float> r) { writer.Put(name, std::move(r)); };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        writer.Declare(name, std::move(dims), code);
    };
    PutOneShell(writer, file.centres, true, file.thickness);
    // Must agree with the number of points PutOneShell stores for the same flag.
    const int points = file.centres ? 10 : 8;
    const int cases = static_cast<int>(file.cases.size());
    const int parts = file.waves ? 2 : 1;
    // With no cases the table is still declared, with a size of one, and no record follows.
    declare("RDRESREF", {std::max(cases, 1)}, 1);
    for (int k = 1; k <= cases; ++k) {
        const ShellCase& c = file.cases[static_cast<std::size_t>(k - 1)];
        // Attribute 5 the heading; 7 the angular frequency of a wave case, 2 the time of a step, 6
        // the height of a deterministic wave.
        const float attribute = file.waves ? 7.0f : (file.heights ? 6.0f : 2.0f);
        // Cases count from 1. The sixth value is 1 for complex stresses and 0 for real ones, and
        // waves takes precedence over heights when both are set.
        put("RDRESREF", {13, static_cast<float>(k), 0, static_cast<float>(k), 2, static_cast<float>(parts - 1), 2, 5, 1,
                         c.heading, attribute, 1, c.frequencyOrTime});
    }
    declare("RVSTRESS", {std::max(cases, 1), 1}, 2);
    for (int k = 1; k <= cases; ++k) {
        const ShellCase& c = file.cases[static_cast<std::size_t>(k - 1)];
        std::vector<float> r = {0, static_cast<float>(k), 1, 1, 24};
        for (int p = 0; p < points; ++p)
            for (std::size_t comp = 0; comp < 3; ++comp) {
                // Each imaginary part directly follows its real part. Ten points of wave stresses
                // give 5 + 10 * 3 * 2 = 65 values, eight points of real ones 5 + 24 = 29.
                r.push_back(c.real[comp]);
                if (file.waves) r.push_back(c.imaginary[comp]);
            }
        r[0] = static_cast<float>(r.size());
        put("RVSTRESS", r);
    }
    return writer.Close();
}

}  // namespace

// Exit status 2 means the folder could not be entered, 3 that the toolkit did not start and 4 that
// write failed; -1 means there was no child or it did not exit normally.
int InToolkitChild(const std::string& folder, const std::function<int()>& write) {
    // Output still buffered here would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(2);
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        if (st != 0) ::_exit(3);
        const int rc = write();
        // _exit does not flush stdio, so the child's output is flushed first. A failing rc becomes
        // 4 because an exit status keeps only the low eight bits, and -256 would read as 0.
        std::fflush(nullptr);
        ::_exit(rc == 0 ? 0 : 4);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

OneShellFile InPhaseShell(float sxx, float syy, float first, float step, int count) {
    // waves stays true by default, which makes Write store the imaginary parts.
    OneShellFile file;
    for (int f = 0; f < count; ++f) {
        ShellCase c;
        // Computed from f rather than summed up, so rounding does not build up: first 0.4 and step
        // 0.2 give 0.8 for the third case.
        c.frequencyOrTime = first + step * static_cast<float>(f);
        c.real = {sxx, syy, 0.0f};
        c.imaginary = {sxx / 3.0f, syy / 3.0f, 0.0f};
        file.cases.push_back(c);
    }
    return file;
}

OneShellFile DeterministicWaves(const std::vector<float>& heights) {
    OneShellFile file;
    // heights counts only while waves is false.
    file.waves = false;
    file.heights = true;
    for (const float height : heights) {
        ShellCase wave;
        wave.frequencyOrTime = height;
        wave.real = {10.0f * height, 0.0f, 0.0f};
        file.cases.push_back(wave);
    }
    return file;
}

int WriteOneShellFile(const std::string& folder, const std::string& stem, const OneShellFile& file) {
    // Capturing by reference is enough, as InToolkitChild waits for the child before it returns.
    return InToolkitChild(folder, [&] { return Write(stem, file); });
}

std::string OneShellSea(const std::string& stem) {
    // The stem goes in unquoted. Each sea state is three numbers ending in its probability, and
    // the two add up to 0.5 + 0.5 = 1. SEA is created before the commands that assign it.
    return "FILE OPEN NAME " + stem +
           " FORMAT VQN-DIRECT-ACCESS ;\n"
           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'One shell' ;\n"
           "CREATE WAVE-STATISTICS NAME SEA DESCRIPTION 'Sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES "
           "( 2 6 0.5 4 8 0.5 ) ;\n"
           "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
           "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1.0 ;\n"
           "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES "
           "ALL ;\n"
           "SELECT ELEMENTS ONLY ALL ;\n"
           "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n";
}

}  // namespace kalbro::test
