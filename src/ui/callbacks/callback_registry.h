// The callback registry: routines registered by name and called by name.
//
// The registry is the entry list of the support library (callback_registry_list.h) with its
// lookup rule CuNameTableFind: an exact match, or for routines of the application (kind 1) a
// match after upper-casing both names cut to 95 characters. Kind 1 routines take blank-padded
// texts (the span carries the length), kind 2 routines NUL-terminated texts.
//
// A call whose routine shape does not fit the call counts as a call of unknown kind: nothing is
// called and the last call status becomes 1. No routine is called through another signature.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/callback_registry_list.h"

namespace kalbro::ui {

using support::CallbackRoutine;

// Registry (environment side).
// 1 for a null or empty name, -99 when out of memory, 0 otherwise. A name that the lookup finds
// keeps its entry, whose routine and kind are replaced; a new name is appended.
int KxCbkInstall(const CallbackRoutine& routine, const char* name, int kind);
// The routine registered under the name, or no routine (std::monostate).
CallbackRoutine KxCbkFindRoutine(const char* name);
// Kind of the first entry whose routine is this one; 0 when none (and for no routine).
int KxCbkRoutineKind(const CallbackRoutine& routine);
// Calls the routine registered under the name: 0 when called, 1 when none is registered or its
// kind or shape does not fit. Kind 1 gets the action text (one blank when none); kind 2 gets the
// text itself (it may change it in place within its length).
int KxCbkCallRoutine(const char* name, char* actionText, int& status);

// Application entries (blank-padded texts).
void AIRGCB(int kind, const CallbackRoutine& routine, std::string_view name);
void DPCALS(std::string_view name, std::span<char> text, int& status);
void DPCALT(std::string_view name, std::span<char> text);
// Mode 1 copies the last call status into value, mode 2 sets it; other modes do nothing.
void DPSTAT(int mode, int& value);
// The version field chosen by the first letter of the key (I, P, R, S, V, D) of the banner
// routine registered under the name; "Error in GETVRS" for any other letter.
void GETVRS(std::string_view routineName, std::string_view key, std::span<char> value);

// Call-through routines not covered by the support library.
using CallbackRecordText = void (*)(void* record, std::span<char> text);
using CallbackText2 = void (*)(std::span<char> text1, std::span<char> text2, int& status, std::int32_t& value);
// routine(record, text, length)
void KxCallPtrStr(CallbackRecordText routine, void* record, std::span<char> text);
// routine(text 1, text 2, status, integer, length 1, length 2)
void KxCallStr2(CallbackText2 routine, std::span<char> text1, std::span<char> text2, int& status, std::int32_t& value);

// count texts of elementLength characters each, each converted as by KxStrFromPadded; none when
// count or elementLength is not positive or memory runs out.
std::optional<std::vector<std::string>> KxStrListFromPadded(int count, std::span<const char> texts, int elementLength);
// Each element blank-filled and copied (a missing text leaves it blank); the number cut.
int KxStrListToPadded(int count, std::span<const std::optional<std::string>> texts, int elementLength,
                      std::span<char> destination);
// Cuts trailing white space in place within the first length characters.
void KxStrTrimEnd(char* text, int length);

// Built-in routines of the environment (kind 2), registered by the environment's start.
void CBKMsgErr(char* actionText, int& status);
void CBKMsgOK(char* actionText, int& status);
void CBKDumErr(char* actionText, int& status);

// Reserved names looked up by the environment.
inline constexpr const char* kReservedVersion0 = "VERSION_0";
inline constexpr const char* kReservedStartupInfo = "STARTUPINFO";
inline constexpr const char* kReservedStartApplication = "StartApplication";
inline constexpr const char* kReservedPickRoutine = "CBKPCK";

// Runs the command through /bin/sh -c (the whole text as one argument) and waits for it unless
// noWait is not 0. A child that cannot be started changes nothing.
void KxOsCommand(const char* command, int noWait);

}  // namespace kalbro::ui
