/*
 * Draws the driver's output with Qt, on the printer named in the profile or, failing that, into A4
 * PDF files. Opening chooses the device and works out a page description, which the mapping
 * functions use to turn picture dots, y upwards, into page dots, y downwards. One static device
 * holds printer, painter, palette and font for the functions handed out by QtPrinterLayer. Drawing
 * functions get the painter from Page, which starts a document on demand, and the document lasts
 * until a new one, a close or an init ends it.
 */
#include "graphics/window/printer_layer.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "graphics/window/window_layer.h"
#include "support/text_handling.h"
#include "ui/session/environment_state.h"
#include "ui/messages/messages.h"
#include "ui/window/print_window.h"

namespace kalbro::graphics::window {

// Works out page geometry and colour count from the paper's dots and millimetres alone, without
// touching the device. Millimetre sizes are held at 1 or more because they are divisors.
PrinterPage PrinterPageOf(std::int32_t h, std::int32_t v, std::int32_t hmm, std::int32_t vmm,
                          std::int32_t coloursWanted, std::int32_t orientationWanted, std::int32_t bits, bool raster) {
    PrinterPage p;
    // The pen unit is 0.15 mm in whole dots, at least 1: 2480 dots on 210 mm give 11.8 dots per
    // mm, times 0.15 is 1.77, cut to 1.
    p.penUnit = std::max(
        1, static_cast<std::int32_t>(static_cast<float>(h) / static_cast<float>(std::max(hmm, 1)) / 10.0f * 1.5f));
    // Wish 1 wants the x axis along the shorter side and wish 2 along the longer. The picture is
    // turned only when the paper lies the other way.
    if (orientationWanted == 1 && hmm > vmm)
        p.mode = 1;
    else if (orientationWanted == 2 && hmm < vmm)
        p.mode = -1;
    // The extent e1 lies along the picture's x axis: the vertical extent when the picture is turned. The
    // extents are exchanged once, here.
    p.e1 = p.mode == 0 ? h : v;
    p.e2 = p.mode == 0 ? v : h;
    p.e1mm = std::max(p.mode == 0 ? hmm : vmm, 1);
    p.e2mm = std::max(p.mode == 0 ? vmm : hmm, 1);
    // Whole dots per millimetre, used as a margin of about 1 mm on each side: 2480 / 210 is 11.
    p.m1 = p.e1 / p.e1mm;
    p.m2 = p.e2 / p.e2mm;
    bits = std::clamp(bits, 1, 8);
    p.colours = 1 << bits;
    // A wish of n is the highest index, so 15 gives 16 colours. Zero takes what the device offers,
    // at least 256 on a raster device, and a negative wish ends as two colours whatever came
    // before.
    if (coloursWanted > 0)
        p.colours = coloursWanted + 1;
    else if (coloursWanted == 0 && raster)
        p.colours = std::max(p.colours, 256);
    p.colours = std::clamp(p.colours, 2, 256);
    if (coloursWanted < 0) p.colours = 2;
    return p;
}

// The order is the one PRTOPN reads: both extents without margins, the width in mm and the highest
// colour index. With 2480 dots on 210 mm the first is 2480 - 2 * 11 = 2458.
std::array<std::int32_t, 5> PrinterDescriptionOf(const PrinterPage& p) {
    return {p.e1 - 2 * p.m1, p.e2 - 2 * p.m2, p.e1mm - 2, p.colours - 1, p.colours - 1};
}

// Qt counts y downwards, so y is taken from the far edge: with e2 3508 and margins of 11, picture
// point (0, 0) lands at (11, 3497). In the turned modes the picture's y runs across the page and
// its x along it.
DevicePoint MapLinePoint(const PrinterPage& p, std::int32_t x, std::int32_t y) {
    if (p.mode == 1) return {p.e2 - y - p.m1, p.e1 - x - p.m2};
    if (p.mode == -1) return {y + p.m1, x + p.m2};
    return {x + p.m1, p.e2 - y - p.m2};
}

DevicePoint MapTextPoint(const PrinterPage& p, std::int32_t x, std::int32_t y) {
    if (p.mode == 1) return {p.e2 - y - p.m2, p.e1 - x - p.m1};
    if (p.mode == -1) return {y + p.m2, x + p.m1};
    return {x + p.m1, p.e2 - y - p.m2};
}

DevicePoint MapPixel(const PrinterPage& p, std::int32_t x, std::int32_t y, std::int32_t i) {
    // Pixel i of a row runs along the picture's x axis: down the page in mode -1, up it in mode 1.
    const DevicePoint at = MapTextPoint(p, x, y);
    if (p.mode == 1) return {at.x, at.y - i};
    if (p.mode == -1) return {at.x, at.y + i};
    return {at.x + i, at.y};
}

namespace {

// The painter is declared after the printer and so destroyed before it, which matters because it
// paints on that printer. The file name is set only while a PDF document is in progress.
struct PrinterDevice {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    bool pdf = false;
    std::string file;  // the PDF of the document in progress
    bool drawn = false;
    bool failed = false;
    bool refused = false;  // the document in progress could not be started (said once)
    PrinterPage page;
    std::array<QRgb, 256> colours{};
    QFont font;
    std::int32_t fontIndex = -1, fontHeight = -1, fontAngle = -1;
};

PrinterDevice& D() {
    static PrinterDevice device;
    return device;
}

void Warn(const std::string& text) {
    ui::KxMsgAppend(text + "\n");
    ui::KxMsgShow(ui::kMsgWarning, ui::MsgBox::None());
}

// Ends the document in progress; a document that could not be written is reported and its file
// removed.
void EndDocument() {
    PrinterDevice& d = D();
    if (!d.painter.isActive()) return;
    // The end of painting finishes the output, so the printer's error state is looked at only
    // afterwards.
    const bool ended = d.painter.end();
    if (!ended || d.failed || (d.printer && d.printer->printerState() == QPrinter::Error)) {
        if (d.pdf && !d.file.empty()) {
            Warn("WARNING: The picture could not be written to " + d.file);
            std::remove(d.file.c_str());
        } else {
            Warn("WARNING: The picture could not be printed on " + d.printer->printerName().toStdString());
        }
    }
    // Cleared so that the next PDF document takes a name of its own.
    d.file.clear();
    d.failed = false;
}

void NextDocument() {
    EndDocument();
    // A refused document does not block the next one, which may try to start again.
    D().refused = false;
    D().drawn = false;
}

// The page to draw on: the document starts at the first drawing, so one with nothing drawn
// leaves no file.
QPainter* Page() {
    PrinterDevice& d = D();
    if (!d.printer || d.refused) return nullptr;
    if (!d.painter.isActive()) {
        // Set before the attempt, so each early return below leaves it set. Later drawing in the
        // same document then gets nullptr at once, without another warning, until NextDocument or
        // a new open clears it.
        d.refused = true;
        if (d.pdf) {
            auto next = ui::window::NextFreePrintFile();
            if (!next) {
                std::string program(support::TrimBlank(ui::Environment().programName));
                if (program.empty()) program = "kalbro";
                Warn("WARNING: The picture could not be written: no file " + program +
                     "_print_NNN.pdf can be made in the working folder");
                return nullptr;
            }
            // Each document takes the next free name, so an earlier PDF is not overwritten.
            d.file = *next;
            d.printer->setOutputFileName(QString::fromStdString(d.file));
        }
        if (!d.painter.begin(d.printer.get())) {
            if (d.pdf) {
                Warn("WARNING: The picture could not be written to " + d.file);
                std::remove(d.file.c_str());
                d.file.clear();
            } else {
                Warn("WARNING: The picture could not be printed on " + d.printer->printerName().toStdString());
            }
            return nullptr;
        }
        d.painter.setRenderHint(QPainter::Antialiasing, false);
        d.painter.setRenderHint(QPainter::TextAntialiasing, false);
        d.refused = false;
    }
    d.drawn = true;
    return &d.painter;
}

// The indexes -1, -2 and -3 are fixed black, white and light grey, independent of the palette.
// Other values are held to 0 to 255, so 300 reads entry 255 and -4 entry 0.
QColor Colour(std::int32_t index) {
    if (index == -1) return QColor(0, 0, 0);
    if (index == -2) return QColor(255, 255, 255);
    if (index == -3) return QColor(192, 192, 192);
    return QColor(D().colours[static_cast<std::size_t>(std::clamp(index, 0, 255))]);
}

void PrnInit(std::int64_t, std::int32_t) {
    // The painter must be ended while its printer still exists.
    EndDocument();
    D().printer.reset();
}

// Prefers the profile's printer and falls back to a PDF at 300 dots per inch. PRTOPN calls PrnInit
// first, so no painter is active when the old printer is dropped here.
void PrnOpen(std::int32_t coloursWanted, std::int32_t orientationWanted, std::span<std::int32_t, 5> out,
             std::int32_t& status) {
    PrinterDevice& d = D();
    // Stays -1 on the early return, which PRTOPN turns into its error status.
    status = -1;
    d.printer.reset();
    d.pdf = false;
    if (QCoreApplication::instance() == nullptr) return;
    if (auto name = ui::window::WiProfilePrinter();
        name && !QPrinterInfo::printerInfo(QString::fromStdString(*name)).isNull()) {
        d.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d.printer->setPrinterName(QString::fromStdString(*name));
        // A printer that is known but not usable is dropped, so the PDF branch below takes over.
        if (!d.printer->isValid()) d.printer.reset();
    }
    if (!d.printer) {
        d.printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        d.printer->setOutputFormat(QPrinter::PdfFormat);
        d.printer->setResolution(300);
        d.printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        d.pdf = true;
    }
    // Coordinates then start at the paper's edge, and the only margins are those that the mapping
    // functions add.
    d.printer->setFullPage(true);
    d.printer->setDocName(QString::fromLatin1(kPrinterDocumentName));
    const int dpi = d.printer->resolution();
    const QRect dots = d.printer->pageLayout().fullRectPixels(dpi);
    const QRectF mm = d.printer->pageLayout().fullRect(QPageLayout::Millimeter);
    d.page = PrinterPageOf(dots.width(), dots.height(), static_cast<std::int32_t>(mm.width()),
                           static_cast<std::int32_t>(mm.height()), coloursWanted, orientationWanted, 8, true);
    const std::array<std::int32_t, 5> description = PrinterDescriptionOf(d.page);
    std::copy(description.begin(), description.end(), out.begin());
    // Entries that are never loaded print black; only 0, the background, is white.
    d.colours.fill(qRgb(0, 0, 0));
    d.colours[0] = qRgb(255, 255, 255);
    d.colours[1] = qRgb(0, 0, 0);
    d.drawn = false;
    d.refused = false;
    d.fontIndex = -1;
    status = 0;
}

void PrnNewDocument(std::int32_t) { NextDocument(); }

void PrnClose() {
    // Ends the document before the printer it paints on is released.
    NextDocument();
    D().printer.reset();
    D().fontIndex = -1;
}

Qt::PenStyle StyleOf(std::int32_t lineType) {
    switch (lineType) {
        case 3:
            return Qt::DotLine;
        case 4:
            return Qt::DashLine;
        case 5:
            return Qt::DashDotLine;
        // Type 2 also arrives here, but its style hardly matters, as PrnPolyline plots only a
        // point for it.
        default:
            return Qt::SolidLine;
    }
}

// Type 0 draws nothing and returns before Page, so it does not start a document.
void PrnPolyline(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                 std::int32_t lineType, std::int32_t width) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0 || lineType == 0) return;
    QPainter* p = Page();
    if (p == nullptr) return;
    const PrinterPage& g = D().page;
    // Widths 0 and 1 both give one pen unit; width 4 with a unit of 2 gives 8 dots.
    QPen pen(Colour(colour), g.penUnit * std::max(width, 1), StyleOf(lineType), Qt::RoundCap, Qt::RoundJoin);
    p->setPen(pen);
    std::vector<QPoint> points;
    for (std::size_t i = 0; i < n; ++i) {
        const DevicePoint d = MapLinePoint(g, x[i], y[i]);
        points.emplace_back(d.x, d.y);
    }
    // Type 2 marks only the end point of the run. A run of one point, as Marker can send, becomes
    // a dot.
    if (lineType == 2 || points.size() == 1)
        p->drawPoint(points.back());
    else
        p->drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PrnFillArea(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                 std::int32_t style) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    QPainter* p = Page();
    if (p == nullptr) return;
    const PrinterPage& g = D().page;
    std::vector<QPoint> points;
    for (std::size_t i = 0; i < n; ++i) {
        const DevicePoint d = MapLinePoint(g, x[i], y[i]);
        points.emplace_back(d.x, d.y);
    }
    p->setBrush(Colour(colour));
    // Style 1 is outlined in its own colour; the other styles get an outline in palette entry 0.
    p->setPen(QPen(style == 1 ? Colour(colour) : Colour(0), 1));
    p->drawPolygon(points.data(), static_cast<int>(points.size()));
    // The painter lives on between calls, so the brush would otherwise remain set for later
    // drawing.
    p->setBrush(Qt::NoBrush);
}

