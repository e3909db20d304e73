/*
 * Builds the French texts of the trash screen from a count, a name or a revision; the functions
 * keep no state and don't depend on one another.
 */
#include "TrashRules.h"

namespace oruven::TrashRules {

QString countText(qsizetype count)
{
    // Only 1 takes the singular, so an empty trash reads "0 éléments".
    if (count == 1)
        return QStringLiteral("1 élément");
    return QStringLiteral("%1 éléments").arg(count);
}

QString emptyTrashMessage(qsizetype count)
{
    // Two whole sentences, because the verb and the participle agree with the count as well as the
    // noun.
    if (count == 1)
        return QStringLiteral("1 élément sera supprimé définitivement.");
    return QStringLiteral("%1 éléments seront supprimés définitivement.").arg(count);
}

QString restoreTitle(const QString &displayName)
{
    // A single arg() call doesn't scan the inserted name again, so a skill named "%1" appears as
    // typed.
    return QStringLiteral("Restaurer « %1 » ?").arg(displayName);
}

QString restoreMessage(const QString &displayName)
{
    return QStringLiteral("%1 sera à nouveau disponible dans vos assistants.").arg(displayName);
}

QString deleteTitle(const QString &displayName)
{
    return QStringLiteral("Supprimer définitivement « %1 » ?").arg(displayName);
}

QString deleteMessage()
{
    return QStringLiteral("Cette action est irréversible.");
}

QString restoreLabel(const QString &displayName)
{
    return QStringLiteral("Restaurer %1").arg(displayName);
}

QString deleteLabel(const QString &displayName)
{
    return QStringLiteral("Supprimer définitivement %1").arg(displayName);
}

QString revisionText(qint64 revision)
{
    return QStringLiteral("R%1").arg(revision);
}

QString categoryLabel(const QString &name)
{
    return name.toUpper();
}

} // namespace oruven::TrashRules
