#pragma once
#include <string>
#include <vector>

#include "ParkTestSupport.h"
#include "core/GameMgr.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"

namespace parktest {

// The main scene's part of the world controller: its camera, its two lights in their group, the
// garage's place.
class GameMgrTest : public ParkTest {
protected:
    GameMgrTest() {
        engine->scenes().SetBuildList({"Main", "Meadow_Road1", "Meadow_Road2", "Harbour_Road1"});
        engine->scenes().CreateScene("Main");
        engine::GameObject& root = engine::GameObject::Create("GameMgr");
        root.SetActive(false);
        mgr = &root.AddComponent<GameMgr>();
        mgr->mainCamera = &engine::GameObject::Create("MainCamera", &root).AddComponent<engine::Camera>();
        mgr->goLightGroup = &engine::GameObject::Create("LightGroup", &root);
        mgr->dirLight =
            &engine::GameObject::Create("DirLight", mgr->goLightGroup).AddComponent<engine::Light>();
        mgr->dirLight2 =
            &engine::GameObject::Create("DirLight2", mgr->goLightGroup).AddComponent<engine::Light>();
        mgr->goLightGroup->SetActive(false);
        mgr->transGarageRoot = &engine::GameObject::Create("GarageRoot", &root);
        root.SetActive(true);
    }

    // Loads and runs until the park on screen is that park's scene and it has started.
    Park& Show(int32_t nParkID, int32_t nLvl = GameMgr::kCurrentRoadLvl) {
        mgr->LoadPark(nParkID, nLvl);
        EXPECT_TRUE(RunUntil(
            [&] {
                return mgr->CurPark != nullptr && mgr->CurPark->ParkID() == nParkID &&
                       mgr->CurPark->Inited() && mgr->PendingScenes().empty();
            },
            2.0f));
        return *mgr->CurPark;
    }
    size_t SceneCount() const { return engine->scenes().sceneCount(); }
    bool Shown(const engine::Component* c) const {
        return c != nullptr && c->gameObject().activeInHierarchy();
    }

    GameMgr* mgr = nullptr;
};

}  // namespace parktest
