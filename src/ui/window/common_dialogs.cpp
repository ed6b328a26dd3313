/*
 * Wraps Qt's folder, file and print dialogs for callers that work with window handles and plain
 * strings. Each call blocks until the user is done, and a cancelled dialog gives an empty result
 * or 0. Filters in the "description|pattern" form pass through WiFilterText on their way to Qt.
 * One static flag switches the folder and file dialogs from the system's to Qt's own.
 */
#include "ui/window/common_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "ui/arguments/command_line.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

bool& NonNative() {
    static bool on = false;
    return on;
}

// Read anew for each dialog, so the flag takes effect from the next one on. The print dialog does
// not use it.
QFileDialog::Options Options() {
    QFileDialog::Options o;
    if (NonNative()) o |= QFileDialog::DontUseNativeDialog;
    return o;
}

}  // namespace

void WiCommonDialogsNonNative(bool on) { NonNative() = on; }
bool WiCommonDialogsAreNonNative() { return NonNative(); }

// Returns the folder with exactly one slash at its end: /home/a gives /home/a/, and the root stays
// "/".
std::string WiBrowseFolder(std::uintptr_t owner, const std::string& title, const std::string& initialFolder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(WiHandleWidget(owner), QString::fromStdString(title),
                                          QString::fromStdString(initialFolder), Options() | QFileDialog::ShowDirsOnly);
    std::string path = chosen.toStdString();
    // An empty path means the dialog was cancelled. Leaving here keeps that from becoming "/",
    // which would name the root.
    if (path.empty()) return {};
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    return path;
}

// Rewrites pairs into Qt's form: "C files|*.c;*.h|Text|*.txt" becomes "C files (*.c *.h);;Text
// (*.txt)". Text without a bar is returned unchanged.
std::string WiFilterText(const std::string& filter) {
    if (filter.find('|') == std::string::npos) return filter;
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString pattern = parts[k + 1];
        // Qt separates the patterns of one filter by blanks, not semicolons.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries.push_back(parts[k] + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    }
    // An odd count leaves a last part without a partner, which is added as an entry by itself
    // unless it is empty.
    if (parts.size() % 2 == 1 && !parts.back().isEmpty()) entries.push_back(parts.back());
    return entries.join(QStringLiteral(";;")).toStdString();
}

FileChoice WiOpenFileDialog(std::uintptr_t owner, const std::string& title, const std::string& filter,
                            const std::string& initialFolder, const std::string& initialFile,
                            const std::string& defaultExtension, bool mustExist, bool pathMustExist) {
    (void)pathMustExist;  // Qt's AnyFile mode already asks for an existing folder
    QFileDialog dialog(WiHandleWidget(owner), QString::fromStdString(title), QString::fromStdString(initialFolder));
    dialog.setObjectName(QStringLiteral("KxFileDialog"));
    dialog.setOptions(Options());
    // With mustExist the user can pick existing files only; AnyFile also accepts a new name.
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QString filters = QString::fromStdString(WiFilterText(filter));
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(QStringLiteral(";;"));
        dialog.setNameFilters(list);
        dialog.selectNameFilter(list.front());
    }
    // Qt adds this suffix to a typed name that has none.
    if (!defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    // The initial file is taken whole, however long.
    if (!initialFile.empty()) dialog.selectFile(QString::fromStdString(initialFile));
    FileChoice choice;
    // The untouched choice has no path, which is how callers recognise a cancelled dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
    const std::string path = dialog.selectedFiles().front().toStdString();
    choice.path = path;
    // Both positions are taken from the same UTF-8 text that is stored as the path.
    choice.lastSeparator = PathLastSep(path.c_str());
    choice.extensionDot = PathExtPos(path.c_str());
    return choice;
}

// The name stands at both ends: "lp" gives "lp,CUPS,lp".
std::string WiPrinterEntry(const std::string& printerName) { return printerName + ",CUPS," + printerName; }

// Returns 1 when the chosen printer was stored, 0 when the dialog was cancelled or the printer has
// no name, and -1 when there is no profile file or writing to it failed.
int WiPrintSetup(std::uintptr_t owner) {
    QPrinter printer;
    QPrintDialog dialog(&printer, WiHandleWidget(owner));
    dialog.setObjectName(QStringLiteral("KxPrintDialog"));
    // Just the printer's name is kept from this dialog, so choices about a single print job are
    // switched off.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) return 0;
    const std::string name = printer.printerName().toStdString();
    if (name.empty()) return 0;
    auto file = ProgramProfileFile();
    if (!file) return -1;
    return ProfileWriteValue("windows", "device", WiPrinterEntry(name).c_str(), file->c_str()) == 0 ? 1 : -1;
}

}  // namespace kalbro::ui::window
