// Wave spectra of the library: the parametric shapes made singly or as a full range of
// periods, the user-specified spectrum given as frequency/density pairs, and the change of a
// stored spectrum. Every spectrum is a function of table FUN in the common directory; the
// routines read their inputs from the exchange buffer of the dialog and restore the caller's
// directory on return.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/spectral/spectra/grid_energy.h"

namespace kalbro::response_statistics {

// Points of the frequency grid of a parametric spectrum.
inline constexpr std::int32_t kSpectrumGridPoints = 201;

// The grid of the data set of directory d: kSpectrumGridPoints angular frequencies from its
// "LOWER FREQ" to its "UPPER FREQ". False (after a level-2 message) for a range that is not valid.
bool FrequencyGrid(std::int32_t directory, std::vector<float>& grid);

// The largest share of a sea state's energy an analysis leaves out of its grid, reported once, at
// the end of the analysis, as a level-2 warning when it is more than the share of
// fatigue::kGridEnergyWarningShare (fatigue::EnergyOutsideGrid measures it).
class GridEnergyCheck {
public:
    void Note(float share, std::string_view what);
    void Report(std::span<const float> grid) const;

private:
    float worst_ = 0.0f;
    std::string what_;
};

// The generators (alternative 1 Full Range, 2 Scatter Diagram, 3 Single; JONSWAP also the form
// 1 Hs and Tz, 2 alpha and omega-p). Status 0 when the generator ran to its end (also when
// members were refused for a name in use), 1 when an input is missing or a range was refused.
void RSGNIS(std::int32_t alternative, std::int32_t& status);
void RSGNPM(std::int32_t alternative, std::int32_t& status);
void RSGNTH(std::int32_t alternative, std::int32_t& status);
void RSGNJO(std::int32_t alternative, std::int32_t form, std::int32_t& status);
void RSGNGA(std::int32_t alternative, std::int32_t& status);
// Ochi-Hubble: single spectra only (alternative 3).
void RSGNOH(std::int32_t alternative, std::int32_t& status);

// The user-specified spectrum from "Freq" and "Dens": status 0 stored, 1 refused.
void RSGNUS(std::int32_t& status);

// The change of a stored spectrum of each type: status 0 changed, 1 refused or an input missing.
void RSCWIS(std::int32_t& status);
void RSCWPM(std::int32_t& status);
void RSCWTH(std::int32_t& status);
void RSCWJO(std::int32_t& status);
void RSCWGA(std::int32_t& status);
void RSCWUS(std::int32_t& status);
void RSCWOH(std::int32_t& status);
// A directional (2-D) user spectrum from the rows Head, Freq-2D and Dens-2D, stored per heading in
// DWC/DWF; its change turns every heading by Rot degrees (folded into 0 to 360, sorted).
void RSGN2D(std::int32_t& status);
void RSCW2D(std::int32_t& status);

// Fills the change dialog from the stored spectrum named under "Name" when the action ends in
// "Upd" (else does nothing): the app state of its type, "Descr", "SpcTyp" and the parameters
// under the keys of the type. Status 1 when the spectrum is missing (the dialog asks again) or a
// key cannot be read or written.
void RSWSFL(std::string_view action, std::int32_t& status);

// The type word of the function named in the common directory ("WAV-SPC-PM" ...), empty when
// there is none.
std::string StoredSpectrumType(std::string_view name);

// Zeroth and second moment measures of a tabulated spectrum: the densities interpolated linearly
// onto 201 frequencies from the first to the last given one (ascending), Hs = 4 sqrt(m0) and
// Tz = 2 pi sqrt(m0 / m2).
void TabulatedSpectrumMeasures(std::span<const float> frequencies, std::span<const float> densities, float& hs,
                               float& tz);

}  // namespace kalbro::response_statistics
