#pragma once

// The places besides dat/ where the program keeps a rescue, the user's own
// folder and the temporary folder, named where a test says through the
// variables rutas.h names; and any other variable a test sets.

#include "rutas.h"

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables set (or, with nullopt, unset) for as long as it
// lives; each then goes back as it was: unset, set but empty, or its value.
class Variables {
public:
    Variables() = default;
    ~Variables()
    {
        for (auto it = antes_.rbegin(); it != antes_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.c_str(), *it->second);
            else
                qunsetenv(it->first.c_str());
        }
    }
    Variables(const Variables &) = delete;
    Variables &operator=(const Variables &) = delete;

    void poner(const char *nombre, const std::optional<std::string> &valor)
    {
        antes_.emplace_back(nombre, qEnvironmentVariableIsSet(nombre) ? std::optional<QByteArray>(qgetenv(nombre))
                                                                      : std::nullopt);
        if (valor)
            qputenv(nombre, QByteArray::fromStdString(*valor));
        else
            qunsetenv(nombre);
    }

private:
    std::vector<std::pair<std::string, std::optional<QByteArray>>> antes_;
};

// The user's own folder and the temporary folder where a test says, for as
// long as it lives.
class OtrosLugares : public Variables {
public:
    OtrosLugares(const std::string &propia, const std::string &temporal)
    {
        poner(rutas::variablePropia(), propia);
        for (const char *nombre : rutas::variablesTemporales())
            poner(nombre, temporal);
    }
};

// No place but dat/ takes a rescue: the other places are named below
// `archivo`, a file, where no folder can be made.
class SinOtrosLugares : public OtrosLugares {
public:
    explicit SinOtrosLugares(const std::filesystem::path &archivo)
        : OtrosLugares(rutas::texto(archivo / "x"), rutas::texto(archivo / "x"))
    {
    }
};
