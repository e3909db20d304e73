import QtQuick
import ORUVENDesignSystem
import ORUVENApp

// The category's artwork tile: the picture scaled to fill the square (its
// overflow cut, never squeezed), a veil darkening its lower half and an
// outline in the category colour, all inside a rounded square that casts a
// soft shadow of the category colour (drawn on a canvas: no shader effect is
// needed for the rounded clip or the shadow). Without a picture, the
// category's symbol.
Item {
    id: tile

    property string categoryID
    property color categoryColor
    property real side: 82
    readonly property string source: CategoryVisuals.artworkSource(categoryID)

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    // The picture's own size, for the part of it that fills the square.
    Image {
        id: picture
        visible: false
        source: tile.source
        asynchronous: false
    }
    readonly property alias picture: picture
    readonly property rect pictureCrop: CategoryVisuals.fillSource(
        Qt.size(picture.implicitWidth, picture.implicitHeight), Qt.size(tile.width, tile.height))

    // The canvas reaches past the tile by the shadow's radius.
    readonly property real shadowRadius: 14
    Canvas {
        id: canvas
        objectName: "artworkCanvas"
        anchors.fill: parent
        anchors.margins: -(tile.shadowRadius + 2)
        readonly property real inset: tile.shadowRadius + 2

        function roundedPath(ctx, inset, radius) {
            var w = tile.width - 2 * inset
            var h = tile.height - 2 * inset
            ctx.beginPath()
            ctx.roundedRect(canvas.inset + inset, canvas.inset + inset, w, h, radius, radius)
        }

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var o = canvas.inset
            // Shadow: the category colour at 0.2, radius 14, no offset.
            ctx.save()
            roundedPath(ctx, 0, 12)
            ctx.shadowColor = ORUVENColors.at(tile.categoryColor, 0.2)
            ctx.shadowBlur = tile.shadowRadius
            ctx.shadowOffsetX = 0
            ctx.shadowOffsetY = 0
            ctx.fillStyle = ORUVENColors.cardBackground
            ctx.fill()
            ctx.restore()

            ctx.save()
            roundedPath(ctx, 0, 12)
            ctx.clip()
            ctx.fillStyle = ORUVENColors.cardBackground
            ctx.fillRect(o, o, tile.width, tile.height)
            var crop = tile.pictureCrop
            if (tile.source !== "" && isImageLoaded(tile.source) && crop.width > 0) {
                var image = tile.source
                ctx.drawImage(image, crop.x, crop.y, crop.width, crop.height, o, o, tile.width, tile.height)
            }
            var veil = ctx.createLinearGradient(0, o, 0, o + tile.height)
            veil.addColorStop(0, Qt.rgba(0, 0, 0, 0))
            veil.addColorStop(1, ORUVENColors.at(ORUVENColors.canvas, 0.55))
            ctx.fillStyle = veil
            ctx.fillRect(o, o, tile.width, tile.height)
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
    onPictureCropChanged: canvas.requestPaint()

    ORUVENSymbol {
        anchors.centerIn: parent
        visible: tile.source === ""
        name: CategoryVisuals.icon(tile.categoryID)
        pointSize: 28
        color: tile.categoryColor
    }
}
