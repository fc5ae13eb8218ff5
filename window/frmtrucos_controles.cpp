// Builds the window's controls as designed: places, looks, stacking and
// tab order. The twelve lists and buttons come from the category table.
#include "frmtrucos.h"

#include "botonimagen.h"
#include "disposicion.h"
#include "draw/iconbox.h"
#include "etiquetaauto.h"
#include "fuentes.h"
#include "lista.h"
#include "panel.h"
#include "sistema.h"
#include "textoqt.h"
#include "twips.h"
#include "vistacategorias.h"

#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>

namespace {

template <typename Control>
Control *crear(QWidget *padre, const QString &nombre, const QRect &lugar)
{
    auto *control = new Control(padre);
    control->setObjectName(nombre);
    control->setGeometry(lugar);
    return control;
}

// A font of the given faces (fuentes.h), the first one present.
QFont fuente(const QStringList &familias, double puntos, bool negrita = false, bool cursiva = false)
{
    QFont f;
    f.setFamilies(familias);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

const QColor purpuraOscuro(64, 0, 64);
const QColor rojoOscuro(64, 0, 0);

void colorear(QWidget *control, QPalette::ColorRole fondo, const QColor &colorFondo,
              QPalette::ColorRole letra, const QColor &colorLetra)
{
    QPalette paleta = control->palette();
    paleta.setColor(fondo, colorFondo);
    paleta.setColor(letra, colorLetra);
    control->setPalette(paleta);
}

} // namespace

void Frmtrucos::crearControles()
{
    // A fixed single border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | sistema::marcoFijo());
    setWindowIcon(QIcon(QStringLiteral(":/quindelo.png")));
    setFont(fuente(sansSerif, 9.75));

    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("cliente"));
    setCentralWidget(cliente);
    const Twips twips(this);
    cliente->setFixedSize(twips.aPixeles(disposicion::anchoCliente),
                          twips.aPixeles(disposicion::altoCliente));

    Image1 = crear<QLabel>(cliente, QStringLiteral("Image1"), twips.aPixeles(disposicion::imagen));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Unscaled from the corner; QIcon picks the drawing for the screen's scale.
    const QIcon tira(QStringLiteral(":/strip.png"));
    Image1->setPixmap(tira.pixmap(QSize(kStripWidth, kStripHeight), devicePixelRatioF()));

    crearCategorias(cliente);
    crearPanel(cliente);
    crearBarraInferior(cliente);
    crearOcultos(cliente);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Frmtrucos::ponerReloj);
    Timer1->start();

    ordenar(cliente);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A picture button and a list of titles for each row of the category table.
void Frmtrucos::crearCategorias(QWidget *cliente)
{
    const Twips twips(this);
    for (const trucos::Categoria &c : trucos::categorias) {
        const auto i = static_cast<std::size_t>(c.franja - 1);
        const VistaCategoria &vista = vistaDe(c);
        BotonImagen *boton = crear<BotonImagen>(cliente, aQt(vista.boton),
                                                twips.aPixeles(disposicion::botones[i]));
        connect(boton, &BotonImagen::click, this, [this, &c] { cambiarCategoria(c); });
        connect(boton, &BotonImagen::movimiento, boton, [boton, &vista] { boton->setToolTip(aQt(vista.pista)); });
        boton->setAccessibleName(aQt(c.titulo));
        botones[i] = boton;

        Lista *l = crear<Lista>(cliente, aQt(vista.lista), twips.aPixeles(disposicion::listas));
        l->setAccessibleName(QStringLiteral("Trucos de ") + aQt(c.titulo));
        connect(l, &Lista::click, this, [this, l] { mostrarTruco(l); });
        connect(l, &Lista::movimiento, this, [this, l](Qt::MouseButtons botones, double x, double y) {
            pistaDeLista(l, botones, x, y);
        });
        listas[i] = l;
    }
}

