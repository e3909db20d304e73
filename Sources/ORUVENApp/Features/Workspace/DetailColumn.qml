import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The detail column: the open skill's editor, the loading view, or the
// destination's screen, over the ambient field.
Item {
    id: column
    objectName: "detailColumn"

    required property AppModel model
    property bool reduceMotion: ORUVENReduceMotion.enabled
    // Called by the library's create action.
    property var onCreate: function() {}

    // "editor", "loading", "library", "needsAttention" or "trash".
    readonly property string contentKind: {
        if (model.selectedSkill !== undefined)
            return "editor"
        if (model.isDetailLoading)
            return "loading"
        if (model.selectedDestination === "needsAttention")
            return "needsAttention"
        if (model.selectedDestination === "trash")
            return "trash"
        return "library"
    }
    // The editor is keyed by its skill: another skill gets a new editor.
    readonly property string contentKey: contentKind === "editor" ? "editor:" + model.selectedSkillDetailID : contentKind
    readonly property Item content: contentLoader.item

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    ORUVENAmbientField {
        anchors.fill: parent
        opacity: 0.46
    }

    // The group fades in with a scale from 0.992 about the centre; inside it,
    // each screen's own arrival (the editor from the trailing edge, the
    // library from a scale anchored at the leading edge).
    Item {
        id: group
        anchors.fill: parent
        transformOrigin: Item.Center

        Loader {
            id: contentLoader
            anchors.fill: parent
            transform: [
                Scale {
                    id: ownScale
                    origin.x: 0
                    origin.y: contentLoader.height / 2
                    xScale: 1
                    yScale: xScale
                },
                Translate {
                    id: ownMove
                    x: 0
                }
            ]
        }
    }

    // The destination changes with the standard curve, the selected skill with
    // the reveal control points over 0.42 s. A change made by the rail's action
    // (a destination, and closing the open skill) takes the standard curve.
    property string lastSkillID: model.selectedSkillID !== undefined ? model.selectedSkillID : ""
    property bool skillChanged: false
    property bool railChange: false
    onLastSkillIDChanged: skillChanged = true
    readonly property alias arrivalAnimation: arrival

    // Runs `change` as the rail's action.
    function changeFromRail(change) {
        railChange = true
        try {
            change()
        } finally {
            railChange = false
        }
    }

    ParallelAnimation {
        id: arrival
        // Set when an arrival starts and kept while it runs.
        property int duration: ORUVENMotion.standard.duration
        property var curve: ORUVENMotion.standard.bezierCurve
        property real scaleFrom: 1
        property real moveFrom: 0
        NumberAnimation {
            target: group; property: "opacity"; from: 0; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: group; property: "scale"; from: 0.992; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: ownScale; property: "xScale"; from: arrival.scaleFrom; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: ownMove; property: "x"; from: arrival.moveFrom; to: 0
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
    }

    function componentFor(kind) {
        switch (kind) {
        case "editor": return editorPlace
        case "loading": return loadingView
        case "needsAttention": return needsAttentionPlace
        case "trash": return trashPlace
        default: return libraryPlace
        }
    }

    function show() {
        contentLoader.sourceComponent = undefined
        contentLoader.sourceComponent = componentFor(contentKind)
        arrival.stop()
        if (reduceMotion) {
            group.opacity = 1
            group.scale = 1
            ownScale.xScale = 1
            ownMove.x = 0
        } else {
            var reveal = skillChanged && !railChange
            arrival.duration = reveal ? 420 : ORUVENMotion.standard.duration
            arrival.curve = reveal ? ORUVENMotion.reveal.bezierCurve : ORUVENMotion.standard.bezierCurve
            arrival.scaleFrom = contentKind === "editor" ? 0.985 : contentKind === "library" ? 0.99 : 1
            arrival.moveFrom = contentKind === "editor" ? width : 0
            arrival.start()
        }
        // The loading view and then the editor arrive for one change of skill.
        if (contentKind !== "loading")
            skillChanged = false
    }

    onContentKeyChanged: show()
    Component.onCompleted: {
        contentLoader.sourceComponent = componentFor(contentKind)
        skillChanged = false
    }

    // The places of the screens that the shell shows; their screens come with
    // the library, skill authoring, attention and trash features.
    Component {
        id: editorPlace
        Item {
            objectName: "editorPlace"
            // The detail handed to the editor; a newer detail of the same
            // skill reaches the same instance.
            property var detail: column.model.selectedSkill
        }
    }
    Component {
        id: loadingView
        CompactLoading {}
    }
    Component {
        id: libraryPlace
        LibraryView {
            objectName: "libraryPlace"
            model: column.model
            reduceMotion: column.reduceMotion
            onCreate: column.onCreate
        }
    }
    Component {
        id: needsAttentionPlace
        NeedsAttentionView { model: column.model }
    }
    Component {
        id: trashPlace
        TrashView { model: column.model }
    }
}
