#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QString>

namespace oruven {

// The three bootstrapped folders (standardised absolute paths) and the locations
// derived from the workspace folder. Computed on request; touches no file.
struct Configuration
{
    QString workspace;
    QString claude;
    QString codex;

    QString root(TargetKind target) const { return target == TargetKind::claude ? claude : codex; }

    QString skillsFolder() const { return workspace + QStringLiteral("/skills"); }
    QString metadataFolder() const { return workspace + QStringLiteral("/.oruven"); }
    QString historyFolder() const { return metadataFolder() + QStringLiteral("/history"); }
    QString trash() const { return metadataFolder() + QStringLiteral("/trash"); }
    QString stagingFolder() const { return metadataFolder() + QStringLiteral("/staging"); }
    QString recoveryFolder() const { return metadataFolder() + QStringLiteral("/recovery"); }
    QString eventsFolder() const { return metadataFolder() + QStringLiteral("/events"); }
    QString workspaceMetadataFile() const { return metadataFolder() + QStringLiteral("/workspace.json"); }
    QString categories() const { return metadataFolder() + QStringLiteral("/categories.json"); }
    // The file whose flock keeps a second process off the workspace.
    QString lockFile() const { return metadataFolder() + QStringLiteral("/lock"); }

    bool operator==(const Configuration &other) const = default;
};

} // namespace oruven
