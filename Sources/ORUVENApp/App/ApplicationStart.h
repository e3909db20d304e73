#pragma once

#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENInfrastructure/Workspace/DefaultWorkspaceLocator.h"

#include <QQmlApplicationEngine>

#include <memory>

namespace oruven {

class AppModel;

// The process's start, from the application object to the loaded window: the
// locator, the one workspace service, the environment and the window's model,
// then the style, the translations, the brand font and the window itself.
//
// The workspace is asked for as soon as the model exists: its bootstrap reads
// every skill on the service's worker while this thread makes the window, and
// the window's start() then awaits that answer instead of asking again.
class ApplicationStart
{
public:
    // Needs the application object; builds everything up to the window.
    ApplicationStart();
    ~ApplicationStart();
    ApplicationStart(const ApplicationStart &) = delete;
    ApplicationStart &operator=(const ApplicationStart &) = delete;

    const AppEnvironment &environment() const { return m_environment; }
    const std::shared_ptr<AppModel> &model() const { return m_model; }
    QQmlApplicationEngine &engine() { return m_engine; }

    // Loads the window over the model; false when its root could not be made.
    bool loadWindow();

private:
    const DefaultWorkspaceLocator m_locator;
    AppEnvironment m_environment;
    // The window's model outlives the engine that shows it.
    std::shared_ptr<AppModel> m_model;
    QQmlApplicationEngine m_engine;
};

} // namespace oruven
