/*
 * Draws the layers of a chamfered card (body, shadow, glow, rule and bare outline) as Qt Quick
 * items. Apart from the bare outline, which paints directly, the items follow one path: a setter
 * emits changed, the constructor's connection calls update(), and updatePaintNode asks picture()
 * for an image to pass to sharedPictureNode. picture() joins its inputs into a text key and looks
 * it up in a PictureCache, which renders under its lock on a miss. Card bodies and shadows share
 * one cache, while glows and rules have one each. An input that affects the pixels has to appear
 * in the key, or items with different inputs would get the same picture.
 */
#include "ORUVENApp/Features/Library/Card/SkillCardPainter.h"

#include "ORUVENApp/Features/Categories/CategoryVisuals.h"
#include "ORUVENDesignSystem/Components/SharedPicture.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QStringList>
#include <QQuickWindow>

#include <algorithm>
#include <list>
#include <memory>
#include <cmath>
#include <vector>

namespace oruven {

// Walks clockwise from the end of the top-left cut. For a 200 × 300 rectangle at the origin with
// chamfer 14 the points are (14,0), (186,0), (200,14), (200,300), (14,300), (0,286) and (0,14), so
// the bottom-right is a plain corner.
QPainterPath InventoryCardShape::path(const QRectF &r, qreal chamfer)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(r.left() + chamfer, r.top());
    path.lineTo(r.right() - chamfer, r.top());
    path.lineTo(r.right(), r.top() + chamfer);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left() + chamfer, r.bottom());
    path.lineTo(r.left(), r.bottom() - chamfer);
    path.lineTo(r.left(), r.top() + chamfer);
    path.closeSubpath();
    return path;
}

namespace {

// An item that is not in a window is rendered at ratio 1.
qreal devicePixelRatio(const QQuickItem *item)
{
    return item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
}

// Contrast 1.04 about mid-grey, then saturation 0.94 (the usual luminance
// weights), as the artwork is shown at rest.
QImage adjusted(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    constexpr float contrast = 1.04f;
    constexpr float s = 0.94f;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            // A fully transparent pixel has no colour to recover, and the division by alpha below
            // would be by zero.
            if (a == 0)
                continue;
            const float af = a / 255.0f;
            // The stored components are premultiplied, so they are divided by alpha first;
            // contrast about 0.5 is meaningful on the true colour alone.
            const float r = qRed(px) / 255.0f / af;
            const float g = qGreen(px) / 255.0f / af;
            const float b = qBlue(px) / 255.0f / af;
            const float cr = (r - 0.5f) * contrast + 0.5f;
            const float cg = (g - 0.5f) * contrast + 0.5f;
            const float cb = (b - 0.5f) * contrast + 0.5f;
            const float l = 0.2126f * cr + 0.7152f * cg + 0.0722f * cb;
            // Pulls the component towards the luminance, clamps it, then multiplies by alpha
            // again. Clamping before that multiplication keeps each component at or below alpha,
            // as the premultiplied format requires. An opaque grey of 200 is 0.784, becomes 0.796
            // after contrast and is stored as 203; white reaches 1.02 and is clamped back to 255.
            const auto out = [&](float c) {
                return int(std::lround(std::clamp(l + (c - l) * s, 0.0f, 1.0f) * af * 255.0f));
            };
            line[x] = qRgba(out(cr), out(cg), out(cb), a);
        }
    }
    return image;
}

// One horizontal then vertical box pass of half-width `r` over an 8-bit plane.
void boxBlur(std::vector<float> &plane, int w, int h, int r)
{
    if (r <= 0)
        return;
    std::vector<float> tmp(plane.size());
    const float norm = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const float *row = &plane[size_t(y) * size_t(w)];
        float sum = 0;
        // Primes the window centred on x = 0. With r = 1 it holds row[0] + row[1]; moving to x = 1
        // then adds row[2] and removes nothing, because the leaving index is -1.
        for (int x = -r; x <= r; ++x)
            sum += (x >= 0 && x < w) ? row[x] : 0;
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y) * size_t(w) + size_t(x)] = sum * norm;
            const int out = x - r;
            const int in = x + r + 1;
            sum += (in < w ? row[in] : 0) - (out >= 0 ? row[out] : 0);
        }
    }
    // The vertical pass reads the horizontal result from tmp and writes into plane, so no sample
    // is overwritten while the window still needs it.
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += (y >= 0 && y < h) ? tmp[size_t(y) * size_t(w) + size_t(x)] : 0;
        for (int y = 0; y < h; ++y) {
            plane[size_t(y) * size_t(w) + size_t(x)] = sum * norm;
            const int out = y - r;
            const int in = y + r + 1;
            sum += (in < h ? tmp[size_t(in) * size_t(w) + size_t(x)] : 0)
                 - (out >= 0 ? tmp[size_t(out) * size_t(w) + size_t(x)] : 0);
        }
    }
}

