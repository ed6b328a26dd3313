// Principal stresses of a stress tensor and the weld-normal-line sector test, as the phase
// searches call them: the element-geometry routines KBPRIN and KBWNLM.
#pragma once

#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
