#include "test_sheet.h"

#include <cmath>
#include <vector>

namespace kalbro::graphics::drivers::testing {

namespace {

void Polyline(Driver& d, float x0, float y0, float w, float h, int points) {
    d.MoveTo(x0, y0);
    for (int i = 1; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        d.LineTo(x0 + w * t, y0 + h * (0.5f + 0.5f * std::sin(12.0f * t)));
    }
}

void Fill(Driver& d, int code, float x, float y, float w, float h) {
    d.Request(8, 11, code);
    d.MoveTo(x, y);
    d.LineTo(x + w, y);
    d.LineTo(x + w, y + h);
    d.LineTo(x + 0.3f * w, y + 0.8f * h);
    d.LineTo(x, y);
    d.Request(8, 11, 0);
}

// A fill of index D: the parameter 128 + D mod 128 with the extension that makes up the rest.
void FillIndex(Driver& d, int D, float x, float y, float w, float h) {
    const int n = 128 + D % 128;
    d.RawRequest(12 + 16 + 1024 * ((D - n) / 128));
    Fill(d, n, x, y, w, h);
    d.RawRequest(12 + 16);
}

void Text(Driver& d, const char* text, float x, float y, float size, float justification) {
    const float n = static_cast<float>(std::string_view(text).size());
    d.Request(4, 4, 0, {justification});
    d.MoveTo(x, y);
    d.Point5(x + n * size, y);
    d.Point9(x, y + 1.4f * size);
    d.Text(text);
}

}  // namespace

void DrawTestSheet(Driver& d) {
    d.Begin(1);
    d.Request(4, 7, 0, {0.7f, 1.0f});
    // Polylines of 3, 250 and 600 points.
    d.Request(11, 0, 0, {4});
    Polyline(d, 0.05f, 0.85f, 0.3f, 0.1f, 3);
    d.Request(11, 0, 0, {2});
    Polyline(d, 0.05f, 0.72f, 0.4f, 0.1f, 250);
    d.Request(11, 0, 0, {9});
    Polyline(d, 0.5f, 0.72f, 0.4f, 0.2f, 600);
    // Line types 1 to 9 with widths and dash scales (the last with a short dash: scale 0.1).
    d.Request(11, 0, 0, {1});
    for (int t = 1; t <= 9; ++t) {
        d.Request(8, 1, t);
        d.Request(8, 2, t < 5 ? 64 : 160 + 10 * t);
        d.Request(12, 3, t == 9 ? 1 : 5 + t);
        const float y = 0.66f - 0.025f * static_cast<float>(t);
        d.MoveTo(0.05f, y);
        d.LineTo(0.45f, y);
    }
    d.Request(8, 1, 3);
    d.Request(8, 2, 255);
    d.Request(12, 3, 1);
    d.MoveTo(0.05f, 0.4f);
    d.LineTo(0.45f, 0.4f);
    d.Request(8, 1, 1);
    d.Request(12, 3, 10);
    d.Request(8, 2, 128);
    // Markers 0 to 8 and 12.
    d.Request(4, 6, 0, {0.012f});
    const int markers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12};
    for (int i = 0; i < 10; ++i) {
        d.Request(11, 0, 0, {1 + i % 6});
        d.MoveTo(0.55f + 0.04f * static_cast<float>(i), 0.6f);
        d.Request(8, 0, markers[i]);
    }
    // Arcs in both directions and a full circle.
    d.Request(11, 0, 0, {3});
    d.MoveTo(0.6f, 0.45f);
    d.Point5(0.5f, 0.55f);
    d.Point9(0.5f, 0.45f);
    d.Request(8, 8, 0);
    d.MoveTo(0.75f, 0.45f);
    d.Point5(0.65f, 0.55f);
    d.Point9(0.65f, 0.45f);
    d.Request(8, 8, 1);
    d.MoveTo(0.9f, 0.48f);
    d.Point5(0.9f, 0.48f);
    d.Point9(0.85f, 0.48f);
    d.Request(8, 9, 0);
    // Texts in fonts 0, 1, 7 and 18 with justification 0, 0.5 and 1, and national set 4.
    d.Request(11, 0, 0, {1});
    const int fonts[] = {0, 1, 7, 18};
    for (int i = 0; i < 4; ++i) {
        d.Request(8, 13, fonts[i]);
        const float y = 0.33f - 0.04f * static_cast<float>(i);
        Text(d, "Left (a\\b)", 0.05f, y, 0.012f, 0.0f);
        Text(d, "Centre", 0.45f, y, 0.012f, 0.5f);
        Text(d, "Right", 0.8f, y, 0.012f, 1.0f);
    }
    d.Request(8, 13, 1);
    d.Request(8, 12, 4);
    Text(d, "Set 4: [\\]{|}~@", 0.05f, 0.15f, 0.012f, 0.0f);
    d.Request(8, 12, 2);
    // Solid, hatch and gradient fills.
    d.Request(11, 0, 0, {2});
    Fill(d, 1, 0.05f, 0.02f, 0.08f, 0.08f);
    const int codes[] = {128, 131, 139, 140, 1023, 1090, 1090 + 256, 1024 * 5 + 16 * 3 + 7};
    for (int i = 0; i < 8; ++i) FillIndex(d, codes[i], 0.15f + 0.1f * static_cast<float>(i), 0.02f, 0.08f, 0.08f);
    // A user pattern of 4 x 4 cells and its fill.
    d.RawRequest(kernel::RequestWord(11, 2, 0), {3, 4, 4, 2, 2, 0, 0, 2, 2, 0, 0, 0, 0, 4, 4, 0, 0, 4, 4});
    Fill(d, 3, 1.0f, 0.02f, 0.08f, 0.08f);
    // A cell array of 3 rows of 4 cells.
    d.RawRequest(kernel::RequestWord(11, 4, 0), {1220, 560, 4, 3, 20, 20});
    d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 2, 2, 3, 4, 5});
    d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 1, 6, 7, 8, 9});
    d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 0, 10, 11, 12, 13});
    d.RawRequest(kernel::RequestWord(11, 5, 0));
    d.End();
}

}  // namespace kalbro::graphics::drivers::testing
