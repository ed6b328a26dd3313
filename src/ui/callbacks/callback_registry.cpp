// Callback registry operations, calls by name and the version query.
#include "ui/callbacks/callback_registry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "support/text_handling.h"
#include "support/messages/module_banners.h"
#include "ui/messages/messages.h"
#include "ui/buffers/padded_text.h"

namespace kalbro::ui {

namespace {

int& LastCallStatus() {
    static int status = 0;
    return status;
}

// Version fields of the last banner asked for (module-wide, as the query keeps them).
struct VersionFields {
    std::array<char, 20> program{};
    std::array<char, 255> subtitle{};
    std::array<char, 20> version{};
    std::array<char, 20> update{};
    std::array<char, 100> remarks{};
    std::array<char, 20> date{};
};

VersionFields& Versions() {
    static VersionFields fields;
    return fields;
}

template <std::size_t N>
void Blank(std::array<char, N>& a) {
    a.fill(' ');
}

}  // namespace

int KxCbkInstall(const CallbackRoutine& routine, const char* name, int kind) {
    if (name == nullptr || *name == '\0') return 1;
    if (support::CallbackRegistryEntry* e = support::CuNameTableFind(name)) {
        e->routine = routine;
        e->kind = kind;
        return 0;
    }
    try {
        std::string copy(name);
        if (support::CallbackRegistryAppend(support::TheCallbackRegistry(), copy, kind, routine) == nullptr) return -99;
    } catch (const std::bad_alloc&) {
        return -99;
    }
    return 0;
}

CallbackRoutine KxCbkFindRoutine(const char* name) {
    if (support::CallbackRegistryEntry* e = support::CuNameTableFind(name)) return e->routine;
    return std::monostate{};
}

int KxCbkRoutineKind(const CallbackRoutine& routine) {
    if (std::holds_alternative<std::monostate>(routine)) return 0;
    for (auto* e = support::TheCallbackRegistry().first.get(); e != nullptr; e = e->next.get()) {
        if (e->routine == routine) return e->kind;
    }
    return 0;
}

int KxCbkCallRoutine(const char* name, char* actionText, int& status) {
    CallbackRoutine routine = KxCbkFindRoutine(name);
    int kind = KxCbkRoutineKind(routine);
    if (kind == support::kCallbackKindApplication) {
        auto* f = std::get_if<support::CallbackTextStatus>(&routine);
        if (f == nullptr) return 1;
        char blank[1] = {' '};
        std::span<char> text = actionText != nullptr && *actionText != '\0'
                                   ? std::span<char>(actionText, std::strlen(actionText))
                                   : std::span<char>(blank, 1);
        (*f)(text, status);
        return 0;
    }
    if (kind == support::kCallbackKindEnvironment) {
        auto* f = std::get_if<support::CallbackCText>(&routine);
        if (f == nullptr) return 1;
        (*f)(actionText, status);
        return 0;
    }
    return 1;
}

void AIRGCB(int kind, const CallbackRoutine& routine, std::string_view name) {
    std::string copy;
    try {
        copy.assign(support::TrimBlankRight(name));
    } catch (const std::bad_alloc&) {
        AIMSGB(0, "OUT OF MEMORY in AIRGCB");
        return;
    }
    if (KxCbkInstall(routine, copy.c_str(), kind) == -99) AIMSGB(0, "OUT OF MEMORY when attempting to install " + copy);
}

void DPCALS(std::string_view name, std::span<char> text, int& status) {
    CallbackRoutine routine;
    int found = 0;
    support::CuFindRoutine(name, routine, found);
    if (found != 0) {
        int one = 1;
        DPSTAT(2, one);
        return;
    }
    support::CuCallRoutineText(routine, text, status);
}

void DPCALT(std::string_view name, std::span<char> text) {
    CallbackRoutine routine;
    int found = 0;
    support::CuFindRoutine(name, routine, found);
    if (found != 0) {
        int one = 1;
        DPSTAT(2, one);
        return;
    }
    support::CuCallRoutineRec(routine, text);
}

void DPSTAT(int mode, int& value) {
    if (mode == 1)
        value = LastCallStatus();
    else if (mode == 2)
        LastCallStatus() = value;
}

void GETVRS(std::string_view routineName, std::string_view key, std::span<char> value) {
    VersionFields& v = Versions();
    CallbackRoutine routine;
    int found = 0;
    support::CuFindRoutine(routineName, routine, found);
    if (found != 0) {
        int one = 1;
        DPSTAT(2, one);
        Blank(v.program);
        Blank(v.subtitle);
        Blank(v.version);
        Blank(v.update);
        Blank(v.remarks);
        Blank(v.date);
    } else {
        Blank(v.program);
        Blank(v.subtitle);
        Blank(v.version);
        Blank(v.update);
        Blank(v.remarks);
        Blank(v.date);
        support::CuCallRoutine12(routine, v.program, v.subtitle, v.version, v.update, v.remarks, v.date);
    }
    std::string_view chosen = "Error in GETVRS";
    char letter = key.empty() ? ' ' : key.front();
    auto view = [](const auto& a) { return std::string_view(a.data(), a.size()); };
    switch (letter) {
        case 'P':
            chosen = view(v.program);
            break;
        case 'S':
            chosen = view(v.subtitle);
            break;
        case 'V':
            chosen = view(v.version);
            break;
        case 'I':
            chosen = view(v.update);
            break;
        case 'R':
            chosen = view(v.remarks);
            break;
        case 'D':
            chosen = view(v.date);
            break;
        default:
            break;
    }
    std::fill(value.begin(), value.end(), ' ');
    std::copy_n(chosen.begin(), std::min(chosen.size(), value.size()), value.begin());
}

void KxCallPtrStr(CallbackRecordText routine, void* record, std::span<char> text) {
    if (routine != nullptr) routine(record, text);
}

void KxCallStr2(CallbackText2 routine, std::span<char> text1, std::span<char> text2, int& status, std::int32_t& value) {
    if (routine != nullptr) routine(text1, text2, status, value);
}

std::optional<std::vector<std::string>> KxStrListFromPadded(int count, std::span<const char> texts, int elementLength) {
    if (count <= 0 || elementLength <= 0) return std::nullopt;
    try {
        std::vector<std::string> out;
        out.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(elementLength);
            std::string_view field;
            if (start < texts.size())
                field =
                    std::string_view(texts.data() + start, std::min<std::size_t>(elementLength, texts.size() - start));
            out.push_back(PaddedToText(field));
        }
        return out;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

int KxStrListToPadded(int count, std::span<const std::optional<std::string>> texts, int elementLength,
                      std::span<char> destination) {
    if (count <= 0 || elementLength <= 0) return 0;
    int cut = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(elementLength);
        if (start >= destination.size()) break;
        std::span<char> field =
            destination.subspan(start, std::min<std::size_t>(elementLength, destination.size() - start));
        std::fill(field.begin(), field.end(), ' ');
        if (static_cast<std::size_t>(i) < texts.size() && texts[static_cast<std::size_t>(i)])
            cut += TextToPadded(*texts[static_cast<std::size_t>(i)], field);
    }
    return cut;
}

void KxStrTrimEnd(char* text, int length) {
    if (text == nullptr || length <= 0) return;
    const std::string_view given(text, static_cast<std::size_t>(std::find(text, text + length, '\0') - text));
    const std::size_t n = support::TrimWhiteSpaceRight(given).size();
    if (n < static_cast<std::size_t>(length)) text[n] = '\0';
}

namespace {

void ShowActionText(const char* actionText, int code) {
    KxMsgAppend(std::string("Action text: ") + (actionText != nullptr ? actionText : "") + "\n");
    KxMsgShowCode(code);
}

}  // namespace

void CBKMsgErr(char* actionText, int& status) {
    ShowActionText(actionText, kMsgWarning);
    status = 1;
}

void CBKMsgOK(char* actionText, int& status) {
    ShowActionText(actionText, kMsgInformation);
    status = 0;
}

void CBKDumErr(char*, int& status) { status = 1; }

}  // namespace kalbro::ui
