/*
 * Keeps the names of the programming mode in one shared table, where an entry's number is its
 * position. Entries are appended and not taken out one by one, so a number stays good until
 * KxProgSymbolsReset, whereas a pointer from KxTtySymGet can dangle after the next install, when
 * the vector may move. KxTtyProgInit has to run before the built-in names can be found. Showing
 * and listing entries goes through the pending message.
 */
#include "ui/line_input/program_symbols.h"

#include <cstdio>

#include "support/text_handling.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_builtins.h"
#include "ui/line_input/program_machine.h"

namespace kalbro::ui {

ProgSymbolState& ProgSymbols() {
    static ProgSymbolState state;
    return state;
}

// This clears initialised as well, so the next KxTtyProgInit installs the built-ins anew; numbers
// handed out before no longer fit.
void KxProgSymbolsReset() { ProgSymbols() = ProgSymbolState{}; }

ProgSymbol* KxTtySymGet(int number) {
    auto& entries = ProgSymbols().entries;
    if (number < 0 || static_cast<std::size_t>(number) >= entries.size()) {
        KxProgError("KxTtySymGet called with illegal number: ", std::to_string(number));
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(number)];
}

int KxTtySymLookup(std::string_view name) {
    const auto& entries = ProgSymbols().entries;
    const std::string wanted(name);
    // Three entries are tried as 2, 1, 0. The test comes before the decrement, so the body does
    // not see a wrapped index and an empty table is skipped.
    for (std::size_t k = entries.size(); k-- > 0;)
        if (support::SameTextNoCase(entries[k].name, wanted)) return static_cast<int>(k);
    return -1;
}

int KxTtySymInstall(std::string_view name, std::optional<std::string> description, int type, double value,
                    ProgFunction function, ProgProcedure procedure) {
    auto& entries = ProgSymbols().entries;
    // With a limit of 1000 the numbers run from 0 to 999. A name that exists already is not
    // refused: the new entry hides the old one from lookups.
    if (entries.size() >= static_cast<std::size_t>(kProgSymbolLimit)) {
        KxProgError("Not enough room in symbol table for", std::string(name));
        return -1;
    }
    entries.push_back(ProgSymbol{std::string(name), std::move(description), type, value, function, procedure});
    return static_cast<int>(entries.size() - 1);
}

int KxTtySymSetVariable(std::string_view name, std::string_view description, double value) {
    const int number = KxTtySymLookup(name);
    if (number >= 0) {
        ProgSymbol& entry = ProgSymbols().entries[static_cast<std::size_t>(number)];
        // A name that was only mentioned (undefined) takes the value as a variable would.
        if (entry.type != kSymVariable && entry.type != kSymUndefined) return -1;
        entry.type = kSymVariable;
        entry.value = value;
        entry.description = std::string(description);
        return 1;
    }
    // Tested here first because KxTtySymInstall would report an error for a full table, while this
    // caller gets a plain 0.
    if (ProgSymbols().entries.size() >= static_cast<std::size_t>(kProgSymbolLimit)) return 0;
    return KxTtySymInstall(name, std::string(description), kSymVariable, value) >= 0 ? 1 : 0;
}

namespace {

// The format is appended as it stands, not read by snprintf. The value gets ten significant
// digits, so x at 1.0/3 gives "x = 0.3333333333 is a variable".
std::string Formatted(const char* format, const std::string& name, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    std::string text = name + " = " + buffer;
    text += format;
    return text;
}

std::vector<std::string> NamesOf(int type) {
    std::vector<std::string> names;
    for (const ProgSymbol& entry : ProgSymbols().entries)
        if (entry.type == type) names.push_back(entry.name);
    return names;
}

void ListLine(const char* text) { KxMsgAppend(std::string("  ") + text + "\n"); }

}  // namespace

void KxTtySymShow(const ProgSymbol& entry) {
    std::string line;
    switch (entry.type) {
        case kSymConstant:
            line = Formatted(" is a constant", entry.name, entry.value);
            break;
        case kSymVariable:
            line = Formatted(" is a variable", entry.name, entry.value);
            break;
        case kSymUndefined:
            line = entry.name + " is undefined";
            break;
        case kSymShow:
        case kSymProcedure:
        case kSymFunction:
            // A built-in without a description is shown by its bare name.
            line = entry.description.value_or(entry.name);
            break;
        default:
            KxProgError("KxTtySymShow called with illegal type", "");
            return;
    }
    KxMsgAppend("  " + line + "\n");
    KxMsgShowLines(kMsgInformation);
}

void KxTtySymList(int kind) {
    // A list may be asked for before anything else has installed the built-ins; later calls return
    // at once.
    KxTtyProgInit();
    std::vector<std::string> names;
    switch (kind) {
        case 0:
            ListLine("Constants cannot be changed.");
            ListLine("The following constants are available:");
            names = NamesOf(kSymConstant);
            break;
        case 1:
            ListLine("The following builtin functions are available:");
            names = NamesOf(kSymFunction);
            break;
        case 2:
            ListLine("The following builtin procedures are available:");
            names = NamesOf(kSymProcedure);
            break;
        case 3:
            ListLine("Variables are assigned a value using the syntax:");
            ListLine("      name = expression");
            ListLine("The name of a variable must start with a-z or A-Z.  The following");
            ListLine("letters can be a-z A-Z _ or 0-9.");
            // Collected before the last heading, whose wording depends on whether there are any
            // names.
            names = NamesOf(kSymVariable);
            ListLine(names.empty() ? "No variables have been defined" : "The following variables have been defined:");
            break;
        default:
            return;
    }
    KxMsgColumns(names);
}

void DestroySymbol(ProgSymbol& entry) {
    switch (entry.type) {
        case kSymVariable:
        case kSymUndefined:
            break;
        case kSymConstant:
            KxProgError("Cannot delete symbol for constant", entry.name);
            break;
        case kSymProcedure:
            KxProgError("Cannot delete symbol for builtin procedure", entry.name);
            break;
        case kSymFunction:
            KxProgError("Cannot delete symbol for builtin function", entry.name);
            break;
        default:
            KxProgError("DestroySymbol called with illegal type", "");
            return;
    }
    // Constants and built-ins get here too after their error; an unknown type does not. The slot,
    // its type and its value stay, so the numbers of other entries do not shift.
    entry.name.clear();
    entry.description.reset();
}

void KxTtyProgInit() {
    ProgSymbolState& s = ProgSymbols();
    if (s.initialised) return;
    // Set before the installs, so a call that came back here during them would return at once
    // instead of installing twice.
    s.initialised = true;
    KxTtySymInstall("show", std::string("show  item    gives information on that item"), kSymShow, 0.0);
    KxProgBuiltinsInstall();
}

}  // namespace kalbro::ui
