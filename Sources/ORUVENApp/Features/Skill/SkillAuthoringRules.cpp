/*
 * Turns plain values into what the new-skill sheet and the skill editor show or send, without
 * keeping any state between calls. For the sheet, a typed name becomes a slug, the name and slug
 * are checked, and the fields become a request. For the editor, a flat list of paths becomes a
 * tree by recursion, and the selection is looked up in that tree to choose the pane's texts and
 * icon. Draft comparison works on canonical Unicode equivalence, and counting works on graphemes,
 * so neither depends on how an accent is encoded.
 */
#include "SkillAuthoringRules.h"

#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace oruven::SkillAuthoring {

// --- New-skill sheet -----------------------------------------------------------

QString proposedSlug(const QString &displayName)
{
    // Decomposition splits an accented letter into its base letter and a mark, so that dropping
    // the mark keeps the letter: "Révision d'API" ends as "revision-d-api". Without it "é" would
    // fall outside a-z and become a "-".
    const QString decomposed = displayName.normalized(QString::NormalizationForm_D);
    QString unmarked;
    unmarked.reserve(decomposed.size());
    // The walk is by code point, not by UTF-16 unit, because the category of a mark beyond the
    // basic plane cannot be read from half a surrogate pair.
    for (const char32_t ucs4 : QStringView(decomposed).toUcs4()) {
        if (QChar::category(ucs4) == QChar::Mark_NonSpacing)
            continue;
        unmarked.append(QString::fromUcs4(&ucs4, 1));
    }
    const QString lower = TextRules::lowercased(unmarked);

    QString slug;
    slug.reserve(lower.size());
    bool inRun = false;
    // Going by UTF-16 unit is enough here: both halves of a surrogate pair fail the a-z and 0-9
    // test and join the same run, so an emoji gives one "-".
    for (const QChar c : lower) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            slug.append(c);
            inRun = false;
        } else if (!inRun) {
            slug.append(QLatin1Char('-'));
            inRun = true;
        }
    }
    // Runs are already collapsed, so at most one "-" stands at each end. A name such as "!!!"
    // gives "-", begin moves to 1 and meets end, and the proposal is empty, which leaves the slug
    // to the user.
    qsizetype begin = 0;
    qsizetype end = slug.size();
    while (begin < end && slug.at(begin) == QLatin1Char('-'))
        ++begin;
    while (end > begin && slug.at(end - 1) == QLatin1Char('-'))
        --end;
    return slug.mid(begin, end - begin);
}

FormCheck checkForm(const QString &displayName, const QString &slug)
{
    if (TextRules::trimmed(displayName).isEmpty())
        return {false, nameRequiredHint};
    // The slug is tested exactly as typed because creationRequest sends it untrimmed; the text
    // that passes is the text that goes out.
    if (!WorkspaceValidation::isValidSlug(slug))
        return {false, slugHint};
    return {true, QString()};
}

QStringList splitTags(const QString &tags)
{
    QStringList result;
    // The split skips only pieces of zero length. In "a, ,b" the middle piece is a space, which
    // survives the split and is dropped by the test after trimming.
    for (const QString &piece : tags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString tag = TextRules::trimmed(piece);
        if (!tag.isEmpty())
            result.append(tag);
    }
    return result;
}

CreateSkillRequest creationRequest(const QString &displayName, const QString &slug, const QString &summary,
                                   const QString &category, const QString &tags, Maturity maturity)
{
    CreateSkillRequest request;
    request.slug = slug;
    request.displayName = TextRules::trimmed(displayName);
    request.summary = TextRules::trimmed(summary);
    request.category = category;
    request.tags = splitTags(tags);
    request.maturity = maturity;
    return request;
}

const QList<MaturityChoice> &sheetMaturityChoices()
{
    static const QList<MaturityChoice> choices = {
        {Maturity::draft, QStringLiteral("Brouillon")},
        {Maturity::ready, QStringLiteral("Prêt")},
        {Maturity::active, QStringLiteral("Actif")},
        {Maturity::obsolete, QStringLiteral("Obsolète")},
    };
    return choices;
}

QString initialCategory(const QString &current, const QList<SkillCategory> &categories)
{
    // This guards first() below, which must not be called on an empty list.
    if (categories.isEmpty())
        return current;
    const bool listed = std::any_of(categories.cbegin(), categories.cend(),
                                    [&](const SkillCategory &category) { return category.id == current; });
    return listed ? current : categories.first().id;
}

// --- Skill editor: labels ---------------------------------------------------------

QString editorMaturityLabel(Maturity maturity)
{
    // These labels are not those of sheetMaturityChoices: ready is "Prête" here and "Prêt" there,
    // obsolete is "Archivée" here and "Obsolète" there. The switch has no default, so compilers
    // can warn when an enumerator is added; the return after it covers a value outside the
    // enumeration.
    switch (maturity) {
    case Maturity::draft: return QStringLiteral("Brouillon");
    case Maturity::ready: return QStringLiteral("Prête");
    case Maturity::active: return QStringLiteral("Active");
    case Maturity::obsolete: return QStringLiteral("Archivée");
    }
    return QString();
}

