/*
 * Puts the localized text of a template's key on the label of the same object, for one component
 * as it is enabled or, through RefreshAll, for every live one that the scene search reaches.
 */
#include "ui/widgets/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "ui/UIExtend.h"

void LocalizedText::Register(engine::ComponentRegistry& registry) {
    registry.Register<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key);
}

void LocalizedText::RefreshAll() {
    engine::Engine::Current().scenes().FirstObject(
        [](engine::GameObject& object) {
            for (const auto& component : object.components())
                if (auto* text = dynamic_cast<LocalizedText*>(component.get()); text && !text->destroyed())
                    text->Apply();
            // Returning false rejects each object as a match, so the search visits them all
            // instead of stopping at the first.
            return false;
        },
        true);
}

void LocalizedText::Apply() {
    UIExtend::SetText(gameObject().GetComponent<engine::Label>(), Localization::Get(key));
}