// The blurred outline as a white picture with alpha, for a card of `card`
// pixels inside `margin` pixels; three box passes approximate the Gaussian.
// Cards of a grid share their size: the pictures are kept by size.
QImage blurredOutline(QSize card, int margin, qreal sigma, qreal chamfer)
{
    struct Key
    {
        // Sigma and chamfer are held as whole hundredths, which gives exact comparison; values
        // that round to the same hundredth share an outline.
        int w, h, m, s, c;
        bool operator==(const Key &) const = default;
    };
    // This static has no lock of its own. It relies on its caller, SkillCardShadow::picture,
    // running it inside PictureCache::shared()'s lock; a call from elsewhere would need a lock
    // too.
    static std::vector<std::pair<Key, QImage>> cache;
    const Key key{card.width(), card.height(), margin, int(std::lround(sigma * 100)), int(std::lround(chamfer * 100))};
    for (const auto &[k, image] : cache) {
        if (k == key)
            return image;
    }

    const int w = card.width() + 2 * margin;
    const int h = card.height() + 2 * margin;
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // The mask stores alpha alone, so the black stands for full coverage and its colour has no
        // effect.
        p.fillPath(InventoryCardShape::path(QRectF(margin, margin, card.width(), card.height()), chamfer), Qt::black);
    }
    std::vector<float> plane(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *line = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[size_t(y) * size_t(w) + size_t(x)] = line[x] / 255.0f;
    }
    // Box widths for three passes of a Gaussian of standard deviation sigma.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    // Box widths must be odd to have a centre pixel. For sigma 22, ideal is about 44.01, so lower
    // goes from 44 to 43 and upper is 45.
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // The number of passes that use the narrower box, chosen so that the three variances together
    // come close to sigma squared. For sigma 22 it is -264 / -176 = 1.5, rounded to 2: two passes
    // of 43 and one of 45, or half-widths 21, 21 and 22. They reach 64 pixels, inside the shadow's
    // margin of 66. For sigma 0 it is 3, all boxes are one wide and boxBlur returns at once.
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(plane, w, h, ((pass < m ? lower : upper) - 1) / 2);

    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The running sums can drift slightly out of range through rounding, hence the clamp.
            const int a = std::clamp(int(std::lround(plane[size_t(y) * size_t(w) + size_t(x)] * 255.0f)), 0, 255);
            // White at alpha a is (a, a, a, a) when premultiplied; the caller tints it later.
            line[x] = qRgba(a, a, a, a);
        }
    }
    // Drops the entry that was added first, whether or not it was used lately, so at most 17
    // outlines are held.
    if (cache.size() > 16)
        cache.erase(cache.begin());
    cache.emplace_back(key, out);
    return out;
}

// The pictures of the cards of the process, kept by their inputs: a page
// shows a few categories in a few states many times. The least recently used
// goes beyond the cap (a few dozen pictures of about 200 KB each).
class PictureCache
{
public:
    static PictureCache &shared()
    {
        static PictureCache cache;
        return cache;
    }
    // Render threads of several windows may ask at once.
    template <typename Make>
    QImage picture(const QString &key, Make make)
    {
        const QMutexLocker lock(&m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                // Moves the entry to the front by relinking its node, without copying it. The list
                // is therefore ordered from most to least recently used, and eviction can take the
                // back.
                if (it != m_entries.begin())
                    m_entries.splice(m_entries.begin(), m_entries, it);
                return m_entries.front().second;
            }
        }
        QImage image = make();
        // Counts renders, not distinct keys: a picture that was evicted and is asked for again is
        // counted again.
        ++m_rendered;
        m_entries.emplace_front(key, image);
        while (m_entries.size() > kCap)
            m_entries.pop_back();
        return image;
    }
    quint64 rendered()
    {
        const QMutexLocker lock(&m_mutex);
        return m_rendered;
    }
    int kept()
    {
        const QMutexLocker lock(&m_mutex);
        return static_cast<int>(m_entries.size());
    }

