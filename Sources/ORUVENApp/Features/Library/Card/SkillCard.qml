import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import ORUVENDesignSystem
import ORUVENApp

// The tile of one skill: its category artwork with the revision and the
// category symbol, its name, its category and a dot of its sync state. It
// knows nothing of the library: the grid gives it plain values and runs its
// own action on `clicked` (open the skill, or toggle it while selecting), and
// starts the platform drag when `dragActive` turns true.
AbstractButton {
    id: card

    required property string displayName
    required property real revision
    // Raw value of the sync state: "unknown", "inSync", "drifted", "missing", "failed".
    required property string syncState
    required property string categoryId
    required property string categoryName
    required property string categoryColorHex
    property bool isSelecting: false
    property bool isSelected: false
    property bool reduceMotion: ORUVENReduceMotion.enabled

    // A drag gesture began on the card (the grid then starts the drag) / ended.
    signal dragStarted()
    signal dragFinished()
    readonly property bool dragActive: dragHandler.active

    // Position of the hover sweep line, -1 at the top to 1 at the bottom.
    property real scanPosition: -1
    readonly property bool isHovering: hovered
    readonly property color categoryColor: CategoryVisuals.color(categoryColorHex)
    readonly property color statusColor: ORUVENColors[SkillCardText.syncColorToken(syncState)]
    readonly property bool emphasised: hovered || isSelected
    readonly property bool showsIconBadge: !isSelecting
    readonly property real artworkHeight: 164

    implicitWidth: 204
    implicitHeight: artworkHeight + textArea.implicitHeight
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Clicks and hovering count only inside the chamfered outline.
    containmentMask: body

    Accessible.role: Accessible.Button
    Accessible.name: SkillCardText.accessibleName(displayName, categoryName, syncState)
    Accessible.description: SkillCardText.accessibleValue(isSelected)
    Accessible.selectable: isSelecting
    Accessible.selected: isSelected

    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    // Each entry restarts the sweep from the top; leaving lets it stay where it is.
    onHoveredChanged: {
        if (!hovered || reduceMotion)
            return
        sweep.stop()
        scanPosition = -1
        sweep.start()
    }

    NumberAnimation {
        id: sweep
        target: card
        property: "scanPosition"
        to: 1
        duration: 720
        easing.type: Easing.Bezier
        easing.bezierCurve: ORUVENMotion.quick.bezierCurve
    }

    DragHandler {
        id: dragHandler
        target: null
        onActiveChanged: active ? card.dragStarted() : card.dragFinished()
    }

    background: null

    // The soft shadow under the card, drawn before (so below) the painted
    // body and grown with it about the card's centre. It shows and hides in
    // a holder of its own, so that only its node is re-linked, not the body's.
    Item {
        width: card.width
        height: card.height
        Item {
            id: shadowPlace
            width: card.width
            height: card.height
            scale: body.scale
            transformOrigin: Item.Center
            visible: shadow.opacity > 0

            SkillCardShadow {
                id: shadow
                objectName: "cardShadow"
                x: -margin
                y: -margin + 10
                width: shadowPlace.width + 2 * margin
                height: shadowPlace.height + 2 * margin
                blurRadius: 22
                // Follows the category only while it shows.
                color: shadowPlace.visible ? card.categoryColor : "transparent"
                opacity: card.emphasised ? 0.16 : 0
                Behavior on opacity { enabled: !card.reduceMotion; QuickAnimation {} }
            }
        }
    }

    // The painter reaches `margin` beyond the card; its hit test is the outline.
    SkillCardPainter {
        id: body
        x: -margin
        y: -margin
        width: card.width + 2 * margin
        height: card.height + 2 * margin
        transformOrigin: Item.Center
        scale: card.hovered && !card.reduceMotion ? 1.018 : 1
        Behavior on scale { enabled: !card.reduceMotion; QuickAnimation {} }

        categoryId: card.categoryId
        categoryColor: card.categoryColor
        artworkHeight: card.artworkHeight
        backgroundColor: card.emphasised ? ORUVENColors.elevatedSurface : ORUVENColors.at(ORUVENColors.cardBackground, 0.92)
        borderColor: card.isSelected ? card.categoryColor
                   : card.hovered ? ORUVENColors.at(card.categoryColor, 0.85)
                   : ORUVENColors.hairline
        borderWidth: card.isSelected ? 2 : card.hovered ? 1.2 : 1
        imageScale: card.hovered && !card.reduceMotion ? 1.055 : 1
        brightness: card.hovered ? 0.05 : 0
        washOpacity: card.hovered ? 0.055 : 0.018
        Behavior on backgroundColor { enabled: !card.reduceMotion; QuickColorAnimation {} }
        Behavior on borderColor { enabled: !card.reduceMotion; QuickColorAnimation {} }
        Behavior on borderWidth { enabled: !card.reduceMotion; QuickAnimation {} }
        Behavior on washOpacity { enabled: !card.reduceMotion; QuickAnimation {} }
        Behavior on imageScale { enabled: !card.reduceMotion; StandardAnimation {} }
        Behavior on brightness { enabled: !card.reduceMotion; StandardAnimation {} }

        // The card's own box, inside the painter's margin.
        Item {
            id: box
            x: body.margin
            y: body.margin
            width: card.width
            height: card.height

            // Sweep line, over the artwork's centre ± 74 points; coloured
            // only while it shows.
            SkillCardRule {
                id: sweepLine
                objectName: "sweepLine"
                width: box.width
                height: 1
                y: card.artworkHeight / 2 + card.scanPosition * 74 - height / 2
                opacity: card.hovered && !card.reduceMotion ? 0.72 : 0
                Behavior on opacity { enabled: !card.reduceMotion; QuickAnimation {} }
                color: opacity > 0 ? card.categoryColor : "transparent"
            }

            // Top row: revision capsule, and the category symbol unless selecting.
            Rectangle {
                id: revisionCapsule
                x: 12
                y: 12 + (card.showsIconBadge ? (iconBadge.height - height) / 2 : 0)
                width: revisionText.implicitWidth + 14
                height: 20
                radius: 10
                color: Qt.rgba(0, 0, 0, 0.46)
                Text {
                    id: revisionText
                    objectName: "revisionText"
                    anchors.centerIn: parent
                    text: SkillCardText.revisionText(card.revision)
                    textFormat: Text.PlainText
                    font: ORUVENTypography.display(9, Font.Bold)
                    color: ORUVENColors.at(ORUVENColors.textPrimary, 0.78)
                }
            }

            Item {
                id: iconBadge
                objectName: "iconBadge"
                x: box.width - 12 - width
                y: 12
                width: 30
                height: 30
                visible: card.showsIconBadge || appear.running
                Accessible.ignored: true
                // The glow, the disc and its ring: one picture.
                SkillCardGlow {
                    anchors.centerIn: parent
                    diameter: 30
                    glowRadius: 6
                    glowColor: ORUVENColors.at(card.categoryColor, 0.7)
                    fillColor: ORUVENColors.at(ORUVENColors.canvas, 0.78)
                    ringColor: ORUVENColors.at(card.categoryColor, 0.52)
                    ringWidth: 1
                }
                ORUVENSymbol {
                    objectName: "iconSymbol"
                    anchors.centerIn: parent
                    name: CategoryVisuals.icon(card.categoryId)
                    pointSize: 13
                    weight: Font.DemiBold
                    color: card.categoryColor
                }
                Connections {
                    target: card
                    function onShowsIconBadgeChanged() {
                        appear.stop()
                        if (card.showsIconBadge && !card.reduceMotion)
                            appear.start()
                        else
                            iconBadge.opacity = 1
                    }
                }
                NumberAnimation {
                    id: appear
                    target: iconBadge
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: ORUVENMotion.standard.duration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.standard.bezierCurve
                }
            }

            // Bottom rule of the artwork.
            SkillCardRule {
                objectName: "artworkRule"
                y: card.artworkHeight - 1
                width: box.width
                height: 1
                opacity: card.hovered ? 0.85 : 0.2
                Behavior on opacity { enabled: !card.reduceMotion; QuickAnimation {} }
                color: card.categoryColor
            }

            Column {
                id: textArea
                y: card.artworkHeight
                x: 14
                width: box.width - 28
                topPadding: 12
                bottomPadding: 14
                spacing: 8

                Text {
                    id: nameText
                    objectName: "nameText"
                    width: parent.width
                    height: Math.max(40, implicitHeight)
                    text: card.displayName
                    textFormat: Text.PlainText
                    font: ORUVENTypography.display(16, Font.DemiBold)
                    color: ORUVENColors.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                    Accessible.ignored: true
                }

                Item {
                    width: parent.width
                    height: Math.max(categoryText.implicitHeight, 7)
                    Text {
                        id: categoryText
                        objectName: "categoryText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 8 - syncDot.width
                        text: SkillCardText.categoryCaption(card.categoryName)
                        textFormat: Text.PlainText
                        font.family: ORUVENTypography.brandFamily
                        font.pixelSize: 9
                        font.weight: Font.Bold
                        font.letterSpacing: 0.7
                        color: card.categoryColor
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    SkillCardGlow {
                        id: syncDot
                        objectName: "syncDot"
                        readonly property string help: SkillCardText.syncLabel(card.syncState)
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        diameter: 7
                        glowRadius: 5
                        glowColor: ORUVENColors.at(card.statusColor, 0.65)
                        fillColor: card.statusColor
                        HoverHandler { id: dotHover }
                        ToolTip.visible: dotHover.hovered
                        ToolTip.delay: 600
                        ToolTip.text: help
                    }
                }
            }

            // Selection mark, in the top-trailing corner while selecting.
            Item {
                id: selectionMark
                objectName: "selectionMark"
                readonly property bool shown: card.isSelecting
                readonly property string symbol: card.isSelected ? "checkmark.circle.fill" : "circle"
                x: box.width - width
                y: 0
                width: markSymbol.width + 20
                height: markSymbol.height + 20
                visible: shown || leaving.running
                Accessible.ignored: true
                // Grows from nothing about its centre while fading in, and
                // leaves the same way back; at once under reduced motion.
                onShownChanged: {
                    leaving.stop()
                    arriving.stop()
                    if (card.reduceMotion) {
                        opacity = shown ? 1 : 0
                        scale = shown ? 1 : 0
                    } else if (shown) {
                        arriving.start()
                    } else {
                        leaving.start()
                    }
                }
                // A card made outside selection mode keeps its mark folded.
                Component.onCompleted: {
                    opacity = shown ? 1 : 0
                    scale = shown ? 1 : 0
                }
                // Glows only under the filled mark: no picture otherwise.
                SkillCardGlow {
                    anchors.centerIn: parent
                    diameter: markSymbol.width * 0.8
                    glowRadius: 8
                    glowColor: card.isSelected ? ORUVENColors.at(card.categoryColor, 0.6) : "transparent"
                }
                // The empty circle, or the filled mark in the category colour:
                // each a kept picture, so a selection is a lookup, and the
                // mark re-links none of its nodes.
                ORUVENSymbol {
                    id: markSymbol
                    anchors.centerIn: parent
                    name: selectionMark.shown || leaving.running ? selectionMark.symbol : ""
                    pointSize: 19
                    weight: Font.DemiBold
                    color: card.isSelected ? card.categoryColor : ORUVENColors.textPrimary
                }
                readonly property alias arriving: arriving
                readonly property alias leaving: leaving
                ParallelAnimation {
                    id: arriving
                    StandardAnimation { target: selectionMark; property: "opacity"; to: 1 }
                    StandardAnimation { target: selectionMark; property: "scale"; to: 1 }
                }
                ParallelAnimation {
                    id: leaving
                    StandardAnimation { target: selectionMark; property: "opacity"; to: 0 }
                    StandardAnimation { target: selectionMark; property: "scale"; to: 0 }
                }
            }

            // Accent bar on the leading edge, 42 points above the middle.
            Rectangle {
                objectName: "accentBar"
                x: 0
                width: 3
                height: card.emphasised ? 112 : 38
                y: (box.height - height) / 2 - 42
                color: card.categoryColor
                Behavior on height { enabled: !card.reduceMotion; QuickAnimation {} }
            }

            // Keyboard focus: the outline again, 4 points outside.
            InventoryCardOutline {
                objectName: "focusOutline"
                visible: card.visualFocus
                anchors.fill: parent
                anchors.margins: -5
                margin: 1
                chamfer: 14 + 4 * (Math.SQRT2 - 1)
                strokeColor: ORUVENColors.at(ORUVENColors.textPrimary, 0.7)
                strokeWidth: 1.5
            }
        }
    }

    component QuickAnimation: NumberAnimation {
        duration: ORUVENMotion.quick.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: ORUVENMotion.quick.bezierCurve
    }
    component QuickColorAnimation: ColorAnimation {
        duration: ORUVENMotion.quick.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: ORUVENMotion.quick.bezierCurve
    }
    component StandardAnimation: NumberAnimation {
        duration: ORUVENMotion.standard.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: ORUVENMotion.standard.bezierCurve
    }
}
