/*
 * Pins down the rules that turn a list of skills into library pages: sorting, the cut into pages
 * and category sections, the French texts, the select-all rule, the text payload that carries
 * skill ids, and the geometry of the card grid. The builders make skills from small numbers and
 * numbers() turns a result back into them, so an expected order is a short list. Page tests with
 * several categories sort first and cut afterwards, so that each category forms one run. The
 * default locale is process-wide state, and the test that changes it puts it back.
 */
#include "LibraryRules.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "Support/FixedIDs.h"

#include <QLocale>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <ostream>

namespace oruven::library {
namespace {

using testing::fixedID;

// An empty slug is replaced by one made from the number, so these skills never have an empty slug.
// The default matters where names tie, as skill-2 then sorts after a and b.
SkillSummary skill(int n, const QString &name, const QString &category = QStringLiteral("development"),
                   const QString &slug = {})
{
    SkillSummary s;
    s.id = fixedID(n);
    s.displayName = name;
    s.slug = slug.isEmpty() ? QStringLiteral("skill-%1").arg(n) : slug;
    s.category = category;
    return s;
}

QStringList names(const QList<SkillSummary> &skills)
{
    QStringList list;
    for (const SkillSummary &s : skills)
        list.append(s.displayName);
    return list;
}

// Reads the last twelve characters of the id as a decimal number; a hex letter among them would
// make toInt return 0.
QList<int> numbers(const QList<SkillSummary> &skills)
{
    QList<int> list;
    for (const SkillSummary &s : skills)
        list.append(static_cast<int>(s.id.toString(QUuid::WithoutBraces).right(12).toInt()));
    return list;
}

// The skills are both the overview and the list to sort, so none is unknown to the order. Tests of
// partial, copied or foreign lists build LibraryOrder themselves.
QList<SkillSummary> ordered(const QList<SkillSummary> &skills, bool byCategory,
                            const QList<SkillCategory> &categories = SkillCategory::defaults())
{
    return LibraryOrder(skills, categories).ordered(skills, byCategory);
}

SkillCategory category(const QString &id, const QString &name)
{
    return SkillCategory{id, name, QStringLiteral("112233"), id == QLatin1String("other")};
}

// --- Library order ---------------------------------------------------------------

TEST(LibraryOrderTest, CategoryPositionComesFirstThenNameThenSlug)
{
    const QList<SkillSummary> skills{skill(1, "Zeta", "development"), skill(2, "Alpha", "quality"),
                                     skill(3, "Beta", "development"), skill(4, "Alpha", "development", "b"),
                                     skill(5, "Alpha", "development", "a")};
    // Development comes before quality, so 2 goes last although it is an Alpha, and slugs a and b
    // put 5 before 4. Without categories the three Alphas stand together as a, b, skill-2,
    // followed by Beta and Zeta.
    EXPECT_EQ(numbers(ordered(skills, true)), (QList<int>{5, 4, 3, 1, 2}));
    // With a category filter the positions play no part.
    EXPECT_EQ(numbers(ordered(skills, false)), (QList<int>{5, 4, 2, 3, 1}));
}

TEST(LibraryOrderTest, NamesFollowTheStandardOrder)
{
    struct Case
    {
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"Skill 9", "Skill 10"},  // runs of digits by value
        {"abc", "ABD"},           // case plays no part
        {"Écrire", "Fichier"},    // accents are not sorted after z
    };
    for (const Case &c : cases) {
        // The input is the wrong way round: a stable sort that took the two names for equal would
        // leave it so and fail.
        const QList<SkillSummary> skills{skill(1, c.second), skill(2, c.first)};
        EXPECT_EQ(names(ordered(skills, true)), (QStringList{c.first, c.second})) << c.first.toStdString();
    }
}

TEST(LibraryOrderTest, TiesKeepTheOverviewOrder)
{
    // Names equal under the collator and equal slugs: the sort is stable and
    // its comparison stays a strict weak ordering (no crash, no shuffle).
    QList<SkillSummary> skills;
    const QStringList variants{"Outil", "outil", "OUTIL", "Outil"};
    for (int i = 0; i < 200; ++i)
        skills.append(skill(i + 1, variants.at(i % variants.size()), "development", "same"));
    const QList<SkillSummary> result = ordered(skills, true);
    // Whole summaries are compared, ids included, so even one swapped pair of equal names shows.
    EXPECT_EQ(result, skills);
}

TEST(LibraryOrderTest, OrderMatchesAPairwiseComparisonOnMixedInput)
{
    QList<SkillSummary> skills;
    const QStringList pool{"b", "B", "a10", "a9", "A9", "é", "e", "", " ", "z"};
    const QStringList cats{"design", "development", "unknown", "other", "quality"};
    // Steps 7 and 3 share no factor with the 10 names and 5 categories, so each of those turns up,
    // while step 5 picks just the slugs b and é. The pattern repeats every 10 skills, which leaves
    // 12 skills per combination that differ only by id.
    for (int i = 0; i < 120; ++i)
        skills.append(skill(i + 1, pool.at((i * 7) % pool.size()), cats.at((i * 3) % cats.size()),
                            pool.at((i * 5) % pool.size())));
    const QList<SkillSummary> result = ordered(skills, true);
    ASSERT_EQ(result.size(), skills.size());
    const QList<SkillCategory> &list = SkillCategory::defaults();
    // Checks neighbouring pairs against the rule itself instead of a fixed list. A later key
    // counts only when the earlier ones tie, hence the continue once the positions differ.
    for (qsizetype i = 1; i < result.size(); ++i) {
        const SkillSummary &a = result.at(i - 1);
        const SkillSummary &b = result.at(i);
        const qint64 pa = categoryPosition(a.category, list);
        const qint64 pb = categoryPosition(b.category, list);
        ASSERT_LE(pa, pb) << i;
        if (pa != pb)
            continue;
        const int byName = TextRules::standardCompare(a.displayName, b.displayName);
        ASSERT_LE(byName, 0) << i;
        if (byName == 0) {
            ASSERT_LE(TextRules::standardCompare(a.slug, b.slug), 0) << i;
        }
    }
}

TEST(LibraryOrderTest, TheWholeOverviewAndACopyOfItOrderAlike)
{
    // The overview's own list takes the order kept for it; a copy of it (other
    // data, same skills) is sorted afresh: both end alike, by category or not.
    QList<SkillSummary> skills;
    // 17 and 40 share no factor, so the 40 names all differ and no tie can hide or cause a
    // difference between two sorts.
    for (int n = 1; n <= 40; ++n)
        skills.append(skill(n, QStringLiteral("Nom %1").arg((n * 17) % 40),
                            n % 3 == 0 ? "design" : n % 3 == 1 ? "quality" : "development"));
    const LibraryOrder order(skills, SkillCategory::defaults());
    order.prepareWholeOrders();
    QList<SkillSummary> copy = skills;
    // Without this the copy would share its data with skills and could be taken for the overview's
    // own list; the assertion below makes sure that the buffers differ.
    copy.detach();
    ASSERT_NE(copy.constData(), skills.constData());
    for (const bool byCategory : {true, false}) {
        SCOPED_TRACE(byCategory);
        EXPECT_EQ(numbers(order.ordered(skills, byCategory)), numbers(order.ordered(copy, byCategory)));
        EXPECT_EQ(numbers(order.ordered(skills, byCategory)), numbers(order.ordered(skills, byCategory)));
        // Positions 5 to 24 hold the ids 6 to 25. A part of the overview must come out as the
        // whole order with the other skills left out.
        const QList<SkillSummary> some = skills.mid(5, 20);
        QList<int> expected;
        for (const int n : numbers(order.ordered(skills, byCategory))) {
            if (n >= 6 && n <= 25)
                expected.append(n);
        }
        EXPECT_EQ(numbers(order.ordered(some, byCategory)), expected);
    }
}

TEST(LibraryOrderTest, UnlistedCategoriesGoRightAfterOther)
{
    const QList<SkillCategory> otherLast{category("design", "Design"), category("other", "Autre")};
    const QList<SkillCategory> otherFirst{category("other", "Autre"), category("design", "Design")};
    const QList<SkillCategory> noOther{category("design", "Design")};
    EXPECT_LT(categoryPosition("design", otherLast), categoryPosition("other", otherLast));
    EXPECT_LT(categoryPosition("other", otherLast), categoryPosition("ghost", otherLast));
    // Right after "other", whatever stands after it, so that they form one run.
    EXPECT_LT(categoryPosition("other", otherFirst), categoryPosition("ghost", otherFirst));
    // The order here is other, ghost, design, so an unlisted category does not simply go behind
    // the whole list; it does so only when "other" is last or absent.
    EXPECT_LT(categoryPosition("ghost", otherFirst), categoryPosition("design", otherFirst));
    EXPECT_LT(categoryPosition("design", noOther), categoryPosition("ghost", noOther));
    // Exact text: letter case counts.
    EXPECT_EQ(categoryPosition("Design", otherLast), categoryPosition("ghost", otherLast));
}

TEST(LibraryOrderTest, SkillsTheOverviewLacksGoLast)
{
    const QList<SkillSummary> overview{skill(1, "B"), skill(2, "A")};
    const LibraryOrder order(overview, SkillCategory::defaults());
    // Skill 3 is named 0 and would come first by name, but the overview lacks it, so it follows 2
    // and 1, which still sort as A and B.
    const QList<SkillSummary> result = order.ordered({skill(3, "0"), skill(1, "B"), skill(2, "A")}, true);
    EXPECT_EQ(numbers(result), (QList<int>{2, 1, 3}));
}

// --- Page and sections ---------------------------------------------------------------

QList<SkillSummary> run(int from, int count, const QString &category)
{
    // Ids and names count up together, and digits compare by value, so a run is already in name
    // order: "development 9" comes before "development 10".
    QList<SkillSummary> skills;
    for (int i = 0; i < count; ++i)
        skills.append(skill(from + i, QStringLiteral("%1 %2").arg(category).arg(from + i), category));
    return skills;
}

TEST(SkillPageTest, CutsPagesOf24AndClampsTheRequestedPage)
{
    struct Case
    {
        int items;
        qint64 requested;
        qint64 page;
        qint64 pageCount;
        qsizetype onPage;
    };
    // The values are items, requested page, resulting page, page count and skills on the page. No
    // items still make one page. 30 items make two, so a request for 5 becomes 2 with 30 - 24 = 6
    // skills, and 0 or -3 becomes 1.
    const Case cases[] = {
        {0, 1, 1, 1, 0}, {24, 1, 1, 1, 24}, {25, 1, 1, 2, 24}, {25, 2, 2, 2, 1},
        {30, 5, 2, 2, 6}, {30, 0, 1, 2, 24}, {30, -3, 1, 2, 24},
    };
    for (const Case &c : cases) {
        const SkillPage page = skillPage(run(1, c.items, "development"), SkillCategory::defaults(), c.requested);
        EXPECT_EQ(page.pagination.page(), c.page) << c.items << "/" << c.requested;
        EXPECT_EQ(page.pagination.pageCount(), c.pageCount);
        EXPECT_EQ(page.skills.size(), c.onPage);
        EXPECT_EQ(page.groups.isEmpty(), c.onPage == 0);
    }
    const SkillPage second = skillPage(run(1, 30, "development"), SkillCategory::defaults(), 5);
    EXPECT_EQ(second.skills.constFirst().id, fixedID(25));
    EXPECT_EQ(second.skills.constLast().id, fixedID(30));
}

TEST(SkillPageTest, SectionsFollowTheCategoryListWithTotalsOverEveryPage)
{
    // 20 design skills, then 30 development skills: page 2 holds 4 + 20.
    QList<SkillSummary> skills = run(1, 30, "development") + run(100, 20, "design");
    skills = ordered(skills, true);
    // Development precedes design in the defaults, so the 50 skills are cut into 24 development,
    // then 6 development and 18 design, then 2 design. Totals count the whole category: 30 on both
    // pages that show development, and 20 for design where page 2 shows 18.
    const SkillPage first = skillPage(skills, SkillCategory::defaults(), 1);
    const SkillPage second = skillPage(skills, SkillCategory::defaults(), 2);
    const SkillPage third = skillPage(skills, SkillCategory::defaults(), 3);
    ASSERT_EQ(first.groups.size(), 1);
    EXPECT_EQ(first.groups[0].category.id, "development");
    EXPECT_EQ(first.groups[0].skills.size(), 24);
    EXPECT_EQ(first.groups[0].totalCount, 30);
    ASSERT_EQ(second.groups.size(), 2);
    EXPECT_EQ(second.groups[0].category.id, "development");
    EXPECT_EQ(second.groups[0].skills.size(), 6);
    EXPECT_EQ(second.groups[0].totalCount, 30);
    EXPECT_EQ(second.groups[1].category.id, "design");
    EXPECT_EQ(second.groups[1].skills.size(), 18);
    EXPECT_EQ(second.groups[1].totalCount, 20);
    ASSERT_EQ(third.groups.size(), 1);
    EXPECT_EQ(third.groups[0].skills.size(), 2);
}

TEST(SkillPageTest, SkillsOfUnlistedCategoriesShowInTheFallbackSection)
{
    const QList<SkillCategory> withOther{category("design", "Design"), category("other", "Autre")};
    // The ghost skills sort right behind those of "other", so the two and the three join into one
    // section of 5 after design.
    QList<SkillSummary> skills = ordered(run(1, 2, "other") + run(10, 3, "ghost") + run(20, 1, "design"), true,
                                         withOther);
    const SkillPage page = skillPage(skills, withOther, 1);
    ASSERT_EQ(page.groups.size(), 2);
    EXPECT_EQ(page.groups[1].category.id, "other");
    EXPECT_EQ(page.groups[1].skills.size(), 5);
    EXPECT_EQ(page.groups[1].totalCount, 5);
    // The sum would fall short if a skill on the page had landed in no section.
    qsizetype shown = 0;
    for (const SkillGroup &group : page.groups)
        shown += group.skills.size();
    EXPECT_EQ(shown, page.skills.size());

    // A list without "other": a trailing section of the built-in one.
    const QList<SkillCategory> noOther{category("design", "Design")};
    skills = ordered(run(10, 3, "ghost") + run(20, 1, "design"), true, noOther);
    const SkillPage trailing = skillPage(skills, noOther, 1);
    ASSERT_EQ(trailing.groups.size(), 2);
    EXPECT_EQ(trailing.groups[1].category, SkillCategory::defaults().constLast());
    EXPECT_EQ(trailing.groups[1].skills.size(), 3);
}

TEST(SkillPageTest, SectionCategoryFallsBackLikeTheModel)
{
    const QList<SkillCategory> list{category("design", "Design"), category("other", "Divers")};
    EXPECT_EQ(sectionCategory("design", list).name, "Design");
    // Divers is the name from this list: its own "other" entry is used, and the built-in category
    // only when the list has none.
    EXPECT_EQ(sectionCategory("ghost", list).name, "Divers");
    EXPECT_EQ(sectionCategory("ghost", {category("design", "Design")}), SkillCategory::defaults().constLast());
}

// --- Texts --------------------------------------------------------------------------

TEST(LibraryTextsTest, RangeAndPageTexts)
{
    struct Case
    {
        qint64 items;
        qint64 page;
        QString range;
        QString pageLine;
    };
    const Case cases[] = {
        {0, 1, "0\u20130 sur 0", "Page 1 sur 1"},
        {25, 1, "1\u201324 sur 25", "Page 1 sur 2"},
        {25, 2, "25\u201325 sur 25", "Page 2 sur 2"},
        {1234, 52, "1\u202F225\u20131\u202F234 sur 1\u202F234", "Page 52 sur 52"},
    };
    // French numbers under any locale, the C locale of a bare system included.
    const QLocale before;
    // The default locale belongs to the whole process. EXPECT does not leave the test on failure,
    // so the restoring call after the loop is still reached and later tests keep their locale.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            const Pagination pagination(c.items, pageSize, c.page);
            EXPECT_EQ(rangeText(pagination), c.range);
            EXPECT_EQ(pageText(pagination), c.pageLine);
        }
    }
    QLocale::setDefault(before);
}

