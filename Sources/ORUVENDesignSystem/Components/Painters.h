#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// A filled and/or stroked outline: chamfered button shape, continuous rounded
// rectangle, capsule or ellipse. The item may extend `margin` points beyond
// the outline on every side, so that a centred stroke is not cut.
class ShapeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENShapeItem)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
public:
    enum Kind { Chamfer, ContinuousRect, Capsule, Ellipse };
    Q_ENUM(Kind)

    explicit ShapeItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    Kind kind() const { return m_kind; }
    void setKind(Kind k);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    qreal margin() const { return m_margin; }
    void setMargin(qreal m);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &c);
    QColor strokeColor() const { return m_stroke; }
    void setStrokeColor(const QColor &c);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);

signals:
    void changed();

private:
    Kind m_kind = ContinuousRect;
    qreal m_radius = 0;
    qreal m_margin = 0;
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    qreal m_strokeWidth = 1;
};

// The brand mark's layers in a square item.
class MarkPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENMarkPainter)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
public:
    explicit MarkPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
    bool isActive() const { return m_active; }
    void setIsActive(bool a);
signals:
    void isActiveChanged();
private:
    bool m_active = true;
};

// The orbital glyph at one time value. The glyph's square is the item less
// `margin` on every side (ring 0's stroke straddles the square's edge).
class OrbitalGlyphPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENOrbitalGlyphPainter)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool moving READ moving WRITE setMoving NOTIFY changed)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY changed)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)
public:
    explicit OrbitalGlyphPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
    bool active() const { return m_active; }
    void setActive(bool a);
    bool moving() const { return m_moving; }
    void setMoving(bool m);
    double time() const { return m_time; }
    void setTime(double t);
    qreal margin() const { return m_margin; }
    void setMargin(qreal m);
    int paintCount() const { return m_paintCount; }
signals:
    void changed();
    void painted();
private:
    bool m_active = true;
    bool m_moving = false;
    double m_time = 0;
    qreal m_margin = 0;
    int m_paintCount = 0;
};

// The ambient field, painted in one pass for the item's size.
class AmbientFieldPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENAmbientFieldPainter)
public:
    explicit AmbientFieldPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};

// An indeterminate progress arc on a faint ring, turned by its owner.
class SpinnerPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENSpinnerPainter)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit SpinnerPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
signals:
    void colorChanged();
private:
    QColor m_color = Qt::white;
};

} // namespace oruven
