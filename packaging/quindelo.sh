#!/bin/sh
# Starts Quindelo from the desktop's menu or the command line.
#
# The program reads and rewrites dat/ below its current folder. Started in a
# folder that holds a collection (the source tree), it works there, as it
# always has. Anywhere else it works on the user's own copy, made on the
# first start from the collection the package installed and never replaced
# afterwards, so package updates and removal leave the user's tricks alone.
set -u

aviso() {
    echo "quindelo: $*" >&2
    # Started from the desktop's menu, nobody reads standard error.
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "${caja:-}" ]; then
        "$caja" "Quindelo no puede empezar: $*" > /dev/null 2>&1
    fi
    exit 1
}

# Everything the package installed lies beside this script's own folder, so
# an unpacked package works wherever it was unpacked.
aqui=$(dirname "$(readlink -f "$0")") || aviso "no se encuentra la carpeta del programa"
prefijo=$(dirname "$aqui")
programa="$prefijo/lib/quindelo/quindelo"
instalada="$prefijo/share/quindelo/dat"
caja="$prefijo/lib/quindelo/quindelo-aviso"
[ -x "$programa" ] || aviso "no se encuentra el programa $programa"

# A dat/ folder with trick files in it is a collection to use as it stands.
for archivo in dat/*.dat; do
    [ -f "$archivo" ] && exec "$programa" "$@"
    break
done

# The user's data folder, as the XDG base directories define it: a relative
# or empty XDG_DATA_HOME does not count.
case "${XDG_DATA_HOME:-}" in
    /*) datos="$XDG_DATA_HOME" ;;
    *)
        [ -n "${HOME:-}" ] || aviso "no se sabe cuál es la carpeta personal: HOME no está definida"
        datos="$HOME/.local/share"
        ;;
esac
carpeta="$datos/quindelo"
propia="$carpeta/dat"

# What went wrong, from a tool's error output: the end of its first line,
# after the names of the files ("File too large", "Permission denied").
razon() {
    primera=$(printf '%s\n' "$1" | head -n 1)
    printf '%s' "${primera##*: }"
}

# Copies the installed collection into a hidden folder beside the user's one
# and renames it into place only once every byte is on disk: a copy cut short
# (a full disk, a crash) never leaves a dat/ that looks complete.
copiar() {
    [ -d "$instalada" ] || aviso "no se encuentra la colección instalada en $instalada"
    error=$(mkdir -p "$carpeta" 2>&1) || aviso "no se puede crear la carpeta $carpeta: $(razon "$error")"
    temporal=$(mktemp -d "$carpeta/.dat.XXXXXX" 2>&1) ||
        aviso "no se puede escribir en la carpeta $carpeta: $(razon "$temporal")"
    # mktemp makes the folder private; the copy gets the modes the user's
    # umask gives any new folder.
    if ! error=$(cp -R "$instalada/." "$temporal/" 2>&1 &&
                 chmod -R u+w "$temporal" 2>&1 &&
                 chmod "$(printf '%o' $((0777 & ~0$(umask))))" "$temporal" 2>&1 &&
                 sync "$temporal"/* "$temporal" 2>&1 &&
                 diff -r -q "$instalada" "$temporal" 2>&1); then
        rm -rf "$temporal"
        aviso "no se pudo copiar la colección de trucos en $propia: $(razon "$error")" \
              "(¿disco lleno?); no queda ninguna copia a medias"
    fi
    # -T: should another start have put dat/ in place meanwhile, this fails
    # instead of moving the copy inside it.
    if ! error=$(mv -T "$temporal" "$propia" 2>&1); then
        rm -rf "$temporal"
        [ -d "$propia" ] || aviso "no se pudo poner la copia de la colección en $propia: $(razon "$error")"
    fi
    sync "$carpeta" 2>/dev/null || true
}

if [ -e "$propia" ] || [ -L "$propia" ]; then
    [ -d "$propia" ] || aviso "$propia existe pero no es una carpeta; no se toca"
else
    copiar
fi

cd "$carpeta" || aviso "no se puede entrar en la carpeta $carpeta"
exec "$programa" "$@"
