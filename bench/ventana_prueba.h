#pragma once

#include "dialogos_grabados.h"
#include "frmtrucos.h"

#include <memory>
#include <string>

#include <QSize>

class QWidget;

namespace banco {

// The offscreen platform warns on every fixed-size window that it cannot
// pass size hints on; that line would bury the figures, so it is dropped.
void callarAvisoDeTamano();

// Shows a window and waits, spinning the event loop without sleeping, until
// the platform has exposed it and its first paint is done.
void mostrarYEsperar(QWidget &ventana);

// The baseline window: a main window holding one label, of the given size.
std::unique_ptr<QWidget> ventanaMinima(QSize tamano);

// The program's window started as the program starts it, in a folder whose
// dat/ it reads; the boxes are answered by the recording fake.
class VentanaDePrueba {
public:
    explicit VentanaDePrueba(const std::string &carpeta);
    ~VentanaDePrueba();

    Frmtrucos &ventana() { return *ventana_; }
    DialogosGrabados dialogos;

private:
    std::unique_ptr<Frmtrucos> ventana_;
};

} // namespace banco
