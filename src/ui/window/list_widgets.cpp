#include "ui/window/list_widgets.h"

#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/callback_dispatch.h"
#include "ui/item_conditions.h"
#include "ui/program_entry.h"
#include "ui/window/control_helpers.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

std::string Label(const MenuItem* item) { return item != nullptr && !item->label.empty() ? item->label[0] : ""; }

// The list's border and margin on each side.
constexpr int kMargin = 3;

int ScrollBarWidth(QListWidget* list) { return list->verticalScrollBar()->sizeHint().width(); }

const std::vector<std::string>& Values(const MenuItem* item) { return item->own.part.values; }

// The list box starts at its position, else under the label (at the label when there is none).
Position ListPosition(const MenuItem* item, bool labelled) {
    const Position lab = item->posLab.value_or(Position{1.0f, 1.0f});
    if (item->own.part.posInp) return *item->own.part.posInp;
    return Position{lab.x, labelled ? lab.y + 0.85f : lab.y};
}

int ListHeight(const MenuItem* item) {
    const LayoutMetrics& m = Metrics();
    return static_cast<int>(static_cast<float>(item->own.part.height) * m.controlHeight * m.lineFactor) + 2 * kMargin;
}

void DispatchOf(MenuItem* item, int kind) {
    MenuItem* d = WiDialogOf(item);
    WiEventDispatch(d != nullptr ? d->widgetWindow : 0, kind, item);
}

// Presses the dialog's default button, as a double click does.
void PressDefault(MenuItem* item) {
    MenuItem* d = WiDialogOf(item);
    if (d == nullptr || d->own.defaultButton == nullptr) return;
    WiEventDispatch(d->widgetWindow, kEventClicked, d->own.defaultButton);
}

int ListCreate(MenuItem* item) {
    QWidget* parent = WiDialogWidget(item);
    if (parent == nullptr || item->widgetWindow != 0) return 0;
    const bool labelled = item->own.part.noLabel == 0;
    if (labelled) item->labelWindow = WiLabelCreate(item, parent, item->posLab.value_or(Position{1.0f, 1.0f}));
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ctl%1").arg(WiNextControlId()));
    list->setFont(WiFixedFont());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setSelectionMode(item->type == kMListBox ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    const Position at = ListPosition(item, labelled);
    const int width = item->own.part.width >= 1
                          ? static_cast<int>(static_cast<float>(item->own.part.width) * Metrics().charWidth) +
                                ScrollBarWidth(list) + 2 * kMargin + 2
                          : 0;
    list->setGeometry(WiPixelX(at.x), WiPixelY(at.y), width, ListHeight(item));
    WiHelpKeyFilter(item, list);
    list->hide();
    item->widgetWindow = WiHandleAdd(list);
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
    const QSignalBlocker quiet(list);
    list->clearSelection();
    if (!value || value->find_first_not_of(' ') == std::string::npos) return;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().toStdString() != *value) continue;
        list->item(i)->setSelected(true);
        list->setCurrentRow(i);
        const int height = item->own.part.height;
        WiListScrollTo(list, height, height > 1 ? i - 1 : i);
        return;
    }
}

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

void ListBoxRead(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (!chosen.isEmpty()) KxMenuItemSetValueText(item, chosen.front()->text().toStdString());
}

void ListBoxSelected(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr || list->selectedItems().isEmpty()) return;
    ListBoxRead(item);
    KxItemActivate(0, item);
}

void ListDoubleClicked(MenuItem* item) {
    if ((!Values(item).empty() && item->init == 0) || item->own.returnFlag != 0) PressDefault(item);
}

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
    Remark(item);
    const QSignalBlocker quiet(list);
    const std::vector<int>& marks = item->own.selectedFlags;
    int first = -1;
    for (int i = 0; i < list->count(); ++i) {
        const bool on = static_cast<std::size_t>(i) < marks.size() && marks[static_cast<std::size_t>(i)] != 0;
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

void MListSelected(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) texts.push_back(list->item(i)->text().toStdString());
    if (texts == item->own.chosen) return;
    item->own.chosen = texts;
    Remark(item);
    KxItemActivate(0, item);
}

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

void ListLayout(MenuItem* item) {
    if (!KxItemIsSelectable(item)) {
        WiControlHide(item->widgetWindow);
        WiControlHide(item->labelWindow);
        return;
    }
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
}

}  // namespace

QListWidget* WiListWidget(const MenuItem* item) {
    return item != nullptr ? qobject_cast<QListWidget*>(WiHandleWidget(item->widgetWindow)) : nullptr;
}

void WiListFill(MenuItem* item) {
    QListWidget* list = WiListWidget(item);
    if (list == nullptr) return;
    const QSignalBlocker quiet(list);
    WiListEmpty(list);
    std::size_t longest = 0;
    for (const std::string& v : Values(item)) {
        WiListAddText(list, v);
        longest = std::max(longest, v.size());
    }
    if (item->own.part.width >= 1) return;
    int width = static_cast<int>(Metrics().charWidth * static_cast<float>(longest)) + 2 * kMargin + 2;
    if (static_cast<int>(Values(item).size()) >= item->own.part.height) width += ScrollBarWidth(list);
    list->setGeometry(list->x(), list->y(), width, list->height());
}

void WiListScrollTo(QListWidget* list, int height, int index) {
    if (list == nullptr || index < 0 || height <= 0) return;
    const int top = list->count() >= height + index ? index : std::max(0, list->count() - height);
    if (top < list->count()) list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
}

bool WiListSlots(MenuItem* item) {
    if (item == nullptr || (item->type != kListBox && item->type != kMListBox)) return false;
    HandlerSlots& s = item->slots;
    s.layoutWidget = &ListLayout;
    s.hideWidget = &ListHide;
    if (item->type == kListBox) {
        s.createWidget = &ListBoxCreate;
        s.refreshWidget = &ListBoxRefresh;
        s.readWidget = &ListBoxRead;
        s.listChanged = &ListBoxChanged;
    } else {
        s.createWidget = &MListBoxCreate;
        s.refreshWidget = &MListChanged;
        s.listChanged = &MListChanged;
    }
    return true;
}

}  // namespace kalbro::ui::window
