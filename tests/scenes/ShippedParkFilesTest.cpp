// The park scenes and templates the generator ships: they load with the game's own component types,
// and every mesh, material and clip they name is there and readable.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplateParser.h"
#include "engine/world/AnimationClip.h"
#include "engine/world/Material.h"
#include "support/TestNames.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Scenes, templates and the resources they name are all given relative to this folder. Resource
// names carry no extension, so the checks below add .glb or .json themselves.
fs::path Assets() {
    return testsupport::SourceDir() / "assets";
}

// A file that cannot be opened gives an empty string, which the checks treat as a missing file.
// Binary mode keeps every byte, so the length GlbProblem compares with the header is the true one.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The registry is built on the first call and shared by all the parameterised tests. It is never
// deleted, so it stays valid until the process ends.
const engine::ComponentRegistry& GameTypes() {
    static const engine::ComponentRegistry* registry = [] {
        auto* r = new engine::ComponentRegistry();
        RegisterGameComponents(*r);
        return r;
    }();
    return *registry;
}

// The scene names of the park table (its sixth column, one name per road level).
std::vector<std::string> ParkSceneNames() {
    std::ifstream in(testsupport::SourceDir() / "tools/tables/ParkConfig.csv");
    std::vector<std::string> names;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number <= 3)
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        // Cells are split at each comma with no regard for quotes, so none of the first six may
        // contain one. A row with fewer than six cells, an empty line included, makes at() throw
        // while the parameter list is being built.
        std::stringstream scenes(cells.at(5));
        for (std::string scene; std::getline(scenes, scene, ';');)
            names.push_back(scene);
    }
    return names;
}

// Every template of the park: cars, passengers, parking lots, the three effects; and the garage.
std::vector<std::string> ParkTemplates() {
    // The four single templates are listed by hand, while the folders below are read as they
    // stand: each entry becomes a test whatever its extension, so they must hold nothing but
    // templates. The paths get forward slashes, which keeps the parameters alike on every
    // platform.
    std::vector<std::string> out = {"Prefabs/TemplateItem/ReachGold.json", "Prefabs/TemplateItem/ClickEff.json",
                                    "Prefabs/TemplateItem/Eff_CarScale.json", "Prefabs/TemplateItem/Garage.json"};
    for (const char* folder : {"Prefabs/Car", "Prefabs/Customer", "Prefabs/IdlePos"})
        for (const auto& entry : fs::directory_iterator(Assets() / folder))
            out.push_back(fs::relative(entry.path(), Assets()).generic_string());
    return out;
}

// A missing key reads as an empty list, so callers can loop without asking first. The list is
// static because a reference is returned and has to outlive the call.
const json& Members(const json& object, const char* key) {
    static const json kNone = json::array();
    return object.contains(key) ? object.at(key) : kNone;
}

// The resources one file names, found by walking its objects.
struct Named {
    // Sets check a resource once per file however many objects name it. The played list keeps
    // every use instead, since the same clip may find its objects below one player and not below
    // another.
    std::set<std::string> meshes, materials, clips;
    // (clip, the object that plays it) for checking that its curves find their objects.
    std::vector<std::pair<std::string, const json*>> played;
};

// Walks the object and then its children, adding to the same Named throughout. Component types
// without a branch here add nothing, so a new type that names resources needs one, or its
// resources go unchecked.
void Collect(const json& object, Named& out) {
    for (const auto& component : Members(object, "components")) {
        const std::string type = component.at("type");
        if (type == "MeshRenderer") {
            // A MeshRenderer must have a mesh, as at() throws without it. Its material list may be
            // absent, and an empty name in it is an unfilled slot rather than a missing file.
            out.meshes.insert(component.at("mesh").get<std::string>());
            for (const auto& m : Members(component, "materials"))
                if (!m.get<std::string>().empty())
                    out.materials.insert(m.get<std::string>());
        } else if (type == "Animation") {
            for (const auto& c : component.at("clips")) {
                out.clips.insert(c.get<std::string>());
                // The address points into the parsed document, so that document must stay alive
                // and unchanged until the curves have been checked.
                out.played.emplace_back(c.get<std::string>(), &object);
            }
        } else if (type == "Animator") {
            for (const auto& s : component.at("states")) {
                out.clips.insert(s.at("clip").get<std::string>());
                out.played.emplace_back(s.at("clip").get<std::string>(), &object);
            }
        } else if (type == "Park") {
            out.materials.insert(component.at("matRoad").get<std::string>());
            out.materials.insert(component.at("matLight").get<std::string>());
        }
    }
    for (const auto& child : Members(object, "children"))
        Collect(child, out);
}

