#pragma once

#include <QMenuBar>

// The window's menu bar. Two of its captions may share an access key
// ("&Archivo" and "&Autor" both answer to Alt+A); Qt takes such a pair as an
// ambiguous shortcut and gives each press to the next of them in turn, so
// every other press would run the item instead of opening the menu. Here the
// press always goes to the first item with that key, as the first press
// does; the others stay within reach of the mouse and of the arrow keys.
class BarraMenu : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    bool event(QEvent *evento) override;
};
