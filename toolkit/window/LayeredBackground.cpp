#include "window/XWindowFrameOps.h"

namespace xwnd {

// A 24-bit skin image as the root's background makes a layered window
// opaque. Skin images do not exist in the toolkit yet, so no background is
// opaque for now.
bool HasOpaqueImageBackground(CXFrame* root) {
    (void)root;
    return false;
}

}  // namespace xwnd
