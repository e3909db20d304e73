pragma Singleton
import QtQuick

// Brand typography (family "Oxanium") and the table of text styles on the
// system sans-serif. Sizes are pixel sizes: one point is one logical pixel.
QtObject {
    id: typography

    readonly property string brandFamily: "Oxanium"
    // The system sans-serif family the text styles use.
    readonly property string systemFamily: Qt.application.font.family

    // `weight` is a Font weight (Font.Thin .. Font.Black); Font.Normal when omitted.
    function display(size, weight) {
        return Qt.font({ "family": brandFamily,
                         "pixelSize": Math.round(size),
                         "weight": weight === undefined ? Font.Normal : weight })
    }
    function signal(size, weight) {
        return display(size, weight)
    }

    // Text styles: size and default weight.
    readonly property var textStyles: ({
        "largeTitle":  { "size": 26, "weight": Font.Normal },
        "title":       { "size": 22, "weight": Font.Normal },
        "title2":      { "size": 17, "weight": Font.Normal },
        "title3":      { "size": 15, "weight": Font.Normal },
        "headline":    { "size": 13, "weight": Font.Bold },
        "subheadline": { "size": 11, "weight": Font.Normal },
        "body":        { "size": 13, "weight": Font.Normal },
        "callout":     { "size": 12, "weight": Font.Normal },
        "footnote":    { "size": 10, "weight": Font.Normal },
        "caption":     { "size": 10, "weight": Font.Normal },
        "caption2":    { "size": 10, "weight": Font.Normal }
    })

    // The font of a text style, optionally with another weight.
    function textStyle(name, weight) {
        var s = textStyles[name] !== undefined ? textStyles[name] : textStyles["body"]
        return Qt.font({ "family": systemFamily,
                         "pixelSize": s.size,
                         "weight": weight === undefined ? s.weight : weight })
    }
    // The system font at a given size and weight (symbols "in the system font").
    function system(size, weight) {
        return Qt.font({ "family": systemFamily,
                         "pixelSize": Math.round(size),
                         "weight": weight === undefined ? Font.Normal : weight })
    }

    readonly property font largeTitle: textStyle("largeTitle")
    readonly property font title: textStyle("title")
    readonly property font title2: textStyle("title2")
    readonly property font title3: textStyle("title3")
    readonly property font headline: textStyle("headline")
    readonly property font subheadline: textStyle("subheadline")
    readonly property font body: textStyle("body")
    readonly property font callout: textStyle("callout")
    readonly property font footnote: textStyle("footnote")
    readonly property font caption: textStyle("caption")
    readonly property font caption2: textStyle("caption2")
}
