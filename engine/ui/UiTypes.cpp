#include "engine/ui/UiTypes.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// Reads an enumeration written by name ("Sliced"); `names` are in the enumeration's order.
template <class E, size_t N>
std::function<E(const nlohmann::json&)> EnumByName(std::array<std::string_view, N> names) {
    return [names](const nlohmann::json& json) {
        const std::string name = json.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name)
                return static_cast<E>(i);
        std::string known;
        for (std::string_view n : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        throw std::runtime_error("\"" + name + "\" is not one of " + known);
    };
}

HandlerArgument ReadHandlerArgument(const nlohmann::json& json) {
    if (json.is_boolean())
        return json.get<bool>();
    if (json.is_number_integer())
        return json.get<int32_t>();
    if (json.is_number())
        return json.get<double>();
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_null())
        return std::monostate{};
    throw std::runtime_error("a handler's argument is a number, a text or true/false");
}

std::map<std::string, glm::vec4> ReadMaterialParameters(const nlohmann::json& json) {
    std::map<std::string, glm::vec4> out;
    for (const auto& [name, value] : json.items()) {
        glm::vec4 v(0.0f);
        if (value.is_number()) {
            v.x = value.get<float>();
        } else if (value.is_array() && !value.empty() && value.size() <= 4) {
            for (size_t i = 0; i < value.size(); ++i)
                v[static_cast<int>(i)] = value[i].get<float>();
        } else {
            throw std::runtime_error("the material parameter \"" + name + "\" is a number or 1 to 4 numbers");
        }
        out[name] = v;
    }
    return out;
}

template <class T>
void GraphicProperties(ComponentTypeBuilder<T>& type) {
    type.Colour("color", [](T& g, glm::vec4 c) { g.color = c; })
        .template Property<bool>("raycastTarget", [](T& g, bool on) { g.raycastTarget = on; });
}

void RegisterCanvas(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("inputEnabled", &Canvas::inputEnabled);
    registry.Register<RectMask>("RectMask");
}

void RegisterImage(ComponentRegistry& registry) {
    auto image = registry.Register<Image>("Image");
    GraphicProperties(image);
    image.Property<std::string>("sprite", [](Image& i, std::string path) { i.SetSprite(path); })
        .Custom<ImageType>("type", EnumByName<ImageType>(std::array<std::string_view, 4>{"Simple", "Sliced", "Tiled", "Filled"}),
                           [](Image& i, const ImageType& t) { i.SetType(t); })
        .Custom<FillMethod>("fillMethod",
                            EnumByName<FillMethod>(std::array<std::string_view, 5>{
                                "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}),
                            [](Image& i, const FillMethod& m) { i.SetFillMethod(m); })
        .Property<int32_t>("fillOrigin", [](Image& i, int32_t o) { i.SetFillOrigin(o); })
        .Property<float>("fillAmount", [](Image& i, float a) { i.SetFillAmount(a); })
        .Property<bool>("fillClockwise", [](Image& i, bool c) { i.SetFillClockwise(c); })
        .Property<bool>("fillCenter", [](Image& i, bool c) { i.SetFillCenter(c); })
        .Property<bool>("preserveAspect", [](Image& i, bool p) { i.SetPreserveAspect(p); })
        .Property<bool>("gray", [](Image& i, bool g) { i.SetGray(g); })
        .Custom<std::map<std::string, glm::vec4>>("materialParameters", ReadMaterialParameters,
                                                  [](Image& i, const std::map<std::string, glm::vec4>& params) {
                                                      for (const auto& [name, value] : params)
                                                          i.SetMaterialParameter(name, value);
                                                  });
}

void RegisterLabel(ComponentRegistry& registry) {
    auto label = registry.Register<Label>("Label");
    GraphicProperties(label);
    label.Property<std::string>("text", [](Label& l, std::string t) { l.SetText(std::move(t)); })
        .Property<std::string>("font", [](Label& l, std::string f) { l.SetFont(std::move(f)); })
        .Property<int32_t>("fontSize", [](Label& l, int32_t s) { l.SetFontSize(s); })
        .Custom<TextAnchor>("alignment",
                            EnumByName<TextAnchor>(std::array<std::string_view, 9>{
                                "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                                "LowerLeft", "LowerCenter", "LowerRight"}),
                            [](Label& l, const TextAnchor& a) { l.SetAlignment(a); })
        .Custom<HorizontalWrapMode>(
            "horizontalOverflow", EnumByName<HorizontalWrapMode>(std::array<std::string_view, 2>{"Wrap", "Overflow"}),
            [](Label& l, const HorizontalWrapMode& m) { l.SetHorizontalOverflow(m); })
        .Custom<VerticalWrapMode>(
            "verticalOverflow", EnumByName<VerticalWrapMode>(std::array<std::string_view, 2>{"Truncate", "Overflow"}),
            [](Label& l, const VerticalWrapMode& m) { l.SetVerticalOverflow(m); })
        .Property<float>("lineSpacing", [](Label& l, float s) { l.SetLineSpacing(s); })
        .Property<bool>("richText", [](Label& l, bool r) { l.SetRichText(r); })
        .Property<bool>("bestFit", [](Label& l, bool b) { l.SetBestFit(b); })
        .Property<std::vector<int32_t>>("bestFitRange", [](Label& l, std::vector<int32_t> range) {
            if (range.size() != 2)
                throw std::runtime_error("bestFitRange is [minimum, maximum]");
            l.SetBestFitRange(range[0], range[1]);
        });
}

void RegisterButton(ComponentRegistry& registry) {
    registry.Register<Button>("Button")
        .Field("onClick", &Button::onClick)
        .Custom<HandlerArgument>("onClickArg", ReadHandlerArgument,
                                 [](Button& b, const HandlerArgument& a) { b.onClickArgument = a; })
        .Property<bool>("interactable", [](Button& b, bool on) { b.SetInteractable(on); })
        .ComponentReference<Graphic>("targetGraphic", [](Button& b, Graphic* g) { b.targetGraphic = g; });
}

}  // namespace

void RegisterUiTypes(ComponentRegistry& registry) {
    RegisterCanvas(registry);
    RegisterImage(registry);
    RegisterLabel(registry);
    RegisterButton(registry);
}

}  // namespace engine
