#include "busqueda.h"

#include "cp1252.h"
#include "plataforma.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace trucos {

namespace {

constexpr unsigned char enie = 0xF1;  // "ñ"

constexpr std::array<unsigned char, 256> tablaPlegado = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    auto poner = [&](int desde, int hasta, int a) {
        for (int b = desde; b <= hasta; ++b)
            t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(a);
    };
    for (int b = 'A'; b <= 'Z'; ++b)
        t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b + 0x20);
    poner(0x8A, 0x8A, 's');  // Š
    poner(0x9A, 0x9A, 's');  // š
    poner(0x8C, 0x8C, 0x9C); // Œ: œ
    poner(0x8E, 0x8E, 'z');  // Ž
    poner(0x9E, 0x9E, 'z');  // ž
    poner(0x9F, 0x9F, 'y');  // Ÿ
    poner(0xC0, 0xC5, 'a');  // À Á Â Ã Ä Å
    poner(0xE0, 0xE5, 'a');
    poner(0xC6, 0xC6, 0xE6); // Æ: æ
    poner(0xC7, 0xC7, 'c');  // Ç
    poner(0xE7, 0xE7, 'c');
    poner(0xC8, 0xCB, 'e');  // È É Ê Ë
    poner(0xE8, 0xEB, 'e');
    poner(0xCC, 0xCF, 'i');  // Ì Í Î Ï
    poner(0xEC, 0xEF, 'i');
    poner(0xD0, 0xD0, 0xF0); // Ð: ð
    poner(0xD1, 0xD1, enie); // Ñ: ñ
    poner(0xD2, 0xD6, 'o');  // Ò Ó Ô Õ Ö
    poner(0xF2, 0xF6, 'o');
    poner(0xD8, 0xD8, 0xF8); // Ø: ø
    poner(0xD9, 0xDC, 'u');  // Ù Ú Û Ü
    poner(0xF9, 0xFC, 'u');
    poner(0xDD, 0xDD, 'y');  // Ý
    poner(0xFD, 0xFD, 'y');
    poner(0xFF, 0xFF, 'y');  // ÿ
    poner(0xDE, 0xDE, 0xFE); // Þ: þ
    return t;
}();

// Whether a byte of the text, `b`, matches the folded byte `p` of a word.
constexpr bool coincide(unsigned char p, unsigned char b)
{
    const unsigned char f = tablaPlegado[b];
    return f == p || (p == 'n' && f == enie);
}

} // namespace

PalabraPlegada::PalabraPlegada(std::string_view palabra) : largo_(palabra.size()), acepta_(largo_ * 256)
{
    for (std::size_t j = 0; j < largo_; ++j) {
        for (int b = 0; b < 256; ++b)
            acepta_[j * 256 + static_cast<std::size_t>(b)] =
                coincide(static_cast<unsigned char>(palabra[j]), static_cast<unsigned char>(b));
    }
    salto_.fill(largo_);
    for (std::size_t j = 0; j + 1 < largo_; ++j) {
        for (std::size_t b = 0; b < 256; ++b) {
            if (acepta_[j * 256 + b])
                salto_[b] = largo_ - 1 - j;
        }
    }
    // The two places whose byte the fewest raw bytes match, the sixteen-at-a-
    // time search looks at: a byte beyond ASCII there lets every such
    // byte through, a letter with accented forms (a, e, c, n...) too,
    // while a letter without (b, d, t, r...) or a digit lets through only
    // its own one or two bytes.
    auto peso = [&](std::size_t j) {
        return static_cast<unsigned char>(palabra[j]) >= 0x80 ? 3 : tieneAltos(j) ? 2 : 1;
    };
    for (std::size_t j = 1; j < largo_; ++j) {
        if (peso(j) < peso(primero_))
            primero_ = j;
    }
    segundo_ = primero_;
    for (std::size_t j = 0; j < largo_; ++j) {
        if (j != primero_ && (segundo_ == primero_ || peso(j) < peso(segundo_)))
            segundo_ = j;
    }
    if (largo_ > 0) {
        bytePrimero_ = static_cast<unsigned char>(palabra[primero_]);
        byteSegundo_ = static_cast<unsigned char>(palabra[segundo_]);
        altosPrimero_ = tieneAltos(primero_);
        altosSegundo_ = tieneAltos(segundo_);
    }
}

