// Response-statistics name lists and lookups.
#include "response_statistics/tables/name_lookups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// The order matters: RSNAML lists the classes in this order and treats index 1, EXCITATION-FORCE,
// as the point after which repeated names are dropped. It recognises this list by its data
// pointer, so assigning a copy of the array to classes there would switch the dropping off.
constexpr std::array<std::string_view, 10> kFirstOrder = {
    "RIGID-MOTION",     "EXCITATION-FORCE", "MEAN-DRIFT-FORCE", "DRIFT-FORCE",    "SECTIONAL-FORCE",
    "SEA-SURFACE-ELEV", "GENERAL-RESPONSE", "RES-VAR",          "PANEL-PRESSURE", "RELATIVE-MOTION"};
constexpr std::array<std::string_view, 3> kBasic = {"RIGID-MOTION", "EXCITATION-FORCE", "SECTIONAL-FORCE"};
// Entry for entry, this list and kDif differ only in SUM against DIF, so a class added to one
// normally needs its partner in the other.
constexpr std::array<std::string_view, 7> kSum = {
    "QTF-SUM-GENERAL", "QTF-SUM-ACCEL", "QTF-SUM-DISP", "QTF-SUM-VELOCITY", "ELEV-SUM", "MOTION-SUM", "EXCIT-FOR-SUM"};
constexpr std::array<std::string_view, 7> kDif = {
    "QTF-DIF-GENERAL", "QTF-DIF-ACCEL", "QTF-DIF-DISP", "QTF-DIF-VELOCITY", "ELEV-DIF", "MOTION-DIF", "EXCIT-FOR-DIF"};
// The first three letters of each kind select its text in kMessages; a kind added here without a
// matching prefix there gets an empty message.
constexpr std::array<std::string_view, 7> kKinds = {"ADDMASS",  "POTENTIA", "DAMPING", "VISCOUS",
                                                    "BODYMASS", "RESTORIN", "ANCHORIN"};
struct MatrixMessage {
    std::string_view prefix, text;
};
constexpr std::array<MatrixMessage, 7> kMessages = {{
    {"ADD", "Added mass matrix does not exist"},
    {"POT", "Potential damping matrix does not exist"},
    {"DAM", "Total damping matrix does not exist"},
    {"VIS", "Viscous damping matrix does not exist"},
    {"RES", "Restoring matrix does not exist"},
    {"ANC", "Anchoring matrix does not exist"},
    {"BOD", "Body mass matrix does not exist"},
}};

// RSTRDF reads directions in radians but compares and returns degrees: 1.5708 * 57.29578 is about
// 90.
constexpr float kDegreesPerRadian = 57.29578f;

// Restores the directory that was current at construction.
class DirectoryKeeper {
public:
    DirectoryKeeper() { GETDIR(directory_); }
    ~DirectoryKeeper() {
        std::int32_t now = 0, st = 0;
        GETDIR(now);
        // SETDIR runs only when the directory has really changed and the noted number is positive,
        // so the initial 0 of directory_ is never set as a directory. The status is dropped
        // because a destructor has nowhere to return it.
        if (now != directory_ && directory_ > 0) SETDIR(directory_, st);
    }
    // A copy would set the directory a second time when its own scope ended, so copying is ruled
    // out.
    DirectoryKeeper(const DirectoryKeeper&) = delete;
    DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;
    std::int32_t Noted() const { return directory_; }

private:
    std::int32_t directory_ = 0;
};

// The record of a character key; JNOADR when the name is longer than the key field or absent.
std::int32_t FindByName(std::int32_t table, std::int32_t field, std::string_view name, std::size_t keyLength) {
    const std::string_view trimmed = support::TrimBlankRight(name);
    // A name that is too long is refused rather than cut, since a cut name could find the record
    // of a different, shorter key.
    if (trimmed.empty() || trimmed.size() > keyLength) return JNOADR;
    std::string key(trimmed);
    // The key is searched at its full width: with keyLength 8 a five-letter name gets three
    // trailing blanks.
    key.resize(keyLength, ' ');
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, field, key, position, record);
    return record;
}

