/*
 * Disables a run's button while the object lives; on destruction, unless finished() was called, it
 * hides both gauges and enables the button again.
 */
#include "ExportButtonLock.h"

#include "Tfr_TAVO.h"

#include "platform/ui/Gauge.h"

#include <QPushButton>

namespace report {

ExportButtonLock::ExportButtonLock(Tfr_TAVO &form) : ExportButtonLock(form, *form.bt_proses) {}

ExportButtonLock::ExportButtonLock(Tfr_TAVO &form, QPushButton &button) : m_form(form), m_button(button)
{
    m_button.setEnabled(false);
}

ExportButtonLock::~ExportButtonLock()
{
    // The normal end sets the buttons itself, so nothing is undone here.
    if (m_finished)
        return;
    m_form.sGaugeStatus->hide();
    m_form.sGaugeJenisLaporan->hide();
    m_button.setEnabled(true);
}

} // namespace report