bool PalabraPlegada::tieneAltos(std::size_t j) const
{
    for (std::size_t b = 0x80; b < 256; ++b) {
        if (acepta_[j * 256 + b])
            return true;
    }
    return false;
}

bool PalabraPlegada::esta(const unsigned char *t) const
{
    for (std::size_t j = 0; j < largo_; ++j) {
        if (!acepta_[j * 256 + t[j]])
            return false;
    }
    return true;
}

#ifdef __SSE2__
namespace {

// The bytes of a block of 16 that may be where the folded byte `p` is: a
// letter of ASCII in either case, any other byte of ASCII itself; every
// byte beyond ASCII for a byte beyond ASCII, and, with `conAltos`, for a
// letter with accented forms (the exact check follows).
inline __m128i candidatos(__m128i bloque, unsigned char p, bool conAltos)
{
    const __m128i altos = _mm_cmplt_epi8(bloque, _mm_setzero_si128());
    if (p >= 0x80)
        return altos;
    __m128i iguales = _mm_cmpeq_epi8(bloque, _mm_set1_epi8(static_cast<char>(p)));
    if (p >= 'a' && p <= 'z')
        iguales = _mm_cmpeq_epi8(_mm_or_si128(bloque, _mm_set1_epi8(0x20)), _mm_set1_epi8(static_cast<char>(p)));
    return conAltos ? _mm_or_si128(iguales, altos) : iguales;
}

} // namespace
#endif

std::size_t PalabraPlegada::buscar(std::string_view texto, std::size_t desde, std::size_t hasta) const
{
    hasta = std::min(hasta, texto.size());
    if (largo_ == 0 || desde >= hasta || hasta - desde < largo_)
        return std::string_view::npos;
    const auto *t = reinterpret_cast<const unsigned char *>(texto.data());
    std::size_t i = desde;
#ifdef __SSE2__
    // Sixteen places at a time: where two of the word's bytes may both
    // stand, then the exact check of each such place.
    for (; i + largo_ + 15 <= hasta; i += 16) {
        const __m128i a = candidatos(_mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + primero_)),
                                     bytePrimero_, altosPrimero_);
        const __m128i b = candidatos(_mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + segundo_)),
                                     byteSegundo_, altosSegundo_);
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
        while (bits != 0) {
            const std::size_t k = i + static_cast<std::size_t>(__builtin_ctz(bits));
            if (esta(t + k))
                return k;
            bits &= bits - 1;
        }
    }
    // The last places, fewer than sixteen, one by one.
    for (; i + largo_ <= hasta; ++i) {
        if (esta(t + i))
            return i;
    }
    return std::string_view::npos;
#else
    // Horspool's search, its skips over the raw bytes.
    const std::size_t ultimo = largo_ - 1;
    const unsigned char *aceptaUltimo = acepta_.data() + ultimo * 256;
    const std::size_t tope = hasta - largo_;
    while (i <= tope) {
        const unsigned char b = t[i + ultimo];
        if (aceptaUltimo[b] && esta(t + i))
            return i;
        i += salto_[b];
    }
    return std::string_view::npos;
#endif
}

