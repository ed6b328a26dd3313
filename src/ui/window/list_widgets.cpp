/*
 * Gives four kinds of menu items their list widgets in Qt and carries texts between the item and
 * the widget. WiListSlots puts the create, layout, hide, refresh and read routines into the item's
 * slots; the create routines share ListCreate, which leaves the list hidden until a layout routine
 * shows it. Texts go from the item through WiListFill, which applies the mask, into the
 * QListWidget, and user events come back through the dialog's dispatch to handlers that update the
 * item. Matrix and PFListBox rows are several columns joined into one text, so the column widths
 * kept for each item in static maps must be those the rows on show were joined with.
 */
#include "ui/window/list_widgets.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/item_tree/define_lists.h"
#include "support/string_utilities.h"
#include "support/text_handling.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"
#include "ui/window/control_helpers.h"
#include "ui/window/dialog_placement.h"
#include "ui/window/dialog_window.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/widget_help.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

// The list's border and margin on each side.
constexpr int kMargin = 3;
// Columns of a row are this many blanks apart; a column without values is this wide.
constexpr int kColumnGap = 3, kEmptyColumnWidth = 6;
// The add and Enter modes of a Matrix, its buttons, and the height of a push button in rows.
constexpr int kModeInclude = 2, kModeInsert = 3, kModeOverwrite = 5;
// The kind is what a button's click hands to MatrixButton, where kHelpButton is served by the
// default branch.
enum MatrixButtonKind { kIncludeButton, kExcludeButton, kOverwriteButton, kInsertButton, kClearButton, kHelpButton };
constexpr float kPushButtonHeight = 1.1f;

int ScrollBarWidth(QListWidget* list) { return list->verticalScrollBar()->sizeHint().width(); }

// The offered texts before the mask is applied. For a Matrix or a PFListBox they are joined rows,
// which MatrixRefresh or PromptRefresh clears and builds anew.
const std::vector<std::string>& Values(const MenuItem* item) { return item->own.part.values; }

// The list box starts at its position, else under the label (at the label when there is none).
Position ListPosition(const MenuItem* item, bool labelled) {
    // An item without a label position counts from (1, 1). For a label at (2, 3) and no position
    // of its own, the list starts at y 3.85 with a label shown, at 4.85 with a Mask field as well,
    // and at 3 with neither.
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    if (item->own.part.posInp) return *item->own.part.posInp;
    const float below = item->own.part.maskField != nullptr ? 1.0f : 0.0f;
    return Position{lab.x, (labelled ? lab.y + 0.85f : lab.y) + below};
}

// A field counts as a mask only when its parent names it as maskField; for any other field the
// result is null and MaskEntered does nothing.
MenuItem* ListOfMask(MenuItem* mask) {
    MenuItem* p = mask != nullptr ? mask->parent : nullptr;
    return p != nullptr && p->own.part.maskField == mask ? p : nullptr;
}

// Enter in the Mask field: its trimmed text becomes the mask and the list shows what passes it.
void MaskEntered(MenuItem* mask) {
    MenuItem* item = ListOfMask(mask);
    if (item == nullptr) return;
    // The typed text has to reach the field's item first, because the value is taken from the item
    // and not from the widget.
    if (mask->slots.readWidget != nullptr) mask->slots.readWidget(mask);
    // A missing or blank text resets the mask instead of storing an empty one.
    const Text v = KxMenuItemGetValueText(mask);
    if (v && v->find_first_not_of(' ') != std::string::npos)
        item->own.part.maskText = std::string(support::TrimBlank(*v));
    else
        item->own.part.maskText.reset();
    // The refill goes through the slot, since a ListBox, an MListBox and a PFListBox react with
    // different routines; a Matrix gets no listChanged here, hence the null test.
    if (item->slots.listChanged != nullptr) item->slots.listChanged(item);
}

// A field that takes Enter itself (the Mask field, a Matrix column, a PFListBox value): while
// the focus is in it the dialog shows no default button, so that Enter stays in the field. Its
// text is checked when it is entered, not when the focus leaves it.
void EnterFieldFocusGained(MenuItem* field) {
    WiDefaultRestore(field, false);
    DialogBoxPickFocus(field);
    WiSetClipTarget(field->widgetWindow);
}

void EnterFieldFocusLost(MenuItem* field) { WiDefaultRestore(field, true); }

// Gained and lost focus belong together: the first takes the default button away and the second
// gives it back, so without the second the dialog would stay without its default. The callers run
// the field's createWidget before this.
void EnterFieldEvents(MenuItem* dialog, MenuItem* field, EventRoutine enter) {
    WiEventSet(dialog, field, kEventEnterKey, enter);
    WiEventSet(dialog, field, kEventFocusGained, &EnterFieldFocusGained);
    WiEventSet(dialog, field, kEventFocusLost, &EnterFieldFocusLost);
}

int ListHeight(const MenuItem* item) { return WiListHeight(item); }

// Qt signals take this way to the routines set with WiEventSet, so a handler is found by dialog,
// item and event kind. An item without a dialog is dispatched with window 0.
void DispatchOf(MenuItem* item, int kind) {
    MenuItem* d = WiDialogOf(item);
    WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kind, item);
}

// Presses the dialog's default button, as a double click does.
void PressDefault(MenuItem* item) { WiDefaultPress(item); }

