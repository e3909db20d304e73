/*
 * Moves one signal connection from model to model and, through the caller's functions, updates the
 * rows and reports a count that differs afterwards.
 */
#include "ListModelBinding.h"

#include <utility>

namespace oruven {

ListModelBinding::ListModelBinding(QObject *owner, ChangeSignal changed, Rows rows)
    : m_owner(owner)
    , m_changed(changed)
    , m_rows(std::move(rows))
{
}

ListModelBinding::~ListModelBinding()
{
    // The slot captures this, so the connection must not outlive the binding, even when the owner
    // does.
    QObject::disconnect(m_connection);
}

bool ListModelBinding::setModel(AppModel *model)
{
    if (m_model == model)
        return false;
    QObject::disconnect(m_connection);
    m_connection = {};
    m_model = model;
    if (m_model)
        m_connection = QObject::connect(m_model, m_changed, m_owner, [this] { refresh(); });
    refresh();
    return true;
}

void ListModelBinding::refresh()
{
    const int before = m_rows.count();
    m_rows.update(m_model);
    if (m_rows.count() != before)
        m_rows.countChanged();
}

} // namespace oruven