namespace {


constexpr std::size_t ninguno = std::string_view::npos;

// As the reader ends lines: a line begins at the start, after a CR, or
// after a CR LF; a lone LF is an ordinary character.
bool empiezaLinea(std::string_view c, std::size_t i)
{
    return i == 0 || c[i - 1] == '\r' || (c[i - 1] == '\n' && i >= 2 && c[i - 2] == '\r');
}

// The next "[" at or after `desde` that begins a line: the next header.
std::size_t siguienteCabecera(std::string_view c, std::size_t desde)
{
    for (std::size_t i = c.find('[', desde); i != std::string_view::npos; i = c.find('[', i + 1)) {
        if (empiezaLinea(c, i))
            return i;
    }
    return std::string_view::npos;
}

// A listed section in the file's bytes, 0-based.
struct Tramo {
    std::size_t inicio;     // its header's "["
    std::size_t finTitulo;  // the first byte after the header line's own characters
    std::size_t cuerpo;     // the first byte of its text, after the header's line end
    std::size_t fin;        // the first byte after its text: the next header, or the end
};

// The sections a load lists: the same header lines, found the same way
// (each "[" that begins a line), and the same limits: the 32,768th header
// and a header of a single "[" end the list, and the last section listed
// ends where they begin. They are found as far as the search needs them:
// a word found nowhere needs none.
class Troceo {
public:
    Troceo(std::string_view c, std::vector<Tramo> &tramos) : c_(c), tramos_(tramos)
    {
        tramos_.clear();
        siguiente_ = siguienteCabecera(c_, 0);
    }

    const std::vector<Tramo> &tramos() const { return tramos_; }

    // Finds the sections up to the one `pos` lies in. Its index, or npos
    // when `pos` lies before the first section or beyond the last listed.
    std::size_t hasta(std::size_t pos)
    {
        while (siguiente_ != ninguno && siguiente_ <= pos)
            anadir();
        if (tramos_.empty() || pos < tramos_.front().inicio || pos >= tramos_.back().fin)
            return ninguno;
        return tramos_.size() - 1;
    }

    // Where the first section begins; npos when there is none.
    std::size_t primera()
    {
        if (tramos_.empty() && siguiente_ != ninguno)
            anadir();
        return tramos_.empty() ? ninguno : tramos_.front().inicio;
    }

    // Nothing listed lies at or beyond `pos`.
    bool acabado(std::size_t pos) const
    {
        return siguiente_ == ninguno && (tramos_.empty() || pos >= tramos_.back().fin);
    }

private:
    void anadir()
    {
        const std::size_t i = siguiente_;
        std::size_t finTitulo = c_.find('\r', i);
        if (finTitulo == ninguno)
            finTitulo = c_.size();
        std::size_t cuerpo = finTitulo;
        if (cuerpo < c_.size()) {
            ++cuerpo;
            if (cuerpo < c_.size() && c_[cuerpo] == '\n')
                ++cuerpo;
        }
        if (tramos_.size() == static_cast<std::size_t>(maximoSecciones) || finTitulo - i < 2 ||
            cuerpo + 1 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            // The list ends here; the section before it, where this header begins.
            siguiente_ = ninguno;
            return;
        }
        siguiente_ = siguienteCabecera(c_, cuerpo);
        tramos_.push_back({i, finTitulo, cuerpo, siguiente_ == ninguno ? c_.size() : siguiente_});
    }

