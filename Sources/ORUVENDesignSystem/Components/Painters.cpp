/*
 * Draws the design system's shapes, brand mark, orbital glyph, ambient background and spinner as
 * Qt Quick painted items. A setter that really changes a value emits a signal and schedules a
 * repaint, directly or through a connection made in the constructor; paint() then rebuilds the
 * picture from the current members and the item's size. Outlines, angles and glows come from the
 * geometry functions and most colours from the palette. Within a paint() the order of the steps
 * matters, since later layers cover or blend with earlier ones.
 */
#include "Painters.h"

#include "Geometry.h"
#include "Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace oruven {

using namespace oruven::geometry;
namespace pal = oruven::palette;

namespace {
// QPen dash patterns are in units of the pen width, a width under 1 counting as 1.
QList<qreal> dashes(std::initializer_list<qreal> points, qreal width)
{
    // Dividing by the unit turns lengths in points into pen units. At width 0.75 the unit is 1, so
    // {2, 7} stays as it is; at width 2 it would become {1, 3.5}.
    const qreal unit = std::max<qreal>(width, 1.0);
    QList<qreal> list;
    for (qreal v : points)
        list.append(v / unit);
    return list;
}
QPen pen(const QColor &c, qreal w, Qt::PenCapStyle cap = Qt::FlatCap)
{
    // QPen would otherwise use a square cap, a bevel join and a miter limit of 2; the flat cap
    // ends a line exactly at its last point and the miter join keeps corners pointed.
    QPen p(c, w, Qt::SolidLine, cap, Qt::MiterJoin);
    p.setMiterLimit(10);
    return p;
}
} // namespace

// ---- ShapeItem

ShapeItem::ShapeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The setters below only emit changed(), and this connection turns it into a repaint. They
    // compare first, so a binding that writes the same value again costs nothing.
    connect(this, &ShapeItem::changed, this, [this] { update(); });
}

void ShapeItem::setKind(Kind k) { if (m_kind != k) { m_kind = k; emit changed(); } }
void ShapeItem::setRadius(qreal r) { if (m_radius != r) { m_radius = r; emit changed(); } }
void ShapeItem::setMargin(qreal m) { if (m_margin != m) { m_margin = m; emit changed(); } }
void ShapeItem::setFillColor(const QColor &c) { if (m_fill != c) { m_fill = c; emit changed(); } }
void ShapeItem::setStrokeColor(const QColor &c) { if (m_stroke != c) { m_stroke = c; emit changed(); } }
void ShapeItem::setStrokeWidth(qreal w) { if (m_strokeWidth != w) { m_strokeWidth = w; emit changed(); } }

void ShapeItem::paint(QPainter *p)
{
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(m_margin, m_margin, -m_margin, -m_margin);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    QPainterPath path;
    switch (m_kind) {
    case Chamfer:
        // A radius of 0, the member's default, means the standard cut of 7 here, not square
        // corners.
        path = chamferedRect(r, m_radius > 0 ? m_radius : 7.0);
        break;
    case ContinuousRect:
        path = continuousRoundedRect(r, m_radius);
        break;
    case Capsule: {
        // Half the shorter side makes the two ends full semicircles; a square becomes a circle.
        const qreal cr = std::min(r.width(), r.height()) / 2.0;
        path.addRoundedRect(r, cr, cr);
        break;
    }
    case Ellipse:
        path.addEllipse(r);
        break;
    }
    path.setFillRule(Qt::WindingFill);
    p->setRenderHint(QPainter::Antialiasing);
    if (m_fill.alpha() > 0)
        p->fillPath(path, m_fill);
    // The stroke is centred on the outline and drawn over the fill, so half of it lies outside r.
    // The margin must be at least half the stroke width, 0.5 for a width of 1, or the item's edge
    // cuts it.
    if (m_stroke.alpha() > 0 && m_strokeWidth > 0)
        p->strokePath(path, pen(m_stroke, m_strokeWidth));
}

// ---- MarkPainter

MarkPainter::MarkPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MarkPainter::setIsActive(bool a)
{
    if (m_active == a)
        return;
    m_active = a;
    emit isActiveChanged();
    update();
}

