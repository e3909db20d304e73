#pragma once

#include <QString>

// The texts of the trash screen. Counts inside its sentences are plain
// decimal digits; names are inserted as they are, never read as a pattern.
namespace oruven::TrashRules {

// "1 élément" for one trashed skill, else "n éléments".
QString countText(qsizetype count);

// The empty-trash alert's message for the trash's current count.
QString emptyTrashMessage(qsizetype count);

QString restoreTitle(const QString &displayName);
QString restoreMessage(const QString &displayName);
QString deleteTitle(const QString &displayName);
QString deleteMessage();

// The accessibility labels of a row's two buttons.
QString restoreLabel(const QString &displayName);
QString deleteLabel(const QString &displayName);

// "R12".
QString revisionText(qint64 revision);

// A category's name as a row shows it: upper-cased with the Unicode default
// mapping, accents kept ("DÉVELOPPEMENT").
QString categoryLabel(const QString &name);

} // namespace oruven::TrashRules
