// Programming mode of line mode: the symbol table of names, constants, variables and built-ins.
// Names are compared without regard to case; a lookup finds the newest entry of a name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

// Symbol types (they are also the scanner's token kinds of names).
inline constexpr int kSymShow = 257;
inline constexpr int kSymConstant = 258;
inline constexpr int kSymVariable = 259;
inline constexpr int kSymProcedure = 260;
inline constexpr int kSymFunction = 261;
inline constexpr int kSymUndefined = 262;

inline constexpr int kProgSymbolLimit = 1000;

// A built-in: the arguments in written order. It sets the built-in error state
// (program_builtins.h); a function returns its value, a procedure its status.
using ProgFunction = double (*)(std::span<const double> arguments);
using ProgProcedure = int (*)(std::span<const double> arguments);

struct ProgSymbol {
    std::string name;
    std::optional<std::string> description;
    int type = kSymUndefined;
    double value = 0.0;
    ProgFunction function = nullptr;
    ProgProcedure procedure = nullptr;
};

// State block of the symbol table: it lives for the whole run.
struct ProgSymbolState {
    std::vector<ProgSymbol> entries;  // in order of installation
    bool initialised = false;         // built-ins installed
};
ProgSymbolState& ProgSymbols();
// Empties the table (start of a run and tests); the built-ins are installed again on demand.
void KxProgSymbolsReset();

// The entry of the number, or null after the error "KxTtySymGet called with illegal number: ".
ProgSymbol* KxTtySymGet(int number);
// The number of the newest entry of the name, or -1.
int KxTtySymLookup(std::string_view name);
// Appends an entry; its number, or -1 after the error "Not enough room in symbol table for".
int KxTtySymInstall(std::string_view name, std::optional<std::string> description, int type, double value,
                    ProgFunction function = nullptr, ProgProcedure procedure = nullptr);
// 1 set (an undefined name becomes a variable; a new one is installed as a variable), -1 the
// name has another type, 0 the table is full.
int KxTtySymSetVariable(std::string_view name, std::string_view description, double value);
// Shows the entry as information.
void KxTtySymShow(const ProgSymbol& entry);
// Appends the list of constants (0), functions (1), procedures (2) or variables (3) to the
// pending message.
void KxTtySymList(int kind);
// Releases the texts of an entry; constants and built-ins give an error all the same.
void DestroySymbol(ProgSymbol& entry);
// Installs "show" and the built-ins once, at the start of line mode.
void KxTtyProgInit();

}  // namespace kalbro::ui
