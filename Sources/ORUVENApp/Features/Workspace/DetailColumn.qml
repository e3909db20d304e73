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

    Rectangle {
        anchors.fill: parent
        color: ORUVENColors.canvas
    }

    ORUVENAmbientField {
        anchors.fill: parent
        opacity: 0.46
    }

    // Each screen stands in a frame of its own, so that the outgoing screen
    // can leave while the new one arrives. The frame carries the group's
    // transition (a fade with a scale from 0.992 about the centre); its
    // loader carries the screen's own one (the editor arrives from 24 points
    // towards the trailing edge with a scale from 0.985 anchored at the
    // leading edge, and leaves to the trailing edge; the library scales from
    // 0.99 anchored at the leading edge). A leaving frame is disabled and goes once its exit ends.
    Item {
        id: group
        anchors.fill: parent
    }

    Component {
        id: frameComponent
        Item {
            id: frame
            width: group.width
            height: group.height
            transformOrigin: Item.Center
            enabled: !leaving

            property string key
            property string kind
            property bool leaving: false
            readonly property alias item: loader.item
            readonly property alias ownScale: ownScale
            readonly property alias ownMove: ownMove
            readonly property alias exit: exit
            // An editor's last detail of its own skill, which it keeps while
            // it leaves.
            property var heldDetail: undefined

            function hold() {
                var detail = column.model.selectedSkill
                if (!leaving && kind === "editor" && detail !== undefined && "editor:" + detail.id === key)
                    heldDetail = column.model.selectedSkillCopy()
            }
            Connections {
                target: column.model
                enabled: frame.kind === "editor" && !frame.leaving
                function onSelectedSkillChanged() { frame.hold() }
            }
            Component.onCompleted: hold()

            Loader {
                id: loader
                anchors.fill: parent
                transform: [
                    Scale {
                        id: ownScale
                        origin.x: 0
                        origin.y: loader.height / 2
                        xScale: 1
                        yScale: xScale
                    },
                    Translate {
                        id: ownMove
                        x: 0
                    }
                ]
            }

            function load(component) {
                loader.sourceComponent = component
            }

            ParallelAnimation {
                id: exit
                property int duration: ORUVENMotion.standard.duration
                property var curve: ORUVENMotion.standard.bezierCurve
                property real scaleTo: 1
                property real moveTo: 0
                NumberAnimation {
                    target: frame; property: "opacity"; to: 0
                    duration: exit.duration; easing.type: Easing.Bezier; easing.bezierCurve: exit.curve
                }
                NumberAnimation {
                    target: frame; property: "scale"; to: 0.992
                    duration: exit.duration; easing.type: Easing.Bezier; easing.bezierCurve: exit.curve
                }
                NumberAnimation {
                    target: ownScale; property: "xScale"; to: exit.scaleTo
                    duration: exit.duration; easing.type: Easing.Bezier; easing.bezierCurve: exit.curve
                }
                NumberAnimation {
                    target: ownMove; property: "x"; to: exit.moveTo
                    duration: exit.duration; easing.type: Easing.Bezier; easing.bezierCurve: exit.curve
                }
                onFinished: column.discard(frame)
            }
        }
    }

    // The frame on screen, and the frames still leaving.
    property Item currentFrame: null
    property var leavingFrames: []
    readonly property Item content: currentFrame ? currentFrame.item : null
    // The height of a bar that the screen shown holds at its bottom edge
    // (the library's selection bar), 0 when none.
    readonly property real bottomBarHeight: content && content.bottomBarHeight !== undefined
                                            ? content.bottomBarHeight : 0
    // Every frame drawn: the current one and those leaving.
    readonly property int frameCount: group.children.length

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
        property Item frame: null
        property int duration: ORUVENMotion.standard.duration
        property var curve: ORUVENMotion.standard.bezierCurve
        property real scaleFrom: 1
        property real moveFrom: 0
        NumberAnimation {
            target: arrival.frame; property: "opacity"; from: 0; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: arrival.frame; property: "scale"; from: 0.992; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: arrival.frame ? arrival.frame.ownScale : null; property: "xScale"; from: arrival.scaleFrom; to: 1
            duration: arrival.duration; easing.type: Easing.Bezier; easing.bezierCurve: arrival.curve
        }
        NumberAnimation {
            target: arrival.frame ? arrival.frame.ownMove : null; property: "x"; from: arrival.moveFrom; to: 0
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

    function makeFrame(kind, key) {
        var frame = frameComponent.createObject(group, { kind: kind, key: key })
        frame.load(componentFor(kind))
        return frame
    }

    function discard(frame) {
        leavingFrames = leavingFrames.filter(function(f) { return f !== frame })
        frame.destroy()
    }

    // Starts frame's exit, or removes it at once under reduced motion.
    function leave(frame, duration, curve) {
        frame.leaving = true
        frame.z = 1
        // A leaving editor keeps the detail it showed, not the next skill's
        // or none.
        if (frame.kind === "editor" && frame.item && "detail" in frame.item) {
            frame.item.detail = frame.heldDetail
        }
        if (reduceMotion) {
            frame.destroy()
            return
        }
        leavingFrames = leavingFrames.concat([frame])
        frame.exit.duration = duration
        frame.exit.curve = curve
        frame.exit.scaleTo = frame.kind === "library" ? 0.99 : 1
        frame.exit.moveTo = frame.kind === "editor" ? width : 0
        frame.exit.start()
    }

    function show() {
        var reveal = skillChanged && !railChange
        var duration = reveal ? 420 : ORUVENMotion.standard.duration
        var curve = reveal ? ORUVENMotion.reveal.bezierCurve : ORUVENMotion.standard.bezierCurve
        arrival.stop()
        // One live screen per key: a leaving screen of the key that arrives
        // goes at once (another skill's editor keeps leaving).
        var sameKey = leavingFrames.filter(function(f) { return f.key === contentKey })
        for (var i = 0; i < sameKey.length; ++i)
            discard(sameKey[i])
        if (currentFrame)
            leave(currentFrame, duration, curve)
        currentFrame = makeFrame(contentKind, contentKey)
        if (!reduceMotion) {
            // The editor plays its own entrance: from 24 points towards the
            // trailing edge and a scale of 0.985, on the reveal curve over
            // 0.58 s, whatever change opened it.
            var editor = contentKind === "editor"
            arrival.frame = currentFrame
            arrival.duration = editor ? ORUVENMotion.reveal.duration : duration
            arrival.curve = editor ? ORUVENMotion.reveal.bezierCurve : curve
            arrival.scaleFrom = editor ? 0.985 : contentKind === "library" ? 0.99 : 1
            arrival.moveFrom = editor ? (LayoutMirroring.enabled ? -24 : 24) : 0
            arrival.start()
        }
        // The loading view and then the editor arrive for one change of skill.
        if (contentKind !== "loading")
            skillChanged = false
    }

    // Changes seen while the column is still being built (its model arriving)
    // make no screen: the first screen is made once, when it is complete.
    property bool built: false
    onContentKeyChanged: {
        if (built)
            show()
    }
    Component.onCompleted: {
        // The key's first value may already have made the frame.
        if (!currentFrame)
            currentFrame = makeFrame(contentKind, contentKey)
        skillChanged = false
        built = true
    }

    // The places of the screens that the shell shows; their screens come with
    // the library, skill authoring, attention and trash features.
    Component {
        id: editorPlace
        SkillEditorView {
            objectName: "editorPlace"
            model: column.model
            reduceMotion: column.reduceMotion
            // The detail handed to the editor; a newer detail of the same
            // skill reaches the same instance. While the editor leaves, the
            // column sets it to the last detail of its own skill.
            detail: column.model.selectedSkill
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