private:
    static constexpr size_t kCap = 48;
    QMutex m_mutex;
    std::list<std::pair<QString, QImage>> m_entries;
    quint64 m_rendered = 0;
};

// Uses 16 bits per channel, alpha included, so colours that differ in opacity alone get different
// keys.
QString colorKey(const QColor &color)
{
    const QRgba64 c = color.rgba64();
    return QString::number(quint64(c), 16);
}

// Four decimals as a whole number: 1.25 gives 12500. Values that round alike share a picture, so
// tiny arithmetic noise in a size or scale does not cause a new render.
QString realKey(qreal value)
{
    return QString::number(std::lround(value * 10000));
}

} // namespace

// Shadows go through the same cache as card bodies, so they are included here and in
// keptPictureCount(); glows and rules are not.
quint64 SkillCardPainter::renderedPictureCount()
{
    return PictureCache::shared().rendered();
}

int SkillCardPainter::keptPictureCount()
{
    return PictureCache::shared().kept();
}

SkillCardPainter::SkillCardPainter(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode for the item.
    setFlag(ItemHasContents);
    connect(this, &SkillCardPainter::changed, this, [this] { update(); });
}

// The card in item coordinates. An item of 204 × 304 with the margin of 2 has a card of 200 × 300
// at (2, 2). Drawing and hit testing both start from it, so they agree on where the card lies.
QRectF SkillCardPainter::cardRect() const
{
    return boundingRect().adjusted(margin(), margin(), -margin(), -margin());
}

// Leaves out the margin and the cut corners, so a press there is not taken as a hit on this item.
bool SkillCardPainter::contains(const QPointF &point) const
{
    return InventoryCardShape::path(cardRect()).contains(point);
}

void SkillCardPainter::setCategoryId(const QString &id)
{
    // The m_loaded test lets the first call through even when the id equals the initial empty one,
    // so that the artwork gets loaded.
    if (m_loaded && id == m_categoryId)
        return;
    m_categoryId = id;
    // Loading comes before the signal because showsBitmap is notified by categoryIdChanged too,
    // and listeners must read its new value.
    loadArtwork();
    emit categoryIdChanged();
    // categoryIdChanged is not connected to update(), unlike changed, so the repaint is requested
    // here.
    update();
}

void SkillCardPainter::loadArtwork()
{
    // A page of cards shows a few pictures many times: each bitmap is decoded
    // and adjusted once per process and shared (the bundle never changes
    // while the program runs). A category without its bitmap shows its
    // symbol, drawn large enough to fill the artwork.
    struct Artwork
    {
        QImage image;
        bool isBitmap = false;
    };
    static QHash<QString, Artwork> shared;
    // Render threads may ask too (a painter whose category was never set).
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    // Built from the artwork and icon names, not the id, so categories that resolve to the same
    // names share one entry.
    const QString key = CategoryVisuals::artworkName(m_categoryId) + QLatin1Char('/') + CategoryVisuals::icon(m_categoryId);
    auto found = shared.constFind(key);
    if (found == shared.constEnd()) {
        const QImage bitmap = CategoryVisuals::artwork(m_categoryId);
        Artwork artwork;
        artwork.isBitmap = !bitmap.isNull();
        artwork.image = adjusted(artwork.isBitmap ? bitmap
                                                  : CategoryVisuals::image(m_categoryId, QColor::fromRgbF(0.93f, 0.91f, 0.86f), 256));
        found = shared.insert(key, artwork);
    }
    m_artwork = found->image;
    // Stands for the artwork in the key that picture() builds; it has to change together with
    // m_artwork.
    m_artworkKey = key;
    m_showsBitmap = found->isBitmap;
    m_loaded = true;
}

// Each setter stores the value and emits changed, which the constructor turns into a repaint. None
// has to drop an old picture, because these values are part of the key in picture().
#define ORUVEN_SETTER(name, member, type)                                                                              \
    void SkillCardPainter::name(type value)                                                                          \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit changed();                                                                                                \
    }
ORUVEN_SETTER(setCategoryColor, m_categoryColor, const QColor &)
ORUVEN_SETTER(setArtworkHeight, m_artworkHeight, qreal)
ORUVEN_SETTER(setBackgroundColor, m_background, const QColor &)
ORUVEN_SETTER(setBorderColor, m_border, const QColor &)
ORUVEN_SETTER(setBorderWidth, m_borderWidth, qreal)
ORUVEN_SETTER(setImageScale, m_imageScale, qreal)
ORUVEN_SETTER(setBrightness, m_brightness, qreal)
ORUVEN_SETTER(setWashOpacity, m_wash, qreal)
#undef ORUVEN_SETTER

