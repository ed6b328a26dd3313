/*
 * Stores and finds long-term distribution records, Weibull or histogram, in the database table
 * LTD. Each public routine first resolves the table and field numbers through Fields and touches
 * no record when they are not usable. A writer gets an address from KBLTDK and then fills the
 * record with KBLTDP or KBLTDQ; a reader gets one from KBLTDF and hands it to
 * ReadLongTermDistribution.
 */
#include "fatigue/spectral/long_term_distributions.h"

#include <algorithm>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

namespace {

struct LtdFields {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, wbh = 0, hcy = 0, hhv = 0;
    // Only the table and the name field decide; the other field numbers may still be 0 when this
    // is true.
    bool Usable() const { return table > 0 && nam > 0; }
};
LtdFields Fields() {
    LtdFields f;
    db::LookUpFields({{"LTD.NAM", &f.nam},
                      {"LTD.TXT", &f.txt},
                      {"LTD.TYP", &f.typ},
                      {"LTD.WBH", &f.wbh},
                      {"LTD.HCY", &f.hcy},
                      {"LTD.HHV", &f.hhv}},
                     f.table);
    return f;
}

void PutText(const LtdFields& f, std::int32_t address, std::int32_t field, std::string_view text, std::size_t n) {
    std::string t = support::PadBlank(text, n);
    std::int32_t len = static_cast<std::int32_t>(n);
    db::DSCHR1(db::JPUT, f.table, address, field, t, len);
}

std::string GetText(const LtdFields& f, std::int32_t address, std::int32_t field, std::size_t n) {
    std::string t(n, ' ');
    std::int32_t len = static_cast<std::int32_t>(n);
    db::DSCHR1(db::JGET, f.table, address, field, t, len);
    return t;
}

void PutArray(const LtdFields& f, std::int32_t address, std::int32_t field, std::span<const float> values) {
    std::vector<float> v(values.begin(), values.end());
    std::int32_t n = static_cast<std::int32_t>(v.size());
    // An empty list skips the write, so an array stored earlier in this field stays as it was.
    if (n > 0) db::DEDYAR(db::JPUT, f.table, address, field, 1, n, v);
}

std::vector<float> GetArray(const LtdFields& f, std::int32_t address, std::int32_t field) {
    std::int32_t count = 0;
    db::DEDYNE(f.table, address, field, count);
    std::vector<float> v(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    if (count > 0) {
        std::int32_t n = count;
        db::DEDYAR(db::JGET, f.table, address, field, 1, n, v);
        // n is read again after the call and held within 0 to count, so the result can shrink but
        // not grow: count 12 with n back as 10 gives 10 values.
        v.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    }
    return v;
}

}  // namespace

void KBLTDN(std::int32_t& count) {
    count = 0;
    const LtdFields f = Fields();
    if (f.Usable()) db::DSNREC(f.table, count);
}

void KBLTDL(std::int32_t count, std::vector<std::string>& names) {
    names.clear();
    const LtdFields f = Fields();
    if (!f.Usable()) return;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t address = db::JNOADR;
        db::DSADIX(f.table, f.nam, db::JNONE, i, address);
        // Stops at the first index without a record, so names may end up shorter than count;
        // names[i - 1] belongs to key index i.
        if (address == db::JNOADR) break;
        names.push_back(GetText(f, address, f.nam, 15));
    }
}

// Walks the key indices from 1 and returns on the first match, so among equal names the lowest
// index wins. A missing table and an unknown name both give -1.
void KBLTDF(std::string_view name, std::int32_t& address) {
    address = -1;
    std::int32_t count = 0;
    KBLTDN(count);
    const LtdFields f = Fields();
    if (!f.Usable()) return;
    const std::string wanted = support::PadBlank(name, 15);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t a = db::JNOADR;
        db::DSADIX(f.table, f.nam, db::JNONE, i, a);
        if (a == db::JNOADR) break;
        if (GetText(f, a, f.nam, 15) == wanted) {
            address = a;
            return;
        }
    }
}

// The name is used for the search but not stored in a new record; that happens in KBLTDP or
// KBLTDQ, so a caller has to write the record before it can be found by this name.
void KBLTDK(std::string_view name, std::int32_t& address, std::int32_t& status) {
    status = 0;
    address = db::JNOADR;
    const LtdFields f = Fields();
    if (!f.Usable()) {
        status = -1;
        return;
    }
    std::int32_t count = 0;
    db::DSNREC(f.table, count);
    if (count > 0) {
        std::int32_t index = 0;
        db::DSKEYC(f.table, f.nam, support::PadBlank(name, 15), index, address);
        if (address != db::JNOADR) return;
    }
    db::DEDYRN(f.table, address, status);
}

// Writes no histogram arrays, just as KBLTDQ writes no shape, so whatever the record held there
// before is still returned by ReadLongTermDistribution next to the new type.
void KBLTDP(std::int32_t address, std::string_view name, std::string_view text, float shape) {
    const LtdFields f = Fields();
    if (!f.Usable() || address == db::JNOADR) return;
    PutText(f, address, f.nam, name, 15);
    PutText(f, address, f.txt, text, 72);
    PutText(f, address, f.typ, "Weibull", 15);
    float h = shape;
    db::DSREA1(db::JPUT, f.table, address, f.wbh, h);
}

void KBLTDQ(std::int32_t address, std::string_view name, std::string_view text, std::span<const float> abscissae,
            std::span<const float> values) {
    const LtdFields f = Fields();
    if (!f.Usable() || address == db::JNOADR) return;
    PutText(f, address, f.nam, name, 15);
    PutText(f, address, f.txt, text, 72);
    PutText(f, address, f.typ, "Histogram", 15);
    PutArray(f, address, f.hcy, abscissae);
    PutArray(f, address, f.hhv, values);
}

bool ReadLongTermDistribution(std::int32_t address, LongTermDistributionRecord& record) {
    // Reset first, so a false return leaves a default record and not the previous one. The test
    // for a negative address also catches the -1 that KBLTDF gives for an unknown name.
    record = LongTermDistributionRecord{};
    const LtdFields f = Fields();
    if (!f.Usable() || address == db::JNOADR || address < 0) return false;
    record.name = GetText(f, address, f.nam, 15);
    record.text = GetText(f, address, f.txt, 72);
    record.type = GetText(f, address, f.typ, 15);
    db::DSREA1(db::JGET, f.table, address, f.wbh, record.shape);
    record.abscissae = GetArray(f, address, f.hcy);
    record.values = GetArray(f, address, f.hhv);
    return true;
}

}  // namespace kalbro::fatigue
