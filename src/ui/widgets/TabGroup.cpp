/*
 * Collects the tabs among its children and keeps one of them selected. Awake numbers them and
 * makes the first choice through UpdateTabs; that and the tabs' buttons both end in SwitchTab,
 * which repaints the tabs and then tells the listener.
 */
#include "ui/widgets/TabGroup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/widgets/Tab.h"

void TabGroup::Register(engine::ComponentRegistry& registry) {
    registry.Register<TabGroup>("TabGroup")
        .Field("bChangeSprite", &TabGroup::bChangeSprite)
        .Field("spSeleted", &TabGroup::spSeleted)
        .Field("spUnSeleted", &TabGroup::spUnSeleted)
        .Field("bMoveTab", &TabGroup::bMoveTab)
        .Field("fMovefSeletedPosYOffset", &TabGroup::fMovefSeletedPosYOffset);
}

void TabGroup::Awake() {
    listTabs.clear();
    for (const auto& child : gameObject().children())
        if (child->activeSelf())
            if (Tab* tab = child->GetComponent<Tab>())
                listTabs.push_back(tab);
    // An index is the tab's position in listTabs. Init comes before UpdateTabs because Select does
    // nothing on a tab without a group.
    for (size_t i = 0; i < listTabs.size(); ++i)
        listTabs[i]->Init(*this, static_cast<int>(i));
    UpdateTabs();
}

void TabGroup::UpdateTabs() {
    auto shown = [&](int index) {
        return index >= 0 && index < static_cast<int>(listTabs.size()) && listTabs[index]->gameObject().activeSelf();
    };
    // -1 means nothing chosen yet. If the remembered tab 2 is hidden and 0 is shown, the loop
    // below picks 0; with none shown the index stays as it is.
    const int candidate = nCurTabIndex == -1 ? 0 : nCurTabIndex;
    if (shown(candidate)) {
        SwitchTab(candidate);
        return;
    }
    for (int i = 0; i < static_cast<int>(listTabs.size()); ++i)
        if (shown(i)) {
            SwitchTab(i);
            return;
        }
}

void TabGroup::SwitchTab(int nTabIndex) {
    if (nTabIndex == nCurTabIndex)
        return;
    // Stored before the listener runs, so that it reads the new index.
    nCurTabIndex = nTabIndex;
    for (Tab* tab : listTabs)
        tab->Select(tab->nIndex == nTabIndex);
    if (OnTabChange)
        OnTabChange(nTabIndex);
}
