/*
 * Reads and writes three linked database tables: long-term distributions (LTD), fatigue loads
 * (FLO), each with a factor and a distribution address, and load cases (LC_SBM) with six fatigue
 * load slots and a cycle number. The functions look up the field numbers anew, so they share no
 * state beyond the database. Records are found by a blank-padded name or a load number and then
 * handled by address. A new distribution record has to be filled by KBLTDP or KBLTDQ before its
 * name can be found.
 */
#include "fatigue/spectral/long_term/long_term_distributions.h"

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
    // Only the table and the name field are required here, while the other two tables need all
    // their fields.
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

// Pads the text to the field width of n characters. The padded copy is needed because DSCHR1 takes
// the same argument for reading and writing.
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

// Copied into a vector of its own because DEDYAR uses that argument in both directions.
void PutArray(const LtdFields& f, std::int32_t address, std::int32_t field, std::span<const float> values) {
    std::vector<float> v(values.begin(), values.end());
    std::int32_t n = static_cast<std::int32_t>(v.size());
    // The array is emptied and filled anew, so that a histogram written over a longer or a
    // shorter one holds exactly its own points.
    constexpr std::int32_t kReplace = 5;
    db::DEDYAR(kReplace, f.table, address, field, 1, n, v);
}

// Asks for the length first to size the buffer, then cuts the result to the count the read
// reports. A missing or empty array gives an empty vector.
std::vector<float> GetArray(const LtdFields& f, std::int32_t address, std::int32_t field) {
    std::int32_t count = 0;
    db::DEDYNE(f.table, address, field, count);
    std::vector<float> v(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    if (count > 0) {
        std::int32_t n = count;
        db::DEDYAR(db::JGET, f.table, address, field, 1, n, v);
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

// Stops at the first number without an address, so the list can be shorter than count. A count
// from KBLTDN covers the whole table.
void KBLTDL(std::int32_t count, std::vector<std::string>& names) {
    names.clear();
    const LtdFields f = Fields();
    if (!f.Usable()) return;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t address = db::JNOADR;
        db::DSADIX(f.table, f.nam, db::JNONE, i, address);
        if (address == db::JNOADR) break;
        names.push_back(GetText(f, address, f.nam, 15));
    }
}

// Walks the records one by one and compares names at the full width of 15, so trailing blanks make
// no difference. The first match wins, and -1 means not found, where KBLTDK starts from JNOADR.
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

// Finds the record of a name or asks for a new one. Status is -1 without a usable table and 0 for
// a record found; otherwise it is what DEDYRN reports.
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
    // The new record does not get the name here. Until KBLTDP or KBLTDQ writes it, another call
    // with the same name would not find this record.
    db::DEDYRN(f.table, address, status);
}

// Writes the name, text, type word and shape; the histogram arrays of the record are not touched.
void KBLTDP(std::int32_t address, std::string_view name, std::string_view text, float shape) {
    const LtdFields f = Fields();
    if (!f.Usable() || address == db::JNOADR) return;
    PutText(f, address, f.nam, name, 15);
    PutText(f, address, f.txt, text, 72);
    PutText(f, address, f.typ, "Weibull", 15);
    float h = shape;
    db::DSREA1(db::JPUT, f.table, address, f.wbh, h);
}

// The counterpart of KBLTDP for a histogram, which leaves the shape field alone. The two arrays
// are stored with their own lengths and are not compared.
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
    // Reset first, so that a false return leaves a default record and nothing from an earlier
    // read.
    record = LongTermDistributionRecord{};
    const LtdFields f = Fields();
    if (!f.Usable() || address == db::JNOADR || address < 0) return false;
    record.name = GetText(f, address, f.nam, 15);
    record.text = GetText(f, address, f.txt, 72);
    record.type = GetText(f, address, f.typ, 15);
    // The shape and both arrays are read whatever the type says, so the caller has to choose by
    // record.type.
    db::DSREA1(db::JGET, f.table, address, f.wbh, record.shape);
    record.abscissae = GetArray(f, address, f.hcy);
    record.values = GetArray(f, address, f.hhv);
    return true;
}

