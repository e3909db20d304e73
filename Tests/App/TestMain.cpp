#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The model's tasks run on a Qt event loop: one application for all tests.
class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "ORUVENAppModelTests";
        static char *argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }

private:
    QCoreApplication *app = nullptr;
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