// Descends one level for each name between slashes: "Body/Wheel" looks for Body among the object's
// children, then for Wheel among Body's. An empty path gives no names and returns the object
// itself, which is how a curve addresses its own player. Null means that some level has no child
// of that name.
const json* Child(const json& object, const std::string& path) {
    const json* current = &object;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        const json* next = nullptr;
        for (const auto& child : Members(*current, "children"))
            if (child.at("name") == name)
                next = &child;
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

// A .glb file's own consistency: header and chunks, accessors inside their views and views inside
// the buffer, indices below the vertex count, normals of unit length, and every triangle wound
// counter-clockwise about its normal (the renderer leaves out back faces).
std::string GlbProblem(const std::string& bytes) {
    // Copying avoids a misaligned read, as the offset can be any number. There is no bounds check
    // here, so each caller has to know that four bytes follow.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // The size test stands first because the later ones read up to byte 12, and the chunk length
    // and type after them up to byte 20: a 12-byte file header and the 8-byte header of the first
    // chunk.
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0 || u32(4) != 2 || u32(8) != bytes.size())
        return "not a glTF 2.0 binary of its stated length";
    const uint32_t jsonLength = u32(12);
    if (bytes.compare(16, 4, "JSON") != 0 || 20 + jsonLength + 8 > bytes.size())
        return "no JSON chunk";
    const json doc = json::parse(bytes.substr(20, jsonLength));
    // The second chunk starts right behind the JSON text. With 100 bytes of JSON its length is at
    // 120, its type at 124 and its data at 128.
    const size_t binAt = 20 + jsonLength;
    // The length is passed explicitly because the type ends in a zero byte, at which a plain C
    // string would stop after three characters.
    if (bytes.compare(binAt + 4, 4, std::string("BIN\0", 4)) != 0)
        return "no binary chunk";
    const size_t binLength = u32(binAt);
    const char* bin = bytes.data() + binAt + 8;
    // The chunk may be longer than the buffer, since it is padded to a multiple of four bytes, but
    // never shorter.
    if (doc.at("buffers").at(0).at("byteLength").get<size_t>() > binLength)
        return "the buffer is longer than the binary chunk";
    // Gives the first element and the count, or a null pointer if the view leaves the chunk or the
    // elements do not fit the view: 24 positions of 12 bytes need 288. Elements are taken as
    // tightly packed from the start of the view; an accessor's byteOffset or a byteStride is not
    // consulted.
    auto view = [&](int accessor, size_t elementSize) -> std::pair<const char*, size_t> {
        const json& a = doc.at("accessors").at(accessor);
        const json& v = doc.at("bufferViews").at(a.at("bufferView").get<int>());
        const size_t offset = v.at("byteOffset"), length = v.at("byteLength");
        const size_t count = a.at("count");
        if (offset + length > binLength || count * elementSize > length)
            return {nullptr, 0};
        return {bin + offset, count};
    };
    for (const auto& mesh : doc.at("meshes"))
        for (const auto& primitive : mesh.at("primitives")) {
            const auto [positions, vertices] = view(primitive.at("attributes").at("POSITION"), 12);
            const auto [normals, normalCount] = view(primitive.at("attributes").at("NORMAL"), 12);
            if (!positions || !normals || normalCount != vertices)
                return "positions or normals outside the buffer";
            for (size_t i = 0; i < normalCount; ++i) {
                float n[3];
                std::memcpy(n, normals + 12 * i, 12);
                // Compares the squared length with 1, which needs no root. A tolerance of 0.001 on
                // the square allows about 0.0005 on the length itself.
                if (std::abs(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] - 1.0f) > 1e-3f)
                    return "a normal is not of unit length";
            }
            const int indexAccessor = primitive.at("indices");
            // 5125 is glTF's code for unsigned 32-bit integers. Any other component type is read
            // as 16-bit.
            const bool wide = doc.at("accessors").at(indexAccessor).at("componentType") == 5125;
            const auto [indices, count] = view(indexAccessor, wide ? 4 : 2);
            if (!indices || count % 3 != 0)
                return "indices outside the buffer or not whole triangles";
            auto vec = [](const char* base, uint32_t i) {
                float v[3];
                std::memcpy(v, base + 12 * i, 12);
                return glm::vec3(v[0], v[1], v[2]);
            };
            for (size_t i = 0; i + 2 < count; i += 3) {
                // The zeros matter for 16-bit indices, where the copy fills two of the four bytes
                // and leaves the others as they were.
                uint32_t corner[3] = {0, 0, 0};
                for (size_t k = 0; k < 3; ++k) {
                    std::memcpy(&corner[k], indices + (wide ? 4 : 2) * (i + k), wide ? 4 : 2);
                    if (corner[k] >= vertices)
                        return "an index points past the vertices";
                }
                const glm::vec3 a = vec(positions, corner[0]);
                // The cross product points to the side from which the corners run
                // counter-clockwise. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping the
                // last two gives (0,0,-1), which fails against a normal of (0,0,1). A triangle
                // without area gives zero and fails too.
                const glm::vec3 facing =
                    glm::cross(vec(positions, corner[1]) - a, vec(positions, corner[2]) - a);
                if (glm::dot(facing, vec(normals, corner[0])) <= 0.0f)
                    return "a triangle is wound against its normal";
            }
            if (primitive.at("material").get<size_t>() >= doc.at("materials").size())
                return "a primitive names a missing material";
        }
    return "";
}

