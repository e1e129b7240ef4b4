#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Engine;
}
class PathMover;

// Steps every mover's walk once a frame, after every LateUpdate, in the order the walks began: where
// and in which order path tweens used to run, so that everything a walk reports comes at the same
// moment. The pass is one endless tween of the engine, which keeps it alive.
class PathWalkPass {
public:
    // The engine's pass, made with its tween on first use.
    static std::shared_ptr<PathWalkPass> Of(engine::Engine& engine);

    // Puts the mover at the end of the order (leaving its old place): a mover that joins while the
    // pass runs is first stepped in the next frame.
    void Join(PathMover& mover);
    void Leave(PathMover& mover);

private:
    void Step();
    void Compact();

    const engine::Engine* engine_ = nullptr;
    std::vector<PathMover*> order_;  // null where a mover left
    size_t holes_ = 0;
};
