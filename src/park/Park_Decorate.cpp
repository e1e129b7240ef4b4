/*
 * Shows a park's decorations at the stage their level has reached and plays the pop when a new one
 * arrives. InitDecorates collects the stage objects under each root, in child order, and must run
 * before the other two methods have anything to show. UpdateDecorates matches their active state
 * to the levels in GameDataMgr. PlayDecorateAnim publishes a message that carries a continuation,
 * and the new stage appears when that continuation runs.
 */
#include <array>
#include <memory>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "park/Park.h"
#include "services/MsgMgr.h"

namespace {

constexpr std::array kDecorateTypes{eDecorateType::SpeedUpArea, eDecorateType::Light, eDecorateType::Cup,
                                    eDecorateType::Ball, eDecorateType::Statue};
constexpr int32_t kLevelsPerStage = 3;
constexpr float kPopSeconds = 0.2f;

// Levels 1 to 3 give stage 0 and levels 4 to 6 give stage 1. Level 0 also gives 0, since -1 / 3
// truncates to 0, so callers test the level itself as well.
int32_t StageOf(int32_t lvl) {
    return (lvl - 1) / kLevelsPerStage;
}

}  // namespace

void Park::InitDecorates() {
    const std::array<engine::GameObject*, 5> roots{transDecoRoot_SpeedUpErea, transDecoRoot_Light,
                                                   transDecoRoot_Cup, transDecoRoot_Ball, transDecoRoot_Statue};
    dicDecorates.clear();
    for (size_t k = 0; k < roots.size(); ++k) {
        // The lists are filed under 0 to 4 but looked up by the value of eDecorateType, so the
        // order of roots has to match the enum. A null root leaves an empty list.
        auto& objects = dicDecorates[static_cast<int32_t>(k)];
        if (roots[k] != nullptr)
            for (const auto& child : roots[k]->children())
                objects.push_back(child.get());
    }
    UpdateDecorates();
}

// Speed-up areas add up (every area up to the stage); the other kinds show their current stage only.
void Park::UpdateDecorates() {
    const GameDataMgr& data = GameDataMgr::Ins();
    for (eDecorateType type : kDecorateTypes) {
        const int32_t lvl = data.GetParkDecorateLvl(ParkID(), type);
        const int32_t stage = StageOf(lvl);
        const auto& objects = dicDecorates[static_cast<int32_t>(type)];
        for (size_t i = 0; i < objects.size(); ++i) {
            const int32_t at = static_cast<int32_t>(i);
            // At level 5 the stage is 1: speed-up areas 0 and 1 are shown, but only light 1.
            const bool shown = lvl > 0 && (type == eDecorateType::SpeedUpArea ? at <= stage : at == stage);
            if (objects[i]->activeSelf() != shown)
                objects[i]->SetActive(shown);
        }
    }
}

// A stage beyond the authored objects has nothing to fly to: the levels are shown as they are.
void Park::PlayDecorateAnim(eDecorateType decorateType) {
    const int32_t lvl = GameDataMgr::Ins().GetParkDecorateLvl(ParkID(), decorateType);
    if (lvl <= 0)
        return;
    const auto& objects = dicDecorates[static_cast<int32_t>(decorateType)];
    const size_t stage = static_cast<size_t>(StageOf(lvl));
    if (stage >= objects.size()) {
        UpdateDecorates();
        return;
    }
    engine::GameObject* target = objects[stage];
    engine::GameObjectRef targetRef = target->weak_from_this();
    // Copies of the continuation share this flag, so it takes effect once however often it is
    // called.
    auto called = std::make_shared<bool>(false);
    auto continuation = [this, self = engine::RefTo(*this), targetRef, called] {
        if (*called || self.expired())
            return;
        *called = true;
        UpdateDecorates();
        if (auto object = targetRef.lock()) {
            // Read before the scale is set to zero, because the tween needs it as its end value.
            const glm::vec3 scale = object->transform().localScale();
            object->transform().SetLocalScale(glm::vec3(0.0f));
            engine::Engine::Current().tweens().Scale(object->transform(), scale, kPopSeconds);
        }
    };
    MsgMgr::Ins().Publish(GameMsg::Main_FlyDecorateItem, FlyDecorateItemData{decorateType, targetRef, continuation});
}
