// The search by words over a collection's twelve files: matching as a
// Spanish reader expects it, the same sections, titles and texts the list
// and the show give, the order of the results, and files that cannot be
// read.
#include "busqueda.h"

#include "cp1252.h"
#include "indice.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace trucos;

namespace {

// The "&Trucos" menu's order, as the window passes it: its captions in
// alphabetical order (Accesorios, Carpetas y Archivos, D.O.S., ...).
std::array<const Categoria *, cantidadCategorias> ordenDelMenu()
{
    constexpr std::array<int, cantidadCategorias> franjas = {6, 9, 4, 8, 1, 7, 12, 11, 10, 2, 5, 3};
    std::array<const Categoria *, cantidadCategorias> orden{};
    for (std::size_t i = 0; i < orden.size(); ++i)
        orden[i] = &categorias[static_cast<std::size_t>(franjas[i] - 1)];
    return orden;
}

const Categoria &categoria(std::string_view titulo)
{
    for (const Categoria &c : categorias) {
        if (c.titulo == titulo)
            return c;
    }
    throw std::logic_error("no such category");
}

// The file name of a category: "word" for dat/word.dat.
std::string nombre(const Categoria &c)
{
    const std::string_view archivo = c.archivo.substr(4);
    return std::string(archivo.substr(0, archivo.size() - 4));
}

// A collection of twelve files, each one trick unless a case gives it bytes.
class Coleccion {
public:
    explicit Coleccion(const std::map<std::string, std::string> &archivos = {})
    {
        std::filesystem::create_directory(carpeta.raiz() / "dat");
        for (const Categoria &c : categorias)
            escribir(nombre(c), "[Nada]\r\nsin interes\r\n");
        for (const auto &[archivo, bytes] : archivos)
            escribir(archivo, bytes);
    }
    void escribir(const std::string &archivo, std::string_view bytes) const
    {
        carpeta.escribir("dat/" + archivo + ".dat", bytes);
    }
    std::string ruta(const std::string &archivo) const { return carpeta.ruta("dat/" + archivo + ".dat"); }
    std::string raiz() const { return CarpetaTemporal::texto(carpeta.raiz()); }

    Resultados buscar(const QString &texto, std::size_t maximo = maximoHallazgos) const
    {
        Buscador buscador(raiz());
        const auto orden = ordenDelMenu();
        return buscador.buscar(consultaDe(texto), orden, maximo);
    }

