// Draws the application's bitmaps: the six category artworks and the
// onboarding field, each from a fixed seed, so that a run gives the same
// pixels again.
//
//   oruven-artwork --out DIR     write the PNG files into DIR
//   oruven-artwork --check DIR   compare the PNG files of DIR with a fresh
//                                drawing, pixel by pixel; exit 1 on a difference
#include "ORUVENApp/Features/Categories/CategoryVisuals.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// A small generator with a fixed sequence on every platform.
class Random
{
public:
    // Painters take the generator by reference, since a copy would repeat the same values instead
    // of moving on.
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // splitmix64, scaled to [0, 1).
    double next()
    {
        // The sums and products wrap at 64 bits on purpose; the algorithm depends on it.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd,
        // so the result stays below 1.
        return double(z >> 11) * (1.0 / 9007199254740992.0);
    }
    // Takes one draw per call. An added or removed call shifts the values that follow it in the
    // same picture and so changes its pixels.
    double range(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint64_t m_state;
};

// Replaces the alpha of the colour rather than scaling it; the value must lie between 0 and 1.
QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

// Goes from a at t = 0 to b at t = 1. The result is opaque, so withAlpha has to be applied after
// mixing, not before.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Both the ground of the pictures and the colour their edges fade into, so the darkening blends
// with the background.
const QColor canvas = QColor::fromRgbF(0.018f, 0.019f, 0.022f);
const QColor ivory = QColor::fromRgbF(0.93f, 0.91f, 0.86f);

// The light falls quickly at first: an alpha of 0.32 is down to 0.144 at 35 percent of the radius
// and reaches 0 at the rim, so the disc shows no edge. The painter is left without a pen and with
// the gradient as its brush, so callers set their own before drawing on.
void glow(QPainter &p, QPointF centre, qreal radius, const QColor &color, qreal alpha)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, withAlpha(color, alpha));
    g.setColorAt(0.35, withAlpha(color, alpha * 0.45));
    g.setColorAt(1, withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A halo of four times the radius at half the alpha, then a paler solid core. The core gets no
// outline because glow has just cleared the pen. The core's brush stays set afterwards, which
// matters to callers that draw open paths next.
void dot(QPainter &p, QPointF centre, qreal radius, const QColor &color, qreal alpha)
{
    glow(p, centre, radius * 4, color, alpha * 0.5);
    p.setBrush(withAlpha(mix(color, ivory, 0.45), alpha));
    p.drawEllipse(centre, radius, radius);
}

// Lines start half a step in, so none falls on the top or left edge: a step of 24 on a width of
// 480 gives 20 lines, from 12 to 468. The step must be above zero or the loops don't end.
void grid(QPainter &p, QSizeF size, qreal step, const QColor &color, qreal alpha)
{
    p.setPen(QPen(withAlpha(color, alpha), 1));
    for (qreal x = step / 2; x < size.width(); x += step)
        p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (qreal y = step / 2; y < size.height(); y += step)
        p.drawLine(QPointF(0, y), QPointF(size.width(), y));
}

void dust(QPainter &p, QSizeF size, Random &random, int count, const QColor &color)
{
    // In drawOrbitalField this follows grid, whose pen would otherwise outline the specks.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.range(0, size.width()), random.range(0, size.height()));
        p.setBrush(withAlpha(mix(color, ivory, 0.6), random.range(0.08, 0.45)));
        const qreal r = random.range(0.4, 1.3);
        p.drawEllipse(at, r, r);
    }
}

