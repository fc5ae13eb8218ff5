#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them
# headless: first the speed benchmarks with their summary of ratios, then
# the peak memory, alone in its own process. Arguments go to the speed
# benchmarks and override the defaults below (for instance
# --benchmark_filter=carga or --benchmark_repetitions=1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
# The bench preset of CMakePresets.json: build/bench, the two benchmark programs.
cmake --preset bench
cmake --build --preset bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; without one every child process warns.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
echo "cores: $(nproc)"
# This machine's speed, and its disk's, drift from second to second: each
# figure is timed in turn with its floor, iteration by iteration, so the two
# meet the same conditions; each benchmark warms up, then runs three times in
# a row, and the summary takes the medians.
build/bench/bench/bench_quindelo --benchmark_repetitions=3 --benchmark_min_warmup_time=0.2 \
    --benchmark_report_aggregates_only=true "$@"
build/bench/bench/bench_memoria