TEST(LibraryTextsTest, CountsInSentencesAreDecimalDigits)
{
    EXPECT_EQ(sectionAccessibleName("Design", 3), "Design, 3 compétences");
    EXPECT_EQ(sectionAccessibleName("Design", 1), "Design, 1 compétences");
    // Counts in sentences are not grouped, unlike the range text, which writes 1234 with a narrow
    // space.
    EXPECT_EQ(sectionAccessibleName("Design", 1234), "Design, 1234 compétences");
    EXPECT_EQ(selectionCounterText(0), "0 sélectionnées");
    EXPECT_EQ(selectionCounterText(1), "1 sélectionnée");
    EXPECT_EQ(selectionCounterText(30), "30 sélectionnées");
    EXPECT_EQ(massTrashTitle(0), "Placer 0 compétences dans la corbeille ?");
    EXPECT_EQ(massTrashTitle(1), "Placer cette compétence dans la corbeille ?");
    EXPECT_EQ(massTrashTitle(3), "Placer 3 compétences dans la corbeille ?");
}

TEST(LibraryTextsTest, LabelsAndAccessibility)
{
    EXPECT_EQ(maturityLabel(Maturity::draft), "Brouillon");
    EXPECT_EQ(maturityLabel(Maturity::ready), "Prête");
    EXPECT_EQ(maturityLabel(Maturity::active), "Active");
    EXPECT_EQ(maturityLabel(Maturity::obsolete), "Archivée");
    EXPECT_EQ(syncLabel(SyncState::unknown), "État inconnu");
    EXPECT_EQ(syncLabel(SyncState::inSync), "À jour");
    EXPECT_EQ(syncLabel(SyncState::drifted), "Mise à jour nécessaire");
    EXPECT_EQ(syncLabel(SyncState::missing), "À reconnecter");
    EXPECT_EQ(syncLabel(SyncState::failed), "À réparer");
    EXPECT_EQ(cardAccessibleName("Revue", "Qualité", SyncState::drifted), "Revue, Qualité, Mise à jour nécessaire");
    EXPECT_EQ(upperLabel("Qualité"), "QUALITÉ");
}

