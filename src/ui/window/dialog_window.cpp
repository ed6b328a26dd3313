#include "ui/window/dialog_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "support/text_handling.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/program_entry.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/line_input/field_checks.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"
#include "ui/window/browse_step.h"
#include "ui/window/choice_widgets.h"
#include "ui/window/control_helpers.h"
#include "ui/window/dialog_placement.h"
#include "ui/window/graphics_area.h"
#include "ui/window/list_widgets.h"
#include "ui/window/main_window.h"
#include "ui/window/menu_entries.h"
#include "ui/window/widget_help.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

std::string Label(const MenuItem* item) { return item != nullptr && !item->label.empty() ? item->label[0] : ""; }

int PixelX(float x) { return std::max(1, static_cast<int>(x * Metrics().charWidth)); }
int PixelY(float y) { return std::max(1, static_cast<int>(y * Metrics().controlHeight)); }

MenuItem* DialogOf(MenuItem* item) {
    for (MenuItem* i = item; i != nullptr; i = i->parent)
        if (i->type == kDialogBox) return i;
    return nullptr;
}

QWidget* DialogWidget(MenuItem* item) {
    MenuItem* d = DialogOf(item);
    return d != nullptr ? WiHandleWidget(d->widgetWindow) : nullptr;
}

void Plain(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
}

void ShowEnable(std::uintptr_t handle, bool enabled) {
    QWidget* w = WiHandleWidget(handle);
    if (w == nullptr) return;
    w->show();
    w->setEnabled(enabled);
    DialogState& d = Dialogs();
    d.extentRight = std::max(d.extentRight, w->geometry().right() + 1);
    d.extentBottom = std::max(d.extentBottom, w->geometry().bottom() + 1);
}

void Hide(std::uintptr_t handle) {
    if (QWidget* w = WiHandleWidget(handle)) w->hide();
}

void SetEnabled(std::uintptr_t handle, bool enabled) {
    if (QWidget* w = WiHandleWidget(handle)) w->setEnabled(enabled);
}

QPushButton* ButtonOf(const MenuItem* item) {
    return item != nullptr ? qobject_cast<QPushButton*>(WiHandleWidget(item->widgetWindow)) : nullptr;
}

bool InFront(const MenuItem* att) {
    const auto& a = Dialogs().attached;
    return std::find(a.begin(), a.end(), att) != a.end();
}

// The innermost AttDialogBox in front in the dialog, null when none.
MenuItem* FrontOf(const MenuItem* dialog) {
    const auto& a = Dialogs().attached;
    for (auto it = a.rbegin(); it != a.rend(); ++it)
        if (DialogOf(*it) == dialog) return *it;
    return nullptr;
}

// Shows the button as its dialog's default, or no button as the default.
void ShowDefault(const MenuItem* dialog, const MenuItem* button) {
    QWidget* window = dialog != nullptr ? WiHandleWidget(dialog->widgetWindow) : nullptr;
    if (window == nullptr) return;
    QPushButton* chosen = ButtonOf(button);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b != chosen && b->isDefault()) b->setDefault(false);
    if (chosen != nullptr && chosen->window() == window && !chosen->isDefault()) chosen->setDefault(true);
}

std::vector<std::pair<const MenuItem*, const MenuItem*>>& FieldLabels() { return Dialogs().fieldLabels; }

// The mark of a button that shows its field's label also keeps that field selectable while
// another button is chosen.
bool ShowsFieldLabel(const MenuItem* radio) { return RadioButtonSelectable(radio); }

bool LabelShownByRadio(const MenuItem* field) {
    const auto& p = FieldLabels();
    return std::any_of(p.begin(), p.end(), [&](const auto& e) { return e.second == field; });
}

void LayOutDialogOf(MenuItem* item) {
    MenuItem* d = DialogOf(item);
    if (d != nullptr && d->slots.layoutWidget != nullptr) d->slots.layoutWidget(d);
}

std::uintptr_t CreateLabel(MenuItem* item, QWidget* parent, Position at) {
    const std::string text = Label(item);
    auto* label = new QLabel(QString::fromStdString(text), parent);
    Plain(label);
    label->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    label->setFont(WiVariableFont());
    const int width = std::max(WiTextWidth(text), static_cast<int>(text.size() * Metrics().charWidth));
    label->setGeometry(PixelX(at.x), PixelY(at.y), width, static_cast<int>(Metrics().controlHeight));
    label->hide();
    return WiHandleAdd(label);
}

// The window that holds the event entries of an item: its DialogBox's, the main window's for a
// toolbar button.
std::uintptr_t EntriesWindow(MenuItem* item) {
    MenuItem* d = DialogOf(item);
    return d != nullptr ? d->widgetWindow : MainWindow().mainWindow;
}

bool PassesEnterToTheDialog(MenuItem* item);

