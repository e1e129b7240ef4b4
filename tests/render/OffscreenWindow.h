#pragma once
#include <memory>

#include "engine/desktop/SdlPlatform.h"

namespace rendertest {

// The one desktop platform of the test program: a 540x960 window on SDL's offscreen driver,
// opened on first use and kept until the program ends. Fails the calling test when none opens.
std::shared_ptr<engine::desktop::SdlPlatform> OffscreenPlatform();

}  // namespace rendertest