// Drops names equal to an earlier one among the elements [from, count).
void DropRepeats(std::span<char> names, std::int32_t from, std::int32_t& count, std::size_t length) {
    auto element = [&](std::int32_t i) {
        return std::string_view(names.data() + static_cast<std::size_t>(i) * length, length);
    };
    // Compacts in place: [from, kept) holds the distinct names so far and i runs ahead of it. With
    // from 1 and A B B C A, the second B is dropped, C moves to index 2 and the last A to index 3,
    // giving count 4; that A stays because index 0 is never compared.
    std::int32_t kept = from;
    for (std::int32_t i = from; i < count; ++i) {
        bool repeated = false;
        for (std::int32_t j = from; j < kept && !repeated; ++j)
            repeated = support::TrimBlankRight(element(j)) == support::TrimBlankRight(element(i));
        if (repeated) continue;
        // Here kept is less than i, so source and target are different elements and the copy
        // cannot overlap.
        if (kept != i) {
            std::copy_n(names.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i) * length), length,
                        names.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(kept) * length));
        }
        ++kept;
    }
    count = kept;
}

}  // namespace

std::span<const std::string_view> FirstOrderClasses() { return kFirstOrder; }
std::span<const std::string_view> BasicClasses() { return kBasic; }
std::span<const std::string_view> SumClasses() { return kSum; }
std::span<const std::string_view> DifferenceClasses() { return kDif; }
std::span<const std::string_view> MatrixKinds() { return kKinds; }

std::string_view MissingMatrixMessage(std::string_view kind) {
    // Compares three letters only, so "POTENTIA" finds "POT". A kind shorter than three letters or
    // with an unlisted prefix gives an empty view, which RSMFRQ replaces with a general text.
    for (const MatrixMessage& m : kMessages) {
        if (kind.substr(0, 3) == m.prefix) return m.text;
    }
    return {};
}

// Picks a class list from the field and type, then lets EFFLNA append the names of one class after
// another to the same buffer. Field and type pairs without a class list go to EFFLNA once with the
// caller's type text.
void RSNAML(std::string_view fieldName, std::string_view typeText, std::int32_t capacity, std::int32_t& count,
            std::span<char> names, std::int32_t elementLength) {
    count = 0;
    if (elementLength <= 0) return;
    const std::size_t length = static_cast<std::size_t>(elementLength);
    // Whole elements only: 100 characters with elementLength 16 hold 6 names, even if capacity
    // says 10. A negative capacity becomes 0.
    const std::int32_t room = std::max(0, std::min(capacity, static_cast<std::int32_t>(names.size() / length)));
    const std::string_view field = support::TrimBlankRight(fieldName), type = support::TrimBlankRight(typeText);

    std::span<const std::string_view> classes;
    if (field == "TRC.NAM" && type.empty()) {
        classes = kFirstOrder;
    } else if (field == "TRC.NAM" && type == "BASIC") {
        classes = kBasic;
    } else if (field == "2TC.NAM" && type == "SUM") {
        classes = kSum;
    } else if (field == "2TC.NAM" && type == "DIF") {
        classes = kDif;
    }
    if (classes.empty()) {
        environment::EFFLNA(fieldName, typeText, room, count, names, elementLength);
        if (field == "SPP.NAM") DropRepeats(names, 0, count, length);
        return;
    }
    std::int32_t afterExcitation = -1;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        if (count >= room) break;
        std::int32_t got = 0;
        // Each call gets only the unused tail of the buffer and the room left in it, so a class
        // cannot overwrite the names of those before it.
        environment::EFFLNA(fieldName, classes[c], room - count, got,
                            names.subspan(static_cast<std::size_t>(count) * length), elementLength);
        count += got;
        if (c == 1) afterExcitation = count;
        // With the buffer full after the first or second class nothing follows the excitation
        // names, so there is nothing to check for repeats.
        if (c <= 1 && count >= room) return;
    }
    // Names of the first two classes are neither removed nor compared with later ones; repeats are
    // looked for only from afterExcitation on.
    if (classes.data() == kFirstOrder.data() && afterExcitation >= 0)
        DropRepeats(names, afterExcitation, count, length);
}

