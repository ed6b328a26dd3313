// Programming mode of line mode: the constants, the built-in functions and procedure, the power
// behind "**", the error states of the built-ins, the special functions and the generator.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kalbro::ui {

// Built-in error states.
inline constexpr int kProgBuiltinOk = 0;
inline constexpr int kProgBuiltinArguments = 1000;
inline constexpr int kProgBuiltinRange = 1001;
inline constexpr int kProgBuiltinNoResult = 1002;

// State block of the built-ins: the error state of the last call and the generator.
struct ProgBuiltinState {
    int error = kProgBuiltinOk;
    std::uint32_t s0 = 0, s1 = 0, s2 = 0;
    double rootTwoPi = 0.0;
};
ProgBuiltinState& ProgBuiltins();

// Installs the constants, the functions and the procedure (once); seeds the generator from
// the clock.
void KxProgBuiltinsInstall();
// 1 when the error state of the last call is 0; else the programming-mode error with the name
// and 0.
int KxProgCheckValue(double value, const std::string& name);
int KxProgCheckStatus(int status, const std::string& name);
// a ** b; sets the error state.
double KxProgPower(double base, double exponent);

// The special functions and the generator (they set the error state as the built-ins do).
double KxProgGamma(double x);
double KxProgIncompleteGamma(double a, double x);
double KxProgStdNormDist(double x);
double KxProgStdNormInv(double p);
// Seeds with the value (the clock when it is 0); the next value in [0, 1).
void KxProgSeed(std::uint32_t seed);
double KxProgRandom();

}  // namespace kalbro::ui
