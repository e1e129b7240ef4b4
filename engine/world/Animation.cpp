/*
 * Keeps clips in a list looked up by name and runs one at a time through a single playback. Play
 * and Sample find the entry, record its name and start the playback, which each update then moves
 * by frame time times speed. Replacing or clearing clips leaves a running one alone, since the
 * playback holds its own shared pointer.
 */
#include "engine/world/Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip)
        return;
    if (name.empty())
        name = clip->name;
    for (auto& entry : clips_)
        if (entry.name == name) {
            entry.clip = std::move(clip);
            return;
        }
    clips_.push_back({std::move(name), std::move(clip)});
}

void Animation::SetClips(const std::vector<std::string>& paths) {
    clips_.clear();
    for (const auto& path : paths)
        AddClip(AnimationClip::Load(path));
}

const Animation::Entry* Animation::Find(std::string_view name) const {
    for (const auto& entry : clips_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->clip.get() : nullptr;
}

bool Animation::Play(std::string_view name) {
    const Entry* entry = Find(name);
    if (!entry)
        return false;
    // A clip that ran to its end no longer counts as playing, so it starts again from 0.
    if (IsPlaying(name))
        return true;
    current_ = entry->name;
    playback_.Start(entry->clip, gameObject(), 0.0f, Engine::Current().clipPosesShown());
    return true;
}

bool Animation::Play() {
    return Play(clip);
}

void Animation::Stop() {
    playback_.Stop();
}

bool Animation::Sample(std::string_view name, float normalizedTime) {
    const Entry* entry = Find(name);
    if (!entry)
        return false;
    const bool wasPlaying = IsPlaying(name);
    current_ = entry->name;
    playback_.Start(entry->clip, gameObject(), normalizedTime * entry->clip->length);
    // Start sets the clip running, so one that was not playing is halted here and just holds the
    // sampled pose.
    if (!wasPlaying)
        playback_.Stop();
    return true;
}

void Animation::OnEnable() {
    // A clip still running is kept, even when it is not the default one.
    if (playAutomatically && !isPlaying())
        Play();
}

void Animation::Update() {
    Engine& engine = Engine::Current();
    playback_.Advance(engine.time().deltaTime() * speed_, deliverEvent_, engine.clipPosesShown());
}

}  // namespace engine
