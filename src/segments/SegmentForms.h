#pragma once

// Makes the main report window open this layer's windows (the seven segment lists and the
// archive-list picker of the restores), plugs each segment's collection into its Import and the
// entry dialogs into the Edit of D01, D02 and F01; the program calls it once at start, before
// the main report window is created.
namespace segments {

void registerSegmentForms();

} // namespace segments
