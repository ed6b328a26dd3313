// Small services of the environment definitions.
#include "environment/definitions/tables/definition_helpers.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::environment {

using namespace kalbro::database;

namespace {

void Blank(std::span<char> text) { std::fill(text.begin(), text.end(), ' '); }

// Characters beyond the end of text are dropped, and the rest of text is left as it was, so
// callers blank the field first.
void Place(std::span<char> text, std::size_t at, std::string_view value) {
    for (std::size_t i = 0; i < value.size() && at + i < text.size(); ++i) text[at + i] = value[i];
}

// Single-precision nearest integer, halves away from zero.
std::int32_t Nearest(float value) { return static_cast<std::int32_t>(std::lround(value)); }

}  // namespace

// Status becomes 1, with the warning, only when DSDIRG returns 1 as the directory number; any
// other value returns 0 silently.
void EFCKSE(std::int32_t& status) {
    status = 0;
    std::int32_t unit = 0, directory = 0;
    DSDIRG(unit, directory);
    if (directory != 1) return;
    status = 1;
    support::MSGPUT(" ");
    support::MSGPUT("WARNING - This database does not contain any superelements.");
    support::MSGPUT("Use commands FILE OPEN and FILE TRANSFER to read .VQN file.");
    support::MSGPUT(" ");
    support::MSGUSE(2);
}

void EFITXR(std::int32_t value, std::span<char> text, std::int32_t width) {
    int digits = 0;
    support::TXFMTI(value, "Right", text, width, digits);
}

// Builds a name from a prefix of three characters and a number right-justified in the next five:
// kind 4 with number 12 gives "IRC   12". Kind 0 keeps the first three characters already in name.
// Any other kind not listed leaves name untouched with status 0.
void EFNIRS(std::int32_t kind, std::int32_t number, std::span<char> name, std::int32_t& status) {
    status = 0;
    std::string prefix;
    switch (kind) {
        case 0: {
            // The prefix is copied out here because name is blanked before it is written again.
            prefix.assign(name.begin(),
                          name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, name.size())));
            prefix.resize(3, ' ');
            break;
        }
        case 4:
            prefix = "IRC";
            break;
        case 5:
            prefix = "IRS";
            break;
        case 6:
            prefix = "ISR";
            break;
        default:
            return;
    }
    Blank(name);
    Place(name, 0, prefix);
    // There is no room for a number, so only its range is checked.
    if (name.size() <= 3) {
        if (number < 1 || number > 99999) status = -1;
        return;
    }
    std::span<char> field = name.subspan(3, std::min<std::size_t>(5, name.size() - 3));
    if (number >= 1 && number <= 99999) {
        EFITXR(number, field, 5);
    } else {
        // A number outside 1 to 99999 does not fit the field and is shown as asterisks, for
        // example "IRC*****", with status -1.
        std::fill(field.begin(), field.end(), '*');
        status = -1;
    }
}

// The reverse of EFNIRS: reads the number from character 4 on, so "IRC   12" gives 12. The flag is
// -1 when that part is blank, absent or not a number.
void EFNPFX(std::string_view name, std::int32_t& number, std::int32_t& flag) {
    flag = 0;
    int st = 0;
    const std::string_view rest = name.size() > 3 ? name.substr(3) : std::string_view{};
    number = support::TXREAI(rest, st);
    if (st != 0 || support::TXTLEN(rest) == 0) flag = -1;
}

// Sorts values in place, ascending for mode 1 and descending for any other mode, and returns in
// index the original positions, counted from 1. The values 3, 1, 2 in mode 1 become 1, 2, 3 with
// index 2, 3, 1. What index held before is overwritten.
void EFISRT(std::int32_t mode, std::int32_t count, std::span<float> values, std::span<std::int32_t> index) {
    const std::int32_t n = std::max(
        0, std::min({count, static_cast<std::int32_t>(values.size()), static_cast<std::int32_t>(index.size())}));
    for (std::int32_t i = 0; i < n; ++i) index[i] = i + 1;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        for (std::int32_t j = i + 1; j < n; ++j) {
            // In descending order equal values are exchanged as well, so 5, 5 comes back with
            // index 2, 1. Callers cannot rely on ties keeping their order.
            const bool exchange = mode == 1 ? values[i] > values[j] : values[i] <= values[j];
            if (!exchange) continue;
            std::swap(values[i], values[j]);
            std::swap(index[i], index[j]);
        }
    }
}

