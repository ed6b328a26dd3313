/*
 * Carries out the display and plot commands of the environment definitions: an action text selects
 * a branch, the user's choice is read from the input fields, and a graph worker draws it. For a
 * text ending in Acc, EFCDSW opens the drawing through EFDSGR, lets CarryOut do the work and then
 * closes the drawing. A display that succeeds leaves its action and its choices in the settings
 * store. EFCPLO puts those back into the input fields and runs the action again, so a new input
 * that a display reads must also be stored there and restored by EFCPLO, or a plot cannot repeat
 * it.
 */
#include "environment/definitions/display_command.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/record_lookups.h"
#include "environment/definitions/spectrum_graphs.h"
#include "environment/definitions/spreading_sn_graphs.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// One limit serves reading, storing and replaying a choice. PutSnCurveNames and PutRecordNames
// also stop at 1000 names, so raising it here alone gains nothing for their lists.
constexpr std::int32_t kMostNames = 1000;
constexpr std::int32_t kFunctionNameLength = 8;
constexpr std::int32_t kCurveNameLength = 16;
constexpr std::int32_t kActionLength = 60;
constexpr std::string_view kGraph = "GRAPH";
constexpr std::string_view kGraphDisplay = "MORSKA GRAPH";
constexpr std::string_view kPhaseDisplay = "MORSKA PHASE";
constexpr std::string_view kNamesKey = "DISPLAY ID Mname";

const DrawingServices& D() { return DrawingServicesTable(); }

// A display's message of an empty choice, with the input asked again; status 1.
void NothingChosen(std::string_view message, int& status) {
    support::MSGPUT(message);
    support::MSGPUT(" ");
    support::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
}

// The names (trimmed) chosen in the vector ident. False with status 1 when the read failed or,
// after the message of an empty choice, when nothing was chosen.
bool ChosenNames(std::string_view ident, std::int32_t length, std::string_view none, std::vector<std::string>& names,
                 int& status) {
    // The names lie in slots of fixed width: with length 8 the third name (i = 2) takes characters
    // 16 to 23. The blank fill makes a slot that was not written trim to nothing, and such slots
    // are dropped below.
    std::string texts(std::size_t(kMostNames * length), ' ');
    int count = 0, st = 0;
    ui::XSGTVC(ident, texts, length, kMostNames, count, st);
    // A negative status ends without the message of an empty choice. A positive one skips the loop
    // and leaves the names empty, so it ends with that message.
    if (st < 0) {
        status = 1;
        return false;
    }
    names.clear();
    if (st == 0)
        for (int i = 0; i < count && i < kMostNames; ++i) {
            std::string name = std::string(
                support::TrimBlank(std::string_view(texts).substr(std::size_t(i * length), std::size_t(length))));
            if (!name.empty()) names.push_back(std::move(name));
        }
    if (names.empty()) {
        NothingChosen(none, status);
        return false;
    }
    return true;
}

// DISPLAY ID Mname replaced by the names.
void RememberNames(const std::vector<std::string>& names, std::int32_t length) {
    database::DADLTA(kNamesKey);
    std::string texts;
    // Each name is padded to the full length because the stored text is divided by position; an
    // unpadded short name would shift all the names after it.
    for (const std::string& n : names) texts += support::PadBlank(n, std::size_t(length));
    std::int32_t st = 0;
    database::DACHTA(kNamesKey, std::int32_t(names.size()), texts, length, 1, st);
}

// ---- The display actions

void Undefine(std::string_view ident) {
    int st = 0;
    ui::AIUNDF(ident, st);
}

