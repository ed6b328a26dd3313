/*
 * Makes and runs the widgets of OptionMenu, OptionButton, TextEdit and Selection items.
 * WiChoiceSlots puts the local routines into an item's handler slots. The create routines make
 * hidden widgets and keep their handles in the item; layout then shows or hides them by the item's
 * conditions, refresh copies the item's value to the widget, and read copies it back. A user's
 * pick in a combo box goes through the event dispatch to OptionSelected, which selects the option
 * and runs its action. Two static maps keyed by the item's address hold what the items have no
 * room for: the combo entries and the Help buttons.
 */
#include "ui/window/choice_widgets.h"

#include <QComboBox>
#include <QStyleOption>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/window/dialog_window.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/widget_help.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

std::string Label(const MenuItem* item) { return item != nullptr && !item->label.empty() ? item->label[0] : ""; }

// ---- OptionMenu and OptionButton ----

// What an OptionMenu's widget keeps: the texts shown, in the combo box's order, and whether its
// options carry conditions (then the entries are made anew at each refresh).
struct OptionState {
    // Entry k of the combo box is shown[k]. OptionRefresh clears and fills both together;
    // ShownOption relies on the same order.
    std::vector<MenuItem*> shown;
    // Decided in OptionMenuCreate over all option buttons of the menu. When false, the entries
    // stay as they were first filled.
    bool conditional = false;
};

std::map<const MenuItem*, OptionState>& Options() {
    static std::map<const MenuItem*, OptionState> state;
    return state;
}

// Looks at the option's own conditions, not at those of the items under it.
bool Conditional(const MenuItem* option) {
    return !option->ifState.empty() || !option->ifAppState.empty() || !option->ifFlag.empty() || option->validate != 0;
}

// Such an option carries "..." after its label in the combo box, and choosing it opens the child
// dialog.
bool OpensDialog(MenuItem* option) {
    return option->child != nullptr && (option->child->type == kDialogBox || option->child->type == kAttDialogBox);
}

// Brings the combo box in line with the menu. With options A, B and C, of which B is inactive, the
// entries are A and C; if C is selected, the current index becomes 1. Signals are blocked, so
// neither the refill nor the index change reaches a listener.
void OptionRefresh(MenuItem* menu) {
    QComboBox* combo = WiOptionCombo(menu);
    if (combo == nullptr) return;
    OptionState& s = Options()[menu];
    const QSignalBlocker quiet(combo);
    // A menu without conditions is filled when the combo box is still empty, which covers the
    // first refresh and also the case that no option was active before.
    if (s.conditional || combo->count() == 0) {
        combo->clear();
        s.shown.clear();
        for (MenuItem* o = menu->child; o != nullptr; o = o->next) {
            if (o->type != kOptionButton || !KxItemIsActive(o)) continue;
            combo->addItem(QString::fromStdString(Label(o) + (OpensDialog(o) ? "..." : "")));
            s.shown.push_back(o);
        }
    }
    // A selected option that is not among the entries, or none at all, gives index -1 and leaves
    // the combo box blank.
    const auto at = std::find(s.shown.begin(), s.shown.end(), menu->own.selected);
    combo->setCurrentIndex(at != s.shown.end() ? static_cast<int>(at - s.shown.begin()) : -1);
}

