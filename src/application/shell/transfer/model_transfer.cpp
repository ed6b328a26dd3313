#include "application/shell/transfer/model_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "environment/results_toolkit.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "application/shell/transfer/named_set_transfer.h"
#include "support/messages/element_types.h"
#include "fatigue/results/application_state.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "interface_file/text_groups.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

using database::JNOADR;
using database::JPUT;

constexpr int kReadWords = 1100;
constexpr std::int32_t kConnectedRoom = 80;

// A word of the file used as an integer must be finite and within 32 bits; the reads check
// the words they use with these before rounding them.
bool Integral(float word) {
    if (!std::isfinite(word)) return false;
    return std::fabs(std::round(static_cast<double>(word))) <= 2147483647.0;
}
// Words FROM to TO (1-based) of a record.
bool Integrals(std::span<const float> words, int from, int to) {
    for (int w = from; w <= to; ++w)
        if (w < 1 || static_cast<std::size_t>(w) > words.size() || !Integral(words[static_cast<std::size_t>(w - 1)]))
            return false;
    return true;
}
// The nearest integer; a word that is no integer gives the lowest 32-bit value, which names
// nothing.
std::int32_t Rounded(float word) {
    return Integral(word) ? static_cast<std::int32_t>(std::round(static_cast<double>(word)))
                          : std::numeric_limits<std::int32_t>::min();
}

// A number used as a name: right-justified in 8 characters.
std::string NumberName(std::int32_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() >= 8) return digits.substr(digits.size() - 8);
    return std::string(8 - digits.size(), ' ') + digits;
}

