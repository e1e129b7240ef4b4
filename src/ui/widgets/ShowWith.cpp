/*
 * Shows the listed objects when this component is enabled and hides them when its own object is
 * switched off, skipping entries that are null or destroyed.
 */
#include "ui/widgets/ShowWith.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

void ShowWith::Register(engine::ComponentRegistry& registry) {
    registry.Register<ShowWith>("ShowWith").References("listObjects", &ShowWith::listObjects);
}

void ShowWith::OnEnable() {
    SetShown(true);
}

void ShowWith::OnDisable() {
    if (!gameObject().activeSelf())  // hidden itself, not with its whole form
        SetShown(false);
}

void ShowWith::SetShown(bool shown) {
    for (engine::GameObject* object : listObjects)
        if (object != nullptr && !object->destroyed())
            object->SetActive(shown);
}
