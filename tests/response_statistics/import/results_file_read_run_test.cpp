// FILE READ of hydrodynamic results typed in line mode: a results interface file the test writes
// with the record toolkit (one body: its characteristics, references, forces, motions and
// matrices) and the text output of a WAMIT run, each checked in what the program prints and what
// the model holds after EXIT; damaged and unknown files end the program with status 1 and leave
// the model as it was; the results file is released, so a fatigue FILE OPEN still works after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/body_results_writer.h"
#include "common/environment_test_support.h"
#include "common/program_run.h"
#include "common/results_file_fixture.h"
#include "common/results_file_menu.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/computation/long_term_fatigue.h"
#include "response_statistics/computation/long_term_response.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "response_statistics/computation/wave_environment.h"
#include "response_statistics/computation/workability.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application::program_test {
namespace {

namespace rs = kalbro::response_statistics;
namespace vt = kalbro::interface_file::test;
namespace fs = std::filesystem;

// The results file holds headings in radians, while the model's tables are asked in degrees: this
// one becomes 90.
constexpr float kHalfPi = 1.5707964F;

// Reference n of the fixture: headings (radians) listed 90 degrees first, frequencies 0.5 and 1.0.
struct Reference {
    int key, heading;
    float radians;
    int frequency;
    float omega;
};
// Within a heading the lower frequency has the lower key. The tests rely on it: they name the
// first reference of a heading, 1 for 90 degrees and 3 for 0 degrees, and take first + 1 for the
// value at 1.0 rad/s. A change of this order changes the expected values in most tests below.
constexpr std::array<Reference, 4> kReferences{{
    {1, 1, kHalfPi, 1, 0.5F},
    {2, 1, kHalfPi, 2, 1.0F},
    {3, 2, 0.0F, 1, 0.5F},
    {4, 2, 0.0F, 2, 1.0F},
}};
// Each pair of reference and mode gives its own number, so a mixed-up heading, frequency or mode
// shows in the value itself: reference 3, mode 2 gives 302, with the imaginary part -151.
float ForceRe(int reference, int mode) { return 100.0F * static_cast<float>(reference) + static_cast<float>(mode); }
float ForceIm(int reference, int mode) { return -ForceRe(reference, mode) / 2.0F; }
// Reference 3, mode 3 gives 3.3. The writer stores 0 as the imaginary part of the motions, so the
// modulus of a motion is this value.
float MotionRe(int reference, int mode) { return static_cast<float>(reference) + 0.1F * static_cast<float>(mode); }

// The diagonal element (i, i) of a six by six matrix is at index 7 * i in either storage order.
std::vector<float> Diagonal(float d) {
    std::vector<float> m(36, 0.0F);
    for (int i = 0; i < 6; ++i) m[static_cast<std::size_t>(7 * i)] = d;
    return m;
}

// Second-order reference n (keys 5 to 20): headings i1, i2 and frequencies j1, j2 of the
// first-order references, i1 fastest.
struct PairReference {
    int key, i1, i2, j1, j2;
};
// Gives the 16 combinations in the order of their keys: key = 5 + (i1 - 1) + 2 (i2 - 1) + 4 (j1 -
// 1) + 8 (j2 - 1), so i1 = 2, i2 = 1, j1 = 2, j2 = 1 is key 10. Keys 1 to 4 belong to the
// first-order references in the same group and must stay free.
std::vector<PairReference> PairReferences() {
    std::vector<PairReference> refs;
    int key = 5;
    for (int j2 = 1; j2 <= 2; ++j2)
        for (int j1 = 1; j1 <= 2; ++j1)
            for (int i2 = 1; i2 <= 2; ++i2)
                for (int i1 = 1; i1 <= 2; ++i1) refs.push_back({key++, i1, i2, j1, j2});
    return refs;
}
// Key 7, mode 2 gives 1072 here and -7.2 in PairIm. The values lie well away from the first-order
// ones, so a mix of the two orders is seen at once.
float PairRe(int key, int mode) { return 1000.0F + 10.0F * static_cast<float>(key) + static_cast<float>(mode); }
float PairIm(int key, int mode) { return -static_cast<float>(key) - 0.1F * static_cast<float>(mode); }
// Both helpers must agree with kReferences: heading index 1 is 90 degrees, frequency index 1 is
// 0.5 rad/s.
float HeadingRadians(int i) { return i == 1 ? kHalfPi : 0.0F; }
float Omega(int j) { return j == 1 ? 0.5F : 1.0F; }

// The date and text lines of the fixture results file.
constexpr const char* kDateLine = "DATE 01-JAN-2027 hydrodynamic analysis";
const std::vector<std::string> kTextLines{"Barge in waves", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6"};

// What the fixture results file holds beside its first-order results.
enum class SecondOrder { kNone, kForces, kWrongReference };
// Section forces, panel pressures and relative motions of the first body: none, good ones, or a
// relative-motion record that counts more points than it holds.
enum class PointResults { kNone, kGood, kTooFewWords };
// Numbers that reappear in the names of the stored variables: section 2 in SECL23, panel 7 in P7,
// mirrored panel 8 in PS8 and point 3 in RM-Z3.
constexpr int kSection = 2, kPanel = 7, kMirroredPanel = 8, kMotionPoint = 3;
float SectionRe(int reference, int component) {
    return 10.0F * static_cast<float>(reference) + static_cast<float>(component);
}
float SectionIm(int component) { return -static_cast<float>(component); }
// Part 0 is a panel, part 1 a panel on the symmetry part. Part 2 is no panel at all: it is used
// for the value of the general response, which keeps it distinct from both pressures.
float PanelRe(int reference, int part) { return static_cast<float>(reference) + 0.5F + static_cast<float>(part); }
float RelativeRe(int reference, int axis) { return 0.01F * static_cast<float>(reference) + static_cast<float>(axis); }

// A table record of the fixture with a word that cannot be used: a data-set number 0 in WBODCON,
// gravity 0 in WGLOBDEF, a motion reference point that is not a number in WMRPOINT.
enum class BrokenTable { kNone, kBodyConnection, kGlobal, kReferencePoint };

// Writes the fixture results file (direct access, or unformatted sequential as path + ".VQU");
// `damaged` gives the motions a record too short for six modes. Second-order forces: the
// difference-frequency forces of every pair of headings and frequencies, the sum-frequency forces
// of equal headings only; with a wrong reference one difference-frequency record refers to a
// first-order reference.
bool WriteResults(const std::string& path, bool damaged, bool sequential = false,
                  SecondOrder secondOrder = SecondOrder::kNone, int bodies = 1,
                  PointResults pointResults = PointResults::kNone, BrokenTable broken = BrokenTable::kNone) {
    // The toolkit's state is shared by the process, so it is reset before each file. A file that
    // cannot be opened or set up ends the function with false at once; a record that cannot be
    // stored is remembered in ok and reported at the end.
    vt::reset_all();
    if (vt::start_toolkit() != 0) return false;
    constexpr int kUnit = 41;
    int st = 0;
    // The sequential form is written through an opened unit and has no input file, hence in = 0;
    // the direct-access form uses file 1 for both input and output. The records put afterwards are
    // the same, which lets a test compare what the two formats bring.
    if (sequential) {
        support::OpenSettings os;
        os.file = path + ".VQU";
        os.status = "REPLACE";
        os.form = "UNFORMATTED";
        if (support::UnitOpen(kUnit, os) != 0) return false;
        int in = 0, out = kUnit;
        interface_file::GSEL73(in, "DEFAULT", out, "UNFORMATTED", 0, st);
    } else {
        std::string status = "NEW";
        interface_file::OPEN73(1, "", path, ".VQN", status);
        if (status == "ERROR") return false;
        int in = 1, out = 1;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    }
    // The pointer tables of the response groups must exist before the first record is put.
    if (st < 0 || rs::wamit::RSPTAB() < 0) return false;
    bool ok = true;
    // Fills in the length word, so each record below is written with 0 in front. The result is
    // gathered with "ok &&", so one failed record makes the whole file fail even when later ones
    // succeed.
    auto put = [&](std::string_view group, std::vector<float> r) {
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), ps = 0;
        interface_file::PRES73(group, static_cast<int>(r.size()), r, maxw, ps);
        ok = ok && ps == 0;
    };
    // The words after the length are gravity 9.81 and density 1025. A gravity of 0 makes the
    // record one that the program has to refuse.
    put("WGLOBDEF", {0, broken == BrokenTable::kGlobal ? 0.0F : 9.81F, 1025.0F, 0, 0});
    // The record is written for this case alone; other files have no motion reference point, and
    // the test of derived variables then takes 0 for any coordinate it does not find.
    if (broken == BrokenTable::kReferencePoint) put("WMRPOINT", {0, 1, std::nanf(""), 0, 0});
    // The file's date line and its six text lines (the body keeps the first four).
    put("DATE", TextRecord({kDateLine}));
    put("TEXT", TextRecord(kTextLines));
    // One data set per body, forward speed 0; body k's records carry key k.
    for (int k = 1; k <= bodies; ++k)
        put("WBODCON", {0, static_cast<float>(k), broken == BrokenTable::kBodyConnection ? 0.0F : static_cast<float>(k),
                        1, 1, 1, 0});
    // A WBODY record is written for body key 1 alone, even when the file has more bodies. Words 1,
    // 2 and 3 come back as the first three body parameters in the model: 1, 50 and 2000.
    std::vector<float> body(32, 0.0F);
    body[1] = 1;
    body[2] = 50.0F;    // characteristic length
    body[3] = 2000.0F;  // body mass
    put("WBODY", body);
    for (const Reference& r : kReferences)
        put("WDRESREF", {0, static_cast<float>(r.key), 1, 2, 1, static_cast<float>(r.heading), r.radians, 2,
                         static_cast<float>(r.frequency), r.omega});
    // Each body refers to the same four references and has the same values, so bodies differ by
    // their key alone.
    for (int k = 1; k <= bodies; ++k) {
        for (const Reference& r : kReferences) {
            // Four leading words, length, body, reference and a 1, followed by a real and an
            // imaginary value for each of the six modes: 16 words. The motion record starts as a
            // copy of these leading words.
            std::vector<float> force{0, static_cast<float>(k), static_cast<float>(r.key), 1}, motion = force;
            for (int m = 1; m <= 6; ++m) {
                force.push_back(ForceRe(r.key, m));
                force.push_back(ForceIm(r.key, m));
                motion.push_back(MotionRe(r.key, m));
                motion.push_back(0.0F);
            }
            put("W1EXFORC", force);
            // Eight words hold the four leading ones and two modes. The break leaves out the other
            // references and the drift forces of body 1; since k is checked, a second body is
            // written in full and can still be read.
            if (damaged && k == 1) {
                motion.resize(8);  // too short for six modes
                put("W1MOTION", motion);
                break;
            }
            put("W1MOTION", motion);
            // Mean drift: six real values; horizontal drift: surge, sway and yaw.
            std::vector<float> drift{0, static_cast<float>(k), static_cast<float>(r.key)}, horizontal = drift;
            // The mean drift is ten times the motion and the horizontal drift its negative, so the
            // two groups cannot be taken for each other. The horizontal record has just three
            // values, for modes 1, 2 and 6; its third word must therefore end up as mode 6 and not
            // as mode 3.
            for (int m = 1; m <= 6; ++m) drift.push_back(MotionRe(r.key, m) * 10.0F);
            for (int m : {1, 2, 6}) horizontal.push_back(-MotionRe(r.key, m));
            put("W2MDRIFT", drift);
            put("W2HDRIFT", horizontal);
        }
    }
    if (pointResults != PointResults::kNone) {
        // Written for body 1 only, at each of the four references.
        for (const Reference& r : kReferences) {
            std::vector<float> section{0, 1, static_cast<float>(r.key), kSection};
            for (int c = 1; c <= 6; ++c) {
                section.push_back(SectionRe(r.key, c));
                section.push_back(SectionIm(c));
            }
            put("W1SFORCE", section);
            for (int part : {0, 1})
                put("W1PANPRE",
                    {0, 1, static_cast<float>(r.key), static_cast<float>(part == 0 ? kPanel : kMirroredPanel),
                     static_cast<float>(part), PanelRe(r.key, part), -1.0F});
            // Four leading words, the fourth counting the points, then seven words per point: its
            // number and three complex components. The record always holds one point, 11 words;
            // with a count of 5 it would need 39, which is the damage the reader must notice
            // before it reads past the end.
            std::vector<float> relative{0, 1, static_cast<float>(r.key),
                                        pointResults == PointResults::kGood ? 1.0F : 5.0F, kMotionPoint};
            for (int axis = 1; axis <= 3; ++axis) {
                relative.push_back(RelativeRe(r.key, axis));
                relative.push_back(0.25F);
            }
            put("W1RELMOT", relative);
            // General response 4: the stress SIGXX of element 12 at stress point 3.
            put("WGRESPON", {0, 1, static_cast<float>(r.key), 4, 4, 1, 12, 3, PanelRe(r.key, 2), -2.0F});
        }
        // The coordinates of the relative-motion point are in a record of their own, found by the
        // point number.
        put("WRMPOINT", {0, kMotionPoint, 1, 4.0F, 5.0F, 6.0F});
    }
    if (secondOrder != SecondOrder::kNone) {
        for (const PairReference& r : PairReferences())
            put("WDRESREF", {0, static_cast<float>(r.key), 2, 2, 1, static_cast<float>(r.i1), HeadingRadians(r.i1),
                             static_cast<float>(r.i2), HeadingRadians(r.i2), 2, static_cast<float>(r.j1), Omega(r.j1),
                             static_cast<float>(r.j2), Omega(r.j2)});
        // Each pair gives a difference-frequency record. The values are the same in the
        // sum-frequency record, so a test has to tell the groups apart by which heading pairs
        // exist.
        for (const PairReference& r : PairReferences()) {
            std::vector<float> values{0, 1, static_cast<float>(r.key), 1};
            for (int m = 1; m <= 6; ++m) {
                values.push_back(PairRe(r.key, m));
                values.push_back(PairIm(r.key, m));
            }
            put("W2EXFDIF", values);
            // Pairs of unequal headings have no sum-frequency forces, so asking for them must fail
            // later on.
            if (r.i1 == r.i2) put("W2EXFSUM", values);
        }
        if (secondOrder == SecondOrder::kWrongReference) {
            // Sixteen words is the full length for six modes, so the record is whole in itself;
            // what is wrong is its reference, key 1, which is a first-order one.
            std::vector<float> values(16, 0.0F);
            values[1] = 1;
            values[2] = 1;  // a first-order reference
            put("W2EXFDIF", values);
        }
    }
    // Matrices: body mass, viscous damping, potential damping at both frequencies, added mass.
    const std::array<std::array<float, 3>, 5> matrices{
        {{11, 0, 2000}, {22, 0, 5}, {21, 1, 10}, {21, 2, 20}, {12, 1, 300}}};
    int key = 0;
    // Each entry is code, reference, diagonal value, while the record wants the reference before
    // the code, hence m[1] before m[0]. Reference 0 marks a matrix without a frequency. The added
    // mass is given at reference 1 alone, so none exists at 1.0 rad/s.
    for (const auto& m : matrices) {
        std::vector<float> r{0, static_cast<float>(++key), 1, 1, m[1], m[0]};
        for (float v : Diagonal(m[2])) r.push_back(v);
        put("W1MATRIX", r);
    }
    if (sequential) {
        // A sequential file ends with an IEND record. The toolkit is closed first and the unit
        // after it, as the unit is the one the toolkit writes to.
        put("IEND", {0, 0, 0, 0});
        int cs = 0;
        interface_file::CLOS73(0, cs);
        support::UnitClose(kUnit);
        return ok && cs >= 0;
    }
    int ps = 0;
    interface_file::PSEL73(1, ps);
    ok = ok && ps >= 0;
    // The tables that grew with the keys take their final form, so the file reads back.
    int completed = 0, cs = 0;
    interface_file::complete_temporary_tables(1, completed);
    interface_file::CLOS73(0, cs);
    return ok && completed >= 0 && cs >= 0;
}

// A line of a WAMIT force or motion file: period, heading, mode, modulus, phase, Re, Im.
std::string BodyLine(double period, double heading, int mode, double re, double im) {
    // The modulus is written as sqrt(re^2 + im^2) but the phase as 0 whatever the two parts are.
    // The expected forces are built from re, so a reader that worked from modulus and phase would
    // give other values than the tests want.
    char line[160];
    std::snprintf(line, sizeof line, " %.6E %.6E %d %.6E %.6E %.6E %.6E", period, heading, mode,
                  std::sqrt(re * re + im * im), 0.0, re, im);
    return line;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
}

// A WAMIT run "RUN": periods 10 s and 5 s, headings 0 and 90 degrees.
double WamitRe(double period, double heading, int mode) { return period + heading / 100.0 + mode / 1000.0; }
// RUN.GDF carries the length 1.0 and gravity 9.81, RUN.1 the added mass and damping per period,
// RUN.3 the forces and RUN.4 the motions. Forces and motions are written from the same lines, and
// the imaginary part is the negative of the real one.
void WriteWamitRun(const std::string& folder) {
    WriteLines(folder + "/RUN.GDF", {"Barge", " 1.0  9.81", " 1 1"});
    WriteLines(folder + "/RUN.1", {" 10.0 1 1 0.5 0.25", " 10.0 3 3 0.7 0.35", " 5.0 1 1 0.6 0.3"});
    std::vector<std::string> body;
    // Longest period first: 10 s is 0.628 rad/s and 5 s is 1.257 rad/s. WamitRe makes each line
    // distinct, such as 10 + 0.9 + 0.001 = 10.901 for 10 s, 90 degrees, mode 1.
    for (double p : {10.0, 5.0})
        for (double h : {0.0, 90.0})
            for (int m = 1; m <= 6; ++m) body.push_back(BodyLine(p, h, m, WamitRe(p, h, m), -WamitRe(p, h, m)));
    WriteLines(folder + "/RUN.3", body);
    WriteLines(folder + "/RUN.4", body);
}

// Reads up to n values of a setting of the current model. Places that are not filled keep -99, and
// the count given back is limited to 0 ... n before the resize. The status is not passed on, so
// callers check the size before they index.
std::vector<std::int32_t> IntegerArray(std::string_view key, std::int32_t n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n), -99);
    std::int32_t count = n, st = 0;
    database::DAGEIA(key, n, 1, count, v, st);
    v.resize(static_cast<std::size_t>(std::max(0, std::min(count, n))));
    return v;
}
// The same for real settings. The tests ask for two values because the first belongs to the common
// directory and the second to the first data set.
std::vector<float> RealArray(std::string_view key, std::int32_t n) {
    std::vector<float> v(static_cast<std::size_t>(n), -99.0F);
    std::int32_t count = n, st = 0;
    database::DAGERA(key, n, 1, count, v, st);
    v.resize(static_cast<std::size_t>(std::max(0, std::min(count, n))));
    return v;
}

