#pragma once

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace oruven {

class AppModel;

// The state of one presentation of the new-skill sheet: the form as typed,
// the slug proposal, the validity and hint, and the creation.
class CreateSkillForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // Each change proposes the slug until the slug is edited.
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY formChanged)
    Q_PROPERTY(QString slug READ slug NOTIFY formChanged)
    Q_PROPERTY(bool didEditSlug READ didEditSlug NOTIFY formChanged)
    Q_PROPERTY(QString summary READ summary WRITE setSummary NOTIFY formChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY formChanged)
    // A maturity raw value ("draft", ...).
    Q_PROPERTY(QString maturity READ maturity WRITE setMaturity NOTIFY formChanged)
    Q_PROPERTY(QString tags READ tags WRITE setTags NOTIFY formChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY formChanged)
    Q_PROPERTY(QString validationHint READ validationHint NOTIFY formChanged)
    // [{value, label}] of the maturity picker, in order.
    Q_PROPERTY(QVariantList maturityChoices READ maturityChoices CONSTANT)
    // [{value, label}] of the category picker: the category list, in order.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY categoriesChanged)

public:
    explicit CreateSkillForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name);
    QString slug() const { return m_slug; }
    bool didEditSlug() const { return m_didEditSlug; }
    QString summary() const { return m_summary; }
    void setSummary(const QString &summary);
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    QString maturity() const;
    void setMaturity(const QString &rawValue);
    QString tags() const { return m_tags; }
    void setTags(const QString &tags);
    bool isValid() const;
    QString validationHint() const;
    QVariantList maturityChoices() const;
    QVariantList categoryChoices() const;

    // A write of the slug field by the user: the proposal stops for good.
    Q_INVOKABLE void editSlug(const QString &slug);
    // When the sheet shows: a category that the list lacks gives way to the
    // list's first one.
    Q_INVOKABLE void appear();
    // Sends the request built from the form as it is now; creationFinished
    // tells the model's answer.
    Q_INVOKABLE void create();

    CreateSkillRequest request() const;

signals:
    void modelChanged();
    void formChanged();
    void categoriesChanged();
    void creationFinished(bool created);

private:
    QPointer<AppModel> m_model;
    QMetaObject::Connection m_overviewConnection;
    QString m_displayName;
    QString m_slug;
    QString m_summary;
    QString m_category = QStringLiteral("development");
    Maturity m_maturity = Maturity::draft;
    QString m_tags;
    bool m_didEditSlug = false;
};

} // namespace oruven
