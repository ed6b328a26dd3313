/*
 * Copies the materials and joints of a superelement from groups of the interface file into
 * database records, one database record for each source record. Both transfers run the same
 * course: look up the field ids, read a record, check its length, create the database record, then
 * fill its fields. The first failing step reports the routine and toolkit call through
 * TransferError, sets a nonzero status and ends the transfer. The application state links them to
 * the rest of the program: the model key and units index go into the records, and the material
 * count and model box come back out.
 */
#include "application/model_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/application_state.h"
#include "interface_file/record_read.h"
#include "interface_file/text_groups.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::application {
namespace {

using database::JNOADR;
using database::JPUT;

// Capacity in words of the read buffer, passed along with it to each numeric read. Word w of a
// record, counted from 1, stands in buf[w - 1].
constexpr int kReadWords = 1100;
// Ends the reading loop of KBCMAT in the normal way; it is not an error there.
constexpr std::int32_t kEndOfGroup = 7303;
// Both transfers take a missing group as an empty one. KBCMAT then succeeds with no materials,
// while KBCJNT ends with status 1.
constexpr std::int32_t kNoSuchGroup = 7309;
constexpr std::int32_t kConnectedRoom = 80;

// Statuses of a keyed read that mean "no record with this key".
bool NotFound(int status) { return status == 7305 || status == 7306 || status == kNoSuchGroup; }
// The same for an optional data group, which a file may not know at all (7331).
bool Absent(int status) { return NotFound(status) || status == 7331; }

// The interface file delivers whole numbers as floats. Rounding to the nearest protects against a
// word that lies just below its number: 11.9999 gives 12, where a plain cast would give 11.
std::int32_t Rounded(float word) { return static_cast<std::int32_t>(std::lround(word)); }

// A number used as a name: right-justified in 8 characters.
std::string NumberName(std::int32_t number)
{
    std::string digits = std::to_string(number);
    // A longer number keeps its last 8 characters, so 123456789 becomes "23456789"; 123 becomes
    // five blanks and "123".
    if (digits.size() >= 8) return digits.substr(digits.size() - 8);
    return std::string(8 - digits.size(), ' ') + digits;
}

std::string Padded(std::string_view text, std::size_t length)
{
    // Text that is too long is cut, shorter text is filled with blanks on the right, so the result
    // has exactly the length asked for.
    std::string out(text.substr(0, std::min(text.size(), length)));
    out.resize(length, ' ');
    return out;
}

void Say(std::string_view text, int level)
{
    support::MSGPUT(text);
    support::MSGUSE(level);
}

// "An error has occured during the transfer of materials" with the routine, the toolkit call
// and its status.
void TransferError(std::string_view what, std::string_view routine, std::string_view called, std::int32_t status)
{
    support::MSGPUT(what);
    support::MSGPUT(std::string("Routine ") + std::string(routine) + ", Call to $$$$$$, Status = $$$$$");
    // The two calls after this line supply the toolkit call and the status, in the order of the
    // two $ fields.
    support::MSGITX(called);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your QUELM representative");
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

// The ids stand in the order in which the names were given to LookUp, and the enum in each
// transfer indexes them by that order. A name added to one must be added at the same place in the
// other.
struct Fields {
    std::int32_t table = 0;
    std::vector<std::int32_t> ids;
    bool ok = true;
};

Fields LookUp(std::initializer_list<const char*> names)
{
    Fields f;
    for (const char* name : names) {
        std::int32_t t = 0, field = 0, kind = 0, st = 0;
        database::DSIDNM(name, t, field, kind, st);
        // A failed name still adds an entry, so the positions of the others hold, but it clears ok
        // for the whole set. The table is taken from the last name, so the names of one call must
        // belong to one table.
        if (st != 0 || t <= 0 || field <= 0) f.ok = false;
        f.table = t;
        f.ids.push_back(field);
    }
    return f;
}

}  // namespace

void KBCMAT(std::int32_t& status)
{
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
    // A missing or empty group passes this test. The loop below is then skipped and the routine
    // ends normally with a count of 0.
    if (rs != 0 && rs != kNoSuchGroup && rs != kEndOfGroup) {
        TransferError(kWhat, "KBCMAT", "RWDG73", rs);
        status = rs;
        return;
    }
    std::vector<float> buf(kReadWords, 0.0f);
    while (rs == 0) {
        // Set anew for each pass, so every read asks for the same group whatever the call does
        // with the string.
        std::string name = "MISOSEL ";
        int nw = 0;
        interface_file::GREC73(name, nw, buf, kReadWords, rs);
        if (rs == kEndOfGroup) break;
        if (rs != 0) {
            TransferError(kWhat, "KBCMAT", "GREC73", rs);
            status = rs;
            return;
        }
        // Word 2 gives the material its name, so a shorter record cannot be used, and a length
        // above the buffer size cannot have fitted into it.
        if (nw < 2 || nw > kReadWords) {
            TransferError(kWhat, "KBCMAT", "GREC73", -1);
            status = -1;
            return;
        }
        // Properties from word 3 on; words 8 and 9 are replaced by word 3 / 1050 and 1.5
        // times that value.
        const std::int32_t length = std::max(nw - 1, 8);
        // The minimum length of 8 makes sure that places 5 and 6 exist for the two derived values.
        // With nw = 10 the length is 9: words 3 to 10 fill places 0 to 7 and place 8 stays 0. With
        // nw = 4 the length is 8 and only places 0 and 1 are copied.
        std::vector<float> pro(static_cast<std::size_t>(length), 0.0f);
        for (int w = 3; w <= nw && w - 3 < length; ++w) pro[static_cast<std::size_t>(w - 3)] = buf[static_cast<std::size_t>(w - 1)];
        const float limit = (nw >= 3 ? buf[2] : 0.0f) / 1050.0f;
        // Must follow the copy, since it overwrites what words 8 and 9 put there. A word 3 of 2100
        // gives 2 here and 3 in the next place; without a word 3 both become 0.
        pro[5] = limit;
        pro[6] = 1.5f * limit;

        // The size of the PRO list is given at creation, and the write further down uses the same
        // length.
        const std::array<std::int32_t, 1> sizes{length};
        const std::array<std::int32_t, 1> ids{f.ids[PRO]};
        std::int32_t record = JNOADR, cs = 0;
        database::DSRECV(f.table, 1, sizes, ids, record, cs);
        // A call that reports 0 but yields no record is turned into -1, so that the caller does
        // not take it for success.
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
        std::string txt = Padded("NONE", 72), typ = Padded("MISOSEL", 72);
        std::int32_t l1 = 72, l2 = 72;
        database::DSCHR2(JPUT, f.table, record, f.ids[TXT], txt, l1, f.ids[TYP], typ, l2);
        std::int32_t n = length;
        database::DSRAR1(JPUT, f.table, record, f.ids[PRO], pro, n, n);
        ++count;
    }

    // Reached only when the loop ended without an error; after a failed transfer the earlier count
    // remains.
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

void KBCJNT(std::int32_t& status)
{
    constexpr std::string_view kWhat = "An error occurred during the transfer of joints";
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    Say("Transferring Joints.................. : Please wait", 0);
    status = 0;
    const Fields f = LookUp({"JNT.NAM", "JNT.INT", "JNT.TXT", "JNT.XYZ", "JNT.BCO", "JNT.MEM", "JNT.ME2", "JNT.CHO",
                             "JNT.CH2", "JNT.KEY"});
    if (!f.ok) {
        TransferError(kWhat, "KBCJNT", "DSIDNM", -1);
        status = -1;
        return;
    }
    enum { NAM, INT, TXT, XYZ, BCO, MEM, ME2, CHO, CH2, KEY };
    if (app.modelKey <= 0) app.modelKey = 1;
    // Lower and upper bound for x, y and z in turn. The bounds start inverted so that the first
    // node sets both: with x = 5 the minimum of 1.0e10 and 5 and the maximum of -1.0e10 and 5 are
    // both 5.
    app.modelBox = {1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};

    int nrec = 0, nref = 0, gs = 0;
    std::array<int, 4> highest{};
    interface_file::GNRC73("GNODE   ", nrec, highest, nref, gs);
    if (gs == kNoSuchGroup) nrec = 0;
    else if (gs != 0) {
        TransferError(kWhat, "KBCJNT", "GNRC73", gs);
        status = gs;
        return;
    }
    // The loop runs to the highest key, not to the number of records, because keys may have gaps.
    // Keys 1, 2 and 5 give five passes, of which 3 and 4 find nothing and are skipped.
    const int lastKey = nrec > 0 ? highest[0] : 0;

    std::int32_t count = 0;
    std::vector<float> buf(kReadWords, 0.0f);
    for (int k = 1; k <= lastKey; ++k) {
        const std::array<int, 1> ref{k};
        int nw = 0, rs = 0;
        interface_file::GRES73("GNODE   ", nw, ref, 1, buf, kReadWords, rs);
        if (NotFound(rs)) continue;
        if (rs != 0 || nw < 3) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs != 0 ? rs : -1);
            status = rs != 0 ? rs : -1;
            return;
        }
        // Both numbers are taken out now because the coordinate and boundary reads below reuse the
        // buffer.
        const std::int32_t external = Rounded(buf[1]);
        const std::int32_t internal = Rounded(buf[2]);

        // The node's name and text from its text record, when it carries a name.
        std::string nam = NumberName(external);
        std::string txt = Padded("NONE", 72);
        {
            std::array<char, 64> cname{};
            cname.fill(' ');
            std::array<char, 72> lines{};
            lines.fill(' ');
            const std::array<int, 1> tref{internal};
            int nname = 0, nlines = 0, ts = 0;
            // The text record is looked up by the number in word 3 of the node record, whereas
            // coordinates and boundary conditions use the loop key.
            interface_file::GTXT73("TDNODE  ", tref, 1, cname, nname, 1, 72, lines, nlines, ts);
            if (ts == 0 || ts == 7304) {
                // The clamp keeps the length within the 64 characters of the buffer. A blank or
                // empty name leaves the number name and "NONE" in force.
                std::string given(cname.data(), static_cast<std::size_t>(std::clamp(nname, 0, 64)));
                while (!given.empty() && given.back() == ' ') given.pop_back();
                if (!given.empty()) {
                    for (char& c : given)
                        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                    // Given names are left-justified and cut to 8, so "node-123456" becomes
                    // "NODE-123"; number names are right-justified.
                    nam = Padded(given, 8);
                    txt = nlines > 0 ? std::string(lines.data(), lines.size()) : Padded("NONE", 72);
                }
            } else if (!Absent(ts)) {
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
        interface_file::GRES73("GCOORD  ", nw, ref, 1, buf, kReadWords, rs);
        if (rs != 0 || nw < 5) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs != 0 ? rs : -1);
            status = rs != 0 ? rs : -1;
            return;
        }
        std::array<float, 3> xyz{buf[2], buf[3], buf[4]};
        std::int32_t n3 = 3;
        database::DSRAR1(JPUT, f.table, record, f.ids[XYZ], xyz, n3, n3);
        for (std::size_t c = 0; c < 3; ++c) {
            // Places 2c and 2c + 1 hold the bounds of axis c, so y uses 2 and 3.
            app.modelBox[2 * c] = std::min(app.modelBox[2 * c], xyz[c]);
            app.modelBox[2 * c + 1] = std::max(app.modelBox[2 * c + 1], xyz[c]);
        }

        // Both member lists hold their 80 places from the creation on; a free place is -1, so
        // that the element transfer fills the first free one.
        std::vector<std::int32_t> free(static_cast<std::size_t>(kConnectedRoom), JNOADR);
        std::int32_t r1 = kConnectedRoom, r2 = kConnectedRoom;
        database::DSIAR2(JPUT, f.table, record, f.ids[MEM], free, r1, r1, f.ids[ME2], free, r2, r2);

        std::array<std::int32_t, 2> none{-1, -1};
        std::int32_t n2 = 2, m2 = 2;
        database::DSIAR2(JPUT, f.table, record, f.ids[CHO], none, n2, n2, f.ids[CH2], none, m2, m2);

        // Boundary conditions, when the node has them.
        interface_file::GRES73("BNBCD   ", nw, ref, 1, buf, kReadWords, rs);
        // Words 4 to 9 are the six values, hence the minimum of 9 words. A node without such a
        // record is normal and leaves the field unwritten.
        if (rs == 0 && nw >= 9) {
            std::array<float, 6> bco{buf[3], buf[4], buf[5], buf[6], buf[7], buf[8]};
            std::int32_t n6 = 6;
            database::DSRAR1(JPUT, f.table, record, f.ids[BCO], bco, n6, n6);
        } else if (rs != 0 && !Absent(rs)) {
            TransferError(kWhat, "KBCJNT", "GRES73", rs);
            status = rs;
            return;
        }
        ++count;
    }

    // Unlike materials, joints are required: without any, the caller gets status 1.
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

}  // namespace kalbro::application