QString editorMaturityTone(Maturity maturity)
{
    switch (maturity) {
    case Maturity::draft: return QStringLiteral("neutral");
    case Maturity::ready: return QStringLiteral("info");
    case Maturity::active: return QStringLiteral("success");
    case Maturity::obsolete: return QStringLiteral("warning");
    }
    return QStringLiteral("neutral");
}

QString syncLabel(SyncState state)
{
    switch (state) {
    case SyncState::unknown: return QStringLiteral("État inconnu");
    case SyncState::inSync: return QStringLiteral("À jour");
    case SyncState::drifted: return QStringLiteral("Mise à jour nécessaire");
    case SyncState::missing: return QStringLiteral("À reconnecter");
    case SyncState::failed: return QStringLiteral("À réparer");
    }
    return QString();
}

QString syncCaption(SyncState state)
{
    // The default Unicode case mapping, whatever the locale.
    return syncLabel(state).toUpper();
}

QString syncColorName(SyncState state)
{
    switch (state) {
    case SyncState::unknown: return QStringLiteral("textSecondary");
    case SyncState::inSync: return QStringLiteral("success");
    case SyncState::drifted: return QStringLiteral("warning");
    // A missing and a failed copy share one colour; only syncLabel tells them apart.
    case SyncState::missing:
    case SyncState::failed: return QStringLiteral("danger");
    }
    return QStringLiteral("textSecondary");
}

// --- File tree -------------------------------------------------------------------

bool SkillFileNode::operator==(const SkillFileNode &other) const
{
    return name == other.name && path == other.path && children == other.children;
}

size_t qHash(const SkillFileNode &node, size_t seed)
{
    size_t h = TextRules::hashCombine(seed, ::qHash(node.name));
    h = TextRules::hashCombine(h, ::qHash(node.path));
    // The 0 or 1 mixed in here marks file or folder, so an empty folder does not hash like a file
    // of the same name and path, which operator== also holds to be different.
    if (!node.children)
        return TextRules::hashCombine(h, 0);
    h = TextRules::hashCombine(h, 1);
    // The child count marks where a folder's entries end, so that the same nodes nested
    // differently feed different values into the hash.
    h = TextRules::hashCombine(h, static_cast<size_t>(node.children->size()));
    for (const SkillFileNode &child : *node.children)
        h = qHash(child, h);
    return h;
}

namespace {

// The first non-empty "/"-separated piece of rest.
QStringView firstPiece(QStringView rest)
{
    // Leading slashes are skipped, so "//x/y" gives "x", and a text made only of slashes gives an
    // empty piece. The result is a view into the caller's string and lives no longer than it.
    qsizetype start = 0;
    while (start < rest.size() && rest.at(start) == QLatin1Char('/'))
        ++start;
    qsizetype end = rest.indexOf(QLatin1Char('/'), start);
    if (end < 0)
        end = rest.size();
    return rest.mid(start, end - start);
}

// The nodes under base ("" or a folder path followed by "/"), from the entries
// that begin with base (`under`, in list order).
QList<SkillFileNode> buildUnder(const QStringList &under, const QString &base)
{
    QStringList names;
    QSet<QString> seen;
    // name -> the entries that begin with base + name + "/".
    QHash<QString, QStringList> folderEntries;
    for (const QString &entry : under) {
        const QStringView rest = QStringView(entry).mid(base.size());
        const QStringView piece = firstPiece(rest);
        // An entry that is just the folder itself with its slash, such as "docs/" under base
        // "docs/", has nothing left to name and adds no node.
        if (piece.isEmpty())
            continue;
        const QString name = piece.toString();
        // Several entries can share a first piece, as "docs/a" and "docs/b" do at the top level;
        // they make one node.
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
        // A name is a folder only through an entry that continues it with
        // "/" right after base: "a" stays a file beside "ab/x".
        if (rest.size() > piece.size() && rest.startsWith(piece) && rest.at(piece.size()) == QLatin1Char('/'))
            folderEntries[name].append(entry);
    }
    // Every entry that begins with base + name + "/" passes through the test
    // above, whatever its first piece: such an entry's rest starts with name.
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        // The sort needs folderEntries complete, because a name may first appear as a file and
        // become a folder through a later entry. Folders come before files, and names that compare
        // as equal keep the order in which they were first seen.
        const bool aFolder = folderEntries.contains(a);
        const bool bFolder = folderEntries.contains(b);
        if (aFolder != bFolder)
            return aFolder;
        return TextRules::standardCompare(a, b) < 0;
    });

    QList<SkillFileNode> nodes;
    nodes.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        SkillFileNode node;
        node.name = name;
        node.path = base + name;
        const auto folder = folderEntries.constFind(name);
        // Only a folder gets children, even if the list turns out empty: "docs/" alone makes a
        // folder without entries, not a file. The recursion ends because the base grows by one
        // name at each level while the entries stay the same.
        if (folder != folderEntries.cend())
            node.children = buildUnder(*folder, node.path + QLatin1Char('/'));
        nodes.append(std::move(node));
    }
    return nodes;
}

