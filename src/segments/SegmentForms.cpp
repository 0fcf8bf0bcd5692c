/*
 * Connects this layer to the report layer. It registers a window factory for each of the seven
 * list segments, the archive-list picker, each segment's collection steps and the entry edits.
 * Only registration happens here; windows are built when the report layer calls a factory.
 */
#include "SegmentForms.h"

#include "A01Collection.h"
#include "DebtorCollections.h"
#include "EntryEdits.h"
#include "F01Collection.h"
#include "K01Collection.h"
#include "M01Collection.h"
#include "P01Collection.h"
#include "Tfr_DaftarBackupTAVO.h"
#include "Tfr_FormTAVO.h"

#include "report/ArchivePicker.h"
#include "report/SegmentForms.h"

namespace segments {

namespace {
// Each instantiation registers a factory that builds the list window specialised for S on the
// given main form and parent.
template <report::Segment S>
void registerForm()
{
    report::registerSegmentForm(S, [](Tfr_TAVO &mainForm, QWidget *parent) -> Tfr_template * {
        return new Tfr_FormTAVOSegment<S>(mainForm, parent);
    });
}
} // namespace

void registerSegmentForms()
{
    registerForm<report::Segment::D01>();
    registerForm<report::Segment::D02>();
    registerForm<report::Segment::F01>();
    registerForm<report::Segment::A01>();
    registerForm<report::Segment::P01>();
    registerForm<report::Segment::M01>();
    registerForm<report::Segment::K01>();
    report::registerArchivePicker([](QWidget *parent) -> Tfr_template * { return new Tfr_DaftarBackupTAVO(parent); });

    registerCollection(report::Segment::D01, d01Collection());
    registerCollection(report::Segment::D02, d02Collection());
    registerCollection(report::Segment::F01, f01Collection());
    registerCollection(report::Segment::A01, a01Collection());
    registerCollection(report::Segment::P01, p01Collection());
    registerCollection(report::Segment::M01, m01Collection());
    registerCollection(report::Segment::K01, k01Collection());
    registerEntryEdits();
}

} // namespace segments
