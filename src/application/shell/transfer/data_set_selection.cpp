/*
 * Names, lists and switches the data sets, whose SUP records are read with directory 1 current. A
 * Directory guard makes that switch and goes back to the caller's directory when it ends, also on
 * early returns. Only a successful "Acc" in KBSELF tells its guard to stay in the new directory;
 * it then stores the body name and selects the superelement. OpenDataSetDirectories reads that
 * stored name to find the body to make current.
 */
#include "application/shell/transfer/data_set_selection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "interface_file/record_store.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;

// The SUP table handle and field numbers, to be used only when ok is true.
struct SupFields {
    std::int32_t table = 0, nam = 0, dds = 0, hie = 0;
    bool ok = false;
};

// With the common directory current.
SupFields LookUp() {
    SupFields f;
    std::int32_t t = 0;
    f.ok = database::LookUpField("SUP.NAM", f.table, f.nam) && database::LookUpField("SUP.DDS", t, f.dds) &&
           database::LookUpField("SUP.HIE", t, f.hie);
    return f;
}

// Makes the directory current for the guard's life.
class Directory {
public:
    // The caller's directory is noted before the switch, and no switch is made when the wanted one
    // is already current.
    explicit Directory(std::int32_t directory) {
        database::GETDIR(previous_);
        std::int32_t st = 0;
        if (directory != previous_) database::SETDIR(directory, st);
    }
    ~Directory() { Restore(); }
    // Forgets the noted directory, so the destructor leaves the current one in place.
    void Keep() { previous_ = -1; }
    // May be called before the guard ends; the destructor then finds -1 and does nothing. The
    // current directory is asked for again because calls made in between, such as opening a
    // directory, may have changed it.
    void Restore() {
        if (previous_ < 0) return;
        std::int32_t current = 0, st = 0;
        database::GETDIR(current);
        if (current != previous_) database::SETDIR(previous_, st);
        previous_ = -1;
    }

private:
    std::int32_t previous_ = -1;
};

// The result has a fixed width of 16 characters with trailing blanks, which the name comparison in
// OpenDataSetDirectories and the joined list in KBSELF both rely on.
std::string Name16(const SupFields& f, std::int32_t record) {
    std::string name(16, ' ');
    std::int32_t len = 16;
    database::DSCHR1(JGET, f.table, record, f.nam, name, len);
    return name;
}

// Every data set name in creation order.
std::vector<std::string> Names(const SupFields& f) {
    std::vector<std::string> names;
    // Starting from JNOADR asks for the first record; JNOADR coming back means there are no more.
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.table, database::JALLNX, record);
        if (record == JNOADR) break;
        names.push_back(Name16(f, record));
    }
    return names;
}

// Opens the data set's directory when it is not open yet; false after the message (at the level)
// when it cannot be opened.
bool OpenDataSetDirectory(std::int32_t unit, std::int32_t directory, const std::string& name, std::int32_t level) {
    if (database::DirectoryOpen(unit, directory)) return true;
    std::string text(80, ' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 0, ds = 0;
    database::DSDIRO(unit, directory, database::JOLDRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, ds);
    if (ds == 0) return true;
    support::MSGPUT("Cannot open the database directory of data set $$$$$$$$$$$$$$$$");
    support::MSGITX(name);
    // The level comes from the caller: 2 when the directories are opened together, 1 when the user
    // picks one data set.
    support::MSGUSE(level);
    return false;
}

}  // namespace

std::string CurrentDataSet() {
    std::int32_t current = 0;
    database::GETDIR(current);
    // Directory 1 is answered here, before any SUP record is looked at.
    if (current == 1) return support::PadBlank("COMMON", 16);
    Directory common(1);
    const SupFields f = LookUp();
    if (!f.ok) return std::string(16, ' ');
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.table, database::JALLNX, record);
        if (record == JNOADR) break;
        std::int32_t dds = 0;
        database::DSINT1(JGET, f.table, record, f.dds, dds);
        if (dds == current) return Name16(f, record);
    }
    return std::string(16, ' ');
}

