#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/PropertyValue.h"

namespace engine {

class ComponentType;

// Finds the objects that references name, while a tree is built from a file.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* Resolve(const ObjectPath& path) const = 0;
};

// Maps objects and components of an original tree to those of its copy (anything outside the
// copied tree maps to itself).
struct CopyRemap {
    std::function<GameObject*(GameObject*)> object;
    std::function<Component*(Component*)> component;
};

// One configurable property of a component type.
struct PropertyDescriptor {
    std::string name;
    PropertyKind kind;
    // Component references: whether a component type can be the target.
    std::function<bool(const ComponentType&)> acceptsTarget;
    // Custom properties: reads the JSON value at load time (throws std::exception when it is wrong).
    std::function<std::any(const nlohmann::json&)> parse;
    // Sets the value on a component.
    std::function<void(Component&, const PropertyValue&, const ReferenceResolver&)> apply;
    // Properties bound to a member: copies the current value from one component to another.
    std::function<void(const Component& from, Component& to, const CopyRemap& remap)> copy;
};

// A registered component type: a name, a factory and its properties.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, std::function<std::shared_ptr<Component>()> factory,
                  std::function<void()> throwPointer)
        : name_(std::move(name)),
          type_(type),
          factory_(std::move(factory)),
          throwPointer_(std::move(throwPointer)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::shared_ptr<Component> Create() const { return factory_(); }
    const PropertyDescriptor* FindProperty(std::string_view name) const;
    const std::vector<std::unique_ptr<PropertyDescriptor>>& properties() const { return properties_; }
    void AddProperty(PropertyDescriptor descriptor);

    // Whether components of this type are a C (C being this type or one of its public bases).
    template <class C>
    bool IsA() const {
        // A thrown T* is caught as C* exactly when T derives from C; no instance needed.
        try {
            throwPointer_();
        } catch (C*) {
            return true;
        } catch (...) {
        }
        return false;
    }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::shared_ptr<Component>()> factory_;
    std::function<void()> throwPointer_;
    std::vector<std::unique_ptr<PropertyDescriptor>> properties_;
};

namespace detail {

template <class V>
constexpr PropertyKind KindOf() {
    if constexpr (std::is_same_v<V, int32_t>)
        return PropertyKind::Int;
    else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
        return PropertyKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
        return PropertyKind::Bool;
    else if constexpr (std::is_same_v<V, std::string>)
        return PropertyKind::String;
    else if constexpr (std::is_same_v<V, glm::vec2>)
        return PropertyKind::Vec2;
    else if constexpr (std::is_same_v<V, glm::vec3>)
        return PropertyKind::Vec3;
    else if constexpr (std::is_same_v<V, glm::vec4>)
        return PropertyKind::Vec4;
    else if constexpr (std::is_same_v<V, std::vector<int32_t>>)
        return PropertyKind::IntArray;
    else if constexpr (std::is_same_v<V, std::vector<float>> || std::is_same_v<V, std::vector<double>>)
        return PropertyKind::FloatArray;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return PropertyKind::StringArray;
    else if constexpr (std::is_same_v<V, std::vector<glm::vec3>>)
        return PropertyKind::Vec3Array;
    else
        static_assert(sizeof(V) == 0, "unsupported property type");
}

// The value of a property read from a file, as the C++ type V.
template <class V>
V ValueAs(const PropertyValue& value) {
    if constexpr (std::is_same_v<V, float>)
        return static_cast<float>(std::get<double>(value));
    else if constexpr (std::is_same_v<V, std::vector<float>>) {
        const auto& d = std::get<std::vector<double>>(value);
        return std::vector<float>(d.begin(), d.end());
    } else
        return std::get<V>(value);
}

// The position of the JSON string `value` among `names`; throws std::invalid_argument listing them
// when it is none of them.
size_t EnumNameIndex(const nlohmann::json& value, const std::vector<std::string_view>& names);

}  // namespace detail

