#pragma once

#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/Features/ListPage/KeyedRowModel.h"
#include "ORUVENApp/Features/ListPage/ListModelBinding.h"

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace oruven {

// One row of the trash: the skill and the category it shows.
struct TrashRow
{
    QString id; // the skill's upper-case UUID text
    QString displayName;
    qint64 revision = 0;
    QString categoryName;
    QString categoryColorHex;

    bool operator==(const TrashRow &other) const = default;
};

// The rows of the trashed skills, in the overview's order.
class TrashRowModel : public KeyedRowModel<TrashRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from a TrashController.")

public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        DisplayNameRole,
        RevisionTextRole,
        CategoryLabelRole,
        CategoryColorRole,
        RestoreLabelRole,
        DeleteLabelRole,
    };
    Q_ENUM(Roles)

    using KeyedRowModel::KeyedRowModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The trashed skills of `model`'s overview (none without one), each with
    // the category that the model's lookup gives for it.
    void update(const AppModel *model);
};

// The view state of the trash screen: its rows and header, and which of its
// three confirmations is open. A confirmation acts on the skill it captured
// when it opened, whatever the trash holds by the time it is confirmed.
class TrashController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(oruven::TrashRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QString emptyTrashMessage READ emptyTrashMessage NOTIFY countChanged)

    Q_PROPERTY(bool isConfirmingRestore READ isConfirmingRestore NOTIFY skillToRestoreChanged)
    Q_PROPERTY(QString restoreTitle READ restoreTitle NOTIFY skillToRestoreChanged)
    Q_PROPERTY(QString restoreMessage READ restoreMessage NOTIFY skillToRestoreChanged)
    Q_PROPERTY(bool isConfirmingDelete READ isConfirmingDelete NOTIFY skillToDeleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY skillToDeleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    Q_PROPERTY(bool isConfirmingEmptyTrash READ isConfirmingEmptyTrash NOTIFY isConfirmingEmptyTrashChanged)

public:
    explicit TrashController(QObject *parent = nullptr);

    AppModel *model() const { return m_binding.model(); }
    void setModel(AppModel *model);
    TrashRowModel *rows() { return &m_rows; }
    int count() const { return m_rows.rowCount(); }
    QString countText() const;
    QString emptyTrashMessage() const;

    const std::optional<SkillSummary> &skillToRestore() const { return m_skillToRestore; }
    const std::optional<SkillSummary> &skillToDelete() const { return m_skillToDelete; }
    bool isConfirmingRestore() const { return m_skillToRestore.has_value(); }
    bool isConfirmingDelete() const { return m_skillToDelete.has_value(); }
    bool isConfirmingEmptyTrash() const { return m_isConfirmingEmptyTrash; }
    QString restoreTitle() const;
    QString restoreMessage() const;
    QString deleteTitle() const;
    QString deleteMessage() const;

    // Open a confirmation for the trashed skill of that id (a row's `id`);
    // an id not in the trash opens nothing.
    Q_INVOKABLE void askRestore(const QString &id);
    Q_INVOKABLE void askDelete(const QString &id);
    Q_INVOKABLE void askEmptyTrash();

    // Confirming calls the model's operation once, then closes; dismissing
    // (cancel, Escape) closes and calls nothing.
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void dismissRestore();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void dismissDelete();
    Q_INVOKABLE void confirmEmptyTrash();
    Q_INVOKABLE void dismissEmptyTrash();

signals:
    void modelChanged();
    void countChanged();
    void skillToRestoreChanged();
    void skillToDeleteChanged();
    void isConfirmingEmptyTrashChanged();

private:
    std::optional<SkillSummary> trashedSkill(const QString &id) const;
    void setSkillToRestore(const std::optional<SkillSummary> &skill);
    void setSkillToDelete(const std::optional<SkillSummary> &skill);
    void setConfirmingEmptyTrash(bool confirming);

    TrashRowModel m_rows;
    ListModelBinding m_binding;
    std::optional<SkillSummary> m_skillToRestore;
    std::optional<SkillSummary> m_skillToDelete;
    bool m_isConfirmingEmptyTrash = false;
};

} // namespace oruven
