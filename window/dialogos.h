#pragma once

#include <QString>

class QWidget;

// The program's title, which every box bears unless it is given another.
inline const QString tituloAplicacion = QStringLiteral("Quindelo");

enum class Icono { ninguno, informacion, critico };

// The modal boxes the window asks the user with. The window only talks to
// this interface, so tests can answer the boxes without ever blocking.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    // A message with an OK button; the text may hold several CR LF lines.
    virtual void mensaje(QWidget *padre, const QString &texto, Icono icono = Icono::ninguno,
                         const QString &titulo = tituloAplicacion) = 0;
    // A prompt with an empty entry field, OK and Cancel; Cancel gives "".
    virtual QString entrada(QWidget *padre, const QString &pregunta,
                            const QString &titulo = tituloAplicacion) = 0;
    // A question with Yes and No; Yes is the default answer, and Escape or
    // closing the box gives it too. True for Yes.
    virtual bool pregunta(QWidget *padre, const QString &texto, const QString &titulo = tituloAplicacion) = 0;
};

// The real boxes, on Qt's own dialogs.
class DialogosQt : public Dialogos {
public:
    void mensaje(QWidget *padre, const QString &texto, Icono icono, const QString &titulo) override;
    QString entrada(QWidget *padre, const QString &pregunta, const QString &titulo) override;
    bool pregunta(QWidget *padre, const QString &texto, const QString &titulo) override;
};
