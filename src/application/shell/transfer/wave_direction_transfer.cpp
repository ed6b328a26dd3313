/*
 * Works out the wave directions of a model from the attributes of its result cases and stores one
 * FWD or DWD record per direction. KBDIRL reads the RES records in directory 1 and hands them to a
 * Transfer, whose first pass collects directions and settles the fatigue type before a second pass
 * groups the cases of each direction and writes its record. The last step puts the combined tables
 * into the application state, and KBDIRL then stores the resulting type as a setting. Cases that
 * describe external loads go into a shared list instead, which RestoreExternalLoads can rebuild
 * from the same records.
 */
#include "application/shell/transfer/wave_direction_transfer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numbers>
#include <string_view>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/wave_direction_key.h"
#include "environment/environment_defaults.h"
#include "fatigue/results/application_state.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

constexpr float kDirectionTolerance = 0.00017453292f;  // 0.01 degree
constexpr float kHeightTolerance = 0.001f;             // 0.1 % of the height
constexpr float kDegrees = 57.295776f;
// The number of time instants under one direction identifier that must be exceeded before the type
// turns into a time history: 36 leave it as it is, the 37th changes it.
constexpr std::int32_t kLongSeries = 36;
// Largest direction angle (radians) whose key fits in 32 bits, with room to spare.
constexpr float kLargestAngle = 1.0e5f;
// Room per attribute array of a stored case; more than the reading of a result reference
// record can give.
constexpr std::int32_t kMaxEntries = 400;

void Say(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

void SayCount(std::string_view text, std::int32_t value, int level) {
    support::MSGPUT(text);
    support::MSGAIN(1, value);
    support::MSGUSE(level);
}

// A stored result case with its attributes (the reserved last entry apart).
struct Case {
    std::int32_t address = JNOADR, irs = 0, ers = 0, cal = 0, cpx = 0;
    std::vector<std::int32_t> codes, ids;
    std::vector<float> values;
    bool reservedFour = false;
    float reserved = 0.0f;

    // Gives the first entry with the code, so a repeated code counts once; -1 when there is none,
    // which callers must test before indexing.
    int Find(std::int32_t code) const {
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return static_cast<int>(i);
        return -1;
    }
    // Angular frequency from code 7, else from a positive period (code 21); false without.
    bool Frequency(float& omega) const {
        // Code 7 is taken whatever its value, so a caller that divides by omega has to test it
        // first.
        if (const int a = Find(7); a >= 0) {
            omega = values[static_cast<std::size_t>(a)];
            return true;
        }
        // The test for a positive period keeps the division defined; a period of 10 gives 2 pi /
        // 10 = 0.628.
        if (const int a = Find(21); a >= 0 && values[static_cast<std::size_t>(a)] > 0.0f) {
            omega = 2.0f * std::numbers::pi_v<float> / values[static_cast<std::size_t>(a)];
            return true;
        }
        return false;
    }
};

struct ResFields {
    std::int32_t table = 0, irs = 0, ers = 0, cal = 0, cpx = 0, atr = 0, idr = 0, ref = 0;
};

// Every RES record, in the order of the internal numbers.
bool ReadCases(std::vector<Case>& cases) {
    ResFields f;
    if (database::LookUpFields({{"RES.IRS", &f.irs},
                                {"RES.ERS", &f.ers},
                                {"RES.CAL", &f.cal},
                                {"RES.CPX", &f.cpx},
                                {"RES.ATR", &f.atr},
                                {"RES.IDR", &f.idr},
                                {"RES.REF", &f.ref}},
                               f.table) != 0)
        return false;
    // JNOADR starts the walk and also ends it: DSADAD moves record on to the next address and
    // gives JNOADR after the last one.
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.table, database::JALLNX, record);
        if (record == JNOADR) break;
        Case c;
        c.address = record;
        database::DSINT4(JGET, f.table, record, f.irs, c.irs, f.ers, c.ers, f.cal, c.cal, f.cpx, c.cpx);
        std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
        database::DSFLDL(f.table, record, f.atr, n1, n2, l1, l2);
        // The length comes from the database, so it is bounded to 0..kMaxEntries before it sizes
        // the buffers.
        const std::int32_t n = std::clamp(n1, 0, kMaxEntries);
        std::vector<std::int32_t> codes(static_cast<std::size_t>(n)), ids(static_cast<std::size_t>(n));
        std::vector<float> values(static_cast<std::size_t>(n));
        std::int32_t got = 0, got2 = 0;
        if (n > 0) {
            database::DSIAR2(JGET, f.table, record, f.atr, codes, n, got, f.idr, ids, n, got2);
            database::DSRAR1(JGET, f.table, record, f.ref, values, n, got2);
        }
        // Bounds the count reported by the read to the buffers, because the index of the last
        // entry is derived from it.
        got = std::clamp(got, 0, n);
        if (got > 0) {
            // The last entry is the reserved one.
            const std::size_t last = static_cast<std::size_t>(got) - 1;
            c.reservedFour = codes[last] == 4;
            c.reserved = values[last];
            // Drops the reserved entry together with any unread tail: of 5 entries read, 4 stay as
            // attributes and the fifth survives in reserved.
            codes.resize(last);
            ids.resize(last);
            values.resize(last);
        }
        c.codes = std::move(codes);
        c.ids = std::move(ids);
        c.values = std::move(values);
        cases.push_back(std::move(c));
    }
    // The order decides more than looks: directions are numbered as they are first met, and time
    // steps are kept in this sequence. Records with equal numbers stay in table order.
    std::stable_sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.irs < b.irs; });
    return true;
}