// Darker edges and a darker foot, where the card sets its texts and badges.
void vignette(QPainter &p, QSizeF size)
{
    // On a 480 by 352 card the radius is 360, so the picture stays clear within 162 pixels of the
    // centre and darkens from there outwards.
    QRadialGradient edges(QPointF(size.width() * 0.55, size.height() * 0.42), size.width() * 0.75);
    edges.setColorAt(0.45, withAlpha(canvas, 0));
    edges.setColorAt(1, withAlpha(canvas, 0.78));
    p.setPen(Qt::NoPen);
    p.setBrush(edges);
    p.drawRect(QRectF(QPointF(0, 0), size));
    // Above the start line, at 55 percent of the height, the gradient keeps its first stop and so
    // leaves the picture unchanged.
    QLinearGradient foot(0, size.height() * 0.55, 0, size.height());
    foot.setColorAt(0, withAlpha(canvas, 0));
    foot.setColorAt(1, withAlpha(canvas, 0.55));
    p.setBrush(foot);
    p.drawRect(QRectF(QPointF(0, 0), size));
}

// Has to be the first thing drawn: a new QImage holds undefined pixels, and the opaque fill covers
// them all. The wide glow and the tighter, paler one share the focus, with the grid laid over
// both.
void background(QPainter &p, QSizeF size, const QColor &color, QPointF focus)
{
    p.fillRect(QRectF(QPointF(0, 0), size), mix(canvas, color, 0.05));
    glow(p, focus, size.width() * 0.62, color, 0.32);
    glow(p, focus, size.width() * 0.22, mix(color, ivory, 0.2), 0.22);
    grid(p, size, 24, color, 0.05);
}

