// Node results of load cases and the combination rules.
#include "frame/node_results.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/result_helpers.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

using namespace kalbro::database;
namespace vq = kalbro::interface_file;

namespace {

// A record whose counts do not fit the room it was read with.
constexpr std::int32_t kRecordDoesNotFit = -9;

// Handles start at -1 and resolved stays false until every field lookup has succeeded, so a
// half-filled set is never used.
struct ResHandles {
    bool resolved = false;
    std::int32_t table = 0, nam = -1, rif = -1, irs = -1, cal = -1, cpx = -1, cnb = -1, cnm = -1, cfc = -1, cph = -1;
};

// Saves what the two readers would otherwise look up for each node. INT_MIN in a key member means
// nothing is held for it. One instance serves all callers, so a change of model needs
// ResetNodeResults.
struct NodeResultState {
    ResHandles res;
    // Key of the attributes in last. FWNRLC refuses JNOADR before comparing with it and sets it
    // only after a successful read.
    std::int32_t lastAddress = INT_MIN;
    LoadCaseRecord last;
    // The result-case reader.
    std::int32_t selectedFile = INT_MIN, kind = 0, resultCase = INT_MIN, caseComplex = 0;
    // The definition number and its kind together are the key of places, because reactions take
    // their definitions from a different record group and the same number can occur in both.
    std::int32_t definition = INT_MIN, definitionKind = 0, transformation = 0;
    // Entry c-1 gives the position, from 1, of component c among the stored values; 0 means the
    // component is not stored.
    std::array<std::int32_t, 6> places{};
    std::string recordName;
    // The database-held reader.
    bool dbResolved = false;
    std::int32_t dbTable = 0, dbIrs = -1, dbCal = -1, dbCpx = -1;
};

// Kept apart from NodeResultState because SelectResultsFile is shared with other readers. The
// state's own selectedFile instead tells which file the saved case and definition were read from;
// the two may differ.
std::int32_t& SelectedFile() {
    static std::int32_t file = INT_MIN;
    return file;
}

NodeResultState& State() {
    static NodeResultState state;
    return state;
}

// Rounded record word (words from 1).
std::int32_t Word(std::span<const float> buffer, int w) {
    // Integers are stored as floats, so the value is rounded, not truncated: 2.9999 gives 3. There
    // is no range check here; callers make sure first that the record has word w.
    return static_cast<std::int32_t>(vq::nint(static_cast<double>(buffer[static_cast<std::size_t>(w - 1)])));
}

// Directory 1 current for the life of the object; the previous one is restored.
class CommonDirectory {
public:
    CommonDirectory() {
        GETDIR(previous_);
        std::int32_t st = 0;
        if (previous_ != 1) SETDIR(1, st);
    }
    // Compares with the directory current now, not with 1, so a switch made during the object's
    // life is undone as well.
    ~CommonDirectory() {
        std::int32_t st = 0;
        std::int32_t now = 0;
        GETDIR(now);
        if (now != previous_) SETDIR(previous_, st);
    }
    // A copy would restore the directory a second time, at the end of its own life.
    CommonDirectory(const CommonDirectory&) = delete;
    CommonDirectory& operator=(const CommonDirectory&) = delete;

private:
    std::int32_t previous_ = 1;
};

// Looks the fields up once and then answers from the saved handles. A failed lookup is not
// remembered, so the next call tries again.
bool ResolveRes() {
    ResHandles& h = State().res;
    if (h.resolved) return true;
    const std::int32_t st = LookUpFields({{"RES.NAM", &h.nam},
                                          {"RES.RIF", &h.rif},
                                          {"RES.IRS", &h.irs},
                                          {"RES.CAL", &h.cal},
                                          {"RES.CPX", &h.cpx},
                                          {"RES.CNB", &h.cnb},
                                          {"RES.CNM", &h.cnm},
                                          {"RES.CFC", &h.cfc},
                                          {"RES.CPH", &h.cph}},
                                         h.table);
    h.resolved = st == 0;
    return h.resolved;
}

// Attributes of a record of RES; directory 1 is current.
bool ReadAttributes(std::int32_t address, LoadCaseRecord& record) {
    if (!ResolveRes()) return false;
    const ResHandles& h = State().res;
    // Both refusals come before the first write to record, so on false the caller's record is
    // unchanged.
    if (!DSRECQ(address, h.table)) return false;
    std::string name(8, ' ');
    std::int32_t len = 8;
    DSCHR1(JGET, h.table, address, h.nam, name, len);
    record.name = name;
    DSINT6(JGET, h.table, address, h.cpx, record.complexFlag, h.cal, record.type, h.cnb, record.basicCount, h.rif,
           record.fileIndex, h.irs, record.resultCase, JNONE, len);
    return true;
}

// Fixed-width text: blank padded, cut at the width and without a terminating null. "LC1" in a
// field of 8 becomes LC1 and five blanks.
void PutName(std::string_view name, std::span<char> out) {
    std::fill(out.begin(), out.end(), ' ');
    const std::string_view t = support::TrimBlank(name);
    std::copy_n(t.begin(), std::min(t.size(), out.size()), out.begin());
}

// The error report of a failed results-file read.
void ReportReadFailure(std::string_view line, std::int32_t libraryStatus, std::int32_t node, std::int32_t fileIndex,
                       std::int32_t resultCase) {
    // The definition and transformation shown come from the saved state. When the read failed
    // before they were set for this node, they are those of an earlier read.
    const NodeResultState& s = State();
    support::MSGPUT(line);
    std::array<char, 72> text{};
    vq::reported_status_text(libraryStatus, text);
    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    support::MSGUSE(3);
    support::MSGPUT("Node $$$$$$$ ");
    support::MSGIIN(node);
    support::MSGPUT("Result file $$$$$$$$$.");
    support::MSGIIN(fileIndex);
    support::MSGPUT("Result case $$$$$$$$$.");
    support::MSGIIN(resultCase);
    support::MSGUSE(0);
    support::MSGPUT("Displacement component definition $$$$$$$$$.");
    // INT_MIN marks that no definition is held and is shown as 0.
    support::MSGIIN(s.definition == INT_MIN ? 0 : s.definition);
    support::MSGPUT("Transformation $$$$$$$$$.");
    support::MSGIIN(s.transformation);
    support::MSGUSE(0);
}

void ReportBadKind(std::int32_t kind) {
    support::MSGPUT("Error in input argument MTYP: $$$$ ");
    support::MSGIIN(kind);
    support::MSGUSE(3);
}

// The line must contain one $ field, which takes the status.
void ReportDatabaseStatus(std::string_view line, std::int32_t status) {
    support::MSGPUT(line);
    support::MSGIIN(status);
    support::MSGUSE(3);
}

// Record groups in the order of kinds 1 to 4, indexed by kind - 1.
constexpr std::array<std::string_view, 4> kValueGroups = {"RVNODDIS", "RVNODVEL", "RVNODACC", "RVNODREA"};

// Selects the file, reads the node's record, then reads the case's complex flag and the component
// definition unless they are saved, and spreads the stored values over components 1 to 6. Status
// is written only on a failure or a missing result, so the caller must pass it as 0.
void ResultsFileCase(std::int32_t node, std::int32_t kind, std::int32_t fileIndex, std::int32_t resultCase,
                     std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status) {
    NodeResultState& s = State();
    // The file is selected again when another reader selected one since; what was read from
    // it stays valid.
    const int selected = SelectResultsFile(fileIndex);
    if (selected != 0) {
        // Dropping the file key makes the next successful call discard the saved case and
        // definition too.
        s.selectedFile = INT_MIN;
        ReportReadFailure("Error changing Loadset.", selected, node, fileIndex, resultCase);
        status = selected;
        return;
    }
    // Result case and definition numbers are looked up within one file, so the same numbers in
    // another file must be read again.
    if (fileIndex != s.selectedFile) {
        s.selectedFile = fileIndex;
        s.resultCase = INT_MIN;
        s.definition = INT_MIN;
    }
    if (kind != s.kind) {
        // The range is checked before the kind is saved and before the group table is indexed, so
        // a refused kind leaves the previous kind and its record name in place.
        if (kind < 1 || kind > 4) {
            ReportBadKind(kind);
            status = -1;
            return;
        }
        s.kind = kind;
        s.recordName = kValueGroups[static_cast<std::size_t>(kind - 1)];
    }
    constexpr int kValueRoom = 2000, kSmallRoom = 50;
    std::vector<float> values(kValueRoom, 0.0f);
    // Node records are found by result case first and node second; the order matters.
    const std::array<int, 2> keys = {resultCase, node};
    int words = 0, st = 0;
    vq::GRES73(s.recordName, words, keys, 2, values, kValueRoom, st);
    // A positive status is taken as no record for this node. Only velocities and accelerations get
    // a message here; for displacements and reactions the caller decides.
    if (st > 0) {
        status = 1;
        if (kind == 2 || kind == 3) {
            support::MSGPUT(kind == 2 ? "Node without Velocities: $$$$$$$ " : "Node without Accelerations: $$$$$$$ ");
            support::MSGIIN(node);
            support::MSGUSE(1);
        }
        return;
    }
    if (st < 0) {
        // A failed read of reactions counts as no reaction at the node. Returning here also keeps
        // kind 4 away from the three-entry table of lines below.
        if (kind == 4) {
            status = 1;
            return;
        }
        constexpr std::array<std::string_view, 3> lines = {
            "Error reading Node Displacements.", "Error reading Node Velocities.", "Error reading Node Accelerations."};
        ReportReadFailure(lines[static_cast<std::size_t>(kind - 1)], st, node, fileIndex, resultCase);
        status = st;
        return;
    }
    const int shift = kind == 4 ? 1 : 0;  // reactions carry their values one word later
    words = std::clamp(words, 0, kValueRoom);
    // The record must reach at least the transformation word, which is word 5, or word 6 for
    // reactions. The values follow it.
    if (words < 5 + shift) {
        ReportReadFailure("Error reading Node Displacements.", kRecordDoesNotFit, node, fileIndex, resultCase);
        status = kRecordDoesNotFit;
        return;
    }
    std::vector<float> small(kSmallRoom, 0.0f);
    // The complex flag belongs to the whole result case, so it is read once and reused for the
    // following nodes.
    if (resultCase != s.resultCase) {
        const std::array<int, 1> key = {resultCase};
        int w = 0, rst = 0;
        vq::GRES73("RDRESREF", w, key, 1, small, kSmallRoom, rst);
        // Word 6 is used below, so a shorter record is refused, as is one longer than the room.
        if (rst == 0 && (w < 6 || w > kSmallRoom)) rst = kRecordDoesNotFit;
        if (rst != 0) {
            // Forgets the case, so that the next call reads it again instead of using the old
            // flag.
            s.resultCase = INT_MIN;
            ReportReadFailure("Error reading Result case information.", rst, node, fileIndex, resultCase);
            status = rst;
            return;
        }
        s.resultCase = resultCase;
        s.caseComplex = Word(small, 6);
    }
    // The definition number is word 4 for every kind; the shift for reactions starts only after
    // it.
    const std::int32_t definition = Word(values, 4);
    // Displacements, velocities and accelerations share one group of definitions. Going from kind
    // 1 to 2 with the same number keeps places, going from 1 to 4 reads them again.
    const std::int32_t definitionKind = kind == 4 ? 4 : 1;
    if (definition != s.definition || definitionKind != s.definitionKind) {
        const std::array<int, 1> key = {definition};
        int w = 0, rst = 0;
        vq::GRES73(kind == 4 ? "RDNODREA" : "RDNODRES", w, key, 1, small, kSmallRoom, rst);
        std::int32_t count = 0;
        if (rst == 0) {
            w = std::min(w, kSmallRoom);
            // Word 3 is the count and the codes start at word 4, so w words hold at most w - 3
            // codes: with 9 words a count of 6 passes and 7 is refused. A record without word 3
            // gets -1 and is refused too.
            count = w >= 3 ? Word(small, 3) : -1;
            if (count < 0 || count > w - 3) rst = kRecordDoesNotFit;
        }
        if (rst != 0) {
            s.definition = INT_MIN;
            ReportReadFailure("Error reading Displacement component definition.", rst, node, fileIndex, resultCase);
            status = rst;
            return;
        }
        s.definition = definition;
        s.definitionKind = definitionKind;
        s.places.fill(0);
        // Turns the stored order into a lookup by component: codes 1, 3, 5 give places 1, 0, 2, 0,
        // 3, 0. A code outside 1 to 6 is skipped but still uses up its position; of a repeated
        // code the last position counts.
        for (int p = 1; p <= count; ++p) {
            const std::int32_t code = Word(small, 3 + p);
            if (code >= 1 && code <= 6) s.places[static_cast<std::size_t>(code - 1)] = p;
        }
    }
    // Part of the node's own record, so it is taken anew on each call and not saved with the
    // definition.
    s.transformation = Word(values, 5 + shift);
    // Every place used must lie inside the record read.
    for (std::int32_t p : s.places) {
        // A real value takes one word and a complex one two. For p = 6 a displacement record must
        // have 11 words when real and 17 when complex, a reaction record 12 and 18. The saved
        // places may come from an earlier node, so the check is made for each record.
        const int last = s.caseComplex == 1 ? 5 + shift + 2 * p : 5 + shift + p;
        if (p > 0 && last > words) {
            ReportReadFailure("Error reading Displacement component definition.", kRecordDoesNotFit, node, fileIndex,
                              resultCase);
            status = kRecordDoesNotFit;
            return;
        }
    }
    // Tells the transformation which components are present: the component number, or 0 for one
    // that is not stored.
    std::array<int, 6> codes{};
    for (int k = 0; k < 6; ++k)
        codes[static_cast<std::size_t>(k)] = s.places[static_cast<std::size_t>(k)] > 0 ? k + 1 : 0;
    if (s.caseComplex == 0) {
        for (int k = 0; k < 6; ++k) {
            const std::int32_t p = s.places[static_cast<std::size_t>(k)];
            // Position p is word 5 + shift + p, which is element 4 + shift + p counted from 0.
            real[static_cast<std::size_t>(k)] = p > 0 ? values[static_cast<std::size_t>(4 + shift + p)] : 0.0f;
        }
        if (s.transformation == 1) vq::TRNDIS(node, 0, codes, 6, real);
    } else if (s.caseComplex == 1) {
        for (int k = 0; k < 6; ++k) {
            const std::int32_t p = s.places[static_cast<std::size_t>(k)];
            // The file holds real and imaginary part side by side, the result holds them 6 apart.
            // For component 3 at p = 2 without shift, elements 7 and 8 go to complex[2] and
            // complex[8].
            complex[static_cast<std::size_t>(k)] = p > 0 ? values[static_cast<std::size_t>(3 + shift + 2 * p)] : 0.0f;
            complex[static_cast<std::size_t>(6 + k)] =
                p > 0 ? values[static_cast<std::size_t>(4 + shift + 2 * p)] : 0.0f;
        }
        // The real and the imaginary parts are each a six-component vector and are transformed
        // separately.
        if (s.transformation == 1) {
            vq::TRNDIS(node, 0, codes, 6, complex.first<6>());
            vq::TRNDIS(node, 0, codes, 6, complex.last<6>());
        }
    }
}

// Finds the case in RES in directory 1, then switches to the directory that holds its values and
// reads the node's vector there. Each return path after the switch must call restore, or the
// caller goes on in the wrong directory.
void DatabaseCase(std::int32_t node, std::int32_t kind, std::int32_t fileIndex, std::int32_t resultCase,
                  std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status) {
    NodeResultState& s = State();
    std::int32_t previous = 1, st = 0;
    GETDIR(previous);
    SETDIR(1, st);
    // Uses a status of its own, so that st still holds the error to be returned after the
    // directory is restored.
    auto restore = [&] {
        std::int32_t rst = 0;
        SETDIR(previous, rst);
    };
    if (!s.dbResolved) {
        std::int32_t kd = 0;
        DSIDNM("RES.IRS", s.dbTable, s.dbIrs, kd, st);
        if (st == 0) DSIDNM("RES.CAL", s.dbTable, s.dbCal, kd, st);
        if (st == 0) DSIDNM("RES.CPX", s.dbTable, s.dbCpx, kd, st);
        // The three lookups run only while st is 0, so st is that of the first failure; dbResolved
        // stays false and the next call tries again.
        if (st != 0) {
            ReportDatabaseStatus("Error getting DS Identifier, Status $$$$$$$$ ", st);
            restore();
            status = st;
            return;
        }
        s.dbResolved = true;
    }
    std::int32_t at = 0, record = JNOADR;
    DSKEYI(s.dbTable, s.dbIrs, resultCase, at, record);
    if (record == JNOADR) {
        support::MSGPUT("Loadcase $$$$$$$$ not found. Status $$$$$$$$ ");
        support::MSGIIN(resultCase);
        support::MSGIIN(status);
        support::MSGUSE(2);
        restore();
        status = -2;
        return;
    }
    std::int32_t cal = 0, cpx = 0;
    DSINT2(JGET, s.dbTable, record, s.dbCal, cal, s.dbCpx, cpx);
    // The negative index carries the directory number: -3 means directory 3.
    SETDIR(std::abs(fileIndex), st);
    if (st != 0) {
        ReportDatabaseStatus("Error setting DS Directory, Status $$$$$$$$ ", st);
        restore();
        status = st;
        return;
    }
    if (kind == 4) {
        // No reactions are held in the database; the negative index is never handed to the
        // record library, whose selection with a negative unit would release a file.
        restore();
        status = 1;
        return;
    }
    // Kind 4 has already returned, so only 1 to 3 get past this check and may index the three
    // tables.
    if (kind < 1 || kind > 4) {
        ReportBadKind(kind);
        restore();
        status = -1;
        return;
    }
    constexpr std::array<std::string_view, 3> tables = {"DIS", "VEL", "ACC"};
    const std::string base(tables[static_cast<std::size_t>(kind - 1)]);
    std::int32_t table = 0, key = -1, vec = -1, kd = 0;
    // Looked up on each call, because the table changes with the kind and the directory with the
    // case.
    DSIDNM(base + ".KEY", table, key, kd, st);
    if (st == 0) DSIDNM(base + ".VEC", table, vec, kd, st);
    if (st != 0) {
        ReportDatabaseStatus("Error getting DS Identifier, Status $$$$$$$$ ", st);
        restore();
        status = st;
        return;
    }
    const std::array<std::int32_t, 2> twoKeys = {resultCase, node};
    record = JNOADR;
    DSKIA1(table, key, JNONE, twoKeys, 2, at, record);
    // No message here, for velocities and accelerations either; the status alone tells the caller.
    if (record == JNOADR) {
        restore();
        status = 1;
        return;
    }
    std::int32_t stored = 0;
    // The flag in RES decides how much is read: 6 real values, or 12 with the imaginary parts in
    // the second half.
    if (cpx == 0) {
        DSRAR1(JGET, table, record, vec, real, 6, stored);
    } else if (cpx == 1) {
        DSRAR1(JGET, table, record, vec, complex, 12, stored);
    }
    restore();
}

}  // namespace

