/*
 * Plays the short flights and pooled effects of the main form: an item flying from the station to
 * a world object, a decoration icon flying to its place, and a timed gain effect. The flights
 * convert world positions to interface positions through UIPosOf, run a tween, and then call the
 * OnComplete carried in their data. That callback also runs when the visual cannot be created,
 * because the caller's next step depends on it. Pooled objects are held by weak references until
 * they are recycled.
 */
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "screens/FormMain.h"
#include "screens/ScreenPark.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"
#include "ui/UIExtend.h"

namespace {

// Where a world object shows on the interface; `fallback` when the park cannot tell.
glm::vec3 UIPosOf(const ScreenPark* park, const engine::GameObjectRef& target, glm::vec3 fallback) {
    auto object = target.lock();
    if (park == nullptr || !object || object->destroyed())
        return fallback;
    auto viewport = park->ViewportPosOf(*object);
    return viewport ? ToolsMgr::GetUIPosFromViewportPos(*viewport) : fallback;
}

}  // namespace

void FormMain::FlyCustomerItem(const FlyCustomerItemData& data) {
    const auto& [nParkID, target, OnComplete] = data;
    ScreenPark* park = ScreenPark::Current();
    engine::GameObject* item =
        ResMgr::Ins().GetInstantiateFromPool("CustomerFlyItem", &gameObject(), ResouceType::TemplateItem);
    if (item == nullptr) {  // the car still leaves
        if (OnComplete)
            OnComplete();
        return;
    }
    // An item for a park other than the one on display stays hidden, yet its tween is still
    // started so that OnComplete comes after the usual delay.
    item->SetActive(park != nullptr && park->ParkID() == nParkID);
    const glm::vec3 from = park != nullptr && park->StationViewportPos()
                               ? ToolsMgr::GetUIPosFromViewportPos(*park->StationViewportPos())
                               : transform().position();
    item->transform().SetPosition(from);
    ToolsMgr::SetZToZero(item->transform());
    engine::GameObjectRef itemRef = item->weak_from_this();
    engine::Engine::Current()
        .tweens()
        .Move(item->transform(), UIPosOf(park, target, from), kFlyCustomerTime)
        .OnComplete([itemRef, OnComplete = OnComplete] {
            // Tween callbacks run after this method has returned, so the item is held weakly and
            // OnComplete is copied out of data, which may no longer exist by then.
            if (auto live = itemRef.lock(); live && !live->destroyed())
                ResMgr::Ins().RecycleObj(*live);
            if (OnComplete)
                OnComplete();
        });
}

void FormMain::FlyDecorateItem(const FlyDecorateItemData& data) {
    const auto& [decorateType, target, OnComplete] = data;
    if (flyGetDecorate == nullptr) {
        if (OnComplete)
            OnComplete();
        return;
    }
    if (auto icon = ToolsMgr::GetDecorateIcon(decorateType))
        flyGetDecorate->SetSprite(icon->path);
    engine::Transform& fly = flyGetDecorate->transform();
    // The image is reused for each flight, so it must return to its origin before the tween reads
    // fly.position() as the fallback target. Without a usable target the icon then simply stays at
    // the origin.
    fly.SetLocalPosition(glm::vec3(0.0f));
    flyGetDecorate->gameObject().SetActive(true);
    engine::ComponentRef<engine::Image> image = engine::RefTo(*flyGetDecorate);
    engine::Engine::Current()
        .tweens()
        .Move(fly, UIPosOf(ScreenPark::Current(), target, fly.position()), kFlyDecorateTime)
        .OnComplete([image, OnComplete = OnComplete] {
            if (auto live = image.lock(); live && !live->destroyed())
                live->gameObject().SetActive(false);
            if (OnComplete)
                OnComplete();
        });
}

void FormMain::ShowGainEff(const char* strTemplate) {
    engine::GameObject* eff = ResMgr::Ins().GetInstantiateFromPool(strTemplate, &gameObject(), ResouceType::TemplateItem);
    if (eff == nullptr)
        return;
    engine::GameObjectRef effRef = eff->weak_from_this();
    ToolsMgr::Timer(kGainEffTime, [effRef] {
        if (auto live = effRef.lock(); live && !live->destroyed())
            ResMgr::Ins().RecycleObj(*live);
    });
}

void FormMain::ShowRobberBtn() {
    if (goBtnRobber == nullptr)
        return;
    goBtnRobber->SetActive(true);
    // Without a park the button keeps its old place; UpdateIndicators later sets its visibility
    // from IsRobberActive.
    if (ScreenPark* park = ScreenPark::Current())
        PlaceOnPark(goBtnRobber, park->RobberViewportPos());
}
