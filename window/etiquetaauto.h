#pragma once

#include <QLabel>

// A status-bar label that sizes its width to its text, its left edge fixed.
class EtiquetaAuto : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void ponerTexto(const QString &texto);
};
