import QtQuick
import QtTest
import ORUVENDesignSystem

Item {
    id: host
    width: 400
    height: 300

    Component { id: badgeComponent; ORUVENStatusBadge {} }
    Component { id: tagComponent; ORUVENTag {} }

    TestCase {
        name: "StatusBadgeAndTag"
        when: windowShown

        // Scene-graph textures of destroyed items go by deferred deletion: let it run.
        function cleanupTestCase() { wait(50) }

        // Text keeps 8 bits a channel.
        function fuzzy(a, b) { return Math.abs(a - b) < 3e-3 }
        function sameColor(a, b) { return fuzzy(a.r, b.r) && fuzzy(a.g, b.g) && fuzzy(a.b, b.b) && fuzzy(a.a, b.a) }

        function test_marker_data() {
            return [
                { tag: "no symbol: dot", props: { title: "Brouillon" }, dot: true, symbol: false },
                { tag: "symbol", props: { title: "À jour", systemImage: "checkmark" }, dot: false, symbol: true },
                { tag: "empty symbol name", props: { title: "Vide", systemImage: "" }, dot: false, symbol: true }
            ]
        }
        function test_marker(d) {
            var b = createTemporaryObject(badgeComponent, host, d.props)
            compare(findChild(b, "badgeDot").visible, d.dot)
            compare(findChild(b, "badgeSymbol").visible, d.symbol)
            compare(findChild(b, "badgeMarker").width, d.dot ? 6 : 12)
            compare(b.Accessible.name, "Statut : " + d.props.title)
            compare(b.Accessible.role, Accessible.StaticText)
        }

        function test_tones_data() {
            return [
                { tag: "neutral", c: ORUVENColors.textSecondary },
                { tag: "info", c: ORUVENColors.accentSecondary },
                { tag: "success", c: ORUVENColors.success },
                { tag: "warning", c: ORUVENColors.warning },
                { tag: "danger", c: ORUVENColors.danger }
            ]
        }
        function test_tones(d) {
            var b = createTemporaryObject(badgeComponent, host, { title: "Active", tone: d.tag })
            verify(sameColor(b.toneColor, d.c), "tone " + b.toneColor + " vs " + d.c)
            var lc = findChild(b, "badgeLabel").color
            verify(sameColor(lc, d.c), "label " + lc + " " + lc.r + " vs " + d.c + " " + d.c.r)
        }

        function test_maturityTexts_data() {
            return [
                { tag: "draft", title: "Brouillon", tone: "neutral" },
                { tag: "ready", title: "Prête", tone: "info" },
                { tag: "active", title: "Active", tone: "success" },
                { tag: "obsolete", title: "Archivée", tone: "warning" }
            ]
        }
        function test_maturityTexts(d) {
            var b = createTemporaryObject(badgeComponent, host, { title: d.title, tone: d.tone })
            compare(findChild(b, "badgeLabel").text, d.title)
            compare(b.Accessible.name, "Statut : " + d.title)
        }

        function test_longTitleTruncatesToOneLine() {
            var b = createTemporaryObject(badgeComponent, host, { title: "Mise à jour nécessaire sur les deux assistants" })
            var natural = b.implicitWidth
            b.width = 120
            var label = findChild(b, "badgeLabel")
            verify(label.truncated, "truncated")
            compare(label.lineCount, 1)
            verify(label.x + label.width <= 120 - 9 + 0.5)
            verify(natural > 120)
        }

        function test_tagWrapsWhenNarrowed() {
            var t = createTemporaryObject(tagComponent, host, { title: "un mot-clé bien trop long" })
            var oneLine = t.implicitHeight
            t.width = 80
            var label = findChild(t, "tagLabel")
            verify(label.lineCount > 1, "wraps")
            verify(t.implicitHeight > oneLine)
            compare(label.font.family, "Oxanium")
            compare(label.font.pixelSize, 10)
            compare(label.font.weight, Font.Medium)
        }
    }
}
