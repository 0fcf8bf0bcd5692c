/*
 * Keeps one list-window factory per segment in a slot indexed by the Segment's value. Registering
 * overwrites the slot, and a slot never registered stays an empty function.
 */
#include "SegmentForms.h"

#include <array>

using namespace Qt::StringLiterals;

namespace report {

namespace {
std::array<SegmentFormFactory, SegmentCount> &factories()
{
    static std::array<SegmentFormFactory, SegmentCount> list;
    return list;
}
} // namespace

void registerSegmentForm(Segment segment, SegmentFormFactory factory)
{
    factories()[size_t(segment)] = std::move(factory);
}

const SegmentFormFactory &segmentFormFactory(Segment segment)
{
    return factories()[size_t(segment)];
}

QString segmentFormName(Segment segment)
{
    return u"fr_FormTAVO"_s + segmentCode(segment);
}

} // namespace report