    std::string_view c_;
    std::vector<Tramo> &tramos_;
    std::size_t siguiente_;  // the next header not taken yet; npos when no more are listed
};

// A found section while the words are checked one by one.
struct Candidato {
    std::size_t tramo;
    bool enTitulo;          // every word so far is in the title
    std::size_t enCuerpo;   // the first place in its text where a word stands; npos for none
};

// The first word over the whole file: every listed section that holds it,
// in its title or in its text, with the first place in its text.
void buscarPrimera(std::string_view c, Troceo &troceo, const PalabraPlegada &patron,
                   std::vector<Candidato> &candidatos)
{
    candidatos.clear();
    std::size_t desde = troceo.primera();
    while (desde != ninguno && !troceo.acabado(desde)) {
        const std::size_t h = patron.buscar(c, desde, c.size());
        if (h == ninguno)
            return;
        const std::size_t t = troceo.hasta(h);
        if (t == ninguno)
            return;  // beyond the last section listed
        const Tramo &tramo = troceo.tramos()[t];
        // No word holds a CR or an LF, so none runs from one line into the
        // next: a match lies within the header line or within the text.
        if (h < tramo.cuerpo) {
            // In the header: the title is the line without its first and
            // its last character, as the list shows it.
            if (h >= tramo.inicio + 1 && h + patron.largo() <= tramo.finTitulo - 1) {
                candidatos.push_back({t, true, ninguno});
                desde = tramo.cuerpo;  // its text too, for the line to show
            } else {
                desde = h + 1;
            }
            continue;
        }
        if (!candidatos.empty() && candidatos.back().tramo == t)
            candidatos.back().enCuerpo = h;
        else
            candidatos.push_back({t, false, h});
        desde = tramo.fin;
    }
}

// Each other word, in the sections that hold the words before it.
void buscarOtra(std::string_view c, const std::vector<Tramo> &tramos, const PalabraPlegada &patron,
                std::vector<Candidato> &candidatos)
{
    std::size_t quedan = 0;
    for (Candidato cand : candidatos) {
        const Tramo &tramo = tramos[cand.tramo];
        // One search over the whole section finds the word in the text
        // mostly; only a word in the title needs a second one in the text.
        bool enTitulo = false;
        std::size_t enCuerpo = ninguno;
        std::size_t desde = tramo.inicio + 1;
        std::size_t hasta = tramo.fin;
        for (;;) {
            const std::size_t h = patron.buscar(c, desde, hasta);
            if (h == ninguno)
                break;
            if (h >= tramo.cuerpo) {
                enCuerpo = h;
                break;
            }
            if (h + patron.largo() <= tramo.finTitulo - 1) {
                enTitulo = true;
                // Only a place in the text before the one known changes
                // the line shown.
                desde = tramo.cuerpo;
                if (cand.enCuerpo != ninguno)
                    hasta = std::min(hasta, cand.enCuerpo + patron.largo());
            } else {
                desde = h + 1;  // on the header's first or last character
            }
        }
        if (!enTitulo && enCuerpo == ninguno)
            continue;
        cand.enTitulo = cand.enTitulo && enTitulo;
        cand.enCuerpo = std::min(cand.enCuerpo, enCuerpo);
        candidatos[quedan++] = cand;
    }
    candidatos.resize(quedan);
}

// How much of a line the result shows, in bytes: a little before the word
// and enough after it to tell the trick.
constexpr std::size_t antesDeLaPalabra = 30;
constexpr std::size_t largoDeLinea = 120;

void ponerLinea(std::string_view c, const Tramo &tramo, std::size_t donde, Hallazgo &h)
{
    std::size_t inicio = tramo.cuerpo;
    if (donde == ninguno) {
        // Only the title holds the words: the text's first line with something on it.
        donde = tramo.cuerpo;
        while (donde < tramo.fin && (c[donde] == '\r' || c[donde] == '\n' || c[donde] == ' ' || c[donde] == '\t'))
            ++donde;
        if (donde >= tramo.fin)
            return;
        inicio = donde;
    }
    // The line's start: after the last CR before the word, and its LF.
    const std::size_t cr = c.substr(0, donde).rfind('\r');
    if (cr != ninguno && cr >= tramo.cuerpo) {
        inicio = cr + 1;
        if (inicio < donde && c[inicio] == '\n')
            ++inicio;
    }
    inicio = std::max(inicio, tramo.cuerpo);
    std::size_t fin = c.find('\r', donde);
    fin = std::min(fin == ninguno ? c.size() : fin, tramo.fin);
    while (inicio < donde && (c[inicio] == ' ' || c[inicio] == '\t'))
        ++inicio;
    std::size_t desde = inicio;
    if (donde - inicio > antesDeLaPalabra) {
        desde = donde - antesDeLaPalabra;
        // Cut at a blank where one is near, so no word is shown halved.
        const std::size_t blanco = c.substr(desde, donde - desde).find(' ');
        if (blanco != ninguno)
            desde += blanco + 1;
    }
    std::size_t hasta = std::min(fin, desde + largoDeLinea);
    if (hasta < fin) {
        const std::size_t blanco = c.substr(desde, hasta - desde).rfind(' ');
        if (blanco != ninguno && desde + blanco > donde)
            hasta = desde + blanco;
    }
    h.linea.assign(c.substr(desde, hasta - desde));
    h.cortadaAntes = desde > inicio;
    h.cortadaDespues = hasta < fin;
}

} // namespace

