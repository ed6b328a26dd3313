// The Qt session of the window tests: the offscreen platform, a private runtime folder, the fixed
// metrics, and a clean item tree with the main window made.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui::window::testing {

// The leak-check suppressions of the system libraries under Qt (for LSAN_OPTIONS of a child).
std::string SuppressionFile();
// Makes the application object once (offscreen, fixed metrics).
void StartSession();
// A clean tree and a fresh main window with its children; gives the MainWindow item.
MenuItem* FreshMainWindow();
// Reads a menu description written by the test into the tree; gives the MenuBar item.
MenuItem* ReadDescription(const std::string& text);
// Runs the action once the next modal window is up, then closes that window. The watcher ends
// itself then; the caller may end it earlier (no window came).
QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> action);
// Chooses a file (or folder) in an open file dialog as a click into its list does, whether or not
// its name field has the focus yet.
void SelectInFileDialog(QFileDialog* dialog, const QString& file);
// The child of a window with the object name, or null.
QWidget* Child(QWidget* parent, const std::string& name);

}  // namespace kalbro::ui::window::testing