// Circuit traces: runs with 45-degree bends ending in pads.
void drawDevelopment(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    background(p, size, color, QPointF(size.width() * 0.66, size.height() * 0.38));
    for (int i = 0; i < 14; ++i) {
        QPainterPath path;
        // Multiples of 24, from 24 to 288, put the starting heights midway between the grid lines,
        // which lie at 12, 36, 60 and so on.
        qreal y = 24 + 24 * std::floor(random.range(0, 12));
        qreal x = random.range(-40, size.width() * 0.35);
        path.moveTo(x, y);
        // Each leg is a level run of 24 to 120 pixels and then a diagonal. x grows by the size of
        // the rise, which gives the 45 degrees: a rise of -48 moves 48 to the right and 48 up. The
        // trace thus always advances to the right.
        for (int leg = 0; leg < 4; ++leg) {
            x += 24 * std::floor(random.range(1, 6));
            path.lineTo(x, y);
            const qreal rise = 24 * (random.next() < 0.5 ? -1 : 1) * std::floor(random.range(1, 3));
            x += std::abs(rise);
            y += rise;
            path.lineTo(x, y);
        }
        const qreal a = random.range(0.25, 0.7);
        // Needed on each pass, because dot leaves a brush behind that would fill the next path.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(color, a), random.next() < 0.3 ? 2 : 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.drawPath(path);
        // The pad is brighter than its trace; with a at most 0.7 the sum stays within the alpha
        // range.
        dot(p, path.currentPosition(), 2.4, color, a + 0.2);
    }
    // Two large open brackets, faint, around the bright centre.
    p.setPen(QPen(withAlpha(mix(color, ivory, 0.25), 0.35), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The same point as the focus given to background; move both together.
    const QPointF c(size.width() * 0.66, size.height() * 0.38);
    p.drawPolyline(QPolygonF({c + QPointF(-60, -70), c + QPointF(-120, 0), c + QPointF(-60, 70)}));
    p.drawPolyline(QPolygonF({c + QPointF(60, -70), c + QPointF(120, 0), c + QPointF(60, 70)}));
    // The slash between the brackets, fainter than they are.
    p.setPen(QPen(withAlpha(mix(color, ivory, 0.25), 0.25), 3));
    p.drawLine(c + QPointF(22, -78), c + QPointF(-22, 78));
}

// A seal: concentric rings with graduations and a hexagonal frame.
void drawQuality(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    const QPointF c(size.width() * 0.62, size.height() * 0.4);
    background(p, size, color, c);
    p.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 6; ++ring) {
        // Radii run from 46 to 196 while the alpha falls from 0.55 to 0.2, so the seal fades
        // outwards.
        const qreal r = 46 + ring * 30;
        p.setPen(QPen(withAlpha(color, 0.55 - ring * 0.07), ring == 1 ? 2 : 1));
        p.drawEllipse(c, r, r);
        // The count is a multiple of 12, so the long marks at every sixth tick are evenly spaced
        // around the ring.
        const int ticks = 24 + ring * 12;
        for (int t = 0; t < ticks; ++t) {
            // Leaves out about a quarter of the ticks. The draw is made for skipped ticks too, so
            // the number of draws depends only on the tick counts.
            if (random.next() < 0.25)
                continue;
            const qreal a = 2 * pi * t / ticks;
            const qreal len = (t % 6 == 0) ? 9 : 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r, c + QPointF(std::cos(a), std::sin(a)) * (r + len));
        }
    }
    QPolygonF hexagon;
    for (int k = 0; k < 6; ++k) {
        // Starts at 30 degrees, which puts a corner straight above and one straight below the
        // centre. The radius of 74 sits just inside the heavier ring at 76.
        const qreal a = pi / 6 + k * pi / 3;
        hexagon << c + QPointF(std::cos(a), std::sin(a)) * 74;
    }
    p.setPen(QPen(withAlpha(mix(color, ivory, 0.3), 0.6), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Drawn before the corner dots while the brush is still empty; after them the hexagon would be
    // filled.
    p.drawPolygon(hexagon);
    for (const QPointF &corner : hexagon)
        dot(p, corner, 2.2, color, 0.8);
}

// Two meshing toothed rings and their orbit arcs.
void drawOperations(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    const QPointF a(size.width() * 0.56, size.height() * 0.42);
    // The centres are about 143 pixels apart and the tooth tips reach 88 and 54, together 142, so
    // the gears all but touch. A change of radius or tooth height needs a new offset.
    const QPointF b = a + QPointF(128, -64);
    background(p, size, color, a);
    const auto gear = [&](QPointF centre, qreal radius, int teeth, qreal phase, qreal alpha) {
        QPainterPath path;
        // Four steps per tooth: steps 1 and 2 lie on the tip, 0 and 3 at the root. The last step
        // repeats the first angle and closes the outline, so 14 teeth take 57 points.
        for (int t = 0; t <= teeth * 4; ++t) {
            const qreal angle = phase + 2 * pi * t / (teeth * 4);
            const qreal r = (t % 4 == 1 || t % 4 == 2) ? radius + 10 : radius;
            const QPointF pt = centre + QPointF(std::cos(angle), std::sin(angle)) * r;
            t == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        // The gear body gets a faint fill; the brush is then emptied so that the hub circles don't
        // tint it further.
        p.setBrush(withAlpha(color, alpha * 0.12));
        p.setPen(QPen(withAlpha(color, alpha), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(path);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(color, alpha * 0.7), 1));
        p.drawEllipse(centre, radius * 0.55, radius * 0.55);
        p.drawEllipse(centre, radius * 0.2, radius * 0.2);
        for (int s = 0; s < 6; ++s) {
            const qreal angle = phase + s * pi / 3;
            p.drawLine(centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.2,
                       centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.55);
        }
    };
    gear(a, 78, 14, 0.1, 0.7);
    gear(b, 44, 8, 0.35, 0.55);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        const qreal r = 120 + i * 26;
        p.setPen(QPen(withAlpha(color, 0.32 - i * 0.05), 1, Qt::DashLine));
        // Qt counts arc angles in sixteenths of a degree, so a start of 90 degrees is passed as
        // 1440.
        const int start = int(random.range(0, 360)) * 16;
        p.drawArc(QRectF(a - QPointF(r, r), QSizeF(2 * r, 2 * r)), start, int(random.range(80, 200)) * 16);
    }
    dot(p, a, 3, color, 0.9);
    dot(p, b, 2.4, color, 0.8);
}

// Flowing ribbons of offset curves.
void drawDesign(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    background(p, size, color, QPointF(size.width() * 0.6, size.height() * 0.36));
    p.setBrush(Qt::NoBrush);
    for (int band = 0; band < 3; ++band) {
        const qreal base = size.height() * (0.22 + band * 0.2);
        // Amplitude and phase are drawn once per band, so its 16 lines follow one shape and read
        // as a single ribbon.
        const qreal amplitude = random.range(40, 80);
        const qreal phase = random.range(0, 2 * pi);
        for (int line = 0; line < 16; ++line) {
            QPainterPath path;
            // Runs from left of the picture to beyond its right edge, so no line end is visible.
            for (int x = -10; x <= int(size.width()) + 10; x += 6) {
                const qreal t = x / size.width();
                // Each line lies 3.2 pixels below the previous one and is slightly shifted in
                // phase, so the spacing varies along the ribbon. The second, shorter wave breaks
                // the regular swing.
                const qreal y = base + line * 3.2
                    + amplitude * std::sin(2 * pi * t * 1.1 + phase + line * 0.05)
                    + 18 * std::sin(2 * pi * t * 2.7 + phase * 1.7);
                x == -10 ? path.moveTo(x, y) : path.lineTo(x, y);
            }
            const qreal edge = 1 - std::abs(line - 7.5) / 8;
            p.setPen(QPen(withAlpha(band == 1 ? mix(color, ivory, 0.2) : color, 0.08 + 0.42 * edge), 1));
            p.drawPath(path);
        }
    }
    for (int i = 0; i < 5; ++i)
        dot(p, QPointF(random.range(60, size.width() - 60), random.range(50, size.height() - 90)), 2.2, color, 0.8);
}

// A network of nodes linked to their neighbours.
void drawKnowledge(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    const QPointF c(size.width() * 0.6, size.height() * 0.4);
    background(p, size, color, c);
    std::vector<QPointF> nodes;
    for (int i = 0; i < 46; ++i) {
        const qreal angle = random.range(0, 2 * pi);
        // The square root spreads the nodes evenly over the disc; a plain random radius would
        // crowd them at the centre. Stretching the disc sideways can put some nodes outside the
        // picture, where they are clipped.
        const qreal r = std::sqrt(random.next()) * 210;
        nodes.push_back(c + QPointF(std::cos(angle) * r * 1.25, std::sin(angle) * r * 0.8));
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Starting at i + 1 visits each pair once, so no link is drawn twice and made brighter.
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const QPointF d = nodes[i] - nodes[j];
            const qreal distance = std::hypot(d.x(), d.y());
            if (distance > 78)
                continue;
            // Shorter links are stronger: the alpha is 0.3 at a distance of 39 and 0.05 at the
            // limit of 78.
            p.setPen(QPen(withAlpha(color, 0.5 * (1 - distance / 78) + 0.05), 1));
            p.drawLine(nodes[i], nodes[j]);
        }
    }
    // A second pass, so that the dots lie over the ends of the links.
    for (const QPointF &node : nodes) {
        const QPointF d = node - c;
        // 1 at the centre, 0 from 240 pixels outwards; a node 120 away gets 0.5 and so an alpha of
        // 0.65.
        const qreal near = 1 - std::min<qreal>(1, std::hypot(d.x(), d.y()) / 240);
        dot(p, node, 1.4 + 2.2 * near * random.next(), color, 0.35 + 0.6 * near);
    }
}

// Four-pointed sparkles around a tilted orbit.
void drawOther(QPainter &p, QSizeF size, const QColor &color, Random &random)
{
    const QPointF c(size.width() * 0.6, size.height() * 0.4);
    background(p, size, color, c);
    // Keeps the shift and the tilt to the orbits; the sparkles below are placed in untilted
    // picture coordinates.
    p.save();
    p.translate(c);
    p.rotate(-16);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(withAlpha(color, 0.42 - i * 0.1), 1));
        p.drawEllipse(QPointF(0, 0), 110 + i * 46, 40 + i * 18);
    }
    p.restore();
    // Each side curves between two tips with the centre as its control point, which pulls the
    // sides inwards and leaves four thin points. The glow goes first so that it lies beneath the
    // shape.
    const auto sparkle = [&](QPointF at, qreal r, qreal alpha) {
        QPainterPath path;
        path.moveTo(at + QPointF(0, -r));
        path.quadTo(at, at + QPointF(r, 0));
        path.quadTo(at, at + QPointF(0, r));
        path.quadTo(at, at + QPointF(-r, 0));
        path.quadTo(at, at + QPointF(0, -r));
        glow(p, at, r * 2.2, color, alpha * 0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(mix(color, ivory, 0.4), alpha));
        p.drawPath(path);
    };
    sparkle(c + QPointF(-8, -6), 34, 0.85);
    sparkle(c + QPointF(64, -54), 16, 0.7);
    sparkle(c + QPointF(-86, 40), 12, 0.6);
    for (int i = 0; i < 12; ++i)
        sparkle(QPointF(random.range(20, size.width() - 20), random.range(20, size.height() - 60)), random.range(3, 7),
                random.range(0.3, 0.7));
}

