import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The category's artwork tile: the picture scaled to fill the square, a veil
// darkening its lower half and an outline in the category colour, all inside
// a rounded square (drawn on a canvas: no shader effect is needed for the
// rounded clip). Without a picture, the category's symbol.
Item {
    id: tile

    property string categoryID
    property color categoryColor
    property real side: 82
    readonly property string source: CategoryVisuals.artworkSource(categoryID)

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    Canvas {
        id: canvas
        anchors.fill: parent
        property string loaded: ""

        function roundedPath(ctx, inset, radius) {
            var w = width - 2 * inset
            var h = height - 2 * inset
            ctx.beginPath()
            ctx.roundedRect(inset, inset, w, h, radius, radius)
        }

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.save()
            roundedPath(ctx, 0, 12)
            ctx.clip()
            ctx.fillStyle = ORUVENColors.cardBackground
            ctx.fillRect(0, 0, width, height)
            if (tile.source !== "" && isImageLoaded(tile.source)) {
                var image = tile.source
                ctx.drawImage(image, 0, 0, width, height)
            }
            var veil = ctx.createLinearGradient(0, 0, 0, height)
            veil.addColorStop(0, Qt.rgba(0, 0, 0, 0))
            veil.addColorStop(1, ORUVENColors.at(ORUVENColors.canvas, 0.55))
            ctx.fillStyle = veil
            ctx.fillRect(0, 0, width, height)
            ctx.restore()
            roundedPath(ctx, 0.5, 11.5)
            ctx.lineWidth = 1
            ctx.strokeStyle = ORUVENColors.at(tile.categoryColor, 0.72)
            ctx.stroke()
        }
        onImageLoaded: requestPaint()

        function follow() {
            if (tile.source !== "" && !isImageLoaded(tile.source) && !isImageLoading(tile.source))
                loadImage(tile.source)
            requestPaint()
        }
        Component.onCompleted: follow()
    }

    onSourceChanged: canvas.follow()
    onCategoryColorChanged: canvas.requestPaint()

    ORUVENSymbol {
        anchors.centerIn: parent
        visible: tile.source === ""
        name: CategoryVisuals.icon(tile.categoryID)
        pointSize: 28
        color: tile.categoryColor
    }
}
