#include "sesion.h"

#include "edicion.h"
#include "plataforma.h"
#include "reescritura.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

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

// Whether `cuerpo` is the body `mostrado` with nothing but the lines an add
// leaves after the last trick (an empty line and a line of one space), or
// an empty save leaves in a trick: those hold no text of anyone's.
bool soloSeparadores(std::string_view cuerpo, std::string_view mostrado)
{
    if (!cuerpo.starts_with(mostrado))
        return false;
    std::string_view resto = cuerpo.substr(mostrado.size());
    // The first add's line end may have ended a last line that had none.
    if (resto.starts_with(" \r\n"))
        resto.remove_prefix(3);
    while (resto.starts_with("\r\n \r\n"))
        resto.remove_prefix(5);
    return resto.empty();
}

// What tells a file's content from any other: its SHA-256.
std::string huellaDe(const Empalme &piezas)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (std::string_view pieza : piezas)
        hash.addData(QByteArrayView(pieza.data(), static_cast<qsizetype>(pieza.size())));
    return hash.result().toStdString();
}

std::size_t largoDe(const Empalme &piezas)
{
    std::size_t largo = 0;
    for (std::string_view pieza : piezas)
        largo += pieza.size();
    return largo;
}

// The data file's own name: "explorer.dat".
std::string nombreDe(const std::string &ruta) { return ruta.substr(ruta.find_last_of("/\\") + 1); }

// Makes `ruta` + "<marca><tiempo>.txt" holding `bytes`, or "…-2.txt" and on
// where that name is taken: none is ever written over. Its path, or why not.
Resultado<std::string> crearConNombreLibre(const std::string &ruta, const char *marca, std::string_view marcaDeTiempo,
                                           const std::string &bytes)
{
    for (int intento = 1;; ++intento) {
        std::string nombre = ruta + marca + std::string(marcaDeTiempo);
        if (intento > 1)
            nombre.append(1, '-').append(std::to_string(intento));
        nombre.append(".txt");
        const int error = plataforma::crearNuevo(nombre, bytes);
        if (error == 0)
            return nombre;
        if (error != EEXIST || intento == 100)
            return Fallo::deError(error);
    }
}

// The first line of a file kept aside, without its line end; empty when it
// cannot be read.
std::string primeraLinea(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray linea = archivo.readLine(64 * 1024);
    return std::string(linea.constData(), static_cast<std::size_t>(linea.size())).substr(0, linea.indexOf('\r'));
}

// What the first line of a file kept aside ends with: the data file it
// belongs to, by its full path.
std::string cierreDe(const std::string &rutaCompleta) { return " (" + rutaCompleta + ")"; }

} // namespace

std::string marcaDeTiempo()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
}

Sesion::Sesion(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string Sesion::rutaCompleta() const { return unirRuta(carpeta_, ruta_); }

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

std::string Sesion::releerMostrado()
{
    mostrado_.clear();
    if (actual_ < 0 || static_cast<std::size_t>(actual_) >= indice_.secciones.size())
        return {};
    Resultado<std::string> cuerpo = leerCuerpo(rutaCompleta(), indice_.secciones[static_cast<std::size_t>(actual_)]);
    if (cuerpo)
        mostrado_ = *cuerpo;
    return mostrado_;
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
    return textoDeLista(seccion.titulo);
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
    Borrado borrado;
    const ResultadoEdicion hecho =
        editarSeleccionada(seleccionada, [&](std::string_view contenido, std::size_t k, Rechazo &) {
            std::optional<Empalme> empalme = empalmeBorrar(contenido, indice_.secciones, k);
            if (empalme) {
                // The pieces are the head and the tail: the section is what lies between.
                const std::size_t inicio = empalme->front().size();
                const std::size_t fin =
                    empalme->size() > 1 ? contenido.size() - empalme->back().size() : contenido.size();
                borrado = {categoria_, std::string(contenido.substr(inicio, fin - inicio)), inicio, largoDe(*empalme),
                           huellaDe(*empalme)};
            }
            return empalme;
        });
    if (hecho) {
        borrado_ = std::move(borrado);
        guardarCopiaBorrado(borrado_->seccion);
    }
    return hecho;
}

std::string_view Sesion::tituloBorrado() const
{
    if (!borrado_)
        return {};
    const std::string_view seccion = borrado_->seccion;
    const std::string_view linea = seccion.substr(0, seccion.find_first_of("\r\n"));
    return textoDeLista(linea);
}

ResultadoEdicion Sesion::deshacerBorrar(std::size_t &fila)
{
    if (!borrado_ || borrado_->categoria != categoria_)
        return rechazo(Rechazo::nadaQueDeshacer);
    const Borrado &borrado = *borrado_;
    std::size_t antes = 0;
    const ResultadoEdicion hecho = editar([&](std::string_view contenido, Rechazo &motivo) -> std::optional<Empalme> {
        const Empalme ahora{contenido};
        if (contenido.size() != borrado.largo || huellaDe(ahora) != borrado.huella) {
            motivo = Rechazo::otroContenido;
            return std::nullopt;
        }
        antes = contarCabeceras(contenido.substr(0, borrado.inicio));
        return Empalme{contenido.substr(0, borrado.inicio), borrado.seccion, contenido.substr(borrado.inicio)};
    });
    if (hecho) {
        borrado_.reset();
        fila = antes;
    }
    return hecho;
}

void Sesion::guardarCopiaBorrado(std::string_view seccion)
{
    copiaBorrado_.clear();
    const std::string lugar = plataforma::carpetaDelUsuario();
    if (lugar.empty() || plataforma::crearCarpeta(lugar) != 0)
        return;
    std::string bytes = "Quindelo: truco borrado, categor\xed" "a ";
    bytes.append(categoria_->titulo).append(cierreDe(rutaCompleta())).append("\r\n").append(seccion);
    const std::string marca = marcaDeTiempo();
    const std::string ruta = unirRuta(lugar, nombreDe(rutaCompleta()));
    if (Resultado<std::string> copia = crearConNombreLibre(ruta, marcaBorrado, marca, bytes))
        copiaBorrado_ = std::move(*copia);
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
        if (!soloSeparadores(cuerpoEn(contenido, *cabecera), mostrado_)) {
            motivo = Rechazo::conflicto;
            return std::nullopt;
        }
        return empalmeGuardar(contenido, *secciones, donde, texto);
    });
}

