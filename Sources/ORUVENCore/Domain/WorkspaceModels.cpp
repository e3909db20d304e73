/*
 * Gives the workspace's value types their JSON forms, their equality and their hashes. Decoding
 * goes through small helpers that return an empty optional for a value of the wrong JSON type, and
 * a fromJson builds its result only once each required field has decoded, so a caller gets a whole
 * value or none. Each operator== is paired with a qHash over the same fields, with text going
 * through canonicallyEqual on one side and canonicalHash on the other. A field hashed but not
 * compared would let equal values hash apart, and a QHash or QSet would then miss them.
 */
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"

#include <QJsonArray>

namespace oruven {

using TextRules::canonicalHash;
using TextRules::canonicallyEqual;
using TextRules::hashCombine;

namespace {

// toJson and fromJson both use these constants, so the key written and the key read cannot drift
// apart. kId serves SkillCategory and SkillManifest alike. Because fromJson requires each key,
// changing a spelling makes JSON written with the old one fail to decode.
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kColorHex = QStringLiteral("colorHex");
const QString kIsProtected = QStringLiteral("isProtected");

const QString kSchemaVersion = QStringLiteral("schemaVersion");
const QString kSlug = QStringLiteral("slug");
const QString kDisplayName = QStringLiteral("displayName");
const QString kSummary = QStringLiteral("summary");
const QString kCategory = QStringLiteral("category");
const QString kTags = QStringLiteral("tags");
const QString kMaturity = QStringLiteral("maturity");
const QString kRevision = QStringLiteral("revision");
const QString kCreatedAt = QStringLiteral("createdAt");
const QString kUpdatedAt = QStringLiteral("updatedAt");

// A JSON number without fraction that fits in qint64.
std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger returns its argument when the number has a fraction or does not fit, so two calls
    // with different defaults expose that case: 3.5 gives 0 and 1, which differ, while 3.0 gives 3
    // twice. With a single call, a stored 0 would look the same as a failure.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<QString> stringValue(const QJsonValue &value)
{
    // toString() answers an empty string for another JSON type, so without this test a missing or
    // numeric field would pass for empty text. A string that really is empty is accepted.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// One element that is not a string rejects the whole array: ["a", 3] gives none, not a shortened
// list. An empty array gives an empty list, which still counts as present.
std::optional<QStringList> stringArrayValue(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

// None covers both a value that is not a string and a text that parseIsoDate refuses; the caller
// cannot tell the two apart.
std::optional<QDateTime> dateValue(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseIsoDate(value.toString());
}

// Hashes the instant, because QDateTime equality compares instants: the same moment expressed in
// two time zones is equal and must hash alike. An invalid date adds nothing and hands the seed
// back.
size_t hashDate(const QDateTime &date, size_t seed)
{
    return date.isValid() ? ::qHash(date.toMSecsSinceEpoch(), seed) : seed;
}

} // namespace

// --- SkillCategory -------------------------------------------------------------

const QList<SkillCategory> &SkillCategory::defaults()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<SkillCategory> categories = {
        {QStringLiteral("development"), QStringLiteral("Développement"), QStringLiteral("8A61E6"), false},
        {QStringLiteral("quality"), QStringLiteral("Qualité"), QStringLiteral("63DE91"), false},
        {QStringLiteral("operations"), QStringLiteral("Opérations"), QStringLiteral("FF571A"), false},
        {QStringLiteral("design"), QStringLiteral("Design"), QStringLiteral("D152F0"), false},
        {QStringLiteral("knowledge"), QStringLiteral("Connaissance"), QStringLiteral("21D6D1"), false},
        {QStringLiteral("other"), QStringLiteral("Autre"), QStringLiteral("FFB347"), true},
    };
    return categories;
}

QJsonObject SkillCategory::toJson() const
{
    QJsonObject object;
    object.insert(kId, id);
    object.insert(kName, name);
    object.insert(kColorHex, colorHex);
    object.insert(kIsProtected, isProtected);
    return object;
}

std::optional<SkillCategory> SkillCategory::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const auto id = stringValue(object.value(kId));
    const auto name = stringValue(object.value(kName));
    const auto colorHex = stringValue(object.value(kColorHex));
    // Kept as a raw QJsonValue so that its type can be tested below. toBool() alone would turn a
    // missing key into false, which is also a legitimate value.
    const QJsonValue isProtected = object.value(kIsProtected);
    if (!id || !name || !colorHex || !isProtected.isBool())
        return std::nullopt;
    // The initialisers are positional and the first three are all strings, so reordering the
    // fields of the struct would swap values here without a compile error.
    return SkillCategory{*id, *name, *colorHex, isProtected.toBool()};
}

bool SkillCategory::operator==(const SkillCategory &other) const
{
    return canonicallyEqual(id, other.id) && canonicallyEqual(name, other.name)
        && canonicallyEqual(colorHex, other.colorHex) && isProtected == other.isProtected;
}

// The seed enters with the first field and the others are folded in from there. Text uses
// canonicalHash rather than Qt's own qHash because operator== uses canonicallyEqual, and two ids
// that compare equal but differ in code units would otherwise hash apart.
size_t qHash(const SkillCategory &category, size_t seed)
{
    size_t hash = canonicalHash(category.id, seed);
    hash = hashCombine(hash, canonicalHash(category.name));
    hash = hashCombine(hash, canonicalHash(category.colorHex));
    return hashCombine(hash, size_t(category.isProtected));
}

// --- SkillManifest -------------------------------------------------------------

QJsonObject SkillManifest::toJson() const
{
    QJsonObject object;
    object.insert(kSchemaVersion, schemaVersion);
    object.insert(kId, uuidText(id));
    object.insert(kSlug, slug);
    object.insert(kDisplayName, displayName);
    object.insert(kSummary, summary);
    object.insert(kCategory, category);
    // An empty tag list is written as an empty array and not left out, since fromJson refuses a
    // manifest without the key.
    object.insert(kTags, QJsonArray::fromStringList(tags));
    object.insert(kMaturity, toRawValue(maturity));
    object.insert(kRevision, revision);
    object.insert(kCreatedAt, formatIsoDate(createdAt));
    object.insert(kUpdatedAt, formatIsoDate(updatedAt));
    return object;
}

std::optional<SkillManifest> SkillManifest::fromJson(const QJsonObject &json)
{
    // value() yields an undefined QJsonValue for an absent key, which the helpers reject like any
    // wrong type, so missing keys need no test of their own. The fields are all decoded first and
    // judged together below.
    const auto schemaVersion = integerValue(json.value(kSchemaVersion));
    const auto idText = stringValue(json.value(kId));
    const auto slug = stringValue(json.value(kSlug));
    const auto displayName = stringValue(json.value(kDisplayName));
    const auto summary = stringValue(json.value(kSummary));
    const auto category = stringValue(json.value(kCategory));
    const auto tags = stringArrayValue(json.value(kTags));
    const auto maturity = enumFromJson<Maturity>(json.value(kMaturity));
    const auto revision = integerValue(json.value(kRevision));
    const auto createdAt = dateValue(json.value(kCreatedAt));
    const auto updatedAt = dateValue(json.value(kUpdatedAt));
    if (!schemaVersion || !idText || !slug || !displayName || !summary || !category || !tags
        || !maturity || !revision || !createdAt || !updatedAt)
        return std::nullopt;
    // The id is decoded in two steps: the text must be present before it can be dereferenced, and
    // only then is it parsed as a UUID. A text that does not parse fails the whole manifest.
    const auto id = parseUuidText(*idText);
    if (!id)
        return std::nullopt;
    // Positional again, in the declaration order of SkillManifest. slug, displayName, summary and
    // category are neighbours of one type, as are the two dates, so a swap would compile and
    // silently mix them up.
    return SkillManifest{*schemaVersion, *id,       *slug,     *displayName, *summary,  *category,
                         *tags,          *maturity, *revision, *createdAt,   *updatedAt};
}

std::optional<SkillManifest> SkillManifest::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    return fromJson(json.toObject());
}

