#pragma once

#include <QString>

#include <functional>

class Tfr_TAVO;

namespace report {

// A row of the segment list tavo_ref_kode_form.
struct ListedSegment
{
    QString kodeForm;  // as stored, e.g. "D01"
    QString namaTable; // the working table, without the database name
};

// Walks the main form's segment list (MyQFormLapBul, refreshed or opened) in id order under the
// segment gauge, which is shown from 0 and then names each segment ("% " + nama_table) while
// its body runs and advances after it. With letEventsRun the message loop runs after each
// segment. The gauge stays shown; the caller hides it when its run ends.
void forEachListedSegment(Tfr_TAVO &form, bool letEventsRun, const std::function<void(const ListedSegment &)> &body);

} // namespace report
