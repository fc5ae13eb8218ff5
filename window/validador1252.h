#pragma once

#include <QValidator>

// Keeps an entry field to what a data file can hold: characters without a
// Windows-1252 byte show as "?" at once, and line breaks, which would split
// a header line, are dropped.
class Validador1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicion) const override;
};