    CarpetaTemporal carpeta;
};

// A result as the window lists it: "Category: title", "(título)" after a
// trick whose title holds every word.
std::vector<std::string> resumen(const Resultados &r)
{
    std::vector<std::string> lineas;
    for (const Hallazgo &h : r.hallazgos)
        lineas.push_back(std::string(h.categoria->titulo) + ": " + std::string(textoDeLista(h.seccion.titulo)) +
                         (h.enTitulo ? " (t\xEDtulo)" : ""));
    return lineas;
}

struct Caso {
    const char *nombre;
    std::map<std::string, std::string> archivos;
    QString consulta;
    std::vector<std::string> esperados;
};

const std::vector<Caso> casos = {
    // Accents and case, both ways, over Windows-1252's letters.
    {"an unaccented word finds the accented one", {{"word", "[Men\xFA Inicio]\r\nabre el men\xFA\r\n"}},
     "menu", {"Microsoft Word: Men\xFA Inicio (t\xEDtulo)"}},
    {"an accented word finds the unaccented one, any case", {{"word", "[Barra]\r\nEL MENU DE ARRIBA\r\n"}},
     QStringLiteral("men\u00fa"), {"Microsoft Word: Barra"}},
    {"capitals with accents", {{"varios", "[Rat\xF3n]\r\n\xC1RBOL \xC9XITO\r\n"}},
     QStringLiteral("RATON \u00e1rbol exito"), {"Varios: Rat\xF3n"}},
    {"diaeresis", {{"varios", "[Aves]\r\nel ping\xFCino\r\n"}, {"dos", "[Mas]\r\nun PINGUINO\r\n"}},
     "pinguino", {"D.O.S.: Mas", "Varios: Aves"}},
    {"diaeresis typed", {{"varios", "[Aves]\r\nel pinguino\r\n"}}, QStringLiteral("ping\u00fcino"), {"Varios: Aves"}},
    {"other letters of Windows-1252", {{"varios", "[\x8A" "koda \x8E" "ivot \x9F" "es]\r\nGAR\xC7ON\r\n"}},
     "skoda zivot yes garcon", {"Varios: \x8A" "koda \x8E" "ivot \x9F" "es"}},
    {"a letter without an accent keeps itself", {{"varios", "[\xC6on \xD8re]\r\nx\r\n"}},
     QStringLiteral("\u00e6on \u00f8re"), {"Varios: \xC6on \xD8re (t\xEDtulo)"}},
    {"ae is not \xE6", {{"varios", "[\xC6on]\r\nx\r\n"}}, "aeon", {}},
    // N and Ñ.
    {"n finds \xF1", {{"word", "[Documentos]\r\nquitar la contrase\xF1" "a\r\n"}}, "contrasena",
     {"Microsoft Word: Documentos"}},
    {"n finds \xD1 and N too", {{"word", "[A]\r\nCONTRASE\xD1" "A\r\n"}, {"excel", "[B]\r\ncontrasena\r\n"}},
     "contrasena", {"Microsoft Excel: B", "Microsoft Word: A"}},
    {"\xF1 finds \xF1 and \xD1 only", {{"word", "[A]\r\nel A\xD1O\r\n"}, {"excel", "[B]\r\nel ano\r\n"}},
     QStringLiteral("a\u00f1o"), {"Microsoft Word: A"}},
    {"\xD1 typed", {{"word", "[A]\r\nel a\xF1o\r\n"}}, QStringLiteral("A\u00d1O"), {"Microsoft Word: A"}},
    // Words.
    {"a word inside a word", {{"sistema", "[Colas]\r\nla impresora se detiene\r\n"}}, "impres", {"Sistema: Colas"}},
    {"every word, in any order",
     {{"word", "[Claves]\r\nquitar la contrase\xF1" "a de un documento\r\n[Otra]\r\nun documento\r\n"}},
     "documento contrasena", {"Microsoft Word: Claves"}},
    {"words on different lines of the text", {{"word", "[A]\r\nuno\r\ndos\r\n"}}, "dos uno",
     {"Microsoft Word: A"}},
    {"words split between the title and the text", {{"word", "[Contrase\xF1" "a]\r\nde un documento\r\n"}},
     "documento contrasena", {"Microsoft Word: Contrase\xF1" "a"}},
    {"a word in another trick does not count", {{"word", "[A]\r\nuno\r\n[B]\r\ndos\r\n"}}, "uno dos", {}},
    {"a word at a line's end", {{"dos", "[A]\r\nborrar con del\r\notra\r\n"}}, "del", {"D.O.S.: A"}},
    {"a word at the file's end, no line end", {{"dos", "[A]\r\nborrar con del"}}, "del", {"D.O.S.: A"}},
    {"a word split by a line end is no word", {{"dos", "[A]\r\nimpre\r\nsora\r\n"}}, "impresora", {}},
    {"blanks of every kind split words", {{"dos", "[A]\r\nuno dos\r\n"}}, QStringLiteral(" dos\t\u00a0uno\u3000"),
     {"D.O.S.: A"}},
    {"a combining accent typed after its letter", {{"dos", "[Men\xFA]\r\nx\r\n"}},
     QStringLiteral("MENU\u0301"), {"D.O.S.: Men\xFA (t\xEDtulo)"}},
    // The file as the list and the show read it.
    {"CR-only lines", {{"dos", "pr\xF3logo\r[Uno]\runo\r[Dos]\rla impresora\r"}}, "impresora", {"D.O.S.: Dos"}},
    {"LF-only lines are one header line",
     {{"dos", "[Uno]\nuno\n[Dos]\nla impresora\n"}}, "impresora", {"D.O.S.: Uno]\nuno\n[Dos]\nla impresora (t\xEDtulo)"}},
    {"a lone LF inside a header line", {{"dos", "[Uno]\nmas\r\ntexto\r\n"}}, "ma", {"D.O.S.: Uno]\nma (t\xEDtulo)"}},
    {"a lone LF inside a text line", {{"dos", "[Uno]\r\nuno\ndos\r\n"}}, "dos", {"D.O.S.: Uno"}},
    {"a blank then [ is text", {{"dos", "[Uno]\r\n [no es titulo]\r\n"}}, "titulo", {"D.O.S.: Uno"}},
    {"a [ that begins a line opens a trick", {{"dos", "[Uno]\r\nx\r\n[titulo nuevo]\r\ny\r\n"}}, "titulo",
     {"D.O.S.: titulo nuevo (t\xEDtulo)"}},
    {"a [ after a lone LF is text", {{"dos", "[Uno]\r\nx\n[titulo]\r\n"}}, "titulo", {"D.O.S.: Uno"}},
    {"the prolog is no trick", {{"dos", "buscar aqui no\r\n[Uno]\r\nx\r\n"}}, "aqui", {}},
    {"the header's first and last characters are not the title", {{"dos", "[abc\r\nx\r\n"}}, "abc", {}},
    {"a header without a closing bracket", {{"dos", "[abc\r\nx\r\n"}}, "ab", {"D.O.S.: ab (t\xEDtulo)"}},
    {"a header that ends the file", {{"dos", "[a]\r\nx\r\n[buscado]"}}, "buscado", {"D.O.S.: buscado (t\xEDtulo)"}},
    {"equal titles are two tricks", {{"dos", "[Igual]\r\nuno\r\n[Igual]\r\ndos\r\n"}}, "igual",
     {"D.O.S.: Igual (t\xEDtulo)", "D.O.S.: Igual (t\xEDtulo)"}},
    {"nothing after a one-character header",
     {{"dos", "[a]\r\nx\r\n[b]\r\nbuscado\r\n[\r\nbuscado\r\n[c buscado]\r\n"}}, "buscado", {"D.O.S.: b"}},
    // Order: titles first, then the menu's categories, then the file.
    {"titles first, then the menu's order, then the file's",
     {{"varios", "[Red]\r\ncorreo\r\n[Correo]\r\nx\r\n"},
      {"accesorios", "[Otro]\r\nel correo\r\n"},
      {"internet", "[A]\r\ncorreo\r\n[Correo web]\r\nx\r\n[B]\r\ncorreo\r\n"}},
     "correo",
     {"Internet: Correo web (t\xEDtulo)", "Varios: Correo (t\xEDtulo)", "Accesorios: Otro", "Internet: A",
      "Internet: B", "Varios: Red"}},
    // Nothing to look for.
    {"an empty query", {}, "", {}},
    {"blanks only", {}, QStringLiteral("  \t "), {}},
    {"a character beyond Windows-1252", {{"dos", "[Uno]\r\nx ? y\r\n"}}, QStringLiteral("x \u03a9"), {}},
    {"a character beyond the basic plane", {{"dos", "[Uno]\r\n??\r\n"}}, QStringLiteral("\U0001F600"), {}},
    {"a lone surrogate", {{"dos", "[Uno]\r\n?\r\n"}}, QString(QChar(0xD800)), {}},
};

class Coincidencias : public testing::TestWithParam<Caso> {};

TEST_P(Coincidencias, FindsWhatTheReaderExpects)
{
    const Caso &caso = GetParam();
    const Coleccion coleccion(caso.archivos);
    const Resultados r = coleccion.buscar(caso.consulta);
    EXPECT_EQ(resumen(r), caso.esperados);
    EXPECT_EQ(r.total, caso.esperados.size());
    EXPECT_TRUE(r.fallos.empty());
}

INSTANTIATE_TEST_SUITE_P(Busqueda, Coincidencias, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<Caso> &info) {
                             std::string nombre;
                             for (const char c : std::string(info.param.nombre))
                                 nombre.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                             return nombre;
                         });

