// The desktop's animation setting as the settings portal gives it: a fake
// portal on a private session bus, started by this test, answers the first
// reads and later announces changes.

#include "ORUVENDesignSystem/Foundations/ReduceMotion.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <memory>

using namespace oruven;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnome = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeKey = QStringLiteral("enable-animations");
const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeKey = QStringLiteral("AnimationDurationFactor");

// The settings part of the portal: Read(s, s) -> v, answering the value in a
// variant inside the variant as the real portal does, and SettingChanged.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(QDBusConnection connection)
        : m_connection(connection)
    {
    }

    QHash<QString, QVariant> values;
    int reads = 0;

    void announce(const QString &nameSpace, const QString &key, const QVariant &value)
    {
        values.insert(nameSpace + QLatin1Char('/') + key, value);
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        m_connection.send(signal);
    }

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key, const QDBusMessage &message)
    {
        ++reads;
        message.setDelayedReply(true);
        const auto found = values.constFind(nameSpace + QLatin1Char('/') + key);
        if (found == values.constEnd()) {
            m_connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                       QStringLiteral("Requested setting not found")));
            return {};
        }
        m_connection.send(message.createReply(
            QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(*found))))));
        return {};
    }

private:
    QDBusConnection m_connection;
};

// Spins the event loop until condition holds or two seconds have passed.
bool eventually(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(2000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The private bus: a session dbus-daemon of this test's own, whose address is
// set as the session bus before any use of it in this process.
struct PrivateBus
{
    QProcess daemon;
    QString address;

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            qWarning("dbus-daemon is needed (package dbus-daemon)");
            return false;
        }
        daemon.setProgram(program);
        daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                             QStringLiteral("--print-address=1")});
        daemon.start();
        if (!daemon.waitForStarted(5000))
            return false;
        while (!daemon.canReadLine() && daemon.waitForReadyRead(5000)) {
        }
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        if (address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        return true;
    }
    void stop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
};

PrivateBus *bus = nullptr;

class ReduceMotionPortal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus && !bus->address.isEmpty());
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus->address, QStringLiteral("fake-portal")));
        ASSERT_TRUE(connection->isConnected());
        portal = std::make_unique<FakePortal>(*connection);
        ASSERT_TRUE(connection->registerObject(portalPath, portal.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection->registerService(portalService));
    }
    void TearDown() override
    {
        connection->unregisterService(portalService);
        connection->unregisterObject(portalPath);
    }

    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<FakePortal> portal;
};

struct Change
{
    const char *name;
    QString nameSpace;
    QString key;
    QVariant motion;  // the desktop's value with animations on
    QVariant reduced; // the value that asks for reduced motion
};

void PrintTo(const Change &change, std::ostream *out)
{
    *out << change.name;
}

class ReduceMotionChanges : public ReduceMotionPortal, public ::testing::WithParamInterface<Change>
{
};

// The first answer is honoured, and every later change is followed, both ways.
TEST_P(ReduceMotionChanges, FollowsTheDesktopWhileRunning)
{
    const Change &c = GetParam();
    portal->values.insert(c.nameSpace + QLatin1Char('/') + c.key, c.reduced);
    DesktopMotionSetting setting(true);
    ASSERT_TRUE(eventually([&] { return setting.reduceMotion(); })) << "first answer";
    EXPECT_EQ(portal->reads, 2);

    portal->announce(c.nameSpace, c.key, c.motion);
    EXPECT_TRUE(eventually([&] { return !setting.reduceMotion(); })) << "change to motion";
    portal->announce(c.nameSpace, c.key, c.reduced);
    EXPECT_TRUE(eventually([&] { return setting.reduceMotion(); })) << "change back to reduced";

    // Other settings of the portal change nothing.
    portal->announce(c.nameSpace, QStringLiteral("other-key"), c.motion);
    portal->announce(c.nameSpace, c.key, c.reduced);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(setting.reduceMotion());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReduceMotionChanges,
    ::testing::Values(Change{"gnome", gnome, gnomeKey, QVariant(true), QVariant(false)},
                      Change{"kde", kde, kdeKey, QVariant(1.0), QVariant(0.0)}),
    [](const ::testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

// Without a first answer (the portal knows neither key), a later change is
// still heard.
TEST_F(ReduceMotionPortal, HearsAChangeAfterUnknownFirstAnswers)
{
    DesktopMotionSetting setting(true);
    ASSERT_TRUE(eventually([&] { return portal->reads == 2; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(setting.reduceMotion());
    portal->announce(kde, kdeKey, 0.0);
    EXPECT_TRUE(eventually([&] { return setting.reduceMotion(); }));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    PrivateBus privateBus;
    if (!privateBus.start())
        return 1;
    bus = &privateBus;
    const int status = RUN_ALL_TESTS();
    privateBus.stop();
    return status;
}

#include "ReduceMotionPortalTests.moc"
