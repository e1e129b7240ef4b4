#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>

#include "ui/DirtyNode.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Image;
class Label;
}  // namespace engine

struct SigninCellData {
    int32_t nDay = 0;  // 1-based
};

// One day of the sign-in calendar: its number, its reward, whether it was taken, and a highlight on
// the day that can be taken now.
class SigninCell : public DirtyNode {
public:
    engine::Label* txtDay = nullptr;
    engine::Label* txtRewardCount = nullptr;
    engine::Image* imgBg = nullptr;
    engine::Image* imgReward = nullptr;  // the diamond, or the car of a car day
    engine::GameObject* goGetted = nullptr;
    glm::vec4 clrBgNormal{1.0f};
    glm::vec4 clrBgHighLight{1.0f};
    std::optional<SigninCellData> data;

    static void Register(engine::ComponentRegistry& registry);

    void SetData(SigninCellData cellData) { data = cellData; }
    void OnReset() override;
};
