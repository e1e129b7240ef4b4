#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "engine/reactive/Subscription.h"

class Garage;
class Park;
namespace engine {
class Camera;
class Light;
class GameObject;
class Scene;
}  // namespace engine

// The world controller: decides which world is on screen, a park or the garage. Each park at each
// road level is a scene of its own, loaded additively the first time and then kept and only shown or
// hidden. The park scene's camera takes over from the main camera, its lights' settings go to the
// main scene's two directional lights, and the ambient light follows the park's colour. The garage
// is made once from its template under transGarageRoot and seen through the main camera, by its own
// light, with its own ambient colour.
class GameMgr : public SceneSingleton<GameMgr> {
public:
    static constexpr int32_t kCurrentRoadLvl = -1;

    // Authored in the main scene.
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::GameObject* uiCanvas = nullptr;
    engine::GameObject* goLightGroup = nullptr;
    engine::Light* dirLight = nullptr;
    engine::Light* dirLight2 = nullptr;
    engine::GameObject* transGarageRoot = nullptr;

    // Run time.
    Park* CurPark = nullptr;
    Garage* garage = nullptr;
    std::vector<Park*> listLoadedPark;
    std::vector<engine::Camera*> listLoadedCam;
    std::vector<engine::Light*> listLoadedLight;
    std::vector<engine::Light*> listLoadedLight2;
    engine::Camera* curParkCamera = nullptr;
    engine::Light* curParkLight = nullptr;
    engine::Light* curParkLight2 = nullptr;

    // Shows park nParkID at road level nLvl (kCurrentRoadLvl: the park's own). A scene still loading
    // is not asked for twice, and only the park asked for last is shown when its load completes.
    void LoadPark(int32_t nParkID, int32_t nLvl);
    void ParkLoaded();
    // Hides the park, replaces every open form by the garage screen and shows the garage (made on
    // the first visit). A park scene still loading then joins the cache hidden.
    void LoadGarage();
    // Whether the garage is the world on screen.
    bool IsGarageShown() const;
    // The root of the world on screen (the garage or the park), or nullptr while none is.
    const engine::GameObject* ShownWorld() const;
    // Shows the target and gives it the source's colour, intensity, world position, rotation and mode.
    static void SetLight(engine::Light* targetLight, const engine::Light* srcLight);

    // The scenes whose load was asked for and has not completed.
    const std::vector<std::string>& PendingScenes() const { return pendingScenes_; }

protected:
    void Awake() override;

private:
    void OnParkSceneLoaded(engine::Scene& scene, int32_t nParkID);
    void HidePreviousCameraAndLights(bool bothLights);
    void Adopt(size_t loadedIndex);

    engine::Subscription roadLvlup_;
    std::vector<std::string> pendingScenes_;
    std::string wantedScene_;  // the scene of the world asked for last
};
