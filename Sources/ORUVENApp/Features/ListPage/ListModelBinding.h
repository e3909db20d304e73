#pragma once

#include "ORUVENApp/App/AppModel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace oruven {

// Keeps a list screen's rows in line with the window's model: it follows one
// of the model's change signals and, on each change and whenever the model
// itself is replaced, brings the rows up to date (`updateRows` gets the model,
// or null when there is none: no rows then) and says whether the number of
// rows changed (`countChanged`). Changes reach the owner on its own thread;
// the connection ends with the owner, a replaced model or the model's end.
class ListModelBinding
{
public:
    using ChangeSignal = void (AppModel::*)();

    struct Rows
    {
        std::function<void(const AppModel *)> update;
        std::function<int()> count;
        std::function<void()> countChanged;
    };

    ListModelBinding(QObject *owner, ChangeSignal changed, Rows rows);
    ~ListModelBinding();

    ListModelBinding(const ListModelBinding &) = delete;
    ListModelBinding &operator=(const ListModelBinding &) = delete;

    AppModel *model() const { return m_model; }

    // Follows `model` instead of the current one and brings the rows up to
    // date; false, and nothing done, when it is the model already followed.
    bool setModel(AppModel *model);

    // Brings the rows up to date with the model as it is now.
    void refresh();

private:
    QObject *m_owner;
    ChangeSignal m_changed;
    Rows m_rows;
    QPointer<AppModel> m_model;
    QMetaObject::Connection m_connection;
};

} // namespace oruven
