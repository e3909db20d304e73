#include "LocalWorkspaceService.h"

#include "FileSystem.h"
#include "PlatformError.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <QCollatorSortKey>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>

namespace oruven {

namespace {

// Stable sort of summaries by display name in the standard order. keys: the sort key
// of each summary's display name, when the caller has them already (keys of the
// standard collators of several threads compare alike: same locale, same options).
void sortByDisplayName(QList<SkillSummary> &summaries, QList<QCollatorSortKey> known = {})
{
    const QCollator &collator = TextRules::standardCollator();
    QList<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(summaries.size());
    for (qsizetype i = 0; i < summaries.size(); ++i)
        keys.append({known.size() == summaries.size() ? std::move(known[i]) : collator.sortKey(summaries[i].displayName),
                     i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QList<SkillSummary> sorted;
    sorted.reserve(summaries.size());
    for (const auto &key : keys)
        sorted.append(std::move(summaries[key.second]));
    summaries = std::move(sorted);
}

// A refusal of a skill's own SKILL.md (a link, a special file, a file over the
// limit) names it by its path below the skill's folder, "SKILL.md", which every
// skill has: the overview puts the skill's folder in front of it ("demo/SKILL.md").
// Other entries keep their path below the skill, which a search finds.
std::exception_ptr namingTheSkill(std::exception_ptr error, const QString &skillURL)
{
    try {
        std::rethrow_exception(error);
    } catch (const ORUVENWorkspaceError &refusal) {
        if (refusal.text() != QLatin1String("SKILL.md"))
            return error;
        const QString named = fs::fileName(skillURL) + QLatin1Char('/') + refusal.text();
        if (refusal.kind() == ORUVENWorkspaceError::Kind::symlinkUnsupported)
            return std::make_exception_ptr(ORUVENWorkspaceError::symlinkUnsupported(named));
        if (refusal.kind() == ORUVENWorkspaceError::Kind::unsafeImport)
            return std::make_exception_ptr(ORUVENWorkspaceError::unsafeImport(named));
    } catch (...) {
    }
    return error;
}

} // namespace

WorkspaceOverview LocalWorkspaceService::makeOverview(const Configuration &config, const OverviewHints *hints) const
{
    // The skills folder held for the length of the overview: every skill's folder and
    // manifest is then reached from it in one step instead of from the workspace. One
    // that cannot be held is listed below, and fails there, as it would without.
    std::shared_ptr<fs::HeldFolder> skillsFolder;
    try {
        skillsFolder = std::make_shared<fs::HeldFolder>(config.skillsFolder());
    } catch (const PlatformError &) {
    }
    const QList<SkillRecord> active = activeManifests(config, hints ? &hints->manifests : nullptr);

    // The sync states are independent reads: digest the skills in parallel, then
    // report the first failure in listing order, as a sequential pass would.
    // Each task also collates its skill's display name for the sort below.
    struct Item
    {
        const SkillRecord *record;
        SyncState state = SyncState::unknown;
        std::exception_ptr error;
        std::optional<QCollatorSortKey> key;
    };
    QList<Item> items;
    items.reserve(active.size());
    for (const SkillRecord &record : active)
        items.append(Item{&record, SyncState::unknown, nullptr, std::nullopt});
    const auto compute = [this, &config, hints](Item &item) {
        try {
            const QUuid &id = item.record->manifest.id;
            const auto known = hints ? hints->states.constFind(id) : QHash<QUuid, SyncState>::const_iterator();
            if (hints && known != hints->states.cend() && !failedSyncTargets_.contains(id)) {
                item.state = *known;
            } else {
                const auto digest = hints ? hints->digests.constFind(id) : QHash<QUuid, QString>::const_iterator();
                item.state = syncState(item.record->manifest, item.record->url, config,
                                       hints && digest != hints->digests.cend() ? std::optional<QString>(*digest)
                                                                                 : std::nullopt);
            }
            item.key = TextRules::standardCollator().sortKey(item.record->manifest.displayName);
        } catch (...) {
            item.error = namingTheSkill(std::current_exception(), item.record->url);
        }
    };
    if (items.size() > 1)
        QtConcurrent::blockingMap(items, compute);
    else
        std::for_each(items.begin(), items.end(), compute);

    QList<SkillSummary> skills;
    QList<QCollatorSortKey> keys;
    skills.reserve(items.size());
    keys.reserve(items.size());
    for (Item &item : items) {
        if (item.error)
            std::rethrow_exception(item.error);
        skills.append(SkillSummary(item.record->manifest, item.state));
        keys.append(std::move(*item.key));
    }
    sortByDisplayName(skills, std::move(keys));

    QList<SkillSummary> trashed;
    for (const SkillRecord &record : trashedManifests(config))
        trashed.append(SkillSummary(record.manifest, SyncState::unknown));
    sortByDisplayName(trashed);

    QList<SkillCategory> categories = readCategoryCatalog(config).categories;
    std::stable_sort(categories.begin(), categories.end(), [](const SkillCategory &a, const SkillCategory &b) {
        if (a.isProtected != b.isProtected)
            return !a.isProtected;
        return TextRules::standardLess(a.name, b.name);
    });

    WorkspaceOverview overview;
    overview.workspaceURL = config.workspace;
    overview.skills = std::move(skills);
    overview.trashedSkills = std::move(trashed);
    overview.categories = std::move(categories);
    return overview;
}

QFuture<WorkspaceOverview> LocalWorkspaceService::reload()
{
    return runBootstrapped<WorkspaceOverview>([this](const Configuration &config) {
        return makeOverview(config);
    });
}

} // namespace oruven