// Wave and earthquake spectra ("Dis+WSP+Acc", "Dis+EqS+Acc").
void DisplaySpectra(bool earthquake, int& status) {
    std::vector<std::string> names;
    if (!ChosenNames("MName", kFunctionNameLength, "No wave spectra are selected", names, status)) return;
    std::int32_t worker = 0;
    if (earthquake) {
        EFDSEQ(names, worker);
    } else {
        EFDSWS(names, worker);
    }
    // Only a negative worker status is a failure here; a positive one still counts as a display
    // made.
    if (worker < 0) {
        status = 1;
        return;
    }
    status = 0;
    // The list is replaced only after the worker succeeded, so a failed display keeps the names of
    // the one before for EFCPLO.
    RememberNames(names, kFunctionNameLength);
}

// The spreading function: its type looked up for "Dis+WSF+Nam+Upd", drawn for "Dis+WSF+Acc".
void DisplaySpreading(bool accept, int& status) {
    std::array<char, kFunctionNameLength> field{};
    field.fill(' ');
    int st = 0;
    ui::XSGTXT("Name", field, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const std::string name = std::string(support::TrimBlank({field.data(), field.size()}));
    std::array<char, 16> typeField{};
    std::int32_t found = 0;
    EFGTYP("FUN", name, typeField, found);
    // An empty name gets the same message as one whose type is not found; the type field is used
    // only beyond this test.
    if (found != 0 || name.empty()) {
        support::MSGPUT("There is no Wave Spreading Function called");
        support::MSGADD(1, name);
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    const bool cosine = std::string(support::TrimBlank({typeField.data(), typeField.size()})) == "WAV-SPR-COS";
    // Choosing a name only prepares the Space field, with 30 proposed for the cosine type. Nothing
    // is drawn, and neither the kept spacing nor the settings change until the action is accepted.
    if (!accept) {
        ui::AIVALD("Space", cosine ? -1 : 0, st);
        if (cosine) ui::XSPREA("Space", 30.0f, st);
        return;
    }
    DisplayCommandState& memory = DisplayCommand();
    if (cosine) {
        float spacing = 0.0f;
        ui::XSGREA("Space", spacing, st);
        if (st != 0) {
            status = 1;
            return;
        }
        memory.spacing = spacing;
    }
    std::int32_t worker = 0;
    // For a type other than the cosine one, the spacing passed is the one kept from before, as the
    // Space field is not read for it.
    EFDSSP(name, memory.spacing, worker);
    if (worker != 0) {
        status = 1;
        return;
    }
    database::DACHTC("DISPLAY ID Name", name);
    if (cosine) database::DACHRC("DISPLAY ID Space", memory.spacing);
}

// SN curves chosen by name ("Dis+SNC+Acc") or by society ("Dis+SNG+Acc").
void DisplaySnCurves(bool sorted, int& status) {
    std::string ident = "MName";
    if (sorted) {
        std::array<char, 20> field{};
        field.fill(' ');
        int st = 0;
        ui::XSGALT("SNSoc", field, st);
        if (st != 0) {
            status = 1;
            return;
        }
        std::string society = std::string(support::TrimBlank({field.data(), field.size()}));
        DisplayCommandState& memory = DisplayCommand();
        if (society == "HWQ") {
            field.fill(' ');
            ui::XSGALT("SNGrpHWQ", field, st);
            if (st != 0) {
                status = 1;
                return;
            }
            memory.group = std::string(support::TrimBlank({field.data(), field.size()}));
            // These two groups take the place of the society: HWQ with RP-C203-2010 stores the
            // society RP-C203-2010 and reads the vector NameRP-C203-2010, while HWQ with another
            // group stays HWQ and reads NameHWQ. EFCPLO reverses this, so both places must list
            // the same groups.
            if (memory.group == "RP-C203-2010" || memory.group == "CN-30.7-2010") society = memory.group;
        }
        database::DACHTC("SN CURVE SOCIETY", society);
        // The group is stored for every society; when the society chosen is not HWQ, it is the one
        // kept from before.
        database::DACHTC("SN CURVE GROUP", memory.group);
        ident = "Name" + society;
    }
    std::vector<std::string> names;
    if (!ChosenNames(ident, kCurveNameLength, "No SN curves are selected", names, status)) return;
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        std::int32_t directory = 0, record = -1, st = 0;
        EFCADR("SNC", name, directory, record, st);
        // A curve without a positive record number is left out without a message, so it is neither
        // drawn nor remembered for a replay. The record starts at -1, so a lookup that leaves it
        // untouched counts as not found.
        if (record > 0) kept.push_back(name);
    }
    std::int32_t worker = 0;
    EFDSSN(kept, worker);
    if (worker < 0) {
        status = 1;
        return;
    }
    status = 0;
    RememberNames(kept, kCurveNameLength);
}

// After an "Acc" action that succeeded: the action and origin remembered and the Plot flags set.
void RememberDisplay(std::string_view action) {
    database::DACHTC("DISPLAY ACTION", action.substr(0, std::min<std::size_t>(action.size(), kActionLength)));
    database::DACHTC("DISPLAY ORIGIN", "MORSKA");
    // The two flags form one text of two 12-character slots, matching the length 12 and count 2
    // passed below.
    const std::string flags = support::PadBlank("AllowPlot", 12) + support::PadBlank("Plot", 12);
    int stored = 0, st = 0;
    ui::XSPTVC("SetAppFlag", flags, 12, 2, stored, st);
}

// The display action of the text; false when the text is none of them.
bool CarryOut(std::string_view text, int& status) {
    // The whole text must match, so each new action needs its own branch. Branches that succeed
    // may leave the status untouched, so the caller must set it to 0 first. Dis+SNG+Upd has an
    // empty branch because it needs no work but must not be reported as unknown.
    int st = 0;
    if (text == "Dis+WSP+Upd" || text == "Dis+EqS+Upd" || text == "Dis+WST+Upd" || text == "Dis+SNC+Upd") {
        ui::AIUNDF("MName", st);
    } else if (text == "Dis+WSF+Upd") {
        Undefine("MName");
        ui::AIVALD("Space", 0, st);
    } else if (text == "Dis+SNG+Upd") {
    } else if (text == "Dis+WSF+Nam+Upd") {
        DisplaySpreading(false, status);
    } else if (text == "Dis+WSP+MNm+Fil") {
        PutRecordNames("FUN.NAM", "MName", "WAV-SPC", status);
    } else if (text == "Dis+EqS+MNm+Fil") {
        PutRecordNames("FUN.NAM", "MName", "EQU-SPC", status);
    } else if (text == "Dis+WSF+Nam+Fil") {
        PutRecordNames("FUN.NAM", "Name", "WAV-SPR", status);
    } else if (text == "Dis+WST+Nam+Fil") {
        // The blank prefix takes the names of every type, where the function lists above are
        // narrowed to one kind.
        PutRecordNames("WST.NAM", "Name", " ", status);
    } else if (text == "Dis+SNC+MNm+Fil") {
        PutSnCurveNames("MName", status);
    } else if (text == "Dis+WSP+Acc" || text == "Dis+EqS+Acc") {
        DisplaySpectra(text == "Dis+EqS+Acc", status);
    } else if (text == "Dis+WSF+Acc") {
        DisplaySpreading(true, status);
    } else if (text == "Dis+WST+Acc") {
        support::MSGPUT("Sorry, display of wave statistics not programmed");
        support::MSGUSE(0);
    } else if (text == "Dis+SNC+Acc" || text == "Dis+SNG+Acc") {
        DisplaySnCurves(text == "Dis+SNG+Acc", status);
    } else {
        return false;
    }
    return true;
}

// A text shorter than the lead compares unequal: the lead Fil+Plo against the text Plo gives
// false.
bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

}  // namespace

