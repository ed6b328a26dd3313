#include "application/display/vtf_export_command.h"

#include <algorithm>
#include <array>
#include <optional>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/prints/print_records.h"
#include "application/shell/settings/command_start.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "application/display/vtf_element_export.h"
#include "application/display/vtf_export_choices.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

struct ParameterChoice {
    std::string_view label;
    std::int32_t code;
};
constexpr std::array<ParameterChoice, 7> kElementParameters{{
    {"Max Usage Factor", 1},
    {"Fatigue Life", 2},
    {"Stress Cycles", 3},
    {"Thickness Correction", 7},
    {"Axial Stress K-factor", 8},
    {"Bending Stress K-factor", 9},
    {"Shear Stress K-factor", 10},
}};

std::string Setting(std::string_view key) {
    std::array<char, 80> text{};
    text.fill(' ');
    db::DAGETC(key, text);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

std::string Alternative(std::string_view key, int& status) {
    std::array<char, 80> text{};
    text.fill(' ');
    status = 0;
    ui::XSGALT(key, text, status);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// The common input failure: the buffer issued, the input asked again, the exchange status.
void InputFailure(int failure, int& status) {
    support::MSGUSE(2);
    ui::AINTRY(1);
    support::MSGPUT("KBDVTF Error from KovAxi  STATUS: $$$$$$$$");
    support::MSGIIN(failure);
    support::MSGUSE(2);
    VtfDefinedMark(false);
    status = 1;
}

// The sea environment the dialogs' directions and frequencies are taken from: that of the run
// printed (made the current run), or of the model for the next run. The run's name, trimmed.
std::string LoadEnvironment(std::optional<fatigue::RunRecordFields> run) {
    std::int32_t es = 0;
    std::string name;
    if (run) {
        fatigue::KBRUNR("GET", *run, es);
        name = support::TrimBlank(run->name);
        fatigue::TheApplicationState().currentRunName = run->name;
        fatigue::TheApplicationState().currentRunAddress = fatigue::TheRunState().RunRecordAddress;
        fatigue::TheRunState().RunName = run->name;
        if (es == 0) fatigue::KBGENV("GET", false, es);
    } else {
        fatigue::KBGENV("NON", false, es);
    }
    if (es != 0) fatigue::TheRunEnvironment() = fatigue::RunEnvironment{};
    return name;
}

// The run chosen in the Print dialog: the last entry of its run list, else the setting RUN
// NAME, else the most recent run; empty when there is none.
std::string DialogRun() {
    std::vector<char> names(8 * 100, ' ');
    int n = 0, xs = 0;
    ui::XSGTVC("PriVtfRunNam", names, 8, 100, n, xs);
    std::string name;
    if (xs == 0 && n >= 1)
        name = support::TrimBlank(std::string_view(names.data() + 8 * (std::clamp(n, 1, 100) - 1), 8));
    if (name.empty()) name = Setting("RUN NAME");
    if (name.empty() || name == "NONE") {
        const prints::FieldRef nam = prints::Field("RUN.NAM");
        const std::vector<std::int32_t> order =
            nam.Known() ? prints::CreationOrder(nam.table) : std::vector<std::int32_t>{};
        name = order.empty() ? std::string() : std::string(support::TrimBlank(prints::GetText(nam, order.back(), 8)));
    }
    return name;
}

// The run a definition is for: the setting RUN NAME, or the most recent run when it is blank or
// "NONE"; its run state is restored. False (after the hint, status 0) for a time-domain run,
// whose results are not written to a VTF file.
bool DefinitionRun(int& status) {
    const prints::FieldRef nam = prints::Field("RUN.NAM");
    const std::vector<std::int32_t> order =
        nam.Known() ? prints::CreationOrder(nam.table) : std::vector<std::int32_t>{};
    if (order.empty()) return true;
    std::string name = Setting("RUN NAME");
    if (name.empty() || name == "NONE") name = support::TrimBlank(prints::GetText(nam, order.back(), 8));
    fatigue::RunRecordFields run;
    run.name = support::RightJustified(name, 8);
    std::int32_t rs = 0;
    fatigue::KBRUNR("GET", run, rs);
    if (rs != 0 || fatigue::TheRunState().RunRecordAddress < 0) return true;
    if (support::TrimBlank(run.code) != "TIME HISTORY") return true;
    prints::TimeHistoryRefused();
    status = 0;
    return false;
}

void ClearOptions(VtfExportState& st) {
    st.exportOn = st.perElement = st.perNode = st.accumulated = st.partDamage = false;
    st.perDirection = st.perSeaState = st.longTerm = false;
    st.newFile = false;
    st.parameterCode = 0;
}

// The runs of a Print: every chosen run must exist and be an element run. False (status set)
// when the request ends; a time-domain run ends it with the hint and status 0.
bool ChosenRuns(std::vector<fatigue::RunRecordFields>& runs, int& status) {
    std::vector<char> names(8 * 100, ' ');
    int n = 0, xs = 0;
    ui::XSGTVC("PriVtfRunNam", names, 8, 100, n, xs);
    if (xs != 0 || n < 1) {
        support::MSGPUT("Print fatigue check results to VTF file:");
        support::MSGADD(1, "No run name selected or erroneous name.");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const std::string name(support::TrimBlank(std::string_view(names.data() + 8 * i, 8)));
        fatigue::RunRecordFields run;
        run.name = support::RightJustified(name, 8);
        std::int32_t rs = 0;
        fatigue::KBRUNR("GET", run, rs);
        if (rs != 0 || fatigue::TheRunState().RunRecordAddress < 0) {
            support::MSGPUT(" ");
            support::MSGUSE(0);
            support::MSGPUT("The Run name");
            support::MSGADD(1, name);
            support::MSGADD(1, "you have given does not exist.");
            support::MSGADD(1, "Please try again. If in doubt use");
            support::MSGADD(1, "command: PRINT RUN or PRINT RUN-");
            support::MSGADD(1, "OVERVIEW to see all existing runs.");
            support::MSGADD(1, " ");
            support::MSGUSE(1);
            status = 1;
            return false;
        }
        if (support::TrimBlank(run.code) == "TIME HISTORY") {
            prints::TimeHistoryRefused();
            return false;
        }
        if (support::TrimBlank(fatigue::TheRunState().CheckKind) == "HOTSPOT" ||
            support::TrimBlank(run.checkPosition) == "HOTSPOTS") {
            support::MSGPUT(" ");
            support::MSGUSE(0);
            support::MSGPUT("Print of fatigue results to VTF file:");
            support::MSGADD(1, "Run");
            support::MSGADD(1, name);
            support::MSGADD(1, "is a Hotspot fatigue check run.");
            support::MSGADD(1, "Results are not printed to the VTF");
            support::MSGADD(1, "file since they can not be displayed");
            support::MSGADD(1, "in Vyrent.");
            support::MSGUSE(1);
            status = 1;
            return false;
        }
        runs.push_back(run);
    }
    return true;
}

// The export of every chosen run; after the first call the file is extended, so that one file
// holds them all. A failing export ends the request with status 1.
void Write(const std::vector<fatigue::RunRecordFields>& runs, int& status) {
    VtfExportState& st = TheVtfExportState();
    st.printInProgress = true;
    std::int32_t counter = 0;
    const std::vector<std::string> components =
        st.longTerm && !st.longTermComponents.empty() ? st.longTermComponents : std::vector<std::string>{""};
    const std::vector<std::int32_t> codes =
        st.longTerm && !st.longTermCodes.empty() ? st.longTermCodes : std::vector<std::int32_t>{st.parameterCode};
    for (std::size_t j = 0; j < runs.size() && status == 0; ++j) {
        fatigue::RunRecordFields run = runs[j];
        std::int32_t rs = 0;
        fatigue::KBRUNR("GET", run, rs);
        // The run printed is the current run, whose environment and results are read.
        fatigue::ApplicationState& app = fatigue::TheApplicationState();
        app.currentRunName = run.name;
        app.currentRunAddress = fatigue::TheRunState().RunRecordAddress;
        fatigue::TheRunState().RunName = run.name;
        st.printRun = std::string(support::TrimBlank(run.name));
        st.printKind = run.checkPosition;
        st.printLife = run.designLife;
        for (std::size_t c = 0; c < components.size() && status == 0; ++c) {
            if (st.longTerm) st.stressComponent = components[c];
            for (std::size_t k = 0; k < codes.size(); ++k) {
                st.parameterCode = codes[k];
                // After the first call the file is extended, whatever the choice was.
                ++counter;
                if (counter > 1) st.newFile = false;
                const bool last = j + 1 == runs.size() && c + 1 == components.size() && k + 1 == codes.size();
                std::int32_t ws = 0;
                KBVTFF(counter, 0, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(k) + 1, last, ws);
                if (ws != 0) {
                    status = 1;
                    break;
                }
            }
        }
    }
    st.printInProgress = false;
}

void Accept(std::string_view prefix, bool define, int& status) {
    VtfExportState& st = TheVtfExportState();
    int xs = 0;
    const std::string p(prefix);
    std::vector<fatigue::RunRecordFields> runs;
    if (!define) {
        if (!ChosenRuns(runs, status)) return;
    } else {
        const std::string choice = Alternative(p, xs);
        if (xs != 0 || choice == "No") {
            ClearOptions(st);
            VtfChoicesSave();
            return;
        }
    }
    // A new choice starts from nothing: a refusal below leaves no half-defined export.
    VtfExportState chosen = st;
    ClearOptions(chosen);
    chosen.exportOn = true;
    std::array<char, 72> nameText{};
    nameText.fill(' ');
    ui::XSGTXT(p + "FilNam", nameText, xs);
    const std::string name(support::TrimBlank(std::string_view(nameText.data(), nameText.size())));
    if (xs != 0 || name.empty()) {
        support::MSGPUT("No file name selected  or");
        support::MSGADD(1, "erroneous name.");
        InputFailure(xs != 0 ? xs : -1, status);
        return;
    }
    const std::string extension = Setting("VTF FIL EXT");
    chosen.newFile = Alternative(p + "FilApp", xs) == "New";
    chosen.fileExtension = extension.empty() ? "vtf" : extension;
    const std::string results = Alternative(p + "Res", xs);
    if (results == "Element Results") {
        chosen.perElement = true;
        const std::string parameter = Alternative(p + "ResEle", xs);
        for (const ParameterChoice& c : kElementParameters)
            if (parameter == c.label) chosen.parameterCode = c.code;
        if (chosen.parameterCode == 0) chosen.parameterCode = 1;
        if (chosen.parameterCode == 2) {
            float upper = 0.0f;
            int rs = 0;
            ui::XSGREA(p + "LifUppLevEle", upper, rs);
            chosen.upperLife = rs == 0 ? upper : 0.0f;
        }
    } else if (results == "Element Fatigue Point Results" || results == "Long Term Response") {
        // The directions and frequencies are those of the run printed, or of the model for the
        // next run.
        const std::string runName = define ? std::string() : LoadEnvironment(runs.back());
        if (define) LoadEnvironment(std::nullopt);
        std::int32_t es = 0;
        const bool accepted =
            results == "Long Term Response"
                ? VtfLongTermChoices(p, chosen, status)
                : VtfPointChoices(p, define ? std::string_view() : std::string_view(runName), chosen, status);
        if (!accepted) {
            VtfDefinedMark(false);
            if (status == 0) status = 1;
            return;
        }
        // Every run printed must hold the long-term results of every component chosen.
        for (std::size_t j = 0; !define && chosen.longTerm && j < runs.size(); ++j) {
            fatigue::RunRecordFields run = runs[j];
            fatigue::KBRUNR("GET", run, es);
            for (const std::string& component : chosen.longTermComponents) {
                if (VtfLongTermSlot(component, support::TrimBlank(run.name)) < 0) {
                    status = 1;
                    return;
                }
            }
        }
    } else {
        support::MSGPUT("Fatigue results to VTF file: no results chosen.");
        support::MSGUSE(2);
        VtfDefinedMark(false);
        status = 1;
        return;
    }
    // An old file must be one the next run can extend.
    if (!chosen.newFile) {
        std::array<char, 72> fileText{};
        fileText.fill(' ');
        support::UTFNAM("", name, "." + std::string(chosen.fileExtension.empty() ? extension : chosen.fileExtension),
                        fileText);
        const std::string file(support::TrimBlank(std::string_view(fileText.data(), fileText.size())));
        std::error_code ec;
        std::int32_t blocks = 0, results = 0;
        std::uintmax_t keep = 0;
        if (std::filesystem::exists(file, ec) && VtfRecoverCounters(file, blocks, results, keep) != 0) {
            support::MSGPUT("File " + file + " does not end with a VTF geometry block and cannot be extended.");
            support::MSGUSE(2);
            VtfDefinedMark(false);
            status = 1;
            return;
        }
    }
    db::DACHTC("VTF FIL PRFX", " ");
    db::DACHTC("VTF FIL NAME", name);
    db::DACHTC("VTF FIL EXT", extension);
    db::DACHTC("VTF FIL NAME USAGE FACTOR", name);
    chosen.filePrefix.clear();
    chosen.fileName = name;
    chosen.fileExtension = extension.empty() ? "vtf" : extension;
    st = chosen;
    VtfChoicesSave();
    if (define) {
        VtfDefinedMark(true);
        return;
    }
    Write(runs, status);
    VtfChoicesSave();
}

// The long-term part of the dialogs is offered while long-term levels are defined.
void LongTermFlags(std::initializer_list<std::string_view> flags) {
    const fatigue::RunState& rs = fatigue::TheRunState();
    const bool possible = rs.LongTermProbabilityOption || rs.LongTermReturnOption;
    for (const std::string_view flag : flags) {
        if (possible)
            ui::KxAiSetAppFlag(flag);
        else
            ui::KxAiClrAppFlag(flag);
    }
}

// The run list of the Print dialog: the chosen (or most recent) run's state restored and its
// long-term marks taken from its saved logicals. Status 1 when there is no run.
void RunListFill(int& status) {
    VtfExportState& st = TheVtfExportState();
    const std::string name = DialogRun();
    fatigue::RunRecordFields run;
    run.name = support::RightJustified(name, 8);
    if (name.empty()) {
        status = 1;
        return;
    }
    // A name of no run is reported when the dialog is accepted.
    std::int32_t rs = 0;
    fatigue::KBRUNR("GET", run, rs);
    const std::int32_t record = fatigue::TheRunState().RunRecordAddress;
    if (rs != 0 || record <= 0) return;
    const std::vector<std::int32_t> sizes = prints::GetInts(prints::Field("RUN.IRZ"), record, 4);
    const std::int32_t stored = sizes.size() >= 3 ? std::clamp(sizes[2], 0, 150) : 0;
    const std::vector<std::int32_t> words = prints::GetInts(prints::Field("RUN.LRS"), record, stored);
    constexpr std::array<std::size_t, 3> kEntries{41, 90, 91};
    for (std::size_t k = 0; k < kEntries.size(); ++k)
        st.longTermMarks[k] = kEntries[k] <= words.size() && words[kEntries[k] - 1] == 1;
    ui::KxAiSetAppFlag("VtfDamagPnt");
    if (st.seaStateListDirection < 1) st.seaStateListDirection = 1;
}

void Fill(std::string_view prefix, std::string_view action, int& status) {
    const VtfExportState& st = TheVtfExportState();
    int xs = 0;
    const std::string p(prefix);
    if (action.find("Run+Lst+Upd") != std::string_view::npos) {
        RunListFill(status);
        return;
    }
    LongTermFlags({p + "Ltr"});
    ui::XSPTXT(p + "FilNam", Setting("VTF FIL NAME USAGE FACTOR"), xs);
    ui::XSPALT(p + "FilApp", st.newFile ? "New" : "Old", xs);
}

// The sea-state list's wave direction ("+Wav" requests), in the environment of the Print
// dialog's run or of the model.
void SeaStateList(std::string_view prefix, bool define, bool messages, int& status) {
    std::string runName;
    if (define) {
        LoadEnvironment(std::nullopt);
    } else {
        fatigue::RunRecordFields run;
        run.name = support::RightJustified(DialogRun(), 8);
        runName = LoadEnvironment(run);
    }
    VtfSeaStateListDirection(prefix, runName, messages, status);
}

}  // namespace

void KBDVTF(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    if (!SuperelementDirectoryOpen()) {
        support::MSGPUT("WARNING - The database containing the VQN file");
        support::MSGADD(1, "data has not been opened. Use commands");
        support::MSGADD(1, "FILE OPEN and FILE TRANSFER to read .VQN file.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The model holds a superelement.
    {
        std::int32_t saved = 0, st = 0, es = 0;
        database::GETDIR(saved);
        database::SETDIR(2, st);
        environment::EFCKSE(es);
        if (saved > 0) database::SETDIR(saved, st);
        if (es != 0) {
            status = es;
            return;
        }
    }
    // The choices as last saved with the run state (a model opened again, another run read).
    VtfChoicesRestore();
    // The long-term definitions changed: the dialogs' long-term parts follow them.
    if (action == "Def+LTP+Par+Acc" || action == "Def+LTR+Par+Acc") {
        LongTermFlags({"DefVtfLtr", "PriVtfLtr"});
        return;
    }
    const bool define = action.find("Def+Vtf") != std::string::npos;
    const bool print = action.find("Pri+Vtf") != std::string::npos;
    const std::string_view prefix = define ? "DefVtf" : "PriVtf";
    // The sea-state list's requests: "+Wav+Upd", "+Wav+Apply+Upd", "+Wav+Acc", "+Wav+Apply+Acc".
    const bool list = action.find("+Wav+") != std::string::npos;
    if (define && !DefinitionRun(status)) return;
    if ((define || print) && action.find("+Upd") != std::string::npos) {
        if (list)
            SeaStateList(prefix, define, false, status);
        else
            Fill(prefix, action, status);
    } else if ((define || print) && action.find("+Acc") != std::string::npos) {
        if (list)
            SeaStateList(prefix, define, true, status);
        else
            Accept(prefix, define, status);
    } else {
        support::MSGPUT("Callback to KBDVTF is illegal. Action code:");
        support::MSGPUT(action);
        support::MSGUSE(3);
        VtfDefinedMark(false);
        status = 1;
    }
}

}  // namespace kalbro::application
