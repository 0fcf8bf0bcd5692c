#pragma once

#include <QString>

#include <functional>
#include <vector>

class Tfr_TAVO;

namespace report {

class LongRun;

// A row of the segment list tavo_ref_kode_form.
struct ListedSegment
{
    QString kodeForm;  // as stored, e.g. "D01"
    QString namaTable; // the working table, without the database name
};

// The rows of the main form's segment list (MyQFormLapBul, refreshed or opened) in id order.
std::vector<ListedSegment> listedSegments(Tfr_TAVO &form);

// The loop of every long run of the main form: walks the segment list in id order under the
// segment gauge, which is shown from 0 and then names each segment ("% " + nama_table) while its
// body runs and advances after it. With letEventsRun the message loop runs after each segment.
// The list is read whole before the first segment, so nothing that reopens the list meanwhile
// can cut the walk short; the run held (LongRun) keeps the other runs out. The gauge stays
// shown; the run hides it when it ends.
void forEachListedSegment(LongRun &run, bool letEventsRun, const std::function<void(const ListedSegment &)> &body);

} // namespace report