enum class Type { None, Auto, Stochastic, Deterministic, TimeHistory, Other };

// The match is exact, so the caller trims the blanks first. An unknown text becomes Other, which
// is not the same as None: the results are still read for it.
Type TypeOf(std::string_view text) {
    if (text == "NONE") return Type::None;
    if (text == "AUTO") return Type::Auto;
    if (text == "STOCHASTIC") return Type::Stochastic;
    if (text == "DETERMINISTIC") return Type::Deterministic;
    if (text == "TIME HISTORY") return Type::TimeHistory;
    return Type::Other;
}

// The reverse of TypeOf for the known types; Other has no text of its own and comes out as NONE.
const char* TypeText(Type t) {
    switch (t) {
        case Type::Stochastic:
            return "STOCHASTIC";
        case Type::Deterministic:
            return "DETERMINISTIC";
        case Type::TimeHistory:
            return "TIME HISTORY";
        case Type::Auto:
            return "AUTO";
        default:
            return "NONE";
    }
}

// Whether the case takes part for the type: real cases are no stochastic results, complex
// cases no deterministic or time-history results.
bool Skipped(const Case& c, Type type) {
    if (c.cpx == 0 && type == Type::Stochastic) return true;
    if (c.cpx != 0 && (type == Type::Deterministic || type == Type::TimeHistory)) return true;
    return false;
}

// Index of the first known direction within the tolerance, or -1. The comparison is with the angle
// that founded the direction, which later cases do not shift. Angles are not reduced to one turn,
// so 0 and 2 pi count as two directions.
int DirectionOf(const std::vector<float>& directions, float angle) {
    for (std::size_t k = 0; k < directions.size(); ++k)
        if (std::fabs(angle - directions[k]) <= kDirectionTolerance) return static_cast<int>(k);
    return -1;
}

void Degrees(float radians) { support::MSGARE(1, radians * kDegrees, "Pretty", 0); }

// One set of field numbers for both wave tables. Each user looks up the fields it needs, and the
// others stay 0 and must not be written.
struct WaveFields {
    std::int32_t table = 0, dir = 0, txt = 0, ang = 0;
    std::int32_t prb = 0, sta = 0, res = 0, omg = 0;                             // FWD
    std::int32_t dis = 0, hgt = 0, per = 0, occ = 0, nst = 0, daf = 0, tim = 0;  // DWD
};

// Stores exactly length characters: a longer text is cut and a shorter one is filled with blanks,
// so "NONE" in a field of 72 is followed by 68 blanks.
void PutText(const WaveFields& w, std::int32_t record, std::int32_t field, std::string_view text, std::int32_t length) {
    std::string t(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(length))));
    t.resize(static_cast<std::size_t>(length), ' ');
    database::DSCHR1(JPUT, w.table, record, field, t, length);
}

// The direction record's key is free; otherwise its lines ("already exists").
bool KeyFree(const WaveFields& w, std::int32_t key, float angle) {
    std::int32_t ix = 0, found = JNOADR;
    database::DSKEYI(w.table, w.dir, key, ix, found);
    if (found == JNOADR) return true;
    support::MSGPUT("Wave direction");
    Degrees(angle);
    support::MSGADD(1, "already exists");
    support::MSGUSE(2);
    return false;
}

void CannotEstablish(float angle, std::int32_t status) {
    support::MSGPUT("Cannot establish wave direction");
    Degrees(angle);
    support::MSGADD(1, "status");
    support::MSGAIN(1, status);
    support::MSGUSE(2);
}

