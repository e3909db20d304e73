#pragma once

#include <QString>

namespace oruven {

// Where the workspace folder lies by default.
class WorkspaceLocating
{
public:
    virtual ~WorkspaceLocating();

    // Absolute path of the default workspace folder; does not fail.
    virtual QString defaultWorkspaceURL() const = 0;

protected:
    WorkspaceLocating() = default;
    WorkspaceLocating(const WorkspaceLocating &) = default;
    WorkspaceLocating &operator=(const WorkspaceLocating &) = default;
};

} // namespace oruven
