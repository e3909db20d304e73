/*
 * Checks what the model derives from its overview and filters: the filtered and attention lists,
 * category lookup, counts and the property forms used from QML. Tests set filters on the model or
 * hand it an overview through the fake service, then compare the results, often as names in order.
 * Search keys and library order belong to an overview, so they change with it and stay when a
 * reload fails. Setters signal only when the new value differs from the held one.
 */
#include "ModelTestSupport.h"

#include "ORUVENApp/Features/Library/LibraryRules.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QSignalSpy>
#include <QThread>

#include <thread>

using namespace oruven;
using namespace oruven::testing;

namespace {

using QueryTest = ModelFixture;

// Keeps the order of the skills, so comparing names checks order as well as content.
QStringList names(const QList<SkillSummary> &skills)
{
    QStringList list;
    for (const SkillSummary &s : skills)
        list.append(s.displayName);
    return list;
}

// The active skills each have a different category and sync state, and the search words sit in
// different fields, so a match points to one field. The trashed skill is drifted and in
// development, which would show up in a list or count that wrongly included the trash.
WorkspaceOverview library()
{
    return overviewOf({
        summary(1, "Alpha", "development", SyncState::inSync, {"web", "front"}, Maturity::draft, "Writes tests"),
        summary(2, "Bêta", "knowledge", SyncState::drifted, {"docs"}, Maturity::ready),
        summary(3, "Gamma", "operations", SyncState::missing, {}, Maturity::active, "Déploie le service"),
        summary(4, "Delta", "quality", SyncState::failed, {"lint", "ci"}, Maturity::obsolete),
        summary(5, "Epsilon", "other", SyncState::unknown),
    },
                      {summary(6, "Trashed", "development", SyncState::drifted)});
}

// The queries must answer before an overview exists: lists are empty, counts are 0, and categories
// come from the built-in set, where an unknown ID such as nope gives other.
TEST_F(QueryTest, WithoutAnOverviewTheQueriesAreEmptyAndCategoriesAreTheBuiltIns)
{
    EXPECT_TRUE(model->filteredSkills().isEmpty());
    EXPECT_TRUE(model->needsAttention().isEmpty());
    EXPECT_EQ(model->skillCount("development"), 0);
    EXPECT_EQ(model->category("quality").name, QStringLiteral("Qualité"));
    EXPECT_EQ(model->category("nope").id, QStringLiteral("other"));
    EXPECT_EQ(model->categoryList(), SkillCategory::defaults());
    EXPECT_FALSE(model->canCommitImport());
}

// One combination of the three filters. An absent category or maturity means no limit on that
// side, and the expected names are in overview order.
struct FilterCase
{
    const char *label;
    QString search;
    std::optional<QString> category;
    std::optional<Maturity> maturity;
    QStringList expected;
};

// The order that comes with the answer must match a LibraryOrder built here from the same skills,
// for both values of byCategory.
TEST_F(QueryTest, AnOverviewAnsweredFromAWorkerBringsItsSearchKeysAndLibraryOrder)
{
    startReady(overviewOf({summary(1, "Zèbre"), summary(2, "abeille", "design", SyncState::drifted, {"Miel"})}));
    const QList<SkillSummary> next{summary(1, "Zèbre"), summary(2, "abeille", "design"),
                                   summary(3, "Écureuil", "design", SyncState::inSync, {"Forêt"})};
    model->reload();
    // The service answers from a thread of its own, as the real one does.
    std::thread([&] { service->answer(service->last(), overviewOf(next)); }).join();
    // join() has returned by now, so the answer was given before the drain and the result does not
    // depend on timing.
    drain();
    ASSERT_EQ(model->overview()->skills, next);
    ASSERT_TRUE(model->libraryOrder());
    const library::LibraryOrder fresh(next, SkillCategory::defaults());
    for (const bool byCategory : {true, false})
        EXPECT_EQ(names(model->libraryOrder()->ordered(next, byCategory)), names(fresh.ordered(next, byCategory)));
    EXPECT_EQ(model->skillCount("design"), 2);
    // Typed without its accent, foret must find the tag Forêt of skill 3. That skill is only in
    // the second overview, so leftover search keys would find nothing.
    model->setSearchText(QStringLiteral("foret"));
    EXPECT_EQ(names(model->filteredSkills()), QStringList{"Écureuil"});

    // A failed reload keeps the overview and what was made with it.
    const auto order = model->libraryOrder();
    model->reload();
    service->fail(service->last(), ORUVENWorkspaceError::integrityFailure(QStringLiteral("x")));
    drain();
    EXPECT_EQ(model->libraryOrder(), order);
}

// Text, category and maturity must all match. The text is trimmed, ignores case and accents, and
// is looked up in name, slug, summary, category ID and tags, but not in the category's name: DEV
// finds Alpha through development, while Connaissance finds nothing.
TEST_F(QueryTest, FilteredSkillsFollowTextCategoryAndMaturity)
{
    startReady(library());
    const FilterCase cases[] = {
        {"empty query", "", {}, {}, {"Alpha", "Bêta", "Gamma", "Delta", "Epsilon"}},
        {"spaces and line breaks only", " \n\t\u2003", {}, {}, {"Alpha", "Bêta", "Gamma", "Delta", "Epsilon"}},
        {"display name, any case", "ALPH", {}, {}, {"Alpha"}},
        {"diacritics ignored both ways", "beta", {}, {}, {"Bêta"}},
        {"diacritics in the query", "déploie", {}, {}, {"Gamma"}},
        {"slug", "skill-4", {}, {}, {"Delta"}},
        {"summary", "tests", {}, {}, {"Alpha"}},
        {"category id", "DEV", {}, {}, {"Alpha"}},
        {"category name does not match", "Connaissance", {}, {}, {}},
        {"second tag", "front", {}, {}, {"Alpha"}},
        {"tag of a later skill", "ci", {}, {}, {"Delta"}},
        {"trimmed query", "  gamma \n", {}, {}, {"Gamma"}},
        {"category ignoring case", "", QString("Development"), {}, {"Alpha"}},
        {"category and text", "a", QString("quality"), {}, {"Delta"}},
        {"maturity", "", {}, Maturity::ready, {"Bêta"}},
        {"all three", "alpha", QString("development"), Maturity::ready, {}},
    };
    for (const FilterCase &c : cases) {
        // All three are set on every pass, so no filter is left over from the row before.
        model->setSearchText(c.search);
        model->setSelectedCategory(c.category);
        model->setSelectedMaturity(c.maturity);
        EXPECT_EQ(names(model->filteredSkills()), c.expected) << c.label;
    }
}

// Three setters give 3 signals, and the reload adds one when its overview arrives, giving 4. The
// filters outlive the reload: Alpine contains an a, is in quality and is obsolete, so it passes
// all three.
TEST_F(QueryTest, FilteredSkillsNotifyWhenAnInputChanges)
{
    startReady(library());
    QSignalSpy spy(model.get(), &AppModel::filteredSkillsChanged);
    model->setSearchText("a");
    model->setSelectedCategory(QString("quality"));
    model->setSelectedMaturity(Maturity::obsolete);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(names(model->filteredSkills()), QStringList{"Delta"});
    model->reload();
    service->answer(0, overviewOf({summary(7, "Alpine", "quality", SyncState::inSync, {}, Maturity::obsolete)}));
    drain();
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(names(model->filteredSkills()), QStringList{"Alpine"});
}

// The states inSync and unknown do not ask for attention, which leaves out Alpha and Epsilon. The
// drifted skill in the trash is left out as well.
TEST_F(QueryTest, NeedsAttentionListsDriftedMissingAndFailedActiveSkills)
{
    startReady(library());
    EXPECT_EQ(names(model->needsAttention()), (QStringList{"Bêta", "Gamma", "Delta"}));
}

// The lookup tries the exact ID, then the overview's own other, then the built-in other. Design
// with a capital misses design and gets Divers; once the overview has no other, missing gets
// Autre.
TEST_F(QueryTest, CategoryLookupFallsBackToOtherThenToTheBuiltInOther)
{
    WorkspaceOverview overview = library();
    overview.categories = {SkillCategory{"design", "Design", "D152F0", false},
                           SkillCategory{"other", "Divers", "123456", true}};
    startReady(overview);
    EXPECT_EQ(model->category("design").name, QStringLiteral("Design"));
    EXPECT_EQ(model->category("Design").name, QStringLiteral("Divers"));
    EXPECT_EQ(model->category("missing").colorHex, QStringLiteral("123456"));

    WorkspaceOverview withoutOther = overview;
    withoutOther.categories = {SkillCategory{"design", "Design", "D152F0", false}};
    model->reload();
    service->answer(0, withoutOther);
    drain();
    const SkillCategory fallback = model->category("missing");
    EXPECT_EQ(fallback, (SkillCategory{"other", "Autre", "FFB347", true}));
}

// Counting compares IDs exactly, unlike the category filter, which accepts Development for
// development.
TEST_F(QueryTest, SkillCountCountsActiveSkillsByExactID)
{
    startReady(library());
    EXPECT_EQ(model->skillCount("development"), 1); // the trashed one is not counted
    EXPECT_EQ(model->skillCount("Development"), 0);
    EXPECT_EQ(model->skillCount("design"), 0);
}

// The starting values matter: the destination is already library, so setting it again counts 0 and
// clearing it counts 1.
TEST_F(QueryTest, EqualValuesAreStoredSilently)
{
    QSignalSpy search(model.get(), &AppModel::searchTextChanged);
    QSignalSpy category(model.get(), &AppModel::selectedCategoryChanged);
    QSignalSpy message(model.get(), &AppModel::transientMessageChanged);
    QSignalSpy destination(model.get(), &AppModel::selectedDestinationChanged);

    model->setSearchText(QStringLiteral("caf\u00E9"));
    model->setSearchText(QStringLiteral("cafe\u0301")); // canonically equal
    EXPECT_EQ(search.count(), 1);

    model->setSelectedCategory(QString());
    EXPECT_EQ(category.count(), 1); // absent differs from the empty text
    model->setSelectedCategory(QString());
    EXPECT_EQ(category.count(), 1);

    model->setTransientMessage(QStringLiteral("À JOUR"));
    model->setTransientMessage(QStringLiteral("A\u0300 JOUR"));
    EXPECT_EQ(message.count(), 1);
    model->setTransientMessage(std::nullopt);
    EXPECT_EQ(message.count(), 2);

    model->setSelectedDestination(AppModel::Destination::library);
    EXPECT_EQ(destination.count(), 0);
    model->setSelectedDestination(std::nullopt);
    EXPECT_EQ(destination.count(), 1);
}

// Through Qt properties the optional enums are read and written as their names, and an invalid
// QVariant stands for an absent value in both directions.
TEST_F(QueryTest, QmlFormsReadAndWriteTheSameState)
{
    startReady(library());
    EXPECT_EQ(model->property("phaseName").toString(), QStringLiteral("ready"));
    EXPECT_EQ(model->property("activeSkillCount").toInt(), 5);
    EXPECT_EQ(model->property("trashedSkillCount").toInt(), 1);
    EXPECT_EQ(model->property("needsAttentionCount").toInt(), 3);
    EXPECT_FALSE(model->property("errorMessage").isValid());
    EXPECT_EQ(model->property("selectedDestination").toString(), QStringLiteral("library"));

    model->setProperty("selectedDestination", QStringLiteral("trash"));
    EXPECT_EQ(model->selectedDestination(), AppModel::Destination::trash);
    model->setProperty("selectedDestination", QVariant());
    EXPECT_FALSE(model->selectedDestination());
    model->setProperty("selectedMaturity", QStringLiteral("active"));
    EXPECT_EQ(model->selectedMaturity(), Maturity::active);
    model->setProperty("selectedCategory", QStringLiteral("quality"));
    EXPECT_EQ(model->selectedCategory(), QStringLiteral("quality"));
    model->setProperty("selectedCategory", QVariant());
    EXPECT_FALSE(model->selectedCategory());
    model->setProperty("transientMessage", QVariant());
    EXPECT_FALSE(model->transientMessage());

    // Only the maturity active still filters, since the category was reset. Had quality stayed
    // set, Gamma, which is in operations, would drop out and the list would be empty.
    const QVariantList filtered = model->property("filteredSkills").toList();
    ASSERT_EQ(filtered.size(), 1);
    EXPECT_EQ(filtered.first().value<SkillSummary>().displayName, QStringLiteral("Gamma"));
}

} // namespace