// A new direction record of the wave data table with the direction's key, no text and its
// angle, its arrays from heights to frequencies of the sizes given; JNOADR, the lines said,
// when the key is taken or the record cannot be made.
std::int32_t NewDirectionRecord(const WaveFields& w, float angle, const std::array<std::int32_t, 7>& sizes) {
    const std::int32_t key = DirectionKey(angle);
    if (!KeyFree(w, key, angle)) return JNOADR;
    // The order must match that of the sizes handed in: heights, periods, occurrences, step
    // counts, result references, DAF and OMG. A size of 0 gives the array no room.
    const std::array<std::int32_t, 7> ids{w.hgt, w.per, w.occ, w.nst, w.res, w.daf, w.omg};
    std::int32_t record = JNOADR, st = 0;
    database::DSRECV(w.table, 7, sizes, ids, record, st);
    if (st != 0 || record == JNOADR) {
        // A creation that reports status 0 but yields no address is shown as -1, so that the
        // message does not carry a success status.
        CannotEstablish(angle, st != 0 ? st : -1);
        return JNOADR;
    }
    std::int32_t k = key;
    database::DSINT1(JPUT, w.table, record, w.dir, k);
    PutText(w, record, w.txt, "NONE", 72);
    float a = angle;
    database::DSREA1(JPUT, w.table, record, w.ang, a);
    return record;
}

// One result case of a direction: its angular frequency, the value of its reserved entry, and the
// address of its RES record.
struct Frequency {
    float omega = 0.0f, four = 0.0f;
    std::int32_t address = JNOADR;
};

// One wave height of a direction, with the addresses of its result cases in the order of their
// internal numbers, one per step.
struct Height {
    float height = 0.0f, period = 0.0f;
    std::vector<std::int32_t> cases;
};

// State of a single transfer. Run is meant to be called once, since the passes append to the
// members; type() is worth asking afterwards, because the first pass may have changed the type
// given.
class Transfer {
public:
    Transfer(std::vector<Case> cases, Type type) : cases_(std::move(cases)), type_(type) {}

    std::int32_t Run();
    Type type() const { return type_; }

private:
    std::int32_t FirstPass();
    std::int32_t Stochastic(std::size_t j, std::vector<Frequency>& list);
    std::int32_t Deterministic(std::size_t j);
    std::int32_t TimeHistory(std::size_t j);
    std::int32_t Finish();

    std::vector<Case> cases_;
    Type type_;
    std::vector<float> directions_;
    // Indexed like directions_; filled for the stochastic type and left as empty lists for the
    // others.
    std::vector<std::vector<Frequency>> frequencies_;
    // Number of time instants met per identifier of the direction attribute, not per angle.
    std::map<std::int32_t, std::int32_t> instants_;
    // Grows in step with series_, one entry per direction. A direction without steps ends the run,
    // so the index here equals the direction index.
    std::vector<std::vector<std::int32_t>> steps_;
    std::vector<std::array<float, 15>> series_;
};

// Collects the directions and external loads and settles an AUTO type. The type can change in the
// middle of the loop, and Skipped then judges the remaining cases by the new type.
std::int32_t Transfer::FirstPass() {
    for (const Case& c : cases_) {
        // A case whose first attribute is code 11 describes an external load: the external number
        // selects the load and the internal number the slot. It takes no part in the search for
        // directions.
        if (c.cal == 0 && !c.codes.empty() && c.codes[0] == 11) {
            KBXLAD(c.ers, c.irs, c.ids, c.values);
            continue;
        }
        const int d = c.Find(5);
        if (d < 0 || Skipped(c, type_)) continue;
        const float angle = c.values[static_cast<std::size_t>(d)];
        // The key of a direction must be a 32-bit integer.
        if (!std::isfinite(angle) || std::fabs(angle) > kLargestAngle) {
            CannotEstablish(angle, -1);
            return kWaveDataDamaged;
        }
        int j = DirectionOf(directions_, angle);
        if (j < 0) {
            // Tested just for an angle not yet known, so a full table still accepts further cases
            // of its directions.
            if (static_cast<std::int32_t>(directions_.size()) >= kWaveDirectionLimit) {
                support::MSGPUT("Maximum number of wave directions");
                support::MSGADD(1, "exceeded ..... :");
                support::MSGAIN(1, kWaveDirectionLimit);
                support::MSGUSE(1);
                return 1;
            }
            directions_.push_back(angle);
            j = static_cast<int>(directions_.size()) - 1;
        }
        float omega = 0.0f;
        const bool frequency = c.Frequency(omega);
        // The first case that settles the matter decides. A frequency is looked for before a
        // height, so a case with both makes the type stochastic.
        if (type_ == Type::Auto) {
            if (frequency)
                type_ = Type::Stochastic;
            else if (c.Find(6) >= 0)
                type_ = Type::Deterministic;
        }
        if (c.Find(2) >= 0) {
            // A new identifier starts at 0 in the map, so its first instant counts as 1. A long
            // series overrides AUTO and DETERMINISTIC, while a stochastic type stays.
            const std::int32_t count = ++instants_[c.ids[static_cast<std::size_t>(d)]];
            if (count > kLongSeries && (type_ == Type::Auto || type_ == Type::Deterministic)) type_ = Type::TimeHistory;
        }
    }
    return 0;
}

