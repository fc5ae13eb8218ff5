#pragma once

#include <string>

namespace trucos {

// The program's folder among the user's base folders, as the XDG base
// directories define them: `valor` (the variable's value, such as
// $XDG_DATA_HOME) where it is an absolute path, else `bajoCasa` (such as
// "/.local/share") under `home` where that is one, then "/quindelo".
// Empty when neither is absolute: a relative path names no place of the
// user's, only one below whatever folder the program was started in.
inline std::string carpetaXdg(const std::string &valor, const std::string &home, const char *bajoCasa)
{
    if (valor.starts_with('/'))
        return valor + "/quindelo";
    if (home.starts_with('/'))
        return home + bajoCasa + "/quindelo";
    return {};
}

} // namespace trucos
