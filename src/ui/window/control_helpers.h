// Small operations the front end's windows share: text appended to edits, the whole or selected
// text of an edit, tooltips, bitmap sizes and bitmap buttons, and thin wrappers of list boxes,
// combo boxes and buttons that fix how no text, no window and out-of-range indexes behave.
// Texts shown here are plain text, never markup.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window/main_window.h"

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kalbro::ui::window {

// ---- edits ----
// Every line feed not preceded by a carriage return gets one.
std::string WiTextToCrLf(std::string_view text);
// Appends a text to a multi-line edit and keeps the last line in view. With a positive limit a
// text that alone reaches it replaces the whole text, and a text that would pass it first drops
// the older half (up to and including the first line feed at or after the middle; at the middle
// character when there is none). The edit's window is shown when hidden.
void WiEditAppend(QPlainTextEdit* edit, std::string_view text, int limit);
// The whole text / the selected characters; none when empty.
std::optional<std::string> WiEditText(QWidget* window);
std::optional<std::string> WiEditSelection(QPlainTextEdit* edit);
int WiEditLineCount(QPlainTextEdit* edit);
Rect WiRectMoveTo(const Rect& rect, int x, int y);

// ---- tooltips ----
// The tip owner of a window (Qt keeps tips on the widgets: the owner is the window itself).
QWidget* WiTipCreate(QWidget* owner);
// A tip of a control, shown as plain text.
void WiTipAdd(QWidget* control, std::string_view text);

// ---- bitmaps ----
struct BitmapSize {
    int width = 0;
    int height = 0;
};
// The size of a PNG file; 0 by 0 when it cannot be read.
BitmapSize WiBitmapSize(const std::string& path);
// Gives a button its up and down pictures (the down one shows while it is pressed or checked);
// 1 when the up picture was read.
int WiDrawBitmapButton(QPushButton* button, int width, int height, const std::string& up, const std::string& down);

// The resource path of one of the program's own pictures by its name ("CUTU"); empty when the
// program has no picture of that name.
std::string WiBitmapPath(std::string_view name);
// Gives a push button the pictures of its Bitmap attribute: the first name followed by "U" (up)
// and "D" (down), and the second name or, without one, the first followed by "I" (shown while
// the button is disabled). The size of the first picture found, which the button takes; 0 by 0
// when none is found (the button keeps its text).
BitmapSize WiLoadButtonBitmaps(QPushButton* button, const std::vector<std::string>& names);

// ---- list boxes ----
void WiListAddText(QListWidget* list, const std::optional<std::string>& text);
void WiListEmpty(QListWidget* list);
int WiListDelete(QListWidget* list, int index);  // the count left (-1 without list)
std::optional<std::string> WiListText(QListWidget* list, int index);
int WiListInsertText(QListWidget* list, int index, const std::optional<std::string>& text);  // the new count
int WiListReplace(QListWidget* list, int index, const std::optional<std::string>& text);
int WiListFirstSelected(QListWidget* list, int from);
std::vector<std::string> WiListSelectedTexts(QListWidget* list);
int WiListIsSelected(QListWidget* list, int index);
int WiListSelectedCount(QListWidget* list);
int WiListCount(QListWidget* list);
void WiListSetSelection(QListWidget* list, int index, bool on);  // index -1: all
int WiListCurrent(QListWidget* list);
void WiListSetCurrent(QListWidget* list, int index);
// Selects the first entry equal to the whole text, case ignored; an empty or blank text clears
// the selection. The index selected, or -1.
int WiListSelectText(QListWidget* list, std::string_view text);

// ---- combo boxes and buttons ----
void WiComboAddText(QComboBox* combo, const std::optional<std::string>& text);
void WiComboEmpty(QComboBox* combo);
int WiComboCurrent(QComboBox* combo);
int WiComboCount(QComboBox* combo);
void WiComboSetCurrent(QComboBox* combo, int index);
int WiButtonCheck(QAbstractButton* button);
void WiButtonSetCheck(QAbstractButton* button, int state);

}  // namespace kalbro::ui::window
