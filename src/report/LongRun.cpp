/*
 * Allows one long run at a time on the report window. The constructor claims the window, disables
 * the run's button and pauses the updater timer; the destructor undoes each of these only if the
 * claim succeeded.
 */
#include "LongRun.h"

#include "Tfr_TAVO.h"

#include "frame/MyZepLib.h"
#include "platform/ui/Gauge.h"

#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace report {

bool refuseDuringLongRun(const Tfr_TAVO &form)
{
    if (!form.longRunActive())
        return false;
    ShowMsg(2, u"Proses lain sedang berjalan, tunggu sampai proses tersebut selesai...!"_s);
    return true;
}

LongRun::LongRun(Tfr_TAVO &form, QPushButton &button) : m_form(form), m_button(&button)
{
    if (refuseDuringLongRun(form))
        return;
    // Set only after the refusal check, so a refused run's destructor changes nothing.
    m_held = true;
    m_form.m_longRun = this;
    m_form.updatePeriodControls();
    m_buttonWasEnabled = button.isEnabled();
    button.setEnabled(false);
    m_updateWaiting = m_form.TimerUpdater->isActive();
    m_form.TimerUpdater->stop();
}

LongRun::~LongRun()
{
    if (!m_held)
        return;
    m_form.m_longRun = nullptr;
    m_form.updatePeriodControls();
    m_form.sGaugeStatus->hide();
    m_form.sGaugeJenisLaporan->hide();
    if (!m_finished && m_button)
        m_button->setEnabled(m_buttonWasEnabled);
    // Restarted only if it was active when the run began, so an idle updater stays idle.
    if (m_updateWaiting)
        m_form.TimerUpdater->start();
}

} // namespace report