// First step of the four create routines: label, Mask field, list widget, handle and signals. It
// returns 0 on both ways out, so the status does not tell whether a list was made; callers that
// need the widget look it up themselves. An item that already has a widget is left as it is.
int ListCreate(MenuItem* item) {
    QWidget* parent = WiDialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    const bool labelled = item->own.part.noLabel == 0;
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    if (labelled) item->labelWindow = WiLabelCreate(item, parent, lab);
    // A Mask field narrows the list; the list then starts one row lower.
    MenuItem* mask = item->own.part.maskField;
    // The field is placed from the list's label: with the label at (1, 1) its own label goes to y
    // 1.92 and its input to (7.5, 1.92), while ListPosition puts a labelled list at 2.85. The
    // slots are installed before createWidget is called because that pointer is one of them.
    if (mask != nullptr && mask->widgetWindow == 0) {
        mask->posLab = Position{lab.x, lab.y + 0.92f};
        mask->own.posInp = Position{lab.x + 6.5f, lab.y + 0.92f};
        WiInstallSlots(mask);
        if (mask->slots.createWidget != nullptr) mask->slots.createWidget(mask);
        EnterFieldEvents(WiDialogOf(item), mask, &MaskEntered);
    }
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    list->setFont(WiFixedFont());
    // The scroll bar shows when the values pass the list's rows; its width is added to the list's
    // only then.
    list->setVerticalScrollBarPolicy(item->type == kMatrix ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Several rows of a Matrix are picked at once (to exclude them), as several values are.
    list->setSelectionMode(item->type == kMListBox || item->type == kMatrix ? QAbstractItemView::ExtendedSelection
                                                                            : QAbstractItemView::SingleSelection);
    // A set width of 20 characters at 8 pixels gives 160, plus the scroll bar, two margins of 3
    // and 2 more. Below 1 the width starts as 0 and WiListFill works it out from the texts.
    const Position at = ListPosition(item, labelled);
    const int width = item->own.part.width >= 1
                          ? static_cast<int>(static_cast<float>(item->own.part.width) * Metrics().charWidth) +
                                ScrollBarWidth(list) + 2 * kMargin + 2
                          : 0;
    list->setGeometry(WiPixelX(at.x), WiPixelY(at.y), width, ListHeight(item));
    WiHelpKeyFilter(item, list);
    list->hide();
    // The handle has to be stored before the first event or refill, because the other routines
    // reach the list through WiListWidget, which looks it up from this field.
    item->widgetWindow = WiHandleAdd(list);
    // Both connections keep the bare item pointer, so the item must live at least as long as the
    // list widget.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [item] { DispatchOf(item, kEventSelection); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [item] { DispatchOf(item, kEventDoubleClicked); });
    return 0;
}

// ---- ListBox ----

// Selects the entry of the value (none for an empty or blank value) without a selection event.
void ListBoxMark(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    const Text value = KxMenuItemGetValueText(item);
    // Marking changes the selection by code. Unblocked, it would run ListBoxSelected and activate
    // the item as if the user had chosen the entry.
    const QSignalBlocker quiet(list);
    list->clearSelection();
    if (!value || value->find_first_not_of(' ') == std::string::npos) return;
    for (int i = 0; i < list->count(); ++i) {
        // The whole text has to match, blanks included, and the first match wins when a text is
        // offered twice.
        if (list->item(i)->text().toStdString() != *value) continue;
        list->item(i)->setSelected(true);
        list->setCurrentRow(i);
        const int height = item->own.part.height;
        // A list of more than one row keeps the entry before the value in view: with height 5 and
        // the value at index 7, row 6 goes to the top. A list of one row has to show the value
        // itself.
        WiListScrollTo(list, height, height > 1 ? i - 1 : i);
        return;
    }
}

// The order matters: the list is filled, then the value is checked, then the entry is marked, so
// that the mark uses the new rows and the final value. The check runs against all offered values
// and not just those the mask lets through, so a value hidden by the mask is kept although no
// entry is selected.
void ListBoxChanged(MenuItem* item) {
    WiListFill(item);
    const Text value = KxMenuItemGetValueText(item);
    const std::vector<std::string>& values = Values(item);
    // A value no longer offered is dropped; a LastAsDef list takes its first value instead.
    if (value && std::find(values.begin(), values.end(), *value) == values.end()) {
        item->own.valueText.reset();
        if (!values.empty() && item->lastAsDef != 0) KxMenuItemSetValueText(item, values.front());
    }
    ListBoxMark(item);
}

void ListBoxRefresh(MenuItem* item) { ListBoxChanged(item); }

// Without a selection the earlier value stays, which covers a value the mask hides at the moment.
// A missing input is reported only when there is neither a selection nor a value.
void ListBoxRead(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (!chosen.isEmpty())
        KxMenuItemSetValueText(item, chosen.front()->text().toStdString());
    else if (!item->own.valueText)
        WiReportMissing(item);
}

void ListBoxSelected(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    // The event also comes when a selection goes away; that is no choice and must not activate the
    // item.
    if (list == nullptr || list->selectedItems().isEmpty()) return;
    // The invalid mark is cleared first, so that one left by an earlier input does not count
    // against this choice.
    Dispatch().invalidInput = 0;
    ListBoxRead(item);
    // The radio button around the list is selected only after KxItemActivate has returned 0.
    if (KxItemActivate(0, item) == 0) WiSelectEnclosingRadio(item);
}

// The default is pressed for a list that offers values and is not Init; a set returnFlag presses
// it whatever the other two say.
void ListDoubleClicked(MenuItem* item) {
    if ((!Values(item).empty() && item->init == 0) || item->own.returnFlag != 0) PressDefault(item);
}

// The refresh comes last because filling and marking need the widget that ListCreate registers.
int ListBoxCreate(MenuItem* item) {
    const int status = ListCreate(item);
    MenuItem* dialog = WiDialogOf(item);
    WiEventSet(dialog, item, kEventSelection, &ListBoxSelected);
    WiEventSet(dialog, item, kEventDoubleClicked, &ListDoubleClicked);
    ListBoxRefresh(item);
    return status;
}

// ---- MListBox ----

// The marks of the offered values from the chosen texts.
void Remark(MenuItem* item) {
    // The flags run parallel to all offered values, not to the rows a mask leaves: values A, B, C
    // with C chosen give 0, 0, 1. A chosen text that is not offered gets no flag but stays in
    // chosen.
    ItemOwn& own = item->own;
    const std::vector<std::string>& values = Values(item);
    own.selectedFlags.assign(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::find(own.chosen.begin(), own.chosen.end(), values[i]) != own.chosen.end()) own.selectedFlags[i] = 1;
}

// Selects the entries of the marked values and scrolls to the first, without selection events.
void MListMark(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    // The flags are computed again here because the values may have changed since the last
    // marking, and their number must match.
    Remark(item);
    const QSignalBlocker quiet(list);
    // Entries are marked by their texts: a mask may show fewer than the values.
    const std::vector<std::string>& chosen = item->own.chosen;
    int first = -1;
    for (int i = 0; i < list->count(); ++i) {
        const bool on = std::find(chosen.begin(), chosen.end(), list->item(i)->text().toStdString()) != chosen.end();
        // Setting the state both ways also clears entries selected before, so no separate clearing
        // is needed.
        list->item(i)->setSelected(on);
        if (on && first < 0) first = i;
    }
    if (first >= 0) {
        const int height = item->own.part.height;
        WiListScrollTo(list, height, height > 1 ? first - 1 : first);
    }
}

void MListChanged(MenuItem* item) {
    WiListFill(item);
    MListMark(item);
}

// The texts are gathered in row order, whatever order they were clicked in. If they equal the
// chosen ones nothing has changed, and the item is not activated a second time for the same
// choice.
void MListSelected(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) texts.push_back(list->item(i)->text().toStdString());
    if (texts == item->own.chosen) return;
    item->own.chosen = texts;
    Remark(item);
    if (KxItemActivate(0, item) == 0) WiSelectEnclosingRadio(item);
}