// Key releases of F1 and Enter reach the event table even though the dialog never sees them. The
// press of Enter in an ordinary field goes on to the dialog, which presses its default button;
// a field that takes Enter itself keeps it.
class KeyFilter : public QObject {
public:
    KeyFilter(MenuItem* item, bool enter, QObject* parent) : QObject(parent), item_(item), enter_(enter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool f1 = key->key() == Qt::Key_F1;
            const bool enter = enter_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
            if (f1 || enter) {
                if (event->type() == QEvent::KeyPress && enter && !f1 && PassesEnterToTheDialog(item_)) return false;
                if (event->type() == QEvent::KeyRelease)
                    WiEventDispatch(EntriesWindow(item_), f1 ? kEventHelpKey : kEventEnterKey, item_);
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            WiEventDispatch(EntriesWindow(item_),
                            event->type() == QEvent::FocusIn ? kEventFocusGained : kEventFocusLost, item_);
        return QObject::eventFilter(watched, event);
    }

private:
    MenuItem* item_;
    bool enter_;
};

// ---- InputField ----

void FieldRefresh(MenuItem* item);

// The field's text becomes its value. A text that fails the field's check is dropped (the field
// is left without a value) unless the check only warns (-3); while errors are reported (the
// values read for a button) a reachable field shows the error, marks the input invalid, so that
// the accept stops, and takes the focus.
void FieldTake(MenuItem* item) {
    auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(item->widgetWindow));
    if (edit == nullptr) return;
    std::string text = edit->text().toStdString();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    if (item->own.kind != kKindText) text = std::string(support::TrimBlank(text));
    // An empty text of a kind other than Text leaves the field without a value. A name names
    // what the command acts on: one the application does not supply is required. A number left
    // empty keeps what the application holds (the journal leaves it out), an empty file or
    // folder name is a value of its own.
    if (text.empty() && item->own.kind != kKindText) {
        item->own.valueText.reset();
        if (item->own.kind == kKindName) WiReportMissing(item);
        return;
    }
    if (const int code = FieldCheck(item, text); code != 1) {
        DispatchState& d = Dispatch();
        if (d.reportErrors != 0 && (d.invalidInput == 0 || code == -3) && KxItemReachable(item)) {
            std::string shown = text;
            FieldCheckMessage(item, shown, code);
            if (code == -3) text = shown;  // the name as the message says it is kept
            KxMsgShow(kMsgError, MsgBox::Owner(static_cast<int>(item->widgetWindow)));
            if (code != -3) {
                d.invalidInput = 1;
                edit->setFocus();
            }
        }
        if (code != -3) {
            item->own.valueText.reset();
            return;
        }
        // A name longer than its field is kept cut to the field's length, and the field shows it so.
        if (item->own.length > 0 && static_cast<int>(text.size()) > item->own.length)
            text.resize(static_cast<std::size_t>(item->own.length));
        KxMenuItemSetValueText(item, text);
        FieldRefresh(item);
        return;
    }
    KxMenuItemSetValueText(item, text);
}

// Fields of a Matrix row or a PFListBox value are checked as their row is entered.
bool InRowEditor(const MenuItem* item) {
    const MenuItem* p = item->parent;
    return p != nullptr && (p->type == kMatrix || p->type == kPFListBox);
}

std::vector<MenuItem*>& Modified() {
    static std::vector<MenuItem*> fields;
    return fields;
}

// Enter, and focus lost: a modified text is checked; a valid one that is not empty becomes the
// value and the item is activated, an invalid one shows its error box owned by the field (not on
// focus loss with an empty text).
void FieldCheckTyped(MenuItem* item, bool focusLost) {
    auto& modified = Modified();
    auto at = std::find(modified.begin(), modified.end(), item);
    if (at == modified.end()) return;
    modified.erase(at);
    auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(item->widgetWindow));
    if (edit == nullptr) return;
    std::string text = edit->text().toStdString();
    if (item->own.kind != kKindText) text = std::string(support::TrimBlank(text));
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    const int code = FieldCheck(item, text);
    if (code != 1) {
        if (!(focusLost && blank)) {
            FieldCheckMessage(item, text, code);
            KxMsgShow(kMsgError, MsgBox::Owner(static_cast<int>(item->widgetWindow)));
        }
        if (code == -3) {
            // The field shows the name as it is kept (cut to the field's length).
            KxMenuItemSetValueText(item, text);
            FieldRefresh(item);
            KxItemActivate(0, item);
        } else if (!InRowEditor(item)) {
            Dispatch().invalidInput = 1;
        }
        return;
    }
    if (blank) return;
    KxMenuItemSetValueText(item, text);
    KxItemActivate(0, item);
}

void MarkModified(MenuItem* item) {
    auto& modified = Modified();
    if (std::find(modified.begin(), modified.end(), item) == modified.end()) modified.push_back(item);
}

// A text that differs from the field's value counts as changed; one that shows the value again
// (as when the dialog shows its items anew) does not.
void FieldChanged(MenuItem* item) {
    Dispatch().invalidInput = 0;
    auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(item->widgetWindow));
    if (edit == nullptr) return;
    const std::string text(support::TrimBlank(edit->text().toStdString()));
    const Text v = KxMenuItemGetValueText(item);
    const std::string value = v ? std::string(support::TrimBlank(*v)) : std::string();
    const bool same = item->own.upperCase != 0 ? support::SameTextNoCase(text, value) : text == value;
    if (same) {
        auto& modified = Modified();
        modified.erase(std::remove(modified.begin(), modified.end(), item), modified.end());
        return;
    }
    MarkModified(item);
}

void FieldEnter(MenuItem* item) {
    // Enter checks the text even when it was not changed since the last check.
    MarkModified(item);
    FieldCheckTyped(item, false);
}

void FieldFocusLost(MenuItem* item) { FieldCheckTyped(item, true); }

// A field whose Enter is still its own (not given to a list or a Matrix row).
bool PassesEnterToTheDialog(MenuItem* item) {
    const std::uintptr_t window = EntriesWindow(item);
    for (const EventEntry& e : Dialogs().events)
        if (e.dialogWindow == window && e.kind == kEventEnterKey && e.item == item) return e.routine == &FieldEnter;
    return false;
}

void FieldFocusGained(MenuItem* item) {
    Dispatch().invalidInput = 0;
    WiSelectEnclosingRadio(item);
    // The nearest item with a pick routine takes the picks of the graphics area.
    DialogBoxPickFocus(item);
    WiSetClipTarget(item->widgetWindow);
}

void ItemHelp(MenuItem* item) { WiHelpKey(item); }

