/*
 * Keeps a process-wide list of guarded pointers; a destroyed object's entry turns null rather than
 * dangling, so lookups see only live objects.
 */
#include "Instances.h"

#include <QList>
#include <QPointer>

namespace platform::ui {

namespace {
QList<QPointer<QObject>> &instances()
{
    static QList<QPointer<QObject>> list;
    return list;
}
} // namespace

void registerInstance(QObject *object)
{
    if (!object || instances().contains(object))
        return;
    instances().append(object);
}

void unregisterInstance(QObject *object)
{
    instances().removeAll(object);
}

QObject *findInstance(const QString &name)
{
    auto &list = instances();
    // Pruning the null entries of destroyed objects keeps the list from growing; among live
    // objects sharing a name, the first registered wins.
    list.removeAll(nullptr);
    for (const QPointer<QObject> &o : std::as_const(list))
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

} // namespace platform::ui
