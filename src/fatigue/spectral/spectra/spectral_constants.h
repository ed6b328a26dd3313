// The fixed numbers and texts of the stochastic damage and the long-term statistics: units,
// the constants of the narrow-band and wide-band damage, the floors and caps of the moments,
// the layouts of an SN curve's segments, the messages of the moment, damage and long-term fit
// routines and the VTF result kinds that the long-term parameters share with the VTF export.
// Single-precision constants are the values the routines compute with; where a routine works
// in double precision the double value stands beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kalbro::fatigue {

// ---- Units and the numbers derived from them ----

/// Seconds in one year (365 days).
inline constexpr float kSecondsPerYear = 31536000.0f;
inline constexpr double kSecondsPerYearDouble = 31536000.0;
/// Seconds in one year divided by 2 pi and truncated: the number of zero crossings in a year
/// per unit of sqrt(m2/m0) (cycles of a unit-frequency response, angular frequencies).
inline constexpr float kYearOverTwoPi = 5019110.0f;
/// The year in units of 1e8 seconds: the return-period band of the long-term statistics
/// (Tm / ((Tm / 0.31536) * one year) is 1e-8 up to rounding).
inline constexpr float kYearIn1e8Seconds = 0.31536f;

/// 1/(2 pi): double for the damage, single for the long-term statistics.
inline constexpr double kInverseTwoPi = 0.15915494309189535;
inline constexpr float kInverseTwoPiSingle = 0.15915494f;
/// ln 10: double for the damage, single for the long-term statistics.
inline constexpr double kLn10 = 2.302585092994046;
inline constexpr float kLn10Single = 2.3025851f;
/// pi in single precision (the long-term statistics).
inline constexpr float kPiSingle = 3.1415927f;
/// ln 10^4: x = 2 sqrt(2 m0 ln 10^4) is the stress range exceeded with probability 1e-4 when
/// the amplitudes follow a Rayleigh distribution (the characteristic range of the static factor).
inline constexpr float kLnTenToTheFour = 9.2103405f;

// ---- Floors, caps and markers ----

/// A moment at or below this has no response (no damage, no long-term contribution).
inline constexpr float kMomentFloor = 1e-30f;
/// A slope below this marks a missing SN-curve segment.
inline constexpr float kMissingSlope = 1e-10f;
/// m0 and m2 of a sea state are capped at this.
inline constexpr float kMomentCap = 1e18f;

// ---- Wide-band correction: lambda = a + (1 - a)(1 - eps)^b with a = 0.926 - 0.033 m and
// b = 1.587 m - 2.323 for an SN slope m (both rounded to single precision). ----

inline constexpr float kWideBandA0 = 0.926f;
inline constexpr float kWideBandA1 = 0.033f;
inline constexpr float kWideBandB1 = 1.587f;
inline constexpr float kWideBandB0 = 2.323f;

// ---- The HSDP moment table: entries and wave directions it holds ----

inline constexpr std::int32_t kHsdpEntries = 7500;
inline constexpr std::int32_t kHsdpDirections = 36;
/// Orders of a moment record: m0, m1, m2, (3 unused), m4.
inline constexpr std::int32_t kMomentSlots = 5;

/// The marker of an environment spectrum whose sea states carry their own spectrum function.
inline constexpr std::string_view kHsdpMarker = "HSDP";
/// The function type of the spectrum function of such a sea state.
inline constexpr std::string_view kHsdpFunctionType = "WAV-SHA-TORS";

// ---- SN-curve segment layouts. Segment k has N = a_k S^-m_k: segment 1 above S1, segment 2
// between S2 and S1, segment 3 below S2. Exactly one row holds for a curve; "any" in a column
// means the row does not look at it. ----

enum class SnLayout : std::int8_t { OneSegment, FirstCutOff, TwoSegments, SecondCutOff, ThreeSegments };

