/*
 * Compares the shapes, angles and fields computed for the design system with worked numbers, then
 * checks the bundled fonts and symbols and the reduced-motion setting. The geometry tests call
 * free functions with fixed sizes and look at points, counts or whether a path contains a point.
 * The motion test instead feeds one object a series of desktop answers, each judged against the
 * state left by the last. main() chooses a platform without a screen before it creates the
 * application.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "ORUVENDesignSystem/Components/Geometry.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "ORUVENDesignSystem/Foundations/Symbols.h"

#include <QFile>
#include <QSignalSpy>

#include "ORUVENDesignSystem/Foundations/ReduceMotion.h"

#ifdef ORUVEN_HAVE_QTDBUS
#include <QDBusVariant>
#endif

using namespace oruven;
using namespace oruven::geometry;

namespace {
// Turns fractions of the rectangle into a point: (0.2, 0.75) of 100 by 100 is (20, 75).
QPointF at(const QRectF &r, double fx, double fy)
{
    return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}
} // namespace

TEST(ButtonShape, ChamfersAreSevenPointsWhateverTheSize)
{
    for (const QRectF r : {QRectF(0, 0, 66, 38), QRectF(10, 5, 300, 120)}) {
        const QPainterPath p = chamferedRect(r);
        // Seven corners and one more element after them; the loop below compares only the seven.
        ASSERT_EQ(p.elementCount(), 8);
        const QList<QPointF> expected = {
            {r.left() + 7, r.top()}, {r.right() - 7, r.top()}, {r.right(), r.top() + 7}, {r.right(), r.bottom()},
            {r.left() + 7, r.bottom()}, {r.left(), r.bottom() - 7}, {r.left(), r.top() + 7}};
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(QPointF(p.elementAt(i)), expected[i]) << i;
        // Three corners cut, the bottom-right one square.
        EXPECT_FALSE(p.contains(r.topLeft() + QPointF(1, 1)));
        EXPECT_FALSE(p.contains(QPointF(r.right() - 1, r.top() + 1)));
        EXPECT_FALSE(p.contains(QPointF(r.left() + 1, r.bottom() - 1)));
        // Half a point from the corner: a 7-point cut there would leave this outside.
        EXPECT_TRUE(p.contains(QPointF(r.right() - 0.5, r.bottom() - 0.5)));
    }
}

TEST(EmblemBody, NonZeroFillKeepsOverlapsFilled)
{
    const QRectF r(0, 0, 100, 100);
    QPainterPath p = emblemBody(r);
    const QPointF overlap = at(r, 0.2, 0.75);      // left foot over the left blade
    const QPointF mirrored = at(r, 0.8, 0.75);
    // QPainterPath starts with the odd-even rule, under which this overlap is empty, as shown
    // below, so emblemBody() has to set the winding rule.
    EXPECT_TRUE(p.contains(overlap));
    EXPECT_TRUE(p.contains(mirrored));
    EXPECT_FALSE(p.contains(at(r, 0.5, 0.3))); // gap between the blades
    EXPECT_TRUE(p.contains(at(r, 0.41, 0.2)));
    p.setFillRule(Qt::OddEvenFill);
    EXPECT_FALSE(p.contains(overlap)) << "the even-odd rule would punch a hole";
}

TEST(ContinuousRect, StaysInsideItsRectangleAndRoundsCorners)
{
    const QRectF r(0, 0, 132, 72);
    const QPainterPath p = continuousRoundedRect(r, 14);
    EXPECT_NEAR(p.boundingRect().left(), 0, 1e-6);
    EXPECT_NEAR(p.boundingRect().right(), 132, 1e-6);
    EXPECT_NEAR(p.boundingRect().bottom(), 72, 1e-6);
    EXPECT_TRUE(p.contains(QPointF(66, 36)));
    EXPECT_TRUE(p.contains(QPointF(66, 0.5)));
    for (const QPointF corner : {QPointF(1, 1), QPointF(131, 1), QPointF(131, 71), QPointF(1, 71)})
        EXPECT_FALSE(p.contains(corner));
    // A radius larger than the shape allows is limited rather than overlapping.
    const QPainterPath small = continuousRoundedRect(QRectF(0, 0, 20, 20), 14);
    // Two corners of 14 would need 28 on a side of 20.
    EXPECT_TRUE(small.contains(QPointF(10, 10)));
    EXPECT_NEAR(small.boundingRect().width(), 20, 1e-6);
}

TEST(TrimmedEllipse, StartsAtTheFractionFromTheRightmostPointClockwise)
{
    const QRectF r(-50, -20, 100, 40);
    const QPainterPath full = trimmedEllipse(r, 0.0, 0.5);
    EXPECT_NEAR(full.elementAt(0).x, 50, 1e-6);
    EXPECT_NEAR(full.elementAt(0).y, 0, 1e-6);
    // Half the length from the right end, clockwise (y down): the left end, via the bottom.
    const QPointF end = full.elementAt(full.elementCount() - 1);
    EXPECT_NEAR(end.x(), -50, 0.2);
    EXPECT_NEAR(end.y(), 0, 0.5);
    // Halfway along the path the curve is near its lowest point, y = 20; a path over the top would
    // give a negative y.
    EXPECT_GT(full.pointAtPercent(0.5).y(), 10);
    // The third argument is the end, not a length: equal start and end leave nothing.
    EXPECT_TRUE(trimmedEllipse(r, 0.5, 0.5).isEmpty());
}

TEST(OrbitalGlyph, AnglesComeFromTimeAlone)
{
    const double base[] = {0, -29, 58, -87};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(ringAngle(i, 0), base[i]);
    // 7, 9, 11, 13 degrees a second; odd rings turn counter-clockwise.
    EXPECT_NEAR(ringAngle(0, 10), 70, 1e-9);
    // Ring 1 starts at -29 and turns back 9 degrees a second: after 10 seconds, -29 - 90 = -119.
    EXPECT_NEAR(ringAngle(1, 10), -(29 + 90), 1e-9);
    EXPECT_NEAR(ringAngle(3, 1), -(87 + 13), 1e-9);
    EXPECT_DOUBLE_EQ(scanAngle(0), 0);
    // This time makes 0.34 t a quarter turn, where the scan stands at 24 degrees.
    EXPECT_NEAR(scanAngle(M_PI / 2 / 0.34), 24, 1e-9);
    // Large wall-clock values stay finite and periodic.
    const double t = 8.0e8;
    // 360 / 7 seconds is one whole turn of ring 0. Adding 720 keeps a negative difference from
    // giving fmod a negative value, and the tolerance leaves room for rounding at such a large
    // time.
    EXPECT_NEAR(std::fmod(ringAngle(0, t + 360.0 / 7.0) - ringAngle(0, t) + 720, 360), 0, 1e-4);
}

TEST(AmbientField, Grid)
{
    // The lines stand 72 apart from 0: 14 fit in 1000, the last at 13 × 72 = 936, and 10 in 700,
    // the last at 9 × 72 = 648. Vertical lines come first in the list.
    const AmbientField f = ambientField(1000, 700);
    EXPECT_EQ(f.verticalLineCount, 14);
    EXPECT_EQ(f.gridLines.size() - f.verticalLineCount, 10);
    EXPECT_EQ(f.gridLines[13].x1(), 936);
    EXPECT_EQ(f.gridLines.last().y1(), 648);

    // 144 is 2 × 72, so a line falls on the far edge itself and is kept: 0, 72 and 144.
    const AmbientField square = ambientField(144, 144);
    ASSERT_EQ(square.verticalLineCount, 3);
    ASSERT_EQ(square.gridLines.size(), 6);
    EXPECT_EQ(square.gridLines[2].x1(), 144);
    EXPECT_EQ(square.gridLines[5].y1(), 144);
}

TEST(AmbientField, TracesNeedMoreThan320Points)
{
    EXPECT_TRUE(ambientField(320, 500).traces.isEmpty());
    EXPECT_EQ(ambientField(321, 500).traces.size(), 4);

    const AmbientField f = ambientField(1000, 700);
    ASSERT_EQ(f.traces.size(), 4);
    const QList<QPointF> first = {{0, 100}, {180, 100}, {198, 118}, {1000, 118}};
    EXPECT_EQ(f.traces[0].points, first);
    // Kinks and colours start again at the fourth trace while the step changes sign each time, so
    // trace 3 has the kink and colour of trace 0 but goes up by 18.
    const double rows[] = {100, 200, 300, 400}, kinks[] = {180, 420, 660, 180}, steps[] = {18, -18, 18, -18};
    const int colours[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(f.traces[i].points[1].x(), kinks[i], 1e-9) << i;
        EXPECT_NEAR(f.traces[i].points[0].y(), rows[i], 1e-9) << i;
        EXPECT_NEAR(f.traces[i].points[3].y() - rows[i], steps[i], 1e-9) << i;
        EXPECT_EQ(f.traces[i].colorIndex, colours[i]) << i;
    }
}

TEST(AmbientField, HalosAndDots)
{
    const AmbientField f = ambientField(1000, 700);
    ASSERT_EQ(f.halos.size(), 2);
    EXPECT_EQ(f.halos[0].centre, QPointF(780, 154));
    EXPECT_DOUBLE_EQ(f.halos[0].radius, 300);
    EXPECT_TRUE(f.halos[0].accent);
    EXPECT_EQ(f.halos[1].centre, QPointF(240, 546));
    EXPECT_DOUBLE_EQ(f.halos[1].radius, 260);

    ASSERT_EQ(f.dots.size(), 12);
    EXPECT_NEAR(f.dots[0].centre.x(), 17.5, 1e-9);
    EXPECT_EQ(f.dots[0].centre.y(), 0);
    // Of the dots sampled here, 0, 5 and 10 are large while 0 and 7 take the accent, so size and
    // accent do not go together.
    EXPECT_DOUBLE_EQ(f.dots[0].radius, 1.8);
    EXPECT_TRUE(f.dots[0].accent);
    EXPECT_TRUE(f.dots[7].accent);
    EXPECT_DOUBLE_EQ(f.dots[5].radius, 1.8);
    EXPECT_DOUBLE_EQ(f.dots[10].radius, 1.8);
    EXPECT_DOUBLE_EQ(f.dots[1].radius, 0.8);
    EXPECT_NEAR(f.dots[8].centre.x(), 1000 * (94.0 / 101 + 0.0175), 1e-9);
    EXPECT_NEAR(f.dots[11].centre.y(), 700 * 89.0 / 97, 1e-9);
    // The same size always gives the same picture.
    const AmbientField again = ambientField(1000, 700);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(again.dots[i].centre, f.dots[i].centre);
}

TEST(Glow, BlurredDiscProfile)
{
    EXPECT_NEAR(blurredDiscIntensity(100, 2, 0), 1.0, 1e-3);
    // The distance equals the radius: at the edge of a disc far larger than its blur, about half
    // the light is left.
    EXPECT_NEAR(blurredDiscIntensity(100, 2, 100), 0.5, 0.02);
    EXPECT_LT(blurredDiscIntensity(3, 5, 40), 1e-3);
    EXPECT_GT(blurredDiscIntensity(3, 5, 0), blurredDiscIntensity(3, 5, 5));
}

TEST(Resources, FontsAndSymbolsAreBundled)
{
    const QStringList fonts = brandFontFiles();
    ASSERT_EQ(fonts.size(), 7);
    for (const QString &f : fonts)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/ORUVENDesignSystem/Fonts/OFL.txt")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/ORUVENDesignSystem/Symbols/LICENSE")));
    const SymbolTable &table = SymbolTable::shared();
    EXPECT_GE(table.names().size(), 44);
    for (const QString &name : table.names())
        EXPECT_TRUE(QFile::exists(table.resourcePath(name))) << name.toStdString();
}

TEST(Resources, SymbolRendering)
{
    const SymbolTable &table = SymbolTable::shared();
    // render() answers an unknown name with a null image, while the provider below gives a
    // transparent one of the size asked for.
    EXPECT_TRUE(table.render(QStringLiteral("no.such"), Qt::red, 24).isNull());
    const QImage plus = table.render(QStringLiteral("plus"), QColor(0, 128, 255), 48);
    ASSERT_EQ(plus.size(), QSize(48, 48));
    EXPECT_EQ(QColor(plus.pixel(24, 24)).rgb(), QColor(0, 128, 255).rgb());
    EXPECT_EQ(qAlpha(plus.pixel(2, 2)), 0);
    // Provider ids: unknown name gives a blank image of the requested size.
    SymbolImageProvider provider;
    QSize size;
    const QImage blank = provider.requestImage(QStringLiteral("nothing/ff000000/400"), &size, QSize(20, 20));
    EXPECT_EQ(size, QSize(20, 20));
    EXPECT_EQ(qAlpha(blank.pixel(10, 10)), 0);
    // The middle part is the colour with alpha first: hexadecimal 80 is 128 of 255, so the tint
    // comes out half transparent.
    const QImage tinted = provider.requestImage(QStringLiteral("plus/80ff0000/400"), &size, QSize(40, 40));
    EXPECT_NEAR(qAlpha(tinted.pixel(20, 20)), 128, 2);
}

TEST(ReduceMotion, DesktopAnswers)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.interface");
    const QString anim = QStringLiteral("enable-animations");
    const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
    const QString factor = QStringLiteral("AnimationDurationFactor");

    DesktopMotionSetting s(false);
    EXPECT_FALSE(s.reduceMotion()) << "off while unknown";
    QSignalSpy changed(&s, &DesktopMotionSetting::reduceMotionChanged);
    s.apply(gnome, QStringLiteral("other-key"), false);
    s.apply(gnome, anim, QStringLiteral("false")); // not a boolean: ignored
    EXPECT_FALSE(s.reduceMotion());
    s.apply(gnome, anim, false);
    EXPECT_TRUE(s.reduceMotion());
    // One signal in all: the other key and the text "false" gave none.
    EXPECT_EQ(changed.count(), 1);
    s.apply(gnome, anim, true);
    EXPECT_FALSE(s.reduceMotion());
    s.apply(kde, factor, 0.0);
    EXPECT_TRUE(s.reduceMotion());
    s.apply(kde, factor, 0.5);
    EXPECT_FALSE(s.reduceMotion());
#ifdef ORUVEN_HAVE_QTDBUS
    // The portal's Read answers a variant inside a variant.
    s.apply(gnome, anim, QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false)))));
    EXPECT_TRUE(s.reduceMotion());
    // Back to animations on, so that the override below has something to change.
    s.apply(gnome, anim, true);
#endif
    // A fixed answer outlives later desktop answers.
    s.setOverride(true);
    EXPECT_TRUE(s.reduceMotion());
    s.apply(gnome, anim, true);
    s.apply(kde, factor, 1.0);
    EXPECT_TRUE(s.reduceMotion());
    // False is a fixed answer too, not the end of the override: the desktop then asks for reduced
    // motion and is not heard.
    s.setOverride(false);
    s.apply(gnome, anim, false);
    EXPECT_FALSE(s.reduceMotion());
}

int main(int argc, char **argv)
{
    // Must be set before the application exists, because the platform plugin is chosen while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
