// Model initiation and closing: the start item's routine that opens or creates the model file,
// gives a new file its tables and default settings, restores the state of an old one, sets up
// the print destinations and the display device; the EXIT command and the closing step.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// The start item's routine: "Initiate+Upd" shows the start banner, "Initiate+Acc" initiates the
// model named by the dialog values Prefix, Model, Status ("New" creates) and Device. Status 0
// done, 1 unknown action, -1 (or the failing call's status) failed.
void KBINIT(std::span<char> actionText, int& status);
// EXIT: with "Exit+Acc" in the action text closes everything and says goodbye; status 0, or 1
// when the model file could not be saved or a file not be closed whole.
void KBEXIT(std::span<char> actionText, int& status);
// Closes the print unit, the VTF file, the drawing module, the database files and the files of
// the data handling system. 1 when a save or a close failed (reported), else 0.
int KBCLOS();
// Creates the tables of the common directory of a new model; status 0.
void KBINTB(std::int32_t& status);

// The model file name: prefix, model and ".MOD" joined without a length cap.
std::string ModelFileName(std::string_view prefix, std::string_view model);

// The name noted before the last call of the initiation (shown by a failure message).
const std::string& InitiationStatusTag();

// Test hook: a routine called with the noted name before each noted call; a non-zero answer
// replaces that call's status (an injected failure).
using InitiationFailureHook = std::int32_t (*)(std::string_view noted);
void SetInitiationFailureHook(InitiationFailureHook hook);

}  // namespace kalbro::application