// The file selection lives outside the state and has to be cleared separately. Without that, an
// equal file index in the new model would skip the selection.
void ResetNodeResults() {
    State() = NodeResultState{};
    ForgetResultsFileSelection();
}

int SelectResultsFile(std::int32_t fileIndex) {
    if (fileIndex == SelectedFile()) return 0;
    int in = fileIndex, out = fileIndex, st = 0;
    vq::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    // After a failed selection nothing is remembered, so the next call selects again even for the
    // same index.
    SelectedFile() = st == 0 ? fileIndex : INT_MIN;
    return st;
}

// Clears only the selection. The saved case and definition stay, and are used again if the same
// file is selected next.
void ForgetResultsFileSelection() { SelectedFile() = INT_MIN; }

bool ReadLoadCase(std::int32_t address, LoadCaseRecord& record) {
    CommonDirectory common;
    if (ReadAttributes(address, record)) return true;
    support::MSGPUT("Error reading Loadcase information.");
    support::MSGUSE(3);
    return false;
}

bool ReadCombinationEntry(std::int32_t combination, std::int32_t e, std::int32_t& basic, float& factor, float& phase,
                          LoadCaseRecord& record) {
    CommonDirectory common;
    if (!ResolveRes()) return false;
    const ResHandles& h = State().res;
    if (!DSRECQ(combination, h.table)) return false;
    std::int32_t count = 0;
    DEDYNE(h.table, combination, h.cnm, count);
    // The list length bounds e, so an entry past the end returns false before any list is read.
    if (e < 1 || e > count) return false;
    std::array<std::int32_t, 1> address{JNOADR};
    std::array<float, 1> f{0.0f}, p{0.0f};
    // The address, factor and phase lists run in parallel and are read at the same position e. The
    // length is set to 1 again before each read, so that each asks for one element.
    std::int32_t n = 1;
    DEDYIA(JGET, h.table, combination, h.cnm, e, n, address);
    n = 1;
    DEDYAR(JGET, h.table, combination, h.cfc, e, n, f);
    n = 1;
    DEDYAR(JGET, h.table, combination, h.cph, e, n, p);
    // Set before the attributes are read, so they are filled even when the record itself cannot be
    // read and the result is false.
    basic = address[0];
    factor = f[0];
    phase = p[0];
    return ReadAttributes(basic, record);
}

