// Named sets of the results interface file into the set module.
//
// The set-member records (GSETMEMB) are walked in key order: set number slowest, then the
// record's index within the set, then the set type. Word 2 is the set number, word 3 the index,
// word 4 the type (1 nodes, 2 elements), words 6 on the members, whose count is word 1 minus 5.
// A member is a key of the element or node records; the model stores elements and joints by
// their external number, so a member counts when a MEM or JNT record of that name exists.
//
// Damaged set data end the transfer with status 1 and a message, never the program: the
// caller then releases the superelement directory, with the sets made here.
#include "application/shell/transfer/named_set_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "interface_file/record_read.h"
#include "interface_file/status_codes.h"
#include "interface_file/text_groups.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

using database::JNOADR;
using database::JPUT;

constexpr int kReadWords = 1100;
// A set-member record longer than this is taken as damaged rather than read.
constexpr std::int64_t kLongestSetRecord = 1 << 24;

// A word of the file used as an integer: finite, within 32 bits, rounded to the nearest.
bool WordInteger(float word, std::int32_t& value) {
    if (!std::isfinite(word)) return false;
    const double r = std::round(static_cast<double>(word));
    if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return false;
    value = static_cast<std::int32_t>(r);
    return true;
}

std::string Right(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

// A number used as a name: right-justified in 8 characters.
std::string NumberName(std::int32_t number) { return Right(std::to_string(number), 8); }

// What differs between element sets and node sets.
struct SetKind {
    const char* group;       // the member's record
    const char* nameField;   // the model table's name key
    const char* setError;    // "Error in Element Set"
    const char* memberWord;  // ". Element"
    const char* noCard;      // "has no GELMNT1 card."
    const char* checkText;   // "Check Set data and GELMNT1 cards."
    const char* readError;   // "when reading GELMNT1 card for element"
};

constexpr SetKind kElementSets{"GELMNT1 ",
                               "MEM.NAM",
                               "Error in Element Set",
                               ". Element",
                               "has no GELMNT1 card.",
                               "Check Set data and GELMNT1 cards.",
                               "when reading GELMNT1 card for element"};
constexpr SetKind kNodeSets{"GNODE   ",
                            "JNT.NAM",
                            "Error in Node Set:",
                            ". Node",
                            "has no GNODE card.",
                            "Check Set data and GNODE cards.",
                            "when reading GNODE card for node"};

// The members of one part (elements or nodes) of the set being read.
struct SetPart {
    bool present = false;
    std::int32_t total = 0;
    std::int32_t found = 0;
};

struct CurrentSet {
    bool named = false;
    std::int32_t number = 0;
    std::string name;  // right-justified in 8 characters
    SetPart elements, nodes;
};

// "Set <name> has <total> elements. ..." and the same for the joints.
void Summary(const CurrentSet& set) {
    if (!set.named || (!set.elements.present && !set.nodes.present)) return;
    if (set.elements.present) {
        const SetPart& p = set.elements;
        std::string line = "Set " + set.name + " has " + Right(std::to_string(p.total), 6) + " elements.";
        if (p.found == 0)
            line += " No  elements are transferred";
        else if (p.found == p.total)
            line += " All elements are transferred";
        else
            line.append(" ").append(std::to_string(p.found)).append(" elements are transferred");
        support::MSGPUT(line);
    }
    if (set.nodes.present) {
        const SetPart& p = set.nodes;
        std::string line = "Set " + set.name + " has " + Right(std::to_string(p.total), 6);
        if (p.found == 0)
            line += " joints.   No  joints   are transferred";
        else if (p.found == p.total)
            line += " joints.   All joints   are transferred";
        else
            line += " joints.   " + std::to_string(p.found) + " joints   are transferred";
        support::MSGPUT(line);
    }
    support::MSGUSE(0);
}

void ReadError(int status) {
    support::MSGPUT("KBCSET Error from VQFTOOL: Status = $$$$$$$$");
    support::MSGIIN(status);
    support::MSGUSE(1);
}

// Set data that cannot be right: the set, what is wrong, and the check to make.
void DamagedRecord(std::int32_t number, std::string_view what, std::string_view check) {
    support::MSGPUT("Error in a GSETMEMB card of set " + std::to_string(number) + ":");
    support::MSGPUT(what);
    support::MSGPUT(check);
    support::MSGUSE(2);
}

// The set's name from its text record: true with the name right-justified in 8 characters,
// false when the set has none. A read error other than "none" sets status -1.
bool SetName(std::int32_t number, std::string& name, std::int32_t& status) {
    std::array<char, 64> cname{};
    cname.fill(' ');
    std::array<char, 72> lines{};
    lines.fill(' ');
    const std::array<int, 1> key{number};
    int nname = 0, nlines = 0, ts = 0;
    interface_file::GTXT73("TDSETNAM", key, 1, cname, nname, 1, 72, lines, nlines, ts);
    if (ts != 0 && ts != interface_file::kGroupLongerThanBuffer) {
        if (interface_file::IsRecordOrGroupMissing(ts)) return false;
        ReadError(ts);
        status = -1;
        return false;
    }
    if (nname <= 0) return false;
    const std::string given(support::TrimBlank(std::string_view(cname.data(), cname.size())));
    if (given.empty()) return false;
    name = Right(given.substr(0, std::min<std::size_t>(given.size(), 8)), 8);
    return true;
}

}  // namespace

