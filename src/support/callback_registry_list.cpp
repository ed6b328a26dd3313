/*
 * Keeps named routines in a singly linked list where each entry owns the next and the registry
 * also holds a plain pointer to the last. Appending therefore needs no walk, while lookup runs
 * from the front, so the earliest of several matching entries wins. A returned entry pointer is
 * good only until its registry is cleared or destroyed.
 */
#include "support/callback_registry_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "support/text_handling.h"

namespace kalbro::support {

namespace {

// Case-independent equality of the two names, each cut to the match length.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return SameTextNoCase(a.substr(0, std::min(a.size(), kCallbackNameMatchLength)),
                          b.substr(0, std::min(b.size(), kCallbackNameMatchLength)));
}

}  // namespace

CallbackRegistry& TheCallbackRegistry() {
    static CallbackRegistry registry;
    return registry;
}

CallbackRegistryEntry* CallbackRegistryAppend(CallbackRegistry& registry, const std::string& name, int kind,
                                              CallbackRoutine routine) {
    try {
        auto entry = std::make_unique<CallbackRegistryEntry>();
        entry->name = name;
        entry->kind = kind;
        entry->routine = routine;
        // Taken before the moves below, which leave entry empty.
        CallbackRegistryEntry* added = entry.get();
        if (registry.last == nullptr) {
            registry.first = std::move(entry);
        } else {
            registry.last->next = std::move(entry);
        }
        registry.last = added;
        return added;
    } catch (const std::bad_alloc&) {
        // Allocation comes before any relinking, so the list is unchanged here.
        return nullptr;
    }
}

void CallbackRegistryClear(CallbackRegistry& registry) {
    // Released one by one so that a long list does not recurse deeply.
    std::unique_ptr<CallbackRegistryEntry> entry = std::move(registry.first);
    while (entry) entry = std::move(entry->next);
    // Append tests last to see whether the list is empty; a stale pointer here would make it link
    // onto a released entry.
    registry.last = nullptr;
}

CallbackRegistryEntry* CuNameTableFind(const CallbackRegistry& registry, const char* name) {
    if (name == nullptr) return nullptr;
    const std::string_view wanted(name);
    for (CallbackRegistryEntry* entry = registry.first.get(); entry != nullptr; entry = entry->next.get()) {
        if (entry->name == wanted) return entry;
        // For example, "abc" finds a kind 1 entry "ABC" but not a kind 2 one.
        if (entry->kind == kCallbackKindApplication && SameIgnoringCase(entry->name, wanted)) return entry;
    }
    return nullptr;
}

CallbackRegistryEntry* CuNameTableFind(const char* name) { return CuNameTableFind(TheCallbackRegistry(), name); }

}  // namespace kalbro::support
