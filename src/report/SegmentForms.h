#pragma once

#include "Segment.h"

#include <QString>

#include <functional>

class QWidget;
class Tfr_TAVO;
class Tfr_template;

// The segment list windows belong to the layer above the report; the main form opens them
// through these factories, which that layer fills when the program starts.
namespace report {

// Creates the segment's list window for the main form (not yet shown).
using SegmentFormFactory = std::function<Tfr_template *(Tfr_TAVO &mainForm, QWidget *parent)>;

void registerSegmentForm(Segment segment, SegmentFormFactory factory);
// Empty when nothing is registered for the segment.
const SegmentFormFactory &segmentFormFactory(Segment segment);

// The list window's instance name: "fr_FormTAVOD01" ...
QString segmentFormName(Segment segment);

} // namespace report
