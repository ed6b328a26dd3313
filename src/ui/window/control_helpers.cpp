/*
 * Adapts Qt widgets to a plain function interface in which text travels as UTF-8 std::string and a
 * null widget gives a neutral result (nothing done, -1, 0 or no text) instead of a crash. The list
 * functions build on each other: replacing is a delete followed by an insert, and the current row
 * falls back to the first selected one. Button pictures go from a base name to resource paths,
 * then to a size, then to a QIcon. Apart from a one-time registration of the picture resource, no
 * state is kept here; it all lives in the widgets, so calls belong on the GUI thread.
 */
#include "ui/window/control_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "support/text_handling.h"

// The program's own pictures are a resource of this library; a static build keeps them only
// when they are named.
static void InitBitmapResources() { Q_INIT_RESOURCE(bitmaps); }

namespace kalbro::ui::window {

std::string WiTextToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The test for k == 0 comes first so that text[k - 1] is never read before the start.
        // "a\nb\r\n" becomes "a\r\nb\r\n": the second line end is already a pair and stays as it
        // is.
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) out += '\r';
        out += text[k];
    }
    return out;
}

void WiEditAppend(QPlainTextEdit* edit, std::string_view text, int limit) {
    if (edit == nullptr) return;
    // The edit keeps its line ends as line feeds: carriage returns of the text are dropped.
    std::string plain;
    plain.reserve(text.size());
    for (char c : WiTextToCrLf(text))
        if (c != '\r') plain += c;
    const QString added = QString::fromStdString(plain);
    QTextDocument* doc = edit->document();
    const QString present = edit->toPlainText();
    // A limit of zero or less means no limit. Sizes are counted in UTF-16 units of the QString,
    // not in bytes of the text passed in.
    if (present.isEmpty() || (limit > 0 && limit <= added.size())) {
        edit->setPlainText(added);
    } else {
        // With limit 10, "abcd\nef\ngh" (10 characters) and "xyz" to add, middle is 5, the next
        // line feed is at 7 and cut is 8, so "gh" stays and the edit ends as "ghxyz". Only one cut
        // is made per call, so limit starts the trimming rather than capping the result exactly.
        if (limit > 0 && present.size() + added.size() > limit) {
            const qsizetype middle = present.size() / 2;
            const qsizetype feed = present.indexOf(QLatin1Char('\n'), middle);
            const qsizetype cut = feed >= 0 ? feed + 1 : middle;
            // A position in the plain text is also a position in the document, since each
            // paragraph break counts as one character in both; cut can therefore be used directly.
            QTextCursor front(doc);
            front.setPosition(0);
            front.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
            front.removeSelectedText();
        }
        // Inserting through a cursor continues the last line; appendPlainText would start a new
        // paragraph on every call.
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(added);
    }
    // An edit without a parent is its own window and is not shown from here.
    if (QWidget* top = edit->window(); top != nullptr && top != edit && top->isHidden()) top->show();
    edit->moveCursor(QTextCursor::End);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

// A widget that is not a plain text edit gives its window title instead.
std::optional<std::string> WiEditText(QWidget* window) {
    QString text;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(window))
        text = edit->toPlainText();
    else if (window != nullptr)
        text = window->windowTitle();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> WiEditSelection(QPlainTextEdit* edit) {
    if (edit == nullptr || !edit->textCursor().hasSelection()) return std::nullopt;
    // The selection separates paragraphs with U+2029; they are line feeds here.
    QString s = edit->textCursor().selectedText();
    s.replace(QChar(0x2029), QLatin1Char('\n'));
    return s.toStdString();
}

// An empty document still has one block, so an empty edit counts 1 and only a null one gives 0.
int WiEditLineCount(QPlainTextEdit* edit) { return edit != nullptr ? edit->document()->blockCount() : 0; }

Rect WiRectMoveTo(const Rect& rect, int x, int y) { return {x, y, rect.width, rect.height}; }

QWidget* WiTipCreate(QWidget* owner) { return owner; }

void WiTipAdd(QWidget* control, std::string_view text) {
    if (control == nullptr) return;
    // Escaped so that a tip is never read as markup.
    control->setToolTip(QString::fromStdString(std::string(text)).toHtmlEscaped());
}

BitmapSize WiBitmapSize(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) return {};
    return {size.width(), size.height()};
}

