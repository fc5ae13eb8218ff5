#pragma once

#include <QImage>
#include <QStringList>

// The picture strip at `scale` times its 1x size: 24-bit, black background,
// the twelve category icons in their boxes.
QImage renderStrip(int scale);

// What is wrong with a rendered strip: every icon whose non-black pixels do
// not fill exactly its box (scaled), and any non-black pixel outside all boxes.
// Empty when the strip is right.
QStringList checkStrip(const QImage &strip, int scale);
