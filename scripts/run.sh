#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on the bundled dat/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt aborts deep inside its start-up without a screen to open the window on;
# say so before anything is installed or built.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); to run on a virtual screen: xvfb-run -a ./scripts/run.sh (Debian packages xvfb, xauth)" >&2
    exit 1
fi
scripts/install-deps.sh run
# The release preset of CMakePresets.json: build/release, the program only.
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# The program reads dat/ below the current directory.
exec build/release/window/quindelo "$@"
