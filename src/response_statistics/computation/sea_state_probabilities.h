// Sea-state probabilities of a Nordenstrom model and the speed-reduction step of the slamming
// parameters. A direction whose wave statistics is a Nordenstrom model has no stored scatter
// diagram: its sea states are the cells of an Hs class by Tz class grid whose probabilities
// follow from the model's weather rows.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::response_statistics {

inline constexpr std::int32_t kMostNordenstromRows = 25;
inline constexpr std::int32_t kMostNordenstromClasses = 25;

/// The conditional probability of each Tz class given each weather row, PTZTVW(row, class),
/// row-major in 25 x 25.
using ConditionalTable = std::array<float, kMostNordenstromRows * kMostNordenstromClasses>;

/// What a Nordenstrom direction hands to PRSEAS.
struct NordenstromCells {
    std::int32_t iswsea = 0;
    float length = 1.0f;
    std::span<const float> hslimt;  // limiting Hs of each Tz class (25)
    const ConditionalTable* ptztvw = nullptr;
    std::int32_t rows = 0;          // NWROWS
    std::span<const float> prbtvw;  // probability of each row (25)
    std::span<const float> h0wthr;  // H0 of each row (25)
    std::span<const float> hch0wt;  // HC - H0 of each row (25)
    std::span<const float> gamwth;  // Gamma of each row (25)
    std::int32_t hsClasses = 0;     // NHSCLS
    float hsmax = 0.0f;             // HSMAXD
    float ah = 1.0f, bh = 1.0f;     // Hs = AH * Hv**BH
    std::int32_t tzClasses = 0;     // NTZCLS
};

/// The probability of cell `cell` (from 1: (Tz class - 1) * NHSCLS + Hs class) of direction
/// `direction`. The cells of a direction are computed once and kept until another direction is
/// asked for or the kept table is given up (a new environment).
float PRSEAS(std::int32_t direction, std::int32_t cell, const NordenstromCells& model);

/// Gives up the kept cells: the environment set-up calls it, since direction numbers are
/// positions in each call's direction list.
void PrseasInvalidate();

/// The conditional probabilities of the Tz classes given each weather row: normal (switch < 1)
/// or log-normal, class log-width w, Tz = AT * Tv**BT scaled by sqrt(p1 / p2); entries equal to
/// z within the relative machine spacing are set to 0.
void RSTZTV(std::span<const float> tz, float w, std::int32_t tzClasses, std::span<const float> tv, std::int32_t rows,
            float at, float bt, float c, float p1, float distribution, float p2, float z, ConditionalTable& ptztvw);

/// The speed-reduction step: no speed-reduction curve is held, so every call reports (the first
/// argument out of range, else the speed factor 0) and returns zero parameters and period.
void REDSPD(std::int32_t heading, std::int32_t period, std::int32_t parameters, float shipLength, float hs,
            std::span<const float> atSpeed1, std::span<const float> atSpeed2, float period1, float period2,
            std::span<float, 3> out, float& periodOut);

}  // namespace kalbro::response_statistics
