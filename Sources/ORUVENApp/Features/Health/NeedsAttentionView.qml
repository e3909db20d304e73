pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// The skills whose assistant copies need attention, in the model's order; a
// row opens its skill in the editor.
Item {
    id: screen
    objectName: "needsAttentionView"

    required property AppModel model
    readonly property alias controller: controller
    readonly property alias page: page

    NeedsAttentionController {
        id: controller
        model: screen.model
    }

    ListPage {
        id: page
        anchors.fill: parent
        title: "À réparer"
        model: controller.rows

        headerContent: RowLayout {
            objectName: "attentionHeader"
            spacing: 8
            Text {
                objectName: "attentionCaption"
                Layout.alignment: Qt.AlignBaseline
                text: "À RÉPARER"
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.family: ORUVENTypography.brandFamily
                font.pixelSize: 10
                font.weight: Font.Bold
                font.letterSpacing: 2
                color: ORUVENColors.warning
            }
            Item { Layout.fillWidth: true }
            ORUVENDigits {
                objectName: "attentionCount"
                Layout.alignment: Qt.AlignBaseline
                text: controller.countText
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.family: ORUVENTypography.systemFamily
                font.pixelSize: ORUVENTypography.textStyles["title2"].size
                font.weight: Font.Light
                color: ORUVENColors.textPrimary
            }
        }

        emptyContent: Item {
            objectName: "attentionEmptyState"
            implicitHeight: emptyColumn.implicitHeight
            Column {
                id: emptyColumn
                anchors.centerIn: parent
                spacing: 14
                ORUVENOrbitalGlyph {
                    objectName: "attentionEmptyGlyph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 120
                    active: false
                    animates: false
                }
                Item {
                    objectName: "attentionAllInSync"
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: check.implicitWidth
                    implicitHeight: check.implicitHeight
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Tout est synchronisé"
                    ORUVENSymbol {
                        id: check
                        name: "checkmark"
                        pointSize: 17
                        weight: Font.DemiBold
                        color: ORUVENColors.success
                    }
                }
            }
        }

        delegate: AttentionRow {
            id: row
            required property int index
            required property string skillId
            required property string displayName
            required property string stateLabel
            required property string stateTone

            objectName: "attentionRow:" + skillId
            x: page.columnX
            width: page.columnWidth
            name: displayName
            label: stateLabel
            stateColor: ORUVENStatusTone.color(stateTone)
            onClicked: screen.model.selectSkill(row.skillId)
            onActiveFocusChanged: {
                if (activeFocus)
                    page.positionViewAtIndex(index, ListView.Contain)
            }
        }
    }
}
