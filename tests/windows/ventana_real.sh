#!/usr/bin/env bash
# The Windows deliverables' real window under Wine, on an Xvfb of its own with
# openbox, driven from outside with xdotool: a trick added, its title and
# text typed with letters Windows-1252 has and ASCII lacks, Tab to save;
# then another one added and its text left pending when the user's session
# ends (wineboot --end-session). The data file is checked byte for byte
# after each step.
#   ventana_real.sh zip       WINE_SH ZIP           TECLEAR_EXE WORK_FOLDER
#       the zip unpacked, and its program started in its folder, which
#       holds dat\: it works on that folder;
#   ventana_real.sh instalado WINE_SH INSTALLER_EXE TECLEAR_EXE WORK_FOLDER
#       the installer run in a Wine prefix of its own as a user runs it, in
#       Spanish, page by page with the keyboard, the program started from its
#       Start menu entry, working on the user's copy of the collection that
#       its first start makes; then the installer again, silently, over the
#       installed one, and the uninstaller, which leave that copy alone.
#   ventana_real.sh busqueda  WINE_SH ZIP           TECLEAR_EXE WORK_FOLDER
#       the zip unpacked as for "zip", its data files replaced by small
#       ones of the test's; the search by the keyboard alone: Ctrl+B, words
#       typed without their accents, Return; the trick's text read back
#       from the pane through the clipboard, every data file unchanged; then
#       "Borrar Truco" deletes the trick shown, which must be the one found:
#       its section is the one gone from its file.
set -euo pipefail
modo="$1"
wine_sh="$(realpath "$2")"
entregado="$(realpath "$3")"
teclear_exe="$(realpath "$4")"
trabajo="$5"

