#include <QGuiApplication>
#include <gtest/gtest.h>

// Text documents need a GUI application (offscreen under CTest).
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
