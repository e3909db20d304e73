#include "AccessibleItemStates.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace oruven {

namespace {

class AccessibleItem : public QAccessibleQuickItem
{
public:
    explicit AccessibleItem(QQuickItem *item) : QAccessibleQuickItem(item) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }
};

const char followedProperty[] = "_oruvenAccessibleEnabledFollowed";

// Tells assistive technologies each time the item's effective enabled state
// changes, as they are told of a change of name.
void followEnabled(QQuickItem *item)
{
    if (item->property(followedProperty).toBool())
        return;
    item->setProperty(followedProperty, true);
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        changed.focusable = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
}

// Answers where Qt Quick's own factory does (an accessible item, at the
// QQuickItem level of its class chain), and is asked before it.
QAccessibleInterface *accessibleItemFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    followEnabled(item);
    return new AccessibleItem(item);
}

} // namespace

void installAccessibleItemStates()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Factories installed later are asked first: this one comes after Qt
    // Quick's, installed when its library loads.
    QAccessible::installFactory(accessibleItemFactory);
}

} // namespace oruven
