#include "application/display/vtf_export_command.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>

#include "application/display/vtf_file.h"
#include "application/shell/command_start.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "support/file_open_close.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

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
    fatigue::TheElementCheckSwitches().vtfRequested = false;
    status = 1;
}

void ClearOptions(VtfExportState& st) {
    st.exportOn = st.perElement = st.perNode = st.accumulated = false;
    st.newFile = false;
    st.parameterCode = 0;
}

void Accept(std::string_view prefix, bool define, int& status) {
    VtfExportState& st = TheVtfExportState();
    int xs = 0;
    const std::string p(prefix);
    if (!define) {
        support::MSGPUT("Print of fatigue results to VTF file of an executed run is not available yet.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::string choice = Alternative(p, xs);
    if (xs != 0 || choice == "No") {
        ClearOptions(st);
        return;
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
    if (results != "Element Results") {
        support::MSGPUT("Fatigue results to VTF file: only Element Results are available yet.");
        support::MSGUSE(2);
        fatigue::TheElementCheckSwitches().vtfRequested = false;
        status = 1;
        return;
    }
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
            fatigue::TheElementCheckSwitches().vtfRequested = false;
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
    fatigue::TheElementCheckSwitches().vtfRequested = true;
}

void Fill(std::string_view prefix) {
    const VtfExportState& st = TheVtfExportState();
    int xs = 0;
    const std::string p(prefix);
    ui::XSPTXT(p + "FilNam", Setting("VTF FIL NAME USAGE FACTOR"), xs);
    ui::XSPALT(p + "FilApp", st.newFile ? "New" : "Old", xs);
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
    const bool define = action.find("Def+Vtf") != std::string::npos;
    const bool print = action.find("Pri+Vtf") != std::string::npos;
    const std::string_view prefix = define ? "DefVtf" : "PriVtf";
    if ((define || print) && action.find("+Upd") != std::string::npos) {
        Fill(prefix);
    } else if ((define || print) && action.find("+Acc") != std::string::npos) {
        Accept(prefix, define, status);
    } else {
        support::MSGPUT("Callback to KBDVTF is illegal. Action code:");
        support::MSGPUT(action);
        support::MSGUSE(3);
        fatigue::TheElementCheckSwitches().vtfRequested = false;
        status = 1;
    }
}

}  // namespace kalbro::application
