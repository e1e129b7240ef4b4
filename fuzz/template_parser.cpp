// Template and scene files are data the game ships and modders edit: any bytes must be read to a
// template or refused with a TemplateError, and a template that was read must build, wake, copy and
// be destroyed without fault.
#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplateParser.h"

namespace {

// One property of every kind a file can hold.
class Gadget : public engine::Component {
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string sprite;
    glm::vec2 offset{0};
    glm::vec3 pos{0};
    glm::vec4 box{0};
    glm::vec4 color{0};
    std::vector<int32_t> ids;
    std::vector<float> weights;
    std::vector<std::string> tags;
    std::vector<glm::vec3> points;
    // These pointers start as null, so CheckReferences can tell a reference that was filled in
    // from one that was not.
    engine::GameObject* target = nullptr;
    Gadget* buddy = nullptr;
    std::vector<engine::GameObject*> stops;
    std::string label;
    std::vector<int32_t> range;
    engine::GameObject* seenInAwake = nullptr;

protected:
    // Copies the pointer as it stands at wake time, so the wake itself reads a reference that came
    // from the file.
    void Awake() override { seenInAwake = target; }
};

// A second type, so that component references can name a target of the wrong type.
class Marker : public engine::Component {};

// "range": [from, to] with from <= to, read by its own parser.
std::vector<int32_t> ParseRange(const nlohmann::json& j) {
    // The array and size tests come first, so j[0] and j[1] exist when their types are tested. [1,
    // 2] passes, while [1] and [1.5, 2] are refused.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        throw std::invalid_argument("expected [from, to]");
    const auto from = j[0].get<int32_t>(), to = j[1].get<int32_t>();
    // Equal ends are allowed: [3, 3] gives {3, 3}, while [4, 3] throws.
    if (from > to)
        throw std::out_of_range("from is after to");
    return {from, to};
}

void Register(engine::ComponentRegistry& registry) {
    // CheckReferences looks for "target", "buddy" and "stops" by these names, so a renamed
    // reference must be changed there too, or its check silently stops matching.
    registry.Register<Gadget>("Gadget")
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("flag", &Gadget::flag)
        .Field("sprite", &Gadget::sprite)
        .Field("offset", &Gadget::offset)
        .Field("pos", &Gadget::pos)
        .Field("box", &Gadget::box)
        .Colour("color", &Gadget::color)
        .Field("ids", &Gadget::ids)
        .Field("weights", &Gadget::weights)
        .Field("tags", &Gadget::tags)
        .Field("points", &Gadget::points)
        .Reference("target", &Gadget::target)
        .Reference("buddy", &Gadget::buddy)
        .References("stops", &Gadget::stops)
        .Property<std::string>("label", [](Gadget& g, std::string v) { g.label = std::move(v); })
        .Custom<std::vector<int32_t>>("range", ParseRange,
                                      [](Gadget& g, const std::vector<int32_t>& v) { g.range = v; });
    registry.Register<Marker>("Marker");
}

engine::Engine& TheEngine() {
    // Made on the first call and never deleted, so one engine and one registry serve all inputs of
    // the process.
    static engine::Engine* engine = [] {
        engine::EngineConfig config;
        config.virtualClock = true;
        config.dataDir = "/nonexistent-parkloop-fuzz-data";
        auto* e = new engine::Engine(config);
        // Exercise passes this same registry to Copy, so the types must be registered here, before
        // the first file is parsed.
        Register(e->registry());
        return e;
    }();
    return *engine;
}

// The game's own types, for files such as the shipped scenes: read and built, never woken.
const engine::ComponentRegistry& GameRegistry() {
    // A registry of its own: Register is not called on it, so a scene read with it is matched
    // against the game's types and not against the test types above.
    static const engine::ComponentRegistry* registry = [] {
        auto* r = new engine::ComponentRegistry();
        RegisterGameComponents(*r);
        return r;
    }();
    return *registry;
}

// Counts the node itself and everything below it: a root with two leaves gives 1 + 1 + 1 = 3. The
// recursion goes as deep as the tree.
size_t CountNodes(const engine::TemplateNode& node) {
    size_t n = 1;
    for (const auto& child : node.children)
        n += CountNodes(child);
    return n;
}

// The counterpart of CountNodes for built objects; Exercise compares the two results.
size_t CountObjects(const engine::GameObject& object) {
    size_t n = 1;
    for (size_t i = 0; i < object.childCount(); ++i)
        n += CountObjects(*object.GetChild(i));
    return n;
}

// Every reference the parser accepted finds its object (and component) in the built tree.
void CheckReferences(const engine::TemplateNode& node, const engine::GameObject& object) {
    const auto& components = object.components();
    // Must come before the loops: they index the node's components and children with positions
    // taken from the built object, which is only valid when both sizes agree.
    if (components.size() != node.components.size() || object.childCount() != node.children.size())
        std::abort();
    for (size_t i = 0; i < components.size(); ++i) {
        // Gives null for a component of another type, such as Marker, which has no references to
        // check.
        const auto* gadget = dynamic_cast<const Gadget*>(components[i].get());
        if (!gadget)
            continue;
        // Walks the properties the node holds, not the fields of Gadget, so a reference that the
        // file leaves out may stay null.
        for (const auto& property : node.components[i].properties) {
            const std::string& name = property.descriptor->name;
            if ((name == "target" && !gadget->target) || (name == "buddy" && !gadget->buddy))
                std::abort();
            if (name == "stops") {
                for (const engine::GameObject* stop : gadget->stops)
                    if (!stop)
                        std::abort();
            }
        }
    }
    // Children are paired by index, so this also relies on the build keeping their order.
    for (size_t i = 0; i < node.children.size(); ++i)
        CheckReferences(node.children[i], *object.GetChild(i));
}

void Exercise(const std::shared_ptr<engine::TemplateAsset>& asset, bool scene) {
    // A file read as a template must have exactly one root; a scene may have any number.
    if (asset->scene != scene || (!scene && asset->roots.size() != 1))
        std::abort();
    // Built trees have one object per node.
    auto roots = engine::TemplateBuilder::Build(asset, std::nullopt);
    // The loop below uses one index for both lists, so their lengths must agree first.
    if (roots.size() != asset->roots.size())
        std::abort();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (CountObjects(*roots[i]) != CountNodes(asset->roots[i]) || roots[i]->name() != asset->roots[i].name)
            std::abort();
        CheckReferences(asset->roots[i], *roots[i]);
    }
    // A scene ends here, after the checks of its built trees; the steps below need the single root
    // of a template.
    if (scene)
        return;
    // A template is put into the scene, woken, copied and destroyed.
    engine::Engine& engine = TheEngine();
    engine::Prefab prefab(asset);
    engine::GameObject& instance = prefab.Instantiate();
    // The copy is compared while the instance still exists, so this has to stay before Destroy.
    // The local pointer releases its hold on the copy on return, after the frame has run.
    std::shared_ptr<engine::GameObject> copy = engine::TemplateBuilder::Copy(instance, engine.registry());
    if (!copy || CountObjects(*copy) != CountObjects(instance))
        std::abort();
    engine::Destroy(instance);
    // The engine is shared with later inputs, so one step of 1/60 second runs after Destroy and
    // before the next input starts.
    engine.Frame(1.0f / 60.0f);
}

}  // namespace

