#pragma once

#include "ORUVENApp/App/ORUVENResources.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace oruven {

namespace Color {

// The one conversion of a stored colour text (six hexadecimal digits, as the
// category editor writes them) into a display colour. Total: "#" and spaces
// are trimmed at both ends, then hexadecimal digits are read from the start
// (leading white space and a "0x" prefix skipped) up to the first other
// character; no digit gives 0. Red, green and blue are bits 16-23, 8-15 and
// 0-7 of that number; higher bits are ignored. Opaque sRGB.
QColor oruvenHex(QStringView text);

// The stored text of a colour: its sRGB components times 255, rounded half
// away from zero and not clamped, written "%02X%02X%02X". An invalid colour
// gives "21D6D1".
QString hexText(const QColor &color);

} // namespace Color

// The picture of a category: a bitmap of the resource bundle, or the symbol
// of the category when that bitmap cannot be had. Keyed by the exact id: only
// the five built-in ids other than "other" have their own row.
namespace CategoryVisuals {

// Name of the bitmap resource (without extension), e.g. "OruvenCategoryDesign".
QString artworkName(const QString &categoryID);
// Name of the category's symbol, e.g. "paintpalette".
QString icon(const QString &categoryID);
// The bitmap "<artworkName>.png" at the top level of `bundle`, decoded anew
// on every call; a null image when it is missing or does not decode.
QImage artwork(const QString &categoryID, const ResourceBundle &bundle = ORUVENResources::bundle());
// The bitmap, or else the symbol drawn in `symbolColor` in a square of
// `symbolSide` pixels.
QImage image(const QString &categoryID, const QColor &symbolColor, int symbolSide,
             const ResourceBundle &bundle = ORUVENResources::bundle());
// The part of a picture of size `picture` that fills a frame of size `frame`
// without distortion: the largest centred rectangle of the frame's aspect
// ratio (scaled to fill, the overflow cut). Empty when either size is empty.
QRectF fillSource(const QSizeF &picture, const QSizeF &frame);

} // namespace CategoryVisuals

// The colour conversion and the category tables for QML, as pure functions:
// CategoryVisuals.color("21D6D1"), CategoryVisuals.icon("design"), ...
class CategoryVisualsFunctions : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CategoryVisuals)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor color(const QString &hex) const { return Color::oruvenHex(hex); }
    Q_INVOKABLE QString hexText(const QColor &color) const { return Color::hexText(color); }
    Q_INVOKABLE QString artworkName(const QString &categoryID) const { return CategoryVisuals::artworkName(categoryID); }
    Q_INVOKABLE QString icon(const QString &categoryID) const { return CategoryVisuals::icon(categoryID); }
    Q_INVOKABLE QRectF fillSource(const QSizeF &picture, const QSizeF &frame) const
    {
        return CategoryVisuals::fillSource(picture, frame);
    }
    // A loadable URL of the category's bitmap, or an empty text when it is
    // missing or does not decode (show the symbol of icon() instead).
    Q_INVOKABLE QString artworkSource(const QString &categoryID) const;
};

} // namespace oruven
