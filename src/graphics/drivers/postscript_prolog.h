// The fixed texts of the PostScript document: the names of the ISO Latin-1 vector that every text
// font is re-encoded with, and the items of the header and prolog.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::drivers {

// The glyph name of codes 32 to 255 of the vector (".notdef" for 127 and 139 to 159).
std::string_view IsoLatin1Name(std::int32_t code);

// An item of the prolog: a text written always, only on a colour device, only on a grey one or
// only with the showpage flag,
// or a place where the header writes a value of the document.
enum class PrologItem : std::uint8_t {
    kText,
    kColour,
    kGrey,
    kShowpage,
    kCreator,
    kDate,
    kUser,
    kOrigin,
    kVector,
    kTwenty,
    kResolution,
    kPlanes
};
struct PrologEntry {
    PrologItem item;
    std::string_view text;
};
std::span<const PrologEntry> PrologEntries();

}  // namespace kalbro::graphics::drivers