void MarkPainter::paint(QPainter *p)
{
    // All lengths below are fractions of this side, so the mark scales as a whole and stays
    // centred in an item that is not square.
    const qreal s = std::min(width(), height());
    if (s <= 0)
        return;
    const QPointF c(width() / 2.0, height() / 2.0);
    p->setRenderHint(QPainter::Antialiasing);

    const QColor body = m_active ? pal::textPrimary() : pal::at(pal::textSecondary(), 0.52);
    // 1. Emblem.
    const QRectF emblemRect(c.x() - 0.36 * s, c.y() - 0.41 * s, 0.72 * s, 0.82 * s);
    p->fillPath(emblemBody(emblemRect), body);
    // 2. Ring.
    {
        const qreal d = 0.31 * s;
        p->setBrush(Qt::NoBrush);
        // The floor of 1 takes over when s is below about 18, so that the ring does not fade away
        // in small marks.
        p->setPen(pen(body, std::max(0.055 * s, 1.0)));
        p->drawEllipse(c, d / 2.0, d / 2.0);
    }
    // 3. Core with its glow, scaled by 0.92.
    {
        const qreal r = 0.13 * s / 2.0 * 0.92;
        // The glow goes down before the core, whose solid disc then covers its middle.
        if (m_active)
            paintDiscGlow(*p, c, r, 0.09 * s, pal::at(pal::accent(), 0.88));
        p->setPen(Qt::NoPen);
        p->setBrush(m_active ? pal::accent() : pal::textSecondary());
        p->drawEllipse(c, r, r);
    }
    // 4 and 5. Orbit and satellite, rotated together by -18° about the centre.
    p->save();
    // Moving the centre to the origin and back makes the rotation turn about c, while the code
    // below can go on using unrotated item coordinates.
    p->translate(c);
    p->rotate(-18.0);
    p->translate(-c);
    {
        const QRectF orbit(c.x() - 0.46 * s, c.y() - 0.24 * s, 0.92 * s, 0.48 * s);
        p->setBrush(Qt::NoBrush);
        p->setPen(pen(m_active ? pal::accentSecondary() : pal::at(pal::textSecondary(), 0.32),
                      std::max(0.045 * s, 1.0), Qt::SquareCap));
        // Leaves 28% of the outline open, from 0.79 past the rightmost point to 0.07. The square
        // caps narrow the gap by half a pen width at each end.
        p->drawPath(trimmedEllipse(orbit, 0.07, 0.79));
    }
    {
        const qreal r = 0.075 * s / 2.0;
        p->setPen(Qt::NoPen);
        p->setBrush(m_active ? pal::signalTeal() : pal::textSecondary());
        p->drawEllipse(QPointF(c.x() + 0.37 * s, c.y() + 0.12 * s), r, r);
    }
    p->restore();
}

// ---- OrbitalGlyphPainter

OrbitalGlyphPainter::OrbitalGlyphPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &OrbitalGlyphPainter::changed, this, [this] { update(); });
}

void OrbitalGlyphPainter::setActive(bool a) { if (m_active != a) { m_active = a; emit changed(); } }
void OrbitalGlyphPainter::setMoving(bool m) { if (m_moving != m) { m_moving = m; emit changed(); } }
void OrbitalGlyphPainter::setTime(double t) { if (m_time != t) { m_time = t; emit changed(); } }
void OrbitalGlyphPainter::setMargin(qreal m) { if (m_margin != m) { m_margin = m; emit changed(); } }

void OrbitalGlyphPainter::paint(QPainter *p)
{
    const qreal size = std::min(width(), height()) - 2 * m_margin;
    if (size <= 0)
        return;
    // Counted only past the size check, so a paint that draws nothing neither counts nor emits
    // painted(), the notify signal of paintCount.
    ++m_paintCount;
    const QPointF c(width() / 2.0, height() / 2.0);
    // Without motion the time is ignored and the glyph takes its rest pose, with the rings turned
    // by 0, -29, 58 and -87 degrees.
    const double t = m_moving ? m_time : 0.0;
    p->setRenderHint(QPainter::Antialiasing);

    // 1. Crosshair.
    const QColor hair = pal::at(pal::textPrimary(), 0.1);
    p->fillRect(QRectF(c.x() - size / 2, c.y() - 0.25, size, 0.5), hair);
    p->fillRect(QRectF(c.x() - 0.25, c.y() - size / 2, 0.5, size), hair);

    // 2. Rings.
    for (int i = 0; i < 4; ++i) {
        const qreal d = (1.0 - 0.19 * i) * size;
        const QRectF rect(c.x() - d / 2, c.y() - d / 2, d, d);
        // Fractions of a full turn. The arcs grow inwards, covering 46, 48, 50 and 52% of their
        // rings.
        const qreal from = 0.07 * i, to = 0.46 + 0.09 * i;
        const qreal width = i == 1 ? 1.5 : 0.75;
        QPen ringPen = pen(i == 1 ? pal::accent() : pal::at(pal::textPrimary(), 0.24), width, Qt::SquareCap);
        if (i == 3)
            ringPen.setDashPattern(dashes({2, 7}, width));
        const qreal start = from * 360.0 + ringAngle(i, t); // clockwise on screen
        QPainterPath arc;
        // QPainterPath counts angles counter-clockwise, hence the minus signs. Ring 1 at rest
        // starts at 0.07 · 360 - 29 = -3.8 degrees, passed as 3.8, and sweeps by -172.8. Without
        // arcMoveTo the path would begin with a line from the origin.
        arc.arcMoveTo(rect, -start);
        arc.arcTo(rect, -start, -(to - from) * 360.0);
        p->strokePath(arc, ringPen);
    }

    // 3. Core.
    {
        const qreal r = 0.18 * size / 2;
        p->setPen(Qt::NoPen);
        // Filling with the canvas colour hides the middle of the crosshair, so this has to come
        // after it.
        p->setBrush(pal::canvas());
        p->drawEllipse(c, r, r);
        p->setBrush(Qt::NoBrush);
        p->setPen(pen(pal::at(pal::accent(), 0.55), 1.0));
        p->drawEllipse(c, r, r);
    }
    // 4. Nucleus.
    {
        const qreal r = 0.055 * size / 2;
        if (m_active)
            paintDiscGlow(*p, c, r, 0.06 * size, pal::at(pal::accent(), 0.8));
        p->setPen(Qt::NoPen);
        p->setBrush(m_active ? pal::accent() : pal::textSecondary());
        p->drawEllipse(c, r, r);
    }
    // 5. Scan line, added to what lies beneath.
    {
        const qreal w = 0.82 * size;
        p->save();
        p->translate(c);
        p->rotate(m_moving ? scanAngle(t) : 0.0);
        QLinearGradient g(-w / 2, 0, w / 2, 0);
        g.setColorAt(0.0, Qt::transparent);
        g.setColorAt(0.5, pal::at(pal::accent(), 0.5));
        g.setColorAt(1.0, Qt::transparent);
        // Adding the colours brightens what is beneath instead of covering it, and the transparent
        // ends add nothing. The restore() below also brings back the normal mode, which later
        // drawing relies on.
        p->setCompositionMode(QPainter::CompositionMode_Plus);
        p->fillRect(QRectF(-w / 2, -0.5, w, 1.0), g);
        p->restore();
    }
    emit painted();
}

