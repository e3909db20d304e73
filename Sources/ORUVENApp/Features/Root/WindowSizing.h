#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// The window's first and smallest sizes, in points.
namespace oruven::windowsizing {

// The size the window opens at on a roomy screen.
inline constexpr QSize defaultSize{1080, 720};

// The smallest content each screen lays out without losing a part of it.
// Onboarding: its frame (header, progress bar, step area, controls).
inline constexpr QSize onboardingMinimum{880, 620};
// Library: the navigation rail (70), the category rail (214), their two
// hairlines and a pane of one card column (182) with its margins (2 × 28).
inline constexpr QSize libraryMinimum{70 + 1 + 214 + 1 + 182 + 2 * 28, 560};
// Skill editor: the navigation rail, the file tree at its narrowest (190), a
// divider and the editor pane at its narrowest (480).
inline constexpr QSize editorMinimum{70 + 190 + 1 + 480, 560};

// The size every screen needs: the largest of the three, per dimension.
QSize contentMinimum();

// The minimum size of the window on a screen whose available area is
// `available`: the content's minimum, but never more than the screen holds
// (an empty `available`, from a screen not yet known, bounds nothing).
QSize minimumSize(QSize available);

// The window's first size: the default size, or the screen's available size
// where that is smaller, and never below the minimum.
QSize initialSize(QSize available);

} // namespace oruven::windowsizing

namespace oruven {

// QML face of the rules above, for the window.
class WindowSizing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QSize minimumSize(QSize available) const { return windowsizing::minimumSize(available); }
    Q_INVOKABLE QSize initialSize(QSize available) const { return windowsizing::initialSize(available); }
};

} // namespace oruven