// The defaults become the chosen texts only while appDef is 0 and nothing is chosen yet, so an
// existing choice survives a new creation of the dialog. This has to happen before MListChanged,
// which marks the entries from chosen.
int MListBoxCreate(MenuItem* item) {
    const int status = ListCreate(item);
    if (!item->defaults.empty() && item->appDef == 0 && item->own.chosen.empty())
        item->own.chosen.assign(item->defaults.begin(), item->defaults.end());
    MenuItem* dialog = WiDialogOf(item);
    WiEventSet(dialog, item, kEventSelection, &MListSelected);
    WiEventSet(dialog, item, kEventDoubleClicked, &ListDoubleClicked);
    MListChanged(item);
    return status;
}

// ---- both ----

void MaskLayout(MenuItem* item, bool show) {
    // The Mask field follows its list: it is laid out when the list is shown and hidden with it,
    // through its own slots. A list without a mask has nothing to do here.
    MenuItem* mask = item->own.part.maskField;
    if (mask == nullptr) return;
    ItemHandler h = show ? mask->slots.layoutWidget : mask->slots.hideWidget;
    if (h != nullptr) h(mask);
}

// The selection is set again from the item on each layout, so a value that changed since the last
// one shows. An item that is not selectable disappears together with its label and mask, while a
// disabled one stays visible.
void ListLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        WiControlHide(item->widgetWindow);
        WiControlHide(item->labelWindow);
        MaskLayout(item, false);
        return;
    }
    MaskLayout(item, true);
    if (item->type == kMListBox)
        MListMark(item);
    else
        ListBoxMark(item);
    const bool enabled = KxItemIsEnabled(item);
    WiControlShow(item->labelWindow, enabled);
    WiControlShow(item->widgetWindow, enabled);
}

void ListHide(MenuItem* item) {
    WiControlHide(item->widgetWindow);
    WiControlHide(item->labelWindow);
    MaskLayout(item, false);
}

// ---- Matrix ----

// What a Matrix's widget keeps beside its item: the six buttons, the column widths of the rows
// shown, whether the rows are the item's values unedited, and the add and Enter modes.
struct MatrixWidgets {
    // Null until MatrixCreate has made the buttons, so MatrixHide and MatrixLayout test each
    // pointer.
    std::array<QPushButton*, 6> buttons{};
    // Split cuts the rows on show with these widths, so they may change only together with a
    // rebuild of all rows.
    std::vector<int> widths;
    // True means that the rows were built from columnValues and not touched since: MatrixRead has
    // nothing to fetch and MatrixLayout may rebuild them. False means that the list holds the
    // newer data, which a rebuild would lose unless MatrixReadBack ran first.
    bool loaded = false;
    // The add mode follows the last button pressed and decides whether Enter inserts or appends.
    // The Enter mode is set by MatrixOverwrite and, while it is overwrite, takes precedence over
    // the add mode.
    int addMode = kModeInclude, enterMode = kModeInclude;
};

// The key is the item's address. Entries of a std::map keep their place when others are added, so
// a reference from MatrixOf stays good across calls that look up other items.
std::map<const MenuItem*, MatrixWidgets>& Matrices() {
    static std::map<const MenuItem*, MatrixWidgets> state;
    return state;
}

// An item without an entry gets a default one, so the lookup cannot fail; its widths are then
// empty until MatrixRefresh has run.
MatrixWidgets& MatrixOf(const MenuItem* item) { return Matrices()[item]; }

// The fields come in column order, and a column without a field is left out.
std::vector<MenuItem*> ColumnFields(MenuItem* item) {
    std::vector<MenuItem*> fields;
    for (int j = 0; j < item->own.columns; ++j)
        if (MenuItem* f = item->own.columnFields[static_cast<std::size_t>(j)]) fields.push_back(f);
    return fields;
}

// The pointers borrow the strings of texts and serve for this one call. When the join gives no
// text the row is an empty string.
std::string Joined(const std::vector<std::string>& texts, const std::vector<int>& widths) {
    std::vector<const char*> pointers;
    for (const std::string& t : texts) pointers.push_back(t.c_str());
    const support::CuText joined = support::CuStrJoinCols(std::span<const char* const>(pointers), widths, kColumnGap);
    return joined ? std::string(joined.get()) : std::string();
}