// The folding, byte by byte, against what Unicode says of each character:
// a letter loses its case and its accents (its canonical decomposition
// without the marks); ñ keeps its tilde; anything else stays itself.
TEST(Busqueda, FoldsEveryWindows1252LetterAsUnicodeDecomposesIt)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const QString caracter = desde1252(std::string_view(reinterpret_cast<const char *>(&byte), 1));
        QString esperado = caracter;
        if (caracter[0].isLetter()) {
            const QString minuscula = caracter.toLower();
            esperado = minuscula == QStringLiteral("\u00f1") ? minuscula
                                                             : minuscula.normalized(QString::NormalizationForm_D).left(1);
        }
        ASSERT_TRUE(en1252(esperado[0].unicode())) << b;
        EXPECT_EQ(plegar(byte), static_cast<unsigned char>(hacia1252(esperado)[0])) << "byte " << b;
    }
}

TEST(Busqueda, QueryWordsAreFoldedAndTakenOnce)
{
    const Consulta c = consultaDe(QStringLiteral("  Men\u00fa MENU a\u00f1o\tA\u00d1O x "));
    EXPECT_EQ(c.palabras, (std::vector<std::string>{"menu", "a\xF1o", "x"}));
    EXPECT_FALSE(c.imposible);
    EXPECT_TRUE(consultaDe(QStringLiteral(" \t\n")).vacia());
    EXPECT_TRUE(consultaDe(QStringLiteral("raton \u2603")).imposible);
    // The euro and the typographic quotes have bytes of their own.
    EXPECT_FALSE(consultaDe(QStringLiteral("\u20ac \u201cInicio\u201d")).imposible);
}