// Collects the complex cases of direction j with their frequencies. An empty list is still status
// 0 here; Run turns it into an error.
std::int32_t Transfer::Stochastic(std::size_t j, std::vector<Frequency>& list) {
    const float angle = directions_[j];
    for (const Case& c : cases_) {
        if (c.cpx == 0) continue;
        const int d = c.Find(5);
        float omega = 0.0f;
        // DirectionOf gives the first match, so a case close to two directions is counted for one
        // of them and not twice.
        if (d < 0 || DirectionOf(directions_, c.values[static_cast<std::size_t>(d)]) != static_cast<int>(j) ||
            !c.Frequency(omega))
            continue;
        if (static_cast<std::int32_t>(list.size()) >= kWaveFrequencyLimit) {
            support::MSGPUT("Max number of frequencies exceeded for");
            support::MSGADD(1, "direction :");
            Degrees(angle);
            support::MSGPUT("Maximum number of wave frequencies is");
            support::MSGADD(1, ".......... :");
            support::MSGAIN(1, kWaveFrequencyLimit);
            support::MSGUSE(2);
            return 1;
        }
        // Without a reserved code 4 the second value repeats omega, which lets the comparison in
        // Finish find no difference for such a case.
        list.push_back({omega, c.reservedFour ? c.reserved : omega, c.address});
    }
    // Ascending order lets entry i of one direction stand beside entry i of the others, as the
    // combined tables in Finish need.
    std::stable_sort(list.begin(), list.end(),
                     [](const Frequency& a, const Frequency& b) { return a.omega < b.omega; });
    return 0;
}

// Groups the real cases of direction j by wave height, one step per case, and writes them as one
// DWD record.
std::int32_t Transfer::Deterministic(std::size_t j) {
    const float angle = directions_[j];
    std::vector<Height> heights;
    std::int32_t found = 0;
    for (const Case& c : cases_) {
        if (c.cpx != 0) continue;
        const int d = c.Find(5);
        const int h = c.Find(6);
        if (d < 0 || h < 0 || DirectionOf(directions_, c.values[static_cast<std::size_t>(d)]) != static_cast<int>(j))
            continue;
        const float height = c.values[static_cast<std::size_t>(h)];
        auto it = std::find_if(heights.begin(), heights.end(), [&](const Height& x) {
            // The tolerance is relative to the height that founded the group: 10 takes in about
            // 9.99 to 10.01, and a height of 0 takes in just 0.
            return std::fabs(height - x.height) <= kHeightTolerance * std::fabs(x.height);
        });
        if (it == heights.end()) {
            if (static_cast<std::int32_t>(heights.size()) >= kWaveHeightLimit) {
                support::MSGPUT("Max number of of waves exceeded for");
                support::MSGADD(1, "direction .. :");
                Degrees(angle);
                support::MSGPUT("Maximum number of wave heights is");
                support::MSGADD(1, ".............. :");
                support::MSGAIN(1, kWaveHeightLimit);
                support::MSGUSE(1);
                return 1;
            }
            Height nh;
            nh.height = height;
            // The period comes from the first case of the height; later cases do not change it.
            // Code 21 is used as it stands, else an angular frequency of 0.5 gives 2 pi / 0.5 =
            // 12.57. With neither, or with a frequency that is not positive, it stays 0.
            if (const int p = c.Find(21); p >= 0)
                nh.period = c.values[static_cast<std::size_t>(p)];
            else if (float omega = 0.0f; c.Frequency(omega) && omega > 0.0f)
                nh.period = 2.0f * std::numbers::pi_v<float> / omega;
            heights.push_back(nh);
            it = heights.end() - 1;
        }
        // The limit holds for each height on its own, not for the direction as a whole.
        if (static_cast<std::int32_t>(it->cases.size()) >= kHeightStepLimit) {
            support::MSGPUT("Max number of steps exceeded for wave");
            support::MSGADD(1, "heigth ... :");
            support::MSGARE(1, it->height, "Pretty", 0);
            support::MSGPUT("                              and");
            support::MSGADD(1, "direction .... :");
            Degrees(angle);
            support::MSGPUT("Maximum number of steps is");
            support::MSGADD(1, "..................... :");
            support::MSGAIN(1, kHeightStepLimit);
            support::MSGUSE(2);
            return 1;
        }
        it->cases.push_back(c.address);
        ++found;
    }
    std::stable_sort(heights.begin(), heights.end(),
                     [](const Height& a, const Height& b) { return a.height < b.height; });
    std::vector<float> hgt, per, occ;
    std::vector<std::int32_t> nst, res;
    // The step lists are laid end to end and nst says how to split them: heights with 3 and 4
    // steps give nst 3, 4 and seven references, of which the second height owns entries 3 to 6.
    // Each height gets an occurrence of 1.
    for (const Height& h : heights) {
        hgt.push_back(h.height);
        per.push_back(h.period);
        occ.push_back(1.0f);
        nst.push_back(static_cast<std::int32_t>(h.cases.size()));
        res.insert(res.end(), h.cases.begin(), h.cases.end());
    }
    if (static_cast<std::int32_t>(res.size()) != found) {
        support::MSGPUT("Number of result cases");
        support::MSGAIN(1, found);
        support::MSGADD(1, "for wave direction :");
        Degrees(angle);
        support::MSGADD(1, "diagrees with the number of steps");
        support::MSGAIN(1, static_cast<std::int32_t>(res.size()));
        support::MSGADD(1, "for");
        support::MSGADD(1, TypeText(type_));
        support::MSGADD(1, "fatigue type.");
        support::MSGUSE(2);
        return kWaveDataDamaged;
    }
    WaveFields w;
    if (database::LookUpFields({{"DWD.DIR", &w.dir},
                                {"DWD.TXT", &w.txt},
                                {"DWD.ANG", &w.ang},
                                {"DWD.DIS", &w.dis},
                                {"DWD.HGT", &w.hgt},
                                {"DWD.PER", &w.per},
                                {"DWD.OCC", &w.occ},
                                {"DWD.NST", &w.nst},
                                {"DWD.RES", &w.res},
                                {"DWD.DAF", &w.daf},
                                {"DWD.OMG", &w.omg}},
                               w.table) != 0) {
        CannotEstablish(angle, -1);
        return kWaveDataDamaged;
    }
    const std::int32_t nh = static_cast<std::int32_t>(hgt.size()), nr = static_cast<std::int32_t>(res.size());
    // Heights, periods, occurrences and step counts have one entry per height, while the
    // references have one per step of all heights together.
    const std::int32_t record = NewDirectionRecord(w, angle, {nh, nh, nh, nh, nr, nh, 0});
    if (record == JNOADR) return kWaveDataDamaged;
    PutText(w, record, w.dis, "PIECEWISE", 72);
    std::int32_t n = nh;
    database::DSRAR3(JPUT, w.table, record, w.hgt, hgt, nh, n, w.per, per, nh, n, w.occ, occ, nh, n);
    std::int32_t m = nr;
    database::DSIAR2(JPUT, w.table, record, w.nst, nst, nh, n, w.res, res, nr, m);
    return 0;
}

