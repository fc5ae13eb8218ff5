#!/usr/bin/env bash
# Screenshots of the Windows program under Wine, in Wine's own desktop
# (which draws the Windows frame itself): the window, the Archivo menu, the
# title box and the About box, into FOLDER (default build/windows/capturas).
# Needs a build made by scripts/windows.sh. With a Qt platform string as
# second argument (windows:fontengine=freetype) the program draws its text
# with that font engine instead of the default GDI one.
#   capturas.sh [FOLDER [PLATFORM]]
set -euo pipefail
cd "$(dirname "$0")/../.."
# The screenshots are ImageMagick's import; the rest is the Windows set.
scripts/install-deps.sh windows imagemagick
salida="$(realpath -m "${1:-build/windows/capturas}")"
plataforma="${2:-}"
mkdir -p "$salida"
trabajo="$(mktemp -d)"
cp -r dat "$trabajo/"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$trabajo/pantalla" 2> /dev/null &
xvfb=$!
export WINEPREFIX="$PWD/build/windows/wine-capturas" QUINDELO_WINEPREFIX="$PWD/build/windows/wine-capturas"
wine_sh="$PWD/build/windows/wine.sh"
# The prefix's server ends, and the folder Debian's Wine keeps its socket in
# (named in the prefix, in the temporary folder) goes with it.
terminar() {
    "$wine_sh" --terminar
    kill "$xvfb" 2> /dev/null || true
    rm -rf "$trabajo"
}
trap terminar EXIT
# esperar SECONDS WHAT COMMAND...: until the command succeeds.
esperar() {
    local fin=$((SECONDS + $1)) que="$2"
    shift 2
    until "$@" > /dev/null 2>&1; do
        [ $SECONDS -lt $fin ] || { echo "capturas.sh: $que" >&2; exit 1; }
        sleep 0.2
    done
}
esperar 10 "Xvfb did not start" test -s "$trabajo/pantalla"
export DISPLAY=":$(cat "$trabajo/pantalla")"
[ -z "$plataforma" ] || export QT_QPA_PLATFORM="$plataforma"
programa="$PWD/build/windows/bin/quindelo.exe"
(cd "$trabajo" && exec "$wine_sh" explorer /desktop=Quindelo,1024x768 "$programa") > /dev/null 2>&1 &
esperar 120 "Wine's desktop did not appear" xdotool search --name '^Quindelo - Wine desktop$'
sleep 6
xdotool mousemove 1000 700
import -window root "$salida/ventana.png"
xdotool key alt+a && sleep 1 && import -window root "$salida/menu-archivo.png"
xdotool key Escape Escape && sleep 0.5
xdotool key alt+a && sleep 0.5 && xdotool key Down Return && sleep 1.5
import -window root "$salida/caja-titulo.png"
xdotool key Escape && sleep 1
# "&Autor" shares its access key with "&Archivo": it is clicked.
xdotool mousemove 353 187 click 1 && sleep 1.5 && import -window root "$salida/acerca.png"
xdotool key Return
echo "screenshots in $salida"
