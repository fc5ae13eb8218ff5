#pragma once

#include <QValidator>

// Keeps an entry field to what one header line of a data file can hold:
// accents typed as combining marks are composed, characters without a
// Windows-1252 byte show as "?" at once, and a text pasted over several
// lines becomes one line, its lines joined by a blank.
class Validador1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicion) const override;
};

// The field's text as one line: each run of line breaks inside it is one
// blank, and line breaks at its start or end are dropped.
QString unaLinea(const QString &texto);
