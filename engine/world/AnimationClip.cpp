/*
 * Reads animation clips from JSON text and evaluates their curves. Parse works from the top level
 * down to single keys, and its helpers pass along a slash-separated position such as
 * "/curves/0/keys/2" that Fail puts into the exception message. Load wraps this for game code: it
 * goes through the store's cache, and turns a missing file or a parse exception into a logged
 * error and a null clip. Sample applies a parsed clip to objects through a ClipBinding.
 */
#include "engine/world/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateParser.h"
#include "engine/world/ClipBinding.h"

namespace engine {
namespace {

using nlohmann::json;

// Being noreturn lets helpers such as PropertyOf end in a call to it without a return value. An
// empty position, used for the document as a whole, leaves the message without a prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where.empty() ? what : where + ": " + what);
}

float Number(const json& value, const std::string& where) {
    if (!value.is_number())
        Fail(where, "expected a number");
    const auto number = ParseFloat(value);
    if (!number)
        Fail(where, "the number is out of range");
    return *number;
}

ClipProperty PropertyOf(const json& value, const std::string& where) {
    static const std::pair<const char*, ClipProperty> kNames[] = {
        {"localPosition", ClipProperty::LocalPosition}, {"localRotation", ClipProperty::LocalRotation},
        {"localScale", ClipProperty::LocalScale},       {"color", ClipProperty::Colour},
        {"alpha", ClipProperty::Alpha}};
    // A value that is not a string skips the search and ends in the same error as an unknown name.
    if (value.is_string())
        for (const auto& [name, property] : kNames)
            if (value.get_ref<const std::string&>() == name)
                return property;
    Fail(where, "expected \"localPosition\", \"localRotation\", \"localScale\", \"color\" or \"alpha\"");
}

glm::vec4 KeyValue(ClipProperty property, const json& value, const std::string& where) {
    switch (property) {
        case ClipProperty::Colour: {
            auto colour = ParseColour(value);
            if (!colour)
                Fail(where, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
            return *colour;
        }
        case ClipProperty::Alpha:
            // The one number fills all four components: 0.5 becomes (0.5, 0.5, 0.5, 0.5), so
            // Evaluate can interpolate it like the other properties.
            return glm::vec4(Number(value, where));
        default:
            if (!value.is_array() || value.size() != 3)
                Fail(where, "expected [x, y, z]");
            // The fourth component is padding; being 0 in each key, it stays 0 when interpolated.
            return {Number(value[0], where + "/0"), Number(value[1], where + "/1"),
                    Number(value[2], where + "/2"), 0.0f};
    }
}

std::string Text(const json& object, const char* key, const std::string& where) {
    // A missing key gives the same result as an empty string, so a curve without a "path" drives
    // the animated object itself.
    if (!object.contains(key))
        return {};
    if (!object[key].is_string())
        Fail(where + "/" + key, "expected a string");
    return object[key].get<std::string>();
}

void CheckKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    // Checked first, because the callers go on to look up members by key, which needs an object.
    // Rejecting unknown keys makes a misspelt optional key, such as "lop" for "loop", an error
    // instead of a silent default.
    if (!object.is_object())
        Fail(where, "expected an object");
    for (const auto& item : object.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; }))
            Fail(where + "/" + item.key(), "unknown key");
}

const json& List(const json& object, const char* key, const std::string& where) {
    // Static because the function returns a reference, which must outlive the call. Otherwise the
    // reference points into the caller's object and is valid only as long as that is.
    static const json kEmpty = json::array();
    if (!object.contains(key))
        return kEmpty;
    if (!object[key].is_array())
        Fail(where + "/" + key, "expected an array");
    return object[key];
}

ClipCurve Curve(const json& value, const std::string& where) {
    CheckKeys(value, where, {"path", "property", "keys"});
    ClipCurve curve;
    curve.path = Text(value, "path", where);
    if (!value.contains("property"))
        Fail(where, "a curve needs a \"property\"");
    curve.property = PropertyOf(value["property"], where + "/property");
    const json& keys = List(value, "keys", where);
    // Evaluate and Parse call front() or back() on the keys without a check, so a curve with none
    // must not get through.
    if (keys.empty())
        Fail(where + "/keys", "a curve needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + "/keys/" + std::to_string(i);
        CheckKeys(keys[i], at, {"time", "value"});
        if (!keys[i].contains("time") || !keys[i].contains("value"))
            Fail(at, "a key needs \"time\" and \"value\"");
        const float time = Number(keys[i]["time"], at + "/time");
        // Equal times pass and make a jump: with keys at 0, 0.5, 0.5 and 1, the value moves
        // towards the second key and continues from the third. Evaluate's binary search depends on
        // this order.
        if (time < 0.0f || (!curve.times.empty() && time < curve.times.back()))
            Fail(at + "/time", "key times must be 0 or more and in rising order");
        // Both lists grow together, so one index serves for a key's time and its value.
        curve.times.push_back(time);
        curve.values.push_back(KeyValue(curve.property, keys[i]["value"], at + "/value"));
    }
    return curve;
}

