/*
 * Marks a node for redraw and, on request, runs OnReset at once.
 */
#include "ui/DirtyNode.h"

void DirtyNode::Dirty(bool isRightNow) {
    mDirty = true;
    if (!isRightNow)
        return;
    OnReset();
    mDirty = false;
}
