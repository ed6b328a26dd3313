// Settings access by key: scalar settings read, changed and defined; array settings read and
// written in slices and deleted by key pattern.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/database_services.h"
#include "database/settings_internal.h"
#include "database/settings_store.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::database {

using settings::ArrayTable;
using settings::Bracket;
using settings::PreparedKey;
using settings::ValueKind;
using settings::ValueTable;

namespace {

// The record of a value setting, or JNOADR.
std::int32_t FindValue(const ValueTable& v, std::string_view key) {
    if (v.table <= 0) return JNOADR;
    std::int32_t position = 0, address = JNOADR;
    DSKEYC(v.table, v.key, PreparedKey(key, kValueKeyLength), position, address);
    return address;
}

std::int32_t FindArray(const ArrayTable& a, std::string_view key) {
    if (a.table <= 0) return JNOADR;
    std::int32_t position = 0, address = JNOADR;
    DSKEYC(a.table, a.key, PreparedKey(key, kArrayKeyLength), position, address);
    return address;
}

void UnknownGet(std::string_view routine, std::string_view noun, std::string_view key) {
    const std::string r(routine);
    support::MSGPUT(r + ": Attempt to get a non-existing " + std::string(noun));
    support::MSGPUT(r + ": Key: $$$$$$$$$$$$$$$$");
    support::MSGITX(key);
    support::MSGUSE(-1);
}

void UnknownChangeHead(std::string_view routine, std::string_view noun) {
    support::MSGPUT(std::string(routine) + ": Attempt to change a non-existing " + std::string(noun));
    support::MSGPUT(std::string(routine) + ": Key: $$$$$$$$$$$$$$$$   Value: $$$$$$$$$$");
}

// Writes KEY, NFL 5, RES, DEF and CUR of a new value record; the caller writes DEF and CUR.
std::int32_t NewValue(const ValueTable& v, std::string_view key, std::string_view reset, std::int32_t& status) {
    std::int32_t address = JNOADR;
    status = 0;
    if (v.table <= 0) return JNOADR;
    DSRECN(v.table, address, status);
    if (status != 0) return JNOADR;
    std::string k = PreparedKey(key, kValueKeyLength);
    std::int32_t len = kValueKeyLength;
    DSCHR1(JPUT, v.table, address, v.key, std::span<char>(k.data(), k.size()), len);
    std::int32_t nfl = 5;
    std::int32_t res = support::TrimBlankRight(reset) == "RESET" ? 1 : 0;
    DSINT2(JPUT, v.table, address, v.nfl, nfl, v.res, res);
    return address;
}

// Integer settings that hold another value for this program run than the one stored: the
// record of the setting and the value.
struct SessionValue {
    std::int32_t table = 0;
    std::int32_t address = JNOADR;
    std::int32_t value = 0;
};

std::vector<SessionValue>& SessionValues() {
    static std::vector<SessionValue> values;
    return values;
}

std::vector<SessionValue>::iterator SessionValueOf(std::int32_t table, std::int32_t address) {
    std::vector<SessionValue>& values = SessionValues();
    return std::find_if(values.begin(), values.end(),
                        [&](const SessionValue& v) { return v.table == table && v.address == address; });
}

}  // namespace

void SessionIntegerValue(std::string_view key, std::int32_t value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kInteger);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) return UnknownGet("DAGEIC", "Integer Value", key);
    const auto kept = SessionValueOf(v.table, a);
    if (kept != SessionValues().end())
        kept->value = value;
    else
        SessionValues().push_back({v.table, a, value});
}

void EndSessionValues() { SessionValues().clear(); }

// ---- Scalar reads --------------------------------------------------------------------------

void DAGEIC(std::string_view key, std::int32_t& value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kInteger);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) return UnknownGet("DAGEIC", "Integer Value", key);
    if (const auto kept = SessionValueOf(v.table, a); kept != SessionValues().end()) {
        value = kept->value;
        return;
    }
    DSINT1(JGET, v.table, a, v.cur, value);
}

