/*
 * Captures the interface and the world as one JSON value by walking object trees depth first.
 * Capture lays out each active canvas before reading its rectangles, then adds the cameras and the
 * world objects. The form stack and the world roots come from callbacks held in function-local
 * statics, which are asked anew at each capture. Objects go into one flat list, parents before
 * children, so the nesting shows only in their paths.
 */
#include "engine/ui/UiDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/storage/OutputFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Camera.h"
#include "engine/world/TextMesh.h"

namespace engine {

namespace {

// The static is made on first use and returned by reference, so the setter can assign through it
// and a capture reads the same object.
UiDump::FormStackSource& Source() {
    static UiDump::FormStackSource source;
    return source;
}

// Hundredths of a pixel are plenty and keep the file readable.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Destroyed children are skipped with all below them, but inactive ones are kept and marked by the
// two active flags.
void DumpObject(const GameObject& object, nlohmann::json& out) {
    nlohmann::json entry{{"path", object.path()},
                         {"active", object.activeSelf()},
                         {"activeInHierarchy", object.activeInHierarchy()}};
    if (const RectTransform* rect = object.rectTransform()) {
        const glm::vec4 r = Canvas::ScreenRect(*rect);
        entry["rect"] = {Rounded(r.x), Rounded(r.y), Rounded(r.z), Rounded(r.w)};
        // The rectangle is x, y, width, height: 10, 20, 100, 40 has its centre at 60, 40.
        entry["center"] = {Rounded(r.x + r.z * 0.5f), Rounded(r.y + r.w * 0.5f)};
    }
    if (const auto* label = object.GetComponent<Label>())
        entry["label"] = label->plainText();
    if (const auto* image = object.GetComponent<Image>(); image && !image->sprite().empty())
        entry["sprite"] = image->sprite();
    // Reports the switch alone, so a control on an inactive object can still read true.
    if (const auto* control = object.GetComponent<Selectable>())
        entry["interactable"] = control->interactable();
    // A disabled graphic reads false even when its own flag is on.
    if (const auto* graphic = object.GetComponent<Graphic>())
        entry["raycastTarget"] = graphic->raycastTarget && graphic->enabled();
    out.push_back(std::move(entry));
    for (const auto& child : object.children())
        if (!child->destroyed())
            DumpObject(*child, out);
}

UiDump::WorldSource& World() {
    static UiDump::WorldSource source;
    return source;
}

nlohmann::json Position(const GameObject& object) {
    const glm::vec3 p = object.transform().position();
    return {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
}

// Unlike the canvas walk, an inactive object ends its branch here, so nothing below it is listed.
void DumpWorldObject(const GameObject& object, nlohmann::json& out) {
    if (object.destroyed() || !object.activeInHierarchy())
        return;
    nlohmann::json entry{{"path", object.path()}, {"name", object.name()}, {"position", Position(object)}};
    if (const auto* text = object.GetComponent<TextMesh>())
        entry["text"] = text->text;
    out.push_back(std::move(entry));
    for (const auto& child : object.children())
        DumpWorldObject(*child, out);
}

nlohmann::json CaptureWorld() {
    nlohmann::json cameras = nlohmann::json::array();
    // The callback answers false for every object, so none counts as the match and the search
    // serves as a walk over the objects.
    Engine::Current().scenes().FirstObject(
        [&](GameObject& object) {
            if (const auto* camera = object.GetComponent<Camera>(); camera != nullptr && camera->enabled())
                cameras.push_back({{"path", object.path()}, {"position", Position(object)}});
            return false;
        },
        false);
    nlohmann::json objects = nlohmann::json::array();
    // An empty std::function throws when called, hence the test; without a source the list stays
    // an empty array.
    if (World())
        for (const GameObject* root : World()())
            if (root != nullptr)
                DumpWorldObject(*root, objects);
    return {{"cameras", std::move(cameras)}, {"objects", std::move(objects)}};
}

}  // namespace

void UiDump::SetWorldSource(WorldSource source) {
    World() = std::move(source);
}

void UiDump::SetFormStackSource(FormStackSource source) {
    Source() = std::move(source);
}

nlohmann::json UiDump::Capture() {
    nlohmann::json dump;
    const glm::ivec2 screen = Engine::Current().platform().window().size();
    dump["screen"] = {screen.x, screen.y};
    // With no source set, the key is still written, as an empty array.
    dump["formStack"] = Source() ? Source()() : std::vector<std::string>{};
    dump["canvases"] = nlohmann::json::array();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->UpdateLayout();  // places the canvas on the screen as it is now
        nlohmann::json objects = nlohmann::json::array();
        DumpObject(canvas->gameObject(), objects);
        dump["canvases"].push_back({{"path", canvas->gameObject().path()},
                                    {"sortingOrder", canvas->sortingOrder},
                                    {"scaleFactor", canvas->scaleFactor()},
                                    {"objects", std::move(objects)}});
    }
    dump["world"] = CaptureWorld();
    return dump;
}

bool UiDump::Write(const std::filesystem::path& file, std::string& error) {
    return WriteOutputFile(file, Capture().dump(1) + "\n", error);
}

}  // namespace engine
