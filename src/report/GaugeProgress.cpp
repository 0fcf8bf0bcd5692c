/*
 * Moves a form's gauge through a loop: begin() resets, sizes and shows it, and each step()
 * advances it by one.
 */
#include "GaugeProgress.h"

#include "platform/ui/Gauge.h"

#include <QCoreApplication>

namespace report {

void GaugeProgress::begin(int total, const QString &)
{
    m_gauge.setMaxValue(total);
    m_gauge.setProgress(0);
    m_gauge.show();
}

void GaugeProgress::step()
{
    m_gauge.addProgress();
    if (m_processEvents)
        QCoreApplication::processEvents();
}

} // namespace report
