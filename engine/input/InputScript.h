#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {

// One timed action of an input script, after taps are spelt out as a press and a release. A drag
// stays one action until it is replayed (its moves are made as they fall due, so that a script's
// memory follows its text).
struct ScriptAction {
    enum class Kind { Pointer, Drag, Screenshot, Quit };
    double at = 0.0;  // seconds since the run started
    Kind kind = Kind::Pointer;
    WindowEvent event{WindowEvent::Kind::PointerDown};  // Kind::Pointer; Kind::Drag: the press
    glm::vec2 to{0.0f};                                  // Kind::Drag: where it ends
    double duration = 0.0;                               // Kind::Drag: seconds from press to release
    std::filesystem::path file;                          // Kind::Screenshot
    // Kind::Pointer of a tap by path: the interface object whose centre is pressed (the position is
    // found when the press is due; the release lands where the press did).
    std::string target;
    int step = 0;  // the script step it came from, counted from 1
};

// A timed list of pointer input read from JSON (see the README for the format):
//   {"steps": [{"at": 1.0, "tap": [540, 960]},
//              {"at": 2.0, "press": [100, 200]}, {"at": 2.2, "move": [100, 300]}, {"at": 2.4, "release":
//              [100, 300]},
//              {"at": 3.0, "drag": [540, 400], "to": [540, 1400], "duration": 0.5},
//              {"at": 3.5, "tap": "UIRoot/Form/FormMain/BtnGarage"},
//              {"at": 4.0, "screenshot": "shot.png"}, {"at": 5.0, "quit": true}]}
// Positions are screen pixels from the lower-left corner; "pointer" picks the finger (0 by default);
// a tap holds for "duration" seconds (0.1 by default) so that the frames in between see the press.
// A tap given a path instead of a point presses the centre of that interface object.
class InputScript {
public:
    static constexpr double kTapSeconds = 0.1;
    static constexpr double kDragStepSeconds = 1.0 / 30.0;
    // A longer drag moves in longer steps.
    static constexpr int kMaxDragMoves = 3600;
    // Larger script files (or anything but a regular file) are refused.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // The script, or nothing with the reason (and the step's index) in `error`.
    static std::optional<InputScript> Parse(std::string_view json, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Every action in time order (actions at the same time keep the script's order).
    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
};

class Engine;

// Replays a script into an engine's window, by the engine's clock (the virtual one headless, the
// real one in a window). Call Advance before each frame: the pointer events due by then are
// injected (the frame delivers them), screenshots due are written through the renderer (a failure
// is logged and the script goes on) and a quit due asks the engine to quit. A tap by path whose
// object is missing or not active stops the script: failed() turns true, error() names the step.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void Advance(Engine& engine);
    // The actions due by `now` that were not taken yet, in time order, with every drag spelt out as
    // its press, moves and release.
    std::vector<ScriptAction> TakeDue(double now);
    bool finished() const { return failed() || (next_ >= script_.actions().size() && drags_.empty()); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const InputScript& script() const { return script_; }

private:
    bool Resolve(Engine& engine, ScriptAction& action);

    struct RunningDrag {
        ScriptAction drag;
        int moves = 1;
        int done = 0;      // moves made; one more is the release
        size_t order = 0;  // the step's place in the script
        double NextAt() const;
        ScriptAction Next();
    };
    InputScript script_;
    size_t next_ = 0;
    std::vector<RunningDrag> drags_;
    std::vector<std::pair<int, glm::vec2>> pressedTargets_;  // step -> where its press landed
    std::string error_;
};

}  // namespace engine
