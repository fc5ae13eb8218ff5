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
    clang                   # libFuzzer, for tests/fuzz
    "$@"
)

actualizado=no
instalar() {
    local faltan=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
    done
    [ ${#faltan[@]} -eq 0 ] && return 0

    local como=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            como=(sudo)
        else
            echo "These packages are missing: ${faltan[*]}" >&2
            echo "Install them as root with: apt-get install ${faltan[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [ "$actualizado" = no ]; then
        "${como[@]}" apt-get update -qq
        actualizado=si
    fi
    "${como[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
}

instalar "${paquetes[@]}"
# libFuzzer and clang's sanitizer runtimes come in a package named after
# the clang version the distribution ships (14 on Debian 12).
instalar "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
