/*
 * Checks how a skill manifest is read from JSON and written back. The tests start from one valid
 * object and alter it, so a result can be traced to the altered field. Decoding is strict about
 * missing keys, JSON types and text formats, but lenient about unknown keys and about values of
 * the right type. Encoding gives one fixed form, with upper-case ids and UTC dates in whole
 * seconds. A generated table covers the inputs that must be refused.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <string>

namespace oruven {
namespace {

// Returns a new object on each call, so a test may change it freely. The id and the dates are
// already in the form that encoding produces, which lets the round trip compare against this
// object directly.
QJsonObject validObject()
{
    return QJsonObject{
        {"schemaVersion", 1},
        {"id", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427"},
        {"slug", "code-review"},
        {"displayName", "Revue de code"},
        {"summary", "Relit les changements."},
        {"category", "quality"},
        {"tags", QJsonArray{"git", "review"}},
        {"maturity", "ready"},
        {"revision", 4},
        {"createdAt", "2024-01-02T03:04:05Z"},
        {"updatedAt", "2024-06-07T08:09:10Z"},
    };
}

// Kept in alphabetical order because QJsonObject::keys() returns sorted keys and the lists are
// compared position by position. The list also drives the missing and null cases below, so a new
// manifest field has to be added here too.
const QStringList kElevenKeys = {"category", "createdAt", "displayName", "id", "maturity", "revision",
                                 "schemaVersion", "slug", "summary", "tags", "updatedAt"};

TEST(SkillManifestJson, DecodesEveryField)
{
    const auto manifest = SkillManifest::fromJson(validObject());
    // ASSERT ends the test here when decoding fails, before the empty optional would be
    // dereferenced.
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->schemaVersion, 1);
    // The id is compared as a UUID value, so the braces and lower case of this spelling do not
    // matter.
    EXPECT_EQ(manifest->id, QUuid::fromString(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")));
    EXPECT_EQ(manifest->slug, QStringLiteral("code-review"));
    EXPECT_EQ(manifest->displayName, QStringLiteral("Revue de code"));
    EXPECT_EQ(manifest->summary, QStringLiteral("Relit les changements."));
    EXPECT_EQ(manifest->category, QStringLiteral("quality"));
    EXPECT_EQ(manifest->tags, QStringList({"git", "review"}));
    EXPECT_EQ(manifest->maturity, Maturity::ready);
    EXPECT_EQ(manifest->revision, 4);
    EXPECT_EQ(manifest->createdAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(manifest->updatedAt, QDateTime(QDate(2024, 6, 7), QTime(8, 9, 10), Qt::UTC));
}

// Covers two separate steps: decoding and encoding must reproduce the object, and the indented
// bytes of a file must read back to an equal manifest.
TEST(SkillManifestJson, RoundTripsThroughTheFileForm)
{
    const auto manifest = SkillManifest::fromJson(validObject());
    ASSERT_TRUE(manifest.has_value());
    const QJsonObject encoded = manifest->toJson();
    EXPECT_EQ(encoded, validObject());
    EXPECT_EQ(encoded.keys(), kElevenKeys);
    const QByteArray file = QJsonDocument(encoded).toJson(QJsonDocument::Indented);
    const auto reread = SkillManifest::fromJson(QJsonDocument::fromJson(file).object());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, *manifest);
}

TEST(SkillManifestJson, EncodesUuidUpperCaseAndDatesInUtcWholeSeconds)
{
    SkillManifest manifest = *SkillManifest::fromJson(validObject());
    manifest.id = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // 23:30:00.999 at two hours ahead of UTC is 21:30:00.999 in UTC. The expected text ends in
    // 21:30:00Z, so the fraction is cut off and not rounded up.
    manifest.createdAt = QDateTime(QDate(2024, 3, 1), QTime(23, 30, 0, 999), QTimeZone(3600 * 2));
    const QJsonObject encoded = manifest.toJson();
    EXPECT_EQ(encoded.value("id").toString(), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(encoded.value("createdAt").toString(), QStringLiteral("2024-03-01T21:30:00Z"));
    EXPECT_TRUE(encoded.value("schemaVersion").isDouble());
    EXPECT_TRUE(encoded.value("tags").isArray());
}

// A double cannot hold 2^53 + 1 and would give 9007199254740992. Passing a qint64 in and reading
// it with toInteger keeps the number an integer all the way, so a detour through double inside the
// manifest would show.
TEST(SkillManifestJson, KeepsLargeIntegersExact)
{
    QJsonObject object = validObject();
    object.insert("revision", qint64(9007199254740993)); // 2^53 + 1
    const auto manifest = SkillManifest::fromJson(object);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->revision, 9007199254740993);
    EXPECT_EQ(manifest->toJson().value("revision").toInteger(), 9007199254740993);
}

// Unknown keys do not make decoding fail, but they are not carried along either: reading a file
// and writing it back loses them.
TEST(SkillManifestJson, DropsUnknownKeys)
{
    QJsonObject object = validObject();
    object.insert("extra", "value");
    object.insert("nested", QJsonObject{{"a", 1}});
    const auto manifest = SkillManifest::fromJson(object);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->toJson().keys(), kElevenKeys);
}

// Decoding checks the shape and leaves the meaning alone: schema version 2, revision 0, no tags
// and a slug with spaces are all accepted. Code that relies on valid values has to check them
// after decoding.
TEST(SkillManifestJson, DecodesWithoutCheckingValues)
{
    QJsonObject object = validObject();
    object.insert("schemaVersion", 2);
    object.insert("revision", 0);
    object.insert("tags", QJsonArray());
    object.insert("slug", "Not A Slug");
    const auto manifest = SkillManifest::fromJson(object);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->schemaVersion, 2);
    EXPECT_EQ(manifest->revision, 0);
    EXPECT_TRUE(manifest->tags.isEmpty());
}

// Input may be looser than output. The lower-case id is written back in upper case, and
// 05:04:05+02:00 is the same instant as 03:04:05 UTC.
TEST(SkillManifestJson, AcceptsLowerCaseUuidAndDateOffsets)
{
    QJsonObject object = validObject();
    object.insert("id", "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    object.insert("createdAt", "2024-01-02T05:04:05+02:00");
    const auto manifest = SkillManifest::fromJson(object);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->toJson().value("id").toString(), QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"));
    EXPECT_EQ(manifest->createdAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
}

// One change to the valid object. The label is a std::string because some labels are put together
// at run time from the key names.
struct BadField
{
    std::string label;
    QString key;
    QJsonValue value; // Undefined: the key is removed
};

void PrintTo(const BadField &c, std::ostream *os) { *os << c.label; }

class SkillManifestStrictDecoding : public ::testing::TestWithParam<BadField>
{
};

// The object is valid apart from the one field, so a refusal can come from that field alone.
TEST_P(SkillManifestStrictDecoding, Fails)
{
    const BadField &c = GetParam();
    QJsonObject object = validObject();
    if (c.value.isUndefined())
        object.remove(c.key);
    else
        object.insert(c.key, c.value);
    EXPECT_FALSE(SkillManifest::fromJson(object).has_value());
}

// Gives 50 cases: each of the 11 keys once missing and once null, followed by 28 values of a wrong
// type or format.
std::vector<BadField> badFields()
{
    std::vector<BadField> cases;
    for (const QString &key : kElevenKeys) {
        cases.push_back({"missing " + key.toStdString(), key, QJsonValue::Undefined});
        cases.push_back({"null " + key.toStdString(), key, QJsonValue::Null});
    }
    // Several rows are near misses that a general parser might let through. QUuid::fromString
    // accepts braces, 1.5 and 1e30 are JSON numbers but no 64-bit integers, and "Draft" differs
    // from a known word by its capital alone. A date needs a zone, a capital T and Z, and no
    // fraction.
    const std::vector<BadField> typed = {
        {"schemaVersion as string", "schemaVersion", QJsonValue("1")},
        {"schemaVersion with fraction", "schemaVersion", QJsonValue(1.5)},
        {"schemaVersion too large", "schemaVersion", QJsonValue(1e30)},
        {"schemaVersion as boolean", "schemaVersion", QJsonValue(true)},
        {"id as number", "id", QJsonValue(7)},
        {"id with braces", "id", QJsonValue("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}")},
        {"id without hyphens", "id", QJsonValue("1B4E28BA2FA111D2883F0016D3CCA427")},
        {"id with bad digit", "id", QJsonValue("1B4E28BA-2FA1-11D2-883F-0016D3CCA42G")},
        {"id empty", "id", QJsonValue("")},
        {"slug as number", "slug", QJsonValue(1)},
        {"displayName as array", "displayName", QJsonValue(QJsonArray{"a"})},
        {"summary as object", "summary", QJsonValue(QJsonObject{})},
        {"category as boolean", "category", QJsonValue(false)},
        {"tags as string", "tags", QJsonValue("git")},
        {"tags holding a number", "tags", QJsonValue(QJsonArray{"git", 1})},
        {"tags holding null", "tags", QJsonValue(QJsonArray{QJsonValue::Null})},
        {"maturity capitalised", "maturity", QJsonValue("Draft")},
        {"maturity unknown", "maturity", QJsonValue("archived")},
        {"maturity as number", "maturity", QJsonValue(0)},
        {"revision as string", "revision", QJsonValue("4")},
        {"revision with fraction", "revision", QJsonValue(4.25)},
        {"createdAt as number", "createdAt", QJsonValue(1700000000)},
        {"createdAt without zone", "createdAt", QJsonValue("2024-01-02T03:04:05")},
        {"createdAt date only", "createdAt", QJsonValue("2024-01-02")},
        {"createdAt impossible day", "createdAt", QJsonValue("2024-02-30T03:04:05Z")},
        {"createdAt with fraction", "createdAt", QJsonValue("2024-01-02T03:04:05.123Z")},
        {"updatedAt with space", "updatedAt", QJsonValue("2024-01-02 03:04:05Z")},
        {"updatedAt lower-case z", "updatedAt", QJsonValue("2024-01-02T03:04:05z")},
    };
    cases.insert(cases.end(), typed.begin(), typed.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, SkillManifestStrictDecoding, ::testing::ValuesIn(badFields()));

// A valid object wrapped in an array is refused and not unwrapped. The last check passes the same
// object as a plain QJsonValue, which shows that the refusals come from the kind of value and not
// from the wrapper type.
TEST(SkillManifestJson, FailsOnAValueThatIsNoObject)
{
    EXPECT_FALSE(SkillManifest::fromJson(QJsonValue(QJsonArray{validObject()})).has_value());
    EXPECT_FALSE(SkillManifest::fromJson(QJsonValue("manifest")).has_value());
    EXPECT_TRUE(SkillManifest::fromJson(QJsonValue(validObject())).has_value());
}

} // namespace
} // namespace oruven
