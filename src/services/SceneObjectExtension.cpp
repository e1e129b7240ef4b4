/*
 * Small operations on a transform and the children of its object.
 */
#include "services/SceneObjectExtension.h"

void SceneObjectExtension::ClearChildren(engine::Transform& transParent) {
    const engine::GameObject& parent = transParent.gameObject();
    // Going down keeps the remaining indexes valid even if the list shrinks: three children are
    // visited as 2, 1, 0.
    for (size_t i = parent.childCount(); i-- > 0;)
        engine::Destroy(*parent.GetChild(i));
}

void SceneObjectExtension::ResetLocalPos(engine::Transform& transTarget) {
    transTarget.SetLocalPosition(glm::vec3(0.0f));
}
