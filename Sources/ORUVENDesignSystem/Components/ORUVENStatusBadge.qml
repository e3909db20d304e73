import QtQuick
import ORUVENDesignSystem

// A tinted capsule stating a status in a word, with a symbol or a dot in front.
Item {
    id: badge

    property string title
    // One of ORUVENStatusTone.cases.
    property string tone: "neutral"
    // Name of a system symbol; undefined (absent) draws a dot instead. Only
    // presence counts: an empty name still takes the symbol's place.
    property var systemImage: undefined

    readonly property bool hasSymbol: systemImage !== undefined && systemImage !== null
    readonly property color toneColor: ORUVENStatusTone.color(tone)

    implicitWidth: 9 + marker.width + 5 + label.implicitWidth + 9
    implicitHeight: Math.max(marker.height, label.implicitHeight) + 10

    Accessible.role: Accessible.StaticText
    Accessible.name: "Statut : " + title

    ORUVENShapeItem {
        anchors.fill: parent
        anchors.margins: -1
        margin: 1
        kind: ORUVENShapeItem.Capsule
        fillColor: ORUVENColors.at(badge.toneColor, 0.11)
        strokeColor: ORUVENColors.at(badge.toneColor, 0.22)
        strokeWidth: 1
    }

    Item {
        id: marker
        objectName: "badgeMarker"
        x: 9
        anchors.verticalCenter: parent.verticalCenter
        width: badge.hasSymbol ? 12 : 6
        height: width
        Accessible.ignored: true
        Rectangle {
            objectName: "badgeDot"
            visible: !badge.hasSymbol
            anchors.fill: parent
            radius: 3
            color: badge.toneColor
        }
        ORUVENSymbol {
            objectName: "badgeSymbol"
            visible: badge.hasSymbol
            anchors.fill: parent
            name: badge.hasSymbol ? String(badge.systemImage) : ""
            size: 12
            weight: Font.DemiBold
            color: badge.toneColor
        }
    }
    Text {
        id: label
        objectName: "badgeLabel"
        x: marker.x + marker.width + 5
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, badge.width - x - 9))
        text: badge.title
        textFormat: Text.PlainText
        font: ORUVENTypography.display(11, Font.DemiBold)
        color: badge.toneColor
        maximumLineCount: 1
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
