#pragma once

// A child process of a test, started from a driver program with its standard
// output on a pipe, and read a line at a time.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace oruven::testing {

struct Child
{
    pid_t pid = -1;
    int output = -1;
};

// program with arguments; its standard output is the child's `output`.
inline Child startChild(const char *program, const QStringList &arguments)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    QList<QByteArray> bytes;
    bytes.append(QByteArray(program));
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// The next line the child writes (trimmed), or what it wrote before closing its
// output or before timeoutMs passed.
inline QByteArray readChildLine(int fd, int timeoutMs)
{
    QByteArray line;
    QElapsedTimer timer;
    timer.start();
    while (!line.endsWith('\n')) {
        pollfd poller{fd, POLLIN, 0};
        const int left = timeoutMs - int(timer.elapsed());
        if (left <= 0 || ::poll(&poller, 1, left) <= 0)
            break;
        char c;
        const ssize_t got = ::read(fd, &c, 1);
        if (got <= 0)
            break;
        line.append(c);
    }
    return line.trimmed();
}

// Waits for the child's end; answers its wait status.
inline int finishChild(Child &child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(child.output);
    return status;
}

} // namespace oruven::testing
