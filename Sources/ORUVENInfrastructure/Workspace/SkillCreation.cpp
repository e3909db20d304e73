/*
 * Creates a skill as a folder filled in a private stage and put in place by a single move, and
 * holds the text rules and staging steps that saving a skill shares. A creation checks the whole
 * request first; publishStage then fills the stage, takes a snapshot of it, syncs and moves it.
 * Only afterwards does recordStagedSnapshot publish the snapshot, before synchronize runs and the
 * detail is read back. A StagedSnapshot carries either a stage path or a captured failure, so a
 * snapshot that cannot be taken is reported after the skill is in place instead of blocking it.
 */
#include "AuthoringRules.h"
#include "FileSystem.h"
#include "LocalWorkspaceService.h"

#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceValidation.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace oruven {

namespace AuthoringRules {

// Blank tags are dropped, and of tags sharing a case key the first spelling wins: " Web ", "web",
// "", "API" become "API", "Web".
QStringList normalizedTags(const QStringList &tags)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &tag : tags) {
        const QString trimmed = TextRules::trimmed(tag);
        if (trimmed.isEmpty())
            continue;
        const QString key = TextRules::caseKey(trimmed);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(trimmed);
    }
    // Stable, so tags that compare as equal here but have different case keys keep the order they
    // were given in.
    std::stable_sort(kept.begin(), kept.end(), [](const QString &lhs, const QString &rhs) {
        return TextRules::localizedCaseInsensitiveCompare(lhs, rhs) < 0;
    });
    return kept;
}

// A blank category becomes "other", which createSkillNow still looks up in the catalog like a
// given one.
QString normalizedCategory(const QString &category)
{
    const QString normalized = TextRules::lowercased(TextRules::trimmed(category));
    return normalized.isEmpty() ? QStringLiteral("other") : normalized;
}

// The result is never blank, so it passes the empty-text check in createSkillNow. It ends without
// a line break, because join puts them only between lines.
QString defaultSkillMD(const SkillManifest &manifest)
{
    const QStringList lines{
        QStringLiteral("---"),
        QStringLiteral("name: ") + manifest.slug,
        QStringLiteral("description: ") + TextRules::trimmed(manifest.summary),
        QStringLiteral("---"),
        QString(),
        QStringLiteral("# ") + TextRules::trimmed(manifest.displayName),
        QString(),
        QStringLiteral("Décrivez ici le fonctionnement de cette compétence."),
    };
    return lines.join(QLatin1Char('\n'));
}

// Throws at the largest value because adding one would overflow a signed integer, and
// latestSnapshots relies on newer revisions being higher.
qint64 raisedRevision(qint64 revision)
{
    if (revision == std::numeric_limits<qint64>::max())
        throw ORUVENWorkspaceError::integrityFailure(
            QStringLiteral("La révision du skill a atteint sa valeur maximale."));
    return revision + 1;
}

void checkSkillTextSize(const QString &text)
{
    // UTF-8 takes at most three bytes per UTF-16 unit: most texts need no encoding.
    if (qint64(text.size()) * 3 <= fs::maximumFileSize)
        return;
    // Only texts longer than a third of the limit in UTF-16 units get here; a plain ASCII text of
    // half the limit is encoded, measured and accepted.
    if (qint64(text.toUtf8().size()) > fs::maximumFileSize)
        throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le texte du skill est trop volumineux."));
}

// Invalid UTF-8 is reported as a read error on path, so damaged text is never returned.
QString decodeSkillText(const QByteArray &bytes, const QString &path, LeadingByteOrderMark mark)
{
    DecodedUtf8 decoded = decodeUtf8(bytes, mark);
    if (!decoded.valid)
        throw PlatformError::fromErrno(EILSEQ, QStringLiteral("read"), path);
    // The explicit move is needed: returning a member of a local object would otherwise copy it.
    return std::move(decoded.text);
}

} // namespace AuthoringRules

namespace {

const QString skillFileName = QStringLiteral("SKILL.md");
const QString manifestFileName = QStringLiteral("oruven.json");

// Writes one file of a private stage folder: a copied file of that name is
// replaced; a folder of that name is refused as a rename over it would be, so its
// content is never dropped. The stage is made durable as a whole, once, before the
// single move that publishes it.
void writeStagedFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = fs::join(folder, name);
    const fs::Kind existing = fs::linkStatus(path).kind;
    if (existing == fs::Kind::directory)
        throw PlatformError::fromErrno(EISDIR, QStringLiteral("write"), path);
    // Matters when saving, where copyTree has already put the old files in the stage; a creation
    // starts from an empty folder.
    if (existing != fs::Kind::none)
        fs::removeTree(path);
    fs::writeNewFile(path, bytes, 0600u);
}

} // namespace

void LocalWorkspaceService::writeSkillMD(const QString &text, const QString &folder)
{
    writeStagedFile(folder, skillFileName, text.toUtf8());
}

void LocalWorkspaceService::writeStagedManifest(const SkillManifest &manifest, const QString &folder)
{
    writeStagedFile(folder, manifestFileName, jsonEncoder(manifest.toJson()));
}

