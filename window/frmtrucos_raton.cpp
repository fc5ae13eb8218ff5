// The mouse's small services: the hints of the lists, and the pane that
// empties the clipboard.
#include "frmtrucos.h"

#include "botonimagen.h"
#include "lista.h"
#include "recorte.h"
#include "textoqt.h"
#include "twips.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

void Frmtrucos::pistaDeLista(Lista *lista, Qt::MouseButtons botones, double xTwips, double yTwips)
{
    if (botones != Qt::NoButton)
        return;
    const double porPixel = Twips(this).porPixel;
    // Nearest whole pixel, a half to the even neighbour.
    const auto x = static_cast<std::int32_t>(std::nearbyint(xTwips / porPixel));
    const auto y = static_cast<std::int32_t>(std::nearbyint(yTwips / porPixel));
    const std::int32_t elemento = lista->elementoDesdePunto(x + y * 65536);
    lista->setToolTip(elemento >= 0 && elemento < lista->count() ? pistaVisible(lista->texto(elemento)) : QString());
}

void Frmtrucos::vaciarPortapapeles()
{
    QClipboard *portapapeles = QGuiApplication::clipboard();
    portapapeles->clear(QClipboard::Clipboard);
    // On X11 a selected text is on offer too, to paste with the middle button.
    if (portapapeles->supportsSelection())
        portapapeles->clear(QClipboard::Selection);
}