// Collects the real cases of direction j that carry a time instant and writes them as one DWD
// record with a summary of the series. The cases are taken in the order of their internal numbers
// and not sorted by time.
std::int32_t Transfer::TimeHistory(std::size_t j) {
    const float angle = directions_[j];
    std::vector<std::int32_t> steps;
    // Entries: 0 first time, 1 last time, 2 time step, 3 number of steps, 4 identifier of the
    // direction attribute, 5 direction number from 1; the rest stay 0. Times 0, 0.5, 1 and 1.5
    // give 0, 1.5, 0.5 and 4.
    std::array<float, 15> entry{};
    for (const Case& c : cases_) {
        if (c.cpx != 0) continue;
        const int d = c.Find(5);
        const int t = c.Find(2);
        if (d < 0 || t < 0 || DirectionOf(directions_, c.values[static_cast<std::size_t>(d)]) != static_cast<int>(j))
            continue;
        const float time = c.values[static_cast<std::size_t>(t)];
        if (steps.empty()) {
            entry[0] = time;
            entry[4] = static_cast<float>(c.ids[static_cast<std::size_t>(d)]);
        } else if (steps.size() == 1) {
            // The time step is the distance between the first two instants; a series of one step
            // leaves it 0.
            entry[2] = time - entry[0];
        }
        entry[1] = time;
        steps.push_back(c.address);
    }
    // Status 3 stays inside the transfer: Run reports the direction without results and returns 1.
    if (steps.empty()) return 3;
    entry[3] = static_cast<float>(steps.size());
    entry[5] = static_cast<float>(j + 1);

    WaveFields w;
    if (database::LookUpFields({{"DWD.DIR", &w.dir},
                                {"DWD.TXT", &w.txt},
                                {"DWD.ANG", &w.ang},
                                {"DWD.HGT", &w.hgt},
                                {"DWD.PER", &w.per},
                                {"DWD.OCC", &w.occ},
                                {"DWD.NST", &w.nst},
                                {"DWD.RES", &w.res},
                                {"DWD.DAF", &w.daf},
                                {"DWD.OMG", &w.omg},
                                {"DWD.TIM", &w.tim}},
                               w.table) != 0) {
        CannotEstablish(angle, -1);
        return kWaveDataDamaged;
    }
    // The result cases of the steps are kept with the direction, so that a later session finds
    // them.
    const std::int32_t count = static_cast<std::int32_t>(steps.size());
    // Of the arrays sized here, just the result references get room; the 15 values of the series
    // go into TIM, which is not one of them.
    const std::int32_t record = NewDirectionRecord(w, angle, {0, 0, 0, 0, count, 0, 0});
    if (record == JNOADR) return kWaveDataDamaged;
    std::int32_t n = 15;
    database::DSRAR1(JPUT, w.table, record, w.tim, entry, 15, n);
    std::int32_t m = count;
    database::DSIAR1(JPUT, w.table, record, w.res, steps, count, m);
    // Moved last, because the write above still needs the list and a failed direction must not add
    // a row.
    steps_.push_back(std::move(steps));
    series_.push_back(entry);
    return 0;
}

