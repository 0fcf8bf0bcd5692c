#pragma once

#include <QPointer>

class QPushButton;
class Tfr_TAVO;

namespace report {

// One long run of the main report window: Export All, Export All Excel, Import All, Save Point,
// Update Status, Ganti Bulan, Restore Data or Restore Point. Some of them let the message loop
// run after every record, so the window would take a click on another meanwhile, which would
// walk the same segment list and selection and change the tables the first one reads: one runs
// at a time, and a second is refused with a short warning.
//
// An update asked for at the login waits for the run: the updater's timer is held while the
// run goes on and set going again after it.
//
// The run's own button is disabled while it runs, and so are the period, the correction tick
// and number and the DTL filter: the run reads them when it needs them, so one run keeps one
// set of values from its first file to its archive. However the run ends before finished() (a
// guard, a declined question, an error on the way), its button comes back as it was and the
// gauges go; a run that reached its normal end has set the buttons itself.
class LongRun
{
public:
    // Refused, with the warning, while another run holds the window.
    LongRun(Tfr_TAVO &form, QPushButton &button);
    ~LongRun();
    LongRun(const LongRun &) = delete;
    LongRun &operator=(const LongRun &) = delete;

    // False when the run was refused: the handler ends at once.
    explicit operator bool() const { return m_held; }
    Tfr_TAVO &form() const { return m_form; }
    void finished() { m_finished = true; }

private:
    Tfr_TAVO &m_form;
    QPointer<QPushButton> m_button;
    bool m_held = false;
    bool m_buttonWasEnabled = false;
    bool m_finished = false;
    bool m_updateWaiting = false;
};

// While a long run holds the window: tells the user "Proses lain sedang berjalan..." and gives
// true. What would disturb the run (closing the window, opening a segment list) asks first.
bool refuseDuringLongRun(const Tfr_TAVO &form);

} // namespace report
