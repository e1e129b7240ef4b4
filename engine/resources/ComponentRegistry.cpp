/*
 * Keeps the component types that files may name and finds them by name or by C++ type. The
 * registry owns the types, and both maps hold plain pointers to them. Each type in turn owns its
 * property descriptors.
 */
#include "engine/resources/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/ui/UiTypes.h"
#include "engine/world/WorldTypes.h"

namespace engine {

size_t detail::EnumNameIndex(const nlohmann::json& value, const std::vector<std::string_view>& names) {
    if (value.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (value.get_ref<const std::string&>() == names[i])
                return i;
    // For the names A and B the message ends in "A", "B".
    std::string known;
    for (std::string_view name : names)
        known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    throw std::invalid_argument("expected one of " + known);
}

const PropertyDescriptor* ComponentType::FindProperty(std::string_view name) const {
    for (const auto& p : properties_)
        if (p->name == name)
            return p.get();
    return nullptr;
}

void ComponentType::AddProperty(PropertyDescriptor descriptor) {
    // Overwriting in place keeps the property's position and leaves pointers to its descriptor
    // valid.
    for (auto& p : properties_)
        if (p->name == descriptor.name) {
            *p = std::move(descriptor);
            return;
        }
    properties_.push_back(std::make_unique<PropertyDescriptor>(std::move(descriptor)));
}

ComponentRegistry::ComponentRegistry() {
    // The built-in types go in first, so a later registration under the same name replaces them.
    RegisterWorldTypes(*this);
    RegisterUiTypes(*this);
}
ComponentRegistry::~ComponentRegistry() = default;

// A replaced type stays in types_, so older pointers to it remain valid while both lookups use the
// newest entry for their key.
ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    ComponentType& ref = *type;
    types_.push_back(std::move(type));
    byName_[ref.name()] = &ref;
    byType_[ref.type()] = &ref;
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
    const ComponentType* t = Find(type);
    // The view points into the type's own name, so it must not outlive the registry.
    return t ? std::string_view(t->name()) : std::string_view();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_)
        out.push_back(name);
    return out;
}

}  // namespace engine