// Records of the table of a field ("SUP.NAM") in the current directory, -1 when it is unknown.
std::int32_t Records(std::string_view field) {
    // The field name is first turned into its table number. The answer -1 for an unknown field
    // keeps it apart from a table that exists and holds no record, which gives 0.
    std::int32_t table = 0, f = 0, kind = 0, st = 0;
    database::DSIDNM(field, table, f, kind, st);
    if (st != 0) return -1;
    std::int32_t n = 0;
    database::DSNREC(table, n);
    return n;
}

// The name and parameters of the first BOD record of the current directory.
bool FirstBody(std::string& name, std::vector<float>& parameters) {
    // Starting from JNOADR, DSADAD steps to the first record; if the address is still JNOADR the
    // table is empty and the answer is false. The name comes back 16 wide with trailing blanks,
    // and the parameters are cut to the number really read, at most 31.
    std::int32_t table = 0, nam = 0, par = 0, kind = 0, st = 0;
    database::DSIDNM("BOD.NAM", table, nam, kind, st);
    if (st == 0) database::DSIDNM("BOD.PAR", table, par, kind, st);
    if (st != 0) return false;
    std::int32_t record = database::JNOADR;
    database::DSADAD(table, database::JALLNX, record);
    if (record == database::JNOADR) return false;
    name.assign(16, ' ');
    std::int32_t len = 16, n = 0;
    database::DSCHR1(database::JGET, table, record, nam, name, len);
    parameters.assign(31, -99.0F);
    database::DSRAR1(database::JGET, table, record, par, parameters, 31, n);
    parameters.resize(static_cast<std::size_t>(std::clamp(n, 0, 31)));
    return true;
}

// Opens a body's directory of the model a ModelReader has open (the reader opens the common one)
// and makes it current.
bool OpenBodyDirectory(std::int32_t directory) {
    // From here on table and field names refer to the opened directory, until SETDIR chooses
    // another one. Whatever a test needs from the common directory, such as wave spectra or wave
    // directions, it must therefore read before this call or after switching back to directory 1.
    std::string text(80, ' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 0, st = 0;
    database::DSDIRO(database::ModelDatabaseUnit(), directory, database::JOLDRW, 0, database::JCOMON, text, mxtab,
                     mxfld, msdir, st);
    if (st != 0) return false;
    database::SETDIR(directory, st);
    return st == 0;
}

// Each test works in a folder of its own, with a menu file that offers FILE READ. A program run is
// a session on the model M: NEW makes it, OLD opens it again. After a run the test opens the model
// itself with a ModelReader and looks at what was stored.
class ResultsFileRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithFileRead())); }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        // The command file has one fixed name and is written again for each run, so nothing of an
        // earlier session's commands is left. The model and the results files stay in the folder
        // between runs.
        WriteFile(run.File("commands.jnl"), commands);
        return RunProgram(run.Path(), {"/MENUFILE='" + run.File("read.mnu") + "'", "/NAME=M", "/STATUS=" + status,
                                       "/COMMAND-FILE=commands.jnl"});
    }
    // Builds the command line up to its end, so more commands can simply be added after it. The
    // prefix ends with a slash, since prefix and name are joined to the file name.
    std::string Read(const std::string& name, const std::string& format) {
        return "FILE READ PREFIX '" + run.Path() + "/' NAME " + name + " FORMAT " + format + " ;\n";
    }
    RunFolder run{"rsread"};
};

TEST_F(ResultsFileRead, ABodyOfAResultsFileIsStoredAndSurvivesASecondSession) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // The body read is current: its forces print. The results file is released: a fatigue
    // results file opens after it.
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // Three things happen in one session: the read, a print that names no body and so needs the
    // one just read to be current, and the opening of another results file, which needs the first
    // to be released.
    const ProgramResult r = Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                                           "PRINT RESPONSE-VARIABLES FIRST-ORDER ( FORCE2 ) ( 0 ) ;\n"
                                           "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                           "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> printed = LinesFrom(r.out, "PRINT RESPONSE-VARIABLES");
    // Looks for a printed row that begins with FORCE2. The echoed command also contains the name,
    // but not at the start of its line.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& l) {
        return l.rfind("FORCE2", 0) == 0;
    })) << r.out;
    EXPECT_TRUE(r.Has("Transferring data for body BODY1")) << r.out;
    EXPECT_TRUE(r.Has("Transfer of body data completed")) << r.out;
    EXPECT_TRUE(r.Has("Current body is now: BODY1")) << r.out;

    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // One forward speed 0: -1 for the body's directory.
    ASSERT_EQ(IntegerArray("FORWARD SPEED", 2).size(), 2U);
    // Entry 0 belongs to the common directory and entry 1 to the body.
    EXPECT_EQ(IntegerArray("FORWARD SPEED", 2)[1], -1);
    ASSERT_EQ(RealArray("CHAR LENGTH", 2).size(), 2U) << RealArray("CHAR LENGTH", 2).size();
    EXPECT_EQ(RealArray("CHAR LENGTH", 2)[1], 50.0F);
    // Wave directions in the common directory, keyed by degrees; none with statistics.
    for (float degrees : {0.0F, 90.0F}) {
        // The headings were written as 1.5707964 and 0 radians; that they are found by 90 and 0
        // shows that the table is keyed in degrees. Before anything is assigned, a direction has
        // no statistics and the probability 0.
        std::string text, statistics;
        float probability = -1.0F;
        std::int32_t st = 0;
        rs::RSFWDA("GET", degrees, text, probability, statistics, st);
        EXPECT_EQ(st, 0) << degrees;
        EXPECT_EQ(std::string(statistics.substr(0, 4)), "NONE");
        EXPECT_EQ(probability, 0.0F);
    }
    // Directory 1 is the common one, so the first data set read into a new model is in directory
    // 2.
    ASSERT_TRUE(OpenBodyDirectory(2));
    std::string bodyName;
    std::vector<float> par;
    ASSERT_TRUE(FirstBody(bodyName, par));
    EXPECT_EQ(bodyName, "BODY1           ");
    ASSERT_EQ(par.size(), 31U);
    EXPECT_EQ(par[0], 1.0F);
    EXPECT_EQ(par[1], 50.0F);
    // Words 1 to 3 of the WBODY record stand at the start of the parameters.
    EXPECT_EQ(par[2], 2000.0F);
    // The file's date line and its first four text lines.
    {
        std::int32_t table = 0, dat = 0, tex = 0, kind = 0, st = 0;
        database::DSIDNM("BOD.DAT", table, dat, kind, st);
        database::DSIDNM("BOD.TEX", table, tex, kind, st);
        ASSERT_EQ(st, 0);
        std::int32_t record = database::JNOADR;
        database::DSADAD(table, database::JALLNX, record);
        // Room for ten lines of 72 characters in one string. Line i starts at i * 72, which is how
        // the checks below cut it.
        std::string lines(10 * 72, ' ');
        std::int32_t n = 0, length = 72;
        database::DSCAR1(database::JGET, table, record, dat, database::TextArray{lines, 72}, 10, n, length);
        // Ten lines of room each: the lines read, then blank ones.
        ASSERT_EQ(n, 10);
        EXPECT_EQ(support::TrimBlankRight(lines.substr(0, 72)), kDateLine);
        EXPECT_EQ(support::TrimBlank(lines.substr(72, 72)), "");
        database::DSCAR1(database::JGET, table, record, tex, database::TextArray{lines, 72}, 10, n, length);
        ASSERT_EQ(n, 10);
        // The file has six text lines and the body keeps four, so the fifth place must be blank.
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(support::TrimBlankRight(std::string_view(lines).substr(i * 72, 72)), i < 4 ? kTextLines[i] : "");
    }
    // Every force and motion, at each heading, at both frequencies in ascending order.
    const std::array<std::string, 6> forces{"FORCE1", "FORCE2", "FORCE3", "FORCE4", "FORCE5", "FORCE6"};
    const std::array<std::string, 6> motions{"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    for (int m = 1; m <= 6; ++m) {
        // For 90 degrees the references are 1 and 2, for 0 degrees 3 and 4. FORCE2 at 0 degrees,
        // for example, must be 302 and 402 with the imaginary parts -151 and -201.
        for (const auto& [degrees, first] : {std::pair{90.0F, 1}, std::pair{0.0F, 3}}) {
            rs::TransferValues v;
            std::int32_t st = 0;
            rs::RSTRDG(forces[static_cast<std::size_t>(m - 1)], degrees, 0.0F, v, st);
            ASSERT_EQ(st, 0) << forces[static_cast<std::size_t>(m - 1)] << degrees;
            EXPECT_EQ(v.frequency, (std::vector<float>{0.5F, 1.0F}));
            EXPECT_EQ(v.real, (std::vector<float>{ForceRe(first, m), ForceRe(first + 1, m)}));
            EXPECT_EQ(v.imaginary, (std::vector<float>{ForceIm(first, m), ForceIm(first + 1, m)}));
            rs::RSTRDG(motions[static_cast<std::size_t>(m - 1)], degrees, 0.0F, v, st);
            ASSERT_EQ(st, 0);
            // The same variable v is used again, so this also shows that RSTRDG replaces the old
            // values and does not add to them.
            EXPECT_EQ(v.real, (std::vector<float>{MotionRe(first, m), MotionRe(first + 1, m)}));
        }
    }
    // DRIFT3 at 0 degrees must be 10 * 3.3 = 33 at the first frequency. HDRFT6 must be -3.6, the
    // third and last value of the horizontal record: it is stored as mode 6, not by its place in
    // the record.
    for (const auto& [name, mode, factor] :
         {std::tuple{"DRIFT3", 3, 10.0F}, std::tuple{"DRIFT6", 6, 10.0F}, std::tuple{"HDRFT6", 6, -1.0F}}) {
        rs::TransferValues v;
        std::int32_t st = 0;
        rs::RSTRDG(name, 0.0F, 0.0F, v, st);
        ASSERT_EQ(st, 0) << name;
        EXPECT_EQ(v.real, (std::vector<float>{MotionRe(3, mode) * factor, MotionRe(4, mode) * factor})) << name;
        // Drift records have real values alone; the import stores zeros as the imaginary parts.
        EXPECT_EQ(v.imaginary, (std::vector<float>{0.0F, 0.0F})) << name;
    }
    rs::TransferControl c;
    std::int32_t st = 0;
    rs::RSTRCC("GET", "HDRFT2", c, st);
    EXPECT_EQ(c.type.substr(0, 11), "DRIFT-FORCE");
    EXPECT_EQ(c.text[0].substr(0, 55), "Second order horisontal mean drift force in y-direction");
    rs::RSTRCC("GET", "HEAVE", c, st);
    EXPECT_EQ(c.type.substr(0, 12), "RIGID-MOTION");
    EXPECT_EQ(c.text[0].substr(0, 32), "Rigid body motion in z-direction");
    rs::RSTRCC("GET", "FORCE4", c, st);
    EXPECT_EQ(c.type.substr(0, 16), "EXCITATION-FORCE");
    EXPECT_EQ(c.text[0].substr(0, 42), "First order excitation moment about x-axis");
    // Matrices: the total damping is viscous plus potential at each frequency.
    struct Expected {
        std::string kind;
        float frequency, diagonal;
    };
    // The file has no record of the total damping. It must come out as 5 + 10 = 15 at 0.5 rad/s
    // and 5 + 20 = 25 at 1.0 rad/s, beside the viscous and the potential part, which stay
    // available under their own kinds.
    for (const Expected& e : std::vector<Expected>{{"BODYMASS", 0.0F, 2000.0F},
                                                   {"VISCOUS", 0.0F, 5.0F},
                                                   {"POTENTIA", 1.0F, 20.0F},
                                                   {"ADDMASS", 0.5F, 300.0F},
                                                   {"DAMPING", 0.5F, 15.0F},
                                                   {"DAMPING", 1.0F, 25.0F}}) {
        std::array<float, 36> values{};
        std::int32_t rows = 6, columns = 6, ms = 0;
        rs::RSMATG(" ", e.kind, e.frequency, rows, columns, values, ms);
        ASSERT_EQ(ms, 0) << e.kind << " " << e.frequency;
        EXPECT_EQ(std::vector<float>(values.begin(), values.end()), Diagonal(e.diagonal)) << e.kind;
    }
}

TEST_F(ResultsFileRead, AWamitRunIsConvertedReadAndReleased) {
    WriteWamitRun(run.Path());
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // The second command opens a structural results file, which shows that the converted file is
    // no longer held open.
    const ProgramResult r = Run("NEW", "FILE READ PREFIX '" + run.Path() + "/' NAME RUN FORMAT WAMIT ;\n" +
                                           "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                           "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Transfer of body data completed")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues v;
    std::int32_t st = 0;
    rs::RSTRDG("FORCE1", 90.0F, 0.0F, v, st);
    ASSERT_EQ(st, 0);
    // Omega ascending: 5 s before 10 s; forces scaled by rho g.
    ASSERT_EQ(v.real.size(), 2U);
    // The period of 10 s gives the lower frequency, 0.628 rad/s, and so stands first; 5 s gives
    // 1.257 rad/s.
    EXPECT_FLOAT_EQ(v.frequency[0], 6.2831855F / 10.0F);
    // The factor 10055.25 is 1025 * 9.81, with the gravity of RUN.GDF. The first value is 10055.25
    // * 10.901, about 109612.
    EXPECT_FLOAT_EQ(v.real[0], static_cast<float>(10055.25 * WamitRe(10.0, 90.0, 1)));
    EXPECT_FLOAT_EQ(v.real[1], static_cast<float>(10055.25 * WamitRe(5.0, 90.0, 1)));
}

// The database directory of the data set named (common directory current), 0 when unknown.
std::int32_t DataSetDirectory(std::string_view name) {
    // The name is padded to 16 characters because the key is compared at its full width. The
    // result 0 is no valid directory, so a caller that asserts a value above 2 also catches a
    // missing data set.
    std::int32_t table = 0, nam = 0, dds = 0, t = 0;
    if (!database::LookUpField("SUP.NAM", table, nam) || !database::LookUpField("SUP.DDS", t, dds)) return 0;
    std::int32_t position = 0, record = database::JNOADR, directory = 0;
    database::DSKEYC(table, nam, support::PadBlank(name, 16), position, record);
    if (record == database::JNOADR) return 0;
    database::DSINT1(database::JGET, table, record, dds, directory);
    return directory;
}

// The road to a long-term analysis of a WAMIT run on a model whose structure is transferred: the
// structural results file is released before the conversion, the body gets a directory of its
// own beside the superelement's, and its analyses survive EXIT and a reopen.
TEST_F(ResultsFileRead, AWamitRunReadAfterATransferIsAnalysedLongTerm) {
    WriteWamitRun(run.Path());
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // Two commands, one on each line. A later run needs the second alone and takes it by cutting
    // the text after the first line end, so the line break between them must stay.
    const std::string analyses =
        "CREATE LONG-TERM-RESPONSE TYPE RESPONSE-VARIABLE VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 90 ) ;\n"
        "CREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 90 ) SN-CURVE ONE ;\n";
    // The order of the commands matters: the structure is transferred first and takes the first
    // data-set directory, then the run is read. The statistics and direction probabilities are
    // assigned before the analyses, which need them, and the two probabilities of 0.5 add up to 1.
    const ProgramResult r =
        Run("NEW",
            "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
            "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'panel' ;\n"
            "FILE READ PREFIX '" +
                run.Path() + "/' NAME RUN FORMAT WAMIT ;\n" +
                "CREATE WAVE-STATISTICS NAME SEA DESCRIPTION 'sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY "
                "SEA-STATES ( 2 6 0.5 4 8 0.5 ) ;\n"
                "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
                "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME SEA ;\n"
                "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.5 ;\n"
                "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.5 ;\n"
                "CREATE SN-CURVE NAME ONE CURVE-TYPE USER M0 3 S0 50 LOGN0 7 SECOND-SEGMENT "
                "ALIGNED-WITH-FIRST ;\n" +
                analyses + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Transfer of body data completed")) << r.out;
    EXPECT_FALSE(r.Has("Error detected when transferring")) << r.out;
    EXPECT_TRUE(r.Has("Creating long term response for variable HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Creating long term fatigue for variable HEAVE")) << r.out;
    // The reopened model keeps the superelement current; the body, chosen, has its analyses.
    // Each analysis again is refused, and the refusal fails the command file.
    const ProgramResult again = Run("OLD", "SELECT DATA-SET NAME BODY2 ;\n" + analyses + "EXIT\n");
    EXPECT_EQ(again.status, 1) << again.out;
    EXPECT_TRUE(again.Has("Long term response already exist for HEAVE")) << again.out;
    // The fatigue analysis is asked for in a run of its own, since the refusal of the long-term
    // response would end the file before it.
    const ProgramResult fatigueAgain =
        Run("OLD", "SELECT DATA-SET NAME BODY2 ;\n" + analyses.substr(analyses.find('\n') + 1) + "EXIT\n");
    EXPECT_EQ(fatigueAgain.status, 1) << fatigueAgain.out;
    EXPECT_TRUE(fatigueAgain.Has("Long term fatigue already exist for HEAVE")) << fatigueAgain.out;

    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    const std::int32_t body = DataSetDirectory("BODY2");
    // The superelement holds directory 2, so the body must have got a higher one.
    ASSERT_GT(body, 2) << "the body's directory is one of its own";
    ASSERT_TRUE(OpenBodyDirectory(body));
    std::int32_t st = 0;
    rs::LongTermResult result;
    rs::RSLTDG("HEAVE", 0.0F, 0.0F, result, st);
    ASSERT_EQ(st, 0);
    ASSERT_FALSE(result.values.empty());
    // The values themselves are checked in other tests; here it is enough that each one is finite
    // and positive after the model was closed and opened again.
    EXPECT_TRUE(
        std::all_of(result.values.begin(), result.values.end(), [](float v) { return std::isfinite(v) && v > 0.0F; }));
    rs::FatigueControl control;
    std::array<float, 4> totals{};
    std::int32_t count = 0;
    rs::RSFACC("GET", "HEAVE", control, totals, count, st);
    ASSERT_EQ(st, 0);
    EXPECT_TRUE(std::isfinite(totals[0]) && totals[0] > 0.0F) << totals[0];
}

TEST_F(ResultsFileRead, AnUnformattedFileIsCopiedAndGivesTheSameData) {
    // The same records as in the direct-access test, written to a sequential file. One force and
    // one damping value are enough to show that references, forces and matrices all came through
    // the copy.
    ASSERT_TRUE(WriteResults(run.File("SEQ"), false, true));
    const ProgramResult r = Run("NEW", Read("SEQ", "VQU-UNFORMATTED") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Transfer of body data completed")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues v;
    std::int32_t st = 0;
    rs::RSTRDG("FORCE3", 0.0F, 0.0F, v, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(v.real, (std::vector<float>{ForceRe(3, 3), ForceRe(4, 3)}));
    std::array<float, 36> values{};
    std::int32_t rows = 6, columns = 6;
    rs::RSMATG(" ", "DAMPING", 1.0F, rows, columns, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(values[0], 25.0F);
}

// Damaged and unknown files: the program ends with status 1 and the model keeps no body.
TEST_F(ResultsFileRead, BadFilesAreRefusedAndTheModelIsUnchanged) {
    ASSERT_TRUE(WriteResults(run.File("CUT"), true));
    // Fifty bodies and the common directory make 51 data sets: refused before any is read.
    ASSERT_TRUE(WriteResults(run.File("FIFTY"), false, false, SecondOrder::kNone, 50));
    const std::vector<std::pair<std::string, BrokenTable>> broken{{"BODCON", BrokenTable::kBodyConnection},
                                                                  {"GLOBAL", BrokenTable::kGlobal},
                                                                  {"MRP", BrokenTable::kReferencePoint}};
    for (const auto& [name, table] : broken)
        ASSERT_TRUE(WriteResults(run.File(name), false, false, SecondOrder::kNone, 1, PointResults::kNone, table));
    // A new model without any data set. All bad files are read into this same model one after
    // another, so a leftover of one case would also be seen in the next.
    ASSERT_EQ(Run("NEW", "EXIT\n").status, 0);
    struct Case {
        std::string command, message;
    };
    // Each message belongs to another stage: a damaged body record, too many data sets, a file
    // that does not exist in each of three formats, and damaged tables. For the WAMIT format no
    // run files exist under the name NONE.
    const std::vector<Case> cases{
        {Read("CUT", "VQN-DIRECT-ACCESS"), "is too short"},
        {Read("FIFTY", "VQN-DIRECT-ACCESS"), "is too large. Maximum number including common area is  50"},
        {Read("NONE", "VQN-DIRECT-ACCESS"), "Cannot open Results Interface File"},
        {Read("NONE", "VQU-UNFORMATTED"), "Cannot open Result Interface File"},
        {"FILE READ PREFIX '" + run.Path() + "/' NAME NONE FORMAT WAMIT ;\n", "Error locating WAMIT results file"},
        {Read("BODCON", "VQN-DIRECT-ACCESS"), "Damaged record WBODCON"},
        {Read("GLOBAL", "VQN-DIRECT-ACCESS"), "Damaged record WGLOBDEF"},
        {Read("MRP", "VQN-DIRECT-ACCESS"), "Damaged record WMRPOINT"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = Run("OLD", c.command + "EXIT\n");
        EXPECT_EQ(r.status, 1) << c.command << r.out;
        EXPECT_TRUE(r.Has(c.message)) << c.command << r.out;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        // The one record is that of the common area. A body that was refused must not leave a data
        // set behind.
        EXPECT_EQ(Records("SUP.NAM"), 1) << c.command;
    }
}

TEST_F(ResultsFileRead, ABodyReadInAnEarlierSessionIsSelectedAfterAReopen) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // A specific point exists, so that the dialog's point list opens.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                             "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'deck' X-COORDINATE 1 Y-COORDINATE 0 "
                             "Z-COORDINATE 0 ;\nEXIT\n")
                  .status,
              0);
    // The reopened model opens its body's directory when the body is selected.
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "PRINT RESPONSE-VARIABLES FIRST-ORDER ( FORCE2 ) ( 0 ) ;\n"
                                "EXIT\n");
    // The print works in a new session only if selecting the body opens its directory, so this
    // covers the way back to data stored earlier.
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(r.Has("DIRECTORY is NOT OPEN")) << r.out;
    EXPECT_TRUE(r.Has("Current data set or body changed from")) << r.out;
    const std::vector<std::string> printed = LinesFrom(r.out, "PRINT RESPONSE-VARIABLES");
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const std::string& l) {
        return l.rfind("FORCE2", 0) == 0;
    })) << r.out;
    // A third session still finds the body's data where the second left it.
    const ProgramResult again = Run("OLD", "SELECT DATA-SET NAME BODY1 ;\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
}

