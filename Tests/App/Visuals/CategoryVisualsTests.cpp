/*
 * Checks how category colours are read from and written to hexadecimal text, and how a category id
 * leads to its artwork, its symbol or the image finally shown. Most tests walk a table of cases
 * and name the current row with SCOPED_TRACE, so a failure tells which input broke. The image
 * tests build a resource folder of their own in a temporary directory, while the bundle test reads
 * the artwork shipped with the application. The program has its own main, because the Qt
 * application object has to exist while the tests run.
 */
#include "ORUVENApp/Features/Categories/CategoryVisuals.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"
#include "ORUVENDesignSystem/Foundations/Symbols.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

// The 8-bit channels of a colour without its opacity, which the tests check separately.
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print both
// colours when a comparison fails.
void PrintTo(const Rgb &c, std::ostream *os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb bytes(const QColor &c) { return {c.red(), c.green(), c.blue()}; }

TEST(ColorFromHexTest, ReadsTheLeadingHexadecimalNumberOfTheTrimmedText)
{
    // The digits read form one number whose low 24 bits are the colour. "12ZZ" stops at Z and
    // gives 0x12, so blue is 18; "FFF" is 0x000FFF, hence 0, 15, 255 and not a doubled short form;
    // "80FF571A" loses its top byte 0x80, which is not taken as opacity.
    const struct
    {
        QString text;
        Rgb expected;
    } cases[] = {
        {"21D6D1", {33, 214, 209}},
        {"#21D6D1", {33, 214, 209}},
        {"  21D6D1  ", {33, 214, 209}},
        {"##21D6D1", {33, 214, 209}},
        {"# #21d6d1 # ", {33, 214, 209}},
        {"0x21D6D1", {33, 214, 209}},
        {"0X21d6d1", {33, 214, 209}},
        {"\t\n21D6D1", {33, 214, 209}}, // the scanner skips white space
        {"", {0, 0, 0}},
        {"#", {0, 0, 0}},
        {"GHIJKL", {0, 0, 0}},
        {"12ZZ", {0, 0, 18}},
        {"FFF", {0, 15, 255}},
        {"80FF571A", {255, 87, 26}},
        {"21 D6D1", {0, 0, 0x21}},    // an inner space ends the digits
        {"21D6D1\t", {33, 214, 209}}, // a trailing tab is not trimmed, and ends the digits
        {"x21D6D1", {0, 0, 0}},
        {"0x", {0, 0, 0}},
        {"1234567890ABCDEF21D6D1", {33, 214, 209}}, // past 64 bits the low digits still count
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QColor color = Color::oruvenHex(c.text);
        EXPECT_EQ(bytes(color), c.expected);
        // The colour is opaque for each input, including eight digits and text without any digit.
        EXPECT_EQ(color.alpha(), 255);
        EXPECT_EQ(color.spec(), QColor::Rgb);
    }
}

TEST(ColorFromHexTest, EveryPaletteColourReadsBackToItsOwnText)
{
    const QStringList palette = {"FF571A", "FFB347", "63DE91", "21D6D1", "8A61E6", "D152F0", "FF6474", "EDE8DB"};
    for (const QString &hex : palette) {
        SCOPED_TRACE(hex.toStdString());
        const QColor color = Color::oruvenHex(hex);
        EXPECT_EQ(color.red(), hex.mid(0, 2).toInt(nullptr, 16));
        EXPECT_EQ(color.green(), hex.mid(2, 2).toInt(nullptr, 16));
        EXPECT_EQ(color.blue(), hex.mid(4, 2).toInt(nullptr, 16));
        // The float channel must equal the byte divided by 255, so "FF" reads as 1.0 and "63" as
        // 99 / 255.
        EXPECT_FLOAT_EQ(color.redF(), float(hex.mid(0, 2).toInt(nullptr, 16) / 255.0));
        // The way back yields six upper-case digits without a hash sign, the form in which the
        // palette is written.
        EXPECT_EQ(Color::hexText(color), hex);
    }
}

TEST(ColorHexTextTest, RoundsHalfAwayFromZeroWithoutClamping)
{
    // An invalid colour is written as the fallback "21D6D1". Each channel is scaled to 255,
    // rounded and written with at least two digits: 0.25 gives 63.75, then 64, which is 40. A
    // channel above 1 can take three digits, so the text may be longer than six characters.
    const struct
    {
        QColor color;
        QString expected;
    } cases[] = {
        {QColor(), "21D6D1"},
        {QColor::fromRgbF(0, 0, 0), "000000"},
        {QColor::fromRgbF(1, 1, 1), "FFFFFF"},
        {QColor(10, 20, 30), "0A141E"},
        {QColor::fromHsv(0, 255, 255), "FF0000"},                         // converted to sRGB first
        {QColor::fromRgbF(0.5f, 0.25f, 1.0f / 255), "8040" + QString("01")}, // 127.5 rounds up
        {QColor::fromRgbF(1.2f, 0, 0), "132" + QString("0000")},            // 306 = 0x132: not clamped
        {QColor(12, 34, 56, 100), "0C2238"},                              // opacity is not written
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(Color::hexText(c.color), c.expected);
    }
}

TEST(CategoryVisualsTest, TablesMatchTheExactIdAndSendEveryOtherIdToTheLastRow)
{
    // The match respects case and does not trim: "Design" and " design" are as unknown as
    // "data-science" and share the row of "other".
    const struct
    {
        QString id;
        QString artwork;
        QString icon;
    } cases[] = {
        {"development", "OruvenCategoryDevelopment", "chevron.left.forwardslash.chevron.right"},
        {"quality", "OruvenCategoryQuality", "checkmark.seal"},
        {"operations", "OruvenCategoryOperations", "gearshape.2"},
        {"design", "OruvenCategoryDesign", "paintpalette"},
        {"knowledge", "OruvenCategoryKnowledge", "brain.head.profile"},
        {"other", "OruvenCategoryOther", "sparkles"},
        {"Design", "OruvenCategoryOther", "sparkles"},
        {" design", "OruvenCategoryOther", "sparkles"},
        {"design ", "OruvenCategoryOther", "sparkles"},
        {"", "OruvenCategoryOther", "sparkles"},
        {"data-science", "OruvenCategoryOther", "sparkles"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(CategoryVisuals::artworkName(c.id), c.artwork);
        EXPECT_EQ(CategoryVisuals::icon(c.id), c.icon);
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder, which
// QTemporaryDir removes afterwards.
class CategoryImageTest : public ::testing::Test
{
protected:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The PNG format is given explicitly, so the name may carry another extension while the
    // content stays a readable picture. A failed assertion leaves only this helper, not the test
    // that called it.
    void writePng(const QString &name, const QColor &color)
    {
        // The size is checked later to show that a bitmap comes back as stored, whatever size the
        // caller passes for symbols.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(folder.filePath(name), "png"));
    }
    // Uses the same colour and size as the image calls below, so that a fallback can be compared
    // pixel by pixel.
    QImage symbol(const QString &name) const { return SymbolTable::shared().render(name, Qt::white, 32); }

    QTemporaryDir folder;
};

TEST_F(CategoryImageTest, LoadsTheBitmapOrFallsBackToTheSymbol)
{
    writePng("OruvenCategoryDesign.png", Qt::red);
    writePng("OruvenCategoryOther.png", Qt::blue);
    // This file is found under the right name but cannot be decoded, which must lead to the symbol
    // as well.
    write("OruvenCategoryQuality.png", "not a picture");
    QDir(folder.path()).mkpath("Sub");
    writePng("Sub/OruvenCategoryKnowledge.png", Qt::green); // only the top level counts
    writePng("OruvenCategoryOperations.jpg", Qt::green);    // only "png" counts
    const ResourceBundle bundle(folder.path());

    const QImage design = CategoryVisuals::image("design", Qt::white, 32, bundle);
    EXPECT_EQ(design.size(), QSize(8, 6));
    EXPECT_EQ(design.pixelColor(0, 0), QColor(Qt::red));
    // An id outside the table takes the artwork of "other", so the blue bitmap is expected here
    // and not a symbol.
    EXPECT_EQ(CategoryVisuals::image("my-own", Qt::white, 32, bundle).pixelColor(0, 0), QColor(Qt::blue));

    EXPECT_EQ(CategoryVisuals::image("quality", Qt::white, 32, bundle), symbol("checkmark.seal"));
    EXPECT_EQ(CategoryVisuals::image("knowledge", Qt::white, 32, bundle), symbol("brain.head.profile"));
    EXPECT_EQ(CategoryVisuals::image("operations", Qt::white, 32, bundle), symbol("gearshape.2"));
    // A default-constructed bundle supplies no artwork, so the symbol is drawn.
    EXPECT_EQ(CategoryVisuals::image("development", Qt::white, 32, ResourceBundle()),
              symbol("chevron.left.forwardslash.chevron.right"));
    // Two null images compare equal, so the fallback checks above would prove nothing if the
    // symbol did not render.
    EXPECT_FALSE(symbol("checkmark.seal").isNull());
}

TEST_F(CategoryImageTest, EachCallReadsTheFileAgain)
{
    writePng("OruvenCategoryDesign.png", Qt::red);
    const ResourceBundle bundle(folder.path());
    EXPECT_EQ(CategoryVisuals::artwork("design", bundle).pixelColor(0, 0), QColor(Qt::red));
    // Overwrites the file behind the same bundle object; a picture cached by name or path would
    // still be red below.
    writePng("OruvenCategoryDesign.png", Qt::green);
    EXPECT_EQ(CategoryVisuals::artwork("design", bundle).pixelColor(0, 0), QColor(Qt::green));
}

TEST(ApplicationBundleTest, HoldsEveryCategoryArtworkAndTheOnboardingField)
{
    // The names come from the default categories, so adding a default whose artwork name has no
    // picture in the bundle makes this test fail.
    QStringList names;
    for (const SkillCategory &category : SkillCategory::defaults())
        names << CategoryVisuals::artworkName(category.id);
    names << QStringLiteral("OruvenOrbitalField");
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<QString> path = ORUVENResources::bundle().path(name, QStringLiteral("png"));
        // Has to be an assertion that stops the test, because the next line dereferences the
        // optional.
        ASSERT_TRUE(path);
        EXPECT_FALSE(QImage(*path).isNull());
    }
    const CategoryVisualsFunctions functions;
    EXPECT_EQ(functions.artworkSource("design"), QStringLiteral("qrc:/ORUVEN_ORUVENApp.bundle/OruvenCategoryDesign.png"));
}

} // namespace

// Tests register themselves during static initialisation, before main runs, so those defined below
// this function are run too.
int main(int argc, char **argv)
{
    // Created first so that Qt takes its own options out of argc and argv before GoogleTest reads
    // the rest.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The artwork fills its frame: the centred part of the picture with the
// frame's proportions, never the whole picture squeezed.
TEST(CategoryArtworkFillTest, CutsTheOverflowEvenlyWithoutDistortion)
{
    // The source rectangle is in the picture's coordinates: the part to be stretched over the
    // frame.
    struct Case { QSizeF picture; QSizeF frame; QRectF source; };
    // For the square tile the full height of 352 is kept, the width becomes 352 too, and the spare
    // 128 is split into 64 on each side. In the tall picture the width of 100 at a ratio of 2
    // needs a height of 50, which starts at (300 - 50) / 2 = 125.
    const Case cases[] = {
        // The bundled artwork (480 by 352) in the editor's square tile.
        {{480, 352}, {82, 82}, {64, 0, 352, 352}},
        // A tall picture in a wide frame: top and bottom cut.
        {{100, 300}, {200, 100}, {0, 125, 100, 50}},
        // Same proportions: the whole picture.
        {{480, 352}, {240, 176}, {0, 0, 480, 352}},
        // Nothing to draw.
        {{0, 0}, {82, 82}, {}},
        {{480, 352}, {0, 82}, {}},
    };
    for (const Case &c : cases) {
        const QRectF r = CategoryVisuals::fillSource(c.picture, c.frame);
        EXPECT_EQ(r, c.source) << c.picture.width() << "x" << c.picture.height();
        // The empty results have no proportions to compare and would divide by zero.
        if (!r.isEmpty()) {
            EXPECT_DOUBLE_EQ(r.width() / r.height(), c.frame.width() / c.frame.height());
        }
    }
}