void Say(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

// "An error has occured during the transfer of materials" with the routine, the toolkit call
// and its status.
void TransferError(std::string_view what, std::string_view routine, std::string_view called, std::int32_t status) {
    environment::ReportResultsFileCause(called, status);
    support::MSGPUT(what);
    support::MSGPUT(std::string("Routine ") + std::string(routine) + ", Call to $$$$$$, Status = $$$$$");
    support::MSGITX(called);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your QUELM representative");
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

struct Fields {
    std::int32_t table = 0;
    std::vector<std::int32_t> ids;
    bool ok = true;
};

Fields LookUp(std::initializer_list<std::string_view> names) {
    Fields f;
    f.ids.assign(names.size(), -1);
    f.ok = database::LookUpFields(std::span<const std::string_view>(names.begin(), names.size()), f.ids, f.table) == 0;
    return f;
}

// A data group of the results file, looked up once for the transfer's many reads of its records.
// A read through it gives the records, statuses and messages of a read by name (a group the file
// has no table for is read by name), so the lookup's own status is left to the reads.
interface_file::GroupHandle73 Group(std::string_view name) {
    interface_file::GroupHandle73 handle;
    int status = 0;
    interface_file::ResolveGroup73(name, handle, status);
    return handle;
}

// True when the direct results file has no pointer table for the group: every read of one of its
// records answers that the group is missing, and without tracing (print level 0) it prints
// nothing, so the transfer need not ask for each joint or element.
bool NoneOnFile(const interface_file::GroupHandle73& group) {
    return group.idgr == 0 && interface_file::GroupHandleCurrent73(group) && interface_file::store().print_level == 0;
}

}  // namespace

void KBCMAT(std::int32_t& status) {
    constexpr std::string_view kWhat = "An error has occured during the transfer of materials";
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    Say("Transferring Materials............... : Please wait", 0);
    status = 0;
    const Fields f = LookUp({"MAT.NAM", "MAT.IDX", "MAT.TXT", "MAT.TYP", "MAT.PRO", "MAT.VIS", "MAT.KEY", "MAT.UTS"});
    if (!f.ok) {
        TransferError(kWhat, "KBCMAT", "DSIDNM", -1);
        status = -1;
        return;
    }
    enum { NAM, IDX, TXT, TYP, PRO, VIS, KEY, UTS };

    std::int32_t count = 0;
    int rs = 0;
    interface_file::RWDG73("MISOSEL ", 0, rs);
    if (rs != 0 && rs != interface_file::kNoPointerTable && rs != interface_file::kEndOfGroupType) {
        TransferError(kWhat, "KBCMAT", "RWDG73", rs);
        status = rs;
        return;
    }
    std::vector<float> buf(kReadWords, 0.0f);
    while (rs == 0) {
        std::string name = "MISOSEL ";
        int nw = 0;
        interface_file::GREC73(name, nw, buf, kReadWords, rs);
        if (rs == interface_file::kEndOfGroupType) break;
        if (rs != 0) {
            TransferError(kWhat, "KBCMAT", "GREC73", rs);
            status = rs;
            return;
        }
        if (nw < 2 || nw > kReadWords || !Integral(buf[1])) {
            TransferError(kWhat, "KBCMAT", "GREC73", -1);
            status = -1;
            return;
        }
        // Properties from word 3 on; words 8 and 9 are replaced by word 3 / 1050 and 1.5
        // times that value.
        const std::int32_t length = std::max(nw - 1, 8);
        std::vector<float> pro(static_cast<std::size_t>(length), 0.0f);
        for (int w = 3; w <= nw && w - 3 < length; ++w)
            pro[static_cast<std::size_t>(w - 3)] = buf[static_cast<std::size_t>(w - 1)];
        const float limit = (nw >= 3 ? buf[2] : 0.0f) / 1050.0f;
        pro[5] = limit;
        pro[6] = 1.5f * limit;

        const std::array<std::int32_t, 1> sizes{length};
        const std::array<std::int32_t, 1> ids{f.ids[PRO]};
        std::int32_t record = JNOADR, cs = 0;
        database::DSRECV(f.table, 1, sizes, ids, record, cs);
        if (cs != 0 || record == JNOADR) {
            TransferError(kWhat, "KBCMAT", "DSRECV", cs != 0 ? cs : -1);
            status = cs != 0 ? cs : -1;
            return;
        }
        std::string nam = NumberName(Rounded(buf[1]));
        std::int32_t len8 = 8;
        database::DSCHR1(JPUT, f.table, record, f.ids[NAM], nam, len8);
        std::int32_t idx = 1, vis = 0, key = app.modelKey, uts = app.unitsIndex;
        database::DSINT4(JPUT, f.table, record, f.ids[IDX], idx, f.ids[VIS], vis, f.ids[KEY], key, f.ids[UTS], uts);
        std::string txt = support::PadBlank("NONE", 72), typ = support::PadBlank("MISOSEL", 72);
        std::int32_t l1 = 72, l2 = 72;
        database::DSCHR2(JPUT, f.table, record, f.ids[TXT], txt, l1, f.ids[TYP], typ, l2);
        std::int32_t n = length;
        database::DSRAR1(JPUT, f.table, record, f.ids[PRO], pro, n, n);
        ++count;
    }

    app.materialCount = count;
    if (count > 0) {
        support::MSGPUT("Number of Materials Transferred...... :");
        support::MSGAIN(1, count);
        support::MSGADD(1, "  ");
        support::MSGUSE(0);
    } else {
        support::MSGPUT("No materials found for this superelement.");
        support::MSGPUT(" ");
        support::MSGUSE(2);
    }
    status = 0;
}

void KBCJNT(std::int32_t& status) {
    constexpr std::string_view kWhat = "An error occurred during the transfer of joints";
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    Say("Transferring Joints.................. : Please wait", 0);
    status = 0;
    const Fields f = LookUp(
        {"JNT.NAM", "JNT.INT", "JNT.TXT", "JNT.XYZ", "JNT.BCO", "JNT.MEM", "JNT.ME2", "JNT.CHO", "JNT.CH2", "JNT.KEY"});
    if (!f.ok) {
        TransferError(kWhat, "KBCJNT", "DSIDNM", -1);
        status = -1;
        return;
    }
    enum { NAM, INT, TXT, XYZ, BCO, MEM, ME2, CHO, CH2, KEY };
    if (app.modelKey <= 0) app.modelKey = 1;
    app.modelBox = {1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};

    int nrec = 0, nref = 0, gs = 0;
    std::array<int, 4> highest{};
    interface_file::GNRC73("GNODE   ", nrec, highest, nref, gs);
    if (gs == interface_file::kNoPointerTable)
        nrec = 0;
    else if (gs != 0) {
        TransferError(kWhat, "KBCJNT", "GNRC73", gs);
        status = gs;
        return;
    }
    const int lastKey = nrec > 0 ? highest[0] : 0;

    const interface_file::GroupHandle73 nodes = Group("GNODE   "), coordinates = Group("GCOORD  "),
                                        boundaries = Group("BNBCD   ");
    const bool nodeTextsAbsent = NoneOnFile(Group("TDNODE  ")), boundariesAbsent = NoneOnFile(boundaries);
    std::int32_t count = 0;
    std::vector<float> buf(kReadWords, 0.0f);
    // The text of a joint without one, the joint's texts and its free member places, made once for
    // all joints: the puts only read them.
    const std::string noneText = support::PadBlank("NONE", 72);
    std::string nam, txt;
    std::vector<std::int32_t> free(static_cast<std::size_t>(kConnectedRoom), JNOADR);
    for (int k = 1; k <= lastKey; ++k) {
        const std::array<int, 1> ref{k};
        int nw = 0, rs = 0;
        interface_file::GRES73(nodes, nw, ref, 1, buf, kReadWords, rs);
        if (interface_file::IsRecordMissing(rs)) continue;
        if (rs != 0 || nw < 3 || !Integrals(buf, 2, 3)) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs != 0 ? rs : -1);
            status = rs != 0 ? rs : -1;
            return;
        }
        const std::int32_t external = Rounded(buf[1]);
        const std::int32_t internal = Rounded(buf[2]);

        // The node's name and text from its text record, when it carries a name (a file without
        // node texts is not asked for them).
        nam = NumberName(external);
        txt = noneText;
        if (!nodeTextsAbsent) {
            std::array<char, 64> cname{};
            cname.fill(' ');
            std::array<char, 72> lines{};
            lines.fill(' ');
            const std::array<int, 1> tref{internal};
            int nname = 0, nlines = 0, ts = 0;
            interface_file::GTXT73("TDNODE  ", tref, 1, cname, nname, 1, 72, lines, nlines, ts);
            if (ts == 0 || ts == interface_file::kGroupLongerThanBuffer) {
                // The reader answers whether a name is present, not its length: the name is the whole
                // blank-padded text.
                std::string given =
                    nname > 0 ? std::string(support::TrimBlankRight({cname.data(), cname.size()})) : std::string();
                if (!given.empty()) {
                    for (char& c : given)
                        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                    nam = support::PadBlank(given, 8);
                    if (nlines > 0) txt.assign(lines.data(), lines.size());
                }
            } else if (!interface_file::IsRecordOrGroupMissing(ts)) {
                TransferError(kWhat, "KBCJNT", "GTXT73", ts);
                status = ts;
                return;
            }
        }

        const std::array<std::int32_t, 2> sizes{kConnectedRoom, kConnectedRoom};
        const std::array<std::int32_t, 2> ids{f.ids[MEM], f.ids[ME2]};
        std::int32_t record = JNOADR, cs = 0;
        database::DSRECV(f.table, 2, sizes, ids, record, cs);
        if (cs != 0 || record == JNOADR) {
            TransferError(kWhat, "KBCJNT", "DSRECV", cs != 0 ? cs : -1);
            status = cs != 0 ? cs : -1;
            return;
        }
        std::int32_t len8 = 8, len72 = 72;
        database::DSCHR2(JPUT, f.table, record, f.ids[NAM], nam, len8, f.ids[TXT], txt, len72);
        std::int32_t in = internal, key = app.modelKey;
        database::DSINT2(JPUT, f.table, record, f.ids[INT], in, f.ids[KEY], key);

        // Coordinates (the record must exist).
        interface_file::GRES73(coordinates, nw, ref, 1, buf, kReadWords, rs);
        if (rs != 0 || nw < 5) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs != 0 ? rs : -1);
            status = rs != 0 ? rs : -1;
            return;
        }
        std::array<float, 3> xyz{buf[2], buf[3], buf[4]};
        std::int32_t n3 = 3;
        database::DSRAR1(JPUT, f.table, record, f.ids[XYZ], xyz, n3, n3);
        for (std::size_t c = 0; c < 3; ++c) {
            app.modelBox[2 * c] = std::min(app.modelBox[2 * c], xyz[c]);
            app.modelBox[2 * c + 1] = std::max(app.modelBox[2 * c + 1], xyz[c]);
        }

        // Both member lists hold their 80 places from the creation on; a free place is -1, so
        // that the element transfer fills the first free one.
        std::int32_t r1 = kConnectedRoom, r2 = kConnectedRoom;
        database::DSIAR2(JPUT, f.table, record, f.ids[MEM], free, r1, r1, f.ids[ME2], free, r2, r2);

        std::array<std::int32_t, 2> none{-1, -1};
        std::int32_t n2 = 2, m2 = 2;
        database::DSIAR2(JPUT, f.table, record, f.ids[CHO], none, n2, n2, f.ids[CH2], none, m2, m2);

        // Boundary conditions, when the node has them.
        rs = interface_file::kNoPointerTable;
        if (!boundariesAbsent) interface_file::GRES73(boundaries, nw, ref, 1, buf, kReadWords, rs);
        if (rs == 0 && nw >= 9) {
            std::array<float, 6> bco{buf[3], buf[4], buf[5], buf[6], buf[7], buf[8]};
            std::int32_t n6 = 6;
            database::DSRAR1(JPUT, f.table, record, f.ids[BCO], bco, n6, n6);
        } else if (rs != 0 && !interface_file::IsRecordOrGroupMissing(rs)) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs);
            status = rs;
            return;
        }
        ++count;
    }

    if (count == 0) {
        support::MSGPUT("Error......................No joints found");
        support::MSGPUT("Therefore..................Superelement ignored");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    support::MSGPUT("Number of Joints Transferred......... :");
    support::MSGAIN(1, count);
    support::MSGUSE(0);
    status = 0;
}

