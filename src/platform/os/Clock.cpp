/*
 * now() and today() use a swappable function held in one static, or the system clock while it is
 * empty.
 */
#include "Clock.h"

namespace platform::os {

namespace {
ClockSource &source()
{
    static ClockSource s;
    return s;
}
} // namespace

QDateTime now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

ClockSource setClock(ClockSource s)
{
    return std::exchange(source(), std::move(s));
}

} // namespace platform::os