// The widths must be those the row was joined with, or the cuts fall inside the texts. The result
// has exactly one trimmed text per width, with empty ones for missing columns, so callers may
// index it by column.
std::vector<std::string> Split(const std::string& row, const std::vector<int>& widths) {
    std::vector<std::string> texts;
    for (const support::CuText& c : support::CuStrSplitCols(row.c_str(), widths, kColumnGap))
        texts.emplace_back(support::TrimBlank(c ? std::string_view(c.get()) : std::string_view()));
    texts.resize(widths.size());
    return texts;
}

// The rows of the item's values, each column as wide as its longest value (6 when none).
void MatrixRefresh(MenuItem* item) {
    ItemOwn& own = item->own;
    MatrixWidgets& m = MatrixOf(item);
    const std::size_t columns = static_cast<std::size_t>(own.columns);
    // The widths start at 0 and are measured afresh, so columns can also become narrower. Columns
    // "a", "bbb" and "x" give widths 3 and 1 and two rows, the second with an empty text in its
    // second column.
    m.widths.assign(columns, 0);
    std::size_t rows = 0;
    for (std::size_t j = 0; j < columns; ++j) {
        rows = std::max(rows, own.columnValues[j].size());
        for (const std::string& v : own.columnValues[j])
            m.widths[j] = std::max(m.widths[j], static_cast<int>(v.size()));
    }
    for (int& w : m.widths)
        if (w == 0) w = kEmptyColumnWidth;
    own.part.values.clear();
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> texts;
        for (std::size_t j = 0; j < columns; ++j)
            texts.push_back(r < own.columnValues[j].size() ? own.columnValues[j][r] : std::string());
        own.part.values.push_back(Joined(texts, m.widths));
    }
    WiListFill(item);
    // Set after the fill, as the rows now match the item. MatrixAdd and MatrixOverwrite clear it
    // again after their own refresh.
    m.loaded = true;
}

// The item's values become the rows of the list (blank rows left out).
void MatrixReadBack(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    ItemOwn& own = item->own;
    const MatrixWidgets& m = MatrixOf(item);
    const std::size_t columns = static_cast<std::size_t>(own.columns);
    // The old values go first, because the rows of the list replace them and are not added to
    // them.
    for (std::size_t j = 0; j < columns; ++j) own.columnValues[j].clear();
    int rows = 0;
    for (int i = 0; i < list->count(); ++i) {
        const std::string row = list->item(i)->text().toStdString();
        if (row.find_first_not_of(' ') == std::string::npos) continue;
        // Splitting yields a text for each width, and MatrixRefresh sets as many widths as there
        // are columns. So texts[j] exists for each column once a refresh has run, and all columns
        // end up equally long.
        const std::vector<std::string> texts = Split(row, m.widths);
        for (std::size_t j = 0; j < columns; ++j) own.columnValues[j].push_back(texts[j]);
        ++rows;
    }
    own.rows = rows;
    own.capacity = rows;
}

void MatrixRead(MenuItem* item) {
    if (!MatrixOf(item).loaded) MatrixReadBack(item);
}

// The texts of the column fields; false when one holds no value (an invalid entry).
bool ColumnTexts(MenuItem* item, std::vector<std::string>& texts) {
    // A blank field is no failure: its value " " is trimmed to an empty cell. Only a field without
    // any value stops the collection, and the callers then leave the rows untouched.
    texts.clear();
    for (MenuItem* f : ColumnFields(item)) {
        if (f->slots.readWidget != nullptr) f->slots.readWidget(f);
        const Text v = KxMenuItemGetValueText(f);
        if (!v) return false;
        texts.emplace_back(support::TrimBlank(*v));
    }
    return true;
}

void ClearColumnFields(MenuItem* item) {
    for (MenuItem* f : ColumnFields(item)) {
        // A blank stands for an empty cell. A field without a value would make ColumnTexts fail
        // and block the next row.
        KxMenuItemSetValueText(f, " ");
        if (f->slots.refreshWidget != nullptr) f->slots.refreshWidget(f);
    }
}

// With widths 3 and 6, "abc" still fits the first column and "abcd" does not. One text that is too
// wide means that all rows must be joined anew, or the columns would no longer line up.
bool Wider(const std::vector<std::string>& texts, const std::vector<int>& widths) {
    for (std::size_t j = 0; j < texts.size() && j < widths.size(); ++j)
        if (static_cast<int>(texts[j].size()) > widths[j]) return true;
    return false;
}

// A row outside the list, such as -1, just clears the selection.
void SelectOnly(QListWidget* list, int row, int height) {
    list->clearSelection();
    if (row < 0 || row >= list->count()) return;
    list->item(row)->setSelected(true);
    list->setCurrentRow(row);
    WiListScrollTo(list, height, height > 1 ? row - 1 : row);
}

int FirstSelected(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) return i;
    return -1;
}

