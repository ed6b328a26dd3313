/*
 * Fills the value lists of dialogs with names or wave directions from the database. Each list
 * callback builds a blank buffer of fixed-width elements, has EFFLNA or a direction walk fill it,
 * and hands buffer and count to the exchange buffer through PutNames or PutAngles. Lists drawn
 * from several sources are appended in one buffer, with the running count giving both the next
 * free element and the room left. The S-N curve library lists share one callback that finds its
 * name prefix in a table.
 */
#include "environment/definitions/commands/value_lists.h"

#include <algorithm>
#include <string>

#include "database/database_records.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/text_handling.h"
#include "support/messages/callback_messages.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// Element widths in characters. The width used to build a buffer must also be the one given to
// EFFLNA and PutNames, otherwise the names are cut at the wrong places.
constexpr std::int32_t kShortName = 8, kLongName = 16;

struct LibraryList {
    std::string_view list, prefix;
};
// Maps the list name, as it stands in the action text, to the prefix of the curve names. A further
// library list needs only a row here.
constexpr LibraryList kLibraryLists[] = {
    {"SNCrvABS", "LIBRARY-ABS"},
    {"SNCrvAPI", "LIBRARY-API"},
    {"SNCrvHWQOld", "LIBRARY-HWQOLD"},
    {"SNCrvHWQ2010C203", "LIBRARY-HWQRPC203-2010"},
    {"SNCrvHWQ2010N307", "LIBRARY-HWQCN30.7-2010"},
    {"SNCrvDOE", "LIBRARY-DOE"},
    {"SNCrvHSE", "LIBRARY-HSE"},
    {"SNCrvISO", "LIBRARY-ISO19902"},
    {"SNCrvNO", "LIBRARY-NORSOK"},
    {"SNCrvNS", "LIBRARY-NS"},
    {"SNCrvAll", ""},
};

// Names of length characters one after another, room for capacity of them.
std::string Names(std::int32_t capacity, std::int32_t length) {
    return std::string(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(length), ' ');
}

// Status is overwritten in both cases, with any failure code reduced to 1.
void PutNames(std::string_view list, const std::string& names, std::int32_t length, std::int32_t count, int& status) {
    int stored = 0, st = 0;
    ui::XSPTVC(list, names, length, count, stored, st);
    status = st != 0 ? 1 : 0;
}

void PutAngles(std::string_view list, std::span<const float> angles, std::int32_t count, int& status) {
    int stored = 0, st = 0;
    ui::XSPRVC(list, angles, count, stored, st);
    status = st != 0 ? 1 : 0;
}

// A plain list: the names of the table field with the type prefix, key order.
void PlainList(std::string_view list, std::string_view field, std::string_view prefix, int& status) {
    std::string names = Names(kValueListCapacity, kShortName);
    std::int32_t count = 0;
    EFFLNA(field, prefix, kValueListCapacity, count, names, kShortName);
    PutNames(list, names, kShortName, count, status);
}

// Each of the count names of 16 characters left-justified in its field.
void LeftJustify(std::string& names, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        EFLJST(std::span<char>(names).subspan(std::size_t(i) * kLongName, kLongName));
}

// EFFLNA into the names from element `from` (from 0) on, with the room left.
std::int32_t Append(std::string_view field, std::string_view prefix, std::string& names, std::int32_t from,
                    std::int32_t length) {
    std::int32_t count = 0;
    std::span<char> rest = std::span<char>(names).subspan(static_cast<std::size_t>(from) * std::size_t(length));
    EFFLNA(field, prefix, kValueListCapacity - from, count, rest, length);
    return count;
}

// Both direction lists differ only in the walk that collects the angles, so it is passed as a
// function pointer. The overflow value is not evaluated here.
void DirectionList(std::string_view list, void (*walk)(std::int32_t, std::int32_t&, std::span<float>, std::int32_t&),
                   int& status) {
    std::vector<float> angles(kValueListCapacity, 0.0f);
    std::int32_t count = 0, overflow = 0;
    walk(kValueListCapacity, count, angles, overflow);
    PutAngles(list, angles, count, status);
}

}  // namespace

void ListWaveSpr(std::span<char>, int& status) { PlainList("WaveSpr", "FUN.NAM", "WAV-SPR", status); }
void ListWaveStat(std::span<char>, int& status) { PlainList("WaveStat", "WST.NAM", " ", status); }
void ListWaveScat(std::span<char>, int& status) { PlainList("WaveScat", "WST.NAM", "SCATTER", status); }
void ListEQDamp(std::span<char>, int& status) { PlainList("EQDamp", "FUN.NAM", "EQU-DMP", status); }
void ListEQSpec(std::span<char>, int& status) { PlainList("EQSpec", "FUN.NAM", "EQU-SPC", status); }

// The first element is the fixed entry NONE. The names from the table start at character 8, which
// is why the capacity is one less and the count passed on is one more.
void ListWaveSprN(std::span<char>, int& status) {
    std::string names = Names(kValueListCapacity, kShortName);
    names.replace(0, 4, "NONE");
    std::int32_t count = 0;
    std::span<char> rest = std::span<char>(names).subspan(kShortName);
    EFFLNA("FUN.NAM", "WAV-SPR", kValueListCapacity - 1, count, rest, kShortName);
    PutNames("WaveSprN", names, kShortName, count + 1, status);
}

