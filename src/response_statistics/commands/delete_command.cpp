// DELETE: lists the objects of one kind and deletes the chosen ones.
#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

constexpr std::array<DeleteKind, 10> kKinds = {{
    {"LTR+RVa", "LTC.NAM", "RESPONSE", "RESPONSE", "L-T-R Response Variable", 0, false},
    {"LTR+Sla", "LTC.NAM", "SLAMMING", "SLAMMING", "L-T-R Slamming", 0, false},
    {"RCS", "FUN.NAM", "RES-SPC-CROSS", "RES-SPC-CROSS", "Response Co Spectrum", 4, false},
    {"RSp", "FUN.NAM", "RES-SPC-AUTO", "RES-SPC-AUTO", "Response Spectrum", 5, false},
    {"RVa", "TRC.NAM", "RES-VAR", "RES-VAR", "Response Variable", 0, false},
    {"STR", "FUN.NAM", "SHO-TRM-RESP", "SHO-TRM-RESP", "Short Term Response", 6, false},
    {"SPP", "SPP.NAM", "", "SPEC-POINT", "Specific Point", 0, true},
    {"WSP", "FUN.NAM", "WAV-SPC", "WAV-SPC", "Wave Spectrum", 0, true},
    {"Wor", "WAC.NAM", "", "WORK-ANALY", "Workability Analysis", 0, false},
    {"LTF", "FAC.NAM", "", "FAT-CALC", "Long Term Fatigue", 0, false},
}};

constexpr int kRoom = 99999;

// State kept between calls: the code of the last call and whether the last accept deleted.
struct DeleteState {
    std::string lastCode;
    bool justDeleted = false;
};
DeleteState& State() {
    static DeleteState state;
    return state;
}

std::string ObjectField(std::string_view object) { return FixedText(object, 23); }

// A line with the object's name in its 23-character field.
std::string Line(std::string_view first, std::string_view object, std::string_view last) {
    return std::string(first) + " " + ObjectField(object) + " " + std::string(last);
}

void Note(std::string_view first, std::string_view object, std::string_view last, std::int32_t level) {
    support::MSGPUT(Line(first, object, last));
    support::MSGUSE(level);
}

// The numbers after the three-letter prefix of each name (0 where there is none).
std::vector<std::int32_t> Numbers(const std::vector<std::string>& names) {
    std::vector<std::int32_t> numbers;
    for (const std::string& n : names) {
        std::int32_t number = 0, flag = 0;
        environment::EFNPFX(n, number, flag);
        numbers.push_back(flag == 0 ? number : 0);
    }
    return numbers;
}

// The highest number in use of the numbered kind in the current data set.
std::int32_t HighestNumber(std::string_view key) {
    std::vector<std::int32_t> values(50, 0);
    std::int32_t count = 50, st = 0;
    database::DAGEIA(key, 50, 1, count, values, st);
    const std::int32_t d = CurrentDirectory();
    return d <= count && d <= 50 ? values[static_cast<std::size_t>(d - 1)] : 0;
}

std::int32_t Fill(const DeleteKind& kind, std::string_view listKey) {
    const std::vector<std::string> names = NameList(kind.field, kind.filter);
    int st = 0;
    if (names.empty()) {
        ui::AIUNDF(listKey, st);
        if (State().justDeleted) {
            State().justDeleted = false;
            return 0;
        }
        Note("No", kind.object, "exist, thus none can be deleted.", 1);
        return 1;
    }
    if (listKey == "Name") return PutNameList("Name", names) ? 0 : 1;
    const std::vector<std::int32_t> numbers = Numbers(names);
    int stored = 0;
    ui::XSPIVC("Numb", numbers, static_cast<int>(numbers.size()), stored, st);
    return st == 0 ? 0 : 1;
}

