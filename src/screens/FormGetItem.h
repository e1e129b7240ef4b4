#pragma once
#include <deque>
#include <string>

#include "economy/EconomyTypes.h"
#include "screens/RewardForm.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine

// The item card: an icon, the item's name and amount, and a collect button or a triple button
// behind an advertisement. Cards asked for while one is open wait in a queue: the open card keeps
// its arguments, and the next opens when it closes.
// Arguments: eItemType, count (double), offers the triple (bool), granted on opening (bool).
class FormGetItem : public RewardForm {
public:
    static constexpr int32_t kShowSoundID = 6;

    engine::GameObject* goGetNormal = nullptr;
    engine::GameObject* goGetx3 = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Label* txtDesc = nullptr;

    eItemType itemType = eItemType::Gold;
    double dbCount = 0.0;
    bool bShowx3Get = false;
    std::deque<FormParam> queCards;

    static void Register(engine::ComponentRegistry& registry);
    // "icon_Gold" and its siblings.
    static std::string IconName(eItemType type);
    // The localization key of the item's name; empty for a car.
    static std::string NameKey(eItemType type);

    // Pays the card once per opening.
    void GetItem();
    void OnClickGetItem();
    void OnClickGetItemx3();
    // Pays the plain amount and closes at once.
    void OnClickClose() override;

    void OnShow() override;
    void OnClose() override;
    void OnReset() override;

protected:
    void Awake() override;

private:
    void GrantTripleAndClose();
    void OpenNextCard();
};
