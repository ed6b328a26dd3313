// The entry list of the environment's callback registry: routines registered
// by name, kept in registration order as a singly linked list with its first
// and last entry, and the name lookup over it. The operations that install
// and call routines are built on this list by the environment.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <variant>

namespace kalbro::support {

// Kind 1: the application convention (blank-padded texts with lengths).
// Kind 2: the environment convention (NUL-terminated texts).
inline constexpr int kCallbackKindApplication = 1;
inline constexpr int kCallbackKindEnvironment = 2;

// The routine shapes in use.
// Kind-1 callback: (text, status, length) - the span carries the length.
using CallbackTextStatus = void (*)(std::span<char> text, int& status);
// Kind-1 routine called with a text only: (text, length).
using CallbackText = void (*)(std::span<char> text);
// Kind-2 callback: (NUL-terminated text, status); the routine may change the
// text in place within its length.
using CallbackCText = void (*)(char* text, int& status);
// Banner routine: name, subtitle, version identifier, implementation update,
// remarks and version date, each a blank-padded field.
using BannerRoutine = void (*)(std::span<char> name, std::span<char> subtitle, std::span<char> version,
                               std::span<char> update, std::span<char> remarks, std::span<char> date);

// No routine (std::monostate) or one of the four shapes. A call whose shape
// does not match the entry's routine counts as a call of an unknown kind.
using CallbackRoutine = std::variant<std::monostate, CallbackTextStatus, CallbackText, CallbackCText, BannerRoutine>;

struct CallbackRegistryEntry {
    std::string name;  // owned copy
    int kind = 0;      // 1 or 2
    CallbackRoutine routine;
    std::unique_ptr<CallbackRegistryEntry> next;
};

struct CallbackRegistry {
    std::unique_ptr<CallbackRegistryEntry> first;
    CallbackRegistryEntry* last = nullptr;
};

// The module-wide registry of the program.
CallbackRegistry& TheCallbackRegistry();

// Appends an entry at the end of the list (no check for an existing name)
// and returns it; null when memory runs out.
CallbackRegistryEntry* CallbackRegistryAppend(CallbackRegistry& registry, const std::string& name, int kind,
                                              CallbackRoutine routine);
// Releases every entry.
void CallbackRegistryClear(CallbackRegistry& registry);

// Length to which names are cut for the case-independent match.
inline constexpr std::size_t kCallbackNameMatchLength = 95;

// The first entry, in registration order, whose name equals the given one
// exactly, or, for an entry of kind 1, agrees case-independently once both
// names are cut to 95 characters. Null for a null name, an empty list or no
// match.
CallbackRegistryEntry* CuNameTableFind(const char* name);
CallbackRegistryEntry* CuNameTableFind(const CallbackRegistry& registry, const char* name);

}  // namespace kalbro::support
