/*
 * Turns JSON text into a time-sorted list of input actions and plays that list back into an
 * engine's window as its clock advances. Parse runs each step through AddStep, which may append
 * one or two actions, then sorts the whole list by time. At replay, TakeDue merges that list with
 * the drags under way, and Advance carries out what it returns: pointer events go through Resolve
 * and into the window, the rest to the renderer or the engine. Bad input is thrown as an exception
 * inside AddStep and becomes an error string in Parse, so callers of Parse see no exception for a
 * bad step.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A missing key makes at() throw, which Parse reports like the errors thrown here; that is how a
// drag without "to" is refused.
glm::vec2 ReadPoint(const Json& step, const char* key) {
    const Json& p = step.at(key);
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is [x, y] in pixels");
    const auto x = ParseFloat(p[0]), y = ParseFloat(p[1]);
    if (!x || !y)
        throw std::runtime_error(std::string("\"") + key + "\" is not a finite point");
    return {*x, *y};
}

// The fallback is returned unchecked, so it may lie outside the range demanded of a written value.
double ReadSeconds(const Json& step, const char* key, double fallback) {
    if (!step.contains(key))
        return fallback;
    const Json& v = step.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
        throw std::runtime_error(std::string("\"") + key + "\" is a number of seconds, 0 or more");
    return v.get<double>();
}

ScriptAction Pointer(double at, WindowEvent::Kind kind, glm::vec2 position, int pointer) {
    ScriptAction action;
    action.at = at;
    action.event = WindowEvent{kind, false, position, pointer};
    return action;
}

void AddStep(const Json& step, std::vector<ScriptAction>& out) {
    if (!step.is_object())
        throw std::runtime_error("a step is an object");
    // The fallback of -1 marks a missing "at": ReadSeconds refuses written negatives, so a
    // negative result can mean nothing else.
    const double at = ReadSeconds(step, "at", -1);
    if (at < 0)
        throw std::runtime_error("a step needs \"at\", the seconds since the start");
    int pointer = 0;
    if (step.contains("pointer")) {
        // Read wide: a number past int would otherwise wrap to another finger.
        const Json& finger = step["pointer"];
        // The parser stores non-negative whole numbers as unsigned, so a huge one has to be
        // compared as uint64_t before any signed read. 2147483647 passes, while 2147483648, -1 and
        // 1.0 (a floating-point value) are refused.
        const bool valid = finger.is_number_unsigned()
                               ? finger.get<uint64_t>() <= INT32_MAX
                               : finger.is_number_integer() && finger.get<int64_t>() >= 0 &&
                                     finger.get<int64_t>() <= INT32_MAX;
        if (!valid)
            throw std::runtime_error("\"pointer\" is a finger number, 0 to 2147483647");
        pointer = static_cast<int>(finger.get<int64_t>());
    }
    using K = WindowEvent::Kind;
    // The branches are tried in order and the first key found decides, so a step with both "tap"
    // and "press" is a tap.
    if (step.contains("tap") && step["tap"].is_string()) {
        ScriptAction press = Pointer(at, K::PointerDown, {}, pointer);
        press.target = step["tap"].get<std::string>();
        // Resolve takes an empty target to mean that the position is already known, so an empty
        // path would press at the zero point instead of failing.
        if (press.target.empty())
            throw std::runtime_error("\"tap\" is [x, y] in pixels or the path of an interface object");
        // The copy keeps the target, and Resolve tells the two apart by the event kind. With "at"
        // 1.0 and no duration, the press is due at 1.0 and the release at 1.1.
        ScriptAction release = press;
        release.at = at + ReadSeconds(step, "duration", InputScript::kTapSeconds);
        release.event.kind = K::PointerUp;
        out.push_back(press);
        out.push_back(release);
    } else if (step.contains("tap")) {
        const glm::vec2 p = ReadPoint(step, "tap");
        out.push_back(Pointer(at, K::PointerDown, p, pointer));
        out.push_back(Pointer(at + ReadSeconds(step, "duration", InputScript::kTapSeconds), K::PointerUp, p, pointer));
    } else if (step.contains("press")) {
        out.push_back(Pointer(at, K::PointerDown, ReadPoint(step, "press"), pointer));
    } else if (step.contains("move")) {
        out.push_back(Pointer(at, K::PointerMove, ReadPoint(step, "move"), pointer));
    } else if (step.contains("release")) {
        out.push_back(Pointer(at, K::PointerUp, ReadPoint(step, "release"), pointer));
    } else if (step.contains("drag")) {
        // The event holds the starting point as a PointerDown, so TakeDue can later use the same
        // action as the drag's press.
        ScriptAction drag = Pointer(at, K::PointerDown, ReadPoint(step, "drag"), pointer);
        drag.kind = ScriptAction::Kind::Drag;
        drag.to = ReadPoint(step, "to");
        drag.duration = ReadSeconds(step, "duration", 0.3);
        out.push_back(drag);
    } else if (step.contains("screenshot")) {
        if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty())
            throw std::runtime_error("\"screenshot\" is the PNG file to write");
        ScriptAction action;
        action.at = at;
        action.kind = ScriptAction::Kind::Screenshot;
        action.file = step["screenshot"].get<std::string>();
        out.push_back(action);
    } else if (step.contains("quit")) {
        ScriptAction action;
        action.at = at;
        action.kind = ScriptAction::Kind::Quit;
        out.push_back(action);
    } else {
        throw std::runtime_error("a step is one of tap, press, move, release, drag, screenshot, quit");
    }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("steps") || !json["steps"].is_array()) {
        error = "an input script is JSON: {\"steps\": [...]}";
        return std::nullopt;
    }
    InputScript script;
    const Json& steps = json["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            // A step may add two actions, so everything from this index on gets the step's number.
            // Resolve pairs the release of a tap with its press by that number, which also
            // survives the sort below.
            const size_t first = script.actions_.size();
            AddStep(steps[i], script.actions_);
            for (size_t a = first; a < script.actions_.size(); ++a)
                script.actions_[a].step = static_cast<int>(i + 1);
        } catch (const std::exception& e) {
            error = "step " + std::to_string(i + 1) + ": " + e.what();
            return std::nullopt;
        }
    }
    // Steps may be written in any order, but TakeDue walks the list with a single index and needs
    // it sorted. Stability keeps a press ahead of its release when a tap's duration is 0.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, kMaxFileBytes, bytes, error))
        return std::nullopt;
    auto script = Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
    if (!script)
        error = file.string() + ": " + error;
    return script;
}

// Must use the same fraction as Next, so that an event carries the time it was due. With 15 moves
// over 0.5 s from 3.0, the first move is due at about 3.033; the last move and the release are
// both due at 3.5.
double ScriptPlayer::RunningDrag::NextAt() const {
    const double t = done < moves ? static_cast<float>(done + 1) / static_cast<float>(moves) : 1.0;
    return drag.at + drag.duration * t;
}

ScriptAction ScriptPlayer::RunningDrag::Next() {
    using K = WindowEvent::Kind;
    const glm::vec2 from = drag.event.position;
    const int pointer = drag.event.pointerId;
    // Counting one past moves marks the drag as finished, which TakeDue checks in order to drop
    // it.
    if (done == moves) {
        ++done;
        return Pointer(drag.at + drag.duration, K::PointerUp, drag.to, pointer);
    }
    ++done;
    const float t = static_cast<float>(done) / static_cast<float>(moves);
    return Pointer(drag.at + drag.duration * t, K::PointerMove, from + (drag.to - from) * t, pointer);
}

std::vector<ScriptAction> ScriptPlayer::TakeDue(double now) {
    // The small slack lets an event at 0.3 fall due when summed frame times reach only
    // 0.29999999999.
    const double due = now + 1e-9;
    const auto& actions = script_.actions();
    // drags_ is a heap with the drag whose next event comes first on top (the earlier started on ties).
    auto later = [](const RunningDrag& a, const RunningDrag& b) {
        return a.NextAt() != b.NextAt() ? a.NextAt() > b.NextAt() : a.order > b.order;
    };
    std::vector<ScriptAction> out;
    for (;;) {
        const bool dragDue = !drags_.empty() && drags_.front().NextAt() <= due;
        const bool stepDue = next_ < actions.size() && actions[next_].at <= due;
        // On a tie the running drag goes first, so a drag ending at 3.5 is released before a step
        // at 3.5 acts. Comparing on every pass keeps time order even when one call covers a long
        // stretch.
        if (dragDue && (!stepDue || drags_.front().NextAt() <= actions[next_].at)) {
            // The drag leaves the heap before Next changes its due time, since changing the key in
            // place would break the heap order.
            std::pop_heap(drags_.begin(), drags_.end(), later);
            out.push_back(drags_.back().Next());
            if (drags_.back().done > drags_.back().moves)
                drags_.pop_back();
            else
                std::push_heap(drags_.begin(), drags_.end(), later);
        } else if (stepDue) {
            const ScriptAction& action = actions[next_++];
            if (action.kind != ScriptAction::Kind::Drag) {
                out.push_back(action);
                continue;
            }
            // A drag of 0.5 s gets 15 moves, and one of 200 s would get 6000 but is held to 3600.
            // The lower bound gives a drag of no duration one move and keeps the divisions by
            // moves valid.
            const int moves =
                static_cast<int>(std::clamp(std::ceil(action.duration / InputScript::kDragStepSeconds), 1.0,
                                            double(InputScript::kMaxDragMoves)));
            // next_ has already been advanced, so order grows with each drag started and settles
            // ties in the heap.
            drags_.push_back({action, moves, 0, next_});
            std::push_heap(drags_.begin(), drags_.end(), later);
            ScriptAction press = action;
            press.kind = ScriptAction::Kind::Pointer;
            out.push_back(press);
        } else {
            return out;
        }
    }
}

// A press by path finds its object's centre on screen now; its release goes where the press went.
bool ScriptPlayer::Resolve(Engine& engine, ScriptAction& action) {
    if (action.target.empty())
        return true;
    const auto pressed = std::find_if(pressedTargets_.begin(), pressedTargets_.end(),
                                      [&](const auto& entry) { return entry.first == action.step; });
    // The release takes the recorded point without looking the object up again, so it still works
    // if the press hid or moved the object. Erasing the entry ends the pairing.
    if (action.event.kind != WindowEvent::Kind::PointerDown && pressed != pressedTargets_.end()) {
        action.event.position = pressed->second;
        pressedTargets_.erase(pressed);
        return true;
    }
    // Matched against whole paths: an object's own name may hold a '/' (forms are "Form/<class>").
    const GameObject* object = engine.scenes().FirstObject(
        [&](GameObject& candidate) {
            return action.target.ends_with(candidate.name()) && candidate.path() == action.target;
        },
        true);
    const RectTransform* rect = object != nullptr ? object->rectTransform() : nullptr;
    // rect is null whenever object is, and the tests short-circuit, so the last one runs on a real
    // object. Setting error_ is what makes failed() true.
    if (object == nullptr || rect == nullptr || !object->activeInHierarchy()) {
        error_ =
            "step " + std::to_string(action.step) + ": no active interface object \"" + action.target + "\"" +
            (object == nullptr ? ""
                               : (rect == nullptr ? " (it is not an interface object)" : " (it is hidden)"));
        return false;
    }
    // The layout is brought up to date first, so that the rectangle reflects changes made since it
    // was last computed.
    if (Canvas* canvas = Canvas::Of(*object))
        canvas->UpdateLayout();
    const glm::vec4 r = Canvas::ScreenRect(*rect);
    // The rectangle is x, y, width, height: {100, 200, 80, 40} is pressed at (140, 220).
    action.event.position = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    pressedTargets_.emplace_back(action.step, action.event.position);
    return true;
}

void ScriptPlayer::Advance(Engine& engine) {
    for (ScriptAction& action : TakeDue(engine.time().realtimeSinceStartup())) {
        // A failure drops the rest of this batch, a due screenshot or quit included; events
        // injected before it stay injected.
        if (failed())
            return;
        std::string error;
        switch (action.kind) {
            case ScriptAction::Kind::Pointer:
            // TakeDue hands drags out as plain pointer events, so this label merely completes the
            // switch.
            case ScriptAction::Kind::Drag:
                if (Resolve(engine, action))
                    engine.platform().window().Inject(action.event);
                break;
            case ScriptAction::Kind::Screenshot:
                if (!engine.platform().renderer().SaveScreenshot(action.file, error))
                    Log::Warning("no screenshot " + action.file.string() + ": " + error);
                break;
            case ScriptAction::Kind::Quit:
                engine.Quit();
                break;
        }
    }
}

}  // namespace engine