// The sections a search finds are the list's: the same row, header line
// and position the index gives, and the line shown is the first text line
// that holds a word, shortened around it.
TEST(Busqueda, ResultsCarryTheListRowAndTheFirstLineWithAWord)
{
    const std::string bytes = "pr\xF3logo\r\n[Uno]\r\nnada\r\n[Dos]\r\nprimera\r\n  con la impresora\r\n"
                              "otra impresora\r\n[Tres impresora]\r\nsin ella\r\n";
    const Coleccion coleccion({{"sistema", bytes}});
    const Resultados r = coleccion.buscar("impresora");
    ASSERT_EQ(r.hallazgos.size(), 2u);
    const Indice indice = leerIndice(coleccion.ruta("sistema"));
    const Hallazgo &titulo = r.hallazgos[0];
    EXPECT_EQ(titulo.fila, 2);
    EXPECT_EQ(titulo.seccion, indice.secciones[2]);
    EXPECT_TRUE(titulo.enTitulo);
    EXPECT_EQ(titulo.linea, "sin ella");  // only the title holds it: the text's first line
    const Hallazgo &texto = r.hallazgos[1];
    EXPECT_EQ(texto.fila, 1);
    EXPECT_EQ(texto.seccion, indice.secciones[1]);
    EXPECT_EQ(texto.categoria, &categoria("Sistema"));
    EXPECT_EQ(texto.linea, "con la impresora");
    EXPECT_FALSE(texto.cortadaAntes);
    EXPECT_FALSE(texto.cortadaDespues);

    // The first line holding any of the words, whichever word it is.
    EXPECT_EQ(coleccion.buscar("otra con").hallazgos.at(0).linea, "con la impresora");
    EXPECT_EQ(coleccion.buscar("otra primera").hallazgos.at(0).linea, "primera");
}