std::string WiBitmapPath(std::string_view name) {
    // The static initializer runs the registration once, on the first call, and before the lookup
    // below, which could otherwise miss the pictures in a static build. Q_INIT_RESOURCE cannot be
    // used inside a namespace, hence the separate function at file level.
    static const bool registered = [] {
        InitBitmapResources();
        return true;
    }();
    (void)registered;
    if (name.empty()) return {};
    const QString path =
        QStringLiteral(":/bitmaps/%1.png").arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    return QFile::exists(path) ? path.toStdString() : std::string();
}

BitmapSize WiLoadButtonBitmaps(QPushButton* button, const std::vector<std::string>& names) {
    if (button == nullptr || names.empty()) return {};
    const std::string base(support::TrimBlank(names[0]));
    if (base.empty()) return {};
    const std::string second = names.size() > 1 ? std::string(support::TrimBlank(names[1])) : std::string();
    // From "CUT" alone come CUTU, CUTD and CUTI. A second name is looked up exactly as given, with
    // no letter added.
    const std::string up = WiBitmapPath(base + "U"), down = WiBitmapPath(base + "D"),
                      inactive = WiBitmapPath(second.empty() ? base + "I" : second);
    BitmapSize size;
    std::string first;
    // A picture that exists but cannot be read has width 0 and is passed over, so the size comes
    // from the first readable one in the order up, down, inactive.
    for (const std::string* p : {&up, &down, &inactive}) {
        if (p->empty()) continue;
        size = WiBitmapSize(*p);
        if (size.width > 0) {
            first = *p;
            break;
        }
    }
    if (size.width <= 0) return {};
    // A missing up or down picture is replaced by the first one found: with only CUTD present, the
    // button shows it in both states.
    const QPixmap normal(QString::fromStdString(up.empty() ? first : up));
    const QPixmap pressed(QString::fromStdString(down.empty() ? first : down));
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(pressed, QIcon::Active, QIcon::Off);
    icon.addPixmap(pressed, QIcon::Normal, QIcon::On);
    // Without an inactive picture, Qt derives the disabled look from the normal one.
    if (!inactive.empty()) icon.addPixmap(QPixmap(QString::fromStdString(inactive)), QIcon::Disabled, QIcon::Off);
    button->setIcon(icon);
    button->setIconSize(QSize(size.width, size.height));
    button->setText(QString());
    button->resize(size.width, size.height);
    return size;
}

int WiDrawBitmapButton(QPushButton* button, int width, int height, const std::string& up, const std::string& down) {
    if (button == nullptr) return 0;
    const QPixmap upPicture(QString::fromStdString(up));
    // Leaving before the button is touched keeps its present icon and text when the up picture
    // fails. A failing down picture is no error: the up one stands in for it.
    if (upPicture.isNull()) return 0;
    QIcon icon;
    icon.addPixmap(upPicture, QIcon::Normal, QIcon::Off);
    const QPixmap downPicture(QString::fromStdString(down));
    // The down picture shows while the button is pressed (active) or checked; the up one else.
    icon.addPixmap(downPicture.isNull() ? upPicture : downPicture, QIcon::Active, QIcon::Off);
    icon.addPixmap(downPicture.isNull() ? upPicture : downPicture, QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    button->setIconSize(QSize(width, height));
    button->setText(QString());
    return 1;
}

// ---------------------------------------------------------------- lists

void WiListAddText(QListWidget* list, const std::optional<std::string>& text) {
    if (list != nullptr && text) list->addItem(QString::fromStdString(*text));
}

void WiListEmpty(QListWidget* list) {
    if (list != nullptr) list->clear();
}

int WiListDelete(QListWidget* list, int index) {
    if (list == nullptr) return -1;
    // takeItem hands ownership of the item to the caller, so it must be deleted here. An index out
    // of range removes nothing and the unchanged count is returned.
    if (index >= 0 && index < list->count()) delete list->takeItem(index);
    return list->count();
}

std::optional<std::string> WiListText(QListWidget* list, int index) {
    if (list == nullptr || index < 0 || index >= list->count()) return std::nullopt;
    const QString t = list->item(index)->text();
    // A row with empty text cannot be told from a missing row by the result.
    if (t.isEmpty()) return std::nullopt;
    return t.toStdString();
}

int WiListInsertText(QListWidget* list, int index, const std::optional<std::string>& text) {
    if (list == nullptr) return -1;
    if (!text) return list->count();
    // An index equal to the count or outside the list appends.
    if (index < 0 || index >= list->count())
        list->addItem(QString::fromStdString(*text));
    else
        list->insertItem(index, QString::fromStdString(*text));
    return list->count();
}

int WiListReplace(QListWidget* list, int index, const std::optional<std::string>& text) {
    // In a list of three, replacing row 2 leaves two rows; index 2 is then past the end, so the
    // insert appends and the text lands in row 2 again. Without a text the row is just removed,
    // and with an index out of range the text is appended.
    const int left = WiListDelete(list, index);
    if (left < 0 || !text) return left;
    return WiListInsertText(list, left == 0 ? -1 : index, text);
}

int WiListFirstSelected(QListWidget* list, int from) {
    if (list == nullptr) return -1;
    // The search includes from itself, so passing the last result plus one walks through the
    // selected rows.
    for (int k = std::max(from, 0); k < list->count(); ++k)
        if (list->item(k)->isSelected()) return k;
    return -1;
}

std::vector<std::string> WiListSelectedTexts(QListWidget* list) {
    std::vector<std::string> out;
    if (list == nullptr) return out;
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->isSelected()) out.push_back(list->item(k)->text().toStdString());
    return out;
}