// The onboarding field: tilted orbits around an off-centre core, on a fine
// grid, in the brand's three signal colours.
QImage drawOrbitalField()
{
    const QSize size(1600, 1000);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random(7);
    const QColor accent = QColor::fromRgbF(1.0f, 0.34f, 0.1f);
    const QColor teal = QColor::fromRgbF(0.12f, 0.84f, 0.82f);
    const QColor violet = QColor::fromRgbF(0.54f, 0.38f, 0.9f);
    p.fillRect(image.rect(), canvas);
    const QPointF core(size.width() * 0.64, size.height() * 0.46);
    glow(p, core, 760, violet, 0.16);
    glow(p, core + QPointF(-420, 260), 520, teal, 0.08);
    glow(p, core, 300, accent, 0.14);
    grid(p, size, 40, ivory, 0.025);
    dust(p, size, random, 420, ivory);

    // One colour per ring; the ring loop indexes this array, so the two counts must change
    // together.
    const QColor ringColors[] = {teal, violet, accent, teal, violet, ivory, teal};
    p.save();
    // Until the restore, positions are relative to the core and tilted with the orbits.
    p.translate(core);
    p.rotate(-18);
    for (int ring = 0; ring < 7; ++ring) {
        // Half widths run from 150 to 858, so the outer orbits pass beyond the picture and are
        // clipped.
        const qreal rx = 150 + ring * 118;
        const qreal ry = rx * 0.42;
        const QColor col = ringColors[ring];
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(col, 0.34 - ring * 0.03), ring % 3 == 0 ? 1.6 : 1.0,
                      ring % 2 ? Qt::DashLine : Qt::SolidLine));
        p.drawEllipse(QPointF(0, 0), rx, ry);
        // Bodies on the orbit.
        const int bodies = 1 + ring % 3;
        for (int b = 0; b < bodies; ++b) {
            const qreal angle = random.range(0, 2 * pi);
            // The ellipse's own radii scale the angle's cosine and sine, so the body sits exactly
            // on its orbit.
            dot(p, QPointF(std::cos(angle) * rx, std::sin(angle) * ry), 2.5 + random.range(0, 2.5), col, 0.85);
        }
    }
    p.restore();
    // The core itself.
    glow(p, core, 120, accent, 0.5);
    dot(p, core, 9, accent, 0.95);
    // Radial traces out of the core.
    for (int i = 0; i < 18; ++i) {
        const qreal angle = random.range(0, 2 * pi);
        // Starting at 180 or more keeps the traces clear of the core's 120-pixel glow.
        const qreal from = random.range(180, 320);
        const qreal to = from + random.range(60, 240);
        p.setPen(QPen(withAlpha(i % 2 ? teal : ivory, random.range(0.05, 0.16)), 1));
        p.drawLine(core + QPointF(std::cos(angle), std::sin(angle)) * from,
                   core + QPointF(std::cos(angle), std::sin(angle)) * to);
    }
    // Drawn last so that it darkens orbits and dust alike; the middle stays clear for 576 pixels
    // around its centre.
    QRadialGradient edges(QPointF(size.width() * 0.55, size.height() * 0.5), size.width() * 0.72);
    edges.setColorAt(0.5, withAlpha(canvas, 0));
    edges.setColorAt(1, withAlpha(canvas, 0.85));
    p.setPen(Qt::NoPen);
    p.setBrush(edges);
    p.drawRect(image.rect());
    return image;
}

