#pragma once
#include <filesystem>
#include <string>

// A sprite of the packaged assets: its resource path ("Sprite/Icon/icon_gold") and the image file
// that holds it. The drawing side reads the file.
struct Sprite {
    std::string path;
    std::filesystem::path file;
};
