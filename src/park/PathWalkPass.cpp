/*
 * Keeps an ordered list of movers for each engine and steps their walks from one looping tween.
 * Movers may join or leave while the list is being stepped, so leaving only blanks a place, and
 * the blanks are squeezed out after the loop. Each mover stores its own index, which has to match
 * its place in the list.
 */
#include "park/PathWalkPass.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "park/PathMover.h"

namespace {

// One pass per live engine (an engine may start while another runs); a pass ends with its engine's
// tweens.
std::vector<std::weak_ptr<PathWalkPass>>& Passes() {
    static std::vector<std::weak_ptr<PathWalkPass>> passes;
    return passes;
}

}  // namespace

std::shared_ptr<PathWalkPass> PathWalkPass::Of(engine::Engine& engine) {
    auto& passes = Passes();
    std::erase_if(passes, [](const auto& pass) { return pass.expired(); });
    for (const auto& weak : passes)
        if (auto pass = weak.lock(); pass->engine_ == &engine)
            return pass;
    auto pass = std::make_shared<PathWalkPass>();
    pass->engine_ = &engine;
    // The tween's callback holds the shared pointer and so owns the pass; the list above holds
    // only weak ones.
    engine.tweens()
        .To([] { return 0.0f; }, [pass](float) { pass->Step(); }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    passes.push_back(pass);
    return pass;
}

void PathWalkPass::Join(PathMover& mover) {
    Leave(mover);
    mover.walkOrder_ = order_.size();
    order_.push_back(&mover);
}

void PathWalkPass::Leave(PathMover& mover) {
    // The pointer is compared too, as the index alone could name another mover's place.
    if (mover.walkOrder_ >= order_.size() || order_[mover.walkOrder_] != &mover)
        return;
    // Erasing would shift the movers behind it, spoiling their stored indexes and a loop under
    // way.
    order_[mover.walkOrder_] = nullptr;
    mover.walkOrder_ = PathMover::kNoWalkOrder;
    ++holes_;
}

// One failing mover stops neither the others nor the frame, as with tween callbacks.
void PathWalkPass::Step() {
    // Fixed before the loop, so movers that join meanwhile wait a frame. Access is by index
    // because joining may reallocate the list.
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
    // With 10 places, 5 holes are left alone and 6 are squeezed out.
    if (holes_ * 2 > order_.size())
        Compact();
}

void PathWalkPass::Compact() {
    size_t kept = 0;
    for (PathMover* mover : order_)
        if (mover != nullptr) {
            mover->walkOrder_ = kept;
            // Writing while reading works because `kept` never gets ahead of the place being read.
            order_[kept++] = mover;
        }
    order_.resize(kept);
    holes_ = 0;
}
