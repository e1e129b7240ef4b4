#pragma once

namespace engine {

class Time;

// Owned by the tween work: every running tween, stepped once per frame after LateUpdate.
class TweenService {
public:
    TweenService();
    ~TweenService();
    void Step(const Time& time);
};

}  // namespace engine
