/*
 * Shows a short text and plays one tween sequence that lifts it, holds it, fades it and then
 * deactivates the form's object. ShowMsg activates the object and sets the text before it calls
 * PlayAnim, which resets position and alpha and builds the sequence anew. The running sequence is
 * kept in tweenAnim_ so that the next call can stop it.
 */
#include "ui/FormTipMsg.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "ui/FormFields.h"

void FormTipMsg::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormTipMsg>(registry, "FormTipMsg")
        .Reference("txtMsg", &FormTipMsg::txtMsg)
        .Reference("anim", &FormTipMsg::anim);
}

void FormTipMsg::ShowMsg(std::string_view strMsg) {
    gameObject().SetActive(true);
    if (txtMsg != nullptr)
        txtMsg->SetText(std::string(strMsg));
    PlayAnim();
}

// The tip rises a little, stays, then fades out and hides itself.
void FormTipMsg::PlayAnim() {
    // A new tip may arrive while the last one still plays; without this the old sequence would go
    // on to fade and hide the new text.
    tweenAnim_.Kill();
    engine::GameObject* target = anim != nullptr ? anim : &gameObject();
    std::vector<engine::Graphic*> graphics = target->GetComponentsInChildren<engine::Graphic>(true);
    for (engine::Graphic* graphic : graphics)
        graphic->color.a = 1.0f;
    target->transform().SetLocalPosition(glm::vec3(0.0f));
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.LocalMoveY(target->transform(), kRise, kFadeTime)).AppendInterval(kHoldTime);
    // The first fade is appended after the hold and the rest join it, so the graphics fade
    // together: 0.4 rise, 1.2 hold and 0.4 fade make 2.0 in all.
    for (size_t i = 0; i < graphics.size(); ++i) {
        engine::Graphic* graphic = graphics[i];
        engine::Tween fade = tweens.To([graphic] { return graphic->color.a; },
                                       [graphic](float alpha) { graphic->color.a = alpha; }, 0.0f, kFadeTime);
        if (i == 0)
            sequence.Append(fade);
        else
            sequence.Join(fade);
    }
    engine::ComponentRef<FormTipMsg> self = engine::RefTo(*this);
    sequence.AppendCallback([self] {
        if (auto tip = self.lock(); tip && !tip->destroyed())
            tip->gameObject().SetActive(false);
    });
    sequence.SetTarget(*this);
    tweenAnim_ = sequence;
}
