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
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

UiDump::FormStackSource& Source() {
    static UiDump::FormStackSource source;
    return source;
}

// Hundredths of a pixel are plenty and keep the file readable.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

void DumpObject(const GameObject& object, nlohmann::json& out) {
    nlohmann::json entry{{"path", object.path()},
                         {"active", object.activeSelf()},
                         {"activeInHierarchy", object.activeInHierarchy()}};
    if (const RectTransform* rect = object.rectTransform()) {
        const glm::vec4 r = Canvas::ScreenRect(*rect);
        entry["rect"] = {Rounded(r.x), Rounded(r.y), Rounded(r.z), Rounded(r.w)};
        entry["center"] = {Rounded(r.x + r.z * 0.5f), Rounded(r.y + r.w * 0.5f)};
    }
    if (const auto* label = object.GetComponent<Label>())
        entry["label"] = label->plainText();
    if (const auto* image = object.GetComponent<Image>(); image && !image->sprite().empty())
        entry["sprite"] = image->sprite();
    if (const auto* control = object.GetComponent<Selectable>())
        entry["interactable"] = control->interactable();
    if (const auto* graphic = object.GetComponent<Graphic>())
        entry["raycastTarget"] = graphic->raycastTarget && graphic->enabled();
    out.push_back(std::move(entry));
    for (const auto& child : object.children())
        if (!child->destroyed())
            DumpObject(*child, out);
}

}  // namespace

void UiDump::SetFormStackSource(FormStackSource source) {
    Source() = std::move(source);
}

nlohmann::json UiDump::Capture() {
    nlohmann::json dump;
    const glm::ivec2 screen = Engine::Current().platform().window().size();
    dump["screen"] = {screen.x, screen.y};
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
    return dump;
}

bool UiDump::Write(const std::filesystem::path& file, std::string& error) {
    return WriteOutputFile(file, Capture().dump(1) + "\n", error);
}

}  // namespace engine