void SkillCardPainter::paint(QPainter *painter)
{
    const QImage image = picture();
    if (!image.isNull())
        painter->drawImage(QPointF(0, 0), image);
}

// Qt Quick calls this on the render thread while the GUI thread is blocked, so picture() can read
// the members that the setters write.
QSGNode *SkillCardPainter::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The picture at its own size: it covers the item's whole pixels, and a
    // picture drawn at its size is copied, not resampled.
    const QImage image = picture();
    return sharedPictureNode(this, old, image, QRectF(QPointF(0, 0), image.deviceIndependentSize()));
}

QImage SkillCardPainter::picture()
{
    // Covers a painter whose category was never set; loadArtwork() then runs for the empty id.
    if (!m_loaded)
        loadArtwork();
    const QRectF card = cardRect();
    if (card.width() <= 0 || card.height() <= 0)
        return {};
    const qreal dpr = devicePixelRatio(this);
    // Rounded up so that a fractional size is still covered: 201 points at ratio 1.25 are 251.25
    // pixels and give 252.
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    // Holds each input that renderPicture() reads. The pixel size is left out because it follows
    // from width, height and ratio. A new property that changes the drawing has to be added here,
    // or cards would show a picture made for another value.
    const QString key = QStringList{m_artworkKey,
                                    realKey(width()),
                                    realKey(height()),
                                    realKey(dpr),
                                    realKey(margin()),
                                    realKey(m_artworkHeight),
                                    colorKey(m_categoryColor),
                                    colorKey(m_background),
                                    colorKey(m_border),
                                    realKey(m_borderWidth),
                                    realKey(m_imageScale),
                                    realKey(m_brightness),
                                    realKey(m_wash)}
                            .join(QLatin1Char('/'));
    // Capturing by reference works because the cache runs the lambda, if at all, before this call
    // returns.
    return PictureCache::shared().picture(key, [&] { return renderPicture(pixels, dpr); });
}

QImage SkillCardPainter::renderPicture(const QSize &pixels, qreal dpr) const
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in points, the same units as cardRect()
    // and the properties.
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter out(&picture);
    QPainter *painter = &out;
    const QRectF card = cardRect();
    const QSize cardPixels(int(std::ceil(card.width() * dpr)), int(std::ceil(card.height() * dpr)));
    // The body on a layer of its own, cut to the outline at the end.
    QImage layer(cardPixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF local(0, 0, card.width(), card.height());
        p.fillPath(InventoryCardShape::path(local), m_background);

        // The artwork band is as wide as the card and limited to its height, so a short card is
        // filled by artwork completely.
        const QRectF art(0, 0, local.width(), std::min(m_artworkHeight, local.height()));
        p.save();
        // The scaled artwork usually overhangs the band in one direction, and the clip keeps it
        // off the background below.
        p.setClipRect(art);
        if (!m_artwork.isNull()) {
            // Scaled to fill, then by imageScale about the centre.
            const QSizeF source = m_artwork.size();
            // The larger of the two ratios covers the band in both directions. A 256 × 256 source
            // in a 200 × 164 band gives max(0.78, 0.64), so it is drawn at 200 × 200 from (0, -18)
            // and loses 18 points at top and bottom. An imageScale of 1.05 makes that 210 × 210
            // from (-5, -23).
            const qreal fill = std::max(art.width() / source.width(), art.height() / source.height()) * m_imageScale;
            const QSizeF size = source * fill;
            const QRectF target(art.center() - QPointF(size.width() / 2, size.height() / 2), size);
            p.drawImage(target, m_artwork);
            // The bitmap is opaque: adding an opaque grey raises each component.
            if (m_showsBitmap && m_brightness > 0) {
                // Left out for the symbol: where its picture is transparent, adding opaque grey
                // would fill the band with a solid block.
                p.setCompositionMode(QPainter::CompositionMode_Plus);
                const float b = float(std::min<qreal>(m_brightness, 1));
                p.fillRect(art, QColor::fromRgbF(b, b, b, 1));
            }
        }
        if (m_wash > 0) {
            // On opaque pixels Screen can only lighten, so the default black leaves them as they
            // are. A component of 0.4 at wash 0.5 over 0.5 gives 0.2 + 0.5 - 0.2 × 0.5 = 0.6.
            p.setCompositionMode(QPainter::CompositionMode_Screen);
            QColor wash = m_categoryColor;
            wash.setAlphaF(float(std::clamp<qreal>(m_wash, 0, 1)));
            p.fillRect(art, wash);
        }
        // The steps above may have left Plus or Screen active, and the dark shade needs ordinary
        // blending to darken.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QColor canvas = QColor::fromRgbF(0.018f, 0.019f, 0.022f);
        QLinearGradient shade(art.topLeft(), art.bottomLeft());
        shade.setColorAt(0, Qt::transparent);
        // Keeps the upper half almost untouched; nearly all of the darkening happens between the
        // middle and the foot, where 42 % of the artwork's brightness remains.
        shade.setColorAt(0.5, QColor::fromRgbF(canvas.redF(), canvas.greenF(), canvas.blueF(), 0.02f));
        shade.setColorAt(1, QColor::fromRgbF(canvas.redF(), canvas.greenF(), canvas.blueF(), 0.58f));
        p.fillRect(art, shade);
        p.restore();

        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillPath(InventoryCardShape::path(local), Qt::black);
    }
    painter->drawImage(card, layer);

    // Stroked on the outer picture and not on the layer, because a stroke is centred on the path:
    // half its width lies outside the card, in the margin. A width of 1 needs 0.5 of the 2 points
    // available.
    if (m_borderWidth > 0 && m_border.alpha() > 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(m_border, m_borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        // High enough for the 90° and 135° corners of the outline to stay pointed instead of being
        // bevelled.
        pen.setMiterLimit(10);
        painter->strokePath(InventoryCardShape::path(card), pen);
    }
    out.end();
    return picture;
}

