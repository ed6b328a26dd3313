// Settings moved between the settings store and the items of a dialog: "+Upd" puts a current
// value under the item's ident, "+Acc" reads the item back and stores it. Alternatives of option
// menus and radio boxes are stored as codes: code = position of the alternative - shift.
#include <array>
#include <string>

#include "database/database_services.h"
#include "database/settings_internal.h"
#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

// Each get routine reads a dialog item through Services() and, only when the read ends with status
// 0, stores the result under the key with the matching DACH routine; each put routine fetches the
// stored value with a DAGE routine and hands it to the item. Both directions ask Present first and
// end with -1, leaving item and setting alone, when the dialog has no such item. Logicals are kept
// as the integers 1 and 0, and DAGALT and DAPALT convert between positions and codes with the same
// shift.
bool Present(std::string_view ident) { return Services().XSTEST("IDENT", ident); }

// Keeps the answers 0 and 1 apart and folds the rest into 2, so a read that ends with 5 or -3
// gives status 2. The put routines do not use this: there 1 becomes 2 as well.
std::int32_t ReadStatus(int st) { return st == 0 ? 0 : (st == 1 ? 1 : 2); }

// Cuts the i-th text, counted from 1, out of the packed list: with length 4, i = 3 covers offsets
// 8 to 11. A list that ends inside the text gives a shorter view, a start at or past its end an
// empty one. The view points into the caller's list.
std::string_view Alternative(std::string_view list, std::int32_t length, std::int32_t i) {
    const auto from = static_cast<std::size_t>((i - 1) * length);
    if (length <= 0 || from >= list.size()) return {};
    return list.substr(from, std::min<std::size_t>(static_cast<std::size_t>(length), list.size() - from));
}

}  // namespace

// With status -1 the caller's value stays as it was; once the item is found it is cleared before
// the read, so its old content does not survive a failed read.
void DAGFIC(std::string_view ident, std::string_view key, std::int32_t& value, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    value = 0;
    int st = 0;
    Services().XSGINT(ident, value, st);
    status = ReadStatus(st);
    if (status == 0) DACHIC(key, value);
}

void DAGFRC(std::string_view ident, std::string_view key, float& value, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    value = 0.0F;
    int st = 0;
    Services().XSGREA(ident, value, st);
    status = ReadStatus(st);
    if (status == 0) DACHRC(key, value);
}

void DAGFDC(std::string_view ident, std::string_view key, double& value, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    value = 0.0;
    int st = 0;
    Services().XSGDBL(ident, value, st);
    status = ReadStatus(st);
    if (status == 0) DACHDC(key, value);
}

void DAGFLC(std::string_view ident, std::string_view key, bool& value, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    value = false;
    int st = 0;
    Services().XSGLOG(ident, value, st);
    status = ReadStatus(st);
    // Logicals share the integer settings: true is stored as 1, false as 0, which DAPFLC turns
    // back.
    if (status == 0) DACHIC(key, value ? 1 : 0);
}

void DAGFTC(std::string_view ident, std::string_view key, std::span<char> text, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    // Characters the read does not fill must be blanks, because the whole span goes to the store.
    std::fill(text.begin(), text.end(), ' ');
    int st = 0;
    Services().XSGTXT(ident, text, st);
    status = ReadStatus(st);
    if (status == 0) DACHTC(key, std::string_view(text.data(), text.size()));
}

void DAGALT(std::string_view ident, std::string_view key, std::int32_t shift, std::int32_t n,
            std::string_view alternatives, std::int32_t length, std::int32_t& position, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    std::array<char, kSettingTextLength> text{};
    text.fill(' ');
    int st = 0;
    Services().XSGALT(ident, text, st);
    status = ReadStatus(st);
    if (status != 0) return;
    const std::string_view word = support::TrimBlankRight(std::string_view(text.data(), text.size()));
    // Counts only texts that lie wholly in the list: n = 5 with 24 characters of length 8 gives 3.
    // A length of 0 or less gives 0 and avoids the division.
    const std::int32_t count =
        length > 0 ? std::min<std::int32_t>(n, static_cast<std::int32_t>(alternatives.size()) / length) : 0;
    const int found = count > 0 ? support::TXABBR(word, alternatives, count, length) : 0;
    // Set before the test, so with status 3 the caller receives the result below 1.
    position = found;
    if (found < 1) {
        status = 3;
        return;
    }
    // With shift 1 the second alternative is stored as code 1; DAPALT adds the shift again.
    DACHIC(key, found - shift);
}

void DAPFIC(std::string_view ident, std::string_view key, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    std::int32_t value = 0;
    DAGEIC(key, value);
    int st = 0;
    Services().XSPINT(ident, value, st);
    status = st == 0 ? 0 : 2;
}

void DAPFRC(std::string_view ident, std::string_view key, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    float value = 0.0F;
    DAGERC(key, value);
    int st = 0;
    Services().XSPREA(ident, value, st);
    status = st == 0 ? 0 : 2;
}

void DAPFDC(std::string_view ident, std::string_view key, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    double value = 0.0;
    DAGEDC(key, value);
    int st = 0;
    Services().XSPDBL(ident, value, st);
    status = st == 0 ? 0 : 2;
}

void DAPFLC(std::string_view ident, std::string_view key, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    std::int32_t value = 0;
    DAGEIC(key, value);
    int st = 0;
    // Only a stored 1 shows as true; other integers show as false.
    Services().XSPLOG(ident, value == 1, st);
    status = st == 0 ? 0 : 2;
}

void DAPFTC(std::string_view ident, std::string_view key, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    std::array<char, kSettingTextLength> text{};
    text.fill(' ');
    DAGETC(key, text);
    int st = 0;
    Services().XSPTXT(ident, std::string_view(text.data(), text.size()), st);
    status = st == 0 ? 0 : 2;
}

// Reverses DAGALT. With shift 1 and three alternatives, a stored 2 gives position 3 and is put; a
// stored 3 gives position 4, which leaves the item alone, reports the numbers and the permitted
// texts, and ends with status 3.
void DAPALT(std::string_view ident, std::string_view key, std::int32_t shift, std::int32_t n,
            std::string_view alternatives, std::int32_t length, std::int32_t& status) {
    if (!Present(ident)) {
        status = -1;
        return;
    }
    std::int32_t value = 0;
    DAGEIC(key, value);
    const std::int32_t position = value + shift;
    const std::int32_t count =
        length > 0 ? std::min<std::int32_t>(n, static_cast<std::int32_t>(alternatives.size()) / length) : 0;
    if (position >= 1 && position <= count) {
        int st = 0;
        Services().XSPALT(ident, Alternative(alternatives, length, position), st);
        status = st == 0 ? 0 : 2;
        return;
    }
    support::MSGPUT("Alternative index out of range in DAPALT");
    support::MSGPUT(" KEY:");
    support::MSGADD(1, support::TrimBlankRight(key));
    support::MSGADD(5, "IALT:");
    support::MSGAIN(1, position);
    support::MSGADD(5, "Stored index:");
    support::MSGAIN(1, value);
    support::MSGADD(5, "Shift:");
    support::MSGAIN(1, shift);
    support::MSGPUT("Alternatives:");
    support::MSGUSE(2);
    for (std::int32_t i = 1; i <= count; ++i) {
        support::MSGPUT("     " + std::string(support::TrimBlankRight(Alternative(alternatives, length, i))));
        support::MSGUSE(0);
    }
    status = 3;
}

}  // namespace kalbro::database