void appendPreOrder(const QList<SkillFileNode> &nodes, QList<SkillFileNode> &out)
{
    for (const SkillFileNode &node : nodes) {
        // The node is copied with its children, so a folder's descendants appear both inside it
        // and as later items of the flat list.
        out.append(node);
        if (node.children)
            appendPreOrder(*node.children, out);
    }
}

const SkillFileNode *findPreOrder(const QList<SkillFileNode> &nodes, const QString &path)
{
    for (const SkillFileNode &node : nodes) {
        // The pointer leads into the caller's list and holds only while that list is unchanged;
        // selectedFileNode therefore returns a copy.
        if (node.path == path)
            return &node;
        if (node.children) {
            if (const SkillFileNode *found = findPreOrder(*node.children, path))
                return found;
        }
    }
    return nullptr;
}

} // namespace

QList<SkillFileNode> buildFileNodes(const QStringList &paths, const QString &prefix)
{
    // The added slash keeps neighbours out: the prefix "docs" takes "docs/a" but not "docs-old/a".
    const QString base = prefix.isEmpty() ? QString() : prefix + QLatin1Char('/');
    QStringList under;
    for (const QString &entry : paths) {
        if (entry.startsWith(base))
            under.append(entry);
    }
    return buildUnder(under, base);
}

QList<SkillFileNode> flattenedFileNodes(const QList<SkillFileNode> &nodes)
{
    QList<SkillFileNode> out;
    appendPreOrder(nodes, out);
    return out;
}

std::optional<SkillFileNode> selectedFileNode(const QList<SkillFileNode> &nodes,
                                              const std::optional<QString> &selectedFile)
{
    if (!selectedFile)
        return std::nullopt;
    if (const SkillFileNode *found = findPreOrder(nodes, *selectedFile))
        return *found;
    return std::nullopt;
}

QString fileIcon(const SkillFileNode &node)
{
    const QString &name = node.name;
    // The folder test comes first, so a folder named "notes.md" still gets the folder symbol.
    if (node.isFolder())
        return QStringLiteral("folder");
    // This compares the name, not the path, so a SKILL.md inside a subfolder gets this symbol too,
    // although editorPane opens the text editor only for the one at the root. Like the suffix
    // tests below, it is case-sensitive: "photo.PNG" falls through to "doc".
    if (name == skillFilePath)
        return QStringLiteral("doc.text.fill");
    if (name.endsWith(QLatin1String(".md")))
        return QStringLiteral("doc.text");
    if (name.endsWith(QLatin1String(".json")))
        return QStringLiteral("curlybraces");
    for (const char *suffix : {".swift", ".js", ".ts", ".py"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return QStringLiteral("chevron.left.forwardslash.chevron.right");
    }
    for (const char *suffix : {".png", ".jpg", ".jpeg", ".webp"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return QStringLiteral("photo");
    }
    return QStringLiteral("doc");
}

EditorPane editorPane(const QList<SkillFileNode> &nodes, const std::optional<QString> &selectedFile)
{
    // The path is compared before the tree is searched, so the text editor shows even while the
    // nodes do not hold SKILL.md.
    if (selectedFile && *selectedFile == skillFilePath)
        return {true, QString(), QString(), QString()};
    const std::optional<SkillFileNode> node = selectedFileNode(nodes, selectedFile);
    // Both no selection and a selected path that the tree lacks end here.
    if (!node)
        return {false, QStringLiteral("Arborescence"), QStringLiteral("Fichier associé à cette compétence."),
                QStringLiteral("doc")};
    return {false, node->name,
            node->isFolder() ? QStringLiteral("Sélectionnez un fichier.")
                             : QStringLiteral("Fichier associé à cette compétence."),
            fileIcon(*node)};
}

// --- SKILL.md text -----------------------------------------------------------------

bool isModified(const QString &draft, const QString &saved)
{
    return !TextRules::canonicallyEqual(draft, saved);
}

qsizetype characterCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    // The finder starts at 0 and each call returns the end of one cluster, then -1 past the last.
    // For "e", a combining acute accent and "a" the calls give 2, 3 and -1, so the count is 2 for
    // three UTF-16 units.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString characterCountText(qsizetype count)
{
    return QStringLiteral("%1 caractères").arg(formattedCount(count));
}

QString revisionText(qint64 revision)
{
    return QStringLiteral("R%1").arg(revision);
}

} // namespace oruven::SkillAuthoring