struct SnLayoutRow {
    SnLayout layout;
    bool second_present;        // slope m2 at least 1e-10
    std::int8_t first_switch;   // S1: 0 must be 0, 1 must not be 0, -1 any
    std::int8_t third_present;  // slope m3 at least 1e-10: 0 no, 1 yes, -1 any
    std::int8_t second_switch;  // S2: 0 must be 0, 1 must not be 0, -1 any
    std::int32_t lowest;        // lowest segment L that the damage sum starts from
    bool cut_off;               // no damage below the lowest switch stress
    std::string_view meaning;
};

inline constexpr std::array<SnLayoutRow, 5> kSnLayouts = {{
    {SnLayout::OneSegment, false, 0, -1, -1, 1, false, "one segment down to zero stress"},
    {SnLayout::FirstCutOff, false, 1, -1, -1, 2, true, "segment 1 only, no damage below S1"},
    {SnLayout::TwoSegments, true, -1, 0, 0, 2, false, "two segments down to zero"},
    {SnLayout::SecondCutOff, true, -1, 0, 1, 3, true, "segments 1 and 2, no damage below S2"},
    {SnLayout::ThreeSegments, true, -1, 1, -1, 3, false, "three segments down to zero"},
}};

// ---- Messages of the response moments ----

inline constexpr std::string_view kSpeedWarning = "Warning: Forward speed is not";
inline constexpr std::string_view kSpeedWarningEnd = "supported with gamma integration.";

inline constexpr std::string_view kNegativeMomentsStart = "WARNING!! Negative spectral moments";
inline constexpr std::array<std::string_view, 5> kNegativeMomentsPieces = {
    "encountered when using quadratic", "interpolation of wave spectrum.", "Spectral moments recalculated with",
    "linear interpolation. Check for", "large abrupt changes in spectrum."};
inline constexpr std::string_view kCurrentSpectrum = "Current wave spectrum";
inline constexpr std::string_view kCurrentSpectrumEnd = "(unit wave loads):";
inline constexpr std::string_view kListingHeader = "Frequency    Principal stress";
inline constexpr std::string_view kListingRule = "----------   ----------------";
inline constexpr std::string_view kListingFrequencyFormat = "(F9.4)";
inline constexpr std::string_view kListingAmplitudeFormat = "(1PE11.4)";
inline constexpr int kListingAmplitudeWidth = 11;
inline constexpr int kListingAmplitudeField = 12;

inline constexpr std::string_view kTransferNotANumber = "Transfer function of check point $$$ is not a number";
inline constexpr std::string_view kTransferNotANumberEnd = "at frequency number $$$ of wave direction $$$";

// ---- Messages of the short-term damage ----

inline constexpr std::string_view kNegativeSlope = "Slope of SN-curve is negative or null";
inline constexpr std::string_view kNegativeSwitchStress = "S at intersection of SN-curve segments is negative or null";
inline constexpr std::string_view kGammaArgument = "Argument in incomplete gamma function";
inline constexpr std::string_view kGammaArgumentEnd = "is negative or zero";
inline constexpr std::string_view kGammaError = "Error in gamma function IERR1=$$$";
inline constexpr std::string_view kGammaErrorEnd = "or in incomplete gamma IERR2=$$$";
inline constexpr std::string_view kSlopeOutOfRange =
    "SN-curve slope $$$ is outside the range of the damage integration";

// ---- Messages of the long-term fits (severity 5 unless said otherwise) ----