void Frmtrucos::crearPanel(QWidget *cliente)
{
    const Twips twips(this);
    texto = crear<Panel>(cliente, QStringLiteral("texto"), twips.aPixeles(disposicion::texto));
    connect(texto, &Panel::raton, this, &Frmtrucos::vaciarPortapapeles);
    texto->setAccessibleName(QStringLiteral("Texto del truco"));
    texto->setFont(fuente(sansSerif, 9.75, true));
    texto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    colorear(texto, QPalette::Base, purpuraOscuro, QPalette::Text, Qt::white);
    connect(texto, &Panel::cambio, this, [this] { sesion.escribio(); });
    // Leaving the pane saves what was typed; when the save fails and the
    // user keeps the text, the focus goes back to it, so that no keystroke
    // meant for the list can replace it.
    connect(texto, &Panel::perdioFoco, this, [this] {
        if (!guardarPendiente())
            texto->setFocus(Qt::OtherFocusReason);
    });
}

// The status bar's date, category title and time, and the disclaimer.
void Frmtrucos::crearBarraInferior(QWidget *cliente)
{
    const Twips twips(this);
    lblBarra_inferior = crear<QLabel>(cliente, QStringLiteral("lblBarra_inferior"),
                                      twips.aPixeles(disposicion::barraInferior));
    lblBarra_inferior->setFrameShape(QFrame::Box);
    lbldate = crear<EtiquetaAuto>(cliente, QStringLiteral("lbldate"), twips.aPixeles(disposicion::fecha));
    lbltitulo = crear<EtiquetaAuto>(cliente, QStringLiteral("lbltitulo"), twips.aPixeles(disposicion::titulo));
    lbltime = crear<EtiquetaAuto>(cliente, QStringLiteral("lbltime"), twips.aPixeles(disposicion::hora));
    for (QLabel *etiqueta : {lbldate, lbltitulo, lbltime})
        etiqueta->setAlignment(Qt::AlignCenter);
    lbltitulo->setFont(fuente(sansSerif, 9.75, true));
    colorear(lbltitulo, QPalette::Window, Qt::transparent, QPalette::WindowText, rojoOscuro);
    lblOjo = crear<QLabel>(cliente, QStringLiteral("lblOjo"), twips.aPixeles(disposicion::ojo));
    lblOjo->setText(aQt(disposicion::textoOjo));
    lblOjo->setWordWrap(true);
    lblOjo->setAlignment(Qt::AlignCenter);
    lblOjo->setFrameShape(QFrame::Box);
    lblOjo->setFont(fuente(serif, 8.25, false, true));
    lblOjo->setAutoFillBackground(true);
    colorear(lblOjo, QPalette::Window, purpuraOscuro, QPalette::WindowText, Qt::white);
}

// Never shown: they stand for the editing commands among the controls, as
// the window's design has them, and run the same handlers as the menu.
void Frmtrucos::crearOcultos(QWidget *cliente)
{
    const Twips twips(this);
    cmdAgregar = crear<QPushButton>(cliente, QStringLiteral("cmdAgregar"), twips.aPixeles(disposicion::agregar));
    cmdAgregar->setText(QStringLiteral("Command2"));
    cmdBorrar = crear<QPushButton>(cliente, QStringLiteral("cmdBorrar"), twips.aPixeles(disposicion::borrar));
    cmdBorrar->setText(QStringLiteral("Borrar Truco"));
    cmdBorrar->setFont(fuente(sansSerif, 8.25));
    Command1 = crear<QPushButton>(cliente, QStringLiteral("Command1"), twips.aPixeles(disposicion::guardar));
    Command1->setText(QStringLiteral("Command1"));
    Command1->setFont(fuente(sansSerif, 8.25));
    for (QPushButton *oculto : {cmdAgregar, cmdBorrar, Command1}) {
        oculto->setVisible(false);
        oculto->setFocusPolicy(Qt::NoFocus);
        oculto->setAutoDefault(false);
    }
    connect(cmdAgregar, &QPushButton::clicked, this, &Frmtrucos::agregarTruco);
    connect(cmdBorrar, &QPushButton::clicked, this, &Frmtrucos::borrarTruco);
    connect(Command1, &QPushButton::clicked, this, [this] { guardarPendiente(); });
}

void Frmtrucos::ordenar(QWidget *cliente)
{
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
