// Field reads of the model database for the result prints: a field named "TAB.FLD" resolved
// once, and its values read from a record of the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalbro::application::prints {

struct FieldRef {
    std::int32_t table = 0, field = 0;
    bool Known() const { return table > 0 && field > 0; }
};

FieldRef Field(std::string_view name);
// The field's number for the database's access entries: JNONE (the field skipped) when the
// directory does not know it.
std::int32_t FieldOrNone(const FieldRef& f);
// A member of a block of fields with the name it is resolved from.
template <class Fields>
using FieldName = std::pair<FieldRef Fields::*, std::string_view>;
// Resolves the members of the block by their names, unless the first is known already.
template <class Fields>
void ResolveFields(Fields& f, std::span<const FieldName<Fields>> names) {
    if (names.empty() || (f.*names.front().first).Known()) return;
    for (const auto& [member, name] : names) f.*member = Field(name);
}
std::int32_t RecordCount(const FieldRef& f);
std::string GetText(const FieldRef& f, std::int32_t record, std::int32_t length);
std::int32_t GetInt(const FieldRef& f, std::int32_t record);
float GetReal(const FieldRef& f, std::int32_t record);
// The stored values (at most capacity).
std::vector<float> GetReals(const FieldRef& f, std::int32_t record, std::int32_t capacity);
std::vector<std::int32_t> GetInts(const FieldRef& f, std::int32_t record, std::int32_t capacity);
// The stored length of a dynamic integer array (0 when never stored).
std::int32_t StoredLength(const FieldRef& f, std::int32_t record);
// The elements of a dynamic integer array field (a run's member or hotspot list).
std::vector<std::int32_t> GetDynamicInts(const FieldRef& f, std::int32_t record);
// The record whose key field holds the text (-1 none).
std::int32_t FindKey(const FieldRef& f, std::string_view key);
// The records of a table by the text of its character key field, read once for the many
// lookups of a print: Find answers as FindKey. A key held twice, or one with a character
// outside 7-bit ASCII (which the packed key cannot tell apart), leaves every lookup to FindKey,
// and so does a text with such a character.
struct KeyTexts {
    FieldRef key;
    std::int32_t length = 0;  // the key's characters
    bool whole = false;       // the sorted keys answer every lookup
    std::vector<std::pair<std::string, std::int32_t>> sorted;
    std::int32_t Find(std::string_view text) const;
};
// The keys of the field, each `length` characters.
KeyTexts ReadKeyTexts(const FieldRef& key, std::int32_t length);
// Record addresses of the table in creation order.
std::vector<std::int32_t> CreationOrder(std::int32_t table);
// Record addresses of the key index of the field from the highest key down (sorting on).
std::vector<std::int32_t> HighestKeyFirst(const FieldRef& f);
// The name right-justified / left-justified in a field of that length.
std::string LeftJustified(std::string_view name, std::size_t length);
// The text setting, blank-padded to the length.
std::string TextSetting(std::string_view key, std::size_t length);
std::int32_t IntegerSetting(std::string_view key);

// The hint given where a command does not serve a time-domain run: a blank line, "This command is
// not available for Time Domain Fatigue", a blank line and "Please check the command DEFINE
// FATIGUE-RESULTS-DUMP", issued at level 0.
void TimeHistoryRefused();

}  // namespace kalbro::application::prints
