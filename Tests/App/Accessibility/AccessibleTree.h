#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

#include <optional>

class QQuickWindow;

namespace oruven::testing {

// One element of the accessibility tree as a screen reader reads it.
struct AccessibleNode
{
    QObject *object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    int depth = 0;
};

// The window's accessibility tree, depth first, from the window's own
// interface down through child(i).
QList<AccessibleNode> accessibleTree(QQuickWindow *window);

// One line per element: indentation, role, name, description and states.
QString describeTree(const QList<AccessibleNode> &tree);

// What a screen reader must find: an element of `role` named `name`, shown
// and available, shown and disabled, or not shown at all (absent, or
// reported invisible); optionally checked, selected or with a description.
struct Expected
{
    enum Presence { Available, Disabled, Hidden };

    QAccessible::Role role;
    QString name;
    Presence presence = Available;
    std::optional<bool> checked = std::nullopt;
    std::optional<bool> selected = std::nullopt;
    std::optional<QString> description = std::nullopt;
};

// The failures of `tree` against `table`, one sentence each.
QStringList unmetExpectations(const QList<AccessibleNode> &tree, const QList<Expected> &table);

// The faults a screen reader meets whatever the screen, one sentence each:
// - a visible Text with text, not marked decorative (Accessible.ignored),
//   that is neither an element of the tree named with its text, nor inside
//   a control whose content Qt tells by its name (a button, a field), nor
//   inside an element whose name or description holds it;
// - an element reached twice;
// - a shown control without a name.
QStringList genericFaults(QQuickWindow *window, const QList<AccessibleNode> &tree);

} // namespace oruven::testing
