#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <optional>

// The rules of the new-skill sheet and of the skill editor, free of any view.
namespace oruven::SkillAuthoring {

// --- New-skill sheet -----------------------------------------------------------

// The slug proposed for a display name: decomposed, non-spacing marks dropped,
// lower-cased, every run of characters other than a-z and 0-9 turned into one
// "-", and "-" removed from both ends. No length limit; may be empty.
QString proposedSlug(const QString &displayName);

// The form's validity and, when it is invalid, the hint of the first test that
// fails: the trimmed name must not be empty, then the untrimmed slug must pass
// the slug rule.
struct FormCheck
{
    bool isValid = false;
    QString hint;
};
FormCheck checkForm(const QString &displayName, const QString &slug);

inline const QString nameRequiredHint = QStringLiteral("Le nom est requis.");
inline const QString slugHint = QStringLiteral("Utilisez uniquement des lettres, chiffres et tirets.");

// The keywords of a comma-separated text: pieces trimmed, empty ones dropped,
// order, case and repeats kept.
QStringList splitTags(const QString &tags);

// The request the sheet sends: name and summary trimmed, slug and category as
// given, the keywords split, and no SKILL.md text (the workspace writes its
// default one).
CreateSkillRequest creationRequest(const QString &displayName, const QString &slug, const QString &summary,
                                   const QString &category, const QString &tags, Maturity maturity);

// The sheet's maturity choices, in order: (raw value, label).
struct MaturityChoice
{
    Maturity maturity;
    QString label;
};
const QList<MaturityChoice> &sheetMaturityChoices();

// The category the sheet starts with: `current` when the list holds it,
// else the list's first category (`current` for an empty list).
QString initialCategory(const QString &current, const QList<SkillCategory> &categories);

// --- Skill editor: labels ---------------------------------------------------------

// The editor's badge label and tone of a maturity.
QString editorMaturityLabel(Maturity maturity);
QString editorMaturityTone(Maturity maturity);
// The sync label, and its upper-cased form as the editor shows it.
QString syncLabel(SyncState state);
QString syncCaption(SyncState state);
// "textSecondary", "success", "warning" or "danger".
QString syncColorName(SyncState state);

// --- File tree -------------------------------------------------------------------

struct SkillFileNode
{
    QString name;
    QString path;
    // Present for a folder (its entries, folders first), absent for a file.
    std::optional<QList<SkillFileNode>> children;

    bool isFolder() const { return children.has_value(); }
    bool operator==(const SkillFileNode &other) const;
};
size_t qHash(const SkillFileNode &node, size_t seed = 0);

// The nodes directly under `prefix` ("" for the top level), each folder with
// its whole subtree; folders first, then the standard order of names.
QList<SkillFileNode> buildFileNodes(const QStringList &paths, const QString &prefix = QString());

// Every node of `nodes` in pre-order.
QList<SkillFileNode> flattenedFileNodes(const QList<SkillFileNode> &nodes);

// The first node of the pre-order whose path equals `selectedFile`.
std::optional<SkillFileNode> selectedFileNode(const QList<SkillFileNode> &nodes,
                                              const std::optional<QString> &selectedFile);

// The symbol name of a node.
QString fileIcon(const SkillFileNode &node);

// The path of the skill's own instructions, the only file the editor edits.
inline const QString skillFilePath = QStringLiteral("SKILL.md");

// What the editor pane shows for a selection: the text editor for the root
// SKILL.md, else an empty-state panel with these texts.
struct EditorPane
{
    bool showsTextEditor = false;
    QString title;
    QString message;
    QString symbol;
};
EditorPane editorPane(const QList<SkillFileNode> &nodes, const std::optional<QString> &selectedFile);

// --- SKILL.md text -----------------------------------------------------------------

// True when the draft differs from the saved text: compared as Unicode text
// (canonically equivalent texts are equal), nothing trimmed.
bool isModified(const QString &draft, const QString &saved);

// The number of user-perceived characters (extended grapheme clusters).
qsizetype characterCount(QStringView text);

// "<count> caractères", the count as formattedCount writes it ("1 500 caractères").
QString characterCountText(qsizetype count);

// "R<revision>" in plain decimal digits.
QString revisionText(qint64 revision);

} // namespace oruven::SkillAuthoring