class ShippedParkFiles : public ::testing::TestWithParam<std::string> {};

// Every park scene and park template loads with the game's types: no unknown component or property,
// every reference between its objects resolves, and every mesh, material and clip it names is shipped,
// readable, and each clip's curves name objects below the one that plays it.
TEST_P(ShippedParkFiles, LoadWithTheGameTypesAndNameOnlyShippedResources) {
    const std::string file = GetParam();
    // With position 0, rfind matches at the start of the path and nowhere else. A scene keeps a
    // list of root objects under "objects", while a template is itself one object.
    const bool scene = file.rfind("Scenes/", 0) == 0;
    const std::string text = ReadText(Assets() / file);
    ASSERT_FALSE(text.empty()) << file;
    try {
        // The result is dropped, since what counts is whether parsing throws.
        engine::ParseTemplate(text, file, GameTypes(), scene);
    } catch (const engine::TemplateError& e) {
        FAIL() << e.what();
    }
    // The text is parsed again as plain JSON because the walk needs the names as written. This
    // document also has to outlive `named`, which points into it.
    const json doc = json::parse(text);
    Named named;
    if (scene) {
        for (const json& root : doc.at("objects"))
            Collect(root, named);
    } else {
        Collect(doc, named);
    }
    for (const auto& mesh : named.meshes) {
        const std::string bytes = ReadText(Assets() / (mesh + ".glb"));
        EXPECT_FALSE(bytes.empty()) << file << " names the missing mesh " << mesh;
        if (!bytes.empty()) {
            EXPECT_EQ(GlbProblem(bytes), "") << mesh;
        }
    }
    for (const auto& material : named.materials)
        EXPECT_NO_THROW(engine::Material::Parse(ReadText(Assets() / (material + ".json")), material))
            << file << " names " << material;
    for (const auto& [clipPath, player] : named.played) {
        const std::string clipText = ReadText(Assets() / (clipPath + ".json"));
        // An assertion ends the test here, because parsing an empty clip would throw and hide the
        // clearer message.
        ASSERT_FALSE(clipText.empty()) << file << " names the missing clip " << clipPath;
        const engine::AnimationClip clip = engine::AnimationClip::Parse(clipText, clipPath);
        for (const auto& curve : clip.curves)
            EXPECT_NE(Child(*player, curve.path), nullptr)
                << clipPath << " animates \"" << curve.path << "\", which " << file << " lacks";
    }
}

std::vector<std::string> ShippedFiles() {
    std::vector<std::string> out;
    for (const auto& name : ParkSceneNames())
        out.push_back("Scenes/" + name + ".json");
    for (const auto& t : ParkTemplates())
        out.push_back(t);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Generated, ShippedParkFiles, ::testing::ValuesIn(ShippedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Cuts off the five characters of ".json", which every parameter ends
                             // in. googletest refuses two tests of one name, so a scene or
                             // template must not be listed twice.
                             return TestNameOf(info.param.substr(0, info.param.size() - 5));
                         });

}  // namespace
