#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora: a few small data files of every shape
the reader must handle, and for the splices the same files wrapped in the
input layout of fuzz_edicion.cpp. Run from anywhere; the files it writes are
committed, so the fuzzers start from these shapes instead of from nothing."""
import pathlib

aqui = pathlib.Path(__file__).resolve().parent

archivos = {
    "ejemplo": b"[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n",
    "prologo": b"prolog!\r\n[Uno]\r\nlinea 1\r\n\r\nlinea 3\r\n[Dos]\r\ncuerpo\r\n",
    "cr_solo": b"[a]\rcuerpo\r\n[b]\r",
    "lf_solo": b"[a]\nmas\r\nx\r\n",
    "cr_cr_lf": b"[a]\r\r\nb\r\n",
    "sin_fin": b"[a]\r\nx\r\n[b]",
    "corta": b"[a]\r\n[b]\r\n[\r\n[c]\r\n",
    "vacia_dos": b"[]\r\nx\r\n",
    "sangrado": b" [no]\r\n[si]\r\n",
    "indefinidos": b"[\x81\x8d]\r\n\x8f\x90\x9d\r\n[\x80\xff]\r\n",
    "nul": b"[a\x00b]\r\nx\x00y\r\n\x00\r\n[c]\r\n",
    "agregado": b"[a]\r\nuno\r\n\r\n \r\n[Nuevo]\r\nhola",
    "solo_cr": b"\r" * 40,
    "vacio": b"",
}

def cadena(b: bytes) -> bytes:
    """FuzzedDataProvider's random-length string: backslashes doubled,
    ended by a backslash and another character."""
    return b.replace(b"\\", b"\\\\") + b"\\x"

def edicion(contenido: bytes, operacion: int, carga: int, eleccion: int, tecleado: bytes) -> bytes:
    # Integers are taken from the end of the input, the last byte first.
    cola = bytes([3, 0, 0, 0, 0, eleccion & 0xFF, eleccion >> 8, carga, operacion])
    return cadena(b"z") + cadena(tecleado) + contenido + cola

def escribir(carpeta: str, nombre: str, bytes_: bytes) -> None:
    destino = aqui / "corpus" / carpeta
    destino.mkdir(parents=True, exist_ok=True)
    (destino / nombre).write_bytes(bytes_)

for i, (nombre, contenido) in enumerate(archivos.items()):
    escribir("lectura", nombre, contenido)
    carga = i % 3  # the index as loaded, stopped early, or of an older file
    escribir("edicion", f"{nombre}_agregar", edicion(contenido, 0, 0, 0, b"Tres"))
    escribir("edicion", f"{nombre}_borrar", edicion(contenido, 1, carga, 1, b""))
    escribir("edicion", f"{nombre}_guardar", edicion(contenido, 2, carga, 1, b"hola\r\n[otro]\r\nfin"))