// Puts the directions and the tables of the final type into the application state. It runs after
// the records of all directions have been written.
std::int32_t Transfer::Finish() {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    const std::size_t nd = directions_.size();
    app.waveDirections = static_cast<std::int32_t>(nd);
    app.directionAngles = directions_;
    if (type_ == Type::TimeHistory) {
        std::size_t longest = 0;
        for (const auto& s : steps_) longest = std::max(longest, s.size());
        app.timeSteps = static_cast<std::int32_t>(longest);
        // Rows have the length of the longest series and shorter ones are filled with JNOADR:
        // series of 40 and 50 steps give 100 entries, the second row starting at 50 and entries 40
        // to 49 empty.
        app.directionSteps.assign(longest * nd, JNOADR);
        for (std::size_t j = 0; j < steps_.size(); ++j)
            std::copy(steps_[j].begin(), steps_[j].end(),
                      app.directionSteps.begin() + static_cast<std::ptrdiff_t>(j * longest));
        app.timeSeriesTable = series_;
        app.timeSeriesCount = static_cast<std::int32_t>(series_.size());
        app.waveFrequencies = 0;
        return 0;
    }
    // A deterministic transfer adds nothing beyond the directions here; its heights and steps are
    // in the DWD records.
    if (type_ != Type::Stochastic) return 0;
    const std::size_t nf = frequencies_.empty() ? 0 : frequencies_[0].size();
    SayCount("Number of wave frequencies found .... :", static_cast<std::int32_t>(nf), 0);
    support::MSGPUT("Maximum number of wave frequencies .. :");
    support::MSGAIN(1, kWaveFrequencyLimit);
    support::MSGUSE(0);
    // Every direction holds the frequencies of the reference direction; a direction with
    // another count cannot take part in the frequency tables.
    for (std::size_t j = 1; j < nd; ++j)
        if (frequencies_[j].size() != nf) {
            support::MSGPUT("Number of result cases");
            support::MSGAIN(1, static_cast<std::int32_t>(frequencies_[j].size()));
            support::MSGADD(1, "for wave direction :");
            Degrees(directions_[j]);
            support::MSGADD(1, "diagrees with the number of steps");
            support::MSGAIN(1, static_cast<std::int32_t>(nf));
            support::MSGADD(1, "for STOCHASTIC fatigue type.");
            support::MSGUSE(2);
            return 1;
        }
    // Counted from 1: the first direction supplies the common frequency list below.
    app.frequencyReferenceDirection = 1;
    app.waveFrequencies = static_cast<std::int32_t>(nf);
    app.frequencies.resize(nf);
    for (std::size_t i = 0; i < nf; ++i) app.frequencies[i] = frequencies_[0][i].omega;
    app.resultCases.assign(nf * nd, 0);
    app.codeFourValues.assign(nf * nd, 0.0f);
    app.codeFourDiffers = false;
    for (std::size_t j = 0; j < nd; ++j)
        for (std::size_t i = 0; i < nf; ++i) {
            const Frequency& fr = frequencies_[j][i];
            // Row j, column i, the layout that KBDIRM also uses when it reads the FWD table: with
            // 12 frequencies, direction 1 (from 0) and frequency 3 land in entry 15.
            app.resultCases[j * nf + i] = fr.address;
            app.codeFourValues[j * nf + i] = fr.four;
            // An exact comparison is enough, since a case without the reserved value carries a
            // copy of its omega.
            if (fr.four != fr.omega) app.codeFourDiffers = true;
        }
    return 0;
}

