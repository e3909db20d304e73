#pragma once

#include "TextDecoding.h"

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pure text rules of skill creation, import and saving. They touch no file.
namespace oruven::AuthoringRules {

// Trimmed, empty ones dropped, the first of each lower-cased key kept with its
// case, then sorted stably by the locale-aware case-insensitive order.
QStringList normalizedTags(const QStringList &tags);

// Trimmed and lower-cased; an empty result is "other".
QString normalizedCategory(const QString &category);

// The text of a new skill's SKILL.md: front matter with the slug and the summary,
// a heading with the display name and one line of body, joined by line feeds,
// without a final line feed.
QString defaultSkillMD(const SkillManifest &manifest);

struct FrontmatterMetadata
{
    QString name;
    QString summary;
    bool operator==(const FrontmatterMetadata &other) const = default;
};

// The display name and summary of an imported SKILL.md: the last "name:" and the
// last "description:" line anywhere in the text (lines split at line feeds, one
// trailing carriage return dropped from each, no "---" delimiter needed), values
// trimmed. A quoted or block scalar value is decoded as YAML reads it (a block takes
// the following more-indented lines); a value YAML cannot decode stays as written.
// An empty or absent name gives the title-cased slug; an absent description gives "".
FrontmatterMetadata frontmatterMetadata(const QString &text, const QString &slug);

// "my-first-skill" → "My First Skill": the pieces between hyphens, each with its
// first character upper-cased, joined by spaces. Also names legacy categories.
QString titleCasedSlug(const QString &slug);

// Refuses a SKILL.md text whose UTF-8 form is larger than the file limit, before
// anything is staged: the tree walks would refuse the published file afterwards,
// and every later listing with it.
void checkSkillTextSize(const QString &text);

// revision + 1; the largest 64-bit revision cannot be raised and is refused with
// an integrity failure instead of wrapping.
qint64 raisedRevision(qint64 revision);

// The text of a SKILL.md file, decoded as strict UTF-8; mark says whether a leading
// byte-order mark stays in the text. Invalid UTF-8 throws the platform's decoding
// error (EILSEQ) for path.
QString decodeSkillText(const QByteArray &bytes, const QString &path, LeadingByteOrderMark mark);

} // namespace oruven::AuthoringRules