// Works on the caller's list in place: count comes in as the number of names present and goes out
// including the pairs. A non-positive elementLength leaves count as it was.
void RSBDPR(std::int32_t capacity, std::span<char> names, std::int32_t& count, std::int32_t& overflow,
            std::int32_t elementLength) {
    overflow = 0;
    if (elementLength <= 0) return;
    const std::size_t length = static_cast<std::size_t>(elementLength);
    const std::int32_t room = std::max(0, std::min(capacity, static_cast<std::int32_t>(names.size() / length)));
    count = std::clamp(count, 0, room);
    auto element = [&](std::int32_t i) { return names.subspan(static_cast<std::size_t>(i) * length, length); };
    for (std::int32_t i = 0; i < count; ++i) {
        const auto e = element(i);
        if (support::TrimBlankRight(std::string_view(e.data(), e.size())) != "COMMON") continue;
        // Closes the gap by moving each later name down one element, then blanks the freed last
        // one: A, COMMON, B becomes A, B, blank with count 2.
        for (std::int32_t k = i; k + 1 < count; ++k) std::copy_n(element(k + 1).begin(), length, element(k).begin());
        std::fill(element(count - 1).begin(), element(count - 1).end(), ' ');
        --count;
        break;
    }
    std::int32_t multiple = 0;
    DAGEIC("MULTIPLE BODY", multiple);
    if (multiple != 1) return;
    // The number of single bodies is fixed before pairs are appended; looping to count instead
    // would build pairs out of pairs.
    const std::int32_t bodies = count;
    std::vector<std::string> list;
    for (std::int32_t i = 0; i < bodies; ++i) {
        const auto e = element(i);
        list.emplace_back(support::TrimBlankRight(std::string_view(e.data(), e.size())));
    }
    for (std::int32_t i = 0; i < bodies; ++i) {
        for (std::int32_t j = 0; j < bodies; ++j) {
            if (list[static_cast<std::size_t>(j)] == list[static_cast<std::size_t>(i)]) continue;
            // The loop goes on after the list is full so that overflow gets the full number.
            // Bodies A, B and C give 6 pairs; with room for 7 names, 4 pairs fit and overflow is
            // 2.
            if (count >= room) {
                ++overflow;
                continue;
            }
            support::PadBlankInto(element(count),
                                  list[static_cast<std::size_t>(i)] + "-" + list[static_cast<std::size_t>(j)]);
            ++count;
        }
    }
}

namespace {

// The SUP names of the common directory in key order, at most 50, without "COMMON".
std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    std::int32_t st = 0;
    // Leaves directory 1 current; the caller has to restore the previous one, which RSBDKY does
    // with its DirectoryKeeper.
    SETDIR(1, st);
    std::string flat(16 * 50, ' ');
    std::int32_t count = 0;
    environment::EFFLNA("SUP.NAM", " ", 50, count, flat, 16);
    bool removed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name(support::TrimBlankRight(std::string_view(flat).substr(static_cast<std::size_t>(i) * 16, 16)));
        if (!removed && name == "COMMON") {
            removed = true;
            continue;
        }
        out.push_back(name);
    }
    return out;
}

}  // namespace

// Splits the text by matching it against the body list, not by searching for "-", because body
// names may themselves contain that character. When no first body is found, key is left untouched.
void RSBDKY(std::string_view text, std::span<char> key, std::span<char> first, std::span<char> second,
            std::int32_t& status) {
    DirectoryKeeper keeper;
    status = 0;
    support::PadBlankInto(first, "");
    support::PadBlankInto(second, "");
    const std::vector<std::string> bodies = Bodies();
    const std::string_view given = support::TrimBlank(text);
    std::int32_t a = -1;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::string& b = bodies[i];
        if (b.empty() || given.substr(0, b.size()) != b) continue;
        // The prefix test above guarantees that given is at least as long as b, so when the sizes
        // differ the index is in range.
        if (given.size() != b.size() && given[b.size()] != '-') continue;
        // With bodies "A" and "A-B", the text "A-B-C" fits both; the longer one wins and leaves
        // "C" as the rest. On equal length the earlier body stays.
        if (a < 0 || b.size() > bodies[static_cast<std::size_t>(a)].size()) a = static_cast<std::int32_t>(i);
    }
    if (a < 0) {
        status = -1;
        return;
    }
    const std::string& firstName = bodies[static_cast<std::size_t>(a)];
    support::PadBlankInto(first, firstName);
    const std::string_view rest =
        given.size() > firstName.size() ? given.substr(firstName.size() + 1) : std::string_view{};
    std::int32_t b = -1;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (!rest.empty() && bodies[i] == rest) b = static_cast<std::int32_t>(i);
    }
    // Also taken when a rest is present but names no listed body: second stays blank, the key is
    // the whole text and status remains 0.
    if (b < 0) {
        support::PadBlankInto(key, given);
        return;
    }
    support::PadBlankInto(second, bodies[static_cast<std::size_t>(b)]);
    char pair[16];
    // Positions count from 1 and take two places each, which puts the "." third: list indexes 0
    // and 2 give " 1. 3". Changing the order of the body list therefore changes the keys.
    std::snprintf(pair, sizeof pair, "%2d.%2d", (a + 1) % 100, (b + 1) % 100);
    support::PadBlankInto(key, pair);
}

