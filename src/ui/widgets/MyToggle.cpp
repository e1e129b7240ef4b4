/*
 * Keeps an on/off state and shows the matching face. SetIsOn and the button's handler change the
 * state and call Dirty, while OnReset applies it to the two objects. SetIsOn doesn't call any
 * OnChange callback.
 */
#include "ui/widgets/MyToggle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "ui/UIExtend.h"

void MyToggle::Register(engine::ComponentRegistry& registry) {
    registry.Register<MyToggle>("MyToggle")
        .Reference("goOff", &MyToggle::goOff)
        .Reference("goOn", &MyToggle::goOn)
        .Reference("btnClick", &MyToggle::btnClick)
        .Property<bool>("bIsOn", [](MyToggle& toggle, bool on) { toggle.bIsOn = on; });
}

void MyToggle::Awake() {
    Dirty(true);
}

void MyToggle::SetIsOn(bool on) {
    bIsOn = on;
    Dirty(true);
}

void MyToggle::OnValueChangeListiner(std::function<void(bool)> OnChange) {
    // Without a button, OnChange is dropped and never called.
    if (btnClick == nullptr)
        return;
    engine::ComponentRef<MyToggle> self = engine::RefTo(*this);
    btnClick->AddListener([self, OnChange = std::move(OnChange)] {
        auto toggle = self.lock();
        if (!toggle)
            return;
        // Flips first so OnChange receives the new state; Dirty comes last, so a SetIsOn made
        // inside the callback is what gets drawn.
        toggle->bIsOn = !toggle->bIsOn;
        if (OnChange)
            OnChange(toggle->bIsOn);
        toggle->Dirty(true);
    });
}

void MyToggle::OnReset() {
    UIExtend::SetActive(goOn, bIsOn);
    UIExtend::SetActive(goOff, !bIsOn);
}
