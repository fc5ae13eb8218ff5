// Builds the window's controls as designed: places, looks, stacking and
// tab order. The twelve lists and buttons come from the category table.
#include "frmtrucos.h"

#include "botonimagen.h"
#include "disposicion.h"
#include "lista.h"
#include "panel.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

QString aQt(std::string_view texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

template <typename Control>
Control *crear(QWidget *padre, const QString &nombre, const QRect &lugar)
{
    auto *control = new Control(padre);
    control->setObjectName(nombre);
    control->setGeometry(lugar);
    return control;
}

} // namespace

void Frmtrucos::crearControles()
{
    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("cliente"));
    setCentralWidget(cliente);
    const Twips twips(this);
    cliente->setFixedSize(twips.aPixeles(disposicion::anchoCliente),
                          twips.aPixeles(disposicion::altoCliente));

    Image1 = crear<QLabel>(cliente, QStringLiteral("Image1"), twips.aPixeles(disposicion::imagen));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (const trucos::Categoria &c : trucos::categorias) {
        const auto i = static_cast<std::size_t>(c.franja - 1);
        BotonImagen *boton = crear<BotonImagen>(cliente, aQt(c.boton),
                                                twips.aPixeles(disposicion::botones[i]));
        connect(boton, &BotonImagen::click, this, [this, &c] { cambiarCategoria(c); });
        botones[i] = boton;

        Lista *l = crear<Lista>(cliente, aQt(c.lista), twips.aPixeles(disposicion::listas));
        connect(l, &Lista::click, this, [this, l] { mostrarTruco(l); });
        listas[i] = l;
    }

    texto = crear<Panel>(cliente, QStringLiteral("texto"), twips.aPixeles(disposicion::texto));
    connect(texto, &Panel::cambio, this, [this] { modificado = true; });
    connect(texto, &Panel::perdioFoco, this, [this] {
        if (modificado)
            Command1->click();
    });

    lblBarra_inferior = crear<QLabel>(cliente, QStringLiteral("lblBarra_inferior"),
                                      twips.aPixeles(disposicion::barraInferior));
    lblBarra_inferior->setFrameShape(QFrame::Box);
    lbldate = crear<QLabel>(cliente, QStringLiteral("lbldate"), twips.aPixeles(disposicion::fecha));
    lbltitulo = crear<QLabel>(cliente, QStringLiteral("lbltitulo"), twips.aPixeles(disposicion::titulo));
    lbltime = crear<QLabel>(cliente, QStringLiteral("lbltime"), twips.aPixeles(disposicion::hora));
    for (QLabel *etiqueta : {lbldate, lbltitulo, lbltime})
        etiqueta->setAlignment(Qt::AlignCenter);
    lblOjo = crear<QLabel>(cliente, QStringLiteral("lblOjo"), twips.aPixeles(disposicion::ojo));
    lblOjo->setText(aQt(disposicion::textoOjo));
    lblOjo->setWordWrap(true);
    lblOjo->setAlignment(Qt::AlignCenter);
    lblOjo->setFrameShape(QFrame::Box);

    // Never shown: they only hold the editing commands.
    cmdAgregar = crear<QPushButton>(cliente, QStringLiteral("cmdAgregar"), twips.aPixeles(disposicion::agregar));
    cmdAgregar->setText(QStringLiteral("Command2"));
    cmdBorrar = crear<QPushButton>(cliente, QStringLiteral("cmdBorrar"), twips.aPixeles(disposicion::borrar));
    cmdBorrar->setText(QStringLiteral("Borrar Truco"));
    Command1 = crear<QPushButton>(cliente, QStringLiteral("Command1"), twips.aPixeles(disposicion::guardar));
    Command1->setText(QStringLiteral("Command1"));
    for (QPushButton *oculto : {cmdAgregar, cmdBorrar, Command1}) {
        oculto->setVisible(false);
        oculto->setFocusPolicy(Qt::NoFocus);
        oculto->setAutoDefault(false);
    }
    connect(cmdAgregar, &QPushButton::clicked, this, &Frmtrucos::agregarTruco);
    connect(cmdBorrar, &QPushButton::clicked, this, &Frmtrucos::borrarTruco);
    connect(Command1, &QPushButton::clicked, this, &Frmtrucos::guardarTruco);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // Stacking: windowed controls in front, then the windowless ones from
    // the rearmost forward.
    for (auto it = disposicion::deAdelanteAAtras.rbegin(); it != disposicion::deAdelanteAAtras.rend(); ++it)
        cliente->findChild<QWidget *>(aQt(*it))->raise();
    for (Lista *l : listas)
        l->raise();
    texto->raise();

    QWidget *anterior = nullptr;
    for (std::string_view nombre : disposicion::ordenTab) {
        QWidget *control = cliente->findChild<QWidget *>(aQt(nombre));
        if (anterior)
            setTabOrder(anterior, control);
        anterior = control;
    }
}
