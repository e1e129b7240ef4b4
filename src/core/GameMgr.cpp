/*
 * Switches the screen between parks and the garage by turning their root objects on and off.
 * LoadPark either shows a cached scene at once or requests it and leaves the rest to
 * OnParkSceneLoaded; both routes set CurPark, call Adopt and end in ParkLoaded, which sets
 * cameras, lights and ambient colour. wantedScene_ names the scene asked for last and decides
 * whether a finished load is shown, while pendingScenes_ prevents a second request for the same
 * scene. The four listLoaded vectors are parallel: one index means one loaded scene, so they must
 * grow together.
 */
#include "core/GameMgr.h"

#include <algorithm>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/RenderSettings.h"
#include "park/Garage.h"
#include "park/Park.h"
#include "screens/FormMain.h"
#include "services/MsgMgr.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

// Accepts nullptr and skips objects already in the wanted state, so callers can pass optional
// cameras and lights unchecked. It compares the object's own flag, not whether its parents are
// active.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

// Passes nullptr through, which lets SetShown(ObjectOf(x), ...) work before the first park has set
// a camera or light.
template <class C>
engine::GameObject* ObjectOf(C* component) {
    return component != nullptr ? &component->gameObject() : nullptr;
}

}  // namespace

// The road-level message names its park: only a raise of the park on screen loads its next road.
void GameMgr::Awake() {
    // An instance that does not get the singleton slot neither subscribes nor replaces the garage
    // opener; otherwise one road raise would be handled twice.
    if (!ClaimSlot())
        return;
    roadLvlup_ = MsgMgr::Ins().Subscribe<int32_t>(GameMsg::Park_Lvluped_Road, [this](const int32_t& nParkID) {
        if (CurPark == nullptr || CurPark->ParkID() != nParkID)
            return;
        ToolsMgr::ShowGetItemForm(eItemType::Road, 1, false, false);
        // The level is read back from the record, so the record must already hold the raised level
        // when the message is published.
        LoadPark(nParkID, kCurrentRoadLvl);
    });
    // FormMain keeps this opener outside the object, so it holds a weak reference and does nothing
    // once this GameMgr is gone.
    FormMain::SetGarageOpener([self = engine::RefTo(*this)] {
        if (auto alive = self.lock())
            static_cast<GameMgr&>(*alive).LoadGarage();
    });
}

