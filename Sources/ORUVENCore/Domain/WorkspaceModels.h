#pragma once

#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/Formats.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace oruven {

// The enumerations of a workspace, stored and compared as their raw values.
class WorkspaceEnums
{
    Q_GADGET

public:
    // The stage of a skill, stored in its manifest.
    enum class Maturity { draft, ready, active, obsolete };
    Q_ENUM(Maturity)

    // How the two assistants' copies of a skill stand.
    enum class SyncState { unknown, inSync, drifted, missing, failed };
    Q_ENUM(SyncState)

    // The two assistants whose skill folders receive copies, in the order in
    // which copies are installed, removed and compared.
    enum class TargetKind { claude, codex };
    Q_ENUM(TargetKind)
};

using Maturity = WorkspaceEnums::Maturity;
using SyncState = WorkspaceEnums::SyncState;
using TargetKind = WorkspaceEnums::TargetKind;

template <> struct IsDomainEnum<Maturity> : std::true_type {};
template <> struct IsDomainEnum<SyncState> : std::true_type {};
template <> struct IsDomainEnum<TargetKind> : std::true_type {};

inline std::optional<Maturity> maturityFromRawValue(const QString &text) { return fromRawValue<Maturity>(text); }
inline std::optional<SyncState> syncStateFromRawValue(const QString &text) { return fromRawValue<SyncState>(text); }
inline std::optional<TargetKind> targetKindFromRawValue(const QString &text) { return fromRawValue<TargetKind>(text); }

// One category of skills; identity `id`.
struct SkillCategory
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString colorHex MEMBER colorHex)
    Q_PROPERTY(bool isProtected MEMBER isProtected)

public:
    QString id;
    QString name;
    QString colorHex; // six upper-case hexadecimal digits without "#"
    bool isProtected = false;

    // The six built-in categories; only the last, "other", is protected.
    static const QList<SkillCategory> &defaults();

    // Exactly the four keys "id", "name", "colorHex", "isProtected".
    QJsonObject toJson() const;
    // Requires the four keys with values of their JSON type; other keys are
    // ignored. None when a key is missing or of another type.
    static std::optional<SkillCategory> fromJson(const QJsonValue &json);

    bool operator==(const SkillCategory &other) const;
};

size_t qHash(const SkillCategory &category, size_t seed = 0);

// The per-skill manifest stored as "oruven.json"; identity `id`.
struct SkillManifest
{
    Q_GADGET
    Q_PROPERTY(qint64 schemaVersion MEMBER schemaVersion)
    // QML sees the id as its 36-character upper-case text (see uuidText),
    // the one form every id-taking operation of the model reads.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(oruven::WorkspaceEnums::Maturity maturity MEMBER maturity)
    Q_PROPERTY(qint64 revision MEMBER revision)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt)

public:
    qint64 schemaVersion = 1;
    QUuid id;
    QString idText() const { return uuidText(id); }
    QString slug;
    QString displayName;
    QString summary;
    QString category;
    QStringList tags;
    Maturity maturity = Maturity::draft;
    qint64 revision = 1;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The eleven keys: numbers for the integers, the UUID as its upper-case
    // 36-character text, tags as an array of strings, maturity as its raw
    // value and both dates as ISO-8601 UTC texts with whole seconds.
    QJsonObject toJson() const;

    // Strict decoding: each of the eleven keys present with a value of its
    // JSON type (integers without fraction), `id` a 36-character UUID text,
    // `maturity` a raw value, the dates ISO-8601. Unknown keys are dropped;
    // values are not checked (a revision of 0 decodes). None on any failure.
    static std::optional<SkillManifest> fromJson(const QJsonObject &json);
    static std::optional<SkillManifest> fromJson(const QJsonValue &json);

    bool operator==(const SkillManifest &other) const;
};

size_t qHash(const SkillManifest &manifest, size_t seed = 0);