// Declares the properties of a registered type T, e.g.
//   registry.Register<Image>("Image")
//       .Field("sprite", &Image::sprite)
//       .Colour("color", &Image::color)
//       .Property<bool>("raycastTarget", [](Image& i, bool v) { i.SetRaycastTarget(v); })
//       .Reference("target", &Image::target);
// Fields bound to members are also copied with their current values when a live object is copied;
// properties with setters are set again from the file the original came from.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        return Add(std::move(name), detail::KindOf<V>(), Setter<V>(member), MemberCopy(member));
    }
    template <class V>
    ComponentTypeBuilder& Property(std::string name, std::function<void(T&, V)> setter) {
        return Add(std::move(name), detail::KindOf<std::decay_t<V>>(),
                   Apply<std::decay_t<V>>(std::move(setter)), {});
    }
    ComponentTypeBuilder& Colour(std::string name, glm::vec4 T::*member) {
        return Add(std::move(name), PropertyKind::Colour, Setter<glm::vec4>(member), MemberCopy(member));
    }
    ComponentTypeBuilder& Colour(std::string name, std::function<void(T&, glm::vec4)> setter) {
        return Add(std::move(name), PropertyKind::Colour, Apply<glm::vec4>(std::move(setter)), {});
    }
    // A value in any JSON shape: `parse` reads it at load time (throwing std::exception when it is
    // wrong), `set` applies it.
    template <class V>
    ComponentTypeBuilder& Custom(std::string name, std::function<V(const nlohmann::json&)> parse,
                                 std::function<void(T&, const V&)> set) {
        type_->AddProperty(CustomDescriptor(std::move(name), std::move(parse), std::move(set)));
        return *this;
    }
    // The same, copied to a copy of a live object by `copy` (instead of being set again from the file
    // the original came from, which a component made in code does not have).
    template <class V>
    ComponentTypeBuilder& Custom(std::string name, std::function<V(const nlohmann::json&)> parse,
                                 std::function<void(T&, const V&)> set,
                                 std::function<void(const T& from, T& to)> copy) {
        PropertyDescriptor d = CustomDescriptor(std::move(name), std::move(parse), std::move(set));
        d.copy = [copy = std::move(copy)](const Component& from, Component& to, const CopyRemap&) {
            copy(static_cast<const T&>(from), static_cast<T&>(to));
        };
        type_->AddProperty(std::move(d));
        return *this;
    }

    // References to objects of the same template, by path.
    ComponentTypeBuilder& Reference(std::string name, GameObject* T::*member) {
        PropertyDescriptor d{std::move(name), PropertyKind::Object, {}, {}, {}, {}};
        d.apply = [member](Component& c, const PropertyValue& v, const ReferenceResolver& r) {
            static_cast<T&>(c).*member = r.Resolve(std::get<ObjectPath>(v));
        };
        d.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
            static_cast<T&>(to).*member = remap.object(static_cast<const T&>(from).*member);
        };
        type_->AddProperty(std::move(d));
        return *this;
    }
    ComponentTypeBuilder& Reference(std::string name, std::function<void(T&, GameObject*)> setter) {
        PropertyDescriptor d{std::move(name), PropertyKind::Object, {}, {}, {}, {}};
        d.apply = [setter = std::move(setter)](Component& c, const PropertyValue& v,
                                               const ReferenceResolver& r) {
            setter(static_cast<T&>(c), r.Resolve(std::get<ObjectPath>(v)));
        };
        type_->AddProperty(std::move(d));
        return *this;
    }
    ComponentTypeBuilder& References(std::string name, std::vector<GameObject*> T::*member) {
        PropertyDescriptor d{std::move(name), PropertyKind::ObjectArray, {}, {}, {}, {}};
        d.apply = [member](Component& c, const PropertyValue& v, const ReferenceResolver& r) {
            auto& out = static_cast<T&>(c).*member;
            out.clear();
            for (const auto& path : std::get<std::vector<ObjectPath>>(v))
                out.push_back(r.Resolve(path));
        };
        d.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
            auto& out = static_cast<T&>(to).*member;
            out.clear();
            for (GameObject* o : static_cast<const T&>(from).*member)
                out.push_back(remap.object(o));
        };
        type_->AddProperty(std::move(d));
        return *this;
    }
    // A reference to the component of type C on the object at the path.
    template <class C>
    ComponentTypeBuilder& Reference(std::string name, C* T::*member) {
        static_assert(std::is_base_of_v<Component, C>);
        PropertyDescriptor d{std::move(name), PropertyKind::Component, Accepts<C>(), {}, {}, {}};
        d.apply = [member](Component& c, const PropertyValue& v, const ReferenceResolver& r) {
            GameObject* target = r.Resolve(std::get<ObjectPath>(v));
            static_cast<T&>(c).*member = target ? target->GetComponent<C>() : nullptr;
        };
        d.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
            C* original = static_cast<const T&>(from).*member;
            static_cast<T&>(to).*member = original ? dynamic_cast<C*>(remap.component(original)) : nullptr;
        };
        type_->AddProperty(std::move(d));
        return *this;
    }
    template <class C>
    ComponentTypeBuilder& ComponentReference(std::string name, std::function<void(T&, C*)> setter) {
        static_assert(std::is_base_of_v<Component, C>);
        PropertyDescriptor d{std::move(name), PropertyKind::Component, Accepts<C>(), {}, {}, {}};
        d.apply = [setter = std::move(setter)](Component& c, const PropertyValue& v,
                                               const ReferenceResolver& r) {
            GameObject* target = r.Resolve(std::get<ObjectPath>(v));
            setter(static_cast<T&>(c), target ? target->GetComponent<C>() : nullptr);
        };
        type_->AddProperty(std::move(d));
        return *this;
    }

    // References to the components of type C on the objects at the paths (an entry whose object has
    // none is null). A copy's list points into the copied tree.
    template <class C>
    ComponentTypeBuilder& ComponentReferences(std::string name, std::vector<C*> T::*member) {
        static_assert(std::is_base_of_v<Component, C>);
        PropertyDescriptor d{std::move(name), PropertyKind::ComponentArray, Accepts<C>(), {}, {}, {}};
        d.apply = [member](Component& c, const PropertyValue& v, const ReferenceResolver& r) {
            auto& out = static_cast<T&>(c).*member;
            out.clear();
            for (const auto& path : std::get<std::vector<ObjectPath>>(v)) {
                GameObject* target = r.Resolve(path);
                out.push_back(target ? target->GetComponent<C>() : nullptr);
            }
        };
        d.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
            auto& out = static_cast<T&>(to).*member;
            out.clear();
            for (C* original : static_cast<const T&>(from).*member)
                out.push_back(original ? dynamic_cast<C*>(remap.component(original)) : nullptr);
        };
        type_->AddProperty(std::move(d));
        return *this;
    }

    // An enumeration written by name in the files ("ForcePixel"); `names` lists every value the files
    // may use. Copied with its current value.
    template <class E>
    ComponentTypeBuilder& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        PropertyDescriptor d{std::move(name), PropertyKind::Custom, {}, {}, {}, MemberCopy(member)};
        d.parse = [names = std::move(names)](const nlohmann::json& j) -> std::any {
            std::vector<std::string_view> texts;
            for (const auto& entry : names)
                texts.push_back(entry.first);
            return names[detail::EnumNameIndex(j, texts)].second;
        };
        d.apply = [member](Component& c, const PropertyValue& v, const ReferenceResolver&) {
            static_cast<T&>(c).*member = std::any_cast<E>(std::get<std::any>(v));
        };
        type_->AddProperty(std::move(d));
        return *this;
    }

