// The values of the stored model a run reads, held to the ranges their input takes: a model
// written before the commands checked a value may still hold one outside. Each check fails
// naming the object, the field and the value (through StoredValueInRange), and the run stops.
#pragma once

#include <span>
#include <string_view>

#include "ui/item_tree/menu_item.h"

namespace kalbro::fatigue {

// The range the range table declares for a field of a dialog (by the dialog's label and the
// field's ident); a range with no bound when the table has no entry.
ui::BoundsRange DeclaredRange(std::string_view dialog, std::string_view ident);

// The parameters of a stored user SN curve (slopes, switch stress, logN0, logN1, logK0 and
// its standard deviation) within the ranges of the SN-curve dialog; a library curve, or a name
// the model lacks, passes (the run reports a missing curve itself). The directory of the
// curves is made current for the look-up and the current one restored.
bool SnCurveInRange(std::string_view name);

// The thickness correction of a curve as the run applies it (reference thickness, cutoff
// thickness, exponent): a reference thickness of 0 is no correction; otherwise each within the
// range of the thickness-correction dialog.
bool ThicknessCorrectionInRange(std::string_view curve, std::span<const float, 3> thickness);

// The settings of the run's method within the ranges of their input: the stress scaling (0 is
// taken as 1) and the unit length factor for every run; the rainflow time step and step
// exponent of a stochastic run with rainflow counting; the user time of a time-history run
// exposed for a user time.
bool RunSettingsInRange(bool stochastic);

// The Hs, Tz, L and N of a stored General Gamma wave spectrum (parameters 2, 3, 5 and 6) within
// the ranges of the wave-spectrum dialog (L > 3: the gamma functions of its moments have no
// value for 3 or less); the failure names the spectrum and ends with the closing line.
bool GeneralGammaSpectrumInRange(std::string_view name, std::span<const float> parameters, std::string_view closing);

// The frequency/density pairs of a stored user wave spectrum within the ranges of their input
// (neither negative: a negative density would be taken as its size); the failure names the
// spectrum and the pair.
bool UserSpectrumPairsInRange(std::string_view name, std::span<const float> frequencies,
                              std::span<const float> densities, std::string_view closing);

// The power of a stored cosine-power spreading function (>= 1), or the weights of a user one
// (none below 0, one above), as their input takes them; the failure names the function, the
// field and the value, and ends with the closing line.
bool SpreadingFunctionInRange(std::string_view name, bool cosine, float power, std::span<const float> weights,
                              std::string_view closing = "Cannot perform a fatigue analysis.");

}  // namespace kalbro::fatigue
