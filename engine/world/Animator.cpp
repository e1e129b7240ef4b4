/*
 * Looks up states by name and runs the chosen one's clip through a single playback. Play copies
 * the state's name and speed and hands over its clip, so replacing a state in the list affects it
 * only from its next start. Each update moves the playback and passes events to the object's
 * receivers.
 */
#include "engine/world/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animator::AddState(AnimatorState state) {
    for (auto& existing : states_)
        if (existing.name == state.name) {
            existing = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

void Animator::SetStates(std::vector<AnimatorState> states) {
    states_.clear();
    for (auto& state : states)
        AddState(std::move(state));
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const auto& state : states_)
        if (state.name == name)
            return &state;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = Find(name);
    if (!state)
        return false;
    const bool keep = normalizedTime == kKeepTime;
    // Tests for a clip, not for playing: a finished one-shot state stays on its last pose instead
    // of restarting.
    if (keep && current_ == name && playback_.clip())
        return true;
    current_ = state->name;
    stateSpeed_ = state->speed;
    const float length = state->clip ? state->clip->length : 0.0f;
    // A time of 0.25 in a 2 s clip starts at 0.5 s.
    playback_.Start(state->clip, gameObject(), keep ? 0.0f : normalizedTime * length,
                    Engine::Current().clipPosesShown());
    return true;
}

void Animator::OnEnable() {
    // With the name cleared, Play cannot take the default state for the current one and starts it
    // from 0.
    current_.clear();
    playback_.Stop();
    if (!defaultState.empty())
        Play(defaultState);
}

void Animator::Update() {
    playback_.Advance(
        Engine::Current().time().deltaTime() * speed * stateSpeed_,
        [this](const AnimationEvent& event) { DeliverAnimationEvent(gameObject(), event); },
        Engine::Current().clipPosesShown());
}

}  // namespace engine