TEST(Busqueda, ALongLineIsShortenedAroundTheWord)
{
    std::string antes;
    std::string despues;
    for (int i = 0; i < 20; ++i) {
        antes += "palabra" + std::to_string(i) + " ";
        despues += " despues" + std::to_string(i);
    }
    const Coleccion coleccion({{"sistema", "[A]\r\n" + antes + "ENCONTRADA" + despues + "\r\n"}});
    const Hallazgo h = coleccion.buscar("encontrada").hallazgos.at(0);
    EXPECT_TRUE(h.cortadaAntes);
    EXPECT_TRUE(h.cortadaDespues);
    EXPECT_LE(h.linea.size(), 120u);
    // Cut at blanks, the word whole and near the start.
    const std::size_t donde = h.linea.find("ENCONTRADA");
    ASSERT_NE(donde, std::string::npos);
    EXPECT_LE(donde, 30u);
    EXPECT_TRUE(antes.ends_with(h.linea.substr(0, donde))) << h.linea;
    EXPECT_TRUE(despues.starts_with(h.linea.substr(donde + 10))) << h.linea;
}

TEST(Busqueda, CountsEveryTrickAndKeepsTheFirstOnes)
{
    std::string muchos;
    for (int i = 0; i < 50; ++i)
        muchos += "[T" + std::to_string(i) + "]\r\nclave\r\n";
    const Coleccion coleccion({{"dos", muchos}, {"varios", "[clave]\r\nx\r\n"}, {"word", "[W]\r\nclave\r\n"}});
    const Resultados r = coleccion.buscar("clave", 10);
    EXPECT_EQ(r.total, 52u);
    EXPECT_EQ(r.categorias, 3u);
    ASSERT_EQ(r.hallazgos.size(), 10u);
    EXPECT_EQ(r.hallazgos[0].categoria, &categoria("Varios"));  // the title first
    EXPECT_EQ(r.hallazgos[1].categoria, &categoria("D.O.S."));
    EXPECT_EQ(r.hallazgos[9].fila, 8);
}

// A file longer than its list is searched in the entries the list shows.
TEST(Busqueda, AFileOverTheIndexLimitIsSearchedInWhatItsListShows)
{
    std::string bytes;
    for (int i = 0; i < 32766; ++i)
        bytes += "[t" + std::to_string(i) + "]\r\nx\r\n";
    // The last one listed, the 32,768th, and one more.
    bytes += "[t32766]\r\nantes del limite\r\n[despues]\r\nlimite\r\n[t32768 limite]\r\n";
    const Coleccion coleccion({{"access", bytes}});
    ASSERT_EQ(leerIndice(coleccion.ruta("access")).carga, FalloCarga::demasiadasSecciones);
    const Resultados r = coleccion.buscar("limite");
    EXPECT_EQ(resumen(r), (std::vector<std::string>{"Microsoft Access: t32766"}));
    EXPECT_EQ(r.hallazgos.at(0).fila, 32766);
    EXPECT_TRUE(r.fallos.empty());
}

TEST(Busqueda, ABlankOrImpossibleQueryReadsNoFile)
{
    CarpetaTemporal vacia;  // no dat/ at all
    Buscador buscador(CarpetaTemporal::texto(vacia.raiz()));
    const auto orden = ordenDelMenu();
    for (const QString &texto : {QString(), QStringLiteral("   "), QStringLiteral("\u03a9")}) {
        const Resultados r = buscador.buscar(consultaDe(texto), orden);
        EXPECT_TRUE(r.fallos.empty());
        EXPECT_EQ(r.total, 0u);
    }
    EXPECT_EQ(buscador.buscar(consultaDe("x"), orden).fallos.size(), cantidadCategorias);
}

