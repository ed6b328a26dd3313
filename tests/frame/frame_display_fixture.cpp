/*
 * Builds a results file and a model database for each test and gives the tests helpers to extend
 * and inspect them. SetUp runs Build, which clears module-wide state, writes and reopens the
 * results file, creates the model with its load cases and directory 2, and then adds joints,
 * sections and members. Records refer to each other by address, so the tables must be defined
 * before any record, and joints must exist before the members that name them. Drawing is restarted
 * last; tests put their own drawing between BeginFrameDisplay and EndFrameDisplay and read the
 * result through RecordedStrokes.
 */
#include "frame_display_fixture.h"

#include <algorithm>
#include <filesystem>

#include "common/recording_device.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/results_toolkit.h"
#include "environment/table_schemas.h"
#include "frame/display_shape.h"
#include "frame/element_display.h"
#include "frame/joint_walk.h"
#include "frame/member_forces.h"
#include "frame/member_positions.h"
#include "frame/member_selection.h"
#include "frame/node_results.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/kernel_services.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::frame::testing {

namespace vq = kalbro::interface_file;
using namespace kalbro::database;

namespace {

// The host number from UTHOST goes into VQFTOL through st, which comes back as the status, zero on
// success. The function returns void because the ASSERT macros can only be used in functions
// without a return value.
void StartToolkit() {
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);
}

// Word 0 of a record is its own length and is filled in here, so whatever a caller writes there is
// replaced: {0, 1234, 1, 24, 0, 1, 2, 3, 4} is stored with 9 in front. r is taken by value to
// allow this and must hold at least that one word. Only a negative status is a failure.
void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    ASSERT_GE(st, 0) << name;
}

// Each Put in WriteFile follows the Declare of its name. The name is added to the failure text, as
// many record types pass through here.
void Declare(std::string_view name, std::vector<int> dims, int code) {
    int st = 0;
    vq::PTAB73(name, dims, code, st);
    ASSERT_GE(st, 0) << name;
}

