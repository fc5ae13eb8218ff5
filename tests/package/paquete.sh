#!/usr/bin/env bash
# The Debian package end to end, in two ctest entries that share a folder:
#   paquete.sh construir SOURCE_DIR FOLDER
#       built by CPack from a clean build folder, its control fields and
#       contents checked, and Debian's own checks (lintian) passed with no
#       error and no warning;
#   paquete.sh instalar SOURCE_DIR FOLDER
#       that package installed by dpkg into a throwaway root, started as the
#       desktop entry starts it under Xvfb with a fresh HOME, one trick added
#       through the keyboard, started again, and removed.
# Building takes minutes on a small machine and starts no program; the
# second half starts programs, and each of its waits is bounded, so that a
# program that hangs fails it in seconds, not at the entry's time-out.
# QUINDELO_PLAZO (seconds) bounds the whole of it all the same: past it the
# script fails, and cleans up, before ctest would kill it.
# Needs cmake, dpkg-dev and file (for CPack's dependency list), lintian,
# desktop-file-utils, appstream, xvfb and xdotool.
set -euo pipefail

modo=$1
fuente=$(readlink -f "$2")
carpeta=$3
xvfb=
programa=
fallido=
vigilante=
tmp=

falla() {
    echo "FAIL: $*" >&2
    exit 1
}
paso() { echo "== $*"; }

# Whether a process still runs (a child that ended is a zombie until its
# wait, and a zombie takes signals).
vivo() { [ -n "$1" ] && [ -r "/proc/$1/stat" ] && ! grep -Eq '^[0-9]+ \(.*\) Z' "/proc/$1/stat" 2>/dev/null; }
acabado() { ! vivo "$1"; }
# A process and every process below it, children first: whatever a
# program started goes with it.
descendientes() {
    local hijo
    for hijo in $(cat /proc/"$1"/task/*/children 2>/dev/null); do descendientes "$hijo"; done
    echo "$1"
}
# Ends a process and its descendants: SIGTERM, then SIGKILL for what still
# runs after `limite` seconds. Returns 1 when SIGKILL was needed.
acabar() {
    local pid=$1 limite=${2:-10} procesos fin
    vivo "$pid" || { wait "$pid" 2>/dev/null || true; return 0; }
    procesos=$(descendientes "$pid")
    kill $procesos 2>/dev/null || true
    fin=$((SECONDS + limite))
    while vivo "$pid" && [ $SECONDS -lt $fin ]; do sleep 0.1; done
    if vivo "$pid"; then
        kill -KILL $procesos 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 1
    fi
    wait "$pid" 2>/dev/null || true
    # What it started and left running.
    for p in $procesos; do
        [ "$p" = "$pid" ] || ! vivo "$p" || kill -KILL "$p" 2>/dev/null || true
    done
    return 0
}

# Runs on every way out, a failed command in it included: nothing it does
# may stop it before the end.
limpiar() {
    set +e
    trap - TERM
    [ -n "$vigilante" ] && acabar "$vigilante" 1
    [ -n "$programa" ] && acabar "$programa" 5
    [ -n "$fallido" ] && acabar "$fallido" 5
    [ -n "$xvfb" ] && acabar "$xvfb" 5
    [ -n "$tmp" ] && rm -rf "$tmp"
    return 0
}
trap limpiar EXIT

# Waits up to `limite` seconds (a minute unless given) for a command to
# succeed: the suite runs its tests side by side, and a loaded machine
# starts a program slowly.
esperar() {
    local limite=60
    if [ "$1" = -t ]; then limite=$2; shift 2; fi
    local fin=$((SECONDS + limite))
    until "$@"; do
        [ $SECONDS -lt $fin ] || return 1
        sleep 0.1
    done
}

# The whole of this half within QUINDELO_PLAZO: the watchdog's signal
# ends the script through its EXIT trap.
if [ -n "${QUINDELO_PLAZO:-}" ]; then
    trap 'falla "not done within ${QUINDELO_PLAZO} s"' TERM
    # Off ctest's output: a process left holding it would hold ctest.
    (sleep "$QUINDELO_PLAZO" && kill -TERM $$) > /dev/null 2>&1 &
    vigilante=$!
fi

version=$(sed -n 's/^project(Quindelo VERSION \([0-9.]*\).*/\1/p' "$fuente/CMakeLists.txt")
[ -n "$version" ] || falla "no version in CMakeLists.txt"
deb="$carpeta/build/quindelo_${version}_$(dpkg --print-architecture).deb"

case "$modo" in
construir) ;;
instalar)
    [ -f "$deb" ] || falla "no $deb: paquete.sh construir makes it"
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/quindelo-paquete.XXXXXX")
    ;;