TEST_F(ResultsFileRead, ASuperelementTransferredAfterABodyKeepsTheBody) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    // The body is read first and takes directory 2, which superelement 1 would need as well. It is
    // the reverse order of commands that gives both a place.
    const ProgramResult r = Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                                           "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                                           "EXIT\n");
    // The superelement's directory is the body's: the transfer is refused, the body kept.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(r.Has("PROGRAMMING ERROR")) << r.out;
    EXPECT_TRUE(r.Has("holds data set BODY1 (read by FILE READ).")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // The common area and the body: the refused transfer added no record.
    EXPECT_EQ(Records("SUP.NAM"), 2);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues v;
    std::int32_t st = 0;
    rs::RSTRDG("FORCE3", 0.0F, 0.0F, v, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(v.real, (std::vector<float>{ForceRe(3, 3), ForceRe(4, 3)}));
}

// RUN EQUATION-OF-MOTION on a body read from a results file: the motions at the excitation-force
// frequencies are the solution of the body's own (diagonal) matrices and forces; a specified
// frequency between them is merged in; a run without directions is refused.
TEST_F(ResultsFileRead, TheEquationOfMotionOfABodyReadFromAResultsFile) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    const ProgramResult r =
        Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                       "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES EXCITATION-FORCE-FREQUENCIES ;\n"
                       "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Equation of motion solved for     1 wave directions")) << r.out;
    // The solution of each degree of freedom from the stored matrices (a missing one is 0).
    auto expected = [](int mode, float w) {
        // The diagonal element of a mode is at index 7 * (mode - 1). A status other than 0 gives
        // 0, because the file has no restoring or anchoring matrix and no added mass at 1.0 rad/s.
        auto diagonal = [&](const char* kind, float f) {
            std::array<float, 36> v{};
            std::int32_t rows = 6, columns = 6, st = 0;
            rs::RSMATG(" ", kind, f, rows, columns, v, st);
            return st == 0 ? static_cast<double>(v[static_cast<std::size_t>(7 * (mode - 1))]) : 0.0;
        };
        // Mass and viscous damping do not depend on frequency and are read at 0; added mass and
        // potential damping are read at w. For heave at 0.5 rad/s this gives m = 2000, a = 300, bv
        // = 5, bp = 10 and k = 0.
        const double m = diagonal("BODYMASS", 0.0F), bv = diagonal("VISCOUS ", 0.0F),
                     k = diagonal("RESTORIN", 0.0F) + diagonal("ANCHORIN", 0.0F), a = diagonal("ADDMASS ", w),
                     bp = diagonal("POTENTIA", w);
        rs::TransferValues force;
        std::int32_t st = 0;
        rs::RSTRDG("FORCE" + std::to_string(mode), 0.0F, 0.0F, force, st);
        // The frequency is searched by exact equality. This holds because w is itself one of the
        // stored frequencies of the force; another value would point past the end.
        const auto at = std::find(force.frequency.begin(), force.frequency.end(), w) - force.frequency.begin();
        const std::complex<double> f(force.real[static_cast<std::size_t>(at)],
                                     force.imaginary[static_cast<std::size_t>(at)]);
        // The matrices are diagonal, so each degree of freedom is solved by itself: x = F / (k -
        // w^2 (m + a) + i w (bv + bp)). For heave at 0.5 rad/s and 0 degrees, F = 303 - 151.5i and
        // the divisor is -575 + 7.5i.
        return f / std::complex<double>(k - double(w) * w * (m + a), double(w) * (bv + bp));
    };
    {
        // The block closes the model before the next program run opens it.
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        ASSERT_TRUE(OpenBodyDirectory(2));
        const std::array<std::string, 6> motions{"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
        for (int mode = 1; mode <= 6; ++mode) {
            rs::TransferValues v;
            std::int32_t st = 0;
            rs::RSTRDG(motions[static_cast<std::size_t>(mode - 1)], 0.0F, 0.0F, v, st);
            ASSERT_EQ(st, 0);
            ASSERT_EQ(v.frequency, (std::vector<float>{0.5F, 1.0F})) << mode;
            for (std::size_t j = 0; j < 2; ++j) {
                const std::complex<double> x = expected(mode, v.frequency[j]);
                // The tolerance is relative to the size of the solution, so small modes are
                // checked as closely as large ones.
                EXPECT_NEAR(v.real[j], x.real(), 1e-5 * std::abs(x)) << mode << " " << j;
                EXPECT_NEAR(v.imaginary[j], x.imag(), 1e-5 * std::abs(x)) << mode << " " << j;
            }
        }
        // Heading 90 was not asked for: its motions are the imported ones.
        rs::TransferValues side;
        std::int32_t st = 0;
        // Solved motions replace the imported ones for the directions of the run and leave the
        // others as they were.
        rs::RSTRDG("HEAVE", 90.0F, 0.0F, side, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(side.real, (std::vector<float>{MotionRe(1, 3), MotionRe(2, 3)}));
    }
    // A specified frequency is merged between the two; without directions the run is refused.
    const ProgramResult specified = Run("OLD",
                                        "SELECT DATA-SET NAME BODY1 ;\n"
                                        "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES SPECIFIED-FREQUENCY "
                                        "VALUES ( 0.75 ) ;\nEXIT\n");
    ASSERT_EQ(specified.status, 0) << specified.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        ASSERT_TRUE(OpenBodyDirectory(2));
        rs::TransferValues v;
        std::int32_t st = 0;
        rs::RSTRDG("HEAVE", 0.0F, 0.0F, v, st);
        // The motions at 0.5 and 1.0 rad/s came from the earlier session; the new one at 0.75 is
        // put between them, and they are kept.
        EXPECT_EQ(v.frequency, (std::vector<float>{0.5F, 0.75F, 1.0F}));
    }
    // The forces are known from 0.5 to 1.0 rad/s, so there is nothing to interpolate at 3.0.
    const ProgramResult outside = Run("OLD",
                                      "SELECT DATA-SET NAME BODY1 ;\n"
                                      "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 0 ) FREQUENCIES SPECIFIED-FREQUENCY "
                                      "VALUES ( 3.0 ) ;\nEXIT\n");
    EXPECT_EQ(outside.status, 1) << outside.out;
    EXPECT_TRUE(outside.Has("Frequency 3.00     is outside the frequency range of the excitation")) << outside.out;
}

