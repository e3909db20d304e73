#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// A count standing on its own (a badge, a row's or a section's count, the library's
// count and range, the editor's character count) as the French interface writes it:
// French integer format with its grouping separator ("1 234", a narrow no-break
// space), whatever the system's locale. Counts inside a sentence or an
// accessibility text are plain digits instead ("%1 sélectionnées").
QString formattedCount(qint64 count);

// The same formatter for QML.
class FrenchNumbers : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ORUVENNumbers)
    QML_SINGLETON

public:
    using QObject::QObject;

    // formattedCount of a whole number (a fraction is dropped).
    Q_INVOKABLE QString count(double value) const;
};

} // namespace oruven
