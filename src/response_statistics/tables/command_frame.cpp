// The frame of the library's command routines.
#include "response_statistics/tables/command_frame.h"

#include <algorithm>
#include <array>
#include <new>

#include "response_statistics/tables/table_access.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "response_statistics/tables/name_lookups.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Room, in names, for the second read of NameList, used when the first read fills its 1000 places.
constexpr std::int32_t kListRoom = 99999;

}  // namespace

DirectoryGuard::DirectoryGuard() { database::GETDIR(entry_); }

// Does nothing after Keep or when no directory was current at entry. Otherwise it sets the
// directory only if it has changed. The status of SETDIR is dropped, as a destructor has no way to
// return it.
DirectoryGuard::~DirectoryGuard() {
    if (keep_ || entry_ <= 0) return;
    std::int32_t now = 0, st = 0;
    database::GETDIR(now);
    if (now != entry_) database::SETDIR(entry_, st);
}

// Being static, this does not touch a guard's remembered entry. A caller that wants its own
// directory back must construct a guard before the call.
void DirectoryGuard::Common() {
    std::int32_t st = 0;
    database::SETDIR(1, st);
}

void IllegalAction(std::string_view routine, std::string_view action, std::int32_t& status) {
    const std::int32_t code = 3;
    support::KBCBMS(code, action, routine);
    status = 1;
}

void NotBuiltYet(std::string_view action, std::int32_t& status) {
    const std::int32_t code = 1;
    support::KBCBMS(code, action, "");
    status = 1;
}

std::string ActionHead(std::string_view action) {
    std::string head(action.substr(0, std::min<std::size_t>(7, action.size())));
    head.resize(7, ' ');
    return head;
}

std::string ActionWord(std::string_view action) {
    // The length test comes first because substr throws when its start lies past the end.
    // "Run+Equ+Upd" gives "Upd"; "Run+Equ" gives three blanks, so comparisons with a three-letter
    // word stay valid.
    std::string word = action.size() > 8 ? std::string(action.substr(8, 3)) : std::string();
    word.resize(3, ' ');
    return word;
}

bool ActionHolds(std::string_view action, std::string_view fragment) {
    return action.find(fragment) != std::string_view::npos;
}

bool ActionEnds(std::string_view action, std::string_view kind) {
    // Trailing blanks of the action are ignored, those of the kind are not. An empty kind matches
    // every action.
    const std::string_view a = support::TrimBlankRight(action);
    return a.size() >= kind.size() && a.substr(a.size() - kind.size()) == kind;
}

bool PutNameList(std::string_view key, const std::vector<std::string>& names) {
    std::string flat;
    flat.reserve(names.size() * 72);
    for (const std::string& n : names) {
        // Each name is cut or padded to exactly 72 characters, so name i starts at i * 72 in the
        // flat text. An 80-character name loses its last 8.
        std::string e = n.substr(0, std::min<std::size_t>(72, n.size()));
        e.resize(72, ' ');
        flat += e;
    }
    int stored = 0, st = 0;
    ui::XSPTVC(key, flat, 72, static_cast<int>(names.size()), stored, st);
    return st == 0;
}

std::vector<std::string> NameList(std::string_view field, std::string_view type) {
    std::vector<std::string> out;
    try {
        std::string flat(static_cast<std::size_t>(1000) * 72, ' ');
        std::int32_t count = 0;
        RSNAML(field, type.empty() ? std::string_view(" ") : type, 1000, count, flat, 72);
        // A full first read may have left names out, so the list is read again with more room;
        // exactly 1000 names also take this second read.
        if (count >= 1000) {
            flat.assign(static_cast<std::size_t>(kListRoom) * 72, ' ');
            RSNAML(field, type.empty() ? std::string_view(" ") : type, kListRoom, count, flat, 72);
        }
        for (std::int32_t i = 0; i < count; ++i)
            out.emplace_back(
                support::TrimBlankRight(std::string_view(flat).substr(static_cast<std::size_t>(i) * 72, 72)));
    } catch (const std::bad_alloc&) {
        // When memory runs out the caller gets an empty list, the same as for no matching names.
        out.clear();
    }
    return out;
}

void RefuseAndAsk(std::string_view line) {
    support::MSGPUT(line);
    support::MSGUSE(2);
    ui::AINTRY(1);
}

