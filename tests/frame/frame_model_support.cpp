/*
 * Builds, closes and reopens a small model database for the frame tests, fills it with records and
 * answers element result reads from a map in memory. CreateModel or ReopenModel comes first, since
 * both restart the database kernel and open directory 1; the directory creators then add a further
 * directory and make it current. The Add functions look up field numbers by name, reserve a record
 * and write its fields, so the matching tables must already be described. The message lines and
 * the record map are function statics, shared by the tests of one process.
 */
#include "frame_model_support.h"

#include <algorithm>
#include <array>
#include <random>
#include <unistd.h>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/results_toolkit.h"
#include "environment/table_schemas.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::frame::testing {

using namespace kalbro::database;

std::vector<std::string>& MessageLines() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
// Keeps a text only when the code is -1 and drops its first character, so "1ABC" is stored as
// "ABC". A text of one character or none still adds an empty line.
void Sink(int code, int /*kind*/, std::string_view text) {
    if (code == -1)
        MessageLines().emplace_back(support::TrimBlankRight(text.size() > 1 ? text.substr(1) : std::string_view{}));
}

// The sink is installed before the message system starts, and the lines are cleared after that
// start, so a test sees none of its output. Messages from DSINIT, which runs last, do stay in the
// list.
void FreshRun() {
    support::UnitLayerReset();
    DatabaseReset();
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &Sink;
    support::InstallSupportServices(services);
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    MessageLines().clear();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
}

// Expects directory 1 to be open. It runs for new and reopened models alike, so it describes
// tables but sets no defaults. AddLoadCase needs the shape to have withRes.
void DescribeCommon(const ModelShape& shape) {
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    DADADM(st);
    DADCTB(st);
    if (shape.withRes) environment::EFSRES(st);
    DSDIRU(kUnit, 1, 0, " ", st);
    DEDCID(st);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
}

// MEM.STA must stay last: DescribeSuperelement leaves it out by taking only the first three
// entries.
constexpr std::array<environment::FieldSchema, 4> kMember = {{
    {"MEM.NAM", JCKEY, JNONE, 8, "Member name (JCKEY)"},
    {"MEM.KEY", JIVAR, JNONE, JNONE, "Member key (JIVAR)"},
    {"MEM.LEN", JRARV, JNONE, JNONE, "Member segment lengths (JRARV)"},
    {"MEM.STA", JIARF, 2, JNONE, "Member status pair (JIARF)"},
}};

// CON and LEN vary in length, so AddFrameMember gives their sizes when it reserves the record; COS
// has the fixed length 12.
constexpr std::array<environment::FieldSchema, 5> kFrameMember = {{
    {"MEM.NAM", JCKEY, JNONE, 8, "Member name (JCKEY)"},
    {"MEM.CON", JIARV, JNONE, JNONE, "Member element numbers (JIARV)"},
    {"MEM.LEN", JRARV, JNONE, JNONE, "Member segment lengths (JRARV)"},
    {"MEM.COS", JRARF, 12, JNONE, "Member direction cosines (JRARF)"},
    {"MEM.CHK", JAVAR, JNONE, JNONE, "Member check positions (JAVAR)"},
}};

constexpr std::array<environment::FieldSchema, 2> kHeldNodes = {{
    {"DIS.KEY", JIAKY, 2, JNONE, "Keys: result case, node (JIAKY)"},
    {"DIS.VEC", JRARV, JNONE, JNONE, "Node result vector (JRARV)"},
}};
constexpr std::array<environment::FieldSchema, 3> kHeldForces = {{
    {"FRC.KEY", JIAKY, 2, JNONE, "Keys: result case, element (JIAKY)"},
    {"FRC.POS", JRARV, JNONE, JNONE, "Point coordinates (JRARV)"},
    {"FRC.VEC", JRARV, JNONE, JNONE, "Member forces per point (JRARV)"},
}};