// Writes the FWD record of one stochastic direction. The list must already be sorted, as
// references and frequencies are stored in its order.
std::int32_t WriteFwd(float angle, const std::vector<Frequency>& list) {
    WaveFields w;
    if (database::LookUpFields({{"FWD.DIR", &w.dir},
                                {"FWD.TXT", &w.txt},
                                {"FWD.ANG", &w.ang},
                                {"FWD.PRB", &w.prb},
                                {"FWD.STA", &w.sta},
                                {"FWD.RES", &w.res},
                                {"FWD.OMG", &w.omg}},
                               w.table) != 0) {
        CannotEstablish(angle, -1);
        return kWaveDataDamaged;
    }
    const std::int32_t key = DirectionKey(angle);
    if (!KeyFree(w, key, angle)) return kWaveDataDamaged;
    const std::int32_t n = static_cast<std::int32_t>(list.size());
    // OMG is twice as long as RES because it takes two values per frequency; KBDIRM halves its
    // length to get the number of frequencies back.
    const std::array<std::int32_t, 2> sizes{n, 2 * n};
    const std::array<std::int32_t, 2> ids{w.res, w.omg};
    std::int32_t record = JNOADR, st = 0;
    database::DSRECV(w.table, 2, sizes, ids, record, st);
    if (st != 0 || record == JNOADR) {
        CannotEstablish(angle, st != 0 ? st : -1);
        return kWaveDataDamaged;
    }
    std::vector<std::int32_t> res(static_cast<std::size_t>(n));
    std::vector<float> omg(2 * static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < list.size(); ++i) {
        res[i] = list[i].address;
        omg[i] = list[i].omega;
        // The second half takes the reserved values: with 12 frequencies, entry 3 has its partner
        // in entry 15.
        omg[list.size() + i] = list[i].four;
    }
    std::int32_t k = key;
    database::DSINT1(JPUT, w.table, record, w.dir, k);
    PutText(w, record, w.txt, "NONE", 72);
    float a = angle, p = 0.0f;
    database::DSREA2(JPUT, w.table, record, w.ang, a, w.prb, p);
    PutText(w, record, w.sta, "$NONE", 8);
    std::int32_t stored = n;
    database::DSIAR1(JPUT, w.table, record, w.res, res, n, stored);
    stored = 2 * n;
    database::DSRAR1(JPUT, w.table, record, w.omg, omg, 2 * n, stored);
    return 0;
}

std::int32_t Transfer::Run() {
    if (const std::int32_t s = FirstPass(); s != 0) return s;
    // The purge has to wait for the whole first pass, since the slots of one load come from
    // separate cases. It comes before the test for directions, so results with external loads but
    // no wave direction still keep their complete loads.
    KBXLPG();
    if (directions_.empty()) return 1;
    SayCount("Number of wave directions found ..... :", static_cast<std::int32_t>(directions_.size()), 0);
    support::MSGPUT("Maximum number of wave directions ... :");
    support::MSGAIN(1, kWaveDirectionLimit);
    if (type_ == Type::TimeHistory) {
        std::int32_t longest = 0;
        for (const auto& [id, n] : instants_) longest = std::max(longest, n);
        support::MSGPUT("Number of time series found ......... : $$$$$");
        support::MSGIIN(static_cast<std::int32_t>(instants_.size()));
        support::MSGPUT("Time steps of longest time series ....: $$$$$");
        support::MSGIIN(longest);
    }
    support::MSGUSE(0);
    // Stops an AUTO type that no case could settle, as well as a setting text that is not known.
    if (type_ != Type::Stochastic && type_ != Type::Deterministic && type_ != Type::TimeHistory) {
        support::MSGPUT("No wave frequencies/wave heights/");
        support::MSGADD(1, "time instants associated with results");
        support::MSGUSE(1);
        return 1;
    }
    frequencies_.assign(directions_.size(), {});
    for (std::size_t j = 0; j < directions_.size(); ++j) {
        std::int32_t s = 0;
        if (type_ == Type::Stochastic) {
            s = Stochastic(j, frequencies_[j]);
            // A direction found in the first pass may have no case with a frequency; it is treated
            // like a time history without steps.
            if (s == 0 && frequencies_[j].empty()) s = 3;
            if (s == 0) s = WriteFwd(directions_[j], frequencies_[j]);
        } else if (type_ == Type::Deterministic) {
            s = Deterministic(j);
        } else {
            s = TimeHistory(j);
        }
        if (s == 3) {
            Say(" ", 0);
            support::MSGPUT("Error reading Results Interface File:");
            support::MSGPUT("No results found for wave direction");
            support::MSGAIN(1, static_cast<std::int32_t>(j + 1));
            support::MSGUSE(2);
            return 1;
        }
        // The first failing direction ends the run, so Finish sees complete data for each
        // direction.
        if (s != 0) return s;
    }
    return Finish();
}

}  // namespace

// Both wave tables use this key. Two angles that give the same key cannot both be stored in one
// table, because KeyFree refuses the second.
std::int32_t DirectionKey(float radians) { return environment::WaveDirectionKeyFromRadians(radians); }

