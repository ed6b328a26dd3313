// The table definition record (CTB) of a code-check or fatigue-check run.
#include "frame/code_check_tables.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"
#include "frame/code_check_columns.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

using namespace kalbro::database;

// Field handles of CTB plus the handle of the table itself. They are usable only after Resolve has
// returned true, and GCCTBD keeps that answer to decide whether to create a record.
struct CtbFields {
    std::int32_t table = 0, nam = 0, hdg = 0, ffr = 0, fnm = 0, ftx = 0, mfl = 0, ful = 0, sum = 0, med = 0, brf = 0;
};

// The handles of CTB in the current directory; false when the model has no such table. They
// are looked up at every call (a run record is stored rarely, and another model may be open).
bool Resolve(CtbFields& found) {
    if (LookUpFields({{"CTB.NAM", &found.nam},
                      {"CTB.HDG", &found.hdg},
                      {"CTB.FFR", &found.ffr},
                      {"CTB.FNM", &found.fnm},
                      {"CTB.FTX", &found.ftx},
                      {"CTB.MFL", &found.mfl},
                      {"CTB.FUL", &found.ful},
                      {"CTB.SUM", &found.sum},
                      {"CTB.MED", &found.med},
                      {"CTB.BRF", &found.brf}},
                     found.table) != 0)
        return false;
    return true;
}

// Texts compared as the fixed-length fields of the routine: exact and case-sensitive, the
// shorter one extended by blanks.
bool Same(std::string_view a, std::string_view b) { return support::TrimBlankRight(a) == support::TrimBlankRight(b); }

// A setting that does not exist yields 16 blanks instead of an error, so a heading can still be
// built without a superelement or loadset.
std::string TextSetting(std::string_view key) {
    std::string value(16, ' ');
    if (DAEXIS("TC", key)) DAGETC(key, value);
    return support::PadBlank(value, 16);
}

// Only the value 1 selects the later edition. A missing setting leaves 0 and so counts as the
// earlier one.
bool Later(std::string_view key) {
    std::int32_t value = 0;
    if (DAEXIS("IC", key)) DAGEIC(key, value);
    return value == 1;
}

// Sets the status to -1 and issues the warning. The two MSGITX calls must keep the order of the $
// fields in the message, check type first and practice second.
void CannotSetUp(std::string_view checkType, std::string_view code, int& status) {
    status = -1;
    support::MSGPUT("Cannot set up table definition for");
    support::MSGPUT("Check type $$$$$$$$$$$$$$$$$$$$$$$");
    support::MSGPUT("Practice   $$$$$$$$$$$$$$$$$$$$$$$");
    support::MSGITX(checkType);
    support::MSGITX(code);
    support::MSGUSE(2);
}

// The column set of a code-check code and check type, or null.
const ColumnSet* CodeCheckSet(std::string_view code, std::string_view checkType) {
    const bool aisc = Later("AISC VERSION"), rp2a = Later("API RP2A VERSION"), n004 = Later("N004 VERSION");
    for (const ColumnSet& set : CodeCheckColumnSets()) {
        // Sets with a blank code belong to the fatigue checks and are passed over, so a blank code
        // cannot match them here.
        if (set.code.empty() || !Same(set.code, code) || !Same(set.check, checkType)) continue;
        bool later = false;
        // Each family has its own edition setting, and a set outside these families keeps later as
        // false. With "N004 VERSION" at 1, a NORSOK set marked kEarlier is skipped and the one
        // marked kLater is returned; a set marked kAny matches whatever the setting says.
        if (set.check == "MEMBER" && set.code.substr(0, 8) == "API-AISC") later = aisc;
        if (set.check == "PUNCH" && set.code == "API-AISC-WSD") later = rp2a;
        if (set.code == "NORSOK") later = n004;
        if (set.edition == Edition::kAny || (set.edition == Edition::kLater) == later) return &set;
    }
    return nullptr;
}

}  // namespace

