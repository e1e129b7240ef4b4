/*
 * Looks up objects, layouts, members and library names in a graph that has been read, without
 * changing it. Ids go through the index maps to positions in stream order, and Member relies on a
 * class object's values lying in the order of its layout's names. A failed lookup gives null.
 */
#include "engine/serialize/NrbfGraph.h"

namespace engine::nrbf {

const Object* Graph::Find(int32_t id) const {
    auto it = indexById.find(id);
    return it == indexById.end() ? nullptr : &objects[it->second];
}

const Object* Graph::Deref(const Value& value) const {
    return value.IsReference() ? Find(value.ref) : nullptr;
}

const ClassLayout* Graph::LayoutOf(const Object& object) const {
    if (object.kind != ObjectKind::Class || object.layout < 0)
        return nullptr;
    return &layouts[static_cast<size_t>(object.layout)];
}

const Value* Graph::Member(const Object& object, std::string_view name) const {
    const ClassLayout* layout = LayoutOf(object);
    if (!layout)
        return nullptr;
    for (size_t i = 0; i < layout->memberNames.size(); ++i) {
        // Of several equal names the first wins.
        if (layout->memberNames[i] == name)
            return &object.values[i];
    }
    return nullptr;
}

const std::string* Graph::LibraryName(int32_t libraryId) const {
    auto it = libraryIndexById.find(libraryId);
    return it == libraryIndexById.end() ? nullptr : &libraries[it->second].second;
}

}  // namespace engine::nrbf
