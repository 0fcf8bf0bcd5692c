#pragma once

#include "Progress.h"

namespace platform::ui {
class Gauge;
}

namespace report {

// A loop's progress on one of the main form's gauges: begin() sets it to the loop's length
// and shows it; every step moves it and, for the loops that keep the window responsive, lets
// the message loop run.
class GaugeProgress final : public Progress
{
public:
    GaugeProgress(platform::ui::Gauge &gauge, bool processEvents) : m_gauge(gauge), m_processEvents(processEvents) {}

    void begin(int total, const QString &label) override;
    void step() override;

private:
    platform::ui::Gauge &m_gauge;
    bool m_processEvents;
};

} // namespace report
