// The text fonts of the PostScript device: the table entry that defines font n (a base font and
// its new name, or the new name alone for the outline copies 7, 15 and 16), its width factor and
// its spacing factor.
#pragma once

#include <array>
#include <string_view>

namespace kalbro::graphics::drivers {

struct PostScriptFont {
    std::string_view entry;
    float width, spacing;
};
inline constexpr std::array<PostScriptFont, 20> kPostScriptFonts = {{
    {"/Courier /GfA ", 1.7153f, 0.87f},
    {"/Helvetica /GfB ", 1.3717f, 0.80f},
    {"/Times-Roman /GfC ", 1.5106f, 0.72f},
    {"/Times-Italic /GfD ", 1.5151f, 0.72f},
    {"/Helvetica-Bold /GfE ", 1.3717f, 0.80f},
    {"/Bookman-Light /GfF ", 1.4684f, 0.89f},
    {"/Times-Bold /GfG ", 1.4684f, 0.72f},
    {"/GfH ", 1.3717f, 0.80f},
    {"/AvantGarde-Book /GfI ", 1.3532f, 0.80f},
    {"/NewCenturySchlbk-Roman /GfJ ", 1.3850f, 0.80f},
    {"/Palatino-Roman /GfK ", 1.4409f, 0.72f},
    {"/Bookman-Demi /GfL ", 1.4684f, 0.94f},
    {"/AvantGarde-Demi /GfM ", 1.3532f, 0.80f},
    {"/NewCenturySchlbk-Bold /GfN ", 1.3850f, 0.81f},
    {"/Palatino-Bold /GfO ", 1.4641f, 0.72f},
    {"/GfP ", 1.4684f, 0.94f},
    {"/GfQ ", 1.3532f, 0.80f},
    {"/ZapfChancery-MediumItalic /GfR ", 1.7036f, 0.63f},
    {"/Symbol", 1.4859f, 0.71f},
    {"/ZapfDingbats", 1.3351f, 1.15f},
}};

// The base font of an outline copy (7, 15, 16), -1 for any other font.
constexpr int OutlineBase(int font) { return font == 7 ? 4 : (font == 15 ? 11 : (font == 16 ? 12 : -1)); }

}  // namespace kalbro::graphics::drivers
