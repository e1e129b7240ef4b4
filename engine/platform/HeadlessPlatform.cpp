/*
 * Hands out queued window events and follows music playback with two flags, playing and paused, of
 * which at most one is set.
 */
#include "engine/platform/HeadlessPlatform.h"

namespace engine {

std::vector<WindowEvent> HeadlessWindow::PollEvents() {
    std::vector<WindowEvent> out;
    out.swap(events_);
    return out;
}

void HeadlessSound::PlayMusic(std::string_view clip, bool loop) {
    clip_ = std::string(clip);
    loop_ = loop;
    // An empty clip name leaves nothing playing, and a later resume has no effect.
    playing_ = !clip_.empty();
    paused_ = false;
}

void HeadlessSound::PauseMusic() {
    if (!playing_)
        return;
    playing_ = false;
    paused_ = true;
}

void HeadlessSound::ResumeMusic() {
    if (!paused_)
        return;
    paused_ = false;
    playing_ = true;
}

void HeadlessSound::StopMusic() {
    playing_ = false;
    // Clearing the paused flag too makes ResumeMusic do nothing after a stop.
    paused_ = false;
}

void HeadlessSound::PlayEffect(std::string_view clip, float volume) {
    effects_.push_back({std::string(clip), volume});
}

bool HeadlessPlatform::SupportsTextureFormat(TextureFormat format) const {
    return formats_.count(format) > 0;
}

}  // namespace engine