// The option of the entry the combo box shows, null when none.
MenuItem* ShownOption(MenuItem* menu) {
    QComboBox* combo = WiOptionCombo(menu);
    const OptionState& s = Options()[menu];
    // Qt reports -1 when nothing is current. The bound check below keeps the index within the list
    // of shown options.
    const int index = combo != nullptr ? combo->currentIndex() : -1;
    return index >= 0 && static_cast<std::size_t>(index) < s.shown.size() ? s.shown[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// Takes over the entry as the selection without running the option's action, unlike
// OptionSelected. With no current entry the old selection stays.
void OptionRead(MenuItem* menu) {
    if (MenuItem* o = ShownOption(menu)) KxMenuItemSetSelected(menu, o);
}

// Lays out the whole enclosing dialog again, because a new selection changes which option's items
// are visible.
void LayOutDialog(MenuItem* item) {
    MenuItem* dialog = WiDialogOf(item);
    if (dialog != nullptr && dialog->slots.layoutWidget != nullptr) dialog->slots.layoutWidget(dialog);
}

// Carries out a user's choice. The selection is set first, since OptionButtonLayout compares
// against it when the dialog is laid out below. A nonzero result of the activation ends the step:
// no dialog is opened, closed or laid out, and the enclosing radio is not selected.
void OptionButtonChosen(MenuItem* option) {
    MenuItem* menu = option->parent;
    if (menu == nullptr) return;
    KxMenuItemSetSelected(menu, option);
    if (KxItemActivate(0, option) != 0) return;
    if (OpensDialog(option)) WiDialogOpen(option->child);
    // Closing takes the place of a new layout; an option with a nonzero init gets neither.
    if (option->own.deleteFlag != 0)
        WiDialogClose(option);
    else if (option->init == 0)
        LayOutDialog(option);
    // Comes after the close, so an option can end its own dialog and lead on to another. A jump
    // target that is not a dialog box is passed over here.
    if (MenuItem* target = option->own.refJump; target != nullptr && target->type == kDialogBox) WiDialogOpen(target);
    WiSelectEnclosingRadio(option);
}

// Qt sends activated even when the user picks the entry that is already current; comparing with
// the selection keeps the action from running a second time.
void OptionSelected(MenuItem* menu) {
    if (MenuItem* o = ShownOption(menu); o != nullptr && o != menu->own.selected) OptionButtonChosen(o);
}

// Makes the label, the combo box and the items under the options, then settles the selection. The
// result is the status of creating the children; the selection and the refresh are done whatever
// it is.
int OptionMenuCreate(MenuItem* menu) {
    QWidget* parent = WiDialogWidget(menu);
    // A second call finds the handle set and returns 0, so the widget is made once.
    if (parent == nullptr || menu->widgetWindow != 0) return 0;
    const Position lab = menu->posLab.value_or(Position{1.0f, 1.0f});
    menu->labelWindow = WiLabelCreate(menu, parent, lab);
    // Without an input position the combo box stands one column after the label: a label of 5
    // characters at x = 1 puts it at x = 7.
    const Position inp =
        menu->own.posInp.value_or(Position{lab.x + static_cast<float>(Label(menu).size()) + 1.0f, lab.y});
    const LayoutMetrics& m = Metrics();
    int width = 0, characters = 0, options = 0;
    OptionState& s = Options()[menu];
    // Drops the option pointers and the conditional mark left from an earlier creation.
    s = OptionState{};
    // Inactive options are measured too, so the box is wide enough when their conditions later let
    // them in.
    for (MenuItem* o = menu->child; o != nullptr; o = o->next) {
        if (o->type != kOptionButton) continue;
        ++options;
        if (Conditional(o)) s.conditional = true;
        const std::string text = Label(o);
        if (text.empty()) continue;
        const int extra = OpensDialog(o) ? 3 : 0;
        // The text is measured without the dots, so three character widths are added for an option
        // that opens a dialog.
        width = std::max(width, WiTextWidth(text) + 2 + extra * static_cast<int>(m.charWidth));
        characters = std::max(characters, static_cast<int>(text.size()) + extra);
    }
    // The character count sets a lower bound: a longest entry of 10 characters at a charWidth of
    // 7.5 asks for at least 75 pixels, even if its letters are narrow.
    width = std::max(width, static_cast<int>(static_cast<float>(characters) * m.charWidth));
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    combo->setFont(WiVariableFont());
    const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The style's frame and arrow may need more room than the arrow width and the margins: the
    // combo box then takes what the style asks for the widest text.
    QStyleOptionComboBox option;
    // Copies the combo box's state and font metrics into the option, so the font has to be set
    // before this.
    option.initFrom(combo);
    const int styled =
        combo->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, static_cast<int>(m.controlHeight)), combo)
            .width();
    // The larger demand wins: a text width of 80 and an arrow of 16 give 102, but a style that
    // asks for 110 gets 110.
    combo->setGeometry(WiPixelX(inp.x), WiPixelY(inp.y), std::max(width + arrow + 6, styled),
                       static_cast<int>(m.controlHeight));
    // Lets the open list show every option without scrolling, in styles that honour the limit; the
    // minimum of 1 covers a menu without options.
    combo->setMaxVisibleItems(std::max(1, options));
    WiHelpKeyFilter(menu, combo);
    // Qt shows children along with their parent unless they were hidden explicitly. This keeps the
    // combo box out of sight until OptionMenuLayout shows it.
    combo->hide();
    menu->widgetWindow = WiHandleAdd(combo);
    // The signal comes from user action and not from setCurrentIndex, so refreshing does not start
    // a selection. The lambda keeps the menu's pointer, so the menu must live as long as the combo
    // box can send signals.
    QObject::connect(combo, &QComboBox::activated, [menu] {
        MenuItem* d = WiDialogOf(menu);
        WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kEventSelection, menu);
    });
    WiEventSet(WiDialogOf(menu), menu, kEventSelection, &OptionSelected);
    const int status = KxItemChildrenCreate(menu);
    // The chosen option stays when it is active; else the Default's, else the first active one.
    if (menu->own.selected == nullptr || !KxItemIsActive(menu->own.selected)) {
        // Only the first default text counts, and an inactive option does not match even if its
        // label does. With no match the second loop takes the first active option; with no active
        // option the selection stays as it was.
        MenuItem* chosen = nullptr;
        for (MenuItem* o = menu->child; o != nullptr && chosen == nullptr; o = o->next)
            if (o->type == kOptionButton && KxItemIsActive(o) && !menu->defaults.empty() &&
                support::SameText(Label(o), menu->defaults[0]))
                chosen = o;
        for (MenuItem* o = menu->child; o != nullptr && chosen == nullptr; o = o->next)
            if (o->type == kOptionButton && KxItemIsActive(o)) chosen = o;
        if (chosen != nullptr) KxMenuItemSetSelected(menu, chosen);
    }
    // Needs the handle stored above, through which the combo box is found, and the final
    // selection, which sets the current entry.
    OptionRefresh(menu);
    return status;
}