std::int32_t Accept(const DeleteKind& kind, std::string_view listKey) {
    std::vector<std::string> names;
    std::vector<std::int32_t> numbers;
    int st = 0, n = 0;
    if (listKey == "Name") {
        std::string flat(static_cast<std::size_t>(kRoom) * 72, ' ');
        ui::XSGTVC("Name", flat, 72, kRoom, n, st);
        if (st != 0) return 1;
        for (int i = 0; i < n; ++i)
            names.emplace_back(support::TrimBlank(std::string_view(flat).substr(static_cast<std::size_t>(i) * 72, 72)));
        numbers = Numbers(names);
    } else {
        std::vector<std::int32_t> chosen(kRoom, 0);
        ui::XSGIVC("Numb", chosen, kRoom, n, st);
        if (st != 0) return 1;
        if (n > 0 && kind.option == 0) {
            support::MSGPUT("PROGRAMMING ERROR: TVDELF does not know which");
            support::MSGPUT("integer OPT value to pass to RGENAM when");
            support::MSGPUT("deleting:");
            support::MSGADD(1, kind.object);
            support::MSGUSE(5);
            return 1;
        }
        for (int i = 0; i < n; ++i) {
            std::string name(8, ' ');
            std::int32_t gst = 0;
            environment::EFNIRS(kind.option, chosen[static_cast<std::size_t>(i)], name, gst);
            if (gst != 0) {
                // No name can be made of a number outside 1..99999: nothing is deleted.
                support::MSGPUT(Line("No", kind.object, "can have the number $$$$$$$$$$$"));
                support::MSGIIN(chosen[static_cast<std::size_t>(i)]);
                support::MSGPUT("The numbers run from 1 to 99999; nothing is deleted");
                support::MSGUSE(2);
                return 1;
            }
            names.push_back(std::string(support::TrimBlankRight(name)));
            numbers.push_back(chosen[static_cast<std::size_t>(i)]);
        }
    }
    if (names.empty()) {
        support::MSGPUT(Line("No", kind.object, "has been selected"));
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        return 1;
    }
    // Spectra keep their running numbers without gaps: only the highest ones can go, each one
    // above the one before. Co-spectra are numbered by their own counter.
    const std::string_view type = kind.deleteType;
    if (type == "RES-SPC-AUTO" || type == "RES-SPC-CROSS") {
        const std::int32_t highest = HighestNumber(type == "RES-SPC-AUTO" ? "MAX_RE_SPEC" : "MAX_CO_SPEC");
        bool ordered = numbers.back() == highest;
        for (std::size_t i = 1; i < numbers.size() && ordered; ++i) ordered = numbers[i] == numbers[i - 1] + 1;
        if (!ordered) {
            support::MSGPUT("Cannot perform this delete");
            support::MSGADD(1, "operation.");
            support::MSGPUT("The response spectra to be");
            support::MSGADD(1, "deleted have ");
            support::MSGADD(1, "to be numbered in");
            support::MSGADD(1, "stricly increasing order, up ");
            support::MSGADD(1, "to, and including, the highest");
            support::MSGADD(1, "number.");
            support::MSGUSE(2);
            return 1;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::int32_t deleted = 0;
        RSDELF(names[i], kind.deleteType, deleted);
        support::MSGPUT(Line(deleted == 0 ? "Deleted" : "Cannot delete", kind.object, ": $$$$$$$$"));
        if (listKey == "Name") {
            support::MSGITX(FixedText(names[i], 8));
        } else {
            support::MSGIIN(numbers[i]);
        }
        support::MSGUSE(0);
    }
    State().justDeleted = true;
    return 0;
}

}  // namespace

std::span<const DeleteKind> DeleteKinds() { return kKinds; }

const DeleteKind* FindDeleteKind(std::string_view action) {
    for (const DeleteKind& k : kKinds)
        if (ActionHolds(action, k.code)) return &k;
    return nullptr;
}

void TVDELF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    try {
        const std::string_view listKey = ui::XSTEST("IDENT", "Name") ? "Name" : "Numb";
        if (ActionEnds(action, "Upd")) {
            int st = 0;
            ui::AIUNDF(listKey, st);
            return;
        }
        const DeleteKind* kind = FindDeleteKind(action);
        if (kind == nullptr) {
            support::MSGPUT("The delete action:");
            support::MSGADD(1, support::TrimBlank(action));
            support::MSGADD(1, "is not implemented.");
            support::MSGUSE(1);
            return;
        }
        State().lastCode = kind->code;
        if (kind->common) DirectoryGuard::Common();
        if (ActionEnds(action, "Fil")) {
            status = Fill(*kind, listKey);
            return;
        }
        if (ActionEnds(action, "Acc")) {
            status = Accept(*kind, listKey);
            return;
        }
    } catch (const std::bad_alloc&) {
        status = 1;
        return;
    }
    IllegalAction("TVDELF", action, status);
}

}  // namespace kalbro::response_statistics
