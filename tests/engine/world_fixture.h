#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/world/AnimationEvent.h"
#include "resources_fixture.h"

namespace enginetest {

// Records the animation events that reach its object.
class EventRecorder : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> calls;  // "function@time"
    std::function<void(const engine::AnimationEvent&)> onEvent;

    void OnAnimationEvent(const engine::AnimationEvent& event) override {
        calls.push_back(event.functionName + "@" + std::to_string(event.time).substr(0, 4));
        if (onEvent)
            onEvent(event);
    }
};

// An assets folder and an engine on the virtual clock, for world components read from files.
class WorldFixture : public AssetsFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::GameObject& Spawn(const std::string& name, const std::string& json) {
        Write("Prefabs/" + name + ".json", json);
        auto prefab = engine.resources().LoadPrefab("Prefabs/" + name);
        if (!prefab)
            throw std::runtime_error("no prefab " + name);
        return prefab->Instantiate();
    }
    // Frames of `seconds` in steps of at most one sixtieth.
    void Advance(float seconds) {
        while (seconds > 1e-6f) {
            const float step = std::min(seconds, kFrame);
            engine.Frame(step);
            seconds -= step;
        }
    }

    engine::Engine engine{Config()};
};

}  // namespace enginetest
