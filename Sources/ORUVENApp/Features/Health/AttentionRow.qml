import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ORUVENDesignSystem
import ORUVENApp

// One skill needing attention, the whole row one plain button: the state's
// glowing dot, the name, the state's label and an arrow.
AbstractButton {
    id: button

    property string name
    property string label
    property color stateColor: ORUVENColors.textSecondary

    implicitHeight: 52
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: label

    background: null
    contentItem: ListRow {
        showsFocus: button.visualFocus
        opacity: button.down ? 0.82 : 1

        GlowDot {
            objectName: "stateDot"
            Layout.alignment: Qt.AlignVCenter
            color: button.stateColor
            diameter: 7
            glowOpacity: 0.55
            glowRadius: 4
        }
        Text {
            objectName: "skillName"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            text: button.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: ORUVENTypography.display(16, Font.DemiBold)
            color: ORUVENColors.textPrimary
        }
        Text {
            objectName: "stateLabel"
            Layout.alignment: Qt.AlignVCenter
            text: button.label
            textFormat: Text.PlainText
            font: ORUVENTypography.display(10, Font.Bold)
            color: button.stateColor
        }
        ORUVENSymbol {
            Layout.alignment: Qt.AlignVCenter
            name: "arrow.right"
            pointSize: 13
            color: ORUVENColors.textSecondary
        }
    }
}