AnimationEvent Event(const json& value, const std::string& where) {
    CheckKeys(value, where, {"time", "function", "string", "float", "int"});
    AnimationEvent event;
    // "time" and "function" are required; the three parameters keep the defaults of AnimationEvent
    // when left out.
    if (!value.contains("time") || !value.contains("function"))
        Fail(where, "an event needs \"time\" and \"function\"");
    event.time = Number(value["time"], where + "/time");
    if (event.time < 0.0f)
        Fail(where + "/time", "an event's time must be 0 or more");
    event.functionName = Text(value, "function", where);
    event.stringParameter = Text(value, "string", where);
    if (value.contains("float"))
        event.floatParameter = Number(value["float"], where + "/float");
    if (value.contains("int")) {
        if (!value["int"].is_number_integer())
            Fail(where + "/int", "expected a whole number");
        event.intParameter = value["int"].get<int>();
    }
    return event;
}

}  // namespace

glm::vec4 ClipCurve::Evaluate(float time) const {
    // Finds the first key later than `time`. For times 0, 0.5 and 1 and a time of 0.75 that is
    // index 2, so the span is 0.5, t is 0.5 and the result lies halfway between the last two
    // values. A time exactly on a key counts as past it, so of two keys at the same time the later
    // one wins.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin())
        return values.front();
    if (next == times.end())
        return values.back();
    const size_t i = static_cast<size_t>(next - times.begin());
    const float span = times[i] - times[i - 1];
    const float t = span > 0.0f ? (time - times[i - 1]) / span : 1.0f;
    return values[i - 1] + (values[i] - values[i - 1]) * t;
}

AnimationClip AnimationClip::Parse(std::string_view text, std::string name) {
    // The last argument turns off the library's own exceptions; bad text gives a discarded value,
    // reported through Fail like the other errors.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded())
        Fail("", "not valid JSON");
    CheckKeys(j, "", {"length", "loop", "curves", "events"});
    AnimationClip clip;
    clip.name = std::move(name);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            Fail("/loop", "expected true or false");
        clip.loop = j["loop"].get<bool>();
    }
    const json& curves = List(j, "curves", "");
    for (size_t i = 0; i < curves.size(); ++i)
        clip.curves.push_back(Curve(curves[i], "/curves/" + std::to_string(i)));
    const json& events = List(j, "events", "");
    for (size_t i = 0; i < events.size(); ++i)
        clip.events.push_back(Event(events[i], "/events/" + std::to_string(i)));
    // Files may list events in any order. The stable sort keeps events of equal time in file
    // order, and puts the latest at the back for the length below.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    float latest = clip.events.empty() ? 0.0f : clip.events.back().time;
    // Key times ascend and are never empty here, so back() is the curve's last key.
    for (const auto& curve : clip.curves)
        latest = std::max(latest, curve.times.back());
    clip.length = latest;
    if (j.contains("length")) {
        clip.length = Number(j["length"], "/length");
        // A longer length holds the last pose: with the latest key at 0.6, a length of 1 adds 0.4
        // seconds. A length of 0.5 would cut that key off and is refused.
        if (clip.length < latest)
            Fail("/length", "shorter than the clip's latest key or event");
    }
    return clip;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // The binding is built for this one call and then dropped, so repeated sampling repeats that
    // work.
    ClipBinding(*this, root).Apply(time);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(ResourceStore& store, std::string_view path) {
    return store.Cached<const AnimationClip>(path, [&store, path]() -> std::shared_ptr<const AnimationClip> {
        auto text = store.LoadText(path);
        if (!text) {
            Log::Error("animation clip \"" + std::string(path) + "\" not found");
            return nullptr;
        }
        // "Animations/Robber_Attack" gives "Robber_Attack"; a path without a slash is the name as
        // it stands.
        const size_t slash = path.rfind('/');
        std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
        // Parse reports bad content by throwing; catching it here keeps one broken file from
        // interrupting the caller.
        try {
            return std::make_shared<const AnimationClip>(Parse(*text, std::move(name)));
        } catch (const std::exception& e) {
            Log::Error("animation clip \"" + std::string(path) + "\": " + e.what());
            return nullptr;
        }
    });
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    return Load(Engine::Current().resources(), path);
}

}  // namespace engine
