// The request area that the kernel and every driver share, the emitters of picture requests, the
// device commands, the dispatcher that calls the driver of the current slot, the table of device
// types in slot order and the answer of a type without a driver.
//
// Reals travel in the words as their 32-bit patterns. Inquiry answers: integers in picture
// request words 1 to 80, reals in words 81 to 120 (RealReply(i) is word 80 + i).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::kernel {

struct RequestArea {
    std::int32_t status = 0;
    std::int32_t count = 0;
    std::array<std::int32_t, 120> words{};
    std::int32_t command = 0;
    std::array<std::int32_t, 63> exchange{};

    // 1-based access, as the drivers number the words.
    std::int32_t& Word(int i) { return words[static_cast<std::size_t>(i - 1)]; }
    std::int32_t& Exchange(int i) { return exchange[static_cast<std::size_t>(i - 1)]; }
    float RealWord(int i) const { return std::bit_cast<float>(words[static_cast<std::size_t>(i - 1)]); }
    void SetRealWord(int i, float v) { words[static_cast<std::size_t>(i - 1)] = std::bit_cast<std::int32_t>(v); }
    float RealReply(int i) const { return RealWord(80 + i); }
    float RealExchange(int i) const { return std::bit_cast<float>(exchange[static_cast<std::size_t>(i - 1)]); }
    void SetRealExchange(int i, float v) { exchange[static_cast<std::size_t>(i - 1)] = std::bit_cast<std::int32_t>(v); }
};
RequestArea& Requests();

inline constexpr int kSlotCount = 62;
// Device type of each slot 1 to 62.
std::span<const std::int32_t, kSlotCount> DriverTable();
// Slot of a device type (not reduced mod 100), 0 when the type is not in the table.
std::int32_t SlotOfType(std::int32_t type);
// Four-character code of a type without a driver ("" for a type with one or not in the table).
std::string_view DeviceCode(std::int32_t type);
// Types of the table that have a driver (type 1 is the kernel's dummy).
std::span<const std::int32_t> TypesWithDriver();

// The current driver slot (0: none) and its type (-1: none).
std::int32_t& CurrentSlot();
std::int32_t CurrentDriverType();

// Picture requests.
void GEMIT1(std::int32_t cls, std::int32_t value);
void GEMIT3(std::int32_t cls, std::int32_t function, std::int32_t parameter);
void GEMITN(std::int32_t cls, std::int32_t function, std::span<const std::int32_t> values);
void GEMITN(std::int32_t cls, std::int32_t function, std::span<const float> values);
void GEMIT();
// Device command with the exchange words the caller has set.
void GDVCMD(std::int32_t parameter, std::int32_t code);
// Status command: exchange word 1 := 0, command 67; returns the answer.
std::int32_t DeviceStatus();
void GDRIVR(std::int32_t& functionCode);
void GDRTAB();
void GNODRV(std::int32_t& functionCode, std::string_view code);

// A request word class + 16 x function + 256 x parameter with 32-bit wrap-around.
std::int32_t RequestWord(std::int32_t cls, std::int32_t function, std::int32_t parameter);
std::int32_t ValueWord(std::int32_t cls, std::int32_t value);

}  // namespace kalbro::graphics::kernel
