// The print actions of the Print menu's environment dialogs: the defaults and list fills of the
// dialogs and the accept actions that hand each selected definition to its print.
#include "environment/definitions/definition_prints.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/record_lookups.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/callback_messages.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// The list buffers are one string of fixed-width slots, here 1000 * 8 = 8000 characters. Name i
// starts at i * 8, so the third name (i = 2) fills characters 16 to 23. Changing either number
// changes the buffers and the offsets together.
constexpr std::int32_t kMostNames = 1000;
constexpr std::int32_t kNameLength = 8;
constexpr std::string_view kName = "Name";

// Whatever non-zero code the dialog call gives is folded to 1, the failure value that the actions
// here hand back.
void Undefine(int& status) {
    int st = 0;
    ui::AIUNDF(kName, st);
    status = st != 0 ? 1 : 0;
}

// The names of the table of the NAM field whose type starts with the prefix (blank: all) as the
// list of the vector ident.
void FillNames(std::string_view field, std::string_view ident, std::string_view prefix, int& status) {
    // The whole buffer is allocated and blanked before the call, since the worker gets the
    // capacity and the slot width separately and the list is passed on with the same width.
    std::string names(std::size_t(kMostNames * kNameLength), ' ');
    std::int32_t count = 0;
    EFFLNA(field, prefix, kMostNames, count, names, kNameLength);
    int stored = 0, st = 0;
    ui::XSPTVC(ident, names, kNameLength, count, stored, st);
    status = st != 0 ? 1 : 0;
}

// The names (8 characters) chosen in the vector ident; false (status 1) when the read failed or,
// with the message of an empty choice and the input asked again, when nothing was chosen.
bool ChosenNamesOf(std::string_view ident, std::string_view none, std::string& names, int& count, int& status) {
    // Status is written only on the false paths. After true it still holds its old value, so the
    // callers set it to 0 themselves.
    names.assign(std::size_t(kMostNames * kNameLength), ' ');
    count = 0;
    int st = 0;
    ui::XSGTVC(ident, names, kNameLength, kMostNames, count, st);
    // A negative code is a failed read and ends silently. It must be tested before the count,
    // which is still 0 from the reset above if the read stored nothing; the failure would
    // otherwise be reported as an empty choice.
    if (st < 0) {
        status = 1;
        return false;
    }
    if (st > 0 || count <= 0) {
        support::MSGPUT(none);
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return false;
    }
    return true;
}

// The slot is returned with its padding, always 8 characters. The index must lie below the count
// read from the list: slots past it hold no chosen name, and an offset past the end of the string
// makes substr throw.
std::string NameAt(const std::string& names, int i) { return names.substr(std::size_t(i * kNameLength), kNameLength); }

// Each chosen wave statistics by the print of its kind; a kind without one is passed over.
void PrintWaveStatistics(const PrintSettings& settings, int& status) {
    std::string names;
    int count = 0;
    if (!ChosenNamesOf(kName, "No wave statistics selected", names, count, status)) return;
    status = 0;
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) return;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.substr(std::size_t(i * kNameLength), kNameLength);
        const std::int32_t record = WaveStatisticsRecord(w, name);
        // A name without a record is skipped, and the remaining names are still printed.
        if (record == database::JNOADR) continue;
        // At most 16 characters of the type are read and trailing blanks removed, so the plain
        // comparisons below work. This is why one literal is the cut form ALL-PARAM-SCATTE,
        // exactly 16 characters long; a longer spelling would never match.
        const std::string type = RecordText(w.table, record, w.typ, 16);
        // Declared inside the loop so that a kind matching no branch leaves it at 0 and the loop
        // goes on to the next name.
        std::int32_t worker = 0;
        if (type == "NORDENSTROM") {
            EFPNOR(name, settings.gravity, worker);
        } else if (type == "SCATTER") {
            EFPSCA(name, settings.destination, worker);
        } else if (type == "ISSC-SCATTER") {
            EFPSIS(name, settings.destination, worker);
        } else if (type == "ALL-PARAM-SCATTE") {
            EFPSAP(name, settings.destination, worker);
        } else if (type == "HSTP-SCATTER") {
            EFPSTP(name, settings.destination, worker);
        }
        // A failing print ends the run, and the names after it are not printed. The code is not
        // copied to status, which stays 0.
        if (worker != 0) break;
    }
}

