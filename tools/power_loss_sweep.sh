#!/bin/sh
# The long variant of the power-loss sweep of a run (Sweeps/PowerLostRun.*): the power fails at
# every fsync of the session, not at the part of them that the suite takes (a developer's tool: the
# suite runs the short variant). About four minutes per loss pattern in the sanitized debug build,
# the four patterns side by side. Run from the top of the tree after `make debug`:
#
#   tools/power_loss_sweep.sh [BUILD_FOLDER]
#
# Each pattern prints "N of N fsyncs: B as before, A as after, L lost"; the exit status is ctest's.
set -e
build=${1:-build/debug}
[ -x "$build/fatigue_check_run_power_loss_run_test" ] || { echo "not built: $build" >&2; exit 2; }
cd "$build"
KALBRO_SWEEP_POINTS=1000000 ctest -R 'Sweeps/PowerLostRun' -j4 --timeout 1800 --output-on-failure -V |
    grep -E 'fsyncs:|tests passed|Failed|FAILED|Passed'
