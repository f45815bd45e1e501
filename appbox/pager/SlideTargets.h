// Where a released strip goes: the page it snaps to after a slow drag, or
// the page a quick flick asks for. Offsets are the strip's x relative to its
// viewport (0 for the first page, -index x page width for a page). A page
// width of 0 (no layout yet) gives the start: nothing to slide to.
#pragma once

// The nearest page by halves of a page, limited to the last page.
float SnapTarget(float start, int pageWidth, int pageCount);
// Moves of at most 30 pixels snap; a longer one goes to the page under the
// strip's left edge, or the next one when the cursor moved left.
float FlickTarget(float start, int pageWidth, int pageCount, int cursorX, int pressX);