DisplayCommandState& DisplayCommand() {
    // One state lasts for the whole program run and is shared through the reference, which is how
    // a spacing or group chosen in one display is still there in the next.
    static DisplayCommandState state;
    return state;
}

void EFDSGR(std::int32_t& status) {
    status = 0;
    const DrawingServices& d = D();
    for (const std::string_view name : {kGraphDisplay, kPhaseDisplay}) {
        // The display table starts afresh at every model initiation, so the displays are created
        // each time and one that exists (6) is used as it is, without the drawing module's note
        // of the name taken. A creation that fails is made once more with its messages shown.
        std::int32_t st = 0;
        support::MSGLVL("OFF", 2);
        DrawingEntry(d.DWNDIS, "DWNDIS")(kGraph, name, st);
        support::MSGLVL("ON", 2);
        if (st != 0 && st != 6) DrawingEntry(d.DWNDIS, "DWNDIS")(kGraph, name, st);
        if (st != 0 && st != 6) {
            status = 1;
            return;
        }
    }
    for (const std::string_view name : {kGraphDisplay, kPhaseDisplay}) {
        DrawingEntry(d.DWKCUR, "DWKCUR")(-1);
        DrawingEntry(d.DWKDAT, "DWKDAT")(-1);
        std::int32_t st = 0;
        DrawingEntry(d.DWIDIS, "DWIDIS")(kGraph, name, st);
    }
    std::int32_t st = 0;
    DrawingEntry(d.DWRSET, "DWRSET")(st);
    if (st != 0) {
        status = 1;
        return;
    }
    DrawingEntry(d.DWBDRW, "DWBDRW")(st);
    if (st != 0) {
        status = 1;
        return;
    }
    DrawingEntry(d.DWBDIS, "DWBDIS")(kGraph, kGraphDisplay, st);
    if (st != 0) {
        // The drawing has already begun, so it is ended here: EFCDSW returns at once on a nonzero
        // status and does not reach its own DWEDRW.
        std::int32_t ended = 0;
        DrawingEntry(d.DWEDRW, "DWEDRW")(ended);
        status = 1;
        return;
    }
    std::string adjust = "Adjust";
    DrawingEntry(d.DWOGAD, "DWOGAD")("PUT", adjust);
}

