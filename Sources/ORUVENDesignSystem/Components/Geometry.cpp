/*
 * Turns rectangles, radii and time values into paths, intensities, angles and layout data for
 * drawing. The functions keep no state that changes between calls, so equal arguments give equal
 * results. paintDiscGlow is the one that draws, with a gradient sampled from blurredDiscIntensity.
 * Coordinates follow Qt, with y growing downwards, so angles that increase run clockwise on
 * screen.
 */
#include "Geometry.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace oruven::geometry {

QPainterPath chamferedRect(const QRectF &r, qreal c)
{
    QPainterPath path;
    path.moveTo(r.left() + c, r.top());
    path.lineTo(r.right() - c, r.top());
    path.lineTo(r.right(), r.top() + c);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left() + c, r.bottom());
    path.lineTo(r.left(), r.bottom() - c);
    path.lineTo(r.left(), r.top() + c);
    path.closeSubpath();
    return path;
}

namespace {
// One continuous corner, in corner-local units of the radius: x runs along
// the edge away from the corner, y along the other edge. The sequence goes
// from the first edge onto the second one.
struct CornerStep
{
    bool curve;
    QPointF c1, c2, to;
};
const CornerStep kCorner[] = {
    {true, {1.08849323, 0.0}, {0.86840689, 0.0}, {0.66993427, 0.06549600}},
    {false, {}, {}, {0.63149399, 0.07491100}},
    {true, {0.37282392, 0.16905899}, {0.16906013, 0.37282401}, {0.07491176, 0.63149399}},
    {false, {}, {}, {0.06549600, 0.66993427}},
    {true, {0.0, 0.86840701}, {0.0, 1.08849299}, {0.0, 1.52866483}},
};
// Must equal the last y in kCorner: a corner begins this many radii along one edge and ends as far
// along the next.
constexpr qreal kCornerReach = 1.52866483;
} // namespace