// A menu that is not selectable takes its label and its options' items out of sight with it. A
// disabled one stays visible but greyed.
void OptionMenuLayout(MenuItem* menu) {
    if (!KxItemIsSelectable(menu)) {
        WiControlHide(menu->widgetWindow);
        WiControlHide(menu->labelWindow);
        KxItemChildrenHide(menu);
        return;
    }
    // Conditions may have changed since the last layout, so the entries are made up to date before
    // the box is shown.
    OptionRefresh(menu);
    const bool enabled = KxItemIsEnabled(menu);
    WiControlShow(menu->labelWindow, enabled);
    WiControlShow(menu->widgetWindow, enabled);
    KxItemChildrenLayout(menu);
}

void OptionMenuHide(MenuItem* menu) {
    WiControlHide(menu->widgetWindow);
    WiControlHide(menu->labelWindow);
    KxItemChildrenHide(menu);
}

// An option has no widget of its own, being an entry of the menu's combo box; just the items under
// it are created.
int OptionButtonCreate(MenuItem* option) { return KxItemChildrenCreate(option); }

// The chosen option's own items are shown (when the menu is enabled), the others' hidden.
void OptionButtonLayout(MenuItem* option) {
    MenuItem* menu = option->parent;
    if (menu != nullptr && KxItemIsSelectable(option) && menu->own.selected == option && KxItemIsEnabled(menu))
        KxItemChildrenLayout(option);
    else
        KxItemChildrenHide(option);
}

void OptionButtonHide(MenuItem* option) { KxItemChildrenHide(option); }

// ---- TextEdit ----

QPlainTextEdit* EditOf(const MenuItem* item) {
    // Gives null for a handle without a widget or with one of another kind; the refresh and read
    // routines then do nothing.
    return qobject_cast<QPlainTextEdit*>(WiHandleWidget(item->widgetWindow));
}

// Ends every line with a line break, the last one too. The lines "a" and "b" become "a\r\nb\r\n",
// which the edit holds as two lines and an empty third; TextEditRead takes that third one off
// again.
void TextEditRefresh(MenuItem* item) {
    QPlainTextEdit* edit = EditOf(item);
    if (edit == nullptr) return;
    std::string text;
    for (const std::string& line : item->own.lines) text += line + "\r\n";
    edit->setPlainText(QString::fromStdString(text));
}