void GameMgr::LoadPark(int32_t nParkID, int32_t nLvl) {
    if (CurPark != nullptr && CurPark->gameObject().activeSelf())
        CurPark->gameObject().SetActive(false);
    if (garage != nullptr)
        SetShown(&garage->gameObject(), false);
    GameDataMgr& data = GameDataMgr::Ins();
    data.DoGetNewPark(nParkID);
    const ParkData* parkData = data.GetParkData(nParkID);
    const ParkConfigData* config = ConfigDataMgr::Ins().getParkConfigData(nParkID);
    if (parkData == nullptr || config == nullptr)
        return;
    // The marker is replaced before the range check, which would reject its value of -1.
    if (nLvl == kCurrentRoadLvl)
        nLvl = parkData->nRoadLvl;
    // Road levels count from 1 and the scene list from 0: with three scenes, levels 1 to 3 pass
    // and level 3 takes sceneName[2], while 0 and 4 are refused. Testing for less than 1 first
    // keeps a negative level away from the unsigned cast.
    if (nLvl < 1 || static_cast<size_t>(nLvl) > config->sceneName.size()) {
        engine::Log::Error("GameMgr: park " + std::to_string(nParkID) + " has no scene for road level " +
                           std::to_string(nLvl));
        return;
    }
    const std::string& sceneName = config->sceneName[static_cast<size_t>(nLvl - 1)];
    // Set before the cache and pending checks, so it follows each valid request. If A is asked
    // for, then B, then A again while both load, the third call only changes this name: A is shown
    // on arrival and B is cached hidden.
    wantedScene_ = sceneName;

    for (size_t i = 0; i < listLoadedPark.size(); ++i) {
        Park* park = listLoadedPark[i];
        // Both tests are needed, since one park has a separate cached scene for each road level.
        // The object's name can stand for the scene because OnParkSceneLoaded takes the park from
        // the root named like its scene.
        if (park->ParkID() == nParkID && park->gameObject().name() == sceneName) {
            CurPark = park;
            SetShown(&park->gameObject(), true);
            // The outgoing camera and light are hidden before Adopt overwrites the only pointers
            // to them as current. ParkLoaded then turns the adopted camera on, even if it is the
            // same one.
            SetShown(ObjectOf(curParkCamera), false);
            SetShown(ObjectOf(curParkLight), false);
            Adopt(i);
            ParkLoaded();
            return;
        }
    }
    if (std::find(pendingScenes_.begin(), pendingScenes_.end(), sceneName) != pendingScenes_.end())
        return;
    engine::Log::Info("GameMgr: loading park " + std::to_string(nParkID) + " at road level " + std::to_string(nLvl) +
                      " (" + sceneName + ")");
    const bool requested = engine::Engine::Current().scenes().LoadScene(
        sceneName, engine::LoadSceneMode::Additive, [self = engine::RefTo(*this), nParkID](engine::Scene& scene) {
            if (auto alive = self.lock())
                static_cast<GameMgr&>(*alive).OnParkSceneLoaded(scene, nParkID);
        });
    // A refused request is not recorded, so a later call can try again. The name is added after
    // LoadScene returns and erased in OnParkSceneLoaded, which relies on the completion coming
    // later than this line.
    if (requested)
        pendingScenes_.push_back(sceneName);
}

// A scene that is no longer the one asked for joins the cache hidden: its park starts when it is
// first shown.
void GameMgr::OnParkSceneLoaded(engine::Scene& scene, int32_t nParkID) {
    // Erased before anything can return early, so a scene without a usable park does not stay
    // marked as loading.
    std::erase(pendingScenes_, scene.name());
    std::vector<engine::Light*> lights;
    engine::Camera* camera = nullptr;
    Park* park = nullptr;
    for (const auto& root : scene.rootObjects()) {
        if (auto* light = root->GetComponent<engine::Light>()) {
            lights.push_back(light);
            // Park lights stay off: SetLight copies their settings to the main scene's lights, and
            // leaving them on would light the park twice.
            root->SetActive(false);
        }
        if (camera == nullptr)
            camera = root->GetComponent<engine::Camera>();
        if (root->name() == scene.name())
            park = root->GetComponent<Park>();
    }
    if (park == nullptr) {
        engine::Log::Error("GameMgr: the scene " + scene.name() + " has no root \"" + scene.name() + "\" with a park");
        return;
    }
    // The config is there because LoadPark returns before requesting a scene when it is missing.
    // It is handed over before the park is shown.
    park->SetConfig(*ConfigDataMgr::Ins().getParkConfigData(nParkID));
    listLoadedPark.push_back(park);
    listLoadedCam.push_back(camera);
    // Missing cameras and lights are stored as nullptr rather than left out, to keep the four
    // indices aligned.
    listLoadedLight.push_back(lights.empty() ? nullptr : lights[0]);
    listLoadedLight2.push_back(lights.size() > 1 ? lights[1] : nullptr);
    engine::Log::Info("GameMgr: park " + std::to_string(nParkID) + " loaded (" + scene.name() + ")");
    if (scene.name() != wantedScene_) {
        SetShown(&park->gameObject(), false);
        SetShown(ObjectOf(camera), false);
        return;
    }
    HidePreviousCameraAndLights(true);
    Adopt(listLoadedPark.size() - 1);
    // ParkLoaded uses CurPark without a null check, so it is set first.
    CurPark = park;
    ParkLoaded();
}

void GameMgr::HidePreviousCameraAndLights(bool bothLights) {
    SetShown(ObjectOf(curParkCamera), false);
    SetShown(ObjectOf(curParkLight), false);
    if (bothLights)
        SetShown(ObjectOf(curParkLight2), false);
}