QPainterPath continuousRoundedRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    // Two corners share each edge and each takes kCornerReach radii of it, so the radius is capped
    // where they meet: a shorter side of 40 allows 40 / 2 / 1.5287, about 13.1. The sides must not
    // be negative, since std::clamp needs its upper bound at or above 0.
    const qreal limit = std::min(r.width(), r.height()) / 2.0 / kCornerReach;
    const qreal rad = std::clamp(radius, 0.0, limit);
    if (rad <= 0.0) {
        path.addRect(r);
        return path;
    }
    // Corner frames: origin at the corner, u along the edge we arrive on
    // (pointing back towards where we came from), v along the next edge.
    struct Frame
    {
        QPointF origin, u, v;
    };
    const Frame corners[] = {
        {r.topRight(), {-1, 0}, {0, 1}},
        {r.bottomRight(), {0, -1}, {-1, 0}},
        {r.bottomLeft(), {1, 0}, {0, -1}},
        {r.topLeft(), {0, 1}, {1, 0}},
    };
    auto map = [rad](const Frame &f, const QPointF &p) {
        return f.origin + f.u * (p.x() * rad) + f.v * (p.y() * rad);
    };
    // Starts on the top edge where the last corner will end, so the first lineTo draws the top
    // edge and the loop arrives back here.
    path.moveTo(map(corners[3], {0.0, kCornerReach}));
    for (const Frame &f : corners) {
        path.lineTo(map(f, {kCornerReach, 0.0}));
        for (const CornerStep &s : kCorner) {
            if (s.curve)
                path.cubicTo(map(f, s.c1), map(f, s.c2), map(f, s.to));
            else
                path.lineTo(map(f, s.to));
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath emblemBody(const QRectF &r)
{
    static const QList<QList<QPointF>> polygons = {
        {{0.08, 0.88}, {0.35, 0.08}, {0.47, 0.08}, {0.47, 0.43}, {0.27, 0.80}},
        {{0.92, 0.88}, {0.65, 0.08}, {0.53, 0.08}, {0.53, 0.43}, {0.73, 0.80}},
        {{0.02, 0.78}, {0.25, 0.58}, {0.34, 0.74}, {0.18, 0.96}},
        {{0.98, 0.78}, {0.75, 0.58}, {0.66, 0.74}, {0.82, 0.96}},
    };
    QPainterPath path;
    // The two polygons on each side overlap and run in the same direction, so the overlap stays
    // filled; the odd-even rule would leave a hole there. The second and fourth polygons are the
    // first and third mirrored by x → 1 - x.
    path.setFillRule(Qt::WindingFill);
    for (const auto &poly : polygons) {
        for (int i = 0; i < poly.size(); ++i) {
            const QPointF p(r.left() + poly[i].x() * r.width(), r.top() + poly[i].y() * r.height());
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
    }
    return path;
}

QPainterPath trimmedEllipse(const QRectF &r, qreal from, qreal to)
{
    constexpr int steps = 720;
    const QPointF c = r.center();
    const qreal a = r.width() / 2.0, b = r.height() / 2.0;
    // Angle increasing with y down runs clockwise on screen.
    auto at = [&](qreal theta) { return QPointF(c.x() + a * std::cos(theta), c.y() + b * std::sin(theta)); };
    // Running length of the outline at each sample, as a sum of chords. Equal angles do not cover
    // equal lengths on an ellipse, so a fraction of the length has to be looked up here.
    QList<qreal> cumulative(steps + 1, 0.0);
    QPointF prev = at(0);
    for (int k = 1; k <= steps; ++k) {
        const QPointF p = at(2 * std::numbers::pi * k / steps);
        cumulative[k] = cumulative[k - 1] + QLineF(prev, p).length();
        prev = p;
    }
    const qreal total = cumulative[steps];
    QPainterPath path;
    if (total <= 0 || to <= from)
        return path;
    auto thetaAtFraction = [&](qreal f) {
        const qreal target = std::clamp(f, 0.0, 1.0) * total;
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), target);
        // A target of 0 finds entry 0, which has no predecessor; using 1 instead gives u = 0 and
        // so angle 0.
        const int k = std::max<int>(1, int(it - cumulative.begin()));
        const qreal seg = cumulative[k] - cumulative[k - 1];
        const qreal u = seg > 0 ? (target - cumulative[k - 1]) / seg : 0;
        return 2 * std::numbers::pi * (k - 1 + u) / steps;
    };
    const qreal t0 = thetaAtFraction(from), t1 = thetaAtFraction(to);
    path.moveTo(at(t0));
    const int n = std::max(2, int(std::ceil((t1 - t0) / (2 * std::numbers::pi) * steps)));
    for (int k = 1; k <= n; ++k)
        path.lineTo(at(t0 + (t1 - t0) * k / n));
    return path;
}

qreal blurredDiscIntensity(qreal a, qreal sigma, qreal d)
{
    if (sigma <= 0)
        return d <= a ? 1.0 : 0.0;
    // I(d) = ∫0..a (ρ/σ²) exp(-(d²+ρ²)/2σ²) I0(dρ/σ²) dρ, Simpson's rule with
    // steps no longer than a quarter of σ.
    const int n = 2 * std::clamp(int(std::ceil(4.0 * a / sigma)), 32, 2000);
    const qreal s2 = sigma * sigma;
    // I0(x)·exp(-x), stable for large x.
    auto scaledI0 = [](qreal x) {
        // I0 grows nearly as fast as exp(x) and would overflow for large x, so from 50 on the
        // first two terms of its asymptotic series are used.
        if (x < 50.0)
            return qreal(std::cyl_bessel_i(0.0, x) * std::exp(-x));
        return qreal((1.0 + 1.0 / (8.0 * x)) / std::sqrt(2.0 * std::numbers::pi * x));
    };
    auto f = [&](qreal rho) {
        // The exp(-x) inside scaledI0 is balanced by completing the square: exp(-(d²+ρ²)/2σ²) ·
        // exp(dρ/σ²) equals exp(-(d-ρ)²/2σ²).
        return rho / s2 * std::exp(-(d - rho) * (d - rho) / (2 * s2)) * scaledI0(d * rho / s2);
    };
    const qreal h = a / n;
    qreal sum = f(0) + f(a);
    for (int k = 1; k < n; ++k)
        sum += f(k * h) * (k % 2 ? 4 : 2);
    return std::clamp(sum * h / 3.0, 0.0, 1.0);
}

void paintDiscGlow(QPainter &p, const QPointF &centre, qreal discRadius, qreal blurRadius, const QColor &color)
{
    if (color.alpha() == 0 || blurRadius <= 0)
        return;
    const qreal sigma = blurRadius; // a shadow radius is one standard deviation of the blur
    const qreal outer = discRadius + 3.0 * sigma;
    QRadialGradient g(centre, outer);
    constexpr int stops = 16;
    for (int k = 0; k <= stops; ++k) {
        const qreal d = outer * k / stops;
        QColor c = color;
        // A disc small against its blur stays faint even in the middle: radius 5.98 with sigma 9
        // gives about 0.2 at the centre, which then scales the colour's own alpha.
        c.setAlphaF(color.alphaF() * blurredDiscIntensity(discRadius, sigma, d));
        g.setColorAt(qreal(k) / stops, c);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, outer, outer);
    p.restore();
}

qreal ringAngle(int i, double t)
{
    // Ring i starts at 29i degrees and gains 2i + 7 degrees per unit of t, with odd rings negated:
    // ring 1 at t = 10 stands at -(29 + 90) = -119.
    const double a = std::fmod(29.0 * i + (2.0 * i + 7.0) * t, 360.0);
    return (i % 2) ? -a : a;
}

qreal scanAngle(double t)
{
    return std::sin(0.34 * t) * 24.0;
}

AmbientField ambientField(qreal w, qreal h)
{
    AmbientField field;
    for (int k = 0;; ++k) {
        const qreal x = 72.0 * k;
        if (x > w)
            break;
        field.gridLines.append(QLineF(x, 0, x, h));
    }
    field.verticalLineCount = int(field.gridLines.size());
    for (int k = 0;; ++k) {
        const qreal y = 72.0 * k;
        if (y > h)
            break;
        field.gridLines.append(QLineF(0, y, w, y));
    }
    if (w > 320) {
        for (int i = 0; i < 4; ++i) {
            const qreal y = h * (i + 1) / 7.0;
            // The fourth trace reuses index 0, which keeps colorIndex within its three values and
            // bends it at the same x as the first.
            const int k = i < 3 ? i : 0;
            const qreal x = w * (0.18 + 0.24 * k);
            const qreal dy = (i % 2 == 0) ? 18.0 : -18.0;
            field.traces.append({{QPointF(0, y), QPointF(x, y), QPointF(x + 18, y + dy), QPointF(w, y + dy)}, k});
        }
    }
    const qreal m = std::max(w, h);
    field.halos.append({QPointF(0.78 * w, 0.22 * h), 0.3 * m, true});
    field.halos.append({QPointF(0.24 * w, 0.78 * h), 0.26 * m, false});
    for (int i = 0; i < 12; ++i) {
        // Fixed multiples modulo a prime scatter the dots without randomness, so a repaint puts
        // them in the same places. Dot 3 lands at 10/101 + 0.0175, about 0.117 of the width, and
        // 86/97, about 0.887 of the height.
        qreal fx = double((37 * i) % 101) / 101.0 + 0.0175;
        fx = std::fmod(fx, 1.0);
        const qreal fy = double((61 * i) % 97) / 97.0;
        field.dots.append({QPointF(fx * w, fy * h), (i % 5 == 0) ? 1.8 : 0.8, i % 7 == 0});
    }
    return field;
}

} // namespace oruven::geometry
