#pragma once
#include "engine/reactive/Subscription.h"
#include "ui/DirtyNode.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// Page indicator dots: one dot per page under transBgRoot (copies of goBgTemplate as needed) and a
// marker over the current page's dot.
class PagePoints : public DirtyNode {
public:
    engine::GameObject* transBgRoot = nullptr;
    engine::GameObject* goBgTemplate = nullptr;
    engine::GameObject* goCurPoint = nullptr;
    int nPageCount = 1;
    int nCurIndex = 0;

    static void Register(engine::ComponentRegistry& registry);

    void SetPageCount(int nPages);
    // Takes effect at the end of the next frame.
    void SetCurPage(int nIndex);
    void OnReset() override;

private:
    engine::Subscription pendingPage_;
};