bool SkillManifest::operator==(const SkillManifest &other) const
{
    // The numbers, the id, the maturity and the dates compare exactly; only the text fields and
    // the tags go through canonicallyEqual. Two manifests that differ in nothing but revision are
    // therefore different.
    return schemaVersion == other.schemaVersion && id == other.id && canonicallyEqual(slug, other.slug)
        && canonicallyEqual(displayName, other.displayName) && canonicallyEqual(summary, other.summary)
        && canonicallyEqual(category, other.category) && canonicallyEqual(tags, other.tags)
        && maturity == other.maturity && revision == other.revision && createdAt == other.createdAt
        && updatedAt == other.updatedAt;
}

size_t qHash(const SkillManifest &manifest, size_t seed)
{
    // The integers need the leading "::": the qHash overloads of this namespace hide Qt's global
    // ones, and a built-in type brings no namespace of its own to search. QUuid is found without
    // it through its argument type.
    size_t hash = ::qHash(manifest.schemaVersion, seed);
    hash = hashCombine(hash, qHash(manifest.id));
    hash = hashCombine(hash, canonicalHash(manifest.slug));
    hash = hashCombine(hash, canonicalHash(manifest.displayName));
    hash = hashCombine(hash, canonicalHash(manifest.summary));
    hash = hashCombine(hash, canonicalHash(manifest.category));
    hash = hashCombine(hash, canonicalHash(manifest.tags));
    hash = hashCombine(hash, qHash(manifest.maturity));
    hash = hashCombine(hash, ::qHash(manifest.revision));
    hash = hashCombine(hash, hashDate(manifest.createdAt, 0));
    return hashCombine(hash, hashDate(manifest.updatedAt, 0));
}

// --- SkillSummary --------------------------------------------------------------

SkillSummary::SkillSummary(const SkillManifest &manifest, SyncState syncState)
    : id(manifest.id)
    , slug(manifest.slug)
    , displayName(manifest.displayName)
    , summary(manifest.summary)
    , category(manifest.category)
    , tags(manifest.tags)
    , maturity(manifest.maturity)
    , syncState(syncState)
    , revision(manifest.revision)
    , updatedAt(manifest.updatedAt)
{
}

