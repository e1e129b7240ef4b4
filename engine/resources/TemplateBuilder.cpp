/*
 * Builds live object trees from parsed assets and duplicates live trees. Both jobs work in two
 * passes: the first makes objects and components and records them in a state struct, the second
 * fills in properties, because a reference may lead to an object made later. References go through
 * a ReferenceResolver, which searches the new roots when building. When copying, it searches where
 * the component came from and maps a hit inside the copied tree to its counterpart. A component
 * that cannot be made, or a property whose setter throws, is logged and skipped while the rest
 * goes on.
 */
#include "engine/resources/TemplateBuilder.h"

#include <exception>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Resolves paths in freshly built trees: from the template root, or from the scene's roots.
class TreeResolver final : public ReferenceResolver {
public:
    TreeResolver(const std::vector<std::shared_ptr<GameObject>>& roots, bool scene)
        : roots_(roots), scene_(scene) {}

    // In a scene "A/B/C" picks the first root named "A" and hands "B/C" to its Find. The parser's
    // FindNode also takes the first match, so a path means the same object in both places.
    GameObject* Resolve(const ObjectPath& path) const override {
        if (!scene_)
            return roots_.empty() ? nullptr : roots_.front()->Find(path.path);
        std::string_view rest = path.path;
        // Leading slashes are dropped, otherwise "/A/B" would look for a root with an empty name.
        // FindNode ignores empty parts as well.
        while (!rest.empty() && rest.front() == '/')
            rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        for (const auto& root : roots_)
            if (root->name() == rootName)
                return root->Find(rest);
        return nullptr;
    }

private:
    // Refers to the caller's vector, which must outlive the resolver.
    const std::vector<std::shared_ptr<GameObject>>& roots_;
    bool scene_;
};

void ApplyProperty(Component& component, const TemplateProperty& property, const ReferenceResolver& resolver,
                   const std::string& file) {
    // A throwing setter costs just this one property: the loops that call this carry on with the
    // next one.
    try {
        property.descriptor->apply(component, property.value, resolver);
    } catch (const std::exception& e) {
        Log::Error(file + " at " + property.jsonPath + ": " + e.what());
    }
}

// A new component from its type's factory; a failing factory is logged and leaves the component out.
std::shared_ptr<Component> CreateComponent(const ComponentType& type, const std::string& where) {
    try {
        if (auto component = type.Create())
            return component;
        Log::Error(where + ": the factory of \"" + type.name() + "\" made nothing");
    } catch (const std::exception& e) {
        Log::Error(where + ": making a \"" + type.name() + "\" failed: " + e.what());
    }
    return nullptr;
}

void CopyTransform(const Transform& from, Transform& to) {
    // Both casts rely on isRect() telling the real class. CopyNode creates the copy with the
    // original's flag, so the two normally agree.
    if (from.isRect() && to.isRect()) {
        const auto& a = static_cast<const RectTransform&>(from);
        auto& b = static_cast<RectTransform&>(to);
        b.anchorMin = a.anchorMin;
        b.anchorMax = a.anchorMax;
        b.pivot = a.pivot;
        b.anchoredPosition = a.anchoredPosition;
        b.sizeDelta = a.sizeDelta;
        // Without a parent yet, this keeps anchoredPosition and sets only z.
        b.SetLocalPosition(glm::vec3(b.localPosition().x, b.localPosition().y, a.localPosition().z));
    } else {
        to.SetLocalPosition(from.localPosition());
    }
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
}

}  // namespace

// Carried down the recursion of one Build call. `made` pairs each new component with its
// declaration for the second pass; the raw pointers stay valid because the new trees own the
// components.
struct TemplateBuilder::BuildState {
    const std::string& file;
    std::vector<std::pair<Component*, const TemplateComponent*>> made;
};

void TemplateBuilder::AddChild(GameObject& parent, std::shared_ptr<GameObject> child) {
    // The parent pointer has to be set first, as the move below leaves `child` empty.
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

// Works depth first and attaches a node's own components before descending, so `made` lists a
// parent's components ahead of those of its descendants. Properties are later applied in that
// order.
std::shared_ptr<GameObject> TemplateBuilder::BuildNode(const TemplateNode& node, BuildState& state) {
    auto object = std::make_shared<GameObject>(node.name, node.rect);
    object->activeSelf_ = node.active;
    Transform& t = object->transform();
    // A rect object is placed by its anchors, so node.position goes unused; the parser accepts no
    // "pos" in the transform of such a node.
    if (auto* rect = object->rectTransform()) {
        rect->anchorMin = node.anchorMin;
        rect->anchorMax = node.anchorMax;
        rect->pivot = node.pivot;
        rect->anchoredPosition = node.anchoredPosition;
        rect->sizeDelta = node.sizeDelta;
    } else {
        t.SetLocalPosition(node.position);
    }
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    for (const auto& declared : node.components) {
        std::shared_ptr<Component> component =
            CreateComponent(*declared.type, state.file + " at " + declared.jsonPath);
        if (!component)
            continue;
        component->enabled_ = declared.enabled;
        // Recorded before Attach, since the move there empties `component`.
        state.made.emplace_back(component.get(), &declared);
        object->Attach(std::move(component));
    }
    for (const auto& child : node.children)
        AddChild(*object, BuildNode(child, state));
    return object;
}

std::vector<std::shared_ptr<GameObject>> TemplateBuilder::Build(
    const std::shared_ptr<const TemplateAsset>& asset, std::optional<bool> rootActive) {
    BuildState state{asset->file, {}};
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& node : asset->roots) {
        roots.push_back(BuildNode(node, state));
        // Overrides the roots alone; children keep the flag from their own nodes.
        if (rootActive)
            roots.back()->activeSelf_ = *rootActive;
    }
    // Held weakly because the root owns its components and they own their origins: a shared
    // pointer back to the root would close a cycle and the tree would never be freed.
    const std::weak_ptr<GameObject> instanceRoot = asset->scene || roots.empty()
                                                       ? std::weak_ptr<GameObject>()
                                                       : std::weak_ptr<GameObject>(roots.front());
    const TreeResolver resolver(roots, asset->scene);
    for (const auto& [component, declared] : state.made) {
        // `declared` points into the asset's node tree, so the origin also holds the asset to keep
        // that pointer valid.
        component->origin_ = std::make_shared<ComponentOrigin>(ComponentOrigin{asset, declared, instanceRoot});
        for (const auto& property : declared->properties)
            ApplyProperty(*component, property, resolver, asset->file);
    }
    return roots;
}