int FieldCreate(MenuItem* item) {
    QWidget* parent = DialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    // A Transparent RadioButton may show the field's label in its place.
    if (!LabelShownByRadio(item)) item->labelWindow = CreateLabel(item, parent, lab);
    Position inp = item->own.posInp.value_or(Position{lab.x + static_cast<float>(Label(item).size()) + 3.0f, lab.y});
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    edit->setFont(WiFixedFont());
    const ControlSize size = WiFieldSize(item->own.width);
    edit->setGeometry(PixelX(inp.x), PixelY(inp.y), size.width, size.height);
    if (item->own.length > 0) edit->setMaxLength(std::max(item->own.length, item->own.width));
    std::string text;
    if (const Text v = KxMenuItemGetValueText(item); v && (item->appDef != 0 || item->lastAsDef != 0))
        text = *v;
    else if (!item->defaults.empty() && item->appDef == 0)
        text = item->defaults[0];
    edit->setText(QString::fromStdString(text));
    edit->installEventFilter(new KeyFilter(item, true, edit));
    edit->hide();
    item->widgetWindow = WiHandleAdd(edit);
    QObject::connect(edit, &QLineEdit::textChanged, [item] {
        MenuItem* d = DialogOf(item);
        WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kEventChanged, item);
    });
    MenuItem* dialog = DialogOf(item);
    WiEventSet(dialog, item, kEventEnterKey, &FieldEnter);
    WiEventSet(dialog, item, kEventHelpKey, &ItemHelp);
    WiEventSet(dialog, item, kEventFocusLost, &FieldFocusLost);
    WiEventSet(dialog, item, kEventFocusGained, &FieldFocusGained);
    WiEventSet(dialog, item, kEventChanged, &FieldChanged);
    WiBrowseButtonCreate(item);
    return 0;
}

void FieldRefresh(MenuItem* item) {
    auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(item->widgetWindow));
    if (edit == nullptr) return;
    const Text v = KxMenuItemGetValueText(item);
    const bool blank = !v || v->find_first_not_of(' ') == std::string::npos;
    edit->setText(blank ? QString() : QString::fromStdString(*v));
}

// ---- common rule ----

void CommonHide(MenuItem* item) {
    Hide(item->widgetWindow);
    Hide(item->labelWindow);
    Hide(WiBrowseButton(item));
    KxItemChildrenHide(item);
}

void CommonLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        CommonHide(item);
        return;
    }
    KxItemChildrenLayout(item);
    const bool enabled = KxItemIsEnabled(item);
    ShowEnable(item->labelWindow, enabled);
    ShowEnable(item->widgetWindow, enabled);
    // A field's browse button follows the field.
    if (std::uintptr_t browse = WiBrowseButton(item); browse != 0) ShowEnable(browse, enabled);
}

// ---- Label ----

int LabelCreate(MenuItem* item) {
    QWidget* parent = DialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    item->widgetWindow = CreateLabel(item, parent, item->posLab.value_or(Position{1.0f, 1.0f}));
    return KxItemChildrenCreate(item);
}

// ---- PushButton ----

void ReadAll(MenuItem* item) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) continue;
        if (c->slots.readWidget != nullptr && c->widgetWindow != 0) c->slots.readWidget(c);
        ReadAll(c);
    }
}

// Every control of the dialog shows its item's value again; no field is left marked as changed.
void RefreshAll(MenuItem* item) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) continue;
        auto& modified = Modified();
        modified.erase(std::remove(modified.begin(), modified.end(), c), modified.end());
        if (c->slots.refreshWidget != nullptr && c->widgetWindow != 0) c->slots.refreshWidget(c);
        RefreshAll(c);
        modified.erase(std::remove(modified.begin(), modified.end(), c), modified.end());
    }
}

// The items below the dialog whose values the application gives (AppDef) show what they hold.
void RefreshAppDef(MenuItem* item) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) continue;
        if (c->appDef == 1 && c->slots.refreshWidget != nullptr && c->widgetWindow != 0) {
            c->slots.refreshWidget(c);
            auto& modified = Modified();
            modified.erase(std::remove(modified.begin(), modified.end(), c), modified.end());
        }
        RefreshAppDef(c);
    }
}

// The List action of a Selection shows the alternatives its routine gave, as information owned
// by the Selection.
void SelectionListShow(MenuItem* action) {
    if (!support::SameTextNoCase(support::TrimBlank(Label(action)), "List") || KxAiExists("SelectList") == 0) return;
    int count = 0, status = 0;
    const std::vector<std::string> texts = KxAiGetVecAsText("SelectList", kKindText, &count, status);
    KxMsgAppend("Available values (selected values are shown in parentheses):\n");
    KxMsgColumns(texts);
    KxMsgShow(kMsgInformation, MsgBox::Owner(static_cast<int>(action->parent->widgetWindow)));
}

// Set while the values of a dialog's accept are read: an item left without a required value
// stops the accept.
bool& RequiredChecked() {
    static bool on = false;
    return on;
}

// The values of a dialog's items as they stood when it opened or last accepted: a dialog closed
// without its accept gives them back, so that nothing typed into it reaches a later command.
struct HeldValues {
    Text valueText;
    int toggle = 0;
    MenuItem* selected = nullptr;
    std::array<std::vector<std::string>, 10> columnValues;
    int rows = 0;
    std::vector<std::string> chosen;
    std::vector<int> selectedFlags;
    std::vector<std::string> lines, pfValues;
};

std::map<const MenuItem*, std::vector<std::pair<MenuItem*, HeldValues>>>& Held() {
    static std::map<const MenuItem*, std::vector<std::pair<MenuItem*, HeldValues>>> held;
    return held;
}

void HoldEach(MenuItem* item, std::vector<std::pair<MenuItem*, HeldValues>>& out) {
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) continue;
        const ItemOwn& o = c->own;
        out.emplace_back(c, HeldValues{o.valueText, o.toggle, o.selected, o.columnValues, o.rows, o.chosen,
                                       o.selectedFlags, o.lines, o.pfValues});
        HoldEach(c, out);
    }
}

void HoldValues(MenuItem* dialog) {
    auto& held = Held()[dialog];
    held.clear();
    HoldEach(dialog, held);
}

void GiveBackValues(MenuItem* dialog) {
    auto it = Held().find(dialog);
    if (it == Held().end()) return;
    for (auto& [item, v] : it->second) {
        ItemOwn& o = item->own;
        o.valueText = v.valueText;
        o.toggle = v.toggle;
        o.selected = v.selected;
        o.columnValues = v.columnValues;
        o.rows = v.rows;
        o.chosen = v.chosen;
        o.selectedFlags = v.selectedFlags;
        o.lines = v.lines;
        o.pfValues = v.pfValues;
    }
}

// A button that only closes its dialog (Cancel, Close): what was typed in the dialog is dropped.
bool OnlyCloses(const MenuItem* button) {
    return button->own.deleteFlag != 0 && !button->cbkAcc && !button->cbkUpd && button->init == 0 &&
           button->child == nullptr && button->own.refJump == nullptr;
}

