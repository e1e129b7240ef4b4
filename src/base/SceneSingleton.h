#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

// Base of the managers that live on scene objects. Ins() returns the live instance: the one in the
// slot, else the first live T among the loaded scenes, else a new T added to the object "UIRoot".
//
// The slot is filled by the creation callback (Awake). A second T created while the slot holds a live
// instance destroys its own scene object. A subclass that overrides Awake calls ClaimSlot() first and
// stops when it returns false.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T& Ins() {
        if (T* live = Live())
            return *live;
        if (T* found = engine::FindObjectOfType<T>(engine::Engine::Current().scenes())) {
            Take(*found);
            return *found;
        }
        T& created = UIRoot().template AddComponent<T>();
        if (Live() == nullptr)
            Take(created);  // its Awake has not run yet when "UIRoot" is inactive
        return *Live();
    }

protected:
    SceneSingleton() = default;

    void Awake() override { ClaimSlot(); }

    // Takes the slot when it is free (or already holds this object); otherwise destroys this object's
    // whole scene object and returns false.
    bool ClaimSlot() {
        T* live = Live();
        if (live == nullptr || live == this) {
            Take(static_cast<T&>(*this));
            engine::Log::Info(ManagerName() + " ready on \"" + gameObject().name() + "\"");
            return true;
        }
        engine::Log::Warning(ManagerName() + ": a second instance on \"" + gameObject().name() +
                             "\" removes its object");
        engine::Destroy(gameObject());
        return false;
    }

private:
    static T* Live() {
        std::shared_ptr<T> instance = _instance.lock();
        return instance && !instance->destroyed() ? instance.get() : nullptr;
    }
    static void Take(T& instance) { _instance = std::static_pointer_cast<T>(instance.shared_from_this()); }

    std::string ManagerName() const {
        std::string_view name = typeName();
        return name.empty() ? typeid(T).name() : std::string(name);
    }

    static engine::GameObject& UIRoot() {
        engine::SceneManager& scenes = engine::Engine::Current().scenes();
        if (engine::GameObject* root = scenes.FindIncludingInactive("UIRoot"))
            return *root;
        engine::Log::Warning("no \"UIRoot\" object in the loaded scenes; making one");
        return engine::GameObject::Create("UIRoot", nullptr, true);
    }

    static inline std::weak_ptr<T> _instance;
};
