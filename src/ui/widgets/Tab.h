#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Label;
}  // namespace engine
class TabGroup;

// One tab of a tab group: its button switches the group to it; when selected it may rise, change
// its image, recolour its title and show its marker.
class Tab : public engine::Component {
public:
    engine::Image* imgTab = nullptr;
    engine::Button* btnTab = nullptr;
    TabGroup* tabGroup = nullptr;
    engine::Label* txtTitle = nullptr;
    engine::GameObject* goSelected = nullptr;
    glm::vec4 cSeleted{1.0f};
    glm::vec4 cUnSeleted{1.0f};
    float fUnSeletedPosY = 0.0f;
    float fSeletedPosY = 0.0f;
    int nIndex = -1;

    static void Register(engine::ComponentRegistry& registry);

    // Takes its place in the group: the current height is the unselected one.
    void Init(TabGroup& group, int index);
    void Select(bool bSelect);

private:
    engine::Tween tweenMove_;
};
