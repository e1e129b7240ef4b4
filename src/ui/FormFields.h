#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "ui/Form.h"

// The template fields every form has: "animType" ("None", "Scale" or "Move"), "goPanelBg",
// "mListChildForm" and "childScrollRects"; each form's registration starts with them.
template <class T>
engine::ComponentTypeBuilder<T>& AddFormFields(engine::ComponentTypeBuilder<T>& builder) {
    using engine::GameObject;
    builder
        .template Custom<eFormOpenAnim>(
            "animType",
            [](const nlohmann::json& value) {
                const std::string name = value.get<std::string>();
                if (name == "None")
                    return eFormOpenAnim::None;
                if (name == "Scale")
                    return eFormOpenAnim::Scale;
                if (name == "Move")
                    return eFormOpenAnim::Move;
                throw std::invalid_argument("unknown form animation \"" + name + "\"");
            },
            [](T& form, const eFormOpenAnim& anim) { form.animType = anim; })
        .Reference("goPanelBg", static_cast<GameObject* T::*>(&Form::goPanelBg))
        .References("mListChildForm", static_cast<std::vector<GameObject*> T::*>(&Form::mListChildForm))
        .References("childScrollRects", static_cast<std::vector<GameObject*> T::*>(&Form::childScrollRects));
    return builder;
}

// Registers a form type under its class name with the form fields; its own fields follow.
template <class T>
engine::ComponentTypeBuilder<T> RegisterForm(engine::ComponentRegistry& registry, std::string name) {
    auto builder = registry.Register<T>(std::move(name));
    AddFormFields(builder);
    return builder;
}
