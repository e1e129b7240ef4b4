/*
 * Maps points of a park camera or of the screen onto the interface. World points become viewport
 * points, then screen points, then points of the interface canvas. When no canvas is found, the
 * result is the zero vector.
 */
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "services/ToolsMgr.h"

namespace {

// The canvas of the interface root, which stands in for the interface camera.
engine::Canvas* UICanvas(engine::GameObject*& root) {
    // The object is handed back through root as well, so callers can use its other parts. It may
    // be set even when the canvas returned is null.
    root = engine::Engine::Current().scenes().FindIncludingInactive("UIRoot");
    return root != nullptr ? root->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

glm::vec3 ToolsMgr::GetUIPosFromWorldPos(const engine::Camera& sceneCam, const glm::vec3& worldPos) {
    return GetUIPosFromViewportPos(glm::vec2(sceneCam.WorldToViewportPoint(worldPos)));
}

glm::vec3 ToolsMgr::GetUIPosFromViewportPos(glm::vec2 viewportPos) {
    engine::GameObject* root = nullptr;
    const engine::Canvas* canvas = UICanvas(root);
    if (canvas == nullptr)
        return glm::vec3(0.0f);
    return engine::Canvas::ScreenToWorldPoint(canvas->ViewportToScreenPoint(viewportPos));
}

glm::vec3 ToolsMgr::GetLocalPosFromScreenPos(glm::vec2 screenPos) {
    engine::GameObject* root = nullptr;
    // UICanvas has to run first, as it fills root; a non-null canvas implies a non-null root for
    // the second test.
    if (UICanvas(root) == nullptr || root->rectTransform() == nullptr)
        return glm::vec3(0.0f);
    return glm::vec3(engine::Canvas::ScreenPointToLocalPointInRectangle(*root->rectTransform(), screenPos), 0.0f);
}