// A search told to stop stops before its next file and says so.
TEST(Busqueda, StopsBeforeTheNextFileWhenTold)
{
    const Coleccion coleccion({{"accesorios", "[A]\r\nclave\r\n"}, {"varios", "[V]\r\nclave\r\n"}});
    Buscador buscador(coleccion.raiz());
    const auto orden = ordenDelMenu();
    int preguntas = 0;
    const Resultados r = buscador.buscar(consultaDe("clave"), orden, maximoHallazgos, [&] { return ++preguntas < 2; });
    EXPECT_TRUE(r.interrumpida);
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(r.total, 1u);  // Accesorios, the first file
    const Resultados entera = buscador.buscar(consultaDe("clave"), orden, maximoHallazgos, [] { return true; });
    EXPECT_FALSE(entera.interrumpida);
    EXPECT_EQ(entera.total, 2u);
}

TEST(Busqueda, MarksEveryPlaceAWordStands)
{
    const Consulta c = consultaDe(QStringLiteral("men\u00fa u"));
    const std::string texto = "El MENU y el men\xFA: u";
    using Rangos = std::vector<std::pair<std::size_t, std::size_t>>;
    // "u" inside "menu" joins it.
    EXPECT_EQ(apariciones(texto, c), (Rangos{{3, 7}, {13, 17}, {19, 20}}));
    EXPECT_EQ(apariciones(texto, consultaDe(QStringLiteral("\u03a9"))), Rangos{});
    EXPECT_EQ(apariciones("contrase\xF1" "a", consultaDe("contrasena")), (Rangos{{0, 10}}));
}

// The word's search, sixteen places at a time where the machine can, finds
// every place a plain byte-by-byte comparison finds, at the edges of the
// range too, in texts of every letter that folds.
TEST(Busqueda, AWordIsFoundWhereAPlainComparisonFindsIt)
{
    const std::string letras = "aAnN\xF1\xD1\xE1\xC1\xE4 \r\n[]ob\x80\xFF";
    std::mt19937 azar(7);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        std::string texto;
        for (int i = std::uniform_int_distribution<int>(0, 200)(azar); i > 0; --i)
            texto.push_back(letras[std::uniform_int_distribution<std::size_t>(0, letras.size() - 1)(azar)]);
        std::string palabra;
        for (int i = std::uniform_int_distribution<int>(1, 4)(azar); i > 0; --i)
            palabra.push_back(static_cast<char>(
                plegar(static_cast<unsigned char>(letras[std::uniform_int_distribution<std::size_t>(0, 9)(azar)]))));
        const PalabraPlegada buscada(palabra);
        const std::size_t desde = std::uniform_int_distribution<std::size_t>(0, texto.size())(azar);
        const std::size_t hasta = std::uniform_int_distribution<std::size_t>(desde, texto.size())(azar);
        std::size_t esperado = std::string::npos;
        for (std::size_t i = desde; i + palabra.size() <= hasta && esperado == std::string::npos; ++i) {
            bool igual = true;
            for (std::size_t j = 0; j < palabra.size() && igual; ++j) {
                const auto p = static_cast<unsigned char>(palabra[j]);
                const unsigned char f = plegar(static_cast<unsigned char>(texto[i + j]));
                igual = f == p || (p == 'n' && f == 0xF1);
            }
            if (igual)
                esperado = i;
        }
        ASSERT_EQ(buscada.buscar(texto, desde, hasta), esperado)
            << testing::PrintToString(texto) << " " << testing::PrintToString(palabra) << " " << desde << " " << hasta;
    }
}

// The data files as they stand before a search: their bytes and times.
using Estado = std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>;

Estado estadoDe(const Coleccion &coleccion)
{
    Estado estado;
    for (const Categoria &c : categorias) {
        const std::string ruta = coleccion.ruta(nombre(c));
        if (std::filesystem::is_regular_file(CarpetaTemporal::camino(ruta)))
            estado[ruta] = {CarpetaTemporal::leer(ruta), std::filesystem::last_write_time(CarpetaTemporal::camino(ruta))};
    }
    return estado;
}

