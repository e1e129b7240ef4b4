/*
 * Implements the handles through which callers configure and control pooled tweens. Each call
 * looks its slot up again by index and generation, so a handle to a dead tween falls through to a
 * neutral result. Setters write straight into the slot, while starting, restarting and killing go
 * through the core, which keeps its own bookkeeping. Sequence methods work out a time on the
 * timeline and let the core insert the item there.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

using detail::TweenData;

// Copies the slot's present generation; once the slot is freed and reused, the numbers differ and
// the handle finds nothing.
Tween::Tween(const std::shared_ptr<detail::TweenCore>& core, uint32_t index)
    : core_(core), index_(index), generation_(core->At(index).generation) {}

TweenData* Tween::Data() const {
    auto core = core_.lock();
    // The service owns the core; a handle never outlives a call into it.
    return core ? core->Find(index_, generation_) : nullptr;
}

bool Tween::active() const {
    return Data() != nullptr;
}

bool Tween::playing() const {
    auto* data = Data();
    return data && data->playing && !data->complete;
}

bool Tween::complete() const {
    auto* data = Data();
    return data && data->complete;
}

float Tween::duration() const {
    auto* data = Data();
    return data ? data->duration : 0.0f;
}

double Tween::elapsed() const {
    auto* data = Data();
    return data ? data->elapsed : 0.0;
}

float Tween::timeScale() const {
    auto* data = Data();
    return data ? data->timeScale : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* data = Data())
        data->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* data = Data())
        data->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto* data = Data();
    if (!data || data->kind == detail::TweenKind::Sequence)
        return *this;
    // Zero counts as one loop. Inside a sequence an endless count becomes 1, as Adopt does,
    // because the sequence needs a finite length.
    data->loops = count < 0 ? (data->parent == detail::kNoTween ? -1 : 1) : std::max(count, 1);
    data->loopType = type;
    return *this;
}

// Read only when the start values are captured, so it has no effect on a tween that has already
// started.
Tween& Tween::SetRelative(bool relative) {
    if (auto* data = Data())
        data->relative = relative;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A negative scale becomes 0, so the scale cannot turn time backwards; at 0 the tween stands
    // still but playing() stays true.
    if (auto* data = Data())
        data->timeScale = std::max(scale, 0.0f);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* data = Data())
        data->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* data = Data())
        data->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(GameObject& target) {
    if (auto* data = Data())
        data->target = Lifetime::Of(target);
    return *this;
}

Tween& Tween::SetTarget(Component& target) {
    if (auto* data = Data())
        data->target = Lifetime::Of(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* data = Data())
        data->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
    if (auto* data = Data())
        data->onWaypoint = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (auto* data = Data())
        data->playing = false;
}

void Tween::Play() {
    if (auto* data = Data())
        data->playing = true;
}

void Tween::Restart() {
    // The shared pointer is held for the whole call, because rewinding can run a caller's setter.
    if (auto core = Core())
        if (auto* data = core->Find(index_, generation_))
            core->Restart(*data);
}

void Tween::Kill(bool complete) {
    if (auto core = Core())
        if (auto* data = core->Find(index_, generation_))
            core->Kill(*data, complete);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::ForceInit() {
    auto core = Core();
    auto* data = core ? core->Find(index_, generation_) : nullptr;
    // Start values are captured once, and only while the target lives, since Startup reads its
    // transform. A tween started this way can no longer be added to a sequence.
    if (data && !data->started && !data->target.Over())
        core->Startup(*data);
}

float Tween::PathLength() const {
    auto* data = Data();
    return data && data->kind == detail::TweenKind::Path && data->started ? data->path.length() : 0.0f;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* data = Data();
    return Add(data ? data->sequenceLength : 0.0, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    auto* data = Data();
    // After Append of 1 s and then 2 s, lastStart is 1, so a joined tween starts at 1 together
    // with the second. Intervals and callbacks do not move lastStart.
    return Add(data ? data->lastStart : 0.0, tween);
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    return Add(std::max(at, 0.0f), tween);
}

Sequence& Sequence::Add(double at, const Tween& tween) {
    auto core = Core();
    if (!core || !Data())
        return *this;
    // Adopt takes bare slot indices, so both tweens must belong to the same core and the handle
    // must still be current before its index is used.
    if (tween.core_.lock() != core || !tween.Data() || !core->Adopt(index_, tween.index_, at))
        Log::Warning("A tween can join a sequence only once, before either has started");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Core(); core && Data())
        core->AddInterval(index_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback has no length of its own: it sits at the present end, and the next Append starts
    // at the same time.
    if (auto core = Core(); core && Data())
        core->AddCallback(index_, Data()->sequenceLength, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto core = Core(); core && Data())
        core->AddCallback(index_, std::max(at, 0.0f), std::move(callback));
    return *this;
}

float Sequence::length() const {
    auto* data = Data();
    return data ? float(data->sequenceLength) : 0.0f;
}

}  // namespace engine
