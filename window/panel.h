#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The trick pane. It reports the pane's events the way the window's
// handlers expect them: every change the user makes to its text, the loss
// of the focus to another control of the window, and any mouse activity
// over it.
class Panel : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Panel(QWidget *padre = nullptr);

    // Locked, the pane still takes the focus and lets the user select and
    // scroll, but not change the text; the program's own changes still go.
    void bloquear(bool bloqueado);
    bool bloqueado() const { return isReadOnly(); }
    // The program's own change of the text: it raises no cambio().
    void mostrar(const QString &texto);
    // Marks the stretches [first, second) of the text, as places in it, and
    // brings the first into sight, the text itself untouched. A mark
    // belongs to the text it was made for: any change of the text, the
    // program's own or the user's, takes the marks away.
    void marcar(const std::vector<std::pair<std::size_t, std::size_t>> &tramos);
    // The text as the bytes it shows, one byte a character, so that a place
    // in one is the same place in the other. A character the files cannot
    // hold (the mark of a lone LF) stands as "?".
    std::string bytesMostrados() const;

signals:
    void cambio();
    // The focus moved to another control of the same window. A menu popping
    // up or another window becoming active is not a loss of the focus.
    void perdioFoco();
    // Press, release, click or move of the mouse over the pane.
    void raton();

protected:
    void focusOutEvent(QFocusEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void insertFromMimeData(const QMimeData *datos) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    // Inserts at the cursor what was typed or pasted, as it will be stored.
    void insertarAjustado(const QString &escrito);

    bool mostrando = false;
};
