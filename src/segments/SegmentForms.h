#pragma once

// Makes the main report window open the seven segment list windows, plugs each segment's
// collection into its Import and the entry dialogs into the Edit of D01, D02 and F01; the
// program calls it once at start, before the main report window is created.
namespace segments {

void registerSegmentForms();

} // namespace segments
