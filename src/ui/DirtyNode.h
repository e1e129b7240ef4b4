#pragma once
#include "engine/core/Component.h"

// Base of everything that redraws itself from the game state: forms, the garage, several widgets
// and cells. A caller asks for a redraw with Dirty(true), which runs OnReset at once.
class DirtyNode : public engine::Component {
public:
    bool mDirty = true;

    // Marks the node; with isRightNow it redraws now and is clean again.
    virtual void Dirty(bool isRightNow);
    // Redraws the node's content; empty here.
    virtual void OnReset() {}
};
