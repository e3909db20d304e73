#pragma once

#include <QList>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace oruven::QtTranslations {

// The interface is French: Qt's own texts (the buttons and labels of its
// dialogs) are translated with Qt's French catalogues. Installs on `application`
// each of "qtbase_fr" and "qtdeclarative_fr" found in `directory` (or, when
// neither is there, the older combined "qt_fr"), and answers the translators
// installed, owned by `application`. A missing or unreadable catalogue is
// passed over: Qt's texts then stay as they are.
QList<QTranslator *> installFrench(QCoreApplication &application, const QString &directory);

// The same from the folder where this Qt keeps its translations.
QList<QTranslator *> installFrench(QCoreApplication &application);

} // namespace oruven::QtTranslations
