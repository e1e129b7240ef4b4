/*
 * Gives callers either an installed ScreenGarage or an adapter over the live GameMgr, with the
 * installed one taking precedence. The adapter asks LiveWorlds again in each method, so it keeps
 * no pointer that could outlive a GameMgr, and it answers with false, none or no action when
 * something is missing.
 */
#include "screens/ScreenGarage.h"

#include <utility>

#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "park/Garage.h"
#include "park/Park.h"
#include "screens/LiveWorlds.h"

namespace {

class ShownGarage final : public ScreenGarage {
public:
    bool IsPlayingAnim() const override {
        const GameMgr* worlds = LiveWorlds();
        return worlds != nullptr && worlds->garage != nullptr && worlds->garage->IsPlayingAnim();
    }
    // The park that was on screen, or the newest one when none was shown yet.
    void BackToPark() override {
        GameMgr* worlds = LiveWorlds();
        if (worlds == nullptr)
            return;
        const int32_t nParkID = worlds->CurPark != nullptr ? worlds->CurPark->ParkID()
                                                           : GameDataMgr::Ins().GetNewestParkData().nId;
        worlds->LoadPark(nParkID, GameMgr::kCurrentRoadLvl);
    }
    std::optional<glm::vec3> CameraPosition() const override {
        const GameMgr* worlds = LiveWorlds();
        if (worlds == nullptr || worlds->mainCamera == nullptr)
            return std::nullopt;
        return worlds->mainCamera->transform().position();
    }
    void SetCameraPosition(const glm::vec3& position) override {
        const GameMgr* worlds = LiveWorlds();
        if (worlds != nullptr && worlds->mainCamera != nullptr)
            worlds->mainCamera->transform().SetPosition(position);
    }
};

// A function-local static is created at first use, so it does not depend on the initialisation
// order of other source files.
std::shared_ptr<ScreenGarage>& Slot() {
    static std::shared_ptr<ScreenGarage> garage;
    return garage;
}

}  // namespace

// The caller gets no ownership: an installed object may be released by the next SetCurrent.
ScreenGarage* ScreenGarage::Current() {
    if (Slot())
        return Slot().get();
    if (LiveWorlds() == nullptr)
        return nullptr;
    // The adapter has no fields, so one instance serves whichever GameMgr is live.
    static ShownGarage shown;
    return &shown;
}

void ScreenGarage::SetCurrent(std::shared_ptr<ScreenGarage> garage) {
    Slot() = std::move(garage);
}