unsigned char plegar(unsigned char byte) { return tablaPlegado[byte]; }

Consulta consultaDe(const QString &texto)
{
    Consulta consulta;
    const QString compuesto = texto.normalized(QString::NormalizationForm_C);
    QString palabra;
    auto cerrar = [&] {
        if (palabra.isEmpty())
            return;
        std::string bytes = hacia1252(palabra);
        for (char &b : bytes)
            b = static_cast<char>(plegar(static_cast<unsigned char>(b)));
        if (std::find(consulta.palabras.begin(), consulta.palabras.end(), bytes) == consulta.palabras.end())
            consulta.palabras.push_back(std::move(bytes));
        palabra.clear();
    };
    for (qsizetype i = 0; i < compuesto.size(); ++i) {
        const QChar c = compuesto[i];
        if (c.isSpace()) {
            cerrar();
            continue;
        }
        char32_t codigo = c.unicode();
        if (c.isHighSurrogate() && i + 1 < compuesto.size() && compuesto[i + 1].isLowSurrogate()) {
            codigo = QChar::surrogateToUcs4(c, compuesto[i + 1]);
            palabra.append(c);
            palabra.append(compuesto[++i]);
        } else {
            palabra.append(c);
        }
        if (!en1252(codigo))
            consulta.imposible = true;
    }
    cerrar();
    return consulta;
}

std::vector<std::pair<std::size_t, std::size_t>> apariciones(std::string_view texto, const Consulta &consulta)
{
    std::vector<std::pair<std::size_t, std::size_t>> rangos;
    if (consulta.imposible)
        return rangos;
    for (const std::string &palabra : consulta.palabras) {
        const PalabraPlegada patron(palabra);
        for (std::size_t h = patron.buscar(texto, 0, texto.size()); h != ninguno;
             h = patron.buscar(texto, h + 1, texto.size()))
            rangos.emplace_back(h, h + patron.largo());
    }
    std::sort(rangos.begin(), rangos.end());
    std::size_t unidos = 0;
    for (const auto &r : rangos) {
        if (unidos > 0 && r.first <= rangos[unidos - 1].second)
            rangos[unidos - 1].second = std::max(rangos[unidos - 1].second, r.second);
        else
            rangos[unidos++] = r;
    }
    rangos.resize(unidos);
    return rangos;
}

struct Buscador::Memoria {
    std::unique_ptr<char[]> bytes;
    std::size_t capacidad = 0;
    std::vector<Tramo> tramos;
    std::vector<Candidato> candidatos;

    // The whole file at `ruta` into `bytes`; its length, or why not. The
    // file is opened by the platform's own call, which refuses a folder, a
    // FIFO or a device at once, as the index load does; it takes no file
    // number, so a search may run on a thread of its own beside the window.
    Resultado<std::size_t> leer(const std::string &ruta)
    {
        // A file beyond 2 GiB has sections no index can reach.
        constexpr auto alcance = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        const Fallo demasiadoGrande{FalloArchivo::demasiadoGrande, EFBIG};
        plataforma::Archivo archivo;
        if (const int error = archivo.abrirLectura(ruta); error != 0)
            return Fallo::deError(error);
        const std::int64_t tamano = archivo.tamano();
        if (tamano < 0)
            return Fallo::deError(errno);
        if (static_cast<std::uint64_t>(tamano) > alcance)
            return demasiadoGrande;
        std::size_t largo = 0;
        reservar(static_cast<std::size_t>(tamano) + 1, 0);
        for (;;) {
            // One byte more than the file had, to see it end; a file that
            // grew meanwhile is read to its end.
            if (largo == capacidad)
                reservar(capacidad * 2, largo);
            const std::int64_t leidos = archivo.leer(bytes.get() + largo, capacidad - largo);
            if (leidos < 0)
                return Fallo::deError(errno);
            if (leidos == 0)
                return largo;
            largo += static_cast<std::size_t>(leidos);
            if (largo > alcance)
                return demasiadoGrande;
        }
    }