constexpr std::int32_t kCurveLength = 16;

// The names of every SN curve in the order of the name key, at most 1000, put as the vector ident.
void FillSnCurves(std::string_view ident, int& status) {
    std::int32_t table = 0, nam = 0, n = 0;
    std::string names;
    std::int32_t count = 0;
    // If the field is not known, the count stays 0 and the call after the loop still puts an empty
    // list.
    if (database::LookUpField("SNC.NAM", table, nam)) {
        database::DSNREC(table, n);
        for (std::int32_t position = 1; position <= n; ++position) {
            // The limit is tested before the entry is read, so exactly 1000 curves give no
            // message. With 1001 usable curves the message comes at position 1001, and the first
            // 1000 names are still put in the list.
            if (count == kMostNames) {
                support::MSGPUT("Maximum number of SN-curve names which");
                support::MSGPUT("may be transferred are ........: $$$$$");
                support::MSGITX(std::to_string(kMostNames));
                support::MSGPUT("Number of SN-curves stored are.: $$$$$");
                support::MSGITX(std::to_string(n));
                support::MSGUSE(2);
                break;
            }
            std::int32_t record = database::JNOADR;
            // Positions count from 1 and follow the name key, not the record numbers. The record
            // is reset on each pass, so a lookup that stores nothing is skipped below and not
            // counted.
            database::DSADIX(table, nam, database::JNONE, position, record);
            if (record <= 0) continue;
            std::string name(kCurveLength, ' ');
            std::int32_t length = kCurveLength;
            database::DSCHR1(database::JGET, table, record, nam, name, length);
            // Every entry has to be exactly 16 characters wide, because names are simply appended
            // and later cut out at i * 16. One shorter entry would shift all the names behind it.
            names += support::PadBlank(support::TrimBlank(name), kCurveLength);
            ++count;
        }
    }
    int stored = 0, st = 0;
    ui::XSPTVC(ident, names, kCurveLength, count, stored, st);
    status = st != 0 ? 1 : 0;
}

// The chosen SN curves of the list ident as one table; a name that is no curve is passed over.
void PrintSnCurves(std::string_view ident, int& status) {
    // Same reading rules as ChosenNamesOf, written out again because curve names take 16
    // characters and not 8: the buffer here is 16000 characters.
    std::string names(std::size_t(kMostNames * kCurveLength), ' ');
    int count = 0, st = 0;
    ui::XSGTVC(ident, names, kCurveLength, kMostNames, count, st);
    if (st < 0) {
        status = 1;
        return;
    }
    if (st > 0 || count <= 0) {
        support::MSGPUT("No SN-curves selected");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    status = 0;
    std::int32_t worker = 0;
    // The first argument selects the step: 1 once before the curves, 2 for each curve found, 3
    // once after them. Steps 1 and 3 belong to no single curve and get the first chosen name. A
    // non-zero result from step 1 or 2 returns at once, so step 3 is then not reached.
    EFPSNC(1, names.substr(0, kCurveLength), worker);
    if (worker != 0) return;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.substr(std::size_t(i * kCurveLength), kCurveLength);
        std::int32_t directory = 0, record = -1, found = 0;
        // The record starts at -1, and a value of 0 or below counts as not found.
        EFCADR("SNC", name, directory, record, found);
        if (record <= 0) continue;
        EFPSNC(2, name, worker);
        if (worker != 0) return;
    }
    EFPSNC(3, names.substr(0, kCurveLength), worker);
}

// ---- Earthquake spectra, damping functions and wave spectra ---------------------------------

