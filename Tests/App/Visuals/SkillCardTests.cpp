/*
 * Checks the library card in three layers: the rules that turn states and numbers into texts and
 * colour names, the outline with its cut corners, and the painter that draws the card. The painter
 * tests set all inputs through show, draw into an off-screen image with paintOnce, and compare
 * either pixels or the growth of a counter of rendered pictures. That counter is shared by all
 * painters, so only differences between two readings mean anything.
 */
#include "ORUVENApp/Features/Library/Card/SkillCardPainter.h"
#include "ORUVENApp/Features/Library/Card/SkillCardRules.h"

#include <QImage>
#include <memory>
#include <vector>
#include <QPainter>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

TEST(SkillCardRulesTest, SyncStatesHaveTheirLabelAndColour)
{
    // Each state is checked by two routes, the enum value and its raw text, which must agree on
    // the colour. Missing and failed share the danger colour and differ only in their label. The
    // expected texts are UTF-8 literals, hence the conversion with fromUtf8 for the accents.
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
    // The case differs from "inSync", so this counts as unknown and does not get the success
    // colour.
    EXPECT_EQ(text.syncColorToken("InSync"), QStringLiteral("textSecondary"));
}

TEST(SkillCardRulesTest, TextsOfTheCard)
{
    const SkillCardText text;
    EXPECT_EQ(SkillCardRules::revisionText(12), QStringLiteral("R12"));
    EXPECT_EQ(text.revisionText(1234567), QStringLiteral("R1234567")); // no grouping
    // The name joins title, category and state label; the state is passed as its raw value and
    // comes out as the label.
    EXPECT_EQ(text.accessibleName("Audit", QStringLiteral("Qualité"), "drifted"),
              QStringLiteral("Audit, Qualité, Mise à jour nécessaire"));
    // Upper-casing has to handle accented letters, so é becomes É.
    EXPECT_EQ(text.categoryCaption(QStringLiteral("Qualité")), QStringLiteral("QUALITÉ"));
    EXPECT_EQ(SkillCardRules::accessibleValue(true), QStringLiteral("Sélectionnée"));
    EXPECT_EQ(SkillCardRules::accessibleValue(false), QString());
    EXPECT_EQ(SkillCardRules::payloadCountText(3), QStringLiteral("· 3"));
}

TEST(SkillCardRulesTest, PayloadCountsTheNonEmptyPartsAfterThePrefix)
{
    // The prefix "oruven-skills:" is 14 characters long. In the third row ",A,,B," remains after
    // it, and only A and B are counted since empty parts are dropped. Text shorter than the
    // prefix, such as "short", counts as 0.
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
    // The rectangle spans x from 10 to 210 and y from 20 to 270, and each cut takes 14 from both
    // sides of its corner: 10 + 14 = 24, 210 - 14 = 196, 20 + 14 = 34, 270 - 14 = 256.
    const QPainterPath path = InventoryCardShape::path(QRectF(10, 20, 200, 250));
    const QPolygonF polygon = path.toFillPolygon();
    // Seven corners and the first one again, because the polygon is closed. The order matters: the
    // outline runs clockwise on screen from the top edge.
    const QList<QPointF> expected = {{24, 20}, {196, 20}, {210, 34}, {210, 270}, {24, 270}, {10, 256}, {10, 34}, {24, 20}};
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(polygon.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(polygon[i], expected[i]) << i;
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);

    EXPECT_TRUE(path.contains(QPointF(110, 140)));
    // Only 2 + 2 = 4 away from the corner along both axes, while the cut runs where that sum is
    // 14.
    EXPECT_FALSE(path.contains(QPointF(12, 22)));   // top-left cut
    EXPECT_FALSE(path.contains(QPointF(208, 22)));  // top-right cut
    EXPECT_FALSE(path.contains(QPointF(12, 268)));  // bottom-left cut
    EXPECT_TRUE(path.contains(QPointF(209, 269)));  // bottom-right square
}

TEST(InventoryCardShapeTest, ThePainterHitsOnlyInsideTheOutline)
{
    SkillCardPainter painter;
    // The item's size includes the margin on both sides, so the card itself measures 204 by 250
    // and starts at (margin, margin).
    painter.setSize(QSizeF(204 + 2 * painter.margin(), 250 + 2 * painter.margin()));
    const qreal m = painter.margin();
    EXPECT_TRUE(painter.contains(QPointF(m + 100, m + 100)));
    EXPECT_FALSE(painter.contains(QPointF(m + 2, m + 2)));
    EXPECT_FALSE(painter.contains(QPointF(m / 2, m + 100))); // the margin is outside the card
    // One unit inside the bottom-right corner, which is not cut and therefore still takes the hit.
    EXPECT_TRUE(painter.contains(QPointF(m + 203, m + 249)));
}

