// The one formatter of counts shown on their own.

#include "ORUVENApp/App/FrenchNumbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace oruven;

namespace {

// A bare Debian system runs under C.UTF-8: the default locale is then C, whose
// numbers are English ("1,500") or ungrouped.
class FrenchNumbersTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(before); }

private:
    const QLocale before;
};

TEST_F(FrenchNumbersTest, CountsAreFrenchUnderTheCLocale)
{
    const struct
    {
        qint64 count;
        const char16_t *text;
    } cases[] = {
        {0, u"0"},
        {999, u"999"},
        {1500, u"1\u202F500"},
        {1234567, u"1\u202F234\u202F567"},
        {-2500, u"-2\u202F500"},
        {std::numeric_limits<qint64>::max(), u"9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F807"},
    };
    const FrenchNumbers numbers;
    for (const auto &row : cases) {
        EXPECT_EQ(formattedCount(row.count), QString::fromUtf16(row.text)) << row.count;
        if (row.count != std::numeric_limits<qint64>::max()) {
            EXPECT_EQ(numbers.count(static_cast<double>(row.count)), QString::fromUtf16(row.text)) << row.count;
        }
    }
}

TEST_F(FrenchNumbersTest, QmlNumbersAreTakenAsWholeNumbers)
{
    const FrenchNumbers numbers;
    EXPECT_EQ(numbers.count(2500.9), QStringLiteral("2\u202F500"));
    EXPECT_EQ(numbers.count(-0.5), QStringLiteral("0"));
    EXPECT_EQ(numbers.count(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0"));
    // Out of the 64-bit range: brought into it, never converted undefinedly.
    EXPECT_FALSE(numbers.count(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_FALSE(numbers.count(-1e300).isEmpty());
}

} // namespace