SkillCardShadow::SkillCardShadow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &SkillCardShadow::changed, this, [this] { update(); });
}

void SkillCardShadow::setColor(const QColor &c)
{
    if (c == m_color)
        return;
    m_color = c;
    emit changed();
}

void SkillCardShadow::setBlurRadius(qreal r)
{
    if (qFuzzyCompare(r, m_blur))
        return;
    // A negative radius becomes zero. margin() is computed from this value, so the card's place
    // inside the item moves with it; the default 22 gives 66.
    m_blur = std::max<qreal>(0, r);
    emit changed();
}

void SkillCardShadow::paint(QPainter *painter) const
{
    QPointF origin;
    const QImage image = picture(&origin);
    if (!image.isNull())
        painter->drawImage(origin, image);
}

QSGNode *SkillCardShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QPointF origin;
    const QImage image = picture(&origin);
    return sharedPictureNode(this, old, image, QRectF(origin, image.deviceIndependentSize()));
}

QImage SkillCardShadow::picture(QPointF *origin) const
{
    const qreal dpr = devicePixelRatio(this);
    const QRectF card = boundingRect().adjusted(margin(), margin(), -margin(), -margin());
    // On this return origin is not written, so callers keep the value they passed in.
    if (card.width() <= 0 || card.height() <= 0 || m_color.alpha() == 0)
        return {};
    // Rounded up to whole pixels, so the picture may reach slightly beyond the item; the origin
    // below makes up for it.
    const int marginPx = int(std::ceil(margin() * dpr));
    const QSize cardPixels(int(std::lround(card.width() * dpr)), int(std::lround(card.height() * dpr)));
    // The coloured shadow is shared like the cards' pictures.
    const QString key = QStringList{QStringLiteral("shadow"),
                                    QString::number(cardPixels.width()),
                                    QString::number(cardPixels.height()),
                                    QString::number(marginPx),
                                    realKey(m_blur * dpr),
                                    realKey(dpr),
                                    colorKey(m_color)}
                            .join(QLatin1Char('/'));
    const QImage shadow = PictureCache::shared().picture(key, [&] {
        // The chamfer must match the default of InventoryCardShape::path, or the shadow's corners
        // would not follow the card's. It needs no place in the key, since it depends on the ratio
        // alone.
        QImage coloured = blurredOutline(cardPixels, marginPx, m_blur * dpr, 14 * dpr);
        {
            QPainter p(&coloured);
            // SourceIn replaces the white with m_color, scaled by the blurred alpha already there.
            // Painting detaches this QImage from the one blurredOutline() keeps, so the stored
            // outline stays white for other colours.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(coloured.rect(), m_color);
        }
        coloured.setDevicePixelRatio(dpr);
        return coloured;
    });
    // Starts from the rounded margin so that the outline inside the picture lands on the card.
    // With a margin of 66 at ratio 1.25, 82.5 becomes 83 pixels or 66.4 points, and the picture
    // starts at -0.4.
    if (origin)
        *origin = QPointF(card.left() - marginPx / dpr, card.top() - marginPx / dpr);
    return shadow;
}

