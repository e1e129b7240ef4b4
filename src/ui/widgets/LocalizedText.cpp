/*
 * Looks up the key in OnEnable and writes the result to the Label on the same object, so a changed
 * key shows at the next enabling.
 */
#include "ui/widgets/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "services/Localization.h"
#include "ui/UIExtend.h"

void LocalizedText::Register(engine::ComponentRegistry& registry) {
    registry.Register<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key);
}

void LocalizedText::OnEnable() {
    UIExtend::SetText(gameObject().GetComponent<engine::Label>(), Localization::Get(key));
}
