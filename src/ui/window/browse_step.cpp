#include "ui/window/browse_step.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <map>

#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/command_loop/start_step.h"
#include "ui/window/common_dialogs.h"
#include "ui/window/control_helpers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

std::map<const MenuItem*, std::uintptr_t>& Buttons() {
    static std::map<const MenuItem*, std::uintptr_t> buttons;
    return buttons;
}

MenuItem* DialogOf(MenuItem* item) {
    for (MenuItem* i = item; i != nullptr; i = i->parent)
        if (i->type == kDialogBox) return i;
    return nullptr;
}

MenuItem* FindIdent(MenuItem* from, const std::string& ident, const MenuItem* not_) {
    for (MenuItem* c = from != nullptr ? from->child : nullptr; c != nullptr; c = c->next) {
        if (c != not_ && c->type == kInputField && !c->ident.empty() && c->ident[0] == ident) return c;
        if (MenuItem* f = FindIdent(c, ident, not_)) return f;
    }
    return nullptr;
}

// The field of the same dialog whose Ident is the field's second Ident entry.
MenuItem* PrefixField(MenuItem* field) {
    if (field->ident.size() < 2) return nullptr;
    return FindIdent(DialogOf(field), field->ident[1], field);
}

std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

QLineEdit* Edit(const MenuItem* field) {
    return field != nullptr ? qobject_cast<QLineEdit*>(WiHandleWidget(field->widgetWindow)) : nullptr;
}

std::string TextOf(const MenuItem* field) {
    QLineEdit* e = Edit(field);
    return e != nullptr ? std::string(support::TrimBlank(e->text().toStdString())) : std::string();
}

void SetText(MenuItem* field, const std::string& text) {
    if (QLineEdit* e = Edit(field)) e->setText(QString::fromStdString(text));
}

}  // namespace

BrowseFilter WiBrowseFilter(const TextList& types, bool upperCase) {
    BrowseFilter f;
    std::size_t k = 0;
    if (!types.empty() && support::SameTextNoCase(types[0], "OLD")) {
        f.mustExist = true;
        k = 1;
    }
    std::string first;
    for (; k < types.size(); k += 2) {
        std::string pattern = upperCase ? Upper(types[k]) : types[k];
        const std::string description = k + 1 < types.size() ? types[k + 1] : pattern;
        if (first.empty()) first = pattern;
        f.filter += description + "|" + pattern + "|";
    }
    if (!f.filter.empty()) f.filter.pop_back();
    if (first.size() >= 3 && first.size() <= 5 && first.rfind("*.", 0) == 0 && first.find('*', 1) == std::string::npos)
        f.extension = first.substr(2);
    return f;
}

std::uintptr_t WiBrowseButton(const MenuItem* field) {
    auto it = Buttons().find(field);
    return it != Buttons().end() ? it->second : 0;
}

std::uintptr_t WiBrowseButtonCreate(MenuItem* field) {
    if (field == nullptr || field->select == 0 || (field->own.kind != kKindFilename && field->own.kind != kKindDirname))
        return 0;
    if (std::uintptr_t b = WiBrowseButton(field); WiHandleWidget(b) != nullptr) return b;
    QWidget* edit = WiHandleWidget(field->widgetWindow);
    if (edit == nullptr || edit->parentWidget() == nullptr) return 0;
    auto* button = new QPushButton(QStringLiteral("..."), edit->parentWidget());
    button->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    button->setFont(WiVariableFont());
    button->setAutoDefault(false);
    WiTipAdd(button, field->own.kind == kKindDirname ? "Browse for directory" : "Browse for file");
    const Position lab = field->posLab.value_or(Position{1.0f, 1.0f});
    const Position inp = field->own.posInp.value_or(
        Position{lab.x + static_cast<float>(field->label.empty() ? 0 : field->label[0].size()) + 3.0f, lab.y});
    const LayoutMetrics& m = Metrics();
    const int x = static_cast<int>((static_cast<float>(field->own.width) + inp.x + 2.0f) * m.charWidth);
    const int y = static_cast<int>(inp.y * m.controlHeight);
    button->setGeometry(x, y, static_cast<int>(3.0f * m.charWidth) + 10, edit->height());
    // The folder picture in its own size when the program has it, else the text.
    WiLoadButtonBitmaps(button, {"FILS"});
    button->hide();
    QObject::connect(button, &QPushButton::clicked, [field] { WiBrowseStep(field); });
    const std::uintptr_t handle = WiHandleAdd(button);
    Buttons()[field] = handle;
    return handle;
}

void WiBrowseStep(MenuItem* field) {
    if (field == nullptr) return;
    MenuItem* prefix = PrefixField(field);
    std::string start = TextOf(field);
    if (prefix != nullptr) start = TextOf(prefix) + start;
    std::string folder;
    if (auto dir = GetPathDir(start.c_str())) folder = *dir;
    std::string name;
    if (auto base = GetPathBase(start.c_str())) name = *base;
    if (prefix == nullptr && folder.empty())
        if (auto work = GetWorkDir()) folder = *work;
    const std::string title = field->own.topLabel     ? *field->own.topLabel
                              : !field->label.empty() ? field->label[0]
                                                      : std::string();
    MenuItem* dialog = DialogOf(field);
    const std::uintptr_t owner = dialog != nullptr ? dialog->widgetWindow : MainWindow().mainWindow;
    std::string result;
    bool cancelled = false;
    if (field->own.kind == kKindDirname) {
        result = WiBrowseFolder(owner, title, folder);
        cancelled = result.empty();
    } else {
        const BrowseFilter f = WiBrowseFilter(field->own.typeTexts, field->own.upperCase != 0);
        FileChoice c = WiOpenFileDialog(owner, title, f.filter, folder, name, f.extension, f.mustExist, true);
        cancelled = !c.path.has_value();
        if (c.path) {
            result = *c.path;
            // A file directly in the working folder is given by its name only.
            auto work = GetWorkDir();
            if (work && c.lastSeparator >= 0 && result.substr(0, static_cast<std::size_t>(c.lastSeparator)) == *work)
                result = result.substr(static_cast<std::size_t>(c.lastSeparator) + 1);
        }
    }
    // A cancelled choice leaves what was typed as it was.
    if (cancelled) return;
    if (prefix == nullptr) {
        SetText(field, result);
    } else {
        std::string dir;
        if (auto d = GetPathDir(result.c_str())) dir = *d;
        std::string base;
        if (auto b = GetPathBase(result.c_str())) base = *b;
        if (!base.empty() && base.back() == '.') base.pop_back();
        SetText(prefix, dir);
        SetText(field, base);
    }
    if (MainWindow().startupActive && field->own.kind == kKindFilename)
        KxJnlDbsSetStatus(Text(PathAccess(result.c_str(), "RW") ? "Old" : "New"));
}

}  // namespace kalbro::ui::window
