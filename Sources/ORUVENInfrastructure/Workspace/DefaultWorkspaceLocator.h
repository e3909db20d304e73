#pragma once

#include "ORUVENCore/Contracts/WorkspaceLocating.h"

#include <QString>

namespace oruven {

// The default workspace folder: "ORUVEN" in the given home folder.
class DefaultWorkspaceLocator final : public WorkspaceLocating
{
public:
    explicit DefaultWorkspaceLocator(QString homeDirectory) : homeDirectory(std::move(homeDirectory)) {}

    // Touches no file.
    QString defaultWorkspaceURL() const override;

    const QString homeDirectory;
};

} // namespace oruven
