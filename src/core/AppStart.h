#pragma once
#include <filesystem>

#include "engine/core/Component.h"

// The start-up component of the main scene. Init() (before any scene is loaded) shows the logo
// scene; the logo loads the main scene, whose managers fill their singleton slots; when this
// component starts it runs the rest of the chain: frame rate and screen, the texture probe, the SDK,
// the trusted clock, then the player record and the first park. Each step is one log line.
class AppStart : public engine::Component {
public:
    static constexpr const char* kLogoScene = "BrevantLogo";

    // The start-up hook: reads the scene list and requests the logo scene; false when the logo scene
    // cannot be loaded (the error is logged).
    static bool Init();

    // Where this run's analytics go; empty: analytics.jsonl in the data folder.
    static inline std::filesystem::path analyticsLog;
    // A fast-forward simulation: its hours pass in seconds, so it shows no return reminder.
    static inline bool bSimulation = false;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void KeepScreenAndFrameRate();
    static void ProbeTextureFormats();
    void StartSdk();
    static void RequestReturnReminder();
    void StartClock();
    void BeginGame();
    void OnPlayerDataReady();
    // The moment the player left, for the offline reward, saved at once; only once the record exists.
    static void StampOfflineAndSave();
};