// CREATE RESPONSE-SPECTRUM and CREATE RESPONSE-CO-SPECTRUM on a body read from a results file:
// the stored moments are those of the wave spectrum times |H|^2 (H interpolated linearly between
// its frequencies, 0 outside), the co-spectrum of a variable with itself has correlation 1.
TEST_F(ResultsFileRead, ResponseSpectraOfABodyAreCreated) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // Four steps that build on each other: the sea, two spectra of HEAVE for two headings, the
    // co-spectrum of HEAVE with itself, and a spectrum in short-crested sea. They get the running
    // numbers 1, 2 and 3 for spectra and 1 for the co-spectrum.
    const ProgramResult r =
        Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                       "CREATE WAVE-SPECTRUM NAME PM48 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                       "SINGLE HS 4 TZ 8 ;\n"
                       "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 90 ) WAVE-SPECTRUM ( "
                       "PM48 ) SPREADING-FUNCTION NONE ;\n"
                       "CREATE RESPONSE-CO-SPECTRUM FIRST-RESPONSE-VARIABLE HEAVE SECOND-RESPONSE-VARIABLE HEAVE "
                       "WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( PM48 ) SPREADING-FUNCTION NONE ;\n"
                       "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
                       "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( ONLY 0 ) WAVE-SPECTRUM ( "
                       "PM48 ) SPREADING-FUNCTION COS2 ;\n"
                       "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Created response spectrum")) << r.out;
    EXPECT_TRUE(r.Has("Number:     1  using: PM48  Dir=0.0     HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Number:     2  using: PM48  Dir=90.0    HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Created response co spectrum")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // The wave spectrum (common directory) and the heave transfer function at 0 degrees.
    std::vector<float> wf(fatigue::kMaxFunctionPoints), s(fatigue::kMaxFunctionPoints);
    std::int32_t nw = 0, st = 0;
    // Read while the common directory is current, because wave spectra belong to it; the transfer
    // function is read after the switch to the body.
    fatigue::WVFUNG("PM48", nw, wf, s, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nw, 201);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues heave;
    rs::RSTRDG("HEAVE", 0.0F, 0.0F, heave, st);
    ASSERT_EQ(heave.frequency.size(), 2U);
    // The amplitude is interpolated linearly between the two frequencies and is 0 outside them.
    // The slack of 1e-6 keeps an end point inside the range when its float value is slightly off.
    auto amplitude = [&](double w) {
        const double f0 = heave.frequency[0], f1 = heave.frequency[1];
        if (w < f0 - 1e-6 || w > f1 + 1e-6) return 0.0;
        const double a0 = std::hypot(heave.real[0], heave.imaginary[0]),
                     a1 = std::hypot(heave.real[1], heave.imaginary[1]);
        return a0 + (a1 - a0) * (w - f0) / (f1 - f0);
    };
    // The trapezoidal rule over the wave spectrum's own grid, with the squared amplitude at each
    // grid point. The stored moment has to use the same grid for the tolerance of 1e-4 to hold.
    double m0 = 0.0;
    for (int j = 1; j < nw; ++j) {
        const double r0 = s[static_cast<std::size_t>(j - 1)] *
                          std::pow(amplitude(wf[static_cast<std::size_t>(j - 1)]), 2),
                     r1 = s[static_cast<std::size_t>(j)] * std::pow(amplitude(wf[static_cast<std::size_t>(j)]), 2);
        m0 += 0.5 * (r0 + r1) * (wf[static_cast<std::size_t>(j)] - wf[static_cast<std::size_t>(j - 1)]);
    }
    ASSERT_GT(m0, 0.0);
    // Reads the parameters and the first text line of a stored function. The name is the prefix
    // followed by the running number, right-adjusted to eight characters in all, hence the blanks
    // in "IRS    1".
    auto control = [](const std::string& name, std::string& type, std::string& text) {
        std::string t(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::vector<float> p(10, 0.0F);
        std::int32_t count = 10, cs = 0;
        environment::EFFUNA("GET", name, t, texts, 72, scales, count, p, cs);
        EXPECT_EQ(cs, 0) << name;
        type = support::TrimBlank(t);
        text = support::TrimBlank(std::string_view(texts).substr(0, 72));
        return p;
    };
    std::string type, text;
    const std::vector<float> auto1 = control("IRS    1", type, text);
    EXPECT_EQ(type, "RES-SPC-AUTO");
    EXPECT_EQ(text, "PM48  Dir=0.0     HEAVE");
    // Parameter 0 is the number of grid points, the 201 of the wave spectrum, parameter 1 the
    // zeroth moment and parameter 5 the significant response 4 sqrt(m0).
    EXPECT_EQ(auto1[0], 201.0F);
    EXPECT_NEAR(auto1[1], m0, 1e-4 * m0);
    EXPECT_NEAR(auto1[5], 4.0 * std::sqrt(m0), 1e-4 * std::sqrt(m0));
    EXPECT_EQ(auto1[9], 0.0F);
    const std::vector<float> cross = control("IRC    1", type, text);
    EXPECT_EQ(type, "RES-SPC-CROSS");
    // In a co-spectrum the covariance comes first, then the correlation, then the moments of the
    // two variables. With HEAVE taken twice all three moments are the same and the correlation is
    // m0 / sqrt(m0 * m0) = 1.
    EXPECT_NEAR(cross[1], m0, 1e-4 * m0);
    EXPECT_NEAR(cross[2], 1.0F, 1e-5F);
    EXPECT_NEAR(cross[3], m0, 1e-4 * m0);
    EXPECT_NEAR(cross[4], m0, 1e-4 * m0);
    // The list box keeps the directions chosen before; ONLY replaces them.
    // Short-crested about 0 degrees over the variable's 0 and 90 (a half circle): 0 weighs as
    // itself, 90 also for its opposite 270; two headings where three are expected.
    EXPECT_TRUE(r.Has("WARNING: For the current response variable,")) << r.out;
    const std::vector<float> spread = control("IRS    3", type, text);
    EXPECT_EQ(text, "PM48  Dir=0.0     HEAVE  COS2");
    // The moment of the long-crested response at one heading, computed as above but with the
    // transfer function of that heading.
    auto moment = [&](float degrees) {
        rs::TransferValues h;
        std::int32_t hs = 0;
        rs::RSTRDG("HEAVE", degrees, 0.0F, h, hs);
        double sum = 0.0;
        auto a = [&](double w) {
            if (w < h.frequency[0] - 1e-6 || w > h.frequency[1] + 1e-6) return 0.0;
            const double a0 = std::hypot(h.real[0], h.imaginary[0]), a1 = std::hypot(h.real[1], h.imaginary[1]);
            return a0 + (a1 - a0) * (w - h.frequency[0]) / (h.frequency[1] - h.frequency[0]);
        };
        for (int j = 1; j < nw; ++j) {
            const std::size_t i = static_cast<std::size_t>(j);
            sum += 0.5 * (s[i - 1] * a(wf[i - 1]) * a(wf[i - 1]) + s[i] * a(wf[i]) * a(wf[i])) * (wf[i] - wf[i - 1]);
        }
        return sum;
    };
    // The three headings in radians are 0, 90 and 270 degrees. The last one is not stored; it is
    // the opposite of 90.
    const std::array<float, 3> window{0.0F, 1.5707964F, 4.712389F};
    std::array<float, 3> weights{};
    std::int32_t ws = 0;
    // Gives the share of the spreading function, cosine to the power 2 about direction 0, that
    // falls to each heading of the window.
    fatigue::WVDIRM(0, 2, {}, {}, 3, window, 0.0F, 0.005F * 3.1415927F / 180.0F, weights, ws);
    ASSERT_EQ(ws, 0);
    // The moment at 90 degrees also serves for 270, so it is multiplied by the sum of both
    // weights.
    const double spreadM0 = weights[0] * moment(0.0F) + (weights[1] + weights[2]) * moment(90.0F);
    EXPECT_NEAR(spread[1], spreadM0, 1e-4 * spreadM0);
    // The running numbers of the data set.
    std::vector<std::int32_t> counters(50, 0);
    std::int32_t count = 50;
    database::DAGEIA("MAX_RE_SPEC", 50, 1, count, counters, st);
    // Entry 1 is the body's data set. Three spectra and one co-spectrum were made, so the counters
    // stand at 3 and 1.
    EXPECT_EQ(counters[1], 3);
    database::DAGEIA("MAX_CO_SPEC", 50, 1, count, counters, st);
    EXPECT_EQ(counters[1], 1);
}

// The parameters of a response spectrum or co-spectrum of the current directory.
std::vector<float> SpectrumParameters(const std::string& name, std::string& text) {
    // When the function does not exist the result is empty and the text is blank. Callers
    // therefore check for a size of 10 before they read a parameter.
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> p(10, 0.0F);
    std::int32_t count = 10, st = 0;
    environment::EFFUNA("GET", name, type, texts, 72, scales, count, p, st);
    text = st == 0 ? std::string(support::TrimBlank(std::string_view(texts).substr(0, 72))) : "";
    if (st != 0) p.clear();
    return p;
}

// A variable with one wave direction only (head seas) spread by a cosine power: the one
// direction carries the spreading's weight of its own window, no heading is missed.
TEST_F(ResultsFileRead, AShortCrestedSpectrumOfAVariableWithOneDirection) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // ONLY is typed in the second spectrum command because the lists of a dialog keep what was
    // chosen before. Without it the earlier choices would stay in the lists beside the new ones.
    const ProgramResult r = Run(
        "NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                   "CREATE WAVE-SPECTRUM NAME PM48 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 4 "
                   "TZ 8 ;\n"
                   "CREATE RESPONSE-VARIABLE NAME HEAD DESCRIPTION 'head seas' VARIABLE-TYPE USER-SPECIFIED "
                   "SPEED-OPTION ZERO-SPEED WATER-DEPTH 0 VALUES ( 0 0.5 1 0 0 1.0 2 0 ) ;\n"
                   "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
                   "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAD ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( PM48 ) "
                   "SPREADING-FUNCTION NONE ;\n"
                   "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( ONLY HEAD ) WAVE-DIRECTION ( ONLY 0 ) WAVE-SPECTRUM "
                   "( ONLY PM48 ) SPREADING-FUNCTION COS2 ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // With a single stored direction there is no second heading to look for, so the warning about
    // too few headings must not appear.
    EXPECT_FALSE(r.Has("is smaller than expected!")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    std::string text;
    const std::vector<float> longCrested = SpectrumParameters("IRS    1", text);
    ASSERT_EQ(longCrested.size(), 10U);
    const std::vector<float> spread = SpectrumParameters("IRS    2", text);
    ASSERT_EQ(spread.size(), 10U);
    EXPECT_EQ(text, "PM48  Dir=0.0     HEAD  COS2");
    const std::array<float, 1> window{0.0F};
    std::array<float, 1> weight{};
    std::int32_t ws = 0;
    // A window of one heading. Its weight is the part of the spreading function that belongs to
    // that heading, and it need not be 1.
    fatigue::WVDIRM(0, 2, {}, {}, 1, window, 0.0F, 0.005F * 3.1415927F / 180.0F, weight, ws);
    ASSERT_EQ(ws, 0);
    ASSERT_GT(longCrested[1], 0.0F);
    // One direction means one term in the sum, so the short-crested moment is simply the weight
    // times the long-crested one.
    EXPECT_NEAR(spread[1], weight[0] * longCrested[1], 1e-5F * longCrested[1]);
    // These parameters depend on divisions and roots of moments, so a lost weight would show as a
    // value that is not finite.
    EXPECT_TRUE(std::isfinite(spread[5]) && std::isfinite(spread[6]));
}

// A transfer function of constant amplitude c over the whole wave grid: the zeroth moment of the
// response spectrum is c^2 times the trapezoidal integral of the wave spectrum, and on a grid
// that holds nearly all of a Pierson-Moskowitz sea that integral is Hs^2 / 16.
TEST_F(ResultsFileRead, AConstantTransferFunctionScalesTheWaveSpectrumsMoment) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // One typed table a session: the table of a dialog keeps the rows typed in its earlier use.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                             "CREATE RESPONSE-VARIABLE NAME ONE DESCRIPTION 'unit' VARIABLE-TYPE USER-SPECIFIED "
                             "SPEED-OPTION ZERO-SPEED WATER-DEPTH 0 VALUES ( 0 0.1 1 0 0 8.0 1 0 ) ;\nEXIT\n")
                  .status,
              0);
    // The frequency range of the body's data set: 0.2 to 6 rad/s.
    {
        ModelReader model;
        // The settings are changed in the model file itself, so it is opened in place, and the
        // close must succeed before the program opens the file again.
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        std::int32_t st = 0;
        const std::array<float, 1> lower{0.2F}, upper{6.0F};
        // The index 2 is the place of the body's data set, after the common area at 1. The same
        // place is index 1 in the arrays the tests read.
        database::DACHRA("LOWER FREQ", 1, lower, 2, st);
        ASSERT_EQ(st, 0);
        database::DACHRA("UPPER FREQ", 1, upper, 2, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(model.Close(), 0);
    }
    // The spectrum is created after the limits were changed, and its grid takes them over: it must
    // start at 0.2 and end at 6.0. THREE is the constant 0 + 3i, so a moment that used the real
    // part alone would be 0.
    const ProgramResult r =
        Run("OLD",
            "SELECT DATA-SET NAME BODY1 ;\n"
            "CREATE WAVE-SPECTRUM NAME PM2 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 2 TZ 6 ;\n"
            "CREATE RESPONSE-VARIABLE NAME THREE DESCRIPTION 'three' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
            "ZERO-SPEED WATER-DEPTH 0 VALUES ( 0 0.1 0 3 0 8.0 0 3 ) ;\n"
            "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( ONE THREE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( PM2 ) "
            "SPREADING-FUNCTION NONE ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    std::vector<float> wf(fatigue::kMaxFunctionPoints), s(fatigue::kMaxFunctionPoints);
    std::int32_t nw = 0, st = 0;
    fatigue::WVFUNG("PM2", nw, wf, s, st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(nw, 1);
    double m0 = 0.0;
    // The trapezoidal sum of the wave spectrum without any transfer function. It is the reference
    // for both variables.
    for (std::size_t j = 1; j < static_cast<std::size_t>(nw); ++j) m0 += 0.5 * (s[j - 1] + s[j]) * (wf[j] - wf[j - 1]);
    EXPECT_FLOAT_EQ(wf[0], 0.2F);
    EXPECT_FLOAT_EQ(wf[static_cast<std::size_t>(nw - 1)], 6.0F);
    // With Hs = 2 the exact moment is 4 / 16 = 0.25. One per cent is allowed for the tails cut off
    // at 0.2 and 6.0 rad/s and for the steps of the grid.
    EXPECT_NEAR(m0, 2.0 * 2.0 / 16.0, 0.01 * 0.25) << "Hs^2 / 16 within the grid's error";
    ASSERT_TRUE(OpenBodyDirectory(2));
    // The squared amplitudes are 1 and 9. The significant response grows with the amplitude
    // itself, so for THREE it is three times that of ONE.
    for (const auto& [number, name, factor] :
         {std::tuple{"IRS    1", "ONE", 1.0}, std::tuple{"IRS    2", "THREE", 9.0}}) {
        std::string text;
        const std::vector<float> p = SpectrumParameters(number, text);
        ASSERT_EQ(p.size(), 10U) << number;
        EXPECT_EQ(text, std::string("PM2  Dir=0.0     ") + name);
        EXPECT_NEAR(p[1], factor * m0, 1e-5 * factor * m0) << name;
        EXPECT_NEAR(p[5], 4.0 * std::sqrt(factor * m0), 1e-5 * std::sqrt(factor * m0)) << name;
    }
}

// A running number whose name is taken (a counter set back below the stored spectra) is passed
// over: a new spectrum never overwrites a stored one.
TEST_F(ResultsFileRead, ANewSpectrumNeverOverwritesAStoredOne) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // The command is cut off after the opening of the spectrum list, so each use adds its own sea.
    // ONLY in each list drops the choices of the command before.
    const std::string create =
        "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( ONLY HEAVE ) WAVE-DIRECTION ( ONLY 0 ) WAVE-SPECTRUM ( ONLY ";
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                             "CREATE WAVE-SPECTRUM NAME PM1 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                             "SINGLE HS 2 TZ 6 ;\n"
                             "CREATE WAVE-SPECTRUM NAME PM2 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                             "SINGLE HS 4 TZ 8 ;\n"
                             "CREATE WAVE-SPECTRUM NAME PM3 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                             "SINGLE HS 6 TZ 10 ;\n"
                             "CREATE WAVE-SPECTRUM NAME PM4 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                             "SINGLE HS 3 TZ 7 ;\n" +
                             create + "PM1 ) SPREADING-FUNCTION NONE ;\n" + create +
                             "PM2 ) SPREADING-FUNCTION NONE ;\n" + create + "PM3 ) SPREADING-FUNCTION NONE ;\nEXIT\n")
                  .status,
              0);
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        // Three spectra are stored, but the counter now says 1. The next number would be 2, which
        // is PM2's.
        const std::array<std::int32_t, 1> lowered{1};
        std::int32_t st = 0;
        database::DACHIA("MAX_RE_SPEC", 1, lowered, 2, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(model.Close(), 0);
    }
    const ProgramResult r =
        Run("OLD", "SELECT DATA-SET NAME BODY1 ;\n" + create + "PM4 ) SPREADING-FUNCTION NONE ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Numbers 2 and 3 are taken and passed over, so the new spectrum is number 4.
    EXPECT_TRUE(r.Has("Number:     4  using: PM4")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    // The text line begins with the name of the sea, which shows that each of the four numbers
    // still holds the spectrum it was made for.
    for (const auto& [name, sea] : {std::pair{"IRS    1", "PM1"}, std::pair{"IRS    2", "PM2"},
                                    std::pair{"IRS    3", "PM3"}, std::pair{"IRS    4", "PM4"}}) {
        std::string text;
        EXPECT_EQ(SpectrumParameters(name, text).size(), 10U) << name;
        EXPECT_EQ(text.substr(0, 3), sea) << name;
    }
    // The counter follows the number really given, not the number of steps from the lowered value,
    // which would have been 2.
    EXPECT_EQ(IntegerArray("MAX_RE_SPEC", 2)[1], 4);
}

// CREATE SHORT-TERM-RESPONSE over a family of sea states: one curve per main direction, the
// significant response 4 sqrt(m0) of each sea state against its Tz.
TEST_F(ResultsFileRead, ShortTermResponsesOverAFamilyOfSeaStates) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // FULL-RANGE with Tz from 4 to 6 in steps of 1 makes three spectra, SEA1, SEA2 and SEA3, and
    // the response is asked for by the prefix with the first and last number.
    const ProgramResult r =
        Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                       "CREATE WAVE-SPECTRUM NAME SEA DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                       "FULL-RANGE MINIMUM-TZ 4 MAXIMUM-TZ 6 INCREMENT 1 ;\n"
                       "CREATE SHORT-TERM-RESPONSE RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 90 ) "
                       "SPECTRUM-PREFIX SEA FIRST-SPECTRUM 1 LAST-SPECTRUM 3 SPREADING-FUNCTION NONE ;\n"
                       "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Created short term response")) << r.out;
    EXPECT_TRUE(r.Has("Number:     1  using: SEA1-SEA3  Dir=0.0     HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Number:     2  using: SEA1-SEA3  Dir=90.0    HEAVE")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // Each sea state's m0 of |H|^2 (interpolated linearly between the two frequencies) times S.
    std::vector<std::vector<float>> wfs, ss;
    // The three seas are copied out while the common directory is current. The arrays are cut to
    // the number of points, so the loops below can go by their size.
    for (int k = 1; k <= 3; ++k) {
        std::vector<float> wf(fatigue::kMaxFunctionPoints), s(fatigue::kMaxFunctionPoints);
        std::int32_t nw = 0, st = 0;
        fatigue::WVFUNG("SEA" + std::to_string(k), nw, wf, s, st);
        ASSERT_EQ(st, 0);
        wf.resize(static_cast<std::size_t>(nw));
        s.resize(wf.size());
        wfs.push_back(wf);
        ss.push_back(s);
    }
    ASSERT_TRUE(OpenBodyDirectory(2));
    for (const auto& [name, degrees] : {std::pair{"ISR    1", 0.0F}, std::pair{"ISR    2", 90.0F}}) {
        SCOPED_TRACE(name);
        rs::TransferValues h;
        std::int32_t st = 0;
        rs::RSTRDG("HEAVE", degrees, 0.0F, h, st);
        ASSERT_EQ(h.frequency.size(), 2U);
        const double q0 = h.real[0] * h.real[0] + h.imaginary[0] * h.imaginary[0],
                     q1 = h.real[1] * h.real[1] + h.imaginary[1] * h.imaginary[1];
        // Here the squared amplitude is interpolated, not the amplitude as in the test of response
        // spectra. Between two different amplitudes the two ways give different values, so this
        // helper cannot be replaced by the other one.
        auto squared = [&](double w) {
            if (w < h.frequency[0] - 1e-6 || w > h.frequency[1] + 1e-6) return 0.0;
            return q0 + (q1 - q0) * (w - h.frequency[0]) / (h.frequency[1] - h.frequency[0]);
        };
        std::vector<float> periods(8), values(8);
        std::int32_t n = 0;
        // The result is stored as a function of its own: the abscissa is the Tz of each sea state
        // and the ordinate the significant response. Three sea states give three points.
        fatigue::WVFUNG(name, n, periods, values, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(n, 3);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(periods[k], 4.0F + static_cast<float>(k), 1e-5F);
            double m0 = 0.0;
            for (std::size_t j = 1; j < wfs[k].size(); ++j)
                m0 += 0.5 * (ss[k][j - 1] * squared(wfs[k][j - 1]) + ss[k][j] * squared(wfs[k][j])) *
                      (wfs[k][j] - wfs[k][j - 1]);
            EXPECT_NEAR(values[k], 4.0 * std::sqrt(m0), 1e-4 * 4.0 * std::sqrt(m0)) << k;
        }
    }
    std::vector<std::int32_t> counters(50, 0);
    std::int32_t count = 50, st = 0;
    database::DAGEIA("MAX_ST_RESP", 50, 1, count, counters, st);
    // One curve per main direction, not one per sea state: two directions make two.
    EXPECT_EQ(counters[1], 2);
}

