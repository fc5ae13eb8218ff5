#include "barramenu.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcutEvent>

bool BarraMenu::event(QEvent *evento)
{
    if (evento->type() == QEvent::Shortcut) {
        const auto *atajo = static_cast<QShortcutEvent *>(evento);
        const QList<QAction *> items = actions();
        for (qsizetype i = 0; atajo->isAmbiguous() && i < items.size(); ++i) {
            if (!items[i]->isVisible() || !items[i]->isEnabled() ||
                QKeySequence::mnemonic(items[i]->text()) != atajo->key())
                continue;
            // The slot the menu bar runs for an access key of its own, with
            // the item's place; it opens a menu the way the keyboard does
            // (first entry highlighted, Escape back to the bar).
            if (QMetaObject::invokeMethod(this, "_q_internalShortcutActivated", Qt::DirectConnection,
                                          Q_ARG(int, static_cast<int>(i))))
                return true;
            break;
        }
    }
    return QMenuBar::event(evento);
}
