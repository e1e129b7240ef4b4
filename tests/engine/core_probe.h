/*
 * Gives the engine tests a component that reports what the engine calls on it, and a configuration
 * that makes runs repeatable. A test attaches a Probe, drives frames and compares the shared log
 * with the expected order of calls. Several probes can write to one log, told apart by their tags.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace enginetest {

// A component that writes every lifecycle call into a shared log as "<tag>.<Call>", and runs an
// optional action inside any call.
class Probe : public engine::Component {
public:
    // Keeps a pointer to log, which must outlive the component because OnDestroy still writes to
    // it.
    Probe(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(&log) {}

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    bool recordUpdates = true;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    // With recording off, the action still runs but the call itself leaves no log line.
    void Update() override {
        if (recordUpdates)
            Record("Update", onUpdate);
        else if (onUpdate)
            onUpdate();
    }
    // Unlike in Update, turning recording off skips the action here too.
    void LateUpdate() override {
        if (recordUpdates)
            Record("LateUpdate", onLateUpdate);
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override { log_->push_back(tag_ + (focus ? ".Focus" : ".Unfocus")); }
    void OnApplicationPause(bool paused) override { log_->push_back(tag_ + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { log_->push_back(tag_ + ".Quit"); }

private:
    // Logs before running the action, so anything the action writes appears after the call that
    // caused it.
    void Record(const char* what, const std::function<void()>& action) {
        log_->push_back(tag_ + "." + what);
        if (action)
            action();
    }

    std::string tag_;
    std::vector<std::string>* log_;
};

inline engine::EngineConfig TestConfig() {
    engine::EngineConfig config;
    config.virtualClock = true;
    config.seed = 7;
    config.dataDir = "/nonexistent-parkloop-test-data";
    return config;
}

using Log = std::vector<std::string>;

}  // namespace enginetest
