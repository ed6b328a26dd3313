/*
 * Moves the options of one dialog between the exchange buffer and the model settings. GCDTHO picks
 * the direction from the action text: Fill writes the stored settings into the dialog items,
 * Accept reads the items back, checks them and stores them. The on/off state lives in a static
 * variable of this program run and not in a setting, so THToFile answers from memory. Both workers
 * rely on GCDTHO having set the status to 0, because they write it only when something goes wrong.
 */
#include "environment/definitions/tables/time_history_file_options.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// The settings hold 80 characters; the items are read into more so that a longer text is
// refused rather than cut.
constexpr std::size_t kSettingLength = 80;
constexpr std::size_t kReadLength = 256;

// The one instance of the switch, returned by reference so that Accept and the reset can assign to
// it.
bool& Switch() {
    static bool on = false;
    return on;
}

// The result is 80 characters long with its trailing blanks; callers trim it before showing it.
std::string Setting(std::string_view key) {
    std::string text(kSettingLength, ' ');
    database::DAGETC(key, text);
    return text;
}

// A key that no installer defines is defined (blank) before the value is stored.
void Store(std::string_view key, std::string_view value) {
    std::int32_t st = 0;
    database::DADETC(key, " ", " ", st);
    database::DACHTC(key, value);
}

// Reads an alternative item or a text item into a blank-filled field of the given length. The text
// counts only when status comes back 0, so callers test the status first.
std::string Get(bool alternative, std::string_view key, std::size_t length, int& status) {
    std::string text(length, ' ');
    if (alternative)
        ui::XSGALT(key, text, status);
    else
        ui::XSGTXT(key, text, status);
    return text;
}

bool HoldsNul(std::string_view text) { return support::TrimBlankRight(text).find('\0') != std::string_view::npos; }

// A file name the writers can use: no NUL character and no more than the setting's length for
// the prefix and the name together. Refused with a message and status 1.
bool FileNameAccepted(std::string_view prefix, std::string_view name, int& status) {
    // Trailing blanks do not count towards the length: a prefix of 50 characters and a name of 30
    // make 80 and pass, one more character is refused.
    const std::string_view p = support::TrimBlankRight(prefix), n = support::TrimBlankRight(name);
    if (HoldsNul(prefix) || HoldsNul(name)) {
        support::MSGPUT("File name holds a NUL character; nothing is stored.");
        support::MSGUSE(1);
        status = 1;
        return false;
    }
    if (p.size() + n.size() > kSettingLength) {
        support::MSGPUT("File name too long:");
        support::MSGADD(1, std::string(p).append(n));
        support::MSGUSE(1);
        status = 1;
        return false;
    }
    return true;
}

// Stops at the first item the dialog refuses and hands on that status.
void Fill(int& status) {
    int st = 0;
    ui::XSPALT("THToFile", Switch() ? "On" : "Off", st);
    if (st != 0) {
        status = st;
        return;
    }
    // FIL THD FRST is 0 until the first fill. That fill derives the names from the results file;
    // later fills show what was stored, so accepted names are not overwritten.
    std::int32_t first = 0;
    database::DAGEIC("FIL THD FRST", first);
    std::string prefix, name;
    if (first == 0) {
        prefix = Setting("FIL RIF PRFX");
        name = Setting("FIL RIF NAME");
        Store("FIL THD PRFX", prefix);
        // Only a capital R in the first position is replaced: "R1" becomes "F1", while "X1" is
        // kept.
        if (!name.empty() && name[0] == 'R') name[0] = 'F';
        Store("FIL THD NAME", name);
        database::DACHIC("FIL THD FRST", 1);
    } else {
        prefix = Setting("FIL THD PRFX");
        name = Setting("FIL THD NAME");
    }
    const std::string format1 = Setting("FIL THD EXT1"), format2 = Setting("FIL THD EXT2");
    ui::XSPTXT("Prefix", support::TrimBlankRight(prefix), st);
    if (st == 0) ui::XSPTXT("Name", support::TrimBlankRight(name), st);
    if (st == 0) ui::XSPALT("Format1", support::TrimBlankRight(format1), st);
    if (st == 0) ui::XSPALT("Format2", support::TrimBlankRight(format2), st);
    status = st;
}

// Reads the items in the order of their dependence: the switch first, then the type, then the
// items that belong to that type.
void Accept(int& status) {
    int st = 0;
    const std::string toFile = Get(true, "THToFile", 3, st);
    if (st != 0) {
        status = st;
        return;
    }
    // "Off" needs no further items, so the rest of the dialog is not read.
    if (support::TrimBlank(toFile) == "Off") {
        Switch() = false;
        Store("DAMAGE FILTYP", "$NONE");
        return;
    }
    const std::string type = Get(true, "Type", 12, st);
    if (st != 0) {
        status = st;
        return;
    }
    Store("DAMAGE FILTYP", type);
    if (type.starts_with("Quelm")) {
        const std::string prefix = Get(false, "Prefix", kReadLength, st);
        if (st != 0) {
            status = st;
            return;
        }
        const std::string name = Get(false, "Name", kReadLength, st);
        if (st != 0) {
            status = st;
            return;
        }
        const std::string format1 = Get(true, "Format1", 72, st);
        if (st != 0) {
            status = st;
            return;
        }
        // Format2 may be missing: its status is kept apart from st, and a failed get stores a
        // blank format instead of ending the accept.
        int ignored = 0;
        std::string format2 = Get(true, "Format2", 72, ignored);
        if (ignored != 0) format2.assign(72, ' ');
        // The check comes after all gets and before the first FIL THD store, so a refused name
        // leaves the four stored values as they were.
        if (!FileNameAccepted(prefix, name, status)) return;
        Store("FIL THD PRFX", support::TrimBlankRight(prefix));
        Store("FIL THD NAME", support::TrimBlankRight(name));
        Store("FIL THD EXT1", format1);
        Store("FIL THD EXT2", format2);
        Switch() = true;
        return;
    }
    const std::string damageFile = Get(false, "fpdfile", kReadLength, st);
    if (st != 0) {
        status = st;
        return;
    }
    // There is no prefix here, so the name alone may use all 80 characters.
    if (!FileNameAccepted({}, damageFile, status)) return;
    Store("FIL FPD NAME", support::TrimBlankRight(damageFile));
}

}  // namespace

bool THToFile() { return Switch(); }

void ResetTimeHistorySwitch() { Switch() = false; }

void GCDTHO(std::span<char> action, int& status) {
    // The length is limited to the span, so a shorter action is not read past its end; it then
    // matches neither text.
    const std::string_view text(action.data(), std::min<std::size_t>(action.size(), 11));
    if (text == "Def+THD+Upd") {
        status = 0;
        Fill(status);
    } else if (text == "Def+THD+Acc") {
        status = 0;
        Accept(status);
    }
}

}  // namespace kalbro::environment