// --- Selection and payload ------------------------------------------------------------

TEST(SelectionRuleTest, SelectAllClearsOnlyWhenTheCountsAreEqual)
{
    // Only the two counts are compared, not the ids, so nothing selected out of nothing shown also
    // answers true.
    EXPECT_FALSE(selectAllClears(0, 30));
    EXPECT_TRUE(selectAllClears(30, 30));
    EXPECT_TRUE(selectAllClears(0, 0));
    // Two hidden skills selected, two others shown: equal counts.
    EXPECT_TRUE(selectAllClears(2, 2));
}

TEST(PayloadTest, EncodesTheSelectionOnlyForASelectedCardWhileSelecting)
{
    const QUuid a = QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000001"));
    const QUuid b = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000002"));
    const QUuid c = QUuid::fromString(QStringLiteral("cccccccc-0000-4000-8000-000000000003"));
    const QUuid lone = fixedID(9);
    const QSet<QUuid> selected{a, b, c};
    const QString all = "oruven-skills:AAAAAAAA-0000-4000-8000-000000000002,"
                        "BBBBBBBB-0000-4000-8000-000000000001,CCCCCCCC-0000-4000-8000-000000000003";
    // The ids come in upper case and sorted as text, so b stands before a although a is the card
    // asked for.
    EXPECT_EQ(encodedSkillIDs(a, true, selected), all);
    EXPECT_EQ(encodedSkillIDs(a, false, selected), "oruven-skills:BBBBBBBB-0000-4000-8000-000000000001");
    // A card outside the selection is encoded alone even while selecting, just as a selected card
    // is when not selecting.
    EXPECT_EQ(encodedSkillIDs(lone, true, selected), "oruven-skills:" + uuidText(lone));
    EXPECT_EQ(decodedSkillIDs({all}), selected);
}

