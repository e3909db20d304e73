/*
 * Copies a Qt Quick window's accessibility tree into a flat list of nodes and checks that list in
 * two ways. One check compares it with a table written for a given screen; the other walks the
 * window's own items as well and finds faults that matter on whatever screen is shown. Both answer
 * with sentences for a test to print, so an empty list means that nothing was found. The nodes are
 * a snapshot holding bare object pointers: read the tree again after the screen changes, and use
 * it only while those objects live.
 */
#include "AccessibleTree.h"

#include <QHash>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>

namespace oruven::testing {

namespace {

// Appends an element before its children, so the list runs in depth-first order and a node's
// parent is the nearest earlier node one level up.
void collect(QAccessibleInterface *iface, int depth, QList<AccessibleNode> &tree)
{
    // A null or invalid interface is left out with everything below it, so the loop can pass on
    // child(i) unchecked. The depth limit ends the recursion if a child leads back to one of its
    // ancestors.
    if (!iface || !iface->isValid() || depth > 200)
        return;
    tree.append({iface->object(), iface->role(), iface->text(QAccessible::Name),
                 iface->text(QAccessible::Description), iface->state(), depth});
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        collect(iface->child(i), depth + 1, tree);
}

QString roleName(QAccessible::Role role)
{
    // valueToKey returns null for a value the enum does not name, such as one counted up from
    // UserRole; the number is printed then.
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QString stateText(const QAccessible::State &state)
{
    // The order is fixed, so equal states give equal text. An element with none of these states
    // gives an empty string, and nodeText then prints no brackets.
    QStringList words;
    if (state.invisible)
        words << QStringLiteral("invisible");
    if (state.disabled)
        words << QStringLiteral("disabled");
    if (state.focusable)
        words << QStringLiteral("focusable");
    if (state.focused)
        words << QStringLiteral("focused");
    if (state.checkable)
        words << QStringLiteral("checkable");
    if (state.checked)
        words << QStringLiteral("checked");
    if (state.selected)
        words << QStringLiteral("selected");
    return words.join(QLatin1Char(' '));
}

QString nodeText(const AccessibleNode &node)
{
    // A checked menu entry could read: CheckBox "Prête" [focusable checkable checked].
    QString line = roleName(node.role) + QStringLiteral(" \"") + node.name + QLatin1Char('"');
    if (!node.description.isEmpty())
        line += QStringLiteral(" (") + node.description + QLatin1Char(')');
    const QString states = stateText(node.state);
    if (!states.isEmpty())
        line += QStringLiteral(" [") + states + QLatin1Char(']');
    return line;
}

// The item's Accessible attached object, when QML gave it one.
QObject *accessibleAttached(QObject *item)
{
    // The attached type is private to Qt Quick, so it is recognised by its class name among the
    // item's QObject children.
    for (QObject *child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

bool isDecorative(QQuickItem *item)
{
    QObject *attached = accessibleAttached(item);
    return attached && attached->property("ignored").toBool();
}

// Visible, and drawn: neither it nor any item above it fully transparent.
bool isShown(QQuickItem *item)
{
    // isVisible already takes the parents into account, but opacity is the item's own value. A
    // text at 1.0 inside a panel at 0.0 is not drawn, hence the climb.
    if (!item->isVisible())
        return false;
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (qFuzzyIsNull(up->opacity()))
            return false;
    }
    return true;
}

void collectTexts(QQuickItem *item, QList<QQuickItem *> &texts)
{
    // inherits follows the class chain, so a QML component built on Text is found too.
    if (item->inherits("QQuickText"))
        texts.append(item);
    // These are the visual children, hidden ones included; genericFaults filters those out later
    // with isShown.
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, texts);
}

// The roles whose children Qt Quick keeps out of the tree: their content
// is told by their name and description.
bool hidesChildren(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
        // Inside such an element genericFaults accepts whatever a text says, so a role added here
        // without this behaviour in Qt Quick would silence real faults.
        return true;
    default:
        return false;
    }
}

// Roles that need a name when shown. The list is not that of hidesChildren: a ComboBox or a
// ListItem needs a name while its texts are still checked, and a Slider or a ProgressBar is the
// reverse.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::EditableText:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<AccessibleNode> accessibleTree(QQuickWindow *window)
{
    QList<AccessibleNode> tree;
    // A window without an interface gives an empty tree, since collect turns the null away.
    collect(QAccessible::queryAccessibleInterface(window), 0, tree);
    return tree;
}

QString describeTree(const QList<AccessibleNode> &tree)
{
    QStringList lines;
    for (const AccessibleNode &node : tree)
        lines << QString(node.depth * 2, QLatin1Char(' ')) + nodeText(node);
    return lines.join(QLatin1Char('\n'));
}

// The number of shown matches is settled first; states and description are compared only when
// exactly one element is left. Elements that the table does not mention are no failure.
QStringList unmetExpectations(const QList<AccessibleNode> &tree, const QList<Expected> &table)
{
    QStringList faults;
    for (const Expected &want : table) {
        QList<const AccessibleNode *> shown;
        for (const AccessibleNode &node : tree) {
            if (node.role == want.role && node.name == want.name && !node.state.invisible)
                shown.append(&node);
        }
        const QString what = roleName(want.role) + QStringLiteral(" \"") + want.name + QLatin1Char('"');
        if (want.presence == Expected::Hidden) {
            if (!shown.isEmpty())
                faults << what + QStringLiteral(" is shown: ") + nodeText(*shown.first());
            continue;
        }
        if (shown.isEmpty()) {
            // Near misses explain the failure: the same name under another role or reported
            // invisible, or the same role with a longer name. A missing "Page 1" would list the
            // text "Page 1 sur 2".
            QStringList near;
            for (const AccessibleNode &node : tree) {
                if (node.name == want.name || (node.role == want.role && node.name.contains(want.name)))
                    near << nodeText(node);
            }
            faults << what + QStringLiteral(" is missing")
                          + (near.isEmpty() ? QString() : QStringLiteral("; near: ") + near.join(QStringLiteral(" | ")));
            continue;
        }
        // A row stands for one element. With two matches there is no telling whose states to
        // compare.
        if (shown.size() > 1) {
            faults << what + QStringLiteral(" is shown %1 times").arg(shown.size());
            continue;
        }
        const AccessibleNode &node = *shown.first();
        const bool disabled = want.presence == Expected::Disabled;
        if (bool(node.state.disabled) != disabled)
            faults << what + (disabled ? QStringLiteral(" should be disabled: ") : QStringLiteral(" should be enabled: "))
                          + nodeText(node);
        // An unset value is not compared. Once set, even to false, the element must also be
        // checkable, so a plain button does not pass as "not checked".
        if (want.checked && (bool(node.state.checked) != *want.checked || !node.state.checkable))
            faults << what + (*want.checked ? QStringLiteral(" should be checkable and checked: ")
                                             : QStringLiteral(" should be checkable and not checked: "))
                          + nodeText(node);
        if (want.selected && bool(node.state.selected) != *want.selected)
            faults << what + (*want.selected ? QStringLiteral(" should be selected: ")
                                              : QStringLiteral(" should not be selected: "))
                          + nodeText(node);
        if (want.description && node.description != *want.description)
            faults << what + QStringLiteral(" should be described \"") + *want.description + QStringLiteral("\": ")
                          + nodeText(node);
    }
    return faults;
}

// The tree must come from this window in its present state, because the window's items are looked
// up in it by pointer.
QStringList genericFaults(QQuickWindow *window, const QList<AccessibleNode> &tree)
{
    QStringList faults;

    // Points into tree, which stays unchanged during the call. The first node of an object is the
    // one kept for the lookups below.
    QHash<QObject *, const AccessibleNode *> byObject;
    QSet<QObject *> reported;
    for (const AccessibleNode &node : tree) {
        if (!node.object)
            continue;
        if (byObject.contains(node.object)) {
            // An object reached three times is still reported once.
            if (!reported.contains(node.object))
                faults << QStringLiteral("reached twice: ") + nodeText(node);
            reported.insert(node.object);
            continue;
        }
        byObject.insert(node.object, &node);
    }

    for (const AccessibleNode &node : tree) {
        if (isControlRole(node.role) && !node.state.invisible && node.name.trimmed().isEmpty())
            faults << QStringLiteral("control without a name: ") + nodeText(node) + QStringLiteral(" (")
                          + (node.object ? node.object->objectName() : QString()) + QLatin1Char(')');
    }

    QList<QQuickItem *> texts;
    collectTexts(window->contentItem(), texts);
    for (QQuickItem *text : std::as_const(texts)) {
        const QString content = text->property("text").toString().trimmed();
        if (content.isEmpty() || !isShown(text) || isDecorative(text))
            continue;
        // A text with an element of its own must be named with its whole content; its ancestors
        // are not asked then.
        if (const AccessibleNode *node = byObject.value(text)) {
            if (node->name.trimmed() != content)
                faults << QStringLiteral("text \"") + content + QStringLiteral("\" is named otherwise: ") + nodeText(*node);
            continue;
        }
        bool covered = false;
        // Climbs until some ancestor accounts for the text. Case is ignored, so a heading drawn as
        // "CORBEILLE" is covered by a list named "Corbeille".
        for (QQuickItem *up = text->parentItem(); up && !covered; up = up->parentItem()) {
            if (const AccessibleNode *node = byObject.value(up))
                covered = hidesChildren(node->role) || node->name.contains(content, Qt::CaseInsensitive)
                          || node->description.contains(content, Qt::CaseInsensitive);
        }
        if (!covered)
            faults << QStringLiteral("visible text \"") + content + QStringLiteral("\" (") + text->objectName()
                          + QStringLiteral(") is not in the accessibility tree");
    }
    return faults;
}

} // namespace oruven::testing
