/*
 * Builds both fonts anew on each call from one table of point sizes; the setters skip a null
 * widget, and the text measure uses the variable font at its default variant.
 */
#include "ui/window/window_fonts.h"

#include <QFontMetrics>
#include <QWidget>
#include <array>

namespace kalbro::ui::window {

namespace {
constexpr std::array<int, 3> kPointSizes{8, 10, 12};
// A variant outside 0 to 2 falls back to the first size, so 3 or -1 gives 8 points instead of
// reading past the table.
int Points(int variant) { return kPointSizes[static_cast<std::size_t>(variant >= 0 && variant < 3 ? variant : 0)]; }
}  // namespace

QFont WiVariableFont(int variant) {
    QFont font(QStringLiteral("DejaVu Sans"), Points(variant));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont WiFixedFont(int variant) {
    QFont font(QStringLiteral("DejaVu Sans Mono"), Points(variant));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void WiSetVarFont(QWidget* widget, int variant) {
    if (widget != nullptr) widget->setFont(WiVariableFont(variant));
}

void WiSetFixedFont(QWidget* widget, int variant) {
    if (widget != nullptr) widget->setFont(WiFixedFont(variant));
}

int WiTextWidth(std::string_view text) {
    return QFontMetrics(WiVariableFont())
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

}  // namespace kalbro::ui::window