void RSMFRQ(std::string_view pairKey, std::string_view kind, std::int32_t& count, std::span<float> frequencies,
            std::int32_t& status) {
    DirectoryKeeper keeper;
    status = 0;
    const std::int32_t capacity = std::max(0, std::min(count, static_cast<std::int32_t>(frequencies.size())));
    count = 0;
    const std::string_view kindText = support::TrimBlankRight(kind);
    // The switch comes before the field lookups and the key search, so for a coupled matrix all of
    // them run in directory 1. The keeper undoes it on each return.
    if (CoupledMatrixOwner(pairKey)) {
        std::int32_t st = 0;
        SETDIR(1, st);
    }
    const std::string key = BodyMatrixKey(pairKey, kindText);
    std::int32_t mac = 0, nam = -1, t2 = 0, frq = -1;
    LookUpField("MAC.NAM", mac, nam);
    LookUpField("MAC.FRQ", t2, frq);
    const std::int32_t record = nam >= 0 ? FindByName(mac, nam, key, 8) : JNOADR;
    if (record == JNOADR || frq < 0) {
        const std::string_view message = MissingMatrixMessage(kindText);
        support::MSGPUT(message.empty() ? std::string_view("Matrix does not exist") : message);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::int32_t n = capacity;
    // n goes in as the room and is read back as the number of values, then clamped to the room.
    // With no room nothing is read, and the result is count 0 with status 0.
    if (n > 0) DEDYAR(JGET, mac, record, frq, 1, n, frequencies.first(static_cast<std::size_t>(n)));
    count = std::clamp(n, 0, capacity);
}

void RSTRDF(std::string_view name, std::vector<float>& directions, std::vector<float>& froude, std::int32_t& status) {
    status = 0;
    directions.clear();
    froude.clear();
    float toleranceDirection = 0.0f, toleranceFroude = 0.0f;
    DAGERC("TOLER DIR DEG", toleranceDirection);
    DAGERC("TOLER FROUDE", toleranceFroude);
    std::int32_t trc = 0, nam = -1, t2 = 0, dir = -1, fws = -1;
    LookUpField("TRC.NAM", trc, nam);
    LookUpFields({{"TRC.DIR", &dir}, {"TRC.FWS", &fws}}, t2);
    const std::int32_t record = nam >= 0 ? FindByName(trc, nam, name, 8) : JNOADR;
    if (record == JNOADR || dir < 0 || fws < 0) {
        support::MSGPUT("Transfer function named $$$$$$$$ does not exist");
        support::MSGITX(name.substr(0, std::min<std::size_t>(8, name.size())));
        support::MSGUSE(2);
        status = -1;
        return;
    }
    try {
        std::int32_t nd = 0, nf = 0;
        DEDYNE(trc, record, dir, nd);
        DEDYNE(trc, record, fws, nf);
        std::vector<float> d(static_cast<std::size_t>(std::max(nd, 0))), f(static_cast<std::size_t>(std::max(nf, 0)));
        if (nd > 0) DEDYAR(JGET, trc, record, dir, 1, nd, d);
        if (nf > 0) DEDYAR(JGET, trc, record, fws, 1, nf, f);
        // Direction and Froude number at one index belong to the same entry, so surplus values of
        // the longer list are ignored.
        const std::size_t n = std::min(d.size(), f.size());
        for (std::size_t i = 0; i < n; ++i) {
            const float degrees = d[i] * kDegreesPerRadian;
            // Each value is compared with the directions already kept, not with its predecessor:
            // at tolerance 1, the values 0, 0.8 and 1.6 leave 0 and 1.6. The conversion to degrees
            // comes first because the tolerance is in degrees.
            const bool knownDirection = std::any_of(directions.begin(), directions.end(), [&](float v) {
                return std::fabs(v - degrees) <= toleranceDirection;
            });
            if (!knownDirection) directions.push_back(degrees);
            const bool knownFroude = std::any_of(froude.begin(), froude.end(),
                                                 [&](float v) { return std::fabs(v - f[i]) <= toleranceFroude; });
            if (!knownFroude) froude.push_back(f[i]);
        }
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
