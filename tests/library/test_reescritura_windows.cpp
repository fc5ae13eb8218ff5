// The rewrite on Windows: what test_reescritura_posix.cpp checks with POSIX
// permissions and owners, here with the file's attributes, the read-only
// attribute, folder names outside the ANSI code page, and offsets past 4 GiB.
#include "archivosecuencial.h"
#include "indice.h"
#include "reescritura.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

using namespace trucos;

TEST(ReescrituraWindows, KeepsTheFilesAttributes)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    const auto camino = CarpetaTemporal::camino(ruta);
    constexpr DWORD atributos = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(camino.c_str(), atributos));
    ASSERT_TRUE(reescribir(ruta, "nuevo"));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo");
    EXPECT_EQ(::GetFileAttributesW(camino.c_str()) & (atributos | FILE_ATTRIBUTE_READONLY), atributos);
}

TEST(ReescrituraWindows, FailsOnAReadOnlyFileAndSaysWhy)
{
    CarpetaTemporal carpeta;
    // Windows refuses to write or replace a file with the read-only
    // attribute, for administrators too; it still reads.
    const std::string ruta = carpeta.escribir("f.dat", "[a]\r\nviejo\r\n");
    averias::Averia soloLectura = averias::archivoSoloLectura(CarpetaTemporal::camino(ruta));
    ASSERT_TRUE(soloLectura.hecha()) << soloLectura.porque();
    const Resultado<> sobre = reescribir(ruta, "nuevo");
    EXPECT_EQ(sobre.fallo(), (Fallo{FalloArchivo::soloLectura, EACCES}));
    EXPECT_EQ(leerContenido(ruta), "[a]\r\nviejo\r\n");
    EXPECT_EQ(leerIndice(ruta).secciones.size(), 1u);
    ASSERT_TRUE(soloLectura.reparar());
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "[a]\r\nviejo\r\n");
    EXPECT_EQ(carpeta.cuantos(), 1u);
}

// The library's paths are UTF-8 and reach the system as wide strings: a
// folder whose name no ANSI code page can write is read and rewritten.
TEST(ReescrituraWindows, AFolderNamedOutsideTheAnsiCodePage)
{
    CarpetaTemporal carpeta;
    const std::string nombre = "\xce\xa4\xcf\x81\xce\xb9\xce\xba \xe6\x97\xa5\xe6\x9c\xac \xd0\xa0";  // "Τρικ 日本 Р"
    ASSERT_TRUE(std::filesystem::create_directory(CarpetaTemporal::camino(carpeta.ruta(nombre))));
    const std::string ruta = carpeta.escribir(nombre + "/explorer.dat", "[Uno]\r\nuno\r\n[Dos]\r\ndos\r\n");
    const Indice indice = leerIndice(ruta);
    ASSERT_EQ(indice.carga, FalloCarga::ninguno);
    ASSERT_EQ(indice.secciones.size(), 2u);
    EXPECT_EQ(leerCuerpo(ruta, indice.secciones[1]), "dos\r\n");
    ASSERT_TRUE(reescribir(ruta, std::vector<std::string_view>{"[Uno]\r\n", "otro\r\n"}));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "[Uno]\r\notro\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CarpetaTemporal::camino(carpeta.ruta(nombre))),
                            std::filesystem::directory_iterator()),
              1);
}

// A position past 4 GiB reaches the byte it names: the reader's offsets
// are 64-bit on Windows too. The file is sparse where the system allows.
TEST(ReescrituraWindows, PositionsPastFourGigabytes)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("grande.dat", "");
    constexpr std::int64_t lejos = (std::int64_t(5) << 30) + 3;
    {
        const HANDLE h = ::CreateFileW(CarpetaTemporal::camino(ruta).c_str(), GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD devueltos = 0;
        ::DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &devueltos, nullptr);
        LARGE_INTEGER donde{};
        donde.QuadPart = lejos;
        ASSERT_TRUE(::SetFilePointerEx(h, donde, nullptr, FILE_BEGIN));
        DWORD escritos = 0;
        ASSERT_TRUE(::WriteFile(h, "[lejos]\r\nfin", 12, &escritos, nullptr));
        ::CloseHandle(h);
    }
    ArchivoSecuencial archivo;
    archivo.abrir(ruta);
    EXPECT_EQ(archivo.tamanoAlAbrir(), lejos + 12);
    archivo.fijarPosicion(lejos + 1);
    EXPECT_EQ(archivo.leerLinea(), "[lejos]");
    EXPECT_EQ(archivo.posicion(), lejos + 10);
    EXPECT_EQ(archivo.leerTodo(), "fin");
    archivo.cerrar();
    std::filesystem::remove(CarpetaTemporal::camino(ruta));
}
