#pragma once

#include <QImage>

// The program's own icon: a dark-blue wizard's hat with yellow stars beside a
// magic wand scattering coloured sparks.

// 16 x 16 and 24 x 24, ARGB32, hand-placed in the sixteen colours like the
// 32 x 32 one: for menus, panels and file lists.
QImage programIcon16();
QImage programIcon24();

// 32 x 32, ARGB32, every pixel either fully transparent or one of the
// sixteen colours of palette16.h, so it survives a 4-bit icon entry as is.
QImage programIcon32();

// 64 x 64, ARGB32, soft edges, for high-DPI screens.
QImage programIcon64();

// The picture of programIcon64() drawn afresh at size x size: 48 and up, for
// the desktop's icon theme. Same as programIcon64() at 64.
QImage programIconPainted(int size);

// The icon the desktop's icon theme shows at size x size (16, 24, 32, 48,
// 64, 128 or 256): hand-placed pixels up to 32, painted above.
QImage themeIcon(int size);