void PrintEarthquakeSpectra(const PrintSettings& settings, int& status) {
    std::string names;
    int count = 0;
    if (!ChosenNamesOf(kName, "No earthquake spectra selected", names, count, status)) return;
    status = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t worker = 0;
        EFPSPC(0, settings.destination, NameAt(names, i), worker);
        if (worker != 0) break;
    }
}

void PrintDampingFunctions(const PrintSettings& settings, int& status) {
    std::string names;
    int count = 0;
    if (!ChosenNamesOf(kName, "No earthquake spectra selected", names, count, status)) return;
    status = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = NameAt(names, i);
        std::string type, text;
        // Eight zeroed parameters are supplied, and the vector is made anew for each function, so
        // no values carry over from the one before.
        std::vector<float> parameters(8, 0.0f);
        // Unlike a failing print, which only ends the loop, a function whose data cannot be read
        // makes the action itself fail with status 1. Functions earlier in the list have already
        // been printed by then.
        if (!FunctionData(name, type, text, parameters)) {
            status = 1;
            return;
        }
        std::int32_t worker = 0;
        // Only the EQU-DMP-CON type goes to the damping print with its text and parameters. Other
        // types take the same route as the earthquake spectra and are looked up by name.
        if (type == "EQU-DMP-CON") {
            EFPDMP(settings.destination, name, text, parameters, worker);
        } else {
            EFPSPC(0, settings.destination, name, worker);
        }
        if (worker != 0) break;
    }
}

// "Spectrum Statistics": one table per spectrum type in the fixed order of the types, the chosen
// spectra of the type in the order chosen; "Dump Spectrum": the ordinates of one spectrum.
void PrintWaveSpectra(const PrintSettings& settings, int& status) {
    std::array<char, 30> kind{};
    kind.fill(' ');
    int st = 0;
    ui::XSGALT("Spec", kind, st);
    if (st != 0) {
        status = 1;
        return;
    }
    // Any choice other than the statistics text is treated as the dump, which reads the single
    // name SName and passes 1 as the first argument where the spectrum lists pass 0.
    if (support::TrimBlank(std::string_view(kind.data(), kind.size())) != "Spectrum Statistics") {
        std::string name(kNameLength, ' ');
        ui::XSGTXT("SName", name, st);
        if (st != 0) {
            status = 1;
            return;
        }
        status = 0;
        std::int32_t worker = 0;
        EFPSPC(1, settings.destination, name, worker);
        return;
    }
    std::string names;
    int count = 0;
    if (!ChosenNamesOf("MName", "No wave spectra selected", names, count, status)) return;
    status = 0;
    // The type loop is the outer one, which groups the output. If A and C are of the second type
    // and B of the first, choosing A, B, C prints B, then A and C. A spectrum whose type is not in
    // the list is never printed.
    for (const std::string_view wanted : WaveSpectrumTypes()) {
        bool opened = false;
        for (int i = 0; i < count; ++i) {
            const std::string name = NameAt(names, i);
            std::string type, text;
            std::vector<float> parameters(1, 0.0f);
            // The data is read again for every type, and a spectrum that cannot be read is passed
            // over in each round without a message.
            if (!FunctionData(name, type, text, parameters) || type != wanted) continue;
            std::int32_t worker = 0;
            // Step 1 waits for the first match, so a type with no chosen spectrum gets no opening
            // call. It runs once per type, and the matching spectrum itself then follows with step
            // 2.
            if (!opened) {
                EFPWSP(1, name, worker);
                opened = true;
                if (worker != 0) return;
            }
            EFPWSP(2, name, worker);
            if (worker != 0) return;
        }
        std::int32_t worker = 0;
        EFPWSP(3, names.substr(0, kNameLength), worker);
    }
}

// ---- Wave Spreading Function ----------------------------------------------------------------

constexpr std::string_view kSpace = "Space";
constexpr float kDefaultSpacing = 30.0f;