// The complex flags and types choose both the target vector and the use of the phase. A real basic
// case can thus end up in the complex sum, and a complex one in the real sum.
std::int32_t AddBasicCase(const LoadCaseRecord& combination, const LoadCaseRecord& basic, float factor, float phase,
                          std::span<const float> basicReal, std::span<const float> basicComplex, std::span<float> real,
                          std::span<float> complex) {
    int st = 0;
    if (basic.complexFlag == 0) {
        // An earthquake case goes to the complex values without its phase, whatever the
        // combination's flag.
        if (basic.type == kEarthquakeCase) {
            vq::KBSROT(6, 0, basicReal, factor, 0.0f, 2, complex, st);
        } else if (combination.type == 106 && combination.complexFlag == 1) {
            vq::KBSROT(6, 0, basicReal, factor, phase, 2, complex, st);
        } else {
            // In a real sum only the in-phase part counts. The phase is in radians: factor 2 with
            // phase 1.0472 (60 degrees) adds the values times 1.0.
            vq::KBSROT(6, 0, basicReal, factor * std::cos(phase), 0.0f, 0, real, st);
        }
        return 0;
    }
    if (basic.complexFlag == 1) {
        // Into a real sum the phase is applied here, while into a complex sum the values go with
        // phase 0.
        if (combination.complexFlag == 0 || combination.complexFlag == 3) {
            vq::KBSROT(6, 2, basicComplex, factor, phase, 0, real, st);
        } else if (combination.complexFlag == 1 || combination.complexFlag == 2) {
            vq::KBSROT(6, 2, basicComplex, factor, 0.0f, 2, complex, st);
        }
        return 0;
    }
    return -2;
}