void GCCTBD(std::string_view runName, std::string_view code, std::string_view checkType, int& status) {
    const std::string superelement = TextSetting("SUPERELEMENT");
    const std::string loadset = TextSetting("LOADSET");
    CtbFields f;
    // A missing table is only remembered at this point. The code and check type are examined
    // first, so an unknown code of practice still leaves the status untouched even when there is
    // no CTB.
    const bool resolved = Resolve(f);

    const ColumnSet* set = nullptr;
    std::string heading;
    const auto codes = CodeCheckCodes();
    // The code-check list is tried before the fatigue list, so a code in both would be handled as
    // a code check.
    const bool codeCheck = std::any_of(codes.begin(), codes.end(), [&](std::string_view c) { return Same(c, code); });
    if (codeCheck) {
        set = CodeCheckSet(code, checkType);
        if (set == nullptr) return CannotSetUp(checkType, code, status);
        heading = std::string(set->heading);
    } else {
        const auto fatigue = FatigueCheckCodes();
        // An unknown code returns before anything is written or any message is issued, and the
        // caller's status stays as it came in.
        if (std::none_of(fatigue.begin(), fatigue.end(), [&](std::string_view c) { return Same(c, code); })) return;
        if (!Same(checkType, "FATIGUE")) return CannotSetUp(checkType, code, status);
        // The loop does not stop at a match, so the last FATIGUE set in the list is the one used
        // for all fatigue codes.
        for (const ColumnSet& s : CodeCheckColumnSets())
            if (s.check == "FATIGUE") set = &s;
        if (set == nullptr) return CannotSetUp(checkType, code, status);
        // The code as it was given, trailing blanks included.
        heading = std::string(code) + std::string(set->heading);
    }
    const std::int32_t n = static_cast<std::int32_t>(set->slots.size());

    // Heading lines: title; the labels; run name, superelement and loadset in their columns.
    std::string name = support::PadBlank(runName.substr(0, std::min<std::size_t>(runName.size(), 8)), 8);
    // The edited name is a separate copy, because the CTB.NAM field further down receives the name
    // as it was before this edit.
    std::string leftName = name;
    support::TXEDIT(leftName, "Left");
    // The three heading lines are joined into one string of 72 characters each, and DSCAR1 later
    // splits it by that length. A line of another width would shift those after it.
    std::string lines = support::PadBlank(heading, 72);
    lines += support::PadBlank("Run:      Superelement:     Loadset:", 72);
    std::string third(72, ' ');
    // The offsets 0, 10 and 28 are where the labels "Run:", "Superelement:" and "Loadset:" begin
    // in the line above, so labels and offsets must change together.
    third.replace(0, 8, leftName);
    third.replace(10, 16, superelement);
    third.replace(28, 16, loadset);
    lines += third;

    // The column slots.
    std::string formats, names, texts;
    // In the full listing each column is switched on, in the medium and brief ones each is off.
    // Only the summary flags come from the column set.
    std::vector<std::int32_t> full(static_cast<std::size_t>(n), 1), summary(static_cast<std::size_t>(n), 0),
        medium(static_cast<std::size_t>(n), 0), brief(static_cast<std::size_t>(n), 0);
    for (std::int32_t k = 0; k < n; ++k) {
        const ColumnSlot& slot = set->slots[static_cast<std::size_t>(k)];
        formats += slot.format;
        // Fixed widths let the database call find each entry by position: slot k starts at 10 * k
        // in the names and 72 * k in the texts, so for k = 2 at 20 and 144. An empty slot must
        // still add its blanks.
        names += support::PadBlank(slot.name, 10);
        texts += support::PadBlank(slot.text, 72);
        summary[static_cast<std::size_t>(k)] = slot.summary;
    }

    // The record, when the table is there.
    std::int32_t record = JNOADR, created = -1;
    if (resolved) {
        // Sizes and handles pair up by index: three heading lines, then one entry per column slot
        // for the other seven. CTB.NAM and CTB.MFL are not listed, as they are written as single
        // values below.
        const std::array<std::int32_t, 8> sizes{3, n, n, n, n, n, n, n};
        const std::array<std::int32_t, 8> ids{f.hdg, f.ffr, f.fnm, f.ftx, f.ful, f.sum, f.med, f.brf};
        DSRECV(f.table, 8, sizes, ids, record, created);
    }
    status = created;
    // The record address decides whether values are written. Without one, CannotSetUp replaces
    // whatever status the creation gave with -1.
    if (record == JNOADR) {
        if (status == 0) status = -1;
        return CannotSetUp(checkType, code, status);
    }
    std::int32_t length = 8;
    DSCHR1(JPUT, f.table, record, f.nam, name, length);
    // The counts to store go in with each array.
    std::int32_t count = 3, len = 72;
    DSCAR1(JPUT, f.table, record, f.hdg, TextArray{lines, 72}, 3, count, len);
    // Count and length are set afresh before each call, so no write depends on what the previous
    // one left in them.
    count = n;
    len = 1;
    DSCAR1(JPUT, f.table, record, f.ffr, TextArray{formats, 1}, n, count, len);
    count = n;
    len = 10;
    DSCAR1(JPUT, f.table, record, f.fnm, TextArray{names, 10}, n, count, len);
    count = n;
    len = 72;
    DSCAR1(JPUT, f.table, record, f.ftx, TextArray{texts, 72}, n, count, len);
    std::int32_t perLine = set->fieldsPerLine;
    DSINT1(JPUT, f.table, record, f.mfl, perLine);
    // The four flag arrays were all made with n entries, matching the sizes given at creation, so
    // one loop can store them with the same count.
    for (auto [field, values] :
         {std::pair{f.ful, &full}, std::pair{f.sum, &summary}, std::pair{f.med, &medium}, std::pair{f.brf, &brief}}) {
        count = n;
        DSIAR1(JPUT, f.table, record, field, *values, n, count);
    }
}

}  // namespace kalbro::frame
