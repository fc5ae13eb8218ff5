#include "dialogos.h"

#include "validador1252.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Without a window manager nothing gives the window back the keyboard
// once a box closes, and Tab would stop moving the focus.
void devolverActivacion(QWidget *padre)
{
    if (padre)
        padre->window()->activateWindow();
}

} // namespace

void DialogosQt::mensaje(QWidget *padre, const QString &texto, Icono icono, const QString &titulo)
{
    QMessageBox caja(padre);
    caja.setWindowTitle(titulo);
    // Qt lays a message out by paragraphs; the program's texts use CR LF.
    caja.setText(QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    caja.setIcon(icono == Icono::critico       ? QMessageBox::Critical
                 : icono == Icono::informacion ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
    caja.setStandardButtons(QMessageBox::Ok);
    caja.exec();
    devolverActivacion(padre);
}

QString DialogosQt::entrada(QWidget *padre, const QString &pregunta, const QString &titulo)
{
    QInputDialog caja(padre);
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    caja.setInputMode(QInputDialog::TextInput);
    Validador1252 validador;
    if (auto *campo = caja.findChild<QLineEdit *>())
        campo->setValidator(&validador);
    const bool aceptada = caja.exec() == QDialog::Accepted;
    devolverActivacion(padre);
    return aceptada ? caja.textValue() : QString();
}

bool DialogosQt::pregunta(QWidget *padre, const QString &texto, const QString &titulo)
{
    QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, padre);
    caja.setDefaultButton(QMessageBox::Yes);
    caja.setEscapeButton(QMessageBox::Yes);
    const bool si = caja.exec() != QMessageBox::No;
    devolverActivacion(padre);
    return si;
}
