/*
 * Turns symbol names into pictures. A text table maps each name to an SVG resource, which render()
 * recolours, restrokes and rasterises at a given pixel size. The image provider and the scene
 * graph item both go through picture(), whose process-wide list keeps recent results under a lock.
 * Symbols::source() builds the URL that requestImage() takes apart, so the two must change
 * together.
 */
#include "Symbols.h"

#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>

#include "ORUVENDesignSystem/Components/SharedPicture.h"

#include <algorithm>
#include <cmath>

#include <list>

namespace oruven {

namespace {
constexpr auto kTablePath = ":/ORUVENDesignSystem/Symbols/SymbolTable.txt";
constexpr auto kIconFolder = ":/ORUVENDesignSystem/Symbols/";
constexpr int kMaxSide = 1024;

QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

// One entry per line: a name, white space, a file name without folder or extension. Blank lines,
// "#" lines and lines without exactly two fields are skipped; a repeated name keeps its last file.
// A table that cannot be read gives an empty one, where every name is unknown.
SymbolTable::SymbolTable(const QString &tablePath)
{
    const QString text = QString::fromUtf8(readResource(tablePath));
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(ws, Qt::SkipEmptyParts);
        if (parts.size() == 2)
            m_files.insert(parts.at(0), parts.at(1));
    }
}

const SymbolTable &SymbolTable::shared()
{
    // Built at the first call and const from then on, so threads can look names up without a lock.
    static const SymbolTable table{QString::fromLatin1(kTablePath)};
    return table;
}

QString SymbolTable::resourcePath(const QString &name) const
{
    const auto it = m_files.constFind(name);
    if (it == m_files.constEnd())
        return {};
    return QString::fromLatin1(kIconFolder) + it.value() + QStringLiteral(".svg");
}

QStringList SymbolTable::names() const
{
    QStringList list = m_files.keys();
    // QHash keeps no order of its own; sorting gives the same list on each run.
    list.sort();
    return list;
}

QImage SymbolTable::render(const QString &name, const QColor &color, int side, int weight) const
{
    const QString path = resourcePath(name);
    if (path.isEmpty() || side <= 0)
        return {};
    QByteArray svg = readResource(path);
    if (svg.isEmpty())
        return {};

    // Recolour: the icons draw with currentColor; paint opaque, apply the
    // colour's opacity to the whole picture afterwards so overlapping strokes
    // do not darken.
    const QColor opaque(color.red(), color.green(), color.blue());
    svg.replace("currentColor", opaque.name(QColor::HexRgb).toLatin1());
    // Stroke width 2 of the 24-unit grid is the regular weight of the set.
    const int w = qBound(100, weight, 900);
    // Weight 500 gives 2.0 * (0.6 + 0.4) = 2.000, the width the icons are written with; 400 gives
    // 1.840, 100 gives 1.360 and 900 gives 2.640.
    const double stroke = 2.0 * (0.6 + 0.4 * w / 500.0);
    // Matches this exact text only: a stroke written with another width or other quotes keeps its
    // width at all weights.
    svg.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + QByteArray::number(stroke, 'f', 3) + '"');

    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    side = qMin(side, kMaxSide);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, side, side));
        if (color.alpha() < 255) {
            // DestinationIn multiplies what is already drawn by the alpha of the fill: at alpha
            // 128 each pixel keeps about half its opacity, and the transparent ones stay
            // transparent.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(image.rect(), QColor(0, 0, 0, color.alpha()));
        }
    }
    return image;
}

