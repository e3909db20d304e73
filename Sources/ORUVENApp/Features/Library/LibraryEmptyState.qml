import QtQuick
import QtQuick.Controls.Basic
import ORUVENDesignSystem
import ORUVENApp

// What the pane shows when no skill passes the filters: the still glyph,
// "Aucune compétence" with the create button on an unfiltered library, else
// "Aucun résultat" alone.
Item {
    id: empty
    objectName: "libraryEmptyState"

    required property LibraryController library
    readonly property alias createButton: create

    implicitHeight: Math.max(420, column.implicitHeight)

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 18

        ORUVENOrbitalGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 130
            active: false
            animates: false
        }
        Text {
            objectName: "emptyTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: empty.library.emptyTitle
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font: ORUVENTypography.headline
            color: ORUVENColors.textPrimary
        }
        ORUVENActionButtonStyle {
            id: create
            objectName: "emptyCreateButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: empty.library.isUnfiltered
            tone: "primary"
            symbol: "plus"
            symbolFrame: 32
            help: "Créer une compétence"
            leftPadding: 0
            rightPadding: 0
            implicitWidth: 32
            implicitHeight: 32
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: empty.library.create()
        }
    }
}
