#include "ui/command_loop/start_step.h"

#include <cctype>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/command_loop/line_mode.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"

namespace kalbro::ui {

StartStepState& StartStep() {
    static StartStepState state;
    return state;
}

void StartStepReset() { StartStep() = StartStepState{}; }

namespace {

std::optional<std::string> Argument(const char* name) {
    int status = 0;
    auto value = GetKnownArg(name, status);
    if (status != 0 || !value) return std::nullopt;
    return value;
}

void Fatal(const std::string& text) {
    KxMsgAppend(text);
    KxMsgShowLines(kMsgError);
    KxTerminate(1);
}

void NameFileTypes(MenuItem* name, int kind, bool upper) {
    if (kind == 1) {
        name->own.typeTexts =
            upper ? TextList{"*.MOD", "Database files (*.MOD)"} : TextList{"*.mod", "Database files (*.mod)"};
    } else {
        name->own.typeTexts =
            upper ? TextList{"*.JNL", "Journal files (*.JNL)"} : TextList{"*.jnl", "Journal files (*.jnl)"};
    }
}

bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

MenuItem* KxJnlDbsBuildDialog(MenuItem* startItem, int kind) {
    StartStepState& s = StartStep();
    s.startItem = startItem;
    s.kind = kind;
    if (startItem != nullptr) startItem->own.startKind = kind;
    const bool db = kind == 1;
    const std::string defaultName = startItem != nullptr ? startItem->programName : std::string();

    MenuItem* dialog = KxMenuItemNew(startItem, kDialogBox, 0);
    if (dialog == nullptr) return nullptr;
    dialog->label = {"JnlDbs"};
    s.dialog = dialog;

    MenuItem* heading = KxMenuItemNew(dialog, kLabel, 0);
    heading->label = {db ? "Please specify the Database File" : "Please specify the Journal File"};
    heading->posLab = Position{1.0f, 1.0f};
    s.heading = heading;

    auto prefixArg = Argument("PREFIX");
    auto nameArg = Argument("NAME");
    auto statusArg = Argument("STATUS");
    s.fromCommandLine = IsArgGiven("PREFIX") != 0 || IsArgGiven("NAME") != 0 || IsArgGiven("STATUS") != 0;

    MenuItem* prefix = KxMenuItemNew(dialog, kInputField, kKindFilename);
    prefix->label = {"Prefix"};
    prefix->prompt = {db ? "Database File Prefix" : "Journal File Prefix"};
    prefix->ident = {"Prefix"};
    prefix->defaults = {prefixArg ? *prefixArg : std::string(" ")};
    prefix->appDef = 1;
    prefix->posLab = Position{1.0f, 3.0f};
    prefix->own.posInp = Position{10.0f, 3.0f};
    prefix->own.length = kStartNameLength;
    prefix->own.valueText = prefix->defaults[0];
    s.prefix = prefix;

    MenuItem* name = KxMenuItemNew(dialog, kInputField, kKindFilename);
    name->label = {"Name"};
    name->prompt = {db ? "Database File Name" : "Journal File Name"};
    name->ident = {"Model", "Prefix"};
    name->defaults = {nameArg ? *nameArg : defaultName};
    name->appDef = 1;
    name->select = 1;
    name->own.topLabel = defaultName + (db ? " Model file" : " Journal file");
    NameFileTypes(name, kind, s.upperCase);
    name->posLab = Position{1.0f, 4.5f};
    name->own.posInp = Position{10.0f, 4.5f};
    name->own.length = kStartNameLength;
    name->own.valueText = name->defaults[0];
    s.name = name;

    MenuItem* device = KxMenuItemNew(dialog, kInputField, kKindText);
    device->label = {"Device"};
    device->ident = {"Device"};
    device->own.valueText = KxEnvironmentLineMode() ? "Unknown" : "X Window System";
    device->defaults = {*device->own.valueText};
    device->validate = 1;
    device->validity = 0;
    s.device = device;

    MenuItem* status = KxMenuItemNew(dialog, kRadioBox, 0);
    status->label = {"Status"};
    status->prompt = {db ? "Database File Status" : "Journal File Status"};
    status->ident = {"Status"};
    status->defaults = {"Old"};
    status->appDef = 1;
    status->noLog = 1;
    status->posLab = Position{1.0f, 6.5f};
    status->own.posInp = Position{10.0f, 6.5f};
    MenuItem* newButton = KxMenuItemNew(status, kRadioButton, 0);
    newButton->label = {"New"};
    MenuItem* oldButton = KxMenuItemNew(status, kRadioButton, 0);
    oldButton->label = {"Old"};
    status->own.selected = oldButton;
    s.status = status;
    if (statusArg) KxJnlDbsSetStatus(*statusArg);
    if (statusArg && status->own.selected != nullptr) status->defaults = {status->own.selected->label[0]};

    MenuItem* buttons = KxMenuItemNew(dialog, kFinalButtons, 0);
    buttons->noLog = 1;
    buttons->posLab = Position{1.0f, 9.5f};
    KxMenuItemSetAction(buttons, {"OK", "Cancel"});
    s.buttons = buttons;
    int index = 0;
    for (MenuItem* b = buttons->child; b != nullptr; b = b->next, ++index) {
        if (index == 0) s.ok = b;
        if (index == 1) s.cancel = b;
    }
    return dialog;
}

int KxJnlDbsSetAttrib(MenuItem* item, int id, const AttrValue& value) {
    (void)item;
    StartStepState& s = StartStep();
    if (s.ok == nullptr) {
        Fatal(
            "FATAL ERROR found in KxJnlDbsSetAttrib\nCannot find OK button in "
            "QuelmJnl/Dbs dialog box\n");
        return 0;
    }
    const std::string* text = std::get_if<std::string>(&value);
    switch (id) {
        case kAttActTxt:
            if (text == nullptr) return 0;
            s.dialog->actTxt = *text;
            return 1;
        case kAttCbkUpd:
            if (text == nullptr) return 0;
            s.dialog->cbkUpd = *text;
            return 1;
        case kAttCbkAcc:
            if (text == nullptr) return 0;
            s.ok->cbkAcc = *text;
            return 1;
        case kAttUpperCase:
            if (!s.upperCase) {
                s.upperCase = true;
                if (s.name != nullptr) NameFileTypes(s.name, s.kind, true);
            }
            return 1;
        default:
            return 0;
    }
}

int KxJnlDbsExists() { return StartStep().dialog != nullptr ? 1 : 0; }

namespace {

bool HoldsStartDialog(MenuItem* item) {
    if (item == nullptr || item->child == nullptr) return false;
    MenuItem* second = item->child->next;
    return second != nullptr && second->type == kDialogBox && second == StartStep().dialog;
}

std::string FieldValue(MenuItem* field) {
    if (field->own.valueText) return *field->own.valueText;
    return std::string();
}

}  // namespace

std::string KxJnlDbsFilename(MenuItem* item) {
    StartStepState& s = StartStep();
    std::string defaultName = item != nullptr ? item->programName : std::string();
    if (!HoldsStartDialog(item)) return defaultName;
    if (s.prefix == nullptr || s.name == nullptr) {
        std::string text = "FATAL ERROR found in KxJnlDbsFilename\n";
        if (s.prefix == nullptr) text += "Cannot find Prefix MenuItem in QuelmJnl/Dbs dialog box\n";
        if (s.name == nullptr) text += "Cannot find Name MenuItem in QuelmJnl/Dbs dialog box\n";
        Fatal(text);
        return defaultName;
    }
    std::string prefix = FieldValue(s.prefix);
    std::string name = FieldValue(s.name);
    name = support::TrimWhiteSpace(name);
    std::string result = Blank(prefix) ? name : std::string(support::TrimWhiteSpace(prefix)) + name;
    if (result.empty()) return defaultName;
    return result;
}

std::string KxJnlDbsExtension() { return StartStep().upperCase ? ".JNL" : ".jnl"; }

std::string KxJnlDbsStatus(MenuItem* item) {
    StartStepState& s = StartStep();
    if (!HoldsStartDialog(item)) return "New";
    if (s.status == nullptr) {
        Fatal(
            "FATAL ERROR found in KxJnlDbsStatus\nCannot find Status MenuItem\n in "
            "QuelmJnl/Dbs dialog box\n");
        return "New";
    }
    MenuItem* chosen = s.status->own.selected;
    if (chosen == nullptr || chosen->label.empty()) return "New";
    return chosen->label[0];
}

void KxJnlDbsSetStatus(const Text& status) {
    StartStepState& s = StartStep();
    if (!status || s.status == nullptr) return;
    MenuItem* match = nullptr;
    for (MenuItem* b = s.status->child; b != nullptr; b = b->next) {
        if (b->label.empty()) continue;
        const std::string& label = b->label[0];
        if (label.size() != status->size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < label.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(label[i])) !=
                std::toupper(static_cast<unsigned char>((*status)[i])))
                same = false;
        if (same) match = b;
    }
    if (match == nullptr) {
        KxMsgAppend("Attempt to set illegal file status usingKxJnlDbsSetStatus:" + *status + "\nSetting ignored.\n");
        KxMsgShowLines(kMsgWarning);
        return;
    }
    s.status->own.selected = match;
}

int KxTtyJnlDbsRun() {
    StartStepState& s = StartStep();
    if (s.dialog == nullptr) return -1;
    s.active = true;
    int result = KxTtyJnlDbs(s.startItem);
    s.active = false;
    return result;
}

}  // namespace kalbro::ui