void OpenDataSetDirectories(bool currentBody, int& status) {
    status = 0;
    const std::int32_t unit = database::ModelDatabaseUnit();
    // Having no model database open is not an error here: status stays 0.
    if (unit <= 0) return;
    Directory common(1);
    const SupFields f = LookUp();
    if (!f.ok) return;
    std::array<char, 16> body{};
    database::DAGETC("BODY NAME", body);
    std::string bodyName(body.data(), body.size());
    // Upper case and 16 characters, the form needed for the plain comparison with the SUP names
    // below.
    for (char& c : bodyName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The list first: opening a directory makes it current.
    std::vector<std::pair<std::int32_t, std::string>> sets;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.table, database::JALLNX, record);
        if (record == JNOADR) break;
        std::int32_t dds = 0;
        database::DSINT1(JGET, f.table, record, f.dds, dds);
        // Directory numbers of 1 or less are left out, as directory 1 is the common one and is
        // current here.
        if (dds > 1) sets.emplace_back(dds, Name16(f, record));
    }
    std::int32_t current = 0;
    for (const auto& [dds, name] : sets) {
        // The first directory that fails ends the work; later ones are not tried, and the guard
        // returns to the caller's directory.
        if (!OpenDataSetDirectory(unit, dds, name, 2)) {
            status = 1;
            return;
        }
        if (name == bodyName) current = dds;
    }
    // Back to the caller's directory first, which is the final state when no body is asked for or
    // none matched the stored name.
    common.Restore();
    if (!currentBody || current <= 1) return;
    std::int32_t ds = 0;
    database::SETDIR(current, ds);
    if (ds != 0) {
        status = 1;
        return;
    }
    common.Keep();
}

void KBSELF(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    if (database::ModelDatabaseUnit() <= 0) {
        support::KBCBMS(2, action, "");
        status = 1;
        return;
    }
    // Must be read before a guard makes directory 1 current, or the answer would be "COMMON" each
    // time.
    const std::string current = CurrentDataSet();
    int st = 0;
    // Actions are recognised by a part of the text, and the first match in the order "Upd", "Fil",
    // "Acc" wins.
    if (action.find("Upd") != std::string::npos) {
        ui::XSPTXT("Name", current, st);
        if (st != 0) status = 1;
        return;
    }
    if (action.find("Fil") != std::string::npos) {
        Directory common(1);
        const SupFields f = LookUp();
        const std::vector<std::string> names = f.ok ? Names(f) : std::vector<std::string>{};
        // The names are copied by now, so the caller's directory is put back before messages or
        // dialog calls.
        common.Restore();
        if (names.empty()) {
            support::MSGPUT("No data sets or bodies exists.");
            support::MSGUSE(1);
            status = 1;
            return;
        }
        std::string texts;
        // The names are joined without separators, 16 characters each: three data sets give a text
        // of 48 characters, handed over with width 16 and count 3.
        for (const std::string& n : names) texts += n;
        int stored = 0;
        ui::XSPTVC("Name", texts, 16, static_cast<int>(names.size()), stored, st);
        if (st != 0) status = 1;
        return;
    }
    if (action.find("Acc") != std::string::npos) {
        Directory common(1);
        const SupFields f = LookUp();
        std::array<char, 16> typed{};
        typed.fill(' ');
        ui::XSGTXT("Name", typed, st);
        // This and the refusals below return with the guard still active, so a refused switch
        // leaves the user in the old data set.
        if (st != 0 || !f.ok) {
            status = 1;
            return;
        }
        std::string name(typed.data(), typed.size());
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(f.table, f.nam, name, position, record);
        if (record == JNOADR) {
            support::MSGPUT("Data set $$$$$$$$$$$$$$$$ does not exist.");
            support::MSGITX(name);
            support::MSGUSE(1);
            status = 1;
            return;
        }
        std::int32_t dds = 0, hie = 0;
        database::DSINT2(JGET, f.table, record, f.dds, dds, f.hie, hie);
        std::int32_t ds = 0;
        // A reopened model has every data set's directory open; one that was not is opened now.
        const std::int32_t unit = database::ModelDatabaseUnit();
        if (dds > 1 && !OpenDataSetDirectory(unit, dds, name, 1)) {
            status = 1;
            return;
        }
        // Needed also after the check above, since a directory that was already open has not been
        // made current by it.
        database::SETDIR(dds, ds);
        if (ds != 0) {
            status = 1;
            return;
        }
        // Called only once the switch has succeeded; without it the guard would go back to the old
        // directory on return.
        common.Keep();
        std::int32_t defined = 0;
        database::DADETC("BODY NAME", name, " ", defined);
        // This is the name OpenDataSetDirectories looks for when it makes the body current again.
        database::DACHTC("BODY NAME", name);
        int cs = 0;
        interface_file::CSEL73(hie, cs);
        support::MSGPUT("Current data set or body changed from");
        support::MSGPUT("$$$$$$$$$$$$$$$$  to  $$$$$$$$$$$$$$$$");
        support::MSGITX(current);
        support::MSGITX(name);
        support::MSGUSE(0);
        return;
    }
    support::MSGPUT("Callback to S/R KBSELF is illegal. Action code:");
    support::MSGPUT(action);
    support::MSGUSE(1);
    status = 1;
}

}  // namespace kalbro::application