// A painter of a card of `category` in one of the card's states.
struct CardState
{
    // Used only to label failures; show does not pass it to the painter.
    const char *name;
    QColor background, border;
    qreal borderWidth, imageScale, brightness, wash;
};

// Sets each input used here except the size. The category colour is the same for all categories,
// so two categories differ in their id alone.
void show(SkillCardPainter &painter, const QString &category, const CardState &state)
{
    painter.setCategoryId(category);
    painter.setCategoryColor(QColor(0x63, 0xDE, 0x91));
    painter.setBackgroundColor(state.background);
    painter.setBorderColor(state.border);
    painter.setBorderWidth(state.borderWidth);
    painter.setImageScale(state.imageScale);
    painter.setBrightness(state.brightness);
    painter.setWashOpacity(state.wash);
}

QImage paintOnce(SkillCardPainter &painter)
{
    QImage image(painter.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this fill, places the painter leaves untouched
    // could make two equal drawings differ.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(&p);
    return image;
}

TEST(SkillCardPainterTest, CardsOfOneCategoryAndStateShareOnePictureAndAStateSeenBeforeDrawsNone)
{
    // The three states differ in several inputs at once; hovered alone enlarges the artwork and
    // raises the brightness and the wash.
    const CardState resting{"resting", QColor(12, 12, 14, 235), QColor(255, 255, 255, 20), 1, 1, 0, 0.018};
    const CardState hovered{"hovered", QColor(19, 19, 20), QColor(0x63, 0xDE, 0x91, 217), 1.2, 1.055, 0.05, 0.055};
    const CardState selected{"selected", QColor(19, 19, 20), QColor(0x63, 0xDE, 0x91), 2, 1, 0, 0.018};
    std::vector<std::unique_ptr<SkillCardPainter>> cards;
    for (int i = 0; i < 24; ++i) {
        cards.push_back(std::make_unique<SkillCardPainter>());
        // All 24 cards get the same size, category and state, so nothing in their inputs calls for
        // a second picture.
        cards.back()->setSize(QSizeF(204 + 2 * cards.back()->margin(), 249 + 2 * cards.back()->margin()));
        show(*cards.back(), QStringLiteral("quality"), resting);
    }
    // Read after the setup and before the first paint, so that the difference covers just the 24
    // drawings.
    const quint64 start = SkillCardPainter::renderedPictureCount();
    for (auto &card : cards)
        paintOnce(*card);
    EXPECT_EQ(SkillCardPainter::renderedPictureCount() - start, 1u) << "24 resting cards of one category";

    // A hover, a selection, then the states again: each state is drawn once.
    const std::vector<std::pair<CardState, quint64>> steps{
        {hovered, 1}, {resting, 0}, {selected, 1}, {hovered, 0}, {resting, 0}, {selected, 0}};
    // Resting costs nothing because the 24 cards have drawn it already. Hovered and selected cost
    // one picture each on first use, and the later returns cost none, so pictures of all three
    // states must be kept side by side.
    for (const auto &[state, drawn] : steps) {
        SCOPED_TRACE(state.name);
        const quint64 before = SkillCardPainter::renderedPictureCount();
        show(*cards.front(), QStringLiteral("quality"), state);
        paintOnce(*cards.front());
        EXPECT_EQ(SkillCardPainter::renderedPictureCount() - before, drawn);
    }
    // Another category is another picture.
    const quint64 before = SkillCardPainter::renderedPictureCount();
    // This card still shows the resting state, so the category id is the only input that changes.
    show(*cards.back(), QStringLiteral("design"), resting);
    paintOnce(*cards.back());
    EXPECT_EQ(SkillCardPainter::renderedPictureCount() - before, 1u);
}

TEST(SkillCardPainterTest, ASharedPictureIsTheOneTheCardWouldDraw)
{
    // The same inputs paint the same pixels whether the picture is new or
    // taken from the shared ones, and other inputs paint other pixels.
    SkillCardPainter first, second;
    // Both painters get identical inputs, so the second can use the picture drawn for the first.
    for (SkillCardPainter *p : {&first, &second}) {
        p->setSize(QSizeF(190 + 2 * p->margin(), 240 + 2 * p->margin()));
        show(*p, QStringLiteral("operations"), {"resting", QColor(12, 12, 14, 235), QColor(255, 255, 255, 20), 1, 1, 0, 0.018});
    }
    const QImage a = paintOnce(first);
    const QImage b = paintOnce(second);
    EXPECT_EQ(a, b);
    // A change after the first paint must show in the next one: reusing the earlier picture here
    // would make the images equal and fail the test.
    second.setBorderColor(QColor(255, 0, 0));
    EXPECT_NE(paintOnce(second), a);
}

} // namespace
