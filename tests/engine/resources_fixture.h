/*
 * Gives the resource tests a component with a property of each kind, its registration, and a
 * folder to write assets into. A test writes files through AssetsFixture, builds an engine from
 * Config so that the store reads that folder, and registers the types before loading. Components
 * made by the registered factories share one log, which shows the order in which objects wake.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "support/TestPaths.h"

namespace enginetest {

// A component with one property of every kind the files use.
class Widget : public engine::Component {
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string sprite;
    glm::vec2 offset{0};
    glm::vec4 color{0};
    std::vector<std::string> tags;
    std::vector<glm::vec3> points;
    // The object and component pointers do not own what they point to, and they stay null until a
    // reference is resolved.
    engine::GameObject* target = nullptr;
    Widget* buddy = nullptr;
    std::vector<engine::GameObject*> stops;
    std::string setThroughSetter;  // set by a setter, not bound to a member
    // Copy of `target` taken in Awake. It shows whether the reference was already set by then,
    // which the field itself cannot tell afterwards.
    engine::GameObject* targetSeenInAwake = nullptr;
    std::vector<std::string>* log = nullptr;

protected:
    void Awake() override {
        targetSeenInAwake = target;
        if (log)
            log->push_back(gameObject().name() + ".Awake");
    }
    void OnEnable() override {
        if (log)
            log->push_back(gameObject().name() + ".OnEnable");
    }
};

// Registers the test types; every component made from a file records into `log`.
inline void RegisterTestTypes(engine::ComponentRegistry& registry, std::vector<std::string>& log) {
    // The factories keep a reference to the log, so it must outlive the registry and every
    // component made. The log is attached inside the factory so that Awake and OnEnable can
    // already write to it.
    registry
        .Register<Widget>("Widget",
                          [&log] {
                              auto w = std::make_shared<Widget>();
                              w->log = &log;
                              return w;
                          })
        .Field("count", &Widget::count)
        .Field("speed", &Widget::speed)
        .Field("flag", &Widget::flag)
        .Field("sprite", &Widget::sprite)
        .Field("offset", &Widget::offset)
        .Colour("color", &Widget::color)
        .Field("tags", &Widget::tags)
        .Field("points", &Widget::points)
        .Reference("target", &Widget::target)
        .Reference("buddy", &Widget::buddy)
        .References("stops", &Widget::stops)
        .Property<std::string>("label", [](Widget& w, std::string v) { w.setThroughSetter = std::move(v); });
    registry.Register<Probe>("Probe", [&log] { return std::make_shared<Probe>("probe", log); });
}

// An assets folder of its own for each test.
class AssetsFixture {
public:
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = dir.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // closed and complete when the statement ends, and an existing file is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    engine::EngineConfig Config() const {
        engine::EngineConfig config = TestConfig();
        config.assetsDir = dir.path();
        return config;
    }

    // As a member of a base class it is constructed before the members of a derived fixture, so an
    // engine member there can be initialised from Config.
    testsupport::TempDir dir;
};

}  // namespace enginetest