namespace {

constexpr std::size_t kMaxElementNodes = 20;
constexpr std::int32_t kAcceptedTypes = 200;
constexpr std::size_t kMaxThicknesses = 19999;

// The product of the three two-digit groups of a packed integer (ten-thousands, hundreds, units).
std::int32_t GroupProduct(std::int32_t packed) {
    const std::int32_t a = (packed / 10000) % 100, b = (packed / 100) % 100, c = packed % 100;
    return a * b * c;
}

std::string Right(std::int32_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) >= width) return digits;
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string Left(std::int32_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.resize(static_cast<std::size_t>(width), ' ');
    return digits;
}

// The list of elements whose type is not treated: six pairs a line and the running count.
class RefusedList {
public:
    void Add(std::int32_t external, std::int32_t type) {
        if (count_ == 0) {
            support::MSGPUT("Elements not Treated by KALBRO");
            support::MSGADD(1, "....... :");
            support::MSGPUT(" ");
            support::MSGPUT("Elmnt Type Elmnt Type Elmnt Type Elmnt Type Elmnt Type Elmnt Type #EleAcc");
            support::MSGPUT("========== ========== ========== ========== ========== ========== =======");
            support::MSGUSE(0);
        }
        ++count_;
        line_ += Right(external, 7) + " " + Left(type, 3);
        if (++pairs_ == 6) Flush();
    }
    void Finish() {
        if (pairs_ > 0) Flush();
        if (count_ > 0) {
            support::MSGPUT(" ");
            support::MSGUSE(0);
        }
    }
    std::int32_t Count() const { return count_; }

private:
    void Flush() {
        // The count ends at the same column whatever the number of pairs.
        line_.resize(66, ' ');
        line_ += Right(count_, 8);
        support::MSGPUT(line_);
        support::MSGUSE(0);
        line_.clear();
        pairs_ = 0;
    }
    std::string line_;
    std::int32_t pairs_ = 0, count_ = 0;
};

