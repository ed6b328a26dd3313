// The column sets of the code-check and fatigue-check result tables: for each code of practice
// and check type the heading, the slots per printed line and every column slot.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::frame {

// One column slot: name (10 characters when stored), value format F, E, A or I, summary flag,
// and text (72 characters when stored). An empty name and text is an empty slot.
struct ColumnSlot {
    std::string_view name;
    char format;
    int summary;
    std::string_view text;
};

// Which value of the selecting setting a column set is for.
enum class Edition { kAny, kEarlier, kLater };

// One column set of a code and check type. The selecting setting is "AISC VERSION" for the
// API/AISC MEMBER headings, "API RP2A VERSION" for the API-AISC-WSD PUNCH tables and
// "N004 VERSION" for NORSOK; kLater is the setting's value 1.
struct ColumnSet {
    std::string_view code;   // blank for the fatigue codes
    std::string_view check;  // check type
    Edition edition;
    std::string_view heading;  // heading line 1 (the fatigue heading is made from the code)
    int fieldsPerLine;
    std::span<const ColumnSlot> slots;
};

// Every column set, in the order the codes and check types are compared.
std::span<const ColumnSet> CodeCheckColumnSets();

// The codes of practice of the code checks, in the order they are compared, and the codes of
// the fatigue checks.
std::span<const std::string_view> CodeCheckCodes();
std::span<const std::string_view> FatigueCheckCodes();

}  // namespace kalbro::frame
