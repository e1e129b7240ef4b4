/*
 * Tells the component registry which interface components exist, which property names each accepts
 * and how a JSON value reaches the component. Plain values go through member pointers or small
 * setter lambdas. Enumerations, size ranges, handler arguments and material parameters go through
 * readers that check the JSON first and throw an error saying what is accepted. Registering
 * creates no component: it hands over the readers and setters, which work on whatever component
 * they are later given. RegisterUiTypes is the way in and runs the helpers group by group.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateParser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Reads an enumeration written by name ("Sliced"); `names` are in the enumeration's order.
template <class E, size_t N>
std::function<E(const nlohmann::json&)> EnumByName(std::array<std::string_view, N> names) {
    // The array is captured by value, so callers may pass a temporary. The views inside are not
    // deep copies: their text must outlive the reader, as string literals do.
    return [names](const nlohmann::json& json) {
        const std::string name = json.get<std::string>();
        // The position is cast straight to the enumeration, so its values must run from 0 without
        // gaps in the same order. "Elastic" at position 1 becomes MovementType::Elastic; an
        // enumerator inserted in the middle needs its name at the same place. The match is exact,
        // including case.
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name)
                return static_cast<E>(i);
        // Built only on failure, so that the error lists every accepted name, separated by commas.
        std::string known;
        for (std::string_view n : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        throw std::runtime_error("\"" + name + "\" is not one of " + known);
    };
}

// Used for both the label's alignment and the grid's childAlignment, so the two accept the same
// names.
std::function<TextAnchor(const nlohmann::json&)> AnchorByName() {
    return EnumByName<TextAnchor>(kTextAnchorNames);
}

// The JSON type picks the alternative that is stored: 5 becomes an int32_t, 5.0 a double. Integers
// must be tested before numbers in general, because is_number is also true for them. Null gives
// the empty alternative, while arrays and objects reach the throw.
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

glm::ivec2 ReadSizeRange(const nlohmann::json& json) {
    // The order of the tests matters: the elements are read only once the value is known to be an
    // array of two integers. [10, 40] and [12, 12] pass; [40, 10], [-1, 5] and [10.5, 40] throw.
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() || !json[1].is_number_integer() ||
        json[0].get<int>() < 0 || json[1].get<int>() < json[0].get<int>())
        throw std::runtime_error("bestFitRange is [minimum, maximum], whole sizes, the minimum first");
    return {json[0].get<int>(), json[1].get<int>()};
}

// Each parameter becomes four floats with the unwritten ones at 0: 0.5 gives (0.5, 0, 0, 0) and
// [1, 2] gives (1, 2, 0, 0).
std::map<std::string, glm::vec4> ReadMaterialParameters(const nlohmann::json& json) {
    std::map<std::string, glm::vec4> out;
    for (const auto& [name, value] : json.items()) {
        // A single value is wrapped in an array of one, so the checks and the copy below handle
        // both forms alike.
        const nlohmann::json numbers = value.is_array() ? value : nlohmann::json::array({value});
        // The empty array needs its own test, since all_of is true for no elements. The limit of 4
        // keeps the index below inside the vec4.
        if (numbers.empty() || numbers.size() > 4 ||
            !std::all_of(numbers.begin(), numbers.end(), [](const nlohmann::json& x) { return ParseFloat(x); }))
            throw std::runtime_error("the material parameter \"" + name +
                                     "\" is a number or 1 to 4 numbers, each within a float's range");
        glm::vec4 v(0.0f);
        // Dereferencing is fine here because the same ParseFloat call succeeded for every element
        // in the check above.
        for (size_t i = 0; i < numbers.size(); ++i)
            v[static_cast<int>(i)] = *ParseFloat(numbers[i]);
        out[name] = v;
    }
    return out;
}

template <class T>
void GraphicProperties(ComponentTypeBuilder<T>& type) {
    // The "template" keyword is required because the builder's type depends on T; without it the <
    // would be read as less-than.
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
    // The builder is kept in a variable because GraphicProperties takes it by non-const reference,
    // which cannot bind to a temporary.
    auto image = registry.Register<Image>("Image");
    GraphicProperties(image);
    image.Property<std::string>("sprite", [](Image& i, std::string path) { i.SetSprite(path); })
        .Custom<ImageType>("imageType", EnumByName<ImageType>(std::array<std::string_view, 4>{"Simple", "Sliced", "Tiled", "Filled"}),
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
        .Property<std::string>("material", [](Image& i, std::string m) { i.SetMaterial(std::move(m)); })
        .Custom<std::map<std::string, glm::vec4>>("materialParameters", ReadMaterialParameters,
                                                  [](Image& i, const std::map<std::string, glm::vec4>& params) {
                                                      // Sets only the parameters that were written, one
                                                      // call each; an empty object changes nothing.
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
        .Custom<TextAnchor>("alignment", AnchorByName(), [](Label& l, const TextAnchor& a) { l.SetAlignment(a); })
        .Custom<HorizontalWrapMode>(
            "horizontalOverflow", EnumByName<HorizontalWrapMode>(std::array<std::string_view, 2>{"Wrap", "Overflow"}),
            [](Label& l, const HorizontalWrapMode& m) { l.SetHorizontalOverflow(m); })
        .Custom<VerticalWrapMode>(
            "verticalOverflow", EnumByName<VerticalWrapMode>(std::array<std::string_view, 2>{"Truncate", "Overflow"}),
            [](Label& l, const VerticalWrapMode& m) { l.SetVerticalOverflow(m); })
        .Property<float>("lineSpacing", [](Label& l, float s) { l.SetLineSpacing(s); })
        .Property<bool>("richText", [](Label& l, bool r) { l.SetRichText(r); })
        .Property<bool>("bestFit", [](Label& l, bool b) { l.SetBestFit(b); })
        .Custom<glm::ivec2>("bestFitRange", ReadSizeRange,
                            [](Label& l, const glm::ivec2& range) { l.SetBestFitRange(range.x, range.y); });
}

// Goes through SetInteractable and not the flag itself, so switching a control off also ends a
// press in progress.
template <class T>
void InteractableProperty(ComponentTypeBuilder<T>& type) {
    type.template Property<bool>("interactable", [](T& s, bool on) { s.SetInteractable(on); });
}

void RegisterButton(ComponentRegistry& registry) {
    auto button = registry.Register<Button>("Button");
    InteractableProperty(button);
    // onClick is written through its member pointer, while onClickArg needs the reader to choose
    // the type it holds.
    button.Field("onClick", &Button::onClick)
        .Property<float>("pressedScale", [](Button& b, float s) { b.pressedScale = s; })
        .Colour("pressedTint", [](Button& b, glm::vec4 c) { b.pressedTint = c; })
        .Custom<HandlerArgument>("onClickArg", ReadHandlerArgument,
                                 [](Button& b, const HandlerArgument& a) { b.onClickArgument = a; });
}

void RegisterControls(ComponentRegistry& registry) {
    auto toggle = registry.Register<Toggle>("Toggle");
    InteractableProperty(toggle);
    // Passes false for notify: loading the initial state is not a change that listeners should
    // hear.
    toggle.Property<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOn(on, false); })
        .ComponentReference<Graphic>("graphic", [](Toggle& t, Graphic* g) { t.graphic = g; });

    // The value is set without notifying, as for the toggle. The two rectangles are written as
    // references to objects, and the setters keep the object's RectTransform, or null when there
    // is no object.
    auto slider = registry.Register<Slider>("Slider");
    InteractableProperty(slider);
    slider.Property<float>("minValue", [](Slider& s, float v) { s.SetMinValue(v); })
        .Property<float>("maxValue", [](Slider& s, float v) { s.SetMaxValue(v); })
        .Property<float>("value", [](Slider& s, float v) { s.SetValue(v, false); })
        .Property<bool>("wholeNumbers", [](Slider& s, bool w) { s.SetWholeNumbers(w); })
        .Custom<Slider::Direction>("direction",
                                   EnumByName<Slider::Direction>(std::array<std::string_view, 4>{
                                       "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}),
                                   [](Slider& s, const Slider::Direction& d) { s.direction = d; })
        .Reference("fillRect", [](Slider& s, GameObject* o) { s.fillRect = o ? o->rectTransform() : nullptr; })
        .Reference("handleRect", [](Slider& s, GameObject* o) { s.handleRect = o ? o->rectTransform() : nullptr; });

    // The initial value is silent here too. captionText resolves to a Label component, whereas
    // listObject and itemTemplate keep the objects themselves.
    auto dropdown = registry.Register<Dropdown>("Dropdown");
    InteractableProperty(dropdown);
    dropdown.Property<std::vector<std::string>>("options", [](Dropdown& d, std::vector<std::string> o) { d.SetOptions(std::move(o)); })
        .Property<int32_t>("value", [](Dropdown& d, int32_t v) { d.SetValue(v, false); })
        .ComponentReference<Label>("captionText", [](Dropdown& d, Label* l) { d.captionText = l; })
        .Reference("listObject", &Dropdown::listObject)
        .Reference("itemTemplate", &Dropdown::itemTemplate);
}

void RegisterScrolling(ComponentRegistry& registry) {
    // An omitted viewport leaves the member null, which makes the scroll view's own object the
    // viewport.
    registry.Register<ScrollRect>("ScrollRect")
        .Reference("content", [](ScrollRect& s, GameObject* o) { s.content = o ? o->rectTransform() : nullptr; })
        .Reference("viewport", [](ScrollRect& s, GameObject* o) { s.viewport = o ? o->rectTransform() : nullptr; })
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Custom<ScrollRect::MovementType>(
            "movementType",
            EnumByName<ScrollRect::MovementType>(std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"}),
            [](ScrollRect& s, const ScrollRect::MovementType& m) { s.movementType = m; })
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // The paddings and the spacing use the list's setters because those members are private. The
    // item count is not a property here, so it has to be set from code.
    registry.Register<RecyclingList>("RecyclingList")
        .Reference("cellTemplate", &RecyclingList::cellTemplate)
        .Reference<ScrollRect>("scrollRect", &RecyclingList::scrollRect)
        .Property<float>("paddingHead", [](RecyclingList& l, float p) { l.SetPaddingHead(p); })
        .Property<float>("paddingTail", [](RecyclingList& l, float p) { l.SetPaddingTail(p); })
        .Property<float>("spacing", [](RecyclingList& l, float s) { l.SetSpacing(s); });
    // Has no properties: the item index is private and belongs to the list that hands out the
    // cells.
    registry.Register<RecyclingCell>("RecyclingCell");
    // Sizes and counts go straight into the members, while the four named choices pass through a
    // reader, so a misspelt name throws before the grid is touched.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("padding", &GridLayoutGroup::padding)
        .Custom<GridLayoutGroup::Corner>("startCorner",
                                         EnumByName<GridLayoutGroup::Corner>(std::array<std::string_view, 4>{
                                             "UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}),
                                         [](GridLayoutGroup& g, const GridLayoutGroup::Corner& c) { g.startCorner = c; })
        .Custom<GridLayoutGroup::Axis>(
            "startAxis", EnumByName<GridLayoutGroup::Axis>(std::array<std::string_view, 2>{"Horizontal", "Vertical"}),
            [](GridLayoutGroup& g, const GridLayoutGroup::Axis& a) { g.startAxis = a; })
        .Custom<TextAnchor>("childAlignment", AnchorByName(),
                            [](GridLayoutGroup& g, const TextAnchor& a) { g.childAlignment = a; })
        .Custom<GridLayoutGroup::Constraint>(
            "constraint",
            EnumByName<GridLayoutGroup::Constraint>(
                std::array<std::string_view, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"}),
            [](GridLayoutGroup& g, const GridLayoutGroup::Constraint& c) { g.constraint = c; })
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace

// The helpers are local to this source file, so a new one must be called here or its types never
// reach the registry.
void RegisterUiTypes(ComponentRegistry& registry) {
    RegisterCanvas(registry);
    RegisterImage(registry);
    RegisterLabel(registry);
    RegisterButton(registry);
    RegisterControls(registry);
    RegisterScrolling(registry);
}

}  // namespace engine
