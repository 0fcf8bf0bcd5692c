#pragma once

#include <QString>

namespace report {

// How a long loop reports its way through its rows. The loop runs without a window; a form's
// implementation moves its gauge and lets the message loop run in step(), a test records.
struct Progress
{
    virtual ~Progress() = default;
    virtual void begin(int total, const QString &label) = 0;
    virtual void step() = 0;
    virtual void end() {}
};

} // namespace report