    // Room for `total` bytes, the first `conservar` of them kept.
    void reservar(std::size_t total, std::size_t conservar)
    {
        if (total <= capacidad)
            return;
        // Left uninitialised: only bytes read from the file are looked at.
        std::unique_ptr<char[]> nuevos(new char[total]);
        if (conservar > 0)
            std::copy(bytes.get(), bytes.get() + conservar, nuevos.get());
        bytes = std::move(nuevos);
        capacidad = total;
    }
};

Buscador::Buscador(std::string carpeta) : carpeta_(std::move(carpeta)), memoria_(std::make_unique<Memoria>()) {}

Buscador::~Buscador() = default;

std::string Buscador::ruta(const Categoria &categoria) const { return rutaEn(carpeta_, categoria); }

Resultados Buscador::buscar(const Consulta &consulta, std::span<const Categoria *const> orden, std::size_t maximo,
                            const std::function<bool()> &seguir)
{
    Resultados resultados;
    if (consulta.vacia() || consulta.imposible)
        return resultados;
    // The longest word first: it skips fastest through the file, and it
    // leaves the fewest sections for the others.
    std::vector<std::size_t> turno(consulta.palabras.size());
    for (std::size_t i = 0; i < turno.size(); ++i)
        turno[i] = i;
    std::stable_sort(turno.begin(), turno.end(), [&](std::size_t a, std::size_t b) {
        return consulta.palabras[a].size() > consulta.palabras[b].size();
    });
    std::vector<PalabraPlegada> patrones;
    patrones.reserve(turno.size());
    for (std::size_t i : turno)
        patrones.emplace_back(consulta.palabras[i]);

    std::vector<Hallazgo> enTitulo;
    std::vector<Hallazgo> otros;
    Memoria &m = *memoria_;
    for (const Categoria *categoria : orden) {
        if (seguir && !seguir()) {
            resultados.interrumpida = true;
            return resultados;
        }
        const Resultado<std::size_t> largo = m.leer(ruta(*categoria));
        if (!largo) {
            resultados.fallos.push_back({categoria, largo.fallo()});
            continue;
        }
        const std::string_view c(m.bytes.get(), *largo);
        Troceo troceo(c, m.tramos);
        buscarPrimera(c, troceo, patrones.front(), m.candidatos);
        for (std::size_t p = 1; p < patrones.size() && !m.candidatos.empty(); ++p)
            buscarOtra(c, m.tramos, patrones[p], m.candidatos);
        if (m.candidatos.empty())
            continue;
        resultados.total += m.candidatos.size();
        ++resultados.categorias;
        for (const Candidato &cand : m.candidatos) {
            std::vector<Hallazgo> &destino = cand.enTitulo ? enTitulo : otros;
            if (destino.size() >= maximo)
                continue;
            const Tramo &tramo = m.tramos[cand.tramo];
            // Made where it stays: a result holds a title and a line.
            Hallazgo &h = destino.emplace_back();
            h.categoria = categoria;
            h.fila = static_cast<std::int32_t>(cand.tramo);
            h.seccion = {c.substr(tramo.inicio, tramo.finTitulo - tramo.inicio),
                         static_cast<std::int32_t>(tramo.cuerpo + 1)};
            h.enTitulo = cand.enTitulo;
            ponerLinea(c, tramo, cand.enCuerpo, h);
        }
    }
    resultados.hallazgos = std::move(enTitulo);
    resultados.hallazgos.reserve(std::min(maximo, resultados.hallazgos.size() + otros.size()));
    for (Hallazgo &h : otros) {
        if (resultados.hallazgos.size() >= maximo)
            break;
        resultados.hallazgos.push_back(std::move(h));
    }
    return resultados;
}

} // namespace trucos
