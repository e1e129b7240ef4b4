#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}
class Tab;

// Tabs among the group's children, one selected at a time. The tabs are those active when the
// group is created, in child order; a tab hidden later keeps its index but is skipped when the
// group chooses a tab by itself.
class TabGroup : public engine::Component {
public:
    static constexpr float kMoveTime = 0.2f;

    bool bChangeSprite = true;
    std::string spSeleted;
    std::string spUnSeleted;
    bool bMoveTab = false;
    float fMovefSeletedPosYOffset = 10.0f;
    std::function<void(int)> OnTabChange;
    std::vector<Tab*> listTabs;
    int nCurTabIndex = -1;

    static void Register(engine::ComponentRegistry& registry);

    // The remembered tab when it is shown, else the first shown one.
    void UpdateTabs();
    void SwitchTab(int nTabIndex);
    // Replaces the change listener.
    void AddChangeListener(std::function<void(int)> callback) { OnTabChange = std::move(callback); }

protected:
    void Awake() override;
};
