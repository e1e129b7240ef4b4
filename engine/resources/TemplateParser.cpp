/*
 * Turns the JSON text of a template or scene file into a TemplateAsset, refusing the file with a
 * TemplateError at the first problem it meets. ParseTemplate makes a Parser for one call; the
 * parser walks the JSON from the roots down, checking keys, component types and property values
 * against the registry as it fills in the nodes. The JSON location is passed down and extended at
 * each step, so an error can name the exact spot. A second pass over the finished tree then checks
 * that object and component references lead somewhere. The free functions for numbers and colours
 * hold the conversions and limits; the parser uses two of them itself.
 */
#include "engine/resources/TemplateParser.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateError.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper trees are refused before reading them would run out of stack (every level is a call here,
// in the builder and in the object tree's walks).
constexpr int kMaxDepth = 100;

// Holds what stays the same during one parse, the file name for errors and the registry for
// lookups; the tree being built is passed along as return values. The asset that comes out keeps
// plain pointers to the component types and property descriptors found in the registry, so those
// must outlive it.
class Parser {
public:
    Parser(std::string file, const ComponentRegistry& registry)
        : file_(std::move(file)), registry_(registry) {}

    // Works in two passes: the first builds the whole tree, the second resolves reference paths
    // against it. A template's root has the empty location, so its parts are reported as
    // "/children/0"; a scene's roots start at "/objects/0". A scene without "objects" is valid and
    // has no roots.
    std::shared_ptr<TemplateAsset> Run(std::string_view text, bool scene) {
        json doc;
        try {
            doc = json::parse(text.begin(), text.end());
        } catch (const json::exception& e) {
            Fail("", std::string("not valid JSON: ") + e.what());
        }
        auto asset = std::make_shared<TemplateAsset>();
        asset->file = file_;
        asset->scene = scene;
        if (scene) {
            Expect(doc, "", json::value_t::object, "an object with \"objects\"");
            CheckKeys(doc, "", {"name", "objects"});
            if (doc.contains("objects")) {
                const json& objects = doc["objects"];
                Expect(objects, "/objects", json::value_t::array, "an array of objects");
                for (size_t i = 0; i < objects.size(); ++i)
                    asset->roots.push_back(Node(objects[i], "/objects/" + std::to_string(i), false, 1));
            }
        } else {
            asset->roots.push_back(Node(doc, "", false, 1));
        }
        // References are checked once the whole file is read: they may point forward.
        std::vector<const TemplateProperty*> references;
        // The collected pointers lead into the vectors of the nodes, so this has to wait until no
        // node, component or property is added or moved any more.
        for (const auto& root : asset->roots)
            CollectReferences(root, references);
        for (const TemplateProperty* property : references)
            CheckReference(*asset, *property);
        return asset;
    }

private:
    // Ends the parse by throwing. Being marked noreturn lets functions with a result finish on a
    // call to it without a return statement.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw TemplateError(file_, where, problem);
    }

    // Compares the exact JSON type, which suits objects and arrays. Numbers have three types in
    // this library (signed, unsigned, floating), so they are tested with the is_number functions
    // instead.
    void Expect(const json& value, const std::string& where, json::value_t type, const char* what) const {
        if (value.type() != type)
            Fail(where, std::string("expected ") + what);
    }

    // Refuses keys outside the allowed list, so a misspelt optional key gives an error at its own
    // location instead of silently leaving the default in place.
    void CheckKeys(const json& object, const std::string& where,
                   std::initializer_list<const char*> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : allowed)
                known = known || it.key() == key;
            if (!known)
                Fail(where + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        }
    }

    // Tells the two reasons ParseFloat can return nothing apart, so that a wrong type and a too
    // large number get different messages.
    float Number(const json& value, const std::string& where) const {
        if (!value.is_number())
            Fail(where, "expected a number");
        const auto number = ParseFloat(value);
        if (!number)
            Fail(where, "the number is out of range");
        return *number;
    }

    // A float or double property's number, kept exact for doubles; it must fit in a float, as the
    // property may be one (a larger number would turn into infinity, or worse, on the way).
    double Decimal(const json& value, const std::string& where) const {
        Number(value, where);
        return value.get<double>();
    }

    // The array must have exactly N entries; shorter ones are not filled up with defaults. An
    // error in one number names its index, e.g. "/transform/pos/1".
    template <int N>
    glm::vec<N, float> Vector(const json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != N)
            Fail(where, "expected an array of " + std::to_string(N) + " numbers");
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i)
            out[i] = Number(value[i], where + "/" + std::to_string(i));
        return out;
    }

    bool Bool(const json& value, const std::string& where) const {
        if (!value.is_boolean())
            Fail(where, "expected true or false");
        return value.get<bool>();
    }

    std::string String(const json& value, const std::string& where) const {
        if (!value.is_string())
            Fail(where, "expected a string");
        return value.get<std::string>();
    }

    // Accepts only numbers written as integers: 5 passes, while 5.0 is a floating number to the
    // JSON library and is refused.
    int32_t Int(const json& value, const std::string& where) const {
        if (!value.is_number_integer())
            Fail(where, "expected a whole number");
        // Non-negative integers are parsed as unsigned and have to be compared as such. Read as
        // int64_t, 18446744073709551615 would become -1 and pass the range test. With the split,
        // it and 3000000000 both exceed 2147483647 and fail.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                       : (value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                          value.get<int64_t>() > std::numeric_limits<int32_t>::max()))
            Fail(where, "the number does not fit in 32 bits");
        return static_cast<int32_t>(value.get<int64_t>());
    }

    // A string that is no hex colour and an array of another length both drop through to the
    // message at the end, while a bad number inside an array is reported at its own index.
    glm::vec4 Colour(const json& value, const std::string& where) const {
        if (value.is_string()) {
            if (auto colour = ParseHexColour(value.get<std::string>()))
                return *colour;
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Starting from ones leaves alpha at 1 when the array has only three parts.
            glm::vec4 out(1.0f);
            for (size_t i = 0; i < value.size(); ++i)
                out[i] = Number(value[i], where + "/" + std::to_string(i));
            return out;
        }
        Fail(where, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    }

    // Reads each entry with the given reader and extends the location by the index, so an error
    // points to the entry and not just the array. An empty array gives an empty vector.
    template <class V, class Read>
    std::vector<V> Array(const json& value, const std::string& where, Read read) const {
        if (!value.is_array())
            Fail(where, "expected an array");
        std::vector<V> out;
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(read(value[i], where + "/" + std::to_string(i)));
        return out;
    }

    ObjectPath Path(const json& value, const std::string& where) const {
        return ObjectPath{String(value, where)};
    }

    // Picks the reader by the descriptor's kind, and the reader's return type decides which
    // alternative of the variant is filled: Float is held as a double, Colour as a vec4, and
    // Object and Component both as an ObjectPath. Code that reads the value back has to ask for
    // that same alternative.
    PropertyValue Value(const PropertyDescriptor& d, const json& value, const std::string& where) const {
        switch (d.kind) {
            case PropertyKind::Int:
                return Int(value, where);
            case PropertyKind::Float:
                return Decimal(value, where);
            case PropertyKind::Bool:
                return Bool(value, where);
            case PropertyKind::String:
                return String(value, where);
            case PropertyKind::Vec2:
                return Vector<2>(value, where);
            case PropertyKind::Vec3:
                return Vector<3>(value, where);
            case PropertyKind::Vec4:
                return Vector<4>(value, where);
            case PropertyKind::Colour:
                return Colour(value, where);
            case PropertyKind::IntArray:
                return Array<int32_t>(value, where,
                                      [this](const json& v, const std::string& w) { return Int(v, w); });
            case PropertyKind::FloatArray:
                return Array<double>(value, where,
                                     [this](const json& v, const std::string& w) { return Decimal(v, w); });
            case PropertyKind::StringArray:
                return Array<std::string>(
                    value, where, [this](const json& v, const std::string& w) { return String(v, w); });
            case PropertyKind::Vec3Array:
                return Array<glm::vec3>(
                    value, where, [this](const json& v, const std::string& w) { return Vector<3>(v, w); });
            case PropertyKind::Object:
            case PropertyKind::Component:
                return Path(value, where);
            case PropertyKind::ObjectArray:
            case PropertyKind::ComponentArray:
                return Array<ObjectPath>(value, where,
                                         [this](const json& v, const std::string& w) { return Path(v, w); });
            case PropertyKind::Custom:
                // The property's own parser knows nothing of the file, so its exceptions are
                // caught here and thrown again with the file name and location added.
                try {
                    return d.parse(value);
                } catch (const std::exception& e) {
                    Fail(where, e.what());
                }
        }
        // Reached only when the kind matches none of the cases, since each of them returns or
        // throws. A new PropertyKind needs its case here.
        Fail(where, "unsupported property kind");
    }

    // Finds the component type first, because the other keys can only be understood through that
    // type's property list. Only properties present in the file get an entry; absent ones leave no
    // trace in the result.
    TemplateComponent Component(const json& value, const std::string& where) {
        Expect(value, where, json::value_t::object, "a component object with \"type\"");
        if (!value.contains("type"))
            Fail(where, "a component needs a \"type\"");
        const std::string typeName = String(value["type"], where + "/type");
        const ComponentType* type = registry_.Find(typeName);
        if (!type)
            Fail(where + "/type", "unknown component type \"" + typeName + "\"");
        TemplateComponent out{type, true, {}, where};
        // The library's json type keeps object keys sorted, so the properties are stored in order
        // of name and not in the order of the file.
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string at = where + "/" + it.key();
            // "type" and "enabled" are taken before the property lookup, so a registered property
            // with either name could not be set from a file.
            if (it.key() == "type")
                continue;
            if (it.key() == "enabled") {
                out.enabled = Bool(it.value(), at);
                continue;
            }
            const PropertyDescriptor* d = type->FindProperty(it.key());
            if (!d)
                Fail(at, "unknown property \"" + it.key() + "\" of component type \"" + typeName + "\"");
            // Only the Object kind may be null. For the Component kind, null goes on to Value and
            // fails there as "expected a string"; a Custom property's parser receives the null
            // itself.
            if (it.value().is_null() && d->kind == PropertyKind::Object)
                continue;  // no reference
            out.properties.push_back({d, Value(*d, it.value(), at), at});
        }
        return out;
    }

    // Needs node.rect to be set already, since that decides whether "pos" is allowed: a UI object
    // is placed by its "rect" instead. Keys left out keep the node's defaults.
    void Transform(const json& value, const std::string& where, TemplateNode& node) const {
        Expect(value, where, json::value_t::object, "an object");
        if (node.rect)
            CheckKeys(value, where, {"rot", "scale"});
        else
            CheckKeys(value, where, {"pos", "rot", "scale"});
        if (value.contains("pos"))
            node.position = Vector<3>(value["pos"], where + "/pos");
        if (value.contains("scale"))
            node.scale = Vector<3>(value["scale"], where + "/scale");
        if (value.contains("rot")) {
            const json& rot = value["rot"];
            if (rot.is_array() && rot.size() == 4) {
                const glm::vec4 q = Vector<4>(rot, where + "/rot");
                // The file writes x, y, z, w but glm's constructor takes w first. Normalizing lets
                // the file hold a quaternion of another length: [0, 0, 0, 2] becomes the identity
                // rotation.
                node.rotation = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
            } else {
                // Every other shape is read as three angles, so an array of five numbers fails
                // with the message that asks for 3.
                node.rotation = EulerDegrees(Vector<3>(rot, where + "/rot"));
            }
        }
    }

    // Overwrites only the keys that are given. An empty "rect" is therefore valid: it makes a UI
    // object with the anchors and pivot at 0.5 and a size of 100 by 100.
    void Rect(const json& value, const std::string& where, TemplateNode& node) const {
        Expect(value, where, json::value_t::object, "an object");
        CheckKeys(value, where, {"anchorMin", "anchorMax", "pivot", "pos", "size"});
        if (value.contains("anchorMin"))
            node.anchorMin = Vector<2>(value["anchorMin"], where + "/anchorMin");
        if (value.contains("anchorMax"))
            node.anchorMax = Vector<2>(value["anchorMax"], where + "/anchorMax");
        if (value.contains("pivot"))
            node.pivot = Vector<2>(value["pivot"], where + "/pivot");
        if (value.contains("pos"))
            node.anchoredPosition = Vector<2>(value["pos"], where + "/pos");
        if (value.contains("size"))
            node.sizeDelta = Vector<2>(value["size"], where + "/size");
    }

    // Reads one object and, by calling itself, everything below it. Roots come in with depth 1, so
    // level 100 is still accepted and level 101 is refused, before its children are looked at.
    TemplateNode Node(const json& value, const std::string& where, bool parentIsRect, int depth) {
        Expect(value, where, json::value_t::object, "an object");
        if (depth > kMaxDepth)
            Fail(where, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
        CheckKeys(value, where, {"name", "active", "rect", "transform", "components", "children"});
        TemplateNode node;
        // Has to come before the transform and the children, which both depend on it. Once an
        // object has "rect", the flag passes down to all its descendants, even those without the
        // key.
        node.rect = parentIsRect || value.contains("rect");
        if (value.contains("name"))
            node.name = String(value["name"], where + "/name");
        if (value.contains("active"))
            node.active = Bool(value["active"], where + "/active");
        if (value.contains("rect"))
            Rect(value["rect"], where + "/rect", node);
        if (value.contains("transform"))
            Transform(value["transform"], where + "/transform", node);
        if (value.contains("components")) {
            const json& list = value["components"];
            Expect(list, where + "/components", json::value_t::array, "an array of components");
            for (size_t i = 0; i < list.size(); ++i)
                node.components.push_back(Component(list[i], where + "/components/" + std::to_string(i)));
        }
        if (value.contains("children")) {
            const json& list = value["children"];
            Expect(list, where + "/children", json::value_t::array, "an array of objects");
            for (size_t i = 0; i < list.size(); ++i)
                node.children.push_back(
                    Node(list[i], where + "/children/" + std::to_string(i), node.rect, depth + 1));
        }
        return node;
    }

    // Gathers the properties whose kind holds paths, from this node and then its children. Custom
    // values are not among them, so a path inside one is not checked here.
    static void CollectReferences(const TemplateNode& node, std::vector<const TemplateProperty*>& out) {
        for (const auto& component : node.components)
            for (const auto& property : component.properties) {
                const PropertyKind kind = property.descriptor->kind;
                if (kind == PropertyKind::Object || kind == PropertyKind::ObjectArray ||
                    kind == PropertyKind::Component || kind == PropertyKind::ComponentArray)
                    out.push_back(&property);
            }
        for (const auto& child : node.children)
            CollectReferences(child, out);
    }

    // Object kinds only need the target to exist. Component kinds also need at least one component
    // on the target that the descriptor accepts; which one is not recorded. References left null
    // were never stored, so they do not come this far.
    void CheckReference(const TemplateAsset& asset, const TemplateProperty& property) const {
        auto check = [&](const ObjectPath& path, const std::string& where) {
            const TemplateNode* target = FindNode(asset, path.path);
            if (!target)
                Fail(where, "no object \"" + path.path + "\" in this file");
            if (property.descriptor->kind != PropertyKind::Component &&
                property.descriptor->kind != PropertyKind::ComponentArray)
                return;
            for (const auto& component : target->components)
                if (property.descriptor->acceptsTarget(*component.type))
                    return;
            Fail(where, "object \"" + path.path + "\" has no component of the type property \"" +
                            property.descriptor->name + "\" needs");
        };
        // A single reference is reported at the property itself, an array entry at its index below
        // the property.
        if (const auto* one = std::get_if<ObjectPath>(&property.value)) {
            check(*one, property.jsonPath);
        } else if (const auto* many = std::get_if<std::vector<ObjectPath>>(&property.value)) {
            for (size_t i = 0; i < many->size(); ++i)
                check((*many)[i], property.jsonPath + "/" + std::to_string(i));
        }
    }

    // Walks the path name by name and returns null when a name is not found. An empty path means
    // the root in a template but nothing in a scene, where the first name has to choose a root. In
    // a template the root's own name is not part of the path.
    static const TemplateNode* FindNode(const TemplateAsset& asset, std::string_view path) {
        std::vector<std::string_view> parts;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            // Empty names are dropped, so "A//B", "/A/B" and "A/B/" all mean A, then B. For "A//B"
            // the rest after A is "/B", whose slash at 0 adds nothing, and then "B" is taken.
            if (slash != 0)
                parts.push_back(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        const TemplateNode* current = nullptr;
        size_t first = 0;
        if (asset.scene) {
            if (parts.empty())
                return nullptr;
            for (const auto& root : asset.roots)
                if (root.name == parts[0]) {
                    current = &root;
                    break;
                }
            first = 1;
        } else if (!asset.roots.empty()) {
            current = &asset.roots[0];
        }
        // The first child with a matching name is taken and there is no going back. With two
        // siblings named "A" where only the second has a child "B", the path "A/B" is not found.
        for (size_t i = first; current && i < parts.size(); ++i) {
            const TemplateNode* next = nullptr;
            for (const auto& child : current->children)
                if (child.name == parts[i]) {
                    next = &child;
                    break;
                }
            current = next;
        }
        return current;
    }

private:
    std::string file_;
    const ComponentRegistry& registry_;
};

}  // namespace

