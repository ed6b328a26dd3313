// Stand-ins of the kernel's workers still to come (polygons, texts, windows, rotations, views,
// colour definitions, input, the picture-code store). Each entry passes its entry check and then
// reports that the device facility is not there yet (error 005, severity 2); the store accepts
// every request and keeps nothing.
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

void NotYet(std::int32_t routine, std::int32_t requiredState) {
    if (!GENTRY(routine, requiredState)) return;
    GERROR(52, 0);
}

}  // namespace

void POLY3(std::int32_t, std::span<const float>, std::span<const float>, std::span<const float>, std::int32_t) {
    NotYet(132, 0);
}
void POLY(std::int32_t, std::span<const float>, std::span<const float>, std::int32_t) { NotYet(134, 0); }
void CHARC(std::string_view) { NotYet(145, 0); }
void DATCXC(std::string_view, float& width, std::int32_t& lines) {
    width = 0.0f;
    lines = 0;
    NotYet(316, -1);
}
void WINDW(float, float, float, float) { NotYet(20, -1); }
void WINDW3(float, float, float, float, float, float) { NotYet(21, -1); }
void ROTAD(float, std::int32_t) { NotYet(33, -1); }
void PERS(float, float, float) { NotYet(37, -1); }
void AXON(float, float, float) { NotYet(38, -1); }
void COTRGB(std::int32_t, std::span<const float>, std::span<const float>, std::span<const float>, std::int32_t) {
    NotYet(201, 1);
}
void COTHLS(std::int32_t, std::span<const float>, std::span<const float>, std::span<const float>, std::int32_t) {
    NotYet(202, 1);
}
void REQLOC(std::int32_t, float& x, float& y) {
    x = y = 0.0f;
    NotYet(223, 1);
}
void SMPHIT(std::int32_t, std::int32_t n, std::span<std::int32_t>, std::int32_t& count) {
    count = 0;
    if (!GENTRY(226, 1)) return;
    Entry().argument = 2;
    GCHKAR(n, 1, 10);
    GERROR(52, 0);
}

void GPCSTO(std::int32_t& functionCode) {
    RequestArea& a = Requests();
    if (functionCode == 4 && a.command % 256 == 69) a.Exchange(1) = 0;
}

}  // namespace kalbro::graphics::kernel