procesos=()
# Every Wine process of the script writes to a log of its own: one that
# kept ctest's output open (Wine's services outlive the program) would
# hold the test open after it ends.
terminar() {
    if [ -n "${WINEPREFIX:-}" ]; then
        # A prefix of its own takes the folder of its server's socket with
        # it; a copy of the build's prefix shares the build's, which other
        # tests may still be using.
        if [ "$modo" = instalado ]; then
            "$wine_sh" --terminar
        else
            "$wine_sh" --servidor -k 2> /dev/null || true
            "$wine_sh" --servidor -w 2> /dev/null || true
        fi
        [ "${limpiar:-0}" = 1 ] && rm -rf "$WINEPREFIX"  # 700 MB of Wine's own
    fi
    for pid in "${procesos[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
}
trap terminar EXIT
fallar() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$trabajo/fallo.png" 2> /dev/null && echo "screen: $trabajo/fallo.png" >&2
    fi
    [ -f "$trabajo/programa.log" ] && sed 's/^/  program: /' "$trabajo/programa.log" >&2
    exit 1
}
# esperar SECONDS DESCRIPTION COMMAND...: until the command succeeds.
esperar() {
    local limite=$((SECONDS + $1)) que="$2"
    shift 2
    until "$@" > /dev/null 2>&1; do
        [ $SECONDS -lt $limite ] || fallar "$que"
        sleep 0.2
    done
}
bytes() { od -An -c "$1" | tr -s ' ' | tail -n 4; }
# esperar_bytes DESCRIPTION SUFFIX: until the data file holds the bytes it
# started with, then SUFFIX (a printf format), and nothing else.
esperar_bytes() {
    { cat "$trabajo/antes"; printf "$2"; } > "$trabajo/esperado"
    local limite=$((SECONDS + 20))
    until cmp -s "$datos" "$trabajo/esperado"; do
        if [ $SECONDS -ge $limite ]; then
            echo "expected, the end: $(bytes "$trabajo/esperado")" >&2
            echo "found, the end:    $(bytes "$datos")" >&2
            fallar "$1"
        fi
        sleep 0.2
    done
}
# ASCII goes through xdotool; the other letters as Unicode key events from
# inside Wine (tests/windows/teclear.cpp): xdotool would put each on a
# spare key for a moment, and Wine, which keeps the key map it read at its
# start, would see the first such letter every time.
teclear() {
    local LC_ALL=C.UTF-8 texto="$1" i c
    for ((i = 0; i < ${#texto}; i++)); do
        c="${texto:i:1}"
        if [[ "$c" == [[:ascii:]] ]]; then
            xdotool type --delay 60 "$c"
        else
            "$wine_sh" "$teclear_exe" "$(printf '%04x' "'$c")" >> "$trabajo/teclear.log" 2>&1
        fi
    done
}
# Archivo > Agregar Truco from the keyboard, and a title typed.
agregar() {
    xdotool key alt+a
    sleep 0.5
    xdotool key Down Return
    esperar 20 "the title box did not appear" xdotool search --onlyvisible --name '^Quindelo$'
    sleep 0.5
    teclear "$1"
    xdotool key Return
}
sin_ventana() { ! xdotool search --name '^Quindelo v\.1\.0\.3$'; }
# Whether a child has ended (a zombie until its wait).
sin_proceso() { [ ! -r "/proc/$1/stat" ] || grep -Eq '^[0-9]+ \(.*\) Z' "/proc/$1/stat"; }

rm -rf "$trabajo"
mkdir -p "$trabajo"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$trabajo/pantalla" 2> "$trabajo/xvfb.log" &
procesos+=($!)
esperar 10 "Xvfb did not start" test -s "$trabajo/pantalla"
export DISPLAY=":$(cat "$trabajo/pantalla")"
openbox > "$trabajo/openbox.log" 2>&1 &
procesos+=($!)
esperar 10 "openbox did not start" xprop -root _NET_SUPPORTING_WM_CHECK

case "$modo" in
zip | busqueda)
    # A Wine server of its own, on this display (tests/windows/wine.sh).
    export QUINDELO_WINE_COPIA="$trabajo/wine"
    export WINEPREFIX="$QUINDELO_WINE_COPIA"
    limpiar=1
    mkdir -p "$trabajo/desempaquetado"
    (cd "$trabajo/desempaquetado" && cmake -E tar xf "$entregado") || fallar "the zip did not unpack"
    carpeta="$(find "$trabajo/desempaquetado" -mindepth 1 -maxdepth 1 -type d)"
    [ -f "$carpeta/quindelo.exe" ] || fallar "the zip holds no quindelo.exe in its folder"
    datos="$carpeta/dat/explorer.dat"
    cmp -s "$datos" "$(dirname "$0")/../../dat/explorer.dat" || fallar "the zip's collection is not the bundled one"
    cp "$datos" "$trabajo/antes"
    if [ "$modo" = busqueda ]; then
        # The test's own small files, so that only the trick meant holds
        # both words, whatever the bundled collection grows to hold.
        for archivo in "$carpeta"/dat/*.dat; do
            printf '[Otro]\r\nnada que ver\r\n' > "$archivo"
        done
        # Windows-1252: contraseña, menú.
        printf '[Tablas]\r\nuna tabla\r\n[Quitar la contrase\xf1a]\r\nAbra el men\xfa Herramientas.\r\n' \
            > "$carpeta/dat/word.dat"
        printf '[Hojas]\r\nproteger con contrase\xf1a\r\n' > "$carpeta/dat/excel.dat"
        cp -r "$carpeta/dat" "$trabajo/dat-antes"
    fi
    (cd "$carpeta" && exec "$wine_sh" "$carpeta/quindelo.exe") > "$trabajo/programa.log" 2>&1 &
    procesos+=($!)
    ;;
instalado)
    # A Windows of its own, as a new user's machine: nothing installed yet.
    export QUINDELO_WINEPREFIX="$trabajo/wine"
    export WINEPREFIX="$QUINDELO_WINEPREFIX"
    desde=$SECONDS
    instalado="$WINEPREFIX/drive_c/Program Files/Quindelo"
    menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quindelo"
    "$wine_sh" "$entregado" > "$trabajo/instalador.log" 2>&1 &
    instalador=$!
    procesos+=($instalador)
    # Its caption says it speaks Spanish; the pages are the welcome, the
    # folder, the Start menu folder (whose button installs) and the end: no
    # licence to accept. Return takes each page's default button, so a page
    # more than these would leave the third Return short of the install.
    esperar 90 "no installer window captioned in Spanish" xdotool search --onlyvisible --name '^Instalación de Quindelo$'
    asistente="$(xdotool search --onlyvisible --name '^Instalación de Quindelo$' | head -n 1)"
    for pagina in bienvenida carpeta menu; do
        sleep 1
        xdotool windowactivate --sync "$asistente" 2> /dev/null || xdotool windowfocus --sync "$asistente"
        xdotool key Return
    done
    esperar 60 "three pages did not reach the install (a page too many?)" test -f "$instalado/quindelo.exe"
    esperar 60 "the installer did not finish" test -f "$menu/Quindelo.lnk"
    sleep 2
    xdotool windowactivate --sync "$asistente" 2> /dev/null || xdotool windowfocus --sync "$asistente"
    xdotool key Return
    esperar 30 "the installer's last page did not close it" sin_proceso "$instalador"
    wait "$instalador" || fallar "the installer failed"
    echo "prefix made and installed through its pages in $((SECONDS - desde)) s"
    for archivo in quindelo.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_es.qm qt.conf \
                   coleccion/dat/explorer.dat Desinstalar.exe LICENSE.txt LICENSE-GPL-3.0.txt \
                   LICENSE-CC-BY-SA-4.0.txt; do
        [ -f "$instalado/$archivo" ] || fallar "the installer left no $archivo"
    done
    # The Start menu's entries, in Spanish.
    entradas="$(cd "$menu" && ls)"
    [ "$entradas" = "$(printf '%s\n' 'Desinstalar Quindelo.lnk' Quindelo.lnk)" ] ||
        fallar "the Start menu holds: $entradas"
    [ ! -e "$instalado/dat" ] || fallar "the installed folder holds a dat\\ of its own"
    cmp -s "$instalado/coleccion/dat/explorer.dat" "$(dirname "$0")/../../dat/explorer.dat" ||
        fallar "the installed collection is not the bundled one"
    usuario="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Quindelo"
    [ ! -e "$usuario" ] || fallar "a user's copy exists before the first start"
    datos="$usuario/dat/explorer.dat"
    cp "$instalado/coleccion/dat/explorer.dat" "$trabajo/antes"
    # As the Start menu starts it: the shortcut, with its own start folder.
    "$wine_sh" start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Quindelo\\Quindelo.lnk" \
        > "$trabajo/programa.log" 2>&1 || fallar "the Start menu entry did not start"
    ;;
*)
    echo "usage: $0 zip|instalado|busqueda WINE_SH ZIP_OR_INSTALLER TECLEAR_EXE WORK_FOLDER" >&2
    exit 2
    ;;
esac

esperar 60 "the window did not appear" xdotool search --name '^Quindelo v\.1\.0\.3$'
ventana="$(xdotool search --name '^Quindelo v\.1\.0\.3$' | head -n 1)"
xdotool windowactivate --sync "$ventana" 2> /dev/null || xdotool windowfocus --sync "$ventana"
sleep 1
if [ "$modo" = busqueda ]; then
    xdotool key ctrl+b
    esperar 20 "the window Buscar trucos did not appear" xdotool search --onlyvisible --name '^Buscar trucos$'
    sleep 0.5
    # Return right after the words: the window waits for their results.
    xdotool type --delay 60 'contrasena menu'
    xdotool key Return
    sleep 1.5
    xdotool key Escape
    esperar 20 "the window Buscar trucos did not close" \
        bash -c "! xdotool search --onlyvisible --name '^Buscar trucos\$'"
    # The keyboard is on the category's list: Tab to the pane, its whole
    # text copied (the pane empties the clipboard only for the mouse).
    sleep 0.5
    xdotool key Tab
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    copiado="$(xclip -o -selection clipboard 2> /dev/null | tr -d '\r')"
    [ "$copiado" = 'Abra el menú Herramientas.' ] || fallar "the pane shows '$copiado', not the trick found"
    diff -r "$trabajo/dat-antes" "$carpeta/dat" > /dev/null || fallar "the search changed a data file"
    # The trick shown is the one selected in its list, in its category:
    # Archivo > Borrar Truco takes exactly its section out of word.dat.
    xdotool key alt+a
    sleep 0.5
    xdotool key Down Down Return
    datos="$carpeta/dat/word.dat"
    printf '' > "$trabajo/antes"
    esperar_bytes "the trick found deleted from dat\\word.dat" '[Tablas]\r\nuna tabla\r\n'
    for otro in "$trabajo/dat-antes"/*.dat; do
        [ "$(basename "$otro")" = word.dat ] || cmp -s "$otro" "$carpeta/dat/$(basename "$otro")" ||
            fallar "$(basename "$otro") changed"
    done
    limpiar=1
    echo "PASS (busqueda): found without accents, shown, its text copied, nothing changed, then the right trick deleted"
    exit 0
fi
if [ "$modo" = instalado ]; then
    diff -r -q "$instalado/coleccion/dat" "$usuario/dat" > /dev/null ||
        fallar "the first start did not copy the installed collection whole"
    [ "$(ls -A "$usuario")" = dat ] || fallar "the first start left more than dat\\ in $usuario"
fi

agregar 'Café'
esperar_bytes "the added title in Windows-1252 at the end of the file" '\r\n \r\n[Caf\xe9]\r\n'
sleep 0.5
teclear 'Año 5€'
xdotool key Return
teclear 'ñandú'
xdotool key Tab
con='\r\n \r\n[Caf\xe9]\r\nA\xf1o 5\x80\r\n\xf1and\xfa'
esperar_bytes "the typed text saved by Tab, CR LF between its lines" "$con"

# The end of the user's session: Wine sends the end-session messages, Qt
# turns them into its commit-data request, and the pending text of another
# new trick is saved; then the program ends.
agregar 'Último'
con="$con"'\r\n \r\n[\xdaltimo]\r\n'
esperar_bytes "the second title added" "$con"
sleep 0.5
teclear 'adiós'
sleep 0.5
WINEDEBUG=-all "$wine_sh" wineboot --end-session > "$trabajo/wineboot.log" 2>&1 || true
esperar_bytes "the pending text saved when the session ends" "$con"'adi\xf3s'
esperar 20 "the program still runs after the end of the session" sin_ventana

if [ "$modo" = instalado ]; then
    # Installed again, silently, over the installed one: the earlier version
    # goes first, the user's tricks stay.
    "$wine_sh" "$entregado" /S > "$trabajo/reinstalador.log" 2>&1 || fallar "the silent install over the installed one failed"
    esperar 60 "the silent install left no program" test -f "$instalado/quindelo.exe"
    esperar_bytes "the user's copy changed by a new install" "$con"'adi\xf3s'
    # The uninstaller takes the program and leaves the user's tricks.
    "$wine_sh" "C:\\Program Files\\Quindelo\\Desinstalar.exe" /S > "$trabajo/desinstalador.log" 2>&1 ||
        fallar "the uninstaller failed"
    esperar 60 "the uninstaller left the program" test ! -e "$instalado/quindelo.exe"
    esperar 10 "the uninstaller left the Start menu's entries" test ! -e "$menu"
    esperar_bytes "the user's copy changed by the uninstaller" "$con"'adi\xf3s'
fi
limpiar=1
echo "PASS ($modo): added, typed, saved by Tab and by the end of the session, byte for byte"
