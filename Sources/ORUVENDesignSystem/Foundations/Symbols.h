#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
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

} // namespace oruven
