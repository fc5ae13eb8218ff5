#include "aplicacion.h"

#include "fuentes.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

bool prepararAplicacion(QApplication &aplicacion)
{
    // The face the window's controls name, at the size the system gives.
    QFont fuente = QApplication::font();
    fuente.setFamilies(sansSerif);
    QApplication::setFont(fuente);

    // The interface is Spanish throughout, so Qt's own texts (the boxes'
    // buttons, the pane's context menu) are too, in any locale.
    auto *traduccion = new QTranslator(&aplicacion);
    if (!traduccion->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduccion;
        return false;
    }
    return QCoreApplication::installTranslator(traduccion);
}