void KBLTDT(std::int32_t address, std::string& name, std::string& type) {
    name = std::string(15, ' ');
    type = std::string(15, ' ');
    const LtdFields f = Fields();
    if (!f.Usable() || address < 0) return;
    name = GetText(f, address, f.nam, 15);
    type = GetText(f, address, f.typ, 15);
}

void KBLTDY(std::int32_t address, std::string& type) {
    std::string name;
    KBLTDT(address, name, type);
}

void KBLTDW(std::int32_t address, std::string& name, std::string& text, float& shape) {
    LongTermDistributionRecord r;
    // The result can be ignored: after a failed read the record holds defaults, and the empty
    // strings become blanks of the usual widths 15 and 72.
    ReadLongTermDistribution(address, r);
    name = r.name.empty() ? std::string(15, ' ') : r.name;
    text = r.text.empty() ? std::string(72, ' ') : r.text;
    shape = r.shape;
}

void KBLTDH(std::int32_t address, std::string& name, std::string& text, std::int32_t& count,
            std::vector<float>& abscissae, std::vector<float>& values) {
    LongTermDistributionRecord r;
    ReadLongTermDistribution(address, r);
    name = r.name.empty() ? std::string(15, ' ') : r.name;
    text = r.text.empty() ? std::string(72, ' ') : r.text;
    abscissae = std::move(r.abscissae);
    values = std::move(r.values);
    // The number of complete pairs: 12 abscissae and 10 values give 10. The vectors keep their own
    // lengths, so loop to count and not to their size.
    count = static_cast<std::int32_t>(std::min(abscissae.size(), values.size()));
}

// Slots are numbered from 1 to match KBLCSP, which refuses the 0 given for an unknown name.
std::int32_t FatigueLoadSlot(std::string_view name) {
    const std::string wanted = support::PadBlank(name, 15);
    for (std::int32_t i = 0; i < 6; ++i)
        if (support::PadBlank(kFatigueLoadSlots[i], 15) == wanted) return i + 1;
    return 0;
}

namespace {

struct FloFields {
    std::int32_t table = 0, nam = 0, acf = 0, ltd = 0;
    bool Usable() const { return table > 0 && nam > 0 && acf > 0 && ltd > 0; }
};
FloFields Flo() {
    FloFields f;
    db::LookUpFields({{"FLO.NAM", &f.nam}, {"FLO.ACF", &f.acf}, {"FLO.LTD", &f.ltd}}, f.table);
    return f;
}

struct LcsFields {
    std::int32_t table = 0, num = 0, ln0 = 0, flo = 0;
    bool Usable() const { return table > 0 && num > 0 && ln0 > 0 && flo > 0; }
};
LcsFields Lcs() {
    LcsFields f;
    db::LookUpFields({{"LC_SBM.NUM", &f.num}, {"LC_SBM.LN0", &f.ln0}, {"LC_SBM.FLO", &f.flo}}, f.table);
    return f;
}

void GetLoads(const LcsFields& f, std::int32_t address, std::array<std::int32_t, 6>& loads) {
    // Cleared first, so slots the read does not fill are 0.
    loads.fill(0);
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, address, f.flo, loads, 6, n);
}

}  // namespace

// Raises flag to 1 when the load is not found and otherwise leaves it as it came in, so the caller
// has to set it beforehand.
void KBFLOK(std::string_view name, std::int32_t& address, std::int32_t& flag) {
    address = db::JNOADR;
    const FloFields f = Flo();
    if (!f.Usable()) {
        flag = 1;
        return;
    }
    std::int32_t count = 0, index = 0;
    db::DSNREC(f.table, count);
    if (count > 0) db::DSKEYC(f.table, f.nam, support::PadBlank(name, 15), index, address);
    if (address == db::JNOADR) flag = 1;
}

// Without a usable table or a positive address the caller gets a blank name, factor 0 and JNOADR
// as the distribution.
void KBFLOG(std::int32_t address, std::string& name, float& factor, std::int32_t& distribution) {
    name = std::string(15, ' ');
    factor = 0.0f;
    distribution = db::JNOADR;
    const FloFields f = Flo();
    if (!f.Usable() || address <= 0) return;
    std::int32_t len = 15;
    db::DSCHR1(db::JGET, f.table, address, f.nam, name, len);
    db::DSREA1(db::JGET, f.table, address, f.acf, factor);
    db::DSINT1(db::JGET, f.table, address, f.ltd, distribution);
}

