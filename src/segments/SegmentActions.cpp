/*
 * Keeps one shared action pair per segment, empty until filled, indexed by segment.
 */
#include "SegmentActions.h"

#include <array>

namespace segments {

SegmentActions &segmentActions(report::Segment segment)
{
    static std::array<SegmentActions, report::SegmentCount> actions;
    return actions[size_t(segment)];
}

} // namespace segments