// One skill as listed in an overview; identity `id`.
struct SkillSummary
{
    Q_GADGET
    // QML sees the id as its 36-character upper-case text (see uuidText),
    // the one form every id-taking operation of the model reads.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(oruven::WorkspaceEnums::Maturity maturity MEMBER maturity)
    Q_PROPERTY(oruven::WorkspaceEnums::SyncState syncState MEMBER syncState)
    Q_PROPERTY(qint64 revision MEMBER revision)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt)

public:
    QUuid id;
    QString idText() const { return uuidText(id); }
    QString slug;
    QString displayName;
    QString summary;
    QString category;
    QStringList tags;
    Maturity maturity = Maturity::draft;
    SyncState syncState = SyncState::unknown;
    qint64 revision = 0;
    QDateTime updatedAt;

    SkillSummary() = default;
    // Copies the listed fields from the manifest unchanged; schemaVersion and
    // createdAt are not carried.
    SkillSummary(const SkillManifest &manifest, SyncState syncState);

    bool operator==(const SkillSummary &other) const;
};

size_t qHash(const SkillSummary &summary, size_t seed = 0);

// One opened skill; identity: its manifest's id.
struct SkillDetail
{
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(oruven::SkillManifest manifest MEMBER manifest)
    Q_PROPERTY(QString skillMD MEMBER skillMD)
    Q_PROPERTY(QStringList relativeFiles MEMBER relativeFiles)
    Q_PROPERTY(QString contentRevision MEMBER contentRevision)
    Q_PROPERTY(oruven::WorkspaceEnums::SyncState syncState MEMBER syncState)

public:
    SkillManifest manifest;
    QString skillMD;
    QStringList relativeFiles;
    QString contentRevision;
    SyncState syncState = SyncState::unknown;
    // A sentence for the user about the operation that answered this detail, which
    // succeeded all the same (an earlier version kept in the recovery folder); empty
    // for nearly every answer.
    QString notice;

    QUuid id() const { return manifest.id; }
    QString idText() const { return uuidText(manifest.id); }

    bool operator==(const SkillDetail &other) const;
};

size_t qHash(const SkillDetail &detail, size_t seed = 0);

// The fields of a skill to create, carried exactly as entered.
struct CreateSkillRequest
{
    Q_GADGET
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(oruven::WorkspaceEnums::Maturity maturity MEMBER maturity)

public:
    QString slug;
    QString displayName;
    QString summary;
    QString category;
    QStringList tags;
    Maturity maturity = Maturity::draft;
    // Absent asks for the default text; absent and empty are different.
    std::optional<QString> skillMD;

    bool operator==(const CreateSkillRequest &other) const;
};

size_t qHash(const CreateSkillRequest &request, size_t seed = 0);

// The state of a whole workspace as most service operations return it.
struct WorkspaceOverview
{
    Q_GADGET
    Q_PROPERTY(QString workspaceURL MEMBER workspaceURL)
    Q_PROPERTY(QList<oruven::SkillSummary> skills MEMBER skills)
    Q_PROPERTY(QList<oruven::SkillSummary> trashedSkills MEMBER trashedSkills)
    Q_PROPERTY(QList<oruven::SkillCategory> categories MEMBER categories)

public:
    QString workspaceURL; // absolute path of the workspace folder
    QList<SkillSummary> skills;
    QList<SkillSummary> trashedSkills;
    QList<SkillCategory> categories;

    bool operator==(const WorkspaceOverview &other) const;
};

size_t qHash(const WorkspaceOverview &overview, size_t seed = 0);

} // namespace oruven

Q_DECLARE_METATYPE(oruven::SkillCategory)
Q_DECLARE_METATYPE(oruven::SkillManifest)
Q_DECLARE_METATYPE(oruven::SkillSummary)
Q_DECLARE_METATYPE(oruven::SkillDetail)
Q_DECLARE_METATYPE(oruven::CreateSkillRequest)
Q_DECLARE_METATYPE(oruven::WorkspaceOverview)