bool IntegerSettingDefined(std::string_view key) {
    Bracket bracket;
    return FindValue(settings::Values(settings::kInteger), key) != JNOADR;
}

void DAGERC(std::string_view key, float& value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kReal);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) return UnknownGet("DAGERC", "Real Value", key);
    DSREA1(JGET, v.table, a, v.cur, value);
}

void DAGEDC(std::string_view key, double& value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kDouble);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) return UnknownGet("DAGEDC", "Double prec. Value", key);
    DSDBL1(JGET, v.table, a, v.cur, value);
}

void DAGETC(std::string_view key, std::span<char> text) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kText);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) return UnknownGet("DAGETC", "Text Value", key);
    std::array<char, kSettingTextLength> buffer{};
    buffer.fill(' ');
    std::int32_t len = 0;
    DSCHR1(JGET, v.table, a, v.cur, buffer, len);
    support::PadBlankInto(text, std::string_view(buffer.data(), buffer.size()));
}

// ---- Scalar changes ------------------------------------------------------------------------

void DACHIC(std::string_view key, std::int32_t value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kInteger);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) {
        UnknownChangeHead("DACHIC", "Integer Value");
        support::MSGITX(key);
        support::MSGIIN(value);
        support::MSGUSE(-1);
        return;
    }
    // A value changed is the value of the session from now on.
    if (const auto kept = SessionValueOf(v.table, a); kept != SessionValues().end()) SessionValues().erase(kept);
    DSINT1(JPUT, v.table, a, v.cur, value);
}

void DACHRC(std::string_view key, float value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kReal);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) {
        UnknownChangeHead("DACHRC", "Real Value");
        support::MSGITX(key);
        support::MSGIRE(value);
        support::MSGUSE(-1);
        return;
    }
    DSREA1(JPUT, v.table, a, v.cur, value);
}

void DACHDC(std::string_view key, double value) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kDouble);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) {
        UnknownChangeHead("DACHDC", "Double prec. Value");
        support::MSGITX(key);
        support::MSGIRD(value);
        support::MSGUSE(-1);
        return;
    }
    DSDBL1(JPUT, v.table, a, v.cur, value);
}

