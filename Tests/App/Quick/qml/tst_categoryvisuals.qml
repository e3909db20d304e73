import QtQuick
import QtTest
import ORUVENApp

// What screens bind to: the colour conversion, its text form and the tables.
TestCase {
    name: "CategoryVisuals"

    function test_colourAndTextForm() {
        var c = CategoryVisuals.color("#21d6d1 ")
        compare(Math.round(c.r * 255), 33)
        compare(Math.round(c.g * 255), 214)
        compare(Math.round(c.b * 255), 209)
        compare(c.a, 1)
        compare(CategoryVisuals.hexText(c), "21D6D1")
        compare(CategoryVisuals.hexText(Qt.rgba(1, 0.5, 0, 1)), "FF8000")
        compare(CategoryVisuals.hexText(CategoryVisuals.color("")), "000000")
    }

    function test_tablesAndArtwork() {
        compare(CategoryVisuals.icon("design"), "paintpalette")
        compare(CategoryVisuals.icon("Design"), "sparkles")
        compare(CategoryVisuals.artworkName("knowledge"), "OruvenCategoryKnowledge")
        compare(CategoryVisuals.artworkSource("quality"), "qrc:/ORUVEN_ORUVENApp.bundle/OruvenCategoryQuality.png")
        compare(CategoryVisuals.artworkSource("my-own"), "qrc:/ORUVEN_ORUVENApp.bundle/OruvenCategoryOther.png")
    }
}
