#pragma once
#include <gmock/gmock.h>

#include <glm/glm.hpp>

namespace engine {

// A position equal to `expected` within float rounding.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::lessThan(glm::abs(arg - expected), glm::vec3(1e-4f)));
}

}  // namespace engine
