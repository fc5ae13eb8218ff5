#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the bundled dat/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUINDELO_TESTS=OFF
cmake --build build/release --target quindelo -j "$(nproc)"
# The program reads dat/ below the current directory.
exec build/release/window/quindelo "$@"