// The element read error: added to the message buffer, not issued.
void ElementReadError(std::string_view text, std::string_view called, std::int32_t status) {
    support::MSGPUT(text);
    support::MSGPUT("Routine KBCMEM, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(called);
    support::MSGIIN(status);
}

}  // namespace

void KBCMEM(std::int32_t& status) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    status = 0;
    std::vector<std::int32_t> accepted(static_cast<std::size_t>(kAcceptedTypes), 0);
    {
        std::int32_t got = 0, ss = 0;
        database::DAGEIA("KALBRO ELEMENTS", kAcceptedTypes, 1, got, accepted, ss);
        if (ss != 0) std::fill(accepted.begin(), accepted.end(), 0);
    }
    const Fields pos = LookUp({"POS.VAL"});
    std::int32_t firstPos = JNOADR, secondPos = JNOADR;
    if (pos.ok) {
        database::DSADAD(pos.table, database::JALLNX, firstPos);
        secondPos = firstPos;
        if (firstPos != JNOADR) database::DSADAD(pos.table, database::JALLNX, secondPos);
    }
    Say("Transferring Members................. : Please wait", 0);

    const Fields m = LookUp({"MEM.NAM", "MEM.TXT", "MEM.TYP", "MEM.JNT", "MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT",
                             "MEM.ECC", "MEM.LOC", "MEM.COS", "MEM.KEY", "MEM.FCK", "MEM.CHK", "MEM.NSP"});
    const Fields j = LookUp({"JNT.INT", "JNT.MEM"});
    const Fields mat = LookUp({"MAT.NAM"});
    if (!m.ok || !j.ok || !mat.ok) {
        ElementReadError("KBCMEM: Error from DSRECV:", "DSIDNM", -1);
        status = -1;
        return;
    }
    enum { NAM, TXT, TYP, JNT, CON, SEC, LEN, MAT, ECC, LOC, COS, KEY, FCK, CHK, NSP };
    if (app.modelKey <= 0) app.modelKey = 1;
    app.elementTypes.clear();

    int nrec = 0, nref = 0, gs = 0;
    std::array<int, 4> highest{};
    interface_file::GNRC73("GELMNT1 ", nrec, highest, nref, gs);
    if (gs != 0 && gs != interface_file::kNoPointerTable) {
        ElementReadError("KBCMEM Error from VQFTOOL:", "GNRC73", gs);
        status = -1;
        return;
    }
    const int lastKey = gs == 0 && nrec > 0 ? highest[0] : 0;

    const interface_file::GroupHandle73 elements = Group("GELMNT1 "), references = Group("GELREF1 "),
                                        stressPoints = Group("RDPOINTS");
    const bool elementTextsAbsent = NoneOnFile(Group("TDELEMNT"));
    RefusedList refused;
    std::int32_t transferred = 0, badMaterial = 0, transformFailures = 0;
    std::string transformFailed;
    bool missingPoints = false, planeStrain = false;
    std::vector<float> buf(kReadWords, 0.0f), ref(kReadWords, 0.0f), points(kReadWords, 0.0f);
    // The joint found for each node met: a node is shared by several elements, and nothing adds,
    // removes or renumbers a joint while the elements are transferred, so the key search would
    // answer the same joint again.
    std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> jointsFound;  // joint, place
    std::pair<std::int32_t, std::int32_t> lastFound{0, 0};  // node and place of the last joint found
    // The member lists of the joints met lately, as this loop last stored them (or read them, when
    // it stored nothing): a node is shared by the elements around it, and nothing else writes a
    // joint's list while the elements are transferred, so a list held here is not read again.
    struct HeldMembers {
        std::int32_t joint = JNOADR, stored = 0;
        std::array<std::int32_t, kConnectedRoom> list{};
    };
    constexpr int kHeldBits = 10;
    std::vector<HeldMembers> heldMembers(std::size_t{1} << kHeldBits);
    struct {
        std::string name;  // empty before the first lookup
        std::int32_t record = JNOADR;
    } lastMaterial;
    // The text of an element without one and the element's texts, made once for all elements.
    const std::string noneText = support::PadBlank("NONE", 72);
    std::string nam, txt, three;
    for (int k = 1; k <= lastKey; ++k) {
        const std::array<int, 1> key1{k};
        int nw = 0, rs = 0;
        interface_file::GRES73(elements, nw, key1, 1, buf, kReadWords, rs);
        if (interface_file::IsRecordMissing(rs)) continue;
        if (rs != 0 || nw < 5 || !Integrals(buf, 2, 5)) {
            ElementReadError("KBCMEM Error from VQFTOOL:", "GRES73", rs != 0 ? rs : -1);
            status = -1;
            return;
        }
        const std::int32_t external = Rounded(buf[1]), internal = Rounded(buf[2]), type = Rounded(buf[3]);
        const std::int32_t addition = Rounded(buf[4]);
        const bool isAccepted =
            type >= 1 && type <= kAcceptedTypes && accepted[static_cast<std::size_t>(type - 1)] == type;
        if (!isAccepted) {
            refused.Add(external, type);
            continue;
        }
        if (std::find(app.elementTypes.begin(), app.elementTypes.end(), type) == app.elementTypes.end())
            app.elementTypes.push_back(type);
        std::int32_t nodes = 0, ns = 0;
        support::ELNNOD(type, nodes, ns);
        if (ns != 0 || nodes < 0) nodes = 0;
        // The node list must lie in the record and in the joint field.
        if (static_cast<std::size_t>(nodes) > kMaxElementNodes || nodes > nw - 5 || !Integrals(buf, 6, 5 + nodes)) {
            ElementReadError("KBCMEM Error from VQFTOOL:", "GRES73", -1);
            status = -1;
            return;
        }
        if (addition == 1) planeStrain = true;

        // Name and text from the element's text record, when it carries a name (a file without
        // element texts is not asked for them).
        nam = NumberName(external);
        txt = noneText;
        if (!elementTextsAbsent) {
            std::array<char, 64> cname{};
            cname.fill(' ');
            std::array<char, 72> lines{};
            lines.fill(' ');
            int nname = 0, nlines = 0, ts = 0;
            interface_file::GTXT73("TDELEMNT", key1, 1, cname, nname, 1, 72, lines, nlines, ts);
            if (ts == 0 || ts == interface_file::kGroupLongerThanBuffer) {
                // The reader answers whether a name is present, not its length: the name is the whole
                // blank-padded text.
                std::string given =
                    nname > 0 ? std::string(support::TrimBlankRight({cname.data(), cname.size()})) : std::string();
                if (!given.empty()) {
                    nam = support::PadBlank(given, 8);
                    if (nlines > 0) txt.assign(lines.data(), lines.size());
                }
            } else if (!interface_file::IsRecordOrGroupMissing(ts)) {
                ElementReadError("KBCMEM Error from VQFTOOL:", "GTXT73", ts);
                status = -1;
                return;
            }
        }

        const std::array<std::int32_t, 5> sizes{3, 3, 3, 3, 12};
        const std::array<std::int32_t, 5> ids{m.ids[CON], m.ids[SEC], m.ids[LEN], m.ids[MAT], m.ids[COS]};
        std::int32_t record = JNOADR, cs = 0;
        database::DSRECV(m.table, 5, sizes, ids, record, cs);
        if (cs != 0 || record == JNOADR) {
            ElementReadError("KBCMEM: Error from DSRECV:", "DSRECV", cs != 0 ? cs : -1);
            status = -1;
            return;
        }
        std::int32_t len8 = 8, len72 = 72;
        database::DSCHR2(JPUT, m.table, record, m.ids[NAM], nam, len8, m.ids[TXT], txt, len72);
        // Type, session index and connection in one put (no third integer).
        std::int32_t vType = type, vKey = app.modelKey, noValue = 0;
        std::array<std::int32_t, 3> con{internal, internal, internal};
        std::int32_t n3 = 3;
        database::DSMX01(JPUT, m.table, record, m.ids[TYP], vType, m.ids[KEY], vKey, database::JNONE, noValue,
                         m.ids[CON], con, n3, n3);

        // Joints of the element, and the element in each joint's member list.
        std::array<std::int32_t, kMaxElementNodes> joints{};
        joints.fill(JNOADR);
        for (std::int32_t n = 0; n < nodes; ++n) {
            const std::int32_t node = Rounded(buf[static_cast<std::size_t>(5 + n)]);
            std::int32_t joint = JNOADR;
            if (const auto known = jointsFound.find(node); known != jointsFound.end()) {
                joint = known->second.first;
                lastFound = {node, known->second.second};
            } else {
                // A node not met yet is tried where its number lies from the last one found:
                // joints numbered without gaps stand in the order of their numbers.
                const std::int64_t guess = lastFound.second + (static_cast<std::int64_t>(node) - lastFound.first);
                const std::int32_t place = guess >= 1 && guess <= std::numeric_limits<std::int32_t>::max()
                                               ? static_cast<std::int32_t>(guess)
                                               : 0;
                std::int32_t ix = 0;
                database::DSKEYI(j.table, j.ids[0], node, place, ix, joint);
                if (joint != JNOADR) {
                    jointsFound.emplace(node, std::make_pair(joint, ix));
                    lastFound = {node, ix};
                }
            }
            joints[static_cast<std::size_t>(n)] = joint;
            if (joint == JNOADR) {
                support::MSGPUT("Node $$$$$$$$ is not Joint.");
                support::MSGIIN(node);
                support::MSGUSE(0);
                continue;
            }
            // A joint's place among the held lists comes from all bits of its address: the low bits
            // of record addresses repeat with the record length.
            HeldMembers& held = heldMembers[(static_cast<std::uint32_t>(joint) * 2654435761u) >> (32 - kHeldBits)];
            if (held.joint != joint) {
                held.joint = joint;
                held.list.fill(0);
                held.stored = 0;
                database::DSIAR1(database::JGET, j.table, joint, j.ids[1], held.list, kConnectedRoom, held.stored);
                held.stored = std::clamp(held.stored, 0, kConnectedRoom);
            }
            std::array<std::int32_t, kConnectedRoom>& list = held.list;
            std::int32_t& stored = held.stored;
            auto freePlace = std::find(list.begin(), list.begin() + stored, JNOADR);
            if (stored < kConnectedRoom) {
                list[static_cast<std::size_t>(stored)] = record;
                ++stored;
            } else if (freePlace != list.begin() + stored) {
                *freePlace = record;
            } else {
                std::printf(" Too many Members connected to Joint %d\n", node);
                continue;
            }
            database::DSIAR1(JPUT, j.table, joint, j.ids[1], list, stored, stored);
        }
        {
            // All places of the joint field: the element's joints, then -1.
            std::int32_t nn = static_cast<std::int32_t>(kMaxElementNodes);
            database::DSIAR1(JPUT, m.table, record, m.ids[JNT], joints, nn, nn);
        }

        // Material, eccentricity and transformation from the element reference record.
        int rw = 0;
        interface_file::GRES73(references, rw, key1, 1, ref, kReadWords, rs);
        if (rs != 0 || rw < 3 || !Integrals(ref, 2, rw)) {
            ElementReadError("KBCMEM Error from VQFTOOL:", "GRES73", rs != 0 ? rs : -1);
            status = -1;
            return;
        }
        const std::string material = NumberName(Rounded(ref[2]));
        {
            three.assign(material).append(material).append(material);
            database::TextArray texts{std::span<char>(three), 8};
            std::int32_t count = 3, len = 8;
            database::DSCAR1(JPUT, m.table, record, m.ids[MAT], texts, count, count, len);
            // Elements mostly share their material, and no material is added while they are
            // transferred: the last name looked up answers again as its search did.
            if (material != lastMaterial.name) {
                std::int32_t ix = 0;
                lastMaterial.record = JNOADR;
                database::DSKEYC(mat.table, mat.ids[0], material, ix, lastMaterial.record);
                lastMaterial.name = material;
            }
            const std::int32_t found = lastMaterial.record;
            if (found == JNOADR) {
                support::MSGPUT("Material reference number");
                support::MSGADD(1, support::TrimBlank(material));
                support::MSGADD(1, "for element");
                support::MSGADD(1, support::TrimBlank(nam));
                support::MSGADD(1, "is not found!!");
                support::MSGUSE(2);
                ++badMaterial;
            }
        }
        auto word = [&](int w) { return w <= rw ? Rounded(ref[static_cast<std::size_t>(w - 1)]) : 0; };
        // A node list of numbers, starting at word 14 after one list for each earlier negative.
        auto listStart = [&](std::initializer_list<int> earlier) {
            int start = 14;
            for (int w : earlier)
                if (word(w) < 0) start += nodes;
            return start;
        };
        const std::int32_t ecc = word(12);
        if (ecc > 0) {
            std::array<std::int32_t, 1> one{ecc};
            std::int32_t n1 = 1;
            database::DSIAR1(JPUT, m.table, record, m.ids[ECC], one, n1, n1);
        } else if (ecc < 0 && nodes > 0) {
            const int start = listStart({10, 11});
            if (start + nodes - 1 <= rw) {
                std::array<std::int32_t, kMaxElementNodes> list{};
                for (std::int32_t n = 0; n < nodes; ++n) list[static_cast<std::size_t>(n)] = word(start + n);
                std::int32_t nn = nodes;
                database::DSIAR1(JPUT, m.table, record, m.ids[ECC], list, nn, nn);
            }
        }
        const std::int32_t loc = word(13);
        if (loc > 0) {
            std::int32_t v = loc;
            database::DSINT1(JPUT, m.table, record, m.ids[LOC], v);
        } else if (loc < 0 && nodes > 0) {
            const int start = listStart({10, 11, 12});
            if (start <= rw) {
                std::int32_t v = word(start);
                database::DSINT1(JPUT, m.table, record, m.ids[LOC], v);
            }
        }

        // Stress points and direction cosines.
        std::array<float, 12> cosines{};
        bool pointsMissing = false, haveCosines = false;
        const std::array<int, 2> key2{1, k};
        int pw = 0;
        interface_file::GRES73(stressPoints, pw, key2, 2, points, kReadWords, rs);
        if (rs == 0 && pw >= 8 && !Integrals(points, 6, 8)) {
            ElementReadError("KBCMEM Error from VQFTOOL:", "GRES73", -1);
            status = -1;
            return;
        }
        if (rs == 0 && pw >= 8) {
            const std::int32_t nsp = Rounded(points[5]);
            std::int32_t v = nsp;
            database::DSINT1(JPUT, m.table, record, m.ids[NSP], v);
            if (Rounded(points[7]) > 0) {
                const std::int64_t from = 3LL * nsp + 10 + GroupProduct(Rounded(points[6]));
                if (nsp >= 0 && from >= 1 && from + 8 <= pw) {
                    for (int c = 0; c < 9; ++c)
                        cosines[static_cast<std::size_t>(c)] = points[static_cast<std::size_t>(from - 1 + c)];
                    haveCosines = true;
                }
            }
        } else {
            pointsMissing = true;
        }
        if (!haveCosines) {
            std::array<float, 12> axes{};
            std::int32_t as = -1;
            if (UpperEntries().GNELAX != nullptr) UpperEntries().GNELAX(internal, axes, as);
            if (as == 0) {
                std::copy_n(axes.begin(), 9, cosines.begin());
                pointsMissing = false;
            } else {
                if (transformFailures == 0) transformFailed = nam;
                ++transformFailures;
            }
        }
        if (pointsMissing) missingPoints = true;
        // The position records of an element with nodes and the direction cosines in one put.
        std::int32_t n12 = 12, fck = secondPos, chk = firstPos, noPosition = 0;
        database::DSMX03(JPUT, m.table, record, nodes > 0 ? m.ids[FCK] : database::JNONE, fck,
                         nodes > 0 ? m.ids[CHK] : database::JNONE, chk, database::JNONE, noPosition, m.ids[COS],
                         cosines, n12, n12);
        ++transferred;
    }
    refused.Finish();

    // The distinct plate thicknesses, in key order.
    app.thicknesses.clear();
    {
        int tn = 0, tref = 0, ts = 0;
        std::array<int, 4> top{};
        interface_file::GNRC73("GELTH   ", tn, top, tref, ts);
        const int last = ts == 0 && tn > 0 ? top[0] : 0;
        std::vector<float> tb(kReadWords, 0.0f);
        const interface_file::GroupHandle73 thickness = Group("GELTH   ");
        for (int k = 1; k <= last; ++k) {
            const std::array<int, 1> key1{k};
            int nw = 0, rs = 0;
            interface_file::GRES73(thickness, nw, key1, 1, tb, kReadWords, rs);
            if (rs != 0 || nw < 3) continue;
            if (std::find(app.thicknesses.begin(), app.thicknesses.end(), tb[2]) == app.thicknesses.end() &&
                app.thicknesses.size() < kMaxThicknesses)
                app.thicknesses.push_back(tb[2]);
        }
    }

    if (transformFailures > 0) {
        if (transformFailures == 1) {
            support::MSGPUT("Result transformation not defined for");
            support::MSGADD(1, "the member:");
            support::MSGADD(1, support::TrimBlank(transformFailed));
        } else {
            support::MSGPUT("Result transformation not defined for");
            support::MSGAIN(1, transformFailures);
            support::MSGADD(1, "members.");
        }
        support::MSGPUT("Using element transformation failed.");
        support::MSGPUT(" ");
        support::MSGUSE(2);
    }
    if (missingPoints) {
        support::MSGPUT("KBCMEM: RDPOINTS missing on VQN-file.");
        support::MSGPUT("Please read GANTRO status list.");
        support::MSGUSE(2);
    }
    if (transferred == 0) {
        Say("No Elements Transferred", 0);
        status = 1;
        return;
    }
    support::MSGPUT("Number of Elements Transferred....... :");
    support::MSGAIN(1, transferred);
    if (refused.Count() > 0) {
        support::MSGPUT("Number of Non Kalbro Elements........ :");
        support::MSGAIN(1, refused.Count());
    }
    support::MSGPUT(" ");
    if (planeStrain) {
        support::MSGPUT("Note! The Model has PLANE STRAIN Elements");
        support::MSGPUT(" ");
    }
    support::MSGUSE(0);
    status = 0;
    if (badMaterial > 0) {
        support::MSGPUT("Erroneus material reference number for");
        support::MSGAIN(1, badMaterial);
        support::MSGADD(1, "elements read by Kalbro.");
        support::MSGPUT("Note that Kalbro");
        support::MSGADD(1, "reads only the MISOSEL material");
        support::MSGADD(1, "records on the VQN file, i.e.");
        support::MSGADD(1, "linear elastic isotropic");
        support::MSGADD(1, "materials. NO OTHER material types");
        support::MSGADD(1, "can be applied in Kalbro.");
        support::MSGUSE(2);
        status = -1;
    }
}