// CREATE RESPONSE-VARIABLE on a body read from a results file: the motion of a specific point
// from the six rigid-body motions (x + theta x r), its velocity and acceleration, the derivatives
// of a variable and a general combination, each against the stored motions.
TEST_F(ResultsFileRead, DerivedResponseVariablesOfABodyAreCreated) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    const std::string create = "CREATE RESPONSE-VARIABLE NAME ";
    const std::string point =
        " VARIABLE-TYPE COMBINED-MOTION SPECIFIC-POINT P1 RIGID-BODY-MOTION ( SURGE SWAY "
        "HEAVE ROLL PITCH YAW ) MOTION-TYPE ";
    // PZ must be created before PZ2, which is its second derivative. The specific point is created
    // first of all, since each combined motion refers to it.
    const ProgramResult r =
        Run("NEW",
            Read("HYD", "VQN-DIRECT-ACCESS") +
                "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'deck' X-COORDINATE 10 Y-COORDINATE 2 "
                "Z-COORDINATE -3 ;\n" +
                create + "PX DESCRIPTION 'x at P1'" + point + "DISPLACEMENT MOTION ABSOLUTE COMPONENT X ;\n" + create +
                "PY DESCRIPTION 'y at P1'" + point + "DISPLACEMENT MOTION ABSOLUTE COMPONENT Y ;\n" + create +
                "PZ DESCRIPTION 'z at P1'" + point + "DISPLACEMENT MOTION ABSOLUTE COMPONENT Z ;\n" + create +
                "PZV DESCRIPTION 'z velocity'" + point + "VELOCITY MOTION ABSOLUTE COMPONENT Z ;\n" + create +
                "PZA DESCRIPTION 'z acceleration'" + point + "ACCELERATION MOTION ABSOLUTE COMPONENT Z ;\n" + create +
                "PREL DESCRIPTION 'relative'" + point + "DISPLACEMENT MOTION RELATIVE ;\n" + create +
                "HV DESCRIPTION 'heave velocity' VARIABLE-TYPE FIRST-DERIVATED RESPONSE-VARIABLE HEAVE ;\n" + create +
                "PZ2 DESCRIPTION 'second' VARIABLE-TYPE SECOND-DERIVATED RESPONSE-VARIABLE PZ ;\n" + create +
                "COMB DESCRIPTION 'combination' VARIABLE-TYPE GENERAL TERMS ( HEAVE 2 PITCH -1 ) ;\n"
                "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // The motions belong to the motion reference point, so the lever arm runs from there to P1.
    // The array may come back shorter than three values; the missing coordinates are then taken as
    // 0.
    std::vector<float> mrp = RealArray("MRP", 3);
    mrp.resize(3, 0.0F);
    const std::array<float, 3> arm{10.0F - mrp[0], 2.0F - mrp[1], -3.0F - mrp[2]};
    ASSERT_TRUE(OpenBodyDirectory(2));
    const std::array<std::string, 6> motions{"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    using Complex = std::complex<double>;
    // Gives the frequencies and complex values of a variable at zero speed. A missing variable is
    // reported here and yields an empty list, which the size checks of the callers then stop at.
    auto values = [](const std::string& name, float degrees) {
        rs::TransferValues v;
        std::int32_t st = 0;
        rs::RSTRDG(name, degrees, 0.0F, v, st);
        EXPECT_EQ(st, 0) << name << " " << degrees;
        std::vector<Complex> out;
        for (std::size_t j = 0; j < v.real.size() && j < v.imaginary.size(); ++j)
            out.emplace_back(v.real[j], v.imaginary[j]);
        return std::pair{v.frequency, out};
    };
    rs::TransferControl c;
    std::int32_t st = 0;
    rs::RSTRCC("GET", "HEAVE", c, st);
    ASSERT_EQ(st, 0);
    // The depth is that of the stored motions and decides below how the wave number is found.
    const float depth = c.depth;
    for (const float degrees : {0.0F, 90.0F}) {
        SCOPED_TRACE(degrees);
        std::array<std::vector<Complex>, 6> h;
        std::vector<float> w;
        // The six motions share their frequencies, so w may be overwritten in each turn.
        for (std::size_t m = 0; m < 6; ++m) std::tie(w, h[m]) = values(motions[m], degrees);
        ASSERT_EQ(w.size(), 2U);
        for (std::size_t j = 0; j < w.size(); ++j) {
            // Translation plus rotation times lever arm.
            const Complex x = h[0][j] + h[4][j] * double(arm[2]) - h[5][j] * double(arm[1]);
            // The other components follow the same pattern: y = sway + yaw * rx - roll * rz, and z
            // = heave + roll * ry - pitch * rx.
            const Complex y = h[1][j] + h[5][j] * double(arm[0]) - h[3][j] * double(arm[2]);
            const Complex z = h[2][j] + h[3][j] * double(arm[1]) - h[4][j] * double(arm[0]);
            const double omega = w[j];
            // For a harmonic motion a derivative in time is a factor i w, and a second one makes
            // it -w^2. PZV and PZA are found this way from PZ.
            const Complex iw(0.0, omega);
            // In deep water the wave number is w^2 / g, 0.102 per metre at 1.0 rad/s. With a
            // finite depth it has no closed form and WVWNUM iterates for it.
            double k = omega * omega / 9.81;
            if (depth > 0.0F) {
                float kf = 0.0F;
                std::int32_t iterations = 0;
                fatigue::WVWNUM(w[j], kf, 9.81F, depth, 1e-5F, iterations);
                k = kf;
            }
            const double beta = degrees * 3.14159265358979 / 180.0;
            // The phase of a unit wave at P1, with the horizontal distance 10 and 2 projected on
            // the wave direction. At 0 degrees and 1.0 rad/s it is about 1.02. The point's own
            // coordinates are used, not the lever arm from the reference point.
            const double phase = k * (10.0 * std::cos(beta) + 2.0 * std::sin(beta));
            // Relative motion is the vertical motion of the point less the wave elevation there,
            // exp(-i phase).
            const Complex relative = z - std::polar(1.0, -phase);
            for (const auto& [name, expected] :
                 std::vector<std::pair<std::string, Complex>>{{"PX", x},
                                                              {"PY", y},
                                                              {"PZ", z},
                                                              {"PZV", iw * z},
                                                              {"PZA", -omega * omega * z},
                                                              {"PREL", relative},
                                                              {"HV", iw * h[2][j]},
                                                              {"PZ2", -omega * omega * z},
                                                              {"COMB", 2.0 * h[2][j] - h[4][j]}}) {
                // PZA and PZ2 are expected to be equal although one is made from the six motions
                // and the other from the stored PZ.
                const auto [wf, got] = values(name, degrees);
                ASSERT_EQ(got.size(), w.size()) << name;
                EXPECT_FLOAT_EQ(wf[j], w[j]) << name;
                // The modulus of the difference checks both parts at once. The added 1 keeps the
                // tolerance above zero for small values.
                EXPECT_NEAR(std::abs(got[j] - expected), 0.0, 1e-5 * (1.0 + std::abs(expected))) << name << " " << j;
            }
        }
    }
    for (const auto& [name, type, line] :
         {std::tuple{"PZ", "RES-VAR-DISP", "z at P1"}, std::tuple{"PZV", "RES-VAR-VELOCITY", "z velocity"},
          std::tuple{"PZA", "RES-VAR-ACCEL", "z acceleration"}, std::tuple{"HV", "RES-VAR-FIR-DER", "heave velocity"},
          std::tuple{"PZ2", "RES-VAR-SEC-DER", "second"}, std::tuple{"COMB", "RES-VAR-GENERAL", "combination"}}) {
        // The type tells how a variable was made, so PZV and HV differ although both are
        // velocities. The first text line is the description as typed.
        rs::RSTRCC("GET", name, c, st);
        ASSERT_EQ(st, 0) << name;
        EXPECT_EQ(support::TrimBlank(c.type), type);
        EXPECT_EQ(support::TrimBlank(c.text[0]), line);
        EXPECT_EQ(support::TrimBlank(c.text[1]),
                  std::string(name) == "HV" ? "Angular frequency (rad/s)" : "Angular Frequency (rad/s)");
        EXPECT_EQ(support::TrimBlank(c.text[2]), "Amplitude");
    }
}

// Bad input to CREATE RESPONSE-VARIABLE: a message, exit status 1 and nothing stored.
TEST_F(ResultsFileRead, ARefusedResponseVariableIsNotStored) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // A specific point exists, so that the dialog's point list opens.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                             "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'deck' X-COORDINATE 1 Y-COORDINATE 0 "
                             "Z-COORDINATE 0 ;\nEXIT\n")
                  .status,
              0);
    struct Case {
        std::string command, message, name;
    };
    // Four causes: a name that is taken, an unknown source variable in a list, one typed into a
    // table, and an unknown point. A name from a list is refused by the dialog itself, which
    // explains the different wording.
    for (const Case& c : std::vector<Case>{
             {"NAME HEAVE DESCRIPTION 'x' VARIABLE-TYPE FIRST-DERIVATED RESPONSE-VARIABLE SWAY",
              "Response variable HEAVE    already exist", "HEAVE"},
             {"NAME BAD DESCRIPTION 'x' VARIABLE-TYPE FIRST-DERIVATED RESPONSE-VARIABLE NOSUCH",
              "NOSUCH does not match alternative list", "BAD"},
             {"NAME BAD DESCRIPTION 'x' VARIABLE-TYPE GENERAL-COMBINATION TERMS ( HEAVE 1 NOSUCH 2 )",
              "Response variable NOSUCH   does not exist", "BAD"},
             {"NAME BAD DESCRIPTION 'x' VARIABLE-TYPE COMBINED-MOTION SPECIFIC-POINT NOPOINT RIGID-BODY-MOTION ( "
              "HEAVE ) MOTION-TYPE DISPLACEMENT MOTION ABSOLUTE COMPONENT Z",
              "NOPOINT does not match alternative list", "BAD"}}) {
        SCOPED_TRACE(c.command);
        const ProgramResult r =
            Run("OLD", "SELECT DATA-SET NAME BODY1 ;\nCREATE RESPONSE-VARIABLE " + c.command + " ;\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        // The messages may go to either output stream, so both are searched.
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        ASSERT_TRUE(OpenBodyDirectory(2));
        // HEAVE, the name used in the first case, exists already, so the check for BAD says little
        // there; the check of its type below is the one that counts.
        EXPECT_FALSE(database::DSEXIS("TRC.NAM", " ", "BAD"));
        rs::TransferControl control;
        std::int32_t st = 0;
        rs::RSTRCC("GET", "HEAVE", control, st);
        // HEAVE must still be the imported motion and not the derivative of SWAY that the first
        // case asked for.
        EXPECT_EQ(support::TrimBlank(control.type), "RIGID-MOTION");
    }
}

// CHANGE RESPONSE-VARIABLE: mirroring onto 360 - D (roll changes sign, heave keeps it, head and
// following seas stay), and new values typed for one direction, stored sorted by frequency; an
// empty table is refused.
TEST_F(ResultsFileRead, ResponseVariablesAreMirroredAndChanged) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    const ProgramResult r = Run(
        "NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                   "CHANGE RESPONSE-VARIABLE TYPE MIRROR NAMES ( ROLL HEAVE ) ;\n"
                   "CHANGE RESPONSE-VARIABLE TYPE VALUES NAME SWAY DESCRIPTION 'typed' WAVE-DIRECTION 0 VALUES ( ONLY "
                   "1.0 3 4 0.5 1 2 ) ;\n"
                   "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("is mirrored onto direction 270.00")) << r.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        std::string text, statistics;
        float probability = -1.0F;
        std::int32_t st = 0;
        rs::RSFWDA("GET", 270.0F, text, probability, statistics, st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(probability, 0.0F);
        ASSERT_TRUE(OpenBodyDirectory(2));
        // 90 degrees goes to 360 - 90 = 270. ROLL changes sign there and HEAVE does not, in the
        // real and the imaginary part alike.
        for (const auto& [name, sign] : {std::pair{"ROLL", -1.0F}, std::pair{"HEAVE", 1.0F}}) {
            rs::TransferValues at90, at270;
            rs::RSTRDG(name, 90.0F, 0.0F, at90, st);
            ASSERT_EQ(st, 0);
            rs::RSTRDG(name, 270.0F, 0.0F, at270, st);
            ASSERT_EQ(st, 0) << name;
            EXPECT_EQ(at270.frequency, at90.frequency);
            for (std::size_t j = 0; j < at90.real.size(); ++j) {
                // Compared for equality: mirroring copies the numbers and at most changes their
                // sign, so there is no rounding.
                EXPECT_EQ(at270.real[j], sign * at90.real[j]) << name;
                EXPECT_EQ(at270.imaginary[j], sign * at90.imaginary[j]) << name;
            }
            std::vector<float> directions, froude;
            rs::RSTRDF(name, directions, froude, st);
            // The directions are 0, 90 and 270. For 0 the mirrored direction would be 360, which
            // is the same heading.
            EXPECT_EQ(directions.size(), 3U) << name << ": 0 degrees is not mirrored";
        }
        rs::TransferValues sway;
        rs::RSTRDG("SWAY", 0.0F, 0.0F, sway, st);
        ASSERT_EQ(st, 0);
        // The rows were typed with 1.0 first. After sorting, the values 1 and 2 belong to 0.5
        // rad/s and 3 and 4 to 1.0 rad/s.
        EXPECT_EQ(sway.frequency, (std::vector<float>{0.5F, 1.0F}));
        EXPECT_EQ(sway.real, (std::vector<float>{1.0F, 3.0F}));
        EXPECT_EQ(sway.imaginary, (std::vector<float>{2.0F, 4.0F}));
        rs::TransferControl c;
        rs::RSTRCC("GET", "SWAY", c, st);
        EXPECT_EQ(support::TrimBlank(c.text[0]), "typed");
    }
    // ONLY with nothing after it empties the table, which would leave a variable without values.
    const ProgramResult empty = Run("OLD",
                                    "SELECT DATA-SET NAME BODY1 ;\n"
                                    "CHANGE RESPONSE-VARIABLE TYPE VALUES NAME SURGE DESCRIPTION 'gone' "
                                    "WAVE-DIRECTION 0 VALUES ( ONLY ) ;\nEXIT\n");
    EXPECT_EQ(empty.status, 1) << empty.out;
    EXPECT_TRUE(empty.Has("All values of the response variable removed")) << empty.out << empty.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues surge;
    std::int32_t st = 0;
    rs::RSTRDG("SURGE", 0.0F, 0.0F, surge, st);
    // SURGE keeps its imported values, 3.1 and 4.1, as the refusal comes before anything is
    // stored.
    EXPECT_EQ(surge.real, (std::vector<float>{MotionRe(3, 1), MotionRe(4, 1)}));
}

// CREATE RESPONSE-VARIABLE of a typed table: rows out of order are stored sorted, one entry per
// direction and Froude number; a new direction enters the wave-direction table.
TEST_F(ResultsFileRead, UserSpecifiedResponseVariablesAreStoredSorted) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // A row of U0 is direction, frequency, real and imaginary part; a row of U1 has the Froude
    // number in front. In both tables the rows are typed out of order.
    const ProgramResult r = Run(
        "NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                   "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'deck' X-COORDINATE 1 Y-COORDINATE 0 "
                   "Z-COORDINATE 0 ;\n"
                   "CREATE RESPONSE-VARIABLE NAME U0 DESCRIPTION 'typed' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "ZERO-SPEED WATER-DEPTH 0 VALUES ( 45 1.0 3 4 0 0.5 5 6 45 0.5 1 2 ) ;\n"
                   "CREATE RESPONSE-VARIABLE NAME U1 DESCRIPTION 'speeds' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "SPEED-INCLUDED DEPTH 100 ROWS ( 0.2 0 0.5 7 8 0.0 0 0.5 1 2 ) ;\n"
                   "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    std::string text, statistics;
    float probability = -1.0F;
    std::int32_t st = 0;
    // 45 degrees is in no record of the results file. The typed table brings it into the common
    // directory, without statistics, just as the import does for its headings.
    rs::RSFWDA("GET", 45.0F, text, probability, statistics, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::string(statistics.substr(0, 4)), "NONE");
    ASSERT_TRUE(OpenBodyDirectory(2));
    struct Entry {
        std::string name;
        float direction, froude;
        std::vector<float> frequency, real, imaginary;
    };
    // The three rows of U0 become two entries, for 0 and 45 degrees, and the two rows of U1 become
    // two entries of the same direction at different speeds.
    for (const Entry& e : std::vector<Entry>{{"U0", 0.0F, 0.0F, {0.5F}, {5.0F}, {6.0F}},
                                             {"U0", 45.0F, 0.0F, {0.5F, 1.0F}, {1.0F, 3.0F}, {2.0F, 4.0F}},
                                             {"U1", 0.0F, 0.0F, {0.5F}, {1.0F}, {2.0F}},
                                             {"U1", 0.0F, 0.2F, {0.5F}, {7.0F}, {8.0F}}}) {
        rs::TransferValues v;
        rs::RSTRDG(e.name, e.direction, e.froude, v, st);
        ASSERT_EQ(st, 0) << e.name << " " << e.direction << " " << e.froude;
        EXPECT_EQ(v.frequency, e.frequency) << e.name;
        EXPECT_EQ(v.real, e.real) << e.name;
        EXPECT_EQ(v.imaginary, e.imaginary) << e.name;
    }
    rs::TransferControl c;
    rs::RSTRCC("GET", "U1", c, st);
    EXPECT_EQ(support::TrimBlank(c.type), "RES-VAR-USER-FWS");
    EXPECT_EQ(c.depth, 100.0F);
    EXPECT_EQ(c.complex, 1);
    // U1 gives the data set two forward speeds, 0 and 0.2. A body with the single speed 0 has -1
    // here.
    EXPECT_EQ(IntegerArray("FORWARD SPEED", 2)[1], 2);
}

// Two typed tables in one session: the second variable holds its own rows only, not the rows of
// the first added before them.
TEST_F(ResultsFileRead, EachTypedTableOfASessionStandsAlone) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    // The variables come in pairs, one pair for each kind of table, because each kind has its own
    // dialog table that could keep rows from the first use.
    const ProgramResult r = Run(
        "NEW", Read("HYD", "VQN-DIRECT-ACCESS") +
                   "CREATE RESPONSE-VARIABLE NAME T1 DESCRIPTION 'first' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "ZERO-SPEED WATER-DEPTH 0 VALUES ( 0 0.5 1 2 ) ;\n"
                   "CREATE RESPONSE-VARIABLE NAME T2 DESCRIPTION 'second' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "ZERO-SPEED WATER-DEPTH 0 VALUES ( 0 1.5 3 4 ) ;\n"
                   "CREATE RESPONSE-VARIABLE NAME S1 DESCRIPTION 'speeds' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "SPEED-INCLUDED DEPTH 100 ROWS ( 0.2 0 0.5 7 8 ) ;\n"
                   "CREATE RESPONSE-VARIABLE NAME S2 DESCRIPTION 'speeds' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION "
                   "SPEED-INCLUDED DEPTH 100 ROWS ( 0.2 0 1.5 5 6 ) ;\n"
                   "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    struct Entry {
        std::string name;
        float froude, frequency, real, imaginary;
    };
    // T1 and T2 use different frequencies, 0.5 and 1.5, so a row left over from the first would
    // show as a second frequency. S1 and S2 check the same for the table with speeds.
    for (const Entry& e : std::vector<Entry>{{"T1", 0.0F, 0.5F, 1.0F, 2.0F},
                                             {"T2", 0.0F, 1.5F, 3.0F, 4.0F},
                                             {"S1", 0.2F, 0.5F, 7.0F, 8.0F},
                                             {"S2", 0.2F, 1.5F, 5.0F, 6.0F}}) {
        rs::TransferValues v;
        std::int32_t st = 0;
        rs::RSTRDG(e.name, 0.0F, e.froude, v, st);
        ASSERT_EQ(st, 0) << e.name;
        EXPECT_EQ(v.frequency, std::vector<float>{e.frequency}) << e.name;
        EXPECT_EQ(v.real, std::vector<float>{e.real}) << e.name;
        EXPECT_EQ(v.imaginary, std::vector<float>{e.imaginary}) << e.name;
    }
}

// The sea states of the workability tests. SEA: cells 1 and 2 within the Tz tolerance (one
// pair), cell 3 at more than the tolerance from them (a pair of its own). TPSEA (peak periods):
// cells 1 and 3 Torsethaugen (one pair, a spectrum per cell), cells 2 and 4 Pierson-Moskowitz
// pairs (the shape assigned to them), the second of them numbered like Torsethaugen cell 3.
constexpr std::string_view kWorkSea =
    "CREATE WAVE-STATISTICS NAME SEA DESCRIPTION 'sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 "
    "0.3 4 6.005 0.2 2 6.011 0.1 2 8 0.1 4 8 0.3 ) ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n";
// Each sea state is Hs, Tp and probability. The shape is assigned to Hs from 1 to 3, which takes
// the cells with Hs = 2; those with 4 and 4.5 lie outside and stay Torsethaugen.
constexpr std::string_view kPeakSea =
    "CREATE WAVE-STATISTICS NAME TPSEA DESCRIPTION 'tp' TYPE HS-TP-SCATTER INPUT PROBABILITY SEA-STATES ( 4 10 "
    "0.2 2 8 0.3 4.5 10 0.2 2 12 0.3 ) ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME TPSEA SPECTRUM-TYPE PIERSON-MOSKOWITZ SEA-STATES PART LOWER-HS 1 UPPER-HS 3 "
    "LOWER-TZ 7 UPPER-TZ 13 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME TPSEA ;\n";

// The menu of FILE READ with Assign offered before any superelement is transferred (the wave
// statistics of the directions a results file brings).
std::string MenuWithAssign() {
    // The condition on the flag is cut out of the menu text, which leaves the entry open at all
    // times. If the text is not found the menu is returned unchanged, and the assignments of the
    // tests would then fail.
    std::string text = MenuWithFileRead();
    const std::string flag = "PullDownMenu \"Assign\" ActTxt \"Ass\" IfFlag \"Model\"";
    const std::size_t at = text.find(flag);
    if (at != std::string::npos) text.replace(at, flag.size(), "PullDownMenu \"Assign\" ActTxt \"Ass\"");
    return text;
}

