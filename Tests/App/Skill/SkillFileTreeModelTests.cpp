/*
 * Checks the flat list model that shows a skill's files as a tree of collapsible folders. Tests
 * set a list of paths, open and close folders by row, and read back the visible paths. They also
 * count model signals, because a view keeps its scroll position and delegates when rows are
 * inserted, but not when the model is reset.
 */
#include "SkillFileTreeModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// Reads the visible rows from top to bottom; entries inside a closed folder are absent.
QStringList rows(const SkillFileTreeModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.pathAt(i));
    return out;
}

const QStringList files = {"SKILL.md", "assets/logo.png", "scripts/run.py", "scripts/lib/util.py"};

} // namespace

TEST(FileTreeModel, FoldersStartCollapsedAndOpenInPlace)
{
    SkillFileTreeModel model;
    // The tester listens to the model's signals and aborts the run if a change breaks the item
    // model contract, so it must exist before the first setPaths.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setPaths(files);
    EXPECT_EQ(rows(model), (QStringList{"assets", "scripts", "SKILL.md"}));

    // Attached after the first setPaths, so that its reset is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Rows are looked up by path because opening a folder moves those below it: SKILL.md goes from
    // row 2 to row 4 here.
    model.toggleExpanded(model.rowOf(QStringLiteral("scripts")));
    EXPECT_EQ(rows(model), (QStringList{"assets", "scripts", "scripts/lib", "scripts/run.py", "SKILL.md"}));
    model.setExpanded(model.rowOf(QStringLiteral("scripts/lib")), true);
    EXPECT_EQ(rows(model),
              (QStringList{"assets", "scripts", "scripts/lib", "scripts/lib/util.py", "scripts/run.py", "SKILL.md"}));
    // One signal per opened folder, not per row: "scripts" brings two rows at once and "lib" one.
    EXPECT_EQ(inserted.count(), 2);

    const QModelIndex lib = model.index(model.rowOf(QStringLiteral("scripts/lib")));
    EXPECT_EQ(lib.data(SkillFileTreeModel::DepthRole).toInt(), 1);
    EXPECT_TRUE(lib.data(SkillFileTreeModel::IsExpandedRole).toBool());
    EXPECT_EQ(lib.data(SkillFileTreeModel::SymbolRole).toString(), QStringLiteral("folder"));
    EXPECT_EQ(model.index(model.rowOf(QStringLiteral("SKILL.md"))).data(SkillFileTreeModel::AccessibleNameRole),
              QStringLiteral("Fichier SKILL.md"));

    // Closing "scripts" hides its whole subtree; opening it again shows
    // "lib" still open.
    model.toggleExpanded(model.rowOf(QStringLiteral("scripts")));
    EXPECT_EQ(rows(model), (QStringList{"assets", "scripts", "SKILL.md"}));
    model.toggleExpanded(model.rowOf(QStringLiteral("scripts")));
    // The three top entries plus lib, util.py and run.py, since "lib" kept its open state while
    // hidden.
    EXPECT_EQ(rows(model).size(), 6);
    EXPECT_EQ(resets.count(), 0);

    // Files do not expand.
    model.toggleExpanded(model.rowOf(QStringLiteral("SKILL.md")));
    EXPECT_EQ(rows(model).size(), 6);
}

TEST(FileTreeModel, SameFilesPublishNothingAndNewFilesKeepExpansion)
{
    SkillFileTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setPaths(files);
    model.toggleExpanded(model.rowOf(QStringLiteral("assets")));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // An identical list must not disturb the view, even with a folder open.
    model.setPaths(files);
    EXPECT_EQ(resets.count(), 0);

    model.setPaths(files + QStringList{"assets/icon.webp"});
    EXPECT_EQ(resets.count(), 1);
    // A new list does reset the model, yet "assets" stays open and shows the new file in sorted
    // place, while "scripts" stays closed.
    EXPECT_EQ(rows(model), (QStringList{"assets", "assets/icon.webp", "assets/logo.png", "scripts", "SKILL.md"}));
    model.setPaths({});
    EXPECT_EQ(model.rowCount(), 0);
}
