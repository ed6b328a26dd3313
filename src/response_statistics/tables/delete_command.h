// The kinds of object the DELETE command of the library knows, and the deletion of one object.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::response_statistics {

// One row of the delete table: the code looked for in the action text, the key field of the
// listed table, the type filter of the list (blank: any), the type handed to the deletion, the
// object's name in the messages, the name-generation option of numbered objects (0: chosen by
// name only) and whether the objects live in the common directory.
struct DeleteKind {
    std::string_view code, field, filter, deleteType, object;
    std::int32_t option;
    bool common;
};
// The ten kinds in the order in which the action text is searched (the first code found wins).
std::span<const DeleteKind> DeleteKinds();
const DeleteKind* FindDeleteKind(std::string_view action);

// Deletes the named object of the type (16 characters) with its data records in the current
// directory: status 0 deleted, 1 no object of that name (no message), -1 a type it does not
// know (level-5 message). After a response spectrum (co-spectrum) is deleted, MAX_RE_SPEC
// (MAX_CO_SPEC) of the current data set holds the highest number of that kind still stored.
void RSDELF(std::string_view name, std::string_view type, std::int32_t& status);

}  // namespace kalbro::response_statistics
