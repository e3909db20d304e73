#include "ORUVENApp/Features/Library/Card/SkillCardPainter.h"
#include "ORUVENApp/Features/Library/Card/SkillCardRules.h"

#include <gtest/gtest.h>

using namespace oruven;

namespace {

TEST(SkillCardRulesTest, SyncStatesHaveTheirLabelAndColour)
{
    const struct
    {
        SyncState state;
        const char *raw;
        const char *label;
        const char *token;
    } cases[] = {
        {SyncState::unknown, "unknown", "État inconnu", "textSecondary"},
        {SyncState::inSync, "inSync", "À jour", "success"},
        {SyncState::drifted, "drifted", "Mise à jour nécessaire", "warning"},
        {SyncState::missing, "missing", "À reconnecter", "danger"},
        {SyncState::failed, "failed", "À réparer", "danger"},
    };
    const SkillCardText text;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SkillCardRules::syncColorToken(c.state), QString::fromUtf8(c.token));
        EXPECT_EQ(text.syncColorToken(c.raw), QString::fromUtf8(c.token));
        EXPECT_EQ(text.syncLabel(c.raw), QString::fromUtf8(c.label));
    }
    // Raw values are exact; anything else reads as unknown.
    EXPECT_EQ(text.syncLabel("no-such-state"), QStringLiteral("État inconnu"));
    EXPECT_EQ(text.syncColorToken("InSync"), QStringLiteral("textSecondary"));
}

TEST(SkillCardRulesTest, TextsOfTheCard)
{
    const SkillCardText text;
    EXPECT_EQ(SkillCardRules::revisionText(12), QStringLiteral("R12"));
    EXPECT_EQ(text.revisionText(1234567), QStringLiteral("R1234567")); // no grouping
    EXPECT_EQ(text.accessibleName("Audit", QStringLiteral("Qualité"), "drifted"),
              QStringLiteral("Audit, Qualité, Mise à jour nécessaire"));
    EXPECT_EQ(text.categoryCaption(QStringLiteral("Qualité")), QStringLiteral("QUALITÉ"));
    EXPECT_EQ(SkillCardRules::accessibleValue(true), QStringLiteral("Sélectionnée"));
    EXPECT_EQ(SkillCardRules::accessibleValue(false), QString());
    EXPECT_EQ(SkillCardRules::payloadCountText(3), QStringLiteral("· 3"));
}

TEST(SkillCardRulesTest, PayloadCountsTheNonEmptyPartsAfterThePrefix)
{
    const struct
    {
        QString payload;
        int count;
    } cases[] = {
        {"oruven-skills:A", 1},
        {"oruven-skills:A,B,C", 3},
        {"oruven-skills:,A,,B,", 2},
        {"oruven-skills:", 0},
        {"short", 0},
        {"", 0},
        {"xxxxxxxxxxxxxxA,B", 2}, // the first 14 characters are skipped, whatever they are
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload.toStdString());
        EXPECT_EQ(SkillCardRules::payloadCount(c.payload), c.count);
    }
}

TEST(InventoryCardShapeTest, CutsThreeCornersAndKeepsTheBottomRight)
{
    const QPainterPath path = InventoryCardShape::path(QRectF(10, 20, 200, 250));
    const QPolygonF polygon = path.toFillPolygon();
    const QList<QPointF> expected = {{24, 20}, {196, 20}, {210, 34}, {210, 270}, {24, 270}, {10, 256}, {10, 34}, {24, 20}};
    ASSERT_EQ(polygon.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(polygon[i], expected[i]) << i;
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);

    EXPECT_TRUE(path.contains(QPointF(110, 140)));
    EXPECT_FALSE(path.contains(QPointF(12, 22)));   // top-left cut
    EXPECT_FALSE(path.contains(QPointF(208, 22)));  // top-right cut
    EXPECT_FALSE(path.contains(QPointF(12, 268)));  // bottom-left cut
    EXPECT_TRUE(path.contains(QPointF(209, 269)));  // bottom-right square
}

TEST(InventoryCardShapeTest, ThePainterHitsOnlyInsideTheOutline)
{
    SkillCardPainter painter;
    painter.setSize(QSizeF(204 + 2 * painter.margin(), 250 + 2 * painter.margin()));
    const qreal m = painter.margin();
    EXPECT_TRUE(painter.contains(QPointF(m + 100, m + 100)));
    EXPECT_FALSE(painter.contains(QPointF(m + 2, m + 2)));
    EXPECT_FALSE(painter.contains(QPointF(m / 2, m + 100))); // the margin is outside the card
    EXPECT_TRUE(painter.contains(QPointF(m + 203, m + 249)));
}

} // namespace