*) falla "usage: $0 construir|instalar SOURCE_DIR FOLDER" ;;
esac

if [ "$modo" = construir ]; then
# --- Build ---------------------------------------------------------------
paso "build and package from a clean folder"
rm -rf "$carpeta"
mkdir -p "$carpeta"
# The deb preset (Release, no tests, no benchmarks), in a folder of its own.
cmake -S "$fuente" --preset deb -B "$carpeta/build" > "$carpeta/cmake.log" ||
    { cat "$carpeta/cmake.log"; falla "configure"; }
cmake --build "$carpeta/build" -j "${QUINDELO_JOBS:-$(nproc)}" > "$carpeta/build.log" 2>&1 ||
    { tail -n 40 "$carpeta/build.log"; falla "build"; }
(cd "$carpeta/build" && cpack -G DEB > "$carpeta/cpack.log" 2>&1) ||
    { cat "$carpeta/cpack.log"; falla "cpack"; }
[ -f "$deb" ] || falla "no $deb; cpack made: $(ls "$carpeta/build"/*.deb 2>/dev/null)"
ls -l "$deb"

# --- Control fields --------------------------------------------------------
paso "control fields"
[ "$(dpkg-deb -f "$deb" Package)" = quindelo ] || falla "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || falla "version is not $version"
depende=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depende"
for necesario in fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -Eq "(^|, )$necesario( |,|$)" <<< "$depende" || falla "Depends lacks $necesario"
done
# Every dependency is met by what this machine has installed, versions too:
# the same set the program was just built and linked against.
IFS=',' read -ra dependencias <<< "$depende"
for d in "${dependencias[@]}"; do
    nombre=$(awk '{print $1}' <<< "$d")
    instalada=$(dpkg-query -W -f '${Version}' "$nombre" 2>/dev/null | head -n 1) ||
        falla "dependency $nombre is not installed here"
    [ -n "$instalada" ] || falla "dependency $nombre is not installed here"
    if [[ $d =~ \((..?)\ ([^\)]*)\) ]]; then
        op=${BASH_REMATCH[1]} minima=${BASH_REMATCH[2]}
        case $op in '>=') op=ge ;; '<=') op=le ;; '=') op=eq ;; '>>') op=gt ;; '<<') op=lt ;; esac
        dpkg --compare-versions "$instalada" "$op" "$minima" ||
            falla "dependency $d: installed $instalada"
    fi
done

# --- Contents ----------------------------------------------------------------
paso "contents"
dpkg-deb -c "$deb" | tee "$carpeta/contenido.txt"
esperados=(
    ./usr/bin/quindelo
    ./usr/share/applications/com.example.quindelo.desktop
    ./usr/share/metainfo/com.example.quindelo.metainfo.xml
    ./usr/share/doc/quindelo/copyright
    ./usr/share/doc/quindelo/changelog.gz
    ./usr/share/man/man1/quindelo.1.gz
    ./usr/share/man/es/man1/quindelo.1.gz
)
tamanos=(16 24 32 48 64 128 256)
for t in "${tamanos[@]}"; do
    esperados+=("./usr/share/icons/hicolor/${t}x${t}/apps/quindelo.png")