// The basic name is blank when the combination entry could not be read, since the caller then
// passes a fresh record.
void ReportIllegalCombination(const LoadCaseRecord& combination, const LoadCaseRecord& basic) {
    support::MSGPUT("Illegal load combination detected:");
    support::MSGPUT("Load combination: $$$$$$$$$$$$");
    support::MSGITX(support::TrimBlank(combination.name));
    support::MSGPUT("Basic loadcase:   $$$$$$$$$$$$");
    support::MSGITX(support::TrimBlank(basic.name));
    support::MSGUSE(2);
}

void FWGNLC(std::int32_t node, std::int32_t kind, std::int32_t fileIndex, std::int32_t resultCase,
            std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status) {
    // Index 0 counts as a results file; only negative indices lead to the database.
    if (fileIndex >= 0) {
        ResultsFileCase(node, kind, fileIndex, resultCase, real, complex, status);
    } else {
        DatabaseCase(node, kind, fileIndex, resultCase, real, complex, status);
    }
}

namespace {

constexpr std::array<std::string_view, 3> kNotFound = {"No displacements found for earthquake loadcase $$$$$$$$$$$$",
                                                       "No velocities found for earthquake loadcase $$$$$$$$$$$$",
                                                       "No accelerations found for earthquake loadcase $$$$$$$$$$$$"};
constexpr std::array<std::string_view, 3> kNotCalculated = {"No displacements calculated for earthquake loadcase",
                                                            "No velocities calculated for earthquake loadcase",
                                                            "No accelerations calculated for earthquake loadcase"};

std::string_view NotAvailable(std::int32_t kind) {
    return kind == 4 ? "Support reactions not available for earthquake loadcase"
                     : "Joint displacements not available for earthquake loadcase";
}

// Adds a second field to a line that already has one, so callers must insert the case name first
// and the node second.
void AppendNode() { support::MSGADD(1, ", at node $$$$$$"); }

}  // namespace