// A file that cannot be read is named with its reason; the others are
// searched, and no file changes.
TEST(Busqueda, AFileThatCannotBeReadIsReportedAndTheOthersSearched)
{
    using averias::Tipo;
    struct Estorbo {
        const char *nombre;
        FalloArchivo causa;
        // Puts it where dat/excel.dat was; nothing for a missing file.
        std::function<averias::Averia(const std::filesystem::path &)> poner;
    };
    std::vector<Estorbo> estorbos = {
        {"missing", FalloArchivo::noExiste, nullptr},
        {"folder", FalloArchivo::carpeta,
         [](const std::filesystem::path &excel) {
             std::filesystem::create_directory(excel);
             return averias::Averia::hechaCon([] { return true; });
         }},
    };
    if (averias::hay(Tipo::fifo))
        estorbos.push_back({"FIFO", FalloArchivo::noEsArchivo, averias::fifoEn});
    if (averias::hay(Tipo::enlace))
        estorbos.push_back({"link to /dev/zero", FalloArchivo::noEsArchivo,
                            [](const std::filesystem::path &excel) { return averias::enlaceEn(excel, "/dev/zero"); }});
    for (const Estorbo &estorbo : estorbos) {
        SCOPED_TRACE(estorbo.nombre);
        const Coleccion coleccion({{"excel", "[Excel]\r\nclave\r\n"}, {"word", "[Word]\r\nclave\r\n"},
                                   {"access", "[Access]\r\nclave\r\n"}});
        const std::filesystem::path excel = CarpetaTemporal::camino(coleccion.ruta("excel"));
        std::filesystem::remove(excel);
        const averias::Averia averia = estorbo.poner ? estorbo.poner(excel) : averias::Averia();
        ASSERT_TRUE(!estorbo.poner || averia.hecha()) << averia.porque();
        const Estado antes = estadoDe(coleccion);
        const Resultados r = coleccion.buscar("clave");
        EXPECT_EQ(resumen(r), (std::vector<std::string>{"Microsoft Access: Access", "Microsoft Word: Word"}));
        ASSERT_EQ(r.fallos.size(), 1u);
        EXPECT_EQ(r.fallos[0].categoria, &categoria("Microsoft Excel"));
        EXPECT_EQ(r.fallos[0].fallo.causa, estorbo.causa);
        EXPECT_EQ(estadoDe(coleccion), antes);
    }
}

#ifndef _WIN32
// A file only its owner may read, searched by an ordinary user, who can
// read every other file: it is named as one there is no permission for.
TEST(Busqueda, AFileTheUserMayNotReadIsReportedAsSuch)
{
    const Coleccion coleccion({{"excel", "[Excel]\r\nclave\r\n"}, {"word", "[Word]\r\nclave\r\n"},
                               {"access", "[Access]\r\nclave\r\n"}});
    for (const auto &carpeta : {coleccion.carpeta.raiz(), coleccion.carpeta.raiz() / "dat"})
        ::chmod(carpeta.c_str(), 0755);
    for (const auto &[ruta, _] : estadoDe(coleccion))
        ::chmod(ruta.c_str(), 0644);
    ::chmod(coleccion.ruta("excel").c_str(), 0);
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] {
        const Resultados r = coleccion.buscar("clave");
        return r.total == 2 && r.fallos.size() == 1 && r.fallos[0].fallo.causa == FalloArchivo::soloLectura;
    }));
}
#endif

