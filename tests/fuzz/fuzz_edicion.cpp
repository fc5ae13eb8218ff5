// The three splices on any file, any selected entry and any typed text.
// Whatever they write, the bytes outside the section concerned are those
// the file had, and a reload lists exactly what the operation promised.
// The index the window holds may also be one that stopped early (a read
// failure, the 32768th header) or one of the file before another program
// changed it at one place: then the splice either refuses or still touches
// nothing but the selected section.
#include "archivo_fuzz.h"
#include "escaneo.h"

#include "cp1252.h"
#include "edicion.h"
#include "unir.h"
#include "recorte.h"
#include "indice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

namespace {

const ArchivoFuzz archivo;

enum class Operacion { agregar, borrar, guardar };
enum class Carga { completa, cortada, vieja };

trucos::Indice cargar(std::string_view bytes)
{
    archivo.escribir(bytes);
    return trucos::leerIndice(archivo.ruta());
}

// What the user may type into the pane, from the fuzzer's bytes: any
// Windows-1252 character, paragraph and line separators, and characters
// the file cannot hold, one of them outside the 16-bit range.
QString tecleado(std::string_view bytes)
{
    QString texto;
    for (const char b : bytes) {
        switch (static_cast<unsigned char>(b)) {
        case 0x01: texto.append(QChar::ParagraphSeparator); break;
        case 0x02: texto.append(QChar::LineSeparator); break;
        case 0x03: texto.append(QString::fromUcs4(U"\U0001F600", 1)); break;
        case 0x04: texto.append(QChar(0x4E2D)); break;
        default: texto.append(trucos::desde1252(std::string_view(&b, 1)));
        }
    }
    return texto;
}

// Every line end of what the pane stores is CR LF.
bool soloCrLf(std::string_view t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'))
            return false;
        if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r'))
            return false;
    }
    return true;
}

escaneo::Linea desplazada(escaneo::Linea l, std::ptrdiff_t d)
{
    l.inicio += d;
    l.fin += d;
    l.siguiente += d;
    return l;
}

// The header line of the file that entry k of the index names, when the
// index is right about it; nothing otherwise.
std::optional<std::size_t> cabeceraReal(std::string_view bytes, const std::vector<escaneo::Linea> &cabeceras,
                                        const trucos::Seccion &s)
{
    for (std::size_t h = 0; h < cabeceras.size(); ++h) {
        if (escaneo::seccion(bytes, cabeceras[h]) == s)
            return h;
    }
    return std::nullopt;
}

void agregar(std::string_view contenido, const std::vector<escaneo::Linea> &cabeceras, const QString &respuesta)
{
    const std::string titulo = trucos::limpiarTitulo(trucos::hacia1252(respuesta));
    if (titulo.empty())
        return;  // the add stops there
    const std::string nuevo = trucos::agregarTruco(contenido, titulo);
    const std::string cola = "\r\n \r\n[" + titulo + "]\r\n";
    COMPROBAR(nuevo == std::string(contenido) + cola);

    // Old headers stay where they were, but one that ended the file without
    // a line end now has one; the new header comes last.
    std::vector<escaneo::Linea> esperadas;
    for (escaneo::Linea l : cabeceras) {
        if (l.siguiente == l.fin)
            l.siguiente += 2;
        esperadas.push_back(l);
    }
    const std::size_t inicio = contenido.size() + 5;
    esperadas.push_back({inicio, inicio + titulo.size() + 2, nuevo.size(), true});
    COMPROBAR(escaneo::iguales(cargar(nuevo), escaneo::indice(nuevo, esperadas)));
}

void borrar(std::string_view contenido, const std::vector<escaneo::Linea> &cabeceras,
            const std::vector<trucos::Seccion> &secciones, std::size_t k, std::optional<std::size_t> h)
{
    const auto nuevo = trucos::borrarTruco(contenido, secciones, k);
    COMPROBAR(nuevo.has_value() == h.has_value());
    if (!nuevo)
        return;
    const std::size_t desde = cabeceras[*h].inicio;
    const std::size_t hasta = escaneo::finDeSeccion(contenido, cabeceras, *h);
    COMPROBAR(*nuevo == std::string(contenido.substr(0, desde)) + std::string(contenido.substr(hasta)));

    std::vector<escaneo::Linea> esperadas(cabeceras.begin(), cabeceras.begin() + *h);
    for (std::size_t i = *h + 1; i < cabeceras.size(); ++i)
        esperadas.push_back(desplazada(cabeceras[i], -static_cast<std::ptrdiff_t>(hasta - desde)));
    COMPROBAR(escaneo::iguales(cargar(*nuevo), escaneo::indice(*nuevo, esperadas)));
}