QImage SymbolTable::picture(const QString &name, const QColor &color, int side, int weight) const
{
    // A card flips between the same few symbols (its selection mark): each
    // picture is drawn from its SVG once and kept, the least recently used
    // going first.
    static QMutex mutex;
    static std::list<std::pair<QString, QImage>> drawn;
    constexpr size_t kept = 256;
    // Holds each input that changes the picture; a new parameter of render() must be added here
    // too, or pictures of different values would be mixed up.
    const QString key = QStringList{name, QString::number(color.rgba(), 16), QString::number(weight),
                                    QString::number(side)}
                            .join(QLatin1Char('/'));
    {
        // Held for the lookup and again for the insertion, but not while drawing, so a slow SVG
        // does not hold up other threads.
        const QMutexLocker lock(&mutex);
        for (auto it = drawn.begin(); it != drawn.end(); ++it) {
            if (it->first == key) {
                // Moves the entry to the front without copying it. The QImage returned shares its
                // data and cache key with the kept one, which is what lets sharedTexture() find
                // the same texture.
                drawn.splice(drawn.begin(), drawn, it);
                return drawn.front().second;
            }
        }
    }
    const QImage image = render(name, color, side, weight);
    // A failed drawing is not kept, so it is tried again at the next call.
    if (!image.isNull()) {
        const QMutexLocker lock(&mutex);
        drawn.emplace_front(key, image);
        while (drawn.size() > kept)
            drawn.pop_back();
    }
    return image;
}

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // id: <name>/<AARRGGBB>/<weight>
    const QStringList parts = id.split(QLatin1Char('/'));
    // Decoded after the split, so that an encoded slash in a name does not cut it in two.
    const QString name = QUrl::fromPercentEncoding(parts.value(0).toUtf8());
    QColor color(Qt::black);
    if (parts.size() > 1) {
        bool ok = false;
        const uint argb = parts.at(1).toUInt(&ok, 16);
        // Exactly eight digits, alpha first: "80FF0000" is red at about half opacity. Anything
        // else stays black.
        if (ok && parts.at(1).size() == 8)
            color = QColor::fromRgba(argb);
    }
    int weight = 400;
    if (parts.size() > 2) {
        bool ok = false;
        const int wv = parts.at(2).toInt(&ok);
        if (ok)
            weight = wv;
    }
    int side = 24;
    // The picture is square, so the larger side asked for counts: 48 x 0 gives 48, no size gives
    // 24, and 3000 is cut to 1024.
    if (requestedSize.width() > 0 || requestedSize.height() > 0)
        side = qMax(requestedSize.width(), requestedSize.height());
    side = qBound(1, side, kMaxSide);

    QImage image = SymbolTable::shared().picture(name, color, side, weight);
    if (image.isNull()) {
        // Unknown name: nothing drawn, the box is kept by the item.
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size)
        *size = image.size();
    return image;
}

bool Symbols::has(const QString &name) const
{
    return SymbolTable::shared().contains(name);
}

QStringList Symbols::names() const
{
    return SymbolTable::shared().names();
}

QString Symbols::source(const QString &name, const QColor &color, int weight) const
{
    if (!SymbolTable::shared().contains(name))
        return {};
    // Padded with zeros to the eight digits requestImage() insists on; a transparent black would
    // otherwise be just "0".
    const QString argb = QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
    // The four values go in with a single arg() call: in chained calls, the percent signs of an
    // encoded name could be taken for place markers.
    return QStringLiteral("image://%1/%2/%3/%4")
        .arg(QLatin1String(SymbolImageProvider::providerId),
             QString::fromLatin1(QUrl::toPercentEncoding(name)), argb, QString::number(weight));
}

// --- SymbolPicture ------------------------------------------------------------

SymbolPicture::SymbolPicture(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void SymbolPicture::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SymbolPicture::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SymbolPicture::setWeight(int weight)
{
    if (weight == m_weight)
        return;
    m_weight = weight;
    emit weightChanged();
    update();
}

void SymbolPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new node, since the picture's place is relative to the item.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SymbolPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A new pixel ratio changes the pixel size to draw, and a new window needs a texture of its
    // own.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        update();
}

// Qt calls this on the render thread while the GUI thread waits, so the properties are read
// without a lock. An unknown name or an empty item leaves the image null, and sharedPictureNode()
// then deletes the old node.
QSGNode *SymbolPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QImage image;
    qreal dpr = 1;
    const qreal logical = std::min(width(), height());
    if (window() && logical > 0 && SymbolTable::shared().contains(m_name)) {
        dpr = window()->effectiveDevicePixelRatio();
        const int side = qBound(1, int(std::ceil(logical * dpr)), kMaxSide);
        // The kept picture itself (its ratio left alone: a changed copy
        // would be a texture of its own).
        image = SymbolTable::shared().picture(m_name, m_color, side, m_weight);
    }
    // Back to logical units, so that one image pixel covers one device pixel. An item of 20 x 16
    // at ratio 1.5 gets a 24 pixel picture, shown 16 wide at (2, 0). Beyond 1024 pixels the
    // picture stays smaller than the item, still centred.
    const QSizeF size = image.isNull() ? QSizeF() : QSizeF(image.size()) / dpr;
    const QRectF rect(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    return sharedPictureNode(this, old, image, rect);
}

} // namespace oruven
