#pragma once

#include "report/Segment.h"

#include <functional>

class Tfr_FormTAVO;

// What a segment list window runs for Import and Edit. The collection run and the entry
// dialogs fill these for their segments when the program starts; an empty action does nothing.
namespace segments {

struct SegmentActions
{
    // The segment's collection run (the Import button). It works on the list window it is
    // given: its office choice, its grid query, its gauge and its working queries.
    std::function<void(Tfr_FormTAVO &form)> import;
    // The entry dialog of the list's current row (Edit, or a double click in the grid), for the
    // segments whose Edit button is enabled.
    std::function<void(Tfr_FormTAVO &form)> edit;
};

SegmentActions &segmentActions(report::Segment segment);

} // namespace segments
