import QtQuick
import ORUVENDesignSystem

// A one-line text whose digits are laid out tabular: each digit sits centred
// in a cell as wide as the font's widest digit, so a count keeps its width
// and its neighbours stay put while it changes. Other characters keep their
// own advance. With `rolls`, a digit that changes rolls: the old one leaves
// upwards while the new one comes in from below (counting up), on the
// standard curve; digits that a longer number adds roll in the same way.
// Under reduce motion every change shows at once.
//
// It takes the place of a Text: `text`, `font`, `color`, the alignments and
// the baseline behave alike. Screen readers get the whole text as one static
// text; the cells are hidden from them.
Item {
    id: root

    property string text
    property font font: ORUVENTypography.body
    property color color: ORUVENColors.textPrimary
    property bool rolls: false
    property bool reduceMotion: ORUVENReduceMotion.enabled
    property int horizontalAlignment: Text.AlignLeft
    property int verticalAlignment: Text.AlignTop
    // The text is always plain; accepted so that a Text can become digits
    // without touching its other lines.
    property int textFormat: Text.PlainText

    // Width of one digit cell: the widest advance among 0 to 9.
    readonly property real digitAdvance: {
        var widest = 0
        for (var d = 0; d <= 9; ++d)
            widest = Math.max(widest, metrics.advanceWidth(String(d)))
        return Math.ceil(widest)
    }
    readonly property bool animates: rolls && !reduceMotion
    // Digit cells rolling at the moment (tests wait for it to return to 0).
    readonly property int rollingCells: cellsRow.rolling
    readonly property real cellHeight: probe.implicitHeight
    readonly property alias cells: cellRepeater

    implicitWidth: cellsRow.implicitWidth
    implicitHeight: probe.implicitHeight
    baselineOffset: cellsRow.y + probe.baselineOffset

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    FontMetrics {
        id: metrics
        font: root.font
    }
    // Gives the line's height and baseline, as a Text of this font has them.
    Text {
        id: probe
        visible: false
        text: "0"
        font: root.font
        Accessible.ignored: true
    }

    ORUVENDigitCells {
        id: cellModel
        text: root.text
    }

    Row {
        id: cellsRow
        property int rolling: 0
        x: root.horizontalAlignment === Text.AlignRight ? root.width - width
           : root.horizontalAlignment === Text.AlignHCenter ? (root.width - width) / 2 : 0
        y: root.verticalAlignment === Text.AlignBottom ? root.height - height
           : root.verticalAlignment === Text.AlignVCenter ? (root.height - height) / 2 : 0
        Repeater {
            id: cellRepeater
            model: cellModel
            delegate: Cell { owner: root; counter: cellsRow }
        }
    }

    component Cell: Item {
        id: cell
        required property string glyph
        required property bool digit
        required property bool entering
        required property Item owner
        required property Item counter

        // The glyph leaving the cell while it rolls, and the roll's progress
        // (0: the old glyph in place, 1: the new one in place).
        property string leaving: ""
        property real progress: 1
        property string shown: glyph
        readonly property bool isRolling: roll.running

        width: digit ? owner.digitAdvance : current.implicitWidth
        height: owner.cellHeight
        clip: roll.running
        Accessible.ignored: true

        function isDigitText(s) { return s.length === 1 && s >= "0" && s <= "9" }
        function rollFrom(old) {
            cell.leaving = old
            roll.restart()
        }

        // The model sets the glyph once when the cell is made (no change),
        // then on each change of that place's digit.
        onGlyphChanged: {
            var old = shown
            shown = glyph
            if (old !== glyph && owner.animates && isDigitText(old) && isDigitText(glyph))
                rollFrom(old)
        }
        onIsRollingChanged: counter.rolling += isRolling ? 1 : -1
        Component.onCompleted: {
            if (entering && owner.animates && isDigitText(glyph))
                rollFrom("")
        }
        Component.onDestruction: if (isRolling) counter.rolling -= 1

        Text {
            id: outgoing
            width: cell.width
            visible: roll.running
            y: -cell.progress * cell.height
            opacity: 1 - cell.progress
            text: cell.leaving
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: cell.owner.font
            color: cell.owner.color
            Accessible.ignored: true
        }
        Text {
            id: current
            width: cell.digit ? cell.width : implicitWidth
            y: (1 - cell.progress) * cell.height
            opacity: cell.progress
            text: cell.shown
            textFormat: Text.PlainText
            horizontalAlignment: cell.digit ? Text.AlignHCenter : Text.AlignLeft
            font: cell.owner.font
            color: cell.owner.color
            Accessible.ignored: true
        }

        NumberAnimation {
            id: roll
            target: cell
            property: "progress"
            from: 0
            to: 1
            duration: ORUVENMotion.standard.duration
            easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.standard.bezierCurve
            onStopped: cell.progress = 1
        }
    }
}
