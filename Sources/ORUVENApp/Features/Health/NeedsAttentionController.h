#pragma once

#include "ORUVENApp/App/AppModel.h"
#include "ORUVENApp/Features/ListPage/KeyedRowModel.h"
#include "ORUVENApp/Features/ListPage/ListModelBinding.h"

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace oruven {

// One row of the list of skills needing attention.
struct AttentionRow
{
    QString id; // the skill's upper-case UUID text
    QString displayName;
    SyncState syncState = SyncState::unknown;

    bool operator==(const AttentionRow &other) const = default;
};

// The rows of the skills needing attention, in the model's order.
class AttentionRowModel : public KeyedRowModel<AttentionRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from a NeedsAttentionController.")

public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        DisplayNameRole,
        SyncStateRole,
        StateLabelRole,
        StateToneRole,
    };
    Q_ENUM(Roles)

    using KeyedRowModel::KeyedRowModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<SkillSummary> &skills);
};

// The view state of the needs-attention screen: its rows and header count,
// following the window's model.
class NeedsAttentionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(oruven::AttentionRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)

public:
    explicit NeedsAttentionController(QObject *parent = nullptr);

    AppModel *model() const { return m_binding.model(); }
    void setModel(AppModel *model);
    AttentionRowModel *rows() { return &m_rows; }
    int count() const { return m_rows.rowCount(); }
    QString countText() const;

signals:
    void modelChanged();
    void countChanged();

private:
    AttentionRowModel m_rows;
    ListModelBinding m_binding;
};

} // namespace oruven
