#include "SharedPicture.h"

#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <map>
#include <memory>

namespace oruven {

namespace {

// The textures of the shared pictures, one per window and picture, kept while
// a node shows them. Nodes live on their window's render thread; windows may
// render on threads of their own, hence the lock.
std::shared_ptr<QSGTexture> sharedTexture(QQuickWindow *window, const QImage &picture)
{
    using Key = std::pair<QQuickWindow *, qint64>;
    static QMutex mutex;
    static std::map<Key, std::weak_ptr<QSGTexture>> textures;
    const Key key(window, picture.cacheKey());
    const QMutexLocker lock(&mutex);
    if (const auto found = textures.find(key); found != textures.end()) {
        if (std::shared_ptr<QSGTexture> texture = found->second.lock())
            return texture;
    }
    std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(picture), [key](QSGTexture *gone) {
        delete gone;
        const QMutexLocker forget(&mutex);
        const auto found = textures.find(key);
        if (found != textures.end() && found->second.expired())
            textures.erase(found);
    });
    textures[key] = texture;
    return texture;
}

// A picture on the scene graph: an image node over the window's texture of
// that picture, taken again only when the picture changes.
class PictureNode : public QSGNode
{
public:
    explicit PictureNode(QSGImageNode *image) : m_image(image)
    {
        m_image->setOwnsTexture(false);
        m_image->setFiltering(QSGTexture::Linear);
        appendChildNode(m_image);
    }
    ~PictureNode() override
    {
        // The image node goes before the texture it shows.
        delete m_image;
    }
    void show(QQuickWindow *window, const QImage &picture, const QRectF &rect)
    {
        if (picture.cacheKey() != m_shown || !m_texture) {
            std::shared_ptr<QSGTexture> texture = sharedTexture(window, picture);
            m_image->setTexture(texture.get());
            m_texture = std::move(texture);
            m_shown = picture.cacheKey();
        }
        m_image->setRect(rect);
    }

private:
    QSGImageNode *m_image;
    std::shared_ptr<QSGTexture> m_texture;
    qint64 m_shown = 0;
};

} // namespace

QSGNode *sharedPictureNode(QQuickItem *item, QSGNode *old, const QImage &picture, const QRectF &rect)
{
    if (picture.isNull() || !item->window()) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<PictureNode *>(old);
    if (!node)
        node = new PictureNode(item->window()->createImageNode());
    node->show(item->window(), picture, rect);
    return node;
}

} // namespace oruven