// What the window would show for each trick, found the slow and plain way:
// the index load, the show of each listed section, the list's text, and
// the words compared in Qt's Unicode strings.
std::vector<std::string> porLaVentana(const std::string &ruta, const std::vector<QString> &palabras)
{
    // Folded as a reader compares: ñ apart, then each letter's
    // decomposition without its marks, in lower case.
    auto plegada = [](const QString &s) {
        QString r;
        for (const QChar c : s) {
            const QString minuscula = QString(c).toLower();
            r += minuscula == QStringLiteral("\u00f1") ? QStringLiteral("\uE000")
                 : c.isLetter()                       ? minuscula.normalized(QString::NormalizationForm_D).left(1)
                                                      : QString(c);
        }
        return r;
    };
    auto contiene = [](const QString &texto, const QString &palabra) {
        for (qsizetype i = 0; i + palabra.size() <= texto.size(); ++i) {
            qsizetype j = 0;
            while (j < palabra.size() && (palabra[j] == texto[i + j] ||
                                          (palabra[j] == QLatin1Char('n') && texto[i + j] == QChar(0xE000))))
                ++j;
            if (j == palabra.size())
                return true;
        }
        return false;
    };
    std::vector<std::string> titulares;
    std::vector<std::string> otros;
    const Indice indice = leerIndice(ruta);
    for (std::size_t k = 0; k < indice.listadas(); ++k) {
        const Seccion &s = indice.secciones[k];
        const QString titulo = plegada(desde1252(textoDeLista(s.titulo)));
        const QString cuerpo = plegada(desde1252(*leerCuerpo(ruta, s.posicion)));
        bool todas = true;
        bool todasEnTitulo = true;
        for (const QString &p : palabras) {
            const QString w = plegada(p);
            todasEnTitulo = todasEnTitulo && contiene(titulo, w);
            todas = todas && (contiene(titulo, w) || contiene(cuerpo, w));
        }
        if (todas)
            (todasEnTitulo ? titulares : otros).push_back(std::to_string(k) + (todasEnTitulo ? "t" : ""));
    }
    titulares.insert(titulares.end(), otros.begin(), otros.end());
    return titulares;
}

// Random files of the characters that matter (brackets, line ends, blanks,
// letters with and without accents, ñ and n) and random words: the search
// finds exactly what the load, the show and a plain comparison find.
TEST(Busqueda, FindsWhatTheListAndTheShowHoldInRandomFiles)
{
    const std::string letras = "[[[]\r\r\r\n\n  aAnN\xF1\xD1\xE1\xC1" "bo";
    const std::vector<QString> trozos = {"a", "n", QStringLiteral("\u00f1"), "an", QStringLiteral("a\u00f1"),
                                         "bo", "ab", "o", QStringLiteral("\u00c1n"), "nab", "]", "["};
    std::mt19937 azar(20261227);
    Coleccion coleccion;
    Buscador buscador(coleccion.raiz());
    const Categoria *dos[] = {&categoria("D.O.S.")};
    for (int vuelta = 0; vuelta < 400; ++vuelta) {
        std::string bytes;
        const int largo = std::uniform_int_distribution<int>(0, 120)(azar);
        for (int i = 0; i < largo; ++i)
            bytes.push_back(letras[std::uniform_int_distribution<std::size_t>(0, letras.size() - 1)(azar)]);
        coleccion.escribir("dos", bytes);
        std::vector<QString> palabras;
        QString consulta;
        for (int i = std::uniform_int_distribution<int>(1, 2)(azar); i > 0; --i) {
            palabras.push_back(trozos[std::uniform_int_distribution<std::size_t>(0, trozos.size() - 1)(azar)]);
            consulta += palabras.back() + QLatin1Char(' ');
        }
        const Resultados r = buscador.buscar(consultaDe(consulta), dos);
        std::vector<std::string> hallados;
        for (const Hallazgo &h : r.hallazgos) {
            hallados.push_back(std::to_string(h.fila) + (h.enTitulo ? "t" : ""));
            EXPECT_EQ(h.seccion, leerIndice(coleccion.ruta("dos")).secciones.at(static_cast<std::size_t>(h.fila)));
        }
        ASSERT_EQ(hallados, porLaVentana(coleccion.ruta("dos"), palabras))
            << "file " << testing::PrintToString(bytes) << " query " << consulta.toStdString();
    }
}

} // namespace
