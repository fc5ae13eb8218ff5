#pragma once

#include <QByteArray>
#include <QImage>

// A Windows .ico holding `icon32` as a 4-bit (16-colour) bitmap with its AND
// mask, followed by `icon64` as a 32-bit bitmap with alpha. `icon32` must use
// only the colours of palette16.h, each pixel fully opaque or fully clear.
QByteArray icoFile(const QImage &icon32, const QImage &icon64);
