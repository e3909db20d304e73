#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Pure geometry of the design system's drawings, shared by the painters and
// the tests.
namespace oruven::geometry {

// Rectangle with the top-left, top-right and bottom-left corners cut at 45°
// by `chamfer` points; the bottom-right corner stays square.
QPainterPath chamferedRect(const QRectF &r, qreal chamfer = 7.0);

// Rounded rectangle with continuous (curvature-continuous) corners.
QPainterPath continuousRoundedRect(const QRectF &r, qreal radius);

// The brand emblem: four polygons in one path, to be filled with the
// non-zero winding rule.
QPainterPath emblemBody(const QRectF &r);

// Part of an ellipse outline between two fractions of its length, measured
// from the rightmost point going clockwise on screen.
QPainterPath trimmedEllipse(const QRectF &r, qreal from, qreal to);

// Intensity (0..1) of a disc of radius `discRadius` blurred with a Gaussian
// of standard deviation `sigma`, at `distance` from its centre.
qreal blurredDiscIntensity(qreal discRadius, qreal sigma, qreal distance);

// Paints the soft shadow of a disc (no offset) as a radial gradient.
void paintDiscGlow(QPainter &p, const QPointF &centre, qreal discRadius, qreal blurRadius, const QColor &color);

// Orbital glyph: rotation of ring i (degrees, clockwise positive) at time t.
qreal ringAngle(int i, double t);
// Orbital glyph: scan-line swing (degrees) at time t.
qreal scanAngle(double t);

// Ambient field of a w by h canvas.
struct AmbientTrace
{
    QList<QPointF> points;
    int colorIndex = 0; // 0 signalTeal, 1 accentSecondary, 2 accent
};
struct AmbientDot
{
    QPointF centre;
    qreal radius = 0;
    bool accent = false;
};
struct AmbientHalo
{
    QPointF centre;
    qreal radius = 0;
    bool accent = false; // else accentSecondary
};
struct AmbientField
{
    QList<QLineF> gridLines; // vertical lines first, then horizontal ones
    int verticalLineCount = 0;
    QList<AmbientTrace> traces;
    QList<AmbientHalo> halos;
    QList<AmbientDot> dots;
};
AmbientField ambientField(qreal w, qreal h);

} // namespace oruven::geometry
