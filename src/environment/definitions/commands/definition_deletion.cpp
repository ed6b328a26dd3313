/*
 * Four delete workers share one dispatcher: each builds a Kind describing its item, its name field
 * and its messages, and Delete matches the action text against it to open the dialog, fill the
 * name list or carry out the deletion. The names travel through the exchange buffer under the key
 * "Name", packed end to end in fields of a fixed width. For spreading functions and wave
 * statistics, an accept also sets a flag in Deletion(), which a later empty list fill reads to
 * decide whether to complain.
 */
#include "environment/definitions/commands/definition_deletion.h"

#include <string>
#include <string_view>

#include "database/database_records.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/workers.h"
#include "support/text_handling.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// Sizes the name buffers of both the list fill and the accept: 8000 characters for names of 8,
// 16000 for names of 16.
constexpr std::int32_t kMostNames = 1000;
constexpr std::string_view kKey = "Name";

// What one worker deletes.
struct Kind {
    std::string_view worker;    // "EFDLSP"
    std::string_view item;      // "Spr"
    std::string_view field;     // "FUN.NAM"
    std::string_view prefix;    // type prefix of the list fill, blank for every record
    std::int32_t nameLength;    // 8 or 16
    std::string_view hook;      // name of the routine called before a deletion, or empty
    // Null also means that an empty list is put into the dialog as it is, without a message.
    bool* deletedLast;          // the flag of the worker, or null
    std::string_view noneLine;  // message of an empty list fill
    std::string_view noneMore;
};

// The comparison is exact, so trailing blanks must be gone beforehand: item "Spr" with kind "+Acc"
// matches only "Del+Spr+Acc".
bool Is(std::string_view action, std::string_view item, std::string_view kind) {
    return action == std::string("Del+").append(item).append(kind);
}

// A success leaves the caller's status alone, so an earlier 1 is not overwritten.
void Undefine(int& status) {
    int st = 0;
    ui::AIUNDF(kKey, st);
    if (st != 0) status = 1;
}

void PutNames(const std::string& names, std::int32_t length, std::int32_t count, int& status) {
    int stored = 0, st = 0;
    ui::XSPTVC(kKey, names, length, count, stored, st);
    if (st != 0) status = 1;
}

void ListFill(const Kind& k, int& status) {
    std::string names(static_cast<std::size_t>(kMostNames * k.nameLength), ' ');
    std::int32_t count = 0;
    EFFLNA(k.field, k.prefix, kMostNames, count, names, k.nameLength);
    if (k.deletedLast == nullptr || count > 0) {
        PutNames(names, k.nameLength, count, status);
        return;
    }
    Undefine(status);
    if (status != 0) return;
    // The flag is used up here, so the silence lasts for one empty fill: the next one without an
    // accept in between issues the message and returns 1.
    if (*k.deletedLast) {
        *k.deletedLast = false;
        return;
    }
    support::MSGPUT(k.noneLine);
    support::MSGADD(1, k.noneMore);
    support::MSGUSE(1);
    status = 1;
}

void Accept(const Kind& k, int& status) {
    std::string names(static_cast<std::size_t>(kMostNames * k.nameLength), ' ');
    int count = 0, st = 0;
    ui::XSGTVC(kKey, names, k.nameLength, kMostNames, count, st);
    if (st != 0) {
        status = 1;
        return;
    }
    std::int32_t table = 0, field = 0, kind = 0, found = 0;
    database::DSIDNM(k.field, table, field, kind, found);
    for (int i = 0; found == 0 && i < count; ++i) {
        // Names lie at multiples of the width: with 16 characters the third name starts at offset
        // 32. The padding stays on, since the key lookup and the hook get the full field.
        std::string name = names.substr(static_cast<std::size_t>(i * k.nameLength), std::size_t(k.nameLength));
        std::int32_t position = 0, record = database::JNOADR;
        database::DSKEYC(table, field, name, position, record);
        // A chosen name without a record is passed over, and the remaining names are still
        // handled.
        if (record == database::JNOADR) continue;
        // The hook is called by name while the record still exists; after DEDYRD it could no
        // longer look at it.
        if (!k.hook.empty()) ui::DPCALT(k.hook, name);
        database::DEDYRD(table, record);
        if (k.worker == "EFDLSN") {
            support::MSGPUT("SN-curve");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, "deleted");
            support::MSGUSE(0);
        }
    }
    if (k.deletedLast != nullptr) *k.deletedLast = true;
    status = 0;
}

// An action that the caller switches off with hasDefault or hasFill falls through to the refusal
// at the end.
void Delete(const Kind& k, bool hasDefault, bool hasFill, std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (hasDefault && Is(text, k.item, "+Upd")) {
        Undefine(status);
    } else if (hasFill && Is(text, k.item, "+Nam+Fil")) {
        ListFill(k, status);
    } else if (Is(text, k.item, "+Acc")) {
        Accept(k, status);
    } else {
        support::KBCBMS(3, text, k.worker);
        status = 1;
    }
}

}  // namespace

DeletionState& Deletion() {
    // One state lives as long as the process, so a flag set by one callback is seen by the next,
    // and the pointers that the workers put into Kind stay valid.
    static DeletionState state;
    return state;
}

// The earthquake deletes open with the dialog's "+Upd" as every other delete dialog does: the
// name list starts with no choice.
void EFDLQD(std::span<char> action, int& status) {
    // The prefix takes in every type that begins with it, such as "EQU-DMP-CON" and "EQU-DMP-FRQ".
    const Kind k{"EFDLQD", "EqD", "FUN.NAM", "EQU-DMP", 8, "", nullptr, "", ""};
    Delete(k, true, true, action, status);
}

void EFDLQS(std::span<char> action, int& status) {
    const Kind k{"EFDLQS", "EqS", "FUN.NAM", "EQU-SPC", 8, "", nullptr, "", ""};
    Delete(k, true, true, action, status);
}

void EFDLSP(std::span<char> action, int& status) {
    const Kind k{"EFDLSP",
                 "Spr",
                 "FUN.NAM",
                 "WAV-SPR",
                 8,
                 "",
                 &Deletion().spreadingDeletedLast,
                 "No wave spreading function",
                 "exist, thus none can be deleted."};
    Delete(k, true, true, action, status);
}

void EFDLWS(std::span<char> action, int& status) {
    const Kind k{"EFDLWS",
                 "WaS",
                 "WST.NAM",
                 " ",
                 8,
                 "WSSDEN",
                 &Deletion().statisticsDeletedLast,
                 "No wave statistics exist,",
                 "thus none can be deleted."};
    Delete(k, true, true, action, status);
}

void EFDLSN(std::span<char> action, int& status) {
    // With the fill switched off, "Del+SNC+Nam+Fil" ends in the message for an unknown action.
    const Kind k{"EFDLSN", "SNC", "SNC.NAM", " ", 16, "SNMDSN", nullptr, "", ""};
    Delete(k, true, false, action, status);
}

}  // namespace kalbro::environment
