/*
 * Reads the segment list query row by row into a vector, then walks that copy under the segment
 * gauge, calling the body once per segment.
 */
#include "SegmentLoop.h"

#include "LongRun.h"
#include "Tfr_TAVO.h"

#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace report {

std::vector<ListedSegment> listedSegments(Tfr_TAVO &form)
{
    platform::db::Query &list = *form.MyQFormLapBul;
    list.reopen();
    std::vector<ListedSegment> segments;
    // recordCount only sizes the reservation; the loop itself reads until eof.
    segments.reserve(size_t(list.recordCount()));
    for (list.first(); !list.eof(); list.next())
        segments.push_back(
            {list.fieldByName(u"kode_form"_s).asString(), list.fieldByName(u"nama_table"_s).asString()});
    return segments;
}

void forEachListedSegment(LongRun &run, bool letEventsRun, const std::function<void(const ListedSegment &)> &body)
{
    Tfr_TAVO &form = run.form();
    const std::vector<ListedSegment> segments = listedSegments(form);
    platform::ui::Gauge &gauge = *form.sGaugeJenisLaporan;
    // The gauge's maximum is the number of segments, so it is full once the last body has
    // returned; an empty list shows the gauge at 0 and calls no body.
    gauge.setMaxValue(int(segments.size()));
    gauge.setProgress(0);
    gauge.show();
    for (const ListedSegment &segment : segments) {
        gauge.setSuffix(u"% "_s + segment.namaTable);
        body(segment);
        gauge.addProgress();
        if (letEventsRun)
            QCoreApplication::processEvents();
    }
}

} // namespace report
