#include "sesion.h"

#include "edicion.h"
#include "plataforma.h"
#include "reescritura.h"

#include <QDir>

#include <cerrno>
#include <utility>

namespace trucos {

namespace {

ResultadoEdicion rechazo(Rechazo motivo) { return {motivo, {FalloArchivo::ninguno, 0}, false}; }
ResultadoEdicion falloAlLeer(Fallo fallo) { return {Rechazo::archivo, fallo, false}; }
ResultadoEdicion falloAlEscribir(Fallo fallo) { return {Rechazo::archivo, fallo, true}; }

// Whether cutting at `seccion` would cut the rest of a file of LF line ends;
// then `motivo` says so.
bool cortariaElResto(std::string_view contenido, const Seccion &seccion, Rechazo &motivo)
{
    if (!finesDeLineaAjenos(contenido, seccion))
        return false;
    motivo = Rechazo::finesAjenos;
    return true;
}

} // namespace

Sesion::Sesion(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string Sesion::rutaCompleta() const
{
    if (carpeta_.empty())
        return ruta_;
    return carpeta_.back() == plataforma::separador ? carpeta_ + ruta_ : carpeta_ + plataforma::separador + ruta_;
}

const Indice &Sesion::cambiar(const Categoria &categoria)
{
    categoria_ = &categoria;
    ruta_ = rutaLocal(categoria.archivo);
    cargar();
    pendiente_ = false;
    return indice_;
}

const Indice &Sesion::cargar()
{
    indice_ = Indice{};
    if (!categoria_)
        return indice_;
    indice_ = leerIndice(rutaCompleta());
    // The list is new: no trick of it is shown until a show says so, so no
    // edit can act on a row of the index before.
    actual_ = -1;
    mostrado_.clear();
    return indice_;
}

std::string Sesion::cuerpoActual()
{
    mostrado_.clear();
    if (actual_ < 0 || static_cast<std::size_t>(actual_) >= indice_.secciones.size())
        return {};
    Resultado<std::string> cuerpo = leerCuerpo(rutaCompleta(), indice_.secciones[static_cast<std::size_t>(actual_)]);
    if (cuerpo)
        mostrado_ = *cuerpo;
    return mostrado_;
}

std::vector<std::string> Sesion::rescatesPendientes() const
{
    std::vector<std::string> rutas;
    const QDir dat(plataforma::rutaQt(carpeta_.empty() ? std::string("dat") : carpeta_ + plataforma::separador + "dat"));
    const QStringList nombres = dat.entryList({QStringLiteral("*") + QString::fromLatin1(marcaRescate) + QStringLiteral("*.txt")},
                                              QDir::Files, QDir::Name);
    for (const QString &nombre : nombres)
        rutas.push_back(plataforma::rutaDeQt(dat.filePath(nombre)));
    return rutas;
}

Muestra Sesion::mostrar(std::int32_t fila)
{
    actual_ = fila;
    if (fila < 0 || static_cast<std::size_t>(fila) >= indice_.secciones.size())
        return {};
    const Seccion &seccion = indice_.secciones[static_cast<std::size_t>(fila)];
    Resultado<std::string> cuerpo = leerCuerpo(rutaCompleta(), seccion);
    if (cuerpo.causa() == FalloArchivo::cambiado && !porReubicar_) {
        // The list is read again and the same title looked for, once: a
        // show inside that reload that finds its header moved too shows
        // nothing rather than reloading again.
        porReubicar_ = std::string(seccion.titulo);
        return {Muestra::Estado::recargar, {}, cuerpo.fallo()};
    }
    pendiente_ = false;
    mostrado_.clear();
    if (cuerpo) {
        mostrado_ = *cuerpo;
        return {Muestra::Estado::cuerpo, std::move(*cuerpo), {FalloArchivo::ninguno, 0}};
    }
    if (cuerpo.causa() == FalloArchivo::cambiado)
        return {};
    return {Muestra::Estado::fallo, {}, cuerpo.fallo()};
}

std::optional<std::size_t> Sesion::filaReubicada()
{
    if (!porReubicar_)
        return std::nullopt;
    const std::string titulo = *std::exchange(porReubicar_, std::nullopt);
    const auto k = buscarUnica(indice_.secciones, titulo);
    if (k && *k < listadas())
        return k;
    return std::nullopt;
}

bool Sesion::haySeleccion(std::int32_t seleccionada) const
{
    return seleccionada >= 0 && seleccionada == actual_ &&
           static_cast<std::size_t>(actual_) < indice_.secciones.size();
}

std::string_view Sesion::tituloActual() const
{
    if (actual_ < 0 || static_cast<std::size_t>(actual_) >= indice_.secciones.size())
        return {};
    const Seccion &seccion = indice_.secciones[static_cast<std::size_t>(actual_)];
    return seccion.titulo.size() < 2 ? std::string_view() : textoDeLista(seccion.titulo);
}

template <typename Empalmar>
ResultadoEdicion Sesion::editar(Empalmar empalmar)
{
    const std::string ruta = rutaCompleta();
    const Resultado<std::string> contenido = leerContenido(ruta);
    if (!contenido)
        return falloAlLeer(contenido.fallo());
    // The pieces point into the content and into what the caller passed.
    Rechazo motivo = Rechazo::cambiado;
    const std::optional<Empalme> nuevo = empalmar(std::string_view(*contenido), motivo);
    if (!nuevo)
        return rechazo(motivo);
    if (const Resultado<> escrito = reescribir(ruta, *nuevo); !escrito)
        return falloAlEscribir(escrito.fallo());
    cargar();
    return {};
}

ResultadoEdicion Sesion::puedeAgregar() const
{
    // One more header than the index can hold would make every later load
    // of this category fail.
    if (indice_.secciones.size() >= static_cast<std::size_t>(maximoSecciones))
        return rechazo(Rechazo::lleno);
    // Nobody is asked for a title that the file cannot take.
    if (const Resultado<> posible = puedeReescribir(rutaCompleta()); !posible)
        return falloAlEscribir(posible.fallo());
    return {};
}

ResultadoEdicion Sesion::agregar(std::string_view titulo)
{
    // The add never creates a file: it reads the file first.
    const ResultadoEdicion hecho = editar([&](std::string_view contenido, Rechazo &motivo) -> std::optional<Empalme> {
        // The file may have grown since the list was loaded.
        if (contarCabeceras(contenido) >= static_cast<std::size_t>(maximoSecciones)) {
            motivo = Rechazo::lleno;
            return std::nullopt;
        }
        return empalmeAgregar(contenido, titulo);
    });
    if (hecho)
        pendiente_ = false;
    return hecho;
}

template <typename Empalmar>
ResultadoEdicion Sesion::editarSeleccionada(std::int32_t seleccionada, Empalmar empalmar)
{
    if (!haySeleccion(seleccionada))
        return rechazo(Rechazo::sinSeleccion);
    const auto k = static_cast<std::size_t>(actual_);
    const ResultadoEdicion hecho = editar([&](std::string_view contenido, Rechazo &motivo) -> std::optional<Empalme> {
        if (cortariaElResto(contenido, indice_.secciones[k], motivo))
            return std::nullopt;
        return empalmar(contenido, k, motivo);
    });
    if (hecho)
        pendiente_ = false;
    return hecho;
}

ResultadoEdicion Sesion::borrar(std::int32_t seleccionada)
{
    return editarSeleccionada(seleccionada, [&](std::string_view contenido, std::size_t k, Rechazo &) {
        return empalmeBorrar(contenido, indice_.secciones, k);
    });
}

ResultadoEdicion Sesion::guardar(std::string_view texto, std::int32_t seleccionada)
{
    return editarSeleccionada(seleccionada, [&](std::string_view contenido, std::size_t k,
                                                Rechazo &motivo) -> std::optional<Empalme> {
        // Another program may have changed the file since the list was
        // loaded. Where the trick being typed is still in it, once, the text
        // goes there.
        Indice fresco;
        const std::vector<Seccion> *secciones = &indice_.secciones;
        std::size_t donde = k;
        if (!empalmeGuardar(contenido, *secciones, k, texto)) {
            fresco = leerIndice(rutaCompleta());
            const auto unica = buscarUnica(fresco.secciones, indice_.secciones[k].titulo);
            if (!unica)
                return std::nullopt;
            secciones = &fresco.secciones;
            donde = *unica;
        }
        const auto cabecera = ubicarCabecera(contenido, (*secciones)[donde]);
        if (!cabecera)
            return std::nullopt;
        if (cortariaElResto(contenido, (*secciones)[donde], motivo))
            return std::nullopt;
        // Someone else wrote this trick's text meanwhile: it is theirs.
        if (cuerpoEn(contenido, *cabecera) != mostrado_) {
            motivo = Rechazo::conflicto;
            return std::nullopt;
        }
        return empalmeGuardar(contenido, *secciones, donde, texto);
    });
}

std::string Sesion::textoRescatado(std::string_view texto) const
{
    // Windows-1252, as the data files: "categoría" holds 0xED.
    std::string bytes = "Quindelo: texto sin guardar, categor\xed" "a ";
    if (categoria_)
        bytes.append(categoria_->titulo);
    bytes.append(" (").append(ruta_).append(")\r\n[").append(tituloActual()).append("]\r\n");
    bytes.append(texto);
    return bytes;
}

Resultado<std::string> Sesion::rescatar(std::string_view texto, std::string_view marcaDeTiempo) const
{
    const std::string bytes = textoRescatado(texto);
    // Two rescues in the same second get names of their own; none is ever
    // written over.
    std::string ruta;
    for (int intento = 1;; ++intento) {
        ruta = rutaCompleta() + marcaRescate + std::string(marcaDeTiempo) +
               (intento == 1 ? std::string() : "-" + std::to_string(intento)) + ".txt";
        const int error = plataforma::crearNuevo(ruta, bytes);
        if (error == 0)
            break;
        if (error != EEXIST || intento == 100)
            return Fallo::deError(error);
    }
    return ruta;
}

} // namespace trucos