// Adds a row in one of two ways: if the texts fit, one joined row goes into the list; otherwise
// the rows are read back, the texts are put into columnValues and the whole list is rebuilt with
// new widths. The column fields are emptied only after the row is in.
void MatrixAdd(MenuItem* item, int mode) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    MatrixWidgets& m = MatrixOf(item);
    std::vector<std::string> texts;
    if (!ColumnTexts(item, texts)) return;
    int position = list->count();
    // Inserting needs a selected row to go in front of; without one the new row is appended as
    // Include does.
    if (mode == kModeInsert && FirstSelected(list) >= 0) position = FirstSelected(list);
    // Must be worked out before the list grows, since the comparison is with the old number of
    // rows.
    const bool inserted = position < list->count();
    const QSignalBlocker quiet(list);
    // An empty list also takes the rebuilding way, so that the widths come from the new row and
    // not from rows that were removed.
    if (Wider(texts, m.widths) || list->count() == 0) {
        // Reading back comes first, because the refresh below builds the rows from columnValues
        // and would drop edits that exist only in the list. Blank rows are left out on the way, so
        // a column can be shorter than the list was; the insert position is therefore capped at
        // the column's end.
        MatrixReadBack(item);
        ItemOwn& own = item->own;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            std::vector<std::string>& column = own.columnValues[j];
            column.insert(
                column.begin() + std::min<std::ptrdiff_t>(position, static_cast<std::ptrdiff_t>(column.size())),
                texts[j]);
        }
        MatrixRefresh(item);
    } else {
        list->insertItem(position, QString::fromStdString(Joined(texts, m.widths)));
    }
    // The refresh has set the flag, but own.rows does not count the new row yet. Cleared, the flag
    // makes MatrixRead fetch the rows and their number from the list.
    m.loaded = false;
    // After an insert in front of row 1 that row has moved to 2 and is selected again, so further
    // inserts follow one another before the same row. An appended row is selected itself.
    SelectOnly(list, inserted ? position + 1 : list->count() - 1, item->own.part.height);
    ClearColumnFields(item);
}

void MatrixOverwrite(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    MatrixWidgets& m = MatrixOf(item);
    // Exactly one row can be replaced; with none or several a warning is shown, and the rows and
    // the column fields stay as they are.
    const int selected = static_cast<int>(list->selectedItems().size());
    if (selected != 1) {
        KxMsgAppend(selected == 0 ? "Cannot Overwrite: No item is selected\n"
                                  : "Cannot Overwrite: More than one item is selected\n");
        KxMsgShow(kMsgWarning, MsgBox::Owner(static_cast<int>(item->widgetWindow)));
        return;
    }
    std::vector<std::string> texts;
    if (!ColumnTexts(item, texts)) return;
    const int row = FirstSelected(list);
    const QSignalBlocker quiet(list);
    if (Wider(texts, m.widths)) {
        // As in MatrixAdd, edits held only by the list are saved before the rebuild. Blank rows
        // are left out then, so the row number is checked against each column before use.
        MatrixReadBack(item);
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (static_cast<std::size_t>(row) < item->own.columnValues[j].size())
                item->own.columnValues[j][static_cast<std::size_t>(row)] = texts[j];
        MatrixRefresh(item);
    } else {
        list->item(row)->setText(QString::fromStdString(Joined(texts, m.widths)));
    }
    m.loaded = false;
    // Overwriting moves down the list: of three rows, after row 0 row 1 is selected and Enter in
    // the last column replaces it. After row 2 the Enter mode returns to include, and the next
    // Enter adds a row.
    if (row + 1 < list->count()) {
        SelectOnly(list, row + 1, item->own.part.height);
        m.enterMode = kModeOverwrite;
    } else {
        m.enterMode = kModeInclude;
    }
    ClearColumnFields(item);
}

void MatrixButton(MenuItem* item, int button) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    MatrixWidgets& m = MatrixOf(item);
    switch (button) {
        case kIncludeButton:
            m.loaded = false;
            m.addMode = kModeInclude;
            MatrixAdd(item, kModeInclude);
            break;
        case kInsertButton:
            m.addMode = kModeInsert;
            MatrixAdd(item, kModeInsert);
            break;
        case kOverwriteButton:
            m.addMode = kModeOverwrite;
            MatrixOverwrite(item);
            break;
        case kExcludeButton: {
            m.loaded = false;
            m.addMode = kModeInclude;
            const QSignalBlocker quiet(list);
            // Rows are deleted from the bottom up, because a deletion moves the rows behind it:
            // with rows 1 and 2 selected, deleting 1 first would bring the other to index 1, and
            // the loop would pass it by.
            for (int i = list->count() - 1; i >= 0; --i)
                if (list->item(i)->isSelected()) WiListDelete(list, i);
            break;
        }
        case kClearButton: {
            m.loaded = false;
            m.addMode = kModeInclude;
            const QSignalBlocker quiet(list);
            WiListEmpty(list);
            break;
        }
        default:
            WiHelpKey(item);
    }
}

MenuItem* MatrixOfField(MenuItem* field) {
    MenuItem* m = field != nullptr ? field->parent : nullptr;
    return m != nullptr && m->type == kMatrix ? m : nullptr;
}

// Enter in a column field: the last column adds (or overwrites) the row, the others move on.
void MatrixFieldEnter(MenuItem* field) {
    MenuItem* item = MatrixOfField(field);
    if (item == nullptr) return;
    MatrixWidgets& m = MatrixOf(item);
    m.loaded = false;
    // The field says why a text fails its check; the dialog's own invalid mark stays as it was.
    DispatchState& d = Dispatch();
    const int invalidBefore = d.invalidInput;
    // Starts from 0 so that the test after the read tells of this field alone. The value from
    // before is put back ahead of the early return, so it is restored on that way out too.
    d.invalidInput = 0;
    // Errors are reported only during this read; the flag is taken back before the refresh.
    d.reportErrors = 1;
    if (field->slots.readWidget != nullptr) field->slots.readWidget(field);
    d.reportErrors = 0;
    if (field->slots.refreshWidget != nullptr) field->slots.refreshWidget(field);
    const bool invalid = d.invalidInput != 0;
    d.invalidInput = invalidBefore;
    if (invalid || !KxMenuItemGetValueText(field)) return;
    const std::vector<MenuItem*> fields = ColumnFields(item);
    const auto at = std::find(fields.begin(), fields.end(), field);
    if (at == fields.end()) return;
    // With three columns, Enter in the first moves the focus to the second, and Enter in the third
    // stores the row and returns to the first. The list of fields cannot be empty here, since the
    // field was found in it.
    if (at + 1 == fields.end()) {
        // An add mode of overwrite is not passed on: once the Enter mode is no longer overwrite,
        // anything but insert counts as include.
        if (m.enterMode == kModeOverwrite)
            MatrixOverwrite(item);
        else
            MatrixAdd(item, m.addMode == kModeInsert ? kModeInsert : kModeInclude);
        if (QWidget* first = WiHandleWidget(fields.front()->widgetWindow)) first->setFocus();
    } else if (QWidget* next = WiHandleWidget((*(at + 1))->widgetWindow)) {
        next->setFocus();
    }
}

