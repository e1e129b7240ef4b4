#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Engine;

// Draws the loaded scenes at the end of every frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
    // Writes the last drawn frame as a PNG file. On failure returns false and says why in `error`.
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    // Asked before the frames of a run that saves screenshots: a renderer that shows its frames
    // straight in a window keeps each one from then on (read before it is shown) for SaveScreenshot.
    virtual void KeepFrames() {}
};

}  // namespace engine
