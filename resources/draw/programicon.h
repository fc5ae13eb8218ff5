#pragma once

#include <QImage>

// The program's own icon: a dark-blue wizard's hat with yellow stars beside a
// magic wand scattering coloured sparks.

// 32 x 32, ARGB32, every pixel either fully transparent or one of the
// sixteen colours of palette16.h, so it survives a 4-bit icon entry as is.
QImage programIcon32();

// 64 x 64, ARGB32, soft edges, for high-DPI screens.
QImage programIcon64();