// A shell of four nodes, two beams, a beam of an unknown type; six nodes; displacements of case
// 1 at nodes 2 and 5 (largest translation 0.5) and all-zero displacements of case 2; forces of
// both cases on beam element 2.
void WriteFile(const std::string& folder, bool elements) {
    std::string status = "NEW";
    vq::OPEN73(kDisplayFile, folder, elements ? "DISPLAY" : "EMPTY", ".VQN", status);
    ASSERT_NE(status, "ERROR");
    Declare("IDENT", {1}, 111);
    Put("IDENT", {4, 1, 1, 3});
    if (elements) {
        Declare("GCOORD", {6}, 21);
        const std::array<std::array<float, 3>, 6> xyz = {
            {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {8, 0, 0}, {0, 0, 4}}};
        // Node numbers start at 1 and xyz at 0, so node 5 takes xyz[4], the point (8, 0, 0).
        for (int n = 1; n <= 6; ++n) {
            const auto& p = xyz[static_cast<std::size_t>(n - 1)];
            Put("GCOORD", {0, static_cast<float>(n), p[0], p[1], p[2]});
        }
        Declare("GNODE", {6}, 31);
        // A node has two numbers, 100 + n and n, so node 2 is stored with 102 and 2. The element
        // and displacement records below refer to the small one.
        for (int n = 1; n <= 6; ++n) Put("GNODE", {0, static_cast<float>(100 + n), static_cast<float>(n), 6, 0});
        Declare("GELMNT1", {4}, 31);
        // Words 1 and 2 are two numbers of the element: 1234, 11, 12 and 13 against 1 to 4. The
        // forces below and the MEM.CON entries of AddMember use the second, so element 2 is the
        // beam between nodes 2 and 5.
        Put("GELMNT1", {0, 1234, 1, 24, 0, 1, 2, 3, 4});
        Put("GELMNT1", {0, 11, 2, 15, 0, 2, 5});
        Put("GELMNT1", {0, 12, 3, 15, 0, 1, 6});
        Put("GELMNT1", {0, 13, 4, 99, 0, 5, 6});
        Declare("RDRESREF", {5}, 21);
        Put("RDRESREF", {6, 1, 0, 0, 0, 0});
        Put("RDRESREF", {6, 2, 0, 0, 0, 0});
        Declare("RDNODRES", {2}, 21);
        Put("RDNODRES", {6, 1, 3, 1, 2, 3});
        Declare("RVNODDIS", {5, 6}, 22);
        Put("RVNODDIS", {8, 1, 1, 1, 0, 0, 0, 0});
        // The translations 0.3 and 0.4 give sqrt(0.09 + 0.16) = 0.5, more than the 0.45 of node 5,
        // so node 2 sets the largest value of case 1.
        Put("RVNODDIS", {8, 1, 2, 1, 0, 0.3F, 0.4F, 0});
        Put("RVNODDIS", {8, 1, 5, 1, 0, -0.45F, 0, 0});
        Put("RVNODDIS", {8, 2, 1, 1, 0, 0, 0, 0});
        Put("RVNODDIS", {8, 2, 2, 1, 0, 0, 0, 0});
        // Forces of case 1 on beam element 2 at three points (definition 1 lists the moments
        // first): component k at point j is 10 j + k (Fx 1, ..., Mz 6).
        Declare("RDFORCES", {1}, 21);
        Put("RDFORCES", {9, 1, 6, 10, 11, 12, 1, 2, 3});
        Declare("RDIELCOR", {1}, 21);
        Put("RDIELCOR", {0, 1, 0, 0, 0, -1, 0, 1});
        Declare("RDPOINTS", {1, 4}, 22);
        Put("RDPOINTS", {0, 1, 2, 1, 0, 0, 10103, 1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        Declare("RVFORCES", {5, 4}, 22);
        // Case 2 has the same forces negated.
        for (int c : {1, 2}) {
            // Five leading words and three points of six components make 23 words. Point 2 of case
            // 1 becomes 24, 25, 26, 21, 22, 23. The component order 4, 5, 6, 1, 2, 3 has to match
            // the list in RDFORCES; if only one of them is changed, forces and moments trade
            // places.
            std::vector<float> forces = {0, static_cast<float>(c), 2, 1, 1};
            for (int j = 1; j <= 3; ++j)
                for (int k : {4, 5, 6, 1, 2, 3}) forces.push_back(static_cast<float>((c == 1 ? 1 : -1) * (10 * j + k)));
            Put("RVFORCES", forces);
        }
    }
    int st = 0;
    vq::PSEL73(1, st);
    vq::CLOS73(0, st);
}

// The columns are field name, storage type, array count, text length and description. JNONE stands
// where a size does not apply or is given for each record through DSRECV.
constexpr std::array<environment::FieldSchema, 5> kJoint = {{
    {"JNT.NAM", JCKEY, JNONE, 8, "Joint external name (JCKEY)"},
    {"JNT.XYZ", JRARF, 3, JNONE, "Joint coordinates (JRARF)"},
    {"JNT.MEM", JAARV, JNONE, JNONE, "Address of members connected to joint (JAARV)"},
    {"JNT.KEY", JIVAR, JNONE, JNONE, "Joint session index (JIVAR)"},
    {"JNT.INT", JIKEY, JNONE, JNONE, "Joint internal number (JIKEY)"},
}};

// MEM.SE2 has to stay last, because OpenFrameDirectory leaves it out by taking the first ten
// entries. When a field is added, the 11 and the 10 there must change with it.
constexpr std::array<environment::FieldSchema, 11> kMember = {{
    {"MEM.NAM", JCKEY, JNONE, 8, "Member external name (JCKEY)"},
    {"MEM.KEY", JIVAR, JNONE, JNONE, "Member session index (JIVAR)"},
    {"MEM.JNT", JAARF, 20, JNONE, "Address of joints connected to Member (JAARF)"},
    {"MEM.CON", JIARV, JNONE, JNONE, "Internal element numbers making the member (JIARV)"},
    {"MEM.SEC", JCAVF, JNONE, 8, "Section name referring to SEC table (JCAVF)"},
    {"MEM.LEN", JRARV, JNONE, JNONE, "Member segment length (JRARV)"},
    {"MEM.MAT", JCAVF, JNONE, 8, "Material name referring to MAT table (JCAVF)"},
    {"MEM.COS", JRARV, JNONE, JNONE, "Direction cosines (JRARV)"},
    {"MEM.CHK", JAVAR, JNONE, JNONE, "Member Code check Positions record (JAVAR)"},
    {"MEM.ECC", JIARF, 20, JNONE, "Eccentricity Vector Numbers (JIARF)"},
    {"MEM.SE2", JCAVF, JNONE, 8, "Second section name of each segment (JCAVF)"},
}};

// SEC.GEO has no fixed count, since the number of values differs with the section type: three for
// the pipes, five for the boxes and six for IBEAM in this fixture.
constexpr std::array<environment::FieldSchema, 5> kSection = {{
    {"SEC.NAM", JCKEY, JNONE, 8, "Section name (JCKEY)"},
    {"SEC.TYP", JCVAF, JNONE, 8, "Section type (JCVAF)"},
    {"SEC.GEO", JRARV, JNONE, JNONE, "Section geometry (JRARV)"},
    {"SEC.PRO", JRARV, JNONE, JNONE, "Section properties (JRARV)"},
    {"SEC.VIS", JIVAR, JNONE, JNONE, "Section visibility (JIVAR)"},
}};

// Joint, member and section tables come from the schemas above, POS from the environment's own
// schemas. With secondSections false the member table gets ten fields, and AddMember then finds no
// MEM.SE2 and leaves the second sections out.
void OpenFrameDirectory(bool secondSections) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 2097152, st = 0;
    DSDIRO(kUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DEDIDT(st);
    DEDYDT(st);
    environment::DefineTable("JNT", "Joint table name is JNT", kJoint, st);
    environment::DefineTable("MEM", "Member table name is MEM",
                             std::span<const environment::FieldSchema>(kMember).first(secondSections ? 11 : 10), st);
    environment::DefineTable("SEC", "Section table name is SEC", kSection, st);
    const environment::TableSchema* pos = environment::FindTableSchema("POS");
    environment::DefineTable(pos->name, pos->text, pos->fields, st);
    DMINIT("INIT");
    D1BINI("INIT");
    DSDIRU(kUnit, 2, 0, " ", st);
    DEDCID(st);
    // NewMemberSet reads the current directory back through GETDIR when it ties a set to the
    // member table.
    SETDIR(2, st);
}

}  // namespace

// Fresh services and a fresh DrawingState replace whatever an earlier test left, and this has to
// come before DWINIT, which would otherwise work on the old state. The recorder must be installed
// as device 0 before DWSDEV selects that device.
void RestartDrawing() {
    namespace dw = graphics::drawing;
    graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
    testing_support::Recorder().Reset();
    dw::Module() = dw::DrawingState{};
    std::int32_t status = 0;
    dw::DWINIT("KALBRO", "7.2", "", 10, status);
    testing_support::InstallRecorder(0);
    dw::DWSDEV(0, status);
}

// Stored names and search keys both pass through here, so J1 is six blanks and then J1 in either
// place. A key padded in another way would not match the record.
std::string Key8(const std::string& name) { return support::RightJustified(name, 8); }

// The modules used by the tests keep their state outside the fixture object, so it is reset before
// anything is built; otherwise results and selections of the preceding test would still be there.
// The toolkit must be started before the first file is opened.
void FrameDisplayTest::Build(const FrameModelOptions& options) {
    environment::ResetResultsToolkit();
    ResetNodeResults();
    ResetMemberForces();
    ResetMemberPositions();
    ResetElementDisplay();
    ResetDisplayShape();
    TheFrameDisplay() = FrameDisplayState{};
    JNTSEL() = JointSelection{};
    StartToolkit();
    int none = 0, st = 0;
    vq::GSEL73(none, "DEFAULT", none, "DEFAULT", 0, st);
    const std::string prefix = std::filesystem::current_path().string() + "/";
    WriteFile(prefix, options.results);
    // OPEN73 uses status both ways: the mode goes in and the outcome comes back. RESULTS is
    // expected for both files, even for the one that holds IDENT alone. The file lies in the
    // current directory, whereas the model goes to the scratch folder.
    std::string status = "READ";
    vq::OPEN73(kDisplayFile, prefix, options.results ? "DISPLAY" : "EMPTY", ".VQN", status);
    ASSERT_EQ(status, "RESULTS");
    int reference = 1;
    vq::CSEL73(reference, st);
    ModelShape shape;
    shape.withRes = true;
    CreateModel(folder_.File("display.mod"), shape);
    // Only the address of CASE1 is kept. ZERO refers to result case 2, whose displacements are all
    // zero, and so stands for a load case without deformation.
    loadCase = AddLoadCase("CASE1", kDisplayFile, 1, 1, 0);
    AddLoadCase("ZERO", kDisplayFile, 2, 1, 0);
    OpenFrameDirectory(options.secondSections);
    LookUpFieldId("MEM.NAM", memTable);
    LookUpFieldId("JNT.NAM", jntTable);
    // J6 lies at x = 5 on the line from J2 to J3, so M5 (J2 to J6, length 1) covers the first
    // quarter of M2 (length 4).
    for (const JointSpec& j : std::vector<JointSpec>{{"J1", {0, 0, 0}},
                                                     {"J2", {4, 0, 0}},
                                                     {"J3", {8, 0, 0}},
                                                     {"J4", {0, 4, 0}},
                                                     {"J5", {4, 4, 0}},
                                                     {"J6", {5, 0, 0}}})
        AddJoint(j);
    AddSection("PIPE1", "GPIPE", {0.5F, 0.4F, 0.02F});
    AddSection("PIPE2", "GPIPE", {0.5F, 0.3F, 0.02F});
    AddSection("IBEAM", "GIORH", {0.6F, 0.02F, 0.3F, 0.03F, 0.3F, 0.03F});
    AddSection("BOX1", "GBOX", {0.5F, 0.02F, 0.02F, 0.02F, 0.4F});
    // Same geometry as BOX1 but with visibility 1, which makes it the hidden section. No member
    // refers to it.
    AddSection("OLDSEC", "GBOX", {0.5F, 0.02F, 0.02F, 0.02F, 0.4F}, 1);
    // PIPE2 occurs only as the second section of M2, so no member has it when secondSections is
    // false. M4 is the deleted member by its key -1, yet it is written like the others, entered at
    // its joints and listed in memberNames. J2 is an end of four members: M1, M2, M5 and M6.
    const std::vector<MemberSpec> members = {
        {"M1", "J1", "J2", {"PIPE1"}, {""}, 0, {4.0F}}, {"M2", "J2", "J3", {"IBEAM"}, {"PIPE2"}, 0, {4.0F}},
        {"M3", "J1", "J4", {"PIPE1"}, {""}, 0, {4.0F}}, {"M4", "J4", "J5", {"BOX1"}, {""}, -1, {4.0F}},
        {"M5", "J2", "J6", {"BOX1"}, {""}, 0, {1.0F}},  {"M6", "J2", "J5", {"IBEAM"}, {""}, 0, {4.0F}},
    };
    for (const MemberSpec& m : members) AddMember(m);
    // Messages from building the model are dropped, so that a test does not find them among its
    // own.
    MessageLines().clear();
    RestartDrawing();
}

// The results file and the model are closed first, then the state read from them is dropped.
// Default kernel services are put back so that services installed during a test do not outlast it.
void FrameDisplayTest::TearDown() {
    int st = 0;
    vq::CLOS73(0, st);
    CloseModel();
    environment::ResetResultsToolkit();
    ResetNodeResults();
    ResetMemberForces();
    ResetMemberPositions();
    graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
}

// Finds the record by its key. The address starts as JNOADR, the value AddMember tests for an end
// without a joint.
std::int32_t FrameDisplayTest::Joint(const std::string& name) const {
    std::int32_t table = 0, position = 0, record = JNOADR;
    const std::int32_t field = LookUpFieldId("JNT.NAM", table);
    DSKEYC(table, field, Key8(name), position, record);
    return record;
}

// GiveCheckPositions writes to the address returned here, so the name it passes must be that of an
// existing member.
std::int32_t FrameDisplayTest::Member(const std::string& name) const {
    std::int32_t table = 0, position = 0, record = JNOADR;
    const std::int32_t field = LookUpFieldId("MEM.NAM", table);
    DSKEYC(table, field, Key8(name), position, record);
    return record;
}

// DSRECV reserves the variable-length arrays when it makes the record; JNT.MEM gets room for ten
// addresses. The list is then stored with count 0, so that AddMember reads a proper length when it
// appends the first member.
std::int32_t FrameDisplayTest::AddJoint(const JointSpec& joint) {
    std::int32_t table = 0, nam = 0, xyz = 0, mem = 0, key = 0;
    LookUpFields({{"JNT.NAM", &nam}, {"JNT.XYZ", &xyz}, {"JNT.MEM", &mem}, {"JNT.KEY", &key}}, table);
    const std::array<std::int32_t, 1> sizes{10}, fields{mem};
    std::int32_t record = JNOADR, st = 0;
    DSRECV(table, 1, sizes, fields, record, st);
    std::string n = Key8(joint.name);
    std::int32_t l8 = 8, zero = 0, three = 3, none = 0;
    DSCHR1(JPUT, table, record, nam, n, l8);
    std::array<float, 3> x = joint.xyz;
    DSRAR1(JPUT, table, record, xyz, x, three, three);
    DSINT1(JPUT, table, record, key, zero);
    std::array<std::int32_t, 1> empty{};
    DSIAR1(JPUT, table, record, mem, empty, none, none);
    return record;
}

// A member has as many segments as m.lengths has entries, and its elements, sections and materials
// are sized to that count. The addresses of both joints are stored here, and the new member is
// entered in the lists of those joints.
std::int32_t FrameDisplayTest::AddMember(const MemberSpec& m) {
    std::int32_t table = 0, nam = 0, key = 0, jnt = 0, con = 0, sec = 0, len = 0, mat = 0, cos = 0, chk = 0, se2 = 0;
    LookUpFields({{"MEM.NAM", &nam},
                  {"MEM.KEY", &key},
                  {"MEM.JNT", &jnt},
                  {"MEM.CON", &con},
                  {"MEM.SEC", &sec},
                  {"MEM.LEN", &len},
                  {"MEM.MAT", &mat},
                  {"MEM.COS", &cos},
                  {"MEM.CHK", &chk}},
                 table);
    const bool second = LookUpField("MEM.SE2", table, se2);
    const std::int32_t n = static_cast<std::int32_t>(m.lengths.size());
    // sizes and fields are matched by position, so an entry added to one needs its partner in the
    // other.
    std::vector<std::int32_t> sizes = {n, n, n, n, 12}, fields = {con, sec, len, mat, cos};
    if (second) {
        sizes.push_back(n);
        fields.push_back(se2);
    }
    std::int32_t record = JNOADR, st = 0;
    DSRECV(table, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
    std::string name = Key8(m.name);
    std::int32_t l8 = 8, k = m.key, twenty = 20, nn = n, none = JNOADR;
    DSCHR1(JPUT, table, record, nam, name, l8);
    DSINT1(JPUT, table, record, key, k);
    // JNOADR means no check positions until GiveCheckPositions puts the address of a POS record
    // here.
    DSINT1(JPUT, table, record, chk, none);
    std::array<std::int32_t, 20> joints{};
    // MEM.JNT is a fixed array of 20. Only the first two places hold ends; the others must read as
    // no joint.
    joints.fill(JNOADR);
    joints[0] = Joint(m.end1);
    joints[1] = Joint(m.end2);
    DSIAR1(JPUT, table, record, jnt, joints, twenty, twenty);
    std::vector<std::int32_t> elements(static_cast<std::size_t>(n), 2);
    DSIAR1(JPUT, table, record, con, elements, nn, nn);
    std::vector<float> lengths = m.lengths;
    // Set again so that this count does not depend on what the call before left in nn.
    nn = n;
    DSRAR1(JPUT, table, record, len, lengths, nn, nn);
    // Packs one name for each segment into a string of 8-character cells. A list shorter than the
    // segment count is filled up with blank cells, and an empty name gives a blank cell too, which
    // in MEM.SE2 stands for no second section.
    auto texts = [&](const std::vector<std::string>& names, std::int32_t field) {
        std::string chars;
        for (std::int32_t i = 0; i < n; ++i)
            chars += Key8(static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : "");
        std::int32_t count = n, length = 8;
        DSCAR1(JPUT, table, record, field, TextArray{chars, 8}, count, count, length);
    };
    texts(m.sections, sec);
    texts(std::vector<std::string>(static_cast<std::size_t>(n), "STEEL"), mat);
    if (second) texts(m.seconds, se2);
    // Three unit axes and three zeros, the same for every member whatever the direction between
    // its joints.
    std::array<float, 12> cosines = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::int32_t twelve = 12;
    DSRAR1(JPUT, table, record, cos, cosines, twelve, twelve);
    // The member in its joints' lists.
    std::int32_t jt = 0, jmem = 0;
    LookUpFields({{"JNT.MEM", &jmem}}, jt);
    for (std::int32_t j : {joints[0], joints[1]}) {
        if (j == JNOADR) continue;
        std::array<std::int32_t, 10> list{};
        std::int32_t stored = 0;
        DSIAR1(JGET, jt, j, jmem, list, 10, stored);
        // Keeps the index inside the ten places that AddJoint reserved and that list can hold. M6
        // is the fourth member at J2: stored is 3, its address goes to list[3], and 4 entries are
        // written back.
        stored = std::clamp(stored, 0, 9);
        list[static_cast<std::size_t>(stored)] = record;
        ++stored;
        DSIAR1(JPUT, jt, j, jmem, list, stored, stored);
    }
    memberNames.push_back(m.name);
    return record;
}

// Room for 20 values of SEC.PRO is reserved, but only the geometry is written. The name is
// right-justified because it is the search key, while the type goes through PadBlank.
std::int32_t FrameDisplayTest::AddSection(const std::string& name, const std::string& type,
                                          const std::vector<float>& geometry, std::int32_t visibility) {
    std::int32_t table = 0, nam = 0, typ = 0, geo = 0, pro = 0, vis = 0;
    LookUpFields({{"SEC.NAM", &nam}, {"SEC.TYP", &typ}, {"SEC.GEO", &geo}, {"SEC.PRO", &pro}, {"SEC.VIS", &vis}},
                 table);
    const std::int32_t n = static_cast<std::int32_t>(geometry.size());
    const std::array<std::int32_t, 2> sizes{n, 20}, fields{geo, pro};
    std::int32_t record = JNOADR, st = 0;
    DSRECV(table, 2, sizes, fields, record, st);
    std::string nm = Key8(name), tp = support::PadBlank(type, 8);
    std::int32_t l8 = 8, v = visibility, nn = n;
    DSCHR1(JPUT, table, record, nam, nm, l8);
    // Set again so that the length of the type does not depend on what the first call left in l8.
    l8 = 8;
    DSCHR1(JPUT, table, record, typ, tp, l8);
    DSINT1(JPUT, table, record, vis, v);
    std::vector<float> g = geometry;
    DSRAR1(JPUT, table, record, geo, g, nn, nn);
    return record;
}

// Only POS.VAL gets a size; the other six arrays are created with length 0. The member reaches the
// record through MEM.CHK, so a second call for the same member puts the address of the newer
// record in place of the older one.
std::int32_t FrameDisplayTest::GiveCheckPositions(const std::string& member, const std::vector<float>& positions) {
    std::int32_t pos = 0, val = 0, txt = 0, cod = 0, snc = 0, scf = 0, fpd = 0, fsf = 0;
    LookUpFields({{"POS.VAL", &val},
                  {"POS.TXT", &txt},
                  {"POS.COD", &cod},
                  {"POS.SNC", &snc},
                  {"POS.SCF", &scf},
                  {"POS.FPD", &fpd},
                  {"POS.FSF", &fsf}},
                 pos);
    const std::vector<std::int32_t> fields = {val, txt, cod, snc, scf, fpd, fsf},
                                    sizes = {static_cast<std::int32_t>(positions.size()), 0, 0, 0, 0, 0, 0};
    std::int32_t record = JNOADR, st = 0;
    DSRECV(pos, 7, sizes, fields, record, st);
    std::vector<float> values = positions;
    std::int32_t n = static_cast<std::int32_t>(values.size());
    DSRAR1(JPUT, pos, record, val, values, n, n);
    std::int32_t table = 0;
    const std::int32_t chk = LookUpFieldId("MEM.CHK", table);
    DSINT1(JPUT, table, Member(member), chk, record);
    return record;
}

// The set is tied to the current directory and to memTable, both of which Build has to set first.
std::int32_t FrameDisplayTest::NewMemberSet(const std::string& name) {
    std::int32_t set = -1, directory = 0, setTable = 0;
    GETDIR(directory);
    DMNEWS(set);
    DMADDT(set, directory, 0, memTable);
    const std::int32_t setName = LookUpFieldId("SET.NAM", setTable);
    std::string n = Key8(name);
    std::int32_t l8 = 8;
    DSCHR1(JPUT, setTable, set, setName, n, l8);
    return set;
}

// Names are read through MEM.NAM, so the set must hold members. They are stripped of the padding
// that Key8 gave them and sorted, so that a comparison does not depend on the order of the walk.
std::vector<std::string> FrameDisplayTest::SetNames(std::int32_t set) const {
    std::vector<std::string> names;
    std::int32_t table = 0;
    const std::int32_t nameField = LookUpFieldId("MEM.NAM", table);
    DMOPEN(set);
    DMITYP(set, table);
    for (;;) {
        // id starts as JNOADR in each turn, so the loop ends at the end of the set even if DMNEXT
        // leaves it untouched.
        std::int32_t dir = 0, sub = 0, type = 0, id = JNOADR;
        DMNEXT(set, dir, sub, type, id);
        if (id == JNOADR) break;
        std::array<char, 8> text{};
        std::int32_t l8 = 8;
        DSCHR1(JGET, table, id, nameField, text, l8);
        names.emplace_back(support::TrimBlank(std::string_view(text.data(), 8)));
    }
    DMCLOS(set);
    std::sort(names.begin(), names.end());
    return names;
}

// The display and its window are defined before the drawing begins. The recorder is cleared last,
// so that calls made by this set-up do not appear among the strokes of the test.
void BeginFrameDisplay() {
    namespace dw = graphics::drawing;
    std::int32_t status = 0;
    dw::DWNDIS("3D", "FRAME", status);
    const std::array<float, 6> window{-10, 10, -10, 10, -10, 10};
    dw::DWSWIN("3D", "FRAME", window, status);
    dw::DWBDRW(status);
    dw::DWBDIS("3D", "FRAME", status);
    testing_support::Recorder().calls.clear();
}

// Closes in the reverse order of BeginFrameDisplay, the display before the drawing that contains
// it.
void EndFrameDisplay() {
    namespace dw = graphics::drawing;
    std::int32_t status = 0;
    dw::DWEDIS(status);
    dw::DWEDRW(status);
}

// rfind with position 0 can match only at the start of a line, so a line with "draw" further on is
// left out. The strokes keep the order in which they were recorded.
std::vector<std::string> RecordedStrokes() {
    std::vector<std::string> strokes;
    for (const std::string& line : testing_support::Recorder().Lines())
        if (line.rfind("move", 0) == 0 || line.rfind("draw", 0) == 0) strokes.push_back(line);
    return strokes;
}

}  // namespace kalbro::frame::testing
