#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

paquetes=(
    cmake g++ make pkgconf
    qt6-base-dev            # Qt 6 Widgets, Test, and the offscreen platform
    libgtest-dev libbenchmark-dev
    xvfb xauth xclip        # a real X server for the clipboard tests
    fonts-liberation        # metric-compatible faces for the window's fonts
    clang libclang-rt-14-dev  # libFuzzer and clang's sanitizer runtimes, for tests/fuzz
    "$@"
)

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    como=()
elif command -v sudo >/dev/null 2>&1; then
    como=(sudo)
else
    echo "These packages are missing: ${faltan[*]}" >&2
    echo "Install them as root with: apt-get install ${faltan[*]}" >&2
    exit 1
fi

echo "Installing: ${faltan[*]}"
export DEBIAN_FRONTEND=noninteractive
"${como[@]}" apt-get update -qq
"${como[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
