/*
 * Reads, checks and writes the JSON catalogue of skill categories. Reading decodes the file and
 * then validates the result; writing validates before it encodes, so both ways hold to the same
 * rules. A broken rule is thrown as an integrity failure with a French message. The last functions
 * clean up a single name or colour, or derive an identifier from a name.
 */
#include "LocalWorkspaceService.h"

#include "FileSystem.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <limits>

namespace oruven {

namespace {

const QString unreadable = QStringLiteral("Le catalogue de catégories ne peut pas être lu.");
const QString invalid = QStringLiteral("Le catalogue de catégories est invalide.");
const QString duplicates = QStringLiteral("Le catalogue de catégories contient des doublons.");

// Counts characters as a reader sees them: an "e" followed by a combining accent is one.
// toNextBoundary() answers -1 past the end, which stops the loop; an empty text gives 0.
qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// All or nothing: a single category that cannot be decoded refuses the whole catalogue, rather
// than dropping that entry and losing it at the next write. Only the shape is checked here; the
// rules on content are in validateCategoryCatalog().
std::optional<LocalWorkspaceService::CategoryCatalog> decodeCatalog(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("schemaVersion"));
    const QJsonValue list = object.value(QLatin1String("categories"));
    if (!version.isDouble() || !list.isArray())
        return std::nullopt;
    // toInteger() answers this default for a number that is not whole, so 1.5 is refused while 1
    // and 1.0 both pass as 1.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 schemaVersion = version.toInteger(sentinel);
    if (schemaVersion == sentinel)
        return std::nullopt;
    LocalWorkspaceService::CategoryCatalog catalog;
    catalog.schemaVersion = schemaVersion;
    for (const QJsonValue &item : list.toArray()) {
        std::optional<SkillCategory> category = SkillCategory::fromJson(item);
        if (!category)
            return std::nullopt;
        catalog.categories.append(*category);
    }
    return catalog;
}

} // namespace

LocalWorkspaceService::CategoryCatalog LocalWorkspaceService::readCategoryCatalog(const Configuration &config)
{
    std::optional<CategoryCatalog> decoded;
    try {
        decoded = decodeCatalog(fs::readWholeFile(config.categories()));
    } catch (const PlatformError &) {
        // A file that cannot be read and one that cannot be decoded end in the same error below.
        decoded.reset();
    }
    if (!decoded)
        throw ORUVENWorkspaceError::integrityFailure(unreadable);
    // Outside the try block, so a broken rule is reported with its own message.
    validateCategoryCatalog(*decoded);
    return *decoded;
}

// Throws at the first broken rule and changes nothing. The order decides which message is seen:
// version and emptiness, ids, names, the "other" category, then the form of each name and colour.
void LocalWorkspaceService::validateCategoryCatalog(const CategoryCatalog &catalog)
{
    if (catalog.schemaVersion != 1 || catalog.categories.isEmpty())
        throw ORUVENWorkspaceError::integrityFailure(invalid);
    QSet<QString> ids;
    for (const SkillCategory &category : catalog.categories) {
        const QString key = TextRules::canonical(category.id);
        if (ids.contains(key))
            throw ORUVENWorkspaceError::integrityFailure(duplicates);
        ids.insert(key);
    }
    QSet<QString> names;
    for (const SkillCategory &category : catalog.categories) {
        const QString key = TextRules::caselessKey(category.name);
        if (names.contains(key))
            throw ORUVENWorkspaceError::integrityFailure(duplicates);
        names.insert(key);
    }
    // One category must have exactly the id "other" and be protected as well; either alone is not
    // enough.
    bool hasOther = false;
    for (const SkillCategory &category : catalog.categories)
        if (category.id == QLatin1String("other") && category.isProtected)
            hasOther = true;
    if (!hasOther)
        throw ORUVENWorkspaceError::integrityFailure(duplicates);
    for (const SkillCategory &category : catalog.categories) {
        // Called only for what they throw. The cleaned values are dropped, so a catalogue keeps
        // its names and colours as they were written.
        validatedCategoryName(category.name);
        validatedColorHex(category.colorHex);
    }
}

void LocalWorkspaceService::writeCategoryCatalog(const CategoryCatalog &catalog, const Configuration &config)
{
    // Checked before anything is written, so a refused catalogue leaves the present file as it is.
    validateCategoryCatalog(catalog);
    QJsonArray list;
    for (const SkillCategory &category : catalog.categories)
        list.append(category.toJson());
    QJsonObject object;
    object.insert(QLatin1String("schemaVersion"), catalog.schemaVersion);
    object.insert(QLatin1String("categories"), list);
    // Mode 0600: only the owner may read or write the file.
    fs::writeFileAtomically(config.categories(), jsonEncoder(object), 0600u);
}

QString LocalWorkspaceService::validatedCategoryName(const QString &name)
{
    const QString trimmedName = TextRules::trimmed(name);
    // Measured after trimming, so a name of blanks counts as empty. Callers should store the
    // returned text, not the one they passed.
    const qsizetype length = graphemeCount(trimmedName);
    if (length < 1 || length > 40)
        throw ORUVENWorkspaceError::integrityFailure(
            QStringLiteral("Le nom de la catégorie doit contenir entre 1 et 40 caractères."));
    return trimmedName;
}

// Drops any "#" and spaces at both ends, then wants six hex digits: "#1a2b3c " gives "1A2B3C",
// while the short form "#fff" is refused.
QString LocalWorkspaceService::validatedColorHex(const QString &colorHex)
{
    qsizetype begin = 0;
    qsizetype end = colorHex.size();
    const auto strip = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char(' '); };
    while (begin < end && strip(colorHex.at(begin)))
        ++begin;
    while (end > begin && strip(colorHex.at(end - 1)))
        --end;
    const QString upper = colorHex.mid(begin, end - begin).toUpper();
    bool valid = upper.size() == 6;
    for (const QChar c : upper)
        if (!QStringLiteral("0123456789ABCDEF").contains(c))
            valid = false;
    if (!valid)
        throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("La couleur est invalide."));
    return upper;
}

// Each run of characters outside a-z and 0-9 becomes one hyphen, and hyphens at the ends go: "Web
// & API" gives "web-api". The result is not added to the existing ids; that is left to the caller.
QString LocalWorkspaceService::categoryIdentifier(const QString &name, const QSet<QString> &existing)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString text = TextRules::lowercased(TextRules::folded(name));
    text.replace(others, QStringLiteral("-"));
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char('-'))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char('-'))
        --end;
    text = text.mid(begin, end - begin);
    // A name with no usable letter or digit falls back to a fixed word. The text is plain ASCII by
    // now, so the cut at 40 cannot split a character.
    const QString base = text.isEmpty() ? QStringLiteral("categorie") : text.left(40);
    if (!existing.contains(base))
        return base;
    // Counts from 2: with "web-api" and "web-api-2" taken, the answer is "web-api-3". The suffix
    // comes after the cut, so an identifier can be longer than 40. The set is finite, so a free
    // number is found.
    for (qint64 suffix = 2;; ++suffix) {
        const QString candidate = base + QLatin1Char('-') + QString::number(suffix);
        if (!existing.contains(candidate))
            return candidate;
    }
}

} // namespace oruven