void PushButtonClicked(MenuItem* item) {
    MenuItem* dialog = DialogOf(item);
    // The fields of the dialog hand over what was typed before the button acts; for a button
    // with an accept routine a field whose text fails its check says so and stops the accept.
    // A button that only closes the dialog takes nothing from it: its items keep their values,
    // which the dialog shows again when it opens next.
    if (!OnlyCloses(item)) {
        Dispatch().reportErrors = item->cbkAcc ? 1 : 0;
        Dispatch().invalidInput = 0;
        // The dialog's own accept (OK, Apply) needs the names and choices it acts on.
        RequiredChecked() = item->cbkAcc && item->parent != nullptr && item->parent->type == kFinalButtons;
        ReadAll(dialog);
        RequiredChecked() = false;
        Dispatch().reportErrors = 0;
    }
    if (OnlyCloses(item)) GiveBackValues(dialog);
    if (KxItemActivate(0, item) != 0) return;
    // What an accept took is what the dialog gives back when it is closed without another.
    if (item->cbkAcc) HoldValues(dialog);
    if (item->parent != nullptr && item->parent->type == kSelection) SelectionListShow(item);
    if (item->own.exit != 0) KxTerminatePending(0);
    MenuItem* attached = item->child;
    while (attached != nullptr && attached->type != kAttDialogBox) attached = attached->next;
    if (attached != nullptr)
        WiDialogOpen(attached);
    else if (MenuItem* child = WiOpensDialog(item); child != nullptr && child != dialog)
        WiDialogOpen(child);
    if (item->own.deleteFlag != 0 && !MainWindow().startupActive) WiDialogClose(item);
}

// A push button follows the common rule for its control; when disabled a dialog it opened goes
// (an AttDialogBox in front stays and is laid out with it); an enabled Return button is the
// default.
void PushButtonLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        CommonHide(item);
        return;
    }
    const bool enabled = KxItemIsEnabled(item);
    ShowEnable(item->widgetWindow, enabled);
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (c->type == kAttDialogBox && InFront(c) && c->slots.layoutWidget != nullptr)
            c->slots.layoutWidget(c);
        else if (!enabled && (c->type == kDialogBox || c->type == kAttDialogBox) && c->slots.hideWidget != nullptr)
            c->slots.hideWidget(c);
    }
    if (enabled && item->own.returnFlag != 0) WiDefaultSet(item);
}

// ---- RadioBox and RadioButton ----

Position RadioInput(MenuItem* box) {
    const Position lab = box->posLab.value_or(Position{1.0f, 1.0f});
    return box->own.posInp.value_or(Position{lab.x + 2.0f, lab.y + 1.0f});
}

void RadioRefresh(MenuItem* box) {
    for (MenuItem* c = box->child; c != nullptr; c = c->next)
        if (auto* b = qobject_cast<QRadioButton*>(WiHandleWidget(c->widgetWindow)))
            b->setChecked(c == box->own.selected);
}

void RadioRead(MenuItem* box) {
    for (MenuItem* c = box->child; c != nullptr; c = c->next) {
        auto* b = qobject_cast<QRadioButton*>(WiHandleWidget(c->widgetWindow));
        if (b != nullptr && b->isChecked() && KxItemIsSelectable(c)) {
            KxMenuItemSetSelected(box, c);
            return;
        }
    }
}

int RadioBoxCreate(MenuItem* box) {
    QWidget* parent = DialogWidget(box);
    if (parent == nullptr || box->widgetWindow != 0) return 0;
    box->widgetWindow = CreateLabel(box, parent, box->posLab.value_or(Position{1.0f, 1.0f}));
    const int status = KxItemChildrenCreate(box);
    if ((box->own.selected == nullptr || !KxItemIsActive(box->own.selected)) && box->appDef == 0) {
        MenuItem* chosen = nullptr;
        for (MenuItem* c = box->child; c != nullptr && chosen == nullptr; c = c->next) {
            if (!KxItemIsActive(c)) continue;
            if (box->lastAsDef != 0 || (!box->defaults.empty() && support::SameText(Label(c), box->defaults[0])))
                chosen = c;
        }
        if (chosen != nullptr) KxMenuItemSetSelected(box, chosen);
    }
    RadioRefresh(box);
    return status;
}

// Makes the button its box's choice: the check marks follow, its items are shown and those of
// the other buttons hidden (not those of a button that shows its field's label), and the dialog
// is laid out again unless the button is Init.
void RadioSelect(MenuItem* button) {
    MenuItem* box = button->parent;
    if (box == nullptr) return;
    if (box->own.selected == button) {
        RadioRefresh(box);
        return;
    }
    KxMenuItemSetSelected(box, button);
    RadioRefresh(box);
    for (MenuItem* c = box->child; c != nullptr; c = c->next) {
        if (c == button)
            KxItemChildrenLayout(c);
        else if (!ShowsFieldLabel(c))
            KxItemChildrenHide(c);
    }
    if (button->init == 0) LayOutDialogOf(button);
}

void RadioChosen(MenuItem* button) {
    RadioSelect(button);
    if (KxItemActivate(0, button) != 0) return;
    if (MenuItem* target = button->own.refJump; target != nullptr && target->type == kDialogBox) WiDialogOpen(target);
    WiSelectEnclosingRadio(button);
}

void RadioButtonLayout(MenuItem* button) {
    MenuItem* box = button->parent;
    if (box == nullptr || !KxItemIsSelectable(box) || !KxItemIsSelectable(button)) {
        CommonHide(button);
        return;
    }
    const bool enabled = KxItemIsEnabled(box) && KxItemIsEnabled(button);
    if ((enabled && box->own.selected == button) || ShowsFieldLabel(button))
        KxItemChildrenLayout(button);
    else
        KxItemChildrenHide(button);
    ShowEnable(button->widgetWindow, enabled);
}

