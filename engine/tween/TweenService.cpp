#include "engine/tween/TweenService.h"

namespace engine {

TweenService::TweenService() = default;
TweenService::~TweenService() = default;
void TweenService::Step(const Time&) {}

}  // namespace engine
