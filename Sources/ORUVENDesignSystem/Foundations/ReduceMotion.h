#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace oruven {

// Process-wide answer to "does the desktop ask for reduced motion?".
// Read once from the desktop's animation setting (freedesktop settings portal:
// GNOME's enable-animations, KDE's animation duration factor) and kept up to
// date by the portal's change signal; false while unknown.
class DesktopMotionSetting : public QObject
{
    Q_OBJECT
public:
    static DesktopMotionSetting *instance();
    // `queryDesktop` false: a setting that only hears what it is told (tests).
    explicit DesktopMotionSetting(bool queryDesktop);

    bool reduceMotion() const { return m_reduce; }
    // Fixes the answer (tests, or a caller that knows better); later desktop
    // answers no longer change it.
    void setOverride(bool reduce);
    // One answer of the settings portal (value possibly wrapped in variants);
    // keys other than the two animation settings are ignored.
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);

signals:
    void reduceMotionChanged();

private:
    void queryDesktop();
    void readKey(const QString &nameSpace, const QString &key);
    void update();

    bool m_reduce = false;
    bool m_overridden = false;
    int m_gnomeAnimations = -1;   // -1 unknown, 0 off, 1 on
    int m_kdeAnimations = -1;     // -1 unknown, 0 factor 0, 1 otherwise
};

// QML face of DesktopMotionSetting: `ORUVENReduceMotion.enabled`.
class ReduceMotion : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENReduceMotion)
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit ReduceMotion(QObject *parent = nullptr);

    bool enabled() const;
    void setEnabled(bool enabled);
    // The duration a screen animation should take: `ms`, or 0 under reduced motion.
    Q_INVOKABLE int duration(int ms) const { return enabled() ? 0 : ms; }

signals:
    void enabledChanged();
};

} // namespace oruven
