#pragma once

#include "AccessibleTree.h"
#include "ORUVENApp/App/AppModel.h"
#include "Support/FakeWorkspaceService.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace oruven::testing {

// The accessibility events Qt sent since the fixture began: which element
// took the focus, whose name changed.
struct AccessibleEvents
{
    QList<QPointer<QObject>> focused;
    QList<QPointer<QObject>> renamed;
    void clear()
    {
        focused.clear();
        renamed.clear();
    }
};
AccessibleEvents &accessibleEvents();

// A screen of the application, loaded through the real QML module in a
// window of its own over a model whose fake service the test answers, with
// accessibility active.
class ScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh model; started, its bootstrap answered with `overview` when given.
    AppModel *makeModel(bool onboarded, const std::optional<WorkspaceOverview> &overview);
    // `body` (one QML object, "LibraryView { ... }") made with `model` as
    // its model, filling the window.
    QQuickItem *load(const QString &body);

    // Waits for `condition` (as long as it takes a loaded machine), with
    // the events processed; false when it never held.
    static bool waitFor(const std::function<bool()> &condition);
    // The first item under the window's content (popups included) named `name`.
    QQuickItem *named(const QString &name) const;

    QList<AccessibleNode> tree() { return accessibleTree(window.get()); }
    // The table and generic checks on the current tree; each failure
    // reported under `where`, with the tree.
    void expectScreen(const char *where, const QList<Expected> &table);
    // The same, the table looked up only among the elements of `root` and
    // below it (a sheet, over the screen it covers).
    void expectScreenWithin(const char *where, QQuickItem *root, const QList<Expected> &table);

    // Overviews: `active` skills (the first `attention` drifted, categories
    // "development" then "design" alternately when `mixed`) and `trashed`
    // trashed skills, with the built-in categories.
    static WorkspaceOverview overview(int active, int trashed = 0, int attention = 0);
    static SkillSummary skill(int n, SyncState state);
    static SkillDetail detail(int n, const QString &skillMD, const QStringList &files);

    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::shared_ptr<FakeWorkspaceService> service;
    std::shared_ptr<AppModel> model;
    std::unique_ptr<QQuickWindow> window;
    QPointer<QQuickItem> screen;

private:
    QTemporaryDir folder;
};

// Shorthands for the tables.
constexpr auto TextRole = QAccessible::StaticText;
constexpr auto ButtonRole = QAccessible::Button;
constexpr auto MenuItemRole = QAccessible::MenuItem;
constexpr auto Hidden = Expected::Hidden;
constexpr auto Disabled = Expected::Disabled;
constexpr auto Available = Expected::Available;

// The QObject held by `owner`'s property, or null.
inline QObject *objectOf(QObject *owner, const char *property)
{
    return owner ? owner->property(property).value<QObject *>() : nullptr;
}

} // namespace oruven::testing
