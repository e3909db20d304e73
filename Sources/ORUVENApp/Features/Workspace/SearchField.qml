import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// The toolbar's search field, bound both ways to the model's search text.
Rectangle {
    id: field
    objectName: "searchField"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    // "Empty" is no character at all: spaces count as text here.
    readonly property bool isEmpty: model.searchText.length === 0
    readonly property color accentOrSecondary: isEmpty ? ORUVENColors.textSecondary : ORUVENColors.accent
    readonly property int quickDuration: reduceMotion ? 0 : ORUVENMotion.quick.duration
    readonly property alias input: textInput
    readonly property alias clearButton: clear

    width: 250
    height: 30
    radius: 7
    color: ORUVENColors.at(ORUVENColors.cardBackground, 0.82)
    border.width: 1
    border.color: isEmpty ? ORUVENColors.at(ORUVENColors.textPrimary, 0.1) : ORUVENColors.at(ORUVENColors.accent, 0.45)
    Behavior on border.color {
        enabled: field.quickDuration > 0
        ColorAnimation {
            duration: field.quickDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: ORUVENMotion.quick.bezierCurve
        }
    }

    // Keyboard focus reached by Tab: the design system's outline, besides
    // the caret.
    FocusRing {
        objectName: "searchFocusRing"
        shown: textInput.activeFocus && (textInput.focusReason === Qt.TabFocusReason
                                          || textInput.focusReason === Qt.BacktabFocusReason)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 8

        ORUVENSymbol {
            id: magnifier
            objectName: "searchSymbol"
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            pointSize: 12
            color: field.accentOrSecondary
            Behavior on color {
                enabled: field.quickDuration > 0
                ColorAnimation {
                    duration: field.quickDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.quick.bezierCurve
                }
            }
        }

        TextField {
            id: textInput
            objectName: "searchInput"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - magnifier.width - parent.spacing
                   - (field.isEmpty ? 0 : clear.width + parent.spacing)
            padding: 0
            background: null
            placeholderText: "Rechercher"
            placeholderTextColor: ORUVENColors.textSecondary
            color: ORUVENColors.textPrimary
            selectionColor: ORUVENColors.at(ORUVENColors.accent, 0.4)
            selectedTextColor: ORUVENColors.textPrimary
            font: ORUVENTypography.body
            text: field.model.searchText
            onTextEdited: field.model.searchText = text
            Accessible.name: "Rechercher une compétence"
        }

        AbstractButton {
            id: clear
            objectName: "searchClearButton"
            anchors.verticalCenter: parent.verticalCenter
            // Shown only while there is text; it fades in and out.
            enabled: !field.isEmpty
            opacity: field.isEmpty ? 0 : 1
            visible: opacity > 0
            width: 16
            height: 16
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Effacer"
            background: Item {
                FocusRing { shown: clear.visualFocus; cornerRadius: 8 }
            }
            contentItem: ORUVENSymbol {
                name: "xmark"
                pointSize: 11
                color: ORUVENColors.textSecondary
            }
            onClicked: field.model.searchText = ""
            Behavior on opacity {
                enabled: field.quickDuration > 0
                NumberAnimation {
                    duration: field.quickDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: ORUVENMotion.quick.bezierCurve
                }
            }
        }
    }
}
