#include "ExportButtonLock.h"

#include "Tfr_TAVO.h"

#include "platform/ui/Gauge.h"

#include <QPushButton>

namespace report {

ExportButtonLock::ExportButtonLock(Tfr_TAVO &form) : m_form(form)
{
    m_form.bt_proses->setEnabled(false);
}

ExportButtonLock::~ExportButtonLock()
{
    if (m_finished)
        return;
    m_form.sGaugeStatus->hide();
    m_form.sGaugeJenisLaporan->hide();
    m_form.bt_proses->setEnabled(true);
}

} // namespace report
