#!/usr/bin/env bash
# Makes the Windows version on Debian: installs what is missing, builds Qt
# for Windows once into a cache outside the checkout (scripts/windows/qt.sh),
# cross-builds the program and its tests into build/windows (the windows
# preset of CMakePresets.json), and makes the deliverables there:
#   quindelo-<version>-windows-x64.zip   unpack anywhere and run quindelo.exe
#   quindelo-<version>-windows-x64.exe   the 64-bit installer
#   windows.sh          build and make the zip and the installer
#   windows.sh --test   the same, then run the Windows tests under Wine
# QUINDELO_JOBS sets the parallel jobs (all cores by default). Every step
# that fails says so, and why, before the script ends.
set -euo pipefail
cd "$(dirname "$0")/.."
probar=0
case "${1:-}" in
    "") ;;
    --test) probar=1 ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
trabajos="${QUINDELO_JOBS:-$(nproc)}"
tiempo() { echo "== $1: $(( SECONDS - $2 )) s"; }
falla() {
    echo "windows.sh: $*" >&2
    exit 1
}

desde=$SECONDS
scripts/install-deps.sh windows || falla "the packages it needs are missing (scripts/install-deps.sh windows, above)"
# The windows preset takes Qt for Windows from here.
QUINDELO_QT_WINDOWS="$(QUINDELO_JOBS="$trabajos" scripts/windows/qt.sh | tail -n 1)" &&
    [ -f "$QUINDELO_QT_WINDOWS/.hecho" ] ||
    falla "no Qt for Windows (scripts/windows/qt.sh, above)"
export QUINDELO_QT_WINDOWS
tiempo "packages and Qt for Windows ($QUINDELO_QT_WINDOWS)" "$desde"

desde=$SECONDS
mkdir -p build
cmake --preset windows > build/windows-configure.log 2>&1 ||
    { cat build/windows-configure.log >&2; falla "configuring the build failed (cmake --preset windows, above)"; }
cmake --build --preset windows --parallel "$trabajos" || falla "the build failed (above)"
(cd build/windows && cpack -G ZIP > cpack-zip.log 2>&1) ||
    { tail -n 40 build/windows/cpack-zip.log >&2; falla "the zip could not be made (cpack -G ZIP, above)"; }
(cd build/windows && cpack -G NSIS > cpack-nsis.log 2>&1) ||
    { tail -n 40 build/windows/cpack-nsis.log >&2; falla "the installer could not be made (cpack -G NSIS, above)"; }
tiempo "Windows build, zip and installer" "$desde"
for entrega in build/windows/quindelo-*-windows-x64.zip build/windows/quindelo-*-windows-x64.exe; do
    echo "$entrega: $(du -h "$entrega" | cut -f1)"
done

[ "$probar" -eq 1 ] || exit 0
desde=$SECONDS
fallo=0
# The build's Wine prefix is made once, before the tests meet it.
build/windows/wine.sh cmd /c exit > build/windows/wine-prefijo.log 2>&1 ||
    { cat build/windows/wine-prefijo.log >&2; falla "the build's Wine prefix could not be made (build/windows/wine.sh, above)"; }
ctest --preset windows -j "$trabajos" || fallo=1
# The prefix's server ends, and the folder of its socket goes with it (made
# again when needed).
WINEPREFIX="$PWD/build/windows/wine" build/windows/wine.sh --terminar
tiempo "Windows tests under Wine" "$desde"
[ "$fallo" -eq 0 ] || falla "Windows tests failed (above)"