// The moments m0 and m2 of the HEAVE response at the heading in the spectrum named (common
// directory; the body's directory is current): the trapezoidal sums over the spectrum's points.
std::pair<double, double> HeaveMoments(const std::string& spectrum, float heading) {
    // Spectra are in directory 1 and the body in directory 2, so the current directory is switched
    // for the read and then set back. Callers can therefore go on reading body data, but the body
    // must be the one in directory 2.
    std::vector<float> wf(fatigue::kMaxFunctionPoints), s(fatigue::kMaxFunctionPoints);
    std::int32_t nw = 0, st = 0;
    database::SETDIR(1, st);
    fatigue::WVFUNG(spectrum, nw, wf, s, st);
    database::SETDIR(2, st);
    EXPECT_EQ(st, 0) << spectrum;
    rs::TransferValues h;
    rs::RSTRDG("HEAVE", heading, 0.0F, h, st);
    // The interpolation below uses exactly two frequencies. Anything else gives -1 for both
    // moments, which no real moment can be.
    if (h.frequency.size() != 2U || nw < 2) return {-1.0, -1.0};
    const double q0 = h.real[0] * h.real[0] + h.imaginary[0] * h.imaginary[0],
                 q1 = h.real[1] * h.real[1] + h.imaginary[1] * h.imaginary[1];
    // The squared amplitude is linear between the two frequencies and 0 outside them.
    auto squared = [&](double w) {
        if (w < h.frequency[0] - 1e-6 || w > h.frequency[1] + 1e-6) return 0.0;
        return q0 + (q1 - q0) * (w - h.frequency[0]) / (h.frequency[1] - h.frequency[0]);
    };
    double m0 = 0.0, m2 = 0.0;
    for (std::size_t j = 1; j < static_cast<std::size_t>(nw); ++j) {
        // The integrand at both ends of the interval. For m2 each end is multiplied by the square
        // of its own frequency before the mean is taken.
        const double a = s[j - 1] * squared(wf[j - 1]), b = s[j] * squared(wf[j]), dw = wf[j] - wf[j - 1];
        m0 += 0.5 * (a + b) * dw;
        m2 += 0.5 * (a * wf[j - 1] * wf[j - 1] + b * wf[j] * wf[j]) * dw;
    }
    return {m0, m2};
}

// The significant response 4 sqrt(m0) of HEAVE at the heading in the spectrum named.
double HeaveSignificant(const std::string& spectrum, float heading) {
    // The -1 of an unusable spectrum is passed on, since its root would not be a number; the
    // callers assert that the result is positive.
    const double m0 = HeaveMoments(spectrum, heading).first;
    return m0 < 0.0 ? -1.0 : 4.0 * std::sqrt(m0);
}

