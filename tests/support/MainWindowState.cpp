/*
 * Describes the state of a Tfr_TAVO form as one text line per item, so that a test can compare it
 * with a single list assertion. The first lines are each push button's enabled and hidden flags,
 * in findChildren order. They are followed by the period date, the correction and detail controls,
 * the admin and initial-report flags, and the selection query's WHERE and WHERE2 macros with its
 * open flag. The last lines are the global archive filter, one line per last collection date, and
 * the archive script. An expected list must follow this same order.
 */
#include "MainWindowState.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace testsupport {

QStringList mainWindowState(const Tfr_TAVO &form)
{
    // Every flag is written as one of the two words below.
    const auto flag = [](bool on) { return on ? u"ya"_s : u"tidak"_s; };
    QStringList state;
    for (const QPushButton *b : form.findChildren<QPushButton *>())
        state << b->objectName() + u": enabled "_s + flag(b->isEnabled()) + u", hidden "_s + flag(b->isHidden());
    // The date is written in ISO form together with its display format, so a wrong format shows up
    // even when the date is right.
    state << u"per_tgl: "_s + form.per_tgl->date().toString(Qt::ISODate) + u" as "_s + form.per_tgl->displayFormat()
                 + u", enabled "_s + flag(form.per_tgl->isEnabled());
    state << u"flg_koreksi: checked "_s + flag(form.flg_koreksi->isChecked()) + u", enabled "_s
                 + flag(form.flg_koreksi->isEnabled());
    state << u"koreksi_ke: "_s + QString::number(form.koreksi_ke->value()) + u", enabled "_s
                 + flag(form.koreksi_ke->isEnabled());
    state << u"chk_DTL: checked "_s + flag(form.chk_DTL->isChecked()) + u", hidden "_s + flag(form.chk_DTL->isHidden())
                 + u", enabled "_s + flag(form.chk_DTL->isEnabled());
    state << u"admin mode: "_s + flag(form.adminMode());
    state << u"InitialReportMode: "_s + flag(form.InitialReportMode);
    state << u"selection WHERE: "_s + form.MyQKreditTAVO->macro(u"WHERE"_s);
    state << u"selection WHERE2: "_s + form.MyQKreditTAVO->macro(u"WHERE2"_s);
    state << u"selection open: "_s + flag(form.MyQKreditTAVO->isOpen());
    state << u"ArchivePeriodFilter: "_s + ArchivePeriodFilter;
    // One line per date, and no line at all when LastCollectionDate is empty.
    for (const QDate &d : form.LastCollectionDate)
        state << u"LastCollectionDate: "_s + d.toString(Qt::ISODate);
    // The script entries are joined with "|", so an empty script leaves nothing after the colon.
    state << u"ArchiveScript: "_s + ArchiveScript.join(u'|');
    return state;
}

} // namespace testsupport
