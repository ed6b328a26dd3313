#include "fatigue/spectral/response_spectra.h"

#include "fatigue/results/work_arrays.h"

namespace kalbro::fatigue {

SpectralWork SpectralWorkArrays() {
    SpectralWork w;
    w.amplitudes = RealWork(WorkArray::TransferAtFrequencies);
    w.squared = DoubleWork(WorkArray::MomentWork);
    w.coefficients = DoubleWork(WorkArray::IntervalCoefficients);
    w.encounter = RealWork(WorkArray::GridWork);
    w.spectrum = RealWork(WorkArray::ResponseSpectrum);
    w.moments = RealWork(WorkArray::UnitMoments);
    w.spectra = RealWork(WorkArray::UnitResponseSpectra);
    w.hsdp_moments = RealWork(WorkArray::SeaStateMoments);
    return w;
}

std::int32_t PrepareMomentWeights(const RunEnvironment&, MomentWeights& weights) {
    weights = MomentWeights{};
    return -1;
}

void KBRSPM(const ResponseSpectraRun&, const ResponseSpectraInput&, ResponseSpectraOutput& out) { out.status = -1; }

void ResetNegativeMomentWarning() {}

}  // namespace kalbro::fatigue
