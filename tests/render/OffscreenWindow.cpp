/*
 * Opens the shared window once through function-local statics, so a failed opening is not retried
 * but reported on each call.
 */
#include "OffscreenWindow.h"

#include <gtest/gtest.h>

namespace rendertest {

std::shared_ptr<engine::desktop::SdlPlatform> OffscreenPlatform() {
    static std::string error;
    static std::shared_ptr<engine::desktop::SdlPlatform> platform =
        engine::desktop::SdlPlatform::Create({540, 960, false, "parkloop test"}, error);
    EXPECT_TRUE(platform) << error;
    return platform;
}

}  // namespace rendertest
