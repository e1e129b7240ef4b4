/*
 * Clones a label and runs one tween sequence on the clone, which rises and fades at the same time
 * and is then destroyed by the closing callback; the source label is never changed.
 */
#include "ui/widgets/RisingText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

void RisingText::From(const engine::Label& label, std::string text) {
    engine::GameObject& copy = engine::Instantiate(label.gameObject(), label.gameObject().parent());
    copy.SetName(label.gameObject().name() + "Rising");
    copy.SetAsLastSibling();
    // Only the text itself rises: whatever the label carried below it stays behind.
    for (const auto& child : copy.children())
        engine::Destroy(*child);
    auto* rising = copy.GetComponent<engine::Label>();
    if (rising == nullptr)
        return;
    rising->SetText(std::move(text));
    // Keeps the floating copy from catching touches meant for what lies under it.
    rising->raycastTarget = false;
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    engine::Transform& transform = copy.transform();
    const float top = transform.localPosition().y + kRise;
    engine::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.LocalMoveY(transform, top, kSeconds).SetEase(engine::Ease::OutQuad));
    // Join runs the fade beside the rise. InCubic holds it back: at half time only an eighth of
    // the alpha is gone.
    sequence.Join(tweens
                      .To([rising] { return rising->color.a; }, [rising](float a) { rising->color.a = a; },
                          0.0f, kSeconds)
                      .SetEase(engine::Ease::InCubic));
    // The copy may be destroyed before the sequence ends, so the callback holds a weak reference
    // and checks it first.
    engine::GameObjectRef ref = copy.weak_from_this();
    sequence.AppendCallback([ref] {
        if (auto live = ref.lock(); live && !live->destroyed())
            engine::Destroy(*live);
    });
    sequence.SetUnscaledTime().SetTarget(copy);
}
