#include "ReduceMotion.h"

#include <QFileInfo>
#include <QVariant>

#ifdef ORUVEN_HAVE_QTDBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace oruven {

namespace {
constexpr auto kPortalService = "org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = "/org/freedesktop/portal/desktop";
constexpr auto kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr auto kGnomeNamespace = "org.gnome.desktop.interface";
constexpr auto kGnomeKey = "enable-animations";
constexpr auto kKdeNamespace = "org.kde.kdeglobals.KDE";
constexpr auto kKdeKey = "AnimationDurationFactor";
constexpr int kCallTimeoutMs = 1000;

#ifdef ORUVEN_HAVE_QTDBUS
// Only talk to a session bus that exists: never let the bus library try to
// launch one.
bool sessionBusPresent()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// The portal's Read answers a variant holding a variant; ReadOne one level less.
QVariant unwrap(QVariant v)
{
    for (int i = 0; i < 4 && v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>(); ++i)
        v = qvariant_cast<QDBusVariant>(v).variant();
    return v;
}

// Hears the portal's SettingChanged(s namespace, s key, v value) for one
// setting. QtDBus hands a `v` argument to a slot as QDBusVariant and connects
// a signal only to a slot of that exact signature.
class PortalListener : public QObject
{
    Q_OBJECT
public:
    explicit PortalListener(DesktopMotionSetting *setting)
        : QObject(setting)
        , m_setting(setting)
    {
    }

public slots:
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
    {
        m_setting->apply(nameSpace, key, value.variant());
    }

private:
    DesktopMotionSetting *m_setting;
};
#endif
} // namespace

DesktopMotionSetting *DesktopMotionSetting::instance()
{
    static DesktopMotionSetting *setting = new DesktopMotionSetting(true); // lives as long as the process
    return setting;
}

DesktopMotionSetting::DesktopMotionSetting(bool query)
{
    if (query)
        queryDesktop();
}

void DesktopMotionSetting::setOverride(bool reduce)
{
    m_overridden = true;
    if (m_reduce == reduce)
        return;
    m_reduce = reduce;
    emit reduceMotionChanged();
}

void DesktopMotionSetting::queryDesktop()
{
#ifdef ORUVEN_HAVE_QTDBUS
    if (!sessionBusPresent())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Listen first, so that a change made while the first answers travel is
    // not missed.
    // The slot's QDBusVariant must be a known type before QtDBus matches the
    // signature, or the connection is refused.
    qRegisterMetaType<QDBusVariant>();
    auto *listener = new PortalListener(this);
    if (!bus.connect(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                     QString::fromLatin1(kSettingsInterface), QStringLiteral("SettingChanged"), listener,
                     SLOT(settingChanged(QString, QString, QDBusVariant))))
        qWarning("Reduce motion: cannot follow the desktop's animation setting: %s",
                 qUtf8Printable(bus.lastError().message()));
    readKey(QString::fromLatin1(kGnomeNamespace), QString::fromLatin1(kGnomeKey));
    readKey(QString::fromLatin1(kKdeNamespace), QString::fromLatin1(kKdeKey));
#endif
}

void DesktopMotionSetting::readKey(const QString &nameSpace, const QString &key)
{
#ifdef ORUVEN_HAVE_QTDBUS
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
    call << nameSpace << key;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return; // unknown: keep motion
        apply(nameSpace, key, reply.arguments().constFirst());
    });
#else
    Q_UNUSED(nameSpace);
    Q_UNUSED(key);
#endif
}

void DesktopMotionSetting::apply(const QString &nameSpace, const QString &key, const QVariant &raw)
{
#ifdef ORUVEN_HAVE_QTDBUS
    const QVariant value = unwrap(raw);
#else
    const QVariant value = raw;
#endif
    if (nameSpace == QLatin1String(kGnomeNamespace) && key == QLatin1String(kGnomeKey)) {
        if (value.typeId() != QMetaType::Bool)
            return;
        m_gnomeAnimations = value.toBool() ? 1 : 0;
    } else if (nameSpace == QLatin1String(kKdeNamespace) && key == QLatin1String(kKdeKey)) {
        bool ok = false;
        const double factor = value.toDouble(&ok);
        if (!ok)
            return;
        m_kdeAnimations = factor == 0.0 ? 0 : 1;
    } else {
        return;
    }
    update();
}

void DesktopMotionSetting::update()
{
    if (m_overridden)
        return;
    const bool reduce = m_gnomeAnimations == 0 || m_kdeAnimations == 0;
    if (reduce == m_reduce)
        return;
    m_reduce = reduce;
    emit reduceMotionChanged();
}

ReduceMotion::ReduceMotion(QObject *parent)
    : QObject(parent)
{
    connect(DesktopMotionSetting::instance(), &DesktopMotionSetting::reduceMotionChanged, this,
            &ReduceMotion::enabledChanged);
}

bool ReduceMotion::enabled() const
{
    return DesktopMotionSetting::instance()->reduceMotion();
}

void ReduceMotion::setEnabled(bool enabled)
{
    DesktopMotionSetting::instance()->setOverride(enabled);
}

} // namespace oruven

#ifdef ORUVEN_HAVE_QTDBUS
#include "ReduceMotion.moc"
#endif