void ListWaveDirec(std::span<char>, int& status) { DirectionList("WaveDirec", &EFLFWD, status); }
void ListWaveDirD(std::span<char>, int& status) { DirectionList("WaveDirD", &EFLDWD, status); }

void ListSNCurve(std::span<char>, int& status) {
    std::string names = Names(kValueListCapacity, kLongName);
    std::int32_t count = Append("SNC.NAM", " ", names, 0, kLongName);
    std::int32_t table = 0, field = 0, kind = 0, st = 0;
    // The second curve table is read only if its name field can be identified; otherwise the list
    // consists of the names from SNC.NAM alone.
    database::DSIDNM("SN2.NAM", table, field, kind, st);
    if (st == 0 && table > 0) count += Append("SN2.NAM", " ", names, count, kLongName);
    LeftJustify(names, count);
    PutNames("SNCurve", names, kLongName, count, status);
}

// Collects three groups of curves one after another. Without stochastic curves the groups keep
// that order; with at least one, the whole list is sorted by name.
void ListSNCuser(std::span<char>, int& status) {
    std::string names = Names(kValueListCapacity, kLongName);
    std::int32_t count = Append("SNC.NAM", "USER", names, 0, kLongName);
    count += Append("SNC.NAM", "LOGA", names, count, kLongName);
    const std::int32_t stochastic = Append("SNC.NAM", "STOCHASTIC", names, count, kLongName);
    count += stochastic;
    // Must come before the sort, as leading blanks would otherwise take part in the comparison.
    LeftJustify(names, count);
    if (stochastic > 0) {
        auto name = [&](std::int32_t i) {
            return std::string_view(names).substr(std::size_t(i) * kLongName, kLongName);
        };
        // Exchange sort on the 16-character elements within the string. The lambda makes a new
        // view at each call, so a comparison sees the result of earlier swaps.
        for (std::int32_t i = 0; i + 1 < count; ++i)
            for (std::int32_t j = i + 1; j < count; ++j)
                if (name(i) > name(j))
                    std::swap_ranges(names.begin() + i * kLongName, names.begin() + (i + 1) * kLongName,
                                     names.begin() + j * kLongName);
    }
    PutNames("SNCuser", names, kLongName, count, status);
}

// The prefix is set only when the list is found. The result has to be tested rather than the
// prefix, because SNCrvAll is a valid list with an empty prefix.
bool SnCurveLibraryPrefix(std::string_view list, std::string_view& prefix) {
    list = support::TrimBlankRight(list);
    for (const LibraryList& l : kLibraryLists)
        if (l.list == list) {
            prefix = l.prefix;
            return true;
        }
    return false;
}

// An unknown list gives a count of 0 and leaves the names untouched. An empty prefix is passed on
// as one blank, the same argument ListSNCurve uses.
void EFLSNL(std::string_view list, std::int32_t capacity, std::int32_t& count, std::span<char> names) {
    count = 0;
    std::string_view prefix;
    if (!SnCurveLibraryPrefix(list, prefix)) return;
    EFFLNA("SNC.NAM", prefix.empty() ? std::string_view(" ") : prefix, capacity, count, names, kLongName);
}

void ListSNCrv(std::span<char> action, int& status) {
    std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    // The last four characters of the action are dropped, whatever they are, to get the list name.
    // A text of four characters or fewer gives an empty name, which matches no row and ends in the
    // message below.
    const std::string_view list = text.size() >= 4 ? text.substr(0, text.size() - 4) : std::string_view{};
    std::string_view prefix;
    if (!SnCurveLibraryPrefix(list, prefix)) {
        // A text with "SNCrv" that names none of the library lists is an action this callback
        // does not know.
        support::KBCBMS(3, text, "EFCLST");
        status = 1;
        return;
    }
    std::string names = Names(kValueListCapacity, kLongName);
    std::int32_t count = 0;
    EFLSNL(list, kValueListCapacity, count, names);
    PutNames(list, names, kLongName, count, status);
}

void ListWaveSpec(std::span<char>, int& status) {
    std::string names = Names(kValueListCapacity, kShortName);
    std::int32_t count = Append("FUN.NAM", "WAV-SPC", names, 0, kShortName);
    const std::int32_t room = kValueListCapacity - count;
    // The names from DWC.NAM are 16 characters wide while the list has 8, so they need a buffer of
    // their own, sized for the room the first group left.
    std::string directional = Names(room, kLongName);
    std::int32_t more = 0;
    EFFLNA("DWC.NAM", " ", room, more, directional, kLongName);
    // Takes the first 8 characters of each wide name. With count = 3, the name at i = 1 is read
    // from character 16 and placed at character 32, behind the three names already there.
    for (std::int32_t i = 0; i < more; ++i)
        names.replace(std::size_t(count + i) * kShortName, kShortName, directional, std::size_t(i) * kLongName,
                      kShortName);
    PutNames("WaveSpec", names, kShortName, count + more, status);
}

}  // namespace kalbro::environment