void KBTRMO(std::int32_t& status) {
    status = 0;
    KBCMAT(status);
    if (status != 0) return;
    KBCJNT(status);
    if (status != 0) return;
    if (UpperEntries().GNPOSD == nullptr) {
        support::MSGPUT("The routine GNPOSD is not available in this version of the program.");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    UpperEntries().GNPOSD(status);
    if (status != 0) return;
    KBCMEM(status);
    if (status != 0) return;
    KBCSET(status);
    if (status != 0) return;

    // The unit factors: words 3 and 4 of the first UNITS record, both -1 without one.
    fatigue::ApplicationUnits& units = fatigue::ApplicationUnitsState();
    std::vector<float> buf(100, 0.0f);
    const std::array<int, 1> key{1};
    int nw = 0, rs = 0;
    interface_file::GRES73("UNITS   ", nw, key, 1, buf, 100, rs);
    if (rs == 0 && nw >= 4) {
        units.third = buf[2];
        units.fourth = buf[3];
    } else {
        units.third = -1.0f;
        units.fourth = -1.0f;
    }
    SaveResultUnits();
    status = 0;
}

void SaveResultUnits() {
    const fatigue::ApplicationUnits& units = fatigue::ApplicationUnitsState();
    const std::array<float, 2> values{units.third, units.fourth};
    std::int32_t st = 0;
    database::DACHRA(kResultUnitsSetting, 2, values, 1, st);
}

void RestoreResultUnits() {
    fatigue::ApplicationUnits& units = fatigue::ApplicationUnitsState();
    units = fatigue::ApplicationUnits{};
    std::array<float, 2> values{};
    std::int32_t count = 2, st = 0;
    database::DAGERA(kResultUnitsSetting, 2, 1, count, values, st);
    if (st != 0 || count != 2) return;
    units.third = values[0];
    units.fourth = values[1];
}

}  // namespace kalbro::application