namespace {

// Makes a sort key in which the digits at the end of a name are moved to the right edge of its
// field, so that comparing characters also compares the numbers. In 8 characters "WAV2" becomes
// "WAV    2" and "WAV10" becomes "WAV   10", and the blank sorts before the 1. A name that fills
// its field, has no digits at its end or has digits that cannot be read is its own key.
std::string NaturalKey(std::string_view name) {
    std::string key(name);
    const std::size_t length = name.size();
    const std::size_t t = support::TXTLEN(name);
    if (t >= length) return key;
    std::size_t p = t;
    while (p > 0 && name[p - 1] >= '0' && name[p - 1] <= '9') --p;
    const std::string_view tail = name.substr(p);
    if (support::TXTLEN(tail) == 0) return key;
    int st = 0;
    const int value = support::TXREAI(tail, st);
    if (st != 0) return key;
    std::span<char> field(key.data() + p, length - p);
    int digits = 0;
    support::TXFMTI(value, "Right", field, static_cast<int>(length - p), digits);
    return key;
}

}  // namespace

// Sorts the fixed-length names in place by their natural keys; duplicates are kept. The count is
// limited to the whole elements that fit in names.
void EFUNQN(std::int32_t count, std::span<char> names, std::int32_t elementLength) {
    if (elementLength <= 0) return;
    const std::size_t length = static_cast<std::size_t>(elementLength);
    const std::int32_t n = std::max(0, std::min(count, static_cast<std::int32_t>(names.size() / length)));
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    auto element = [&](std::int32_t i) { return names.subspan(static_cast<std::size_t>(i) * length, length); };
    for (std::int32_t i = 0; i < n; ++i) {
        const auto e = element(i);
        keys[static_cast<std::size_t>(i)] = NaturalKey(std::string_view(e.data(), e.size()));
    }
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < i; ++j) {
            // Elements 0 to i - 1 are already in order, and the exchanges insert element i among
            // them. Key and name must move together, or later comparisons would use the key of
            // another name.
            if (!(keys[static_cast<std::size_t>(i)] < keys[static_cast<std::size_t>(j)])) continue;
            std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
            std::swap_ranges(element(i).begin(), element(i).end(), element(j).begin());
        }
    }
}

// Returns the stored directions in degrees, in the order of the FWD.DIR index. With 40 stored and
// room for 36, count is 36 and overflow 4. If the fields cannot be looked up, both are 0.
void EFLFWD(std::int32_t capacity, std::int32_t& count, std::span<float> angles, std::int32_t& overflow) {
    overflow = 0;
    count = 0;
    std::int32_t table = 0, dir = 0, ang = 0;
    if (LookUpFields({{"FWD.DIR", &dir}, {"FWD.ANG", &ang}}, table) != 0) return;
    std::int32_t n = 0;
    DSNREC(table, n);
    const std::int32_t room = std::max(0, std::min(capacity, static_cast<std::int32_t>(angles.size())));
    count = std::min(room, n);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t record = JNOADR;
        DSADIX(table, dir, JNONE, i, record);
        float radians = 0.0f;
        if (record > 0) DSREA1(JGET, table, record, ang, radians);
        // The factor is 100 * 180 / pi, so the angle is rounded to hundredths of a degree:
        // 0.7853982 radians gives 4500 and then 45.0.
        const std::int32_t k = Nearest(radians * 5729.5776f);
        float degrees = static_cast<float>(k) / 100.0f;
        if (std::fabs(degrees) < 0.001f) degrees = 0.0f;
        angles[static_cast<std::size_t>(i - 1)] = degrees;
    }
    if (n > room) overflow = n - room;
}