// Catches the failure instead of throwing, so publishStage can go on. The caller must pass the
// result to recordStagedSnapshot, which rethrows it.
LocalWorkspaceService::StagedSnapshot LocalWorkspaceService::stageSnapshotOf(const QString &skillStage,
                                                                              const Configuration &config)
{
    StagedSnapshot snapshot;
    try {
        snapshot.stage = stageSnapshot(skillStage, config);
    } catch (...) {
        snapshot.failure = std::current_exception();
    }
    return snapshot;
}

// An empty stage means no snapshot was taken, either because filling failed first or because the
// snapshot itself did.
void LocalWorkspaceService::discardStagedSnapshot(const StagedSnapshot &snapshot) noexcept
{
    if (snapshot.stage.isEmpty())
        return;
    fs::removeTreeQuietly(snapshot.stage);
}

// On success the caller takes over the returned snapshot stage; on an exception both stages are
// removed and the error passes through.
LocalWorkspaceService::StagedSnapshot LocalWorkspaceService::publishStage(const QString &stage,
                                                                           const Configuration &config,
                                                                           const std::function<void()> &fill,
                                                                           const std::function<void()> &publish)
{
    StagedSnapshot snapshot;
    try {
        fill();
        snapshot = stageSnapshotOf(stage, config);
        // The files must be on disk before the move, or a crash could leave the published name on
        // incomplete content.
        fs::syncFileSystem(stage);
        publish();
    } catch (...) {
        fs::removeTreeQuietly(stage);
        discardStagedSnapshot(snapshot);
        throw;
    }
    return snapshot;
}

void LocalWorkspaceService::recordStagedSnapshot(const SkillManifest &manifest, const StagedSnapshot &snapshot,
                                                 const QString &skillURL, const Configuration &config, bool syncMoves)
{
    std::exception_ptr failure = snapshot.failure;
    if (!failure) {
        try {
            publishSnapshot(manifest, snapshot.stage, config, false);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Runs even when the snapshot failed: the creation moves its folder without a sync of its own
    // and depends on this one.
    if (syncMoves)
        fs::syncFileSystem(skillURL);
    if (failure)
        std::rethrow_exception(failure);
}

QFuture<SkillDetail> LocalWorkspaceService::createSkill(const CreateSkillRequest &request)
{
    return runBootstrapped<SkillDetail>([this, request](const Configuration &config) {
        return createSkillNow(request, config);
    });
}

SkillDetail LocalWorkspaceService::createSkillNow(const CreateSkillRequest &request,
                                                  const Configuration &config)
{
    // Comes first because the slug is used as a path component below.
    WorkspaceValidation::validateSlug(request.slug);
    const QString displayName = TextRules::trimmed(request.displayName);
    if (displayName.isEmpty())
        throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Le nom du skill est vide."));
    ensureUnique(request.slug, config);
    // Whatever an assistant's folder already holds under this slug (a skill made
    // there by hand, say) is no copy of a skill of this workspace: installing the new
    // skill would take its place.
    for (const TargetKind target : allCases<TargetKind>())
        if (fs::linkStatus(fs::join(config.root(target), request.slug)).kind != fs::Kind::none)
            throw ORUVENWorkspaceError::duplicateSlug(request.slug);
    const QString category = AuthoringRules::normalizedCategory(request.category);
    const CategoryCatalog catalog = readCategoryCatalog(config);
    const bool known = std::any_of(catalog.categories.cbegin(), catalog.categories.cend(),
                                   [&](const SkillCategory &entry) {
                                       // Canonical equality lets an "é" stored as one character
                                       // match an "e" followed by a combining accent.
                                       return TextRules::canonicallyEqual(entry.id, category);
                                   });
    if (!known)
        throw ORUVENWorkspaceError::integrityFailure(QStringLiteral("Catégorie introuvable."));

    SkillManifest manifest;
    manifest.schemaVersion = 1;
    manifest.id = QUuid::createUuid();
    manifest.slug = request.slug;
    manifest.displayName = displayName;
    manifest.summary = TextRules::trimmed(request.summary);
    manifest.category = category;
    manifest.tags = AuthoringRules::normalizedTags(request.tags);
    manifest.maturity = request.maturity;
    manifest.revision = 1;
    manifest.createdAt = currentDate();
    manifest.updatedAt = manifest.createdAt;

    // A missing text gets the template, while a text that is given but blank is refused.
    const QString text = request.skillMD ? *request.skillMD : AuthoringRules::defaultSkillMD(manifest);
    if (TextRules::trimmed(text).isEmpty())
        throw ORUVENWorkspaceError::missingSkillFile(request.slug);
    AuthoringRules::checkSkillTextSize(text);

    // Every check on the request is done by now, so a refused one leaves no stage to clean up.
    const QString stage = makeStage(config);
    const QString destination = fs::join(config.skillsFolder(), request.slug);
    const StagedSnapshot snapshot = publishStage(
        stage, config,
        [&] {
            // One folder, no missing parents: a staging folder removed behind the
            // service's back fails the creation instead of being made again.
            fs::makeDirectory(stage, 0700u);
            writeSkillMD(text, stage);
            writeStagedManifest(manifest, stage);
        },
        [&] { fs::move(stage, destination, false); });
    // The skill is already published here: a failure from this point on reaches the caller with
    // the folder still in place.
    recordStagedSnapshot(manifest, snapshot, destination, config);
    // The digest list is empty because a new skill has no earlier version that assistants could
    // hold copies of.
    synchronize(manifest, destination, config, QStringList());
    return readSkillDetail(manifest, destination, config);
}

} // namespace oruven
