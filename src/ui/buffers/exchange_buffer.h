// The exchange buffer "KovaXi": the data buffer through which every value passes between the
// environment and the application's routines, with case-sensitive keys.
//
// Status codes that callers see (KxAiStatus): 0 ok, 1 key not found, 254 wrong type, 253 bad
// index, 252 text cut, 251 vector texts cut, 157 out of memory, 166 any other failure.
// The text conversions return further codes directly: -7 illegal field type, -10 missing
// argument, -11 conversion failed, -99 out of memory.
//
// NOTE FOR CALLERS: every typed access ends in KxAiStatus, which issues or empties the message
// buffer. A message that is being composed is therefore lost when the exchange buffer is read or
// written before the message is issued: issue it first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/buffers/data_buffer.h"

namespace kalbro::ui {

inline constexpr const char* kExchangeBufferName = "KovaXi";
inline constexpr const char* kUndefinedPrefix = "KxUndefined_";
inline constexpr const char* kValidatePrefix = "KxValidate_";

// Field types of the text conversions.
inline constexpr int kFieldInt = 1;
inline constexpr int kFieldReal = 2;
inline constexpr int kFieldDouble = 3;
inline constexpr int kFieldName = 4;
inline constexpr int kFieldFileName = 5;
inline constexpr int kFieldDirName = 6;
inline constexpr int kFieldText = 7;

// Environment status codes.
inline constexpr int kAiOk = 0;
inline constexpr int kAiNotFound = 1;
inline constexpr int kAiWrongType = 254;
inline constexpr int kAiBadIndex = 253;
inline constexpr int kAiTextCut = 252;
inline constexpr int kAiVectorTextsCut = 251;
inline constexpr int kAiNoMemory = 157;
inline constexpr int kAiOther = 166;
inline constexpr int kAiIllegalFieldType = -7;
inline constexpr int kAiMissingArgument = -10;
inline constexpr int kAiConversionFailed = -11;
inline constexpr int kAiConversionNoMemory = -99;

// The code of a data-buffer status.
int KxAiStatusCode(int bufferStatus);

// Selects the exchange buffer (created with case-sensitive keys at the first use).
void KxAiSelect();
// Code of the last data-buffer operation; issues or empties the message buffer by the callback
// trace level of the Debug menu, which resets the interface status word.
int KxAiStatus();

// Typed access.
int KxAiGetInt(std::string_view key, std::int32_t& value);
int KxAiGetRea(std::string_view key, float& value);
int KxAiGetDbl(std::string_view key, double& value);
int KxAiGetTxt(std::string_view key, BfText& text);
int KxAiGetBool(std::string_view key, std::int32_t& value);
int KxAiGetIvc(std::string_view key, int& count, std::vector<std::int32_t>& values);
int KxAiGetRvc(std::string_view key, int& count, std::vector<float>& values);
int KxAiGetDvc(std::string_view key, int& count, std::vector<double>& values);
int KxAiGetTvc(std::string_view key, int& count, std::vector<BfText>& texts);
int KxAiPutInt(std::string_view key, std::int32_t value);
int KxAiPutRea(std::string_view key, float value);
int KxAiPutDbl(std::string_view key, double value);
int KxAiPutTxt(std::string_view key, const BfText& text);
int KxAiPutBool(std::string_view key, std::int32_t value);
int KxAiPutIvc(std::string_view key, int n, std::span<const std::int32_t> values);
int KxAiPutRvc(std::string_view key, int n, std::span<const float> values);
int KxAiPutDvc(std::string_view key, int n, std::span<const double> values);
int KxAiPutTvc(std::string_view key, int n, std::span<const BfText> texts);

// Markers and presence.
int KxAiExists(std::string_view key);
void KxAiDelete(std::string_view key);
void KxAiUndefine(std::string_view key);
void KxAiRemoveUndefined(std::string_view key);
void KxAiSetValidate(std::string_view key, std::int32_t result);
std::int32_t KxAiGetValidate(std::string_view key);
std::optional<std::string> KxAiTypeText(std::string_view key);

// Text conversions by field type (keys and texts may be missing: null).
std::optional<std::string> KxAiGetValAsText(const char* key, int fieldType, int& status);
std::vector<std::string> KxAiGetVecAsText(const char* key, int fieldType, int* count, int& status);
int KxAiPutValFromText(const char* key, int fieldType, const char* text);
int KxAiPutVecFromText(const char* key, int fieldType, int count, const char* const* texts);

// State and flag lists: the name is added to its own list and taken out of the opposite one.
void KxAiSetAppState(std::string_view name);
void KxAiClrAppState(std::string_view name);
void KxAiSetAppFlag(std::string_view name);
void KxAiClrAppFlag(std::string_view name);

// True when the text starts with a letter or digit and holds only letters, digits, "_", "-".
bool KxIsIdent(std::string_view text);

// ---- context and instruction keys around a callback ----

// What the environment knows about the item whose callback is about to run.
struct CallbackContext {
    bool selectionItem = false;             // the item is a Selection
    bool selectionHasSelected = false;      // that Selection has made a selection
    std::vector<std::string> helpItemList;  // alternatives matching a list's help text
    bool hasHelpItemList = false;
};

// Instructions kept from the last callback. The application states and flags live here until
// the condition state takes them over; the journal keys until the journal takes them over.
struct InstructionRecord {
    std::vector<std::string> appStates;
    std::vector<std::string> appFlags;
    bool statesChanged = false;
    bool flagsChanged = false;
    std::vector<std::string> showThese;
    std::vector<std::int32_t> showSelect;
    bool hasShowList = false;
    std::optional<std::string> nextCallback;
    std::optional<std::string> nextAction;
    std::optional<std::string> openDialog;
    std::vector<std::string> updateDialogs;
    std::optional<std::string> mainTitle;
    std::optional<std::string> journalFileName;
    std::int32_t journalOverwrite = 0;
    std::optional<std::string> journalTextReplace;
};
InstructionRecord& Instructions();

// Clears the exchange buffer, puts the context keys and forgets the kept instructions.
void KxAiPrepare(const CallbackContext& context);
// Reads the instruction keys after a callback, in their order of application.
void KxAiApplyInstructions(const CallbackContext& context);

// The instruction keys in their order of application.
inline constexpr const char* kInstructionKeys[14] = {
    "SetAppState", "ClrAppState", "SetAppFlag",   "ClrAppFlag", "ShowThese",   "ShowSelect",   "NextCallback",
    "NextAction",  "OpenDialog",  "UpdateDialog", "MainTitle",  "JnlFilename", "JnlOverwrite", "JnlTextReplace"};

}  // namespace kalbro::ui
