/*
 * Answers whether a finger or a screen point hits the interface by asking the current event system
 * on each call, keeping no state of its own.
 */
#include "ui/widgets/ClickIsOverUI.h"

#include "engine/ui/EventSystem.h"

ClickIsOverUI& ClickIsOverUI::Instance() {
    static ClickIsOverUI instance;
    return instance;
}

bool ClickIsOverUI::IsPointerOverUIObject(int fingerID) const {
    return engine::EventSystem::Current().IsPointerOverGameObject(fingerID);
}

// A point counts as over the interface as soon as the raycast returns one hit.
bool ClickIsOverUI::IsPointerOverUIObject(glm::vec2 screenPosition) const {
    return !engine::EventSystem::Current().RaycastAll(screenPosition).empty();
}

bool ClickIsOverUI::IsPointerOverUIObject(engine::Canvas& canvas, glm::vec2 screenPosition) const {
    return !engine::EventSystem::Current().RaycastAll(screenPosition, &canvas).empty();
}
