/* Standard wave spectra for C and Fortran programs.
 *
 * WAVESP fills s[0..n-1] with the ordinates (per rad/s) of the spectrum of
 * the shape code at the angular frequencies omega[0..n-1] (rad/s) and returns
 * the parameters the shape implies.  All arguments are passed by reference,
 * so a Fortran program calls it as CALL WAVESP(ICODE, N, W, S, HS, PER,
 * ALPHA, WP, U, GAMMA, SIGA, SIGB, G, ISTAT) with INTEGER*4 and REAL*4
 * arguments; the symbol is also exported as wavesp_.
 *
 * Codes: 1 Pierson-Moskowitz (Hs, Tz), 2 JONSWAP (Hs, Tz, gamma, sigma a/b),
 * 3 two-peak full model (Hs, wp), 4 ISSC (Hs, T1), 5 two-peak simplified
 * model (Hs, wp), 6 simplified two-peak on an equidistant grid, 11
 * Pierson-Moskowitz from the wind speed U, 12 JONSWAP from alpha and wp,
 * 22 JONSWAP (Hs, Tp; Tz returned in place of Tp), 23 Pierson-Moskowitz
 * (Hs, Tp).  g is the acceleration of gravity.
 *
 * status: -1 unknown code, -2 invalid argument (negative Hs; a period, wp,
 * alpha, U or g <= 0; gamma or a peak width <= 0; a NaN among the values the
 * code reads), -3 a work array could not be allocated; codes 3, 5 and 6 set
 * 0, the other codes leave the value the caller preset.  On a failure nothing
 * else is written.  Codes 1, 4 and 23 leave alpha as passed, code 11 the
 * period.
 *
 * The routine trusts n against the caller's arrays.  It is not reentrant: it
 * keeps the JONSWAP integrals of the last call.
 */
#ifndef KALBRO_WAVESP_H
#define KALBRO_WAVESP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void WAVESP(const int32_t* code, const int32_t* n, const float* omega, float* s, float* hs, float* period, float* alpha,
            float* omega_p, const float* wind_speed, const float* gamma, const float* sigma_a, const float* sigma_b,
            const float* g, int32_t* status);

void wavesp_(const int32_t* code, const int32_t* n, const float* omega, float* s, float* hs, float* period,
             float* alpha, float* omega_p, const float* wind_speed, const float* gamma, const float* sigma_a,
             const float* sigma_b, const float* g, int32_t* status);

#ifdef __cplusplus
}
#endif

#endif
