#pragma once

#include "ORUVENCore/Domain/DomainEnum.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace oruven {

class ImportEnums
{
    Q_GADGET

public:
    // A candidate found on one side only (both sides of a collision carry
    // it too), or identically on both sides and imported once.
    enum class ImportClassification { singleSource, identical };
    Q_ENUM(ImportClassification)

    // The side of a collision that the user keeps.
    enum class CollisionChoice { claude, codex };
    Q_ENUM(CollisionChoice)
};

using ImportClassification = ImportEnums::ImportClassification;
using CollisionChoice = ImportEnums::CollisionChoice;

template <> struct IsDomainEnum<ImportClassification> : std::true_type {};
template <> struct IsDomainEnum<CollisionChoice> : std::true_type {};

inline std::optional<ImportClassification> importClassificationFromRawValue(const QString &text)
{
    return fromRawValue<ImportClassification>(text);
}
inline std::optional<CollisionChoice> collisionChoiceFromRawValue(const QString &text)
{
    return fromRawValue<CollisionChoice>(text);
}

// One importable skill found in an assistant folder; identity `id`.
struct ImportCandidate
{
    Q_GADGET
    // The id as its 36-character upper-case text, as the model reads it back.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(oruven::WorkspaceEnums::TargetKind source MEMBER source)
    Q_PROPERTY(QString digest MEMBER digest)
    Q_PROPERTY(oruven::ImportEnums::ImportClassification classification MEMBER classification)
    Q_PROPERTY(QString sourceURL MEMBER sourceURL)

public:
    QUuid id;
    QString idText() const { return uuidText(id); }
    QString slug;
    TargetKind source = TargetKind::claude;
    QString digest;
    ImportClassification classification = ImportClassification::singleSource;
    QString sourceURL; // absolute path of the candidate's folder

    bool operator==(const ImportCandidate &other) const;
};

size_t qHash(const ImportCandidate &candidate, size_t seed = 0);

// Two differing skills of one slug; identity `id`.
struct ImportCollision
{
    Q_GADGET
    // The id as its 36-character upper-case text, as the model reads it back.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(oruven::ImportCandidate claude MEMBER claude)
    Q_PROPERTY(oruven::ImportCandidate codex MEMBER codex)
    Q_PROPERTY(bool hasChoice READ hasChoice)
    // The chosen side's raw value, or an empty text while unresolved.
    Q_PROPERTY(QString choiceRawValue READ choiceRawValue)

public:
    QUuid id;
    QString idText() const { return uuidText(id); }
    QString slug;
    ImportCandidate claude;
    ImportCandidate codex;
    std::optional<CollisionChoice> choice; // absent while unresolved

    bool hasChoice() const { return choice.has_value(); }
    QString choiceRawValue() const { return choice ? toRawValue(*choice) : QString(); }

    bool operator==(const ImportCollision &other) const;
};

size_t qHash(const ImportCollision &collision, size_t seed = 0);

// An entry of an assistant folder that cannot be imported.
struct BlockedImport
{
    Q_GADGET
    Q_PROPERTY(oruven::WorkspaceEnums::TargetKind source MEMBER source)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString reason MEMBER reason)

public:
    TargetKind source = TargetKind::claude;
    QString name;
    QString reason; // short code chosen by the scan

    bool operator==(const BlockedImport &other) const;
};

size_t qHash(const BlockedImport &blocked, size_t seed = 0);

// A whole import proposal; identity `id`.
struct ImportPlan
{
    Q_GADGET
    // The id as its 36-character upper-case text, as the model reads it back.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(qint64 revision MEMBER revision)
    Q_PROPERTY(QList<oruven::ImportCandidate> candidates MEMBER candidates)
    Q_PROPERTY(QList<oruven::ImportCollision> collisions MEMBER collisions)
    Q_PROPERTY(QList<oruven::BlockedImport> blocked MEMBER blocked)
    Q_PROPERTY(QString planID READ idText)
    Q_PROPERTY(qint64 unresolvedCollisionCount READ unresolvedCollisionCount)
    Q_PROPERTY(bool isReadyToCommit READ isReadyToCommit)

public:
    QUuid id;
    QString idText() const { return uuidText(id); }
    qint64 revision = 1;
    QList<ImportCandidate> candidates;
    QList<ImportCollision> collisions;
    QList<BlockedImport> blocked;

    QUuid planID() const { return id; }
    // The number of collisions without a choice.
    qint64 unresolvedCollisionCount() const;
    // True exactly when every collision has a choice.
    bool isReadyToCommit() const;

    bool operator==(const ImportPlan &other) const;
};

size_t qHash(const ImportPlan &plan, size_t seed = 0);

} // namespace oruven

Q_DECLARE_METATYPE(oruven::ImportCandidate)
Q_DECLARE_METATYPE(oruven::ImportCollision)
Q_DECLARE_METATYPE(oruven::BlockedImport)
Q_DECLARE_METATYPE(oruven::ImportPlan)