// The reverse of TextEditRefresh: "a\nb\n" splits into "a", "b" and "", and the last empty piece
// is dropped. One empty piece goes at most, so a blank line the user left at the end is kept when
// a line break follows it.
void TextEditRead(MenuItem* item) {
    QPlainTextEdit* edit = EditOf(item);
    if (edit == nullptr) return;
    const QString text = edit->toPlainText();
    // Cleared before the test for empty text, so an emptied edit leaves no lines instead of the
    // old ones.
    item->own.lines.clear();
    if (text.isEmpty()) return;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        std::string l = line.toStdString();
        if (!l.empty() && l.back() == '\r') l.pop_back();
        item->own.lines.push_back(l);
    }
    // The line ending the last one leaves no entry of its own.
    if (!item->own.lines.empty() && item->own.lines.back().empty()) item->own.lines.pop_back();
}

void TextEditFocusGained(MenuItem* item) {
    WiSelectEnclosingRadio(item);
    DialogBoxPickFocus(item);
    WiSetClipTarget(item->widgetWindow);
}

// Makes the label and the edit once and fills the edit from the item's lines. The result is 0 in
// every case.
int TextEditCreate(MenuItem* item) {
    QWidget* parent = WiDialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    item->labelWindow = WiLabelCreate(item, parent, lab);
    // Without an input position the edit goes under its label: a label at y = 1 puts it at y =
    // 1.85.
    const Position inp = item->own.posInp.value_or(Position{lab.x, lab.y + 0.85f});
    // Defaults apply when the item has no lines yet, so text it already holds is not replaced.
    if (item->own.lines.empty() && !item->defaults.empty()) item->own.lines = item->defaults;
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    edit->setFont(WiFixedFont());
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines allowed to be longer than the visible width run on and scroll sideways: length 80 in
    // width 40 does not wrap, length 40 in width 40 does.
    edit->setLineWrapMode(item->own.length > item->own.width ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    const LayoutMetrics& m = Metrics();
    const int height = std::max(item->own.height, 1);
    // Room for the vertical scroll bar is added because it is always shown: 40 columns at a
    // charWidth of 8 with a bar of 16 make 320 + 16 + 6 = 342 pixels. A width or height below 1
    // counts as 1.
    edit->setGeometry(WiPixelX(inp.x), WiPixelY(inp.y),
                      static_cast<int>(static_cast<float>(std::max(item->own.width, 1)) * m.charWidth) +
                          edit->verticalScrollBar()->sizeHint().width() + 6,
                      static_cast<int>(static_cast<float>(height) * m.controlHeight * m.lineFactor + 6.0f));
    WiHelpKeyFilter(item, edit);
    edit->hide();
    item->widgetWindow = WiHandleAdd(edit);
    WiEventSet(WiDialogOf(item), item, kEventFocusGained, &TextEditFocusGained);
    // Has to follow the storing of the handle, since the refresh finds the edit through it.
    TextEditRefresh(item);
    return 0;
}

// Does not refresh, unlike OptionMenuLayout, so text typed but not yet read into the item survives
// a new layout.
void TextEditLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        WiControlHide(item->widgetWindow);
        WiControlHide(item->labelWindow);
        return;
    }
    const bool enabled = KxItemIsEnabled(item);
    WiControlShow(item->labelWindow, enabled);
    WiControlShow(item->widgetWindow, enabled);
}

void TextEditHide(MenuItem* item) {
    WiControlHide(item->widgetWindow);
    WiControlHide(item->labelWindow);
}

// ---- Selection ----

// The Help button each Selection adds at the end of its row of actions.
std::map<const MenuItem*, QPushButton*>& SelectionHelp() {
    static std::map<const MenuItem*, QPushButton*> buttons;
    return buttons;
}

