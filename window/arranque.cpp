#include "arranque.h"

#include "version.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <limits>

namespace arranque {

namespace {

// Rounds to the nearest whole number, a half to the even neighbour, then
// halves dropping the fraction; nothing when the result leaves 16 bits.
std::optional<int> mitad(double libre)
{
    const double redondeado = std::nearbyint(libre);  // the default mode rounds half to even
    if (!(redondeado >= std::numeric_limits<std::int32_t>::min() &&
          redondeado <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    const auto mitad = static_cast<std::int32_t>(redondeado) / 2;
    if (mitad < std::numeric_limits<std::int16_t>::min() || mitad > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return mitad;
}

} // namespace

Colocacion colocar(double anchoPantalla, double altoPantalla, double ancho, double alto)
{
    Colocacion lugar;
    if (const auto arriba = mitad(altoPantalla - alto - 300))
        lugar.arriba = *arriba;
    if (const auto izquierda = mitad(anchoPantalla - ancho))
        lugar.izquierda = *izquierda;
    return lugar;
}

QString textoFecha(const QDate &fecha, const QLocale &idioma)
{
    return QStringLiteral("%1 - %2 - %3")
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(idioma.monthName(fecha.month(), QLocale::ShortFormat))
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QString textoHora(const QTime &hora, const QLocale &idioma)
{
    // The locale's long format may name the time zone; the clock does not.
    QString formato = idioma.timeFormat(QLocale::LongFormat);
    formato.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    return idioma.toString(hora, formato.trimmed());
}

QString textoTitulo()
{
    return QStringLiteral("Quindelo v.%1.%2.%3").arg(version::mayor).arg(version::menor).arg(version::revision);
}

} // namespace arranque