void EFCDSW(std::span<char> action, int& status) {
    const std::string text(support::TrimBlankRight(std::string_view(action.data(), action.size())));
    status = 0;
    // Only accepted displays need a drawing; the Upd and Fil actions work on input fields and
    // lists alone.
    const bool accept = text.ends_with("Acc");
    if (accept) {
        std::int32_t ready = 0;
        EFDSGR(ready);
        if (ready != 0) {
            status = 1;
            return;
        }
    }
    // An unknown text sets status 1 but does not return, because a drawing opened for an Acc text
    // must still be closed below.
    if (!CarryOut(text, status)) {
        support::KBCBMS(3, text, "EFCDIS");
        status = 1;
    }
    if (!accept) return;
    // Only a display that succeeded becomes the one to replay; after a failure EFCPLO still finds
    // the earlier action.
    if (status == 0) RememberDisplay(text);
    std::int32_t st = 0;
    // The display is ended before the drawing, the reverse of the order in which EFDSGR began
    // them. The statuses of these two calls do not change the result.
    DrawingEntry(D().DWEDIS, "DWEDIS")(st);
    st = 0;
    DrawingEntry(D().DWEDRW, "DWEDRW")(st);
}

void EFCPLO(std::span<char> action, int& status) {
    const std::string text(support::TrimBlank(std::string_view(action.data(), action.size())));
    // The destination is read first so that it can be put back at the end. The early returns below
    // all come before it is changed.
    std::int32_t destination = 0;
    database::DAGEIC("DISP DESTINA", destination);
    const bool plot = StartsWith(text, "Fil+Plo") || StartsWith(text, "Dis+Plo") || StartsWith(text, "Plo");
    const bool refresh = StartsWith(text, "Refresh") || StartsWith(text, "Dis+Ref") || StartsWith(text, "Ref+Acc");
    if (!plot && !refresh) {
        support::KBCBMS(3, text, "EFCPLO");
        status = 1;
        return;
    }
    std::array<char, kActionLength> stored{};
    stored.fill(' ');
    database::DAGETC("DISPLAY ACTION", stored);
    const std::string last = std::string(support::TrimBlank({stored.data(), stored.size()}));
    if (last.empty()) {
        support::MSGPUT("No display has been performed");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    if (plot) database::DACHIC("DISP DESTINA", 2);
    status = 0;
    ui::AICLRB();
    int st = 0, failed = 0;
    std::array<char, kFunctionNameLength> name{};
    name.fill(' ');
    database::DAGETC("DISPLAY ID Name", name);
    ui::XSPTXT("Name", std::string_view(name.data(), name.size()), st);
    failed |= st;
    float spacing = 0.0f;
    database::DAGERC("DISPLAY ID Space", spacing);
    ui::XSPREA("Space", spacing, st);
    // The statuses are gathered with OR: once one put has failed the value stays nonzero, and a
    // later success cannot hide it.
    failed |= st;
    const bool sorted = last == "Dis+SNG+Acc";
    // The names are read at the longer length, which holds both kinds, and put at the display's.
    const std::int32_t length = StartsWith(last, "Dis+SN") ? kCurveNameLength : kFunctionNameLength;
    std::string remembered(std::size_t(kMostNames * kCurveNameLength), ' ');
    std::int32_t count = 0, read = 0;
    database::DAGETA(kNamesKey, kMostNames, 1, count, remembered, kCurveNameLength, read);
    if (read < 0) count = 0;
    // The clamp keeps the last slot inside the buffer: with 1000 names it starts at 15984 and ends
    // at 16000, the buffer's size.
    count = std::clamp(count, 0, kMostNames);
    std::string names;
    // Slots are 16 characters apart whatever the kind, so the third name starts at 32; a spectrum
    // keeps its first 8 characters and an SN curve all 16.
    for (std::int32_t i = 0; i < count; ++i)
        names += std::string_view(remembered).substr(std::size_t(i * kCurveNameLength), std::size_t(length));
    std::string ident = "MName";
    if (sorted) {
        // SN Curve Sorted reads its names from the list of the society chosen.
        std::array<char, 20> society{}, group{};
        society.fill(' ');
        group.fill(' ');
        database::DAGETC("SN CURVE SOCIETY", society);
        database::DAGETC("SN CURVE GROUP", group);
        std::string soc = std::string(support::TrimBlank({society.data(), society.size()})),
                    grp = std::string(support::TrimBlank({group.data(), group.size()}));
        ident = "Name" + soc;
        // DisplaySnCurves stored the group as the society for these two. The fields need the pair
        // again, so RP-C203-2010 becomes society HWQ with group RP-C203-2010, while ident keeps
        // the stored name.
        if (soc == "RP-C203-2010" || soc == "CN-30.7-2010") {
            grp = soc;
            soc = "HWQ";
        }
        ui::XSPALT("SNSoc", support::PadBlank(soc, 20), st);
        failed |= st;
        ui::XSPALT("SNGrpHWQ", support::PadBlank(grp, 20), st);
        failed |= st;
    }
    // A spreading display does not replace the list, so these names can come from an earlier
    // display; DisplaySpreading reads only Name and Space. An empty list undefines the vector
    // instead.
    if (count > 0) {
        int put = 0;
        ui::XSPTVC(ident, names, length, count, put, st);
    } else {
        ui::AIUNDF(ident, st);
    }
    failed |= st;
    if (failed != 0) {
        status = 1;
    } else {
        std::array<char, kActionLength> replay{};
        replay.fill(' ');
        // The action is copied into a blank-filled field of 60 characters, the length at which it
        // was stored.
        last.copy(replay.data(), std::min<std::size_t>(last.size(), replay.size()));
        EFCDIS(replay, status);
    }
    // Reached after a failed put as well as after the replay, so a plot does not leave its
    // destination behind for later displays.
    database::DACHIC("DISP DESTINA", destination);
}

}  // namespace kalbro::environment