void DescribeSuperelement(std::int32_t directory, const ModelShape& shape) {
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    if (shape.withPos) {
        const environment::TableSchema* pos = environment::FindTableSchema("POS");
        // Without FSF the last field of the schema is cut off, which relies on FSF being the last
        // one in POS.
        auto fields = shape.withFsf ? pos->fields : pos->fields.first(pos->fields.size() - 1);
        environment::DefineTable(pos->name, pos->text, fields, st);
    }
    if (shape.frameMembers) {
        environment::DefineTable("MEM", "Member table name is MEM", kFrameMember, st);
    } else {
        environment::DefineTable("MEM", "Member table name is MEM",
                                 std::span<const environment::FieldSchema>(kMember).first(shape.withSta ? 4 : 3), st);
    }
    if (shape.withSets) {
        DMINIT("INIT");
        D1BINI("INIT");
    }
    DSDIRU(kUnit, directory, 0, " ", st);
    DEDCID(st);
}

// Stands in for the toolkit's GRES73. Only the name and the first key choose the record; further
// keys are ignored. The outputs start as a failure (0 words, status 1) and change only after the
// whole record is copied, so each early return reports a failed read.
void OwnAnswer(std::string_view name, int& words, std::span<const int> keys, int nkeys, std::span<float> buffer,
               int maxWords, int& istat) {
    words = 0;
    istat = 1;
    if (nkeys < 1 || keys.empty()) return;
    auto it = Records().find({std::string(name), keys[0]});
    if (it == Records().end()) return;
    // Works on a copy, so setting word 1 leaves the stored record as the test wrote it. Word 1
    // becomes the full length including itself: a record of 8 words is delivered with 8 in front.
    std::vector<float> record = it->second;
    record[0] = static_cast<float>(record.size());
    // Both limits count: a record of 9 words with maxWords 20 and a buffer of 8 is refused, and
    // the buffer stays untouched.
    if (static_cast<int>(record.size()) > std::min<int>(maxWords, static_cast<int>(buffer.size()))) return;
    std::copy(record.begin(), record.end(), buffer.begin());
    words = static_cast<int>(record.size());
    istat = 0;
}
}  // namespace