int RadioButtonCreate(MenuItem* button) {
    QWidget* parent = DialogWidget(button);
    if (parent == nullptr || button->widgetWindow != 0 || button->parent == nullptr) return 0;
    int earlier = 0;
    for (MenuItem* c = button->parent->child; c != nullptr && c != button; c = c->next) ++earlier;
    Position at = RadioInput(button->parent);
    at.y = at.y - 0.05f + 0.95f * static_cast<float>(earlier);
    std::string text = Label(button);
    // A Transparent button shows the label of its first field when that field has no position
    // for its own.
    if (button->own.transparent != 0) {
        const MenuItem* field = KxTtyFirstAskable(button);
        if (field != nullptr && !field->posLab) {
            text = Label(field);
            if (!LabelShownByRadio(field)) FieldLabels().emplace_back(button, field);
            button->own.selectable = 1;
        }
    }
    auto* radio = new QRadioButton(QString::fromStdString(text), parent);
    radio->setAutoExclusive(false);
    radio->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    radio->setFont(WiVariableFont());
    const ControlSize size = WiToggleSize(WiTextWidth(text), static_cast<int>(text.size()));
    // The buttons of a box stand 0.95 control heights apart: each takes no more, so that
    // neighbours do not cover each other.
    const int height = std::min(size.height, static_cast<int>(0.95f * Metrics().controlHeight));
    // The style's indicator may need more room than three characters.
    radio->setGeometry(PixelX(at.x), PixelY(at.y), std::max(size.width, radio->sizeHint().width()), height);
    radio->hide();
    button->widgetWindow = WiHandleAdd(radio);
    QObject::connect(radio, &QRadioButton::clicked, [button] {
        MenuItem* d = DialogOf(button);
        WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kEventClicked, button);
    });
    WiEventSet(DialogOf(button), button, kEventClicked, &RadioChosen);
    return KxItemChildrenCreate(button);
}

int PushButtonCreate(MenuItem* item) {
    QWidget* parent = DialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    std::string text = Label(item);
    if (text.empty()) {
        std::string warning = "WARNING: PushButton has no label. ";
        if (item->parent != nullptr && !Label(item->parent).empty()) warning += "Parent is: " + Label(item->parent);
        KxMsgAppend(warning + "\n\n");
        KxMsgShow(kMsgWarning, MsgBox::None());
        text = "?Label?";
        item->label = {text};
    }
    if (WiOpensDialog(item) != nullptr) text += "...";
    auto* button = new QPushButton(QString::fromStdString(text), parent);
    button->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    button->setFont(WiVariableFont());
    button->setAutoDefault(false);
    const Position at = item->posLab.value_or(Position{1.0f, 1.0f});
    const ControlSize size = WiPushButtonSize(static_cast<int>(text.size()));
    button->setGeometry(PixelX(at.x), PixelY(at.y), size.width, size.height);
    // With pictures the button shows them in their size instead of its text.
    WiLoadButtonBitmaps(button, item->bitmap);
    if (item->tip) WiTipAdd(button, *item->tip);
    button->installEventFilter(new KeyFilter(item, false, button));
    button->hide();
    item->widgetWindow = WiHandleAdd(button);
    MenuItem* dialog = DialogOf(item);
    QObject::connect(button, &QPushButton::clicked, [item] {
        MenuItem* d = DialogOf(item);
        WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kEventClicked, item);
    });
    WiEventSet(dialog, item, kEventClicked, &PushButtonClicked);
    WiEventSet(dialog, item, kEventHelpKey, &ItemHelp);
    if (item->own.returnFlag != 0) {
        // A button of an AttDialogBox becomes the default only while that dialog is in front.
        MenuItem* holder = KxItemDialog(item);
        if (holder != nullptr && holder->type == kAttDialogBox) {
            holder->own.defaultButton = item;
        } else {
            button->setDefault(true);
            if (dialog != nullptr) dialog->own.defaultButton = item;
        }
    }
    return 0;
}

// ---- FinalButtons ----

int FinalButtonsCreate(MenuItem* item) {
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    const Position inp = item->own.posInp.value_or(Position{lab.x, lab.y + 0.2f});
    float x = inp.x;
    for (MenuItem* c = item->child; c != nullptr && c->type == kPushButton && !c->posLab; c = c->next) {
        c->posLab = Position{x, inp.y};
        x += static_cast<float>(Label(c).size()) + 6.0f;
    }
    return KxItemChildrenCreate(item);
}

void ContainerLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        KxItemChildrenHide(item);
        return;
    }
    KxItemChildrenLayout(item);
}

// ---- ToggleButton ----

void ToggleClicked(MenuItem* item) {
    auto* box = qobject_cast<QCheckBox*>(WiHandleWidget(item->widgetWindow));
    if (box != nullptr) item->own.toggle = box->isChecked() ? 1 : 0;
    if (KxItemActivate(0, item) == 0) WiSelectEnclosingRadio(item);
}

int ToggleCreate(MenuItem* item) {
    QWidget* parent = DialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    const std::string text = Label(item);
    auto* box = new QCheckBox(QString::fromStdString(text), parent);
    box->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    box->setFont(WiVariableFont());
    const Position at = item->posLab.value_or(Position{1.0f, 1.0f});
    const ControlSize size = WiToggleSize(WiTextWidth(text), static_cast<int>(text.size()));
    // The style's indicator may need more room than three characters.
    box->setGeometry(PixelX(at.x), PixelY(at.y), std::max(size.width, box->sizeHint().width()), size.height);
    box->setChecked(item->own.toggle != 0);
    box->hide();
    item->widgetWindow = WiHandleAdd(box);
    QObject::connect(box, &QCheckBox::clicked, [item] {
        MenuItem* d = DialogOf(item);
        WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kEventClicked, item);
    });
    WiEventSet(DialogOf(item), item, kEventClicked, &ToggleClicked);
    return 0;
}

void ToggleRefresh(MenuItem* item) {
    if (auto* box = qobject_cast<QCheckBox*>(WiHandleWidget(item->widgetWindow)))
        box->setChecked(item->own.toggle != 0);
}

// ---- DialogBox ----

