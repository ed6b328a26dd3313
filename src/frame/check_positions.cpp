// Default check positions of a superelement.
#include "frame/check_positions.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::frame {

using namespace kalbro::database;

namespace {

// The table is built on the first call and then shared by the whole process, so an installed
// replacement stays in force until the next install.
CheckPositionServices& Current() {
    static CheckPositionServices services = StandardCheckPositionServices();
    return services;
}

// The order carries meaning: it indexes kNames, GNPOSD blanks everything from kTxt on when there
// are no safety factors, and its sizing treats the fields up to kCod as one group. A new field
// must be placed with all three in mind.
enum Field { kVal, kTxt, kCod, kSnc, kScf, kFpd, kFsf, kFieldCount };
constexpr std::array<std::string_view, kFieldCount> kNames = {"POS.VAL", "POS.TXT", "POS.COD", "POS.SNC",
                                                              "POS.SCF", "POS.FPD", "POS.FSF"};

// n texts blank-padded to length characters each, one after another.
std::string Packed(std::initializer_list<std::string_view> texts, std::size_t length) {
    std::string out;
    for (std::string_view t : texts) {
        std::string e(t.substr(0, std::min(t.size(), length)));
        e.resize(length, ' ');
        out += e;
    }
    return out;
}

void PutTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::string packed, std::int32_t length) {
    // The number of texts comes from the packed size, so 48 characters at length 16 give 3. The
    // string must be a whole multiple of the length, which Packed ensures by padding or cutting
    // each text.
    std::int32_t n = static_cast<std::int32_t>(packed.size()) / length, len = length;
    DSCAR1(JPUT, table, record, field, TextArray{packed, length}, n, n, len);
}

void PutReals(std::int32_t table, std::int32_t record, std::int32_t field, std::vector<float> values) {
    std::int32_t n = static_cast<std::int32_t>(values.size());
    DSRAR1(JPUT, table, record, field, values, n, n);
}

}  // namespace

CheckPositionServices StandardCheckPositionServices() { return {&DSRECV}; }
const CheckPositionServices& Services() { return Current(); }
void InstallCheckPositionServices(const CheckPositionServices& services) {
    Current() = services;
    // Filling a null entry here lets GNPOSD call createRecord without testing it.
    if (Current().createRecord == nullptr) Current().createRecord = StandardCheckPositionServices().createRecord;
}

void GNPOSD(std::int32_t& status) {
    status = 0;
    std::int32_t table = -1;
    std::array<std::int32_t, kFieldCount> id{};
    id.fill(-1);
    LookUpFields(kNames, id, table);
    const bool any = std::any_of(id.begin(), id.end(), [](std::int32_t f) { return f > 0; });
    if (!any) {
        support::MSGPUT("Position table POS is not defined");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    // Without safety factors only the positions are written. The record still names every
    // variable field the table has (the database wants each once), the unwritten ones empty.
    const bool full = id[kFsf] >= 0;
    // This copy is taken before the handles are blanked below. Record creation names its fields
    // from the copy, while sizes and writes follow id.
    const std::array<std::int32_t, kFieldCount> present = id;
    if (!full) {
        for (int i = kTxt; i < kFieldCount; ++i) id[static_cast<std::size_t>(i)] = -1;
    }
    auto create = [&](std::int32_t size1, std::int32_t sizeRest, std::int32_t& record) {
        std::vector<std::int32_t> fields, sizes;
        for (int i = 0; i < kFieldCount; ++i) {
            if (present[static_cast<std::size_t>(i)] < 0) continue;
            fields.push_back(present[static_cast<std::size_t>(i)]);
            // For record 1, create(3, 0) gives VAL, TXT and COD room for 3 values and the other
            // fields 0. For record 2, create(4, 4) gives each field room for 4. Where POS.FSF is
            // absent, VAL alone keeps its size and the other fields present get 0.
            const std::int32_t size = i <= kCod ? size1 : sizeRest;
            sizes.push_back(id[static_cast<std::size_t>(i)] >= 0 ? size : 0);
        }
        record = JNOADR;
        std::int32_t st = 0;
        Services().createRecord(table, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
        // The first failure is kept, so a later creation cannot overwrite it.
        if (st != 0 && status == 0) status = st;
        if (st != 0) record = JNOADR;
        return st == 0 && record != JNOADR;
    };

    // Record 1: the member check positions.
    std::int32_t record = JNOADR;
    // A failed creation skips only the values of this record. The second record is still
    // attempted, with the status of the first failure preserved.
    if (create(3, 0, record)) {
        if (id[kVal] >= 0) PutReals(table, record, id[kVal], {0.0f, 0.5f, 1.0f});
        if (id[kTxt] >= 0) PutTexts(table, record, id[kTxt], Packed({"End 1", "Midpoint", "End 2"}, 16), 16);
        if (id[kCod] >= 0) PutTexts(table, record, id[kCod], Packed({"E1", "PO", "E2"}, 4), 4);
    }

    // Record 2: the fatigue check positions on the chord and brace side of both ends.
    if (!create(4, 4, record)) return;
    // The four positions run parallel to the texts and codes below: the two entries at 0.0 are
    // chord and brace side of end 1, and the two at 1.0 are brace and chord side of end 2.
    // Reordering one list means reordering all three.
    if (id[kVal] >= 0) PutReals(table, record, id[kVal], {0.0f, 0.0f, 1.0f, 1.0f});
    if (id[kTxt] >= 0) {
        PutTexts(table, record, id[kTxt], Packed({"CHORD-SIDE", "BRACE-SIDE", "BRACE-SIDE", "CHORD-SIDE"}, 16), 16);
    }
    if (id[kCod] >= 0) PutTexts(table, record, id[kCod], Packed({"C1", "B1", "B2", "C2"}, 4), 4);
    if (!full) return;
    if (id[kSnc] >= 0) {
        // The setting is read into an 80-character blank field and then cut to 16, so the four
        // joined copies make exactly 64 characters, which PutTexts splits into 4 entries.
        std::string curve(80, ' ');
        DAGETC("DEFAULT SN CURVE", curve);
        curve.resize(16);
        PutTexts(table, record, id[kSnc], curve + curve + curve + curve, 16);
    }
    for (Field f : {kScf, kFpd}) {
        if (id[f] < 0) continue;
        // These fields get -1 in all four positions, so the room created for them is filled with a
        // definite value.
        std::vector<std::int32_t> none(4, -1);
        std::int32_t n = 4;
        DSIAR1(JPUT, table, record, id[f], none, n, n);
    }
    float factor = 0.0f;
    DAGERC("DEFAULT FATIGUE SF", factor);
    // The handle needs no test here, because the return for a table without POS.FSF has already
    // been passed. Each of the four positions gets the same factor.
    PutReals(table, record, id[kFsf], {factor, factor, factor, factor});
}

}  // namespace kalbro::frame
