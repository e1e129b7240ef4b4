/*
 * Implements the platform interfaces in memory, so the engine can run without a display or audio
 * device. Calls from the engine change plain fields, and the extra accessors let a test set inputs
 * such as size and events, then read back what was requested. HeadlessPlatform owns one window,
 * renderer and sound object and hands out references to them, which stay valid as long as it
 * lives.
 */
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// No window, no drawing, no sound: for tests, simulation and benchmarks. The screen is 1080x1920
// portrait unless set otherwise; events posted here are delivered at the start of the next frame.
class HeadlessWindow final : public Window {
public:
    glm::ivec2 size() const override { return size_; }
    ScreenOrientation orientation() const override { return orientation_; }
    std::vector<WindowEvent> PollEvents() override;
    void SetScreenNeverSleeps(bool neverSleeps) override { neverSleeps_ = neverSleeps; }

    void SetSize(glm::ivec2 size) { size_ = size; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    // Shares one queue with Post, so events from both come out of PollEvents in the order they
    // were added.
    void Inject(const WindowEvent& event) override { events_.push_back(event); }
    void Post(WindowEvent event) { events_.push_back(event); }
    bool screenNeverSleeps() const { return neverSleeps_; }

private:
    glm::ivec2 size_{1080, 1920};
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::vector<WindowEvent> events_;
    bool neverSleeps_ = false;
};

class HeadlessRenderer final : public Renderer {
public:
    // Ignores the engine and only counts, so the result tells how often a frame reached the
    // drawing step.
    void Render(Engine&) override { ++frames_; }
    bool SaveScreenshot(const std::filesystem::path&, std::string& error) override {
        error = "the headless build draws nothing";
        return false;
    }
    unsigned long framesRendered() const { return frames_; }

private:
    unsigned long frames_ = 0;
};

// Keeps the player's state (what plays, paused or not, volume) without making a sound.
class HeadlessSound final : public SoundOutput {
public:
    void PlayMusic(std::string_view clip, bool loop = true) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    const std::string& musicClip() const override { return clip_; }
    void SetMusicVolume(float volume) override { volume_ = volume; }
    float musicVolume() const override { return volume_; }
    void PlayEffect(std::string_view clip, float volume = 1.0f) override;

    bool musicLoops() const { return loop_; }
    bool musicPaused() const { return paused_; }
    struct Effect {
        std::string clip;
        float volume;
    };
    // Holds the effects in call order, repeats included. The reference sees later additions, but a
    // PlayEffect may move the elements, so don't keep pointers to them.
    const std::vector<Effect>& effectsPlayed() const { return effects_; }

private:
    // Keeps its value after StopMusic, so a name here does not mean that music is playing.
    std::string clip_;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = true;
    float volume_ = 1.0f;
    std::vector<Effect> effects_;
};

class HeadlessPlatform final : public Platform {
public:
    std::string_view name() const override { return "headless"; }
    // These overrides return the concrete types, so code holding a HeadlessPlatform reaches Post,
    // SetSize or effectsPlayed without a cast.
    HeadlessWindow& window() override { return window_; }
    HeadlessRenderer& renderer() override { return renderer_; }
    HeadlessSound& sound() override { return sound_; }
    bool SupportsTextureFormat(TextureFormat format) const override;

    // Supports no compressed format unless told otherwise.
    void SetSupportedTextureFormats(std::set<TextureFormat> formats) { formats_ = std::move(formats); }

private:
    HeadlessWindow window_;
    HeadlessRenderer renderer_;
    HeadlessSound sound_;
    std::set<TextureFormat> formats_;
};

}  // namespace engine