// Overwrites all three fields of an existing record. The local copies are there because the
// database calls take arguments they can also write to.
void KBFLOP(std::int32_t address, std::string_view name, float factor, std::int32_t distribution) {
    const FloFields f = Flo();
    if (!f.Usable() || address <= 0) return;
    std::string t = support::PadBlank(name, 15);
    std::int32_t len = 15;
    db::DSCHR1(db::JPUT, f.table, address, f.nam, t, len);
    float a = factor;
    db::DSREA1(db::JPUT, f.table, address, f.acf, a);
    std::int32_t d = distribution;
    db::DSINT1(db::JPUT, f.table, address, f.ltd, d);
}

// Makes a new record without looking for the name first; a caller that wants names to stay unique
// asks KBFLOK before.
void KBFLON(std::string_view name, float factor, std::int32_t distribution, std::int32_t& address,
            std::int32_t& status) {
    address = db::JNOADR;
    const FloFields f = Flo();
    if (!f.Usable()) {
        status = 1;
        return;
    }
    db::DSRECN(f.table, address, status);
    // Only a positive status stops the filling, so a negative one goes back to the caller along
    // with a filled record.
    if (status > 0 || address == db::JNOADR) return;
    KBFLOP(address, name, factor, distribution);
}

// Looks the load case up by its number. An empty table is not searched, and found is false then.
void KBLCSK(std::int32_t load, std::int32_t& address, bool& found) {
    address = db::JNOADR;
    found = false;
    const LcsFields f = Lcs();
    if (!f.Usable()) return;
    std::int32_t count = 0, index = 0;
    db::DSNREC(f.table, count);
    if (count > 0) db::DSKEYI(f.table, f.num, load, index, address);
    found = address != db::JNOADR;
}

void KBLCSG(std::int32_t address, std::int32_t& load, std::array<std::int32_t, 6>& loads, float& logCycles) {
    load = 0;
    loads.fill(0);
    logCycles = 0.0f;
    const LcsFields f = Lcs();
    if (!f.Usable() || address < 0) return;
    db::DSINT1(db::JGET, f.table, address, f.num, load);
    db::DSREA1(db::JGET, f.table, address, f.ln0, logCycles);
    GetLoads(f, address, loads);
}

// Reads the cycle number alone, for callers that do not need the six slots KBLCSG also fetches.
void KBLCSN(std::int32_t address, float& logCycles) {
    logCycles = 0.0f;
    const LcsFields f = Lcs();
    if (!f.Usable() || address < 0) return;
    db::DSREA1(db::JGET, f.table, address, f.ln0, logCycles);
}

// Puts one fatigue load into one slot of a load case, making the record if there is none. The
// cycle number belongs to the whole record, so the latest call sets it for all six slots.
void KBLCSP(std::int32_t load, std::int32_t fatigueLoad, std::int32_t slot, float logCycles, std::int32_t& status) {
    status = 0;
    const LcsFields f = Lcs();
    if (!f.Usable() || slot < 1 || slot > 6) {
        status = 1;
        return;
    }
    std::int32_t address = db::JNOADR;
    bool found = false;
    KBLCSK(load, address, found);
    std::array<std::int32_t, 6> loads{};
    if (!found) {
        db::DSRECN(f.table, address, status);
        if (status > 0 || address == db::JNOADR) return;
        status = 0;
        std::int32_t n = 6;
        // A new record gets six zeros at once, so that reading the slots back below finds a full
        // array.
        db::DSIAR1(db::JPUT, f.table, address, f.flo, loads, 6, n);
    }
    std::int32_t id = load;
    db::DSINT1(db::JPUT, f.table, address, f.num, id);
    float ln0 = logCycles;
    db::DSREA1(db::JPUT, f.table, address, f.ln0, ln0);
    // Reads the slots back before changing one, so the other five survive: with 7 in slot 1,
    // putting 9 into slot 3 stores 7, 0, 9, 0, 0, 0.
    GetLoads(f, address, loads);
    loads[static_cast<std::size_t>(slot - 1)] = fatigueLoad;
    std::int32_t n = 6;
    db::DSIAR1(db::JPUT, f.table, address, f.flo, loads, 6, n);
}

}  // namespace kalbro::fatigue
