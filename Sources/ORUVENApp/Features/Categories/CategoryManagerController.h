#pragma once

#include "CategoryRowsModel.h"
#include "CategoryRules.h"

#include <QColor>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace oruven {

class AppModel;

// The view state of the category manager sheet and its requests to the
// model. Made by the sheet each time it is shown; the model's awaited
// category operations answer it, and an answer that arrives after the sheet
// has closed is dropped with the controller.
class CategoryManagerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The categories with their counts, as the list shows them.
    Q_PROPERTY(oruven::CategoryRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList palette READ palette CONSTANT)

    // The category in the editor (its id text), or undefined while creating.
    Q_PROPERTY(QVariant selectedID READ selectedIDValue NOTIFY stateChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY stateChanged)
    Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY stateChanged)
    Q_PROPERTY(QColor draftColor READ draftColor WRITE setDraftColor NOTIFY stateChanged)
    Q_PROPERTY(bool isConfirmingDelete READ isConfirmingDelete WRITE setConfirmingDelete NOTIFY stateChanged)

    // Derived from the state (and the model's category list).
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(QString previewName READ previewName NOTIFY stateChanged)
    // The selected category is the protected one.
    Q_PROPERTY(bool isSelectedProtected READ isSelectedProtected NOTIFY stateChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY stateChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY stateChanged)

public:
    explicit CategoryManagerController(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    CategoryRowsModel *rows() { return &m_rows; }
    QStringList palette() const { return CategoryRules::palette(); }

    const CategoryRules::ManagerState &state() const { return m_state; }
    QVariant selectedIDValue() const;
    bool isCreating() const { return m_state.isCreating; }
    QString draftName() const { return m_state.draftName; }
    void setDraftName(const QString &name);
    QColor draftColor() const { return m_state.draftColor; }
    void setDraftColor(const QColor &color);
    bool isConfirmingDelete() const { return m_state.isConfirmingDelete; }
    void setConfirmingDelete(bool confirming);

    QString colorHex() const;
    bool canSave() const { return CategoryRules::canSave(m_state.draftName); }
    QString previewName() const { return CategoryRules::previewName(m_state.draftName); }
    bool isSelectedProtected() const;
    QString deleteTitle() const;
    QString deleteMessage() const;

    // The first display: editing the first category unless one is selected.
    Q_INVOKABLE void appear();
    // Editing the category with this id (nothing when the list has none).
    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void beginCreation();
    // The display colour of a colour text.
    Q_INVOKABLE QColor colorOf(const QString &hex) const;
    // A preset: the colour of its text.
    Q_INVOKABLE void chooseSwatch(const QString &hex);
    // The delete request of the confirmation: deletes the selected category;
    // on success edits the first category left.
    Q_INVOKABLE void confirmDelete();
    // The save request: creates (then edits the new category) or renames and
    // recolours the selected one, with the trimmed name. Refused, like the
    // save button, while the name is blank or the model works.
    Q_INVOKABLE void save();

signals:
    void modelChanged();
    void stateChanged();

private:
    const QList<SkillCategory> &categoryList() const;
    std::optional<SkillCategory> selectedCategory() const;
    void setState(const CategoryRules::ManagerState &state);
    template <typename Handler>
    void whenAnswered(const QFuture<bool> &future, Handler handler);

    QPointer<AppModel> m_model;
    CategoryRowsModel m_rows;
    CategoryRules::ManagerState m_state = CategoryRules::initialState();
    QMetaObject::Connection m_overviewConnection;
};

} // namespace oruven
