#pragma once

#include <QObject>
#include <QString>

// The program's live top-level objects by name (the data module "dm_bpr1", the main report
// form "fr_TAVO", ...), so one window can find another that may or may not exist yet.
namespace platform::ui {

// Registers the object under its objectName; it leaves the registry when destroyed.
void registerInstance(QObject *object);
void unregisterInstance(QObject *object);
// nullptr when no live object has that name (matched without regard to case).
QObject *findInstance(const QString &name);

template <class T>
T *findInstance(const QString &name)
{
    return qobject_cast<T *>(findInstance(name));
}

} // namespace platform::ui
