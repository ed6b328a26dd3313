// What a user sees of a dialog: the faults of its geometry (controls that cover each other or
// stand outside it, texts cut off, lists and option menus narrower than their entries), its
// picture, and a picture compared with a kept one within a tolerance.
#pragma once

#include <QImage>
#include <string>
#include <vector>

class QWidget;

namespace kalbro::ui::window::testing {

// One line per fault of the visible controls of the window (its direct children): two that
// intersect, one not inside the window, a text wider than the room its control gives it, a
// list or an option menu narrower than its widest entry.
std::vector<std::string> GeometryFaults(QWidget* window);
// The walk of every DialogBox below the root: each is opened, its faults are written after its
// title as "title: fault" lines, and it is closed again. A dialog the environment keeps hidden
// is written as "title: not shown". The number of dialogs opened.
int DialogGeometryWalk(const std::string& faultFile);

// The window as a picture.
QImage Picture(QWidget* window);
// Empty when the picture equals the kept one within the tolerance (the share of pixels whose
// colour differs by more than 48 in a channel); else what differs. With KALBRO_WRITE_GOLDEN=1
// in the environment the kept picture is written from this one first.
std::string PictureDifference(const QImage& got, const std::string& path, double tolerance = 0.02);

}  // namespace kalbro::ui::window::testing
