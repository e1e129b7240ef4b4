#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

// The label over one garage spot: the car's level and the gold rate it adds.
class IdleInfo : public engine::Component {
public:
    engine::TextMesh* txtLvl = nullptr;
    engine::TextMesh* txtRate = nullptr;

    // Fills the label with the owned car's level and rate and shows it.
    void UpdateInfo(int32_t nCarID);
};
