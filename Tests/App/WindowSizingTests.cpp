#include <gtest/gtest.h>

#include "ORUVENApp/Features/Root/WindowSizing.h"

using namespace oruven::windowsizing;

TEST(WindowSizing, MinimumHoldsEveryScreenAndFitsTheScreen)
{
    // The onboarding's frame is the largest of the three layouts.
    EXPECT_EQ(contentMinimum(), QSize(880, 620));
    EXPECT_GE(contentMinimum().width(), libraryMinimum.width());
    EXPECT_GE(contentMinimum().width(), editorMinimum.width());

    struct Case { QSize available; QSize minimum; QSize initial; };
    const Case cases[] = {
        // A roomy screen: the default size, the layouts' minimum.
        {{1920, 1050}, {880, 620}, {1080, 720}},
        // A screen of 1600 by 1000 pixels at scale 2 offers 800 by 500 points:
        // the window fills it and its minimum shrinks to it.
        {{800, 500}, {800, 500}, {800, 500}},
        // Smaller than the default, larger than the minimum.
        {{1000, 680}, {880, 620}, {1000, 680}},
        // Narrow but tall.
        {{860, 1200}, {860, 620}, {860, 720}},
        // No screen known yet: nothing bounds the sizes.
        {{0, 0}, {880, 620}, {1080, 720}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(minimumSize(c.available), c.minimum) << c.available.width() << "x" << c.available.height();
        EXPECT_EQ(initialSize(c.available), c.initial) << c.available.width() << "x" << c.available.height();
    }
}