private:
    template <class V>
    static PropertyDescriptor CustomDescriptor(std::string name, std::function<V(const nlohmann::json&)> parse,
                                               std::function<void(T&, const V&)> set) {
        PropertyDescriptor d{std::move(name), PropertyKind::Custom, {}, {}, {}, {}};
        d.parse = [parse = std::move(parse)](const nlohmann::json& j) { return std::any(parse(j)); };
        d.apply = [set = std::move(set)](Component& c, const PropertyValue& v, const ReferenceResolver&) {
            set(static_cast<T&>(c), std::any_cast<const V&>(std::get<std::any>(v)));
        };
        return d;
    }
    template <class V>
    static auto Setter(V T::*member) {
        return [member](Component& c, const PropertyValue& v, const ReferenceResolver&) {
            static_cast<T&>(c).*member = detail::ValueAs<V>(v);
        };
    }
    template <class V>
    static auto Apply(std::function<void(T&, V)> setter) {
        return [setter = std::move(setter)](Component& c, const PropertyValue& v, const ReferenceResolver&) {
            setter(static_cast<T&>(c), detail::ValueAs<V>(v));
        };
    }
    template <class V>
    static auto MemberCopy(V T::*member) {
        return [member](const Component& from, Component& to, const CopyRemap&) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
    }
    template <class C>
    static std::function<bool(const ComponentType&)> Accepts() {
        return [](const ComponentType& type) { return type.IsA<C>(); };
    }
    ComponentTypeBuilder& Add(
        std::string name, PropertyKind kind,
        std::function<void(Component&, const PropertyValue&, const ReferenceResolver&)> apply,
        std::function<void(const Component&, Component&, const CopyRemap&)> copy) {
        type_->AddProperty(
            PropertyDescriptor{std::move(name), kind, {}, {}, std::move(apply), std::move(copy)});
        return *this;
    }

    ComponentType* type_;
};

// The component types that template and scene files may name. One per engine; the game registers
// its types at start-up. Registering a name again replaces the earlier type.
class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        return Register<T>(std::move(name), [] { return std::make_shared<T>(); });
    }
    template <class T, class Factory>
    ComponentTypeBuilder<T> Register(std::string name, Factory factory) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>(
            std::move(name), std::type_index(typeid(T)),
            [factory = std::move(factory)]() -> std::shared_ptr<Component> { return factory(); },
            [] { throw static_cast<T*>(nullptr); });
        return ComponentTypeBuilder<T>(Add(std::move(type)));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered name of a C++ type, or empty.
    std::string_view NameOf(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    ComponentType& Add(std::unique_ptr<ComponentType> type);

    // Types stay allocated for the registry's lifetime: parsed templates point at them.
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
