#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The workstation's clock. Tests replace it to fix "now".
namespace platform::os {

QDateTime now();
QDate today();

using ClockSource = std::function<QDateTime()>;
// An empty source restores the real clock. Gives the previous source.
ClockSource setClock(ClockSource source);

} // namespace platform::os