inline constexpr std::string_view kChprInputError = "ERROR IN INPUT TO S/R KBCHPR:";
inline constexpr std::string_view kChprNoPairs = "ERROR IN INPUT TO S/R KBCHPR, NO LEGAL PAIRS";
inline constexpr std::string_view kChprNoPairsEnd = "OF RESPONSE AND PROBABILITY FOUND IN INPUT";
inline constexpr std::string_view kFitInputError = "ERROR IN INPUT TO S/R FITLTD:";
inline constexpr std::string_view kFitCode = "ISWLTD = $$$";
inline constexpr std::string_view kLevelField = "RSPLEV( $$$ ) = $$$$$$G$$$$$$";
inline constexpr std::string_view kLimitField = "XLIMIT = $$$$$$G$$$$$$";
inline constexpr std::string_view kProbabilityField = "QLONG( $$$ ) = $$$$$$G$$$$$$";
/// Severity 2.
inline constexpr std::string_view kFitInsufficient = "WARNING FROM S/R FITLTD: INSUFFICIENT DATA";
inline constexpr std::string_view kFitInsufficientPoints = "POINTS TO FIT DISTRIBUTION, NRSPXX = $$$";
inline constexpr std::string_view kFitDummy = "DUMMY DISTRIBUTION PARAMETERS RETURN";
inline constexpr std::string_view kFitFailed = "ERROR IN S/R FITLTD: LEAST SQUARES FIT OF";
inline constexpr std::string_view kFitFailedEnd = "WEIBULL DISTRIBUTION HAS FAILED";
inline constexpr std::string_view kLsfitFailure = "ERROR FROM S/R LSFIT: FAILURE DUE";
inline constexpr std::string_view kLsfitFailureEnd = "TO NEAR-ZERO DIVISOR";
inline constexpr int kFitSeverity = 5;

// ---- VTF result kinds (the VTF export and the long-term parameters of element points) ----

inline constexpr std::int32_t kVtfMaxUsageFactor = 1, kVtfFatigueLife = 2, kVtfStressCycles = 3, kVtfWeibullScale = 4,
                              kVtfWeibullShape = 5, kVtfThicknessCorrection = 7, kVtfAxialKFactor = 8,
                              kVtfBendingKFactor = 9, kVtfShearKFactor = 10, kVtfMaxStress = 18, kVtfMinStress = 19,
                              kVtfStressAmplitude = 20, kVtfPeakFactor = 21, kVtfReturnPeriod = 22,
                              kVtfProbabilityLevel = 23, kVtfExceedance = 24, kVtfStaticStress = 25,
                              kVtfMaxAmplitudePoint = 26;
inline constexpr std::int32_t kVtfLastKind = 26;

struct VtfKind {
    std::int32_t kind;
    std::string_view name;
};

/// The kinds that fill values; kind 6 and kinds 11 to 17 fill nothing.
inline constexpr std::array<VtfKind, 18> kVtfKinds = {{
    {kVtfMaxUsageFactor, "Max Usage Factor"},
    {kVtfFatigueLife, "Fatigue Life"},
    {kVtfStressCycles, "Stress Cycles"},
    {kVtfWeibullScale, "WEIBULL SCALE"},
    {kVtfWeibullShape, "WEIBULL SHAPE"},
    {kVtfThicknessCorrection, "Thickness Correction"},
    {kVtfAxialKFactor, "Axial Stress K-factor"},
    {kVtfBendingKFactor, "Bending Stress K-factor"},
    {kVtfShearKFactor, "Shear Stress K-factor"},
    {kVtfMaxStress, "MAX STRESS"},
    {kVtfMinStress, "MIN STRESS"},
    {kVtfStressAmplitude, "STRESS AMPLITUDE"},
    {kVtfPeakFactor, "PEAK FACTOR"},
    {kVtfReturnPeriod, "RETURN PERIOD"},
    {kVtfProbabilityLevel, "PROBABILITY LEVEL"},
    {kVtfExceedance, "EXCEEDANCE"},
    {kVtfStaticStress, "STATIC STRESS"},
    {kVtfMaxAmplitudePoint, "MAX AMPLITUDE POINT"},
}};

/// The long-term kinds of an element point (one array each in the VTF long-term tables).
inline constexpr std::array<std::int32_t, 11> kVtfLongTermKinds = {
    kVtfWeibullScale, kVtfWeibullShape,     kVtfMaxStress,  kVtfMinStress,    kVtfStressAmplitude,  kVtfPeakFactor,
    kVtfReturnPeriod, kVtfProbabilityLevel, kVtfExceedance, kVtfStaticStress, kVtfMaxAmplitudePoint};

}  // namespace kalbro::fatigue
