/*
 * Checks the domain's value types: the text and JSON forms of the enumerations, the built-in
 * categories and their decoding, equality and hashing, and use through QVariant and Qt's property
 * system. Tests on manifests, summaries and details start from sampleManifest(), which has fixed
 * contents, then alter a copy and compare. One rule runs through the equality tests: texts that
 * are canonically equivalent in Unicode count as equal and must hash alike, while the stored text
 * keeps the code units it was given. Order inside lists counts as part of the value.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/ImportModels.h"
#include "ORUVENCore/Domain/ORUVENProduct.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QVariant>

namespace oruven {
namespace {

// The two spellings display alike but differ in storage: this one has four UTF-16 units, the next
// one five. QString's own == sees them as different, so equality between values holding them has
// to come from the domain types.
const QString kComposed = QStringLiteral("Caf\u00E9");      // precomposed é
const QString kDecomposed = QStringLiteral("Cafe\u0301");   // e + combining acute

// Builds the same manifest on each call, so two separate results must compare equal. Values are
// given by position and several neighbours are strings, so a swapped pair would still compile. The
// two tags are needed by the rows that swap and remove tags in EqualityComparesEveryField.
SkillManifest sampleManifest()
{
    return SkillManifest{1,
                         QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")),
                         QStringLiteral("code-review"),
                         QStringLiteral("Revue de code"),
                         QStringLiteral("Relit les changements."),
                         QStringLiteral("quality"),
                         {QStringLiteral("git"), QStringLiteral("review")},
                         Maturity::ready,
                         4,
                         QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC),
                         QDateTime(QDate(2024, 6, 7), QTime(8, 9, 10), Qt::UTC)};
}

TEST(ORUVENProduct, NameIsORUVEN)
{
    EXPECT_EQ(ORUVENProduct::name, QStringLiteral("ORUVEN"));
}

// --- enumerations -------------------------------------------------------------

template <typename E>
QStringList rawValues()
{
    // Follows the order of allCases(), so comparing the result with a literal list checks the
    // spelling and the order of the cases at once.
    QStringList list;
    for (E value : allCases<E>())
        list.append(toRawValue(value));
    return list;
}

TEST(DomainEnums, AllCasesInDeclarationOrderWithNamesAsRawValues)
{
    // Renaming, reordering, adding or removing a case fails here. The names are also the JSON
    // form, so a rename changes what is written and what can be read back.
    EXPECT_EQ(rawValues<Maturity>(), QStringList({"draft", "ready", "active", "obsolete"}));
    EXPECT_EQ(rawValues<SyncState>(), QStringList({"unknown", "inSync", "drifted", "missing", "failed"}));
    EXPECT_EQ(rawValues<TargetKind>(), QStringList({"claude", "codex"}));
    EXPECT_EQ(rawValues<ImportClassification>(), QStringList({"singleSource", "identical"}));
    EXPECT_EQ(rawValues<CollisionChoice>(), QStringList({"claude", "codex"}));
    EXPECT_EQ(allCases<SyncState>(), QList<SyncState>({SyncState::unknown, SyncState::inSync, SyncState::drifted,
                                                       SyncState::missing, SyncState::failed}));
    EXPECT_EQ(allCases<TargetKind>(), QList<TargetKind>({TargetKind::claude, TargetKind::codex}));
}

TEST(DomainEnums, ConversionFromTextIsExact)
{
    EXPECT_EQ(maturityFromRawValue(QStringLiteral("draft")), Maturity::draft);
    EXPECT_EQ(syncStateFromRawValue(QStringLiteral("inSync")), SyncState::inSync);
    EXPECT_EQ(targetKindFromRawValue(QStringLiteral("codex")), TargetKind::codex);
    EXPECT_EQ(importClassificationFromRawValue(QStringLiteral("identical")), ImportClassification::identical);
    EXPECT_EQ(collisionChoiceFromRawValue(QStringLiteral("claude")), CollisionChoice::claude);
    // Refused variants cover capitals, surrounding blanks, empty text, a number and scoped names.
    // There is no trimming, case folding or lookup by index.
    for (const char *text : {"Draft", " draft", "draft ", "DRAFT", "", "0", "WorkspaceEnums::draft",
                             "oruven::WorkspaceEnums::Maturity::draft"})
        EXPECT_EQ(maturityFromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
    EXPECT_EQ(syncStateFromRawValue(QStringLiteral("insync")), std::nullopt);
}

TEST(DomainEnums, JsonFormIsTheRawValueString)
{
    EXPECT_EQ(toJson(SyncState::drifted), QJsonValue(QStringLiteral("drifted")));
    EXPECT_EQ(enumFromJson<Maturity>(QJsonValue(QStringLiteral("obsolete"))), Maturity::obsolete);
    // An unknown name gives nullopt and doesn't fall back to some default case.
    EXPECT_EQ(enumFromJson<Maturity>(QJsonValue(QStringLiteral("archived"))), std::nullopt);
    // A number is refused even though 1 could be read as the position of a case; only strings are
    // decoded. Null and booleans are refused likewise.
    EXPECT_EQ(enumFromJson<TargetKind>(QJsonValue(1)), std::nullopt);
    EXPECT_EQ(enumFromJson<TargetKind>(QJsonValue(QJsonValue::Null)), std::nullopt);
    EXPECT_EQ(enumFromJson<TargetKind>(QJsonValue(true)), std::nullopt);
}

TEST(DomainEnums, HashByCase)
{
    // Three entries go in and two remain, because the repeated claude hashes and compares equal to
    // the first.
    QSet<TargetKind> targets = {TargetKind::claude, TargetKind::codex, TargetKind::claude};
    EXPECT_EQ(targets.size(), 2);
}

// --- categories ---------------------------------------------------------------

TEST(SkillCategory, DefaultsAreTheSixBuiltInCategories)
{
    // Held by reference so that the address can be compared at the end of the test; a copy would
    // make that check meaningless.
    const QList<SkillCategory> &defaults = SkillCategory::defaults();
    ASSERT_EQ(defaults.size(), 6);
    const QList<SkillCategory> expected = {
        {"development", QStringLiteral("Développement"), "8A61E6", false},
        {"quality", QStringLiteral("Qualité"), "63DE91", false},
        {"operations", QStringLiteral("Opérations"), "FF571A", false},
        {"design", "Design", "D152F0", false},
        {"knowledge", "Connaissance", "21D6D1", false},
        {"other", "Autre", "FFB347", true},
    };
    EXPECT_EQ(defaults, expected);
    // States the protection rule on its own: only the last entry, "other" at index 5, is
    // protected.
    for (qsizetype i = 0; i < defaults.size(); ++i)
        EXPECT_EQ(defaults.at(i).isProtected, i == 5);
    EXPECT_EQ(&SkillCategory::defaults(), &defaults); // built once
}

TEST(SkillCategory, JsonRequiresTheFourKeysAndDropsOthers)
{
    // A valid object plus one unknown key. Decoding has to ignore "extra", and encoding the result
    // must not bring it back.
    const QJsonObject full{{"id", "design"}, {"name", "Design"}, {"colorHex", "D152F0"}, {"isProtected", false},
                           {"extra", 1}};
    const auto decoded = SkillCategory::fromJson(full);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (SkillCategory{"design", "Design", "D152F0", false}));
    // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about the
    // order of the members.
    EXPECT_EQ(decoded->toJson().keys(), QStringList({"colorHex", "id", "isProtected", "name"}));

    // Each key is damaged in three ways, each time on a fresh copy of the valid object: removed,
    // given the wrong type, and set to null. One bad key is enough to refuse the whole category,
    // and no default fills the gap.
    for (const char *key : {"id", "name", "colorHex", "isProtected"}) {
        QJsonObject missing = full;
        missing.remove(QString::fromLatin1(key));
        EXPECT_FALSE(SkillCategory::fromJson(missing).has_value()) << "missing " << key;
        QJsonObject wrong = full;
        // The wrong value is the string "false" for the boolean and the number 1 for the text
        // keys, so any silent conversion between JSON types would be noticed.
        wrong.insert(QString::fromLatin1(key), QString::fromLatin1(key) == QLatin1String("isProtected")
                                                   ? QJsonValue(QStringLiteral("false"))
                                                   : QJsonValue(1));
        EXPECT_FALSE(SkillCategory::fromJson(wrong).has_value()) << "wrong type " << key;
        QJsonObject null = full;
        null.insert(QString::fromLatin1(key), QJsonValue::Null);
        EXPECT_FALSE(SkillCategory::fromJson(null).has_value()) << "null " << key;
    }
    // A value that isn't an object is refused as well.
    EXPECT_FALSE(SkillCategory::fromJson(QJsonValue(QJsonArray())).has_value());
}

TEST(SkillCategory, EqualityIsMemberWise)
{
    const SkillCategory a{"design", "Design", "D152F0", false};
    SkillCategory b = a;
    b.isProtected = true;
    EXPECT_NE(a, b);
    SkillCategory c = a;
    // Colours compare as text, so the same colour written in lower case makes a different
    // category.
    c.colorHex = "d152f0";
    EXPECT_NE(a, c);
}

// --- canonical equivalence --------------------------------------------------------

TEST(CanonicalEquality, EquivalentTextsMakeEqualValuesWithEqualHashes)
{
    SkillManifest composed = sampleManifest();
    composed.displayName = kComposed;
    composed.tags = {kComposed};
    SkillManifest decomposed = composed;
    decomposed.displayName = kDecomposed;
    decomposed.tags = {kDecomposed};
    // Guards the premise of the test. If both constants ever ended up with the same code units,
    // the checks below would pass without proving anything.
    ASSERT_NE(composed.displayName, decomposed.displayName); // code units differ

    EXPECT_EQ(composed, decomposed);
    // Equal values have to hash alike, otherwise a QSet or QHash could keep both spellings as
    // separate entries.
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    // Comparing and hashing must not normalise the member itself.
    EXPECT_EQ(decomposed.displayName, kDecomposed); // stored as given

    const SkillSummary a(composed, SyncState::inSync);
    const SkillSummary b(decomposed, SyncState::inSync);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    const SkillCategory c1{"x", kComposed, "000000", false};
    const SkillCategory c2{"x", kDecomposed, "000000", false};
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(qHash(c1), qHash(c2));

    const BlockedImport b1{TargetKind::claude, kComposed, "invalidPath"};
    const BlockedImport b2{TargetKind::claude, kDecomposed, "invalidPath"};
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(qHash(b1), qHash(b2));

    // Brings hash and equality together: the second manifest is recognised as a duplicate, so one
    // element remains.
    QSet<SkillManifest> set = {composed, decomposed};
    EXPECT_EQ(set.size(), 1);
}

TEST(CanonicalEquality, DifferentTextsStayDifferent)
{
    SkillManifest a = sampleManifest();
    SkillManifest b = a;
    // Canonical equivalence doesn't fold case, so "REVUE DE CODE" differs from "Revue de code".
    b.displayName = a.displayName.toUpper();
    EXPECT_NE(a, b);
    // Undoes the upper-case change, so the summary is the only difference in the second
    // comparison.
    b = a;
    b.summary = QStringLiteral("Cafe"); // no accent
    a.summary = kComposed;
    EXPECT_NE(a, b);
}

// --- manifests, summaries, details ---------------------------------------------

TEST(SkillManifest, EqualityComparesEveryField)
{
    const SkillManifest base = sampleManifest();
    // Each entry changes one aspect of a manifest, and its label names the culprit on failure. A
    // field added to SkillManifest needs an entry here, or leaving it out of the comparison would
    // go unnoticed. Tags are tested for order and for count. The updatedAt entry moves by a single
    // millisecond, so comparing whole seconds would not be enough.
    std::vector<std::pair<const char *, std::function<void(SkillManifest &)>>> changes = {
        {"schemaVersion", [](SkillManifest &m) { m.schemaVersion = 2; }},
        {"id", [](SkillManifest &m) { m.id = QUuid::createUuid(); }},
        {"slug", [](SkillManifest &m) { m.slug = "other-slug"; }},
        {"displayName", [](SkillManifest &m) { m.displayName = "X"; }},
        {"summary", [](SkillManifest &m) { m.summary = "X"; }},
        {"category", [](SkillManifest &m) { m.category = "other"; }},
        {"tag order", [](SkillManifest &m) { std::swap(m.tags[0], m.tags[1]); }},
        {"tag removed", [](SkillManifest &m) { m.tags.removeLast(); }},
        {"maturity", [](SkillManifest &m) { m.maturity = Maturity::active; }},
        {"revision", [](SkillManifest &m) { m.revision += 1; }},
        {"createdAt", [](SkillManifest &m) { m.createdAt = m.createdAt.addSecs(1); }},
        {"updatedAt", [](SkillManifest &m) { m.updatedAt = m.updatedAt.addMSecs(1); }},
    };
    for (const auto &[label, change] : changes) {
        // Starts again from the base each time, so changes don't pile up and hide a field that
        // isn't compared.
        SkillManifest changed = base;
        change(changed);
        EXPECT_NE(changed, base) << label;
    }
    // The opposite check: a manifest built separately with the same contents is equal, and its
    // hash agrees.
    EXPECT_EQ(sampleManifest(), base);
    EXPECT_EQ(qHash(sampleManifest()), qHash(base));
}

TEST(SkillSummary, IsMadeFromTheManifest)
{
    const SkillManifest manifest = sampleManifest();
    const SkillSummary summary(manifest, SyncState::drifted);
    EXPECT_EQ(summary.id, manifest.id);
    EXPECT_EQ(summary.slug, manifest.slug);
    EXPECT_EQ(summary.displayName, manifest.displayName);
    EXPECT_EQ(summary.summary, manifest.summary);
    EXPECT_EQ(summary.category, manifest.category);
    EXPECT_EQ(summary.tags, manifest.tags);
    EXPECT_EQ(summary.maturity, manifest.maturity);
    EXPECT_EQ(summary.syncState, SyncState::drifted);
    EXPECT_EQ(summary.revision, manifest.revision);
    EXPECT_EQ(summary.updatedAt, manifest.updatedAt);

    // schemaVersion and createdAt are not carried.
    SkillManifest other = manifest;
    // Both changed fields are absent from the summary, so the summary made from this altered
    // manifest must still equal the first one.
    other.schemaVersion = 9;
    other.createdAt = other.createdAt.addDays(-1);
    EXPECT_EQ(SkillSummary(other, SyncState::drifted), summary);
    // Here the manifest is the same and only the sync state passed beside it differs.
    EXPECT_NE(SkillSummary(manifest, SyncState::inSync), summary);
}

TEST(SkillDetail, IdIsTheManifestId)
{
    const SkillDetail detail{sampleManifest(), "# x", {"SKILL.md"}, QString(64, u'a'), SyncState::inSync, QString()};
    EXPECT_EQ(detail.id(), sampleManifest().id);
    SkillDetail other = detail;
    other.relativeFiles = {"SKILL.md", "a.txt"};
    EXPECT_NE(other, detail);
    // Copied from detail and not from other, so the notice is the only difference being tested.
    SkillDetail noticed = detail;
    noticed.notice = "Une version est conservée.";
    EXPECT_NE(noticed, detail);
}

TEST(CreateSkillRequest, AbsentAndEmptySkillMDDiffer)
{
    CreateSkillRequest absent{"a", "A", "", "other", {}, Maturity::draft, std::nullopt};
    CreateSkillRequest empty = absent;
    // The optional now holds an empty text, which is not the same as holding nothing. A caller can
    // therefore tell "no text given" from "empty text given".
    empty.skillMD = QString();
    EXPECT_NE(absent, empty);
    // Different hashes are not required for unequal values in general, but this test fixes that
    // the hash also separates absent from empty.
    EXPECT_NE(qHash(absent), qHash(empty));
    CreateSkillRequest same = absent;
    EXPECT_EQ(absent, same);
    CreateSkillRequest composed = absent;
    composed.skillMD = kComposed;
    CreateSkillRequest decomposed = absent;
    decomposed.skillMD = kDecomposed;
    // Canonical equivalence applies inside the optional too, for equality and for the hash.
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
}

TEST(WorkspaceOverview, OrderOfSkillsMatters)
{
    SkillManifest m1 = sampleManifest();
    SkillManifest m2 = sampleManifest();
    m2.id = QUuid::createUuid();
    m2.slug = "second";
    const SkillSummary s1(m1, SyncState::inSync);
    const SkillSummary s2(m2, SyncState::inSync);
    const WorkspaceOverview a{"/w", {s1, s2}, {}, SkillCategory::defaults()};
    const WorkspaceOverview b{"/w", {s2, s1}, {}, SkillCategory::defaults()};
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (WorkspaceOverview{"/w", {s1, s2}, {}, SkillCategory::defaults()}));
    // The same summaries placed in the other list make a different overview, so the two lists are
    // not interchangeable.
    EXPECT_NE(a, (WorkspaceOverview{"/w", {}, {s1, s2}, SkillCategory::defaults()}));
    EXPECT_NE(a, (WorkspaceOverview{"/w2", {s1, s2}, {}, SkillCategory::defaults()}));
}

TEST(ValueTypes, TravelThroughQVariant)
{
    const SkillDetail detail{sampleManifest(), "# x", {"SKILL.md"}, "abc", SyncState::missing, "notice"};
    const QVariant variant = QVariant::fromValue(detail);
    // value<T>() returns a default-constructed T when the stored type doesn't match, so comparing
    // with a filled-in detail exposes a failed round trip.
    EXPECT_EQ(variant.value<SkillDetail>(), detail);
    const QVariant overview = QVariant::fromValue(WorkspaceOverview{"/w", {}, {}, SkillCategory::defaults()});
    EXPECT_EQ(overview.value<WorkspaceOverview>().categories.size(), 6);
}

TEST(ValueTypes, GadgetPropertiesAreReadable)
{
    const SkillSummary summary(sampleManifest(), SyncState::inSync);
    const QMetaObject &meta = SkillSummary::staticMetaObject;
    const int index = meta.indexOfProperty("displayName");
    // indexOfProperty() gives -1 for an unknown name; the assertion stops the test before that
    // index is used.
    ASSERT_GE(index, 0);
    EXPECT_EQ(meta.property(index).readOnGadget(&summary).toString(), summary.displayName);
    const int maturity = meta.indexOfProperty("maturity");
    ASSERT_GE(maturity, 0);
    // The property has to be declared with its enumeration type; exposed as a plain integer it
    // would fail here.
    EXPECT_TRUE(meta.property(maturity).isEnumType());

    ImportPlan plan;
    plan.id = QUuid::createUuid();
    const QMetaObject &planMeta = ImportPlan::staticMetaObject;
    // The property is called "planID" while the member is id, so code reading it by name must use
    // the former.
    EXPECT_EQ(planMeta.property(planMeta.indexOfProperty("planID")).readOnGadget(&plan).toUuid(), plan.id);
    // A plan with nothing set but its id counts as ready to commit.
    EXPECT_TRUE(planMeta.property(planMeta.indexOfProperty("isReadyToCommit")).readOnGadget(&plan).toBool());
}

} // namespace
} // namespace oruven
