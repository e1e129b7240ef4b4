#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The interface tree as JSON, for tests, scripts and anyone debugging (see the README):
//   {"screen": [w, h], "formStack": ["FormMain", ...],
//    "canvases": [{"path", "sortingOrder", "scaleFactor",
//                  "objects": [{"path", "active", "activeInHierarchy", "rect": [x, y, w, h],
//                               "center": [x, y], "label", "sprite", "interactable", "raycastTarget"}]}]}
// Rectangles are screen pixels from the lower-left corner; "label", "sprite", "interactable" and
// "raycastTarget" appear only on objects that have them. The form stack comes from the game.
// "world" lists the enabled cameras and the active objects below the roots of the world on screen
// (the game names them): {"cameras": [{"path", "position"}],
//                         "objects": [{"path", "name", "position", "text"}]}, "text" on 3D labels only.
class UiDump {
public:
    // The game's form stack, bottom first; the dump lists it as the game reports it.
    using FormStackSource = std::function<std::vector<std::string>()>;
    static void SetFormStackSource(FormStackSource source);
    // The roots of the world on screen; without a source the world section lists cameras only.
    using WorldSource = std::function<std::vector<const GameObject*>()>;
    static void SetWorldSource(WorldSource source);

    // The current engine's enabled canvases and everything below them, inactive objects included.
    static nlohmann::json Capture();
    // Writes Capture() to a file; false with the reason in `error`.
    static bool Write(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