QImage drawCategory(const oruven::SkillCategory &category, int seed)
{
    using Painter = std::function<void(QPainter &, QSizeF, const QColor &, Random &)>;
    // A category id not listed here is drawn by drawOther.
    static const QHash<QString, Painter> painters = {
        {QStringLiteral("development"), drawDevelopment}, {QStringLiteral("quality"), drawQuality},
        {QStringLiteral("operations"), drawOperations},   {QStringLiteral("design"), drawDesign},
        {QStringLiteral("knowledge"), drawKnowledge},
    };
    // The painters mix fractions of this size with fixed pixel lengths, so another size changes
    // the composition and not just the scale.
    const QSize size(480, 352);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The seed is the category's place in the list plus 11, so the first category uses 11 and the
    // second 12.
    Random random(std::uint64_t(seed) + 11);
    const QColor color = oruven::Color::oruvenHex(category.colorHex);
    painters.value(category.id, drawOther)(p, size, color, random);
    // Continues the sequence the painter has used, so a change in a painter's draws moves the dust
    // as well. The vignette comes last to darken both.
    dust(p, size, random, 70, color);
    vignette(p, size);
    return image;
}

struct Picture
{
    // Becomes the file name once main adds the extension.
    QString name;
    QImage image;
};

// Seeds follow the order of the default categories: reordering them changes their pictures, while
// adding one at the end leaves the others as they were. The orbital field has its own seed and
// doesn't depend on the list.
std::vector<Picture> drawAll()
{
    std::vector<Picture> pictures;
    int seed = 0;
    for (const oruven::SkillCategory &category : oruven::SkillCategory::defaults())
        pictures.push_back({oruven::CategoryVisuals::artworkName(category.id), drawCategory(category, seed++)});
    pictures.push_back({QStringLiteral("OruvenOrbitalField"), drawOrbitalField()});
    return pictures;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the application object is made, so this must come before
    // it. Offscreen lets the tool run without a display; a platform already set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("--out") && args[1] != QLatin1String("--check"))) {
        err << "usage: oruven-artwork --out DIR | --check DIR\n";
        return 2;
    }
    const bool check = args[1] == QLatin1String("--check");
    const QDir dir(args[2]);
    // Only writing creates the folder; a check leaves the disk unchanged.
    if (!check && !QDir().mkpath(dir.path())) {
        err << "cannot create " << dir.path() << "\n";
        return 1;
    }
    int failures = 0;
    // Goes on after a failure, so that one run reports all the pictures concerned.
    for (const Picture &picture : drawAll()) {
        const QString path = dir.filePath(picture.name + QStringLiteral(".png"));
        if (check) {
            const QImage stored(path);
            // Images of different formats can compare unequal, so the stored one is first brought
            // to the format of the drawing. A missing or unreadable file loads as a null image and
            // counts as a difference.
            if (stored.convertToFormat(QImage::Format_RGB32) != picture.image) {
                err << path << " differs from a fresh drawing\n";
                ++failures;
            }
        } else if (!picture.image.save(path, "png")) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }
    // 1 stands for a difference or a failed write, while wrong arguments have already returned 2.
    return failures == 0 ? 0 : 1;
}
