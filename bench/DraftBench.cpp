// Typing into a large SKILL.md: the editor-side work of one keystroke (the
// saved-or-modified test and the character count), for SKILL.md texts of the
// given sizes in MiB, side by side with the text document's own work and with
// the plain form that compares and counts the whole text at every keystroke.
//   DraftBench [MiB ...] [--rounds R]

#include "BenchSupport.h"

#include "ORUVENApp/Features/Skill/SkillAuthoringRules.h"
#include "ORUVENApp/Features/Skill/SkillDraftTracker.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <vector>

using namespace oruven;
using namespace oruven::bench;

namespace {

// Markdown-like lines with accents and an emoji, up to `bytes` bytes of
// UTF-8. The accents are precomposed: Qt 6.4 composes a decomposed text with
// one QString::remove per composition, which makes the whole-text baseline
// quadratic on such a text (minutes for 1 MiB).
QString makeText(qsizetype bytes)
{
    const QStringList lines = {
        QStringLiteral("## Étape de vérification numéro %1"),
        QStringLiteral("- Vérifier les entrées, puis écrire le résultat dans le journal (%1)."),
        QStringLiteral("Le café du matin 👩‍💻 aide à relire la section %1 avec soin."),
        QString(),
    };
    QString text;
    qsizetype size = 0;
    for (int i = 0; size < bytes; ++i) {
        const QString &pattern = lines[i % lines.size()];
        const QString line = (pattern.isEmpty() ? pattern : pattern.arg(i)) + QLatin1Char('\n');
        size += line.toUtf8().size();
        text += line;
    }
    return text;
}

void typeAt(QTextDocument &document, int position, const QString &text)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.insertText(text);
}

void eraseAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.deleteChar();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchArguments arguments = parseBenchArguments(app.arguments(), 200);
    if (arguments.sizes.empty())
        arguments.sizes = {1, 10};
    const int rounds = arguments.rounds;

    for (const int mib : arguments.sizes) {
        const QString saved = makeText(qsizetype(mib) * 1024 * 1024);
        const int middle = static_cast<int>(saved.size() / 2);

        // The text document alone (a layout attached, as in the editor).
        QTextDocument plainDocument;
        plainDocument.setPlainText(saved);
        plainDocument.documentLayout();
        // The document followed by the tracker.
        QTextDocument trackedDocument;
        trackedDocument.setPlainText(saved);
        SkillDraftTracker tracker;
        tracker.setSavedText(saved);
        tracker.setDocument(&trackedDocument);

        std::vector<double> qtOnly, incremental, incrementalBack, wholeText;
        bool modified = false;
        qsizetype count = 0;
        for (int round = 0; round < rounds; ++round) {
            const int at = middle + round;
            qtOnly.push_back(timeMs([&] { typeAt(plainDocument, at, QStringLiteral("x")); }));
            // Typing a character, then erasing it: the second keystroke brings
            // the draft back to the saved text, which is confirmed in full.
            incremental.push_back(timeMs([&] {
                typeAt(trackedDocument, at, QStringLiteral("x"));
                modified = tracker.isModified();
                count = tracker.characterCount();
            }));
            incrementalBack.push_back(timeMs([&] {
                eraseAt(trackedDocument, at);
                modified = tracker.isModified();
                count = tracker.characterCount();
            }));
            if (round < std::min(rounds, 20)) {
                // The plain form: the whole draft read, compared and counted.
                wholeText.push_back(timeMs([&] {
                    const QString draft = plainDocument.toRawText();
                    modified = SkillAuthoring::isModified(draft, saved);
                    count = SkillAuthoring::characterCount(draft);
                }));
            }
        }
        std::printf("SKILL.md of %d MiB (%lld UTF-16 units, %lld characters, %s):\n", mib,
                    static_cast<long long>(saved.size()), static_cast<long long>(count),
                    modified ? "modified" : "saved");
        std::printf("  text document alone, one keystroke:          median %8.3f ms (min %.3f)\n", median(qtOnly),
                    minimum(qtOnly));
        std::printf("  document + tracker, typing a character:      median %8.3f ms (min %.3f)\n",
                    median(incremental), minimum(incremental));
        std::printf("  document + tracker, erasing it (back saved): median %8.3f ms (min %.3f)\n",
                    median(incrementalBack), minimum(incrementalBack));
        std::printf("  baseline: whole text compared and counted:   median %8.3f ms (min %.3f) per keystroke\n",
                    median(wholeText), minimum(wholeText));
    }
    return 0;
}
