#include "park/PathWalkPass.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "park/PathMover.h"

namespace {

std::weak_ptr<PathWalkPass>& CurrentPass() {
    static std::weak_ptr<PathWalkPass> pass;
    return pass;
}

}  // namespace

std::shared_ptr<PathWalkPass> PathWalkPass::Of(engine::Engine& engine) {
    std::shared_ptr<PathWalkPass> pass = CurrentPass().lock();
    if (pass != nullptr && pass->engine_ == &engine)
        return pass;
    pass = std::make_shared<PathWalkPass>();
    pass->engine_ = &engine;
    engine.tweens()
        .To([] { return 0.0f; }, [pass](float) { pass->Step(); }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    CurrentPass() = pass;
    return pass;
}

void PathWalkPass::Join(PathMover& mover) {
    Leave(mover);
    mover.walkOrder_ = order_.size();
    order_.push_back(&mover);
}

void PathWalkPass::Leave(PathMover& mover) {
    if (mover.walkOrder_ >= order_.size() || order_[mover.walkOrder_] != &mover)
        return;
    order_[mover.walkOrder_] = nullptr;
    mover.walkOrder_ = PathMover::kNoWalkOrder;
    ++holes_;
}

// One failing mover stops neither the others nor the frame, as with tween callbacks.
void PathWalkPass::Step() {
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        PathMover* mover = order_[i];
        if (mover == nullptr || !mover->isActiveAndEnabled())
            continue;
        try {
            mover->Walk();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A path walk failed: ") + e.what());
        }
    }
    if (holes_ * 2 > order_.size())
        Compact();
}

void PathWalkPass::Compact() {
    size_t kept = 0;
    for (PathMover* mover : order_)
        if (mover != nullptr) {
            mover->walkOrder_ = kept;
            order_[kept++] = mover;
        }
    order_.resize(kept);
    holes_ = 0;
}
