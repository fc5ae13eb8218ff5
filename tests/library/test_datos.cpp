// The bundled collection, read through the program's own reader.
#include "categorias.h"
#include "cp1252.h"
#include "indice.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

using namespace trucos;

namespace {

std::string archivoDe(const Categoria &c) { return std::string(FUENTES) + "/" + rutaLocal(c.archivo); }

} // namespace

TEST(Datos, EveryCategoryHasAGoodFile)
{
    for (const Categoria &c : categorias) {
        SCOPED_TRACE(std::string(c.archivo));
        const std::string ruta = archivoDe(c);
        const std::string bytes = CarpetaTemporal::leer(ruta);
        ASSERT_FALSE(bytes.empty());

        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
        for (unsigned char indefinido : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            EXPECT_EQ(bytes.find(static_cast<char>(indefinido)), std::string::npos);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
            }
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
            }
        }
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        EXPECT_EQ(bytes.front(), '[');  // no prolog

        const Indice indice = leerIndice(ruta);
        ASSERT_EQ(indice.fallo, FalloCarga::ninguno);
        EXPECT_GE(indice.secciones.size(), 12u);
        std::set<std::string> titulos;
        for (const Seccion &s : indice.secciones) {
            EXPECT_TRUE(s.titulo.ends_with(']')) << s.titulo;
            EXPECT_GT(s.titulo.size(), 2u) << s.titulo;
            EXPECT_TRUE(titulos.insert(s.titulo).second) << "duplicate " << s.titulo;
            const std::string cuerpo = *leerCuerpo(ruta, s.posicion);
            EXPECT_NE(cuerpo.find_first_not_of(" \r\n"), std::string::npos) << "empty body " << s.titulo;
            // Every line, title included, decodes to text a reader can see.
            EXPECT_FALSE(desde1252(cuerpo).contains(QChar(0xFFFD)));
        }
    }
}

// git must hand the files over byte for byte, CR LF included.
TEST(Datos, GitKeepsTheBytes)
{
    const std::string orden = "git -C '" + std::string(FUENTES) + "' check-attr text -- dat/explorer.dat 2>/dev/null";
    FILE *tubo = ::popen(orden.c_str(), "r");
    ASSERT_NE(tubo, nullptr);
    char linea[512] = {};
    const bool leida = std::fgets(linea, sizeof linea, tubo) != nullptr;
    const int estado = ::pclose(tubo);
    if (!leida || estado != 0)
        GTEST_SKIP() << "not a git checkout";
    EXPECT_EQ(std::string(linea), "dat/explorer.dat: text: unset\n");
}