// --- Glow -----------------------------------------------------------------------

namespace {

// The glows' pictures are kept apart from the cards' own, so that a page of
// many glow colours never pushes a card's picture out.
PictureCache &glowPictures()
{
    static PictureCache cache;
    return cache;
}

} // namespace

SkillCardGlowPicture::SkillCardGlowPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &SkillCardGlowPicture::changed, this, [this] { update(); });
}

void SkillCardGlowPicture::setDiameter(qreal d)
{
    if (qFuzzyCompare(d, m_diameter))
        return;
    m_diameter = d;
    emit changed();
}

void SkillCardGlowPicture::setGlowRadius(qreal r)
{
    if (qFuzzyCompare(r, m_glowRadius))
        return;
    m_glowRadius = r;
    emit changed();
}

void SkillCardGlowPicture::setGlowColor(const QColor &c)
{
    if (c == m_glowColor)
        return;
    m_glowColor = c;
    emit changed();
}

void SkillCardGlowPicture::setFillColor(const QColor &c)
{
    if (c == m_fillColor)
        return;
    m_fillColor = c;
    emit changed();
}

void SkillCardGlowPicture::setRingColor(const QColor &c)
{
    if (c == m_ringColor)
        return;
    m_ringColor = c;
    emit changed();
}

void SkillCardGlowPicture::setRingWidth(qreal w)
{
    if (qFuzzyCompare(w, m_ringWidth))
        return;
    m_ringWidth = w;
    emit changed();
}

// With the defaults, diameter 7 and glow radius 5, radius is 3.5 and extent 8.5, so the picture is
// 17 pixels wide at ratio 1 and 34 at ratio 2. It depends on the item's properties but not on its
// size, which matters for placement alone.
QImage SkillCardGlowPicture::picture(qreal dpr) const
{
    const qreal radius = m_diameter / 2;
    const qreal extent = radius + std::max<qreal>(0, m_glowRadius);
    const bool glows = m_glowColor.alpha() > 0 && extent > 0;
    const bool fills = m_fillColor.alpha() > 0 && radius > 0;
    // A ring wider than the radius would cross the centre, so it is limited. The limited value
    // also goes into the key, and all wider settings share one picture.
    const qreal ring = std::min(m_ringWidth, radius);
    const bool rings = m_ringColor.alpha() > 0 && ring > 0;
    // Past this point extent is positive, because a fill or a ring needs a positive radius, so the
    // picture has at least one pixel a side.
    if (!glows && !fills && !rings)
        return {};
    const int side = int(std::ceil(2 * extent * dpr));
    const QString key = QStringList{QStringLiteral("glow"), QString::number(side), realKey(m_diameter),
                                    realKey(m_glowRadius), realKey(dpr), colorKey(m_glowColor),
                                    colorKey(m_fillColor), colorKey(m_ringColor), realKey(ring)}
                            .join(QLatin1Char('/'));
    return glowPictures().picture(key, [&] {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        // The centre of the rounded-up picture, not of the extent, so that updatePaintNode can
        // centre the glow by centring the image.
        const QPointF centre(side / dpr / 2, side / dpr / 2);
        p.setPen(Qt::NoPen);
        if (glows) {
            // Full colour at the centre, 80 % at the disc's edge, nothing at
            // the glow's.
            QRadialGradient gradient(centre, extent);
            QColor edge = m_glowColor;
            edge.setAlphaF(m_glowColor.alphaF() * 0.8f);
            QColor outside = m_glowColor;
            outside.setAlpha(0);
            gradient.setColorAt(0, m_glowColor);
            gradient.setColorAt(radius / extent, edge);
            gradient.setColorAt(1, outside);
            p.setBrush(gradient);
            p.drawEllipse(centre, extent, extent);
        }
        if (fills) {
            p.setBrush(m_fillColor);
            p.drawEllipse(centre, radius, radius);
        }
        if (rings) {
            // Inside the disc, as a border is drawn inside its item.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(m_ringColor, ring));
            // The stroke is centred on its path, so the radius is reduced by half the ring: radius
            // 3.5 with a ring of 1 is drawn at 3 and covers 2.5 to 3.5.
            p.drawEllipse(centre, radius - ring / 2, radius - ring / 2);
        }
        return image;
    });
}

