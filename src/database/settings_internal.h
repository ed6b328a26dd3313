// Shared state and helpers of the settings store's files: the settings-directory bracket, the
// identifiers of the settings tables (looked up again after every installation of a settings
// directory) and key preparation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::database::settings {

// Identifiers of one value table (DIC, DRC, DDC, DCC); table 0 when it is not defined.
struct ValueTable {
    std::int32_t table = 0, nfl = 0, key = 0, def = 0, cur = 0, res = 0;
};
// Identifiers of one array table (DIA, DRA, DDA, DCA).
struct ArrayTable {
    std::int32_t table = 0, nfl = 0, key = 0, arr = 0;
};

enum ValueKind { kInteger = 0, kReal = 1, kDouble = 2, kText = 3 };

// Identifiers of the tables in the current directory; looked up on first use after each
// "INSTALL" (call inside the bracket).
const ValueTable& Values(ValueKind kind);
const ArrayTable& Arrays(ValueKind kind);
// Forgets the identifiers (at "INSTALL").
void ForgetIdentifiers();

// The caller's key cut or blank-padded to the length and upper-cased.
std::string PreparedKey(std::string_view key, std::size_t length);

// The bracket of one routine: "DA" on construction, "RESET" on destruction.
class Bracket {
public:
    Bracket();
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
};

}  // namespace kalbro::database::settings
