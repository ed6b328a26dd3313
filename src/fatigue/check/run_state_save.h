// The run state saved with a run's RUN record and restored from it: integers in RUN.IRS, reals
// in RUN.RRS (a double over two slots, its bit pattern), logicals in RUN.LRS (0 true, 1
// false), texts in RUN.TRS, and the meaningful counts of the four in RUN.IRZ. The slot of every
// saved item is fixed by one table, which the save, the restore and the readers of saved runs
// share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"

namespace kalbro::fatigue {

enum class SavedVector : std::int8_t { Integer, Real, Logical, Text };

// Where an item lives: an integer, real, double (two real slots), logical or text variable, or
// nothing for a word the save computes or fixes itself.
using SavedItem = std::variant<std::monostate, std::int32_t*, float*, double*, bool*, std::string*>;

// One row: the vector, the first slot (from 1), the number of consecutive items (slots; a double
// takes two), the item's name, its place in the state (null for a computed word) and, for a
// computed word, the constant it holds (slot 2 is the checked-object count).
struct SavedSlot {
    SavedVector vector;
    std::int32_t slot;
    std::int32_t count;
    std::string_view name;
    SavedItem (*item)(RunState&, ApplicationState&);
    std::int32_t constant;
};

// Capacities of the four vectors and the counts a save writes.
inline constexpr std::int32_t kSavedIntegers = 450, kSavedReals = 50, kSavedLogicals = 150, kSavedTexts = 100,
                              kSavedTextLength = 72;
inline constexpr std::int32_t kMeaningfulIntegers = 440, kMeaningfulReals = 44, kMeaningfulLogicals = 108;

std::span<const SavedSlot> SavedSlots();
// Number of text slots a save writes (the highest text slot of the table).
std::int32_t MeaningfulTexts();

// "PUT"/"Put" saves the run state into the RUN record at `address`, "GET"/"Get" restores it.
// A model without RUN records is left alone. Status 0, -6 after an allocation failure, -1 for a
// record whose saved sizes are damaged (message issued, state unchanged).
void KBRESV(std::string_view option, std::int32_t address, std::int32_t& status);

// Test hook: when set and returning false, the work vector cannot be allocated.
void SetSaveAllocationHook(bool (*hook)());

}  // namespace kalbro::fatigue
