#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The card outline: a rectangle whose top-left, top-right and bottom-left
// corners are cut by `chamfer`-point diagonals; the bottom-right stays square.
namespace InventoryCardShape {
QPainterPath path(const QRectF &rect, qreal chamfer = 14);
}

// The card's body in one pass: the outline filled with the background, the
// category artwork in the top `artworkHeight` points (scaled to fill, with its
// brightness, colour wash and shade), the whole cut to the outline with
// antialiased edges, then the outline stroked. The item extends `margin`
// points beyond the card on every side, so that the border is not cut.
//
// The finished picture depends only on the painter's inputs (artwork,
// colours, size, scale, brightness, wash, border): pictures are made once per
// set of inputs and shared by every card of the process, so that cards of one
// category and state, and a card going back to a state it showed before
// (hover, selection), draw no new picture.
class SkillCardPainter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
    Q_PROPERTY(QColor categoryColor READ categoryColor WRITE setCategoryColor NOTIFY changed)
    Q_PROPERTY(qreal artworkHeight READ artworkHeight WRITE setArtworkHeight NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
    Q_PROPERTY(qreal imageScale READ imageScale WRITE setImageScale NOTIFY changed)
    Q_PROPERTY(qreal brightness READ brightness WRITE setBrightness NOTIFY changed)
    Q_PROPERTY(qreal washOpacity READ washOpacity WRITE setWashOpacity NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin CONSTANT)
    // Whether the category's bitmap loaded (else its symbol stands in).
    Q_PROPERTY(bool showsBitmap READ showsBitmap NOTIFY categoryIdChanged)

public:
    explicit SkillCardPainter(QQuickItem *parent = nullptr);
    // The card's picture, the size of the item in device pixels; drawn by
    // the scene graph as a texture, or by `paint`.
    QImage picture();
    void paint(QPainter *painter);
    // Inside the card's outline (the hit shape), in item coordinates.
    bool contains(const QPointF &point) const override;

    QString categoryId() const { return m_categoryId; }
    void setCategoryId(const QString &id);
    QColor categoryColor() const { return m_categoryColor; }
    void setCategoryColor(const QColor &c);
    qreal artworkHeight() const { return m_artworkHeight; }
    void setArtworkHeight(qreal h);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &c);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &c);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal w);
    qreal imageScale() const { return m_imageScale; }
    void setImageScale(qreal s);
    qreal brightness() const { return m_brightness; }
    void setBrightness(qreal b);
    qreal washOpacity() const { return m_wash; }
    void setWashOpacity(qreal o);
    qreal margin() const { return 2; }
    bool showsBitmap() const { return m_showsBitmap; }

    // How many card pictures were made since the process started (each
    // shared picture counts once), and how many are kept.
    static quint64 renderedPictureCount();
    static int keptPictureCount();

signals:
    void categoryIdChanged();
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QRectF cardRect() const;
    void loadArtwork();
    QImage renderPicture(const QSize &pixels, qreal dpr) const;

    QString m_categoryId;
    bool m_loaded = false;
    bool m_showsBitmap = false;
    QImage m_artwork; // contrast and saturation applied
    QString m_artworkKey;
    QColor m_categoryColor = Qt::black;
    qreal m_artworkHeight = 164;
    QColor m_background = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 1;
    qreal m_imageScale = 1;
    qreal m_brightness = 0;
    qreal m_wash = 0;
};

// The soft shadow of the card outline (a shared picture, drawn by the scene
// graph as a texture): the outline blurred with a standard
// deviation of `blurRadius` points, in `color`. The item extends
// 3 × `blurRadius` beyond the card on every side (`margin`).
class SkillCardShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin NOTIFY changed)

public:
    explicit SkillCardShadow(QQuickItem *parent = nullptr);
    // The shadow's picture and where its top-left corner lies in the item.
    QImage picture(QPointF *origin = nullptr) const;
    void paint(QPainter *painter) const;

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    qreal blurRadius() const { return m_blur; }
    void setBlurRadius(qreal r);
    qreal margin() const { return std::ceil(3 * m_blur); }

signals:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QColor m_color = Qt::black;
    qreal m_blur = 22;
};

// A soft round glow of `glowRadius` around a disc of `diameter`, with the
// disc itself filled in `fillColor` and edged inside by a ring of `ringWidth`
// in `ringColor` (transparent for none), centred in the item: a shared picture per set of inputs, drawn by the scene graph, so that
// the page's glows of one colour are one texture and a change of colour is a
// lookup. Decorative.
class SkillCardGlowPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal diameter READ diameter WRITE setDiameter NOTIFY changed)
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY changed)
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY changed)
    Q_PROPERTY(qreal ringWidth READ ringWidth WRITE setRingWidth NOTIFY changed)

public:
    explicit SkillCardGlowPicture(QQuickItem *parent = nullptr);
    // The glow's picture at `dpr`; null when there is nothing to draw.
    QImage picture(qreal dpr) const;

    qreal diameter() const { return m_diameter; }
    void setDiameter(qreal d);
    qreal glowRadius() const { return m_glowRadius; }
    void setGlowRadius(qreal r);
    QColor glowColor() const { return m_glowColor; }
    void setGlowColor(const QColor &c);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &c);
    QColor ringColor() const { return m_ringColor; }
    void setRingColor(const QColor &c);
    qreal ringWidth() const { return m_ringWidth; }
    void setRingWidth(qreal w);

signals:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    qreal m_diameter = 7;
    qreal m_glowRadius = 5;
    QColor m_glowColor = Qt::transparent;
    QColor m_fillColor = Qt::transparent;
    QColor m_ringColor = Qt::transparent;
    qreal m_ringWidth = 1;
};

// A hairline rule across the item that fades in from the left edge to
// `color` at the middle and out again to the right: a shared picture per
// size and colour, drawn by the scene graph. Decorative.
class SkillCardRule : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit SkillCardRule(QQuickItem *parent = nullptr);
    // The rule's picture at `dpr`; null when there is nothing to draw.
    QImage picture(qreal dpr) const;

    QColor color() const { return m_color; }
    void setColor(const QColor &c);

signals:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::transparent;
};

// The card outline alone, filled and/or stroked, inset by `margin` (so a
// stroke is not cut); the focus outline and the drop preview use it.
class InventoryCardOutline : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(qreal chamfer READ chamfer WRITE setChamfer NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY changed)

public:
    explicit InventoryCardOutline(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &c);
    QColor strokeColor() const { return m_stroke; }
    void setStrokeColor(const QColor &c);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);
    qreal chamfer() const { return m_chamfer; }
    void setChamfer(qreal c);
    qreal margin() const { return m_margin; }
    void setMargin(qreal m);

signals:
    void changed();

private:
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    qreal m_strokeWidth = 1;
    qreal m_chamfer = 14;
    qreal m_margin = 0;
};

} // namespace oruven
