// The superelement and loadset directory: loadset check, superelement directory switch and
// selection, the records of FILE TRANSFER, and the superelement list and print.
#include "environment/model_directory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/results_toolkit.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/messages/system_error.h"

namespace kalbro::environment {

using namespace kalbro::database;

namespace {

// Written over the caller's loadset name by GCSELR when that loadset cannot be used; the status
// stays 0 in these cases.
constexpr std::string_view kNone = "** None **";

// True for an empty text as well as for one of blanks only.
bool Blank(std::string_view text) { return support::TrimBlankRight(text).empty(); }

std::int32_t GetInteger(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t value = 0;
    DSINT1(JGET, table, record, field, value);
    return value;
}

// The result keeps the full length with its trailing blanks, so callers trim it where the blanks
// would matter.
std::string GetText(std::int32_t table, std::int32_t record, std::int32_t field, std::size_t length) {
    std::string text(length, ' ');
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JGET, table, record, field, text, len);
    return text;
}

// Stores a fixed-width field. The text is copied first because the access routine also serves gets
// and needs a buffer it can write to.
void PutText(std::int32_t table, std::int32_t record, std::int32_t field, std::string_view text, std::size_t length) {
    std::string value = support::PadBlank(text, length);
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JPUT, table, record, field, value, len);
}

// Stores only the used length. An empty text is stored as one blank, so the length handed over is
// at least 1.
void PutTrimmed(std::int32_t table, std::int32_t record, std::int32_t field, std::string_view text) {
    std::string value(support::TrimBlankRight(text));
    if (value.empty()) value = ' ';
    std::int32_t len = static_cast<std::int32_t>(value.size());
    DSCHR1(JPUT, table, record, field, value, len);
}

void PutInteger(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t value) {
    DSINT1(JPUT, table, record, field, value);
}

// The caller's directory, given back when the object ends.
class DirectoryBracket {
public:
    // Remembers the current directory and moves to directory 1, where the methods that use this
    // bracket look up their tables.
    DirectoryBracket() {
        GETDIR(saved_);
        std::int32_t status = 0;
        SETDIR(1, status);
    }
    // Runs on every return path, so an early return also gives the directory back. Nested brackets
    // unwind in reverse: SUPCUR called from GCSELR returns to directory 1, and GCSELR then returns
    // to its caller's directory.
    ~DirectoryBracket() {
        if (keep_) return;
        std::int32_t status = 0;
        SETDIR(saved_, status);
    }
    // A copy would restore the directory a second time, at a moment the owner does not control.
    DirectoryBracket(const DirectoryBracket&) = delete;
    DirectoryBracket& operator=(const DirectoryBracket&) = delete;
    // Leaves the directory that is current when the object ends; SUPDIR needs this for "SET".
    void Keep() { keep_ = true; }

private:
    std::int32_t saved_ = 0;
    bool keep_ = false;
};

// Extension of the connected results file: the one FILE OPEN recorded, ".VQN" when blank.
std::string ResultsExtension() {
    // Asked first because a model may have no such setting; the blank test below covers one that
    // exists without a value.
    if (!DAEXIS("TC", "FIL RIF EXT ")) return ".VQN";
    std::array<char, kSettingTextLength> text{};
    text.fill(' ');
    DAGETC("FIL RIF EXT ", text);
    std::string_view ext = support::TrimBlankRight(std::string_view(text.data(), text.size()));
    if (ext.empty()) return ".VQN";
    return std::string(ext);
}

