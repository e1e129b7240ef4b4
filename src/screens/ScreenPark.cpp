/*
 * Lets screens reach the park through an installed ScreenPark or, failing that, an adapter over
 * the CurPark of the live GameMgr. Current checks that this park exists and is not destroyed; the
 * adapter's methods rely on that and do not check again. Callers should therefore ask Current each
 * time instead of keeping the pointer while parks are loaded or unloaded.
 */
#include "screens/ScreenPark.h"

#include <utility>

#include "core/GameMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Camera.h"
#include "park/Park.h"
#include "park/Robber.h"
#include "screens/LiveWorlds.h"

namespace {

// The park the world controller shows, seen through its camera.
class ShownPark final : public ScreenPark {
public:
    // Dereferences without a check, so it needs a successful Current for the park that is loaded
    // now.
    static Park& park() { return *LiveWorlds()->CurPark; }

    int32_t ParkID() const override { return park().ParkID(); }
    void DoManualCustomerSpeedUp(bool bSpeedUp) override { park().DoManualCustomerSpeedUp(bSpeedUp); }
    void DoManualCarSpeedUp(bool bSpeedUp) override { park().DoManualCarSpeedUp(bSpeedUp); }
    bool IsInBrokenState() const override { return park().IsInBrokenState; }
    bool IsFirstBroken() const override { return park().IsFirstBroken; }
    void EnterBrokenState(bool bBroken) override { park().EnterBrokenState(bBroken); }
    // The robber object can exist while switched off, so its presence alone is not enough.
    bool IsRobberActive() const override {
        return park().robber != nullptr && park().robber->gameObject().activeSelf();
    }
    void OnClickRobber() override {
        if (park().robber != nullptr)
            park().robber->OnClick();
    }
    void EnterStationCustomer() override { park().EnterStationCustomer(); }
    std::optional<glm::vec2> ViewportPosOf(const engine::GameObject& worldObject) const override {
        return Viewport(worldObject.transform().position());
    }
    std::optional<glm::vec2> StationViewportPos() const override { return Viewport(park().pt_Station().pos); }
    std::optional<glm::vec2> ShedViewportPos() const override {
        return park().goShed != nullptr ? Viewport(park().goShed->transform().position()) : std::nullopt;
    }
    std::optional<glm::vec2> RobberViewportPos() const override {
        return park().robber != nullptr ? Viewport(park().robber->transform().position()) : std::nullopt;
    }

private:
    // The camera is looked up at each call, so a result belongs to the camera's current view and
    // should not be stored while it moves.
    std::optional<glm::vec2> Viewport(const glm::vec3& world) const {
        const engine::Camera* camera = LiveWorlds()->curParkCamera;
        if (camera == nullptr)
            return std::nullopt;
        return glm::vec2(camera->WorldToViewportPoint(world));
    }
};

std::shared_ptr<ScreenPark>& Slot() {
    static std::shared_ptr<ScreenPark> park;
    return park;
}

}  // namespace

ScreenPark* ScreenPark::Current() {
    if (Slot())
        return Slot().get();
    GameMgr* worlds = LiveWorlds();
    // CurPark can still be set after its park was destroyed, hence the third test.
    if (worlds == nullptr || worlds->CurPark == nullptr || worlds->CurPark->destroyed())
        return nullptr;
    static ShownPark shown;
    return &shown;
}

// After an empty pointer, Current falls back to the park of the live GameMgr and gives nullptr
// only when that has none.
void ScreenPark::SetCurrent(std::shared_ptr<ScreenPark> park) {
    Slot() = std::move(park);
}
