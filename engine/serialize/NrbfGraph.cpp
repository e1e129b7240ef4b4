/*
 * Answers lookups in a finished graph through its id indexes and side tables, with null for
 * whatever isn't there.
 */
#include "engine/serialize/NrbfGraph.h"

namespace engine::nrbf {

const Object* Graph::Find(int32_t id) const {
    // The index stores positions, not ids, so it needs this callback to compare ids.
    auto position = objectIndex.Find(id, [this](uint32_t at) { return objects[at].id; });
    return position ? &objects[*position] : nullptr;
}

const Object* Graph::Deref(const Value& value) const {
    return value.IsReference() ? Find(value.ref) : nullptr;
}

const ClassLayout* Graph::LayoutOf(const Object& object) const {
    // A negative detail means no table entry was assigned.
    if (object.kind != ObjectKind::Class || object.detail < 0)
        return nullptr;
    return &layouts[static_cast<size_t>(object.detail)];
}

const ArrayInfo* Graph::ArrayOf(const Object& object) const {
    if (object.kind != ObjectKind::Array || object.detail < 0)
        return nullptr;
    return &arrays[static_cast<size_t>(object.detail)];
}

const Value* Graph::Member(const Object& object, std::string_view name) const {
    const ClassLayout* layout = LayoutOf(object);
    if (!layout)
        return nullptr;
    for (size_t i = 0; i < layout->memberNames.size(); ++i) {
        // Layout order is value order, so the position of the name is also that of the value. With
        // duplicate names the first one wins.
        if (layout->memberNames[i] == name)
            return &object.Values()[i];
    }
    return nullptr;
}

const std::string* Graph::LibraryName(int32_t libraryId) const {
    auto position = libraryIndex.Find(libraryId, [this](uint32_t at) { return libraries[at].first; });
    return position ? &libraries[*position].second : nullptr;
}

}  // namespace engine::nrbf