// Each field of $ signs is filled by the MSGITX that follows its line, so the put and insert calls
// must stay in pairs.
void ReportUnusable(std::string_view loadset, std::string_view prefix, std::string_view name, std::string_view date) {
    support::MSGPUT("I Cannot Find Results File associated with Loadset $$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlankRight(loadset));
    support::MSGPUT("The Results File details are as follows:");
    support::MSGPUT("Prefix  : $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlankRight(prefix));
    support::MSGPUT("Name    : $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGPUT("Created : $$$$$$$$$$$$$$ ");
    support::MSGITX(support::TrimBlankRight(date));
    support::MSGUSE(2);
    support::MSGPUT(" ");
    support::MSGPUT("IMPORTANT : You cannot use Loadset $$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlankRight(loadset));
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

// The second line has two fields, filled in the order of the calls: first the routine, then the
// status.
void ReportSettingFailure(std::string_view routine, std::int32_t status) {
    support::MSGPUT("An error occured during The Loadset setting");
    support::MSGPUT("Routine GCSELR, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(routine);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your QUELM representative");
    support::MSGUSE(0);
}

}  // namespace

// Works in two passes. It first tries to open every results file and marks the loadset of each as
// usable or not, then selects the file and the superelement for the wanted loadset. The marks must
// be fresh before the second pass reads them. Status 1 means a failed field lookup or a failed
// selection; a loadset that cannot be used gives status 0 and the "None" name.
void GCSELR(std::span<char> name, std::int32_t& status) {
    status = 0;
    DirectoryBracket bracket;
    std::int32_t lst = 0, rif = 0, res = 0;
    std::int32_t lstNam = 0, lstRec = 0, lstUse = 0, resRif = 0, rifIdx = 0, rifPrf = 0, rifNam = 0, rifLsn = 0,
                 rifDat = 0;
    // The three tables are looked up before any file is opened, so a model that lacks one of them
    // is left without changed marks.
    if (LookUpFields({{"LST.NAM", &lstNam}, {"LST.REC", &lstRec}, {"LST.USE", &lstUse}}, lst) != 0 ||
        LookUpFields({{"RES.RIF", &resRif}}, res) != 0 ||
        LookUpFields({{"RIF.IDX", &rifIdx},
                      {"RIF.PRF", &rifPrf},
                      {"RIF.NAM", &rifNam},
                      {"RIF.LSN", &rifLsn},
                      {"RIF.DAT", &rifDat}},
                     rif) != 0) {
        status = 1;
        return;
    }

    // Every results file of the model, in the order of creation.
    const std::string extension = ResultsExtension();
    // JNOADR asks for the first record, and the same value coming back ends the walk.
    std::int32_t record = JNOADR;
    for (;;) {
        DSADAD(rif, JALLNX, record);
        if (record == JNOADR) break;
        const std::int32_t index = GetInteger(rif, record, rifIdx);
        const std::string prefix = GetText(rif, record, rifPrf, 80);
        const std::string file = GetText(rif, record, rifNam, 80);
        const std::string loadset = GetText(rif, record, rifLsn, 16);
        const std::string date = GetText(rif, record, rifDat, 72);
        // A results file whose loadset is not found is still opened and reported, but there is no
        // record to mark.
        std::int32_t position = 0, loadsetRecord = JNOADR;
        DSKEYC(lst, lstNam, loadset, position, loadsetRecord);
        // Carries the request in and the outcome out, so it has to be set anew for each file.
        std::string answer = "READ";
        CallOpen(index, support::TrimBlankRight(prefix), support::TrimBlankRight(file), extension, answer);
        // Only an opened and selected file is usable; every other answer is handled as "ERROR".
        const bool usable = support::TrimBlankRight(answer) == "RESULTS";
        if (!usable) ReportUnusable(loadset, prefix, file, date);
        // 0 marks a usable loadset and 1 an unusable one; LSTADD starts new loadsets with 0.
        if (loadsetRecord != JNOADR) PutInteger(lst, loadsetRecord, lstUse, usable ? 0 : 1);
    }

    const std::string wanted = support::PadBlank(std::string_view(name.data(), name.size()), 16);
    // A blank name asks only for the check of the files; no loadset is selected.
    if (Blank(wanted)) return;

    std::int32_t position = 0, loadsetRecord = JNOADR;
    DSKEYC(lst, lstNam, wanted, position, loadsetRecord);
    if (loadsetRecord == JNOADR) {
        support::MSGPUT("I cannot Find Loadset $$$$$$$$$$$$$$$$");
        support::MSGITX(support::TrimBlankRight(wanted));
        support::MSGPUT("Your database is corrupted. You are advised to re-create");
        support::MSGPUT("your database just to be on the safe side");
        support::MSGUSE(1);
        support::PadBlankInto(name, kNone);
        return;
    }
    // Reads the mark the loop above has just set. The user has already been told why the file is
    // unusable, so no message follows here.
    if (GetInteger(lst, loadsetRecord, lstUse) != 0) {
        support::PadBlankInto(name, kNone);
        return;
    }
    // The first load case decides the file. A loadset without load cases, or whose first entry
    // is no live load-case record, has no file to select.
    std::int32_t cases = 0;
    DEDYNE(lst, loadsetRecord, lstRec, cases);
    std::int32_t first = JNOADR;
    if (cases > 0) {
        std::array<std::int32_t, 1> element{JNOADR};
        std::int32_t n = 1;
        // n goes in as the number of elements wanted and comes back as the number delivered;
        // unless it is exactly 1, first stays without an address.
        DEDYIA(JGET, lst, loadsetRecord, lstRec, 1, n, element);
        if (n == 1) first = element[0];
    }
    // The address is tested before DSRECQ, so that call sees positive addresses only.
    if (first == JNOADR || first <= 0 || !DSRECQ(first, res)) {
        support::PadBlankInto(name, kNone);
        return;
    }
    // The load case's RES.RIF gives the file number, and the same number is passed for both file
    // arguments of the selection.
    std::int32_t fileNumber = GetInteger(res, first, resRif);
    std::int32_t outputNumber = fileNumber;
    std::int32_t selectStatus = 0;
    CallGsel(fileNumber, "TIRMAX", outputNumber, "TIRMAX", 0, selectStatus);
    if (selectStatus != 0) {
        ReportSettingFailure("GSEL73", selectStatus);
        status = 1;
        return;
    }
    std::int32_t reference = 0, currentStatus = 0;
    // The blank name stands for the current superelement, which is selected again now that the
    // file has been chosen.
    SUPCUR(" ", reference, currentStatus);
    if (currentStatus != 0) {
        ReportSettingFailure("SUPCUR", currentStatus);
        status = 1;
    }
}

namespace {
// One object for the program run; Services hands it out read-only, so a change goes through
// InstallModelDirectoryServices.
ModelDirectoryServices& CurrentServices() {
    static ModelDirectoryServices services;
    return services;
}
}  // namespace

const ModelDirectoryServices& Services() { return CurrentServices(); }

// Replaces the whole set of entries. It has to run before SUPDIR is called with "SET", which needs
// SuperelementChanged.
void InstallModelDirectoryServices(const ModelDirectoryServices& services) { CurrentServices() = services; }

// Finds the superelement by its name padded to 16 characters and returns its directory. "GET"
// leaves the current directory alone, "SET" also makes the superelement current. When the lookup
// fails, directory keeps the caller's value.
void SUPDIR(std::string_view action, std::string_view name, std::int32_t& directory, std::int32_t& status) {
    status = 0;
    DirectoryBracket bracket;
    std::int32_t sup = 0, supNam = 0, supDds = 0;
    if (LookUpFields({{"SUP.NAM", &supNam}, {"SUP.DDS", &supDds}}, sup) != 0) {
        status = 1;
        return;
    }
    const std::string key = support::PadBlank(name, 16);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(sup, supNam, key, position, record);
    if (record == JNOADR) {
        support::MSGPUT("I Cannot Find Superelement $$$$$$$$$$$$$$$$");
        support::MSGITX(support::TrimBlankRight(key));
        support::MSGPUT("Please try again!. If in doubt to the superelements");
        support::MSGPUT("stored in your database, use : PRINT SUPERELEMENTS");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    directory = GetInteger(sup, record, supDds);
    if (support::TrimBlankRight(action) == "SET") {
        // The name is stored and the directory switched before the notification below, so whoever
        // is notified finds the new superelement in place. SUPCUR reads this setting when it is
        // given a blank name.
        DACHTC("SUPERELEMENT", key);
        std::int32_t setStatus = 0;
        SETDIR(directory, setStatus);
        // Without this the bracket would switch back to the old directory on return.
        bracket.Keep();
        if (Services().SuperelementChanged == nullptr)
            support::ServiceEntryMissing("model directory", "SuperelementChanged", "SUPDIR");
        Services().SuperelementChanged();
    } else if (support::TrimBlankRight(action) == "GET") {
        // The caller's directory comes back with the bracket.
    } else {
        support::MSGPUT("Programming error. Sorry!");
        support::MSGPUT("Routine SUPDIR with a $$$ argument.");
        support::MSGITX(support::TrimBlankRight(action));
        support::MSGPUT("Program deliberetly crashed for traceback");
        support::MSGPUT("Please contact your QUELM representative");
        support::MSGUSE(2);
        support::MSGSYS("SUPDIR");
    }
}

// Selects a superelement on the results file through its SUP.HIE reference. Unlike SUPDIR it
// changes neither the setting nor the directory, and it reports an unknown name by status 1 alone,
// so the caller has to issue the message.
void SUPCUR(std::string_view name, std::int32_t& reference, std::int32_t& status) {
    status = 0;
    DirectoryBracket bracket;
    std::int32_t sup = 0, supNam = 0, supHie = 0;
    if (LookUpFields({{"SUP.NAM", &supNam}, {"SUP.HIE", &supHie}}, sup) != 0) {
        status = 1;
        return;
    }
    std::string key = support::PadBlank(name, 16);
    if (Blank(key)) {
        std::array<char, kSettingTextLength> current{};
        current.fill(' ');
        DAGETC("SUPERELEMENT", current);
        // The setting field may be longer than a name, so it is brought to the 16 characters of
        // the key.
        key = support::PadBlank(std::string_view(current.data(), current.size()), 16);
    }
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(sup, supNam, key, position, record);
    if (record == JNOADR) {
        status = 1;
        return;
    }
    reference = GetInteger(sup, record, supHie);
    // The call gets a copy, so reference keeps the stored value whatever happens to the argument.
    // It is set even when the selection fails.
    std::int32_t ref = reference, selectStatus = 0;
    CallCsel(ref, selectStatus);
    if (selectStatus != 0) status = 1;
}

// Works in the current directory without a bracket, so the caller must already be where the SUP
// table is. Status -1 means a missing field; otherwise it is the status of the record creation.
void SUPADD(std::string_view name, std::int32_t type, std::int32_t index, std::string_view text, std::int32_t reference,
            std::int32_t directory, std::string_view date, std::int32_t file, std::int32_t& status) {
    std::int32_t sup = 0, nam = 0, typ = 0, idx = 0, txt = 0, hie = 0, dds = 0, dat = 0, rif = 0;
    if (LookUpFields({{"SUP.NAM", &nam},
                      {"SUP.TYP", &typ},
                      {"SUP.IDX", &idx},
                      {"SUP.TXT", &txt},
                      {"SUP.HIE", &hie},
                      {"SUP.DDS", &dds},
                      {"SUP.DAT", &dat},
                      {"SUP.RIF", &rif}},
                     sup) != 0) {
        status = -1;
        return;
    }
    std::int32_t record = JNOADR;
    status = 0;
    DSRECN(sup, record, status);
    if (status != 0 || record == JNOADR) return;
    PutTrimmed(sup, record, nam, name);
    PutInteger(sup, record, typ, type);
    PutInteger(sup, record, idx, index);
    PutTrimmed(sup, record, txt, text);
    PutInteger(sup, record, hie, reference);
    PutInteger(sup, record, dds, directory);
    PutTrimmed(sup, record, dat, date);
    PutInteger(sup, record, rif, file);
}

// Stores a loadset with its load-case records in the current directory. GCSELR later takes the
// first entry of this list to find the results file, so the order of records matters.
void LSTADD(std::string_view name, std::string_view text, std::int32_t type, std::int32_t complex, std::int32_t count,
            std::span<const std::int32_t> records, std::int32_t& status) {
    std::int32_t lst = 0, nam = 0, txt = 0, typ = 0, cmp = 0, rec = 0, use = 0, uts = 0;
    if (LookUpFields({{"LST.NAM", &nam},
                      {"LST.TXT", &txt},
                      {"LST.TYP", &typ},
                      {"LST.CMP", &cmp},
                      {"LST.REC", &rec},
                      {"LST.USE", &use},
                      {"LST.UTS", &uts}},
                     lst) != 0) {
        status = -1;
        return;
    }
    std::int32_t record = JNOADR;
    status = 0;
    DEDYRN(lst, record, status);
    if (status != 0 || record == JNOADR) return;
    PutText(lst, record, nam, name, 16);
    PutText(lst, record, txt, text, 72);
    PutInteger(lst, record, typ, type);
    PutInteger(lst, record, cmp, complex);
    // Keeps the count between 0 and the records given: a count of 5 with 3 records stores 3, a
    // negative count stores none.
    const std::int32_t n =
        std::min<std::int32_t>(std::max<std::int32_t>(count, 0), static_cast<std::int32_t>(records.size()));
    if (n > 0) {
        // Copied because DEDYIA also reads into its list and so needs one it can write to.
        std::vector<std::int32_t> list(records.begin(), records.begin() + n);
        std::int32_t stored = n;
        DEDYIA(JPUT, lst, record, rec, 1, stored, list);
    }
    PutInteger(lst, record, use, 0);
    PutInteger(lst, record, uts, 0);
}

namespace {

void ReportListFailure(std::string_view routine, std::int32_t status) {
    ReportResultsFileCause(routine, status);
    support::MSGPUT("An error occured during the reading of Results File");
    support::MSGPUT("Routine SUPLST, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(routine);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your local QUELM representative");
    support::MSGUSE(0);
}

// Nearest integer of a record word, halves away from zero; false for a word that is not finite
// or outside the 32-bit range (a damaged file).
bool RoundWord(float word, std::int32_t& value) {
    // Tested first, because a NaN would pass both range comparisons below and reach the cast.
    if (!std::isfinite(word)) return false;
    const double rounded = std::round(static_cast<double>(word));
    // The range is checked on the rounded double, since converting an out-of-range value to an
    // integer is undefined. 2.5 gives 3 and -2.5 gives -3.
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    value = static_cast<std::int32_t>(rounded);
    return true;
}

constexpr int kRecordWords = 2000;
// Each level takes three characters of the route text, so this is the number of levels that fit.
constexpr int kMaxLevels = kRouteWidth / 3;

}  // namespace

// Has two modes. With a count of 0 or less it makes one row from the IDENT record; with a positive
// count it makes one row for each reference from its HIERARCH record. On return count is the
// number of complete rows: a failure in the third row leaves 2 and a status that is not 0.
void SUPLST(std::int32_t& count, std::span<const std::int32_t> references, std::span<std::int32_t> keys,
            std::span<std::int32_t> types, std::span<std::int32_t> indexes, std::span<std::int32_t> refs,
            std::span<char> routes, std::int32_t routeLength, std::int32_t& status) {
    status = 0;
    const std::size_t length = static_cast<std::size_t>(std::max<std::int32_t>(routeLength, 0));
    // The shortest output span limits the rows. The route text takes part only when it has a
    // length, so a caller without routes still gets the numbers.
    std::size_t capacity = std::min({keys.size(), types.size(), indexes.size(), refs.size()});
    if (length > 0) capacity = std::min(capacity, routes.size() / length);
    auto setRoute = [&](std::size_t i, std::string_view text) {
        if (length == 0) return;
        support::PadBlankInto(routes.subspan(i * length, length), text);
    };
    std::vector<float> buffer(kRecordWords, 0.0f);

    if (count <= 0) {
        if (capacity < 1) {
            status = -1;
            ReportListFailure("SUPLST", status);
            count = 0;
            return;
        }
        const std::array<int, 1> key{1};
        int words = 0, st = 0;
        CallGres("IDENT", words, key, 1, buffer, kRecordWords, st);
        std::int32_t type = 0;
        // The type is the third word, so a shorter record or a word that is no valid integer is
        // treated like a failed read.
        if (st == 0 && (words < 3 || !RoundWord(buffer[2], type))) st = -1;
        if (st != 0) {
            ReportListFailure("GRES73", st);
            status = st;
            count = 0;
            return;
        }
        keys[0] = 1;
        types[0] = type;
        indexes[0] = 0;
        refs[0] = 0;
        setRoute(0, "First level superelement");
        count = 1;
        return;
    }

    // References beyond the shortest span are not processed; the returned count shows how many
    // were.
    const std::size_t n = std::min({static_cast<std::size_t>(count), references.size(), capacity});
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t r = references[i];
        refs[i] = r;
        const std::array<int, 1> key{r};
        int words = 0, st = 0;
        CallGres("HIERARCH", words, key, 1, buffer, kRecordWords, st);
        std::int32_t type = 0, index = 0, parent = 0;
        // The parent is the seventh word, so at least 7 words must have come back before the
        // buffer is read; it also still holds words of the previous row.
        if (st == 0 && (words < 7 || !RoundWord(buffer[2], type) || !RoundWord(buffer[3], index) ||
                        !RoundWord(buffer[6], parent))) {
            st = -1;
        }
        if (st != 0) {
            ReportListFailure("GRES73", st);
            status = st;
            count = static_cast<std::int32_t>(i);
            return;
        }
        types[i] = type;
        indexes[i] = index;
        keys[i] = static_cast<std::int32_t>(i + 1);
        std::array<int, kMaxLevels + 1> route{};
        int levels = 0;
        st = 0;
        CallVqfhie(r, parent, 0, route, levels, st);
        // Both ends are checked before the levels are written: a count above the maximum would run
        // past the end of the text.
        if (st == 0 && (levels < 0 || levels > kMaxLevels)) st = -1;
        if (st != 0) {
            ReportListFailure("VQFHIE", st);
            status = st;
            count = static_cast<std::int32_t>(i);
            return;
        }
        std::string text(kRouteWidth, ' ');
        for (int level = 0; level < levels; ++level) {
            char field[16];
            // Numbers are right-justified in three columns, so levels 1, 12 and 3 give "  1 12
            // 3".
            std::snprintf(field, sizeof field, "%3d", route[static_cast<std::size_t>(level)]);
            std::string_view digits(field);
            // A number from 1000 up, or from -100 down, needs more than three characters; stars
            // keep the following levels in their columns.
            if (digits.size() > 3) digits = "***";
            text.replace(static_cast<std::size_t>(level) * 3, 3, digits);
        }
        // A trial selection that finds out whether the superelement can be selected. The result
        // becomes the sign in the first column: "  1" turns into "+ 1" or "- 1".
        int select = r, selectStatus = 0;
        CallCsel(select, selectStatus);
        text[0] = selectStatus == 0 ? '+' : '-';
        // A select with 0 follows each trial, whatever its result, so the trial does not stay the
        // last selection made.
        int top = 0, topStatus = 0;
        CallCsel(top, topStatus);
        setRoute(i, text);
    }
    count = static_cast<std::int32_t>(n);
}

// Prints the rows that SUPLST has filled. It takes no keys: the row number printed is i + 1, which
// is the key SUPLST gives.
void SUPPRI(std::int32_t count, std::span<const std::int32_t> types, std::span<const std::int32_t> indexes,
            std::span<const std::int32_t> refs, std::span<const char> routes, std::int32_t routeLength) {
    support::MSGPUT(" ");
    support::MSGUSE(0);
    support::MSGPUT("---------------------------------------------------------------");
    support::MSGPUT("|         THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS     |");
    support::MSGPUT("--------------------------------------------------------------|");
    support::MSGUSE(0);
    support::MSGPUT("|    S U P E R E L E M E N T                       | F I L E  |");
    support::MSGPUT("|-------------------------------------------------------------|");
    support::MSGPUT("|  Key   Type  Index  Text/Route                   |  Ref-Id  |");
    support::MSGPUT("|-------------------------------------------------------------|");
    support::MSGUSE(0);
    const std::size_t length = static_cast<std::size_t>(std::max<std::int32_t>(routeLength, 0));
    // A negative count prints the frame without rows, and a count larger than the shortest span is
    // cut to it.
    std::size_t n = std::min(
        {static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), types.size(), indexes.size(), refs.size()});
    if (length > 0) n = std::min(n, routes.size() / length);
    for (std::size_t i = 0; i < n; ++i) {
        support::MSGPUT("|  $$$   $$$$   $$$   $$$$$$$$$$$$$$$$$$$$$$$$$$$$ |  $$$$    |");
        support::MSGIIN(static_cast<int>(i + 1));
        support::MSGIIN(types[i]);
        char index[16];
        // The index goes in as text because the same column shows either a number or "N/A"; SUPLST
        // gives 0 for the first level superelement.
        if (indexes[i] == 0) {
            std::snprintf(index, sizeof index, "N/A");
        } else {
            std::snprintf(index, sizeof index, "%3d", indexes[i]);
        }
        support::MSGITX(index);
        // Routes lie one after another in fields of equal length, so routeLength must be the one
        // used to fill them; with length 0 the column is empty.
        const std::string_view route =
            length > 0 ? std::string_view(routes.data() + i * length, length) : std::string_view{};
        support::MSGITX(support::TrimBlankRight(route));
        support::MSGIIN(refs[i]);
    }
    support::MSGPUT("---------------------------------------------------------------");
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

}  // namespace kalbro::environment
