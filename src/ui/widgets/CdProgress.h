#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Image;
class Label;
}  // namespace engine

// A countdown bar: fills as the time runs out and shows the time left as hh:mm:ss.
class CdProgress : public engine::Component {
public:
    engine::Image* imgProgressFill = nullptr;
    engine::Label* txtProgress = nullptr;
    std::string strProgressName;

    static void Register(engine::ComponentRegistry& registry);

    // Fill (total - remaining) / total in 0..1; a total of 0 (or less) counts as complete.
    void SetProgress(float remainSeconds, float totalTime);
    float GetProgress() const { return fProgress_; }

private:
    float fProgress_ = 0.0f;
};
