#include "panel.h"

#include "cp1252.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

Panel::Panel(QWidget *padre) : QPlainTextEdit(padre)
{
    setTabChangesFocus(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!mostrando)
            emit cambio();
        if (!extraSelections().isEmpty())
            setExtraSelections({});
    });
    bloquear(true);
}

void Panel::marcar(const std::vector<std::pair<std::size_t, std::size_t>> &tramos)
{
    // Marks beyond these many would only slow a huge text down.
    constexpr std::size_t maximas = 2000;
    QTextCharFormat formato;
    formato.setBackground(QColor(255, 225, 0));
    formato.setForeground(Qt::black);
    QList<QTextEdit::ExtraSelection> marcas;
    for (std::size_t k = 0; k < tramos.size() && k < maximas; ++k) {
        QTextEdit::ExtraSelection marca;
        marca.cursor = QTextCursor(document());
        marca.cursor.setPosition(static_cast<int>(tramos[k].first));
        marca.cursor.setPosition(static_cast<int>(tramos[k].second), QTextCursor::KeepAnchor);
        marca.format = formato;
        marcas.append(marca);
    }
    setExtraSelections(marcas);
    if (!marcas.isEmpty()) {
        QTextCursor cursor(document());
        cursor.setPosition(marcas.first().cursor.selectionStart());
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

std::string Panel::bytesMostrados() const
{
    const QString texto = toPlainText();
    std::string bytes = trucos::hacia1252(texto);
    if (bytes.size() == static_cast<std::size_t>(texto.size()))
        return bytes;
    bytes.clear();
    for (const QChar c : texto)
        bytes.push_back(c.isSurrogate() ? '?' : trucos::hacia1252(QString(c)).front());
    return bytes;
}

void Panel::bloquear(bool bloqueado)
{
    setReadOnly(bloqueado);
    // setReadOnly leaves only mouse selection; a locked pane still lets the
    // keyboard select and scroll.
    if (bloqueado)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Panel::mostrar(const QString &texto)
{
    mostrando = true;
    setPlainText(texto);
    mostrando = false;
}

void Panel::focusOutEvent(QFocusEvent *evento)
{
    QPlainTextEdit::focusOutEvent(evento);
    switch (evento->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        return;
    default:
        break;
    }
    // Qt names the new focus widget before it tells the old one.
    const QWidget *nuevo = QApplication::focusWidget();
    if (nuevo && nuevo != this && nuevo->window() == window())
        emit perdioFoco();
}

// Text the user types or pastes is shown as it will be stored: a character
// that a data file cannot hold appears as "?" right away.
void Panel::keyPressEvent(QKeyEvent *evento)
{
    const QString escrito = evento->text();
    if (isReadOnly() || escrito == trucos::ajustarA1252(escrito)) {
        QPlainTextEdit::keyPressEvent(evento);
        return;
    }
    insertarAjustado(escrito);
    evento->accept();
}

void Panel::inputMethodEvent(QInputMethodEvent *evento)
{
    const QString escrito = evento->commitString();
    if (!isReadOnly() && escrito.size() > 0 && escrito[0].isMark() && evento->preeditString().isEmpty() &&
        evento->replacementLength() == 0) {
        insertarAjustado(escrito);
        evento->accept();
        return;
    }
    const QString ajustado = trucos::ajustarA1252(escrito);
    if (ajustado == escrito) {
        QPlainTextEdit::inputMethodEvent(evento);
        return;
    }
    QInputMethodEvent corregido(evento->preeditString(), evento->attributes());
    corregido.setCommitString(ajustado, evento->replacementStart(), evento->replacementLength());
    QPlainTextEdit::inputMethodEvent(&corregido);
}

void Panel::insertFromMimeData(const QMimeData *datos)
{
    if (datos && datos->hasText() && !isReadOnly())
        insertarAjustado(datos->text());
}

void Panel::insertarAjustado(const QString &escrito)
{
    // A combining mark typed on its own belongs to the letter before it:
    // the two together may be a letter a data file holds ("e" and U+0301
    // are "\u00e9").
    QTextCursor cursor = textCursor();
    if (!escrito.isEmpty() && escrito[0].isMark() && !cursor.hasSelection() && !cursor.atBlockStart()) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.insertText(trucos::ajustarA1252(cursor.selectedText() + escrito));
        setTextCursor(cursor);
        return;
    }
    insertPlainText(trucos::ajustarA1252(escrito));
}

void Panel::mousePressEvent(QMouseEvent *evento)
{
    QPlainTextEdit::mousePressEvent(evento);
    emit raton();
}

void Panel::mouseReleaseEvent(QMouseEvent *evento)
{
    QPlainTextEdit::mouseReleaseEvent(evento);
    emit raton();
}

void Panel::mouseMoveEvent(QMouseEvent *evento)
{
    QPlainTextEdit::mouseMoveEvent(evento);
    emit raton();
}

void Panel::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QPlainTextEdit::mouseDoubleClickEvent(evento);
    emit raton();
}