// ---- AmbientFieldPainter

AmbientFieldPainter::AmbientFieldPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void AmbientFieldPainter::paint(QPainter *p)
{
    const qreal w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    const AmbientField field = ambientField(w, h);
    p->setRenderHint(QPainter::Antialiasing);

    // Grid: one path, stroked once.
    QPainterPath grid;
    for (const QLineF &l : field.gridLines) {
        grid.moveTo(l.p1());
        grid.lineTo(l.p2());
    }
    p->strokePath(grid, pen(pal::at(pal::signalTeal(), 0.045), 0.55));

    // Circuit traces.
    const QColor traceColors[] = {pal::signalTeal(), pal::accentSecondary(), pal::accent()};
    for (const AmbientTrace &trace : field.traces) {
        QPainterPath path;
        path.moveTo(trace.points.first());
        for (int k = 1; k < trace.points.size(); ++k)
            path.lineTo(trace.points[k]);
        // colorIndex picks from traceColors directly, so the array must keep the order given at
        // AmbientTrace and the index must stay within 0 to 2.
        QPen tracePen = pen(pal::at(traceColors[trace.colorIndex], 0.12), 0.8);
        // One repeat is 54 points long: a long dash, a gap, a short dash and a gap.
        tracePen.setDashPattern(dashes({26, 12, 4, 12}, 0.8));
        p->strokePath(path, tracePen);
    }

    // Halos.
    for (const AmbientHalo &halo : field.halos) {
        const QColor base = halo.accent ? pal::accent() : pal::accentSecondary();
        QRadialGradient g(halo.centre, halo.radius);
        g.setColorAt(0.0, pal::at(base, 0.0725));
        // Well below the 0.036 of an even fade, so the light gathers near the centre; reaching 0
        // at the radius leaves the circle without a visible rim.
        g.setColorAt(0.5, pal::at(base, 0.016));
        g.setColorAt(1.0, pal::at(base, 0.0));
        p->setPen(Qt::NoPen);
        p->setBrush(g);
        p->drawEllipse(halo.centre, halo.radius, halo.radius);
    }

    // Signal dots.
    for (const AmbientDot &dot : field.dots) {
        p->setPen(Qt::NoPen);
        p->setBrush(dot.accent ? pal::at(pal::accent(), 0.24) : pal::at(pal::textPrimary(), 0.1));
        p->drawEllipse(dot.centre, dot.radius, dot.radius);
    }
}

// ---- SpinnerPainter

SpinnerPainter::SpinnerPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SpinnerPainter::setColor(const QColor &c)
{
    if (m_color == c)
        return;
    m_color = c;
    emit colorChanged();
    update();
}

void SpinnerPainter::paint(QPainter *p)
{
    const qreal s = std::min(width(), height());
    const qreal w = std::max(2.0, s / 10.0);
    // Inset by half the pen width so that the stroke's outer edge just touches the square: for s =
    // 40 the pen is 4 wide and the rectangle 36 by 36.
    const QRectF r(QPointF((width() - s) / 2 + w / 2, (height() - s) / 2 + w / 2), QSizeF(s - w, s - w));
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(pen(palette::at(m_color, 0.18), w));
    p->drawEllipse(r);
    QPen arcPen = pen(m_color, w, Qt::RoundCap);
    p->setPen(arcPen);
    // drawArc takes sixteenths of a degree, with 0 at three o'clock and positive values
    // counter-clockwise. The arc thus starts at the top and runs 100 degrees clockwise, plus a
    // round cap at each end.
    p->drawArc(r, 90 * 16, -100 * 16);
}

} // namespace oruven
