import QtQuick
import QtQuick.Layouts
import ORUVENDesignSystem

Rectangle {
    id: root
    property int page: 0
    readonly property var pages: [
        { name: "buttons", comp: buttons },
        { name: "badges-tags", comp: badges },
        { name: "surface-section", comp: surfaces },
        { name: "stateviews", comp: stateViews },
        { name: "marks", comp: marks },
        { name: "glyphs", comp: glyphs },
        { name: "ambient-field", comp: field },
        { name: "cards", comp: cards },
        { name: "symbols", comp: symbols },
        { name: "gradient-type", comp: gradientType }
    ]
    readonly property int pageCount: pages.length
    readonly property string pageName: pages[page].name

    width: 1100
    height: 760
    color: ORUVENColors.canvas

    Loader {
        anchors.fill: parent
        anchors.margins: 24
        sourceComponent: root.pages[root.page].comp
    }

    component Caption: Text {
        color: ORUVENColors.textSecondary
        font.pixelSize: 11
        textFormat: Text.PlainText
    }

    Component {
        id: buttons
        GridLayout {
            columns: 5
            columnSpacing: 28
            rowSpacing: 18
            Caption { text: "" }
            Caption { text: "normal" }
            Caption { text: "pressed" }
            Caption { text: "disabled" }
            Caption { text: "disabled + pressed" }
            Repeater {
                model: [
                    { tone: "primary", text: "Créer", symbol: "", frame: 0 },
                    { tone: "quiet", text: "Nouvelle", symbol: "plus", frame: 0 },
                    { tone: "primary", text: "Enregistrer", symbol: "square.and.arrow.down", frame: 0 },
                    { tone: "primary", text: "Continuer", symbol: "arrow.right", frame: 0 },
                    { tone: "primary", text: "", symbol: "plus", frame: 34 },
                    { tone: "quiet", text: "", symbol: "arrow.left", frame: 38 },
                    { tone: "primary", text: "Deux\nlignes\nde libellé", symbol: "", frame: 0 }
                ]
                delegate: Repeater {
                    id: rowRep
                    property var entry: modelData
                    model: 5
                    delegate: Loader {
                        property int col: index
                        sourceComponent: col === 0 ? label : btn
                        Component { id: label; Caption { text: rowRep.entry.tone + (rowRep.entry.frame ? " " + rowRep.entry.frame + "pt frame" : "") } }
                        Component {
                            id: btn
                            ORUVENActionButtonStyle {
                                tone: rowRep.entry.tone
                                text: rowRep.entry.text
                                symbol: rowRep.entry.symbol
                                symbolFrame: rowRep.entry.frame
                                down: col === 2 || col === 4
                                enabled: col < 3
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: badges
        ColumnLayout {
            spacing: 18
            Caption { text: "status badges: dot, symbol, empty symbol name" }
            Repeater {
                model: ORUVENStatusTone.cases
                RowLayout {
                    spacing: 14
                    Caption { text: modelData; Layout.preferredWidth: 70 }
                    ORUVENStatusBadge { title: "Brouillon"; tone: modelData }
                    ORUVENStatusBadge { title: "À jour"; tone: modelData; systemImage: "checkmark" }
                    ORUVENStatusBadge { title: "Vide"; tone: modelData; systemImage: "" }
                }
            }
            Caption { text: "maturity badges" }
            RowLayout {
                spacing: 14
                ORUVENStatusBadge { title: "Brouillon"; tone: "neutral" }
                ORUVENStatusBadge { title: "Prête"; tone: "info" }
                ORUVENStatusBadge { title: "Active"; tone: "success" }
                ORUVENStatusBadge { title: "Archivée"; tone: "warning" }
            }
            Caption { text: "badge narrowed to 120 (truncated); tags, one narrowed to 90 (wraps)" }
            RowLayout {
                spacing: 14
                ORUVENStatusBadge { title: "Mise à jour nécessaire partout"; tone: "warning"; Layout.preferredWidth: 120 }
                ORUVENTag { title: "markdown" }
                ORUVENTag { title: "revue de code" }
                ORUVENTag { title: "un mot-clé bien trop long"; Layout.preferredWidth: 90 }
            }
        }
    }

    Component {
        id: surfaces
        ColumnLayout {
            spacing: 22
            Caption { text: "surface padding 16 around a 100 × 40 content (132 × 72); padding 0" }
            RowLayout {
                spacing: 30
                ORUVENSurface {
                    padding: 16
                    Rectangle { implicitWidth: 100; implicitHeight: 40; color: ORUVENColors.at(ORUVENColors.accent, 0.3) }
                }
                ORUVENSurface {
                    padding: 0
                    Rectangle { implicitWidth: 100; implicitHeight: 40; color: ORUVENColors.at(ORUVENColors.signalTeal, 0.3) }
                }
                ORUVENSurface {
                    padding: 16
                    Rectangle { implicitWidth: 100; implicitHeight: 40; color: "transparent"; border.color: ORUVENColors.textSecondary
                        Rectangle { x: 80; y: 20; width: 70; height: 40; color: ORUVENColors.at(ORUVENColors.danger, 0.4) } }
                }
            }
            Caption { text: "section labels (400 wide)" }
            ORUVENSectionLabel { title: "Identité"; Layout.preferredWidth: 400 }
            ORUVENSectionLabel { title: "Catégories"; trailing: "1 024"; Layout.preferredWidth: 400 }
            ORUVENSectionLabel { title: ""; trailing: "12"; Layout.preferredWidth: 400 }
            Caption { text: "new-skill sheet group" }
            ColumnLayout {
                spacing: 8
                Layout.preferredWidth: 400
                ORUVENSectionLabel { title: "Classification"; Layout.fillWidth: true }
                ORUVENSurface {
                    Layout.fillWidth: true
                    Text { text: "Champs du groupe"; color: ORUVENColors.textPrimary; font: ORUVENTypography.body }
                }
            }
        }
    }

    Component {
        id: stateViews
        RowLayout {
            spacing: 0
            Repeater {
                model: [
                    { kind: "empty", title: "Aucune compétence", message: "Créez votre première compétence pour commencer. Ce message est assez long pour passer à la ligne dans la largeur maximale.", symbol: "doc", action: "Créer" },
                    { kind: "error", title: "Indisponible", message: "Le workspace ORUVEN n’est pas initialisé.", symbol: "exclamationmark.triangle", action: "Réessayer" },
                    { kind: "loading", title: "Chargement", message: "Lecture du workspace…", symbol: "doc", action: "" }
                ]
                Rectangle {
                    Layout.preferredWidth: 350
                    Layout.fillHeight: true
                    color: "transparent"
                    border.color: ORUVENColors.hairline
                    ORUVENStateView {
                        anchors.fill: parent
                        kind: modelData.kind
                        title: modelData.title
                        message: modelData.message
                        systemImage: modelData.symbol
                        actionTitle: modelData.action.length ? modelData.action : undefined
                        action: modelData.action.length ? function() {} : undefined
                    }
                }
            }
        }
    }

    Component {
        id: marks
        ColumnLayout {
            spacing: 20
            Repeater {
                model: [true, false]
                RowLayout {
                    spacing: 24
                    property bool act: modelData
                    Caption { text: act ? "active" : "inactive"; Layout.preferredWidth: 60 }
                    Repeater {
                        model: [10, 32, 34, 36, 38, 120, 240]
                        Item {
                            Layout.preferredWidth: modelData
                            Layout.preferredHeight: modelData
                            Rectangle { anchors.fill: parent; color: "transparent"; border.color: ORUVENColors.at(ORUVENColors.hairline, 0.6) }
                            ORUVENMark { size: modelData; isActive: act }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: glyphs
        GridLayout {
            columns: 4
            columnSpacing: 24
            rowSpacing: 10
            Repeater {
                model: [
                    { size: 250, active: true, t: 0, moving: false, cap: "250 still (t = 0)" },
                    { size: 250, active: true, t: 4.6, moving: true, cap: "250 moving, t = 4.6 s" },
                    { size: 140, active: true, t: 0, moving: false, cap: "140 active" },
                    { size: 130, active: false, t: 0, moving: false, cap: "130 inactive" },
                    { size: 110, active: true, t: 0, moving: false, cap: "110" },
                    { size: 250, active: false, t: 40, moving: true, cap: "250 inactive, t = 40 s" }
                ]
                ColumnLayout {
                    Item {
                        Layout.preferredWidth: modelData.size
                        Layout.preferredHeight: modelData.size
                        Rectangle { anchors.fill: parent; color: "transparent"; border.color: ORUVENColors.at(ORUVENColors.danger, 0.3) }
                        ORUVENOrbitalGlyphPainter {
                            anchors.fill: parent
                            anchors.margins: -2
                            margin: 2
                            active: modelData.active
                            moving: modelData.moving
                            time: modelData.t
                        }
                    }
                    Caption { text: modelData.cap }
                }
            }
        }
    }

    Component {
        id: field
        Item {
            Rectangle { anchors.fill: parent; color: ORUVENColors.canvas }
            ORUVENAmbientField { width: 1000; height: 700; opacity: 1 }
            Caption { x: 8; y: 680; text: "ambient field 1000 × 700 at full opacity (screens apply 0.46 / 0.55)" }
        }
    }

    Component {
        id: cards
        ColumnLayout {
            spacing: 16
            RowLayout {
                spacing: 16
                Repeater {
                    model: ORUVENStatusTone.cases
                    ORUVENStatCard {
                        title: "compétences " + modelData
                        value: "1 248"
                        detail: "dont 12 à réparer depuis la dernière synchronisation"
                        systemImage: ["doc.text", "sparkles", "checkmark.seal", "wrench.and.screwdriver", "trash"][index]
                        tone: modelData
                        Layout.preferredWidth: 196
                    }
                }
            }
            ORUVENStatCard {
                Layout.preferredWidth: 600
                title: "large"
                value: "42"
                detail: "le contenu reste au bord d’attaque"
                systemImage: "gearshape.2"
                tone: "info"
            }
            ORUVENPlaceholderCard {
                title: "Bientôt disponible"
                message: "Cet espace accueillera bientôt son contenu. Le message ne dépasse jamais 420 points de large et chaque ligne est centrée."
                systemImage: "sparkles"
            }
        }
    }

    Component {
        id: symbols
        Flow {
            spacing: 6
            Repeater {
                model: ORUVENSymbols.names().concat(["unknown.symbol"])
                Rectangle {
                    width: 170
                    height: 44
                    color: ORUVENColors.cardBackground
                    border.color: ORUVENColors.hairline
                    Row {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle {
                            width: 26; height: 26; color: "transparent"; border.color: ORUVENColors.at(ORUVENColors.danger, 0.3)
                            ORUVENSymbol { anchors.centerIn: parent; name: modelData; size: 24; color: ORUVENColors.textPrimary }
                        }
                        ORUVENSymbol { anchors.verticalCenter: parent.verticalCenter; name: modelData; pointSize: 13; color: ORUVENColors.accent; weight: Font.DemiBold }
                        Caption { anchors.verticalCenter: parent.verticalCenter; text: modelData; font.pixelSize: 9; width: 100; wrapMode: Text.WrapAnywhere }
                    }
                }
            }
        }
    }

    Component {
        id: gradientType
        ColumnLayout {
            spacing: 14
            RowLayout {
                spacing: 20
                ORUVENAccentGradientFill { Layout.preferredWidth: 120; Layout.preferredHeight: 120 }
                ORUVENAccentGradientFill { Layout.preferredWidth: 120; Layout.preferredHeight: 120; LayoutMirroring.enabled: true }
                ColumnLayout {
                    Caption { text: "square LTR, square RTL, 1-point strip 600 wide:" }
                    ORUVENAccentGradientFill { Layout.preferredWidth: 600; Layout.preferredHeight: 1 }
                }
            }
            Repeater {
                model: [Font.ExtraLight, Font.Light, Font.Normal, Font.Medium, Font.DemiBold, Font.Bold, Font.ExtraBold]
                Text {
                    text: "Oxanium " + modelData + " — ORUVEN Bibliothèque 0123456789"
                    font: ORUVENTypography.display(20, modelData)
                    color: ORUVENColors.textPrimary
                }
            }
            Repeater {
                model: ["largeTitle", "title", "title2", "title3", "headline", "body", "callout", "subheadline", "footnote", "caption", "caption2"]
                Text {
                    text: modelData + " — Le workspace est à jour 0123456789"
                    font: ORUVENTypography.textStyle(modelData)
                    color: ORUVENColors.textPrimary
                }
            }
        }
    }
}
