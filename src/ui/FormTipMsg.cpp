#include "ui/FormTipMsg.h"

#include "engine/core/GameObject.h"
#include "ui/FormFields.h"

void FormTipMsg::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormTipMsg>(registry, "FormTipMsg").Reference("anim", &FormTipMsg::anim);
}

void FormTipMsg::ShowMsg(std::string_view) {
    gameObject().SetActive(true);
}