int WiListIsSelected(QListWidget* list, int index) {
    if (list == nullptr || index < 0 || index >= list->count()) return 0;
    return list->item(index)->isSelected() ? 1 : 0;
}

int WiListSelectedCount(QListWidget* list) {
    return list != nullptr ? static_cast<int>(WiListSelectedTexts(list).size()) : 0;
}

int WiListCount(QListWidget* list) { return list != nullptr ? std::max(0, list->count()) : 0; }

void WiListSetSelection(QListWidget* list, int index, bool on) {
    if (list == nullptr) return;
    if (index == -1) {
        for (int k = 0; k < list->count(); ++k) list->item(k)->setSelected(on);
    } else if (index >= 0 && index < list->count()) {
        list->item(index)->setSelected(on);
    }
}

int WiListCurrent(QListWidget* list) {
    if (list == nullptr) return -1;
    // Qt keeps the current row apart from the selection, so the current row counts only if it is
    // selected. With rows 1 and 3 selected, current row 3 gives 3, but an unselected current row 2
    // gives 1.
    if (QListWidgetItem* current = list->currentItem(); current != nullptr && current->isSelected())
        return list->row(current);
    return WiListFirstSelected(list, 0);
}

void WiListSetCurrent(QListWidget* list, int index) {
    if (list == nullptr) return;
    if (index < 0 || index >= list->count()) {
        // Selection and current row are separate, so both are reset.
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

int WiListSelectText(QListWidget* list, std::string_view text) {
    if (list == nullptr) return -1;
    const QString wanted = QString::fromStdString(std::string(text));
    // Trimming serves only the test for blank text; the comparison below uses the text untrimmed,
    // so " Red" does not find "Red". When nothing matches, the present selection stays, unlike
    // with a blank text.
    if (wanted.trimmed().isEmpty()) {
        WiListSetCurrent(list, -1);
        return -1;
    }
    for (int k = 0; k < list->count(); ++k)
        if (list->item(k)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            list->setCurrentRow(k, QItemSelectionModel::ClearAndSelect);
            return k;
        }
    return -1;
}

// ---------------------------------------------------------------- combo boxes and buttons

void WiComboAddText(QComboBox* combo, const std::optional<std::string>& text) {
    if (combo != nullptr && text) combo->addItem(QString::fromStdString(*text));
}

void WiComboEmpty(QComboBox* combo) {
    if (combo != nullptr) combo->clear();
}

int WiComboCurrent(QComboBox* combo) { return combo != nullptr ? combo->currentIndex() : -1; }

int WiComboCount(QComboBox* combo) { return combo != nullptr ? std::max(0, combo->count()) : 0; }

void WiComboSetCurrent(QComboBox* combo, int index) {
    // Index -1 leaves the combo box with no current entry; any index out of range is turned into
    // it.
    if (combo != nullptr) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int WiButtonCheck(QAbstractButton* button) { return button != nullptr && button->isChecked() ? 1 : 0; }

void WiButtonSetCheck(QAbstractButton* button, int state) {
    // Any nonzero state checks the button. Qt ignores the call on a button that is not checkable.
    if (button != nullptr) button->setChecked(state != 0);
}

}  // namespace kalbro::ui::window
