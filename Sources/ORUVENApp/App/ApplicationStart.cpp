#include "ORUVENApp/App/ApplicationStart.h"

#include "ORUVENApp/App/AccessibleItemStates.h"
#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/App/BrandFontRegistrar.h"
#include "ORUVENApp/App/QtTranslations.h"
#include "ORUVENDesignSystem/Foundations/DesignSystem.h"
#include "ORUVENInfrastructure/Workspace/FileSystem.h"
#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickStyle>

namespace oruven {

ApplicationStart::ApplicationStart() : m_locator(QDir::homePath())
{
    // As many open files as the system lets this user have: the desktop's usual soft
    // limit of 1,024 is soon reached by the parallel reads of a large library.
    fs::raiseOpenFileLimit();

    // The process's locator, its one workspace service and the environment; then
    // the window's model, which asks for the workspace at once.
    m_environment = AppEnvironment::live(m_locator, std::make_shared<LocalWorkspaceService>());
    m_model = m_environment.makeAppModel();
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    m_model->bootstrapAhead();

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    installAccessibleItemStates();
    // Qt's own dialogs speak French too, where Qt's catalogues are installed.
    QtTranslations::installFrench(*QCoreApplication::instance());
    BrandFontRegistrar::registerBrandFont();
}

ApplicationStart::~ApplicationStart()
{
    // Let a running workspace operation end before the service goes away.
    m_model->finishPendingTasks();
}

bool ApplicationStart::loadWindow()
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    installDesignSystem(&m_engine);
    m_engine.setInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue(m_model.get())}});
    m_engine.load(QUrl(QStringLiteral("qrc:/ORUVENApp/Features/Root/Main.qml")));
    return !m_engine.rootObjects().isEmpty();
}

} // namespace oruven
