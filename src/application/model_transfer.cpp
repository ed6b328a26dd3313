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
#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::application {
namespace {

using database::JNOADR;
using database::JPUT;

constexpr int kReadWords = 1100;
constexpr std::int32_t kEndOfGroup = 7303;
constexpr std::int32_t kNoSuchGroup = 7309;

std::int32_t Rounded(float word) { return static_cast<std::int32_t>(std::lround(word)); }

// A number used as a name: right-justified in 8 characters.
std::string NumberName(std::int32_t number)
{
    std::string digits = std::to_string(number);
    if (digits.size() >= 8) return digits.substr(digits.size() - 8);
    return std::string(8 - digits.size(), ' ') + digits;
}

std::string Padded(std::string_view text, std::size_t length)
{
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

Fields LookUp(std::initializer_list<const char*> names)
{
    Fields f;
    for (const char* name : names) {
        std::int32_t t = 0, field = 0, kind = 0, st = 0;
        database::DSIDNM(name, t, field, kind, st);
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
    if (rs != 0 && rs != kNoSuchGroup && rs != kEndOfGroup) {
        TransferError(kWhat, "KBCMAT", "RWDG73", rs);
        status = rs;
        return;
    }
    std::vector<float> buf(kReadWords, 0.0f);
    while (rs == 0) {
        std::string name = "MISOSEL ";
        int nw = 0;
        interface_file::GREC73(name, nw, buf, kReadWords, rs);
        if (rs == kEndOfGroup) break;
        if (rs != 0) {
            TransferError(kWhat, "KBCMAT", "GREC73", rs);
            status = rs;
            return;
        }
        if (nw < 2 || nw > kReadWords) {
            TransferError(kWhat, "KBCMAT", "GREC73", -1);
            status = -1;
            return;
        }
        // Properties from word 3 on; words 8 and 9 are replaced by word 3 / 1050 and 1.5
        // times that value.
        const std::int32_t length = std::max(nw - 1, 8);
        std::vector<float> pro(static_cast<std::size_t>(length), 0.0f);
        for (int w = 3; w <= nw && w - 3 < length; ++w) pro[static_cast<std::size_t>(w - 3)] = buf[static_cast<std::size_t>(w - 1)];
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
        std::string txt = Padded("NONE", 72), typ = Padded("MISOSEL", 72);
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

}  // namespace kalbro::application
