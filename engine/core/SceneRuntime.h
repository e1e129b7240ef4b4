#pragma once
#include <memory>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

// The lifecycle rules of scene objects, in one place. Not for game code.
//
// Activation: when an object's active-in-hierarchy state changes, the cached flags of the whole
// subtree are brought up to date first, then the callbacks run object by object in pre-order
// (parents before children) and component by component in order: Awake (once, the first time the
// object is active) and OnEnable on activation, OnDisable on deactivation. Each call checks the
// current state again, so callbacks may activate, deactivate, add or destroy freely.
//
// Destruction: Destroy marks the subtree destroyed and takes its components off the update lists
// at once; at the end of the frame Teardown runs OnDisable for every enabled component of the
// subtree, then OnDestroy for every awoken one (both in pre-order), and detaches the object so that
// its last owner lets go and weak handles expire.
class SceneRuntime {
public:
    // Puts a detached object (built by the loader or the copier, not yet in any scene) under
    // `parent`, or at the root of `scene` when parent is null, and runs the activation callbacks.
    static void AttachNew(std::shared_ptr<GameObject> object, GameObject* parent, Scene& scene);
    // Brings the subtree's active-in-hierarchy flags up to date and runs the callbacks.
    static void RefreshActivation(GameObject& root);
    static void ActivateComponent(Component& component);
    static void DeactivateComponent(Component& component);
    static void MarkDestroyed(GameObject& root);
    static void Teardown(GameObject& root);
    static void TeardownComponent(Component& component);

    static Engine* EngineOf(const GameObject& object);

    // Runs a lifecycle callback; an exception is logged with the object's name and does not spread.
    static void Call(Component& component, void (Component::*callback)(), const char* what);
    // Logs an exception that escaped a callback of `component` (which may be null).
    static void ReportFailure(const Component* component, const char* what, const char* message);

    // Moves the subtree to another scene (or none when detached).
    static void SetScene(GameObject& root, Scene* scene);
    // Takes the object out of its parent's children or its scene's roots; returns the owning handle.
    static std::shared_ptr<GameObject> DetachFromOwner(GameObject& object);

private:
    static void CollectChanged(GameObject& object, std::vector<std::shared_ptr<GameObject>>& changed);
    static void CollectLive(GameObject& object, std::vector<std::shared_ptr<GameObject>>& out);
    static void RunActivationCallbacks(GameObject& object);
};

}  // namespace engine
