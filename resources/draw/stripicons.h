#pragma once

#include <QPainter>

// One painter per category icon, in strip order. Each draws in its own box,
// (0,0) at the box's top-left corner and one unit per 1x pixel; the caller
// places, scales and clips it.
void drawExplorerIcon(QPainter &p);   // a program window with a mouse arrow
void drawDiscIcon(QPainter &p);       // a compact disc
void drawBoxIcon(QPainter &p);        // an open box with coloured shapes
void drawDosIcon(QPainter &p);        // the letters MS DOS
void drawComputerIcon(QPainter &p);   // a desktop computer
void drawCabinetIcon(QPainter &p);    // a two-drawer filing cabinet
void drawGlobeIcon(QPainter &p);      // a globe
void drawDeskIcon(QPainter &p);       // a desk lamp over a desk pad
void drawFoldersIcon(QPainter &p);    // a cabinet of hanging folders
void drawWordIcon(QPainter &p);       // a document marked W
void drawExcelIcon(QPainter &p);      // a document marked X
void drawAccessIcon(QPainter &p);     // a document with a key
