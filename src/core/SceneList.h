#pragma once
#include <string>
#include <string_view>
#include <vector>

// The scenes the game may load, in build order, from the asset "Settings/BuildList" (a JSON array of
// scene names). Index 0 is the main scene.
struct SceneList {
    static constexpr std::string_view kAssetPath = "Settings/BuildList";
    static constexpr std::string_view kMainScene = "Main";

    // Parses the JSON text; on a problem returns nothing and sets `error`.
    static bool Parse(std::string_view text, std::vector<std::string>& out, std::string& error);
    // Reads the asset through the current engine. A missing or broken list is logged and gives the
    // main scene and the logo scene, which is enough to start.
    static std::vector<std::string> Load();
};
