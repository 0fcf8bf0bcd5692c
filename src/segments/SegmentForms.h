#pragma once

// Makes the main report window open the seven segment list windows and plugs each segment's
// collection into its Import; the program calls it once at start, before the main report
// window is created.
namespace segments {

void registerSegmentForms();

} // namespace segments