class KxDialog : public QDialog {
public:
    explicit KxDialog(QWidget* owner) : QDialog(owner) {}
    MenuItem* item = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        QDialog::closeEvent(event);
        // Closing the window is a Cancel.
        if (item != nullptr) GiveBackValues(item);
        if (item != nullptr && item->slots.hideWidget != nullptr) item->slots.hideWidget(item);
    }
    void reject() override {}  // Escape does nothing
};

int DialogCreate(MenuItem* item) {
    if (item->widgetWindow != 0) return 0;
    QWidget* owner = WiHandleWidget(MainWindow().mainWindow);
    auto* dialog = new KxDialog(owner);
    dialog->item = item;
    dialog->setModal(false);
    dialog->setObjectName(QString::fromStdString("dlg" + Label(item)));
    dialog->setFont(WiVariableFont());
    QPalette p = dialog->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    dialog->setPalette(p);
    // The start size: 86 by 33 dialog units at (50, 50).
    const int w = 86 * static_cast<int>(Metrics().charWidth) / 4,
              h = 33 * static_cast<int>(Metrics().controlHeight) / 8;
    Rect r{50, 50, w, h};
    if (item->own.posGlob) {
        r.x = static_cast<int>(item->own.posGlob->x);
        r.y = static_cast<int>(item->own.posGlob->y);
        r = WiFitToDesktop(r, WiDesktopRect());
    }
    dialog->setGeometry(r.x, r.y, r.width, r.height);
    item->widgetWindow = WiHandleAdd(dialog);
    auto& open = Dialogs().openDialogs;
    if (std::find(open.begin(), open.end(), item) == open.end()) open.push_back(item);
    const std::string title = item->own.topLabel ? *item->own.topLabel : Label(item);
    dialog->setWindowTitle(title.empty() ? QStringLiteral("General") : QString::fromStdString(title));
    WiPlaceDialogItems(item);
    return KxItemChildrenCreate(item);
}

// The position a dialog takes when its description gives it none (the item tree's default).
constexpr Position kUnplacedDialog{100.0f, 100.0f};

// The place of a dialog of the size beside the main window and its graphics area, clear of the
// other dialogs shown.
Rect BesideTheDrawing(const MenuItem* item, int width, int height) {
    const auto screenRect = [](const QRect& q) { return Rect{q.x(), q.y(), q.width(), q.height()}; };
    QWidget* main = WiHandleWidget(MainWindow().mainWindow);
    QWidget* area = WiHandleWidget(MainWindow().graphicsWindow);
    const Rect frame = main != nullptr ? screenRect(main->frameGeometry()) : Rect{};
    Rect graphics;
    if (area != nullptr && area->isVisible())
        graphics = screenRect(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
    std::vector<Rect> open;
    for (const MenuItem* other : Dialogs().openDialogs) {
        QWidget* w = other != item ? WiHandleWidget(other->widgetWindow) : nullptr;
        if (w != nullptr && w->isVisible()) open.push_back(screenRect(w->frameGeometry()));
    }
    return WiDialogPlace(WiDesktopRect(), frame, graphics, width, height, open);
}

void DialogLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        if (item->slots.hideWidget != nullptr) item->slots.hideWidget(item);
        return;
    }
    QWidget* dialog = WiHandleWidget(item->widgetWindow);
    if (dialog == nullptr) return;
    DialogState& d = Dialogs();
    d.extentRight = 0;
    d.extentBottom = 0;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox && c->slots.layoutWidget != nullptr) c->slots.layoutWidget(c);
    const LayoutMetrics& m = Metrics();
    Rect r{dialog->x(), dialog->y(), d.extentRight + static_cast<int>(m.charWidth) + 6,
           d.extentBottom + static_cast<int>(m.controlHeight) + 6};
    // A dialog the description gives no position (it holds the default) opens beside the drawing
    // the first time it shows; later it opens where it was last (where the user may have moved it).
    if (!dialog->property("KxPlaced").toBool()) {
        dialog->setProperty("KxPlaced", true);
        if (!item->own.posGlob || *item->own.posGlob == kUnplacedDialog) {
            const Rect at = BesideTheDrawing(item, r.width, r.height);
            r.x = at.x;
            r.y = at.y;
        }
    }
    r = WiFitToDesktop(r, WiDesktopRect());
    dialog->setFixedSize(r.width, r.height);
    dialog->move(r.x, r.y);
    dialog->show();
    dialog->setEnabled(true);
    dialog->update();
}

void DialogHide(MenuItem* item) { WiDialogClose(item); }

// ---- AttDialogBox ----

int AttCreate(MenuItem* att) {
    if (att->widgetWindow != 0) return 0;
    MenuItem* dialog = DialogOf(att);
    if (dialog == nullptr || dialog->widgetWindow == 0) return 0;
    att->widgetWindow = dialog->widgetWindow;
    return KxItemChildrenCreate(att);
}

// Its controls show only while it is in front.
void AttLayout(MenuItem* att) {
    if (!InFront(att)) {
        KxItemChildrenHide(att);
        return;
    }
    KxItemChildrenLayout(att);
}

void AttHide(MenuItem* att) { KxItemChildrenHide(att); }

int AttOpen(MenuItem* att) {
    MenuItem* dialog = DialogOf(att);
    if (dialog == nullptr || dialog->widgetWindow == 0) return 1;
    if (att->widgetWindow == 0) AttCreate(att);
    if (KxItemActivate(0, att) != 0) {
        WiDialogClose(att);
        return 1;
    }
    if (!InFront(att)) Dialogs().attached.push_back(att);
    ShowDefault(dialog, att->own.defaultButton);
    if (MenuItem* around = KxItemDialog(att->parent); around != nullptr) {
        WiDisableChildren(around);
        if (around->slots.layoutWidget != nullptr) around->slots.layoutWidget(around);
    }
    AttLayout(att);
    return 0;
}

}  // namespace

void WiReportMissing(MenuItem* item) {
    DispatchState& d = Dispatch();
    if (item == nullptr || item->appDef != 0 || !RequiredChecked() || d.reportErrors == 0 || d.invalidInput != 0 ||
        !KxItemReachable(item))
        return;
    std::string shown;
    FieldCheckMessage(item, shown, 0);
    KxMsgShow(kMsgError, MsgBox::Owner(static_cast<int>(item->widgetWindow)));
    d.invalidInput = 1;
    if (QWidget* w = WiHandleWidget(item->widgetWindow)) w->setFocus();
}

