#pragma once

#include <QColor>
#include <QPainter>
#include <string_view>

// Bold capitals, 9 pixels high, for the few letters the icons carry
// (M, S, D, O, W, X). Hand-drawn pixels at 1x keep them legible at that
// size; at higher scales they are drawn as smooth outlines of the same shape.
inline constexpr int kGlyphHeight = 9;

int glyphWidth(char letter);
int textWidth(std::string_view text, int gap);
void drawText(QPainter &p, qreal x, qreal y, std::string_view text, int gap, const QColor &colour);
