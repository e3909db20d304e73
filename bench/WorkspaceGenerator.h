/*
 * Builds each skill's files from its index and the options alone, so two runs with the same
 * options write the same visible bytes; the manifests differ, with a fresh id and the current
 * time. generateSkills makes the file list once per skill and writes it to the workspace and to
 * both assistant folders as the options ask. A caller can rebuild one skill's files later from its
 * number, as the trash benchmark does for its history snapshots. The bootstrap has to come first,
 * since the folders of the workspace layout are not made here.
 */
#pragma once

// Generates workspaces of N skills for the benchmarks: three files per skill (about
// 20 KB in all) plus the manifest, and, when asked, both assistants' copies in sync.

#include "ORUVENInfrastructure/Workspace/FileSystem.h"

#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QString>
#include <QUuid>

#include <utility>

namespace oruven::bench {

struct GeneratorOptions
{
    int skills = 1000;
    bool canonical = true;     // skills under workspace/skills with their manifests
    bool claudeCopies = true;  // plain copies in the Claude folder
    bool codexCopies = true;   // plain copies in the Codex folder
    // The three sizes are whole file sizes: the front matter of SKILL.md and the first line of the
    // script count towards them.
    qsizetype skillMdBytes = 4 * 1024;
    qsizetype referenceBytes = 12 * 1024;
    qsizetype scriptBytes = 4 * 1024;
};

inline QByteArray fillerText(qsizetype size, quint32 seed)
{
    static const char words[][10] = {"skill ", "agent ", "review ", "deploy ", "query ", "index ",
                                     "format ", "commit ", "schema ", "render "};
    QByteArray text;
    // A word and its line break overshoot the size by at most 7 bytes, so the 16 spare bytes avoid
    // a second allocation.
    text.reserve(size + 16);
    quint32 state = seed * 2654435761u + 1;
    qsizetype column = 0;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        // The word comes from the upper bits, because the low bits of such a generator repeat
        // after a short period.
        const char *word = words[(state >> 16) % 10];
        text.append(word);
        column += qsizetype(qstrlen(word));
        // Lines break after a whole word, which makes them 73 to 79 characters long.
        if (column > 72) {
            text.append('\n');
            column = 0;
        }
    }
    text.truncate(size);
    return text;
}

// Index 7 gives skill-00007. The trash benchmark reads the index back from the digits after the
// last hyphen, so they must stay last.
inline QString benchSlug(int index)
{
    return QStringLiteral("skill-%1").arg(index, 5, 10, QLatin1Char('0'));
}

// The visible files of one generated skill (no manifest).
inline QList<std::pair<QString, QByteArray>> benchSkillFiles(int index, const GeneratorOptions &options)
{
    const QString slug = benchSlug(index);
    QByteArray skillMd = QStringLiteral("---\nname: %1\ndescription: Generated skill %2\n---\n\n# %1\n\n")
                             .arg(slug)
                             .arg(index)
                             .toUtf8();
    // Three seeds per skill keep the files' texts apart: skill 5 uses 15, 16 and 17, and skill 6
    // starts at 18.
    skillMd += fillerText(options.skillMdBytes - skillMd.size(), quint32(index) * 3 + 0);
    return {{QStringLiteral("SKILL.md"), skillMd},
            {QStringLiteral("reference.md"), fillerText(options.referenceBytes, quint32(index) * 3 + 1)},
            {QStringLiteral("scripts/run.sh"), QByteArray("#!/bin/sh\n") + fillerText(options.scriptBytes - 10, quint32(index) * 3 + 2)}};
}

inline SkillManifest benchManifest(int index)
{
    SkillManifest manifest;
    manifest.schemaVersion = 1;
    manifest.id = QUuid::createUuid();
    manifest.slug = benchSlug(index);
    manifest.displayName = QStringLiteral("Skill %1").arg(index);
    manifest.summary = QStringLiteral("Generated skill number %1").arg(index);
    manifest.category = QStringLiteral("other");
    manifest.maturity = Maturity::active;
    manifest.revision = 1;
    manifest.createdAt = wholeSecondsUtc(QDateTime::currentDateTimeUtc());
    manifest.updatedAt = manifest.createdAt;
    return manifest;
}

inline void writeBenchTree(const QString &folder, const QList<std::pair<QString, QByteArray>> &files)
{
    // scripts is the one subfolder in the file list; a file in another subfolder would need its
    // folder made here too.
    fs::makeDirectories(folder + QStringLiteral("/scripts"), 0700);
    for (const auto &[relative, bytes] : files)
        fs::writeNewFile(folder + QLatin1Char('/') + relative, bytes, 0600);
}

// Writes the skills; the workspace layout itself comes from a bootstrap.
inline void generateSkills(const QString &workspace, const QString &claude, const QString &codex,
                           const GeneratorOptions &options)
{
    for (int i = 0; i < options.skills; ++i) {
        // One list serves all three places, which is what keeps the copies byte for byte equal to
        // the skill.
        const auto files = benchSkillFiles(i, options);
        const QString slug = benchSlug(i);
        if (options.canonical) {
            const QString folder = workspace + QStringLiteral("/skills/") + slug;
            writeBenchTree(folder, files);
            fs::writeNewFile(folder + QStringLiteral("/oruven.json"),
                             QJsonDocument(benchManifest(i).toJson()).toJson(QJsonDocument::Indented), 0600);
        }
        if (options.claudeCopies)
            writeBenchTree(claude + QLatin1Char('/') + slug, files);
        if (options.codexCopies)
            writeBenchTree(codex + QLatin1Char('/') + slug, files);
    }
}

} // namespace oruven::bench