TEST(PayloadTest, EncodesAnySetInTheOrderOfItsTexts)
{
    // Ids whose bytes hold every digit and letter, high bits set, and ids
    // that tie on their first words: the payload is their sorted upper-case
    // texts, as a plain encoding makes them.
    QSet<QUuid> ids;
    // The fixed seed makes runs repeatable. The order in which the constructor arguments below are
    // evaluated may differ between compilers, which does no harm, as the expected text is derived
    // from the ids themselves.
    QRandomGenerator generator(7);
    for (int i = 0; i < 300; ++i) {
        QUuid id(generator.generate(), quint16(generator.bounded(65536)), quint16(generator.bounded(65536)),
                 quint8(generator.bounded(256)), quint8(generator.bounded(256)), quint8(generator.bounded(256)),
                 quint8(generator.bounded(256)), quint8(generator.bounded(256)), quint8(generator.bounded(256)),
                 quint8(generator.bounded(256)), quint8(generator.bounded(256)));
        ids.insert(id);
        // Flipping all bits of the last byte always gives a different id, so the pair can only be
        // ordered by its very last digits.
        id.data4[7] ^= 0xff; // the same first words
        ids.insert(id);
    }
    // The first word of this id would sort before the others if it were compared as a signed
    // number.
    ids.insert(QUuid(QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff")));
    ids.insert(QUuid(QStringLiteral("00000000-0000-4000-8000-000000000000")));
    QStringList texts;
    for (const QUuid &id : std::as_const(ids))
        texts.append(uuidText(id));
    // The texts have equal length, hyphens in the same places, and digits that sort before capital
    // letters, so text order is also the order of the hex values from left to right.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(encodedPayload(ids), payloadPrefix() + texts.join(QLatin1Char(',')));
    EXPECT_EQ(decodedSkillIDs({encodedPayload(ids)}), ids);
    // The prefix alone decodes to no value, not to an empty set, so the round trip holds for
    // non-empty sets only.
    EXPECT_EQ(encodedPayload(QSet<QUuid>{}), payloadPrefix());
}

TEST(PayloadTest, DecodesStrictly)
{
    const QString one = uuidText(fixedID(1));
    const QString two = uuidText(fixedID(2));
    struct Case
    {
        const char *what;
        QStringList items;
        std::optional<QSet<QUuid>> ids;
    };
    const std::optional<QSet<QUuid>> none;
    const QSet<QUuid> first{fixedID(1)};
    // A bad entry is dropped without spoiling its neighbours; the result is none only when no
    // valid id remains. Hex digits may be lower case, but the prefix must match exactly. The last
    // three cases keep 36 characters, for instance 32 digits plus 0000, so a length check alone
    // would not refuse them.
    const Case cases[] = {
        {"prefix alone", {"oruven-skills:"}, none},
        {"only commas", {"oruven-skills:,,,"}, none},
        {"no items", {}, none},
        {"id then a word", {"oruven-skills:" + one + ",word"}, first},
        {"doubled and trailing commas", {"oruven-skills:," + one + ",,"}, first},
        {"item without prefix", {one, "oruven-skills:" + one}, first},
        {"prefix in another case", {"Oruven-skills:" + one}, none},
        {"two items: their union", {"oruven-skills:" + one, "oruven-skills:" + two}, QSet<QUuid>{fixedID(1), fixedID(2)}},
        {"an id twice", {"oruven-skills:" + one + "," + one}, first},
        {"lower-case digits", {"oruven-skills:" + one.toLower()}, first},
        {"space in front", {"oruven-skills: " + one}, none},
        {"braces", {"oruven-skills:{" + one + "}"}, none},
        {"35 characters", {"oruven-skills:" + one.left(35)}, none},
        {"37 characters", {"oruven-skills:" + one + "0"}, none},
        {"hyphen moved", {"oruven-skills:" + one.left(7) + "-" + one.mid(7, 1) + one.mid(9)}, none},
        {"not hexadecimal", {"oruven-skills:" + one.left(35) + "G"}, none},
        {"no hyphens (QUuid would take it)", {"oruven-skills:" + QString(one).remove('-') + "0000"}, none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodedSkillIDs(c.items), c.ids) << c.what;
}

TEST(PayloadTest, RefusesTextsOverTheCapUnread)
{
    const QString payload = "oruven-skills:" + uuidText(fixedID(1)) + ",";
    // Commas fill the text up to the cap without adding ids, because empty entries are skipped.
    QString big = payload + QString(payloadCap - payload.size(), QLatin1Char(','));
    ASSERT_EQ(big.size(), payloadCap);
    EXPECT_EQ(decodedSkillIDs({big}), QSet<QUuid>{fixedID(1)});
    // The cap covers all items together: one more character, even in an item without the prefix,
    // refuses the whole.
    EXPECT_EQ(decodedSkillIDs({big, QStringLiteral("x")}), std::nullopt);
    big.append(QLatin1Char(','));
    EXPECT_EQ(decodedSkillIDs({big}), std::nullopt);
}

// Where the page's cards stand, for a few widths and compositions.
TEST(PageLayoutTest, SectionsStackTheirHeadersAndRowsInAsManyColumnsAsTheWidthHolds)
{
    struct Case
    {
        const char *what;
        // One entry per section in both lists, while someCells runs on across the sections.
        QList<qsizetype> sizes;
        QList<bool> headers;
        qreal width;
        int columns;
        qreal cellWidth;
        QList<QPointF> someCells; // the first cells, in order
        qreal height;
    };
    // At width 400 two columns of 193 leave 14 between them, so the second starts at 207. Rows
    // start 116 apart, a card of 100 plus 16. In the third case the first section ends at 38 + 100
    // = 138; 32 more and a header of 38 put the next grid at 208, and the page ends at 308.
    const QList<Case> cases{
        {"one section without header, two columns", {3}, {false}, 400, 2, 193, {{0, 0}, {207, 0}, {0, 116}}, 216},
        {"a header pushes its grid down", {1}, {true}, 400, 2, 193, {{0, 38}}, 138},
        {"two sections 32 apart", {2, 1}, {true, true}, 400, 2, 193, {{0, 38}, {207, 38}, {0, 208}}, 308},
        {"cells stop growing at 224", {1}, {false}, 230, 1, 224, {{0, 0}}, 100},
        {"too narrow for one column still makes one", {2}, {false}, 100, 1, 100, {{0, 0}, {0, 116}}, 216},
        {"nothing to show", {}, {}, 400, 2, 193, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is the card height that the table's numbers assume. With no sections,
        // columns and cell width still follow from the width.
        const PageLayout layout = pageLayout(c.sizes, c.headers, c.width, 100);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_NEAR(layout.cellWidth, c.cellWidth, 1e-6);
        // Stops the test when there are too few cells, since the loop below would read past the
        // end.
        ASSERT_GE(layout.cells.size(), c.someCells.size());
        for (qsizetype i = 0; i < c.someCells.size(); ++i) {
            EXPECT_NEAR(layout.cells.at(i).x(), c.someCells.at(i).x(), 1e-6) << i;
            EXPECT_NEAR(layout.cells.at(i).y(), c.someCells.at(i).y(), 1e-6) << i;
        }
        EXPECT_DOUBLE_EQ(layout.height, c.height);
    }
}

} // namespace
} // namespace oruven::library
