#pragma once

#include "fallo.h"

#include <QString>

namespace trucos {

// Why a file could not be read or written, as the end of a sentence of a
// box: the one wording of each cause for every box of the program. `ruta`
// names the file as the box shows it.
QString textoDeFallo(const Fallo &fallo, bool escribiendo, const QString &ruta);

// The same for a folder the program makes, writes in or renames: the cause
// alone, as the end of a sentence that names the folder already.
QString textoDeFalloCarpeta(const Fallo &fallo);

// The same for a data file that could not be read, in a few words after its
// name and a colon, as a list of such files says it.
QString textoDeFalloBreve(const Fallo &fallo);

} // namespace trucos
