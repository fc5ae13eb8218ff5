#pragma once

#include "dialogos_grabados.h"
#include "etiquetaauto.h"
#include "frmtrucos.h"
#include "lista.h"
#include "panel.h"

#include <QTimer>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>

// A folder with a dat/ of the given files, made the current directory, and
// the window started on it as the program starts it.
class EntornoVentana {
public:
    explicit EntornoVentana(const std::map<QString, QByteArray> &archivos)
    {
        anterior = QDir::currentPath();
        QDir(carpeta.path()).mkdir(QStringLiteral("dat"));
        for (const auto &[nombre, bytes] : archivos)
            escribir(nombre, bytes);
        QDir::setCurrent(carpeta.path());
    }
    ~EntornoVentana()
    {
        ventana.reset();
        QDir::setCurrent(anterior);
    }

    Frmtrucos &abrir()
    {
        ventana = std::make_unique<Frmtrucos>(dialogos);
        ventana->alCargar();
        ventana->show();
        ventana->activateWindow();
        if (!QTest::qWaitForWindowActive(ventana.get()))
            qWarning("the window did not become active");
        return *ventana;
    }

    QString ruta(const QString &nombre) const { return carpeta.path() + QStringLiteral("/dat/") + nombre; }

    void escribir(const QString &nombre, const QByteArray &bytes) const
    {
        QFile archivo(ruta(nombre));
        archivo.open(QIODevice::WriteOnly);
        archivo.write(bytes);
    }

    QByteArray leer(const QString &nombre) const
    {
        QFile archivo(ruta(nombre));
        archivo.open(QIODevice::ReadOnly);
        return archivo.readAll();
    }

    QStringList titulos(const Lista *lista) const
    {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i)
            textos.append(lista->texto(i));
        return textos;
    }

    QTemporaryDir carpeta;
    DialogosGrabados dialogos;
    std::unique_ptr<Frmtrucos> ventana;

private:
    QString anterior;
};
