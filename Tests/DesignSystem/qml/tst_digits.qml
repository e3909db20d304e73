import QtQuick
import QtTest
import ORUVENDesignSystem

Item {
    id: host
    width: 400
    height: 300

    Component {
        id: digitsComponent
        ORUVENDigits { font: ORUVENTypography.display(26, Font.DemiBold); reduceMotion: false }
    }

    TestCase {
        name: "Digits"
        when: windowShown

        function cleanupTestCase() { wait(50) }

        function cellsOf(d) {
            var out = []
            for (var i = 0; i < d.cells.count; ++i)
                out.push(d.cells.itemAt(i))
            return out
        }

        // Every digit stands in a cell of the widest digit's advance, so numbers
        // of as many digits are as wide whatever their digits; other characters
        // keep their own advance and the cells follow each other without gaps.
        function test_layout_data() {
            return [
                { tag: "narrow digits", text: "111" },
                { tag: "wide digits", text: "808" },
                { tag: "grouped", text: "1\u202F234" },
                { tag: "range", text: "1–24 sur 25" },
                { tag: "counter", text: "17 sélectionnées" }
            ]
        }
        function test_layout(d) {
            var digits = createTemporaryObject(digitsComponent, host, { text: d.text })
            waitForRendering(digits)
            verify(digits.digitAdvance > 0)
            var x = 0
            var cells = cellsOf(digits)
            for (var i = 0; i < cells.length; ++i) {
                var c = cells[i]
                compare(c.x, x, "cell " + i + " follows the one before")
                if (c.digit)
                    compare(c.width, digits.digitAdvance, "digit cell " + i)
                x += c.width
            }
            compare(digits.implicitWidth, x)
            compare(digits.Accessible.name, d.text)
            compare(digits.Accessible.role, Accessible.StaticText)
        }

        function test_sameWidthForSameDigitCount() {
            var narrow = createTemporaryObject(digitsComponent, host, { text: "111 éléments" })
            var wide = createTemporaryObject(digitsComponent, host, { text: "808 éléments" })
            compare(narrow.implicitWidth, wide.implicitWidth)
            // The widest digit sets the cell: no digit is wider than it.
            for (var d = 0; d <= 9; ++d) {
                var t = createTemporaryObject(textComponent, host, { text: String(d), font: narrow.font })
                verify(narrow.digitAdvance >= t.implicitWidth - 0.5, "digit " + d)
            }
        }

        function test_baselineLikeAText() {
            var digits = createTemporaryObject(digitsComponent, host, { text: "42" })
            var text = createTemporaryObject(textComponent, host, { text: "42", font: digits.font })
            compare(digits.implicitHeight, text.implicitHeight)
            compare(digits.baselineOffset, text.baselineOffset)
        }
        Component { id: textComponent; Text {} }

        // A changed digit rolls: the old glyph leaves while the new one comes
        // in; digits that stay do not move.
        function test_rollsChangedDigitsOnly() {
            var digits = createTemporaryObject(digitsComponent, host, { text: "13 éléments", rolls: true })
            var tens = digits.cells.itemAt(0)
            var units = digits.cells.itemAt(1)
            compare(digits.rollingCells, 0, "nothing rolls when the text first shows")
            digits.text = "14 éléments"
            compare(digits.rollingCells, 1)
            verify(units.isRolling)
            compare(units.leaving, "3")
            verify(!tens.isRolling)
            compare(digits.cells.itemAt(1), units, "the cell is kept and updated in place")
            tryCompare(digits, "rollingCells", 0)
            compare(units.progress, 1)
        }

        // A digit that a longer number adds rolls in as well.
        function test_newDigitRollsIn() {
            var digits = createTemporaryObject(digitsComponent, host, { text: "9 sélectionnées", rolls: true })
            digits.text = "10 sélectionnées"
            compare(digits.cells.count, 3)
            compare(digits.rollingCells, 2)
            tryCompare(digits, "rollingCells", 0)
        }

        function test_noRoll_data() {
            return [
                { tag: "reduce motion", props: { rolls: true, reduceMotion: true } },
                { tag: "not rolling", props: { rolls: false } }
            ]
        }
        function test_noRoll(d) {
            var props = { text: "9" }
            for (var k in d.props)
                props[k] = d.props[k]
            var digits = createTemporaryObject(digitsComponent, host, props)
            digits.text = "10"
            compare(digits.rollingCells, 0)
            compare(digits.cells.itemAt(0).progress, 1)
            compare(digits.cells.itemAt(1).progress, 1)
            compare(digits.Accessible.name, "10")
        }
    }
}