QFont FontOf(std::int32_t index, std::int32_t pixels) {
    const FontFace f = FontFaceOf(index);
    QFont font(QString::fromLatin1(f.family));
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

// Measures the text and, in mode 1, also draws it. Measuring does not go through Page, so a text
// extent inquiry starts no document.
void PrnText(std::span<const std::int32_t> characters, const PrinterTextParameters& t, std::int32_t angle,
             std::int32_t mode, std::int32_t& width) {
    PrinterDevice& d = D();
    width = 0;
    // The font is kept between calls and rebuilt only when index, height or angle changes. The
    // pixel size is twice the height asked for, so 20 dots give 40.
    if (t.font != d.fontIndex || 2 * t.height != d.fontHeight || angle != d.fontAngle) {
        d.font = FontOf(t.font, 2 * t.height);
        d.fontIndex = t.font;
        d.fontHeight = 2 * t.height;
        d.fontAngle = angle;
    }
    QString text;
    for (const std::int32_t c : characters) text += QChar(static_cast<char16_t>(c & 255));
    if (!d.printer) return;
    // The metrics are taken for the printer, so the width comes out in its dots and not in those
    // of a screen.
    const QFontMetrics metrics(d.font, d.printer.get());
    width = metrics.horizontalAdvance(text);
    if (mode != 1) return;
    QPainter* p = Page();
    if (p == nullptr) return;
    const DevicePoint at = MapTextPoint(d.page, t.x, t.y);
    // The angle comes in tenths of a degree, and a turned page adds or takes away 90: angle 300 in
    // mode 1 gives 120. Qt turns clockwise for positive values, hence the minus sign below.
    const double degrees = angle / 10.0 + 90.0 * d.page.mode;
    p->save();
    p->setFont(d.font);
    p->setPen(Colour(t.colour));
    p->translate(at.x, at.y);
    p->rotate(-degrees);
    // Moves the text back by its aligned share: width 300 with alignment 500 starts 150 dots
    // before the anchor.
    p->drawText(-width * t.alignment / 1000, 0, text);
    p->restore();
}

void PrnPixelRow(std::int32_t x, std::int32_t y, std::span<const std::int32_t> pixels) {
    QPainter* p = Page();
    if (p == nullptr || pixels.empty()) return;
    const PrinterPage& g = D().page;
    // Takes at most 200 pixels a call, the same as the driver's block size. Each one fills a
    // single dot.
    for (std::size_t i = 0; i < pixels.size() && i < 200; ++i) {
        const DevicePoint d = MapPixel(g, x, y, static_cast<std::int32_t>(i));
        p->fillRect(d.x, d.y, 1, 1, Colour(pixels[i] & 255));
    }
}

// An entry outside 0 to 255 or without all three components is skipped and the rest are still
// loaded. The change affects only what is drawn afterwards.
void PrnSetPalette(std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) {
    PrinterDevice& d = D();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(3 * i);
        const std::int32_t at = first + i;
        if (at < 0 || at > 255 || k + 2 >= rgb.size()) continue;
        d.colours[static_cast<std::size_t>(at)] = qRgb(rgb[k] & 255, rgb[k + 1] & 255, rgb[k + 2] & 255);
    }
}

void PrnDefaultFont() {
    PrinterDevice& d = D();
    d.font = FontOf(0, 15);
    d.fontIndex = 0;
    d.fontHeight = 15;
    d.fontAngle = 0;
}

}  // namespace

// The functions above are local to this file, so this table is the way to reach them. The driver
// tests an entry for null before it calls it.
PrinterLayer QtPrinterLayer() {
    PrinterLayer l;
    l.PrnInit = &PrnInit;
    l.PrnOpen = &PrnOpen;
    l.PrnNewDocument = &PrnNewDocument;
    l.PrnClose = &PrnClose;
    l.PrnPolyline = &PrnPolyline;
    l.PrnFillArea = &PrnFillArea;
    l.PrnText = &PrnText;
    l.PrnPixelRow = &PrnPixelRow;
    l.PrnSetPalette = &PrnSetPalette;
    l.PrnDefaultFont = &PrnDefaultFont;
    return l;
}

}  // namespace kalbro::graphics::window
