// The display name and summary read from a SKILL.md's front matter lines.

#include "AuthoringRules.h"

#include "ORUVENCore/Domain/TextRules.h"

#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>

namespace oruven::AuthoringRules {

namespace {

// The lines that carry on a value whose key starts line `key`: the following lines
// indented by at least one space, with the empty lines among and after them (a key
// at the start of a line ends it, as does the end of the text). Returns the index
// one past the last of them.
qsizetype continuationEnd(const QStringList &lines, qsizetype key)
{
    qsizetype end = key + 1;
    while (end < lines.size() && (lines.at(end).isEmpty() || lines.at(end).startsWith(QLatin1Char(' '))))
        ++end;
    return end;
}

// The scalar of the document "v: <value>" followed by the given lines, as the YAML
// library decodes it; none when it is not such a document (a malformed quote, text
// after the closing quote, a block header it refuses...). A second key closes the
// document: the library takes a quote left open up to the end of its input as
// closed there, and the open quote swallows that key instead.
std::optional<QString> decodedScalar(const QString &value, const QStringList &lines, qsizetype first,
                                     qsizetype end)
{
    QString document = QStringLiteral("v: ") + value + QLatin1Char('\n');
    for (qsizetype index = first; index < end; ++index)
        document += lines.at(index) + QLatin1Char('\n');
    document += QStringLiteral("end: true\n");
    // A carriage return left inside a line (a file with lone CR line ends) is a line
    // break to the library, not to the lines looked at here; a NUL ends its input.
    if (document.contains(QLatin1Char('\r')) || document.contains(QChar(0)))
        return std::nullopt;
    try {
        const YAML::Node root = YAML::Load(document.toStdString());
        if (!root.IsMap() || root.size() != 2 || !static_cast<const YAML::Node &>(root)["end"].IsDefined())
            return std::nullopt;
        const YAML::Node scalar = static_cast<const YAML::Node &>(root)["v"];
        if (!scalar.IsDefined() || !scalar.IsScalar())
            return std::nullopt;
        return QString::fromStdString(scalar.Scalar());
    } catch (const YAML::Exception &) {
        return std::nullopt;
    }
}

// The value of a "name:" or "description:" line, rest being the text after the key.
// A quoted scalar ('…' with '' for a quote, "…" with backslash escapes, over several
// lines when it is left open) and a block scalar (| literal or > folded, with its
// chomping and indentation indicators, over the following more-indented lines) are
// decoded as YAML reads them; anything else, and what cannot be decoded, is taken as
// written. Either way the value is trimmed of white space and line breaks.
QString frontMatterValue(const QString &rest, const QStringList &lines, qsizetype key)
{
    const QString written = TextRules::trimmed(rest);
    if (written.isEmpty())
        return written;
    const QChar lead = written.at(0);
    const qsizetype end = continuationEnd(lines, key);
    std::optional<QString> decoded;
    if (lead == QLatin1Char('"') || lead == QLatin1Char('\'')) {
        decoded = decodedScalar(written, lines, key + 1, key + 1);
        if (!decoded && end > key + 1)
            decoded = decodedScalar(written, lines, key + 1, end);
    } else if (lead == QLatin1Char('|') || lead == QLatin1Char('>')) {
        decoded = decodedScalar(written, lines, key + 1, end);
    }
    return decoded ? TextRules::trimmed(*decoded) : written;
}

} // namespace

FrontmatterMetadata frontmatterMetadata(const QString &text, const QString &slug)
{
    std::optional<QString> name;
    std::optional<QString> summary;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file written with CR LF line ends gives its lines as well.
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines.at(index);
        if (line.startsWith(QLatin1String("name:")))
            name = frontMatterValue(line.mid(5), lines, index);
        else if (line.startsWith(QLatin1String("description:")))
            summary = frontMatterValue(line.mid(12), lines, index);
    }
    FrontmatterMetadata metadata;
    metadata.name = name && !name->isEmpty() ? *name : titleCasedSlug(slug);
    metadata.summary = summary.value_or(QString());
    return metadata;
}

} // namespace oruven::AuthoringRules
