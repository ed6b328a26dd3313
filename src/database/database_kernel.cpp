// State block of the model database kernel and checked access to its memory block.
#include "database/database_kernel.h"

#include <bit>
#include <cstring>
#include <new>

#include "support/text_handling.h"

namespace kalbro::database {

// Turns slot, unit and directory indices into block positions by first reading a base from the
// control table, then adding the index. Reads and writes then pass through Word() and SetWord(),
// so a bad base or index ends in OutOfBlock(). The lookups therefore need a block whose control
// table is filled; PeekWord() alone tolerates its absence.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 8, "the memory block must be 8-byte aligned");

namespace {
DatabaseKernel& KernelInstance() { return Kernel(); }
}  // namespace

void OutOfBlock(std::int64_t position) {
    // The report takes 32-bit values, so a wider position is clamped: 3000000000 is shown as
    // 2147483647.
    const std::int32_t values[2] = {
        static_cast<std::int32_t>(position > kMaxInt ? kMaxInt : (position < -kMaxInt ? -kMaxInt : position)),
        Kernel().sizia};
    DSERRO(-3, "DSIMEM", values);
    InternalStop();  // not reached: -3 is fatal
}

void KernelReset() {
    DatabaseKernel& k = KernelInstance();
    // Cleared before the assignment below releases the storage, so the view never points at freed
    // words.
    gBlock = BlockView{};
    k = DatabaseKernel{};
}

void DatabaseReset() { KernelReset(); }

std::int32_t PeekWord(std::int64_t position) {
    // Tested here because Word() would make a bad position fatal.
    const DatabaseKernel& k = KernelInstance();
    if (position < 1 || position > k.sizia) return 0;
    return k.words[static_cast<std::size_t>(position - 1)];
}

double DoubleAt(std::int64_t position) {
    const auto low = static_cast<std::uint32_t>(Word(position));
    const auto high = static_cast<std::uint32_t>(Word(position + 1));
    return std::bit_cast<double>((static_cast<std::uint64_t>(high) << 32) | low);
}

void SetDoubleAt(std::int64_t position, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // For 1.0 the words are 0, then 1072693248 (0x3ff00000).
    SetWord(position, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xffffffffu)));
    SetWord(position + 1, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

void SetSlotWord(SlotColumn column, std::int32_t slot, std::int32_t value) {
    SetWord(static_cast<std::int64_t>(Word(kSlotColumnBase + column)) + slot, value);
}

std::int64_t SlotTextPosition(std::int32_t slot) {
    // With base 500, slot 3 starts at 500 + 40 + 1 = 541.
    return static_cast<std::int64_t>(Word(kSlotColumnBase + kTXDIR)) + 20LL * (slot - 1) + 1;
}

std::int32_t UnitEntry(std::int32_t unit) {
    // Units outside 0..99 read as 0 and are ignored on writing.
    if (unit < 0 || unit >= kUnitTableSize) return 0;
    return Word(static_cast<std::int64_t>(Word(kUnitTableBase)) + unit);
}

void SetUnitEntry(std::int32_t unit, std::int32_t value) {
    if (unit < 0 || unit >= kUnitTableSize) return;
    SetWord(static_cast<std::int64_t>(Word(kUnitTableBase)) + unit, value);
}

// Without a current directory the base is kUndefined, so the write is fatal.
void SetDirWord(std::int32_t k, std::int32_t value) { SetWord(static_cast<std::int64_t>(Word(kOFDCT)) + k - 1, value); }

}  // namespace kalbro::database