// The chosen spreading function and its type; false (status 1) when the read or the function
// failed (EFFUNA has said which).
bool ChosenSpreading(std::string& name, std::string& type, int& status) {
    name.assign(kNameLength, ' ');
    int st = 0;
    ui::XSGTXT(kName, name, st);
    std::string text;
    std::vector<float> parameters(3, 0.0f);
    // The function is looked up only when the name was read, as the test stops at the first
    // failure.
    if (st != 0 || !FunctionData(name, type, text, parameters)) {
        status = 1;
        return false;
    }
    return true;
}

// A cosine-power function takes a spacing (30 degrees offered); another type none.
void SpreadingChosen(int& status) {
    std::string name, type;
    if (!ChosenSpreading(name, type, status)) return;
    int st = 0;
    if (type == "WAV-SPR-COS") {
        // The default is put only when the preceding call on the input succeeded. It is put each
        // time such a function is chosen, so a spacing entered for an earlier choice is replaced
        // by 30.
        ui::AIVALD(kSpace, -1, st);
        if (st == 0) ui::XSPREA(kSpace, kDefaultSpacing, st);
    } else {
        ui::AIVALD(kSpace, 0, st);
    }
    status = st != 0 ? 1 : 0;
}

void PrintSpreadingFunction(const PrintSettings& settings, int& status) {
    std::string name, type;
    if (!ChosenSpreading(name, type, status)) return;
    // Other types do not read the input at all and hand a spacing of 0 to the print.
    float spacing = 0.0f;
    if (type == "WAV-SPR-COS") {
        int st = 0;
        ui::XSGREA(kSpace, spacing, st);
        if (st != 0) {
            status = 1;
            return;
        }
    }
    status = 0;
    EFPWSF(name, settings.orientation, spacing);
}

// The society chosen in SN Curve Sorted (a group of HWQ of its own replaces it) and the group,
// both stored as the settings; the curves are read from the society's list.
void PrintSortedSnCurves(int& status) {
    std::array<char, 20> chosen{};
    chosen.fill(' ');
    int st = 0;
    ui::XSGALT("SNSoc", chosen, st);
    if (st != 0) {
        status = 1;
        return;
    }
    PrintCommandState& memory = PrintCommand();
    // The stored group is read once per run of the program. After that the remembered value is
    // used, and a later change of the setting made elsewhere is not picked up here.
    if (!memory.groupKnown) {
        // The memory starts from the stored group, so that a society other than HWQ keeps it.
        std::array<char, 14> stored{};
        stored.fill(' ');
        database::DAGETC("SN CURVE GROUP", stored);
        memory.group = support::TrimBlank(std::string_view(stored.data(), stored.size()));
        memory.groupKnown = true;
    }
    std::string society(support::TrimBlank(std::string_view(chosen.data(), chosen.size())));
    if (society == "HWQ") {
        std::array<char, 20> group{};
        group.fill(' ');
        ui::XSGALT("SNGrpHWQ", group, st);
        if (st != 0) {
            status = 1;
            return;
        }
        memory.group = support::TrimBlank(std::string_view(group.data(), group.size()));
        // These two groups have curve lists of their own. HWQ with RP-C203-2010 reads the list
        // NameRP-C203-2010, while HWQ with another group reads NameHWQ.
        if (memory.group == "RP-C203-2010" || memory.group == "CN-30.7-2010") society = memory.group;
    }
    // Both settings are written before the curves are read, so they are kept even when no curve
    // was selected and the print ends with status 1.
    database::DACHTC("SN CURVE SOCIETY", society);
    database::DACHTC("SN CURVE GROUP", memory.group);
    PrintSnCurves(std::string(kName) + society, status);
}

}  // namespace

void PutSnCurveNames(std::string_view ident, int& status) { FillSnCurves(ident, status); }

void PutRecordNames(std::string_view field, std::string_view ident, std::string_view prefix, int& status) {
    FillNames(field, ident, prefix, status);
}

// One state shared by all callers, created at the first call. The reference must be bound as a
// reference, since changes to a copy would be lost.
PrintCommandState& PrintCommand() {
    static PrintCommandState state;
    return state;
}

