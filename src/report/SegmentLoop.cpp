#include "SegmentLoop.h"

#include "Tfr_TAVO.h"

#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace report {

void forEachListedSegment(Tfr_TAVO &form, bool letEventsRun, const std::function<void(const ListedSegment &)> &body)
{
    platform::db::Query &list = *form.MyQFormLapBul;
    platform::ui::Gauge &gauge = *form.sGaugeJenisLaporan;
    list.reopen();
    gauge.setMaxValue(list.recordCount());
    gauge.setProgress(0);
    gauge.show();
    for (list.first(); !list.eof(); list.next()) {
        const ListedSegment segment{list.fieldByName(u"kode_form"_s).asString(),
                                    list.fieldByName(u"nama_table"_s).asString()};
        gauge.setSuffix(u"% "_s + segment.namaTable);
        body(segment);
        gauge.addProgress();
        if (letEventsRun)
            QCoreApplication::processEvents();
    }
}

} // namespace report
