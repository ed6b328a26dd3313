// Records of a test model database put field by field through the field dictionary.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"

namespace kalbro::fatigue::test {

// The function is inline so that several test sources can include this header. An unknown field
// gives 0 instead of an error.
inline int32_t Table(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kalbro::database::DSIDNM(field, t, f, kind, st);
    return st == 0 ? t : 0;
}
inline int32_t FieldOf(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kalbro::database::DSIDNM(field, t, f, kind, st);
    return st == 0 ? f : 0;
}
// The key is a full field name such as "MEM.NAM" and is used as given to find the table. The map
// holds the room to reserve in each variable-size field, as an element count.
inline int32_t NewRecord(const std::string& key_field, const std::map<std::string, int32_t>& variable,
                         bool dynamic = false) {
    std::vector<int32_t> sizes, fields;
    for (const auto& [name, size] : variable) {
        fields.push_back(FieldOf(name));
        sizes.push_back(size);
    }
    // The record number is an output of both calls. A failure is recorded with the key field, but
    // the number is still returned, so later puts go on with it.
    int32_t record = kalbro::database::JNOADR, st = 0;
    if (dynamic)
        kalbro::database::DEDYRV(Table(key_field), static_cast<int32_t>(fields.size()), sizes, fields, record, st);
    else
        kalbro::database::DSRECV(Table(key_field), static_cast<int32_t>(fields.size()), sizes, fields, record, st);
    EXPECT_EQ(st, 0) << key_field;
    return record;
}
// Taken by value because it is padded with blanks or cut to the field width before it is stored.
inline void PutText(int32_t record, const std::string& field, std::string text, int32_t length) {
    text.resize(static_cast<std::size_t>(length), ' ');
    kalbro::database::DSCHR1(kalbro::database::JPUT, Table(field), record, FieldOf(field),
                             std::span<char>(text.data(), text.size()), length);
}
inline void PutInt(int32_t record, const std::string& field, int32_t value) {
    kalbro::database::DSINT1(kalbro::database::JPUT, Table(field), record, FieldOf(field), value);
}
inline void PutReal(int32_t record, const std::string& field, float value) {
    kalbro::database::DSREA1(kalbro::database::JPUT, Table(field), record, FieldOf(field), value);
}
inline void PutInts(int32_t record, const std::string& field, std::vector<int32_t> values) {
    int32_t n = static_cast<int32_t>(values.size());
    kalbro::database::DSIAR1(kalbro::database::JPUT, Table(field), record, FieldOf(field), values, n, n);
}
inline void PutReals(int32_t record, const std::string& field, std::vector<float> values) {
    int32_t n = static_cast<int32_t>(values.size());
    // Dynamic fields need DEDYAR; the dictionary decides, so callers use one function for both
    // kinds.
    if (kalbro::database::DynamicKind(FieldOf(field)) >= 0)
        kalbro::database::DEDYAR(5, Table(field), record, FieldOf(field), 1, n, values);
    else
        kalbro::database::DSRAR1(kalbro::database::JPUT, Table(field), record, FieldOf(field), values, n, n);
}
// Writes with DSDAR1 without asking for a dynamic kind, so it suits double fields with a fixed or
// reserved size.
inline void PutDoubles(int32_t record, const std::string& field, std::vector<double> v) {
    int32_t n = static_cast<int32_t>(v.size());
    kalbro::database::DSDAR1(kalbro::database::JPUT, Table(field), record, FieldOf(field), v, n, n);
}
inline void PutTexts(int32_t record, const std::string& field, const std::vector<std::string>& texts, int32_t length) {
    std::string chars;
    // Each text is copied, since padding changes it. The slots must have equal width: with length
    // 8 the third text starts at offset 16.
    for (auto t : texts) {
        t.resize(static_cast<std::size_t>(length), ' ');
        chars += t;
    }
    int32_t n = static_cast<int32_t>(texts.size()), len = length;
    kalbro::database::TextArray array{std::span<char>(chars.data(), chars.size()), length};
    kalbro::database::DSCAR1(kalbro::database::JPUT, Table(field), record, FieldOf(field), array, n, n, len);
}
}  // namespace kalbro::fatigue::test
