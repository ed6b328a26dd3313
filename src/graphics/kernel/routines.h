// The user-callable routines of the graphics kernel: devices, picture buffers, pictures and pick
// names, primitives, attributes, transformations and coordinate conversions, and inquiries. Each
// passes the entry check with its routine number; an argument outside its range ends the program
// with error 011. Texts are blank-padded; the declared length is the text's size.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::graphics::kernel {

// Devices.
void NITDEV(std::int32_t device);
void RLSDEV(std::int32_t device);
void SELDEV(std::int32_t device);
void CLRDEV(std::int32_t device, std::int32_t mode);
void INQDRV(std::int32_t type, std::int32_t& status);
void SELDWI(std::int32_t window);
void NITOPT(std::span<const std::int32_t> words, std::int32_t count);
void UPDAT(std::int32_t mode);
void DEVOPT(std::span<const std::int32_t> first, std::int32_t p, std::span<const std::int32_t> second, std::int32_t q,
            std::span<const std::string_view> texts, std::int32_t r);
// Plot-file open: kinds 3 and 8 keep the name as device text 1 (99); other kinds open the file.
std::int32_t NITTTY(std::int32_t kind, std::string_view name);
void DATDEV(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m);

// Picture buffers, pictures, pick names.
void NITBUF(std::span<std::int32_t> buffer, std::int32_t size);
void RLSBUF(std::span<std::int32_t> buffer);
void BGNPIC(std::int32_t id);
void ENDPIC();
void LPSPIC(std::int32_t id, std::int32_t detectable);
void RETAIN(std::int32_t mode);
void BGNNAM(std::int32_t name);
void ENDNAM();

// Primitives.
void LINE3(float x, float y, float z, std::int32_t code);
void LINE(float x, float y, std::int32_t code);
void LINER(float dx, float dy, std::int32_t code);
void POLY3(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
           std::int32_t mode);
void POLY(std::int32_t n, std::span<const float> x, std::span<const float> y, std::int32_t mode);
void CHARC(std::string_view text);
void MARKER(std::int32_t type);

// Attributes.
void SOFCHA(std::int32_t on);
void CESCAP(std::int32_t code);
void LINWID(float width);
void CSIZES(float width, float height);
void CROTA(float radians);
void CROTAD(float degrees);
void CJUST(float horizontal, float vertical);
void CFONT(std::int32_t font);
void MSIZE(float size);
void COTIND(std::int32_t index);
void COTRGB(std::int32_t first, std::span<const float> red, std::span<const float> green, std::span<const float> blue,
            std::int32_t count);
void COTHLS(std::int32_t first, std::span<const float> hue, std::span<const float> lightness,
            std::span<const float> saturation, std::int32_t count);
void CLICTL(std::int32_t on);

// Windows, transformations, conversions.
void WINDW(float xmin, float xmax, float ymin, float ymax);
void WINDW3(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
void MODTRN(std::int32_t mode);
void TRAN(std::span<const float, 16> matrix);
void COMP(std::span<const float, 16> matrix);
void IDEN();
void XLAT3(float dx, float dy, float dz);
void SCAL(float factor, std::int32_t axis);
void ROTAD(float degrees, std::int32_t axis);
void SAVTRN(std::span<float, 16> matrix);
void BGNTRN();
void ENDTRN();
void PERS(float a, float b, float c);
void AXON(float a, float b, float c);
void VPORT(float xlow, float xhigh, float ylow, float yhigh);
void NDCWIN(float x, float y, float z, float& wx, float& wy, float& wz);
void WINNDC(float x, float y, float z, float& nx, float& ny, float& nz);
void WINUSR(std::int32_t mode, float x, float y, float z, float& ux, float& uy, float& uz);
void USRWIN(float x, float y, float z, float& wx, float& wy, float& wz);

// Input.
void REQLOC(std::int32_t tool, float& x, float& y);
void SMPHIT(std::int32_t tool, std::int32_t n, std::span<std::int32_t> identifiers, std::int32_t& count);
// True when the last REQLOC was answered by its tool; false when the user cancelled it (REQLOC
// then gives the position before again).
bool LocatorAnswered();

// Inquiries.
void DATWIN(std::span<float, 6> limits);
void DATATR(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m);
void DATCIR(std::int32_t& count, float& tolerance);
void DATCHR(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m);
void DATCXC(std::string_view text, float& width, std::int32_t& lines);
void DATMAR(float& size);
void DATUSR(float& x, float& y, float& z);

// Services of the drivers: the identification texts, the device options and texts, the parent
// window of the screen device.
void GPRDID(std::int32_t kind, std::span<char> text, std::int32_t& length);
void GDEVTX(std::span<std::int32_t> first, std::span<std::int32_t> second, std::span<std::int32_t> lengths,
            std::span<char> texts, std::int32_t count, std::int32_t textLength);
void SetParentWindow(std::int64_t handle);
// The default software font for the file drivers: the stroke byte at a 1-based position, and the
// position of the stroke program of a character code in a national set (1 to 11, others 2).
std::int32_t FNTBYT(std::int32_t position);
std::int32_t FNTCHR(std::int32_t code, std::int32_t set);
std::int64_t ParentWindow();

}  // namespace kalbro::graphics::kernel