QWidget* WiDialogWidget(MenuItem* item) { return DialogWidget(item); }
MenuItem* WiDialogOf(MenuItem* item) { return DialogOf(item); }
std::uintptr_t WiLabelCreate(MenuItem* item, QWidget* parent, Position at) { return CreateLabel(item, parent, at); }
void WiControlShow(std::uintptr_t handle, bool enabled) { ShowEnable(handle, enabled); }
void WiControlHide(std::uintptr_t handle) { Hide(handle); }
int WiPixelX(float x) { return PixelX(x); }
int WiPixelY(float y) { return PixelY(y); }
void WiHelpKeyFilter(MenuItem* item, QWidget* control) {
    control->installEventFilter(new KeyFilter(item, false, control));
}

DialogState& Dialogs() {
    static DialogState state;
    return state;
}

ControlSize WiFieldSize(int width) {
    const LayoutMetrics& m = Metrics();
    return {static_cast<int>(static_cast<float>(width) * m.charWidth) + 6,
            static_cast<int>(m.controlHeight * m.lineFactor + 6.0f)};
}

ControlSize WiPushButtonSize(int characters) {
    const LayoutMetrics& m = Metrics();
    return {static_cast<int>(static_cast<float>(characters) * m.charWidth) + 10, static_cast<int>(m.controlHeight)};
}

ControlSize WiToggleSize(int textWidth, int characters) {
    const LayoutMetrics& m = Metrics();
    const int text = std::max(textWidth, static_cast<int>(static_cast<float>(characters) * m.charWidth));
    return {text + static_cast<int>(3.0f * m.charWidth), static_cast<int>(m.controlHeight)};
}

void WiEventSet(MenuItem* dialog, MenuItem* item, int kind, EventRoutine routine) {
    const std::uintptr_t window = dialog != nullptr ? dialog->widgetWindow : MainWindow().mainWindow;
    auto& events = Dialogs().events;
    auto it = std::find_if(events.begin(), events.end(), [&](const EventEntry& e) {
        return e.dialogWindow == window && e.kind == kind && e.item == item;
    });
    if (routine == nullptr) {
        if (it != events.end()) events.erase(it);
        return;
    }
    if (it != events.end())
        it->routine = routine;
    else
        events.push_back({window, kind, item, routine});
}

int WiEventDispatch(std::uintptr_t dialogWindow, int kind, MenuItem* item) {
    // While the screen driver waits for graphics input no control takes a command.
    if (WiGraphicsIsBusy()) return 1;
    if (kind == kEventClicked || kind == kEventEnterKey) KxPrintReset();
    for (const EventEntry& e : Dialogs().events) {
        if (e.dialogWindow != dialogWindow || e.kind != kind || e.item != item) continue;
        e.routine(item);
        return 1;
    }
    return 0;
}

void WiDialogClose(MenuItem* item) {
    MenuItem* dialog = DialogOf(item);
    QWidget* window = dialog != nullptr ? WiHandleWidget(dialog->widgetWindow) : nullptr;
    if (window == nullptr) return;
    MenuItem* holder = KxItemDialog(item);
    for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox && c->slots.hideWidget != nullptr) c->slots.hideWidget(c);
    auto& attached = Dialogs().attached;
    const auto leave = [&](const MenuItem* att) {
        attached.erase(std::remove(attached.begin(), attached.end(), att), attached.end());
    };
    if (holder == dialog) {
        // A dialog closed with an AttDialogBox in front opens again with its controls enabled.
        if (FrontOf(dialog) != nullptr) {
            WiEnableChildren(dialog);
            while (MenuItem* front = FrontOf(dialog)) leave(front);
            ShowDefault(dialog, dialog->own.defaultButton);
        }
        window->hide();
        auto& open = Dialogs().openDialogs;
        open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
        DialogBoxPickClosed(dialog);
        return;
    }
    WiEnableChildren(dialog);
    for (MenuItem* i = holder; i != nullptr && i != dialog; i = i->parent) {
        if (i->type != kAttDialogBox) continue;
        leave(i);
        if (i->slots.hideWidget != nullptr) i->slots.hideWidget(i);
    }
    if (dialog->slots.layoutWidget != nullptr) dialog->slots.layoutWidget(dialog);
    ShowDefault(dialog, dialog->own.defaultButton);
}

void WiDisableChildren(MenuItem* item) {
    if (item == nullptr) return;
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (c->widgetWindow == 0 || c->type == kDialogBox || c->type == kAttDialogBox) break;
        WiDisableChildren(c);
        c->disabled = 1;
        SetEnabled(c->widgetWindow, false);
        SetEnabled(c->labelWindow, false);
    }
}

void WiEnableChildren(MenuItem* item) {
    if (item == nullptr) return;
    for (MenuItem* c = item->child; c != nullptr && c->widgetWindow != 0; c = c->next) {
        WiEnableChildren(c);
        if (c->type == kAttDialogBox) continue;
        c->disabled = 0;
        SetEnabled(c->widgetWindow, true);
        SetEnabled(c->labelWindow, true);
    }
}

void WiDialogGrow(MenuItem* dialog, int width, int height) {
    QWidget* window = dialog != nullptr ? WiHandleWidget(dialog->widgetWindow) : nullptr;
    if (window == nullptr) return;
    const LayoutMetrics& m = Metrics();
    const int w = std::max(window->width(), width + static_cast<int>(m.charWidth) + 3);
    const int h = std::max(window->height(), height + static_cast<int>(m.controlHeight) + 3);
    if (w != window->width() || h != window->height()) window->setFixedSize(w, h);
}

void WiSelectEnclosingRadio(MenuItem* item) {
    MenuItem* radio = KxItemTransparentRadio(item);
    if (radio != nullptr && radio->parent != nullptr && radio->parent->own.selected != radio) RadioSelect(radio);
}