// Clears the results, takes the case's attributes from the saved record or from RES, and then
// either reads one basic case or sums the entries of a combination. The reader's own status is
// translated here, differently for earthquake cases and for combinations.
void FWNRLC(std::int32_t node, std::int32_t loadCase, std::int32_t kind, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float, 6> real, std::span<float, 12> complex, std::int32_t& status) {
    NodeResultState& s = State();
    std::fill(real.begin(), real.end(), 0.0f);
    std::fill(complex.begin(), complex.end(), 0.0f);
    status = 0;
    // From here type, complexFlag and name return untouched; only the results have been cleared.
    if (loadCase == JNOADR) {
        status = -1;
        return;
    }
    if (loadCase != s.lastAddress) {
        LoadCaseRecord record;
        if (!ReadLoadCase(loadCase, record)) {
            status = -1;
            return;
        }
        // Read into a local record first, so a failed read leaves the saved case and its address
        // matching.
        s.last = record;
        s.lastAddress = loadCase;
    }
    const LoadCaseRecord lc = s.last;
    PutName(lc.name, name);
    type = lc.type;
    complexFlag = lc.complexFlag;
    const bool quake = lc.type == kEarthquakeCase;
    // A case without entries is a basic case and is read directly into the caller's vectors.
    if (lc.basicCount <= 0) {
        std::int32_t st = 0;
        FWGNLC(node, kind, lc.fileIndex, lc.resultCase, real, complex, st);
        if (st == 0) return;
        if (st == 1 && (kind == 1 || kind == 4)) {
            status = 1;
            if (!quake) return;
            support::MSGPUT(NotAvailable(kind));
            support::MSGPUT("... Basic LC: $$$$$$$$$");
            AppendNode();
            support::MSGITX(support::TrimBlank(lc.name));
            support::MSGIIN(node);
            support::MSGUSE(2);
            return;
        }
        if (!quake) {
            // Other failures of a basic case are merged into -4, including status 1 for velocities
            // and accelerations; the library status is not passed on.
            status = -4;
            return;
        }
        if (kind >= 1 && kind <= 3) {
            support::MSGPUT(kNotFound[static_cast<std::size_t>(kind - 1)]);
            AppendNode();
            support::MSGITX(support::TrimBlank(lc.name));
            support::MSGIIN(node);
            support::MSGUSE(2);
        }
        status = -3;
        return;
    }
    // Each entry is added to the vectors cleared at the start. On an early return they still hold
    // the sum of the entries before the failing one, so the results count only with status 0.
    for (std::int32_t e = 1; e <= lc.basicCount; ++e) {
        // New zeroed vectors for each entry, because the reader fills only the one that fits the
        // case and the other would keep the previous entry's values.
        std::array<float, 6> basicReal{};
        std::array<float, 12> basicComplex{};
        std::int32_t basicAddress = JNOADR;
        float factor = 0.0f, phase = 0.0f;
        LoadCaseRecord basic;
        if (!ReadCombinationEntry(loadCase, e, basicAddress, factor, phase, basic)) {
            status = -2;
            ReportIllegalCombination(lc, basic);
            return;
        }
        // The reader's saved case is another one now.
        std::int32_t st = 0;
        FWGNLC(node, kind, basic.fileIndex, basic.resultCase, basicReal, basicComplex, st);
        const bool basicQuake = basic.type == kEarthquakeCase;
        // One basic case without a displacement or reaction at the node ends the whole combination
        // with status 1; the remaining entries are not read.
        if (st == 1 && (kind == 1 || kind == 4)) {
            status = 1;
            if (!basicQuake) return;
            support::MSGPUT(NotAvailable(kind));
            support::MSGPUT("Load combination: $$$$$$$$$$$$");
            support::MSGITX(support::TrimBlank(lc.name));
            support::MSGPUT("Basic loadcase:   $$$$$$$$$$$$");
            AppendNode();
            support::MSGITX(support::TrimBlank(basic.name));
            support::MSGIIN(node);
            support::MSGUSE(2);
            return;
        }
        if (st != 0) {
            if (!basicQuake) {
                // Unlike for a single basic case, the reader's status is passed on as it is: a
                // missing velocity gives 1 here, not -4.
                status = st;
                return;
            }
            if (kind >= 1 && kind <= 3) support::MSGPUT(kNotCalculated[static_cast<std::size_t>(kind - 1)]);
            support::MSGPUT("Load combination: $$$$$$$$$$$$");
            support::MSGITX(support::TrimBlank(lc.name));
            support::MSGPUT("Basic loadcase:   $$$$$$$$$$$$");
            AppendNode();
            support::MSGITX(support::TrimBlank(basic.name));
            support::MSGIIN(node);
            support::MSGUSE(2);
            status = -3;
            return;
        }
        // Fails only for a basic complex flag other than 0 or 1, and then this entry has added
        // nothing.
        if (AddBasicCase(lc, basic, factor, phase, basicReal, basicComplex, real, complex) != 0) {
            ReportIllegalCombination(lc, basic);
            status = -2;
            return;
        }
    }
    status = 0;
}

}  // namespace kalbro::frame
