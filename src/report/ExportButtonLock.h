#pragma once

class QPushButton;
class Tfr_TAVO;

namespace report {

// Export All and Import All disable Export All while they run, the spreadsheet export its own
// button. However a run ends early (a header row refused, a file, query or setting in error),
// the gauges go and the button comes back, so it can be run again without restarting the
// program; finished() marks the normal end, which sets the buttons itself.
class ExportButtonLock
{
public:
    explicit ExportButtonLock(Tfr_TAVO &form);
    ExportButtonLock(Tfr_TAVO &form, QPushButton &button);
    ~ExportButtonLock();
    ExportButtonLock(const ExportButtonLock &) = delete;
    ExportButtonLock &operator=(const ExportButtonLock &) = delete;

    void finished() { m_finished = true; }

private:
    Tfr_TAVO &m_form;
    QPushButton &m_button;
    bool m_finished = false;
};

} // namespace report
