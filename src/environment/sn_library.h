// The built-in SN-curve library of every new model (201 curves in four sets) and its four
// installers, which write the curves into the SN-curve table SNC of the current directory.
//
// The constants are held in two forms. Intercept form (the C-curves, the CN-30.7-2010 and the
// RP-C203-2010 sets): slopes M0 and M1, logN0, and the log intercepts a0 and a1 for stresses in
// MPa. Point form (the X-curve and the groups NS, API, NORSOK, HSE, DOE, ABS and ISO19902):
// slope M0, the end S0 (N/m^2) and logN0 of the first segment, slope M1 and one point (S1', logN1')
// of the second segment. The stored ten parameters (M0, S0, logN0, logA0, M1, S1, logN1, logA1,
// M2, logA2), with stresses in N/m^2, are derived from them in single precision.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

// Option texts of the second and third segments.
inline constexpr std::string_view kAlignedWithFirst = "Aligned with first";
inline constexpr std::string_view kHorizontalTail = "Horisontal tail";
inline constexpr std::string_view kArbitraryTail = "Arbitrary tail";
inline constexpr std::string_view kAlignedWithSecond = "Aligned with second";

// The single-precision relations of an SN curve, shared by the library and the user's curves.
// The log intercept of a segment through stress s at logn cycles with slope m.
inline float SnLogIntercept(float m, float s, float logn) { return logn + m * std::log10(s); }
// The stress at logn cycles on the segment with log intercept loga and slope m.
inline float SnStressAt(float loga, float logn, float m) { return std::pow(10.0f, (loga - logn) / m); }
// The derived parameters of the tail from the ten parameters (M0, S0, logN0, logA0, M1, S1,
// logN1, logA1, M2, logA2): logA1 = logA0 + (M1 - M0) log10 S0 (M1 > 0, S0 > 0), then
// the knee S1 = 10^(log10 S0 - (logN1 - logN0) / M1) (logN1 > 0, S0 > 0, M1 > 0), then
// logA2 = logA1 + (M2 - M1) log10 S1 (M2 > 0, S1 > 0); each is 0 otherwise.
void SnDeriveTail(std::array<float, 10>& par);
// True for a library curve's type: its first seven characters are "LIBRARY".
inline bool IsLibrarySnType(std::string_view type) { return type.substr(0, 7) == "LIBRARY"; }

struct InterceptCurve {
    std::string_view name;
    std::string_view text;
    std::string_view type;
    float m0, logn0, a0, m1, a1;
    char option;  // 'A', 'F' or 'H'
    float tref, tlim, k;
};

struct PointCurve {
    std::string_view name;
    std::string_view text;
    std::string_view type;
    float m0, s0, logn0, m1, s1, logn1;
    char option;  // printed check column: 'A', 'F' or 'H'
    float tref, tlim, k, slk;
};

struct LibraryTypeCount {
    std::string_view type;
    std::int32_t count;
};

// The sets in the order of installation, each in its own order.
std::span<const InterceptCurve> CCurves();       // 6, installed by EFSNCC
std::span<const PointCurve> LedgerCurves();      // 139, EFSNCL
std::span<const InterceptCurve> Cn2010Curves();  // 3, EFSNCN
std::span<const InterceptCurve> Rp2010Curves();  // 53, EFSNCR
// The library's types with their numbers of curves.
std::span<const LibraryTypeCount> LibraryTypeCounts();

// One SNC record as composed in memory.
struct LibraryCurve {
    std::string_view name;
    std::string_view text;
    std::string_view type;
    std::string_view option;  // of the second segment; the third is always "Aligned with second"
    std::array<float, 10> par{};
    std::array<float, 3> thi{};
    float slk = 0.0f;
};

// How the option of an intercept-form curve is chosen: by its compiled flag (C-curves,
// CN-30.7-2010) or by its second slope (RP-C203-2010).
enum class InterceptSet { kFlagged, kBySlope };

LibraryCurve ComposeIntercept(const InterceptCurve& curve, InterceptSet set);
LibraryCurve ComposePoint(const PointCurve& curve);

// Installers, to be called in this order with one status word. Status 0 when every curve of
// the set was written, -1 when the installer stopped at a curve after its warning (a name that
// exists already, a record that cannot be created, or an SNC table without its fields); the
// curves written before stay.
void EFSNCC(std::int32_t& status);
void EFSNCL(std::int32_t& status);
void EFSNCN(std::int32_t& status);
void EFSNCR(std::int32_t& status);

}  // namespace kalbro::environment