void WiDefaultPress(MenuItem* item) {
    MenuItem* dialog = DialogOf(item);
    if (dialog == nullptr) return;
    MenuItem* front = FrontOf(dialog);
    MenuItem* button = front != nullptr ? front->own.defaultButton : dialog->own.defaultButton;
    QPushButton* b = ButtonOf(button);
    // Only the button shown as the default is pressed (none while a field takes Enter itself).
    if (b != nullptr && b->isDefault()) WiEventDispatch(dialog->widgetWindow, kEventClicked, button);
}

void WiDefaultSet(MenuItem* button) {
    MenuItem* dialog = DialogOf(button);
    if (dialog == nullptr) return;
    MenuItem* holder = KxItemDialog(button);
    MenuItem* front = FrontOf(dialog);
    if (holder != nullptr && holder->type == kAttDialogBox) {
        holder->own.defaultButton = button;
        if (front == holder) ShowDefault(dialog, button);
        return;
    }
    dialog->own.defaultButton = button;
    if (front == nullptr) ShowDefault(dialog, button);
}

void WiDefaultRestore(MenuItem* item, bool restore) {
    MenuItem* dialog = DialogOf(item);
    if (dialog == nullptr) return;
    if (!restore) {
        ShowDefault(dialog, nullptr);
        return;
    }
    MenuItem* front = FrontOf(dialog);
    ShowDefault(dialog, front != nullptr ? front->own.defaultButton : dialog->own.defaultButton);
}

MenuItem* WiDialogFind(std::uintptr_t window) {
    for (MenuItem* d : Dialogs().openDialogs)
        if (d->widgetWindow == window) return d;
    return nullptr;
}

int WiDialogOpen(MenuItem* item) {
    if (item != nullptr && item->type == kAttDialogBox) return AttOpen(item);
    if (item == nullptr || item->type != kDialogBox) return 1;
    // The widgets take over the slots of the dialog's items the first time it opens.
    if (item->widgetWindow == 0) WiInstallSlotsTree(item);
    if (item->widgetWindow != 0) {
        auto& open = Dialogs().openDialogs;
        if (std::find(open.begin(), open.end(), item) == open.end()) {
            open.push_back(item);
            // A dialog opened again shows what its items hold: what was typed into it and never
            // accepted is gone, and no field counts as changed.
            RefreshAll(item);
        }
    } else {
        DialogCreate(item);
    }
    const int status = KxItemActivate(0, item);
    // The opening's update routine gives the values of the AppDef items (the View dialog's
    // angles and positions): the fields show them.
    if (status == 0) RefreshAppDef(item);
    HoldValues(item);
    DialogLayout(item);
    return status;
}

MenuItem* WiOpensDialog(MenuItem* item) {
    if (item == nullptr) return nullptr;
    if (MenuItem* target = item->own.refJump; target != nullptr && target->type == kDialogBox) return target;
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type == kDialogBox) return c;
    return nullptr;
}

void WiMenuChoice(MenuItem* item) {
    if (item == nullptr) return;
    if (MenuItem* target = WiOpensDialog(item); target != nullptr) {
        WiDialogOpen(target);
        return;
    }
    KxItemActivate(0, item);
}

void WiInstallSlots(MenuItem* item) {
    if (item == nullptr) return;
    // The menu bar and what stands in menus are menu entries.
    const MenuItem* p = item->parent;
    if (item->type == kMenuBar || (p != nullptr && (p->type == kMenuBar || p->type == kPullDown))) {
        WiMenuItemSlots(item);
        return;
    }
    HandlerSlots& s = item->slots;
    switch (item->type) {
        case kDialogBox:
            s.createWidget = &DialogCreate;
            s.layoutWidget = &DialogLayout;
            s.hideWidget = &DialogHide;
            break;
        case kInputField:
            s.createWidget = &FieldCreate;
            s.layoutWidget = &CommonLayout;
            s.hideWidget = &CommonHide;
            s.refreshWidget = &FieldRefresh;
            s.readWidget = &FieldTake;
            break;
        case kLabel:
            s.createWidget = &LabelCreate;
            s.layoutWidget = &CommonLayout;
            s.hideWidget = &CommonHide;
            s.refreshWidget = [](MenuItem*) {};
            s.readWidget = [](MenuItem*) {};
            break;
        case kAttDialogBox:
            s.createWidget = &AttCreate;
            s.layoutWidget = &AttLayout;
            s.hideWidget = &AttHide;
            item->own.defaultButton = nullptr;
            break;
        case kPushButton:
            if (item->parent != nullptr && item->parent->type == kToolBar) break;
            s.createWidget = &PushButtonCreate;
            s.layoutWidget = &PushButtonLayout;
            s.hideWidget = &CommonHide;
            break;
        case kRadioBox:
            s.createWidget = &RadioBoxCreate;
            s.layoutWidget = &CommonLayout;
            s.hideWidget = &CommonHide;
            s.refreshWidget = &RadioRefresh;
            s.readWidget = &RadioRead;
            break;
        case kRadioButton:
            s.createWidget = &RadioButtonCreate;
            s.layoutWidget = &RadioButtonLayout;
            s.hideWidget = &CommonHide;
            break;
        case kFinalButtons:
            s.createWidget = &FinalButtonsCreate;
            s.layoutWidget = &ContainerLayout;
            s.hideWidget = &CommonHide;
            break;
        case kToggleButton:
            s.createWidget = &ToggleCreate;
            s.layoutWidget = &CommonLayout;
            s.hideWidget = &CommonHide;
            s.refreshWidget = &ToggleRefresh;
            break;
        default:
            if (!WiListSlots(item)) WiChoiceSlots(item);
            break;
    }
}

void WiInstallSlotsTree(MenuItem* item) {
    if (item == nullptr) return;
    WiInstallSlots(item);
    for (MenuItem* c = item->child; c != nullptr; c = c->next) WiInstallSlotsTree(c);
}

void WiDialogBuildOn(MenuItem* dialog, std::uintptr_t window) {
    if (dialog == nullptr) return;
    WiInstallSlotsTree(dialog);
    dialog->widgetWindow = window;
    KxItemChildrenCreate(dialog);
    DialogLayout(dialog);
}

}  // namespace kalbro::ui::window