done
datos=()
for f in "$fuente"/dat/*.dat; do
    datos+=("$(basename "$f")")
    esperados+=("./usr/share/quindelo/dat/$(basename "$f")")
done
[ ${#datos[@]} -eq 12 ] || falla "the source tree holds ${#datos[@]} data files, not 12"
awk '{print $6}' "$carpeta/contenido.txt" | sort > "$carpeta/rutas.txt"
for e in "${esperados[@]}"; do
    grep -qxF "$e" "$carpeta/rutas.txt" || falla "package lacks $e"
done
# Nothing beyond those files and their folders: the bundled collection is
# not joined by anything a build left behind.
archivos=$(awk '$1 !~ /^d/ {print $6}' "$carpeta/contenido.txt" | sort)
[ "$archivos" = "$(printf '%s\n' "${esperados[@]}" | sort)" ] ||
    falla "unexpected files: $(comm -23 <(echo "$archivos") <(printf '%s\n' "${esperados[@]}" | sort))"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/quindelo$' "$carpeta/contenido.txt" ||
    falla "./usr/bin/quindelo is not an executable owned by root"

# --- Debian's checks ------------------------------------------------------------
paso "copyright, changelog and manual pages"
extraer() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }
# The licence terms as the tree states them: the program's and the
# collection's, each with its text or Debian's copy of it.
extraer ./usr/share/doc/quindelo/copyright > "$carpeta/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$carpeta/copyright" ||
    falla "the copyright file is not machine-readable"
for licencia in 'GPL-3+' 'CC-BY-SA-4.0'; do
    grep -qxF "License: $licencia" "$carpeta/copyright" || falla "the copyright file names no $licencia"
done
grep -qxF 'Copyright: 2026 los autores de Quindelo' "$carpeta/copyright" || falla "the copyright holder"
# The stand-alone paragraph of that licence is the last one.
diff <(awk '/^License: CC-BY-SA-4.0$/ { n = NR } { l[NR] = $0 } END { for (i = n + 1; i <= NR; i++) print l[i] }' \
           "$carpeta/copyright" | sed -e 's/^ \.$//' -e 's/^ //') \
    "$fuente/LICENSE-CC-BY-SA-4.0.txt" > /dev/null || falla "the copyright file's CC-BY-SA-4.0 text is not the tree's"
# The changelog names the version packaged.
primera=$(extraer ./usr/share/doc/quindelo/changelog.gz | gzip -dc | head -n 1)
[ "${primera%%;*}" = "quindelo ($version) unstable" ] || falla "the changelog begins '$primera'"
for pagina in ./usr/share/man/man1/quindelo.1.gz ./usr/share/man/es/man1/quindelo.1.gz; do
    extraer "$pagina" | gzip -dc | grep -q '^\.TH QUINDELO 1 .*"Quindelo '"$version"'"' ||
        falla "$pagina is not the manual page of version $version"
done
paso "lintian"
# lintian leaves a file of its own in the temporary folder at every run:
# it gets one of this test's.
mkdir "$carpeta/lintian"
TMPDIR="$carpeta/lintian" lintian --fail-on error,warning --info "$deb" || falla "lintian found errors or warnings"
rm -rf "$carpeta/lintian"
exit 0
fi

# --- Install (paquete.sh instalar) --------------------------------------------
# dpkg itself, into a throwaway root with its own database: the machine's
# own packages stay as they are, and removal below is dpkg's real removal.
paso "install into a throwaway root"
raiz="$tmp/raiz"
admin="$raiz/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
# dpkg wants ldconfig and start-stop-daemon on the PATH; they live in the
# sbin folders, which a user's PATH does not name.
dpkg_raiz() {
    PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" \
        dpkg --admindir="$admin" --instdir="$raiz" --force-not-root --force-script-chrootless \
             --log=/dev/null "$@"
}
dpkg_raiz --force-depends -i "$deb" > "$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; falla "dpkg -i"; }
dpkg_raiz --verify quindelo || falla "installed files differ from the package"

escritorio="$raiz/usr/share/applications/com.example.quindelo.desktop"
metainfo="$raiz/usr/share/metainfo/com.example.quindelo.metainfo.xml"
instalada="$raiz/usr/share/quindelo/dat"

paso "desktop-file-validate"
desktop-file-validate "$escritorio" || falla "desktop-file-validate"
paso "appstreamcli validate --no-net"
appstreamcli validate --no-net "$metainfo" || falla "appstreamcli validate"
grep -qxF "<release version=\"$version\"" <(grep -o '<release version="[^"]*"' "$metainfo") ||
    falla "metainfo's release is not $version"

paso "desktop entry keys"
clave() { sed -n "s/^$1=//p" "$escritorio"; }
[ "$(clave Name)" = Quindelo ] || falla "Name"
[ "$(clave Icon)" = quindelo ] || falla "Icon"
exec_entrada=$(clave Exec)
[ "$exec_entrada" = quindelo ] || falla "Exec is '$exec_entrada', not the program without file codes"

paso "icon sizes"
for t in "${tamanos[@]}"; do
    png="$raiz/usr/share/icons/hicolor/${t}x${t}/apps/quindelo.png"
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    medida=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$medida" = "${t}x${t}" ] || falla "$png is $medida"
done

# --- Display -----------------------------------------------------------------
paso "Xvfb"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$tmp/pantalla" > "$tmp/xvfb.log" 2>&1 &
xvfb=$!
esperar test -s "$tmp/pantalla" || { cat "$tmp/xvfb.log"; falla "Xvfb did not start"; }
export DISPLAY=":$(cat "$tmp/pantalla")"

# Starts the desktop entry's Exec line as a desktop would: through the PATH
# the package's bin/ is on, in a folder of the caller's choice, with nothing
# of this test's environment but the display and the session's runtime
# folder. Leaves the pid in $programa.
sesion="$tmp/sesion"
mkdir -m 0700 "$sesion"
arrancar() {
    local carpeta=$1 casa=$2
    shift 2
    (cd "$carpeta" && exec env -i DISPLAY="$DISPLAY" HOME="$casa" LANG=C.UTF-8 XDG_RUNTIME_DIR="$sesion" \
         PATH="$raiz/usr/bin:/usr/bin:/bin" "$@" sh -c "exec $exec_entrada") \
        > "$tmp/salida.log" 2> "$tmp/errores.log" &
    programa=$!
}
# The program's visible windows whose title matches a pattern.
ventana_de() { xdotool search --all --pid "$programa" --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
hay_ventana() { [ -n "$(ventana_de "$1")" ]; }
esperar_ventana() {
    esperar hay_ventana '^Quindelo ' ||
        { cat "$tmp/errores.log"; falla "no window appeared"; }
    ventana=$(ventana_de '^Quindelo ')
    # The program is the process the Exec line became, running the
    # installed binary.
    [ "$(readlink "/proc/$programa/exe")" = "$raiz/usr/bin/quindelo" ] ||
        falla "the running program is $(readlink "/proc/$programa/exe")"
}
# The program works on the folder it chose without moving from the one it
# was started in: where it works shows in what it makes and edits.
en_su_carpeta() {
    [ "$(readlink "/proc/$programa/cwd")" = "$1" ] || falla "the program runs in $(readlink "/proc/$programa/cwd")"
}
# Every edit is on disk before the test looks on, so a signal ends the
# program without losing anything the test checks.
terminar() {
    local pid=$programa
    programa=
    acabar "$pid" 10 || { cat "$tmp/errores.log"; falla "the program did not end within 10 s of SIGTERM"; }
}
iguales() { cmp -s "$1" "$2"; }

# --- A first copy that fails ------------------------------------------------
paso "first start that cannot finish its copy"
casa="$tmp/casa"
vacia="$tmp/vacia"
mkdir -p "$casa" "$vacia"
# A file-size limit cuts the copy part way, as a full disk would; a
# read-only folder would not stop the copy where the suite runs as root.
(trap '' XFSZ; ulimit -f 1; cd "$vacia" &&
 exec timeout -k 5 60 env -i HOME="$casa" PATH="$raiz/usr/bin:/usr/bin:/bin" sh -c "exec $exec_entrada") \
    2> "$tmp/errores.log" && falla "a failed copy started the program"
cat "$tmp/errores.log"
[ "$(wc -l < "$tmp/errores.log")" -eq 1 ] || falla "the failure is not one line"
grep -qxF "quindelo: no se pudo copiar la colección de trucos en $casa/.local/share/quindelo/dat: el disco está lleno (¿disco lleno?); no queda ninguna copia a medias" "$tmp/errores.log" ||
    falla "the failure's message"
[ -z "$(ls -A "$casa/.local/share/quindelo")" ] || falla "a failed copy left: $(ls -A "$casa/.local/share/quindelo")"

paso "no personal folder (HOME unset, or no absolute path): a line that says which, and nothing made"
for casa_mala in relativa ""; do
    (cd "$vacia" && exec timeout -k 5 60 env -i ${casa_mala:+HOME="$casa_mala"} PATH="$raiz/usr/bin:/usr/bin:/bin" \
         sh -c "exec $exec_entrada") 2> "$tmp/errores.log" && falla "a start without a personal folder started the program"
    if [ -n "$casa_mala" ]; then
        esperado="quindelo: no se sabe cuál es la carpeta personal: HOME ($casa_mala) no es una ruta absoluta"
    else
        esperado="quindelo: no se sabe cuál es la carpeta personal: HOME no está definida"
    fi
    grep -qxF "$esperado" "$tmp/errores.log" || { cat "$tmp/errores.log"; falla "the message for HOME='$casa_mala'"; }
    [ -z "$(ls -A "$vacia")" ] || falla "a start without a personal folder made: $(ls -A "$vacia")"
done

paso "a data folder that cannot be made, on a display: a line and a box"
touch "$tmp/archivo"
(cd "$vacia" && exec env -i DISPLAY="$DISPLAY" HOME="$casa" XDG_DATA_HOME="$tmp/archivo/datos" XDG_RUNTIME_DIR="$sesion" \
     PATH="$raiz/usr/bin:/usr/bin:/bin" sh -c "exec $exec_entrada") > "$tmp/salida.log" 2> "$tmp/errores.log" &
fallido=$!
caja_abierta() { [ -n "$(xdotool search --onlyvisible --name '^Quindelo$' 2>/dev/null)" ]; }
esperar caja_abierta || falla "no box told the failure"
caja=$(xdotool search --onlyvisible --name '^Quindelo$' | head -n 1)
[ "$(xdotool getwindowpid "$caja")" = "$fallido" ] && [ "$(readlink "/proc/$fallido/exe")" = "$raiz/usr/bin/quindelo" ] ||
    falla "the box is not the package's program's"
xdotool windowfocus --sync "$caja" key Return
esperar -t 20 acabado "$fallido" || falla "the program did not end once its box was closed"
estado=0
wait "$fallido" || estado=$?
fallido=
[ "$estado" -eq 1 ] || falla "a failed start ended with status $estado"
cat "$tmp/errores.log"
grep -qxF "quindelo: no se puede crear la carpeta $tmp/archivo/datos/quindelo: una de las carpetas de su ruta no existe o no es una carpeta" \
    "$tmp/errores.log" || falla "the failure's message"
[ ! -e "$tmp/archivo/datos" ] || falla "the failure made a folder"

# --- First start -------------------------------------------------------------
paso "first start from the desktop entry, fresh HOME, in a folder without dat/"
cp -a "$instalada" "$tmp/instalada-antes"
propia="$casa/.local/share/quindelo/dat"
arrancar "$vacia" "$casa"
esperar_ventana
en_su_carpeta "$vacia"
diff -r "$instalada" "$propia" || falla "the user's copy differs from the installed collection"
[ "$(ls -A "$casa/.local/share/quindelo")" = dat ] ||
    falla "beside the copy: $(ls -A "$casa/.local/share/quindelo")"

paso "add a trick through the keyboard"
original=$(od -An -tx1 -v "$propia/explorer.dat" | tr -d ' \n')
hex() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
contiene() { [ "$(od -An -tx1 -v "$propia/explorer.dat" | tr -d ' \n')" = "$1" ]; }
# "&Archivo", then "Agregar Truco" one key down from "&Trucos".
xdotool windowfocus --sync "$ventana" key --delay 100 alt+a Down Return
esperar hay_ventana '^Quindelo$' || falla "the title box did not open"
caja=$(ventana_de '^Quindelo$')
xdotool windowfocus --sync "$caja" type --delay 50 'Truco del paquete'
xdotool key Return
agregado="$original$(hex $'\r\n \r\n[Truco del paquete]\r\n')"
esperar contiene "$agregado" || falla "the added title did not land in the user's copy"
xdotool type --delay 50 'hola'
xdotool key Tab
escrito="$agregado$(hex 'hola')"
esperar contiene "$escrito" || falla "the typed text did not land in the user's copy"
diff -r "$tmp/instalada-antes" "$instalada" || falla "the edit reached the installed collection"
dpkg_raiz --verify quindelo || falla "the edit changed an installed file"
terminar
cp "$propia/explorer.dat" "$tmp/explorer-editado.dat"

paso "second start keeps the user's copy"
arrancar "$vacia" "$casa"
esperar_ventana
terminar
iguales "$propia/explorer.dat" "$tmp/explorer-editado.dat" || falla "the second start replaced the user's copy"

paso "started in a folder that holds dat/, that folder is used"
arbol="$tmp/arbol"
mkdir -p "$arbol"
cp -r "$fuente/dat" "$arbol/"
casa2="$tmp/casa2"
mkdir -p "$casa2"
arrancar "$arbol" "$casa2"
esperar_ventana
en_su_carpeta "$arbol"
terminar
[ ! -e "$casa2/.local" ] || falla "a start in a source tree made a user copy"

paso "XDG_DATA_HOME is honoured"
casa3="$tmp/casa3"
mkdir -p "$casa3"
arrancar "$vacia" "$casa3" XDG_DATA_HOME="$tmp/xdg"
esperar_ventana
terminar
diff -r "$instalada" "$tmp/xdg/quindelo/dat" || falla "no copy under XDG_DATA_HOME"
[ ! -e "$casa3/.local" ] || falla "a copy under HOME despite XDG_DATA_HOME"

paso "a relative XDG_DATA_HOME does not count"
# The base directory rules ignore it: a copy made relative to wherever the
# program was started would seem to vanish from one start to the next.
casa4="$tmp/casa4"
mkdir -p "$casa4"
arrancar "$vacia" "$casa4" XDG_DATA_HOME=relativa/datos
esperar_ventana
en_su_carpeta "$vacia"
terminar
diff -r "$instalada" "$casa4/.local/share/quindelo/dat" || falla "no copy under HOME with a relative XDG_DATA_HOME"
[ ! -e "$vacia/relativa" ] || falla "a copy below the folder the program was started in"

# --- Removal -----------------------------------------------------------------
paso "removal leaves the user's folder alone"
dpkg_raiz -r quindelo > "$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; falla "dpkg -r"; }
[ ! -e "$raiz/usr/bin/quindelo" ] && [ ! -e "$instalada" ] || falla "removal left the package's files"
iguales "$propia/explorer.dat" "$tmp/explorer-editado.dat" || falla "removal touched the user's copy"
[ "$(ls "$propia" | wc -l)" -eq 12 ] || falla "removal touched the user's folder"

echo "package test passed"
