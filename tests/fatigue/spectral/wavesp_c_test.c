/* The exported spectrum routine seen from C: the symbols WAVESP and wavesp_
 * resolved by dlsym, three spectra checked against Hs^2/16, and the refusal
 * of bad arguments. */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>

#include "fatigue/spectral/spectra/wavesp.h"

/* Scalars go by address too, so one pointer type serves both symbols. dlsym returns an untyped
   pointer, so an argument list that differs from the library's would go unnoticed here. */
typedef void (*wavesp_fn)(const int32_t*, const int32_t*, const float*, float*, float*, float*, float*, float*,
                          const float*, const float*, const float*, const float*, const float*, int32_t*);

#define NW 20000
static float w[NW], s[NW];
static int failures = 0;

/* Counts a failure and carries on, so one run reports all of them; main turns the count into the
   exit code. */
static void check(int ok, const char* what) {
    if (!ok) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

/* Trapezoidal rule over the whole grid, summed in double so that 20000 small float terms do not
   lose digits. */
static double m0(void) {
    double m = 0.0;
    for (int i = 0; i + 1 < NW; ++i) m += 0.5 * (w[i + 1] - w[i]) * (s[i] + s[i + 1]);
    return m;
}

int main(void) {
    void* lib = dlopen("libkalbro_wavesp.so", RTLD_NOW);
    /* When the library cannot be opened by name, the lookup falls back to the symbols already
       loaded in the process. */
    wavesp_fn upper = (wavesp_fn)dlsym(lib ? lib : RTLD_DEFAULT, "WAVESP");
    wavesp_fn lower = (wavesp_fn)dlsym(lib ? lib : RTLD_DEFAULT, "wavesp_");
    check(upper != NULL, "WAVESP resolved");
    check(lower != NULL, "wavesp_ resolved");
    if (upper == NULL || lower == NULL) return 1;
    check(upper == WAVESP || lib != NULL, "linked symbol");
    /* Frequencies from 0.005 to 20.004, never zero. */
    for (int i = 0; i < NW; ++i) w[i] = 0.005f + 0.001f * (float)i;
    const int32_t n = NW;
    const int32_t codes[3] = {1, 2, 4};
    const double tolerance[3] = {1e-4, 2e-3, 1e-4};
    for (int k = 0; k < 3; ++k) {
        float hs = 3.0f, period = 8.0f, alpha = 0.0f, wp = 0.0f, u = 0.0f, gamma = 3.3f;
        float sa = 0.07f, sb = 0.09f, g = 9.81f;
        int32_t status = 0;
        wavesp_fn f = (k % 2) ? lower : upper;
        f(&codes[k], &n, w, s, &hs, &period, &alpha, &wp, &u, &gamma, &sa, &sb, &g, &status);
        check(status == 0, "status");
        /* With Hs = 3 the zeroth moment should be 9/16 = 0.5625, which makes the ratio 1. */
        check(fabs(16.0 * m0() / 9.0 - 1.0) < tolerance[k], "zeroth moment");
        check(wp > 0.3f && wp < 0.8f, "peak frequency");
    }
    /* Bad inputs: -2 and S untouched. */
    const int32_t c1 = 1, c2 = 2, small = 4;
    float hs, period, alpha, wp, u = 0.0f, gamma, sa = 0.07f, sb = 0.09f, g = 9.81f;
    int32_t status;
    struct {
        int32_t code;
        float hs, period, gamma;
    } bad[4] = {{1, -1.0f, 8.0f, 3.3f}, {1, 3.0f, 0.0f, 3.3f}, {2, 3.0f, 8.0f, 0.0f}, {2, 3.0f, NAN, 3.3f}};
    for (int k = 0; k < 4; ++k) {
        /* Refilled for each case, so a write in any one of them shows. */
        for (int i = 0; i < small; ++i) s[i] = -1.0f;
        hs = bad[k].hs;
        period = bad[k].period;
        gamma = bad[k].gamma;
        alpha = wp = 0.0f;
        /* Cleared so that the -2 of the previous case cannot pass for this one. */
        status = 0;
        upper(bad[k].code == 1 ? &c1 : &c2, &small, w, s, &hs, &period, &alpha, &wp, &u, &gamma, &sa, &sb, &g, &status);
        check(status == -2, "bad input refused");
        for (int i = 0; i < small; ++i) check(s[i] == -1.0f, "S untouched");
    }
    if (failures == 0) printf("wavesp C interface: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