void guardar(std::string_view contenido, const std::vector<escaneo::Linea> &cabeceras,
             const std::vector<trucos::Seccion> &secciones, std::size_t k, std::optional<std::size_t> h,
             const std::string &texto)
{
    const auto nuevo = trucos::guardarTruco(contenido, secciones, k, texto);
    COMPROBAR(nuevo.has_value() == h.has_value());
    if (!nuevo)
        return;
    escaneo::Linea cabecera = cabeceras[*h];
    const bool hayOtra = *h + 1 < cabeceras.size();
    std::string esperado(contenido.substr(0, cabecera.siguiente));
    // A header that ended the file without a line end gets one before a text.
    if (cabecera.siguiente == cabecera.fin && !texto.empty()) {
        esperado.append("\r\n");
        cabecera.siguiente += 2;
    }
    std::string escrito;
    if (!hayOtra)
        escrito = texto;
    else if (texto.empty())
        escrito = "\r\n \r\n";
    else
        escrito = texto + (texto.ends_with("\r\n") ? "" : "\r\n");
    const std::size_t inicioTexto = esperado.size();
    esperado.append(escrito);
    if (hayOtra)
        esperado.append(contenido.substr(cabeceras[*h + 1].inicio));
    COMPROBAR(*nuevo == esperado);

    // The headers before it and its own stay; lines of the text that begin
    // with "[" are headers now; the headers after it follow unchanged.
    std::vector<escaneo::Linea> esperadas(cabeceras.begin(), cabeceras.begin() + *h);
    esperadas.push_back(cabecera);
    for (const escaneo::Linea &l : escaneo::cabeceras(escrito))
        esperadas.push_back(desplazada(l, static_cast<std::ptrdiff_t>(inicioTexto)));
    const auto crecio = static_cast<std::ptrdiff_t>(nuevo->size()) - static_cast<std::ptrdiff_t>(contenido.size());
    for (std::size_t i = *h + 1; i < cabeceras.size(); ++i)
        esperadas.push_back(desplazada(cabeceras[i], crecio));
    COMPROBAR(escaneo::iguales(cargar(*nuevo), escaneo::indice(*nuevo, esperadas)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const auto operacion = static_cast<Operacion>(fdp.ConsumeIntegralInRange(0, 2));
    const auto carga = static_cast<Carga>(fdp.ConsumeIntegralInRange(0, 2));
    const std::size_t eleccion = fdp.ConsumeIntegral<std::uint16_t>();
    const std::size_t corte = fdp.ConsumeIntegral<std::uint16_t>();
    const std::size_t cambioEn = fdp.ConsumeIntegral<std::uint16_t>();
    const std::size_t cambioQuita = fdp.ConsumeIntegralInRange(0, 16);
    const std::string cambioPone = fdp.ConsumeRandomLengthString(16);
    const QString respuesta = tecleado(fdp.ConsumeRandomLengthString(512));
    const std::string contenido = fdp.ConsumeRemainingBytesAsString();

    const std::string texto = textoDelPanel(respuesta);
    COMPROBAR(soloCrLf(texto));
    COMPROBAR(trucos::hacia1252(trucos::ajustarA1252(respuesta)) == trucos::hacia1252(respuesta));

    const std::vector<escaneo::Linea> cabeceras = escaneo::cabeceras(contenido);
    if (operacion == Operacion::agregar) {
        agregar(contenido, cabeceras, respuesta);
        return 0;
    }

    // The index the window holds, and how many of its entries are listed.
    trucos::Indice indice;
    if (carga == Carga::vieja) {
        std::string antes = contenido;
        const std::size_t en = cambioEn % (antes.size() + 1);
        antes.replace(en, cambioQuita, cambioPone);
        indice = cargar(antes);
    } else {
        indice = cargar(contenido);
        COMPROBAR(escaneo::iguales(indice, escaneo::indice(contenido, cabeceras)));
    }
    std::size_t listadas = indice.listadas();
    if (carga == Carga::cortada && listadas > 0) {
        indice.secciones.resize(1 + corte % indice.secciones.size());
        listadas = indice.secciones.size();
    }

    // Past the index there is nothing to delete or save into.
    COMPROBAR(!trucos::borrarTruco(contenido, indice.secciones, indice.secciones.size()));
    COMPROBAR(!trucos::guardarTruco(contenido, indice.secciones, indice.secciones.size(), texto));
    if (listadas == 0)
        return 0;
    const std::size_t k = eleccion % listadas;  // the window only edits a listed entry
    const auto h = cabeceraReal(contenido, cabeceras, indice.secciones[k]);
    // Where the index names a following entry, it must be the file's next
    // header; anything else means the file changed since the load.
    const bool bienUbicada =
        h && (k + 1 >= indice.secciones.size() ||
              (*h + 1 < cabeceras.size() && escaneo::seccion(contenido, cabeceras[*h + 1]) == indice.secciones[k + 1]));
    const std::optional<std::size_t> real = bienUbicada ? h : std::nullopt;
    if (carga != Carga::vieja)
        COMPROBAR(real == k);

    if (operacion == Operacion::borrar)
        borrar(contenido, cabeceras, indice.secciones, k, real);
    else
        guardar(contenido, cabeceras, indice.secciones, k, real, texto);
    return 0;
}