// The asset is returned only after the references have been checked, so callers get either a
// complete tree or an exception.
std::shared_ptr<TemplateAsset> ParseTemplate(std::string_view text, std::string file,
                                             const ComponentRegistry& registry, bool scene) {
    Parser parser(std::move(file), registry);
    return parser.Run(text, scene);
}

std::optional<float> ParseFloat(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    // The range is tested on the double, before narrowing, because converting a double beyond a
    // float's range is undefined in C++. 1e39 is above the limit of about 3.4e38 and gives
    // nullopt.
    const double number = value.get<double>();
    // Written so that NaN fails too.
    if (!(std::fabs(number) <= double(std::numeric_limits<float>::max())))
        return std::nullopt;
    return static_cast<float>(number);
}

// Reports a bad value by returning nullopt, without an exception or a location. Only the array
// form needs limiting to 0..1; hex parts are bytes divided by 255 and lie in that range already.
std::optional<glm::vec4> ParseColour(const nlohmann::json& value) {
    if (value.is_string())
        return ParseHexColour(value.get<std::string>());
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return std::nullopt;
    glm::vec4 out(1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        const auto number = ParseFloat(value[i]);
        if (!number)
            return std::nullopt;
        out[static_cast<int>(i)] = *number;
    }
    // Parts outside 0..1 would tint, light and blend past white and black.
    const glm::vec4 clamped = glm::clamp(out, glm::vec4(0.0f), glm::vec4(1.0f));
    // A value that was limited is still returned as a usable colour; the warning quotes the JSON
    // as it was written.
    if (clamped != out)
        Log::Warning("the colour " + value.dump() + " has parts outside 0 to 1; they are taken as 0 or 1");
    return clamped;
}

std::optional<glm::vec4> ParseHexColour(std::string_view text) {
    // The length test comes first, so that reading text[0] and the digit pairs below stays within
    // the text even when it is empty.
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    glm::vec4 out(1.0f);
    // Reads one pair of hex digits per part: i runs over 0 to 2 for seven characters and 0 to 3
    // for nine, so alpha keeps its 1 in the short form. "#FF8000" gives 255, 128 and 0, which
    // become (1, 0.502, 0, 1).
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = digit(text[1 + i * 2]);
        const int lo = digit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

}  // namespace engine
