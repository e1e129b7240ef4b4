/*
 * Gives one tab its place in a group and its look when selected or not. TabGroup calls Init, which
 * stores the group and index, works out both heights and hooks up the button. A click goes to the
 * group's SwitchTab, which calls Select back on the tabs in its list.
 */
#include "ui/widgets/Tab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/TabGroup.h"

void Tab::Register(engine::ComponentRegistry& registry) {
    registry.Register<Tab>("Tab")
        .Reference("imgTab", &Tab::imgTab)
        .Reference("btnTab", &Tab::btnTab)
        .Reference("txtTitle", &Tab::txtTitle)
        .Reference("goSelected", &Tab::goSelected)
        .Colour("cSeleted", &Tab::cSeleted)
        .Colour("cUnSeleted", &Tab::cUnSeleted);
}

void Tab::Init(TabGroup& group, int index) {
    tabGroup = &group;
    nIndex = index;
    if (imgTab == nullptr)
        imgTab = gameObject().GetComponent<engine::Image>();
    if (btnTab == nullptr)
        btnTab = gameObject().GetComponent<engine::Button>();
    // Has to be read before the tab is raised: at y 100 with an offset of 10 the selected height
    // is 110.
    fUnSeletedPosY = transform().localPosition().y;
    fSeletedPosY = fUnSeletedPosY + group.fMovefSeletedPosYOffset;
    if (btnTab != nullptr) {
        engine::ComponentRef<Tab> self = engine::RefTo(*this);
        btnTab->AddListener([self] {
            if (auto tab = self.lock(); tab && tab->tabGroup != nullptr)
                tab->tabGroup->SwitchTab(tab->nIndex);
        });
    }
}

void Tab::Select(bool bSelect) {
    // Before Init there is no group to read the settings from.
    if (tabGroup == nullptr)
        return;
    if (tabGroup->bMoveTab) {
        // Ends a move still under way, so that quick switches don't leave two tweens pulling the
        // height to different targets.
        tweenMove_.Kill();
        tweenMove_ = engine::Engine::Current().tweens().LocalMoveY(
            transform(), bSelect ? fSeletedPosY : fUnSeletedPosY, TabGroup::kMoveTime);
    }
    if (tabGroup->bChangeSprite && imgTab != nullptr)
        imgTab->SetSprite(bSelect ? tabGroup->spSeleted : tabGroup->spUnSeleted);
    if (txtTitle != nullptr)
        txtTitle->color = bSelect ? cSeleted : cUnSeleted;
    if (goSelected != nullptr)
        goSelected->SetActive(bSelect);
}
