// The diagram routines that the drawing module calls: pages, axes and scales, axis drawing, curves,
// markers, bars and legends. Data values at or above the undefined marker are missing: curves
// break there, markers and bars are skipped. Texts are blank-padded; reals are single precision.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::diagrams {

// Routine numbers of the diagram level.
enum RoutineNumber : std::int32_t {
    kDEFPAG = 600,
    kDEFAX = 601,
    kSELAX = 603,
    kAXANOT = 605,
    kAXIS = 610,
    kAXLAB = 611,
    kAXGLAB = 613,
    kAXTIT = 614,
    kAXGRD = 617,
    kAXGGRD = 618,
    kPLOTAB = 621,
    kPLOMAR = 624,
    kPLOBAR = 626,
    kHACBAR = 627,
    kTABLEG = 631,
    kBARLEG = 632,
    kFILLEG = 635,
    kMIMATB = 640,
    kNICLAB = 642,
    kNIGLAB = 643,
    kNICFMT = 644,
    kNIGFMT = 645,
    kUNDEF = 646,
    kPLOPAG = 650,
    kPAGPLO = 651,
    kDEFAXA = 670,
    kDEFAXX = 671,
    kAXALAB = 672,
    kAXXLAB = 673,
    kPLOREC = 676,
    kFILBAR = 682,
    kHACREP = 689,
    kMMLENG = 699,
    kBLACIR = 658,
    kBLAARC = 659,
    kDEFPIE = 660,
    kPIEDEF = 665,
    kPIESET = 666,
    kHACSEG = 667,
    kFILSEG = 668,
    kPLARRW = 694
};

// Pages, axes and scales.
void DEFPAG(float low, float high, std::int32_t direction);
void DEFAX(float start, float end, float step, std::int32_t axis);
void DEFAXA(std::span<const float> values, std::int32_t n, std::int32_t axis);
void DEFAXX(std::span<const float> values, std::int32_t n, std::int32_t axis);
void SELAX(std::int32_t axis);
void PLOPAG(float x, float y, float& xp, float& yp);
void PAGPLO(float xp, float yp, float& x, float& y);
void MMLENG(std::string_view unit, float& dx, float& dy);
void UNDEF(float& marker);
void MIMATB(std::span<const float> values, std::int32_t n, std::int32_t increment, float& vmin, float& vmax);
void NICLAB(float vmin, float vmax, std::int32_t intervals, float& start, float& end, float& step);
void NIGLAB(float emin, float emax, float& start, float& end);
void NICFMT(float a, float b, float step, std::int32_t& kind, std::int32_t& width, std::int32_t& decimals);
void NIGFMT(float e1, float e2, std::int32_t& kind, std::int32_t& width, std::int32_t& decimals);

// Axis drawing.
void AXIS(std::int32_t position, std::int32_t axis);
void AXANOT(std::string_view option, std::int32_t axis);
void AXLAB(std::int32_t kind, std::int32_t width, std::int32_t decimals);
void AXALAB();
void AXGLAB(std::int32_t kind, std::int32_t width, std::int32_t decimals);
void AXXLAB();
void AXGRD(std::int32_t count, std::int32_t lineCode);
void AXGGRD(std::int32_t count, std::int32_t lineCode);
void AXTIT(std::string_view title);

// Curves, markers, bars and legends.
void PLOTAB(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t lineCode);
void PLOMAR(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t marker);
void PLOREC(float x1, float x2, float y1, float y2, std::int32_t lineCode);
void PLOBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, std::int32_t axis);
void HACBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, float angle, std::int32_t axis);
void FILBAR(std::span<const float> positions, std::span<const float> low, std::span<const float> high, std::int32_t n,
            float width, std::int32_t fillCode, std::int32_t axis);
void HACREP(std::int32_t k1, float q1, std::int32_t k2, float q2);
void TABLEG(std::int32_t lineCode, std::int32_t marker, std::string_view text);
void BARLEG(float size, float angle, std::string_view text);
void FILLEG(float size, std::int32_t fillCode, std::string_view text);

// Pie charts: up to 30 values, drawn segment by segment with label boxes.
void DEFPIE(float x, float y, float radius);
void PIEDEF(std::span<const float> values, std::int32_t n);
void PIESET(std::string_view option, std::span<const std::int32_t> integers, std::span<const float> reals);
void HACSEG(std::int32_t segment, std::string_view text, float angle);
void FILSEG(std::int32_t segment, std::string_view text, std::int32_t fillCode);

// Blanked areas (stored and counted; lines are not cut at them).
void BLACIR(float x, float y, float r);
void BLAARC(float x, float y, float r, float a1, float a2, bool sector);

// An arrow from (x1, y1) to the tip (x2, y2): head length in character heights, head width as a
// fraction of the head length, the head hatched when filled.
void PLARRW(float x1, float y1, float x2, float y2, float headLength, float headWidth, bool filled);

}  // namespace kalbro::graphics::diagrams
