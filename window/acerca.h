#pragma once

#include <QString>

// The text of the About box: the program, its maker, and the maker's other
// programs, one per line, joined by CR LF.
QString textoAcerca();