void ReportPrinterStatus(std::int32_t status) {
    std::array<char, 72> text{};
    support::PTPFTX(status, text);
    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    support::MSGUSE(2);
}

// If the name is already in use, the old table is deleted and the definition repeated, so the
// caller does not go on with the earlier table. The handle is usable only when status is 0; a
// failure at any of the three calls ends it.
void DefinePrintTable(std::string_view name, std::int32_t& table, std::int32_t& status) {
    std::int32_t exists = 0;
    support::PTDEFT(name, 3, table, exists, status);
    if (status != 0 || exists == 0) return;
    support::PTDELT(name, status);
    if (status != 0) return;
    exists = 0;
    support::PTDEFT(name, 3, table, exists, status);
}

void PrintDefinitionAction(std::span<char> action, const PrintSettings& settings, int& status) {
    // The action arrives in a blank-padded field. Only the right end is trimmed, and the
    // comparisons below need the full text with the same case.
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    status = 0;
    if (text == "Pri+WST+Upd") {
        Undefine(status);
    } else if (text == "Pri+WST+Nam+Fil") {
        FillNames("WST.NAM", kName, " ", status);
    } else if (text == "Pri+WST+Acc") {
        PrintWaveStatistics(settings, status);
    } else if (text == "Pri+WSP+Upd") {
        int st = 0;
        // The choice is set before the name list is cleared, and the list is left alone if setting
        // the choice failed.
        ui::XSPALT("Spec", "Spectrum Statistics", st);
        if (st == 0) ui::AIUNDF("MName", st);
        status = st != 0 ? 1 : 0;
    } else if (text == "Pri+EqS+Upd" || text == "Pri+EqD+Upd") {
        Undefine(status);
    } else if (text == "Pri+EqS+Nam+Fil") {
        FillNames("FUN.NAM", kName, "EQU-SPC", status);
    } else if (text == "Pri+EqD+Nam+Fil") {
        // The list selects by the start of the type, so the prefix EQU-DMP also takes in
        // EQU-DMP-CON, which the accept action then prints in its own way.
        FillNames("FUN.NAM", kName, "EQU-DMP", status);
    } else if (text == "Pri+WSP+MNm+Fil") {
        FillNames("FUN.NAM", "MName", "WAV-SPC", status);
    } else if (text == "Pri+WSP+SNm+Fil") {
        FillNames("FUN.NAM", "SName", "WAV-SPC", status);
    } else if (text == "Pri+EqS+Acc") {
        PrintEarthquakeSpectra(settings, status);
    } else if (text == "Pri+EqD+Acc") {
        PrintDampingFunctions(settings, status);
    } else if (text == "Pri+WSP+Acc") {
        PrintWaveSpectra(settings, status);
    } else if (text == "Pri+WSF+Upd") {
        int st = 0;
        // The spacing input starts in the state used for types without a spacing. Choosing a name
        // runs the Nam+Upd action, which sets it according to the type.
        ui::AIVALD(kSpace, 0, st);
        status = st != 0 ? 1 : 0;
    } else if (text == "Pri+WSF+Nam+Upd") {
        SpreadingChosen(status);
    } else if (text == "Pri+WSF+Nam+Fil") {
        FillNames("FUN.NAM", kName, "WAV-SPR", status);
    } else if (text == "Pri+WSF+Acc") {
        PrintSpreadingFunction(settings, status);
    } else if (text == "Pri+SNC+Upd") {
        Undefine(status);
    } else if (text == "Pri+SNC+Nam+Fil") {
        FillSnCurves(kName, status);
    } else if (text == "Pri+SNC+Acc") {
        PrintSnCurves(kName, status);
    } else if (text == "Pri+SNG+Upd") {
        status = 0;
    } else if (text == "Pri+SNG+Acc") {
        PrintSortedSnCurves(status);
    } else {
        // The prints of the other definitions are not in this build.
        support::KBCBMS(1, text, "");
        status = 1;
    }
}

}  // namespace kalbro::environment