void KBCSET(std::int32_t& status) {
    support::MSGPUT("Transferring Named Sets.............. : Please wait");
    support::MSGUSE(0);
    status = 0;

    std::int32_t memberSets = 0, jointSets = 0;
    int nrec = 0, nref = 0, gs = 0;
    std::array<int, 4> highest{};
    interface_file::GNRC73("GSETMEMB", nrec, highest, nref, gs);
    if (gs != 0 && !interface_file::IsGroupMissing(gs)) {
        ReadError(gs);
        status = -1;
        return;
    }

    if (gs == 0 && nrec > 0) {
        // The model tables the members are looked up in, and the set name field.
        struct Table {
            std::int32_t table = 0, name = 0;
        };
        auto lookUp = [](const char* field) {
            Table t;
            if (!database::LookUpField(field, t.table, t.name)) t = Table{};
            return t;
        };
        const Table members = lookUp(kElementSets.nameField);
        const Table joints = lookUp(kNodeSets.nameField);
        const Table setNames = lookUp("SET.NAM");
        if (members.table == 0 || joints.table == 0 || setNames.table == 0) {
            ReadError(-1);
            status = -1;
            return;
        }
        std::int32_t directory = 0;
        database::GETDIR(directory);

        std::vector<float> buf, rec;
        try {
            buf.assign(kReadWords, 0.0f);
            rec.assign(kReadWords, 0.0f);
        } catch (const std::bad_alloc&) {
            ReadError(-1);
            status = -1;
            return;
        }

        int rs = 0;
        interface_file::RWDG73("GSETMEMB", 0, rs);
        if (rs != 0 && rs != interface_file::kEndOfGroupType) {
            ReadError(rs);
            status = -1;
            return;
        }
        CurrentSet current;
        while (rs == 0) {
            std::string group = "GSETMEMB";
            int nw = 0;
            interface_file::GREC73(group, nw, buf, static_cast<int>(buf.size()), rs);
            if (rs == interface_file::kEndOfGroupType) break;
            std::array<std::int32_t, 4> head{};  // words 1 to 4
            bool wordsOk = nw >= 1;
            for (int w = 0; w < 4 && wordsOk; ++w)
                wordsOk = w < nw && WordInteger(buf[static_cast<std::size_t>(w)], head[static_cast<std::size_t>(w)]);
            if (rs == interface_file::kGroupLongerThanBuffer && wordsOk && head[0] > nw &&
                head[0] <= kLongestSetRecord) {
                // A long record: read it again whole by its keys.
                try {
                    buf.assign(static_cast<std::size_t>(head[0]), 0.0f);
                } catch (const std::bad_alloc&) {
                    ReadError(-1);
                    status = -1;
                    return;
                }
                const std::array<int, 3> keys{head[1], head[2], head[3]};
                interface_file::GRES73("GSETMEMB", nw, keys, 3, buf, static_cast<int>(buf.size()), rs);
            }
            if (rs != 0) {
                ReadError(rs);
                status = -1;
                return;
            }
            if (!wordsOk) {
                std::int32_t number = 0;
                if (nw < 2 || !WordInteger(buf[1], number)) number = 0;
                DamagedRecord(number, "The card is too short or its keys are no integers.",
                              "Check Set data and GSETMEMB cards.");
                status = 1;
                return;
            }
            const std::int32_t number = head[1], type = head[3];
            const std::int64_t count = static_cast<std::int64_t>(head[0]) - 5;
            if (count < 0 || 5 + count > nw) {
                DamagedRecord(number, "Its member count does not fit the card.", "Check Set data and GSETMEMB cards.");
                status = 1;
                return;
            }

            if (!current.named || number != current.number) {
                Summary(current);
                current = CurrentSet{};
                std::string name;
                if (!SetName(number, name, status)) {
                    if (status != 0) return;
                    // The next record of this set asks for the name again.
                    support::MSGPUT("Missing name for set number");
                    support::MSGAIN(1, number);
                    support::MSGADD(1, ", set will not be stored.");
                    support::MSGPUT(" ");
                    support::MSGUSE(1);
                    continue;
                }
                current.named = true;
                current.number = number;
                current.name = name;
            }
            if (type != 1 && type != 2) continue;
            const SetKind& kind = type == 2 ? kElementSets : kNodeSets;
            const Table& table = type == 2 ? members : joints;
            SetPart& part = type == 2 ? current.elements : current.nodes;
            part.present = true;

            std::int32_t set = -1;
            for (std::int64_t m = 0; m < count; ++m) {
                std::int32_t member = 0;
                if (!WordInteger(buf[static_cast<std::size_t>(5 + m)], member)) {
                    DamagedRecord(number, "A member number is no integer.", "Check Set data and GSETMEMB cards.");
                    status = 1;
                    return;
                }
                const std::array<int, 1> key{member};
                int mw = 0, ms = 0;
                interface_file::GRES73(kind.group, mw, key, 1, rec, kReadWords, ms);
                std::int32_t external = 0;
                if (ms == 0 && (mw < 2 || !WordInteger(rec[1], external))) ms = -1;
                if (ms == interface_file::kReferenceOutsideTable) {
                    support::MSGPUT(kind.setError);
                    support::MSGADD(1, support::TrimBlank(current.name));
                    support::MSGADD(1, kind.memberWord);
                    support::MSGAIN(1, member);
                    support::MSGADD(1, kind.noCard);
                    support::MSGPUT(kind.checkText);
                    support::MSGUSE(2);
                    status = 1;
                    return;
                }
                if (ms != 0) {
                    support::MSGPUT("Error");
                    support::MSGAIN(1, ms);
                    support::MSGADD(1, kind.readError);
                    support::MSGAIN(1, member);
                    support::MSGADD(1, "in Set");
                    support::MSGADD(1, support::TrimBlank(current.name));
                    support::MSGADD(1, ".");
                    support::MSGPUT(kind.checkText);
                    support::MSGUSE(2);
                    status = 1;
                    return;
                }
                ++part.total;
                std::int32_t position = 0, record = JNOADR;
                database::DSKEYC(table.table, table.name, NumberName(external), position, record);
                if (record == JNOADR) continue;
                ++part.found;
                if (set == -1) {
                    // The first member of the record that the model holds: the set of this
                    // name and kind, created when there is none yet.
                    bool found = false;
                    database::DMFNAM(current.name, table.table, set, found);
                    if (!found) {
                        set = -1;
                        database::DMNEWS(set);
                        if (set == -1) {
                            support::MSGPUT("KBCSET: the set");
                            support::MSGADD(1, support::TrimBlank(current.name));
                            support::MSGADD(1, "cannot be created in the model file.");
                            support::MSGUSE(2);
                            status = -1;
                            return;
                        }
                        database::DMADDT(set, directory, 0, table.table);
                        std::string name = current.name;
                        std::int32_t length = 8;
                        database::DSCHR1(JPUT, setNames.table, set, setNames.name, name, length);
                        ++(type == 2 ? memberSets : jointSets);
                    }
                }
                database::DMADDO(set, directory, 0, table.table, record);
            }
        }
        Summary(current);
    }

    if (memberSets > 0 || jointSets > 0) {
        support::MSGPUT("Number of Member Sets Transferred.... :");
        support::MSGAIN(1, memberSets);
        support::MSGPUT("Number of Joint Sets Transferred..... :");
        support::MSGAIN(1, jointSets);
        support::MSGPUT(" ");
    } else {
        support::MSGPUT("No Sets Transferred");
        support::MSGPUT(" ");
    }
    support::MSGUSE(0);
    status = 0;
}

}  // namespace kalbro::application
