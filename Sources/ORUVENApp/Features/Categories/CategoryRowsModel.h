#pragma once

#include "CategoryRules.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace oruven {

class AppModel;

// The category list of a model with each category's active-skill count, as
// rows for the category rail (with the leading "Toutes" row) and the category
// manager. Rows and counts are rebuilt once per overview; a new overview
// changes only the rows that differ (inserted, removed, moved or updated),
// never by a reset.
class CategoryRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // With a leading "Toutes" row.
    Q_PROPERTY(bool includesAll READ includesAll WRITE setIncludesAll NOTIFY includesAllChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        IsAllRole = Qt::UserRole + 1,
        // The category id; empty on the "Toutes" row.
        CategoryIdRole,
        NameRole,
        ColorHexRole,
        // The display colour of colorHex; undefined on "Toutes".
        ColorRole,
        IsProtectedRole,
        SkillCountRole,
        AccessibilityLabelRole,
    };
    Q_ENUM(Roles)

    explicit CategoryRowsModel(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    bool includesAll() const { return m_includesAll; }
    void setIncludesAll(bool includesAll);
    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<CategoryRules::CategoryRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to next with the narrowest changes.
    void apply(const QList<CategoryRules::CategoryRow> &next);

signals:
    void modelChanged();
    void includesAllChanged();
    void countChanged();

private:
    void refresh();

    QPointer<AppModel> m_model;
    bool m_includesAll = false;
    QList<CategoryRules::CategoryRow> m_rows;
    QMetaObject::Connection m_overviewConnection;
};

} // namespace oruven
