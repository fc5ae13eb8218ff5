#pragma once

#include "categorias.h"
#include "fallo.h"
#include "indice.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trucos {

// The search for tricks by their words, over the twelve data files of a
// collection. No widgets: the window only shows what this finds.
//
// Words are compared as a Spanish reader expects: case and accents do not
// count, over every letter Windows-1252 has (menu, menú and MENÚ are one
// word; raton finds Ratón, pinguino finds pingüino, and the other way
// round), with one exception: a typed "n" also finds "ñ", while a typed
// "ñ" finds only "ñ" and "Ñ" (contrasena finds contraseña; año does not
// find ano). A word matches anywhere inside a word ("impres" finds
// "impresora").

// The byte a Windows-1252 byte is compared by: a letter without its case
// and its accent (Á, á, À, Ä, â: a; Ç: c; Ÿ: y; Š: s), a letter without an
// accented form without its case only (Æ: æ; Ø: ø; Œ: œ), Ñ and ñ: ñ;
// anything else is itself.
unsigned char plegar(unsigned char byte);

// One word folded by plegar(), found in raw Windows-1252 bytes as a
// reader compares them, the folding in its tables: the bytes searched are
// never folded themselves.
class PalabraPlegada {
public:
    explicit PalabraPlegada(std::string_view palabra);

    std::size_t largo() const { return largo_; }
    // The first place at or after `desde` where the word stands wholly
    // before `hasta`; npos when there is none.
    std::size_t buscar(std::string_view texto, std::size_t desde, std::size_t hasta) const;

private:
    // Whether the word stands at `t`, which has room for it.
    bool esta(const unsigned char *t) const;

    std::size_t largo_;
    std::vector<unsigned char> acepta_;  // acepta_[j * 256 + b]: raw byte b matches the word's byte j
    std::array<std::size_t, 256> salto_{};
    // Whether a byte beyond ASCII matches the word's byte j.
    bool tieneAltos(std::size_t j) const;
    // The two places of the word a search looks at first, and their bytes.
    std::size_t primero_ = 0;
    std::size_t segundo_ = 0;
    unsigned char bytePrimero_ = 0;
    unsigned char byteSegundo_ = 0;
    bool altosPrimero_ = false;
    bool altosSegundo_ = false;
};

// What the user typed, as the search compares it.
struct Consulta {
    // The words, split at blanks, each folded by plegar() into
    // Windows-1252 bytes; in the order typed, a repeated word once.
    std::vector<std::string> palabras;
    // A word holds a character that Windows-1252 has not: no data file can
    // hold it, so nothing is found.
    bool imposible = false;

    // Nothing but blanks was typed.
    bool vacia() const { return palabras.empty(); }
};

// Letters with combining marks are composed first, as the pane stores them
// (an "e" followed by U+0301 is "é").
Consulta consultaDe(const QString &texto);

// Where the query's words stand in `texto` (Windows-1252 bytes): the
// ranges [first, second), in order, overlapping ones joined. For marking
// the words in a text that is shown.
std::vector<std::pair<std::size_t, std::size_t>> apariciones(std::string_view texto, const Consulta &consulta);

// One trick found.
struct Hallazgo {
    const Categoria *categoria = nullptr;
    // Its 0-based row in the category's list, as the list was when the
    // file was searched.
    std::int32_t fila = 0;
    // Its index entry: the header line and the position after it.
    Seccion seccion;
    // Every word is in the title.
    bool enTitulo = false;
    // The first line of its text that holds a word (the first line of its
    // text when only the title holds them), shortened around the word: the
    // file's bytes, a lone LF included. `cortadaAntes` and `cortadaDespues`
    // say that the line goes on before or after what is kept.
    std::string linea;
    bool cortadaAntes = false;
    bool cortadaDespues = false;
};

// A data file that could not be searched, and why.
struct FalloBusqueda {
    const Categoria *categoria = nullptr;
    Fallo fallo;
};

// Everything one search found.
struct Resultados {
    // The tricks, in the order they are shown: those whose title holds
    // every word first, then the others; within each, the categories in
    // the order the search was given, then the file's order. At most the
    // maximum the search was given.
    std::vector<Hallazgo> hallazgos;
    // Every trick found, those beyond the maximum included, and how many
    // categories they are in.
    std::size_t total = 0;
    std::size_t categorias = 0;
    // The files that could not be searched, in the order given.
    std::vector<FalloBusqueda> fallos;
    // The search was told to stop before its last file: what it holds is
    // not the answer.
    bool interrumpida = false;
};

// The most tricks one search keeps: far more than anyone reads through,
// and it keeps a one-letter query over the largest collections to a few
// megabytes. The count says how many there are beyond it.
inline constexpr std::size_t maximoHallazgos = 10000;

// Searches the data files of the collection in `carpeta` (the folder that
// holds its dat/). Each search reads each file afresh, as it is now, and
// writes none. A file is read as the program's list and show read it: its
// sections, their titles and their texts are the ones the category's list
// shows, the first 32,767 of a longer file, those before a header line of
// a single "[".
class Buscador {
public:
    explicit Buscador(std::string carpeta);
    ~Buscador();
    Buscador(const Buscador &) = delete;
    Buscador &operator=(const Buscador &) = delete;

    const std::string &carpeta() const { return carpeta_; }

    // The files of `orden`'s categories, in that order. An empty or
    // impossible query finds nothing and reads no file. `seguir`, when
    // given, is asked before each file whether the answer is still wanted.
    Resultados buscar(const Consulta &consulta, std::span<const Categoria *const> orden,
                      std::size_t maximo = maximoHallazgos, const std::function<bool()> &seguir = {});

    // The file of `categoria` as it is opened.
    std::string ruta(const Categoria &categoria) const;

private:
    struct Memoria;

    std::string carpeta_;
    // What one file's search needs, kept from one file to the next: the
    // file's bytes and the sections found in them. Fresh memory costs a
    // page fault every 4 KiB, more than reading the file itself.
    std::unique_ptr<Memoria> memoria_;
};

} // namespace trucos