QSGNode *SkillCardGlowPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const qreal dpr = devicePixelRatio(this);
    const QImage image = picture(dpr);
    // The image carries no ratio of its own, as the painter was scaled instead, so pixels are
    // turned into points here.
    const QSizeF size = QSizeF(image.size()) / dpr;
    // The offset is negative when the item is smaller than the glow: a 17-point picture in a
    // 7-point item starts at (-5, -5) and spills evenly on all sides.
    const QRectF rect(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    return sharedPictureNode(this, old, image, rect);
}

namespace {

// A cache of its own, so rules of many widths and colours do not evict cards, shadows or glows.
PictureCache &rulePictures()
{
    static PictureCache cache;
    return cache;
}

} // namespace

SkillCardRule::SkillCardRule(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &SkillCardRule::changed, this, [this] { update(); });
}

void SkillCardRule::setColor(const QColor &c)
{
    if (c == m_color)
        return;
    m_color = c;
    emit changed();
}

void SkillCardRule::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The picture is made for the item's size, so a resize needs a new one; a mere move does not.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QImage SkillCardRule::picture(qreal dpr) const
{
    const int w = int(std::ceil(width() * dpr));
    // Rounding up gives a rule thinner than one device pixel a full pixel: height 0.5 at ratio 1
    // becomes 1.
    const int h = int(std::ceil(height() * dpr));
    if (m_color.alpha() == 0 || w <= 0 || h <= 0)
        return {};
    const QString key = QStringList{QStringLiteral("rule"), QString::number(w), QString::number(h),
                                    realKey(dpr), colorKey(m_color)}
                            .join(QLatin1Char('/'));
    return rulePictures().picture(key, [&] {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The same colour at zero alpha, so opacity alone varies along the rule. At 200 pixels
        // wide, x = 50 and x = 150 have half of the colour's opacity.
        QColor clear = m_color;
        clear.setAlpha(0);
        QLinearGradient gradient(0, 0, w, 0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.5, m_color);
        gradient.setColorAt(1, clear);
        p.fillRect(QRect(0, 0, w, h), gradient);
        return image;
    });
}

QSGNode *SkillCardRule::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const qreal dpr = devicePixelRatio(this);
    const QImage image = picture(dpr);
    return sharedPictureNode(this, old, image, QRectF(QPointF(0, 0), QSizeF(image.size()) / dpr));
}

InventoryCardOutline::InventoryCardOutline(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &InventoryCardOutline::changed, this, [this] { update(); });
}

void InventoryCardOutline::setFillColor(const QColor &c)
{
    if (c == m_fill)
        return;
    m_fill = c;
    emit changed();
}
void InventoryCardOutline::setStrokeColor(const QColor &c)
{
    if (c == m_stroke)
        return;
    m_stroke = c;
    emit changed();
}
void InventoryCardOutline::setStrokeWidth(qreal w)
{
    if (qFuzzyCompare(w, m_strokeWidth))
        return;
    m_strokeWidth = w;
    emit changed();
}
void InventoryCardOutline::setChamfer(qreal c)
{
    if (qFuzzyCompare(c, m_chamfer))
        return;
    m_chamfer = c;
    emit changed();
}
void InventoryCardOutline::setMargin(qreal m)
{
    if (qFuzzyCompare(m, m_margin))
        return;
    m_margin = m;
    emit changed();
}

// Fills before stroking, so the inner half of the stroke lies on top of the fill. The outer half
// falls outside the path, so margin has to be at least half of strokeWidth for it to show whole: a
// stroke of 2 needs a margin of 1.
void InventoryCardOutline::paint(QPainter *painter)
{
    const QRectF rect = boundingRect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = InventoryCardShape::path(rect, m_chamfer);
    if (m_fill.alpha() > 0)
        painter->fillPath(path, m_fill);
    if (m_stroke.alpha() > 0 && m_strokeWidth > 0) {
        QPen pen(m_stroke, m_strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter->strokePath(path, pen);
    }
}

} // namespace oruven
