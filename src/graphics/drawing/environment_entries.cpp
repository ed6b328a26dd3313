/*
 * Builds the table of function pointers through which the environment's displays call this module.
 * Each entry takes the address of the routine of the same name, so a changed signature must still
 * match the pointer type in DrawingServices.
 */
#include "graphics/drawing/environment_entries.h"

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/graphs.h"

namespace kalbro::graphics::drawing {

environment::DrawingServices EnvironmentDrawingServices() {
    environment::DrawingServices d;
    d.DWNDIS = &DWNDIS;
    d.DWIDIS = &DWIDIS;
    d.DWKCUR = &DWKCUR;
    d.DWKDAT = &DWKDAT;
    d.DWRSET = &DWRSET;
    d.DWBDRW = &DWBDRW;
    d.DWBDIS = &DWBDIS;
    d.DWEDIS = &DWEDIS;
    d.DWEDRW = &DWEDRW;
    d.DWOGAD = &DWOGAD;
    d.DWOASP = &DWOASP;
    d.DWOATI = &DWOATI;
    d.DWOTIT = &DWOTIT;
    d.DWOPTX = &DWOPTX;
    d.DWOTYP = &DWOTYP;
    d.DWSDAT = &DWSDAT;
    d.DWSCRV = &DWSCRV;
    d.DWOCUR = &DWOCUR;
    d.DWSXYC = &DWSXYC;
    d.DWDGRA = &DWDGRA;
    return d;
}

}  // namespace kalbro::graphics::drawing