// The handle of the label is kept as the widget handle here, and also marks the Selection as
// created.
int SelectionCreate(MenuItem* sel) {
    QWidget* parent = WiDialogWidget(sel);
    if (parent == nullptr || sel->widgetWindow != 0) return 0;
    const Position lab = sel->posLab.value_or(Position{1.0f, 1.0f});
    sel->widgetWindow = WiLabelCreate(sel, parent, lab);
    const Position inp = sel->own.posInp.value_or(Position{lab.x, lab.y + 1.0f});
    // The actions stand in a row from the input position, each the label length + 3 further right.
    float x = inp.x;
    // Positions are given before the children are created. "Include" and "Remove" starting at x =
    // 1 stand at 1 and 11, and Help follows at 20. A button with a position of its own keeps it
    // and takes no room in the row.
    for (MenuItem* c = sel->child; c != nullptr; c = c->next) {
        if (c->type != kPushButton || c->posLab) continue;
        c->posLab = Position{x, inp.y};
        x += static_cast<float>(Label(c).size()) + 3.0f;
    }
    const int status = KxItemChildrenCreate(sel);
    // Its Include action is the dialog's default until a Return button takes over.
    for (MenuItem* c = sel->child; c != nullptr; c = c->next)
        if (c->type == kPushButton && support::SameTextNoCase(support::TrimBlank(Label(c)), "Include")) WiDefaultSet(c);
    auto* help = new QPushButton(QStringLiteral("Help"), parent);
    help->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    help->setFont(WiVariableFont());
    // In a dialog Qt makes push buttons auto-default, so with the focus on Help it would take over
    // the Enter key from the default action.
    help->setAutoDefault(false);
    const ControlSize size = WiPushButtonSize(4);
    help->setGeometry(WiPixelX(x), WiPixelY(inp.y), size.width, size.height);
    help->hide();
    // The handle is not kept; SelectionLayout gets it back from the widget with WiHandleOf.
    WiHandleAdd(help);
    QObject::connect(help, &QPushButton::clicked, [sel] {
        if (!WiGraphicsIsBusy()) WiHelpKey(sel);
    });
    SelectionHelp()[sel] = help;
    return status;
}

void SelectionHide(MenuItem* sel) {
    WiControlHide(sel->widgetWindow);
    KxItemChildrenHide(sel);
    // The map's index operator adds a null entry for a Selection that has no Help button yet,
    // hence the test.
    if (QPushButton* help = SelectionHelp()[sel]) help->hide();
}

void SelectionLayout(MenuItem* sel) {
    if (sel->widgetWindow == 0) return;
    if (!KxItemIsSelectable(sel)) {
        SelectionHide(sel);
        return;
    }
    const bool enabled = KxItemIsEnabled(sel);
    WiControlShow(sel->widgetWindow, enabled);
    KxItemChildrenLayout(sel);
    if (QPushButton* help = SelectionHelp()[sel]) {
        // Shown as the other controls are, so that the dialog is fitted to hold it too.
        WiControlShow(WiHandleOf(help), enabled);
    }
}

}  // namespace

QComboBox* WiOptionCombo(const MenuItem* menu) {
    return menu != nullptr ? qobject_cast<QComboBox*>(WiHandleWidget(menu->widgetWindow)) : nullptr;
}

// OptionButton and Selection set no refresh or read routine; those slots keep what they held.
bool WiChoiceSlots(MenuItem* item) {
    if (item == nullptr) return false;
    HandlerSlots& s = item->slots;
    switch (item->type) {
        case kOptionMenu:
            s.createWidget = &OptionMenuCreate;
            s.layoutWidget = &OptionMenuLayout;
            s.hideWidget = &OptionMenuHide;
            s.refreshWidget = &OptionRefresh;
            s.readWidget = &OptionRead;
            return true;
        case kOptionButton:
            s.createWidget = &OptionButtonCreate;
            s.layoutWidget = &OptionButtonLayout;
            s.hideWidget = &OptionButtonHide;
            return true;
        case kTextEdit:
            s.createWidget = &TextEditCreate;
            s.layoutWidget = &TextEditLayout;
            s.hideWidget = &TextEditHide;
            s.refreshWidget = &TextEditRefresh;
            s.readWidget = &TextEditRead;
            return true;
        case kSelection:
            s.createWidget = &SelectionCreate;
            s.layoutWidget = &SelectionLayout;
            s.hideWidget = &SelectionHide;
            return true;
        default:
            return false;
    }
}

}  // namespace kalbro::ui::window