// Copies the first selected row into the column fields for editing and leaves the row itself in
// the list. Empty cells become " " so that ColumnTexts accepts them when the row is stored again.
void MatrixDoubleClicked(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr || FirstSelected(list) < 0) return;
    const std::vector<std::string> texts =
        Split(list->item(FirstSelected(list))->text().toStdString(), MatrixOf(item).widths);
    const std::vector<MenuItem*> fields = ColumnFields(item);
    for (std::size_t j = 0; j < fields.size() && j < texts.size(); ++j) {
        KxMenuItemSetValueText(fields[j], texts[j].empty() ? std::string(" ") : texts[j]);
        if (fields[j]->slots.refreshWidget != nullptr) fields[j]->slots.refreshWidget(fields[j]);
    }
}

// From a selection on, MatrixLayout must not rebuild the rows: refilling the list would lose the
// selection that Exclude, Overwrite and Insert work on.
void MatrixSelected(MenuItem* item) { MatrixOf(item).loaded = false; }

int MatrixCreate(MenuItem* item) {
    KxMatrixSetUp(item);
    // A fresh entry drops the button pointers, widths and modes of an earlier creation of the same
    // item.
    Matrices()[item] = MatrixWidgets{};
    const int status = ListCreate(item);
    QWidget* parent = WiDialogWidget(item);
    if (parent == nullptr) return status;
    MenuItem* dialog = WiDialogOf(item);
    WiEventSet(dialog, item, kEventSelection, &MatrixSelected);
    WiEventSet(dialog, item, kEventDoubleClicked, &MatrixDoubleClicked);
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    const LayoutMetrics& metrics = Metrics();
    // With height 5, a line factor of 1, the label at y 1 and two columns this gives 5 + 1 + 2 +
    // 0.5 = 8.5, and 9.5 when the list has a label. The loop below can only move the buttons
    // further down.
    float y = static_cast<float>(item->own.part.height) * metrics.lineFactor + lab.y +
              static_cast<float>(item->own.columns) + 0.5f;
    if (item->own.part.noLabel == 0) y += metrics.lineFactor;
    // The buttons stand below the column fields, whatever their height.
    for (const MenuItem* f : ColumnFields(item))
        if (f->posLab) y = std::max(y, f->posLab->y + WiRowsOf(WiFieldSize(1).height));
    struct Button {
        const char* text;
        const char* tip;
        int kind;
        int row;
    };
    constexpr std::array<Button, 6> kButtons{
        {{"Include", "Include new data", kIncludeButton, 0},
         {"Exclude", "Remove selected data", kExcludeButton, 0},
         {"Overwrite", "Overwrite selected data with new input", kOverwriteButton, 0},
         {"Insert before", "Insert new input before selected data", kInsertButton, 1},
         {"Clear", "Remove all data", kClearButton, 1},
         {"Help", "Provide a help message", kHelpButton, 1}}};
    MatrixWidgets& m = MatrixOf(item);
    // One running x position for each of the two button rows, both starting at the label.
    std::array<float, 2> x{lab.x, lab.x};
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
        const Button& d = kButtons[b];
        auto* button = new QPushButton(QString::fromLatin1(d.text), parent);
        button->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
        button->setFont(WiVariableFont());
        button->setAutoDefault(false);
        const ControlSize size = WiPushButtonSize(static_cast<int>(std::string_view(d.text).size()));
        const float row = y + (d.row == 0 ? 0.0f : kPushButtonHeight);
        button->setGeometry(WiPixelX(x[static_cast<std::size_t>(d.row)]), WiPixelY(row), size.width, size.height);
        // The step is the length of the text plus 2.5: after "Include" with 7 letters, "Exclude"
        // starts 9.5 further right.
        x[static_cast<std::size_t>(d.row)] += static_cast<float>(std::string_view(d.text).size()) + 2.5f;
        WiTipAdd(button, d.tip);
        button->hide();
        // Copied because the connection outlives this loop and must keep its own button's kind.
        const int kind = d.kind;
        // Clicks do nothing while the graphics area is busy, so no command changes the rows during
        // a wait for graphics input.
        QObject::connect(button, &QPushButton::clicked, [item, kind] {
            if (!WiGraphicsIsBusy()) MatrixButton(item, kind);
        });
        m.buttons[b] = button;
    }
    for (MenuItem* f : ColumnFields(item)) {
        WiInstallSlots(f);
        if (f->slots.createWidget != nullptr) f->slots.createWidget(f);
        EnterFieldEvents(dialog, f, &MatrixFieldEnter);
    }
    // Needs the list widget from ListCreate and sets the widths that the later splitting and
    // joining rely on.
    MatrixRefresh(item);
    return status;
}

void MatrixHide(MenuItem* item) {
    for (QPushButton* b : MatrixOf(item).buttons)
        if (b != nullptr) b->hide();
    for (MenuItem* f : ColumnFields(item))
        if (f->slots.hideWidget != nullptr) f->slots.hideWidget(f);
    WiControlHide(item->widgetWindow);
    WiControlHide(item->labelWindow);
}

void MatrixLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        MatrixHide(item);
        return;
    }
    MatrixWidgets& m = MatrixOf(item);
    // Values the application gave since the rows were last edited are shown.
    if (m.loaded) MatrixRefresh(item);
    const bool enabled = KxItemIsEnabled(item);
    for (QPushButton* b : m.buttons)
        if (b != nullptr) {
            // Buttons of a disabled Matrix stay visible but take no clicks.
            b->show();
            b->setEnabled(enabled);
        }
    for (MenuItem* f : ColumnFields(item))
        if (f->slots.layoutWidget != nullptr) f->slots.layoutWidget(f);
    WiControlShow(item->labelWindow, enabled);
    WiControlShow(item->widgetWindow, enabled);
}

// ---- PFListBox ----

// The prompt and value widths of the rows shown.
struct PromptWidths {
    int prompt = 0, value = kEmptyColumnWidth;
};

// Keyed by the item's address, like the Matrix state; an item without an entry gets the default
// widths.
std::map<const MenuItem*, PromptWidths>& PromptLists() {
    static std::map<const MenuItem*, PromptWidths> state;
    return state;
}

std::string PromptRow(const std::string& prompt, const std::string& value, const PromptWidths& w) {
    return Joined({prompt, value}, {w.prompt, w.value});
}

// Prompts and values belong together by index, so with different numbers, or with none at all, the
// rows stay as they are. Prompts "Name" and "Age" with the values "" and "12" give the widths 4
// and 2.
void PromptRefresh(MenuItem* item) {
    ItemOwn& own = item->own;
    if (WiListWidget(item) == nullptr || own.prompts.size() != own.pfValues.size() || own.prompts.empty()) return;
    PromptWidths& w = PromptLists()[item];
    // Starts from 0 instead of the default value width, so that short values get a narrow column;
    // the width of 6 returns only when all values are empty.
    w = PromptWidths{0, 0};
    for (const std::string& p : own.prompts) w.prompt = std::max(w.prompt, static_cast<int>(p.size()));
    for (const std::string& v : own.pfValues) w.value = std::max(w.value, static_cast<int>(v.size()));
    if (w.value == 0) w.value = kEmptyColumnWidth;
    own.part.values.clear();
    for (std::size_t i = 0; i < own.prompts.size(); ++i)
        own.part.values.push_back(PromptRow(own.prompts[i], own.pfValues[i], w));
    WiListFill(item);
}

void PromptRead(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    ItemOwn& own = item->own;
    // Row i stands for value i only while the list shows all rows. With some hidden by a mask the
    // numbers differ, and nothing is read back.
    if (list == nullptr || list->count() != static_cast<int>(own.pfValues.size())) return;
    const PromptWidths& w = PromptLists()[item];
    for (int i = 0; i < list->count(); ++i) {
        const std::vector<std::string> texts = Split(list->item(i)->text().toStdString(), {w.prompt, w.value});
        own.pfValues[static_cast<std::size_t>(i)] = texts.size() == 2 ? texts[1] : std::string(" ");
    }
}

// The field must be the parent's entryField; another field with the same parent is not accepted.
MenuItem* PromptListOfField(MenuItem* field) {
    MenuItem* p = field != nullptr ? field->parent : nullptr;
    return p != nullptr && p->type == kPFListBox && p->own.entryField == field ? p : nullptr;
}

// Enter in the value field: the selected row (the first when none) takes the value, and the next
// row is selected (the first after the last).
void PromptEnter(MenuItem* field) {
    MenuItem* item = PromptListOfField(field);
    // WiListWidget takes a null item and gives null, so the one test below also covers a field
    // that belongs to no PFListBox.
    QListWidget* list = WiListWidget(item);
    if (list == nullptr || list->count() == 0) return;
    int row = FirstSelected(list);
    if (row < 0) row = 0;
    if (field->slots.readWidget != nullptr) field->slots.readWidget(field);
    const Text v = KxMenuItemGetValueText(field);
    const std::string text(v ? support::TrimBlank(*v) : std::string_view());
    // An empty input leaves the row's value alone but still moves on, so Enter can step through
    // the rows.
    if (!text.empty()) {
        PromptWidths& w = PromptLists()[item];
        const QSignalBlocker quiet(list);
        // A value wider than its column needs a rebuild. Values typed into other rows may so far
        // exist only in the list, so PromptRead fetches them before this one is stored and the
        // rows are made anew. A value that fits changes just its row and reaches pfValues with the
        // next PromptRead.
        if (static_cast<int>(text.size()) > w.value) {
            PromptRead(item);
            item->own.pfValues[static_cast<std::size_t>(row)] = text;
            PromptRefresh(item);
        } else if (static_cast<std::size_t>(row) < item->own.prompts.size()) {
            list->item(row)->setText(
                QString::fromStdString(PromptRow(item->own.prompts[static_cast<std::size_t>(row)], text, w)));
        }
    }
    // With three rows, row 0 leads to row 1, and row 2 leads to (2 + 1) % 3 = 0.
    SelectOnly(list, (row + 1) % list->count(), item->own.part.height);
    KxMenuItemSetValueText(field, " ");
    if (field->slots.refreshWidget != nullptr) field->slots.refreshWidget(field);
}

// A double click puts the value of the row into the value field.
void PromptDoubleClicked(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    MenuItem* field = item->own.entryField;
    if (list == nullptr || field == nullptr || FirstSelected(list) < 0) return;
    // The row was joined with these widths, and splitting it with the same ones separates the
    // value from its prompt.
    const PromptWidths& w = PromptLists()[item];
    const std::vector<std::string> texts =
        Split(list->item(FirstSelected(list))->text().toStdString(), {w.prompt, w.value});
    KxMenuItemSetValueText(field, texts.size() == 2 && !texts[1].empty() ? texts[1] : std::string(" "));
    if (field->slots.refreshWidget != nullptr) field->slots.refreshWidget(field);
}

