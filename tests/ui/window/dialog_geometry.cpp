/*
 * Measures the controls of open dialogs for layout faults and compares window pictures pixel by
 * pixel. The walk gathers the dialog boxes of the item tree, opens them one after another, passes
 * the visible windows to the measuring function and writes its findings behind a path of menu
 * labels. Measuring reads live widgets, their fonts and their style, so a window has to be laid
 * out before it is handed in. The picture functions stand apart from the walk and share the RGB32
 * format.
 */
#include "dialog_geometry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/text_handling.h"
#include "ui/item_tree/menu_item.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window::testing {

namespace {

// Widgets that are neither labels nor buttons come out with empty quotes, as in QLineEdit "".
std::string Describe(QWidget* w) {
    std::string text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text().toStdString();
    return std::string(w->metaObject()->className()) + " \"" + text + "\"";
}

int Advance(QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

// The room a button gives its text, by the style's own contents rectangle.
int ButtonTextRoom(QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    // A push button is the fallback; radio buttons and check boxes have contents rectangles of
    // their own, which leave out the indicator beside the text.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(b) != nullptr) element = QStyle::SE_RadioButtonContents;
    if (qobject_cast<QCheckBox*>(b) != nullptr) element = QStyle::SE_CheckBoxContents;
    return b->style()->subElementRect(element, &option, b).width();
}

int ComboTextRoom(QComboBox* c) {
    QStyleOptionComboBox option;
    option.initFrom(c);
    // initFrom fills in the general widget state; whether the box is editable or framed has to be
    // set here for the style's rectangle.
    option.editable = c->isEditable();
    option.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
}

std::string Path(const MenuItem* dialog) {
    std::vector<std::string> parts;
    // Climbs from the dialog towards the menu bar, so the labels arrive innermost first and are
    // reversed below; for a dialog under Open in File the result is "File > Open".
    for (const MenuItem* i = dialog; i != nullptr && i->type != kMenuBar; i = i->parent)
        if (!i->label.empty() && i->type != kDialogBox) parts.push_back(std::string(support::TrimBlank(i->label[0])));
    std::reverse(parts.begin(), parts.end());
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " > ") + p;
    return out;
}

// Goes depth first and looks inside a dialog box too, so a nested one follows the one that holds
// it.
void Dialogs(MenuItem* from, std::vector<MenuItem*>& out) {
    for (MenuItem* c = from != nullptr ? from->child : nullptr; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) out.push_back(c);
        Dialogs(c, out);
    }
}

}  // namespace

std::vector<std::string> GeometryFaults(QWidget* window) {
    std::vector<std::string> out;
    std::vector<QWidget*> controls;
    // Hidden controls are left out, so option pages that share one place do not count as
    // overlapping.
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(window)) controls.push_back(w);
    const QRect inside = window->rect();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* w = controls[i];
        const QRect g = w->geometry();
        // QRect::right() is the last pixel inside: a control at 70 with width 62 has right() 131
        // and is written as 132.
        if (!inside.contains(g))
            out.push_back(Describe(w) + " lies outside the dialog (" + std::to_string(g.right() + 1) + ", " +
                          std::to_string(g.bottom() + 1) + " in " + std::to_string(inside.width()) + " x " +
                          std::to_string(inside.height()) + ")");
        // Starting at i + 1 reports a pair once.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (g.intersects(controls[j]->geometry()))
                out.push_back(Describe(w) + " overlaps " + Describe(controls[j]));
        if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && Advance(l, l->text()) > l->width())
            out.push_back(Describe(w) + " is cut off");
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b != nullptr && b->icon().isNull() && Advance(b, b->text()) > ButtonTextRoom(b))
            out.push_back(Describe(w) + " is cut off");
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            int widest = 0;
            for (int k = 0; k < c->count(); ++k) widest = std::max(widest, Advance(c, c->itemText(k)));
            if (widest > ComboTextRoom(c)) out.push_back(Describe(w) + " is narrower than its entries");
        }
        // The viewport is what remains for the entries beside the frame and a shown scroll bar.
        if (auto* l = qobject_cast<QListWidget*>(w);
            l != nullptr && l->count() > 0 && l->sizeHintForColumn(0) > l->viewport()->width())
            out.push_back(Describe(w) + " is narrower than its entries");
    }
    return out;
}

int DialogGeometryWalk(const std::string& faultFile) {
    std::vector<MenuItem*> dialogs;
    Dialogs(ItemTree().root, dialogs);
    std::ofstream out(faultFile);
    // Messages of the walk go to the output, not into boxes.
    const bool boxes = MainWindow().boxesOn;
    MainWindow().boxesOn = false;
    int opened = 0;
    for (MenuItem* d : dialogs) {
        WiDialogOpen(d);
        // Lets pending show and layout events run before the widgets are measured.
        QApplication::processEvents();
        QWidget* w = WiHandleWidget(d->widgetWindow);
        const std::string title = Path(d);
        if (w == nullptr || !w->isVisible()) {
            out << title << ": not shown\n";
            continue;
        }
        ++opened;
        for (const std::string& fault : GeometryFaults(w)) out << title << ": " << fault << "\n";
        WiDialogClose(d);
        QApplication::processEvents();
    }
    MainWindow().boxesOn = boxes;
    const LayoutMetrics& m = Metrics();
    // The layout test finds this line by its opening words and leaves it out of the fault count.
    out << "dialogs opened: " << opened << " of " << dialogs.size() << " (character width " << m.charWidth
        << ", control height " << m.controlHeight << ", line factor " << m.lineFactor << ")\n";
    return opened;
}

QImage Picture(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::string PictureDifference(const QImage& got, const std::string& path, double tolerance) {
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        got.save(QString::fromStdString(path));
    QImage kept(QString::fromStdString(path));
    if (kept.isNull()) return "no kept picture " + path;
    kept = kept.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both pictures at the same coordinates, so unequal sizes have to end
    // here.
    if (kept.size() != got.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", kept " +
               std::to_string(kept.width()) + "x" + std::to_string(kept.height());
    long differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = kept.pixel(x, y);
            // One channel is enough and a pixel counts once; a difference of 48 passes, 49 counts.
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    // For 100 x 50 pixels, 100 differing ones give 0.02 and still pass a tolerance of 0.02; 101 do
    // not.
    const double share = static_cast<double>(differing) / static_cast<double>(got.width() * got.height());
    if (share <= tolerance) return "";
    return std::to_string(differing) + " pixels differ (" + std::to_string(share * 100.0) + " %)";
}

}  // namespace kalbro::ui::window::testing
