/*
 * Pins the French texts of the attention and trash lists by calling the rule functions directly,
 * with no model or controller. The tests compare inputs with expected strings for state labels and
 * tones, grouped counts, singular and plural, names placed in sentences, and revision and category
 * labels. The count test changes the process-wide default locale and puts it back, so it must
 * reach its last line.
 */
#include "ORUVENApp/App/FrenchNumbers.h"
#include "ORUVENApp/Features/Health/AttentionRules.h"
#include "ORUVENApp/Features/Trash/TrashRules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace oruven;

namespace {

struct StateCase
{
    SyncState state;
    QString label;
    // The upper case of label, accents included: Échec becomes ÉCHEC.
    QString rowLabel;
    QString tone;
};

TEST(AttentionRules, EveryStateHasItsLabelUpperCasedRowLabelAndTone)
{
    const StateCase cases[] = {
        {SyncState::unknown, "Inconnu", "INCONNU", "neutral"},
        {SyncState::inSync, "Synchronisé", "SYNCHRONISÉ", "success"},
        {SyncState::drifted, "À mettre à jour", "À METTRE À JOUR", "warning"},
        {SyncState::missing, "À reconnecter", "À RECONNECTER", "danger"},
        {SyncState::failed, "Échec", "ÉCHEC", "danger"},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(toRawValue(c.state).toStdString());
        EXPECT_EQ(AttentionRules::label(c.state), c.label);
        EXPECT_EQ(AttentionRules::rowLabel(c.state), c.rowLabel);
        EXPECT_EQ(AttentionRules::tone(c.state), c.tone);
    }
}

struct CountCase
{
    qsizetype count;
    // The default locale while the count is formatted; the expected text does not depend on it.
    QLocale locale;
    QString text;
};

TEST(AttentionRules, TheCountIsAFrenchIntegerWithItsGroupingWhateverTheLocale)
{
    const CountCase cases[] = {
        {0, QLocale(QLocale::French, QLocale::France), "0"},
        {999, QLocale(QLocale::French, QLocale::France), "999"},
        {2500, QLocale(QLocale::French, QLocale::France), QStringLiteral("2\u202F500")},
        {2500, QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("2\u202F500")},
        // The C locale, which leaves grouping out by default, too.
        {1234567, QLocale::c(), QStringLiteral("1\u202F234\u202F567")},
    };
    // A default-built QLocale is a copy of the current default, kept for the restore at the end.
    const QLocale before;
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        // EXPECT rather than ASSERT lets the loop go on to the restore after a mismatch.
        EXPECT_EQ(formattedCount(c.count), c.text);
    }
    QLocale::setDefault(before);
}

TEST(TrashRules, CountsAreSingularForOneOtherwisePluralInPlainDigits)
{
    // Only 1 is singular, and the verb follows: "sera supprimé" against "seront supprimés". 12345
    // stays without the grouping that formattedCount() adds to 2500.
    const struct
    {
        qsizetype count;
        QString countText;
        QString emptyMessage;
    } cases[] = {
        {0, "0 éléments", "0 éléments seront supprimés définitivement."},
        {1, "1 élément", "1 élément sera supprimé définitivement."},
        {3, "3 éléments", "3 éléments seront supprimés définitivement."},
        {12345, "12345 éléments", "12345 éléments seront supprimés définitivement."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(TrashRules::countText(c.count), c.countText);
        EXPECT_EQ(TrashRules::emptyTrashMessage(c.count), c.emptyMessage);
    }
}

TEST(TrashRules, NamesGoIntoTheTextsLiterally)
{
    // If a name were filled in before a further arg() call, its %1 would be replaced as well. An
    // empty name leaves the text around it as it is, such as the trailing space of "Restaurer ".
    const struct
    {
        QString name;
        QString restoreTitle;
        QString restoreMessage;
        QString deleteTitle;
        QString restoreLabel;
        QString deleteLabel;
    } cases[] = {
        {"Alpha", QStringLiteral("Restaurer « Alpha » ?"), "Alpha sera à nouveau disponible dans vos assistants.",
         QStringLiteral("Supprimer définitivement « Alpha » ?"), "Restaurer Alpha", "Supprimer définitivement Alpha"},
        // Placeholders and per-cent signs in a name are not read as a pattern.
        {"100 % %1 %2 %L1", QStringLiteral("Restaurer « 100 % %1 %2 %L1 » ?"),
         "100 % %1 %2 %L1 sera à nouveau disponible dans vos assistants.",
         QStringLiteral("Supprimer définitivement « 100 % %1 %2 %L1 » ?"), "Restaurer 100 % %1 %2 %L1",
         "Supprimer définitivement 100 % %1 %2 %L1"},
        {"", QStringLiteral("Restaurer «  » ?"), " sera à nouveau disponible dans vos assistants.",
         QStringLiteral("Supprimer définitivement «  » ?"), "Restaurer ", "Supprimer définitivement "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(TrashRules::restoreTitle(c.name), c.restoreTitle);
        EXPECT_EQ(TrashRules::restoreMessage(c.name), c.restoreMessage);
        EXPECT_EQ(TrashRules::deleteTitle(c.name), c.deleteTitle);
        EXPECT_EQ(TrashRules::restoreLabel(c.name), c.restoreLabel);
        EXPECT_EQ(TrashRules::deleteLabel(c.name), c.deleteLabel);
    }
    EXPECT_EQ(TrashRules::deleteMessage(), QStringLiteral("Cette action est irréversible."));
}

TEST(TrashRules, RevisionAndCategoryLabels)
{
    EXPECT_EQ(TrashRules::revisionText(1), "R1");
    EXPECT_EQ(TrashRules::revisionText(12), "R12");
    // Too large for 32 bits, so the revision has to stay 64 bits wide all the way to the text.
    EXPECT_EQ(TrashRules::revisionText(123456789012), "R123456789012");
    // é must become É, which an ASCII-only conversion would leave as it is.
    EXPECT_EQ(TrashRules::categoryLabel(QStringLiteral("Développement")), QStringLiteral("DÉVELOPPEMENT"));
    EXPECT_EQ(TrashRules::categoryLabel(QStringLiteral("Autre")), QStringLiteral("AUTRE"));
}

} // namespace