int PromptCreate(MenuItem* item) {
    KxPFListBoxSetUp(item);
    const int status = ListCreate(item);
    MenuItem* dialog = WiDialogOf(item);
    WiEventSet(dialog, item, kEventDoubleClicked, &PromptDoubleClicked);
    if (MenuItem* field = item->own.entryField) {
        WiInstallSlots(field);
        if (field->slots.createWidget != nullptr) field->slots.createWidget(field);
        EnterFieldEvents(dialog, field, &PromptEnter);
    }
    // Comes after ListCreate because PromptRefresh does nothing without the list widget.
    PromptRefresh(item);
    return status;
}

void PromptHide(MenuItem* item) {
    if (MenuItem* field = item->own.entryField; field != nullptr && field->slots.hideWidget != nullptr)
        field->slots.hideWidget(field);
    WiControlHide(item->widgetWindow);
    WiControlHide(item->labelWindow);
}

// Unlike MatrixLayout this rebuilds no rows, so values typed into the list since the last refresh
// stay on show.
void PromptLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        PromptHide(item);
        return;
    }
    if (MenuItem* field = item->own.entryField; field != nullptr && field->slots.layoutWidget != nullptr)
        field->slots.layoutWidget(field);
    const bool enabled = KxItemIsEnabled(item);
    WiControlShow(item->labelWindow, enabled);
    WiControlShow(item->widgetWindow, enabled);
}

}  // namespace

// A height of 5 rows at 21 pixels and a line factor of 1 gives 105, and 111 with both margins. The
// fraction is cut off before the margins are added.
int WiListHeight(const MenuItem* item) {
    const LayoutMetrics& m = Metrics();
    return static_cast<int>(static_cast<float>(item->own.part.height) * m.controlHeight * m.lineFactor) + 2 * kMargin;
}

// Gives null for a null item and for a handle that does not lead to a QListWidget, so callers need
// just one test.
QListWidget* WiListWidget(const MenuItem* item) {
    return item != nullptr ? qobject_cast<QListWidget*>(WiHandleWidget(item->widgetWindow)) : nullptr;
}

void WiListFill(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    // Emptying and filling would otherwise report selection changes that the user did not make.
    const QSignalBlocker quiet(list);
    WiListEmpty(list);
    std::size_t longest = 0;
    int shown = 0;
    for (const std::string& v : Values(item)) {
        if (!MaskAccepts(item, v)) continue;
        WiListAddText(list, v);
        longest = std::max(longest, v.size());
        ++shown;
    }
    // A set width was applied when the list was created and does not depend on the texts.
    if (item->own.part.width >= 1) return;
    // An empty list keeps the width of a column without values, so that it still shows as a list.
    if (shown == 0) longest = kEmptyColumnWidth;
    // At 8 pixels a character, a longest text of 10 gives 80 + 6 + 2 = 88 before the scroll bar is
    // added.
    int width = static_cast<int>(Metrics().charWidth * static_cast<float>(longest)) + 2 * kMargin + 2;
    // Room for the bar is kept as soon as the rows fill the list, so 5 rows at height 5 already
    // count. A Matrix shows its bar at all times and needs the room even when empty.
    const bool scrolls = shown >= item->own.part.height || item->type == kMatrix;
    if (scrolls) width += ScrollBarWidth(list);
    // Qt draws an entry with margins of its own: the list is at least as wide as they ask.
    if (shown > 0)
        width =
            std::max(width, list->sizeHintForColumn(0) + 2 * list->frameWidth() + (scrolls ? ScrollBarWidth(list) : 0));
    // Compared before setGeometry, after which the list's width would equal the new one and the
    // dialog would not grow.
    const bool changed = width != list->width();
    list->setGeometry(list->x(), list->y(), width, list->height());
    // A wider list makes its dialog wide enough to hold it, unless the list is Init.
    if (changed && item->init == 0)
        WiDialogGrow(WiDialogOf(item), list->geometry().right() + 1, list->geometry().bottom() + 1);
}

// Brings the row to the top unless too few rows follow it: of 10 rows at height 4, index 5 puts
// row 5 on top, while index 8 gives 10 - 4 = 6, the last full page. A negative index leaves the
// list where it is.
void WiListScrollTo(QListWidget* list, int height, int index) {
    if (list == nullptr || index < 0 || height <= 0) return;
    const int top = list->count() >= height + index ? index : std::max(0, list->count() - height);
    if (top < list->count()) list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
}

// Fills the slots of the four list types and returns true; for another type it returns false and
// leaves the slots untouched, as it does for null.
bool WiListSlots(MenuItem* item) {
    if (item == nullptr) return false;
    HandlerSlots& s = item->slots;
    if (item->type == kMatrix) {
        s.createWidget = &MatrixCreate;
        s.layoutWidget = &MatrixLayout;
        s.hideWidget = &MatrixHide;
        s.refreshWidget = &MatrixRefresh;
        s.readWidget = &MatrixRead;
        return true;
    }
    if (item->type == kPFListBox) {
        s.createWidget = &PromptCreate;
        s.layoutWidget = &PromptLayout;
        s.hideWidget = &PromptHide;
        s.refreshWidget = &PromptRefresh;
        s.readWidget = &PromptRead;
        // A changed mask or value list is served by the same rebuild as a refresh.
        s.listChanged = &PromptRefresh;
        return true;
    }
    if (item->type != kListBox && item->type != kMListBox) return false;
    s.layoutWidget = &ListLayout;
    s.hideWidget = &ListHide;
    if (item->type == kListBox) {
        s.createWidget = &ListBoxCreate;
        s.refreshWidget = &ListBoxRefresh;
        s.readWidget = &ListBoxRead;
        s.listChanged = &ListBoxChanged;
    } else {
        // No readWidget is set for an MListBox: MListSelected already stores the chosen texts with
        // each change of the selection.
        s.createWidget = &MListBoxCreate;
        s.refreshWidget = &MListChanged;
        s.listChanged = &MListChanged;
    }
    return true;
}

}  // namespace kalbro::ui::window
