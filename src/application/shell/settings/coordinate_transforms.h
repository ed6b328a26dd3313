// Coordinates in the systems of the transferred model: the superelement transformation of the
// current results file with its inverse (KBCTRD), and the two-line report of a failed call to an
// exchange-buffer getter or a results-file reader (KBSTMS) that the hotspot commands and the
// element-geometry services share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::application {

/// The transformation of the current superelement (RSUPTRAN, key 1): 4 x 4, column order,
/// homogeneous; it takes top-level coordinates into the current superelement's system, the
/// inverse takes them back.  Both are the identity when the file has no transformation (status
/// 0).  A failed read returns the reader's status without a message and both stay the
/// identity; a record shorter than 18 words or holding a value that is not finite gives a
/// level-2 message and -1 (both the identity); a failed inversion gives its message and status,
/// the read matrix and the identity as its inverse.  The record is read by the geometry's one
/// reader (`fatigue::ReadSuperelementTransformation`), the inversion reported with severity 0.
std::int32_t KBCTRD(std::span<double, 16> matrix, std::span<double, 16> inverse);

/// y = A x for a square n x n matrix in column order; n < 1 leaves y unchanged.
void KBMXVC(std::int32_t n, std::span<const double> a, std::span<const double> x, std::span<double> y);

/// Reports the non-zero status of a call: the called routine ("XSGINT", "XSGREA", "XSGTXT",
/// "XSGDBL", "GRES73", "GNRC73"), the calling routine, the ident or data group, the status.
/// Warnings are issued with severity 0, errors with severity 2.
void KBSTMS(std::string_view callee, std::string_view caller, std::string_view ident, std::int32_t status);

}  // namespace kalbro::application
