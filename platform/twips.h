#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtMath>

// Layouts are given in twips, 1/1440 inch: 15 twips make one device-independent pixel at 96 dpi.
constexpr int twips(int n)
{
    return n >= 0 ? (n + 7) / 15 : -((-n + 7) / 15);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline QPoint twipsPoint(int x, int y)
{
    return QPoint(twips(x), twips(y));
}

inline QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}
