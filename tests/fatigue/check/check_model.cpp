/*
 * Builds the database contents the fatigue-check tests start from and reads single fields back for
 * their expectations. SetUp adds the settings of a run to the base model; Member and Hotspot then
 * write records and hand back their addresses, which Integer, Real, Text and List take to read a
 * field. Field names are turned into an id and a table number by Field, so the helpers need no
 * table argument. They work on the current directory, and a test that switches directories changes
 * what they see.
 */
#include "check_model.h"

#include <utility>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"

namespace kalbro::fatigue::test {

namespace kd = kalbro::database;

void CheckModel::SetUp() {
    ResultModel::SetUp();
    // The settings a run reads and writes.
    std::int32_t st = 0;
    // The settings are created here with neutral values; tests change them later with the DACH
    // routines, as the capacity tests do with this count.
    kd::DADEIC("ELEMENTS SO FAR", 0, " ", st);
    kd::DADEIC("RAINFLOW OPTION", 0, " ", st);
    for (const char* key : {"MAX FACTOR", "MAX SEA USAGE FACTOR", "THRESHOLD", "FATIGUE LIFE"})
        kd::DADERC(key, 0.0f, " ", st);
    kd::DADERC("DAMAGE FAILURE CRITERION", 1.0f, " ", st);
    kd::DADETC("CHECK TYPE", "FATIGUE", " ", st);
    kd::DADETC("RUN TEXT", " ", " ", st);
    kd::DADETC("FATIGUE CHECK", "STOCHASTIC", " ", st);
    kd::DADETC("COORD REF SYSTEM", " ", " ", st);
    kd::DADETC("ELEMENT CHECK POSITION", "STRS-PNT", " ", st);
    kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
    kd::MemberSelectionSet(0);
    kd::MemberSelectionLoop(false);
}

std::int32_t CheckModel::Member(const std::string& name, std::int32_t type, std::int32_t points) {
    std::int32_t table = 0, st = 0, record = kd::JNOADR;
    // Field also returns the table number. The three names belong to MEM, so the repeated
    // assignment leaves the same table.
    const std::int32_t nam = Field("MEM.NAM", table), typ = Field("MEM.TYP", table), nsp = Field("MEM.NSP", table);
    std::vector<std::int32_t> ids, sizes;
    for (const char* v : {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}) {
        std::int32_t t = 0;
        ids.push_back(Field(v, t));
        sizes.push_back(1);
    }
    // The record is created with its five variable-length fields at one entry each; ids and sizes
    // run in parallel, and the new address comes back in record.
    kd::DSRECV(table, 5, sizes, ids, record, st);
    std::string text = name;
    // Pads or cuts to exactly 8 characters: "E1" is stored with six trailing blanks.
    text.resize(8, ' ');
    std::int32_t len = 8;
    kd::DSCHR1(kd::JPUT, table, record, nam, text, len);
    kd::DSINT1(kd::JPUT, table, record, typ, type);
    kd::DSINT1(kd::JPUT, table, record, nsp, points);
    return record;
}

std::vector<std::int32_t> CheckModel::Members(const std::string& prefix, std::int32_t count, std::int32_t type,
                                              std::int32_t points) {
    std::vector<std::int32_t> records;
    // Numbering starts at 1, so the prefix "E" with a count of 10 gives E1 to E10, and the
    // addresses come back in that order.
    for (std::int32_t k = 1; k <= count; ++k) records.push_back(Member(prefix + std::to_string(k), type, points));
    return records;
}

std::int32_t CheckModel::Hotspot(const std::string& name, const std::string& status, const std::string& atI,
                                 const std::string& atJ, const std::string& atH) {
    std::int32_t table = 0, st = 0, record = kd::JNOADR;
    // Called for the table number alone; the field ids are looked up again in the loop.
    Field("HOT.NME", table);
    kd::DSRECN(table, record, st);
    const std::pair<const char*, const std::string*> texts[] = {
        {"HOT.NME", &name}, {"HOT.STA", &status}, {"HOT.ELI", &atI}, {"HOT.ELJ", &atJ}, {"HOT.ELH", &atH}};
    for (const auto& [field, value] : texts) {
        std::int32_t t = 0, len = 15;
        const std::int32_t id = Field(field, t);
        std::string text = *value;
        text.resize(15, ' ');
        kd::DSCHR1(kd::JPUT, table, record, id, text, len);
    }
    return record;
}

std::int32_t CheckModel::Integer(const char* field, std::int32_t record) {
    std::int32_t table = 0, value = 0;
    const std::int32_t id = Field(field, table);
    kd::DSINT1(kd::JGET, table, record, id, value);
    return value;
}

float CheckModel::Real(const char* field, std::int32_t record) {
    std::int32_t table = 0;
    float value = 0.0f;
    const std::int32_t id = Field(field, table);
    kd::DSREA1(kd::JGET, table, record, id, value);
    return value;
}

std::string CheckModel::Text(const char* field, std::int32_t record, std::int32_t length) {
    std::int32_t table = 0, len = length;
    const std::int32_t id = Field(field, table);
    // The buffer has its full length before the read, and the result keeps its trailing blanks, so
    // an expected text has to be padded too.
    std::string text(static_cast<std::size_t>(length), ' ');
    kd::DSCHR1(kd::JGET, table, record, id, text, len);
    return text;
}

std::vector<std::int32_t> CheckModel::RecordsOf(const char* keyField) {
    std::int32_t table = 0;
    std::vector<std::int32_t> records;
    if (Field(keyField, table) <= 0) return records;
    // JNOADR serves as both ends of the walk: passed in, it asks for the first record, and coming
    // back, it says that none is left.
    for (std::int32_t record = kd::JNOADR;;) {
        kd::DSADAD(table, kd::JALLNX, record);
        if (record == kd::JNOADR) break;
        records.push_back(record);
    }
    return records;
}

std::vector<std::int32_t> CheckModel::List(const char* field, std::int32_t record) {
    std::int32_t table = 0, count = 0;
    const std::int32_t id = Field(field, table);
    kd::DEDYNE(table, record, id, count);
    // A negative count is taken as an empty list, and the read below is skipped unless there is at
    // least one entry.
    std::vector<std::int32_t> values(static_cast<std::size_t>(std::max(0, count)));
    std::int32_t n = count;
    if (count > 0) kd::DEDYIA(kd::JGET, table, record, id, 1, n, values);
    return values;
}

std::string CheckModel::Printed() {
    std::string all;
    for (const std::string& l : et::Messages::Lines()) all += l + "\n";
    return all;
}

}  // namespace kalbro::fatigue::test
