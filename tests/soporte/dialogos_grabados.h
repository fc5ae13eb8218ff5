#pragma once

#include "dialogos.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the window's boxes without showing them, and keeps what they said.
class DialogosGrabados : public Dialogos {
public:
    struct Mensaje {
        QString texto;
        Icono icono;
        QString titulo;
    };

    void mensaje(QWidget *, const QString &texto, Icono icono, const QString &titulo) override
    {
        mensajes.append({texto, icono, titulo});
    }

    QString entrada(QWidget *, const QString &pregunta, const QString &titulo) override
    {
        preguntas.append(pregunta + QLatin1Char('|') + titulo);
        if (alPreguntar)
            alPreguntar();
        return respuestas.isEmpty() ? QString() : respuestas.takeFirst();
    }

    bool pregunta(QWidget *, const QString &texto, const QString &titulo) override
    {
        cuestiones.append(texto + QLatin1Char('|') + titulo);
        if (alCuestionar)
            alCuestionar();
        return siNo.isEmpty() || siNo.takeFirst();
    }

    QList<Mensaje> mensajes;
    QStringList preguntas;
    QStringList respuestas;  // what the input box answers, in turn; "" once they run out
    std::function<void()> alPreguntar;
    QStringList cuestiones;        // the Yes/No questions asked, with their titles
    QList<bool> siNo;              // their answers, in turn; Yes once they run out
    std::function<void()> alCuestionar;
};
