// The child process of the lock test:
//   <hold|try> <workspace> <claude> <codex> <runtime folder>
// bootstraps a service on the three folders with XDG_RUNTIME_DIR set to the runtime
// folder and prints "ready", or "refused <message>" when the bootstrap fails. "hold"
// then keeps the workspace open until the process is killed; "try" exits.

#include "ORUVENInfrastructure/Workspace/LocalWorkspaceService.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

using namespace oruven;

int main(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    ::setenv("XDG_RUNTIME_DIR", argv[5], 1);
    QCoreApplication application(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    LocalWorkspaceService service;
    try {
        QFuture<WorkspaceOverview> future = service.bootstrap(QString::fromLocal8Bit(argv[2]),
                                                              QString::fromLocal8Bit(argv[3]),
                                                              QString::fromLocal8Bit(argv[4]));
        future.waitForFinished();
        future.result();
    } catch (const ORUVENWorkspaceError &error) {
        std::fprintf(stdout, "refused %s\n", qPrintable(error.description()));
        std::fflush(stdout);
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stdout, "failed %s\n", error.what());
        std::fflush(stdout);
        return 1;
    }
    std::fprintf(stdout, "ready\n");
    std::fflush(stdout);
    if (mode == QLatin1String("hold"))
        for (;;)
            ::pause();
    return 0;
}