void DACHTC(std::string_view key, std::string_view text) {
    Bracket bracket;
    const ValueTable& v = settings::Values(settings::kText);
    const std::int32_t a = FindValue(v, key);
    if (a == JNOADR) {
        support::MSGPUT("DACHTC: Attempt to change a non-existing Text Value");
        support::MSGPUT("DACHTC: Key: $$$$$$$$$$$$$$$$");
        support::MSGITX(key);
        support::MSGPUT("DACHTC: Value: $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
        support::MSGITX(text);
        support::MSGUSE(-1);
        return;
    }
    std::string t = support::PadBlank(text, kSettingTextLength);
    std::int32_t len = kSettingTextLength;
    DSCHR1(JPUT, v.table, a, v.cur, std::span<char>(t.data(), t.size()), len);
}

// ---- Definitions ---------------------------------------------------------------------------

void DADEIC(std::string_view key, std::int32_t value, std::string_view reset, std::int32_t& status) {
    Bracket bracket;
    status = 0;
    const ValueTable& v = settings::Values(settings::kInteger);
    if (FindValue(v, key) != JNOADR) return;
    const std::int32_t a = NewValue(v, key, reset, status);
    if (a == JNOADR) return;
    std::int32_t d = value, c = value;
    DSINT2(JPUT, v.table, a, v.def, d, v.cur, c);
}

void DADERC(std::string_view key, float value, std::string_view reset, std::int32_t& status) {
    Bracket bracket;
    status = 0;
    const ValueTable& v = settings::Values(settings::kReal);
    if (FindValue(v, key) != JNOADR) return;
    const std::int32_t a = NewValue(v, key, reset, status);
    if (a == JNOADR) return;
    float d = value, c = value;
    DSREA2(JPUT, v.table, a, v.def, d, v.cur, c);
}

void DADEDC(std::string_view key, double value, std::string_view reset, std::int32_t& status) {
    Bracket bracket;
    status = 0;
    const ValueTable& v = settings::Values(settings::kDouble);
    if (FindValue(v, key) != JNOADR) return;
    const std::int32_t a = NewValue(v, key, reset, status);
    if (a == JNOADR) return;
    double d = value, c = value;
    DSDBL2(JPUT, v.table, a, v.def, d, v.cur, c);
}

void DADETC(std::string_view key, std::string_view value, std::string_view reset, std::int32_t& status) {
    Bracket bracket;
    status = 0;
    const ValueTable& v = settings::Values(settings::kText);
    if (FindValue(v, key) != JNOADR) return;
    const std::int32_t a = NewValue(v, key, reset, status);
    if (a == JNOADR) return;
    std::string d = support::PadBlank(value, kSettingTextLength), c = support::PadBlank(value, kSettingTextLength);
    std::int32_t l1 = kSettingTextLength, l2 = kSettingTextLength;
    DSCHR2(JPUT, v.table, a, v.def, std::span<char>(d.data(), d.size()), l1, v.cur, std::span<char>(c.data(), c.size()),
           l2);
}

bool DAEXIS(std::string_view code, std::string_view key) {
    const std::string_view c = support::TrimBlankRight(code);
    static constexpr std::array<std::string_view, 4> kKinds = {"I", "R", "D", "T"};
    if (c.size() != 2) return false;
    std::size_t kind = 4;
    for (std::size_t i = 0; i < 4; ++i)
        if (c.substr(0, 1) == kKinds[i]) kind = i;
    if (kind == 4 || (c[1] != 'C' && c[1] != 'A')) return false;
    Bracket bracket;
    if (c[1] == 'C') return FindValue(settings::Values(static_cast<ValueKind>(kind)), key) != JNOADR;
    return FindArray(settings::Arrays(static_cast<ValueKind>(kind)), key) != JNOADR;
}

// ---- Arrays --------------------------------------------------------------------------------

namespace {

std::int32_t StoredLength(const ArrayTable& a, std::int32_t address) {
    std::int32_t n = 0;
    DEDYNE(a.table, address, a.arr, n);
    return std::max(0, n);
}

// The number of values to read from `start` (after the capacity rule) and the status.
std::int32_t Available(std::int32_t stored, std::int32_t start, std::int32_t wanted, std::int32_t capacity,
                       std::int32_t& status) {
    std::int32_t available = stored - start + 1;
    if (available < 1) return 0;
    if (wanted > 0) available = std::min(available, wanted);
    capacity = std::max(0, capacity);
    if (capacity < available) {
        status = available - capacity;
        available = capacity;
    }
    return available;
}

// Generic slice reader/writer over the three dynamic-array routines.
template <typename Access>
void ArrayGet(ValueKind kind, std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
              std::int32_t room, std::int32_t& status, Access access) {
    Bracket bracket;
    status = 0;
    if (start < 2) start = 1;
    const ArrayTable& a = settings::Arrays(kind);
    const std::int32_t address = FindArray(a, key);
    if (address == JNOADR) {
        status = -1;
        count = 0;
        return;
    }
    std::int32_t n = Available(StoredLength(a, address), start, count, std::min(capacity, room), status);
    if (n >= 1) access(a, address, start, n);
    count = std::max(0, n);
}

template <typename Access>
void ArrayChange(ValueKind kind, std::string_view key, std::int32_t n, std::int32_t start, std::int32_t& status,
                 Access access) {
    Bracket bracket;
    status = 0;
    const ArrayTable& a = settings::Arrays(kind);
    std::int32_t address = FindArray(a, key);
    if (address == JNOADR) {
        if (a.table <= 0) return;
        DEDYRN(a.table, address, status);
        if (status != 0) return;
        std::string k = PreparedKey(key, kArrayKeyLength);
        std::int32_t len = kArrayKeyLength;
        DSCHR1(JPUT, a.table, address, a.key, std::span<char>(k.data(), k.size()), len);
        std::int32_t nfl = 3;
        DSINT1(JPUT, a.table, address, a.nfl, nfl);
        if (n >= 1) access(a, address, JAPP, 1, 0, n);
        return;
    }
    const std::int32_t stored = StoredLength(a, address);
    if (start < 1 || start > stored) {
        if (n >= 1) access(a, address, JAPP, stored + 1, 0, n);
    } else if (start + n - 1 <= stored) {
        if (n >= 1) access(a, address, JPUT, start, 0, n);
    } else {
        const std::int32_t over = stored - start + 1;
        access(a, address, JPUT, start, 0, over);
        access(a, address, JAPP, stored + 1, over, n - over);
    }
}

}  // namespace

void DAGEIA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<std::int32_t> values, std::int32_t& status) {
    ArrayGet(settings::kInteger, key, capacity, start, count, static_cast<std::int32_t>(values.size()), status,
             [&](const ArrayTable& a, std::int32_t address, std::int32_t from, std::int32_t& n) {
                 DEDYIA(JGET, a.table, address, a.arr, from, n, values.first(static_cast<std::size_t>(n)));
             });
}

