#pragma once

#include "medidas.h"

#include <ostream>

namespace banco {

// The run's figures side by side with their floors and baselines, and each
// ratio against its goal.
void imprimirInforme(const Medidas &medidas, std::ostream &salida);

} // namespace banco
