#pragma once

#include <QImage>
#include <QRectF>

class QQuickItem;
class QSGNode;

namespace oruven {

// Shows `picture` in `rect` of `item` on the scene graph, reusing `old` (a
// node this function made, or null). Every node of a window that shows the
// same picture (the same QImage, by its cache key) shares one texture of it,
// kept while a node shows it, so that many items drawing the same few
// pictures upload each once. A null picture, or an item outside a window,
// shows nothing: `old` is deleted and null answered. Call it from the item's
// updatePaintNode.
QSGNode *sharedPictureNode(QQuickItem *item, QSGNode *old, const QImage &picture, const QRectF &rect);

} // namespace oruven
