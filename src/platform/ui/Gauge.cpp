#include "Gauge.h"

using namespace Qt::StringLiterals;

namespace platform::ui {

Gauge::Gauge(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    setSuffix(u"%"_s);
    // A gauge keeps its room while hidden: showing it for a run must not move the window's
    // other controls, nor grow the window.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void Gauge::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    update();
}

QString Gauge::text() const
{
    const int span = maximum() - minimum();
    const int percent = span > 0 ? int(qint64(value() - minimum()) * 100 / span) : 0;
    return QString::number(percent) + m_suffix;
}

void Gauge::setMaxValue(int max)
{
    setRange(0, qMax(0, max));
}

void Gauge::setProgress(int progress)
{
    setValue(qBound(minimum(), progress, maximum()));
}

void Gauge::addProgress(int step)
{
    setProgress(value() + step);
}

} // namespace platform::ui