std::vector<std::string> Sesion::otrosLugaresDeRescate()
{
    std::vector<std::string> lugares;
    if (std::string propia = plataforma::carpetaDelUsuario(); !propia.empty())
        lugares.push_back(std::move(propia));
    lugares.push_back(rutaDeQt(QDir::tempPath()));
    return lugares;
}

std::string Sesion::textoRescatado(std::string_view texto) const
{
    // Windows-1252, as the data files: "categoría" holds 0xED. The path is
    // the system's own bytes: it is what tells which collection the text
    // belongs to, wherever the rescue lies.
    std::string bytes = "Quindelo: texto sin guardar, categor\xed" "a ";
    if (categoria_)
        bytes.append(categoria_->titulo);
    bytes.append(cierreDe(rutaCompleta())).append("\r\n[").append(tituloActual()).append("]\r\n");
    bytes.append(texto);
    return bytes;
}

PuestaASalvo Sesion::apartar(std::string_view texto, std::string_view marcaDeTiempo, ResultadoEdicion guardado)
{
    PuestaASalvo puesta{PuestaASalvo::Destino::ninguno, guardado, {}, {FalloArchivo::ninguno, 0}};
    const std::string bytes = textoRescatado(texto);
    const std::string ruta = rutaCompleta();
    Resultado<std::string> copia = crearConNombreLibre(ruta, marcaRescate, marcaDeTiempo, bytes);
    // The place beside the data file is the one the user knows: its
    // failure is the one worth telling.
    if (!copia)
        puesta.falloRescate = copia.fallo();
    for (const std::string &lugar : otrosLugaresDeRescate()) {
        if (copia)
            break;
        if (plataforma::crearCarpeta(lugar) == 0)
            copia = crearConNombreLibre(unirRuta(lugar, nombreDe(ruta)), marcaRescate, marcaDeTiempo, bytes);
    }
    if (!copia)
        return puesta;
    puesta.destino = PuestaASalvo::Destino::rescate;
    puesta.rescate = std::move(*copia);
    pendiente_ = false;
    return puesta;
}

PuestaASalvo Sesion::ponerASalvo(std::string_view texto, std::int32_t seleccionada, std::string_view marcaDeTiempo)
{
    const ResultadoEdicion guardado = guardar(texto, seleccionada);
    if (guardado)
        return {};
    return apartar(texto, marcaDeTiempo, guardado);
}

std::vector<std::string> Sesion::rescatesPendientes() const
{
    const QString patron = QStringLiteral("*") + QString::fromLatin1(marcaRescate) + QStringLiteral("*.txt");
    std::vector<std::string> rutas;
    // Every one in dat/ is this collection's.
    const QDir dat(rutaQt(unirRuta(carpeta_, "dat")));
    for (const QString &nombre : dat.entryList({patron}, QDir::Files, QDir::Name))
        rutas.push_back(rutaDeQt(dat.filePath(nombre)));
    // Elsewhere only those whose first line names one of its data files.
    std::vector<std::string> cierres;
    for (const Categoria &c : categorias)
        cierres.push_back(cierreDe(rutaEn(carpeta_, c)));
    for (const std::string &lugar : otrosLugaresDeRescate()) {
        const QDir carpeta(rutaQt(lugar));
        if (carpeta == dat)
            continue;
        for (const QString &nombre : carpeta.entryList({patron}, QDir::Files, QDir::Name)) {
            const std::string linea = primeraLinea(carpeta.filePath(nombre));
            for (const std::string &cierre : cierres) {
                if (linea.ends_with(cierre)) {
                    rutas.push_back(rutaDeQt(carpeta.filePath(nombre)));
                    break;
                }
            }
        }
    }
    return rutas;
}

} // namespace trucos
