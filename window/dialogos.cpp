#include "dialogos.h"

#include "recorte.h"
#include "validador1252.h"

#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

namespace {

// Without a window manager nothing gives the window back the keyboard
// once a box closes, and Tab would stop moving the focus.
void devolverActivacion(QWidget *padre)
{
    if (padre)
        padre->window()->activateWindow();
}

// Qt centres a box on its parent window; a box shown while that window is
// still hidden (a failed load at start-up) would stand where the window was
// designed to be, not where it will appear. Such a box is centred on the
// screen the window will use instead, before it is mapped, so it never
// jumps.
template <typename Caja>
class Centrada : public Caja {
public:
    using Caja::Caja;

protected:
    void showEvent(QShowEvent *evento) override
    {
        Caja::showEvent(evento);
        const QWidget *padre = this->parentWidget();
        if (!padre || padre->window()->isVisible() || !padre->window()->screen())
            return;
        const QRect pantalla = padre->window()->screen()->availableGeometry();
        // The frame is not known yet; the style's title bar stands in for it.
        const int barra = this->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        this->move(pantalla.center() - QPoint(this->width() / 2, (this->height() + barra) / 2));
    }
};

} // namespace

void DialogosQt::mensaje(QWidget *padre, const QString &texto, Icono icono, const QString &titulo)
{
    Centrada<QMessageBox> caja(padre);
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
    Centrada<QInputDialog> caja(padre);
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    caja.setInputMode(QInputDialog::TextInput);
    // A box that asks one line is not for resizing, as the message boxes are
    // not. The box lays itself out when first asked for its size.
    caja.sizeHint();
    if (QLayout *disposicion = caja.layout())
        disposicion->setSizeConstraint(QLayout::SetFixedSize);
    Validador1252 validador;
    if (auto *campo = caja.findChild<QLineEdit *>()) {
        campo->setValidator(&validador);
        // A longer title could not be listed whole: the field takes no more.
        campo->setMaxLength(static_cast<int>(largoVisibleMaximo));
    }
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
