/*
 * Sizes the window by taking width and height separately: the largest content size, cut to the
 * screen, is the floor under the default size cut likewise.
 */
#include "WindowSizing.h"

#include <algorithm>

namespace oruven::windowsizing {

QSize contentMinimum()
{
    // With today's constants this is 880 x 620, as the library needs 524 x 560 and the editor 741
    // x 560.
    return onboardingMinimum.expandedTo(libraryMinimum).expandedTo(editorMinimum);
}

QSize minimumSize(QSize available)
{
    QSize m = contentMinimum();
    if (available.width() > 0)
        m.setWidth(std::min(m.width(), available.width()));
    if (available.height() > 0)
        m.setHeight(std::min(m.height(), available.height()));
    return m;
}

QSize initialSize(QSize available)
{
    QSize s = defaultSize;
    if (available.width() > 0)
        s.setWidth(std::min(s.width(), available.width()));
    if (available.height() > 0)
        s.setHeight(std::min(s.height(), available.height()));
    return s.expandedTo(minimumSize(available));
}

} // namespace oruven::windowsizing
