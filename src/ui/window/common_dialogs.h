// The common dialogs of the front end: choose a folder, choose a file, choose the printer.
// Tests set WiCommonDialogsNonNative(true) so they can drive Qt's own dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalbro::ui::window {

// Use Qt's own dialogs instead of the platform's (tests).
void WiCommonDialogsNonNative(bool on);
bool WiCommonDialogsAreNonNative();

// The chosen folder with one trailing "/" (the root stays "/"), empty when cancelled.
std::string WiBrowseFolder(std::uintptr_t owner, const std::string& title, const std::string& initialFolder);

// The result of WiOpenFileDialog: the chosen path (none when cancelled) and the positions of its
// last folder separator and of its extension dot (both 0 when cancelled, -1 when absent).
struct FileChoice {
    std::optional<std::string> path;
    int lastSeparator = 0;
    int extensionDot = 0;
};
// The filter is "description|pattern|description|pattern..." (a text without "|" is one entry),
// the first entry selected. With mustExist the file must exist; else any name in an existing
// folder. The working folder is left unchanged.
FileChoice WiOpenFileDialog(std::uintptr_t owner, const std::string& title, const std::string& filter,
                            const std::string& initialFolder, const std::string& initialFile,
                            const std::string& defaultExtension, bool mustExist, bool pathMustExist);
// Qt's filter text for a "|"-separated filter.
std::string WiFilterText(const std::string& filter);

// Lets the user choose the printer and writes it as "name,CUPS,name", key "device" of section
// "windows" of the program's profile file. 1 chosen and written, 0 cancelled, -1 not written.
int WiPrintSetup(std::uintptr_t owner);
// The profile entry of a printer name.
std::string WiPrinterEntry(const std::string& printerName);

}  // namespace kalbro::ui::window