// Only moves the current pointers; hiding the old objects must come before, and showing the new
// camera comes after in ParkLoaded.
void GameMgr::Adopt(size_t loadedIndex) {
    curParkCamera = listLoadedCam[loadedIndex];
    curParkLight = listLoadedLight[loadedIndex];
    curParkLight2 = listLoadedLight2[loadedIndex];
}

void GameMgr::ParkLoaded() {
    FormMgr& forms = FormMgr::Ins();
    if (!forms.IsFormActive("FormMain"))
        forms.pushForm("FormMain", {});
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
    SetShown(&CurPark->gameObject(), true);
    SetShown(ObjectOf(mainCamera), false);
    SetShown(ObjectOf(curParkCamera), true);
    SetShown(ObjectOf(curParkLight), false);
    SetShown(goLightGroup, true);
    SetLight(dirLight, curParkLight);
    // With a single light in the park the second directional light is switched off, or it would
    // keep shining with the previous park's settings.
    if (curParkLight2 != nullptr)
        SetLight(dirLight2, curParkLight2);
    else
        SetShown(ObjectOf(dirLight2), false);
    engine::RenderSettings::Current().ambientLight =
        ToolsMgr::GetHDRColor(CurPark->clrAmbient, CurPark->fAmbientClrIntensity);
}

void GameMgr::LoadGarage() {
    if (garage == nullptr) {
        engine::GameObject* object =
            ResMgr::Ins().GetResourceInstantiate("Garage", transGarageRoot, ResouceType::TemplateItem);
        garage = object != nullptr ? object->GetComponent<Garage>() : nullptr;
        // Fails before the park is hidden or a form replaced. garage stays nullptr, so the next
        // visit tries again, and the object just made is destroyed so that attempts do not pile
        // up.
        if (garage == nullptr) {
            engine::Log::Error("GameMgr: the garage template has no Garage; the park stays on screen");
            if (object != nullptr)
                engine::Destroy(*object);
            return;
        }
    }
    if (CurPark != nullptr)
        SetShown(&CurPark->gameObject(), false);
    // A park still loading is no longer the world asked for: it joins the cache hidden.
    wantedScene_.clear();
    FormMgr::Ins().OpenForm_Replace("FormGarage");
    MsgMgr::Ins().Publish(GameMsg::Update_Garage);
    SetShown(&garage->gameObject(), true);
    SetShown(goLightGroup, false);
    engine::RenderSettings::Current().ambientLight =
        ToolsMgr::GetHDRColor(garage->clrAmbient, garage->fAmbientIntensity);
    SetShown(ObjectOf(mainCamera), true);
    // Every enabled camera draws: the park's would draw its view over the garage.
    SetShown(ObjectOf(curParkCamera), false);
}

// The pointer alone is not enough: after the first visit the garage is kept and only hidden by
// LoadPark.
bool GameMgr::IsGarageShown() const {
    return garage != nullptr && garage->gameObject().activeInHierarchy();
}

const engine::GameObject* GameMgr::ShownWorld() const {
    if (IsGarageShown())
        return &garage->gameObject();
    if (CurPark != nullptr && CurPark->gameObject().activeInHierarchy())
        return &CurPark->gameObject();
    return nullptr;
}

// Without a source the target is still shown and keeps its present settings. The source may be
// inactive, as the park lights are; only its values are read.
void GameMgr::SetLight(engine::Light* targetLight, const engine::Light* srcLight) {
    if (targetLight == nullptr)
        return;
    SetShown(&targetLight->gameObject(), true);
    if (srcLight == nullptr)
        return;
    targetLight->color = srcLight->color;
    targetLight->intensity = srcLight->intensity;
    targetLight->renderMode = srcLight->renderMode;
    targetLight->transform().SetPosition(srcLight->transform().position());
    targetLight->transform().SetRotation(srcLight->transform().rotation());
}
