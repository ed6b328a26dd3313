// The slots of the run state saved with a run's RUN record: integers in RUN.IRS, reals in
// RUN.RRS (a double over two slots, its bit pattern), logicals in RUN.LRS (0 true, 1 false),
// texts in RUN.TRS, and the meaningful counts of the four in RUN.IRZ. One table fixes the slot of
// every saved item; the save and restore of the run state and the readers of a saved run (the
// long-term records of an earlier run) share it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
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

// With the RUN table's directory current: writes the state into the RUN record at `address`, or
// reads it back into `run` and `app`. The read takes only the items within the record's
// meaningful counts and returns false, changing nothing, when the saved sizes are damaged (a
// count negative, above its vector's capacity or above what the record holds).
void SavedRunStateWrite(std::int32_t address, RunState& run, ApplicationState& app);
bool SavedRunStateRead(std::int32_t address, RunState& run, ApplicationState& app);
// Writes only the items whose names begin with `prefix` into the record at `address`, every
// other saved word as it is (items past the record's meaningful counts stay out). False, writing
// nothing, when the saved sizes are damaged or no item was written.
bool SavedRunStateWriteItems(std::int32_t address, RunState& run, ApplicationState& app, std::string_view prefix);

}  // namespace kalbro::fatigue