// Enters one slot of an external load, creating the load on its first slot. Slots outside 1 to 6
// are ignored, and a repeated slot replaces the earlier entry. Just the first value and identifier
// are kept, with 0 for an empty span.
void KBXLAD(std::int32_t load, std::int32_t slot, std::span<const std::int32_t> identifiers,
            std::span<const float> values) {
    if (slot < 1 || slot > 6) return;
    std::vector<fatigue::ExternalLoadNode>& list = fatigue::ExternalLoads();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const fatigue::ExternalLoadNode& n) { return n.load == load; });
    if (it == list.end()) {
        fatigue::ExternalLoadNode node;
        node.load = load;
        list.push_back(node);
        // Appending may move the vector's storage, so the iterator is taken anew.
        it = list.end() - 1;
    }
    const std::size_t s = static_cast<std::size_t>(slot) - 1;
    // The slot number itself marks the place as filled: slot 2 goes to index 1 with the value 2,
    // and KBXLPG reads 0 as missing.
    it->slots[s] = slot;
    it->values[s] = values.empty() ? 0.0f : values[0];
    it->identifiers[s] = identifiers.empty() ? 0.0f : static_cast<float>(identifiers[0]);
}

// Removes the loads that lack one of the slots 1 to 3; slots 4 to 6 may be missing. The answer
// tells whether a load is left.
bool KBXLPG() {
    std::vector<fatigue::ExternalLoadNode>& list = fatigue::ExternalLoads();
    std::erase_if(
        list, [](const fatigue::ExternalLoadNode& n) { return n.slots[0] == 0 || n.slots[1] == 0 || n.slots[2] == 0; });
    return !list.empty();
}

// The swap with an empty vector gives the storage back as well, which clear() would not do.
void KBXLFR() { std::vector<fatigue::ExternalLoadNode>().swap(fatigue::ExternalLoads()); }

// Rebuilds the external loads from the RES records with the same test as the first pass. A list
// that already has loads is left alone, and missing records just leave it empty without a message.
void RestoreExternalLoads() {
    if (!fatigue::ExternalLoadList().empty()) return;
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    std::vector<Case> cases;
    try {
        if (ReadCases(cases))
            for (const Case& c : cases)
                if (c.cal == 0 && !c.codes.empty() && c.codes[0] == 11) KBXLAD(c.ers, c.irs, c.ids, c.values);
        KBXLPG();
    } catch (const std::bad_alloc&) {
        // Out of memory leaves an empty list rather than a partial one, so a later call can try
        // again.
        KBXLFR();
    }
    if (saved > 0) database::SETDIR(saved, st);
}

// Runs the whole transfer and stores the resulting type. A setting of NONE skips the results and
// ends with status 0, though the external loads are still cleared.
void KBDIRL(std::int32_t& status) {
    std::array<char, 16> text{};
    database::DAGETC("FATIGUE CHECK", text);
    Type type = TypeOf(support::TrimBlank(std::string_view(text.data(), text.size())));
    // The time-history counts of the load-case transfer; the directions' own series are
    // counted again from the results below.
    std::int32_t steps = 0, series = 0;
    database::DAGEIC(environment::kTimeHistoryStepsKey, steps);
    database::DAGEIC("TIME HISTORY LOAD CASES", series);
    (void)steps;
    (void)series;
    status = 0;
    // Each transfer collects the external loads anew; the list outlives the transfer.
    KBXLFR();
    if (type != Type::None) {
        std::int32_t saved = 0, st = 0;
        database::GETDIR(saved);
        database::SETDIR(1, st);
        try {
            std::vector<Case> cases;
            // A RES table that cannot be looked up is treated like one without records.
            if (!ReadCases(cases) || cases.empty()) {
                Say("No results exists in database", 1);
                status = 1;
            } else {
                Transfer transfer(std::move(cases), type);
                status = transfer.Run();
                // Read back because AUTO is replaced by the type found and a long series may have
                // become a time history.
                type = transfer.type();
            }
        } catch (const std::bad_alloc&) {
            support::MSGPUT("/KBDIRL/ ERROR IN MEMORY ALLOCATION");
            support::MSGPUT(" ");
            support::MSGUSE(2);
            support::MSGPUT("No wave frequencies/wave heights/");
            support::MSGADD(1, "time instants associated with results");
            support::MSGUSE(1);
            status = -6;
        }
        if (saved > 0) database::SETDIR(saved, st);
    }
    // Damaged wave data leaves before the setting is written, so FATIGUE CHECK keeps its former
    // text; the external loads collected so far are dropped.
    if (status == kWaveDataDamaged) {
        KBXLFR();
        return;
    }
    // The other failures, out of memory included, store NONE, so the next transfer that reads this
    // setting skips the results until it is set again.
    if (status != 0) {
        type = Type::None;
        Say("You may NOT perform a fatigue analysis", 1);
    }
    // A type that is none of the known ones cannot have passed the checks above.
    const char* stored = TypeText(type);
    database::DACHTC("FATIGUE CHECK", stored);
    support::MSGPUT("Fatigue check type is set to ........ :");
    support::MSGADD(1, stored);
    support::MSGUSE(0);
}

}  // namespace kalbro::application
