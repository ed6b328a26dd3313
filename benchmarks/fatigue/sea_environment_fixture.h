// The sea environment of the check benchmarks: wave directions of equal probability, each with
// its sea states of one Pierson-Moskowitz combination of growing wave heights, on a frequency
// grid of 0.15 rad/s upwards in steps of 0.1 rad/s; long-crested.
#pragma once

void BenchmarkSeaEnvironment(int frequencies, int directions, int perDirection);