ScratchFolder::ScratchFolder() {
    // Seeded once per process and then advanced, so two folders made in the same process get
    // different names.
    static std::mt19937_64 random{static_cast<std::uint64_t>(::getpid()) * 6151u + 5u};
    // The old working directory must be read before it is changed below, as the destructor returns
    // to it. The change holds for the whole process, so relative file names land in this folder.
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("kalbro_frame_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Leaves the folder before deleting it, since some platforms refuse to remove the current
    // directory. The error code keeps a failure here from being thrown out of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void CreateModel(const std::string& file, const ModelShape& shape) {
    FreshRun();
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(kUnit, JNEW, file, mxdir, st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 480, msdir = 8388608;
    DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kUnit);
    DescribeCommon(shape);
    // These two defaults are written only at creation, after the tables are described; ReopenModel
    // does not define them again.
    DADETC("DEFAULT SN CURVE", "HWQC-I", " ", st);
    DADERC("DEFAULT FATIGUE SF", 1.0f, " ", st);
}

void CreateSuperelementDirectory(std::int32_t directory, const ModelShape& shape) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 256, msdir = 2097152, st = 0;
    DSDIRO(kUnit, directory, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DescribeSuperelement(directory, shape);
    SETDIR(directory, st);
}

void CloseModel() {
    std::int32_t st = 0;
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
}

// The shape is not read from the file, so the caller passes it again; the default describes MEM
// without its status pair. Messages gathered before the call are lost through FreshRun.
void ReopenModel(const std::string& file, std::int32_t directory, const ModelShape& shape) {
    FreshRun();
    std::int32_t mxdir = 0, st = 0;
    DSDBFO(kUnit, JOLD, file, mxdir, st);
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kUnit);
    DescribeCommon(shape);
    DSDIRO(kUnit, directory, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DescribeSuperelement(directory, shape);
    // Describing the other directory came last, so directory 1 is selected again. A test that goes
    // on to add members must first select their directory.
    SETDIR(1, st);
}

std::int32_t AddMember(const std::string& name, std::int32_t key, const std::vector<float>& lengths,
                       std::pair<std::int32_t, std::int32_t> status) {
    std::int32_t mem = 0, nam = 0, kind = 0, st = 0, k = 0, len = 0, sta = -1;
    DSIDNM("MEM.NAM", mem, nam, kind, st);
    DSIDNM("MEM.KEY", mem, k, kind, st);
    DSIDNM("MEM.LEN", mem, len, kind, st);
    // The table number of this lookup goes to a variable of its own, so a missing MEM.STA cannot
    // disturb mem.
    std::int32_t t = 0;
    DSIDNM("MEM.STA", t, sta, kind, st);
    // MEM.STA exists only when the shape has withSta. Otherwise sta stays -1 and the status
    // argument is silently ignored.
    if (st != 0) sta = -1;
    const std::vector<std::int32_t> sizes = {static_cast<std::int32_t>(lengths.size())}, fields = {len};
    std::int32_t record = 0;
    DSRECV(mem, 1, sizes, fields, record, st);
    if (st != 0) return JNOADR;
    std::string n = name;
    // Pads or cuts to the 8 characters of the key: "M1" gets six blanks behind it.
    n.resize(8, ' ');
    std::int32_t l8 = 8;
    DSCHR1(JPUT, mem, record, nam, n, l8);
    DSINT1(JPUT, mem, record, k, key);
    std::vector<float> values = lengths;
    std::int32_t count = static_cast<std::int32_t>(values.size());
    if (count > 0) DSRAR1(JPUT, mem, record, len, values, count, count);
    if (sta >= 0) {
        std::vector<std::int32_t> pair = {status.first, status.second};
        std::int32_t two = 2;
        DSIAR1(JPUT, mem, record, sta, pair, two, two);
    }
    return record;
}

std::int32_t AddFrameMember(const std::string& name, const std::vector<std::int32_t>& elements,
                            const std::vector<float>& lengths, const std::vector<float>& cosines, std::int32_t check) {
    std::int32_t mem = 0, nam = 0, con = 0, len = 0, cos = 0, chk = 0;
    LookUpFields({{"MEM.NAM", &nam}, {"MEM.CON", &con}, {"MEM.LEN", &len}, {"MEM.COS", &cos}, {"MEM.CHK", &chk}}, mem);
    // Sizes and fields run in parallel: 1 element and 2 lengths give {1, 2} for {con, len}.
    const std::vector<std::int32_t> sizes = {static_cast<std::int32_t>(elements.size()),
                                             static_cast<std::int32_t>(lengths.size())},
                                    fields = {con, len};
    std::int32_t record = JNOADR, st = 0;
    DSRECV(mem, 2, sizes, fields, record, st);
    if (st != 0) return JNOADR;
    std::string n = name;
    n.resize(8, ' ');
    std::int32_t l8 = 8;
    DSCHR1(JPUT, mem, record, nam, n, l8);
    std::vector<std::int32_t> e = elements;
    std::vector<float> l = lengths, c = cosines;
    std::int32_t ne = static_cast<std::int32_t>(e.size()), nl = static_cast<std::int32_t>(l.size()), nc = 12;
    // Always 12 values are written: 9 given cosines get three zeros behind them, and values after
    // the twelfth are dropped.
    c.resize(12, 0.0f);
    if (ne > 0) DSIAR1(JPUT, mem, record, con, e, ne, ne);
    if (nl > 0) DSRAR1(JPUT, mem, record, len, l, nl, nl);
    DSRAR1(JPUT, mem, record, cos, c, nc, nc);
    DSINT1(JPUT, mem, record, chk, check);
    return record;
}

void CreateHeldResultsDirectory(std::int32_t directory) {
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 64, msdir = 262144, st = 0;
    DSDIRO(kUnit, directory, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DEDIDT(st);
    DEDYDT(st);
    environment::DefineTable("DIS", "Database-held displacements", kHeldNodes, st);
    environment::DefineTable("FRC", "Database-held member forces", kHeldForces, st);
    DSDIRU(kUnit, directory, 0, " ", st);
    DEDCID(st);
    SETDIR(directory, st);
}

std::int32_t AddHeldResult(const std::string& table, std::int32_t resultCase, std::int32_t number,
                           const std::vector<float>& positions, const std::vector<float>& values) {
    std::int32_t t = 0, key = 0, pos = -1, vec = 0;
    // Any name other than "FRC" is treated as DIS, and its positions are then ignored.
    const bool forces = table == "FRC";
    LookUpFields({{forces ? "FRC.KEY" : "DIS.KEY", &key}, {forces ? "FRC.VEC" : "DIS.VEC", &vec}}, t);
    if (forces) LookUpFields({{"FRC.POS", &pos}}, t);
    std::vector<std::int32_t> sizes = {static_cast<std::int32_t>(values.size())}, fields = {vec};
    // FRC has two fields of varying length, so its positions need a second size and field; DIS
    // reserves space for its vector alone.
    if (forces) {
        sizes.push_back(static_cast<std::int32_t>(positions.size()));
        fields.push_back(pos);
    }
    std::int32_t record = JNOADR, st = 0;
    DSRECV(t, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
    if (st != 0) return JNOADR;
    std::vector<std::int32_t> k = {resultCase, number};
    std::int32_t two = 2;
    DSIAR1(JPUT, t, record, key, k, two, two);
    std::vector<float> v = values, p = positions;
    std::int32_t nv = static_cast<std::int32_t>(v.size()), np = static_cast<std::int32_t>(p.size());
    DSRAR1(JPUT, t, record, vec, v, nv, nv);
    if (forces) DSRAR1(JPUT, t, record, pos, p, np, np);
    return record;
}

// The name is cut to 8 characters and filled with blanks on the left, so "CASE1" gets three in
// front. The RES addresses in `basics` come from earlier calls, so basic cases are added before
// their combinations.
std::int32_t AddLoadCase(const std::string& name, std::int32_t fileIndex, std::int32_t resultCase, std::int32_t type,
                         std::int32_t complexFlag, const std::vector<std::int32_t>& basics,
                         const std::vector<float>& factors, const std::vector<float>& phases) {
    std::int32_t res = 0, nam = 0, rif = 0, irs = 0, cal = 0, cpx = 0, cnb = 0, cnm = 0, cfc = 0, cph = 0, atr = 0,
                 idr = 0, ref = 0;
    LookUpFields({{"RES.NAM", &nam},
                  {"RES.RIF", &rif},
                  {"RES.IRS", &irs},
                  {"RES.CAL", &cal},
                  {"RES.CPX", &cpx},
                  {"RES.CNB", &cnb},
                  {"RES.CNM", &cnm},
                  {"RES.CFC", &cfc},
                  {"RES.CPH", &cph},
                  {"RES.ATR", &atr},
                  {"RES.IDR", &idr},
                  {"RES.REF", &ref}},
                 res);
    const std::array<std::int32_t, 3> sizes{1, 1, 1}, ids{atr, idr, ref};
    std::int32_t record = JNOADR, st = 0;
    DEDYRV(res, 3, sizes, ids, record, st);
    if (st != 0) return JNOADR;
    // Load case names are right-adjusted keys.
    std::string n = std::string(8 - std::min<std::size_t>(8, name.size()), ' ') + name.substr(0, 8);
    std::int32_t l8 = 8;
    DSCHR1(JPUT, res, record, nam, n, l8);
    std::int32_t count = static_cast<std::int32_t>(basics.size());
    // Five pairs of field and value are used; JNONE takes the place of a sixth field. The count is
    // 0 for a basic case.
    DSINT6(JPUT, res, record, rif, fileIndex, irs, resultCase, cal, type, cpx, complexFlag, cnb, count, JNONE, l8);
    // One count serves all three lists, so factors and phases must be as long as basics. It is
    // copied to k anew before each call, so every list starts from the full count.
    if (count > 0) {
        std::vector<std::int32_t> b = basics;
        std::vector<float> f = factors, p = phases;
        std::int32_t k = count;
        DEDYIA(JPUT, res, record, cnm, 1, k, b);
        k = count;
        DEDYAR(JPUT, res, record, cfc, 1, k, f);
        k = count;
        DEDYAR(JPUT, res, record, cph, 1, k, p);
    }
    return record;
}

RecordMap& Records() {
    static RecordMap records;
    return records;
}

// The map is searched at each read, so records may be added before or after this call.
void InstallRecords() { environment::results_toolkit().GRES73 = &OwnAnswer; }
void ResetRecords() {
    Records().clear();
    environment::ResetResultsToolkit();
}

}  // namespace kalbro::frame::testing