// Reads each input up to three times: as a template and as a scene with the test types, then as a
// scene with the game's types. An empty input is parsed too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Engine& engine = TheEngine();
    for (bool scene : {false, true}) {
        std::shared_ptr<engine::TemplateAsset> asset;
        try {
            asset = engine::ParseTemplate(text, "Prefabs/Fuzz.json", engine.registry(), scene);
        } catch (const engine::TemplateError& error) {
            // A refusal must carry the file name that was passed in and a message. Other exception
            // types are not caught, so a std::invalid_argument from ParseRange that reached this
            // point unconverted would end the run as a failure.
            if (error.file() != "Prefabs/Fuzz.json" || std::string_view(error.what()).empty())
                std::abort();
            // Being refused in one mode does not stop the other from being tried.
            continue;
        }
        if (!asset)
            std::abort();
        // Called outside the try block, so a TemplateError thrown while building an accepted file
        // counts as a failure and not as a refusal.
        Exercise(asset, scene);
    }
    try {
        // Here parsing and building share one try block, so a TemplateError from either is
        // accepted. The built objects are dropped as soon as their number has been compared.
        auto asset = engine::ParseTemplate(text, "Scenes/Fuzz.json", GameRegistry(), true);
        if (engine::TemplateBuilder::Build(asset, std::nullopt).size() != asset->roots.size())
            std::abort();
    } catch (const engine::TemplateError&) {
    }
    return 0;
}