void DAGERA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<float> values, std::int32_t& status) {
    ArrayGet(settings::kReal, key, capacity, start, count, static_cast<std::int32_t>(values.size()), status,
             [&](const ArrayTable& a, std::int32_t address, std::int32_t from, std::int32_t& n) {
                 DEDYAR(JGET, a.table, address, a.arr, from, n, values.first(static_cast<std::size_t>(n)));
             });
}

void DAGETA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<char> values, std::int32_t elementLength, std::int32_t& status) {
    const std::int32_t length = std::max(1, elementLength);
    const auto room = static_cast<std::int32_t>(values.size() / static_cast<std::size_t>(length));
    ArrayGet(settings::kText, key, capacity, start, count, room, status,
             [&](const ArrayTable& a, std::int32_t address, std::int32_t from, std::int32_t& n) {
                 std::span<char> part = values.first(static_cast<std::size_t>(n) * static_cast<std::size_t>(length));
                 std::fill(part.begin(), part.end(), ' ');
                 DEDYAC(JGET, a.table, address, a.arr, from, n, TextArray{part, length});
             });
}

void DACHIA(std::string_view key, std::int32_t count, std::span<const std::int32_t> values, std::int32_t start,
            std::int32_t& status) {
    count = std::min(count, static_cast<std::int32_t>(values.size()));
    ArrayChange(settings::kInteger, key, count, start, status,
                [&](const ArrayTable& a, std::int32_t address, std::int32_t dir, std::int32_t pos, std::int32_t from,
                    std::int32_t n) {
                    std::vector<std::int32_t> part(values.begin() + from, values.begin() + from + n);
                    DEDYIA(dir, a.table, address, a.arr, pos, n, part);
                });
}

void DACHRA(std::string_view key, std::int32_t count, std::span<const float> values, std::int32_t start,
            std::int32_t& status) {
    count = std::min(count, static_cast<std::int32_t>(values.size()));
    ArrayChange(settings::kReal, key, count, start, status,
                [&](const ArrayTable& a, std::int32_t address, std::int32_t dir, std::int32_t pos, std::int32_t from,
                    std::int32_t n) {
                    std::vector<float> part(values.begin() + from, values.begin() + from + n);
                    DEDYAR(dir, a.table, address, a.arr, pos, n, part);
                });
}

void DACHTA(std::string_view key, std::int32_t count, std::span<const char> values, std::int32_t elementLength,
            std::int32_t start, std::int32_t& status) {
    const std::int32_t length = std::max(1, elementLength);
    count = std::min(count, static_cast<std::int32_t>(values.size() / static_cast<std::size_t>(length)));
    ArrayChange(settings::kText, key, count, start, status,
                [&](const ArrayTable& a, std::int32_t address, std::int32_t dir, std::int32_t pos, std::int32_t from,
                    std::int32_t n) {
                    std::vector<char> part(values.begin() + static_cast<std::ptrdiff_t>(from) * length,
                                           values.begin() + static_cast<std::ptrdiff_t>(from + n) * length);
                    DEDYAC(dir, a.table, address, a.arr, pos, n, TextArray{part, length});
                });
}

