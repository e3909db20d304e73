#pragma once

#include <QColor>

// The palette for the C++ painters; equal to ORUVENColors (a test holds them together).
namespace oruven::palette {

inline QColor rgb(float r, float g, float b, float a = 1.0f)
{
    return QColor::fromRgbF(r, g, b, a);
}
inline QColor at(QColor c, qreal p)
{
    c.setAlphaF(c.alphaF() * p);
    return c;
}
inline QColor canvas() { return rgb(0.018f, 0.019f, 0.022f); }
inline QColor textPrimary() { return rgb(0.93f, 0.91f, 0.86f); }
inline QColor accent() { return rgb(1.0f, 0.34f, 0.1f); }
inline QColor signalTeal() { return rgb(0.12f, 0.84f, 0.82f); }
inline QColor accentSecondary() { return rgb(0.54f, 0.38f, 0.9f); }
inline QColor textSecondary() { return rgb(0.53f, 0.53f, 0.52f); }

} // namespace oruven::palette