namespace {

// Setter-bound references of a copy: found from the original's template root (or scene), then
// mapped into the copy.
class OriginResolver final : public ReferenceResolver {
public:
    OriginResolver(const ComponentOrigin& origin, const GameObject& original, const CopyRemap& remap)
        : origin_(origin), original_(original), remap_(remap) {}

    // The path starts at the instance root while that is alive, otherwise (a scene origin, or a
    // root already gone) it is looked up in the original's scene. With neither, or with no object
    // at the path, the result is nullptr.
    GameObject* Resolve(const ObjectPath& path) const override {
        GameObject* target = nullptr;
        if (auto root = origin_.instanceRoot.lock())
            target = root->Find(path.path);
        else if (Scene* scene = original_.scene())
            target = scene->Find(path.path);
        return target ? remap_.object(target) : nullptr;
    }

private:
    const ComponentOrigin& origin_;
    const GameObject& original_;
    const CopyRemap& remap_;
};

}  // namespace

// Filled by CopyNode and read by Copy. The two maps lead from an original to its copy; `pairs`
// keeps the components in creation order for the second pass.
struct TemplateBuilder::CopyState {
    const ComponentRegistry& registry;
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

std::shared_ptr<GameObject> TemplateBuilder::CopyNode(const GameObject& from, CopyState& state) {
    auto object = std::make_shared<GameObject>(from.name(), from.transform().isRect());
    object->activeSelf_ = from.activeSelf_;
    CopyTransform(from.transform(), object->transform());
    state.objects[&from] = object.get();
    for (const auto& c : from.components_) {
        if (c->destroyed_)
            continue;
        const Component& original = *c;
        // typeid on a reference to a polymorphic object gives its run-time class, so a derived
        // component is looked up as itself and not as Component.
        const ComponentType* type = state.registry.Find(std::type_index(typeid(original)));
        if (!type) {
            Log::Error("copying '" + from.path() + "': a component of a type that is not registered (" +
                       typeid(original).name() + ") is left out");
            continue;
        }
        std::shared_ptr<Component> copy = CreateComponent(*type, "copying '" + from.path() + "'");
        if (!copy)
            continue;
        copy->enabled_ = c->enabled_;
        copy->origin_ = c->origin_;
        state.components[c.get()] = copy.get();
        state.pairs.emplace_back(c.get(), copy.get());
        object->Attach(std::move(copy));
    }
    for (const auto& child : from.children_)
        if (!child->destroyed_)
            AddChild(*object, CopyNode(*child, state));
    return object;
}

std::shared_ptr<GameObject> TemplateBuilder::Copy(const GameObject& original,
                                                  const ComponentRegistry& registry) {
    CopyState state{registry, {}, {}, {}};
    std::shared_ptr<GameObject> root = CopyNode(original, state);
    auto& objects = state.objects;
    auto& components = state.components;
    // Something outside the copied tree has no entry and is returned as it is. If A is copied, a
    // reference to its child A/B leads to the new B, while one to an unrelated object C still
    // leads to C.
    const CopyRemap remap{[&objects](GameObject* o) {
                              auto it = objects.find(o);
                              return it == objects.end() ? o : it->second;
                          },
                          [&components](Component* c) {
                              auto it = components.find(c);
                              return it == components.end() ? c : it->second;
                          }};
    for (const auto& [from, to] : state.pairs) {
        // ApplyProperty deals with its own failures. An exception caught here, for instance from a
        // descriptor's copy function, skips the remaining properties of this component, and the
        // loop goes on with the next pair.
        try {
            // Properties without a copy function are set again from the file's values; a component
            // without an origin has none to set. Members with a copy function follow, so the
            // original's current values win over whatever a setter did to them.
            if (const ComponentOrigin* origin = from->origin_.get(); origin && origin->declared) {
                const OriginResolver resolver(*origin, from->gameObject(), remap);
                for (const auto& property : origin->declared->properties)
                    if (!property.descriptor->copy)
                        ApplyProperty(*to, property, resolver,
                                      origin->asset ? origin->asset->file : std::string());
            }
            // Not null: CopyNode found this same type before it put the component into `pairs`.
            const ComponentType* type = registry.Find(std::type_index(typeid(*from)));
            for (const auto& descriptor : type->properties())
                if (descriptor->copy)
                    descriptor->copy(*from, *to, remap);
        } catch (const std::exception& e) {
            Log::Error("copying '" + from->gameObject().path() + "': " + e.what());
        }
    }
    return root;
}

}  // namespace engine