// ---- Pattern delete ------------------------------------------------------------------------

namespace {

std::string ReadKey(std::int32_t table, std::int32_t address, std::int32_t field) {
    std::string k(kArrayKeyLength, ' ');
    std::int32_t len = 0;
    DSCHR1(JGET, table, address, field, std::span<char>(k.data(), k.size()), len);
    support::UTUPCS(std::span<char>(k.data(), k.size()));
    return k;
}

bool Matches(std::string_view key, std::string_view pattern) {
    const std::string_view k = support::TrimBlankRight(key);
    const std::string_view p = support::TrimBlankRight(pattern);
    return Services().XSMTCH(k, static_cast<int>(k.size()), p, static_cast<int>(p.size()));
}

}  // namespace

void DADELK(std::string_view pattern, std::int32_t idtab, std::int32_t idkey) {
    if (idtab <= 0 || idkey <= 0) return;
    std::string p(pattern.substr(0, std::min<std::size_t>(pattern.size(), kArrayKeyLength)));
    p.resize(kArrayKeyLength, ' ');
    support::TXEDIT(std::span<char>(p.data(), p.size()), "Upper");
    const std::size_t star = p.find('*');
    const std::size_t amp = p.find('&');
    if (star == std::string::npos && amp == std::string::npos) {
        std::int32_t position = 0, address = JNOADR;
        DSKEYC(idtab, idkey, p, position, address);
        if (address != JNOADR) DEDYRD(idtab, address);
        return;
    }
    if (p[0] == '*' || p[0] == '&') {
        std::int32_t address = JNOADR;
        DSADAD(idtab, JALLNX, address);
        while (address != JNOADR) {
            std::int32_t next = address;
            DSADAD(idtab, JALLNX, next);
            if (Matches(ReadKey(idtab, address, idkey), p)) DEDYRD(idtab, address);
            address = next;
        }
        return;
    }
    const std::size_t first = std::min(star, amp);  // 0-based position of the first wildcard
    const std::string prefix = p.substr(0, first);
    std::string search = prefix;
    search.resize(kArrayKeyLength, ' ');
    for (;;) {
        // The record count is taken afresh every round: the deletions of the previous round have
        // shortened the table.
        std::int32_t n = 0;
        DSNREC(idtab, n);
        std::int32_t position = 0, address = JNOADR;
        DSKEYC(idtab, idkey, search, position, address);
        if (position < 1 || position > n) return;
        std::vector<std::int32_t> collected;
        bool endOfRange = false;
        bool reachedEnd = true;
        for (std::int32_t q = position; q <= n; ++q) {
            std::int32_t record = JNOADR;
            DSADIX(idtab, idkey, JFORWD, q, record);
            if (record == JNOADR) break;
            const std::string key = ReadKey(idtab, record, idkey);
            if (Matches(key, p)) {
                collected.push_back(record);
                if (collected.size() == 20) {
                    reachedEnd = q == n;
                    break;
                }
            } else if (key.compare(0, first, prefix) != 0) {
                endOfRange = true;
                break;
            }
        }
        for (std::int32_t record : collected) DEDYRD(idtab, record);
        if (collected.empty() || endOfRange || collected.size() < 20 || reachedEnd) return;
    }
}

void DADLIA(std::string_view pattern) {
    Bracket bracket;
    const ArrayTable& a = settings::Arrays(settings::kInteger);
    DADELK(pattern, a.table, a.key);
}

void DADLRA(std::string_view pattern) {
    Bracket bracket;
    const ArrayTable& a = settings::Arrays(settings::kReal);
    DADELK(pattern, a.table, a.key);
}

void DADLTA(std::string_view pattern) {
    Bracket bracket;
    const ArrayTable& a = settings::Arrays(settings::kText);
    DADELK(pattern, a.table, a.key);
}

}  // namespace kalbro::database