bool SkillSummary::operator==(const SkillSummary &other) const
{
    // Covers what a summary holds and no more, so summaries made from two manifests that differ
    // only in schemaVersion or createdAt are equal when their sync states match.
    return id == other.id && canonicallyEqual(slug, other.slug)
        && canonicallyEqual(displayName, other.displayName) && canonicallyEqual(summary, other.summary)
        && canonicallyEqual(category, other.category) && canonicallyEqual(tags, other.tags)
        && maturity == other.maturity && syncState == other.syncState && revision == other.revision
        && updatedAt == other.updatedAt;
}

size_t qHash(const SkillSummary &summary, size_t seed)
{
    size_t hash = qHash(summary.id, seed);
    hash = hashCombine(hash, canonicalHash(summary.slug));
    hash = hashCombine(hash, canonicalHash(summary.displayName));
    hash = hashCombine(hash, canonicalHash(summary.summary));
    hash = hashCombine(hash, canonicalHash(summary.category));
    hash = hashCombine(hash, canonicalHash(summary.tags));
    hash = hashCombine(hash, qHash(summary.maturity));
    hash = hashCombine(hash, qHash(summary.syncState));
    hash = hashCombine(hash, ::qHash(summary.revision));
    return hashCombine(hash, hashDate(summary.updatedAt, 0));
}

// --- SkillDetail ---------------------------------------------------------------

bool SkillDetail::operator==(const SkillDetail &other) const
{
    // notice takes part, so two answers about the same skill in the same state differ when only
    // one carries a sentence for the user.
    return manifest == other.manifest && canonicallyEqual(skillMD, other.skillMD)
        && canonicallyEqual(relativeFiles, other.relativeFiles)
        && canonicallyEqual(contentRevision, other.contentRevision) && syncState == other.syncState
        && canonicallyEqual(notice, other.notice);
}

size_t qHash(const SkillDetail &detail, size_t seed)
{
    size_t hash = qHash(detail.manifest, seed);
    hash = hashCombine(hash, canonicalHash(detail.skillMD));
    hash = hashCombine(hash, canonicalHash(detail.relativeFiles));
    hash = hashCombine(hash, canonicalHash(detail.contentRevision));
    hash = hashCombine(hash, canonicalHash(detail.notice));
    return hashCombine(hash, qHash(detail.syncState));
}

// --- CreateSkillRequest --------------------------------------------------------

bool CreateSkillRequest::operator==(const CreateSkillRequest &other) const
{
    // Presence is compared before content, so an absent text and an empty one are unequal. Past
    // this test both texts are present or both are absent, which makes the two dereferences below
    // valid.
    if (skillMD.has_value() != other.skillMD.has_value())
        return false;
    if (skillMD && !canonicallyEqual(*skillMD, *other.skillMD))
        return false;
    return canonicallyEqual(slug, other.slug) && canonicallyEqual(displayName, other.displayName)
        && canonicallyEqual(summary, other.summary) && canonicallyEqual(category, other.category)
        && canonicallyEqual(tags, other.tags) && maturity == other.maturity;
}

size_t qHash(const CreateSkillRequest &request, size_t seed)
{
    size_t hash = canonicalHash(request.slug, seed);
    hash = hashCombine(hash, canonicalHash(request.displayName));
    hash = hashCombine(hash, canonicalHash(request.summary));
    hash = hashCombine(hash, canonicalHash(request.category));
    hash = hashCombine(hash, canonicalHash(request.tags));
    hash = hashCombine(hash, qHash(request.maturity));
    // The presence flag is hashed on its own so that an absent text and an empty one feed
    // different input into the hash. The text itself is read only when there is one.
    hash = hashCombine(hash, size_t(request.skillMD.has_value()));
    return request.skillMD ? hashCombine(hash, canonicalHash(*request.skillMD)) : hash;
}

// --- WorkspaceOverview ---------------------------------------------------------

bool WorkspaceOverview::operator==(const WorkspaceOverview &other) const
{
    // Folder locations are file-system paths: compared exactly.
    return workspaceURL == other.workspaceURL && skills == other.skills
        && trashedSkills == other.trashedSkills && categories == other.categories;
}

size_t qHash(const WorkspaceOverview &overview, size_t seed)
{
    size_t hash = ::qHash(overview.workspaceURL, seed);
    // Each list is preceded by its size to mark where it begins. With one skill A, listing it
    // gives 1, A, 0 and trashing it gives 0, 1, A; without the sizes both would contribute just A.
    // Order counts within a list, as it does in operator==.
    hash = hashCombine(hash, size_t(overview.skills.size()));
    for (const SkillSummary &skill : overview.skills)
        hash = hashCombine(hash, qHash(skill));
    hash = hashCombine(hash, size_t(overview.trashedSkills.size()));
    for (const SkillSummary &skill : overview.trashedSkills)
        hash = hashCombine(hash, qHash(skill));
    hash = hashCombine(hash, size_t(overview.categories.size()));
    for (const SkillCategory &category : overview.categories)
        hash = hashCombine(hash, qHash(category));
    return hash;
}

} // namespace oruven
