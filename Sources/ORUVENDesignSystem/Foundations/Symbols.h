#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// The symbol layer: system symbol names mapped to the bundled open icon set.
class SymbolTable
{
public:
    static const SymbolTable &shared();

    bool contains(const QString &name) const { return m_files.contains(name); }
    // Resource path of the icon of `name`; empty for an unknown name.
    QString resourcePath(const QString &name) const;
    QStringList names() const;

    // The icon drawn in `color` in a square of `side` pixels; a null image for
    // an unknown name. `weight` (a font weight, 100 to 900) thickens or thins
    // the strokes as a symbol set in that weight would.
    QImage render(const QString &name, const QColor &color, int side, int weight = 400) const;
    // The same picture, drawn once and kept: a screen shows the same few
    // symbols in a few colours many times. Pictures of the same inputs are
    // one QImage (one cache key) while kept.
    QImage picture(const QString &name, const QColor &color, int side, int weight = 400) const;

    explicit SymbolTable(const QString &tablePath);

private:
    QHash<QString, QString> m_files;
};

// Serves "image://oruvensymbol/<name>/<AARRGGBB>/<weight>".
class SymbolImageProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "oruvensymbol";
    SymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// QML access to the symbol table: ORUVENSymbols.has(name), ORUVENSymbols.source(...).
class Symbols : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENSymbols)
    QML_SINGLETON
public:
    explicit Symbols(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE bool has(const QString &name) const;
    Q_INVOKABLE QStringList names() const;
    // Image source of the symbol `name` in `color`; empty for an unknown name.
    Q_INVOKABLE QString source(const QString &name, const QColor &color, int weight = 400) const;
};

// A symbol drawn on the scene graph from the kept pictures: each item shows
// the window's one texture of its picture, so that changing a symbol's name
// or colour costs a lookup, not a new image. Draws the icon of `name`, in
// `color` and `weight`, centred in a square of the item's smaller side, at
// the pixel size of that square (never resampled); an unknown name draws
// nothing.
class SymbolPicture : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENSymbolPicture)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
public:
    explicit SymbolPicture(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int weight() const { return m_weight; }
    void setWeight(int weight);

signals:
    void nameChanged();
    void colorChanged();
    void weightChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QString m_name;
    QColor m_color = Qt::black;
    int m_weight = 400;
};

} // namespace oruven