namespace {

// The common walk of EFFLNA: deliver(name) returns false when the list is full.
template <typename Deliver>
void ListNames(std::string_view fieldName, std::string_view prefix, Deliver deliver) {
    std::int32_t table = 0, nam = 0, kind = 0, st = 0;
    DSIDNM(fieldName, table, nam, kind, st);
    std::int32_t typ = JNONE;
    // Trailing blanks are taken off the prefix, since they would otherwise have to match in the
    // type text. A blank prefix selects all names.
    const std::string prefixText(prefix.substr(0, support::TXTLEN(prefix)));
    if (st == 0 && !prefixText.empty()) {
        std::int32_t t2 = 0;
        // The type field is found from the first four characters of the name field: "FUN.NAM"
        // leads to "FUN.TYP".
        const std::string typeName =
            std::string(fieldName.substr(0, std::min<std::size_t>(4, fieldName.size()))) + "TYP";
        DSIDNM(typeName, t2, typ, kind, st);
    }
    if (st != 0) {
        support::MSGPUT("Names in field $$$$$$$ do not exist!");
        support::MSGITX(fieldName);
        support::MSGUSE(2);
        return;
    }
    std::int32_t n = 0;
    DSNREC(table, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t record = JNOADR;
        DSADIX(table, nam, JNONE, i, record);
        if (record <= 0) continue;
        if (!prefixText.empty()) {
            // Filled with blanks anew for each record, so that nothing of the previous type can
            // take part in the comparison.
            std::string type(72, ' ');
            std::int32_t len = 72;
            DSCHR1(JGET, table, record, typ, type, len);
            if (type.compare(0, prefixText.size(), prefixText) != 0) continue;
        }
        std::string name(16, ' ');
        std::int32_t len = 16;
        DSCHR1(JGET, table, record, nam, name, len);
        if (!deliver(name)) return;
    }
}

void CapacityMessage(std::string_view fieldName, std::int32_t reached, std::int32_t capacity) {
    support::MSGPUT("Number of names in field $$$$$$$ is greater");
    support::MSGITX(fieldName);
    support::MSGPUT("than declared array in the application");
    support::MSGPUT("S/R EFFLNA: NTXT= $$$$$ , MTXT= $$$$$ ");
    support::MSGIIN(reached);
    support::MSGIIN(capacity);
    support::MSGUSE(2);
}

// Natural sorting applies only to wave spectra listed with exactly this prefix, trailing blanks
// aside. A longer prefix leaves the names in the order of the index.
bool SortsSpectra(std::string_view fieldName, std::string_view prefix) {
    return fieldName.substr(0, support::TXTLEN(fieldName)) == "FUN.NAM" &&
           prefix.substr(0, support::TXTLEN(prefix)) == "WAV-SPC" && prefix.size() >= 7;
}

}  // namespace

void EFFLNA(std::string_view fieldName, std::string_view prefix, std::int32_t capacity, std::int32_t& count,
            std::span<char> names, std::int32_t elementLength) {
    count = 0;
    if (elementLength <= 0) return;
    const std::size_t length = static_cast<std::size_t>(elementLength);
    const std::int32_t room = std::min(capacity, static_cast<std::int32_t>(names.size() / length));
    ListNames(fieldName, prefix, [&](const std::string& name) {
        ++count;
        // The walk stops at the first name that does not fit, so the message reports that name's
        // position and not the total. The names already stored are kept, count goes back to their
        // number, and they are still sorted below.
        if (count > room) {
            CapacityMessage(fieldName, count, capacity);
            count = std::max(0, room);
            return false;
        }
        std::span<char> e = names.subspan(static_cast<std::size_t>(count - 1) * length, length);
        Blank(e);
        // A name longer than the element is cut, a shorter one is followed by the blanks just
        // written.
        Place(e, 0, std::string_view(name).substr(0, std::min(name.size(), length)));
        return true;
    });
    if (SortsSpectra(fieldName, prefix)) EFUNQN(count, names, elementLength);
}

void EFFLNA(std::string_view fieldName, std::string_view prefix, std::int32_t& count, std::vector<std::string>& names,
            std::int32_t elementLength) {
    count = 0;
    names.clear();
    if (elementLength <= 0) return;
    const std::size_t length = static_cast<std::size_t>(elementLength);
    ListNames(fieldName, prefix, [&](const std::string& name) {
        try {
            std::string e = name.substr(0, std::min(name.size(), length));
            e.resize(length, ' ');
            names.push_back(std::move(e));
        } catch (const std::bad_alloc&) {
            CapacityMessage(fieldName, count + 1, count);
            return false;
        }
        // Counted only after the name is in the list, so count still equals names.size() when
        // memory runs out and the walk ends early.
        ++count;
        return true;
    });
    if (SortsSpectra(fieldName, prefix) && count > 0) {
        // EFUNQN works on one continuous field of equal elements. The names are joined for it and
        // cut apart again, which works because each was brought to exactly length characters
        // above.
        std::string flat;
        for (const std::string& e : names) flat += e;
        EFUNQN(count, flat, elementLength);
        for (std::int32_t i = 0; i < count; ++i)
            names[static_cast<std::size_t>(i)] = flat.substr(static_cast<std::size_t>(i) * length, length);
    }
}

}  // namespace kalbro::environment