// The environment of a scatter diagram and the workability on it, through the routines on a
// model the program made: pairs, spectrum names, and the workable probability against the
// responses computed here from the stored spectra.
TEST_F(ResultsFileRead, TheWorkabilityOfSeaStatesAgainstTheirResponses) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithAssign()));
    // The two scatter diagrams are assigned to 0 and 90 degrees. The third statistics, NORD, is
    // only created and is assigned to a direction near the end of the test.
    const ProgramResult r =
        Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + std::string(kWorkSea) + std::string(kPeakSea) +
                       "CREATE WAVE-STATISTICS NAME NORD DESCRIPTION 'visual' TYPE NORDENSTROM WEATHER-DATA ( 5 0.4 "
                       "1.0 2.0 1.5 7 0.6 1.2 2.5 1.8 ) ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    environment::testing::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    rs::EnvironmentRequest request;
    request.directions = {0.0F, 90.0F};
    request.tzTolerance = 0.01F;
    request.length = 50.0F;
    rs::EnvironmentNames names;
    std::int32_t st = 0;
    // Sets up the environment that the process shares: the sea states and pairs per direction, and
    // the unit spectra stored in the model. The names it returns are handed on to the workability
    // analysis.
    rs::RSENVD(request, names, st);
    ASSERT_EQ(st, 0) << environment::testing::Messages::Text();
    EXPECT_TRUE(environment::testing::Messages::Has("Establishing environmental data for  2 wave directions"))
        << environment::testing::Messages::Text();
    EXPECT_EQ(names.statistics, (std::vector<std::string>{"SEA     ", "TPSEA   "}));
    const rs::DirectionSeaStates& sea = rs::TheWaveEnvironment().directions[0];
    ASSERT_EQ(sea.NSEAST, 5);
    ASSERT_EQ(sea.NPAIRS, 3);
    // The periods are 6, 6.005, 6.011, 8 and 8 with a tolerance of 0.01. Cell 3 is within 0.006 of
    // cell 2 but 0.011 from cell 1, and it still gets a pair of its own: the distance to the
    // pair's period, 6.0, is what counts.
    EXPECT_EQ(sea.ISEAPR, (std::vector<std::vector<std::int32_t>>{{1, 2}, {3}, {4, 5}}));
    EXPECT_EQ(sea.SPCPAI, (std::vector<std::string>{"L_1_1   ", "L_1_2   ", "L_1_3   "}));
    EXPECT_FLOAT_EQ(sea.periods[0], 6.0F);
    EXPECT_FLOAT_EQ(rs::TheDirectionEnvironment().HSMAXD[0], 4.0F);
    const rs::DirectionSeaStates& peak = rs::TheWaveEnvironment().directions[1];
    ASSERT_EQ(peak.NSEAST, 4);
    ASSERT_EQ(peak.NPAIRS, 3);
    EXPECT_EQ(peak.ISEAPR, (std::vector<std::vector<std::int32_t>>{{1, 3}, {2}, {4}}));
    // The Torsethaugen pair has no unit spectrum, because its shape depends on Hs. It carries the
    // mark HSDP, and its cells 1 and 3 have the spectra H_2_1 and H_2_3, numbered by cell. L_2_3
    // is numbered by pair, so the same numbers 2 and 3 mean different things.
    EXPECT_EQ(peak.SPCPAI, (std::vector<std::string>{"HSDP    ", "L_2_2   ", "L_2_3   "}));
    EXPECT_EQ(peak.SPCSEA[0], "H_2_1   ");
    EXPECT_EQ(peak.SPCSEA[2], "H_2_3   ");
    // Pierson-Moskowitz unit spectra; the peak periods of the second direction are turned into
    // zero-crossing periods; the Torsethaugen cells have spectra of their own Hs.
    auto parameters = [](const std::string& name, std::string& type) {
        // Switches to the common directory for the read and back to the body after it, as the
        // checks in between need both.
        std::string t(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::vector<float> p(10, 0.0F);
        std::int32_t count = 10, cs = 0, ds = 0;
        database::SETDIR(1, ds);
        environment::EFFUNA("GET", name, t, texts, 72, scales, count, p, cs);
        database::SETDIR(2, ds);
        EXPECT_EQ(cs, 0) << name;
        type = support::TrimBlank(t);
        return p;
    };
    std::string type;
    // Parameter 2 is the period and parameter 1 the Hs. The L spectra have Hs = 1, so one spectrum
    // serves each cell of its pair, scaled by the cell's own Hs.
    EXPECT_FLOAT_EQ(parameters("L_1_2", type)[2], 6.011F);
    EXPECT_EQ(type, "WAV-SPC-PM");
    EXPECT_FLOAT_EQ(parameters("L_1_2", type)[1], 1.0F);
    // The diagram gives the peak period 12, which becomes 12 / 1.4077158, about 8.524, as
    // zero-crossing period.
    EXPECT_NEAR(parameters("L_2_3", type)[2], 12.0F / 1.4077158F, 1e-5F);
    EXPECT_FLOAT_EQ(parameters("H_2_3", type)[1], 4.5F);
    EXPECT_EQ(type, "WAV-SPC-TH");
    // Two directions were set up. The list names each spectrum that was written, those per cell
    // before those per pair within a direction, and HSDP is not among them because it is no
    // spectrum.
    const std::vector<std::string> written = rs::EnvironmentSpectra(2);
    EXPECT_EQ(written, (std::vector<std::string>{"L_1_1   ", "L_1_2   ", "L_1_3   ", "H_2_1   ", "H_2_3   ", "L_2_2   ",
                                                 "L_2_3   "}));

    // Each cell's response: Hs times the unit response of its pair; a Torsethaugen cell its
    // response in its own spectrum.
    const std::vector<double> prb0{0.3, 0.2, 0.1, 0.1, 0.3}, prb90{0.2, 0.3, 0.2, 0.3};
    // Pair 1 serves the cells with Hs 2 and 4, pair 2 the one with Hs 2, and pair 3 again Hs 2 and
    // 4. Response is proportional to Hs, so doubling Hs doubles the response.
    const std::vector<double> response0{2 * HeaveSignificant("L_1_1", 0.0F), 4 * HeaveSignificant("L_1_1", 0.0F),
                                        2 * HeaveSignificant("L_1_2", 0.0F), 2 * HeaveSignificant("L_1_3", 0.0F),
                                        4 * HeaveSignificant("L_1_3", 0.0F)};
    // The Torsethaugen cells take no factor: their spectra already contain their Hs.
    const std::vector<double> response90{HeaveSignificant("H_2_1", 90.0F), 2 * HeaveSignificant("L_2_2", 90.0F),
                                         HeaveSignificant("H_2_3", 90.0F), 2 * HeaveSignificant("L_2_3", 90.0F)};
    for (double v : response0) ASSERT_GT(v, 0.0);
    for (double v : response90) ASSERT_GT(v, 0.0);
    // Slightly below the response of cell 2, so that cell is sure to be out and rounding cannot
    // decide the case.
    const double level = response0[1] * 0.999;  // cell 2 of the first direction exceeds it
    // Adds the probabilities of the cells whose response does not exceed the level. A sea state
    // exactly at the level counts as workable.
    auto workable = [&](const std::vector<double>& response, const std::vector<double>& prb) {
        double sum = 0.0;
        for (std::size_t i = 0; i < response.size(); ++i)
            if (response[i] <= level) sum += prb[i];
        return sum;
    };
    const double expected0 = workable(response0, prb0), expected90 = workable(response90, prb90);
    // The level must split the sea states. If all or none were workable, the third case would say
    // no more than the first two.
    ASSERT_GT(expected0, 0.0);
    ASSERT_LT(expected0, 1.0);
    struct Case {
        std::vector<std::string> variables;
        std::vector<float> limits;
        std::vector<double> heave, combined;  // per direction; empty: no result of that name
    };
    // A limit of a million admits each sea state and a limit of 0 admits none, since each response
    // is positive. In the last case PITCH with limit 0 rules out all sea states, so the combined
    // result is 0 although HEAVE by itself gives 1.
    const std::vector<Case> cases{
        {{"HEAVE"}, {1e6F}, {1.0, 1.0}, {}},
        {{"HEAVE"}, {0.0F}, {0.0, 0.0}, {}},
        {{"HEAVE"}, {static_cast<float>(level)}, {expected0, expected90}, {}},
        {{"HEAVE", "PITCH"}, {1e6F, 0.0F}, {1.0, 1.0}, {0.0, 0.0}},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string name = "W" + std::to_string(++k);
        SCOPED_TRACE(name);
        // The environment is set up again before each analysis, as the analysis works on the
        // shared one.
        rs::RSENVD({2, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
        ASSERT_EQ(st, 0);
        rs::WorkabilityRequest w{name,          "work",           c.variables,         c.limits,
                                 {0.0F, 90.0F}, names.statistics, names.thirdParameter};
        rs::RSWORK(w, st);
        ASSERT_EQ(st, 0) << environment::testing::Messages::Text();
        float allowable = 0.0F;
        std::vector<float> values;
        rs::RSWADG(name, "HEAVE", allowable, values, st);
        ASSERT_EQ(st, 0);
        ASSERT_EQ(values.size(), 2U);
        EXPECT_NEAR(values[0], c.heave[0], 1e-6);
        EXPECT_NEAR(values[1], c.heave[1], 1e-6);
        EXPECT_EQ(allowable, c.limits[0]);
        std::vector<std::string> stored;
        rs::RSWARV(name, stored, st);
        // With two variables a combined result is stored beside them, so one name more is found.
        // With a single variable there is none.
        EXPECT_EQ(stored.size(), c.combined.empty() ? c.variables.size() : c.variables.size() + 1);
        if (!c.combined.empty()) {
            rs::RSWADG(name, "WAA_COMB", allowable, values, st);
            ASSERT_EQ(st, 0);
            ASSERT_EQ(values.size(), 2U);
            EXPECT_NEAR(values[0], c.combined[0], 1e-6);
            EXPECT_NEAR(values[1], c.combined[1], 1e-6);
        }
    }
    // A drift force cannot be analysed; the variables before it stay stored.
    {
        environment::testing::Messages::Clear();
        rs::RSENVD({2, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
        ASSERT_EQ(st, 0);
        rs::WorkabilityRequest w{"DRIFT",       "drift",          {"HEAVE", "DRIFT1"}, {1e6F, 1e6F},
                                 {0.0F, 90.0F}, names.statistics, names.thirdParameter};
        rs::RSWORK(w, st);
        // The refusal comes when DRIFT1 is reached. HEAVE was finished by then and stays stored.
        EXPECT_EQ(st, -1);
        EXPECT_TRUE(environment::testing::Messages::Has("Cannot included drift forces in a workability analysis"))
            << environment::testing::Messages::Text();
        std::vector<std::string> stored;
        rs::RSWARV("DRIFT", stored, st);
        EXPECT_EQ(stored, (std::vector<std::string>{"HEAVE   "}));
    }
    // For a long-term analysis: the direction probabilities must sum to 1 within 0.001, and a
    // direction of probability 0 gets no sea states.
    struct Probabilities {
        float p0, p90;
        bool warned;
        std::int32_t flag, seaStates90;
    };
    // The sum 0.9995 misses 1 by 0.0005 and is accepted; 0.998 misses it by 0.002 and is warned
    // about. The warning is no refusal, but the flag for all directions together is then 0.
    for (const Probabilities& c :
         {Probabilities{0.9995F, 0.0F, false, 1, 0}, Probabilities{0.5F, 0.498F, true, 0, 4}}) {
        SCOPED_TRACE(c.p90);
        for (const auto& [angle, probability] : {std::pair{0.0F, c.p0}, std::pair{90.0F, c.p90}}) {
            std::string text, statistics;
            float old = 0.0F, p = probability;
            // The record is read first because PUT writes all of its fields: the text and the
            // statistics have to go back as they were, with the new probability.
            rs::RSFWDA("GET", angle, text, old, statistics, st);
            ASSERT_EQ(st, 0);
            rs::RSFWDA("PUT", angle, text, p, statistics, st);
            ASSERT_EQ(st, 0);
        }
        environment::testing::Messages::Clear();
        // The first field chooses the use: 1 for a long-term analysis, which looks at the
        // direction probabilities, and 2 for workability, which does not.
        rs::RSENVD({1, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
        const std::string said = environment::testing::Messages::Text();
        ASSERT_EQ(st, 0) << said;
        EXPECT_EQ(said.find("Sum of wave direction probabilities is") != std::string::npos, c.warned) << said;
        EXPECT_EQ(said.find("Direction probability is set to zero. Long term") != std::string::npos, c.p90 == 0.0F)
            << said;
        EXPECT_EQ(rs::TheWaveEnvironment().allDirections, c.flag);
        // In the first case direction 90 has probability 0 and so no sea states; in the second it
        // has all four.
        EXPECT_EQ(rs::TheWaveEnvironment().directions[1].NSEAST, c.seaStates90);
    }
    // A Nordenstrom model: refused for workability; for a long-term analysis the cells of its
    // Hs-class by Tz-class grid, Hs at the class midpoints.
    {
        std::string text, statistics;
        float p = 0.0F;
        // Direction 90 now gets the Nordenstrom statistics in place of the scatter diagram; its
        // probability is kept.
        rs::RSFWDA("GET", 90.0F, text, p, statistics, st);
        statistics = "NORD";
        rs::RSFWDA("PUT", 90.0F, text, p, statistics, st);
        ASSERT_EQ(st, 0);
    }
    environment::testing::Messages::Clear();
    rs::RSENVD({2, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
    EXPECT_EQ(st, -1);
    const std::string said = environment::testing::Messages::Text();
    EXPECT_NE(said.find("Wave statistics with name NORD     is a Nordenstroems"), std::string::npos) << said;
    EXPECT_NE(said.find("model. It cannot be used in a workability analysis"), std::string::npos) << said;
    // The same directions pass with the first field at 1, so the refusal before it depends on the
    // use and not on the statistics alone.
    rs::RSENVD({1, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
    ASSERT_EQ(st, 0) << environment::testing::Messages::Text();
    const rs::DirectionSeaStates& nord = rs::TheWaveEnvironment().directions[1];
    EXPECT_EQ(nord.KNDSTA, 1);
    EXPECT_EQ(nord.NWROWS, 2);
    ASSERT_GT(nord.NHSCLS, 0);
    ASSERT_GT(nord.NTZCLS, 0);
    // Each Hs class is combined with each Tz class. A pair stands for one period, so there are as
    // many pairs as Tz classes.
    EXPECT_EQ(nord.NSEAST, nord.NHSCLS * nord.NTZCLS);
    EXPECT_EQ(nord.NPAIRS, nord.NTZCLS);
    const float hmax = rs::TheDirectionEnvironment().HSMAXD[1];
    // The first NHSCLS cells run through the Hs classes at the first period, which is why they all
    // belong to pair 1. The midpoint of class j is (j + 0.5) times the class width hmax / NHSCLS.
    for (std::int32_t j = 0; j < nord.NHSCLS; ++j) {
        EXPECT_FLOAT_EQ(nord.HSSEA[static_cast<std::size_t>(j)],
                        (static_cast<float>(j) + 0.5F) * hmax / static_cast<float>(nord.NHSCLS));
        EXPECT_EQ(nord.IPAIRS[static_cast<std::size_t>(j)], 1);
    }
    // The last cell belongs to the last period.
    EXPECT_EQ(nord.IPAIRS[static_cast<std::size_t>(nord.NSEAST - 1)], nord.NTZCLS);
    // More directions than the environment holds, and a direction the model does not have.
    for (const auto& [directions, said] :
         {std::pair{std::vector<float>(37, 0.0F), "At most 36 wave directions can be analysed together"},
          std::pair{std::vector<float>{45.0F}, "Wave direction     45.00 does not exist"}}) {
        // The messages of the pass before are cleared, so each text found belongs to its own
        // refusal.
        environment::testing::Messages::Clear();
        rs::RSENVD({2, directions, 0.01F, 9.81F, 50.0F}, names, st);
        EXPECT_EQ(st, -1) << said;
        EXPECT_NE(environment::testing::Messages::Text().find(said), std::string::npos)
            << environment::testing::Messages::Text();
    }
}

// CREATE WORKABILITY-ANALYSIS typed in line mode: refused for a direction without wave
// statistics and for a missing variable; stored, printed and kept over EXIT; the environment's
// spectra are gone afterwards.
TEST_F(ResultsFileRead, AWorkabilityAnalysisIsCreatedPrintedAndItsSpectraRemoved) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithAssign()));
    // Direction 0 alone has statistics after this run. Direction 90 exists, but it is the one
    // without statistics that the first refusal needs.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + std::string(kWorkSea) + "EXIT\n").status, 0);
    // A refusal ends a command file: one run each.
    for (const auto& [given, said] :
         {std::pair{"RESPONSES ( HEAVE ) LEVELS ( 1 ) WAVE-DIRECTION ( 90 )",
                    "Wave statistics have not been assigned to wave direction    90.00\n"
                    "      Cannot perform workability analysis"},
          std::pair{"RESPONSES ( NOSUCH ) LEVELS ( 1 ) WAVE-DIRECTION ( 0 )",
                    "Response variable NOSUCH   does not exist\n      Combination terminated"},
          std::pair{"RESPONSES ( HEAVE ) LEVELS ( ) WAVE-DIRECTION ( 0 )",
                    "No response variable specified exists.\n      Workability analysis is terminated."}}) {
        // The first line of each run selects the body again, because a new session does not start
        // with it chosen for these commands.
        const ProgramResult refused =
            Run("OLD", std::string("SELECT DATA-SET NAME BODY1 ;\n") +
                           "CREATE WORKABILITY-ANALYSIS NAME BAD DESCRIPTION 'x' " + given + " ;\nEXIT\n");
        EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
        EXPECT_TRUE(refused.Has(said)) << refused.out;
    }
    // The statistics of direction 90 are assigned now, so the same direction that was refused
    // before is accepted. The variables are typed in lower case and must be matched to HEAVE and
    // PITCH.
    const ProgramResult r =
        Run("OLD", "SELECT DATA-SET NAME BODY1 ;\n" + std::string(kPeakSea) +
                       "CREATE WORKABILITY-ANALYSIS NAME CRANE DESCRIPTION 'Crane lift' RESPONSES ( heave "
                       "pitch ) LEVELS ( 1e6 0 ) WAVE-DIRECTION ( 0 90 ) ;\n"
                       "PRINT WORKABILITY ( CRANE ) ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Response variable HEAVE    is analysed")) << r.out;
    EXPECT_TRUE(r.Has("Response variable PITCH    is analysed")) << r.out;
    // The limit of a million gives probability 1 and the limit 0 gives 0 in both directions. The
    // two rows are compared as one text, so their order and the column widths are checked too.
    EXPECT_TRUE(r.Has("HEAVE     1.000E+06   1.0000   1.0000\nPITCH     0.000E+00   0.0000   0.0000\n")) << r.out;
    EXPECT_TRUE(r.Has("Combined  0.000E+00   0.0000   0.0000")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    std::vector<float> x(8), y(8);
    std::int32_t n = 0, st = 0;
    // The names cover each spectrum that this environment makes. They are looked up before the
    // body's directory is opened, as they would be in the common one.
    for (const std::string name : {"L_1_1", "L_1_2", "L_1_3", "H_2_1", "H_2_3", "L_2_2", "L_2_3"}) {
        fatigue::WVFUNG(name, n, x, y, st);
        EXPECT_NE(st, 0) << name << " is left in the model";
    }
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::WorkabilityControl control;
    rs::RSWACC("GET", "CRANE", control, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlank(control.text), "Crane lift");
    EXPECT_EQ(control.statistics, (std::vector<std::string>{"SEA     ", "TPSEA   "}));
    // The combined result is stored under WAA_COMB with the allowable value 0, which is what the
    // print shows as "Combined".
    for (const auto& [variable, level, value] :
         {std::tuple{"HEAVE", 1e6F, 1.0F}, std::tuple{"PITCH", 0.0F, 0.0F}, std::tuple{"WAA_COMB", 0.0F, 0.0F}}) {
        float allowable = -1.0F;
        std::vector<float> values;
        rs::RSWADG("CRANE", variable, allowable, values, st);
        ASSERT_EQ(st, 0) << variable;
        EXPECT_EQ(allowable, level) << variable;
        ASSERT_EQ(values.size(), 2U) << variable;
        EXPECT_NEAR(values[0], value, 1e-6F) << variable;
        EXPECT_NEAR(values[1], value, 1e-6F) << variable;
    }
    std::vector<float> values;
    float allowable = 0.0F;
    // None of the refused runs may have left an analysis named BAD.
    rs::RSWADG("BAD", "HEAVE", allowable, values, st);
    EXPECT_NE(st, 0);
}

// CREATE and CHANGE LONG-TERM-FATIGUE typed in line mode: the partial damage of every sea state
// is the narrow-band damage of the response the stored spectra give, weighted with the sea
// state's probability; the total weights the directions; an existing analysis is refused by
// CREATE and replaced by CHANGE; the environment's spectra are gone afterwards.
TEST_F(ResultsFileRead, LongTermFatigueIsTheNarrowBandDamageOfEverySeaState) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithAssign()));
    // The curve has the slope 3 and passes through a stress range of 50 at 10^7 cycles. Its second
    // segment continues the first, so a single power law holds for each stress range.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + std::string(kWorkSea) + std::string(kPeakSea) +
                             "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.75 ;\n"
                             "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.25 ;\n"
                             "CREATE SN-CURVE NAME ONE CURVE-TYPE USER M0 3 S0 50 LOGN0 7 SECOND-SEGMENT "
                             "ALIGNED-WITH-FIRST ;\nEXIT\n")
                  .status,
              0);
    // Each refusal has a run of its own, since a failed command ends the command file. None of
    // them may leave an analysis, or the first CREATE below would be refused.
    for (const auto& [given, said] :
         {std::pair{"RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) SN-CURVE NOSUCH",
                    "SN-curve named NOSUCH does not exist. Cannot get SN-curve data"},
          std::pair{"RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( ) SN-CURVE ONE", "No wave directions selected."},
          std::pair{"RESPONSE-VARIABLES ( DRIFT1 ) WAVE-DIRECTION ( 0 ) SN-CURVE ONE",
                    "Cannot include drift forces in a fatigue analysis"}}) {
        const ProgramResult refused =
            Run("OLD", std::string("SELECT DATA-SET NAME BODY1 ;\nCREATE LONG-TERM-FATIGUE ") + given + " ;\nEXIT\n");
        EXPECT_EQ(refused.status, 1) << given << refused.out << refused.err;
        EXPECT_TRUE(refused.Has(said)) << refused.out;
    }
    // The first command types the variable in lower case. The second asks for HEAVE, which exists
    // by then, and for PITCH, which does not.
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "CREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( heave ) WAVE-DIRECTION ( 0 90 ) "
                                "SN-CURVE ONE ;\n"
                                "CREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE PITCH ) WAVE-DIRECTION ( 0 90 ) "
                                "SN-CURVE ONE ;\nEXIT\n");
    // The refusal of HEAVE fails the command (and ends the command file); PITCH is still made.
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("Creating long term fatigue for variable HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Long term fatigue already exist for HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Creating long term fatigue for variable PITCH")) << r.out;

    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    std::vector<float> x(8), y(8);
    std::int32_t n = 0, st = 0;
    // Checked in the common directory before the body is opened: the program must remove its own
    // spectra after the analysis.
    for (const std::string name : {"L_1_1", "L_1_2", "L_1_3", "H_2_1", "L_2_2"}) {
        fatigue::WVFUNG(name, n, x, y, st);
        EXPECT_NE(st, 0) << name << " is left in the model";
    }
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::FatigueControl control;
    std::array<float, 4> totals{};
    std::int32_t count = 0;
    rs::RSFACC("GET", "HEAVE", control, totals, count, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlank(control.snCurve), "ONE");
    ASSERT_EQ(count, 1);
    // The expected damages from the environment made again on the same model.
    environment::testing::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    rs::EnvironmentNames names;
    // The program has removed its spectra, so the environment is made again with the same
    // tolerance and length. The spectra then have the same names and periods as in the run.
    rs::RSENVD({2, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
    ASSERT_EQ(st, 0) << environment::testing::Messages::Text();
    environment::SnCurveRecord curve;
    std::int32_t units = 0;
    // The curve is in the common directory; the body is made current again directly after the
    // read.
    database::SETDIR(1, st);
    rs::RSSNCG("ONE", curve, units, st);
    database::SETDIR(2, st);
    ASSERT_EQ(st, 0);
    const double m = curve.par[0], loga = curve.par[3];
    // With N * S^3 constant, log10 of the constant is 7 + 3 log10(50), about 12.097.
    EXPECT_NEAR(loga, 7.0 + 3.0 * std::log10(50.0), 1e-4);
    double total = 0.0;
    for (const auto& [d, heading] : {std::pair{0, 0.0F}, std::pair{1, 90.0F}}) {
        const rs::DirectionSeaStates& dir = rs::TheWaveEnvironment().directions[static_cast<std::size_t>(d)];
        std::string statistics;
        float probability = 0.0F, damage = 0.0F;
        rs::FatigueSeaStates seaStates;
        rs::RSFADG("HEAVE", heading, 0.0F, statistics, probability, damage, seaStates, st);
        ASSERT_EQ(st, 0) << heading;
        EXPECT_EQ(statistics, names.statistics[static_cast<std::size_t>(d)]);
        EXPECT_FLOAT_EQ(probability, d == 0 ? 0.75F : 0.25F);
        ASSERT_EQ(seaStates.damage.size(), static_cast<std::size_t>(dir.NSEAST));
        // The damages of the sea states are added up as they are checked, so the total of the
        // direction can be compared with them.
        double sum = 0.0;
        for (std::size_t i = 0; i < seaStates.damage.size(); ++i) {
            const std::string& pair = dir.SPCPAI[static_cast<std::size_t>(dir.IPAIRS[i] - 1)];
            // A pair marked HSDP has no unit spectrum, so the spectrum of the cell is used and Hs
            // is not multiplied in once more.
            const bool own = support::TrimBlank(pair) == "HSDP";
            const auto [m0, m2] = HeaveMoments(std::string(support::TrimBlank(own ? dir.SPCSEA[i] : pair)), heading);
            ASSERT_GT(m0, 0.0) << i;
            // The scale of the Rayleigh distribution of stress ranges, 2 sqrt(2 m0), here written
            // as the significant range over sqrt(2).
            const double q = 4.0 * std::sqrt(m0) / std::sqrt(2.0) * (own ? 1.0 : dir.HSSEA[i]);
            // The zero-crossing frequency, sqrt(m2 / m0) / (2 pi), gives the cycles per second. It
            // does not depend on Hs, because both moments have the same factor.
            const double nu = 1.0 / (2.0 * 3.14159265358979 * std::sqrt(m0 / m2));
            // Narrow-band damage per second: probability * nu * q^m / 10^loga * Gamma(1 + m / 2).
            // With m = 3 the last factor is Gamma(2.5), about 1.329.
            const double expected =
                dir.PRBSEA[i] * nu * std::pow(q, m) / std::pow(10.0, loga) * std::tgamma(1.0 + m / 2.0);
            EXPECT_NEAR(seaStates.damage[i], expected, 2e-3 * expected) << heading << " sea state " << i;
            EXPECT_FLOAT_EQ(seaStates.hs[i], dir.HSSEA[i]);
            EXPECT_FLOAT_EQ(seaStates.occurrence[i], dir.PRBSEA[i]);
            sum += seaStates.damage[i];
        }
        // The damage of a direction is the plain sum over its sea states. The direction's
        // probability is not yet in it.
        EXPECT_NEAR(damage, sum, 1e-5 * sum);
        total += probability * sum;
    }
    // Here the directions are weighted: 0.75 times the sum for 0 degrees plus 0.25 times the sum
    // for 90.
    EXPECT_NEAR(totals[0], total, 1e-5 * total);
    // The reader must let go of the model before the next run opens it.
    model.Close();

    // CHANGE replaces the analysis: the direction 90 entry goes with the old one.
    const ProgramResult changed = Run("OLD",
                                      "SELECT DATA-SET NAME BODY1 ;\n"
                                      "CHANGE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ROLL ) "
                                      "WAVE-DIRECTION ( 0 ) SN-CURVE ONE ;\nEXIT\n");
    // ROLL has none to change: the command fails, HEAVE is replaced all the same.
    ASSERT_EQ(changed.status, 1) << changed.out << changed.err;
    EXPECT_TRUE(changed.Has("Long term fatigue does not exist for ROLL")) << changed.out;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    std::string statistics;
    float probability = 0.0F, damage = 0.0F;
    rs::FatigueSeaStates seaStates;
    rs::RSFADG("HEAVE", 0.0F, 0.0F, statistics, probability, damage, seaStates, st);
    EXPECT_EQ(st, 0);
    rs::RSFADG("HEAVE", 90.0F, 0.0F, statistics, probability, damage, seaStates, st);
    // A replaced analysis would be wrong if it kept the old entry of 90 degrees beside the new one
    // of 0.
    EXPECT_EQ(st, -1);
    rs::RSFACC("GET", "HEAVE", control, totals, count, st);
    ASSERT_EQ(st, 0);
    // A single direction is left, so the total is 0.75 times its damage. The small constant keeps
    // the tolerance above zero.
    EXPECT_NEAR(totals[0], 0.75F * damage, 1e-5F * damage + 1e-30F);
}

// FILE READ of a body with second-order forces: six second-order transfer functions per group,
// valued per pair of headings with the frequency pairs and values of the file; the data set's
// frequency range is the range met. A record that refers to a first-order reference refuses the
// read.
TEST_F(ResultsFileRead, SecondOrderForcesBecomeSecondOrderTransferFunctions) {
    // The file holds the four first-order references and 16 second-order ones in the same group.
    ASSERT_TRUE(WriteResults(run.File("HYD"), false, false, SecondOrder::kForces));
    const ProgramResult r = Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // The second-order references add no wave direction.
    std::vector<float> angles(10, 0.0F);
    std::int32_t count = 0, overflow = 0;
    // Read in the common directory. The second-order references repeat the headings 0 and 90,
    // which must not be entered twice.
    environment::EFLFWD(10, count, angles, overflow);
    angles.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(angles, (std::vector<float>{0.0F, 90.0F}));
    ASSERT_TRUE(OpenBodyDirectory(2));
    EXPECT_EQ(RealArray("LOWER FREQ", 2).at(1), 0.5F);
    EXPECT_EQ(RealArray("UPPER FREQ", 2).at(1), 1.0F);
    std::int32_t st = 0;
    // One name of each group, a force and a moment, with the mode as the last digit.
    for (const auto& [name, type, text] :
         {std::tuple{"FRCDIF3", "EXCIT-FOR-DIF", "2nd order excit. force at diff. freq. in z-direc."},
          std::tuple{"FRCSUM6", "EXCIT-FOR-SUM", "2nd order excit. moment at sum freq. about z-axis"}}) {
        rs::TransferControl control;
        rs::RS2TCC("GET", name, control, st);
        ASSERT_EQ(st, 0) << name;
        EXPECT_EQ(support::TrimBlank(control.type), type);
        EXPECT_EQ(support::TrimBlank(control.text[0]), text);
        EXPECT_EQ(support::TrimBlank(control.text[1]), "Angular Frequency (rad/s)");
        EXPECT_EQ(support::TrimBlank(control.text[2]), "Amplitude");
    }
    environment::testing::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    for (const PairReference& ref : PairReferences()) {
        // The references number the headings 1 and 2; the tables want degrees.
        const float h1 = ref.i1 == 1 ? 90.0F : 0.0F, h2 = ref.i2 == 1 ? 90.0F : 0.0F;
        for (const char* name : {"FRCDIF2", "FRCSUM2"}) {
            rs::SecondOrderValues values;
            rs::RS2TDG(name, h1, h2, 0.0F, values, st);
            // The fourth character tells the groups apart, S in FRCSUM2 and D in FRCDIF2. The file
            // has sum-frequency forces for equal headings alone.
            if (name[3] == 'S' && ref.i1 != ref.i2) {
                EXPECT_EQ(st, -1) << "no sum-frequency forces for headings " << h1 << " " << h2;
                continue;
            }
            ASSERT_EQ(st, 0) << name << " " << h1 << " " << h2;
            ASSERT_EQ(values.frequency1.size(), 4U) << name;
            // The four frequency pairs of a heading pair are stored with the first frequency
            // running fastest. For j1 = 2 and j2 = 1 the index is 1, for j1 = 1 and j2 = 2 it is
            // 2.
            const std::size_t k = static_cast<std::size_t>(ref.j1 - 1 + 2 * (ref.j2 - 1));
            EXPECT_EQ(values.frequency1[k], Omega(ref.j1));
            EXPECT_EQ(values.frequency2[k], Omega(ref.j2));
            // With mode 2 the value is 1000 + 10 * key + 2, so it names the very record it came
            // from.
            EXPECT_EQ(values.real[k], PairRe(ref.key, 2)) << name << " key " << ref.key;
            EXPECT_EQ(values.imaginary[k], PairIm(ref.key, 2)) << name << " key " << ref.key;
        }
    }
    model.Close();

    // The file is whole up to its last difference-frequency record, which uses reference 1. A
    // reader that did not check the order of the reference would take its first-order entries for
    // pairs.
    ASSERT_TRUE(WriteResults(run.File("BAD"), false, false, SecondOrder::kWrongReference));
    const ProgramResult refused = Run("NEW", Read("BAD", "VQN-DIRECT-ACCESS") + "EXIT\n");
    EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
    EXPECT_TRUE(
        refused.Has("VQN file error: First order WDRESREF card\n      referenced from second order response\n"
                    "      variable card: W2EXFDIF"))
        << refused.out;
}

// The long-term exceedance probability of HEAVE at amplitude x in direction d of the environment
// set up last: the sea states' Rayleigh probabilities weighted by probability over period.
double HeaveExceedance(std::size_t d, float heading, double x) {
    // Reads the shared environment, so RSENVD must have been called for the same directions
    // before. The spectra it names must still be in the model.
    const rs::DirectionSeaStates& dir = rs::TheWaveEnvironment().directions[d];
    double q = 0.0, rate = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(dir.NSEAST); ++i) {
        const std::string& pair = dir.SPCPAI[static_cast<std::size_t>(dir.IPAIRS[i] - 1)];
        const bool own = support::TrimBlank(pair) == "HSDP";
        const auto [m0, m2] = HeaveMoments(std::string(support::TrimBlank(own ? dir.SPCSEA[i] : pair)), heading);
        // The standard deviation of the response; the unit spectra are scaled by the Hs of the
        // cell, the spectra of single cells are not.
        const double sigma = std::sqrt(m0) * (own ? 1.0 : dir.HSSEA[i]);
        const double tz = 2.0 * 3.14159265358979 * std::sqrt(m0 / m2);
        // Each sea state counts by its share of response cycles, probability over period, since
        // short periods bring more maxima. The Rayleigh term is the probability that a single
        // maximum exceeds x.
        q += dir.PRBSEA[i] / tz * std::exp(-x * x / (2.0 * sigma * sigma));
        rate += dir.PRBSEA[i] / tz;
    }
    // Division by the total rate makes it a probability: at x = 0 the result is 1, and it falls as
    // x grows.
    return q / rate;
}

// CREATE LONG-TERM-RESPONSE typed in line mode, without and with the Weibull fit: the responses
// at the probability levels are where the sea states' exceedance probabilities, integrated over
// the directions' sea states, reach those levels; all directions together when their
// probabilities sum to 1; CREATE refuses an existing response and CHANGE replaces it.
TEST_F(ResultsFileRead, LongTermResponsesAreTheLevelsOfTheIntegratedExceedance) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false));
    ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithAssign()));
    // The probabilities 0.75 and 0.25 add up to 1, which is the condition for a result over all
    // directions together.
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + std::string(kWorkSea) + std::string(kPeakSea) +
                             "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.75 ;\n"
                             "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.25 ;\nEXIT\n")
                  .status,
              0);
    // The second command asks for HEAVE again, now with the fit, and must not touch the stored
    // response; PITCH in the same command is new.
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) "
                                "WAVE-DIRECTION ( 0 90 ) ;\n"
                                "CREATE LONG-TERM-RESPONSE TYPE RESPONSE-VARIABLE VARIABLES ( HEAVE PITCH ) "
                                "WAVE-DIRECTION ( 0 ) ;\nEXIT\n");
    // The refusal of HEAVE fails the command (and ends the command file); PITCH is still made.
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("Creating long term response for variable HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Long term response already exist for HEAVE")) << r.out;
    EXPECT_TRUE(r.Has("Creating long term response for variable PITCH")) << r.out;
    EXPECT_TRUE(r.Has("Forward speed")) << r.out;

    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    environment::testing::Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    rs::EnvironmentNames names;
    std::int32_t st = 0;
    // Made again with the settings of the program, because the expected levels are found from the
    // stored spectra.
    rs::RSENVD({1, {0.0F, 90.0F}, 0.01F, 9.81F, 50.0F}, names, st);
    ASSERT_EQ(st, 0) << environment::testing::Messages::Text();
    rs::LongTermControl control;
    rs::RSLTCC("GET", "HEAVE", control, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlank(control.type), "RESPONSE");
    EXPECT_EQ(support::TrimBlank(control.text[0]), "Long term response for: HEAVE using long crested sea");
    std::vector<float> directions, froude;
    rs::RSLTDF("HEAVE", directions, froude, st);
    // 361 is no heading. It is the key under which the response over all directions is stored.
    EXPECT_EQ(directions, (std::vector<float>{0.0F, 90.0F, 361.0F}));
    // Each direction's responses at Q = 1e-2 ... 1e-10 and at the default return periods.
    auto responseAt = [](std::size_t d, float heading, double q) {
        // Bisection for the amplitude at which the exceedance probability is q. It relies on the
        // probability falling with x, and on the answer lying between 0 and 10000; 200 halvings go
        // to the limit of a double.
        double lo = 0.0, hi = 1.0e4;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (HeaveExceedance(d, heading, mid) > q ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    for (const auto& [d, heading] : {std::pair{0, 0.0F}, std::pair{1, 90.0F}}) {
        rs::LongTermResult result;
        rs::RSLTDG("HEAVE", heading, 0.0F, result, st);
        ASSERT_EQ(st, 0) << heading;
        ASSERT_EQ(result.parameters.size(), 9U);
        EXPECT_EQ(result.parameters[0], 50.0F) << "response factor: the characteristic length";
        EXPECT_FLOAT_EQ(result.parameters[1], d == 0 ? 0.75F : 0.25F);
        EXPECT_GE(result.parameters[2], 1.0F);
        EXPECT_LE(result.parameters[2], 5.0F);
        // Five probability levels, stored as exponents, so 2 stands for 1e-2, followed by five for
        // the return periods.
        ASSERT_EQ(result.probabilities.size(), 10U);
        EXPECT_EQ(std::vector<float>(result.probabilities.begin(), result.probabilities.begin() + 5),
                  (std::vector<float>{2, 4, 6, 8, 10}));
        ASSERT_EQ(result.values.size(), 10U);
        // The levels 1e-2, 1e-4 and 1e-6 are compared within one per cent. The rarer ones are left
        // to the check of their order.
        for (std::size_t k = 0; k < 3; ++k) {
            const double expected = responseAt(static_cast<std::size_t>(d), heading, std::pow(10.0, -2.0 - 2.0 * k));
            EXPECT_NEAR(result.values[k], expected, 0.01 * expected) << heading << " level " << k;
        }
        // The entries 5 to 9 belong to the return periods, which are in rising order.
        EXPECT_LT(result.values[5], result.values[9]) << "a longer return period, a higher response";
    }
    rs::LongTermResult all;
    rs::RSLTDG("HEAVE", 361.0F, 0.0F, all, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(all.parameters.size(), 8U);
    EXPECT_EQ(all.parameters[1], 0.0F);
    ASSERT_GE(all.values.size(), 1U);
    rs::LongTermResult zero, ninety;
    rs::RSLTDG("HEAVE", 0.0F, 0.0F, zero, st);
    rs::RSLTDG("HEAVE", 90.0F, 0.0F, ninety, st);
    // The exceedance over all directions is a weighted mean of the two, so its level lies between
    // those of the directions. One per cent is allowed on each side.
    EXPECT_GE(all.values[0], std::min(zero.values[0], ninety.values[0]) * 0.99F);
    EXPECT_LE(all.values[0], std::max(zero.values[0], ninety.values[0]) * 1.01F);
    // The fitted response of PITCH: one direction (no all-directions record), nine parameters
    // with the fit scaled by the response factor.
    rs::RSLTDF("PITCH", directions, froude, st);
    ASSERT_EQ(st, 0);
    // The command named one direction, so there is no record under 361.
    EXPECT_EQ(directions, (std::vector<float>{0.0F}));
    rs::LongTermResult pitch;
    rs::RSLTDG("PITCH", 0.0F, 0.0F, pitch, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(pitch.parameters.size(), 9U);
    // With the Weibull fit just the five probability levels are stored, without the return
    // periods.
    EXPECT_EQ(pitch.probabilities, (std::vector<float>{2, 4, 6, 8, 10}));
    ASSERT_EQ(pitch.values.size(), 5U);
    for (std::size_t k = 1; k < 5; ++k) EXPECT_GT(pitch.values[k], pitch.values[k - 1]);
    model.Close();

    // CHANGE replaces HEAVE by its fitted form in direction 0 only.
    const ProgramResult changed = Run("OLD",
                                      "SELECT DATA-SET NAME BODY1 ;\n"
                                      "CHANGE LONG-TERM-RESPONSE TYPE RESPONSE-VARIABLE VARIABLES ( HEAVE ) "
                                      "WAVE-DIRECTION ( 0 ) ;\nEXIT\n");
    ASSERT_EQ(changed.status, 0) << changed.out << changed.err;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::RSLTDF("HEAVE", directions, froude, st);
    // Neither 90 nor the entry 361 of the old response may remain.
    EXPECT_EQ(directions, (std::vector<float>{0.0F}));
    rs::LongTermResult fitted;
    rs::RSLTDG("HEAVE", 0.0F, 0.0F, fitted, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(fitted.values.size(), 5U);
    // The fit follows the integrated exceedance: within a few per cent at 1e-2.
    EXPECT_NEAR(fitted.values[0], zero.values[0], 0.05F * zero.values[0]);
}

// A body read, the work sea of heading 0 and the specific point BOW, in a new model.
class SlammingRead : public ResultsFileRead {
protected:
    // A void function, because the assertions inside return from it alone; the tests wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop when it fails. Direction 0 gets the probability 1, and
    // the point lies 2 below the origin.
    void MakeBowPoint() {
        ASSERT_TRUE(WriteResults(run.File("HYD"), false));
        ASSERT_TRUE(WriteFile(run.File("read.mnu"), MenuWithAssign()));
        ASSERT_EQ(
            Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + std::string(kWorkSea) +
                           "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
                           "CREATE SPECIFIC-POINT NAME BOW DESCRIPTION 'Bow point' X-COORDINATE 20 Y-COORDINATE 0 "
                           "Z-COORDINATE -2 ;\nEXIT\n")
                .status,
            0);
    }
};

// CREATE LONG-TERM-SLAMMING in a specific point typed in line mode: the relative motion and
// velocity of the point are made, the slamming distribution stored under the point's name with
// the slamming factor and the slamming codes, and the two internal variables removed again.
TEST_F(SlammingRead, LongTermSlammingIsStoredUnderThePointsName) {
    ASSERT_NO_FATAL_FAILURE(MakeBowPoint());
    // The first command sets the coefficient and the threshold velocity, the second leaves them
    // out. It is refused because a slamming response of BOW exists by then.
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "CREATE LONG-TERM-RESPONSE TYPE SLAMMING POINT BOW SLAMMING-COEFFICIENT 1 "
                                "THRESHOLD-VELOCITY 0.15 WAVE-DIRECTION ( 0 ) ;\n"
                                "CREATE LONG-TERM-RESPONSE TYPE SLAMMING POINT BOW WAVE-DIRECTION ( 0 ) ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << "the second slamming of BOW is refused" << r.out << r.err;
    EXPECT_TRUE(r.Has("Creating long term slamming in station BOW")) << r.out;
    EXPECT_TRUE(r.Has("Long term slamming already exist in BOW")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::LongTermControl control;
    std::int32_t st = 0;
    rs::RSLTCC("GET", "BOW", control, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlank(control.type), "SLAMMING");
    EXPECT_EQ(support::TrimBlank(control.text[0]), "Long term slamming in: BOW       using long crested sea");
    rs::LongTermResult result;
    // The result is kept under the name of the point, in the same table as the responses of
    // variables; the type SLAMMING tells them apart.
    rs::RSLTDG("BOW", 0.0F, 0.0F, result, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(result.parameters.size(), 9U);
    // With the coefficient 1 the factor is 9.81 * 10000 = 98100.
    EXPECT_FLOAT_EQ(result.parameters[0], 9.81F * 10000.0F) << "the slamming factor g 10000";
    EXPECT_EQ(result.parameters[8], 2.0F) << "the three-parameter Weibull of slamming";
    EXPECT_EQ(result.values.size(), 5U);
    // The motion and velocity relative to the wave are needed during the analysis alone. If they
    // stayed, they would appear among the response variables of the body.
    for (const char* name : {"SLAM__MR", "SLAM__VR"}) {
        rs::TransferControl tf;
        rs::RSTRCC("GET", name, tf, st);
        EXPECT_NE(st, 0) << name << " is left in the data set";
    }
}

// DISPLAY LONG-TERM-SLAMMING lists the slamming stations in its own list: the station typed is
// found and drawn (it was "Cannot match: BOW" while the stations went to another dialog's list).
TEST_F(SlammingRead, TheLongTermSlammingOfAStationIsDisplayed) {
    ASSERT_NO_FATAL_FAILURE(MakeBowPoint());
    // Create and display are in one session, so the list of stations must take in a station made
    // since the program started.
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "CREATE LONG-TERM-RESPONSE TYPE SLAMMING POINT BOW SLAMMING-COEFFICIENT 1 "
                                "THRESHOLD-VELOCITY 0.15 WAVE-DIRECTION ( 0 ) ;\n"
                                "DISPLAY LONG-TERM-SLAMMING NAME ( BOW ) WAVE-DIRECTION ( 0 ) ABSCISSA WAVE-DIRECTION "
                                "PROBABILITY-LEVEL 2 ;\nEXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(r.Has("Cannot match")) << r.out;
    EXPECT_FALSE(r.Has("No Specific point has been selected")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    // The stored setting shows that the display command was carried out, not merely accepted.
    EXPECT_NE(model.Setting("DISPLAY ACTION").find("Sla"), std::string::npos) << model.Setting("DISPLAY ACTION");
}

// Section forces, panel pressures, general responses and relative motions become response
// variables of their sections, panels, responses and points, and the relative-motion point its
// RMP record; a record that counts more points than it holds refuses the body.
TEST_F(ResultsFileRead, SectionPanelGeneralAndRelativeMotionResultsAreStored) {
    ASSERT_TRUE(WriteResults(run.File("HYD"), false, false, SecondOrder::kNone, 1, PointResults::kGood));
    ASSERT_EQ(Run("NEW", Read("HYD", "VQN-DIRECT-ACCESS") + "EXIT\n").status, 0);
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    struct Expected {
        std::string name, type, text, units;
        std::function<float(int)> real;
        float imaginary;
    };
    // The real values are given as functions of the reference, so one row serves both headings;
    // the imaginary part does not depend on the reference. The names are built from the numbers in
    // the records: SECL, section 2 and component 3 give SECL23.
    const std::vector<Expected> cases = {
        {"SECL23", "SECTIONAL-FORCE", "Sectional force in z-direction in section 2", "Force",
         [](int k) { return SectionRe(k, 3); }, SectionIm(3)},
        {"SECL26", "SECTIONAL-FORCE", "Sectional moment about z-axis in section 2", "Moment",
         [](int k) { return SectionRe(k, 6); }, SectionIm(6)},
        {"P7", "PANEL-PRESSURE", "Pressure on panel 7", "Pressure", [](int k) { return PanelRe(k, 0); }, -1.0F},
        {"PS8", "PANEL-PRESSURE", "Pressure on panel on symmetry part 8", "Pressure",
         [](int k) { return PanelRe(k, 1); }, -1.0F},
        {"RM-Z3", "RELATIVE-MOTION", "Relative motion in Z calculated in point 3", "Relative motion-z",
         [](int k) { return RelativeRe(k, 3); }, 0.25F},
        {"RM-X3", "RELATIVE-MOTION", "Relative motion in X calculated in point 3", "Relative motion-x",
         [](int k) { return RelativeRe(k, 1); }, 0.25F},
        {"GRES4", "GENERAL-RESPONSE", "Stress_SIGXX_Element_12_StrPt_3", "Stress", [](int k) { return PanelRe(k, 2); },
         -2.0F},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.name);
        rs::TransferControl c;
        std::int32_t st = 0;
        rs::RSTRCC("GET", e.name, c, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(support::TrimBlank(c.type), e.type);
        EXPECT_EQ(support::TrimBlank(c.text[0]), e.text);
        EXPECT_EQ(support::TrimBlank(c.text[1]), e.units);
        // Both headings, the references of each in ascending frequency.
        for (const auto& [degrees, first] : {std::pair{90.0F, 1}, std::pair{0.0F, 3}}) {
            // For P7 at 90 degrees the values are 1.5 and 2.5, from references 1 and 2; at 0
            // degrees they are 3.5 and 4.5.
            rs::TransferValues v;
            rs::RSTRDG(e.name, degrees, 0.0F, v, st);
            ASSERT_EQ(st, 0) << degrees;
            EXPECT_EQ(v.frequency, (std::vector<float>{0.5F, 1.0F}));
            EXPECT_EQ(v.real, (std::vector<float>{e.real(first), e.real(first + 1)}));
            EXPECT_EQ(v.imaginary, (std::vector<float>{e.imaginary, e.imaginary}));
        }
    }
    std::string text;
    std::array<float, 3> xyz{};
    std::int32_t st = 0;
    // The coordinates come from the WRMPOINT record of point 3 and are kept in the body's own
    // directory.
    rs::RSRMPG("RMPT3", text, xyz, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlank(text), "Relative motion point");
    EXPECT_EQ(xyz, (std::array<float, 3>{4.0F, 5.0F, 6.0F}));
    model.Close();

    ASSERT_TRUE(WriteResults(run.File("BAD"), false, false, SecondOrder::kNone, 1, PointResults::kTooFewWords));
    // The model of the first part is removed, so the second run starts with a new one of the same
    // name.
    fs::remove(run.File("M.MOD"));
    const ProgramResult bad = Run("NEW", Read("BAD", "VQN-DIRECT-ACCESS") + "EXIT\n");
    EXPECT_EQ(bad.status, 1) << bad.out;
    // The count of 5 is compared with the length of the record before any point is taken from it.
    EXPECT_TRUE(bad.Has("Record of W1RELMOT holds more points than words: 5")) << bad.out;
    EXPECT_TRUE(bad.Has("Transfer of body data failed for BODY1")) << bad.out;
}

// FILE READ of a file with two bodies whose first body is damaged: the second body is still
// transferred and made current, the failure is named and the command ends with status 1.
TEST_F(ResultsFileRead, ADamagedBodyDoesNotStopTheNextOne) {
    // Body 1 has its first motion record cut short and nothing after it; body 2 is complete.
    ASSERT_TRUE(WriteResults(run.File("TWO"), true, false, SecondOrder::kNone, 2));
    const ProgramResult r = Run("NEW", Read("TWO", "VQN-DIRECT-ACCESS") + "EXIT\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("Transfer of body data failed for BODY1")) << r.out;
    EXPECT_TRUE(r.Has("Transfer of body data completed")) << r.out;
    // The second body is called BODY1 as well and is in directory 2: the failed one left its name
    // and its place free.
    EXPECT_TRUE(r.Has("Current body is now: BODY1")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    ASSERT_TRUE(OpenBodyDirectory(2));
    rs::TransferValues heave;
    std::int32_t st = 0;
    rs::RSTRDG("HEAVE", 0.0F, 0.0F, heave, st);
    ASSERT_EQ(st, 0) << "the second body's motions are stored";
    EXPECT_EQ(heave.frequency.size(), 2U);
}

}  // namespace
}  // namespace kalbro::application::program_test