std::vector<float> ModelWaveDirections() {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::vector<float> angles(360, 0.0f);
    std::int32_t count = 0, overflow = 0;
    environment::EFLFWD(360, count, angles, overflow);
    // The overflow is the number of directions that did not fit. With 400 directions the first
    // call gives count 360 and overflow 40, and the second is made with room for 400.
    if (overflow > 0) {
        angles.assign(static_cast<std::size_t>(count + overflow), 0.0f);
        environment::EFLFWD(count + overflow, count, angles, overflow);
    }
    angles.resize(static_cast<std::size_t>(std::max(count, 0)));
    return angles;
}

std::int32_t CurrentDirectory() {
    std::int32_t d = 0;
    database::GETDIR(d);
    // The result is at least 1, which lets DataSetHasForwardSpeeds subtract 1 and use it as an
    // index.
    return d < 1 ? 1 : d;
}

bool ReadWaveDirections(std::vector<float>& directions, std::string_view key) {
    constexpr int kMostDirections = 99999;
    // The vector is given its full room before the read and then cut to the number delivered; on
    // failure it is left empty.
    directions.assign(kMostDirections, 0.0f);
    int n = 0, st = 0;
    ui::XSGRVC(key, directions, kMostDirections, n, st);
    if (st != 0 || n < 1) {
        directions.clear();
        support::MSGPUT("No wave directions selected.");
        support::MSGUSE(2);
        return false;
    }
    directions.resize(static_cast<std::size_t>(n));
    return true;
}

bool ReadSpreadingName(std::string& spreading) {
    std::array<char, 8> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGTXT("WavSpr", text, st);
    if (st != 0) return false;
    spreading = std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
    // "NONE" is accepted before the directory is changed, as there is no function to look up. The
    // output already holds the trimmed name here, so it is also set when the lookup below fails.
    if (spreading == "NONE") return true;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    if (database::DSEXIS("FUN.NAM", " ", support::PadBlank(spreading, 8))) return true;
    support::MSGPUT("Wave spreading function");
    support::MSGADD(1, spreading);
    support::MSGADD(1, "does not exist.");
    support::MSGUSE(2);
    return false;
}

bool ReadTextVector(std::string_view key, int defaultLength, std::vector<std::string>& texts) {
    texts.clear();
    std::int32_t count = 0, length = 0, st = 0;
    RSBFNL(key, count, length, st);
    // A key without content counts as success with an empty list; callers that need at least one
    // text must test for that, as ReadSelectedVariables does.
    if (st != 0 || count < 1) return true;
    const int element = length > 0 ? length : defaultLength;
    std::string flat(static_cast<std::size_t>(count) * static_cast<std::size_t>(element), ' ');
    int n = 0, xs = 0;
    ui::XSGTVC(key, flat, element, count, n, xs);
    if (xs != 0) return false;
    // Text i occupies the fixed slice from i * element and keeps its trailing blanks.
    for (int i = 0; i < n; ++i)
        texts.push_back(flat.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(element),
                                    static_cast<std::size_t>(element)));
    return true;
}

bool ReadSelectedVariables(std::string_view key, std::vector<std::string>& variables) {
    if (!ReadTextVector(key, 8, variables)) return false;
    if (!variables.empty()) return true;
    support::MSGPUT("No response variable is selected.");
    support::MSGUSE(2);
    return false;
}

float RealSetting(std::string_view key) {
    float value = 0.0f;
    database::DAGERC(key, value);
    return value;
}

bool SpeedReduction() {
    // Starting from 0 makes the answer false when the setting delivers no value.
    std::array<std::int32_t, 1> value = {0};
    std::int32_t count = 1, st = 0;
    database::DAGEIA("SPEED_REDUCT", 1, 1, count, value, st);
    return count >= 1 && value[0] == 1;
}

bool DataSetHasForwardSpeeds() {
    std::vector<std::int32_t> values(50, 0);
    std::int32_t count = 50, st = 0;
    database::DAGEIA("FORWARD SPEED", 50, 1, count, values, st);
    const std::int32_t d = CurrentDirectory();
    // The directory number serves as a one-based position: directory 3 reads values[2]. The range
    // tests stand before the access, so a number above the delivered count or above 50 gives false
    // without reading outside the vector.
    return st >= 0 && d <= count && d <= 50 && values[static_cast<std::size_t>(d - 1)] >= 1;
}

void VERSION_5(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date) {
    // __DATE__ is fixed when this source file is compiled, so the banner shows that day even if
    // other files are rebuilt later.
    support::BannerFill("TAVLUND", "Frequency domain response statistics", "5.0-01", __DATE__, name, subtitle, version,
                        update, remarks, date);
}

}  // namespace kalbro::response_statistics
