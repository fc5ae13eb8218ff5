#pragma once

#include <QStringList>

// The faces the window was designed with, each followed by the
// metric-compatible one Debian ships. They are named, never left to the
// system's generic families: where the only fonts are Liberation's, the
// generic "Sans Serif" resolves to Liberation Mono.
inline const QStringList sansSerif{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
inline const QStringList serif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
